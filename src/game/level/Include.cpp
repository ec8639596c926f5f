/*
 * Finds level classes by name and builds them on demand. entry<T>() pairs a class's CLASS_NAME
 * with a factory, CLASS() holds these pairs in one list, and create() searches it and runs the
 * matching factory. A new level needs both its include and its own line in the list to be found
 * here.
 */
#include "game/level/Include.h"

#include "game/LevelRef.h"
#include "game/level/GameSceneFallInLove.h"
#include "game/level/GameSceneTheGirl.h"
#include "game/level/GameSceneOnDuty.h"
#include "game/level/GameSceneDragonQuest.h"
#include "game/level/GameSceneThePit.h"
#include "game/level/GameSceneRowing.h"
#include "game/level/GameSceneTakePhoto.h"
#include "game/level/GameScenePassNotes.h"
#include "game/level/GameSceneCinema.h"
#include "game/level/GameSceneGift.h"
#include "game/level/GameSceneSwing.h"
#include "game/level/GameScenePrizeClaw.h"
#include "game/level/GameSceneGuitar.h"
#include "game/level/GameScenePiano.h"
#include "game/level/GameSceneHuKouDuoShi.h"
#include "game/level/GameSceneBear.h"
#include "game/level/GameSceneTryst.h"
#include "game/level/GameSceneWatermelon.h"
#include "game/level/GameSceneMouse.h"
#include "game/level/GameSceneTwoBirds.h"
#include "game/level/GameSceneSkyWheel.h"
#include "game/level/GameSceneTheCourageOfTrial.h"
#include "game/level/GameSceneFlyDuck.h"
#include "game/level/GameSceneFireworksRain.h"
#include "game/level/GameSceneTest.h"

namespace mipo {

namespace {
template <class T>
Include::Entry entry() {
    // The lambda delays construction: listing a class builds no level, and each call makes a fresh
    // one. T must be default-constructible and derive from LevelRef; the cast pointer shares
    // ownership with the original.
    return {T::CLASS_NAME, [] { return std::static_pointer_cast<LevelRef>(std::make_shared<T>()); }};
}
}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const std::vector<Include::Entry>& Include::CLASS() {
    // In catalogue order; the test scene last.
    static const std::vector<Entry> classes = {
        entry<GameSceneFallInLove>(),
        entry<GameSceneTheGirl>(),
        entry<GameSceneOnDuty>(),
        entry<GameSceneDragonQuest>(),
        entry<GameSceneThePit>(),
        entry<GameSceneRowing>(),
        entry<GameSceneTakePhoto>(),
        entry<GameScenePassNotes>(),
        entry<GameSceneCinema>(),
        entry<GameSceneGift>(),
        entry<GameSceneSwing>(),
        entry<GameScenePrizeClaw>(),
        entry<GameSceneGuitar>(),
        entry<GameScenePiano>(),
        entry<GameSceneHuKouDuoShi>(),
        entry<GameSceneBear>(),
        entry<GameSceneTryst>(),
        entry<GameSceneWatermelon>(),
        entry<GameSceneMouse>(),
        entry<GameSceneTwoBirds>(),
        entry<GameSceneSkyWheel>(),
        entry<GameSceneTheCourageOfTrial>(),
        entry<GameSceneFlyDuck>(),
        entry<GameSceneFireworksRain>(),
        entry<GameSceneTest>(),
    };
    return classes;
}

std::shared_ptr<LevelRef> Include::create(const std::string& className) {
    // Names must match exactly, including case, and the first match wins if two entries share a
    // name.
    for (const auto& e : CLASS())
        if (e.name == className) return e.create();
    return nullptr;
}

}  // namespace mipo
