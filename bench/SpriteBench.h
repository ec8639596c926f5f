#pragma once

namespace bench {

// Moving, rotating atlas sprites drawn through the engine's display list and
// through a hand-written loop of raw SDL_RenderGeometry calls, in one engine
// on SDL's software renderer at 1280x720, the two sides frame by frame in
// turn. Off screen, every sprite lies past the stage's right edge: what is
// left is each side's cost per object.
struct SpriteFigures {
    double rawRate = 0, engineRate = 0;  // sprites a second (median frame)
    double rawBuildNs = 0;               // of the raw frame, a sprite's vertices before SDL is called
    long long differing = 0;             // pixels of the last frame where the two sides differ
};
SpriteFigures spriteRun(int sprites, int frames, bool offScreen);

}  // namespace bench
