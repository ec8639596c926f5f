/*
 * Sets up one sprite, spr_menu, and tries engine features on it and its role clip, reporting
 * through the log. onInit names the sprite test and onFrame finds it again by that name, so the
 * two share no field; if the sprite is missing, onInit stops early and onFrame has nothing to
 * move.
 */
#include "game/level/GameSceneTest.h"

#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "game/Find.h"
#include "log.h"

namespace mipo {

GameSceneTest::GameSceneTest()
    : LevelRef("GameSceneTest", {"GameSceneTest/sound/click.mp3", "GameSceneTest/big_images/img_03.png",
                                 "GameSceneTest/big_images/img_00.png", "GameSceneTest/GameSceneTest.xml",
                                 "GameSceneTest/GameSceneTest.png", "GameSceneTest/GameSceneTest.bytes"}) {}

void GameSceneTest::onInit() {
    log("游戏初始化GameSceneTest");
    auto menu = createSprite("spr_menu");
    if (!menu) {
        log("GameSceneTest: 没有spr_menu");
        return;
    }
    addChild(menu);
    menu->setName("test");
    menu->addEventListener(engine::EventType::BUTTON_PRESSED, [](engine::Event& e) {
        log("点击", e.target() ? e.target()->name() : std::string());
    });
    log(menu->width());
    align(menu.get(), 10.0);
    animate(menu, 3, {{"alpha", 0.2}, {"x", 100}, {"y", 0}});

    if (auto role = findAs<engine::MovieClip>(menu.get(), "role")) {
        engine::MovieClip* raw = role.get();
        // Removing itself on its first run makes this script log once, while the one on frame 7
        // stays registered.
        addScript(role, 5, [this, raw] {
            log("第五帧执行");
            removeScript(raw, 5);
        });
        addScript(role, 7, [] { log("第七帧执行"); });
    } else {
        log("GameSceneTest: spr_menu里没有role");
    }
    setTimeout(0.5, [] { log("0.5s后执行"); });
    addEventListener(engine::EventType::TOUCH, [this](engine::Event& e) {
        auto& te = static_cast<engine::TouchEvent&>(e);
        (void)te.getTouch(this, engine::TouchPhase::Began);
    });
}

void GameSceneTest::onFrame() {
    LevelRef::onFrame();
    if (auto t = childByName("test")) {
        // The step is per frame, not per second: 30 frames add 30 to x and take 30 from y.
        t->setX(t->x() + 1);
        t->setY(t->y() - 1);
    }
}

}  // namespace mipo
