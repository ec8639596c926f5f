// The virtual key pad: key texts from touches and hardware keys, and where
// its keys sit.
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "game/utils/GameVirtualKey.h"
#include "support/WidgetLevel.h"

using namespace mipo;

class VirtualKeyTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // Each text the pad sends is appended to sent, so tests can compare the order and the
        // number of texts as well as their content.
        pad = level->openVirtualKey([this](const std::string& k) { sent.push_back(k); });
        frames(1);
    }
    // Bounds are taken in stage coordinates, the same space touch() expects. They are measured
    // anew on each call, so a key's current scale counts.
    engine::Point centre(const std::string& key) {
        engine::Rect r = pad->key(key)->boundsIn(nullptr);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void press(const std::string& key) { touch(engine::TouchPhase::Began, centre(key).x, centre(key).y); }
    std::shared_ptr<GameVirtualKey> pad;
    std::vector<std::string> sent;
};

TEST_F(VirtualKeyTest, HardwareArrowKeysSendTheirTexts) {
    struct Case {
        const char* type;
        int code;
        std::vector<std::string> texts;
    };
    // Releasing left or right reports "moved", while releasing up or down sends nothing. Code 65
    // stands for a key the pad does not know.
    const std::vector<Case> cases = {
        {engine::EventType::KEY_DOWN, 37, {"left"}},  {engine::EventType::KEY_DOWN, 38, {"up"}},
        {engine::EventType::KEY_DOWN, 39, {"right"}}, {engine::EventType::KEY_DOWN, 40, {"down"}},
        {engine::EventType::KEY_UP, 37, {"moved"}},   {engine::EventType::KEY_UP, 39, {"moved"}},
        {engine::EventType::KEY_UP, 38, {}},          {engine::EventType::KEY_UP, 40, {}},
        {engine::EventType::KEY_DOWN, 65, {}},
    };
    for (const auto& c : cases) {
        // Only the record is cleared, not the pad, so the releases run after all four arrows have
        // gone down.
        sent.clear();
        app->engine().dispatchKey(c.type, c.code);
        EXPECT_EQ(sent, c.texts) << c.type << " " << c.code;
    }
}

TEST_F(VirtualKeyTest, TouchesOnTheKeysSendTheirTexts) {
    press("left");
    EXPECT_DOUBLE_EQ(pad->key("left")->scaleX(), 1.2);
    EXPECT_DOUBLE_EQ(pad->key("left")->alpha(), 1);
    // Taken before the slide, while the right key still has its idle size.
    engine::Point r = centre("right");
    touch(engine::TouchPhase::Moved, r.x - 20, r.y);  // slid onto the other key
    touch(engine::TouchPhase::Moved, r.x, r.y);        // still on it: nothing new
    EXPECT_DOUBLE_EQ(pad->key("left")->alpha(), 0.5);
    EXPECT_DOUBLE_EQ(pad->key("right")->scaleX(), 1.2);
    touch(engine::TouchPhase::Ended, r.x, r.y);
    // Sliding from left to right sends no "moved" in between; it comes once, when the finger
    // lifts.
    EXPECT_EQ(sent, (std::vector<std::string>{"left", "right", "moved"}));
    EXPECT_EQ(pad->heldKey(), "none");
    EXPECT_DOUBLE_EQ(pad->key("right")->alpha(), 0.5);

    sent.clear();
    // Hiding down leaves up as the key that takes the touch at their common place.
    pad->key("down")->setVisible(false);  // up and down share a place
    press("up");
    touch(engine::TouchPhase::Ended, centre("up").x, centre("up").y);
    // A lifted finger reports "up_out", unlike the hardware up key, whose release is silent.
    EXPECT_EQ(sent, (std::vector<std::string>{"up", "up_out"}));
}

TEST_F(VirtualKeyTest, KeysSitAtTheirPlacesAboveTheLevel) {
    auto& stage = app->engine().stage();
    double W = stage.stageWidth(), H = stage.stageHeight();
    EXPECT_EQ(pad->parent(), level->parent());
    // A higher child index among siblings means drawn later, so the pad covers the level.
    EXPECT_GT(pad->parent()->childIndex(pad.get()), pad->parent()->childIndex(level.get()));
    for (const char* k : {"left", "right", "up", "down"}) EXPECT_DOUBLE_EQ(pad->key(k)->alpha(), 0.5) << k;
    auto size = [&](const char* k) { return pad->key(k)->boundsIn(nullptr); };
    struct Place {
        const char* key;
        double x, y;
    };
    // The sums give centres from edges: left starts at x 50, right at 180, up and down at W - 150,
    // and all tops lie at H - 140. A key 100 wide would put the centre of up at W - 100. Sizes are
    // those of the turned keys.
    const std::vector<Place> places = {
        {"left", 50 + size("left").width / 2, H - (140 - size("left").height / 2)},
        {"right", 180 + size("right").width / 2, H - (140 - size("right").height / 2)},
        {"up", W - (150 - size("up").width / 2), H - (140 - size("up").height / 2)},
        {"down", W - (150 - size("down").width / 2), H - (140 - size("down").height / 2)},
    };
    for (const auto& p : places) {
        EXPECT_NEAR(centre(p.key).x, p.x, 1) << p.key;
        EXPECT_NEAR(centre(p.key).y, p.y, 1) << p.key;
    }
    // A half turn may be stored as plus or minus pi, which look the same.
    EXPECT_NEAR(std::abs(pad->key("left")->rotation()), M_PI, 1e-9);
    EXPECT_NEAR(pad->key("up")->rotation(), -M_PI / 2, 1e-9);
    EXPECT_NEAR(pad->key("down")->rotation(), M_PI / 2, 1e-9);
}

TEST_F(VirtualKeyTest, ARemovedPadIgnoresTheHardwareKeys) {
    // The fixture still holds the pad, so it is its removal from the display, not its destruction,
    // that must silence it.
    pad->parent()->removeChild(pad.get());
    app->engine().dispatchKey(engine::EventType::KEY_DOWN, 37);
    EXPECT_TRUE(sent.empty());
}
