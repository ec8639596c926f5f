// The finger tracker keeps the fingers held on one object in step with every
// touch event: fingers taken in and let go in order, whichever finger changed.
#include <gtest/gtest.h>

#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "game/level/kit/FingerTracker.h"

using namespace mipo;
using engine::TouchPhase;

namespace {

struct Fixture {
    std::shared_ptr<engine::Sprite> owner = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Quad> a = std::make_shared<engine::Quad>(10, 10), b = std::make_shared<engine::Quad>(10, 10);
    std::shared_ptr<engine::Quad> outside = std::make_shared<engine::Quad>(10, 10);
    FingerTracker tracker;
    std::vector<std::string> log;  // "+id" taken in, "-id" let go
    std::vector<engine::Touch> down;

    Fixture() {
        owner->addChild(a);
        owner->addChild(b);
        tracker.onDown = [this](const FingerTracker::Finger& f) { log.push_back("+" + std::to_string(f.id)); };
        tracker.onUp = [this](const FingerTracker::Finger& f) { log.push_back("-" + std::to_string(f.id)); };
    }
    // One finger changes; the others are reported as they stand, as the touch processor does.
    void finger(int id, TouchPhase phase, const std::shared_ptr<engine::DisplayObject>& on = nullptr,
                bool tracked = true) {
        auto it = std::find_if(down.begin(), down.end(), [id](const engine::Touch& t) { return t.id == id; });
        if (it == down.end()) {
            engine::Touch t;
            t.id = id;
            t.target = on;
            t.globalX = id * 10;
            down.push_back(t);
            it = down.end() - 1;
        }
        it->phase = phase;
        engine::TouchEvent e(down);
        if (tracked) tracker.update(e, owner.get());
        if (phase == TouchPhase::Ended) down.erase(it);
        for (auto& t : down) t.phase = TouchPhase::Stationary;
    }
};

}  // namespace

TEST(FingerTracker, CountsEveryFingerDownOrUpWhileTheOthersStayStill) {
    Fixture fx;
    fx.finger(1, TouchPhase::Began, fx.a);
    fx.finger(2, TouchPhase::Began, fx.b);
    fx.finger(0, TouchPhase::Began, fx.a);
    EXPECT_EQ(fx.tracker.count(), 3u);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"+1", "+2", "+0"}));
    fx.finger(2, TouchPhase::Ended);  // a later finger lifts: at once one fewer
    EXPECT_EQ(fx.tracker.count(), 2u);
    fx.finger(1, TouchPhase::Ended);  // the first finger lifts
    EXPECT_EQ(fx.tracker.count(), 1u);
    ASSERT_EQ(fx.tracker.fingers().size(), 1u);
    EXPECT_EQ(fx.tracker.fingers()[0].id, 0);
    EXPECT_EQ(fx.tracker.fingers()[0].target.lock(), fx.a);
    fx.finger(0, TouchPhase::Moved);  // a move changes nothing
    fx.finger(0, TouchPhase::Ended);
    EXPECT_EQ(fx.tracker.count(), 0u);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"+1", "+2", "+0", "-2", "-1", "-0"}));
}

TEST(FingerTracker, TakesInFingersDownBeforeTrackingAtTheNextEventAndIgnoresOtherObjects) {
    Fixture fx;
    fx.finger(1, TouchPhase::Began, fx.a, false);
    fx.finger(2, TouchPhase::Began, fx.b, false);
    fx.finger(3, TouchPhase::Began, fx.outside, false);  // not on the owner
    EXPECT_EQ(fx.tracker.count(), 0u);
    fx.finger(2, TouchPhase::Moved);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"+1", "+2"}));
    fx.finger(1, TouchPhase::Ended);
    fx.finger(4, TouchPhase::Began, fx.a);
    EXPECT_EQ(fx.log, (std::vector<std::string>{"+1", "+2", "-1", "+4"}));
    EXPECT_EQ(fx.tracker.count(), 2u);
}

TEST(FingerTracker, CallbacksSeeTheCountAfterTheirOwnChange) {
    Fixture fx;
    std::vector<std::size_t> seen;
    fx.tracker.onDown = [&](const FingerTracker::Finger&) { seen.push_back(fx.tracker.count()); };
    fx.tracker.onUp = [&](const FingerTracker::Finger&) { seen.push_back(fx.tracker.count()); };
    fx.finger(1, TouchPhase::Began, fx.a, false);
    fx.finger(2, TouchPhase::Began, fx.b);  // takes in 1 then 2
    fx.finger(2, TouchPhase::Ended);
    EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2, 1}));
}
