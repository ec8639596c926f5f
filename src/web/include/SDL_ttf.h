#pragma once
// The web build's text drawing: TrueType outlines rasterised by stb_truetype
// (src/web/platform/WebFont.cpp), with word wrap, line alignment and a
// synthetic bold as the desktop's renderer draws them.
#include <SDL.h>

typedef struct _TTF_Font TTF_Font;

extern "C" {
#define TTF_STYLE_NORMAL 0x00
#define TTF_STYLE_BOLD 0x01
#define TTF_WRAPPED_ALIGN_LEFT 0
#define TTF_WRAPPED_ALIGN_CENTER 1
#define TTF_WRAPPED_ALIGN_RIGHT 2
int TTF_Init(void);
int TTF_WasInit(void);
void TTF_Quit(void);
TTF_Font* TTF_OpenFont(const char* file, int ptsize);
void TTF_CloseFont(TTF_Font* f);
void TTF_SetFontStyle(TTF_Font* f, int style);
void TTF_SetFontWrappedAlign(TTF_Font* f, int align);
int TTF_FontLineSkip(const TTF_Font* f);
int TTF_SizeUTF8(TTF_Font* f, const char* text, int* w, int* h);
// A surface (ARGB8888) of the text in colour fg, wrapped at wrapLength pixels
// (0: only at line breaks).
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* f, const char* text, SDL_Color fg, Uint32 wrapLength);
#define TTF_GetError SDL_GetError
}
