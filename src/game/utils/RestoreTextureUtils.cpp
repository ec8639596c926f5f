/*
 * Listens for two stage events: a restored device puts the loading picture on the native stage,
 * and restored textures take it off and release it. The listeners capture this, so the destructor
 * must remove them.
 */
#include "game/utils/RestoreTextureUtils.h"

#include "engine/core/Engine.h"
#include "game/MipoGame.h"

namespace mipo {

RestoreTextureUtils::RestoreTextureUtils(engine::Engine& context) : _context(context) {
    auto& stage = context.stage();
    _created = stage.addEventListener(engine::EventType::DEVICE_RESTORED, [this](engine::Event&) {
        if (!_runing) {
            _runing = true;
            return;
        }
        // A picture still held from an earlier loss is reused, so a repeated event does not load a
        // second one.
        if (!_picture) _picture = MipoGame::loadingPicture(_context);
        if (_picture) _context.nativeStage().addChild(_picture);
    });
    _restored = stage.addEventListener(engine::EventType::TEXTURES_RESTORED, [this](engine::Event&) {
        if (_picture && _picture->parent()) _picture->parent()->removeChild(_picture.get());
        _picture.reset();
    });
    // The first context exists already.
    _runing = true;
}

RestoreTextureUtils::~RestoreTextureUtils() {
    // Once the engine is gone, _context refers to a dead object and must not be touched.
    if (!engine::Engine::exists()) return;
    auto& stage = _context.stage();
    stage.removeEventListener(_created);
    stage.removeEventListener(_restored);
    if (_picture && _picture->parent()) _picture->parent()->removeChild(_picture.get());
}

}  // namespace mipo
