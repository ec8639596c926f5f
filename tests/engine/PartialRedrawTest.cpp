// The software renderer's partial redraws and pre-scaled pictures give the
// pixels of a whole redraw.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/anim/Clock.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"

namespace {

using namespace engine;

// A picture of w x h with a busy pattern (so that any shift of a scaled copy
// shows) and the given alpha everywhere, or an alpha ramp when alpha < 0.
std::shared_ptr<TextureSource> picture(SDL_Renderer* r, int w, int h, int alpha) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The ramp runs from 0 in the first column to 255 in the last; at width 128, column 64
            // gets 64 * 255 / 127 = 128. The max keeps a picture one pixel wide from dividing by
            // zero.
            int a = alpha >= 0 ? alpha : (x * 255) / std::max(1, w - 1);
            auto* p = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4) + x;
            *p = SDL_MapRGBA(s->format, static_cast<Uint8>((x * 37 + y * 11) & 0xff),
                             static_cast<Uint8>((x * 5 ^ y * 23) & 0xff), static_cast<Uint8>((x + y) * 3 & 0xff),
                             static_cast<Uint8>(a));
        }
    auto src = TextureSource::fromSurface(r, s);
    SDL_FreeSurface(s);
    return src;
}

// Reads the whole output back as rows of w pixels without padding, so w and h must be the size the
// engine was made with.
std::vector<Uint32> screen(Engine& eng, int w, int h) {
    std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_RenderReadPixels(eng.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    return px;
}

struct Size {
    int w, h;
};

class PartialRedraw : public ::testing::TestWithParam<Size> {};

// Draws each frame twice, first the ordinary way and then whole, and compares the two pixel by
// pixel. The objects differ in scale, rotation, mirroring and opacity, so the changes uncover
// different kinds of picture.
TEST_P(PartialRedraw, EveryFrameMatchesAWholeRedraw) {
    auto [w, h] = GetParam();
    EngineConfig cfg;
    cfg.headless = true;
    cfg.deviceWidth = w;
    cfg.deviceHeight = h;
    cfg.dataRoot = MIPO_TEST_DATA_DIR;
    Engine eng(cfg);
    SDL_Renderer* r = eng.renderer();
    ASSERT_NE(r, nullptr);
    Stage& st = eng.stage();

    auto bgSrc = picture(r, 700, 400, 255);
    auto bg = std::make_shared<Image>(std::make_shared<Texture>(bgSrc, Rect{0, 0, 700, 400}, 1.0));
    // The extra 0.01 adds 7 units to the width and 4 to the height, so the opaque background
    // reaches past the stage's edges.
    bg->setScaleX(st.stageWidth() / 700 + 0.01);
    bg->setScaleY(st.stageHeight() / 400 + 0.01);
    st.addChild(bg);
    auto atlas = picture(r, 128, 64, -1);
    // Both halves share one source: this one has alpha 0 to 126, the other 128 to 255.
    auto faded = std::make_shared<Texture>(atlas, Rect{0, 0, 64, 64}, 1.0);
    auto other = std::make_shared<Texture>(atlas, Rect{64, 0, 64, 64}, 1.0);
    auto solid = picture(r, 50, 30, 255);
    // The region lies inside the 50 x 30 picture with pixels left over on every side, so a sample
    // taken outside it would pick up a neighbour.
    auto solidTex = std::make_shared<Texture>(solid, Rect{3, 2, 41, 23}, 1.0);

    auto scaled = std::make_shared<Image>(faded);
    scaled->setScale(1.37);
    auto spun = std::make_shared<Image>(other);
    spun->setPosition(400, 300);
    auto mirrored = std::make_shared<Image>(solidTex);
    mirrored->setScaleX(-1.2);
    mirrored->setPosition(700, 100);
    auto small = std::make_shared<Image>(solidTex);
    small->setScale(0.73);
    auto fill = std::make_shared<engine::Quad>(90, 40, 0x336699);
    auto glass = std::make_shared<engine::Quad>(60, 60, 0xff8800);
    glass->setAlpha(0.5);
    // Slides across the stage's right edge, off the screen and back: it
    // leaves and joins the frame's list of quads.
    auto slider = std::make_shared<Image>(other);
    slider->setRotation(0.3);
    for (auto o : std::vector<DisplayObjectPtr>{scaled, spun, mirrored, small, fill, glass, slider}) st.addChild(o);

    // A whole redraw first, so that the partial ones have a complete picture to build on.
    eng.render(true);
    int partial = 0;
    for (int f = 0; f < 40; ++f) {
        // Small changes, a different one each frame.
        switch (f % 6) {
        case 0: scaled->setPosition(50 + f * 3.3, 60 + f * 1.7); break;
        case 1: spun->setRotation(0.21 * f); break;
        // Of the frames that come here, 2, 14 and 26 take the solid texture and 8, 20 and 32 the
        // faded one, so the picture changes size and opacity as it moves.
        case 2: small->setPosition(300 + f * 2.1, 500 - f * 0.9); small->setTexture(f % 4 ? solidTex : faded); break;
        case 3: fill->setPosition(f * 5.5, 700 - f * 4); glass->setPosition(200 + f, 200 + f * 0.5); break;
        case 4: mirrored->setY(100 + f * 2.5); glass->setVisible(f % 8 != 4); break;
        case 5: st.setChildIndex(fill.get(), f % 12 ? 1 : st.numChildren()); break;
        }
        // At f % 9 = 5 the slider stands 25 past the edge. Its turned corner reaches back only 64
        // * sin 0.3, about 19, so it is out of sight until f % 9 is 0 again.
        slider->setPosition(st.stageWidth() - 90 + 23 * (f % 9), 150 + 7 * (f % 5));
        ASSERT_TRUE(eng.render());
        // Has to be asked before the whole redraw below, which becomes the last render.
        partial += eng.lastRenderWasPartial() ? 1 : 0;
        auto drawn = screen(eng, w, h);
        // Also the base for the next frame's partial redraw, so a difference belongs to the frame
        // that reports it and does not build up over several.
        eng.render(true);
        auto whole = screen(eng, w, h);
        size_t differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != whole[i];
        ASSERT_EQ(differing, 0u) << "frame " << f;
    }
    // Without this the test would also pass if the engine redrew everything each time.
    EXPECT_GT(partial, 20);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PartialRedraw,
                         ::testing::Values(Size{1280, 720}, Size{1920, 1080}, Size{1000, 800}, Size{997, 601}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

// A recording context leaves out the quads that cannot touch a pixel of
// the screen clip, and keeps every quad whose pixels may reach into it
// (truncation and filtering reach a pixel past the corners).
TEST(RecordingContext, LeavesOutOnlyQuadsThatCannotReachTheScreen) {
    // The clip spans x 10 to 110 and y 20 to 70, and a quad is kept when it comes within less than
    // two pixels of it. A right edge at 8 is dropped and one at 8.5 kept; a left edge at 112 is
    // dropped and one at 111.9 kept.
    const SDL_Rect clip{10, 20, 100, 50};
    struct Case {
        Rect quad;
        bool kept;
    } cases[] = {
        {{20, 30, 10, 10}, true},    {{0, 0, 5, 5}, false},        {{-50, 30, 58, 10}, false},
        {{-50, 30, 58.5, 10}, true}, {{112, 30, 10, 10}, false},   {{111.9, 30, 10, 10}, true},
        {{20, -40, 10, 58}, false},  {{20, -40, 10, 58.2}, true},  {{20, 72, 10, 10}, false},
        {{0, 0, 500, 500}, true},    {{-1e12, 30, 5, 5}, false},   {{5, 30, 1e12, 5}, true},
    };
    for (auto& c : cases) {
        // A new context for each case, so that takeQuads() holds at most the one quad drawn here.
        RenderContext ctx(nullptr, nullptr, clip, false);
        ctx.drawSolid(Matrix{}, c.quad, Color{});
        EXPECT_EQ(ctx.takeQuads().size(), c.kept ? 1u : 0u) << c.quad.x << "," << c.quad.y << " " << c.quad.width
                                                            << "x" << c.quad.height;
    }
}

TEST(TextureOpacity, ARegionIsOpaqueOnlyWhenEveryPixelIs) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 130, 20, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    auto* px = static_cast<Uint32*>(s->pixels);
    // One pixel, at column 100 of row 5, is a single step short of opaque. The regions below stop
    // just before it, take it in or begin just after it: columns 0 to 99 are opaque, columns 0 to
    // 100 are not.
    px[5 * (s->pitch / 4) + 100] = SDL_MapRGBA(s->format, 10, 20, 30, 254);
    TextureSource src(nullptr, 130, 20);
    // The surface is freed before the first question, so the answers come from what is noted here.
    // Regions that are empty or reach outside the picture count as not opaque.
    src.noteOpacity(s);
    SDL_FreeSurface(s);
    struct Case {
        Rect region;
        bool opaque;
    } cases[] = {
        {{0, 0, 100, 20}, true},    {{0, 0, 101, 20}, false},  {{101, 0, 29, 20}, true},
        {{100, 5, 1, 1}, false},    {{64, 6, 66, 14}, true},   {{0, 0, 130, 5}, true},
        {{0, 0, 131, 5}, false},    {{-1, 0, 10, 10}, false},  {{10, 10, 0, 5}, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(src.opaqueRegion(c.region), c.opaque)
            << c.region.x << "," << c.region.y << " " << c.region.width << "x" << c.region.height;
}

}  // namespace
