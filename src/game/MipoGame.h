#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Container.h"

namespace engine {
class Engine;
class Image;
}

namespace mipo {

class RestoreTextureUtils;

// The entry object: sets up the display, shows the loading picture while the
// boot loads, and handles going to the background and returning.
class MipoGame : public engine::Sprite {
public:
    // A hosting container's service object (answers showGameList()).
    struct ServiceHold {
        virtual ~ServiceHold() = default;
        virtual void showGameList() = 0;
    };

    // Sets up the display on the engine's native stage and starts the root screen.
    static std::shared_ptr<MipoGame> start(engine::Engine& context);
    ~MipoGame() override;

    static engine::Engine* context;
    static engine::Container* selftStage;
    static std::shared_ptr<ServiceHold> serviceHold;

    static void moreGame();
    static void setHold(std::shared_ptr<ServiceHold> hold) { serviceHold = std::move(hold); }
    // Hides the entry object and lets the loading picture go (the title is up).
    static void removeLoadingPicture();
    // The loading picture, read from its file and placed to fill the device's
    // height; null when it cannot be read.
    static std::shared_ptr<engine::Image> loadingPicture(engine::Engine& engine);
    // The files the boot shows and plays first (the loading picture and the
    // title's), for the engine to decode while it makes the window.
    static std::vector<std::string> bootFiles();

    void activate();
    void deactivate();

private:
    void setUp();
    std::unique_ptr<RestoreTextureUtils> _restore;
    std::shared_ptr<engine::Image> _loading;
};

}  // namespace mipo
