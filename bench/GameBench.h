#pragma once
#include <string>

namespace bench {

// Boot to the title and the start of level 1, in one fresh process.
// Headless frames run flat out; a window's frames are paced at 60 a second
// as its loop paces them, and a figure ends once that frame is drawn.
struct BootFigures {
    bool ok = false;
    double title = 0, level = 0;  // seconds: start to the title, level 1 started to its first frame
    long long titleFrames = 0, levelFrames = 0;
    char renderer[32] = {};
};
BootFigures bootRun(bool window);

// Median seconds of a headless logic frame on the title, once it is up.
double titleLogicRun(int frames);

// Level 1 (after its opening) at one output size, headless on SDL's
// software renderer: each frame is a logic step and, when anything changed,
// a redraw, as a window runs it.
struct FrameFigures {
    bool ok = false;
    double median = 0, p99 = 0;  // logic + drawing, seconds
    double logicMedian = 0;      // logic alone
    double wholeMedian = 0;      // logic + a whole redraw every frame
    int drawn = 0, partial = 0;
    long long differing = 0;     // pixels where the frames drawn differ from a full redraw (sampled)
};
FrameFigures levelFrameRun(int width, int height, int frames);

// The title idling in a window through the game's own loop.
struct IdleFigures {
    bool ok = false;
    double mainWakeups = 0, allWakeups = 0;  // a second: the main thread, every thread
    double cpuShare = 0;                     // of one core, 0..1, the whole process
    char renderer[32] = {};
};
IdleFigures idleRun(double settleSeconds, double seconds);

// Peak resident memory (kB) of a headless run after boot, after level 1
// and after `rounds` rounds of bench/every-screen.play; the resident size
// at the end.
struct MemoryFigures {
    bool ok = false;
    long boot = 0, level = 0, rounds = 0, residentEnd = 0;
    char failure[120] = {};
};
MemoryFigures memoryRun(int rounds);

}  // namespace bench
