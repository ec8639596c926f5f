// The web platform's sound device: the mixer's channels played through Web
// Audio. The browser decodes each MP3 (decodeAudioData, asynchronous) and
// keeps its samples; a chunk here is a handle to them. Its length in sample
// bytes comes from a scan of the MP3's frames, as the desktop's decoder would
// give it, and its abuf names a range of that many bytes that is never read:
// the mixer only offsets into it to start a sound part-way (the range lies
// above the 2 GiB that WebAssembly memory may use, so it names no memory).
//
// The device opens muted until the page's first tap (the browsers' autoplay
// rule); a sound asked for before its decoding ends starts when it ends, at
// the position it would have reached.
#include <SDL_mixer.h>

#include <emscripten.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/Mp3Info.h"

namespace {

constexpr int RATE = 44100;
constexpr int FRAME_BYTES = 4;  // 16-bit stereo, as the desktop device plays
constexpr std::uintptr_t RANGE_BASE = 0x80000000u;
constexpr std::uintptr_t RANGE_END = 0xF0000000u;

struct ChunkInfo {
    int sound;              // the browser's decoded sound
    std::uint32_t offset;   // start, in sample bytes from the sound's beginning
};

std::map<Mix_Chunk*, ChunkInfo> gChunks;
std::uintptr_t gNextRange = RANGE_BASE;
int gNextSound = 1;
int gChannels = 0;
bool gOpen = false;
std::map<int, double> gVolume;  // by channel, 0..1; 1 until set

}  // namespace

EM_JS(int, web_audio_open, (), {
    if (!Module.mipoAudioContext) {
        var AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return 0;
        Module.mipoAudioContext = new AC();
        Module.mipoSounds = {};
        Module.mipoChannels = {};
        Module.mipoResumeAudio = function() {
            if (Module.mipoAudioContext.state !== "running") Module.mipoAudioContext.resume();
        };
    }
    return 1;
});

EM_JS(void, web_audio_close, (), {
    if (!Module.mipoAudioContext) return;
    for (var k in Module.mipoChannels) {
        var ch = Module.mipoChannels[k];
        if (ch.source) { try { ch.source.stop(); } catch (e) {} }
    }
    Module.mipoChannels = {};
    Module.mipoSounds = {};
});

EM_JS(void, web_audio_decode, (int id, const unsigned char* bytes, int size), {
    var ctx = Module.mipoAudioContext;
    var copy = HEAPU8.slice(bytes, bytes + size).buffer;
    var entry = { buffer: null, failed: false, waiting: [] };
    Module.mipoSounds[id] = entry;
    var done = function() {
        var w = entry.waiting;
        entry.waiting = [];
        for (var i = 0; i < w.length; ++i) w[i]();
    };
    ctx.decodeAudioData(copy, function(buf) { entry.buffer = buf; done(); },
                        function(err) { entry.failed = true; console.warn("sound: the browser cannot decode a sound: " + err); done(); });
});

EM_JS(void, web_audio_forget, (int id), { delete Module.mipoSounds[id]; });

EM_JS(void, web_audio_halt, (int channel), {
    var ch = Module.mipoChannels[channel];
    if (!ch) return;
    ch.playing = false;
    ch.token++;
    if (ch.source) { try { ch.source.stop(); } catch (e) {} ch.source = null; }
});

EM_JS(void, web_audio_play, (int channel, int id, double offsetSeconds, int loops, double volume), {
    var ctx = Module.mipoAudioContext;
    var ch = Module.mipoChannels[channel];
    if (!ch) {
        ch = { gain: ctx.createGain(), source: null, playing: false, token: 0 };
        ch.gain.connect(ctx.destination);
        Module.mipoChannels[channel] = ch;
    }
    if (ch.source) { try { ch.source.stop(); } catch (e) {} ch.source = null; }
    ch.gain.gain.value = volume;
    ch.playing = true;
    var token = ++ch.token;
    var asked = ctx.currentTime;
    var entry = Module.mipoSounds[id];
    var start = function() {
        if (ch.token !== token) return;
        if (!entry || !entry.buffer) { ch.playing = false; return; }
        var buf = entry.buffer;
        var tail = buf.duration - offsetSeconds;
        var total = loops < 0 ? Infinity : tail * (loops + 1);
        var late = ctx.currentTime - asked;  // waited for the decoding
        if (late >= total || tail <= 0) { ch.playing = false; return; }
        var s = ctx.createBufferSource();
        s.buffer = buf;
        s.connect(ch.gain);
        if (loops !== 0) {
            s.loop = true;
            s.loopStart = offsetSeconds;
            s.loopEnd = buf.duration;
        }
        s.onended = function() { if (ch.token === token) { ch.playing = false; ch.source = null; } };
        s.start(0, offsetSeconds + (late % tail));
        if (total !== Infinity) s.stop(ctx.currentTime + total - late);
        ch.source = s;
    };
    if (!entry || entry.failed) { ch.playing = false; return; }
    if (entry.buffer) start(); else entry.waiting.push(start);
});

EM_JS(void, web_audio_volume, (int channel, double volume), {
    var ch = Module.mipoChannels[channel];
    if (ch) ch.gain.gain.value = volume;
});

EM_JS(int, web_audio_playing, (int channel), {
    var ch = Module.mipoChannels[channel];
    return ch && ch.playing ? 1 : 0;
});

extern "C" {

int Mix_Init(int flags) { return flags; }
void Mix_Quit(void) {}

int Mix_OpenAudio(int, Uint16, int, int) {
    if (!web_audio_open()) return SDL_SetError("this browser has no Web Audio");
    gOpen = true;
    return 0;
}

void Mix_CloseAudio(void) {
    web_audio_close();
    gOpen = false;
    gChannels = 0;
    gVolume.clear();
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
    if (!gOpen) return 0;
    if (frequency) *frequency = RATE;
    if (format) *format = AUDIO_S16SYS;
    if (channels) *channels = 2;
    return 1;
}

int Mix_AllocateChannels(int n) {
    if (n >= 0) gChannels = n;
    return gChannels;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    Mix_Chunk* out = nullptr;
    std::string why;
    auto info = src ? engine::Mp3Info::scan(src->data, src->size, &why) : std::nullopt;
    if (!gOpen) {
        SDL_SetError("the sound device is closed");
    } else if (!info) {
        SDL_SetError("not an MP3 sound: %s", why.c_str());
    } else {
        auto bytes = static_cast<std::uint64_t>(info->durationMs * RATE / 1000.0) * FRAME_BYTES;
        if (gChunks.empty()) gNextRange = RANGE_BASE;  // every earlier range is let go
        if (bytes == 0 || bytes > 0x7fffffffu || gNextRange + bytes >= RANGE_END) {
            SDL_SetError("the sound is too long for the device");
        } else {
            out = new Mix_Chunk{1, reinterpret_cast<Uint8*>(gNextRange), static_cast<Uint32>(bytes), MIX_MAX_VOLUME};
            gNextRange += (bytes + 4095) & ~std::uintptr_t{4095};
            int id = gNextSound++;
            gChunks[out] = {id, 0};
            web_audio_decode(id, src->data, static_cast<int>(src->size));
        }
    }
    if (freesrc && src) SDL_RWclose(src);
    return out;
}

Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len) {
    auto at = reinterpret_cast<std::uintptr_t>(mem);
    for (auto& [chunk, info] : gChunks) {
        auto base = reinterpret_cast<std::uintptr_t>(chunk->abuf);
        if (info.offset == 0 && at >= base && at < base + chunk->alen) {
            auto* tail = new Mix_Chunk{0, mem, len, MIX_MAX_VOLUME};
            gChunks[tail] = {info.sound, static_cast<std::uint32_t>(at - base)};
            return tail;
        }
    }
    SDL_SetError("no sound holds those samples");
    return nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) {
    if (!chunk) return;
    auto it = gChunks.find(chunk);
    if (it != gChunks.end()) {
        // The decoded samples go with the whole sound, not with a tail of it.
        if (chunk->allocated) web_audio_forget(it->second.sound);
        gChunks.erase(it);
    }
    delete chunk;
}

int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
    auto it = gChunks.find(chunk);
    if (!gOpen || it == gChunks.end() || channel < 0 || channel >= gChannels)
        return SDL_SetError("cannot play on channel %d", channel);
    double offset = static_cast<double>(it->second.offset / FRAME_BYTES) / RATE;
    auto v = gVolume.find(channel);
    web_audio_play(channel, it->second.sound, offset, loops, v == gVolume.end() ? 1.0 : v->second);
    return channel;
}

int Mix_HaltChannel(int channel) {
    if (channel < 0) {
        for (int i = 0; i < gChannels; ++i) web_audio_halt(i);
    } else {
        web_audio_halt(channel);
    }
    return 0;
}

int Mix_Volume(int channel, int volume) {
    if (channel < 0) return MIX_MAX_VOLUME;
    auto it = gVolume.find(channel);
    int previous = it == gVolume.end() ? MIX_MAX_VOLUME : static_cast<int>(it->second * MIX_MAX_VOLUME + 0.5);
    if (volume >= 0) {
        double v = volume > MIX_MAX_VOLUME ? 1.0 : volume / static_cast<double>(MIX_MAX_VOLUME);
        gVolume[channel] = v;
        web_audio_volume(channel, v);
    }
    return previous;
}

int Mix_Playing(int channel) { return channel >= 0 && web_audio_playing(channel); }

}  // extern "C"
