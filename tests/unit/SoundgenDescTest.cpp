// The sound generator's description checks: bad descriptions are refused
// with a message naming the file and the field, and the descriptions that
// ship with the game all parse and are complete.

#include "SoundDesc.h"
#include "Synth.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using soundgen::DescError;
using soundgen::parseSoundDesc;

namespace {

// A file that cannot be opened yields an empty string, not an error, so callers notice it only
// through what they then check in the text.
std::string readText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A minimal valid description with `extra` spliced into the top level.
std::string withTop(const std::string& extra)
{
    // `extra` lands directly before "instruments", so it has to be empty or end in its own comma,
    // as `"loop": true,` does.
    return R"({)" + extra + R"("instruments": {"a": {"layers": [{}]}}, "events": [{"inst": "a"}]})";
}

} // namespace

TEST(SoundgenDesc, RefusesBadDescriptionsNamingTheField)
{
    struct Case {
        std::string json, expect;
    };
    // The indices in the expected texts point at the first offending element. Times 0, 0.5, 0.2
    // first go back at amp[2], and a note at 599 repeated 3 times every 1 s falls at 599, 600 and
    // 601, of which 601 is past the limit.
    const Case cases[] = {
        {"{", "x.json: not valid JSON"},
        {"[1]", "x.json: expected an object"},
        {R"({"events": []})", "x.json: needs an object of instruments"},
        {R"({"instruments": {"a": {"layers": [{}]}}})", "x.json: has no events and no tracks"},
        {withTop(R"("durration": 2,)"), R"(x.json: unknown field "durration")"},
        {withTop(R"("channels": 3,)"), "x.json.channels: value 3 outside [1, 2]"},
        {withTop(R"("bitrate": 100,)"), "x.json.bitrate: not an MP3 bit rate"},
        {withTop(R"("loop": true,)"), "x.json: a loop needs a duration"},
        {withTop(R"("duration": "long",)"), "x.json.duration: expected a number"},
        {R"({"instruments": {"a": {"layers": [{}]}}, "events": [{"inst": "b"}]})",
         R"(x.json.events[0].inst: no instrument named "b")"},
        {R"({"instruments": {"a": {"layers": [{}]}}, "events": [{"inst": "a", "note": "H4"}]})",
         R"(x.json.events[0].note: bad note name "H4")"},
        {R"({"instruments": {"a": {"note": "C#", "layers": [{}]}}, "events": [{"inst": "a"}]})",
         "x.json.instruments.a.note: bad note name"},
        {R"({"instruments": {"a": {"layers": [{"osc": "kazoo"}]}}, "events": [{"inst": "a"}]})",
         R"(x.json.instruments.a.layers[0].osc: unknown oscillator "kazoo")"},
        {R"({"instruments": {"a": {"layers": [{"amp": [[0, 1], [0.5, 1], [0.2, 0]]}]}}, "events": [{"inst": "a"}]})",
         "x.json.instruments.a.layers[0].amp[2]: times must not go backwards"},
        {R"({"instruments": {"a": {"layers": [{}]}}, "tracks": [{"inst": "a", "notes": "C4/0.5 D4/x"}]})",
         R"(x.json.tracks[0].notes "D4/x": bad number "x")"},
        {R"({"instruments": {"a": {"layers": [{}]}}, "events": [{"inst": "a", "at": 599, "repeat": 3, "every": 1}]})",
         "x.json.events[0]: note starts outside [0, 600] s"},
        {R"({"instruments": {"a": {"layers": [{}], "effects": [{"type": "chorus"}]}}, "events": [{"inst": "a"}]})",
         R"(x.json.instruments.a.effects[0].type: unknown effect "chorus")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            parseSoundDesc(c.json, "x.json");
            // Reached only when the parser throws nothing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const DescError& e) {
            // A substring match, so the message may carry more text around the expected part.
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
}

TEST(SoundgenDesc, RefusesRendersBeyondTheLimits)
{
    // Each parses, but rendering would take minutes and gigabytes.
    const std::string cases[] = {
        R"({"instruments": {"a": {"layers": [{"amp": {"release": 60}}]}},
            "events": [{"inst": "a", "dur": 600, "repeat": 20}]})",
        R"({"instruments": {"a": {"layers": [{}], "effects": [{"type": "echo", "time": 5, "feedback": 0.95}]}},
            "events": [{"inst": "a", "at": 500}]})",
    };
    for (const std::string& json : cases) {
        // Parsing stays outside EXPECT_THROW: a DescError from the parser would otherwise pass for
        // the render limit being enforced.
        soundgen::SoundDesc d = parseSoundDesc(json, "x.json");
        EXPECT_THROW(soundgen::Synth(d).render(), DescError);
    }
}

TEST(SoundgenDesc, ExpandsRepeatsAndTracksIntoTimedNotes)
{
    soundgen::SoundDesc d = parseSoundDesc(R"({
        "tempo": 120,
        "instruments": {"a": {"layers": [{}]}},
        "events": [{"inst": "a", "note": "A4", "at": 1, "repeat": 3, "every": 0.5, "pitchStep": 12}],
        "tracks": [{"inst": "a", "at": 4, "gate": 0.5, "notes": "C4/2 r/1 E4+G4/1"}]})");
    // Three repeats plus C4, E4 and G4; the rest adds no note. Event notes come before track
    // notes, and the indices below rely on that order.
    ASSERT_EQ(d.notes.size(), 6u);
    EXPECT_DOUBLE_EQ(d.notes[0].time, 1.0);
    // Event times are seconds whatever the tempo: 1 + 2 * 0.5 = 2.
    EXPECT_DOUBLE_EQ(d.notes[2].time, 2.0);
    // pitchStep adds up per repeat, so the third note is 24 semitones above A4: 440 * 2^2 = 1760
    // Hz.
    EXPECT_NEAR(d.notes[2].freq, 1760.0, 1e-9);
    // Track beats: at 4 beats = 2 s; C4 held 2 beats * gate 0.5 = 0.5 s; the chord after a rest at beat 7.
    EXPECT_DOUBLE_EQ(d.notes[3].time, 2.0);
    EXPECT_DOUBLE_EQ(d.notes[3].dur, 0.5);
    EXPECT_NEAR(d.notes[3].freq, 261.6256, 1e-3);
    // The gate shortens how long C4 sounds, not how far the track advances: 4 + 2 + 1 = beat 7, at
    // 0.5 s a beat. Both chord notes share that start.
    EXPECT_DOUBLE_EQ(d.notes[4].time, 3.5);
    EXPECT_DOUBLE_EQ(d.notes[5].time, 3.5);
}

TEST(SoundgenShipped, EveryDescriptionParses)
{
    int count = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(MIPO_SOURCE_DIR) / "audio")) {
        if (e.path().extension() != ".json")
            continue;
        ++count;
        SCOPED_TRACE(e.path().string());
        EXPECT_NO_THROW(parseSoundDesc(readText(e.path()), e.path().string()));
    }
    // Without this, a folder holding no descriptions would pass with nothing checked.
    EXPECT_GT(count, 0);
}

// The common sounds are numbered 1 to 41 and stored as files 0 to 40; the
// catalogue documents that numbering.
TEST(SoundgenShipped, CommonSoundsAndTheirCatalogueAgree)
{
    const fs::path root(MIPO_SOURCE_DIR);
    for (int n = 1; n <= 41; ++n)
        EXPECT_TRUE(fs::exists(root / "audio/CommonSound" / ("common_sound_" + std::to_string(n - 1) + ".json")))
            << "common sound " << n;
    // File 40 is sound 41, so a file numbered 41 would be a sound the catalogue check below does
    // not expect.
    EXPECT_FALSE(fs::exists(root / "audio/CommonSound/common_sound_41.json"));

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((root / "data/common_sound.xml").c_str()));
    int n = 0;
    for (pugi::xml_node item : doc.child("sound").children("item")) {
        ++n;
        // Ids must run from 1 in document order; a skipped or repeated item fails here and shifts
        // the items after it.
        EXPECT_EQ(item.attribute("id").as_int(), n);
        EXPECT_EQ(std::string(item.attribute("sound").as_string()), "common_sound_" + std::to_string(n - 1));
        // pugixml gives an empty string for a missing attribute, so this refuses an absent info as
        // well as a blank one.
        EXPECT_STRNE(item.attribute("info").as_string(), "");
    }
    // A missing "sound" root gives an empty loop rather than an error, and this count catches it.
    EXPECT_EQ(n, 41);
}

TEST(SoundgenTool, ReportsABadFileAndExitsNonZero)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("soundgen-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path bad = dir / "broken.json", out = dir / "broken.mp3", err = dir / "err.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool starts.
    std::ofstream(bad) << R"({"instruments": {"a": {"layers": [{"osc": "sine", "gian": 2}]}}, "events": [{"inst": "a"}]})";
    // Single quotes carry paths with spaces through the shell whole; the paths themselves must not
    // contain one.
    const std::string cmd = std::string("'") + MIPO_SOUNDGEN + "' --quiet '" + bad.string() + "' '" + out.string() +
                            "' 2> '" + err.string() + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status));
    // std::system returns a wait status that has to be decoded first. A shell that cannot find the
    // command exits with 127, so requiring exactly 1 tells a refusal from a tool that never ran.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string msg = readText(err);
    EXPECT_NE(msg.find("broken.json.instruments.a.layers[0]"), std::string::npos) << msg;
    EXPECT_NE(msg.find("\"gian\""), std::string::npos) << msg;
    // The folder is fresh, so an output file here could only have come from the refused run.
    EXPECT_FALSE(fs::exists(out));
    fs::remove_all(dir);
}
