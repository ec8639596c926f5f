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
    if (!obj->visible()) return;
    if (auto* img = dynamic_cast<engine::Image*>(obj); img && img->texture().get() == tex)
        out.push_back(img->boundsIn(nullptr));
    if (auto* c = dynamic_cast<engine::Container*>(obj))
        for (const auto& ch : c->children()) collect(ch.get(), tex, out);
}
}  // namespace

class ScreenShapes : public test::GameFixture {
protected:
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
            lines.clear();
            if (s.data) Game::startClass(screenByName(s.cls), Data{std::string(s.data)});
            else Game::startClass(screenByName(s.cls));
            ASSERT_TRUE(until(std::string("screen ") + s.cls, 5)) << s.cls;
            frames(60);
            auto* img = dynamic_cast<engine::Image*>(findByName(Game::root(), "backdrop").get());
            ASSERT_NE(img, nullptr) << s.cls;
            std::vector<engine::Rect> parts;
            collect(Game::root(), img->texture().get(), parts);
            for (double x = 0; x <= sw; x += sw / 64) {
                bool covered = false;
                for (const auto& r : parts)
                    covered = covered || (r.x <= x && x <= r.x + r.width && r.y <= 0 && r.y + r.height >= sh);
                EXPECT_TRUE(covered) << s.cls << " at " << sz.w << "x" << sz.h << ": stage x " << x << " of " << sw;
            }
        }
    }
}
