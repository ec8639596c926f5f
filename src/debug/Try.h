#pragma once
#include <functional>
#include <string>

namespace mipo {

// Runs an operation and swallows its error, leaving one console line.
class Try {
public:
    static void doFunc(const std::string& tips, const std::function<void()>& fun);
};

}  // namespace mipo
