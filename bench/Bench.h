// Shared pieces of mipo-bench: timing, statistics, a measurement run in a
// child process of its own, and the process's memory and scheduling figures.
#pragma once
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/Options.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The p-quantile (0..1) of v, nearest rank; 0 for no samples.
double percentile(std::vector<double> v, double p);
inline double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// Runs fn in a forked child (a fresh heap, peak memory and SDL state; the
// game's log goes nowhere) and hands back what it returned; empty when the
// child failed. Called with no SDL subsystem alive.
template <class T>
std::optional<T> inChild(const std::function<T()>& fn);

// Kilobytes of resident memory now and at its peak; resetPeak starts the
// peak again from now (false where the kernel does not allow it).
long residentKb();
long peakResidentKb();
bool resetPeak();

// Voluntary context switches (the times a thread went to sleep) of one
// thread, and summed over every thread of the process.
long long sleepsOfThread(long tid);
long long sleepsOfProcess();
long currentThreadId();

// Whether an X display is there for a real window.
bool haveDisplay();
// Selects the video driver of a window run: X11 with a display, else SDL's
// dummy one. Answers the name.
std::string chooseWindowDriver();

// Options of a headless run or a window on the game's data, with seed 1
// and a store folder of its own (removed by StoreDir's destructor).
struct StoreDir {
    StoreDir();
    ~StoreDir();
    StoreDir(const StoreDir&) = delete;
    StoreDir& operator=(const StoreDir&) = delete;
    std::string path;
};
mipo::app::Options gameOptions(bool headless, const StoreDir& store, int width = 1280, int height = 720);

namespace detail {
bool runInChild(const std::function<bool(void* out)>& fn, void* result, std::size_t size);
}

template <class T>
std::optional<T> inChild(const std::function<T()>& fn) {
    static_assert(std::is_trivially_copyable_v<T>);
    T out{};
    bool ok = detail::runInChild(
        [&](void* dst) {
            T v = fn();
            std::memcpy(dst, &v, sizeof v);
            return true;
        },
        &out, sizeof out);
    if (!ok) return std::nullopt;
    return out;
}

}  // namespace bench
