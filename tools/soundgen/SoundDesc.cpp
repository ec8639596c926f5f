/*
 * Turns the JSON text of a sound into a checked SoundDesc, and evaluates the envelopes, effect
 * tails and note names that go with it. Each JSON object is read through a Fields reader, which
 * checks types and ranges and rejects leftover keys, and every failure found here is thrown as a
 * DescError naming the place in the document. Seed, tempo and instruments must be in the
 * description before the Expander runs, because it uses them to turn events and tracks into timed
 * notes. Per-note seeds are assigned last, from each note's position in the finished list.
 */
#include "SoundDesc.h"

#include "Dsp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace soundgen {

using nlohmann::json;

namespace {

// Bounds the whole expanded list. MAX_REPEAT alone is not enough, since a repeated track
// multiplies its repeats by all its steps and chord tones.
constexpr int MAX_NOTES = 200000;
constexpr int MAX_REPEAT = 10000;

// Must stay [[noreturn]]: callers rely on not continuing after it, for instance when they
// dereference a map iterator right after an end() check, or end a function without a return value.
[[noreturn]] void fail(const std::string& path, const std::string& what)
{
    throw DescError(path + ": " + what);
}

// A JSON object read field by field. Every key must be used, so a misspelt
// field is an error rather than a silently ignored setting. Keys starting
// with '_' are comments.
class Fields {
public:
    // Refuses anything but an object at once, so the lookups below can assume one. Values that may
    // also be an array have to be told apart before a Fields is built on them.
    Fields(const json& j, std::string path) : _j(j), _path(std::move(path))
    {
        if (!_j.is_object())
            fail(_path, "expected an object");
    }

    const std::string& path() const { return _path; }
    // Builds the dotted path used in messages; callers append "[i]" for list elements, giving for
    // example "beep.instruments.lead.layers[0].gain".
    std::string at(const std::string& key) const { return _path + "." + key; }

    // Marks the key as used, which is what finish() checks. Returns null only for a missing key: a
    // JSON null is a present value and fails the type check of the typed readers instead of giving
    // the default. The pointer refers into the document and is not owned.
    const json* get(const std::string& key)
    {
        auto it = _j.find(key);
        if (it == _j.end())
            return nullptr;
        _used.insert(key);
        return &*it;
    }

    // Does not mark the key as used. A field that is only tested with has() and never read is
    // therefore still reported by finish().
    bool has(const std::string& key) const { return _j.contains(key); }

    // The limits are inclusive and apply only to a value that is present; the default is returned
    // unchecked. Callers use that to pass defaults with a special meaning or values computed
    // elsewhere.
    double num(const std::string& key, double def, double lo, double hi)
    {
        const json* v = get(key);
        if (!v)
            return def;
        if (!v->is_number())
            fail(at(key), "expected a number");
        double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            std::ostringstream s;
            s << "value " << d << " outside [" << lo << ", " << hi << "]";
            fail(at(key), s.str());
        }
        return d;
    }

    // Reads through num(), so 3.0 is accepted as 3 while 2.5 fails. The bounds are ints and were
    // checked already, so the cast cannot overflow.
    int integer(const std::string& key, int def, int lo, int hi)
    {
        double d = num(key, def, lo, hi);
        if (d != std::floor(d))
            fail(at(key), "expected a whole number");
        return static_cast<int>(d);
    }

    bool boolean(const std::string& key, bool def)
    {
        const json* v = get(key);
        if (!v)
            return def;
        if (!v->is_boolean())
            fail(at(key), "expected true or false");
        return v->get<bool>();
    }

    std::string str(const std::string& key, const std::string& def)
    {
        const json* v = get(key);
        if (!v)
            return def;
        if (!v->is_string())
            fail(at(key), "expected a text");
        return v->get<std::string>();
    }

    // Call this after the last read, since a key not fetched by then counts as unknown. Fields
    // that are read only in one branch are thereby refused in the others.
    void finish() const
    {
        for (auto it = _j.begin(); it != _j.end(); ++it) {
            const std::string& k = it.key();
            if (!k.empty() && k[0] == '_')
                continue;
            if (!_used.count(k))
                fail(_path, "unknown field \"" + k + "\"");
        }
    }

private:
    // Held by reference: the JSON value must outlive this reader and every pointer that get()
    // returned.
    const json& _j;
    std::string _path;
    std::set<std::string> _used;
};

// Returns a linear factor whichever form is given: -6 dB becomes 10^(-6/20), about 0.501. The top
// of the dB range, 40, gives 100, the same ceiling as for gain. The default applies only when both
// are missing.
double gainOf(Fields& f, double def = 1.0)
{
    if (f.has("db") && f.has("gain"))
        fail(f.path(), "give either gain or db, not both");
    if (f.has("db"))
        return std::pow(10.0, f.num("db", 0, -120, 40) / 20.0);
    return f.num("gain", def, 0, 100);
}

// Guarantees what Envelope::value() and end() depend on: at least one point, finite numbers and
// times that never decrease. Equal times are allowed and make a jump in the envelope.
std::vector<EnvPoint> parsePoints(const json& j, const std::string& path, double vlo, double vhi)
{
    if (!j.is_array() || j.empty())
        fail(path, "expected a list of [time, value] pairs");
    std::vector<EnvPoint> pts;
    for (size_t i = 0; i < j.size(); ++i) {
        const json& p = j[i];
        std::string pp = path + "[" + std::to_string(i) + "]";
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            fail(pp, "expected [time, value]");
        EnvPoint e{p[0].get<double>(), p[1].get<double>()};
        if (!std::isfinite(e.t) || e.t < 0 || e.t > MAX_DURATION)
            fail(pp, "time outside [0, 600]");
        if (!std::isfinite(e.v) || e.v < vlo || e.v > vhi)
            fail(pp, "value outside its range");
        if (!pts.empty() && e.t < pts.back().t)
            fail(pp, "times must not go backwards");
        pts.push_back(e);
    }
    return pts;
}

// An array of points, an object {points, relative, curve}, or (when allowed)
// an ADSR object.
Envelope parseEnvelope(const json& j, const std::string& path, bool allowAdsr, double vlo, double vhi)
{
    Envelope env;
    // A bare array has to be handled before Fields is constructed, because Fields accepts only
    // objects. It keeps the defaults: absolute seconds and linear interpolation.
    if (j.is_array()) {
        env.kind = Envelope::Kind::Points;
        env.points = parsePoints(j, path, vlo, vhi);
        return env;
    }
    Fields f(j, path);
    // The presence of "points" selects the form. ADSR fields beside it are never read, so finish()
    // reports them as unknown; the same goes for "curve" or "relative" in an ADSR object.
    if (f.has("points")) {
        env.kind = Envelope::Kind::Points;
        env.points = parsePoints(*f.get("points"), f.at("points"), vlo, vhi);
        env.relative = f.boolean("relative", false);
        std::string curve = f.str("curve", "linear");
        if (curve == "exp")
            env.expCurve = true;
        else if (curve != "linear")
            fail(f.at("curve"), "expected \"linear\" or \"exp\"");
        // Checking the last point is enough because the times are already in order. The small
        // margin lets a rounded 1.0 pass.
        if (env.relative && env.points.back().t > 1.0 + 1e-9)
            fail(f.at("points"), "relative times run from 0 to 1");
    } else {
        if (!allowAdsr)
            fail(path, "expected a point list");
        env.kind = Envelope::Kind::Adsr;
        env.attack = f.num("attack", 0.005, 0, 60);
        env.decay = f.num("decay", 0.0, 0, 60);
        env.sustain = f.num("sustain", 1.0, 0, 1);
        env.release = f.num("release", 0.01, 0, 60);
    }
    f.finish();
    return env;
}

FilterType filterTypeOf(const std::string& s, const std::string& path)
{
    static const std::map<std::string, FilterType> types = {
        {"lowpass", FilterType::LowPass},     {"highpass", FilterType::HighPass},
        {"bandpass", FilterType::BandPass},   {"notch", FilterType::Notch},
        {"peak", FilterType::Peak},           {"lowshelf", FilterType::LowShelf},
        {"highshelf", FilterType::HighShelf}, {"lowpass1", FilterType::LowPass1},
        {"highpass1", FilterType::HighPass1},
    };
    auto it = types.find(s);
    if (it == types.end())
        fail(path, "unknown filter type \"" + s + "\"");
    return it->second;
}

FilterDesc parseFilter(const json& j, const std::string& path)
{
    Fields f(j, path);
    FilterDesc d;
    d.type = filterTypeOf(f.str("type", "lowpass"), f.at("type"));
    // Both have defaults, and a ratio of 0 means that freq applies, so giving both would leave one
    // of them without effect.
    if (f.has("freq") && f.has("ratio"))
        fail(path, "give either freq or ratio, not both");
    d.freq = f.num("freq", 1000, 1, 22000);
    d.ratio = f.num("ratio", 0, 0, 100);
    d.q = f.num("q", 0.707, 0.05, 100);
    d.gainDb = f.num("gainDb", 0, -48, 48);
    if (const json* e = f.get("env"))
        d.env = parseEnvelope(*e, f.at("env"), false, -96, 96);
    d.lfoRate = f.num("lfoRate", 0, 0, 100);
    d.lfoDepth = f.num("lfoDepth", 0, 0, 48);
    f.finish();
    return d;
}

// A single filter may be written as a plain object instead of a list of one. An empty list is
// accepted and means no filters.
std::vector<FilterDesc> parseFilters(const json& j, const std::string& path)
{
    std::vector<FilterDesc> out;
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i)
            out.push_back(parseFilter(j[i], path + "[" + std::to_string(i) + "]"));
    } else {
        out.push_back(parseFilter(j, path));
    }
    return out;
}

Wave waveOf(const std::string& s, const std::string& path)
{
    static const std::map<std::string, Wave> waves = {
        {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
        {"square", Wave::Square}, {"pulse", Wave::Pulse},     {"noise", Wave::Noise},
        {"pink", Wave::Pink},   {"brown", Wave::Brown},       {"crackle", Wave::Crackle},
        {"glottal", Wave::Glottal},
    };
    auto it = waves.find(s);
    if (it == waves.end())
        fail(path, "unknown oscillator \"" + s + "\"");
    return it->second;
}

FormantDesc parseFormants(const json& j, const std::string& path)
{
    Fields f(j, path);
    FormantDesc d;
    // Set by the mere presence of the "formants" object; a layer without one keeps the default of
    // false.
    d.enabled = true;
    d.voice = f.str("voice", "tenor");
    if (!isKnownVoice(d.voice))
        fail(f.at("voice"), "unknown voice \"" + d.voice + "\" (tenor, soprano)");
    d.scale = f.num("scale", 1.0, 0.3, 3.0);
    d.relative = f.boolean("relative", false);
    const json* v = f.get("vowel");
    if (!v)
        fail(path, "needs a vowel");
    // A plain string becomes a single point at time 0, so later code handles only lists. The list
    // form needs at least one entry, with times that do not decrease.
    if (v->is_string()) {
        d.vowels.push_back({0.0, v->get<std::string>()});
    } else if (v->is_array() && !v->empty()) {
        for (size_t i = 0; i < v->size(); ++i) {
            const json& p = (*v)[i];
            std::string pp = f.at("vowel") + "[" + std::to_string(i) + "]";
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_string())
                fail(pp, "expected [time, \"vowel\"]");
            double t = p[0].get<double>();
            if (!std::isfinite(t) || t < 0 || (!d.vowels.empty() && t < d.vowels.back().t))
                fail(pp, "times must be non-negative and not go backwards");
            d.vowels.push_back({t, p[1].get<std::string>()});
        }
    } else {
        fail(f.at("vowel"), "expected a vowel or a list of [time, vowel]");
    }
    // Runs after both forms are read, so one check covers the single vowel and the list.
    for (const VowelPoint& vp : d.vowels)
        if (!isKnownVowel(vp.vowel))
            fail(f.at("vowel"), "unknown vowel \"" + vp.vowel + "\" (a, e, i, o, u, m)");
    f.finish();
    return d;
}

// Reads one oscillator layer. The optional sub-objects have their own readers and their own
// finish(), so a misspelt key inside them is reported with its full path.
LayerDesc parseLayer(const json& j, const std::string& path)
{
    Fields f(j, path);
    LayerDesc d;
    d.wave = waveOf(f.str("osc", "sine"), f.at("osc"));
    d.gain = gainOf(f);
    d.ratio = f.num("ratio", 1.0, 0.001, 100);
    d.detuneCents = f.num("detune", 0, -2400, 2400);
    d.fixedFreq = f.num("freq", 0, 0, 22000);
    d.start = f.num("start", 0, 0, MAX_DURATION);
    d.phase = f.num("phase", 0, 0, 1);
    d.duty = f.num("duty", 0.5, 0.01, 0.99);
    if (const json* e = f.get("amp"))
        d.amp = parseEnvelope(*e, f.at("amp"), true, 0, 10);
    if (const json* e = f.get("pitch"))
        d.pitch = parseEnvelope(*e, f.at("pitch"), false, -96, 96);
    // Leaving "vibrato" out keeps rate and depth at 0, but an empty object switches it on with 5
    // Hz and 20 cents. "am" works the same way, with 6 Hz and a depth of 0.5.
    if (const json* v = f.get("vibrato")) {
        Fields vf(*v, f.at("vibrato"));
        d.vibRate = vf.num("rate", 5, 0, 100);
        d.vibDepth = vf.num("depth", 20, 0, 2400);
        d.vibDelay = vf.num("delay", 0, 0, 60);
        vf.finish();
    }
    d.jitter = f.num("jitter", 0, 0, 1200);
    d.jitterRate = f.num("jitterRate", 12, 0.1, 1000);
    if (const json* v = f.get("am")) {
        Fields af(*v, f.at("am"));
        d.amRate = af.num("rate", 6, 0, 5000);
        d.amDepth = af.num("depth", 0.5, 0, 1);
        af.finish();
    }
    d.breath = f.num("breath", 0, 0, 1);
    d.density = f.num("density", 200, 0, 20000);
    d.drive = f.num("drive", 0, 0, 100);
    if (const json* v = f.get("filter"))
        d.filters = parseFilters(*v, f.at("filter"));
    if (const json* v = f.get("formants"))
        d.formants = parseFormants(*v, f.at("formants"));
    // parseEnvelope() always sets Points or Adsr, so None here means that "amp" was missing. None
    // evaluates to 0 and would silence the layer, hence the switch to the default ADSR: 5 ms
    // attack, full sustain, 10 ms release.
    if (d.amp.kind == Envelope::Kind::None) {
        d.amp.kind = Envelope::Kind::Adsr;
    }
    f.finish();
    return d;
}

// The type decides which fields are read, so a field of another effect, such as "room" on an echo,
// ends as an unknown field. Defaults and limits also differ by type: damp stops at 0.99 for echo
// but at 1 for reverb.
EffectDesc parseEffect(const json& j, const std::string& path)
{
    Fields f(j, path);
    EffectDesc d;
    std::string type = f.str("type", "");
    if (type == "echo") {
        d.type = EffectType::Echo;
        d.time = f.num("time", 0.25, 0.001, 5);
        // The limit below 1 matters to EffectDesc::tail(), which divides by the logarithm of the
        // feedback.
        d.feedback = f.num("feedback", 0.35, 0, 0.95);
        d.mix = f.num("mix", 0.25, 0, 1);
        d.damp = f.num("damp", 0.3, 0, 0.99);
        d.pingPong = f.boolean("pingPong", false);
    } else if (type == "reverb") {
        d.type = EffectType::Reverb;
        d.room = f.num("room", 0.6, 0, 1);
        d.damp = f.num("damp", 0.4, 0, 1);
        d.mix = f.num("mix", 0.25, 0, 1);
        d.predelay = f.num("predelay", 0, 0, 0.5);
        d.width = f.num("width", 1, 0, 1);
    } else if (type == "drive") {
        d.type = EffectType::Drive;
        d.amount = f.num("amount", 2, 0.01, 100);
    } else if (type == "limiter") {
        d.type = EffectType::Limiter;
        d.threshold = f.num("threshold", -6, -40, 0);
        d.releaseTime = f.num("release", 0.06, 0.001, 2);
    } else if (type == "filter") {
        d.type = EffectType::Filter;
        // Here "type" already names the effect, so the kind of filter comes from the key "filter".
        d.filter.type = filterTypeOf(f.str("filter", "lowpass"), f.at("filter"));
        d.filter.freq = f.num("freq", 1000, 1, 22000);
        d.filter.q = f.num("q", 0.707, 0.05, 100);
        d.filter.gainDb = f.num("gainDb", 0, -48, 48);
    } else {
        fail(f.at("type"), "unknown effect \"" + type + "\" (echo, reverb, drive, limiter, filter)");
    }
    f.finish();
    return d;
}

std::vector<EffectDesc> parseEffects(const json& j, const std::string& path)
{
    if (!j.is_array())
        fail(path, "expected a list of effects");
    std::vector<EffectDesc> out;
    for (size_t i = 0; i < j.size(); ++i)
        out.push_back(parseEffect(j[i], path + "[" + std::to_string(i) + "]"));
    return out;
}

InstrumentDesc parseInstrument(const std::string& name, const json& j, const std::string& path)
{
    Fields f(j, path);
    InstrumentDesc d;
    d.name = name;
    d.gain = gainOf(f);
    d.pan = f.num("pan", 0, -1, 1);
    if (f.has("note") && f.has("freq"))
        fail(path, "give either note or freq, not both");
    if (f.has("note")) {
        // noteFrequency() knows only the note's text. Its error is caught and thrown again with
        // the path of the field in front.
        try {
            d.defaultFreq = noteFrequency(f.str("note", "A4"));
        } catch (const DescError& e) {
            fail(f.at("note"), e.what());
        }
    }
    // If a note was given, freq is known to be absent, so num() hands back the note's frequency,
    // or 440 Hz when neither is present.
    d.defaultFreq = f.num("freq", d.defaultFreq, 1, 22000);
    const json* layers = f.get("layers");
    if (!layers || !layers->is_array() || layers->empty())
        fail(path, "needs a non-empty list of layers");
    for (size_t i = 0; i < layers->size(); ++i)
        d.layers.push_back(parseLayer((*layers)[i], f.at("layers") + "[" + std::to_string(i) + "]"));
    if (const json* e = f.get("effects"))
        d.effects = parseEffects(*e, f.at("effects"));
    f.finish();
    return d;
}

// Like the instrument's own pitch, but falling back to the caller's default, so an event without
// note or freq plays at its instrument's default frequency.
double noteFreqOf(Fields& f, double def)
{
    if (f.has("note") && f.has("freq"))
        fail(f.path(), "give either note or freq, not both");
    if (f.has("note")) {
        try {
            return noteFrequency(f.str("note", ""));
        } catch (const DescError& e) {
            fail(f.at("note"), e.what());
        }
    }
    return f.num("freq", def, 1, 22000);
}

// Appends notes to the description it was given. It holds references to the description and the
// name map, so both must outlive it, and it copies the seed at construction: a seed changed later
// would not affect the jitter.
class Expander {
public:
    Expander(SoundDesc& desc, const std::map<std::string, int>& names)
        : _desc(desc), _names(names), _rng(desc.seed ^ 0x5eedf00dULL) {}

    int instrument(Fields& f)
    {
        std::string name = f.str("inst", "");
        auto it = _names.find(name);
        if (it == _names.end())
            fail(f.at("inst"), "no instrument named \"" + name + "\"");
        return it->second;
    }

    // The one place where notes enter the list, so the start time and the total count are checked
    // after repeats, swing and jitter are applied. The negated comparison also refuses a NaN time.
    void add(NoteEvent n, const std::string& path)
    {
        if (!(n.time >= 0) || n.time > MAX_DURATION)
            fail(path, "note starts outside [0, 600] s");
        if ((int)_desc.notes.size() >= MAX_NOTES)
            fail(path, "too many notes");
        _desc.notes.push_back(n);
    }

    void event(const json& j, const std::string& path)
    {
        Fields f(j, path);
        // Seconds per beat, 0.5 at a tempo of 120. "beat" and "beats" are scaled by it, while
        // "at", "dur" and "every" are already in seconds.
        double beat = 60.0 / _desc.tempo;
        NoteEvent base;
        base.instrument = instrument(f);
        const InstrumentDesc& inst = _desc.instruments[base.instrument];
        if (f.has("at") && f.has("beat"))
            fail(path, "give either at or beat, not both");
        base.time = f.has("beat") ? f.num("beat", 0, 0, 1e6) * beat : f.num("at", 0, 0, MAX_DURATION);
        base.freq = noteFreqOf(f, inst.defaultFreq);
        if (f.has("dur") && f.has("beats"))
            fail(path, "give either dur or beats, not both");
        base.dur = f.has("beats") ? f.num("beats", 1, 0, 1e4) * beat : f.num("dur", 0.1, 0, MAX_DURATION);
        base.gain = gainOf(f);
        base.pan = f.num("pan", 0, -1, 1);
        int repeat = f.integer("repeat", 1, 1, MAX_REPEAT);
        double every = f.num("every", 0, 0, MAX_DURATION);
        double pitchStep = f.num("pitchStep", 0, -48, 48);
        double gainStep = f.num("gainStep", 1, 0, 10);
        double jt = 0, jp = 0, jg = 0;
        if (const json* jj = f.get("jitter")) {
            Fields jf(*jj, f.at("jitter"));
            jt = jf.num("time", 0, 0, 10);
            jp = jf.num("pitch", 0, 0, 24);
            jg = jf.num("gain", 0, 0, 1);
            jf.finish();
        }
        f.finish();
        // Steps build up from the base note: 440 Hz with pitchStep 12 and gainStep 0.5 gives 440,
        // 880 and 1760 Hz at gains 1, 0.5 and 0.25. Jitter is applied to each copy separately, the
        // first included, and does not accumulate. The random calls are made even when the jitter
        // amounts are 0.
        for (int i = 0; i < repeat; ++i) {
            NoteEvent n = base;
            n.time = base.time + i * every + jt * _rng.uniform();
            n.freq = base.freq * std::pow(2.0, (i * pitchStep + jp * _rng.bipolar()) / 12.0);
            n.gain = base.gain * std::pow(gainStep, i) * (1.0 - jg * _rng.uniform());
            add(n, path);
        }
    }

    // Works in two passes: the text is first parsed into steps measured in beats, then the steps
    // are played out once per repeat and converted to seconds. A bad token is thus reported before
    // any note of the track is added.
    void track(const json& j, const std::string& path)
    {
        Fields f(j, path);
        double beat = 60.0 / _desc.tempo;
        int inst = instrument(f);
        double defFreq = _desc.instruments[inst].defaultFreq;
        // In beats, unlike "at" of an event, which is in seconds.
        double at = f.num("at", 0, 0, 1e6);
        int repeat = f.integer("repeat", 1, 1, MAX_REPEAT);
        double gate = f.num("gate", 0.9, 0.01, 4);
        double transpose = f.num("transpose", 0, -48, 48);
        double gain = gainOf(f);
        double pan = f.num("pan", 0, -1, 1);
        double swing = f.num("swing", 0, 0, 0.5);
        double length = f.num("length", 0, 0, 1e6);
        std::string text;
        if (const json* n = f.get("notes")) {
            if (n->is_string()) {
                text = n->get<std::string>();
            } else if (n->is_array()) {
                for (const json& line : *n) {
                    if (!line.is_string())
                        fail(f.at("notes"), "expected texts");
                    // The added space keeps the last token of one line from merging with the first
                    // token of the next.
                    text += line.get<std::string>() + " ";
                }
            } else {
                fail(f.at("notes"), "expected a text or a list of texts");
            }
        } else {
            fail(path, "needs notes");
        }
        f.finish();

        // Position and length are in beats from the start of the pattern. A rest has no
        // frequencies, and a chord has several that share the other values.
        struct Step { std::vector<double> freqs; double pos, beats, vel; };
        std::vector<Step> steps;
        double pos = 0, lastBeats = 1;
        std::istringstream in(text);
        std::string tok;
        // Tokens have the form notes/length*velocity. "C4/0.5 E4 r G4*0.5" starts its steps at
        // beats 0, 0.5, 1 and 1.5, because a length carries over to later tokens until changed,
        // while velocity goes back to 1 for each token. Bar lines are skipped and take no time.
        while (in >> tok) {
            if (tok == "|")
                continue;
            std::string tp = f.at("notes") + " \"" + tok + "\"";
            double vel = 1;
            // The velocity is cut off first, so it must be written after the length: in "C4*0.5/2"
            // everything after the star would be read as one number and refused.
            size_t star = tok.find('*');
            if (star != std::string::npos) {
                vel = parseNumber(tok.substr(star + 1), tp);
                tok = tok.substr(0, star);
            }
            size_t slash = tok.find('/');
            if (slash != std::string::npos) {
                lastBeats = parseNumber(tok.substr(slash + 1), tp);
                if (lastBeats <= 0)
                    fail(tp, "a length must be above 0 beats");
                tok = tok.substr(0, slash);
            }
            Step s{{}, pos, lastBeats, vel};
            // A rest skips the note parsing but is still stored and still advances the position.
            if (tok != "r") {
                std::istringstream chord(tok);
                std::string one;
                while (std::getline(chord, one, '+')) {
                    // "x" plays the instrument's default frequency as it is; transpose applies
                    // only to named notes.
                    if (one == "x")
                        s.freqs.push_back(defFreq);
                    else
                        try {
                            s.freqs.push_back(noteFrequency(one) * std::pow(2.0, transpose / 12.0));
                        } catch (const DescError& e) {
                            fail(tp, e.what());
                        }
                }
                // Reached by a token such as "/2" or "*0.5", which has nothing left once its
                // suffixes are removed.
                if (s.freqs.empty())
                    fail(tp, "empty note");
            }
            steps.push_back(s);
            pos += lastBeats;
        }
        // An explicit length sets the distance between repeats and does not cut the pattern. A
        // shorter one makes repeats overlap, a longer one leaves a gap.
        double patternBeats = length > 0 ? length : pos;
        if (patternBeats <= 0)
            fail(path, "has no notes");
        for (int r = 0; r < repeat; ++r) {
            for (const Step& s : steps) {
                double b = at + r * patternBeats + s.pos;
                // Swing delays the off-beat eighths.
                double frac = std::fmod(s.pos, 1.0);
                // Judged by the position inside the pattern, so the track's own start does not
                // matter; the tolerance absorbs rounding in summed lengths. The greatest swing,
                // 0.5, delays by a quarter beat, or 0.125 s at tempo 120.
                if (swing > 0 && std::fabs(frac - 0.5) < 1e-6)
                    b += swing * 0.5;
                for (double fr : s.freqs) {
                    NoteEvent n;
                    n.instrument = inst;
                    n.time = b * beat;
                    n.freq = fr;
                    // The gate scales only how long the note sounds, not where the next one
                    // starts: half a beat with gate 0.9 at tempo 120 is held for 0.225 s. Above 1,
                    // notes overlap their successors.
                    n.dur = s.beats * gate * beat;
                    n.gain = gain * s.vel;
                    n.pan = pan;
                    add(n, path);
                }
            }
        }
    }

private:
    // The whole text has to be consumed, so "2x" fails rather than reading as 2. Zero is allowed
    // here; the caller refuses it for lengths.
    static double parseNumber(const std::string& s, const std::string& path)
    {
        char* end = nullptr;
        double d = std::strtod(s.c_str(), &end);
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d) || d < 0 || d > 1e4)
            fail(path, "bad number \"" + s + "\"");
        return d;
    }

    SoundDesc& _desc;
    const std::map<std::string, int>& _names;
    Rng _rng;
};

} // namespace

// Points envelopes must hold at least one point, which parsePoints() ensures. Times count from the
// start of the note, and noteDur is how long it is held.
double Envelope::value(double t, double noteDur) const
{
    switch (kind) {
    case Kind::None:
        return 0.0;
    case Kind::Adsr: {
        // Level while the note is held. The strict comparisons keep a zero attack or decay from
        // being divided by. The decay is quadratic: with sustain 0.5, halfway through it gives 0.5
        // + 0.5 * 0.25 = 0.625.
        auto held = [&](double x) {
            if (x < attack)
                return x / attack;
            x -= attack;
            if (x < decay) {
                double k = 1.0 - x / decay;
                return sustain + (1.0 - sustain) * k * k;
            }
            return sustain;
        };
        if (t < 0)
            return 0.0;
        if (t < noteDur)
            return held(t);
        double x = t - noteDur;
        if (x >= release)
            return 0.0;
        double k = 1.0 - x / release;
        // The release starts from the level actually reached, so a note let go during its attack
        // does not jump. With an attack of 0.1 s and a hold of 0.05 s it falls from 0.5, and is at
        // 0.125 halfway through the release.
        return held(noteDur) * k * k;
    }
    case Kind::Points: {
        double scale = relative ? noteDur : 1.0;
        if (t <= points.front().t * scale)
            return points.front().v;
        for (size_t i = 1; i < points.size(); ++i) {
            double t1 = points[i].t * scale;
            // The first later point beyond t ends the segment. Where two later points share a
            // time, neither is beyond it, so the value from that moment comes from the second one.
            if (t < t1) {
                double t0 = points[i - 1].t * scale;
                double v0 = points[i - 1].v, v1 = points[i].v;
                double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1.0;
                // A geometric path needs two positive ends; otherwise the segment is linear.
                // Halfway from 1 to 4 this gives 2, where the linear form gives 2.5.
                if (expCurve && v0 > 0 && v1 > 0)
                    return v0 * std::pow(v1 / v0, x);
                return v0 + (v1 - v0) * x;
            }
        }
        return points.back().v;
    }
    }
    return 0.0;
}

double Envelope::end(double noteDur) const
{
    switch (kind) {
    case Kind::None:
        return 0.0;
    case Kind::Adsr:
        return noteDur + release;
    case Kind::Points:
        return points.back().t * (relative ? noteDur : 1.0);
    }
    return 0.0;
}

double EffectDesc::tail() const
{
    switch (type) {
    // With time 0.25 and feedback 0.5, ln(0.0001) / ln(0.5) is about 13.3 repeats, so the tail is
    // 0.25 * 14.3, or about 3.6 s. Without feedback there is just the one echo.
    case EffectType::Echo: {
        if (feedback <= 0)
            return time;
        // Until the repeats are 80 dB down.
        return time * (1.0 + std::log(1e-4) / std::log(feedback));
    }
    case EffectType::Reverb:
        return predelay + Reverb::decayTime(room, SAMPLE_RATE) * 1.4;
    case EffectType::Filter:
        return 0.05;
    case EffectType::Limiter:
        return 0.01;
    case EffectType::Drive:
        return 0.0;
    }
    return 0.0;
}

// Accepts a letter in either case, any number of '#' or 'b', and a single octave digit with an
// optional minus. Only the first character is taken as the letter, so "bb3" is B flat 3.
double noteFrequency(std::string_view note)
{
    auto bad = [&]() -> double { throw DescError("bad note name \"" + std::string(note) + "\""); };
    if (note.empty())
        return bad();
    // Semitones above C, in the order of the letters from A.
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    char c = note[0];
    if (c >= 'a' && c <= 'g')
        c = char(c - 'a' + 'A');
    if (c < 'A' || c > 'G')
        return bad();
    int semis = steps[c - 'A'];
    size_t i = 1;
    while (i < note.size() && (note[i] == '#' || note[i] == 'b')) {
        semis += note[i] == '#' ? 1 : -1;
        ++i;
    }
    if (i >= note.size())
        return bad();
    bool neg = false;
    if (note[i] == '-') {
        neg = true;
        ++i;
    }
    // The octave must be the last character, so "A10" or trailing text is refused.
    if (i >= note.size() || i + 1 < note.size() || note[i] < '0' || note[i] > '9')
        return bad();
    int octave = (note[i] - '0') * (neg ? -1 : 1);
    // "A4" gives 12 * 5 + 9 = 69 and so 440 Hz. Accidentals are added after the octave, so "Cb4"
    // is 59, the same pitch as "B3".
    int midi = 12 * (octave + 1) + semis;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

SoundDesc parseSoundDesc(std::string_view jsonText, const std::string& name)
{
    json root;
    try {
        // The last two arguments make the parser throw on errors and skip comments in the text.
        root = json::parse(jsonText.begin(), jsonText.end(), nullptr, true, true);
    } catch (const json::parse_error& e) {
        throw DescError(name + ": not valid JSON: " + e.what());
    }
    Fields f(root, name);
    SoundDesc d;
    d.channels = f.integer("channels", 1, 1, 2);
    d.bitrate = f.integer("bitrate", 128, 32, 320);
    static const std::set<int> bitrates = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    if (!bitrates.count(d.bitrate))
        fail(f.at("bitrate"), "not an MP3 bit rate (32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320)");
    // Read with num() because the upper limit does not fit the int that integer() returns.
    d.seed = static_cast<uint64_t>(f.num("seed", 1, 0, 4294967295.0));
    d.tempo = f.num("tempo", 120, 10, 600);
    if (f.has("duration") && f.has("durationBeats"))
        fail(name, "give either duration or durationBeats, not both");
    d.duration = f.num("duration", 0, 0, MAX_DURATION);
    if (f.has("durationBeats"))
        d.duration = f.num("durationBeats", 0, 0, 1e6) * 60.0 / d.tempo;
    // Needed for durationBeats, whose own limit is in beats: 64 beats at tempo 120 are 32 s, but
    // 2000 beats would be 1000 s.
    if (d.duration > MAX_DURATION)
        fail(name, "longer than 600 s");
    d.loop = f.boolean("loop", false);
    if (d.loop && d.duration <= 0)
        fail(name, "a loop needs a duration");
    d.peakDb = f.num("peak", -1.0, -40, 0);
    d.loudness = f.num("loudness", -16.0, -60, 0);
    d.fadeOut = f.num("fadeOut", 0.005, 0, 10);

    std::map<std::string, int> names;
    const json* insts = f.get("instruments");
    if (!insts || !insts->is_object() || insts->empty())
        fail(name, "needs an object of instruments");
    // Notes refer to instruments by index, so this order must not change afterwards. With
    // nlohmann's default object type the keys come sorted, not in the order of the text.
    for (auto it = insts->begin(); it != insts->end(); ++it) {
        names[it.key()] = static_cast<int>(d.instruments.size());
        d.instruments.push_back(parseInstrument(it.key(), it.value(), name + ".instruments." + it.key()));
    }

    // Events are expanded before tracks, which fixes both the order of the notes and the order in
    // which jitter draws its random numbers.
    Expander ex(d, names);
    if (const json* ev = f.get("events")) {
        if (!ev->is_array())
            fail(f.at("events"), "expected a list");
        for (size_t i = 0; i < ev->size(); ++i)
            ex.event((*ev)[i], f.at("events") + "[" + std::to_string(i) + "]");
    }
    if (const json* tr = f.get("tracks")) {
        if (!tr->is_array())
            fail(f.at("tracks"), "expected a list");
        for (size_t i = 0; i < tr->size(); ++i)
            ex.track((*tr)[i], f.at("tracks") + "[" + std::to_string(i) + "]");
    }
    if (d.notes.empty())
        fail(name, "has no events and no tracks");
    if (const json* e = f.get("effects"))
        d.effects = parseEffects(*e, f.at("effects"));
    f.finish();

    // Mixing in the index gives notes of the same pitch and instrument different noise, while the
    // same description yields the same seeds again. Inserting an event shifts the index, and so
    // the seed, of all notes after it.
    for (size_t i = 0; i < d.notes.size(); ++i)
        d.notes[i].seed = splitMix(d.seed * 0x9E3779B97F4A7C15ULL + i + 1);
    return d;
}

} // namespace soundgen
