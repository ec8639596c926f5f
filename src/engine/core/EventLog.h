#pragma once
#include <functional>
#include <string>

namespace engine {

// Event lines for automation ("screen GameStart", "toast 金币已不足"): the
// game reports what happens; a play-script runner prints and matches them.
class EventLog {
public:
    using Sink = std::function<void(const std::string&)>;
    static EventLog& instance();
    void setSink(Sink s) { _sink = std::move(s); }
    void emit(const std::string& line) {
        if (_sink) _sink(line);
    }
    bool active() const { return static_cast<bool>(_sink); }

private:
    Sink _sink;
};

inline void emitEvent(const std::string& line) { EventLog::instance().emit(line); }

}  // namespace engine
