/*
 * Drives the fixture's clock by hand with advance() and checks what tweens and delayed calls have
 * done after a given amount of time. No real time passes, so each expected value follows from the
 * sum of the steps. The later tests cover the ways a callback must not run: its tween or call was
 * removed, time is frozen, its owner was disposed, or its target is gone. The last one checks the
 * binding object itself, without a clock.
 */
#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace engine;

using Clock = EngineFixture;

namespace {
constexpr double F = Engine::FRAME_TIME;
}

// With the delay the timeline is: wait until 0.5, run out until 1.5, run back until 2.5. The
// repeat count of 2 is the total number of runs, and the completion callback fires once, after the
// last.
TEST_F(Clock, TweenEasesRepeatsReversesAndCompletes) {
    auto q = std::make_shared<Quad>(1, 1);
    int done = 0;
    auto t = std::make_shared<Tween>(q, 1.0, transitionByName("linear"));
    t->animate("x", 100).setDelay(0.5).setRepeatCount(2).setReverse(true).setOnComplete([&] { ++done; });
    clock().add(t);
    clock().advance(0.5);
    EXPECT_DOUBLE_EQ(q->x(), 0);
    clock().advance(0.5);
    EXPECT_NEAR(q->x(), 50, 1e-9);
    clock().advance(0.5);
    EXPECT_NEAR(q->x(), 100, 1e-9);  // end of the first run
    clock().advance(0.5);
    EXPECT_NEAR(q->x(), 50, 1e-9);   // coming back
    // Reaches 2.6, a little past the end at 2.5, so rounding in the sum cannot leave the tween
    // unfinished.
    clock().advance(0.6);
    EXPECT_NEAR(q->x(), 0, 1e-9);
    EXPECT_EQ(done, 1);

    for (const char* name : {"easeOut", "easeOutBack"}) {
        auto e = transitionByName(name);
        EXPECT_NEAR(e(0), 0, 1e-9) << name;
        EXPECT_NEAR(e(1), 1, 1e-9) << name;
        EXPECT_GT(e(0.5), 0.5) << name;  // both start fast
    }
    // Values above 1 carry the property past its target for a moment before it settles there.
    EXPECT_GT(transitionByName("easeOutBack")(0.8), 1.0);  // overshoots
}

TEST_F(Clock, RemovingAnObjectsTweensStopsThem) {
    auto q = std::make_shared<Quad>(1, 1);
    bool done = false;
    auto t = std::make_shared<Tween>(q, 1.0);
    t->animate("alpha", 0).setOnComplete([&] { done = true; });
    clock().add(t);
    clock().advance(0.5);
    // Removal leaves the property where it was: alpha stays at 0.5, with no jump to the end value
    // and no completion callback.
    clock().removeTweens(q.get());
    clock().advance(1);
    EXPECT_FALSE(done);
    EXPECT_NEAR(q->alpha(), 0.5, 1e-9);
}

TEST_F(Clock, TimeScaleZeroFreezesCallsAndTweens) {
    auto q = std::make_shared<Quad>(1, 1);
    auto t = std::make_shared<Tween>(q, 1.0);
    t->animate("x", 60);
    clock().add(t);
    int fired = 0;
    clock().delayCall([&] { ++fired; }, 0.5);
    clock().setTimeScale(0);
    for (int i = 0; i < 120; ++i) clock().advance(F);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(q->x(), 0);
    clock().setTimeScale(1);
    // 29 frames stay just short of the call's half second. The next step is 1% longer than a frame
    // so that rounding cannot keep the total below 0.5, and the tolerance on x allows for that
    // extra.
    for (int i = 0; i < 29; ++i) clock().advance(F);
    EXPECT_EQ(fired, 0);
    clock().advance(F * 1.01);
    EXPECT_EQ(fired, 1);
    EXPECT_NEAR(q->x(), 30, 0.02);
}

TEST_F(Clock, DelayedAndRepeatedCallsCancelById) {
    int a = 0, b = 0;
    auto ida = clock().delayCall([&] { ++a; }, 0.1, 3);
    auto idb = clock().delayCall([&] { ++b; }, 0.1);
    EXPECT_NE(ida, idb);
    clock().removeCall(idb);
    // Ten steps are far more than the three calls need, so a call that kept repeating would push
    // the count above 3.
    for (int i = 0; i < 10; ++i) clock().advance(0.1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 0);
    EXPECT_FALSE(clock().hasCall(ida));
}

TEST_F(Clock, CallbacksOfADisposedOwnerNeverRun) {
    auto owner = std::make_shared<Sprite>();
    auto target = std::make_shared<Quad>(1, 1);
    int calls = 0;
    clock().delayCall([&] { ++calls; }, 0.1, 1, LifeBinding(owner.get()));
    auto t = std::make_shared<Tween>(target, 0.2);
    t->animate("x", 1).bindTo(owner.get()).setOnComplete([&] { ++calls; });
    clock().add(t);
    // The shared_ptr still holds the owner, and the tween's target is alive too; disposal alone
    // has to silence both callbacks.
    owner->dispose();
    for (int i = 0; i < 30; ++i) clock().advance(F);
    EXPECT_EQ(calls, 0);

    // A tween whose target is gone is dropped without running anything.
    auto gone = std::make_shared<Quad>(1, 1);
    auto t2 = std::make_shared<Tween>(gone, 0.1);
    t2->animate("x", 1).setOnComplete([&] { ++calls; });
    clock().add(t2);
    // Drops the last reference held here. If the tween kept its target alive, it would finish and
    // raise `calls`.
    gone.reset();
    for (int i = 0; i < 30; ++i) clock().advance(F);
    EXPECT_EQ(calls, 0);
}

// A callback bound to an object that no shared_ptr owns yet could never run:
// it is reported (and stops a debug build) instead of vanishing.
TEST(LifeBindingTest, BindingAnUnownedObjectIsReported) {
    engine::Quad unowned(1, 1);
    std::vector<std::string> logged;
    engine::setLogSink([&](const std::string& l) { logged.push_back(l); });
    // In a debug build the statement runs in a child process that must die with this message. With
    // NDEBUG it simply runs here, which is why the log is examined only in that case.
    EXPECT_DEBUG_DEATH(engine::LifeBinding{&unowned}, "nothing owns yet");
#ifdef NDEBUG
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("nothing owns yet"), std::string::npos);
#endif
    // The sink refers to the local `logged`, so it must be removed before the test returns.
    engine::setLogSink(nullptr);
    auto owned = std::make_shared<engine::Quad>(1, 1);
    EXPECT_TRUE(engine::LifeBinding(owned.get()).alive());
}
