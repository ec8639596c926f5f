#pragma once

// Turns a movie clip's layers, keys and tweens into the per-frame placements
// that the runtime plays.

#include "BundleSource.hpp"

namespace mipo::packer {

struct Placement {
    int element = 0;
    Transform transform; // rotation in degrees
};

struct BakedClip {
    int frameCount = 0;
    std::vector<Child> elements;                 // each created once by the runtime
    std::vector<std::vector<Placement>> frames;  // drawing order: layer order
    std::vector<std::pair<std::string, int>> labels;
};

class TimelineBaker {
public:
    static BakedClip bake(const MovieClipSource& clip);
};

} // namespace mipo::packer
