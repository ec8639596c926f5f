// The bundle description (.bytes): loaded, every symbol built, stepped and drawn.
#include "FuzzSupport.h"
#include "engine/assets/Bundle.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Stage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    auto& eng = fuzz::headlessEngine();
    engine::Bundle bundle("fuzz");
    std::string error;
    if (!bundle.setDescription(fuzz::text(data, size), error)) return 0;
    int built = 0;
    for (const auto& linkage : bundle.linkages()) {
        if (++built > 32) break;
        auto obj = bundle.create(linkage);
        if (!obj) continue;
        eng.stage().addChild(obj);
        obj->boundsIn(&eng.stage());
        if (auto clip = std::dynamic_pointer_cast<engine::MovieClip>(obj)) {
            int frames = std::min(clip->totalFrames(), 8);
            for (int f = 1; f <= frames; ++f) clip->gotoAndStop(f);
        }
    }
    eng.render(true);
    eng.stage().removeChildren();
    eng.step();  // the clock lets go of the clips that are gone
    return 0;
}
