#pragma once
#include <memory>

#include "engine/display/Image.h"

namespace engine {
class Engine;
}

namespace mipo {

// Shows the loading picture again while textures are rebuilt after the
// render device was lost. The picture is read from its file for that and let
// go afterwards: nothing of it is kept in between.
class RestoreTextureUtils {
public:
    explicit RestoreTextureUtils(engine::Engine& context);
    ~RestoreTextureUtils();

private:
    engine::Engine& _context;
    std::shared_ptr<engine::Image> _picture;
    bool _runing = false;
    std::uint64_t _created = 0, _restored = 0;
};

}  // namespace mipo
