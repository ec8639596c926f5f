// The level base on a fixture level: outcome, unlocks and gold, frame
// scripts, the sound and hint tables, restart and removal.
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/anim/Clock.h"
#include "engine/assets/AssetManager.h"
#include "engine/audio/SoundMixer.h"
#include "engine/display/Quad.h"
#include "game/LevelRef.h"
#include "support/DataFolder.h"
#include "support/GameFixture.h"

using namespace mipo;
namespace fs = std::filesystem;

namespace {
// A minimal level with three files of its own. The tag can be the name of a real level while the
// files stay the same, which lets the unlock test play any level without its assets.
class FixtureLevel : public LevelRef {
    MIPO_CLASS(FixtureLevel)
public:
    explicit FixtureLevel(std::string tag = "FixtureLevel")
        : LevelRef(tag, {"FixtureLevel/tips.xml", "FixtureLevel/sound.xml", "FixtureLevel/sound/pop.mp3"}) {}
    // Counts the builds; addLevel() also uses it to see that loading is over.
    int inits = 0;
    void onInit() override { ++inits; }
};

// The game's data folder plus the fixture level's tables and sound.
fs::path fixtureData() {
    auto dir = test::scratchFolder("level-fixture");
    test::linkGameData(dir);
    fs::create_directories(dir / "FixtureLevel" / "sound");
    for (const char* f : {"sound.xml", "tips.xml"})
        fs::copy_file(fs::path(MIPO_FIXTURE_DIR) / "FixtureLevel" / f, dir / "FixtureLevel" / f);
    // An existing sound under a new name, so the listener reports "pop" and it cannot be confused
    // with the common sounds.
    fs::copy_file(fs::path(MIPO_TEST_DATA_DIR) / "CommonSound/common_sound_3.mp3", dir / "FixtureLevel/sound/pop.mp3");
    return dir;
}
}  // namespace

class LevelBase : public test::GameFixture {
protected:
    void SetUp() override {
        app::Options o;
        o.data = fixtureData();
        boot(o);
        bootToTitle();
    }
    // Loading takes a number of frames, so this steps until onInit() has run. It gives up after
    // 600 frames and returns the level all the same, so a test that depends on the build should
    // check inits.
    std::shared_ptr<FixtureLevel> addLevel(std::string tag = "FixtureLevel") {
        auto l = std::make_shared<FixtureLevel>(tag);
        Game::root()->addChild(l);
        Game::setCurrentLevel(l.get());
        for (int i = 0; i < 600 && l->inits == 0; ++i) frames(1);
        return l;
    }
};

TEST_F(LevelBase, LoadsTablesAndCommonSoundsThenBuildsOnce) {
    auto l = addLevel();
    ASSERT_EQ(l->inits, 1);
    EXPECT_TRUE(seen("level FixtureLevel"));
    EXPECT_NE(Game::assets().sound("common_sound_6"), nullptr);  // "common/07" and "common/7"
    EXPECT_NE(l->curState, nullptr);
    frames(10);
    EXPECT_EQ(l->inits, 1);
}

TEST_F(LevelBase, EffectsHaveHandlesFromTwoAndFollowTheirTable) {
    auto l = addLevel();
    auto& mixer = app->engine().mixer();
    std::vector<std::string> played;
    mixer.setPlayListener([&](const std::string& n) { played.push_back(n); });
    // Handles count up from 2 in order of play and are not the table's ids: effect 1 gets handle
    // 2. An unknown id gives -1.
    EXPECT_EQ(l->playEffect(1), 2);
    EXPECT_EQ(l->playEffect(2), 3);
    EXPECT_EQ(l->playEffect(3), 4);
    EXPECT_EQ(l->playEffect(99), -1);
    // Effects 2 and 3 use the same sound but get separate handles, and the unknown effect starts
    // nothing.
    EXPECT_EQ(played, (std::vector<std::string>{"pop", "common_sound_6", "common_sound_6"}));
    // This is a handle and not an effect id: it stops effect 1 and leaves effect 2, which has
    // handle 3, alone.
    l->removeSoundFormID(2);
    EXPECT_EQ(l->getSoundChannel(2), nullptr);
    EXPECT_NE(l->getSoundChannel(3), nullptr);

    int delayed = l->playEffect(5);
    l->removeSoundFormID(delayed);  // before its delay: never starts
    frames(60);
    // Still the three from above: a removed effect must not start once its delay has passed.
    EXPECT_EQ(played.size(), 3u);

    Game::setEffectVolume(0);
    int own = l->playEffect(6);
    EXPECT_DOUBLE_EQ(l->getSoundChannel(own)->volume(), 0);
    Game::setEffectVolume(1);

    bool finished = false;
    int looped = l->playEffect(4, [&] { finished = true; });
    double one = Game::assets().sound("pop")->lengthMs();
    // Converts two sound lengths to frames at 60 a second, rounded up: a sound of 500 ms would
    // give 60 frames. The effect plays three times, so one more length and two spare frames must
    // end it.
    frames(static_cast<int>(std::ceil(one * 2 / 1000 * 60)));
    EXPECT_FALSE(finished);  // still in its third play
    frames(static_cast<int>(std::ceil(one / 1000 * 60)) + 2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(l->getSoundChannel(looped), nullptr);
}

TEST_F(LevelBase, HintTextsAndTheirFallbacks) {
    auto l = addLevel();
    l->tips = "tips2";
    EXPECT_EQ(l->tipsString(), "第二条提示");
    EXPECT_TRUE(l->tipsIsRight());
    l->tips = "tips9";
    EXPECT_EQ(l->tipsString(), "这是个无效的提示ID[tips9]，我没办法给你提示。");
    EXPECT_FALSE(l->tipsIsRight());
}

TEST_F(LevelBase, TheFirstOutcomeDecidesAndOpensOneResultLayer) {
    auto l = addLevel();
    l->gameWin("赢了");
    l->gameOver("输了");
    EXPECT_EQ(l->outcome(), "win");
    frames(2);
    int results = 0;
    // A search limited to position 0 tests for the prefix; each matching line counts one opened
    // result layer.
    for (auto& line : lines) results += line.rfind("result ", 0) == 0;
    EXPECT_EQ(results, 1);
    EXPECT_TRUE(seen("result gameWin"));
    EXPECT_FALSE(seen("gameOver FixtureLevel"));
}

TEST_F(LevelBase, AResultWaitsWhileThePauseHoldsIt) {
    auto l = addLevel();
    l->pause();
    // The outcome is given during the pause, but its layer may open only in the first frame after
    // resume().
    l->gameOver("输了");
    frames(5);
    EXPECT_FALSE(seen("result"));
    l->resume();
    frames(1);
    EXPECT_TRUE(seen("result gameOver"));
}

TEST_F(LevelBase, WinsUnlockTheNextLevelAndPayOnlyTheFirstTime) {
    struct Case {
        const char* tag;
        bool alreadyUnlocked;
        int goldAfter;
        const char* unlocked;  // the key that must be true afterwards, or ""
    } cases[] = {
        {"GameSceneFallInLove", false, 110, "level_GameSceneTheGirl"},
        {"GameSceneFallInLove", true, 100, "level_GameSceneTheGirl"},
        {"GameSceneFlyDuck", false, 110, "level_GameSceneFireworksRain"},  // index 22 unlocks the 24th
        {"GameSceneFireworksRain", false, 100, ""},                       // the last: nothing
    };
    for (const auto& c : cases) {
        // Gold is reset for each case, so 110 means that this win paid 10 and 100 that it paid
        // nothing.
        Game::save("gold", 100);
        // The last level has no following name, so nothing is saved for it and no payment is
        // expected.
        auto next = Game::getLevelNameFormIndex(Game::getLevelIndex(c.tag) + 1);
        if (next) Game::save("level_" + *next, c.alreadyUnlocked);
        auto l = addLevel(c.tag);
        l->gameWin("赢了");
        EXPECT_EQ(Game::readInt("gold"), c.goldAfter) << c.tag;
        if (*c.unlocked) {
            EXPECT_TRUE(Game::readBoolean(c.unlocked)) << c.tag;
        }
        // Takes the level away before the next case adds its own, so wins do not meet a level that
        // is still on stage.
        Game::root()->removeChild(l.get(), true);
    }
}

TEST_F(LevelBase, FrameScriptsRunOncePerArrival) {
    auto l = addLevel();
    auto clip = l->createCommonMovieClip("boom");
    ASSERT_NE(clip, nullptr);
    l->addChild(clip);
    clip->gotoAndStop(0);
    int runs = 0, second = 0;
    // Script frames count from 1 and gotoAndStop() from 0, so frame 2 here is reached by
    // gotoAndStop(1).
    l->addScript(clip, 2, [&] { ++runs; });
    l->addScript(clip, 2, [&] { ++second; });  // a second action for one frame never runs
    frames(1);
    clip->gotoAndStop(1);
    frames(5);  // standing on the frame: once
    EXPECT_EQ(runs, 1);
    // The clip has to leave the frame and be seen elsewhere for one frame before coming back
    // counts as a new arrival.
    clip->gotoAndStop(0);
    frames(1);
    clip->gotoAndStop(1);
    frames(1);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(second, 0);
    // Frame 0 stands for all frames of the clip: the script on frame 2 is gone as well.
    l->removeScript(clip.get(), 0);
    clip->gotoAndStop(0);
    frames(1);
    clip->gotoAndStop(1);
    frames(1);
    EXPECT_EQ(runs, 2);
}

// A script that removes another clip's scripts, or every script, while the
// frame's scripts are being run.
TEST_F(LevelBase, FrameScriptMayRemoveOtherClipsScripts) {
    auto l = addLevel();
    std::vector<engine::MovieClipPtr> clips;
    for (int i = 0; i < 6; ++i) {
        clips.push_back(l->createCommonMovieClip("boom"));
        ASSERT_NE(clips.back(), nullptr);
        l->addChild(clips.back());
        clips.back()->gotoAndStop(0);
    }
    int runs = 0;
    for (auto& c : clips)
        l->addScript(c, 2, [&, self = c.get()] {
            ++runs;
            for (auto& other : clips)
                if (other.get() != self) l->removeScript(other.get(), 2);
        });
    // Lets the clips be seen on their first frame, so that the move below is an arrival for all
    // six at once.
    frames(1);
    for (auto& c : clips) c->gotoAndStop(1);
    frames(1);
    EXPECT_EQ(runs, 1);  // the first to run removed the others
}

TEST_F(LevelBase, CreationByLinkageNameAddsThePrefix) {
    auto l = addLevel();
    EXPECT_NE(l->createCommonImg("manDie"), nullptr);
    // A name that already has the prefix is not given a second one.
    EXPECT_NE(l->createCommonImg("img_manDie"), nullptr);
    EXPECT_NE(l->createImage("manDie"), nullptr);
    EXPECT_EQ(l->createImage("noSuchPicture"), nullptr);
    EXPECT_NE(l->createCommonMovieClip("mc_angry"), nullptr);
}

TEST_F(LevelBase, RemovalCancelsPendingStepsAndReleasesAssetsUnlessLocked) {
    auto l = addLevel();
    int steps = 0;
    auto q = std::make_shared<engine::Quad>(1, 1);
    l->addChild(q);
    l->setTimeout(0.2, [&] { ++steps; });
    // Both steps are due after 0.2 seconds, about 12 frames, so the 30 frames below would run them
    // if removal had not cancelled them.
    l->animate(q, 0.2, {{"x", 10}})->setOnComplete([&] { ++steps; });
    l->lockRes();
    Game::root()->removeChild(l.get(), true);
    frames(30);
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(Game::currentLevel(), nullptr);
    EXPECT_NE(Game::assets().xml("sound"), nullptr);  // locked: kept for the restart

    auto again = std::make_shared<FixtureLevel>();
    // Called before the level is added. With the locked assets still loaded, it can build inside
    // addChild() without a single frame passing.
    again->onReset();
    Game::root()->addChild(again);
    EXPECT_EQ(again->inits, 1);  // builds in the same turn
    again->tips = "tips1";
    EXPECT_EQ(again->tipsString(), "第一条提示");
    Game::root()->removeChild(again.get(), true);
    // The second level was never locked, so its removal frees the tables and the common sounds.
    EXPECT_EQ(Game::assets().xml("sound"), nullptr);
    EXPECT_EQ(Game::assets().sound("common_sound_6"), nullptr);
}
