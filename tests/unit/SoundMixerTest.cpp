#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/audio/Mp3Info.h"
#include "engine/audio/SoundMixer.h"

using engine::Mp3Info;
using engine::Sound;
using engine::SoundChannel;
using engine::SoundMixer;

namespace {

using Bytes = std::vector<uint8_t>;

// Layer III frame kinds, with their sizes worked out by hand from the header tables.
struct FrameKind {
    uint8_t b1, b2, b3;  // header bytes after the 0xFF
    int length;          // bytes without padding
    int samples;         // per frame
    int rate;
    int sideInfo;        // bytes of side information after the header
};
constexpr FrameKind MPEG1_MONO{0xFB, 0x90, 0xC0, 417, 1152, 44100, 17};    // 128 kbit/s
constexpr FrameKind MPEG1_STEREO{0xFB, 0x90, 0x00, 417, 1152, 44100, 32};  // 128 kbit/s
constexpr FrameKind MPEG2_STEREO{0xF3, 0x80, 0x00, 208, 576, 22050, 17};   // 64 kbit/s
constexpr FrameKind MPEG25_MONO{0xE3, 0x18, 0xC0, 72, 576, 8000, 9};       // 8 kbit/s

// A frame with zeroed side information and no main data: valid silence.
void addFrame(Bytes& out, const FrameKind& k, bool padded = false) {
    const std::size_t at = out.size();
    out.resize(at + std::size_t(k.length + (padded ? 1 : 0)), 0);
    out[at] = 0xFF;
    out[at + 1] = k.b1;
    out[at + 2] = uint8_t(k.b2 | (padded ? 0x02 : 0));
    out[at + 3] = k.b3;
}

void addFrames(Bytes& out, const FrameKind& k, int n) {
    for (int i = 0; i < n; ++i) addFrame(out, k, i % 3 == 1);  // some padded, as an encoder writes them
}

void put32(Bytes& out, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = uint8_t(v >> (24 - 8 * i));
}

// An Info frame with all four optional fields and a LAME tag, as LAME writes it.
// Answers where its byte count goes, for when the file is complete.
std::size_t addInfoFrame(Bytes& out, const FrameKind& k, uint32_t frames, int delay, int padding) {
    const std::size_t at = out.size();
    addFrame(out, k);
    std::size_t o = at + 4 + std::size_t(k.sideInfo);
    std::copy_n("Info", 4, out.begin() + long(o));
    put32(out, o + 4, 0x0F);
    put32(out, o + 8, frames);
    o += 8 + 4 + 4 + 100 + 4;  // frames, bytes, seek table, quality
    std::copy_n("LAME3.100", 9, out.begin() + long(o));
    out[o + 21] = uint8_t(delay >> 4);
    out[o + 22] = uint8_t(((delay & 0x0F) << 4) | (padding >> 8));
    out[o + 23] = uint8_t(padding & 0xFF);
    return at + 4 + std::size_t(k.sideInfo) + 12;
}

void addId3v2(Bytes& out, std::size_t body) {
    const Bytes head{'I', 'D', '3', 4, 0, 0, uint8_t((body >> 21) & 0x7F), uint8_t((body >> 14) & 0x7F),
                     uint8_t((body >> 7) & 0x7F), uint8_t(body & 0x7F)};
    out.insert(out.end(), head.begin(), head.end());
    out.resize(out.size() + body, 0xFF);  // tag bodies may hold anything
}

// 39 audio frames of 1152 samples less 576 + 252 = exactly 44100 samples: one second.
Bytes oneSecondMp3() {
    Bytes b;
    const std::size_t sizeAt = addInfoFrame(b, MPEG1_MONO, 39, 576, 252);
    addFrames(b, MPEG1_MONO, 39);
    put32(b, sizeAt, uint32_t(b.size()));
    return b;
}

double frameMs(const FrameKind& k, double frames) { return frames * k.samples * 1000.0 / k.rate; }

std::optional<Mp3Info> scan(const Bytes& b, std::string* why = nullptr) {
    return Mp3Info::scan(b.data(), b.size(), why);
}

}  // namespace

// ---- Mp3Info ----

TEST(Mp3InfoTest, LengthsOfWellFormedStreams) {
    struct Case {
        const char* what;
        Bytes bytes;
        double ms;
        uint64_t frames;
    };
    std::vector<Case> cases;
    {
        Bytes b;
        addFrames(b, MPEG1_MONO, 10);
        cases.push_back({"plain MPEG-1", b, frameMs(MPEG1_MONO, 10), 10});
    }
    {
        Bytes b;
        addId3v2(b, 300);
        addId3v2(b, 20);
        b.insert(b.end(), {0x00, 0xFF, 0x12, 0xFF, 0xFB});  // junk, with sync-like bytes, before the first frame
        addFrames(b, MPEG1_STEREO, 12);
        b.insert(b.end(), {0xFF, 0xFB, 0x90});  // a cut-off header at the end
        Bytes v1(128, 0);
        std::copy_n("TAG", 3, v1.begin());
        b.insert(b.end(), v1.begin(), v1.end());
        cases.push_back({"tags and junk around the frames", b, frameMs(MPEG1_STEREO, 12), 12});
    }
    {
        Bytes b;
        addFrames(b, MPEG2_STEREO, 7);
        cases.push_back({"MPEG-2", b, frameMs(MPEG2_STEREO, 7), 7});
        Bytes c;
        addFrames(c, MPEG25_MONO, 9);
        cases.push_back({"MPEG-2.5", c, frameMs(MPEG25_MONO, 9), 9});
    }
    cases.push_back({"Info frame with LAME delay and padding, mono", oneSecondMp3(), 1000.0, 39});
    {
        Bytes b;
        addInfoFrame(b, MPEG1_STEREO, 20, 576, 1000);
        addFrames(b, MPEG1_STEREO, 20);
        cases.push_back({"Info frame, stereo side information", b, (20 * 1152 - 1576) * 1000.0 / 44100, 20});
        Bytes c;
        addInfoFrame(c, MPEG2_STEREO, 30, 576, 1200);
        addFrames(c, MPEG2_STEREO, 30);
        cases.push_back({"Info frame, MPEG-2", c, (30 * 576 - 1776) * 1000.0 / 22050, 30});
    }
    {
        // A file cut short: the Info frame's count is more than is there, and the padding went with the end.
        Bytes b;
        addInfoFrame(b, MPEG1_MONO, 1000, 576, 800);
        addFrames(b, MPEG1_MONO, 5);
        b.resize(b.size() - 100);  // and the fifth frame is truncated
        cases.push_back({"truncated file", b, (4 * 1152 - 576) * 1000.0 / 44100, 4});
    }
    for (const auto& c : cases) {
        std::string why;
        const auto info = scan(c.bytes, &why);
        ASSERT_TRUE(info.has_value()) << c.what << ": " << why;
        EXPECT_NEAR(info->durationMs, c.ms, 1e-9) << c.what;
        EXPECT_EQ(info->frameCount, c.frames) << c.what;
    }
}

TEST(Mp3InfoTest, RejectsWhatIsNotLayerThreeAudio) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"zero bytes", {}});
    {
        Bytes b;
        addId3v2(b, 64);
        cases.push_back({"ID3 tag only", b});
        Bytes c{'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F, 0xFF, 0xFB, 0x90, 0xC0};
        cases.push_back({"ID3 size beyond the data", c});
    }
    {
        Bytes b;
        addFrame(b, MPEG1_MONO);
        b.resize(200);
        cases.push_back({"one truncated frame", b});
    }
    {
        Bytes b;
        addInfoFrame(b, MPEG1_MONO, 10, 576, 0);
        cases.push_back({"Info frame without audio", b});
    }
    {
        Bytes b;
        for (int i = 0; i < 5; ++i) {
            addFrame(b, MPEG1_MONO);
            b[b.size() - 417 + 1] = 0xFD;  // Layer II
        }
        cases.push_back({"Layer II", b});
        Bytes c;
        for (int i = 0; i < 5; ++i) {
            addFrame(c, MPEG1_MONO);
            c[c.size() - 417 + 2] = 0x0C;  // free-format bitrate, reserved sample rate
        }
        cases.push_back({"free format, reserved rate", c});
    }
    {
        std::mt19937 rng(7);
        Bytes b(4096);
        for (auto& x : b) x = uint8_t(rng());
        cases.push_back({"noise", b});
    }
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(scan(c.bytes, &why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// Under AddressSanitizer this is the bounds check: every prefix of a tagged
// file and many damaged copies of it are scanned without reading past the data.
TEST(Mp3InfoTest, DamagedDataIsReadSafely) {
    Bytes good;
    addId3v2(good, 30);
    addInfoFrame(good, MPEG1_STEREO, 6, 576, 300);
    addFrames(good, MPEG1_STEREO, 6);
    const double full = scan(good)->durationMs;
    for (std::size_t n = 0; n <= good.size(); ++n) {
        const Bytes prefix(good.begin(), good.begin() + long(n));
        const auto info = Mp3Info::scan(prefix.data(), prefix.size());
        if (info) {
            EXPECT_LE(info->durationMs, full + frameMs(MPEG1_STEREO, 1));
        }
    }
    std::mt19937 rng(11);
    for (int i = 0; i < 2000; ++i) {
        Bytes b = good;
        for (int k = 0; k < 8; ++k) b[rng() % b.size()] = uint8_t(rng());
        b.resize(rng() % (b.size() + 1));
        Mp3Info::scan(b.data(), b.size());
    }
}

// ---- headless mixer ----

namespace {

struct Headless : ::testing::Test {
    std::vector<std::string> logLines;
    std::unique_ptr<SoundMixer> mixer = SoundMixer::createHeadless([this](const std::string& l) { logLines.push_back(l); });
    std::shared_ptr<Sound> second = mixer->load("second", oneSecondMp3());

    void frames(int n) {
        for (int i = 0; i < n; ++i) mixer->update(1.0 / 60.0);
    }
};

}  // namespace

TEST_F(Headless, ChannelLastsTheRemainingLengthTimesTheLoops) {
    ASSERT_TRUE(second);
    EXPECT_DOUBLE_EQ(second->lengthMs(), 1000.0);
    struct Case {
        double start;
        int loops;
        int frames;  // 1/60 s updates until the end
    };
    for (const Case c : {Case{250, 2, 90}, Case{0, 0, 60}, Case{0, 1, 60}, Case{0, 3, 180}, Case{-40, 1, 60}}) {
        int completions = 0;
        auto ch = mixer->play(second, c.start, c.loops);
        ASSERT_TRUE(ch);
        ch->setOnComplete([&] { ++completions; });
        frames(c.frames - 1);
        EXPECT_TRUE(ch->playing()) << c.start << " x" << c.loops;
        EXPECT_EQ(completions, 0);
        frames(1);
        EXPECT_FALSE(ch->playing()) << c.start << " x" << c.loops;
        EXPECT_EQ(completions, 1);
        frames(5);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(mixer->playingCount(), 0u);
    }
}

TEST_F(Headless, PositionIsInsideTheCurrentRepetition) {
    auto ch = mixer->play(second, 250, 2);
    frames(54);  // 900 ms: 150 ms into the second play of 750 ms
    EXPECT_NEAR(ch->positionMs(), 400, 1e-6);
    ch->stop();
    frames(10);
    EXPECT_NEAR(ch->positionMs(), 400, 1e-6);
}

TEST_F(Headless, StopSuppressesCompletion) {
    int completions = 0;
    auto ch = mixer->play(second);
    ch->setOnComplete([&] { ++completions; });
    frames(30);
    ch->stop();
    ch->stop();
    EXPECT_FALSE(ch->playing());
    EXPECT_EQ(mixer->playingCount(), 0u);
    frames(120);
    EXPECT_EQ(completions, 0);

    // stopAll and unload stop without callbacks as well.
    auto a = mixer->play(second);
    auto b = mixer->play(second);
    auto other = mixer->play(std::make_shared<Sound>("other", 500));
    for (auto* c : {&a, &b, &other}) (*c)->setOnComplete([&] { ++completions; });
    mixer->unload("second");
    EXPECT_FALSE(a->playing());
    EXPECT_FALSE(b->playing());
    EXPECT_TRUE(other->playing());
    mixer->stopAll();
    frames(120);
    EXPECT_EQ(completions, 0);
}

TEST_F(Headless, CallbacksMayPlayAndStopChannels) {
    auto shortSound = std::make_shared<Sound>("short", 100);
    std::vector<std::string> events;
    auto first = mixer->play(shortSound);
    auto sameFrame = mixer->play(shortSound);  // ends in the same update as `first`
    std::shared_ptr<SoundChannel> next;
    first->setOnComplete([&] {
        events.push_back("first");
        sameFrame->stop();  // already ended, but its callback has not run: it must not
        next = mixer->play(shortSound);
        next->setOnComplete([&] { events.push_back("next"); });
    });
    sameFrame->setOnComplete([&] { events.push_back("sameFrame"); });
    frames(6);
    ASSERT_EQ(events, std::vector<std::string>{"first"});
    ASSERT_TRUE(next && next->playing());
    frames(6);  // the new channel counts from the update after it started
    EXPECT_EQ(events, (std::vector<std::string>{"first", "next"}));
}

TEST_F(Headless, VolumeIsChannelTimesMaster) {
    auto ch = mixer->play(second);
    ch->setVolume(0.5);
    mixer->setMasterVolume(0.6);
    EXPECT_DOUBLE_EQ(ch->audibleVolume(), 0.3);
    mixer->setMasterVolume(0);
    EXPECT_DOUBLE_EQ(ch->audibleVolume(), 0);
    EXPECT_DOUBLE_EQ(ch->volume(), 0.5);
    mixer->setMasterVolume(7);
    ch->setVolume(-1);
    EXPECT_DOUBLE_EQ(mixer->masterVolume(), 1);
    EXPECT_DOUBLE_EQ(ch->volume(), 0);
}

TEST_F(Headless, BadInputIsLoggedAndAnsweredWithNull) {
    EXPECT_FALSE(mixer->load("broken", Bytes(100, 0x42)));
    EXPECT_FALSE(mixer->load("empty", {}));
    EXPECT_FALSE(mixer->play(nullptr));
    EXPECT_FALSE(mixer->play(second, 1000));
    EXPECT_FALSE(mixer->play(second, 5000));
    ASSERT_EQ(logLines.size(), 5u);
    EXPECT_NE(logLines[0].find("broken"), std::string::npos);
    EXPECT_NE(logLines[1].find("empty"), std::string::npos);
    EXPECT_NE(logLines[4].find("second"), std::string::npos);
    EXPECT_EQ(mixer->playingCount(), 0u);
}

TEST_F(Headless, PlayListenerSeesEverySuccessfulPlay) {
    std::vector<std::string> played;
    mixer->setPlayListener([&](const std::string& n) { played.push_back(n); });
    mixer->play(second, 100, 3);
    mixer->play(nullptr);
    mixer->play(std::make_shared<Sound>("click", 50));
    EXPECT_EQ(played, (std::vector<std::string>{"second", "click"}));
}

TEST_F(Headless, ChannelsOutliveTheirMixerSafely) {
    int completions = 0;
    auto kept = mixer->play(second);
    kept->setOnComplete([&] { ++completions; });
    auto killer = mixer->play(std::make_shared<Sound>("short", 10));
    auto dueInSameUpdate = mixer->play(std::make_shared<Sound>("short", 10));
    dueInSameUpdate->setOnComplete([&] { ++completions; });
    killer->setOnComplete([&] { mixer.reset(); });  // the mixer goes inside its own update
    mixer->update(1.0 / 60.0);
    EXPECT_FALSE(mixer);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(kept->playing());
    kept->setVolume(0.4);
    kept->stop();
    kept->setOnComplete([&] { ++completions; });
    EXPECT_DOUBLE_EQ(kept->audibleVolume(), 0);
    EXPECT_EQ(kept->soundName(), "second");
}

// ---- SDL backend ----

namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
struct AudioDriver {
    std::optional<std::string> old;
    explicit AudioDriver(const char* name) {
        if (const char* v = std::getenv("SDL_AUDIODRIVER")) old = v;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old) {
            setenv("SDL_AUDIODRIVER", old->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
};

}  // namespace

TEST(SdlSoundMixer, WithoutADeviceFallsBackToSilentTiming) {
    AudioDriver driver("no-such-driver");
    std::vector<std::string> lines;
    auto mixer = SoundMixer::createSdl([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(mixer->hasDevice());
    ASSERT_FALSE(lines.empty());
    auto s = mixer->load("second", oneSecondMp3());
    ASSERT_TRUE(s);
    bool done = false;
    mixer->play(s, 500)->setOnComplete([&] { done = true; });
    for (int i = 0; i < 30; ++i) mixer->update(1.0 / 60.0);
    EXPECT_TRUE(done);
}

TEST(SdlSoundMixer, PlaysDecodedSoundsOnTheDummyDevice) {
    AudioDriver driver("dummy");
    std::vector<std::string> lines;
    auto mixer = SoundMixer::createSdl([&](const std::string& l) { lines.push_back(l); });
    ASSERT_TRUE(mixer->hasDevice()) << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(SoundMixer::createSdl([](const std::string&) {})->hasDevice(), false);  // one device owner at a time

    auto s = mixer->load("second", oneSecondMp3());
    ASSERT_TRUE(s) << (lines.empty() ? "" : lines.back());
    // Both backends honour the LAME delay and padding: within one frame of each other.
    EXPECT_NEAR(s->lengthMs(), 1000.0, frameMs(MPEG1_MONO, 1));
    EXPECT_FALSE(mixer->load("noise", Bytes(3000, 0x42)));

    // More channels than SDL_mixer starts with, all but one stopped at once.
    std::vector<std::shared_ptr<SoundChannel>> many;
    for (int i = 0; i < 40; ++i) many.push_back(mixer->play(s, 100.0 * (i % 9), 1 + i % 3));
    for (const auto& c : many) ASSERT_TRUE(c && c->playing());
    many.resize(1);
    mixer->unload("nothing");
    EXPECT_EQ(mixer->playingCount(), 40u);  // dropped handles keep playing

    mixer->stopAll();
    EXPECT_EQ(mixer->playingCount(), 0u);

    bool done = false;
    auto tail = mixer->play(s, 850, 2);
    ASSERT_TRUE(tail);
    tail->setOnComplete([&] { done = true; });
    s.reset();  // the channel keeps the samples alive
    const Uint32 began = SDL_GetTicks();
    while (!done && SDL_GetTicks() - began < 5000) {
        SDL_Delay(5);
        mixer->update(0.005);
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(tail->playing());
}
