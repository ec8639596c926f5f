#pragma once
#include <memory>

#include "engine/display/Image.h"

namespace engine {
class Engine;
}

namespace mipo {

// Shows the loading picture again while textures are rebuilt after the
// render device was lost.
class RestoreTextureUtils {
public:
    RestoreTextureUtils(engine::Engine& context, engine::TexturePtr picture);
    ~RestoreTextureUtils();

private:
    engine::Engine& _context;
    std::shared_ptr<engine::Image> _picture;
    bool _runing = false;
    std::uint64_t _created = 0, _restored = 0;
};

}  // namespace mipo
