#include "EngineFixture.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
// Ten frames, labels "open" at 0 and "close" at 5; element 0 on every frame
// at x = frame, element 1 only from frame 5.
MovieClipPtr makeClip() {
    auto tl = std::make_shared<Timeline>();
    tl->frameCount = 10;
    tl->labels = {{"open", 0}, {"close", 5}};
    for (int f = 0; f < 10; ++f) {
        std::vector<Placement> frame = {{0, double(f)}};
        if (f >= 5) frame.push_back({1});
        tl->frames.push_back(frame);
    }
    auto a = std::make_shared<Quad>(1, 1);
    a->setName("a");
    auto b = std::make_shared<Quad>(1, 1);
    b->setName("b");
    return MovieClip::create(tl, {a, b});
}
}  // namespace

using MovieClips = EngineFixture;

TEST_F(MovieClips, SegmentsStopAtTheirEndAndSignalCompletion) {
    auto mc = makeClip();
    stage().addChild(mc);
    mc->setLoop(false);
    int done = 0;
    mc->setOnComplete([&] { ++done; });
    ASSERT_TRUE(mc->gotoAndPlay("open"));
    frames(10);
    EXPECT_EQ(mc->currentFrame(), 4);  // last frame of "open"
    EXPECT_EQ(mc->currentLabel(), "open");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mc->childByName("b"), nullptr);  // not shown before frame 5
    EXPECT_NE(mc->elementByName("b"), nullptr);

    mc->gotoAndPlay("close");
    frames(10);
    EXPECT_EQ(mc->currentFrame(), 9);
    EXPECT_EQ(mc->currentLabel(), "close");
    EXPECT_EQ(done, 2);
    EXPECT_NE(mc->childByName("b"), nullptr);
    EXPECT_DOUBLE_EQ(mc->childByName("a")->x(), 9);

    EXPECT_FALSE(mc->gotoAndPlay("nope"));
    EXPECT_EQ(mc->labelFrame("close"), 5);
}

TEST_F(MovieClips, LoopingSegmentsWrapAndClipsOffStageStandStill) {
    auto mc = makeClip();
    mc->gotoAndPlay("close");
    frames(3);
    EXPECT_EQ(mc->currentFrame(), 5);  // not on the stage: no time passes
    stage().addChild(mc);
    frames(6);
    EXPECT_EQ(mc->currentFrame(), 6);  // 5 → 9, then back to 5, then 6
    mc->gotoAndStop(2);
    frames(5);
    EXPECT_EQ(mc->currentFrame(), 2);
    EXPECT_FALSE(mc->isPlaying());
}

TEST_F(MovieClips, CodeChangesSurviveFramesThatDoNotChangeTheProperty) {
    auto mc = makeClip();
    stage().addChild(mc);
    mc->gotoAndPlay("close");
    frames(1);
    auto b = mc->childByName("b");
    ASSERT_NE(b, nullptr);
    b->setPosition(40, 30);  // b stands still on every frame from 5 on
    frames(3);
    EXPECT_DOUBLE_EQ(b->x(), 40);
    auto a = mc->childByName("a");
    a->setX(99);  // a's x changes every frame: the timeline wins
    a->setY(99);  // its y never changes: the code's value stays
    frames(1);
    EXPECT_DOUBLE_EQ(a->x(), mc->currentFrame());
    EXPECT_DOUBLE_EQ(a->y(), 99);
}
