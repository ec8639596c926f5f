// The sound generator's output: lengths follow the description, loops join
// without a step, levels stay under the ceiling, and the MP3 it writes
// decodes to the samples that went in.

#include "Dsp.h"
#include "Mp3Writer.h"
#include "SoundDesc.h"
#include "Synth.h"

#include "engine/audio/Mp3Info.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace soundgen;

namespace {

Render renderJson(const std::string& json, RenderStats* stats = nullptr)
{
    SoundDesc d = parseSoundDesc(json, "test.json");
    return Synth(d).render(stats);
}

double peakOf(const Render& r)
{
    double p = 0;
    for (const auto& c : r.samples)
        for (float x : c)
            p = std::max(p, double(std::fabs(x)));
    return p;
}

const char* TONE = R"({"instruments": {"a": {"layers": [{"amp": {"attack": 0.01, "release": 0.2}}]}},
                       "events": [{"inst": "a", "note": "A4", "dur": 0.5}]})";

} // namespace

TEST(SoundgenRender, LengthFollowsTheDescription)
{
    struct Case {
        std::string top;
        size_t frames;
    };
    const Case cases[] = {
        {R"("duration": 1.25,)", 55125},                            // cut to the given length
        {R"("duration": 0.2, "loop": true,)", 8820},                // loops are exactly their length
        {R"("tempo": 90, "durationBeats": 3, "loop": true,)", 88200}, // 3 beats at 90 bpm = 2 s
        {R"("channels": 2, "duration": 3,)", 132300},               // longer than the notes: silence after
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        std::string json = std::string("{") + c.top + (TONE + 1);
        RenderStats stats;
        Render r = renderJson(json, &stats);
        EXPECT_EQ(r.frames(), c.frames);
        for (const auto& ch : r.samples)
            EXPECT_EQ(ch.size(), c.frames);
        EXPECT_DOUBLE_EQ(stats.seconds, double(c.frames) / SAMPLE_RATE);
    }
    // Without a duration the sound lasts until its release has died away:
    // 0.5 s held plus up to 0.2 s of release.
    Render free = renderJson(TONE);
    EXPECT_GT(free.seconds(), 0.55);
    EXPECT_LE(free.seconds(), 0.71);
}

TEST(SoundgenRender, LevelsMeetTheLoudnessTargetUnderTheCeiling)
{
    RenderStats stats;
    Render quiet = renderJson(std::string(R"({"loudness": -20, "peak": -1,)") + (TONE + 1), &stats);
    EXPECT_NEAR(stats.loudness, -20.0, 0.2);
    EXPECT_FALSE(stats.peakLimited);
    EXPECT_NEAR(integratedLoudness(quiet.samples), -20.0, 0.2);

    // A click cannot reach -6 LUFS without passing the ceiling; the ceiling wins.
    Render loud = renderJson(R"({"loudness": -6, "peak": -3,
        "instruments": {"a": {"layers": [{"osc": "noise", "amp": {"attack": 0.0005, "decay": 0.01, "sustain": 0}}]}},
        "events": [{"inst": "a", "dur": 0.02}]})", &stats);
    EXPECT_TRUE(stats.peakLimited);
    EXPECT_NEAR(20.0 * std::log10(peakOf(loud)), -3.0, 0.01);
    EXPECT_LE(peakOf(loud), 1.0);
}

TEST(SoundgenRender, LoopsCarryTheirTailIntoTheHead)
{
    // Samples past the loop's end are added onto its start, as when it plays round.
    std::vector<float> s = {1, 2, 3, 4, 10, 20, 30, 40, 100};
    Synth::wrapLoop(s, 4);
    EXPECT_EQ(s, (std::vector<float>{111, 22, 33, 44}));

    // A held note that rings across the end: the step from the last sample to
    // the first is no bigger than the steps inside the sound.
    RenderStats stats;
    renderJson(R"({"duration": 1, "loop": true,
        "instruments": {"a": {"layers": [{"osc": "sine", "amp": {"attack": 0.05, "release": 0.4}}]}},
        "events": [{"inst": "a", "note": "A3", "at": 0.7, "dur": 0.5}],
        "effects": [{"type": "reverb", "mix": 0.3}]})", &stats);
    EXPECT_GT(stats.maxStep, 0.0);
    EXPECT_LE(stats.seamStep, stats.maxStep * 1.05);
}

TEST(SoundgenRender, SameDescriptionSameSamplesAndTheSeedMatters)
{
    const std::string noise = R"({"instruments": {"a": {"layers": [{"osc": "noise"}]}},
                                  "events": [{"inst": "a", "dur": 0.1}], "duration": 0.1, "seed": )";
    Render a = renderJson(noise + "3}"), b = renderJson(noise + "3}"), c = renderJson(noise + "4}");
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_NE(a.samples, c.samples);
}

TEST(SoundgenMp3, EncodedFileDecodesToTheRenderedLength)
{
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        std::string json = R"({"duration": 1.5, "channels": )" + std::to_string(channels) + "," + (TONE + 1);
        Render r = renderJson(json);
        std::vector<int16_t> pcm = toPcm16(r);
        std::vector<uint8_t> mp3 = Mp3Writer::encode(pcm, channels, 96);
        // About 96 kbit/s.
        EXPECT_NEAR(double(mp3.size()), 96000.0 / 8 * 1.5, 3000.0);

        std::string why;
        auto info = engine::Mp3Info::scan(mp3.data(), mp3.size(), &why);
        ASSERT_TRUE(info) << why;
        EXPECT_EQ(info->sampleRate, SAMPLE_RATE);
        EXPECT_EQ(info->channels, channels);
        EXPECT_TRUE(info->hasLameTag);
        EXPECT_EQ(info->sampleCount, r.frames());
    }
}

TEST(SoundgenMp3, SdlMixerDecodesTheSamplesThatWentIn)
{
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0 ||
        Mix_OpenAudio(SAMPLE_RATE, AUDIO_S16SYS, 1, 1024) != 0)
        GTEST_SKIP() << "no audio decoder: " << SDL_GetError();

    Render r = renderJson(std::string(R"({"duration": 1.0, "peak": -1, "loudness": -3,)") + (TONE + 1));
    std::vector<int16_t> pcm = toPcm16(r);
    std::vector<uint8_t> mp3 = Mp3Writer::encode(pcm, 1, 128);
    SDL_RWops* rw = SDL_RWFromConstMem(mp3.data(), int(mp3.size()));
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const int16_t* out = reinterpret_cast<const int16_t*>(chunk->abuf);
    const size_t n = chunk->alen / 2;
    // Gapless: the decoder drops the encoder's delay and padding, so a loop plays round without a gap.
    EXPECT_EQ(n, pcm.size());
    // Same signal, in time: the error is small against the signal.
    double err = 0, sig = 0;
    int peak = 0;
    for (size_t i = 0; i < std::min(n, pcm.size()); ++i) {
        err += std::pow(double(out[i]) - pcm[i], 2);
        sig += std::pow(double(pcm[i]), 2);
        peak = std::max(peak, std::abs(int(out[i])));
    }
    EXPECT_LT(err / sig, 0.01);
    EXPECT_LT(peak, 32767);   // no clipping after decoding
    Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}
