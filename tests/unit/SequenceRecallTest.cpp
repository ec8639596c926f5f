// The order checker and the frame countdown that memory and timer levels share.
#include <gtest/gtest.h>

#include "game/level/kit/FrameCountdown.h"
#include "game/level/kit/SequenceRecall.h"

using namespace mipo;
using Answer = SequenceRecall::Answer;

// One wrong item spoils the round for good: after the 1 in {1, 3, 1, 2}, even items in the right
// order answer Wrong. An extra item after Complete also answers Wrong and takes complete() back to
// false.
TEST(SequenceRecall, FirstItemOutOfPlaceEndsTheRound) {
    struct Case {
        std::vector<int> given;
        std::vector<Answer> answers;
        bool complete;
    };
    for (const Case& c : {
             Case{{3, 1, 2}, {Answer::Right, Answer::Right, Answer::Complete}, true},
             Case{{3, 3}, {Answer::Right, Answer::Wrong}, false},          // a repeat
             Case{{1, 3, 1, 2}, {Answer::Wrong, Answer::Wrong, Answer::Wrong, Answer::Wrong}, false},
             Case{{3, 1, 2, 3}, {Answer::Right, Answer::Right, Answer::Complete, Answer::Wrong}, false},
         }) {
        SequenceRecall r({3, 1, 2});
        std::vector<Answer> got;
        for (int item : c.given) got.push_back(r.give(item));
        EXPECT_EQ(got, c.answers);
        EXPECT_EQ(r.complete(), c.complete);
    }
    // With no order given, nothing can be right, and the round does not count as complete either.
    SequenceRecall none;
    EXPECT_EQ(none.give(1), Answer::Wrong);
    EXPECT_FALSE(none.complete());
}

TEST(FrameCountdown, WarnsOnceAsEachLastSecondShowsAndExpiresOnTheLastFrame) {
    FrameCountdown c(10, 60, 3);
    std::vector<int> warnedAt;
    int expiredAt = 0;
    for (int f = 1; f <= 600 && !expiredAt; ++f) {
        FrameCountdown::Tick t = c.advance();
        // Whole seconds at 60 frames each: frame 420 shows 10 - 7 = 3 and warns first, 480 and 540
        // follow with 2 and 1. Frame 600 shows 0 and expires without a warning.
        EXPECT_EQ(t.remaining, 10 - f / 60);
        if (t.warn) warnedAt.push_back(t.remaining);
        if (t.expired) expiredAt = f;
    }
    EXPECT_EQ(warnedAt, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(expiredAt, 600);
    c.reset();
    EXPECT_EQ(c.remaining(), 10);
}
