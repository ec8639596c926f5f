#pragma once
// The web build's picture decoding: PNG and JPEG through stb_image, PNG
// writing through stb_image_write (src/web/platform/WebImage.cpp).
#include <SDL.h>

extern "C" {
#define IMG_INIT_JPG 0x1
#define IMG_INIT_PNG 0x2
int IMG_Init(int flags);
void IMG_Quit(void);
// Decodes to RGBA32 (or RGB24 for pictures without alpha); closes rw when freesrc.
SDL_Surface* IMG_Load_RW(SDL_RWops* rw, int freesrc);
SDL_Surface* IMG_Load(const char* file);
int IMG_SavePNG(SDL_Surface* s, const char* file);
#define IMG_GetError SDL_GetError
}
