/*
 * Boots the game from the root screen. onInit queues the title's assets and starts loading them
 * with onProgress as the callback, then queues the shop, shared level art, icons and remaining
 * sounds for background loading. Once the ratio reaches 1, onProgress reads the level table and
 * starts the title screen. The click and back-key listeners are set up in onInit, so they exist
 * before that hand-over.
 */
#include "game/GameMain.h"

#include <chrono>
#include <string>

#include "com/larkvale/MipoSDK.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "game/Game.h"
#include "game/GameStart.h"
#include "game/MipoGame.h"
#include "game/utils/MipoSDKConfig.h"
#include "log.h"

namespace mipo {

// The atlas stands for CommonMenu.atf, which loads as the PNG beside it.
std::vector<std::string> GameMain::titleMedia() {
    return {"CommonMenu/CommonMenu.png", "BGSound/Game.mp3", "UISound/click.mp3"};
}

void GameMain::onInit() {
    // shared_from_this needs a shared_ptr to own this object already, so onInit cannot be run from
    // a constructor or on a stack instance.
    auto self = std::static_pointer_cast<GameMain>(shared_from_this());
    Game::setRoot(self);
    auto& assets = Game::assets();
    assets.setVerbose(true);

    // The boot loads what the title shows and plays; the rest follows in the background.
    assets.enqueueBundle("CommonMenu",
                         {"CommonMenu/CommonMenu.xml", "CommonMenu/CommonMenu.bytes", "CommonMenu/CommonMenu.atf"});
    for (const char* f : {"level.xml", "BGSound/Game.mp3", "UISound/click.mp3"}) assets.enqueue(f);
    assets.loadQueue([this](double r) { onProgress(r); }, engine::LifeBinding(this));

    MipoSDKConfig::onInit();

    // After the boot's run: the shop, the levels' shared art, the level icons, the other sounds.
    assets.enqueueBundle("CommonShop",
                         {"CommonShop/CommonShop.xml", "CommonShop/CommonShop.bytes", "CommonShop/CommonShop.atf"});
    // Short names expand to full paths, so "img_y5" becomes
    // "LevelCommonMenu/big_images/img_y5.png"; the atlas files join the same bundle after the
    // images.
    std::vector<std::string> common;
    for (const char* img : {"img_y5", "img_y4", "img_y3", "img_y2", "img_y1", "img_right", "img_manDie", "img_light",
                            "img_left", "img_fight2", "img_fight1", "img_bgYellow", "img_bgGreen", "img_b2", "img_b1"})
        common.push_back(std::string("LevelCommonMenu/big_images/") + img + ".png");
    for (const char* f : {"LevelCommonMenu/LevelCommonMenu.xml", "LevelCommonMenu/LevelCommonMenu.png",
                          "LevelCommonMenu/LevelCommonMenu.bytes"})
        common.push_back(f);
    assets.enqueueBundle("LevelCommonMenu", common);
    for (const char* f : {"BGSound/About.mp3", "UISound/win.mp3", "UISound/over.mp3", "UISound/drop.mp3"})
        assets.enqueue(f);
    for (int n = 1; n <= 24; ++n) assets.enqueue("icon/" + std::to_string(n) + ".png");
    assets.loadInBackground();

    addEventListener(engine::EventType::BUTTON_PRESSED, [](engine::Event&) {
        // The click sound is looked up at each press, so a press before it has loaded is simply
        // silent.
        if (auto click = Game::assets().sound("click")) {
            auto ch = engine::Engine::current().mixer().play(click, 0, 1);
            Game::applyEffectSoundConfig(ch.get());
        }
    });
    Game::stage().addEventListener(
        engine::EventType::KEY_DOWN,
        [](engine::Event& e) {
            if (static_cast<engine::KeyEvent&>(e).keyCode != BACK_KEY) return;
            // The key's default action is cancelled before the exit is tried, so it stays
            // cancelled even when exit throws.
            e.preventDefault();
            try {
                MipoSDK::exit();
            } catch (...) {
                log("exit failed");
            }
        },
        weak_from_this());
}

void GameMain::onProgress(double ratio) {
    // Partial progress is ignored: the level table is read only when the whole boot queue is in.
    if (ratio < 1) return;
    Game::initLevelConfig(Game::assets().xml("level"));
    using namespace std::chrono;
    Game::save("initTime", static_cast<double>(
                               duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()));
    Game::startClass<GameStart>();
    // The flag makes the starting 100 gold a one-time grant; later boots find it set and leave the
    // saved gold alone.
    if (!Game::readBoolean("fristOpen")) {
        Game::save("fristOpen", true);
        Game::save("gold", 100);
    }
    MipoGame::removeLoadingPicture();
}

}  // namespace mipo
