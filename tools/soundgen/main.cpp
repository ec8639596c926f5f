// mipo-soundgen: renders one sound description to an MP3 file.
//
//   mipo-soundgen [--wav FILE] [--quiet] INPUT.json OUTPUT.mp3
//
// --wav also writes the 16-bit PCM that went into the encoder, for checking.
// Prints one line of measurements per sound unless --quiet.

#include "Mp3Writer.h"
#include "SoundDesc.h"
#include "Synth.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Builds the whole WAV file in memory and hands it to the MP3 writer's file function, which is
// used here just to store bytes.
void writeWav(const std::string& path, const std::vector<int16_t>& pcm, int channels)
{
    std::vector<uint8_t> bytes;
    // Bytes are pushed lowest first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { bytes.push_back(uint8_t(v)); bytes.push_back(uint8_t(v >> 8)); };
    auto tag = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
    uint32_t data = uint32_t(pcm.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 1000 stereo frames make 4000 data bytes and
    // a size of 4036.
    tag("RIFF"); u32(36 + data); tag("WAVE");
    tag("fmt "); u32(16); u16(1); u16(uint16_t(channels)); u32(soundgen::SAMPLE_RATE);
    u32(soundgen::SAMPLE_RATE * channels * 2); u16(uint16_t(channels * 2)); u16(16);
    tag("data"); u32(data);
    for (int16_t s : pcm)
        u16(uint16_t(s));
    soundgen::Mp3Writer::writeFile(path, bytes);
}

// Returns the exit code for a bad command line, so callers can return it directly. Help discards
// it and exits with 0.
int usage()
{
    std::fprintf(stderr, "usage: mipo-soundgen [--wav FILE] [--quiet] INPUT.json OUTPUT.mp3\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string wav, input, output;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // If --wav comes last with no file after it, this test fails and the argument ends up in
        // the unknown-option branch, which prints the usage.
        if (a == "--wav" && i + 1 < argc)
            wav = argv[++i];
        else if (a == "--quiet")
            quiet = true;
        else if (a == "--help" || a == "-h")
            return usage(), 0;
        else if (!a.empty() && a[0] == '-')
            return usage();
        else if (input.empty())
            input = a;
        else if (output.empty())
            output = a;
        else
            return usage();
    }
    if (input.empty() || output.empty())
        return usage();

    // Declared outside the try blocks because the synth keeps a reference to it, and its bitrate
    // and loop flag are read after rendering.
    soundgen::SoundDesc desc;
    try {
        // Tested first because on some platforms a folder can be opened as a stream, which would
        // give a misleading error later.
        if (std::filesystem::is_directory(input)) {
            std::fprintf(stderr, "mipo-soundgen: %s: is a folder, not a description\n", input.c_str());
            return 1;
        }
        std::ifstream in(input, std::ios::binary);
        std::stringstream text;
        if (in)
            text << in.rdbuf();
        // An empty file passes this test, since copying nothing marks the text stream as failed
        // and not the input; the parser then receives an empty string.
        if (!in || in.bad()) {
            std::fprintf(stderr, "mipo-soundgen: %s: cannot read the file\n", input.c_str());
            return 1;
        }
        desc = soundgen::parseSoundDesc(text.str(), input);
    } catch (const std::exception& e) {
        // Parse errors name the file and the field already.
        std::fprintf(stderr, "mipo-soundgen: %s\n", e.what());
        return 1;
    }

    try {
        soundgen::RenderStats stats;
        soundgen::Render render = soundgen::Synth(desc).render(&stats);
        // The encoder and the optional WAV share these samples, so the WAV shows exactly what was
        // encoded.
        std::vector<int16_t> pcm = soundgen::toPcm16(render);
        soundgen::Mp3Writer::writeFile(output, soundgen::Mp3Writer::encode(pcm, render.channels, desc.bitrate));
        if (!wav.empty())
            writeWav(wav, pcm, render.channels);
        if (!quiet) {
            std::printf("%s: %.3f s, %s, peak %.2f dBFS, %.1f LUFS%s", output.c_str(), stats.seconds,
                        render.channels == 2 ? "stereo" : "mono", stats.peakDb, stats.loudness,
                        stats.peakLimited ? " (peak-limited)" : "");
            if (desc.loop)
                std::printf(", loop seam step %.4f (largest step %.4f), tail/head RMS %.2f", stats.seamStep,
                            stats.maxStep, stats.seamRmsRatio);
            std::printf("\n");
        }
    } catch (const std::exception& e) {
        // Messages from rendering do not name the description, so the input path is added here.
        std::fprintf(stderr, "mipo-soundgen: %s: %s\n", input.c_str(), e.what());
        return 1;
    }
    return 0;
}
