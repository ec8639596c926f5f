#pragma once

// Reads a play script (one command a line) into commands for the runner.
//
// Syntax, beyond the command list itself:
// - Blank lines and lines whose first non-blank character is '#' are skipped.
//   A '#' later in a line is ordinary text.
// - Blanks are spaces and tabs. Trailing blanks and a CR (CRLF files) are
//   dropped; so is a UTF-8 byte order mark at the start of the file.
// - Numbers are decimal: an optional minus, digits, an optional fraction
//   (".5" and "5." are accepted). No exponents, no signs other than minus.
//   Counts, key codes and seconds must not be negative.
// - A TEXT that ends a command is the rest of the line; when it starts and
//   ends with a double quote, those two quotes are removed (nothing else is
//   unescaped). `""` gives the empty text; leaving the TEXT out is an error.
//   For `until` a final `within S` is split off first, so `until a within 5`
//   and `until "a" within 5` both wait 5 s for "a"; `until "a within 5"`
//   waits 30 s for "a within 5".
// - TARGET is one word: "name", "a/b/c" (no empty names) or "@X,Y".
// - VALUE (store, expect store): true, false, an integer (json integer), a
//   number with a dot (json float, 1.0 too), "text" (json string), a list of
//   integers [1, 2, 3] or [] (json array). Any other word is taken as a text
//   as written, so `store name Bob` stores "Bob". A VALUE starting with '['
//   must be a well-formed integer list. `expect store KEY absent` checks that
//   the key is missing; `expect store KEY "absent"` checks for that text.
// - `screenshot FILE`: FILE is one word, a relative path ending in ".png",
//   without ".." parts or control characters, so that a script taken from a
//   bug report cannot write outside the folder the runner resolves it in.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace automation {

// "guide", "main/next", "spr_game/guide", or "@X,Y".
struct Target {
    bool isPoint = false;
    std::vector<std::string> path;   // names, for a name target
    double x = 0, y = 0;             // design units, for a point target
    std::string text;                // the target as written, for messages
};

enum class CommandType {
    Wait, Frames, Until, Tap, DragTo, DragBy, Down, Move, MoveBy, Up, Key, KeyDown, KeyUp, Accel, Shake,
    Background, Foreground, Reboot, Store, Start, Native, Answer, Screenshot,
    ExpectScreen, ExpectLevel, ExpectOutcome, ExpectSeen, ExpectUnseen, ExpectVisible, ExpectHidden, ExpectInside,
    ExpectText, ExpectTextStart, ExpectCount, ExpectStore, ExpectBaseline
};

struct Command {
    CommandType type = CommandType::Wait;
    int line = 0;                         // 1-based source line
    double seconds = 0;                   // wait S; until ... within S (default 30); drag ... in S (default 0.3);
                                          // move ID by DX DY in S (default 0: one step)
    long long count = 0;                  // frames N, shake N (default 4), expect count N, key/keydown/keyup CODE
    int finger = 0;                       // down/move/up ID, 0..9
    Target target, target2;               // tap/drag/down/move/expect targets; drag ... to TARGET2
    double dx = 0, dy = 0;                // drag/move ... by DX DY
    double ax = 0, ay = 0, az = 0;        // accel X Y Z
    std::string name;                     // store KEY, expect store KEY, start CLASS, native CODE, answer CALL,
                                          // expect screen/level CLASS, expect outcome win|lose|none, screenshot FILE
    std::string text;                     // until TEXT, expect seen/unseen TEXT, expect text(-start) TARGET TEXT,
                                          // expect count N TEXT, native CODE LEVEL, answer CALL VALUE
    nlohmann::json value;                 // store KEY VALUE, expect store KEY VALUE
    bool absent = false;                  // expect store KEY absent
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
};

// The script's commands, or the first line that cannot be read and why.
// Never throws.
std::variant<Script, ParseError> parseScript(std::string_view text);

} // namespace automation
