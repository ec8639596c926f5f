/*
 * Turns the text of a play script into a list of commands, or into the line number and message of
 * the first error. parseScript cuts the text into lines and passes each one that is neither blank
 * nor a '#' comment to parseLine. That reads the command word, then takes the arguments in order
 * from a Words cursor. The helpers check and convert one piece each and throw LineError on bad
 * input, so the code between them needs no error returns; parseScript catches it and adds the
 * number of the line it had reached.
 */
#include "automation/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace automation {
namespace {

// Applies to a drag without "in S". A "move ... by" without it keeps the seconds a new Command
// starts with.
constexpr double DRAG_SECONDS = 0.3;
constexpr double UNTIL_SECONDS = 30;
constexpr long long SHAKE_SWINGS = 4;
constexpr int FINGER_COUNT = 10;
// The UTF-8 byte order mark, which some editors put at the start of a file. Left in place, it
// would become part of the first command word.
constexpr std::string_view BOM = "\xEF\xBB\xBF";

// Thrown inside the parser only; parseScript turns it into a ParseError.
struct LineError {
    std::string message;
};

// Being noreturn, it lets callers use a value straight after the test that would have failed.
[[noreturn]] void fail(std::string message) {
    throw LineError{std::move(message)};
}

std::string quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// These compare characters directly, so the result depends neither on the locale nor on whether
// char is signed.
bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    return s.substr(i);
}

// Unlike trimLeft, this also drops '\r'.
std::string_view trimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && (isBlank(s[n - 1]) || s[n - 1] == '\r')) --n;
    return s.substr(0, n);
}

bool isQuoted(std::string_view s) {
    // The length test keeps a lone '"' from counting as both its own opening and closing quote.
    // Two quotes with nothing between them do count, and unquote makes them an empty text.
    return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

// Only the outer pair goes. There are no escapes, so quotes inside the text stay as written.
std::string unquote(std::string_view s) {
    return std::string(isQuoted(s) ? s.substr(1, s.size() - 2) : s);
}

// -?digits
bool isIntegerWord(std::string_view s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    // Catches both an empty word and a lone "-".
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (!isDigit(s[i])) return false;
    return true;
}

// -?digits[.digits], with at least one digit on either side of the dot.
bool isNumberWord(std::string_view s) {
    size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    size_t digits = 0;
    bool dot = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) ++digits;
        else if (s[i] == '.' && !dot) dot = true;
        else return false;
    }
    // So "5." and "-.5" are numbers, while ".", "+5", "1e3", "inf" and "nan" are not.
    return digits > 0;
}

// Empty for a malformed word and for one too large for long long alike. Callers that want separate
// messages test isIntegerWord first.
std::optional<long long> toInteger(std::string_view s) {
    if (!isIntegerWord(s)) return std::nullopt;
    long long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> toNumber(std::string_view s) {
    if (!isNumberWord(s)) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Blank-separated words of one line, with access to the unread rest.
class Words {
public:
    // _rest never starts with a blank: it is trimmed here and again after each word. That is why
    // empty() means no word is left, and why peek() can start at the first character.
    explicit Words(std::string_view s) : _rest(trimLeft(s)) {}

    bool empty() const { return _rest.empty(); }

    std::string_view peek() const {
        return _rest.substr(0, wordEnd());
    }

    // The next word, or "" at the end of the line.
    std::string_view next() {
        size_t end = wordEnd();
        std::string_view word = _rest.substr(0, end);
        _rest = trimLeft(_rest.substr(end));
        return word;
    }

    // Everything not read yet, as written (the line is already trimmed on the right).
    std::string_view rest() {
        // Leaves the cursor empty, so a noMore afterwards passes.
        return std::exchange(_rest, std::string_view());
    }

private:
    size_t wordEnd() const {
        size_t i = 0;
        while (i < _rest.size() && !isBlank(_rest[i])) ++i;
        return i;
    }

    std::string_view _rest;
};

// Here `what` is the whole error message, whereas number, seconds and count build theirs around a
// short name.
std::string_view need(Words& words, std::string_view what) {
    if (words.empty()) fail(std::string(what));
    return words.next();
}

// Makes leftover words an error: "tap ok now" fails with "unexpected 'now' after tap".
void noMore(Words& words, std::string_view command) {
    if (!words.empty()) fail("unexpected " + quote(words.peek()) + " after " + std::string(command));
}

double number(std::string_view word, std::string_view what) {
    auto v = toNumber(word);
    if (!v) fail("malformed number " + quote(word) + " for " + std::string(what));
    return *v;
}

double seconds(std::string_view word, std::string_view what) {
    double v = number(word, what);
    if (v < 0) fail(std::string(what) + " must not be negative, got " + quote(word));
    return v;
}

// Three tests give three messages: "1.5" is malformed, twenty nines are out of range and "-3" is
// negative. Zero is accepted.
long long count(std::string_view word, std::string_view what) {
    if (!isIntegerWord(word)) fail("malformed whole number " + quote(word) + " for " + std::string(what));
    auto v = toInteger(word);
    if (!v) fail(std::string(what) + " is out of range: " + quote(word));
    if (*v < 0) fail(std::string(what) + " must not be negative, got " + quote(word));
    return *v;
}

int finger(std::string_view word) {
    auto v = toInteger(word);
    // A word that is no number and one that is too large get the same message. Its "0 to 9" is
    // plain text and has to change together with FINGER_COUNT.
    if (!v || *v < 0 || *v >= FINGER_COUNT) fail("finger id must be 0 to 9, got " + quote(word));
    return static_cast<int>(*v);
}

// A word starting with '@' is a point and anything else is a path of names: "menu/play" gives the
// path "menu", "play". The text member keeps the word as written in both cases.
Target target(std::string_view word) {
    Target t;
    t.text = std::string(word);
    if (word.empty()) fail("empty target");
    if (word.front() == '@') {
        size_t comma = word.find(',');
        std::optional<double> x, y;
        if (comma != std::string_view::npos) {
            x = toNumber(word.substr(1, comma - 1));
            // The split is at the first comma, so "@1,2,3" fails because "2,3" is not a number.
            // Without a comma both values stay empty and the same message follows.
            y = toNumber(word.substr(comma + 1));
        }
        if (!x || !y) fail("malformed point target " + quote(word) + ", write @X,Y");
        t.isPoint = true;
        t.x = *x;
        t.y = *y;
        return t;
    }
    size_t start = 0;
    while (true) {
        size_t slash = word.find('/', start);
        std::string_view name = word.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // A slash at the start, at the end or next to another one leaves an empty name, so "/a",
        // "a/" and "a//b" all fail.
        if (name.empty()) fail("empty name in target " + quote(word));
        t.path.emplace_back(name);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return t;
}

Target needTarget(Words& words, std::string_view command) {
    return target(need(words, std::string(command) + " needs a TARGET"));
}

// The rest of the line as a TEXT; it must be written, though "" may make it empty.
std::string restText(Words& words, std::string_view what) {
    // Tested before the quotes come off, which is how a written "" passes while nothing at all
    // fails.
    if (words.empty()) fail(std::string(what));
    return unquote(words.rest());
}

// Expects s to start with '[', which value() has checked. "[1, -2 ,3]" gives 1, -2 and 3, and "[
// ]" gives an empty list.
nlohmann::json integerList(std::string_view s) {
    if (s.size() < 2 || s.back() != ']') fail("malformed list " + quote(s) + ", write [1, 2, 3]");
    std::string_view inner = trimRight(trimLeft(s.substr(1, s.size() - 2)));
    nlohmann::json list = nlohmann::json::array();
    if (inner.empty()) return list;
    size_t start = 0;
    while (true) {
        size_t comma = inner.find(',', start);
        std::string_view item = trimRight(trimLeft(
            inner.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        // An empty item is no whole number either, so "[1,]" and "[1,,2]" fail here.
        if (!isIntegerWord(item)) fail("a list holds whole numbers only, got " + quote(item) + " in " + quote(s));
        auto v = toInteger(item);
        if (!v) fail("number out of range " + quote(item) + " in " + quote(s));
        list.push_back(*v);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return list;
}

// Needs a text that is not empty, since it looks at the first character; its callers test for
// that. The type follows from how the value is written: 5 is a whole number, 5.0 a floating one
// and "5" in quotes a text.
nlohmann::json value(std::string_view s) {
    if (s == "true") return true;
    if (s == "false") return false;
    // Has to come before the number test, because every whole number is also a number word and
    // would otherwise be stored as a double.
    if (isIntegerWord(s)) {
        auto v = toInteger(s);
        if (!v) fail("number out of range " + quote(s));
        return *v;
    }
    if (isNumberWord(s)) {
        auto v = toNumber(s);
        if (!v) fail("number out of range " + quote(s));
        return *v;
    }
    if (s.front() == '[') return integerList(s);
    // A quoted text loses its quotes; any other word is kept as a text too.
    return unquote(s);
}

// [in S] after a drag or a move.
void optionalIn(Words& words, Command& c, std::string_view command) {
    // Only peeks, so another word stays unread and the noMore at the end of parseLine reports it.
    if (words.peek() != "in") return;
    words.next();
    c.seconds = seconds(need(words, "'in' needs seconds"), std::string(command) + " seconds");
}

// TEXT [within S] for until: the within part is only split off when it is
// exactly the last two words, the second a number.
void untilText(Words& words, Command& c) {
    std::string_view rest = words.rest();
    c.seconds = UNTIL_SECONDS;
    size_t lastBlank = rest.find_last_of(" \t");
    // For "level up within 5" the last word is 5 and the head "level up within", giving the text
    // "level up" and 5 seconds. A quoted text that ends in "within 5" stays whole, because its
    // last word then ends in a quote and is no number.
    if (lastBlank != std::string_view::npos && toNumber(rest.substr(lastBlank + 1))) {
        std::string_view head = trimRight(rest.substr(0, lastBlank));
        constexpr std::string_view WITHIN = "within";
        // The word must stand alone: "herewithin 5" has no blank before "within" and is kept as
        // text, with the default time.
        if (head.size() >= WITHIN.size() && head.substr(head.size() - WITHIN.size()) == WITHIN
            && (head.size() == WITHIN.size() || isBlank(head[head.size() - WITHIN.size() - 1]))) {
            c.seconds = seconds(rest.substr(lastBlank + 1), "until seconds");
            rest = trimRight(head.substr(0, head.size() - WITHIN.size()));
        }
    }
    // Also reached by a bare "within 5", where the text before the time is empty.
    if (rest.empty()) fail("until needs a TEXT");
    c.text = unquote(rest);
}

// Checks that end in a free text or value take the rest of the line and return at once. The others
// fall through to the noMore at the end, which refuses extra words.
void parseExpect(Words& words, Command& c) {
    std::string_view check = need(words, "expect needs a check (screen, level, outcome, seen, ...)");
    if (check == "screen" || check == "level") {
        c.type = check == "screen" ? CommandType::ExpectScreen : CommandType::ExpectLevel;
        c.name = need(words, "expect " + std::string(check) + " needs a CLASS");
    } else if (check == "outcome") {
        c.type = CommandType::ExpectOutcome;
        c.name = need(words, "expect outcome needs win, lose or none");
        if (c.name != "win" && c.name != "lose" && c.name != "none")
            fail("expect outcome needs win, lose or none, got " + quote(c.name));
    } else if (check == "seen" || check == "unseen") {
        c.type = check == "seen" ? CommandType::ExpectSeen : CommandType::ExpectUnseen;
        c.text = restText(words, "expect " + std::string(check) + " needs a TEXT");
        return;
    } else if (check == "visible" || check == "hidden") {
        c.type = check == "visible" ? CommandType::ExpectVisible : CommandType::ExpectHidden;
        c.target = needTarget(words, "expect " + std::string(check));
    } else if (check == "inside") {
        c.type = CommandType::ExpectInside;
        c.target = needTarget(words, "expect inside");
    } else if (check == "text" || check == "text-start") {
        c.type = check == "text" ? CommandType::ExpectText : CommandType::ExpectTextStart;
        c.target = needTarget(words, "expect " + std::string(check));
        c.text = restText(words, "expect " + std::string(check) + " needs a TEXT after the target (\"\" for none)");
        return;
    } else if (check == "count") {
        c.type = CommandType::ExpectCount;
        c.count = count(need(words, "expect count needs N and a TEXT"), "expect count");
        c.text = restText(words, "expect count needs a TEXT after N");
        return;
    } else if (check == "baseline") {
        c.type = CommandType::ExpectBaseline;
    } else if (check == "store") {
        c.type = CommandType::ExpectStore;
        c.name = need(words, "expect store needs a KEY");
        if (words.empty()) fail("expect store needs a VALUE (or absent) after the KEY");
        std::string_view v = words.rest();
        // Only the bare word means a missing key; "absent" in quotes goes to value() and is
        // compared as a text.
        if (v == "absent") c.absent = true;
        else c.value = value(v);
        return;
    } else {
        fail("unknown check " + quote(check) + " after expect");
    }
    noMore(words, "expect " + std::string(check));
}

// The line comes in trimmed and not empty, so there is always a command word. Fields a command
// does not use keep their initial values.
Command parseLine(std::string_view line) {
    Words words(line);
    std::string_view cmd = words.next();
    Command c;
    if (cmd == "wait") {
        c.type = CommandType::Wait;
        c.seconds = seconds(need(words, "wait needs seconds"), "wait seconds");
    } else if (cmd == "frames") {
        c.type = CommandType::Frames;
        c.count = count(need(words, "frames needs a count"), "frames count");
    } else if (cmd == "until") {
        c.type = CommandType::Until;
        untilText(words, c);
    } else if (cmd == "tap") {
        c.type = CommandType::Tap;
        c.target = needTarget(words, cmd);
    } else if (cmd == "drag") {
        c.target = needTarget(words, cmd);
        // At the end of the line this is "", which ends in the same failure as a wrong word.
        std::string_view how = words.next();
        if (how == "to") {
            c.type = CommandType::DragTo;
            c.target2 = needTarget(words, "drag ... to");
        } else if (how == "by") {
            c.type = CommandType::DragBy;
            c.dx = number(need(words, "drag ... by needs DX DY"), "DX");
            c.dy = number(need(words, "drag ... by needs DX DY"), "DY");
        } else {
            fail("drag needs 'to TARGET' or 'by DX DY'");
        }
        // Set first, so that optionalIn replaces it only when "in S" is written.
        c.seconds = DRAG_SECONDS;
        optionalIn(words, c, cmd);
    } else if (cmd == "down") {
        c.type = CommandType::Down;
        c.finger = finger(need(words, "down needs a finger id and a TARGET"));
        c.target = needTarget(words, cmd);
    } else if (cmd == "move") {
        c.finger = finger(need(words, "move needs a finger id and a TARGET or 'by DX DY'"));
        // Peeking leaves a target word unread for needTarget. The word "by" alone is thus taken as
        // the keyword and not as an object's name.
        if (words.peek() == "by") {
            words.next();
            c.type = CommandType::MoveBy;
            c.dx = number(need(words, "move ... by needs DX DY"), "DX");
            c.dy = number(need(words, "move ... by needs DX DY"), "DY");
            optionalIn(words, c, cmd);
        } else {
            c.type = CommandType::Move;
            c.target = needTarget(words, cmd);
        }
    } else if (cmd == "up") {
        c.type = CommandType::Up;
        c.finger = finger(need(words, "up needs a finger id"));
    } else if (cmd == "key" || cmd == "keydown" || cmd == "keyup") {
        c.type = cmd == "key" ? CommandType::Key : cmd == "keydown" ? CommandType::KeyDown : CommandType::KeyUp;
        c.count = count(need(words, std::string(cmd) + " needs a key CODE"), "key code");
    } else if (cmd == "accel") {
        c.type = CommandType::Accel;
        c.ax = number(need(words, "accel needs X Y Z"), "accel X");
        c.ay = number(need(words, "accel needs X Y Z"), "accel Y");
        c.az = number(need(words, "accel needs X Y Z"), "accel Z");
    } else if (cmd == "shake") {
        c.type = CommandType::Shake;
        c.count = words.empty() ? SHAKE_SWINGS : count(words.next(), "shake count");
    } else if (cmd == "background") {
        c.type = CommandType::Background;
    } else if (cmd == "foreground") {
        c.type = CommandType::Foreground;
    } else if (cmd == "reboot") {
        c.type = CommandType::Reboot;
    } else if (cmd == "store") {
        c.type = CommandType::Store;
        c.name = need(words, "store needs a KEY and a VALUE");
        if (words.empty()) fail("store needs a VALUE after the KEY");
        c.value = value(words.rest());
    } else if (cmd == "start") {
        c.type = CommandType::Start;
        c.name = need(words, "start needs a CLASS");
    } else if (cmd == "native") {
        c.type = CommandType::Native;
        c.name = need(words, "native needs a CODE and a LEVEL");
        c.text = restText(words, "native needs a LEVEL after the CODE (\"\" for none)");
    } else if (cmd == "answer") {
        c.type = CommandType::Answer;
        c.name = need(words, "answer needs a CALL and a VALUE");
        c.text = restText(words, "answer needs a VALUE after the CALL (\"\" for an empty text)");
    } else if (cmd == "screenshot") {
        c.type = CommandType::Screenshot;
        std::string_view file = need(words, "screenshot needs a FILE");
        // The shortest name allowed is one character plus ".png", five in all. Testing the length
        // first also keeps size() - 4 from wrapping below zero.
        bool unsafe = file.front() == '/' || file.size() < 5 || file.substr(file.size() - 4) != ".png";
        // The cast keeps the bytes of non-ASCII letters above 0x7f; as negative chars they would
        // pass for control characters and be refused.
        for (char ch : file) unsafe |= static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f;
        for (size_t start = 0; !unsafe;) {
            size_t slash = file.find('/', start);
            // Compares whole pieces between slashes, so "shots/../a.png" is refused but "a..b.png"
            // is fine.
            unsafe = file.substr(start, slash == std::string_view::npos ? slash : slash - start) == "..";
            if (slash == std::string_view::npos) break;
            start = slash + 1;
        }
        if (unsafe) fail("screenshot FILE must be a relative .png path without '..', got " + quote(file));
        c.name = file;
    } else if (cmd == "expect") {
        // parseExpect does its own check for leftover words, under the name of the check, hence
        // the early return.
        parseExpect(words, c);
        return c;
    } else {
        fail("unknown command " + quote(cmd));
    }
    noMore(words, cmd);
    return c;
}

} // namespace

std::variant<Script, ParseError> parseScript(std::string_view text) {
    // Declared outside the try so that the handlers can still read it.
    int lineNo = 0;
    try {
        Script script;
        if (text.substr(0, BOM.size()) == BOM) text.remove_prefix(BOM.size());
        size_t pos = 0;
        // Lines end in "\n", "\r\n" or a lone "\r".
        while (true) {
            size_t eol = text.find_first_of("\r\n", pos);
            // Trimmed on both sides, so an indented '#' still starts a comment line. A '#' further
            // along is part of the command.
            std::string_view line = trimRight(trimLeft(text.substr(pos, eol == std::string_view::npos ? eol : eol - pos)));
            ++lineNo;
            if (!line.empty() && line.front() != '#') {
                Command c = parseLine(line);
                // Blank and comment lines are counted though they make no command, so the number
                // matches what an editor shows.
                c.line = lineNo;
                script.commands.push_back(std::move(c));
            }
            if (eol == std::string_view::npos) break;
            pos = eol + 1;
            // Takes "\r\n" as a single line end; otherwise every line of such a file would be
            // counted twice.
            if (text[eol] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
        }
        return script;
    } catch (const LineError& e) {
        return ParseError{lineNo, e.message};
    } catch (const std::exception& e) {
        // Catches what the standard or JSON library may throw, such as running out of memory, so
        // that it too is reported with a line number.
        return ParseError{lineNo, std::string("cannot read the line: ") + e.what()};
    }
}

} // namespace automation
