/*
 * Turns MP3 bytes into sounds and plays them, on an SDL_mixer device or as silent channels that
 * only count time. SoundMixer is a thin shell over SoundMixerCore, which channel handles point to
 * weakly so that they can outlive it. play() puts a channel into `active` and, with a device,
 * tries to give it a slot; update() moves time on, takes ended channels out and then runs their
 * callbacks. A channel that gets no slot keeps -1 and is timed like a headless one, so its
 * completion still comes. shutdown() ends all channels and leaves the core closed for good.
 */
#include "engine/audio/SoundMixer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include <SDL.h>

#include "engine/audio/Mp3Info.h"
#include "engine/audio/SoundMixerCore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int DEVICE_RATE = 44100;
constexpr int DEVICE_CHANNELS = 2;
constexpr int DEVICE_BUFFER = 1024;  // frames, about 23 ms
constexpr int FIRST_SLOTS = 16;
constexpr int MAX_SLOTS = 256;       // beyond this further sounds play silently
// update() time is summed from 1/60 s steps; a channel whose end lies within
// this much of the elapsed time has ended (90 steps must make 1500 ms).
constexpr double TIME_EPSILON_MS = 1e-6;

// SDL_mixer's state is global: only one mixer may own the device at a time.
bool g_deviceTaken = false;

std::string formatMs(double ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", ms);
    return buf;
}

// Every repetition starts again at startMs, so the skipped head is taken off each time: 1000 ms
// from 400, three times, lasts 1800 ms and not 2600.
double playTimeMs(double lengthMs, double startMs, int loops) {
    return (lengthMs - startMs) * loops;
}

}  // namespace

double clampVolume(double v) {
    if (!(v > 0)) return 0;  // NaN too
    return v < 1 ? v : 1;
}

// ---- SoundMixerCore ----

void SoundMixerCore::say(const std::string& line) const {
    if (log) {
        log(line);
    } else {
        logLine(line);
    }
}

std::shared_ptr<SoundChannel> SoundMixerCore::play(const std::shared_ptr<Sound>& sound, double startMs, int loops) {
    if (!sound) {
        say("sound: play called without a loaded sound");
        return nullptr;
    }
    const double start = startMs > 0 ? startMs : 0;  // negative or NaN: from the beginning
    // A start exactly at the end is refused too, and the negated test also turns away a NaN
    // length. What passes has a play time above zero.
    if (!(start < sound->lengthMs())) {
        say("sound: " + sound->name() + " cannot start at " + formatMs(startMs) + " ms, it is " +
            formatMs(sound->lengthMs()) + " ms long");
        return nullptr;
    }
    // The constructor is private and open to this class as a friend, which std::make_shared is
    // not; hence the plain new.
    std::shared_ptr<SoundChannel> c(new SoundChannel());
    c->_mixer = weak_from_this();
    c->_soundName = sound->name();
    c->_lengthMs = sound->lengthMs();
    c->_startMs = start;
    c->_loops = std::max(1, loops);
    // A failure in here is logged but does not fail the play: the slot stays -1 and the channel
    // runs silently on game time.
    if (device && sound->pcm()) startOnDevice(*c, sound->pcm());
    active.push_back(c);
    // The channel is already in `active`, so a listener that asks for the playing count finds it
    // included.
    if (playListener) {
        auto listener = playListener;  // the listener may replace itself
        listener(c->_soundName);
    }
    return c;
}

// Puts the channel on an SDL_mixer slot. Each early return leaves `_slot` at -1, which update()
// reads as silent playback. The format check matters because the samples are raw device frames: at
// another rate or frame size they would play at the wrong speed or as noise.
void SoundMixerCore::startOnDevice(SoundChannel& c, const std::shared_ptr<SoundPcm>& pcm) {
    if (!pcm->chunk || pcm->rate != rate || pcm->frameBytes != frameBytes) {
        say("sound: " + c._soundName + " was decoded for another device format; it plays silently");
        return;
    }
    auto chunk = std::make_shared<SoundChunk>();
    chunk->pcm = pcm;
    const Uint32 total = pcm->chunk->alen;
    // Rounded down to a whole frame before it becomes bytes, so that the tail never begins in the
    // middle of a sample or on the wrong channel. At 44100 Hz with 4-byte frames, 500 ms is frame
    // 22050, byte 88200.
    const uint64_t offset = uint64_t(c._startMs * rate / 1000.0) * uint64_t(frameBytes);
    if (offset >= total) return;  // play() has checked the length; rounding leaves nothing to hear
    if (offset > 0) {
        // This makes a chunk that points into the decoded samples without copying them;
        // `chunk->pcm` set above keeps them alive as long as the tail.
        chunk->tail = Mix_QuickLoad_RAW(pcm->chunk->abuf + offset, Uint32(total - offset));
        if (!chunk->tail) {
            say("sound: cannot start " + c._soundName + " at " + formatMs(c._startMs) + " ms: " + Mix_GetError() +
                "; it plays silently");
            return;
        }
    }
    const int slot = freeSlot();
    if (slot < 0) {
        say("sound: all " + std::to_string(slots.size()) + " channels are busy; " + c._soundName + " plays silently");
        return;
    }
    // The slot is set before the volume because applyVolume() needs it, and the volume before the
    // start so that the sound does not begin at the level the slot's last user left.
    c._slot = slot;
    applyVolume(c);
    // SDL_mixer counts the repeats after the first play, so three plays in all are passed as 2.
    if (Mix_PlayChannel(slot, chunk->get(), c._loops - 1) < 0) {
        say("sound: cannot play " + c._soundName + ": " + Mix_GetError() + "; it plays silently");
        c._slot = -1;
        return;
    }
    // Marked as taken only once the device has accepted the sound; a failed start leaves the slot
    // free for the next one.
    slots[std::size_t(slot)] = true;
    c._chunk = std::move(chunk);
}

// Answers the lowest free slot, or -1 when there is none. When all are taken it doubles the
// device's channels, 16 to 32 and on up to 256, and answers the first new one: with 16 busy, slot
// 16. `slots` grows to the number SDL_mixer really gave.
int SoundMixerCore::freeSlot() {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) return int(i);
    }
    const int have = int(slots.size());
    if (have >= MAX_SLOTS) return -1;
    const int got = Mix_AllocateChannels(std::min(MAX_SLOTS, std::max(FIRST_SLOTS, have * 2)));
    if (got <= have) return -1;
    slots.resize(std::size_t(got), false);
    return have;
}

// Takes a channel off the device; the samples are let go only after the halt.
void SoundMixerCore::release(SoundChannel& c) {
    if (c._slot >= 0) {
        if (device) Mix_HaltChannel(c._slot);
        if (std::size_t(c._slot) < slots.size()) slots[std::size_t(c._slot)] = false;
        c._slot = -1;
    }
    c._chunk.reset();
}

void SoundMixerCore::applyVolume(const SoundChannel& c) const {
    if (!device || c._slot < 0) return;
    // Both volumes lie in 0..1, so the result stays within SDL_mixer's 0..128: 0.5 with a master
    // of 0.5 gives 32.
    Mix_Volume(c._slot, int(std::lround(c._volume * master * MIX_MAX_VOLUME)));
}

void SoundMixerCore::setMaster(double v) {
    master = clampVolume(v);
    for (const auto& c : active) applyVolume(*c);
}

// The callback is moved out first and destroyed on return. Destroying it may free objects that
// call back into the mixer, and by then the channel is already stopped, off the device and out of
// `active`. On a channel that has already ended only the callback and the due flag are cleared,
// which is how a stop during update() cancels a pending completion.
void SoundMixerCore::stopChannel(SoundChannel& c) {
    auto keep = c.shared_from_this();  // `active` may hold the last reference
    auto callback = std::move(c._onComplete);
    c._onComplete = nullptr;
    c._completionDue = false;
    if (c._state == SoundChannel::State::Playing) {
        c._state = SoundChannel::State::Stopped;
        release(c);
        active.erase(std::remove(active.begin(), active.end(), keep), active.end());
    }
    // `callback` (and whatever it holds) goes only now, when no state is half-changed.
}

// Collects first and stops afterwards, because stopChannel() erases from `active` and would upset
// the loop over it.
void SoundMixerCore::stopWhere(const std::function<bool(const SoundChannel&)>& match) {
    std::vector<std::shared_ptr<SoundChannel>> hit;
    for (const auto& c : active) {
        if (match(*c)) hit.push_back(c);
    }
    for (const auto& c : hit) stopChannel(*c);
}

// Works in phases: advance and collect, settle the ended channels, then call back. Callbacks run
// over the local `done` list, so they are free to change `active` by playing or stopping sounds. A
// sound started in a callback gets its first time step in the next update.
void SoundMixerCore::update(double seconds) {
    if (closed) return;
    auto keep = shared_from_this();  // a callback may destroy the mixer
    // A negative or NaN step counts as no time, but channels on the device are still polled for
    // their end.
    const double stepMs = seconds > 0 ? seconds * 1000.0 : 0;

    std::vector<std::shared_ptr<SoundChannel>> done;
    for (const auto& c : active) {
        c->_elapsedMs += stepMs;
        // On the device the end is what SDL_mixer reports, and the elapsed time only feeds
        // positionMs(). Without a slot the elapsed time decides.
        const bool ended = c->_slot >= 0
                               ? Mix_Playing(c->_slot) == 0
                               : c->_elapsedMs + TIME_EPSILON_MS >= playTimeMs(c->_lengthMs, c->_startMs, c->_loops);
        if (ended) done.push_back(c);
    }
    if (done.empty()) return;
    for (const auto& c : done) {
        c->_state = SoundChannel::State::Finished;
        c->_completionDue = true;
        release(*c);
    }
    active.erase(std::remove_if(active.begin(), active.end(),
                                [](const auto& c) { return c->_state != SoundChannel::State::Playing; }),
                 active.end());

    // Every channel has its final state before the first callback runs.
    for (const auto& c : done) {
        // A callback may have destroyed the mixer; the completions still waiting are then dropped.
        if (closed) break;
        if (!c->_completionDue) continue;  // stopped by an earlier callback
        c->_completionDue = false;
        auto callback = std::move(c->_onComplete);
        c->_onComplete = nullptr;
        if (callback) callback();
    }
    // Clears what the loop left behind when it broke off, so that no ended channel goes on holding
    // objects its callback captured.
    for (const auto& c : done) {
        c->_completionDue = false;
        c->_onComplete = nullptr;
    }
}

// The list is moved out before anything is touched, and the callbacks are dropped last, after
// `closed` is set. If destroying one calls stop() on a channel, that call takes the path for a
// mixer that is gone and does not reach the closed device.
void SoundMixerCore::shutdown() {
    if (closed) return;
    auto list = std::move(active);
    active.clear();
    for (const auto& c : list) {
        c->_state = SoundChannel::State::Stopped;
        c->_completionDue = false;
        release(*c);
    }
    if (device) {
        // -1 halts every channel.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = false;
        g_deviceTaken = false;
    }
    closed = true;
    playListener = nullptr;
    for (const auto& c : list) c->_onComplete = nullptr;
}

// ---- SoundMixer ----

std::unique_ptr<SoundMixer> SoundMixer::createHeadless(LogFn log) {
    auto core = std::make_shared<SoundMixerCore>();
    core->log = std::move(log);
    return std::unique_ptr<SoundMixer>(new SoundMixer(std::move(core)));
}

// Each failure undoes the steps already taken, in reverse order, and hands back the mixer with
// `device` still false, so the caller gets a working silent mixer and never null.
std::unique_ptr<SoundMixer> SoundMixer::createSdl(LogFn log) {
    auto mixer = createHeadless(std::move(log));
    SoundMixerCore& core = *mixer->_core;
    if (g_deviceTaken) {
        core.say("sound: the audio device is already in use by another mixer; this one is silent");
        return mixer;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        core.say(std::string("sound: no audio (") + SDL_GetError() + "); sounds play silently");
        return mixer;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        core.say(std::string("sound: no MP3 decoder (") + Mix_GetError() + "); sounds play silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return mixer;
    }
    if (Mix_OpenAudio(DEVICE_RATE, AUDIO_S16SYS, DEVICE_CHANNELS, DEVICE_BUFFER) != 0) {
        core.say(std::string("sound: cannot open the audio device (") + Mix_GetError() + "); sounds play silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return mixer;
    }
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    core.rate = rate;
    // Taken from what the device really opened with, not from what was asked for. For 16-bit
    // stereo this is 16 / 8 * 2 = 4 bytes.
    core.frameBytes = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    core.device = rate > 0 && core.frameBytes > 0;
    g_deviceTaken = true;
    if (!core.device) {
        core.say("sound: the audio device reports no usable format; sounds play silently");
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_deviceTaken = false;
        return mixer;
    }
    core.slots.assign(std::size_t(Mix_AllocateChannels(FIRST_SLOTS)), false);
    return mixer;
}

// Handles and a running update() can hold the core longer than the mixer lives, so the device is
// closed here rather than left to the core's end.
SoundMixer::~SoundMixer() { _core->shutdown(); }

bool SoundMixer::hasDevice() const { return _core->device; }

std::shared_ptr<Sound> SoundMixer::load(const std::string& name, const std::vector<uint8_t>& mp3Bytes) {
    std::string why;
    auto sound = decode(name, mp3Bytes, why);
    if (!sound) _core->say("sound: " + why);
    return sound;
}

// Without a device only the frame headers are scanned, for the length. With one, SDL_mixer decodes
// the whole file into the device's format and the length is counted from the frames that came out.
std::shared_ptr<Sound> SoundMixer::decode(const std::string& name, const std::vector<uint8_t>& mp3Bytes,
                                          std::string& why) const {
    const SoundMixerCore& core = *_core;
    if (mp3Bytes.empty()) {
        why = "cannot load " + name + ": no data";
        return nullptr;
    }
    if (!core.device) {
        std::string scan;
        const auto info = Mp3Info::scan(mp3Bytes.data(), mp3Bytes.size(), &scan);
        if (!info) {
            why = "cannot load " + name + ": " + scan;
            return nullptr;
        }
        return std::make_shared<Sound>(name, info->durationMs);
    }
    // SDL_RWFromConstMem takes the size as an int.
    if (mp3Bytes.size() > std::size_t(INT_MAX)) {
        why = "cannot load " + name + ": file too large";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(mp3Bytes.data(), int(mp3Bytes.size()));
    // The 1 makes SDL_mixer close `rw` itself, also when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        why = "cannot decode " + name + ": " + Mix_GetError();
        return nullptr;
    }
    auto pcm = std::make_shared<SoundPcm>();
    // The SoundPcm owns the chunk from here on, so the early return below frees it.
    pcm->chunk = chunk;
    pcm->rate = core.rate;
    pcm->frameBytes = core.frameBytes;
    const uint64_t frames = chunk->alen / uint64_t(core.frameBytes);
    if (frames == 0) {
        why = "cannot load " + name + ": it decodes to no samples";
        return nullptr;
    }
    return std::make_shared<Sound>(name, double(frames) * 1000.0 / double(core.rate), std::move(pcm));
}

std::shared_ptr<SoundChannel> SoundMixer::play(const std::shared_ptr<Sound>& sound, double startMs, int loops) {
    return _core->play(sound, startMs, loops);
}

void SoundMixer::stopAll() {
    _core->stopWhere([](const SoundChannel&) { return true; });
}

void SoundMixer::setMasterVolume(double v) { _core->setMaster(v); }

double SoundMixer::masterVolume() const { return _core->master; }

void SoundMixer::update(double seconds) { _core->update(seconds); }

std::size_t SoundMixer::playingCount() const { return _core->active.size(); }

void SoundMixer::setPlayListener(std::function<void(const std::string&)> f) { _core->playListener = std::move(f); }

void SoundMixer::unload(const std::string& name) {
    _core->stopWhere([&name](const SoundChannel& c) { return c.soundName() == name; });
}

}  // namespace engine
