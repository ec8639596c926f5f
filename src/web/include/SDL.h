/*
 * Declares the calls and plain data for drawing, input and sensors, with C linkage and SDL2's own
 * constant values. Pictures go from encoded bytes in an SDL_RWops to an SDL_Surface, then through
 * SDL_CreateTextureFromSurface to a texture that the renderer draws and SDL_RenderPresent shows.
 * Input arrives as SDL_Event values from SDL_PollEvent. Windows, renderers, textures and sensors
 * are opaque handles, which callers give back to the matching destroy or close call.
 */
#pragma once
// The web build's platform interface: the part of SDL2's interface that the
// engine and the application call, implemented on WebGL, the page's events
// and memory surfaces (src/web/platform). Only what the game uses is here;
// the types keep SDL2's field names so the desktop sources compile unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using Uint8 = std::uint8_t;
using Sint16 = std::int16_t;
using Uint16 = std::uint16_t;
using Sint32 = std::int32_t;
using Uint32 = std::uint32_t;
using Sint64 = std::int64_t;
using Uint64 = std::uint64_t;
using SDL_bool = int;
#define SDL_FALSE 0
#define SDL_TRUE 1

#define SDL_arraysize(a) (sizeof(a) / sizeof((a)[0]))
#define SDL_getenv std::getenv

extern "C" {

// ---- errors, start-up, hints
const char* SDL_GetError(void);
int SDL_SetError(const char* fmt, ...);

#define SDL_INIT_TIMER 0x01u
#define SDL_INIT_AUDIO 0x10u
#define SDL_INIT_VIDEO 0x20u
#define SDL_INIT_GAMECONTROLLER 0x2000u
#define SDL_INIT_EVENTS 0x4000u
#define SDL_INIT_SENSOR 0x8000u
int SDL_Init(Uint32 flags);
int SDL_InitSubSystem(Uint32 flags);
void SDL_QuitSubSystem(Uint32 flags);
Uint32 SDL_WasInit(Uint32 flags);
void SDL_Quit(void);

#define SDL_HINT_RENDER_SCALE_QUALITY "SDL_RENDER_SCALE_QUALITY"
#define SDL_HINT_TOUCH_MOUSE_EVENTS "SDL_TOUCH_MOUSE_EVENTS"
#define SDL_HINT_MOUSE_TOUCH_EVENTS "SDL_MOUSE_TOUCH_EVENTS"
#define SDL_HINT_FRAMEBUFFER_ACCELERATION "SDL_FRAMEBUFFER_ACCELERATION"
// The page's video driver is "web"; there are no threads, so nothing per thread to clean up.
const char* SDL_GetCurrentVideoDriver(void);
void SDL_TLSCleanup(void);
SDL_bool SDL_SetHint(const char* name, const char* value);

// ---- rectangles
struct SDL_Point {
    int x, y;
};
struct SDL_Rect {
    int x, y, w, h;
};
struct SDL_FRect {
    float x, y, w, h;
};
struct SDL_FPoint {
    float x, y;
};
SDL_bool SDL_HasIntersection(const SDL_Rect* a, const SDL_Rect* b);
SDL_bool SDL_IntersectRect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result);
void SDL_UnionRect(const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result);

// ---- pixels and surfaces
struct SDL_Color {
    Uint8 r, g, b, a;
};
// Pixel formats by their 32-bit word layout (little-endian memory order
// noted): ARGB8888 is B,G,R,A in memory, ABGR8888 (= RGBA32) is R,G,B,A.
#define SDL_PIXELFORMAT_UNKNOWN 0u
// The low byte is the bytes per pixel and the byte above it the bits: RGB24 ends in 0x1803, 3
// bytes and 24 bits, the 32-bit formats in 0x2004.
#define SDL_PIXELFORMAT_RGB24 0x17101803u
#define SDL_PIXELFORMAT_ARGB8888 0x16362004u
#define SDL_PIXELFORMAT_ABGR8888 0x16762004u
#define SDL_PIXELFORMAT_RGBA32 SDL_PIXELFORMAT_ABGR8888
#define SDL_ISPIXELFORMAT_INDEXED(f) 0

// A channel's loss is 8 minus its bit count, and a component packs as (value >> loss) << shift:
// red 0x12 in ARGB8888, with loss 0 and shift 16, becomes 0x00120000.
struct SDL_PixelFormat {
    Uint32 format;
    void* palette;
    Uint8 BitsPerPixel;
    Uint8 BytesPerPixel;
    Uint32 Rmask, Gmask, Bmask, Amask;
    Uint8 Rloss, Gloss, Bloss, Aloss;
    Uint8 Rshift, Gshift, Bshift, Ashift;
};

struct SDL_Surface {
    Uint32 flags;
    SDL_PixelFormat* format;
    int w, h;
    // Bytes from one row to the next, which may exceed w times the pixel size. Pixel (x, y) starts
    // at y * pitch + x * BytesPerPixel: with a pitch of 48 and 4 bytes a pixel, (2, 3) is at 152.
    int pitch;
    void* pixels;
    void* userdata;
    int locked;
    bool ownsPixels;  // the web surfaces' own: false for ...WithFormatFrom
    int blendMode;    // how SDL_BlitSurface puts it down: an SDL_BlendMode, blending by default
};
// Constantly false, so callers that lock only when this asks for it go straight to the pixels.
#define SDL_MUSTLOCK(s) 0
SDL_Surface* SDL_CreateRGBSurfaceWithFormat(Uint32 flags, int w, int h, int depth, Uint32 format);
// The surface borrows the caller's pixels (ownsPixels is false), so that memory must outlive it
// and stays the caller's to free.
SDL_Surface* SDL_CreateRGBSurfaceWithFormatFrom(void* pixels, int w, int h, int depth, int pitch, Uint32 format);
void SDL_FreeSurface(SDL_Surface* s);
int SDL_LockSurface(SDL_Surface* s);
void SDL_UnlockSurface(SDL_Surface* s);
SDL_bool SDL_HasColorKey(SDL_Surface* s);
Uint32 SDL_MapRGBA(const SDL_PixelFormat* format, Uint8 r, Uint8 g, Uint8 b, Uint8 a);

// ---- memory streams (read-only, for decoders)
struct SDL_RWops {
    const Uint8* data;
    std::size_t size;
};
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size);
void SDL_RWclose(SDL_RWops* rw);

// ---- window
struct SDL_Window;
#define SDL_WINDOWPOS_CENTERED 0x2FFF0000
#define SDL_WINDOW_FULLSCREEN 0x1u
#define SDL_WINDOW_RESIZABLE 0x20u
// Contains the plain fullscreen bit, 0x1001 in all. Masking with SDL_WINDOW_FULLSCREEN therefore
// catches both modes; telling this one apart needs a comparison with the full value.
#define SDL_WINDOW_FULLSCREEN_DESKTOP (SDL_WINDOW_FULLSCREEN | 0x1000u)
#define SDL_WINDOW_ALLOW_HIGHDPI 0x2000u
SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags);
void SDL_DestroyWindow(SDL_Window* w);
void SDL_SetWindowIcon(SDL_Window* w, SDL_Surface* icon);
Uint32 SDL_GetWindowFlags(SDL_Window* w);
int SDL_SetWindowFullscreen(SDL_Window* w, Uint32 flags);
int SDL_SetClipboardText(const char* text);

// ---- renderer
struct SDL_Renderer;
struct SDL_Texture;
enum SDL_BlendMode { SDL_BLENDMODE_NONE = 0, SDL_BLENDMODE_BLEND = 1, SDL_BLENDMODE_ADD = 2, SDL_BLENDMODE_MOD = 4 };
// Blits between 32-bit surfaces of the same format: a copy, or straight-alpha blending.
int SDL_SetSurfaceBlendMode(SDL_Surface* s, SDL_BlendMode mode);
int SDL_BlitSurface(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect);
enum SDL_ScaleMode { SDL_ScaleModeNearest, SDL_ScaleModeLinear, SDL_ScaleModeBest };
#define SDL_RENDERER_SOFTWARE 0x1u
#define SDL_RENDERER_ACCELERATED 0x2u
#define SDL_RENDERER_PRESENTVSYNC 0x4u
#define SDL_RENDERER_TARGETTEXTURE 0x8u
#define SDL_TEXTUREACCESS_STATIC 0
#define SDL_TEXTUREACCESS_TARGET 2
struct SDL_RendererInfo {
    const char* name;
    Uint32 flags;
    Uint32 num_texture_formats;
    Uint32 texture_formats[16];
    int max_texture_width, max_texture_height;
};
// Positions are in target pixels, but tex_coord runs from 0 to 1 across the texture: the middle of
// a 256 by 128 picture is (0.5, 0.5), not (128, 64).
struct SDL_Vertex {
    SDL_FPoint position;
    SDL_Color color;
    SDL_FPoint tex_coord;
};
SDL_Renderer* SDL_CreateRenderer(SDL_Window* w, int index, Uint32 flags);
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* target);
void SDL_DestroyRenderer(SDL_Renderer* r);
int SDL_GetRendererInfo(SDL_Renderer* r, SDL_RendererInfo* info);
int SDL_GetRendererOutputSize(SDL_Renderer* r, int* w, int* h);
SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h);
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s);
void SDL_DestroyTexture(SDL_Texture* t);
int SDL_QueryTexture(SDL_Texture* t, Uint32* format, int* access, int* w, int* h);
int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode);
int SDL_GetTextureBlendMode(SDL_Texture* t, SDL_BlendMode* mode);
int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode);
int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b);
int SDL_GetTextureColorMod(SDL_Texture* t, Uint8* r, Uint8* g, Uint8* b);
int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a);
int SDL_GetTextureAlphaMod(SDL_Texture* t, Uint8* a);
int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t);
SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* r);
int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect);
int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 g, Uint8 b, Uint8 a);
int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode);
int SDL_GetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode* mode);
int SDL_RenderClear(SDL_Renderer* r);
int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect);
int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect);
int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst);
// Indices are taken three at a time, one triangle each, so ni is a multiple of 3 and each index
// must be below nv. A rectangle needs 4 vertices and 6 indices, such as 0, 1, 2, 0, 2, 3.
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* indices, int ni);
int SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch);
void SDL_RenderPresent(SDL_Renderer* r);

// ---- sensors
struct SDL_Sensor;
using SDL_SensorID = Sint32;
enum SDL_SensorType { SDL_SENSOR_INVALID = -1, SDL_SENSOR_UNKNOWN, SDL_SENSOR_ACCEL, SDL_SENSOR_GYRO };
int SDL_NumSensors(void);
SDL_SensorType SDL_SensorGetDeviceType(int index);
SDL_Sensor* SDL_SensorOpen(int index);
void SDL_SensorClose(SDL_Sensor* s);
SDL_SensorID SDL_SensorGetInstanceID(SDL_Sensor* s);

// ---- events
using SDL_Keycode = Sint32;
using SDL_FingerID = Sint64;
using SDL_TouchID = Sint64;
#define SDLK_RETURN 13
#define SDLK_ESCAPE 27
// From here to the arrows a code is 0x40000000 or-ed with the key's scancode: F9, scancode 0x42,
// gives 0x40000042.
#define SDLK_KP_ENTER 0x40000058
#define SDLK_F9 0x40000042
#define SDLK_F11 0x40000044
#define SDLK_RIGHT 0x4000004F
#define SDLK_LEFT 0x40000050
#define SDLK_DOWN 0x40000051
#define SDLK_UP 0x40000052
#define SDL_BUTTON_LEFT 1
#define SDL_BUTTON_MIDDLE 2
#define SDL_BUTTON_RIGHT 3
// The largest Uint32, found in a mouse event's which when the event was made from a touch;
// comparing with it keeps one finger from being handled twice.
#define SDL_TOUCH_MOUSEID (static_cast<Uint32>(-1))

// Unnumbered names count on from the one above, so SDL_KEYUP is 0x301 and SDL_FINGERMOTION 0x702;
// an entry inserted in a group shifts the unnumbered ones after it.
enum SDL_EventType : Uint32 {
    SDL_QUIT = 0x100,
    SDL_WINDOWEVENT = 0x200,
    SDL_KEYDOWN = 0x300,
    SDL_KEYUP,
    SDL_MOUSEMOTION = 0x400,
    SDL_MOUSEBUTTONDOWN,
    SDL_MOUSEBUTTONUP,
    SDL_FINGERDOWN = 0x700,
    SDL_FINGERUP,
    SDL_FINGERMOTION,
    SDL_SENSORUPDATE = 0x1200,
    SDL_RENDER_TARGETS_RESET = 0x2000,
    SDL_RENDER_DEVICE_RESET,
};
enum SDL_WindowEventID : Uint8 {
    SDL_WINDOWEVENT_NONE,
    SDL_WINDOWEVENT_SHOWN,
    SDL_WINDOWEVENT_HIDDEN,
    SDL_WINDOWEVENT_EXPOSED,
    SDL_WINDOWEVENT_MOVED,
    SDL_WINDOWEVENT_RESIZED,
    SDL_WINDOWEVENT_SIZE_CHANGED,
    SDL_WINDOWEVENT_MINIMIZED,
    SDL_WINDOWEVENT_MAXIMIZED,
    SDL_WINDOWEVENT_RESTORED,
    SDL_WINDOWEVENT_ENTER,
    SDL_WINDOWEVENT_LEAVE,
    SDL_WINDOWEVENT_FOCUS_GAINED,
    SDL_WINDOWEVENT_FOCUS_LOST,
};
struct SDL_Keysym {
    Sint32 scancode;
    SDL_Keycode sym;
    Uint16 mod;
};
struct SDL_KeyboardEvent {
    Uint32 type, timestamp, windowID;
    Uint8 state, repeat;
    SDL_Keysym keysym;
};
struct SDL_MouseButtonEvent {
    Uint32 type, timestamp, windowID, which;
    Uint8 button, state, clicks;
    Sint32 x, y;
};
// In state a held button n sets bit n - 1: left and right together give 1 | 4 = 5.
struct SDL_MouseMotionEvent {
    Uint32 type, timestamp, windowID, which, state;
    Sint32 x, y, xrel, yrel;
};
struct SDL_TouchFingerEvent {
    Uint32 type, timestamp;
    SDL_TouchID touchId;
    SDL_FingerID fingerId;
    float x, y, dx, dy, pressure;  // x and y from 0 to 1 across the output
};
struct SDL_WindowEvent {
    Uint32 type, timestamp, windowID;
    Uint8 event;
    Sint32 data1, data2;
};
struct SDL_SensorEvent {
    Uint32 type, timestamp;
    Sint32 which;
    float data[6];  // an accelerometer's: m/s² along x, y, z, gravity included
};
// The member structs all start with the Uint32 type, so it can be read first to choose the valid
// member. The padding sets the size at 64 bytes, above the largest member, SDL_TouchFingerEvent at
// 48.
union SDL_Event {
    Uint32 type;
    SDL_KeyboardEvent key;
    SDL_MouseButtonEvent button;
    SDL_MouseMotionEvent motion;
    SDL_TouchFingerEvent tfinger;
    SDL_WindowEvent window;
    SDL_SensorEvent sensor;
    Uint8 padding[64];
};
int SDL_PollEvent(SDL_Event* e);
int SDL_PushEvent(SDL_Event* e);
int SDL_WaitEventTimeout(SDL_Event* e, int timeoutMs);

// ---- audio format (what the mixer is told the device plays)
#define AUDIO_S16SYS 0x8010
// The low byte of a format is its bits per sample: 0x8010 & 0xFF is 0x10, so 16 bits, or 4 bytes
// for a stereo frame.
#define SDL_AUDIO_BITSIZE(x) ((x) & 0xFF)

}  // extern "C"
