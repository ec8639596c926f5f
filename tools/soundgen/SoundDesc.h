#pragma once

// The in-memory form of a sound description (README.md beside this file gives
// the JSON form). parseSoundDesc checks every field and expands event repeats and
// note tracks into a flat list of timed notes, so the synthesiser only ever
// sees notes.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int SAMPLE_RATE = 44100;
constexpr double MAX_DURATION = 600.0;   // seconds; longer renders are refused
constexpr double MAX_RENDER = 720.0;     // seconds of signal, tails included
constexpr double MAX_SYNTH = 7200.0;     // seconds of oscillator work: notes times layers

// A description that cannot be rendered; what() names the field.
class DescError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct EnvPoint {
    double t = 0;
    double v = 0;
};

// An envelope over a note's time. ADSR holds for the note's length and then
// releases; a point list is followed as written (times in seconds, or in
// fractions of the note's length when relative).
struct Envelope {
    enum class Kind { None, Adsr, Points };
    Kind kind = Kind::None;
    double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.01;
    std::vector<EnvPoint> points;
    bool relative = false;
    bool expCurve = false;   // interpolate positive values geometrically

    double value(double t, double noteDur) const;
    // The time after which the envelope stays at its final value.
    double end(double noteDur) const;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse, Noise, Pink, Brown, Crackle, Glottal };

enum class FilterType { LowPass, HighPass, BandPass, Notch, Peak, LowShelf, HighShelf, LowPass1, HighPass1 };

struct FilterDesc {
    FilterType type = FilterType::LowPass;
    double freq = 1000.0;    // Hz, when ratio is 0
    double ratio = 0.0;      // > 0: frequency follows the note's pitch
    double q = 0.707;
    double gainDb = 0.0;     // peak and shelf filters
    Envelope env;            // semitones added to the frequency
    double lfoRate = 0.0;    // Hz
    double lfoDepth = 0.0;   // semitones
};

struct VowelPoint {
    double t = 0;
    std::string vowel;
};

struct FormantDesc {
    bool enabled = false;
    std::string voice = "tenor";       // tenor or soprano formant table
    std::vector<VowelPoint> vowels;    // sorted by time
    bool relative = false;
    double scale = 1.0;                // formant frequencies multiplied (smaller heads: > 1)
};

struct LayerDesc {
    Wave wave = Wave::Sine;
    double gain = 1.0;
    double ratio = 1.0;        // of the note's frequency
    double detuneCents = 0.0;
    double fixedFreq = 0.0;    // > 0: ignores the note
    double start = 0.0;        // seconds after the note starts
    double phase = 0.0;        // initial phase, 0..1
    double duty = 0.5;         // pulse width
    Envelope amp;              // defaults to a short ADSR
    Envelope pitch;            // semitones
    double vibRate = 0.0, vibDepth = 0.0, vibDelay = 0.0;   // Hz, cents, seconds
    double jitter = 0.0;       // cents of slow random pitch wander
    double jitterRate = 12.0;  // Hz
    double amRate = 0.0, amDepth = 0.0;
    double breath = 0.0;       // glottal: share of aspiration noise
    double density = 200.0;    // crackle: impulses per second
    double drive = 0.0;        // soft saturation after the filters
    std::vector<FilterDesc> filters;
    FormantDesc formants;
};

enum class EffectType { Echo, Reverb, Drive, Filter, Limiter };

struct EffectDesc {
    EffectType type = EffectType::Echo;
    double time = 0.25;        // echo delay, seconds
    double feedback = 0.35;    // echo
    double mix = 0.25;         // echo and reverb: wet level
    double damp = 0.4;         // echo: feedback low-pass 0..1; reverb damping 0..1
    double room = 0.6;         // reverb size 0..1
    double predelay = 0.0;     // reverb, seconds
    double width = 1.0;        // reverb stereo width
    bool pingPong = false;     // echo
    double amount = 2.0;       // drive
    double threshold = -6.0;   // limiter: dB below the signal's peak
    double releaseTime = 0.06; // limiter, seconds
    FilterDesc filter;         // filter effect

    // Seconds of output after the input falls silent.
    double tail() const;
};

struct InstrumentDesc {
    std::string name;
    std::vector<LayerDesc> layers;
    double gain = 1.0;
    double pan = 0.0;
    double defaultFreq = 440.0;
    std::vector<EffectDesc> effects;
};

// One note of one instrument, after repeats and tracks are expanded.
struct NoteEvent {
    int instrument = 0;
    double time = 0;      // seconds
    double freq = 440.0;  // Hz
    double dur = 0.1;     // seconds the note is held
    double gain = 1.0;
    double pan = 0.0;
    uint64_t seed = 0;    // noise and jitter of this note
};

struct SoundDesc {
    int channels = 1;
    int bitrate = 128;           // kbps, constant
    uint64_t seed = 1;
    double tempo = 120.0;        // beats per minute, for tracks and durationBeats
    double duration = 0.0;       // seconds; 0 = until the sound dies away
    bool loop = false;           // wrap the tail into the head; needs a duration
    double peakDb = -1.0;        // ceiling for the final peak
    double loudness = -16.0;     // target integrated loudness, LUFS
    double fadeOut = 0.005;      // seconds, at a cut end (never on a loop)
    std::vector<InstrumentDesc> instruments;
    std::vector<NoteEvent> notes;
    std::vector<EffectDesc> effects;   // master chain
};

// Parses and checks a description. `name` is used in error messages.
SoundDesc parseSoundDesc(std::string_view jsonText, const std::string& name = "description");

// MIDI-style note names: "A4" = 440 Hz, "C#5", "Bb3". Throws DescError.
double noteFrequency(std::string_view note);

} // namespace soundgen
