/*
 * Checks parseScript, which turns the text of a script into either a Script with a list of
 * commands or a ParseError with a line and a message. One table pairs single lines with the
 * complete Command expected from them, and another pairs broken scripts with the line number and a
 * piece of the message. The table of good lines serves a second time for the truncation test,
 * which cuts each line at each byte. Further tests look at how stored values get their JSON type
 * and at how lines are numbered under different line endings.
 */
#include "automation/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>

// The case tables name only the fields a command sets; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace automation;
using Type = CommandType;

namespace {

// The caller passes the path already split, so the expected value does not lean on the splitting
// being tested. The text stays as written: "spr_game/guide" goes with the path {"spr_game",
// "guide"}.
Target named(std::string text, std::vector<std::string> path) {
    return Target{.path = std::move(path), .text = std::move(text)};
}

// The text keeps its "@" and the spelling of the numbers, while the path stays empty. So
// "@100,-20.5" is expected as x 100, y -20.5 and that same text.
Target point(std::string text, double x, double y) {
    return Target{.isPoint = true, .x = x, .y = y, .text = std::move(text)};
}

// Compares the unused half of a target too, so a point that also carries a path, or a named target
// with stray coordinates, fails.
void expectSameTarget(const Target& got, const Target& want) {
    EXPECT_EQ(got.isPoint, want.isPoint);
    EXPECT_EQ(got.path, want.path);
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_EQ(got.text, want.text);
}

// Compares field by field with EXPECT, so one run reports all the differences of a command. Fields
// the table leaves out are compared with their defaults, which catches a parser that sets too
// much. The line number is left to the caller. A field added to Command has to be added here as
// well, or a wrong value in it goes unnoticed.
void expectSame(const Command& got, const Command& want) {
    EXPECT_EQ(static_cast<int>(got.type), static_cast<int>(want.type));
    EXPECT_DOUBLE_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.count, want.count);
    EXPECT_EQ(got.finger, want.finger);
    expectSameTarget(got.target, want.target);
    expectSameTarget(got.target2, want.target2);
    EXPECT_DOUBLE_EQ(got.dx, want.dx);
    EXPECT_DOUBLE_EQ(got.dy, want.dy);
    EXPECT_DOUBLE_EQ(got.ax, want.ax);
    EXPECT_DOUBLE_EQ(got.ay, want.ay);
    EXPECT_DOUBLE_EQ(got.az, want.az);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.text, want.text);
    // Compares the dumped JSON so that types count as well as values: an integer 1 dumps as "1"
    // and a floating 1.0 as "1.0".
    EXPECT_EQ(got.value.dump(), want.value.dump());
    EXPECT_EQ(got.absent, want.absent);
}

// Returns a pointer into the caller's variant, so the variant must outlive each use of it. On a
// parse error it records a failure with the line and message and returns null. That failure does
// not stop the test, so callers have to check the pointer themselves.
const Script* scriptOf(const std::variant<Script, ParseError>& result) {
    if (const auto* error = std::get_if<ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return nullptr;
    }
    return &std::get<Script>(result);
}
// Makes scriptOf(parseScript(...)) a compile error. The temporary would otherwise bind to the
// const reference above and die at the end of the statement, leaving a dangling pointer. This is
// why the tests keep the result in a local variable first.
const Script* scriptOf(std::variant<Script, ParseError>&&) = delete;

// A single script line and the whole Command it must give; what the initializer omits is expected
// to hold its default.
struct ValidCase {
    std::string line;
    Command want;
};

// Two tests share this table, so a row added here is checked for its fields and is also cut at
// each length by the truncation test.
const std::vector<ValidCase>& validCases() {
    // Rows worth knowing before changing the grammar: "until" without a time gets 30 seconds,
    // "drag" gets 0.3 and a bare "shake" counts 4. The word "within" ends the text only as a
    // separate word with a number after it, so "toast within reach" stays whole. Quotes shield it
    // too: "level X within 5" in quotes is all text and keeps the 30 seconds. In "expect store", a
    // bare absent sets the flag, while a quoted "absent" is an ordinary string value.
    static const std::vector<ValidCase> cases = {
        {"wait 1.5", {.type = Type::Wait, .seconds = 1.5}},
        {"wait 0", {.type = Type::Wait}},
        {"wait .25", {.type = Type::Wait, .seconds = 0.25}},
        {"frames 120", {.type = Type::Frames, .count = 120}},
        {"until screen GameStart", {.type = Type::Until, .seconds = 30, .text = "screen GameStart"}},
        {"until level X within 5", {.type = Type::Until, .seconds = 5, .text = "level X"}},
        {"until \"level X\" within 5", {.type = Type::Until, .seconds = 5, .text = "level X"}},
        {"until \"level X within 5\"", {.type = Type::Until, .seconds = 30, .text = "level X within 5"}},
        {"until \"progress \"\twithin\t0.5", {.type = Type::Until, .seconds = 0.5, .text = "progress "}},
        {"until toast within reach", {.type = Type::Until, .seconds = 30, .text = "toast within reach"}},
        {"until toast notwithin 5", {.type = Type::Until, .seconds = 30, .text = "toast notwithin 5"}},
        {"until gameWin GameSceneFallInLove 我想我恋爱了 within 12",
         {.type = Type::Until, .seconds = 12, .text = "gameWin GameSceneFallInLove 我想我恋爱了"}},
        {"tap guide", {.type = Type::Tap, .target = named("guide", {"guide"})}},
        {"tap spr_game/guide", {.type = Type::Tap, .target = named("spr_game/guide", {"spr_game", "guide"})}},
        {"tap @100,-20.5", {.type = Type::Tap, .target = point("@100,-20.5", 100, -20.5)}},
        {"drag key to main/door", {.type = Type::DragTo, .seconds = 0.3, .target = named("key", {"key"}),
                                   .target2 = named("main/door", {"main", "door"})}},
        {"drag key to @700,400 in 1.2", {.type = Type::DragTo, .seconds = 1.2, .target = named("key", {"key"}),
                                         .target2 = point("@700,400", 700, 400)}},
        {"drag cat by -150 30.5", {.type = Type::DragBy, .seconds = 0.3, .target = named("cat", {"cat"}),
                                   .dx = -150, .dy = 30.5}},
        {"drag cat by 0 -40 in 0", {.type = Type::DragBy, .target = named("cat", {"cat"}), .dy = -40}},
        {"down 9 @1,2", {.type = Type::Down, .finger = 9, .target = point("@1,2", 1, 2)}},
        {"move 1 main/next", {.type = Type::Move, .finger = 1, .target = named("main/next", {"main", "next"})}},
        {"move 2 by -10 5", {.type = Type::MoveBy, .finger = 2, .dx = -10, .dy = 5}},
        {"move 0 by 3 4 in 0.5", {.type = Type::MoveBy, .seconds = 0.5, .dx = 3, .dy = 4}},
        {"up 0", {.type = Type::Up}},
        {"key 16777238", {.type = Type::Key, .count = 16777238}},
        {"keydown 37", {.type = Type::KeyDown, .count = 37}},
        {"keyup 40", {.type = Type::KeyUp, .count = 40}},
        {"accel 0.6 -0.25 -1", {.type = Type::Accel, .ax = 0.6, .ay = -0.25, .az = -1}},
        {"shake", {.type = Type::Shake, .count = 4}},
        {"shake 10", {.type = Type::Shake, .count = 10}},
        {"background", {.type = Type::Background}},
        {"foreground", {.type = Type::Foreground}},
        {"reboot", {.type = Type::Reboot}},
        {"store music false", {.type = Type::Store, .name = "music", .value = false}},
        {"store stars [3, 2,1 ]", {.type = Type::Store, .name = "stars", .value = {3, 2, 1}}},
        {"start GameSceneThePit", {.type = Type::Start, .name = "GameSceneThePit"}},
        {"native showVideoAd success", {.type = Type::Native, .name = "showVideoAd", .text = "success"}},
        {"native shareResult \"\"", {.type = Type::Native, .name = "shareResult"}},
        {"answer getOnlineString:tip \"今日 提示\"", {.type = Type::Answer, .name = "getOnlineString:tip", .text = "今日 提示"}},
        {"answer isReview 0", {.type = Type::Answer, .name = "isReview", .text = "0"}},
        {"screenshot shots/level-1.png", {.type = Type::Screenshot, .name = "shots/level-1.png"}},
        {"expect screen GameReady", {.type = Type::ExpectScreen, .name = "GameReady"}},
        {"expect level GameSceneFallInLove", {.type = Type::ExpectLevel, .name = "GameSceneFallInLove"}},
        {"expect outcome lose", {.type = Type::ExpectOutcome, .name = "lose"}},
        {"expect seen toast 金币已不足", {.type = Type::ExpectSeen, .text = "toast 金币已不足"}},
        {"expect unseen \"result \"", {.type = Type::ExpectUnseen, .text = "result "}},
        {"expect seen native share a  b #1", {.type = Type::ExpectSeen, .text = "native share a  b #1"}},
        {"expect visible main/next", {.type = Type::ExpectVisible, .target = named("main/next", {"main", "next"})}},
        {"expect hidden guide", {.type = Type::ExpectHidden, .target = named("guide", {"guide"})}},
        {"expect inside flyingMan", {.type = Type::ExpectInside, .target = named("flyingMan", {"flyingMan"})}},
        {"expect text title 我想我恋爱了", {.type = Type::ExpectText, .target = named("title", {"title"}), .text = "我想我恋爱了"}},
        {"expect text coins \"\"", {.type = Type::ExpectText, .target = named("coins", {"coins"})}},
        {"expect text-start tip \"Level 3\"", {.type = Type::ExpectTextStart, .target = named("tip", {"tip"}), .text = "Level 3"}},
        {"expect count 0 gameOver", {.type = Type::ExpectCount, .count = 0, .text = "gameOver"}},
        {"expect count 2 sound click", {.type = Type::ExpectCount, .count = 2, .text = "sound click"}},
        {"expect store level 3", {.type = Type::ExpectStore, .name = "level", .value = 3}},
        {"expect store token absent", {.type = Type::ExpectStore, .name = "token", .absent = true}},
        {"expect store token \"absent\"", {.type = Type::ExpectStore, .name = "token", .value = "absent"}},
        // Blanks and line ends around the command do not matter.
        {"  \ttap   guide \t\r", {.type = Type::Tap, .target = named("guide", {"guide"})}},
        {"until level X within 5\r", {.type = Type::Until, .seconds = 5, .text = "level X"}},
        {"expect seen toast 好\r", {.type = Type::ExpectSeen, .text = "toast 好"}},
    };
    return cases;
}

} // namespace

TEST(ScriptParser, ValidLinesGiveTheirFields) {
    for (const auto& c : validCases()) {
        SCOPED_TRACE(c.line);
        auto result = parseScript(c.line);
        const Script* script = scriptOf(result);
        // The failure is already recorded by scriptOf, so go on and let the remaining rows run.
        if (!script) continue;
        // Fatal on purpose: the next lines index commands[0], which needs exactly this one entry
        // to exist.
        ASSERT_EQ(script->commands.size(), 1u);
        // Lines are counted from 1, and each row is a script of its own.
        EXPECT_EQ(script->commands[0].line, 1);
        expectSame(script->commands[0], c.want);
    }
}

// Each script must be refused as a whole, even when earlier lines in it are good, and the error
// must point at the offending line.
TEST(ScriptParser, InvalidLinesNameTheLineAndTheReason) {
    struct Case {
        // Held as std::string because one row contains a zero byte. That row passes its length,
        // 18, explicitly; built from a plain literal, the text would end after "screenshot a" and
        // test something else.
        std::string script;
        int line;
        // Only a piece of the expected message, so the wording around it may change. The piece
        // still tells apart reasons that are close to each other, such as "malformed" for "wait
        // soon" and "negative" for "wait -1".
        std::string word;
    };
    // Several rows pin which complaint wins. "until within 5" lacks its text rather than waiting
    // for the word "within", and "drag a to b in" asks for the missing seconds. The long runs of
    // nines do not fit in 64 bits and must be reported as out of range, not wrapped or clamped.
    const Case cases[] = {
        {"tapp guide", 1, "unknown command 'tapp'"},
        {"wait 1\n\n  # note\ntapp guide", 4, "unknown"},
        {"wait 1\r\nfoo\r\n", 2, "unknown"},
        {"expect colour red", 1, "unknown check"},
        {"wait", 1, "seconds"},
        {"wait soon", 1, "malformed"},
        {"wait -1", 1, "negative"},
        {"wait 1e3", 1, "malformed"},
        {"wait 1 2", 1, "unexpected '2'"},
        {"frames 2.5", 1, "whole number"},
        {"frames -3", 1, "negative"},
        {"frames 99999999999999999999", 1, "range"},
        {"until", 1, "TEXT"},
        {"until within 5", 1, "TEXT"},
        {"until x within -5", 1, "negative"},
        {"tap", 1, "TARGET"},
        {"tap a b", 1, "unexpected"},
        {"tap main//next", 1, "empty name"},
        {"tap /main", 1, "empty name"},
        {"tap main/", 1, "empty name"},
        {"tap @100", 1, "@X,Y"},
        {"tap @1,y", 1, "@X,Y"},
        {"tap @,", 1, "@X,Y"},
        {"drag a", 1, "drag needs 'to TARGET' or 'by DX DY'"},
        {"drag a onto b", 1, "drag needs"},
        {"drag a to", 1, "TARGET"},
        {"drag a by 5", 1, "DX DY"},
        {"drag a by x 5", 1, "malformed"},
        {"drag a to b in", 1, "seconds"},
        {"drag a to b in -1", 1, "negative"},
        {"drag a to b fast", 1, "unexpected"},
        {"down 10 a", 1, "finger"},
        {"down -1 a", 1, "finger"},
        {"down x a", 1, "finger"},
        {"down 0", 1, "TARGET"},
        {"move 0", 1, "TARGET"},
        {"move 0 by", 1, "DX DY"},
        {"move 0 a in 1", 1, "unexpected"},
        {"up", 1, "finger"},
        {"up 12", 1, "finger"},
        {"key", 1, "CODE"},
        {"key -5", 1, "negative"},
        {"keydown up", 1, "malformed"},
        {"accel 1 2", 1, "X Y Z"},
        {"shake -2", 1, "negative"},
        {"reboot now", 1, "unexpected"},
        {"store", 1, "KEY"},
        {"store music", 1, "VALUE"},
        {"store stars [1,2", 1, "list"},
        {"store stars [1,,2]", 1, "whole numbers"},
        {"store stars [1,2,]", 1, "whole numbers"},
        {"store stars [1.5]", 1, "whole numbers"},
        {"store big 99999999999999999999", 1, "range"},
        {"start", 1, "CLASS"},
        {"native showVideoAd", 1, "LEVEL"},
        {"answer isReview", 1, "VALUE"},
        {"screenshot", 1, "FILE"},
        {"screenshot /tmp/x.png", 1, "relative"},
        {"screenshot ../x.png", 1, "relative"},
        {"screenshot a/../../x.png", 1, "relative"},
        {"screenshot notes.txt", 1, ".png"},
        {std::string("screenshot a\0b.png", 18), 1, ".png"},
        {"expect", 1, "check"},
        {"expect screen", 1, "CLASS"},
        {"expect outcome draw", 1, "win, lose or none"},
        {"expect seen", 1, "TEXT"},
        {"expect visible", 1, "TARGET"},
        {"expect inside", 1, "TARGET"},
        {"expect text title", 1, "TEXT"},
        {"expect count x gameWin", 1, "malformed"},
        {"expect count -1 gameWin", 1, "negative"},
        {"expect count 2", 1, "TEXT"},
        {"expect store coins", 1, "VALUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto result = parseScript(c.script);
        const auto* error = std::get_if<ParseError>(&result);
        // Null means the script was accepted. The test has to stop here because the next lines
        // read through the pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->line, c.line);
        EXPECT_NE(error->message.find(c.word), std::string::npos) << error->message;
    }
}

// The type of a stored value follows from how it is written, and "store" and "expect store" must
// agree on it, or a check could fail against the very value that was stored.
TEST(ScriptParser, StoreValuesAreTyped) {
    struct Case {
        std::string value;
        // The expected dump, with JSON quotes where the value is a string. A bare 1 gives 1, but a
        // quoted "1" gives "1" with its quotes, so number and string cannot be mixed up.
        std::string json;
    };
    // Lists come out without blanks, as "[ -1 ,2,3 ]" becomes "[-1,2,3]". The last row is the
    // largest signed 64-bit integer and must keep all its digits, which a detour through a double
    // would lose.
    const Case cases[] = {
        {"1", "1"},
        {"-7", "-7"},
        {"0", "0"},
        {"1.0", "1.0"},
        {"-0.5", "-0.5"},
        {"\"1\"", "\"1\""},
        {"\"\"", "\"\""},
        {"\"two words\"", "\"two words\""},
        {"true", "true"},
        {"false", "false"},
        {"\"true\"", "\"true\""},
        {"[1, 2]", "[1,2]"},
        {"[ -1 ,2,3 ]", "[-1,2,3]"},
        {"[]", "[]"},
        {"[ ]", "[]"},
        // Unquoted words that are none of the above are taken as texts.
        {"Bob", "\"Bob\""},
        {"Bob Smith", "\"Bob Smith\""},
        {"1.2.3", "\"1.2.3\""},
        {"null", "\"null\""},
        {"我想我恋爱了", "\"我想我恋爱了\""},
        {"9223372036854775807", "9223372036854775807"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        for (const std::string& line : {"store k " + c.value, "expect store k " + c.value}) {
            auto result = parseScript(line);
            const Script* script = scriptOf(result);
            if (!script) continue;
            ASSERT_EQ(script->commands.size(), 1u);
            EXPECT_EQ(script->commands[0].name, "k");
            // None of these values is the bare word absent, and even null is just a text, so the
            // flag has to stay off.
            EXPECT_FALSE(script->commands[0].absent);
            EXPECT_EQ(script->commands[0].value.dump(), c.json);
        }
    }
}

TEST(ScriptParser, WholeScriptKeepsOrderAndLineNumbers) {
    const std::string text =
        "\xEF\xBB\xBF# boot and play the first level\r\n"
        "store music false\r\n"
        "\r\n"
        "   # indented comment\r\n"
        "until screen GameStart within 10\r\n"
        "\t\r\n"
        "tap start\r\n"
        "expect seen level\r\n"
        "reboot";
    auto result = parseScript(text);
    const Script* script = scriptOf(result);
    ASSERT_NE(script, nullptr);
    // Has to hold before the loop below, which runs to the size of the command list but indexes an
    // array of five.
    ASSERT_EQ(script->commands.size(), 5u);
    const std::pair<Type, int> want[] = {
        {Type::Store, 2}, {Type::Until, 5}, {Type::Tap, 7}, {Type::ExpectSeen, 8}, {Type::Reboot, 9}};
    for (size_t i = 0; i < script->commands.size(); ++i) {
        EXPECT_EQ(static_cast<int>(script->commands[i].type), static_cast<int>(want[i].first)) << i;
        EXPECT_EQ(script->commands[i].line, want[i].second) << i;
    }
    EXPECT_EQ(script->commands[3].text, "level");

    // The same script with lone carriage returns (old Mac line endings).
    std::string crOnly;
    for (char ch : text)
        if (ch != '\n') crOnly += ch;
    auto cr = parseScript(crOnly);
    const Script* crScript = scriptOf(cr);
    ASSERT_NE(crScript, nullptr);
    ASSERT_EQ(crScript->commands.size(), 5u);
    EXPECT_EQ(crScript->commands[4].line, 9);

    // A script with nothing to do is valid: it gives a Script with no commands, not an error.
    for (const char* empty : {"", "\n\n", "# only a comment", "\r\n  \t\r\n"}) {
        auto none = parseScript(empty);
        const Script* nothing = scriptOf(none);
        ASSERT_NE(nothing, nullptr);
        EXPECT_TRUE(nothing->commands.empty());
    }
}

// Cut lines (a script truncated mid-write) must answer a script or an error,
// never read past the text. Run under the sanitizers this catches bad bounds.
TEST(ScriptParser, TruncatedLinesNeverMisbehave) {
    for (const auto& c : validCases()) {
        // Runs from the empty text up to and including the full line. Lengths are in bytes, so
        // some cuts fall inside a multi-byte character. A cut may still be a good command, as
        // "frames 12" is from "frames 120", so a script is accepted without looking at it.
        for (size_t n = 0; n <= c.line.size(); ++n) {
            // A copy, so the rest of the line does not lie behind the cut, where a read past the
            // end would find plausible bytes.
            std::string cut = c.line.substr(0, n);
            auto result = parseScript(cut);
            if (const auto* error = std::get_if<ParseError>(&result)) {
                EXPECT_EQ(error->line, 1) << cut;
                EXPECT_FALSE(error->message.empty()) << cut;
            }
        }
    }
}
