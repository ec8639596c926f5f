// The title screen's moving pieces: the sun sways and two clouds drift on
// slow loops that step on one frame in five, and the sun stays on the stage
// at every shape.
#include <algorithm>
#include <map>
#include <string>

#include "engine/display/Stage.h"
#include "game/Find.h"
#include "game/ToolsRef.h"
#include "support/GameFixture.h"

using namespace mipo;

class TitleScreen : public test::GameFixture {
protected:
    void SetUp() override {}
};

TEST_F(TitleScreen, SunAndCloudsMoveGentlyAndTheSunStaysOnTheStage) {
    struct Size { int w, h; } sizes[] = {{1024, 768}, {1280, 720}, {2400, 1080}};
    for (auto sz : sizes) {
        app::Options o;
        o.width = sz.w;
        o.height = sz.h;
        boot(o);
        bootToTitle();
        frames(60);
        auto sun = findByName(Game::root(), "sun");
        auto cloud = findByName(Game::root(), "cloud1");
        ASSERT_TRUE(sun && cloud);
        double x0 = cloud->x();
        double lowest = 1, highest = -1, left = x0, right = x0;
        int changes = 0;
        double last = sun->rotation();
        auto& stage = Game::stage();
        for (int i = 0; i < 600; ++i) {  // 10 s
            frames(1);
            changes += sun->rotation() != last ? 1 : 0;
            last = sun->rotation();
            lowest = std::min(lowest, last);
            highest = std::max(highest, last);
            left = std::min(left, cloud->x());
            right = std::max(right, cloud->x());
            // The round sun within its square box: the box, turned, pokes out further than the sun.
            engine::Rect own = sun->boundsIn(sun.get());
            double reach = std::max(own.width, own.height) / 2;
            engine::Point c = sun->localToGlobal({own.x + own.width / 2, own.y + own.height / 2});
            ASSERT_TRUE(c.x - reach >= 0 && c.y - reach >= 0 && c.x + reach <= stage.stageWidth())
                << sz.w << "x" << sz.h << ": sun at " << c.x << "," << c.y << " reaching " << reach;
        }
        EXPECT_NEAR(changes, 120, 1);  // twelve steps a second
        EXPECT_LT(lowest, -0.07);  // a sway both ways, of a few degrees
        EXPECT_GT(highest, 0.07);
        EXPECT_LE(highest - lowest, 0.17);
        EXPECT_GT(right - left, 10);  // a drift of tens of units
        EXPECT_LE(right - left, 37);
    }
}
