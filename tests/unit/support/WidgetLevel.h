#pragma once
// A bare level for the widget and effect tests: no bundle, only the typing
// sound as its own asset, counting the shake hooks.
#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "game/Game.h"
#include "game/LevelRef.h"
#include "GameFixture.h"

namespace mipo::test {

class WidgetLevel : public LevelRef {
    MIPO_CLASS(WidgetLevel)
public:
    WidgetLevel() : LevelRef("WidgetLevel", {"UISound/message.mp3"}) {}
    int inits = 0, leftRight = 0, topBottom = 0, freeFall = 0;
    void onInit() override { ++inits; }
    void onLeftRightShaking() override { ++leftRight; }
    void onTopBottomShaking() override { ++topBottom; }
    void onFreeFall() override { ++freeFall; }
};

class WidgetFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        level = std::make_shared<WidgetLevel>();
        Game::root()->addChild(level);
        for (int i = 0; i < 600 && level->inits == 0; ++i) frames(1);
        ASSERT_EQ(level->inits, 1);
    }
    void TearDown() override {
        level.reset();
        GameFixture::TearDown();
    }
    // Finger 0 at a stage point; delivered on the next frame.
    void touch(engine::TouchPhase phase, double x, double y) {
        app->engine().touches().enqueue(0, phase, x, y);
        frames(1);
    }
    std::shared_ptr<WidgetLevel> level;
};

}  // namespace mipo::test
