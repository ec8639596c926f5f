#pragma once
// The web build's sound device: the part of SDL_mixer's interface that the
// engine's mixer calls, played through Web Audio (src/web/platform/WebAudio.cpp).
// A chunk's samples live in the browser, decoded there from the MP3 bytes;
// its abuf/alen name a range of sample bytes (alen = frames × 4 at 44.1 kHz
// stereo 16-bit) that is never read, only offset into for a start position.
#include <SDL.h>

extern "C" {
struct Mix_Chunk {
    int allocated;
    Uint8* abuf;
    Uint32 alen;
    Uint8 volume;
};
#define MIX_INIT_MP3 0x8
#define MIX_MAX_VOLUME 128
int Mix_Init(int flags);
void Mix_Quit(void);
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize);
void Mix_CloseAudio(void);
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels);
int Mix_AllocateChannels(int numchans);
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc);
Mix_Chunk* Mix_QuickLoad_RAW(Uint8* mem, Uint32 len);
void Mix_FreeChunk(Mix_Chunk* chunk);
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops);
int Mix_HaltChannel(int channel);
int Mix_Volume(int channel, int volume);
int Mix_Playing(int channel);
#define Mix_GetError SDL_GetError
}
