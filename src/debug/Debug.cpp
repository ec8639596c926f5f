/*
 * Starts the game with the fixed scene name GameSceneTest.
 */
#include "debug/Debug.h"

#include "game/Game.h"

namespace mipo {

void Debug::startGame() { Game::startGame("GameSceneTest"); }

}  // namespace mipo
