// Screenshots and the blurred copy: when they are taken, what they hold,
// and that every texture they made is gone once the level leaves.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/utils/DialogBox.h"
#include "game/utils/NameTips.h"
#include "support/WidgetLevel.h"

using namespace mipo;

namespace {
// The colours of a texture's pixels (ARGB), read back through a render texture.
std::vector<std::uint32_t> pixelsOf(const engine::Texture& tex) {
    // The texture is drawn at its own size, so each texel lands on one pixel and the colours come
    // back unscaled.
    engine::RenderTexture rt(engine::Engine::current().renderer(), tex.width(), tex.height());
    rt.clear();
    rt.drawTexture(tex, {0, 0, tex.width(), tex.height()});
    std::vector<std::uint32_t> out;
    rt.transformPixels([&](std::vector<std::uint32_t>& px, int, int) { out = px; });
    return out;
}
bool allRed(const std::vector<std::uint32_t>& px) {
    // An empty list must fail here, since all_of is true for no pixels. The mask drops alpha:
    // 0xffff0000 passes, 0x00000000 does not.
    return !px.empty() && std::all_of(px.begin(), px.end(), [](std::uint32_t p) { return (p & 0xffffff) == 0xff0000; });
}
}  // namespace

class LevelEffectsTest : public test::WidgetFixture {};

TEST_F(LevelEffectsTest, ScreenshotRegionsAndTheirDefaults) {
    // The square spans x 0..300 and y 400..700, so it reaches past the level's lower edge at 640.
    auto red = std::make_shared<engine::Quad>(300, 300, 0xff0000);
    red->setPosition(0, 400);
    level->addChild(red);

    auto shot = level->screenshots(nullptr, 0, 0, -1, -1, 0);
    ASSERT_NE(shot, nullptr);
    EXPECT_DOUBLE_EQ(shot->width(), LevelRef::SW);
    EXPECT_DOUBLE_EQ(shot->height(), LevelRef::SH);
    EXPECT_EQ(level->renders.size(), 1u);

    // y is clamped to 640 − height: asking for y 700 captures 540..640.
    auto clamped = level->screenshots(nullptr, 10, 700, 100, 100, 0);
    EXPECT_TRUE(allRed(pixelsOf(*clamped)));
    // 290..390 ends ten short of the square's top at 400: a region that needs no clamping must
    // stay where it was asked for.
    auto above = level->screenshots(nullptr, 10, 290, 100, 100, 0);
    EXPECT_FALSE(allRed(pixelsOf(*above)));

    // Centred on an object, offset by (px, py): the stored object screenshot.
    auto objShot = level->screenshots(red, 0, 0, 100, 100, 0);
    EXPECT_TRUE(allRed(pixelsOf(*objShot)));
    EXPECT_EQ(level->storedScreenshot(), objShot);
    // Four captures but three renders: the object's screenshot is kept as the stored one and is
    // not listed among the renders.
    EXPECT_EQ(level->renders.size(), 3u);
    auto img = level->createScreenhotsImage();
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->texture(), objShot);
}

TEST_F(LevelEffectsTest, ADeferredScreenshotIsTakenWithinItsJetLag) {
    EXPECT_EQ(level->createScreenhotsImage(), nullptr);  // never asked
    auto q = std::make_shared<engine::Quad>(50, 50);
    level->addChild(q);
    EXPECT_EQ(level->screenshots(q), nullptr);
    EXPECT_EQ(level->storedScreenshot(), nullptr);
    // The default delay must run out within 61 frames, just over a second at 60 frames a second.
    frames(61);
    EXPECT_NE(level->storedScreenshot(), nullptr);

    // Asked for an image before the deferred capture ran: it is taken now.
    Game::root()->removeChild(level.get());
    // A new level has no stored screenshot, so the image below can only come from the request
    // still pending.
    level = std::make_shared<test::WidgetLevel>();
    Game::root()->addChild(level);
    for (int i = 0; i < 600 && level->inits == 0; ++i) frames(1);
    auto q2 = std::make_shared<engine::Quad>(50, 50);
    level->addChild(q2);
    level->screenshots(q2, 0, 0, 80, 80, 5);
    auto img = level->createScreenhotsImage();
    ASSERT_NE(img, nullptr);
    // 80 is the size the request asked for, not the quad's 50, so the early capture keeps the
    // pending arguments.
    EXPECT_DOUBLE_EQ(img->texture()->width(), 80);
}

TEST_F(LevelEffectsTest, WidgetsAreHiddenOnlyForTheCapture) {
    auto hero = std::make_shared<engine::Quad>(40, 40);
    hero->setPosition(300, 300);
    level->addChild(hero);
    auto delayed = level->quickDialogBox(hero, "first");  // the first box waits, invisible
    auto shown = level->quickDialogBox(hero, "second");
    auto label = level->addNameToDisplay(hero, "阿福");
    level->screenshots(nullptr, 0, 0, -1, -1, 0);
    EXPECT_TRUE(label->visible());
    EXPECT_TRUE(shown->visible());
    // Each widget gets back the visibility it had; showing them all after the capture would reveal
    // the waiting box too early.
    EXPECT_FALSE(delayed->visible());
}

TEST_F(LevelEffectsTest, EveryCapturedTextureIsGoneAfterTheLevelLeaves) {
    auto q = std::make_shared<engine::Quad>(120, 80, 0x3366ff);
    q->setPosition(200, 200);
    level->addChild(q);
    frames(1);
    int before = engine::TextureSource::liveCount();

    // Weak pointers, so that the list itself keeps no texture alive and expired() tells whether
    // anyone else still does.
    std::vector<std::weak_ptr<engine::TextureSource>> made;
    auto keep = [&](const std::shared_ptr<engine::Texture>& t) {
        ASSERT_NE(t, nullptr);
        made.push_back(t->source());
    };
    keep(level->screenshots(q, 0, 0, -1, -1, 0));
    keep(level->screenshots(q, 10, 10, 60, 60, 0));  // replaces the stored one
    keep(level->screenshots(nullptr, 0, 0, -1, -1, 0));
    level->screenshots(nullptr, 0, 0, 100, 100, 0.5);
    frames(31);
    level->blur();
    frames(40);  // the blurred copy fades in
    // This picks up the textures no call handed back, such as the deferred capture. Entries listed
    // twice do no harm.
    for (const auto& t : level->renders) made.push_back(t->source());
    auto img = level->createScreenhotsImage();
    level->addChild(img);
    // The level's child list now holds the image, and the test's own reference would outlive the
    // level.
    img.reset();
    EXPECT_GE(level->renders.size(), 4u);
    EXPECT_GT(engine::TextureSource::liveCount(), before);

    Game::startClass(screenByName("GameStart"));
    for (int i = 0; i < 300 && Game::root()->contains(level.get()); ++i) frames(1);
    ASSERT_FALSE(Game::root()->contains(level.get()));
    EXPECT_TRUE(level->renders.empty());
    EXPECT_EQ(level->storedScreenshot(), nullptr);
    // The test's reference is the last thing that could keep the level and its textures alive, so
    // it goes before the check.
    level.reset();
    frames(2);
    for (size_t i = 0; i < made.size(); ++i) EXPECT_TRUE(made[i].expired()) << "texture " << i;
    EXPECT_LE(engine::TextureSource::liveCount(), before);
}
