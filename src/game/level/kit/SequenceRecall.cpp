/*
 * Compares each item with the order at `_next`, which moves on only when the two match.
 */
#include "game/level/kit/SequenceRecall.h"

namespace mipo {

SequenceRecall::Answer SequenceRecall::give(int item) {
    if (_failed || _next >= _order.size() || item != _order[_next]) {
        _failed = true;
        return Answer::Wrong;
    }
    ++_next;
    return _next == _order.size() ? Answer::Complete : Answer::Right;
}

}  // namespace mipo
