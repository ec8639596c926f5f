/*
 * Turns a list of note events into finished audio samples. Each note is built layer by layer in a
 * double buffer, panned into its instrument's bus, and the buses then sum into one master. Buffers
 * get their full length, tails included, before any sound is made, so effects work in place and
 * never grow them. The order of the last stages matters: DC removal comes before loop folding or
 * trimming, and the gain is measured last because those steps change peak and loudness. Random
 * draws come from seeds held in the notes, so equal input gives equal noise.
 */
#include "Synth.h"

#include "Dsp.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <sstream>

namespace soundgen {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double FS = SAMPLE_RATE;
// Pitch is updated on each sample, but filter and formant settings hold for 16 samples to save the
// cost of recomputing them.
constexpr int CONTROL_BLOCK = 16;   // samples between filter coefficient updates

// Rosenberg glottal pulse: opening over TP of the period, closing over TN.
constexpr double TP = 0.40, TN = 0.16;

// Takes a phase from 0 to 1 and returns the opening, from 0 to 1. It rises to 1 at 0.40, drops to
// 0 at 0.56 and stays closed for the rest: 0.2 gives 0.5 and 0.48 gives about 0.71.
double rosenberg(double p)
{
    if (p < TP)
        return 0.5 * (1.0 - std::cos(PI * p / TP));
    if (p < TP + TN)
        return std::cos(PI * (p - TP) / (2.0 * TN));
    return 0.0;
}

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
// Zero has no logarithm, so silence reads as -120 dB.
double gainToDb(double g) { return g > 0 ? 20.0 * std::log10(g) : -120.0; }

// The latest end among the layers, counted from the note's start. Each amplitude envelope supplies
// its own end for the held duration, which may lie past the duration itself.
double noteLength(const InstrumentDesc& inst, const NoteEvent& n)
{
    double end = 0;
    for (const LayerDesc& l : inst.layers)
        end = std::max(end, l.start + l.amp.end(n.dur));
    return end;
}

// Tails add up because the effects run in series: the last echo of one still has to ring through
// the next.
double chainTail(const std::vector<EffectDesc>& effects)
{
    double t = 0;
    for (const EffectDesc& e : effects)
        t += e.tail();
    return t;
}

// Slow random pitch wander: a smoothed walk between random targets.
class Jitter {
public:
    // The smoothing coefficient follows the same rate as the target changes, so the value glides
    // and does not step. Starting the value on its target lets a note begin slightly off pitch
    // instead of sliding away from the centre.
    Jitter(double cents, double rate, uint64_t seed) : _cents(cents), _rng(seed)
    {
        _period = std::max(1, int(FS / rate));
        _coef = 1.0 - std::exp(-2.0 * PI * rate / FS);
        _target = _rng.bipolar();
        _value = _target;
    }
    double next()
    {
        // With no depth the walk stands still and draws nothing; the generator is private, so this
        // leaves the layer's noise sequence unchanged.
        if (_cents <= 0)
            return 0.0;
        if (++_count >= _period) {
            _count = 0;
            _target = _rng.bipolar();
        }
        _value += _coef * (_target - _value);
        return _value * _cents;
    }

private:
    double _cents;
    Rng _rng;
    int _period = 1, _count = 0;
    double _coef = 0, _target = 0, _value = 0;
};

// Formant frequencies for a vowel path at time t.
Vowel vowelAt(const FormantDesc& f, double t, double noteDur)
{
    // Relative points are fractions of the note: a point at 0.5 in a 2 s note falls at 1 s.
    double scale = f.relative ? noteDur : 1.0;
    const std::vector<VowelPoint>& v = f.vowels;
    if (v.size() == 1 || t <= v.front().t * scale)
        return vowelOf(f.voice, v.front().vowel);
    for (size_t i = 1; i < v.size(); ++i) {
        double t1 = v[i].t * scale;
        if (t < t1) {
            double t0 = v[i - 1].t * scale;
            double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
            Vowel a = vowelOf(f.voice, v[i - 1].vowel), b = vowelOf(f.voice, v[i].vowel);
            for (int k = 0; k < 5; ++k) {
                // Frequency moves by equal ratios, as pitch is heard, while bandwidth and dB gain
                // move linearly. Halfway from 400 to 800 Hz is about 566 Hz, not 600.
                a[k].freq = a[k].freq * std::pow(b[k].freq / a[k].freq, x);
                a[k].bw += (b[k].bw - a[k].bw) * x;
                a[k].gainDb += (b[k].gainDb - a[k].gainDb) * x;
            }
            return a;
        }
    }
    return vowelOf(f.voice, v.back().vowel);
}

// The largest absolute sample over every channel of a bus.
double busPeak(const std::vector<std::vector<float>>& bus)
{
    double peak = 0;
    for (const auto& ch : bus)
        for (float x : ch)
            peak = std::max(peak, double(std::fabs(x)));
    return peak;
}

// Runs the chain in list order, in place, so each effect hears the output of the one before. The
// bus needs at least one channel, and all channels the same length.
void applyEffects(const std::vector<EffectDesc>& effects, std::vector<std::vector<float>>& bus)
{
    size_t n = bus[0].size();
    bool stereo = bus.size() == 2;
    for (const EffectDesc& e : effects) {
        switch (e.type) {
        case EffectType::Echo:
        case EffectType::Reverb: {
            std::unique_ptr<Echo> echo;
            std::unique_ptr<Reverb> reverb;
            if (e.type == EffectType::Echo)
                echo = std::make_unique<Echo>(e.time, e.feedback, e.damp, e.pingPong && stereo);
            else
                reverb = std::make_unique<Reverb>(e.room, e.damp, e.width, e.predelay);
            for (size_t i = 0; i < n; ++i) {
                // Both inputs are copied before the bus is written, and mono feeds the same sample
                // to both sides.
                double l = bus[0][i], r = stereo ? bus[1][i] : l, wl, wr;
                if (echo)
                    echo->process(l, r, wl, wr);
                else
                    reverb->process(l, r, wl, wr);
                // The dry signal keeps its full level and the wet one is added on top. Mono takes
                // the average of the two wet sides.
                if (stereo) {
                    bus[0][i] = float(l + e.mix * wl);
                    bus[1][i] = float(r + e.mix * wr);
                } else {
                    bus[0][i] = float(l + e.mix * 0.5 * (wl + wr));
                }
            }
            break;
        }
        case EffectType::Drive: {
            // Relative to the bus's own peak, so the amount means the same at any level.
            double peak = busPeak(bus);
            // A silent bus is skipped, since the peak is a divisor below.
            if (peak <= 0)
                break;
            // Dividing by this keeps a sample at the peak exactly at the peak. With amount 2, a
            // sample at half the peak rises to tanh(1)/tanh(2), about 0.79 of it.
            double norm = std::tanh(e.amount);
            for (auto& ch : bus)
                for (float& x : ch)
                    x = float(peak * std::tanh(e.amount * x / peak) / norm);
            break;
        }
        case EffectType::Filter: {
            for (auto& ch : bus) {
                // One filter per channel, so the history of one side does not leak into the other.
                Biquad f;
                f.set(e.filter.type, e.filter.freq, e.filter.q, e.filter.gainDb);
                for (float& x : ch)
                    x = float(f.process(x));
            }
            break;
        }
        case EffectType::Limiter: {
            // Look-ahead peak limiter, channels linked; the threshold is
            // relative to the bus's peak.
            double peak = busPeak(bus);
            if (peak <= 0)
                break;
            // With a peak of 0.8 and a threshold of -6 dB, the limit is about 0.4.
            double thr = peak * dbToGain(e.threshold);
            size_t ahead = size_t(0.002 * FS);
            double rel = 1.0 - std::exp(-1.0 / (e.releaseTime * FS));
            // Levels are taken from the untouched bus up front, because the loop below overwrites
            // samples while later ones are still being judged. Using the loudest channel gives
            // both sides the same gain and keeps the stereo image still.
            std::vector<double> level(n);
            for (size_t i = 0; i < n; ++i) {
                double m = 0;
                for (auto& ch : bus)
                    m = std::max(m, double(std::fabs(ch[i])));
                level[i] = m;
            }
            std::deque<size_t> window;   // indices of a falling run of levels
            double gain = 1.0;
            // Runs past the end by the look-ahead so that the last samples are written too.
            for (size_t i = 0; i < n + ahead; ++i) {
                if (i < n) {
                    // A level that is no higher than a newer one can never be the maximum again.
                    // For levels 3, 1, 2 the 1 is dropped when 2 arrives, so the front is always
                    // the largest in the window.
                    while (!window.empty() && level[window.back()] <= level[i])
                        window.pop_back();
                    window.push_back(i);
                }
                if (i < ahead)
                    continue;
                size_t j = i - ahead;   // the sample being written
                // The deque cannot run empty here: the newest index pushed is never before the one
                // being written.
                while (window.front() < j)
                    window.pop_front();
                double target = std::min(1.0, thr / std::max(level[window.front()], 1e-12));
                // Gain drops at once when a peak enters the window, 2 ms before that peak is
                // written, and recovers gradually at the release rate.
                gain = target < gain ? target : gain + rel * (target - gain);
                double g = std::min(gain, thr / std::max(level[j], 1e-12));
                g = std::min(g, 1.0);
                for (auto& ch : bus)
                    ch[j] = float(ch[j] * g);
            }
            break;
        }
        }
    }
}

} // namespace

// Adds all layers of one note into the buffer, with index 0 at the note's start; panning and
// placing it in time are left to the caller. The buffer grows to fit the longest layer, and new
// space is zeroed because layers are summed.
void Synth::renderNote(const NoteEvent& note, std::vector<double>& out) const
{
    const InstrumentDesc& inst = _desc.instruments[note.instrument];
    for (size_t li = 0; li < inst.layers.size(); ++li) {
        const LayerDesc& L = inst.layers[li];
        // Each layer gets its own seed, so two noise layers in a note do not play the same
        // sequence. The product may wrap, which is well defined for unsigned values.
        Rng rng(note.seed + li * 0x632BE59BD9B4E019ULL);
        Jitter jitter(L.jitter, L.jitterRate, rng.next());
        // A fixed frequency ignores the note's pitch and the ratio, but detune still applies to
        // it.
        double f0 = L.fixedFreq > 0 ? L.fixedFreq : note.freq * L.ratio;
        f0 *= std::pow(2.0, L.detuneCents / 1200.0);
        double end = L.amp.end(note.dur);
        size_t n = size_t(std::ceil(end * FS));
        size_t off = size_t(std::lround(L.start * FS));
        if (out.size() < off + n)
            out.resize(off + n, 0.0);

        std::vector<Biquad> filters(L.filters.size());
        std::array<Biquad, 5> formant;
        std::array<double, 5> formantGain{};
        // The previous glottal value starts at the layer's phase, so the first difference is not a
        // false jump.
        double phase = L.phase, gPrev = rosenberg(L.phase);
        double pink0 = 0, pink1 = 0, pink2 = 0, brown = 0;
        double freq = f0;
        double driveNorm = L.drive > 0 ? std::tanh(L.drive) : 1.0;

        for (size_t i = 0; i < n; ++i) {
            double t = i / FS;
            double semis = L.pitch.kind == Envelope::Kind::None ? 0.0 : L.pitch.value(t, note.dur);
            double cents = jitter.next();
            if (L.vibDepth > 0 && t >= L.vibDelay) {
                double vt = t - L.vibDelay;
                // Vibrato time counts from the end of the delay, so the sine starts at zero, and
                // its depth grows over 80 ms. The pitch therefore does not jump when it sets in.
                double fadeIn = std::min(1.0, vt / 0.08);
                cents += L.vibDepth * fadeIn * std::sin(2.0 * PI * L.vibRate * vt);
            }
            freq = f0 * std::pow(2.0, semis / 12.0 + cents / 1200.0);
            // Phase step in cycles per sample. Staying below one half keeps the pitch under the
            // Nyquist limit, and lets a single subtraction wrap the phase.
            double dt = std::min(freq / FS, 0.49);

            // True for sample 0, so coefficients are set before the first sample is filtered.
            if (i % CONTROL_BLOCK == 0) {
                for (size_t k = 0; k < filters.size(); ++k) {
                    const FilterDesc& fd = L.filters[k];
                    // A ratio makes the filter follow the current pitch, bends and vibrato
                    // included; otherwise the frequency is fixed. Envelope and LFO then shift it
                    // in semitones, so +12 doubles it.
                    double base = fd.ratio > 0 ? fd.ratio * freq : fd.freq;
                    double st = fd.env.kind == Envelope::Kind::None ? 0.0 : fd.env.value(t, note.dur);
                    if (fd.lfoDepth > 0)
                        st += fd.lfoDepth * std::sin(2.0 * PI * fd.lfoRate * t);
                    filters[k].set(fd.type, base * std::pow(2.0, st / 12.0), fd.q, fd.gainDb);
                }
                if (L.formants.enabled) {
                    Vowel v = vowelAt(L.formants, t, note.dur);
                    for (int k = 0; k < 5; ++k) {
                        // Scaling frequency and bandwidth together shifts the formants but leaves
                        // their Q unchanged.
                        double fr = v[k].freq * L.formants.scale;
                        double bw = v[k].bw * L.formants.scale;
                        formant[k].set(FilterType::BandPass, fr, fr / bw, 0);
                        formantGain[k] = dbToGain(v[k].gainDb);
                    }
                }
            }

            double x = 0;
            switch (L.wave) {
            case Wave::Sine:
                x = std::sin(2.0 * PI * phase);
                break;
            case Wave::Triangle:
                x = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
                break;
            case Wave::Saw:
                // The correction rounds off the jump where the phase wraps, which would otherwise
                // alias.
                x = 2.0 * phase - 1.0 - polyBlep(phase, dt);
                break;
            case Wave::Square:
            case Wave::Pulse: {
                double duty = L.wave == Wave::Square ? 0.5 : L.duty;
                x = phase < duty ? 1.0 : -1.0;
                x += polyBlep(phase, dt);
                // Shifts the phase so that the falling edge sits at zero, where the correction
                // acts: with duty 0.25, phase 0.25 maps to 0. Adding 1 first keeps the argument
                // from going negative.
                x -= polyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            }
            case Wave::Noise:
                x = rng.bipolar();
                break;
            case Wave::Pink: {
                // Three leaky sums with different memories share one white sample, which together
                // approximate a fall of 3 dB per octave.
                double w = rng.bipolar();
                pink0 = 0.99765 * pink0 + w * 0.0990460;
                pink1 = 0.96300 * pink1 + w * 0.2965164;
                pink2 = 0.57000 * pink2 + w * 1.0526913;
                x = (pink0 + pink1 + pink2 + w * 0.1848) * 0.25;
                break;
            }
            case Wave::Brown:
                // The division makes the sum leak, so it cannot drift without bound: a steady
                // input of 1 settles at 1.
                brown = (brown + 0.02 * rng.bipolar()) / 1.02;
                x = brown * 3.5;
                break;
            case Wave::Crackle:
                // A chance of density / FS per sample averages to that many clicks per second.
                // Each click lasts one sample, with a size from 0.4 to 1 and a random sign.
                if (rng.uniform() < L.density / FS) {
                    double a = 0.4 + 0.6 * rng.uniform();
                    x = rng.uniform() < 0.5 ? -a : a;
                }
                break;
            case Wave::Glottal: {
                double next = phase + dt;
                if (next >= 1.0)
                    next -= 1.0;
                double g = rosenberg(next);
                // The slope of the pulse, divided by the steepest slope of its closing part, so
                // the closing click comes out near -1 at any pitch. The breath noise is loudest
                // while the pulse is open.
                double voiced = (g - gPrev) / (dt * PI / (2.0 * TN));
                gPrev = g;
                double noise = rng.bipolar() * (0.35 + 0.65 * g);
                x = (1.0 - L.breath) * voiced + L.breath * noise;
                break;
            }
            }
            phase += dt;
            if (phase >= 1.0)
                phase -= 1.0;

            // Layer filters run in series, while the formants below run side by side on the same
            // input and are summed.
            for (Biquad& f : filters)
                x = f.process(x);
            if (L.formants.enabled) {
                double y = 0;
                for (int k = 0; k < 5; ++k)
                    y += formantGain[k] * formant[k].process(x);
                x = y;
            }
            if (L.drive > 0)
                x = std::tanh(L.drive * x) / driveNorm;

            // Level is applied after the drive, so a quiet note or a fading one keeps the same
            // distortion.
            double a = L.amp.value(t, note.dur) * L.gain * note.gain;
            if (L.amDepth > 0)
                a *= 1.0 - L.amDepth * (0.5 - 0.5 * std::cos(2.0 * PI * L.amRate * t));
            out[off + i] += x * a;
        }
    }
}

// Length of every buffer in frames. With a duration of 4 s, notes ending at 3.5 s, an instrument
// tail of 1 s and a master tail of 0.5 s, it is 4.5 + 0.5 + 0.01 = 5.01 s. The longest instrument
// tail is used whichever instrument ends last.
size_t Synth::renderLength() const
{
    double end = 0, instTail = 0;
    for (const NoteEvent& n : _desc.notes)
        end = std::max(end, n.time + noteLength(_desc.instruments[n.instrument], n));
    for (const InstrumentDesc& inst : _desc.instruments)
        instTail = std::max(instTail, chainTail(inst.effects));
    double total = std::max(_desc.duration, end + instTail) + chainTail(_desc.effects) + 0.01;
    return size_t(std::ceil(total * FS));
}

void Synth::wrapLoop(std::vector<float>& samples, size_t frames)
{
    // Nothing to fold; this also keeps a length of zero away from the modulo below.
    if (frames == 0 || samples.size() <= frames) {
        samples.resize(frames, 0.0f);
        return;
    }
    // A tail longer than the loop folds several times: with 4 frames, samples 4 and 8 both land on
    // 0.
    for (size_t i = frames; i < samples.size(); ++i)
        samples[i % frames] += samples[i];
    samples.resize(frames);
}

// Called before the buffers are allocated. The first limit counts work, so ten 2 s layers sounding
// together count as 20 s; the second counts the length of the result.
void Synth::checkLimits() const
{
    double work = 0;
    for (const NoteEvent& n : _desc.notes)
        for (const LayerDesc& l : _desc.instruments[n.instrument].layers)
            work += l.amp.end(n.dur);
    if (work > MAX_SYNTH) {
        std::ostringstream s;
        s << "the notes add up to " << std::lround(work) << " s of synthesis, more than " << MAX_SYNTH
          << " s: fewer or shorter notes";
        throw DescError(s.str());
    }
    double seconds = double(renderLength()) / FS;
    if (seconds > MAX_RENDER) {
        std::ostringstream s;
        s << "renders " << std::lround(seconds) << " s with its tails, more than " << MAX_RENDER
          << " s: shorten the notes, their release or the echo feedback";
        throw DescError(s.str());
    }
}

Render Synth::render(RenderStats* stats) const
{
    checkLimits();
    const int ch = _desc.channels;
    const size_t total = renderLength();
    std::vector<std::vector<float>> master(ch, std::vector<float>(total, 0.0f));

    for (size_t ii = 0; ii < _desc.instruments.size(); ++ii) {
        const InstrumentDesc& inst = _desc.instruments[ii];
        std::vector<std::vector<float>> bus(ch, std::vector<float>(total, 0.0f));
        bool used = false;
        std::vector<double> buf;
        for (const NoteEvent& n : _desc.notes) {
            if (n.instrument != int(ii))
                continue;
            used = true;
            // Clearing keeps the memory but resets the length, so the next note starts from zeros.
            buf.clear();
            renderNote(n, buf);
            size_t start = size_t(std::lround(n.time * FS));
            double pan = std::clamp(inst.pan + n.pan, -1.0, 1.0);
            // Constant-power pan: the angle runs from 0 to a quarter turn. The factor of root 2
            // makes the centre 1.0 on both sides, and a hard side about 1.41 against 0.
            double theta = (pan + 1.0) * PI / 4.0;
            double gl = ch == 2 ? std::cos(theta) * std::sqrt(2.0) : 1.0;
            double gr = std::sin(theta) * std::sqrt(2.0);
            for (size_t i = 0; i < buf.size() && start + i < total; ++i) {
                bus[0][start + i] += float(buf[i] * gl);
                if (ch == 2)
                    bus[1][start + i] += float(buf[i] * gr);
            }
        }
        if (!used)
            continue;
        applyEffects(inst.effects, bus);
        for (int c = 0; c < ch; ++c)
            for (size_t i = 0; i < total; ++i)
                master[c][i] += float(bus[c][i] * inst.gain);
    }
    applyEffects(_desc.effects, master);
    // Has to be checked explicitly, because the peak search below would pass over a NaN:
    // comparisons with it are false.
    for (auto& c : master)
        for (float x : c)
            if (!std::isfinite(x))
                throw DescError("the signal became non-finite (an unstable filter or effect)");

    // DC blocker, about 10 Hz.
    const double r = 1.0 - 2.0 * PI * 10.0 / FS;
    for (auto& c : master) {
        double xPrev = 0, yPrev = 0;
        for (float& x : c) {
            // A constant input cancels in the difference, and what remains decays by r per sample.
            // Running this before the loop is folded lets its own settling wrap round with the
            // sound.
            double y = x - xPrev + r * yPrev;
            xPrev = x;
            yPrev = y;
            x = float(y);
        }
    }

    double peak = 0;
    for (auto& c : master)
        for (float x : c)
            peak = std::max(peak, double(std::fabs(x)));

    size_t frames = total;
    if (_desc.loop) {
        frames = size_t(std::lround(_desc.duration * FS));
        for (auto& c : master)
            wrapLoop(c, frames);
    } else {
        if (_desc.duration > 0) {
            frames = std::min(total, size_t(std::lround(_desc.duration * FS)));
        } else {
            // Until the sound has fallen 60 dB below its peak.
            double floor = peak * 1e-3;
            size_t last = 0;
            for (auto& c : master)
                for (size_t i = c.size(); i-- > last;)
                    if (std::fabs(c[i]) > floor) {
                        last = i;
                        break;
                    }
            frames = std::max<size_t>(1, last + 1);
        }
        for (auto& c : master)
            c.resize(frames);
        size_t fade = std::min(frames, size_t(std::lround(_desc.fadeOut * FS)));
        // Counts back from the end, so the final sample becomes 0; a fade of 4 gives 0.75, 0.5,
        // 0.25, 0. Loops skip this, as it would open a gap at the seam.
        for (auto& c : master)
            for (size_t k = 0; k < fade; ++k)
                c[frames - 1 - k] *= float(double(k) / fade);
    }

    // Loudness target under the peak ceiling.
    peak = 0;
    for (auto& c : master)
        for (float x : c)
            peak = std::max(peak, double(std::fabs(x)));
    double loud = integratedLoudness(master);
    double gain = 1.0;
    bool limited = false;
    if (peak > 0) {
        // The smaller gain wins. With a target of -16, a reading of -22, a peak of 0.5 and a
        // ceiling of -1 dB, loudness asks for 2.0 but the peak allows only 1.78, so the result is
        // peak-limited. At -119 or below, the reading is not used.
        double byLoudness = loud > -119 ? dbToGain(_desc.loudness - loud) : 1.0;
        double byPeak = dbToGain(_desc.peakDb) / peak;
        limited = byPeak < byLoudness;
        gain = std::min(byLoudness, byPeak);
    }
    for (auto& c : master)
        for (float& x : c)
            x = float(x * gain);

    Render out;
    out.channels = ch;
    out.samples = std::move(master);

    if (stats) {
        stats->seconds = out.seconds();
        stats->gainDb = gainToDb(gain);
        stats->peakDb = gainToDb(peak * gain);
        stats->loudness = integratedLoudness(out.samples);
        stats->peakLimited = limited;
        if (_desc.loop && frames > 1) {
            double seam = 0, maxStep = 0;
            for (auto& c : out.samples) {
                seam = std::max(seam, double(std::fabs(c[0] - c[frames - 1])));
                for (size_t i = 1; i < frames; ++i)
                    maxStep = std::max(maxStep, double(std::fabs(c[i] - c[i - 1])));
            }
            // At most half the loop, so head and tail do not overlap in very short ones.
            size_t w = std::min(frames / 2, size_t(0.05 * FS));
            double head = 0, tail = 0;
            for (auto& c : out.samples)
                for (size_t i = 0; i < w; ++i) {
                    head += double(c[i]) * c[i];
                    tail += double(c[frames - 1 - i]) * c[frames - 1 - i];
                }
            stats->seamStep = seam;
            stats->maxStep = maxStep;
            stats->seamRmsRatio = head > 0 ? std::sqrt(tail / head) : 1.0;
        }
    }
    return out;
}

std::vector<int16_t> toPcm16(const Render& render)
{
    size_t n = render.frames();
    std::vector<int16_t> pcm(n * render.channels);
    for (size_t i = 0; i < n; ++i)
        for (int c = 0; c < render.channels; ++c) {
            // Scaling by 32767 maps +1 and -1 to +32767 and -32767; a sample at 1.1 would be about
            // 36044 and is held at 32767.
            long v = std::lround(double(render.samples[c][i]) * 32767.0);
            pcm[i * render.channels + c] = int16_t(std::clamp(v, -32768L, 32767L));
        }
    return pcm;
}

} // namespace soundgen
