// The web platform's sound device (in progress): no device yet, so the
// engine's mixer keeps every sound's time and plays it silently.
#include <SDL_mixer.h>

extern "C" {
int Mix_Init(int flags) { return flags; }
void Mix_Quit(void) {}
int Mix_OpenAudio(int, Uint16, int, int) { return SDL_SetError("no sound device in the page yet"); }
void Mix_CloseAudio(void) {}
int Mix_QuerySpec(int*, Uint16*, int*) { return 0; }
int Mix_AllocateChannels(int n) { return n; }
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    if (freesrc) SDL_RWclose(src);
    SDL_SetError("no sound device");
    return nullptr;
}
Mix_Chunk* Mix_QuickLoad_RAW(Uint8*, Uint32) { return nullptr; }
void Mix_FreeChunk(Mix_Chunk*) {}
int Mix_PlayChannel(int, Mix_Chunk*, int) { return -1; }
int Mix_HaltChannel(int) { return 0; }
int Mix_Volume(int, int) { return 0; }
int Mix_Playing(int) { return 0; }
}
