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

std::shared_ptr<MipoGame> MipoGame::start(engine::Engine& engine) {
    context = &engine;
    auto entry = std::make_shared<MipoGame>();
    engine.nativeStage().addChild(entry);
    entry->setUp();
    return entry;
}

MipoGame::~MipoGame() = default;

void MipoGame::setUp() {
    selftStage = &context->nativeStage();
    Game::init(selftStage);
    context->setFrameRate(60);
    context->stage().setColor(0xffffff);

    int W = context->config().deviceWidth, H = context->config().deviceHeight;
    MipoSDKConfig::onInit();

    // The root screen; its onInit runs the boot queue.
    context->stage().addChild(std::make_shared<GameMain>());

    auto picture = context->assets().loadPictureNow(LOADING_PICTURE);
    if (picture && picture->height() > 0) {
        auto img = std::make_shared<engine::Image>(picture);
        double s = H / picture->height();
        img->setScale(s);
        img->setPosition(-(picture->width() * s - W) / 2, 0);
        addChild(img);
    }
    _restore = std::make_unique<RestoreTextureUtils>(*context, picture);

    context->stage().addEventListener(engine::EventType::ACTIVATE, [this](engine::Event&) { activate(); },
                                      weak_from_this());
    context->stage().addEventListener(engine::EventType::DEACTIVATE, [this](engine::Event&) { deactivate(); },
                                      weak_from_this());
}

void MipoGame::activate() {
    if (parent()) context->setFrameRate(60);
    context->setRunning(true);
    context->mixer().setMasterVolume(1);
}

void MipoGame::deactivate() {
    if (parent()) context->setFrameRate(4);
    context->setRunning(false);
    context->mixer().setMasterVolume(0);
}

void MipoGame::removeLoadingPicture() {
    if (!selftStage || selftStage->numChildren() == 0) return;
    // The entry object stays alive (it still handles background and foreground).
    auto first = selftStage->childAt(0);
    first->setVisible(false);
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
