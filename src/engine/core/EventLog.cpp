/*
 * Builds the single log on the first call and hands the same one to later callers.
 */
#include "engine/core/EventLog.h"

namespace engine {

EventLog& EventLog::instance() {
    static EventLog log;
    return log;
}

}  // namespace engine
