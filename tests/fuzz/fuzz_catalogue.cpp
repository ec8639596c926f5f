// The level catalogue (level.xml): read as the game reads it, every look-up asked.
#include <pugixml.hpp>

#include "FuzzSupport.h"
#include "game/Game.h"

// Installs the parsed document as the game's level catalogue, asks the look-ups by index and by
// class name, then installs null so that this document does not stay behind for the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    auto doc = std::make_shared<pugi::xml_document>();
    if (!doc->load_buffer(data, size)) return 0;
    mipo::setQuietConsole(true);
    mipo::Game::initLevelConfig(doc);
    int n = mipo::Game::getLevelCount();
    // Both ends lie out of range: with 3 levels, i runs from -1 to 3.
    for (int i = -1; i <= std::min(n, 64); ++i) {
        auto cls = mipo::Game::getLevelNameFormIndex(i);
        std::string c = cls.value_or("GameSceneFallInLove");
        mipo::Game::getLevelIndex(c);
        mipo::Game::getLevelName(c);
        mipo::Game::getLevelData(c, "name");
        mipo::Game::getLevelData(c, "photo");
        mipo::Game::getMaxPhotoCount(c);
    }
    mipo::Game::initLevelConfig(nullptr);
    return 0;
}
