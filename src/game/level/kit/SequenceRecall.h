#pragma once
#include <cstddef>
#include <utility>
#include <vector>

namespace mipo {

// Checks items given back one by one against an order to remember. The first
// item out of place ends the round: later answers are refused as wrong, and a
// completed round accepts nothing more.
class SequenceRecall {
public:
    enum class Answer { Right, Complete, Wrong };

    SequenceRecall() = default;
    explicit SequenceRecall(std::vector<int> order) : _order(std::move(order)) {}

    Answer give(int item);
    // How many items were given back in order so far.
    std::size_t progress() const { return _next; }
    bool complete() const { return !_failed && !_order.empty() && _next == _order.size(); }
    bool failed() const { return _failed; }
    // The item expected next, or -1 once the round is over.
    int expected() const { return _failed || _next >= _order.size() ? -1 : _order[_next]; }
    const std::vector<int>& order() const { return _order; }

private:
    std::vector<int> _order;
    std::size_t _next = 0;
    bool _failed = false;
};

}  // namespace mipo
