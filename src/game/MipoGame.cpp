/*
 * Brings the game up on the engine's native stage and follows it into the background and back.
 * start stores the engine in the static context, adds the entry object and runs setUp, which
 * starts the root screen and lays the loading picture. That picture stays until
 * removeLoadingPicture is called. The statics context and selftStage are plain pointers that own
 * nothing, so the engine must outlive their use.
 */
#include "game/MipoGame.h"

#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "game/Game.h"
#include "game/GameMain.h"
#include "game/utils/GameTips.h"
#include "game/utils/MipoSDKConfig.h"
#include "game/utils/RestoreTextureUtils.h"
#include "log.h"

namespace mipo {

engine::Engine* MipoGame::context = nullptr;
engine::Container* MipoGame::selftStage = nullptr;
std::shared_ptr<MipoGame::ServiceHold> MipoGame::serviceHold;

namespace {
constexpr const char* LOADING_PICTURE = "loading.png";
}

std::vector<std::string> MipoGame::bootFiles() {
    std::vector<std::string> files{LOADING_PICTURE};
    for (const auto& f : GameMain::titleMedia()) files.push_back(f);
    return files;
}

std::shared_ptr<engine::Image> MipoGame::loadingPicture(engine::Engine& engine) {
    auto picture = engine.assets().loadPictureNow(LOADING_PICTURE);
    // The height is a divisor below, so a picture without one is refused.
    if (!picture || picture->height() <= 0) return nullptr;
    int W = engine.config().deviceWidth, H = engine.config().deviceHeight;
    auto img = std::make_shared<engine::Image>(picture);
    double s = H / picture->height();
    img->setScale(s);
    // Centres the scaled picture across the device. A 1000 x 640 picture on a 720 x 1280 device
    // gets scale 2 and width 2000, so x is -640 and both sides lose the same amount.
    img->setPosition(-(picture->width() * s - W) / 2, 0);
    return img;
}

std::shared_ptr<MipoGame> MipoGame::start(engine::Engine& engine) {
    context = &engine;
    auto entry = std::make_shared<MipoGame>();
    engine.nativeStage().addChild(entry);
    // setUp cannot move into the constructor: it uses weak_from_this(), which is empty until a
    // shared_ptr owns the object. It also reads context, set above.
    entry->setUp();
    return entry;
}

MipoGame::~MipoGame() = default;

void MipoGame::setUp() {
    selftStage = &context->nativeStage();
    Game::init(selftStage);
    context->setFrameRate(60);
    context->stage().setColor(0xffffff);

    MipoSDKConfig::onInit();

    // The root screen; its onInit runs the boot queue.
    context->stage().addChild(std::make_shared<GameMain>());

    _loading = loadingPicture(*context);
    if (_loading) addChild(_loading);
    _restore = std::make_unique<RestoreTextureUtils>(*context);

    // These listeners sit on the stage and capture this, so the entry object is passed as their
    // owner.
    context->stage().addEventListener(engine::EventType::ACTIVATE, [this](engine::Event&) { activate(); },
                                      weak_from_this());
    context->stage().addEventListener(engine::EventType::DEACTIVATE, [this](engine::Event&) { deactivate(); },
                                      weak_from_this());
}

void MipoGame::activate() {
    // The frame rate changes only while the entry object has a parent; running state and volume
    // are switched regardless. Keep this in step with deactivate, which sets the opposite values.
    if (parent()) context->setFrameRate(60);
    context->setRunning(true);
    context->mixer().setMasterVolume(1);
}

void MipoGame::deactivate() {
    if (parent()) context->setFrameRate(4);
    context->setRunning(false);
    context->mixer().setMasterVolume(0);
}

// Relies on the entry object being the native stage's first child. A second call finds _loading
// empty and just hides the object again.
void MipoGame::removeLoadingPicture() {
    if (!selftStage || selftStage->numChildren() == 0) return;
    // The entry object stays alive (it still handles background and foreground);
    // the picture goes, and its texture with it.
    auto first = selftStage->childAt(0);
    first->setVisible(false);
    if (auto* entry = dynamic_cast<MipoGame*>(first.get()); entry && entry->_loading) {
        entry->removeChild(entry->_loading.get());
        entry->_loading.reset();
    }
}

void MipoGame::moreGame() {
    if (!serviceHold) return;
    try {
        serviceHold->showGameList();
    } catch (const std::exception& e) {
        Game::showMessage(std::string("Error:") + "0 " + e.what());
    }
}

}  // namespace mipo
