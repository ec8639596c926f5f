// The atlas description (.xml): parsed against a real texture, every region drawn.
#include <SDL.h>

#include "FuzzSupport.h"
#include "engine/assets/TextureAtlas.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"

// Takes the regions an input describes, puts up to 64 of them as images on the shared headless
// stage, measures each and renders one frame. The engine outlives the call, so the stage is
// emptied before returning.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > fuzz::INPUT_LIMIT) return 0;
    auto& eng = fuzz::headlessEngine();
    // Static: one blank 256 by 256 texture serves every input of the process.
    static auto source = std::make_shared<engine::TextureSource>(
        SDL_CreateTexture(eng.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 256, 256), 256, 256);
    engine::TextureAtlas atlas;
    std::string error;
    if (!atlas.parse(fuzz::text(data, size), source, error, "fuzz.xml")) return 0;
    int drawn = 0;
    for (const auto& [name, tex] : atlas.textures()) {
        if (++drawn > 64) break;
        auto img = std::make_shared<engine::Image>(tex);
        eng.stage().addChild(img);
        img->boundsIn(&eng.stage());
    }
    eng.render(true);
    eng.stage().removeChildren();
    return 0;
}
