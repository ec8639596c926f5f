// The boot: on a damaged data folder every bad file is named in the log and
// the title screen still comes; the loading picture lasts only until the title.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/display/Container.h"
#include "engine/display/Event.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"

using namespace mipo;
namespace fs = std::filesystem;

namespace {
// A copy of the game's data with one malformed bundle description and one
// missing icon.
fs::path damagedData() {
    auto dir = test::scratchFolder("damaged");
    fs::copy(MIPO_TEST_DATA_DIR, dir, fs::copy_options::recursive);
    std::ofstream(dir / "CommonShop/CommonShop.bytes", std::ios::trunc) << "{ not json";
    fs::remove(dir / "icon/7.png");
    return dir;
}
}  // namespace

class Boot : public test::GameFixture {
protected:
    void SetUp() override {}
};

TEST_F(Boot, DamagedAssetsAreLoggedAndTheTitleStillComes) {
    std::vector<std::string> logs;
    app::Options o;
    o.data = damagedData();
    o.trace = {"log"};
    boot(o);
    ASSERT_TRUE(until("screen GameStart", 20));
    // The shop and the icons load in the background, after the title is up.
    EXPECT_TRUE(Game::assets().backgroundPending());
    for (int i = 0; i < 600 && Game::assets().backgroundPending(); ++i) frames(1);
    EXPECT_FALSE(Game::assets().backgroundPending());
    auto logged = [&](const std::string& part) {
        for (auto& l : lines)
            if (l.rfind("log ", 0) == 0 && l.find(part) != std::string::npos && l.find("加载: ") == std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(logged("CommonShop.bytes"));
    EXPECT_TRUE(logged("icon/7.png"));
    EXPECT_EQ(Game::readInt("gold"), 100);
    fs::remove_all(*o.data);
}

TEST_F(Boot, StageSizeFollowsTheDevice) {
    struct Case {
        int w, h, stageW;
    } cases[] = {{1920, 1080, 1413}, {1280, 720, 1413}, {1024, 768, 1060}, {800, 800, 795}, {2400, 1080, 1766}};
    for (auto c : cases) EXPECT_EQ(engine::Engine::designWidthFor(c.w, c.h), c.stageW) << c.w << "x" << c.h;
}

// Once the title is up the loading picture is let go; a lost render device
// shows it again, read from its file, only while the textures are rebuilt.
TEST_F(Boot, LoadingPictureGoesWithTheTitleAndReturnsOnlyForADeviceReset) {
    boot();
    auto& native = app->engine().nativeStage();
    auto entry = std::dynamic_pointer_cast<engine::Container>(native.childAt(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->numChildren(), 1);  // the picture, while the boot loads
    std::weak_ptr<engine::DisplayObject> picture = entry->childAt(0);
    ASSERT_TRUE(until("screen GameStart", 20));
    EXPECT_EQ(entry->numChildren(), 0);
    EXPECT_TRUE(picture.expired());

    int before = native.numChildren();
    int shownDuringReset = -1;
    app->engine().stage().addEventListener(engine::EventType::DEVICE_RESTORED,
                                           [&](engine::Event&) { shownDuringReset = native.numChildren(); });
    app->engine().handleDeviceReset();
    EXPECT_EQ(shownDuringReset, before + 1);
    EXPECT_EQ(native.numChildren(), before);
    frames(2);
    EXPECT_TRUE(seen("screen GameStart"));
}
