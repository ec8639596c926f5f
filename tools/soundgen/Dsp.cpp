/*
 * Computes filter coefficients, delay-based effects, formant lookups and a loudness measurement.
 * Biquad::set only prepares coefficients, and the per-sample step in the header applies them. Echo
 * and Reverb size their ring buffers on construction and move on by one slot per process call, so
 * every sample must be passed once and in order. The loudness function keeps nothing between calls
 * and needs the complete sound at once.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace soundgen {

namespace {

constexpr double PI = 3.14159265358979323846;

// Formant frequencies (Hz), bandwidths (Hz) and levels (dB) of sung vowels,
// plus a closed-mouth hum "m".
const std::map<std::string, std::map<std::string, Vowel>>& vowelTable()
{
    // Built on the first call and kept, so the returned reference stays valid. Both voices must
    // list the same vowels, because isKnownVowel looks at one of them only.
    static const std::map<std::string, std::map<std::string, Vowel>> table = {
        {"tenor",
         {
             {"a", {{{650, 80, 0}, {1080, 90, -6}, {2650, 120, -7}, {2900, 130, -8}, {3250, 140, -22}}}},
             {"e", {{{400, 70, 0}, {1700, 80, -14}, {2600, 100, -12}, {3200, 120, -14}, {3580, 120, -20}}}},
             {"i", {{{290, 40, 0}, {1870, 90, -15}, {2800, 100, -18}, {3250, 120, -20}, {3540, 120, -30}}}},
             {"o", {{{400, 40, 0}, {800, 80, -10}, {2600, 100, -12}, {2800, 120, -12}, {3000, 120, -26}}}},
             {"u", {{{350, 40, 0}, {600, 60, -20}, {2700, 100, -17}, {2900, 120, -14}, {3300, 120, -26}}}},
             {"m", {{{260, 60, 0}, {1000, 150, -24}, {2200, 200, -30}, {2900, 200, -34}, {3500, 200, -40}}}},
         }},
        {"soprano",
         {
             {"a", {{{800, 80, 0}, {1150, 90, -6}, {2900, 120, -32}, {3900, 130, -20}, {4950, 140, -50}}}},
             {"e", {{{350, 60, 0}, {2000, 100, -20}, {2800, 120, -15}, {3600, 150, -40}, {4950, 200, -56}}}},
             {"i", {{{270, 60, 0}, {2140, 90, -12}, {2950, 100, -26}, {3900, 120, -26}, {4950, 120, -44}}}},
             {"o", {{{450, 40, 0}, {800, 80, -11}, {2830, 100, -22}, {3800, 120, -22}, {4950, 120, -50}}}},
             {"u", {{{325, 50, 0}, {700, 60, -16}, {2700, 170, -35}, {3800, 180, -40}, {4950, 200, -60}}}},
             {"m", {{{300, 60, 0}, {1200, 150, -24}, {2500, 200, -30}, {3300, 200, -36}, {4200, 200, -44}}}},
         }},
    };
    return table;
}

// Freeverb's tunings at 44.1 kHz.
constexpr int COMB_TUNING[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[4] = {556, 441, 341, 225};
// Extra samples in each right-hand buffer, so the two sides echo at different times: the first
// comb is 1116 long on the left and 1139 on the right.
constexpr int STEREO_SPREAD = 23;

} // namespace

// One SplitMix64 step. Unsigned overflow is intended, and every operation is reversible, so
// distinct inputs give distinct outputs. Without the added constant, 0 would map to 0.
uint64_t splitMix(uint64_t x)
{
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

double polyBlep(double t, double dt)
{
    if (dt <= 0)
        return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Leaves the delay state untouched, so a running filter can be retuned without losing its memory;
// reset() clears it. q is a divisor for the two-pole types and must be positive.
void Biquad::set(FilterType type, double freq, double q, double gainDb)
{
    _type = type;
    double fs = SAMPLE_RATE;
    // Keeps the frequency above zero and below half the sample rate, where the formulas
    // degenerate.
    freq = std::clamp(freq, 5.0, fs * 0.45);
    if (type == FilterType::LowPass1 || type == FilterType::HighPass1) {
        _onePole = true;
        // The share of the remaining distance the state covers per sample, about 0.133 for 1000 Hz
        // at 44100 Hz. The high-pass uses the same factor and outputs what the low-pass leaves
        // over. q and gainDb play no part here.
        _a = 1.0 - std::exp(-2.0 * PI * freq / fs);
        return;
    }
    _onePole = false;
    double w = 2.0 * PI * freq / fs;
    double cw = std::cos(w), sw = std::sin(w);
    double alpha = sw / (2.0 * q);
    // The square root of the linear gain, hence 40 and not 20: peak and shelf filters reach A * A
    // in full. For 6 dB, A is about 1.41 and the gain about 2.
    double A = std::pow(10.0, gainDb / 40.0);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (type) {
    case FilterType::LowPass:
        b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::HighPass:
        b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::BandPass:   // 0 dB at the centre
        b0 = alpha; b1 = 0; b2 = -alpha;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::Notch:
        b0 = 1; b1 = -2 * cw; b2 = 1;
        a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
        break;
    case FilterType::Peak:
        b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
        a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
        break;
    case FilterType::LowShelf: {
        double s = 2 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) - (A - 1) * cw + s);
        b1 = 2 * A * ((A - 1) - (A + 1) * cw);
        b2 = A * ((A + 1) - (A - 1) * cw - s);
        a0 = (A + 1) + (A - 1) * cw + s;
        a1 = -2 * ((A - 1) + (A + 1) * cw);
        a2 = (A + 1) + (A - 1) * cw - s;
        break;
    }
    case FilterType::HighShelf: {
        double s = 2 * std::sqrt(A) * alpha;
        b0 = A * ((A + 1) + (A - 1) * cw + s);
        b1 = -2 * A * ((A - 1) + (A + 1) * cw);
        b2 = A * ((A + 1) + (A - 1) * cw - s);
        a0 = (A + 1) - (A - 1) * cw + s;
        a1 = 2 * ((A - 1) - (A + 1) * cw);
        a2 = (A + 1) - (A - 1) * cw - s;
        break;
    }
    case FilterType::LowPass1:
    case FilterType::HighPass1:
        break;
    }
    // Dividing by a0 here spares process() a division per sample.
    _b0 = b0 / a0; _b1 = b1 / a0; _b2 = b2 / a0;
    _a1 = a1 / a0; _a2 = a2 / a0;
}

bool isKnownVoice(const std::string& voice)
{
    return vowelTable().count(voice) > 0;
}

// Asking the tenor is enough while both voices define the same names.
bool isKnownVowel(const std::string& vowel)
{
    return vowelTable().at("tenor").count(vowel) > 0;
}

Vowel vowelOf(const std::string& voice, const std::string& vowel)
{
    auto v = vowelTable().find(voice);
    if (v == vowelTable().end())
        throw DescError("unknown voice \"" + voice + "\"");
    auto w = v->second.find(vowel);
    if (w == v->second.end())
        throw DescError("unknown vowel \"" + vowel + "\"");
    return w->second;
}

Echo::Echo(double time, double feedback, double damp, bool pingPong)
    : _fb(feedback), _damp(damp), _pingPong(pingPong)
{
    // The ring length is the delay itself: 0.25 s at 44100 Hz is 11025 slots. At least one slot is
    // kept so that the index is valid.
    size_t n = std::max<size_t>(1, static_cast<size_t>(std::lround(time * SAMPLE_RATE)));
    _l.assign(n, 0.0);
    _r.assign(n, 0.0);
}

void Echo::process(double inL, double inR, double& outL, double& outR)
{
    double yL = _l[_i], yR = _r[_i];
    // A one-pole low-pass inside the feedback path darkens each further repeat. A damp of 0 leaves
    // repeats unfiltered, while 1 holds the state at zero and so silences them.
    _lpL += (1.0 - _damp) * (yL - _lpL);
    _lpR += (1.0 - _damp) * (yR - _lpR);
    if (_pingPong) {
        // The input enters on the left only and each side feeds the other, so repeats alternate
        // left, right, left. Both filter states were updated beforehand, so the order of these two
        // writes does not matter.
        _l[_i] = (inL + inR) * 0.5 + _fb * _lpR;
        _r[_i] = _fb * _lpL;
    } else {
        _l[_i] = inL + _fb * _lpL;
        _r[_i] = inR + _fb * _lpR;
    }
    if (++_i == _l.size())
        _i = 0;
    // The values read before the overwrite go out undamped, so the first repeat is neither
    // filtered nor scaled by the feedback.
    outL = yL;
    outR = yR;
}

Reverb::Reverb(double room, double damp, double width, double predelay)
{
    // Maps room 0..1 to 0.7..0.98. It must stay below 1 or the combs never die away. decayTime
    // repeats this formula and has to change with it.
    _feedback = room * 0.28 + 0.7;
    _damp1 = damp * 0.4;
    _damp2 = 1.0 - _damp1;
    double wet = 3.0;
    // Width 1 gives 3 and 0, fully separate sides; width 0 gives 1.5 and 1.5, the same signal on
    // both.
    _wet1 = wet * (width / 2 + 0.5);
    _wet2 = wet * ((1 - width) / 2);
    for (int i = 0; i < 8; ++i) {
        _combL[i].buf.assign(COMB_TUNING[i], 0.0);
        _combR[i].buf.assign(COMB_TUNING[i] + STEREO_SPREAD, 0.0);
    }
    for (int i = 0; i < 4; ++i) {
        _apL[i].buf.assign(ALLPASS_TUNING[i], 0.0);
        _apR[i].buf.assign(ALLPASS_TUNING[i] + STEREO_SPREAD, 0.0);
    }
    _pre.assign(std::max<size_t>(1, static_cast<size_t>(std::lround(predelay * SAMPLE_RATE))), 0.0);
}

void Reverb::process(double inL, double inR, double& outL, double& outR)
{
    double in = _pre[_preI];
    _pre[_preI] = (inL + inR) * 0.015;
    if (++_preI == _pre.size())
        _preI = 0;
    // A single slot stands for no predelay, so the current input is used instead of the one from
    // the previous call.
    if (_pre.size() == 1)
        in = (inL + inR) * 0.015;

    auto comb = [&](Comb& c, double x) {
        double y = c.buf[c.i];
        // The two damping factors add up to 1, so low frequencies lose only the feedback factor
        // per pass while high ones fade faster.
        c.store = y * _damp2 + c.store * _damp1;
        c.buf[c.i] = x + c.store * _feedback;
        if (++c.i == c.buf.size())
            c.i = 0;
        return y;
    };
    auto allPass = [](AllPass& a, double x) {
        double b = a.buf[a.i];
        a.buf[a.i] = x + b * 0.5;
        if (++a.i == a.buf.size())
            a.i = 0;
        return b - x;
    };
    double l = 0, r = 0;
    // The combs run side by side on the same input and are summed; the all-passes below run in
    // series to thicken the echoes.
    for (int i = 0; i < 8; ++i) {
        l += comb(_combL[i], in);
        r += comb(_combR[i], in);
    }
    for (int i = 0; i < 4; ++i) {
        l = allPass(_apL[i], l);
        r = allPass(_apR[i], r);
    }
    outL = l * _wet1 + r * _wet2;
    outR = r * _wet1 + l * _wet2;
}

double Reverb::decayTime(double room, int sampleRate)
{
    double g = room * 0.28 + 0.7;
    // Solves g^passes = 0.001, ignoring damping. Room 0.5 gives g = 0.84 and about 39.6 passes of
    // 1640 samples, or 1.47 s at 44100 Hz.
    double passes = std::log(1e-3) / std::log(g);
    return passes * (COMB_TUNING[7] + STEREO_SPREAD) / double(sampleRate);
}

double integratedLoudness(const std::vector<std::vector<float>>& channels)
{
    // -120 is the answer for empty input and also for sound that never passes the absolute gate.
    if (channels.empty() || channels[0].empty())
        return -120.0;
    const double fs = SAMPLE_RATE;
    size_t n = channels[0].size();

    // K-weighting: a high shelf and a high-pass, per the recommendation's
    // analogue prototypes, realised for this sample rate.
    struct Coef { double b0, b1, b2, a1, a2; };
    Coef shelf, hp;
    {
        double f0 = 1681.974450955533, G = 3.999843853973347, Q = 0.7071752369554196;
        double K = std::tan(PI * f0 / fs);
        double Vh = std::pow(10.0, G / 20.0);
        double Vb = std::pow(Vh, 0.4996667741545416);
        double a0 = 1.0 + K / Q + K * K;
        shelf = {(Vh + Vb * K / Q + K * K) / a0, 2.0 * (K * K - Vh) / a0, (Vh - Vb * K / Q + K * K) / a0,
                 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q + K * K) / a0};
    }
    {
        double f0 = 38.13547087602444, Q = 0.5003270373238773;
        double K = std::tan(PI * f0 / fs);
        double a0 = 1.0 + K / Q + K * K;
        hp = {1.0, -2.0, 1.0, 2.0 * (K * K - 1.0) / a0, (1.0 - K / Q + K * K) / a0};
    }
    std::vector<double> power(n, 0.0);
    for (const std::vector<float>& ch : channels) {
        // Filter state starts afresh for each channel, but the squares are summed into one power
        // curve with equal weight. Two identical channels therefore read about 3 dB louder than
        // one.
        double s1 = 0, s2 = 0, h1 = 0, h2 = 0;
        for (size_t i = 0; i < n; ++i) {
            double x = ch[i];
            double y = shelf.b0 * x + s1;
            s1 = shelf.b1 * x - shelf.a1 * y + s2;
            s2 = shelf.b2 * x - shelf.a2 * y;
            double z = hp.b0 * y + h1;
            h1 = hp.b1 * y - hp.a1 * z + h2;
            h2 = hp.b2 * y - hp.a2 * z;
            power[i] += z * z;
        }
    }
    // 400 ms blocks with 75 % overlap; a sound shorter than one block is one block.
    size_t block = static_cast<size_t>(0.4 * fs), step = block / 4;
    std::vector<double> blocks;
    if (n <= block) {
        double s = 0;
        for (double p : power)
            s += p;
        blocks.push_back(s / n);
    } else {
        // Running sums give each block's energy by one subtraction, although the blocks overlap. A
        // tail too short for another full block is not measured: 500 ms at 44100 Hz yields two
        // blocks.
        std::vector<double> prefix(n + 1, 0.0);
        for (size_t i = 0; i < n; ++i)
            prefix[i + 1] = prefix[i] + power[i];
        for (size_t s = 0; s + block <= n; s += step)
            blocks.push_back((prefix[s + block] - prefix[s]) / block);
    }
    // The floor keeps digital silence from reaching the logarithm as zero.
    auto lufs = [](double ms) { return -0.691 + 10.0 * std::log10(std::max(ms, 1e-20)); };
    // Averages power, not decibels, over the blocks strictly louder than the gate; 0 means that
    // none were.
    auto gatedMean = [&](double gate) {
        double sum = 0;
        int count = 0;
        for (double b : blocks)
            if (lufs(b) > gate) {
                sum += b;
                ++count;
            }
        return count ? sum / count : 0.0;
    };
    double abs = gatedMean(-70.0);
    if (abs <= 0)
        return -120.0;
    // The second gate lies 10 below the loudness of the first pass, so -20 drops blocks at or
    // under -30 and pauses do not pull the result down.
    double rel = gatedMean(lufs(abs) - 10.0);
    return lufs(rel > 0 ? rel : abs);
}

} // namespace soundgen
