// The prize claw's close-up art against what the level waits for: each claw
// frame lies inside its own grab's label and soon enough after its start, the
// dolls the player must tap are on show in the labels where they count, and
// the goddess and the machine lie under the veil.
#include "game/Find.h"
#include "game/Game.h"
#include "game/level/GameScenePrizeClaw.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {
class PrizeClawArt : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        Game::startGame("GameScenePrizeClaw");
        ASSERT_TRUE(until("level GameScenePrizeClaw", 20));
        level = dynamic_cast<GameScenePrizeClaw*>(Game::currentLevel());
        ASSERT_NE(level, nullptr);
        closeUp = findAs<engine::MovieClip>(level, "prizeClaw");
        ASSERT_NE(closeUp, nullptr);
    }
    // First and last frame index of a label's segment.
    std::pair<int, int> segment(const std::string& label) const {
        int start = closeUp->labelFrame(label), end = closeUp->totalFrames() - 1;
        for (const auto& l : closeUp->labels())
            if (l.frame > start && l.frame - 1 < end) end = l.frame - 1;
        return {start, end};
    }
    bool shown(const std::string& part) const {
        auto o = findByName(closeUp.get(), part);
        return o && o->parent() == closeUp.get();
    }

    GameScenePrizeClaw* level = nullptr;
    engine::MovieClipPtr closeUp;
};
}  // namespace

TEST_F(PrizeClawArt, EachClawFrameLiesInItsLabelWithinSevenSeconds) {
    const int bird = closeUp->totalFrames() - GameScenePrizeClaw::BIRD_CATCH_FROM_END;
    const std::pair<const char*, int> grabs[] = {
        {"alpaca1", GameScenePrizeClaw::ALPACA_MISS},   {"tortoise1", GameScenePrizeClaw::TORTOISE_MISS},
        {"bird1", GameScenePrizeClaw::BIRD_MISS},       {"alpaca2", GameScenePrizeClaw::ALPACA_CATCH},
        {"tortoise2", GameScenePrizeClaw::TORTOISE_CATCH}, {"bird2", bird}};
    for (const auto& [label, frame] : grabs) {
        auto [start, end] = segment(label);
        ASSERT_GE(start, 0) << label;
        int index = frame - 1;  // scripts count from 1
        EXPECT_GE(index, start) << label;
        EXPECT_LE(index, end) << label;
        EXPECT_LE(index - start, 7 * 60) << label;
    }
}

TEST_F(PrizeClawArt, DollsShowWhereTheyCanBeTapped) {
    auto [d0, d1] = segment("choose1");
    for (int f = d0; f <= d1; ++f) {
        closeUp->gotoAndStop(f);
        for (const char* doll : {"alpaca1", "bird1", "tortoise1"}) EXPECT_TRUE(shown(doll)) << doll << " at " << f;
    }
    // Dizzy in every frame of "choose2", the last included: a catch ends by
    // playing it once without looping and it stays on its last frame.
    auto [z0, z1] = segment("choose2");
    for (int f = z0; f <= z1; ++f) {
        closeUp->gotoAndStop(f);
        for (const char* doll : {"alpaca", "bird", "tortoise"}) EXPECT_TRUE(shown(doll)) << doll << " at " << f;
    }
    // While one doll is caught the other two stay dizzy in their places.
    const std::pair<const char*, const char*> others[] = {
        {"alpaca2", "bird"}, {"alpaca2", "tortoise"}, {"tortoise2", "alpaca"},
        {"tortoise2", "bird"}, {"bird2", "alpaca"}, {"bird2", "tortoise"}};
    for (const auto& [label, doll] : others) {
        auto [g0, g1] = segment(label);
        for (int f = g0; f <= g1; ++f) {
            closeUp->gotoAndStop(f);
            EXPECT_TRUE(shown(doll)) << doll << " in " << label << " at " << f;
        }
    }
}

TEST_F(PrizeClawArt, GoddessAndMachineLieUnderTheVeil) {
    auto scene = findByName(level, "tumbo")->parent();
    ASSERT_NE(scene, nullptr);
    const engine::Rect veil{-302.5, -400, 605, 800};
    for (const char* part : {"yubing", "prizeClaw_stand"}) {
        auto o = findByName(scene, part);
        ASSERT_NE(o, nullptr) << part;
        engine::Rect b = o->boundsIn(scene);
        EXPECT_GE(b.x, veil.x) << part;
        EXPECT_GE(b.y, veil.y) << part;
        EXPECT_LE(b.x + b.width, veil.x + veil.width) << part;
        EXPECT_LE(b.y + b.height, veil.y + veil.height) << part;
    }
}
