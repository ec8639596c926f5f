// The typewriter dialog box: first-box delay, typing speed, queued messages,
// the fade, waiting for a touch, and its layout.
#include <vector>

#include "engine/display/Quad.h"
#include "game/utils/DialogBox.h"
#include "support/WidgetLevel.h"

using namespace mipo;

class DialogBoxTest : public test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        hero = std::make_shared<engine::Quad>(80, 120);
        hero->setPosition(400, 400);
        level->addChild(hero);
        // The first box of a fresh level waits two seconds; use it up.
        auto first = level->quickDialogBox(hero, "x");
        EXPECT_EQ(first->delay, 120);
        EXPECT_FALSE(first->visible());
        EXPECT_FALSE(level->digOne);
        first->parent()->removeChild(first.get());
    }
    // Frames until the box has typed everything; answers how many it took.
    int typeOut(DialogBox& box, int limit = 400) {
        int n = 0;
        while (!box.pendingMessage().empty() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
    std::shared_ptr<engine::Quad> hero;
};

TEST_F(DialogBoxTest, TypesOneCharacterPerSpeedFrames) {
    const std::string twelve = "一二三四五六七八九十ab";
    for (int speed : {3, 1}) {
        auto box = level->quickDialogBox(hero, twelve);
        box->setSpeed(speed);
        EXPECT_EQ(box->delay, 0);
        // Record the level frame of every typed character.
        std::vector<long long> typedAt;
        size_t len = 0;
        for (int i = 0; i < 12 * speed + 3 && !box->pendingMessage().empty(); ++i) {
            frames(1);
            if (box->text().size() != len) {
                len = box->text().size();
                typedAt.push_back(level->gameTimeMath);
            }
        }
        EXPECT_EQ(box->text(), twelve) << "speed " << speed;
        ASSERT_EQ(typedAt.size(), 12u) << "speed " << speed;
        EXPECT_EQ(typedAt.back() - typedAt.front(), 11 * speed) << "speed " << speed;
        EXPECT_LE(typedAt.back() - typedAt.front() + 1, 12 * speed);
        box->parent()->removeChild(box.get());
    }
}

TEST_F(DialogBoxTest, QueuedMessagesShowInTurnThenTheBoxFades) {
    auto box = level->quickDialogBox(hero, "ab", 0, 0, 240, 100, 1, 1);
    box->setSpeed(1);
    box->pushMessage({"cd", "ef"});
    int outs = 0;
    box->onOut = [&] { ++outs; };
    std::vector<std::string> shown;
    std::vector<int> stayed;  // frames each complete message stayed
    int fade = 0;
    for (int i = 0; i < 400 && box->parent(); ++i) {
        frames(1);
        if (box->pendingMessage().empty() && !box->text().empty() && box->alpha() == 1) {
            if (shown.empty() || shown.back() != box->text()) {
                shown.push_back(box->text());
                stayed.push_back(0);
            }
            ++stayed.back();
        }
        if (box->alpha() < 1) ++fade;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ab", "cd", "ef"}));
    EXPECT_EQ(stayed, (std::vector<int>{60, 60, 60}));
    EXPECT_EQ(fade, 10);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(box->parent(), nullptr);
    // Off the level's per-frame list: it no longer moves with the hero.
    double x = box->x();
    hero->setX(hero->x() + 50);
    frames(2);
    EXPECT_DOUBLE_EQ(box->x(), x);
}

TEST_F(DialogBoxTest, AfterOpenTouchATouchCompletesTheTextAndTheNextMovesOn) {
    auto box = level->quickDialogBox(hero, "一二三四五六七八九十");
    box->openTouch();
    box->pushMessage("next");
    frames(4);
    EXPECT_FALSE(box->pendingMessage().empty());
    touch(engine::TouchPhase::Began, 420, 450);
    touch(engine::TouchPhase::Ended, 420, 450);
    EXPECT_EQ(box->text(), "一二三四五六七八九十");
    ASSERT_NE(box->nextArrow(), nullptr);
    EXPECT_TRUE(box->nextArrow()->visible());
    frames(300);  // waits for the player
    EXPECT_EQ(box->text(), "一二三四五六七八九十");
    EXPECT_FALSE(box->typingSoundPlaying());

    touch(engine::TouchPhase::Began, 420, 450);
    touch(engine::TouchPhase::Ended, 420, 450);
    // The queued message types and waits for its own touch as well.
    typeOut(*box);
    frames(120);
    EXPECT_EQ(box->text(), "next");
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
    touch(engine::TouchPhase::Began, 420, 450);
    touch(engine::TouchPhase::Ended, 420, 450);
    frames(12);
    EXPECT_EQ(box->parent(), nullptr);
}

TEST_F(DialogBoxTest, TypingSoundRunsWhileTyping) {
    auto box = level->quickDialogBox(hero, "abcdef");
    EXPECT_TRUE(box->typingSoundPlaying());
    typeOut(*box);
    frames(1);
    EXPECT_FALSE(box->typingSoundPlaying());
    // Removed mid-typing: the looping sound stops with it.
    auto other = level->quickDialogBox(hero, "abcdefghijkl");
    EXPECT_TRUE(other->typingSoundPlaying());
    other->parent()->removeChild(other.get());
    EXPECT_FALSE(other->typingSoundPlaying());
}

TEST_F(DialogBoxTest, LayoutFollowsTheTextAndTheHero) {
    auto box = level->quickDialogBox(hero, "ab", 10, -20);
    // Placed at the top centre of the hero's bounds, offset, and following it.
    EXPECT_DOUBLE_EQ(box->x(), 400 + 40 + 10);
    EXPECT_DOUBLE_EQ(box->y(), 400 - 20);
    EXPECT_DOUBLE_EQ(box->backgroundWidth(), 100);  // at least 100 wide
    EXPECT_DOUBLE_EQ(box->backgroundHeight(), 100);
    hero->setPosition(500, 300);
    frames(1);
    EXPECT_DOUBLE_EQ(box->x(), 550);
    EXPECT_DOUBLE_EQ(box->y(), 280);

    auto wide = level->quickDialogBox(hero, "a rather long line of text", 0, 0, 240, 100, -1);
    typeOut(*wide);
    EXPECT_GT(wide->backgroundWidth(), 100);
    EXPECT_DOUBLE_EQ(wide->txtField->x(), -wide->backgroundWidth() + 5);  // mirrored
    EXPECT_DOUBLE_EQ(wide->scaleX(), 1);
    wide->setScaleX(2);  // positive values change nothing
    EXPECT_DOUBLE_EQ(wide->scaleX(), 1);

    // The same through a plain display object pointer.
    engine::DisplayObject* plain = box.get();
    plain->setWidth(180);
    EXPECT_DOUBLE_EQ(box->backgroundWidth(), 180);
    plain->setScale(3);
    plain->setScaleY(2);
    EXPECT_DOUBLE_EQ(box->scaleX(), 1);
    EXPECT_DOUBLE_EQ(box->scaleY(), 1);
}
