// The web platform's renderer: textured, tinted triangles on WebGL, with the
// blend modes, clip rectangle (scissor) and render-target textures
// (framebuffers) the engine uses. Textures keep straight (not premultiplied)
// alpha and blend as the desktop's renderer does: colour by source alpha,
// alpha by "over".
//
// Coordinates are output pixels, y down. The page's canvas has its origin at
// the bottom, so drawing there flips y; drawing into a render target does not,
// so that a target's row 0 is its top row, as in an uploaded picture.
#include <SDL.h>

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <string>
#include <vector>

// Owns its GL objects until SDL_DestroyTexture. A nonzero fbo marks a texture that
// SDL_SetRenderTarget accepts. The r, g, b, a bytes are not baked into the pixels:
// SDL_RenderGeometry sends them as the uTint uniform at each draw, so changing them costs no
// upload.
struct SDL_Texture {
    GLuint tex = 0;
    GLuint fbo = 0;  // render targets only
    int w = 0, h = 0;
    Uint32 format = SDL_PIXELFORMAT_ABGR8888;
    int access = SDL_TEXTUREACCESS_STATIC;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// Mirrors the GL state that the drawing calls depend on. After a change to target, run
// applyTarget, and after a change to clipOn or clip, run applyClip; the fields alone change
// nothing on screen. The draw colour and drawBlend are read when something is drawn or cleared.
struct SDL_Renderer {
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    GLuint program = 0, vbo = 0, ibo = 0, white = 0;
    GLint uScale = -1, uOffset = -1, uSampler = -1, uTint = -1;
    SDL_Texture* target = nullptr;
    bool clipOn = false;
    SDL_Rect clip{};
    Uint8 dr = 0, dg = 0, db = 0, da = 255;
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    // The last mode handed to GL. It starts at a value no case in applyBlend names, so the first
    // draw sets the blend state whatever its mode is.
    SDL_BlendMode applied = static_cast<SDL_BlendMode>(-1);
    // Scratch storage for SDL_RenderGeometry, kept between draws so that its capacity is reused.
    std::vector<GLushort> shortIndices;
    std::vector<SDL_Vertex> expanded;
};

namespace {

// Set only once SDL_CreateRenderer has fully succeeded, and kept through SDL_DestroyRenderer so
// that a later create gets the same object back.
SDL_Renderer* gRenderer = nullptr;  // the page has one canvas and one context

// Maps a pixel position to clip space with one scale and one offset; applyTarget chooses both, so
// the y flip lives there and not in the vertex data.
const char* VERTEX_SHADER = R"(
attribute vec2 aPos;
attribute vec4 aColor;
attribute vec2 aUv;
uniform vec2 uScale;
uniform vec2 uOffset;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = vec4(aPos * uScale + uOffset, 0.0, 1.0);
})";

// The three factors multiply per channel, alpha included. Colour is not multiplied by alpha here,
// because the blend factors in applyBlend do that; doing it in both places would darken
// translucent edges.
const char* FRAGMENT_SHADER = R"(
precision mediump float;
uniform sampler2D uSampler;
uniform vec4 uTint;
varying vec4 vColor;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uSampler, vUv) * vColor * uTint;
})";

// Returns 0 on failure, with the compiler's log left in the SDL error text and the shader object
// already deleted.
GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        SDL_SetError("shader: %s", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Gives the size of whatever is being drawn into now: the render target if one is set, else the
// canvas. The flips in applyTarget, applyClip and SDL_RenderReadPixels all rest on this height.
void outputSize(const SDL_Renderer* r, int& w, int& h) {
    if (r->target) {
        w = r->target->w;
        h = r->target->h;
        return;
    }
    emscripten_get_canvas_element_size("#canvas", &w, &h);
}

// Binds the framebuffer and sets viewport and pixel mapping together, since all three depend on
// the target. On an 800x600 canvas the scale is (0.0025, -0.00333) and the offset (-1, 1), so y 0
// lands at +1, the top, and y 600 at -1. In a target y 0 lands at -1, which is the texture's row
// 0.
void applyTarget(SDL_Renderer* r) {
    int w, h;
    outputSize(r, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, r->target ? r->target->fbo : 0);
    glViewport(0, 0, w, h);
    // glUniform calls act on the program in use, so it must be selected before the two below.
    glUseProgram(r->program);
    // Pixels (y down) to clip space; the canvas flips y, a target does not.
    float sy = r->target ? 2.0f / static_cast<float>(h) : -2.0f / static_cast<float>(h);
    glUniform2f(r->uScale, 2.0f / static_cast<float>(w), sy);
    glUniform2f(r->uOffset, -1.0f, r->target ? -1.0f : 1.0f);
}

void applyClip(SDL_Renderer* r) {
    if (!r->clipOn) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    int w, h;
    outputSize(r, w, h);
    glEnable(GL_SCISSOR_TEST);
    // GL measures the scissor box from the bottom edge of the canvas. With a canvas 600 high, a
    // clip at y 10 and 20 high starts at 600 - 10 - 20 = 570. A target is drawn unflipped, so its
    // y passes through.
    int y = r->target ? r->clip.y : h - r->clip.y - r->clip.h;
    // GL rejects a negative width or height and would keep the old box; clamped to zero, such a
    // clip hides everything.
    glScissor(r->clip.x, y, std::max(0, r->clip.w), std::max(0, r->clip.h));
}

// Skips the GL calls when the mode is already in force. This holds only while every blend change
// goes through here; a glEnable or glBlendFunc elsewhere would make the applied field stale.
void applyBlend(SDL_Renderer* r, SDL_BlendMode mode) {
    if (r->applied == mode) return;
    r->applied = mode;
    switch (mode) {
    case SDL_BLENDMODE_NONE: glDisable(GL_BLEND); break;
    case SDL_BLENDMODE_ADD:
        glEnable(GL_BLEND);
        // Adds source colour scaled by its alpha and keeps the destination's alpha. A source of
        // 200 at alpha 128 over 50 gives about 150.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case SDL_BLENDMODE_MOD:
        glEnable(GL_BLEND);
        // Multiplies destination colour by source colour and ignores source alpha: 100 under a
        // source of 128 becomes about 50. Destination alpha is kept.
        glBlendFuncSeparate(GL_ZERO, GL_SRC_COLOR, GL_ZERO, GL_ONE);
        break;
    // Takes SDL_BLENDMODE_BLEND and any mode not listed above.
    default:
        glEnable(GL_BLEND);
        // Alpha needs its own source factor of one. Half-transparent over opaque then gives 0.5 +
        // 1 * 0.5 = 1; with the colour factors it would give 0.25 + 0.5 = 0.75 and leave holes in
        // an opaque target.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// RGBA bytes, rows top first, of a surface in any of the web formats.
std::vector<Uint8> rgbaOf(const SDL_Surface* s) {
    std::vector<Uint8> out(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    for (int y = 0; y < s->h; ++y) {
        // Steps by pitch, not by width, because surface rows may carry padding; the output rows
        // are packed tight.
        const Uint8* row = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
        Uint8* o = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w) * 4;
        switch (s->format->format) {
        case SDL_PIXELFORMAT_ABGR8888: std::copy(row, row + s->w * 4, o); break;
        // The packed value is stored low byte first, so memory holds blue, green, red, alpha, and
        // red and blue change places.
        case SDL_PIXELFORMAT_ARGB8888:
            for (int x = 0; x < s->w; ++x, row += 4, o += 4) {
                o[0] = row[2];
                o[1] = row[1];
                o[2] = row[0];
                o[3] = row[3];
            }
            break;
        default:  // RGB24
            for (int x = 0; x < s->w; ++x, row += 3, o += 4) {
                o[0] = row[0];
                o[1] = row[1];
                o[2] = row[2];
                o[3] = 255;
            }
            break;
        }
    }
    return out;
}

// Creates RGBA storage and leaves the texture bound. A null rgba allocates without uploading, as
// SDL_CreateTexture does; otherwise it must point to w * h * 4 bytes with no gaps between rows.
GLuint newTexture(int w, int h, const void* rgba) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // The default minifying filter expects mipmaps, and none are made, so a plain filter is
    // required for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // WebGL 1 samples textures whose sides are not powers of two only when they clamp at the
    // edges; with the default repeat they would read as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return t;
}

bool contextLost(const SDL_Renderer* r) { return emscripten_is_webgl_context_lost(r->context); }

}  // namespace

extern "C" {

// Ignores its arguments and returns the existing renderer on any call after the first success.
// Otherwise it makes the context, builds the program and fills in the fixed state; each failure
// returns null with an error text set.
SDL_Renderer* SDL_CreateRenderer(SDL_Window*, int, Uint32) {
    if (gRenderer) return gRenderer;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // An opaque canvas keeps the page behind it from showing through where drawing leaves alpha
    // below one.
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // Kept after presenting, so a frame that changes nothing need not be drawn again.
    attrs.preserveDrawingBuffer = EM_TRUE;
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
    if (ctx <= 0) {
        SDL_SetError("no WebGL context on the page's canvas");
        return nullptr;
    }
    // GL calls go to the current context, so this must come before the shaders are compiled.
    emscripten_webgl_make_context_current(ctx);
    GLuint vs = compile(GL_VERTEX_SHADER, VERTEX_SHADER), fs = compile(GL_FRAGMENT_SHADER, FRAGMENT_SHADER);
    if (!vs || !fs) return nullptr;
    auto* r = new SDL_Renderer();
    r->context = ctx;
    r->program = glCreateProgram();
    glAttachShader(r->program, vs);
    glAttachShader(r->program, fs);
    // Locations take effect at link time, so they are bound before glLinkProgram. The numbers 0, 1
    // and 2 must match the attribute pointers in SDL_RenderGeometry.
    glBindAttribLocation(r->program, 0, "aPos");
    glBindAttribLocation(r->program, 1, "aColor");
    glBindAttribLocation(r->program, 2, "aUv");
    glLinkProgram(r->program);
    // The program keeps its attached shaders alive, so these calls only drop our own handles.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(r->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        SDL_SetError("shader program does not link");
        delete r;
        return nullptr;
    }
    r->uScale = glGetUniformLocation(r->program, "uScale");
    r->uOffset = glGetUniformLocation(r->program, "uOffset");
    r->uSampler = glGetUniformLocation(r->program, "uSampler");
    r->uTint = glGetUniformLocation(r->program, "uTint");
    glGenBuffers(1, &r->vbo);
    glGenBuffers(1, &r->ibo);
    // One white texel lets untextured fills use the same shader: sampling it multiplies the vertex
    // colour by one.
    const Uint8 white[4] = {255, 255, 255, 255};
    r->white = newTexture(1, 1, white);
    glUseProgram(r->program);
    // Unit 0 is the one SDL_RenderGeometry activates before binding its texture.
    glUniform1i(r->uSampler, 0);
    glUniform4f(r->uTint, 1, 1, 1, 1);
    applyTarget(r);
    gRenderer = r;
    return r;
}

// Headless runs in the page (play scripts) draw on the same canvas context.
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface*) { return SDL_CreateRenderer(nullptr, -1, 0); }

// Frees neither the renderer nor its GL objects, so the pointer stays usable and
// SDL_CreateRenderer hands it out again. The applied blend field is left alone because GL's own
// blend state is not touched either.
void SDL_DestroyRenderer(SDL_Renderer* r) {
    // The context stays with the canvas for a later boot (a reboot in the
    // page); only the drawing state starts afresh.
    if (!r) return;
    r->target = nullptr;
    r->clipOn = false;
    r->drawBlend = SDL_BLENDMODE_NONE;
    applyTarget(r);
    applyClip(r);
}

// The texture limit reported is a fixed figure, not a query; SDL_CreateTextureFromSurface asks the
// device itself for anything larger.
int SDL_GetRendererInfo(SDL_Renderer*, SDL_RendererInfo* info) {
    *info = SDL_RendererInfo{};
    info->name = "webgl";
    info->flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    info->max_texture_width = info->max_texture_height = 4096;
    return 0;
}

// Reports the canvas even while a target is set, by hiding the target from outputSize for one call
// and putting it back. A null renderer yields 0 by 0, and either output pointer may be null.
int SDL_GetRendererOutputSize(SDL_Renderer* r, int* w, int* h) {
    int ow = 0, oh = 0;
    if (r) {
        SDL_Texture* keep = r->target;
        r->target = nullptr;
        outputSize(r, ow, oh);
        r->target = keep;
    }
    if (w) *w = ow;
    if (h) *h = oh;
    return 0;
}

// The format is only recorded for SDL_QueryTexture; storage is RGBA bytes whatever was asked for.
// Target access also attaches a framebuffer, and an incomplete one is reported as failure.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
    if (!r || w <= 0 || h <= 0) {
        SDL_SetError("bad texture size %dx%d", w, h);
        return nullptr;
    }
    auto* t = new SDL_Texture();
    t->w = w;
    t->h = h;
    t->format = format;
    t->access = access;
    t->tex = newTexture(w, h, nullptr);
    if (access == SDL_TEXTUREACCESS_TARGET) {
        glGenFramebuffers(1, &t->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->tex, 0);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // Puts back the framebuffer that was in use, so creating a target between draws does not
        // redirect the drawing that follows.
        glBindFramebuffer(GL_FRAMEBUFFER, r->target ? r->target->fbo : 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            SDL_SetError("render target %dx%d incomplete (0x%x)", w, h, status);
            // Releases both the framebuffer and the texture, since t is already filled in.
            SDL_DestroyTexture(t);
            return nullptr;
        }
    }
    return t;
}

// Converts the surface to packed RGBA and uploads it. The surface stays the caller's and is no
// longer needed afterwards.
SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* r, SDL_Surface* s) {
    if (!r || !s || s->w <= 0 || s->h <= 0) {
        SDL_SetError("no surface to upload");
        return nullptr;
    }
    // Sizes up to 4096 skip the device query; a larger picture is refused only if the device's own
    // limit is below it.
    if (s->w > 4096 || s->h > 4096) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
        if (s->w > most || s->h > most) {
            SDL_SetError("picture %dx%d is over the device's %d", s->w, s->h, most);
            return nullptr;
        }
    }
    std::vector<Uint8> rgba = rgbaOf(s);
    auto* t = new SDL_Texture();
    t->w = s->w;
    t->h = s->h;
    t->format = s->format->format;
    t->tex = newTexture(s->w, s->h, rgba.data());
    // A surface without an alpha mask, such as RGB24, is drawn without blending; one with a mask
    // starts with blending on.
    t->blend = s->format->Amask ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    return t;
}

void SDL_DestroyTexture(SDL_Texture* t) {
    if (!t) return;
    // Goes back to the canvas before the framebuffer is deleted. Otherwise the renderer would hold
    // a dangling pointer, and the viewport and y direction would stay those of the target.
    if (gRenderer && gRenderer->target == t) {
        gRenderer->target = nullptr;
        applyTarget(gRenderer);
    }
    if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    if (t->tex) glDeleteTextures(1, &t->tex);
    delete t;
}

int SDL_QueryTexture(SDL_Texture* t, Uint32* format, int* access, int* w, int* h) {
    if (!t) return SDL_SetError("no texture");
    if (format) *format = t->format;
    if (access) *access = t->access;
    if (w) *w = t->w;
    if (h) *h = t->h;
    return 0;
}

int SDL_SetTextureBlendMode(SDL_Texture* t, SDL_BlendMode mode) {
    if (!t) return SDL_SetError("no texture");
    t->blend = mode;
    return 0;
}
int SDL_GetTextureBlendMode(SDL_Texture* t, SDL_BlendMode* mode) {
    if (!t) return SDL_SetError("no texture");
    *mode = t->blend;
    return 0;
}
// The filter is stored in the GL texture object, so it lasts across draws and needs no field here.
// Every mode but nearest becomes linear.
int SDL_SetTextureScaleMode(SDL_Texture* t, SDL_ScaleMode mode) {
    if (!t) return SDL_SetError("no texture");
    glBindTexture(GL_TEXTURE_2D, t->tex);
    GLint f = mode == SDL_ScaleModeNearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    return 0;
}
int SDL_SetTextureColorMod(SDL_Texture* t, Uint8 r, Uint8 g, Uint8 b) {
    if (!t) return SDL_SetError("no texture");
    t->r = r;
    t->g = g;
    t->b = b;
    return 0;
}
int SDL_GetTextureColorMod(SDL_Texture* t, Uint8* r, Uint8* g, Uint8* b) {
    if (!t) return SDL_SetError("no texture");
    *r = t->r;
    *g = t->g;
    *b = t->b;
    return 0;
}
int SDL_SetTextureAlphaMod(SDL_Texture* t, Uint8 a) {
    if (!t) return SDL_SetError("no texture");
    t->a = a;
    return 0;
}
int SDL_GetTextureAlphaMod(SDL_Texture* t, Uint8* a) {
    if (!t) return SDL_SetError("no texture");
    *a = t->a;
    return 0;
}

// A null texture returns to the canvas. The check comes before any change, so a refused texture
// leaves the old target in force. Switching drops the clip, whose rectangle was meant for the
// previous output; callers set it again if they need it.
int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    if (!r) return SDL_SetError("no renderer");
    if (t && !t->fbo) return SDL_SetError("texture is not a render target");
    r->target = t;
    r->clipOn = false;
    applyTarget(r);
    applyClip(r);
    return 0;
}

SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* r) { return r ? r->target : nullptr; }

// Null turns clipping off. The rectangle is kept in y-down pixels and converted by applyClip for
// the current output.
int SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (!r) return SDL_SetError("no renderer");
    r->clipOn = rect != nullptr;
    if (rect) r->clip = *rect;
    applyClip(r);
    return 0;
}

int SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 g, Uint8 b, Uint8 a) {
    if (!r) return SDL_SetError("no renderer");
    r->dr = red;
    r->dg = g;
    r->db = b;
    r->da = a;
    return 0;
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
    if (!r) return SDL_SetError("no renderer");
    r->drawBlend = mode;
    return 0;
}
int SDL_GetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode* mode) {
    if (!r) return SDL_SetError("no renderer");
    *mode = r->drawBlend;
    return 0;
}

int SDL_RenderClear(SDL_Renderer* r) {
    if (!r) return SDL_SetError("no renderer");
    // As on the desktop, a clear ignores the clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r->dr / 255.0f, r->dg / 255.0f, r->db / 255.0f, r->da / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Brings the scissor test back if a clip is set, or the draws after a clear would run
    // unclipped.
    applyClip(r);
    return 0;
}

// Every fill and copy ends here. Indices are checked before any GL call, so a bad one returns -1
// with nothing drawn. Vertices are taken in threes as triangles, through the indices if given,
// else in order.
int SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* indices, int ni) {
    if (!r) return SDL_SetError("no renderer");
    // Having nothing to draw counts as success.
    if (!v || nv <= 0) return 0;
    const SDL_Vertex* verts = v;
    int count = nv;
    bool indexed = indices && ni > 0;
    if (indexed) {
        // WebGL 1 draws 16-bit indices; larger ones are spelled out.
        bool small = nv <= 65536;
        r->shortIndices.resize(static_cast<std::size_t>(ni));
        for (int i = 0; i < ni && small; ++i) {
            // GL must not be given an index past the uploaded vertices, and a negative one would
            // wrap to a large value in the cast below.
            if (indices[i] < 0 || indices[i] >= nv) return SDL_SetError("index out of range");
            r->shortIndices[static_cast<std::size_t>(i)] = static_cast<GLushort>(indices[i]);
        }
        // Past 65536 vertices an index may not fit 16 bits, so each referenced vertex is copied
        // out in index order. With 70000 vertices and 6 indices, 6 vertices are uploaded and drawn
        // without an index buffer.
        if (!small) {
            r->expanded.clear();
            for (int i = 0; i < ni; ++i) {
                if (indices[i] < 0 || indices[i] >= nv) return SDL_SetError("index out of range");
                r->expanded.push_back(v[indices[i]]);
            }
            verts = r->expanded.data();
            count = ni;
            indexed = false;
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t ? t->tex : r->white);
    // A textured draw follows the texture's own blend mode; only untextured ones use the
    // renderer's.
    applyBlend(r, t ? t->blend : r->drawBlend);
    if (t)
        glUniform4f(r->uTint, t->r / 255.0f, t->g / 255.0f, t->b / 255.0f, t->a / 255.0f);
    else
        glUniform4f(r->uTint, 1, 1, 1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, r->vbo);
    // The data is copied into the buffer here, so the caller's array and the scratch vectors are
    // free to change after the call.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(SDL_Vertex)), verts,
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // With a buffer bound, the last argument is a byte offset into it, not an address; the vertex
    // buffer must therefore be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex), reinterpret_cast<void*>(offsetof(SDL_Vertex, position)));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SDL_Vertex), reinterpret_cast<void*>(offsetof(SDL_Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex), reinterpret_cast<void*>(offsetof(SDL_Vertex, tex_coord)));
    if (indexed) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ni) * 2, r->shortIndices.data(), GL_STREAM_DRAW);
        // The null pointer means offset 0 in the bound index buffer.
        glDrawElements(GL_TRIANGLES, ni, GL_UNSIGNED_SHORT, nullptr);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, count);
    }
    return 0;
}

// A null rectangle covers the whole current output, be it target or canvas.
int SDL_RenderFillRectF(SDL_Renderer* r, const SDL_FRect* rect) {
    if (!r) return SDL_SetError("no renderer");
    float x0, y0, x1, y1;
    if (rect) {
        x0 = rect->x;
        y0 = rect->y;
        x1 = rect->x + rect->w;
        y1 = rect->y + rect->h;
    } else {
        int w, h;
        outputSize(r, w, h);
        x0 = y0 = 0;
        x1 = static_cast<float>(w);
        y1 = static_cast<float>(h);
    }
    // Without a texture the tint is one, so the draw colour travels in the vertices.
    SDL_Color c{r->dr, r->dg, r->db, r->da};
    SDL_Vertex v[4] = {{{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {0, 0}}, {{x1, y1}, c, {0, 0}}, {{x0, y1}, c, {0, 0}}};
    // Two triangles share the diagonal from corner 0 to corner 2. A rectangle at (10, 20) sized 30
    // by 40 has its corners at (10, 20), (40, 20), (40, 60) and (10, 60).
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
}

int SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
    if (!rect) return SDL_RenderFillRectF(r, nullptr);
    SDL_FRect f{static_cast<float>(rect->x), static_cast<float>(rect->y), static_cast<float>(rect->w),
                static_cast<float>(rect->h)};
    return SDL_RenderFillRectF(r, &f);
}

// Null src means the whole texture and null dst the whole current output. Stretching follows from
// the two rectangles differing in size.
int SDL_RenderCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    if (!r || !t) return SDL_SetError("nothing to copy");
    int w, h;
    outputSize(r, w, h);
    SDL_Rect s = src ? *src : SDL_Rect{0, 0, t->w, t->h};
    SDL_Rect d = dst ? *dst : SDL_Rect{0, 0, w, h};
    // Texels become fractions of the texture: in one 64 wide, a source at x 16 and 16 wide spans
    // 0.25 to 0.5. No v flip is needed, since row 0 is the top row for uploads and targets alike.
    float u0 = static_cast<float>(s.x) / static_cast<float>(t->w), v0 = static_cast<float>(s.y) / static_cast<float>(t->h);
    float u1 = static_cast<float>(s.x + s.w) / static_cast<float>(t->w);
    float v1 = static_cast<float>(s.y + s.h) / static_cast<float>(t->h);
    float x0 = static_cast<float>(d.x), y0 = static_cast<float>(d.y);
    float x1 = static_cast<float>(d.x + d.w), y1 = static_cast<float>(d.y + d.h);
    // White vertices leave the texel as it is, apart from the texture's own tint.
    SDL_Color c{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{x0, y0}, c, {u0, v0}}, {{x1, y0}, c, {u1, v0}}, {{x1, y1}, c, {u1, v1}}, {{x0, y1}, c, {u0, v1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    return SDL_RenderGeometry(r, t, v, 4, idx, 6);
}

// Reads the current target or the canvas into the caller's memory, top row first. The caller must
// supply area.h rows spaced pitch bytes apart.
int SDL_RenderReadPixels(SDL_Renderer* r, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch) {
    if (!r || !pixels) return SDL_SetError("nothing to read into");
    if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888)
        return SDL_SetError("unsupported read format");
    // Reading from a lost context would leave the zeroed buffer untouched and pass it off as a
    // picture.
    if (contextLost(r)) return SDL_SetError("the WebGL context is lost");
    int w, h;
    outputSize(r, w, h);
    SDL_Rect area = rect ? *rect : SDL_Rect{0, 0, w, h};
    std::vector<Uint8> rgba(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4);
    // The same flip as in applyClip: on a canvas 600 high, an area at y 10 and 20 high is read
    // from row 570. Its output row 0 then comes from row 19 of the buffer.
    int glY = r->target ? area.y : h - area.y - area.h;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, glY, area.w, area.h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < area.h; ++y) {
        // The canvas's rows come bottom first.
        int from = r->target ? y : area.h - 1 - y;
        const Uint8* in = rgba.data() + static_cast<std::size_t>(from) * static_cast<std::size_t>(area.w) * 4;
        Uint8* out = static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < area.w; ++x, in += 4, out += 4) {
            // GL delivers red first, while ARGB8888 lies in memory with blue first, so the outer
            // two are exchanged.
            if (format == SDL_PIXELFORMAT_ARGB8888) {
                out[0] = in[2];
                out[1] = in[1];
                out[2] = in[0];
            } else {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
            out[3] = in[3];
        }
    }
    return 0;
}

// The browser shows the canvas when the frame's script returns.
void SDL_RenderPresent(SDL_Renderer*) {}

}  // extern "C"
