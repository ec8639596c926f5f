/*
 * Shows the intro of one level and starts that level on a button press. onData() takes the level's
 * class name, and onInit() uses it to look up the number, name, task line, tips and icon that fill
 * the picture. A press on the picture reaches onButtonPressed(), which goes back to the level
 * select or into the level.
 */
#include "game/view/GameReady.h"

#include <any>

#include "debug/Debug.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "game/Find.h"
#include "game/Game.h"
#include "game/view/ViewKit.h"
#include "log.h"

namespace mipo {

// Static, so a later intro opened without data shows the level that was set last.
std::string GameReady::_className;

namespace {
// Where the icon frame of the intro picture lies, in the picture's coordinates.
constexpr double ICON_X = 70, ICON_Y = 150;
}

void GameReady::onData(const Data& data) {
    if (!data.empty()) _className = dataText(data[0]);
}

void GameReady::onInit() {
    auto menu = Game::assets().bundle("CommonMenu");
    auto pic = menu ? menu->create("spr_proload") : nullptr;
    // Without the picture nothing is built, not even the backdrop.
    if (!pic) {
        log("缺少 spr_proload");
        return;
    }
    auto& stage = Game::stage();
    if (auto bg = menu->create("spr_backdrop")) {
        bg->alignPivotCenter();
        bg->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2);
        bg->setTouchable(false);
        addChild(bg);
        view::widenBackdrop(this, bg.get(), view::Widen::Tile);
    }
    pic->alignPivotCenter();
    pic->setPosition(stage.stageWidth() / 2, stage.stageHeight() / 2);
    addChild(pic);
    // Levels are indexed from 0 but shown from 1: index 2 gives the title "3、" and the icon
    // texture "3".
    int index = Game::getLevelIndex(_className);
    if (auto t = findAs<engine::TextField>(pic.get(), "levelName"))
        t->setText(std::to_string(index + 1) + "、" + Game::getLevelName(_className).value_or(""));
    if (auto t = findAs<engine::TextField>(pic.get(), "message"))
        t->setText(Game::getLevelData(_className, "message").value_or(""));
    if (auto t = findAs<engine::TextField>(pic.get(), "zuozhe")) {
        std::string z = Game::getLevelData(_className, "tips").value_or("");
        // Only the first bracket of each kind is replaced, so "[a][b]" becomes "<a>[b]".
        if (auto p = z.find('['); p != std::string::npos) z[p] = '<';
        if (auto p = z.find(']'); p != std::string::npos) z[p] = '>';
        t->setText(z);
    }
    if (auto tex = Game::assets().texture(std::to_string(index + 1))) {
        auto icon = std::make_shared<engine::Image>(tex);
        icon->setName("icon");
        icon->setTouchable(false);
        icon->setPosition(ICON_X, ICON_Y);
        if (auto* c = dynamic_cast<engine::Container*>(pic.get())) c->addChild(icon);
    }
    pic->addEventListener(engine::EventType::BUTTON_PRESSED, [this](engine::Event& e) {
        if (const auto* n = std::any_cast<std::string>(&e.data())) onButtonPressed(*n);
    });
}

void GameReady::onButtonPressed(const std::string& name) {
    // Apart from "back", a press on any button of the picture starts the level.
    if (name == "back") {
        Game::startClass(screenByName("GameSelect"));
    } else if (_className == "TestGameLevel") {
        Debug::startGame();
    } else {
        Game::startGame(_className);
    }
}

}  // namespace mipo
