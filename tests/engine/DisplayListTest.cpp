/*
 * Builds small trees of sprites and quads and checks the geometry, child order, events and hit
 * tests that come out of them. Each test gets a new engine from the fixture and adds to its stage
 * only what it needs. Where time matters, listeners write into local variables, frames() lets the
 * engine run, and the expectations read those variables afterwards.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "EngineFixture.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/input/Touch.h"

using namespace engine;

namespace {
std::shared_ptr<Quad> quad(double w, double h, const char* name = "") {
    auto q = std::make_shared<Quad>(w, h);
    q->setName(name);
    return q;
}
void expectRect(const Rect& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}
}  // namespace

using DisplayList = EngineFixture;

TEST_F(DisplayList, BoundsFollowRotationMirrorAndNestedScale) {
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(100, 50);
    outer->setScale(2);
    stage().addChild(outer);
    auto q = quad(10, 20);
    outer->addChild(q);

    // The quad sits at the outer sprite's origin, so its 10 x 20 doubles to 20 x 40 at the
    // sprite's own position.
    expectRect(q->boundsIn(&stage()), 100, 50, 20, 40);
    q->setScaleX(-1);  // a mirror flips about the pivot
    // Mirrored, the quad covers local x from -10 to 0; doubled and moved by 100 that is 80 to 100.
    expectRect(q->boundsIn(&stage()), 80, 50, 20, 40);
    q->setScaleX(1);
    q->setRotation(std::numbers::pi / 2);  // 90° clockwise: the height lies to the left
    expectRect(q->boundsIn(outer.get()), -20, 0, 20, 10);
    // The pivot is the point that lands on the object's position, so with a pivot of (5, 10) and a
    // position of (0, 0) the corner moves to (-5, -10).
    q->setPivotX(5);
    q->setPivotY(10);
    q->setRotation(0);
    expectRect(q->boundsIn(outer.get()), -5, -10, 10, 20);

    // Local (5, 10) is the pivot itself, so it maps to the outer sprite's origin on the stage,
    // whatever the scale.
    Point g = q->localToGlobal({5, 10});
    EXPECT_NEAR(g.x, 100, 1e-9);
    EXPECT_NEAR(g.y, 50, 1e-9);
    Point back = q->globalToLocal(g);
    EXPECT_NEAR(back.x, 5, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
}

TEST_F(DisplayList, RotationIsKeptWithinOneTurn) {
    auto q = quad(1, 1);
    // The transform turns by exactly the angle kept.
    auto expectTransformTurnsBy = [&](double angle) {
        Matrix m = q->transformationMatrix();
        // Compared exactly, without a tolerance: the matrix has to be built from the kept angle
        // and not from the one passed in.
        EXPECT_EQ(m.a, std::cos(angle));
        EXPECT_EQ(m.b, std::sin(angle));
    };
    q->setRotation(3 * std::numbers::pi);
    // 3π is half a turn, which may be kept as π or as -π, so only the size is checked.
    EXPECT_NEAR(std::abs(q->rotation()), std::numbers::pi, 1e-9);
    expectTransformTurnsBy(q->rotation());
    // Four whole turns are added: -7.5π + 8π = 0.5π.
    q->setRotation(-7.5 * std::numbers::pi);
    EXPECT_NEAR(q->rotation(), 0.5 * std::numbers::pi, 1e-9);
    expectTransformTurnsBy(q->rotation());
    // Huge angles take no time (a loop of subtractions would never end);
    // non-finite ones are refused.
    q->setRotation(1e300);
    EXPECT_LE(std::abs(q->rotation()), std::numbers::pi);
    q->setRotation(0.25);
    q->setRotation(std::numeric_limits<double>::infinity());
    q->setRotation(std::nan(""));
    EXPECT_DOUBLE_EQ(q->rotation(), 0.25);
    expectTransformTurnsBy(0.25);
    q->setRotation(0);
    expectTransformTurnsBy(0);
}

TEST_F(DisplayList, ChildOrderAndIndexRules) {
    auto box = std::make_shared<Sprite>();
    for (const char* n : {"a", "b", "c", "d", "e"}) box->addChild(quad(1, 1, n));
    auto a = box->childByName("a");
    // The order is now b, c, d, e, a.
    box->setChildIndex(a.get(), 999);  // past the end: on top
    EXPECT_EQ(box->childAt(4)->name(), "a");
    box->addChildAt(quad(1, 1, "f"), -3);  // clamped to the bottom
    EXPECT_EQ(box->childAt(0)->name(), "f");
    // The order goes from f, b, c, d, e, a to b, c, f, d, e, a: the index is the child's place
    // after the move.
    box->setChildIndex(box->childByName("f").get(), 2);
    EXPECT_EQ(box->childIndex(box->childByName("f").get()), 2);
    EXPECT_EQ(box->childByName("zzz"), nullptr);

    // Removal, topmost first, disposes when asked.
    std::vector<std::string> order;
    // The lambda holds a raw pointer, since a shared one would make each child own itself through
    // its listener. The target check counts a child's own removal only.
    for (auto& c : box->children())
        c->addEventListener(EventType::REMOVED, [&order, c = c.get()](Event& e) {
            if (e.target() == c) order.push_back(c->name());
        });
    // Keeps "b" alive after the box lets go of it, so that disposed() can still be asked.
    auto keep = box->childAt(0);
    box->removeChildren(true);
    EXPECT_EQ(box->numChildren(), 0);
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order.front(), "a");
    EXPECT_TRUE(keep->disposed());
}

// Only the box is added and removed, yet the quad inside it must hear of both. Of the seven frames
// run, the middle three fall while it is on the stage, hence three ticks.
TEST_F(DisplayList, StageEventsReachEveryDescendant) {
    auto box = std::make_shared<Sprite>();
    auto inner = quad(1, 1);
    box->addChild(inner);
    int added = 0, removed = 0;
    inner->addEventListener(EventType::ADDED_TO_STAGE, [&](Event&) { ++added; });
    inner->addEventListener(EventType::REMOVED_FROM_STAGE, [&](Event&) { ++removed; });
    int ticks = 0;
    inner->addEventListener(EventType::FRAME_TICK, [&](Event&) { ++ticks; });
    frames(2);
    EXPECT_EQ(ticks, 0);  // off the stage: no frames
    stage().addChild(box);
    frames(3);
    stage().removeChild(box.get());
    frames(2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(ticks, 3);
}

TEST_F(DisplayList, HitTestsRespectAlphaTouchabilityAndTouchGroups) {
    auto group = std::make_shared<Sprite>();
    auto part = quad(50, 50, "part");
    group->addChild(part);
    stage().addChild(group);
    part->setAlpha(0);  // invisible to the eye, not to the finger
    EXPECT_EQ(stage().hitTest({10, 10}), part.get());
    group->setTouchGroup(true);
    // The same point now reports the group in place of the part that was hit.
    EXPECT_EQ(stage().hitTest({10, 10}), group.get());
    part->setTouchable(false);
    // A touch group has no area of its own: with its only part out of reach, the touch falls
    // through to the stage.
    EXPECT_EQ(stage().hitTest({10, 10}), &stage());
    part->setTouchable(true);
    part->setVisible(false);
    EXPECT_EQ(stage().hitTest({10, 10}), &stage());
}

TEST_F(DisplayList, TouchTargetIsFixedWhenTheTouchBegins) {
    auto a = quad(100, 100, "a");
    auto b = quad(100, 100, "b");
    // b covers x from 200 to 300, so the move to 250 leaves a and lands inside b.
    b->setX(200);
    stage().addChild(a);
    stage().addChild(b);
    std::vector<TouchPhase> seenByA;
    Point previous;
    a->addEventListener(EventType::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        if (const Touch* t = te.getTouch(a.get())) {
            seenByA.push_back(t->phase);
            previous = {t->previousGlobalX, t->previousGlobalY};
        }
    });
    int seenByB = 0;
    b->addEventListener(EventType::TOUCH, [&](Event&) { ++seenByB; });
    eng->touches().enqueue(0, TouchPhase::Began, 50, 50);
    // Each phase gets a frame of its own, so the listener sees them as three events.
    frames(1);
    eng->touches().enqueue(0, TouchPhase::Moved, 250, 50);  // over b now
    frames(1);
    eng->touches().enqueue(0, TouchPhase::Ended, 250, 50);
    frames(1);
    EXPECT_EQ(seenByA, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_EQ(seenByB, 0);
    // The last event is the end at 250, and the move before it had already reached 250; the 50 of
    // the beginning is no longer the previous position.
    EXPECT_DOUBLE_EQ(previous.x, 250);
}

TEST_F(DisplayList, AllTouchesOfAnObjectArriveInOneEvent) {
    auto a = quad(300, 300, "a");
    stage().addChild(a);
    size_t most = 0;
    a->addEventListener(EventType::TOUCH, [&](Event& e) {
        // Keeps the largest number of touches seen in a single event; three events of one touch
        // each would leave it at 1.
        most = std::max(most, static_cast<TouchEvent&>(e).getTouches(a.get()).size());
    });
    eng->touches().enqueue(0, TouchPhase::Began, 10, 10);
    eng->touches().enqueue(1, TouchPhase::Began, 100, 100);
    eng->touches().enqueue(2, TouchPhase::Began, 200, 200);
    frames(1);
    EXPECT_EQ(most, 3u);
}
