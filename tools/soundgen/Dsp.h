#pragma once

// Small signal-processing parts of the sound generator: a seeded random
// source, band-limited oscillator steps, filters, formant tables, echo and
// reverb. Everything is plain double arithmetic with no hidden state, so the
// same description always renders the same samples.

#include "SoundDesc.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

uint64_t splitMix(uint64_t x);

// xorshift64*; never seeded with 0.
class Rng {
public:
    explicit Rng(uint64_t seed) : _s(splitMix(seed) | 1) {}
    uint64_t next()
    {
        _s ^= _s >> 12;
        _s ^= _s << 25;
        _s ^= _s >> 27;
        return _s * 0x2545F4914F6CDD1DULL;
    }
    double uniform() { return (next() >> 11) * (1.0 / 9007199254740992.0); }   // [0, 1)
    double bipolar() { return uniform() * 2.0 - 1.0; }                          // [-1, 1)

private:
    uint64_t _s;
};

// Correction for a unit step at phase 0 of a phase running at dt per sample.
double polyBlep(double t, double dt);

// Biquad (RBJ cookbook) and one-pole filters behind one interface.
class Biquad {
public:
    void set(FilterType type, double freq, double q, double gainDb);
    double process(double x)
    {
        if (_onePole) {
            _z1 += _a * (x - _z1);
            return _type == FilterType::LowPass1 ? _z1 : x - _z1;
        }
        double y = _b0 * x + _z1;
        _z1 = _b1 * x - _a1 * y + _z2;
        _z2 = _b2 * x - _a2 * y;
        return y;
    }
    void reset() { _z1 = _z2 = 0; }

private:
    FilterType _type = FilterType::LowPass;
    bool _onePole = false;
    double _a = 1;
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _z1 = 0, _z2 = 0;
};

struct Formant {
    double freq, bw, gainDb;
};
using Vowel = std::array<Formant, 5>;

bool isKnownVoice(const std::string& voice);
bool isKnownVowel(const std::string& vowel);
// Throws DescError for unknown names.
Vowel vowelOf(const std::string& voice, const std::string& vowel);

// Feedback delay; process() answers the wet signal only.
class Echo {
public:
    Echo(double time, double feedback, double damp, bool pingPong);
    void process(double inL, double inR, double& outL, double& outR);

private:
    std::vector<double> _l, _r;
    size_t _i = 0;
    double _fb, _damp;
    bool _pingPong;
    double _lpL = 0, _lpR = 0;
};

// A Schroeder-Moorer reverb (eight damped combs, four all-passes per side).
class Reverb {
public:
    Reverb(double room, double damp, double width, double predelay);
    void process(double inL, double inR, double& outL, double& outR);
    // Seconds for the longest comb to fall 60 dB.
    static double decayTime(double room, int sampleRate);

private:
    struct Comb {
        std::vector<double> buf;
        size_t i = 0;
        double store = 0;
    };
    struct AllPass {
        std::vector<double> buf;
        size_t i = 0;
    };
    std::array<Comb, 8> _combL, _combR;
    std::array<AllPass, 4> _apL, _apR;
    std::vector<double> _pre;
    size_t _preI = 0;
    double _feedback, _damp1, _damp2, _wet1, _wet2;
};

// ITU-R BS.1770 K-weighting followed by gated mean square, in LUFS.
// `channels` holds one sample vector per channel, all of the same length.
double integratedLoudness(const std::vector<std::vector<float>>& channels);

} // namespace soundgen
