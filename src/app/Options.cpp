/*
 * Turns the command line into an Options value, or into one error message. parseOptions() walks
 * the arguments once, checking each value as it is read, and tests combinations of options only
 * after the walk, so their order does not matter. It stops at the first error, and the Options may
 * by then be partly filled, so callers should use them only when it returns true.
 */
#include "app/Options.h"

#include <charconv>

namespace mipo::app {

namespace {
// The whole text must be a decimal number: "12x", " 12", "+12" and an empty text fail, as does a
// number too large for long long. A minus sign is accepted, so callers check the range themselves.
// On failure out may still have changed, since "12x" stores 12 first.
bool parseInt(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* usageText() {
    // The defaults named in this text are set elsewhere, in Options and in App, and must be
    // changed together with it.
    return "usage: mipo [options]\n"
           "  --headless            no window and no audio device; frames run as fast as possible\n"
           "  --script FILE         run a play script (exit 0 passed, 1 failed, 2 unreadable)\n"
           "  --size WxH            device size in pixels (default 1280x720)\n"
           "  --fullscreen          start in full screen (F11 toggles)\n"
           "  --store DIR           folder of the saved game (default: ~/.local/share/mipo;\n"
           "                        headless: a fresh temporary folder removed at exit)\n"
           "  --data DIR            folder of the game's data (default: next to the program)\n"
           "  --native KIND         native services part: none, fake or desktop\n"
           "                        (default: desktop in a window, none headless)\n"
           "  --seed N              seed of every random choice\n"
           "  --trace KINDS         also print log, sound and/or touch events (comma separated)\n"
           "  --frames N            headless without a script: run N frames, then exit\n"
           "  --invariants          with --script: check the invariants after every frame\n"
           "  --monkey N            headless: play N random inputs, checking the invariants\n"
           "                        (exit 0 all held, 1 one broke; the run is then left as a\n"
           "                        play script, by default monkey-SEED.play)\n"
           "  --monkey-script FILE  where the monkey writes its run (kept when given)\n"
           "  --record FILE         in a window: write what the player does as a play script\n"
           "  --help                this text\n";
}

// When an option is given twice the later value wins, except that --trace adds to the kinds
// already chosen.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like and moves i past it, so the loop does not
        // read it as an option. "--store --headless" therefore names a folder called --headless.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--script") { if (!value(v)) return false; o.script = v; }
        else if (a == "--store") { if (!value(v)) return false; o.store = v; }
        else if (a == "--data") { if (!value(v)) return false; o.data = v; }
        else if (a == "--invariants") o.invariants = true;
        else if (a == "--monkey-script") { if (!value(v)) return false; o.monkeyScript = v; }
        else if (a == "--record") { if (!value(v)) return false; o.record = v; }
        else if (a == "--monkey") {
            if (!value(v)) return false;
            // Negative counts are refused because -1 in Options means no monkey; 0 is accepted and
            // still counts as a monkey run.
            if (!parseInt(v, o.monkey) || o.monkey < 0) {
                error = "--monkey needs a count of inputs, not '" + v + "'";
                return false;
            }
        }
        else if (a == "--size") {
            if (!value(v)) return false;
            // Split at the first x: "1920x1080" gives 1920 and 1080, while "800x600x2" fails
            // because "600x2" is not a number. The test for a missing x must come first, since the
            // substr calls rely on a real position.
            auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !parseInt(v.substr(0, x), w) || !parseInt(v.substr(x + 1), h) || w < 1 ||
                h < 1 || w > 16384 || h > 16384) {
                error = "--size needs WxH in pixels, such as 1920x1080, not '" + v + "'";
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else if (a == "--native") {
            if (!value(v)) return false;
            // Left unset, the kind is chosen by App according to whether the run is headless.
            if (v != "none" && v != "fake" && v != "desktop") {
                error = "--native is none, fake or desktop, not '" + v + "'";
                return false;
            }
            o.native = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            long long s = 0;
            // Read as a 64-bit number first, so that 4294967296 is refused here; put straight into
            // 32 bits it would turn into 0.
            if (!parseInt(v, s) || s < 0 || s > 0xffffffffLL) {
                error = "--seed needs a number 0..4294967295, not '" + v + "'";
                return false;
            }
            o.seed = static_cast<std::uint32_t>(s);
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // -1 is the mark for no limit, so it cannot be given on the command line; 0 is a valid
            // count.
            if (!parseInt(v, o.frames) || o.frames < 0) {
                error = "--frames needs a count, not '" + v + "'";
                return false;
            }
        } else if (a == "--trace") {
            if (!value(v)) return false;
            size_t start = 0;
            // For "log,sound" the first turn takes "log" and moves start to 4, the second finds no
            // comma, takes "sound" and leaves. The <= lets start equal the length, so the empty
            // kind after the comma in "log," is reported as an error, as is an empty value.
            while (start <= v.size()) {
                size_t comma = v.find(',', start);
                std::string kind = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                if (kind != "log" && kind != "sound" && kind != "touch") {
                    error = "--trace kinds are log, sound and touch, not '" + kind + "'";
                    return false;
                }
                o.trace.insert(kind);
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Any count from 0 up means --monkey was given. The monkey and a script are both sources of
    // input, so only one may drive a run.
    if (o.monkey >= 0 && (!o.headless || o.script)) {
        error = "--monkey needs --headless and no --script";
        return false;
    }
    // App makes a recorder only for a run with a window, so --record is refused in a headless one
    // instead of being silently ignored.
    if (o.record && (o.headless || o.script)) {
        error = "--record needs a window: no --headless and no --script";
        return false;
    }
    return true;
}

}  // namespace mipo::app
