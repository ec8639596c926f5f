/*
 * Runs a ToolsRef subclass inside a booted headless application and checks alignment, delayed
 * calls, disposal, dragging and a few static helpers. The fixture boots to the title and puts a
 * fresh screen on the stage, so each test builds its own quads beneath that screen. Time passes
 * only through frames(), so timers, tweens and queued touches show their results after the frames
 * that follow them. Positions are checked partly in the parent's units and partly on the stage,
 * which is why some parents are scaled.
 */
#include <cmath>

#include "engine/anim/Clock.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"
#include "game/ToolsRef.h"
#include "support/GameFixture.h"

using namespace mipo;

namespace {
class Screen : public ToolsRef {
    MIPO_CLASS(Screen)
public:
    int inits = 0;
    void onInit() override { ++inits; }
};

std::shared_ptr<engine::Quad> quad(double w, double h) { return std::make_shared<engine::Quad>(w, h); }
}  // namespace

class ToolsRefTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        bootToTitle();
        screen = std::make_shared<Screen>();
        app->engine().stage().addChild(screen);
    }
    // Holding the screen here lets a test read its state after the stage has let go of it.
    std::shared_ptr<Screen> screen;
};

TEST_F(ToolsRefTest, AlignUsesStageEdgesAndConvertsIntoTheParent) {
    auto& stage = app->engine().stage();
    double W = stage.stageWidth(), H = stage.stageHeight();
    auto box = std::make_shared<engine::Sprite>();
    box->setPosition(100, 50);
    box->setScale(2);
    screen->addChild(box);
    auto q = quad(10, 10);
    box->addChild(q);
    // The box sits at (100, 50) with scale 2, so this local point lies at (110, 64) on the stage.
    q->setPosition(5, 7);

    // Reaching stage x 50 takes a local x of (50 - 100) / 2 = -25. It is the quad's origin, not
    // its middle, that lands on the target.
    screen->align(q.get(), 50.9);  // truncated; vertically centred
    EXPECT_DOUBLE_EQ(q->localToGlobal({0, 0}).x, 50);
    EXPECT_DOUBLE_EQ(q->localToGlobal({0, 0}).y, H / 2);

    q->setPosition(5, 7);
    // The trailing nullopts are passed on purpose: leaving them out, as the call above does,
    // centres the axis that has no edge given.
    screen->align(q.get(), std::nullopt, 60, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_DOUBLE_EQ(q->localToGlobal({0, 0}).x, W - 60);
    EXPECT_DOUBLE_EQ(q->localToGlobal({0, 0}).y, 7);  // the unchanged y is read as a stage coordinate

    screen->align(q.get(), std::nullopt, std::nullopt, std::nullopt, 100);
    EXPECT_DOUBLE_EQ(q->localToGlobal({0, 0}).y, H - 100);
    screen->align(q.get());
    EXPECT_DOUBLE_EQ(q->localToGlobal({0, 0}).x, W / 2);
}

TEST_F(ToolsRefTest, DelayedCallsFreezeWithTheClockAndCancelTogether) {
    int fired = 0;
    engine::mainAnimator().setTimeScale(0);
    screen->setTimeout(0.5, [&] { ++fired; });
    // At 60 frames a second this is two seconds, four times the delay.
    frames(120);
    EXPECT_EQ(fired, 0);
    engine::mainAnimator().setTimeScale(1);
    // Half a second is 30 frames; the extra one absorbs rounding in the summed frame times.
    frames(31);
    EXPECT_EQ(fired, 1);

    auto q = quad(1, 1);
    screen->addChild(q);
    screen->setTimeout(0.1, [&] { ++fired; });
    screen->setTimeRepeat(0.1, [&] { ++fired; }, 3);
    screen->animate(q, 0.5, {{"x", 100}});
    screen->removeAllTimeout();
    EXPECT_TRUE(screen->timeouts().empty());
    // One second outlasts both the 0.5 s tween and the three repeats, so a call that escaped the
    // cancelling would show in the count.
    frames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(q->x(), 100);  // tweens are not delayed calls

    // Calls that have run their last time are forgotten.
    screen->setTimeout(0.1, [&] { ++fired; });
    screen->setTimeRepeat(0.1, [&] { ++fired; }, 3);
    // This is 0.2 s: the single call is over, while the third repeat is due only at 0.3 s.
    frames(12);
    EXPECT_EQ(screen->timeouts().size(), 1u);  // the repeat has runs left
    frames(12);
    // One from the first part, one single call and three repeats.
    EXPECT_EQ(fired, 5);
    EXPECT_TRUE(screen->timeouts().empty());
}

TEST_F(ToolsRefTest, RemovalDisposesChildrenAndStopsCallbacks) {
    auto q = quad(1, 1);
    screen->addChild(q);
    int fired = 0;
    screen->setTimeout(0.1, [&] { ++fired; });
    screen->animate(q, 0.1, {{"x", 1}})->setOnComplete([&] { ++fired; });
    screen->parent()->removeChild(screen.get(), true);
    frames(30);
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(q->disposed());
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(ToolsRefTest, DragMovesByStageDistanceInsideAScaledContainer) {
    auto box = std::make_shared<engine::Sprite>();
    box->setScale(2);
    screen->addChild(box);
    auto q = quad(50, 50);
    box->addChild(q);
    int ends = 0;
    screen->setDragEvent(q, [&](engine::DisplayObject* d) { ends += d == q.get(); });
    auto& touches = app->engine().touches();
    touches.enqueue(0, engine::TouchPhase::Began, 20, 20);
    frames(1);
    // The finger travels (30, 40) on the stage, and that distance is added to x and y undivided by
    // the box's scale of 2.
    touches.enqueue(0, engine::TouchPhase::Moved, 50, 60);
    frames(1);
    touches.enqueue(0, engine::TouchPhase::Ended, 50, 60);
    frames(1);
    EXPECT_DOUBLE_EQ(q->x(), 30);
    EXPECT_DOUBLE_EQ(q->y(), 40);
    EXPECT_EQ(ends, 1);

    int other = 0;
    q->addEventListener(engine::EventType::TOUCH, [&](engine::Event&) { ++other; });
    screen->removeDragEvent(q.get());
    // The dragged quad now covers (60, 80) to (160, 180) on the stage, so this touch does land on
    // it.
    touches.enqueue(0, engine::TouchPhase::Began, 100, 100);
    frames(1);
    EXPECT_EQ(other, 0);  // every touch listener goes
}

TEST_F(ToolsRefTest, SmallRules) {
    // Overlap needs a non-empty intersection.
    auto a = quad(10, 10), b = quad(10, 10);
    screen->addChild(a);
    screen->addChild(b);
    // At x 10 the quads only share an edge; at 9.5 they overlap by half a unit.
    b->setX(10);
    EXPECT_FALSE(ToolsRef::hitObjects(a.get(), b.get()));
    b->setX(9.5);
    EXPECT_TRUE(ToolsRef::hitObjects(a.get(), b.get()));

    for (int i = 0; i < 3; ++i) screen->addChild(quad(1, 1));
    // An index past the end is clamped to the top place. The three extra quads make sure that a
    // has to move to get there.
    ToolsRef::setZIndex(a.get(), 999);
    EXPECT_EQ(ToolsRef::getZIndex(a.get()), screen->numChildren() - 1);

    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"GameStart", "GameStart"}, {"[class GameStart]", "GameStart"}, {"[object GameStart]", "GameStart"}};
    for (auto& c : cases) EXPECT_EQ(ToolsRef::readTClassName(c.in), c.out) << c.in;

    // Arriving on the display builds the screen each time.
    EXPECT_EQ(screen->inits, 1);
}
