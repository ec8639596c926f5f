#include "game/LevelRef.h"

#include "game/Game.h"

namespace mipo {

LevelRef::LevelRef() = default;
LevelRef::~LevelRef() {
    if (Game::currentLevel() == this) Game::setCurrentLevel(nullptr);
}

void LevelRef::onRemove() {
    removeAllTimeout();
    if (Game::currentLevel() == this) Game::setCurrentLevel(nullptr);
    ToolsRef::onRemove();
}

}  // namespace mipo
