#include "game/level/Include.h"

#include "game/LevelRef.h"
#include "game/level/GameSceneDragonQuest.h"
#include "game/level/GameSceneBear.h"
#include "game/level/GameSceneCinema.h"
#include "game/level/GameSceneFallInLove.h"
#include "game/level/GameSceneFlyDuck.h"
#include "game/level/GameSceneGift.h"
#include "game/level/GameSceneOnDuty.h"
#include "game/level/GameSceneGuitar.h"
#include "game/level/GameScenePrizeClaw.h"
#include "game/level/GameSceneHuKouDuoShi.h"
#include "game/level/GameSceneMouse.h"
#include "game/level/GameSceneRowing.h"
#include "game/level/GameSceneSkyWheel.h"
#include "game/level/GameSceneTakePhoto.h"
#include "game/level/GameScenePassNotes.h"
#include "game/level/GameScenePiano.h"
#include "game/level/GameSceneSwing.h"
#include "game/level/GameSceneTest.h"
#include "game/level/GameSceneThePit.h"
#include "game/level/GameSceneTheGirl.h"
#include "game/level/GameSceneTryst.h"
#include "game/level/GameSceneWatermelon.h"
#include "game/level/GameSceneTheCourageOfTrial.h"

namespace mipo {

namespace {
template <class T>
Include::Entry entry() {
    return {T::CLASS_NAME, [] { return std::static_pointer_cast<LevelRef>(std::make_shared<T>()); }};
}
}  // namespace

const std::vector<Include::Entry>& Include::CLASS() {
    static const std::vector<Entry> classes = {
        entry<GameSceneFallInLove>(),
        entry<GameSceneTakePhoto>(),
        entry<GameSceneTheGirl>(),
        entry<GameSceneOnDuty>(),
        entry<GameSceneRowing>(),
        entry<GameSceneDragonQuest>(),
        entry<GameSceneCinema>(),
        entry<GameScenePassNotes>(),
        entry<GameScenePiano>(),
        entry<GameSceneTest>(),
        entry<GameSceneThePit>(),
        entry<GameSceneGuitar>(),
        entry<GameSceneGift>(),
        entry<GameScenePrizeClaw>(),
        entry<GameSceneBear>(),
        entry<GameSceneSwing>(),
        entry<GameSceneHuKouDuoShi>(),
        entry<GameSceneTryst>(),
        entry<GameSceneSkyWheel>(),
        entry<GameSceneWatermelon>(),
        entry<GameSceneMouse>(),
        entry<GameSceneFlyDuck>(),
        entry<GameSceneTheCourageOfTrial>(),
    };
    return classes;
}

std::shared_ptr<LevelRef> Include::create(const std::string& className) {
    for (const auto& e : CLASS())
        if (e.name == className) return e.create();
    return nullptr;
}

}  // namespace mipo
