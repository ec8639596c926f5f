#include "debug/Try.h"

#include <cstdio>

namespace mipo {

void Try::doFunc(const std::string& tips, const std::function<void()>& fun) {
    try {
        if (fun) fun();
    } catch (...) {
        // Console only: not through log, which would reach the native side again.
        std::fprintf(stderr, "尝试调用%s\n", tips.c_str());
    }
}

}  // namespace mipo
