#include "game/utils/RestoreTextureUtils.h"

#include "engine/core/Engine.h"

namespace mipo {

RestoreTextureUtils::RestoreTextureUtils(engine::Engine& context, engine::TexturePtr picture) : _context(context) {
    if (picture && picture->height() > 0) {
        int W = context.config().deviceWidth, H = context.config().deviceHeight;
        _picture = std::make_shared<engine::Image>(picture);
        double s = H / picture->height();
        _picture->setScale(s);
        _picture->setX(-(picture->width() * s - W) / 2);
    }
    auto& stage = context.stage();
    _created = stage.addEventListener(engine::EventType::DEVICE_RESTORED, [this](engine::Event&) {
        if (!_runing) {
            _runing = true;
            return;
        }
        if (_picture) _context.nativeStage().addChild(_picture);
    });
    _restored = stage.addEventListener(engine::EventType::TEXTURES_RESTORED, [this](engine::Event&) {
        if (_picture && _picture->parent()) _picture->parent()->removeChild(_picture.get());
    });
    // The first context exists already.
    _runing = true;
}

RestoreTextureUtils::~RestoreTextureUtils() {
    if (!engine::Engine::exists()) return;
    auto& stage = _context.stage();
    stage.removeEventListener(_created);
    stage.removeEventListener(_restored);
    if (_picture && _picture->parent()) _picture->parent()->removeChild(_picture.get());
}

}  // namespace mipo
