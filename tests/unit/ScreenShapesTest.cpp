// Every screen's backdrop covers the whole stage, from 4:3 to beyond 21:9.
#include <string>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/ScreenClass.h"
#include "game/ToolsRef.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {
// Every image on the display drawing `tex`, as stage rectangles.
void collect(engine::DisplayObject* obj, const engine::Texture* tex, std::vector<engine::Rect>& out) {
    // A hidden object ends the descent with its whole subtree, so an invisible copy of the
    // backdrop cannot count as cover.
    if (!obj->visible()) return;
    // Textures are compared by pointer, so an image matches when it shares the very same texture
    // object, whatever its own name or place on the display.
    if (auto* img = dynamic_cast<engine::Image*>(obj); img && img->texture().get() == tex)
        out.push_back(img->boundsIn(nullptr));
    if (auto* c = dynamic_cast<engine::Container*>(obj))
        for (const auto& ch : c->children()) collect(ch.get(), tex, out);
}
}  // namespace

class ScreenShapes : public test::GameFixture {
protected:
    // Left empty because the tests boot the game themselves, once for each window size in their
    // tables.
    void SetUp() override {}
};

TEST_F(ScreenShapes, BackdropsCoverTheStageAtEveryShape) {
    struct Size { int w, h; } sizes[] = {{1024, 768}, {1280, 720}, {2400, 1080}, {2520, 1080}, {3840, 1080}};
    struct Screen { const char* cls; const char* data; } screens[] = {
        {"GameStart", nullptr}, {"GameSelect", nullptr}, {"GameAbout", nullptr},
        {"GameReady", "GameSceneFallInLove"}, {"GameAllPass", nullptr}};
    for (auto sz : sizes) {
        app::Options o;
        o.width = sz.w;
        o.height = sz.h;
        boot(o);
        bootToTitle();
        double sw = Game::stage().stageWidth(), sh = Game::stage().stageHeight();
        for (auto s : screens) {
            // Cleared before the start so that the wait below is met by the line this start
            // writes, not by one from an earlier screen.
            lines.clear();
            if (s.data) Game::startClass(screenByName(s.cls), Data{std::string(s.data)});
            else Game::startClass(screenByName(s.cls));
            ASSERT_TRUE(until(std::string("screen ") + s.cls, 5)) << s.cls;
            frames(60);
            // The cast yields null both for a missing name and for an object that is no image, so
            // the assertion below catches either before the texture is read.
            auto* img = dynamic_cast<engine::Image*>(findByName(Game::root(), "backdrop").get());
            ASSERT_NE(img, nullptr) << s.cls;
            std::vector<engine::Rect> parts;
            collect(Game::root(), img->texture().get(), parts);
            // Samples the width at 64 equal steps, both edges included: a stage 1280 wide is tried
            // at x = 0, 20, 40 and so on to 1280. A column passes when one single part spans the
            // full height there, but different columns may be covered by different parts.
            for (double x = 0; x <= sw; x += sw / 64) {
                bool covered = false;
                for (const auto& r : parts)
                    covered = covered || (r.x <= x && x <= r.x + r.width && r.y <= 0 && r.y + r.height >= sh);
                EXPECT_TRUE(covered) << s.cls << " at " << sz.w << "x" << sz.h << ": stage x " << x << " of " << sw;
            }
        }
    }
}

// The parts set at the stage's edges lie wholly on it (the select screen's
// ribbon and arrows), and the intro's back button lies on its panel, clear
// of the start button and the icon, at every shape.
TEST_F(ScreenShapes, EdgePartsStayOnTheStageAndTheIntroBackOnItsPanel) {
    struct Size { int w, h; } sizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2400, 1080}, {3840, 1080}};
    // Touching edges count as inside: a box ending exactly at the stage's right edge passes.
    auto inside = [](const engine::Rect& r, const engine::Rect& box) {
        return r.x >= box.x && r.y >= box.y && r.x + r.width <= box.x + box.width && r.y + r.height <= box.y + box.height;
    };
    for (auto sz : sizes) {
        app::Options o;
        o.width = sz.w;
        o.height = sz.h;
        boot(o);
        bootToTitle();
        auto& stage = Game::stage();
        engine::Rect all{0, 0, stage.stageWidth(), stage.stageHeight()};
        std::string at = std::to_string(sz.w) + "x" + std::to_string(sz.h);

        Game::startClass(screenByName("GameSelect"));
        ASSERT_TRUE(until("screen GameSelect", 5));
        frames(60);
        for (const char* name : {"title", "left", "right"}) {
            auto p = findByName(Game::root(), name);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_TRUE(inside(p->boundsIn(&stage), all)) << name << " at " << at;
        }

        Game::startClass(screenByName("GameReady"), Data{std::string("GameSceneFallInLove")});
        ASSERT_TRUE(until("screen GameReady", 5));
        frames(60);
        auto back = findByName(Game::root(), "back");
        auto start = findByName(Game::root(), "start");
        auto icon = findByName(Game::root(), "icon");
        ASSERT_TRUE(back && start && icon);
        // The button, icon and card are all measured in this panel's coordinates, so the panel's
        // own place and scale on the stage do not affect those comparisons.
        auto* panel = back->parent();
        engine::Rect b = back->boundsIn(panel);
        // Relies on the card being the panel's first child; a part inserted beneath it would be
        // measured in its place.
        engine::Rect frame = panel->childAt(0)->boundsIn(panel);  // the panel's card, under the ribbon
        // Taking 30 off every side means 60 off the width and height: a card from 0 to 600 leaves
        // 30 to 570 for the button.
        engine::Rect onPanel{frame.x + 30, frame.y + 30, frame.width - 60, frame.height - 60};  // within its stitches
        EXPECT_TRUE(inside(b, onPanel)) << at;
        EXPECT_FALSE(b.intersects(start->boundsIn(panel))) << at;
        EXPECT_FALSE(b.intersects(icon->boundsIn(panel))) << at;
        EXPECT_TRUE(inside(panel->boundsIn(&stage), all)) << at;
    }
}
