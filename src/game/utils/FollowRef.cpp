/*
 * Finds widget art by linkage name in the loaded bundles and moves a widget along with the object
 * it follows. setFollowRole and followBox only store what to follow and at which offset; onFrame
 * applies it.
 */
#include "game/utils/FollowRef.h"

#include "engine/assets/AssetManager.h"
#include "engine/assets/Bundle.h"
#include "engine/display/Container.h"
#include "game/Game.h"
#include "log.h"

namespace mipo {

namespace {
engine::DisplayObjectPtr fromBundles(const std::string& linkage, engine::SymbolKind kind) {
    auto& store = Game::assets();
    // The level's own bundle is asked first, so its art wins over art of the same name elsewhere.
    if (LevelRef* level = Game::currentLevel())
        if (auto own = store.bundle(level->levelTag()); own && own->has(linkage, kind)) return own->create(linkage);
    for (const auto& b : store.bundles())
        if (b->has(linkage, kind)) return b->create(linkage);
    return nullptr;
}
}  // namespace

engine::DisplayObjectPtr createWidgetBox(const std::string& linkage, std::uint32_t fallbackColor) {
    if (auto s9 = fromBundles(linkage, engine::SymbolKind::NineSlice)) return s9;
    log("找不到素材", linkage);
    return std::make_shared<WidgetBox>(100, 100, fallbackColor);
}

engine::DisplayObjectPtr createWidgetImage(const std::string& linkage, double fallbackW, double fallbackH) {
    if (auto img = fromBundles(linkage, engine::SymbolKind::Image)) return img;
    log("找不到素材", linkage);
    return std::make_shared<WidgetBox>(fallbackW, fallbackH, 0xdddddd);
}

engine::MovieClipPtr createWidgetClip(const std::string& linkage) {
    auto mc = std::dynamic_pointer_cast<engine::MovieClip>(fromBundles(linkage, engine::SymbolKind::MovieClip));
    if (mc)
        mc->gotoAndPlay(0);
    else
        log("找不到素材", linkage);
    return mc;
}

void FollowRef::setFollowRole(const DisplayObjectPtr& obj) {
    _followRole = obj;
    // The offset is taken now, so both objects must already be placed: a widget at 120 and an
    // object at 100 keep 20 between them.
    if (obj) _followPoint = {x() - obj->x(), y() - obj->y()};
}

void FollowRef::followBox(double px, double py) {
    _followBox = true;
    _followBoxPoint = {px, py};
}

void FollowRef::onFrame() {
    auto role = _followRole.lock();
    // Once the object is gone the widget stays where it is.
    if (!role) return;
    if (_followBox) {
        // Measured in the parent's coordinates: bounds from 100, 40 wide, put the widget at 120
        // plus the offset.
        engine::Rect r = role->boundsIn(role->parent());
        setPosition(r.x + r.width / 2 + _followBoxPoint.x, r.y + _followBoxPoint.y);
    } else {
        setPosition(role->x() + _followPoint.x, role->y() + _followPoint.y);
    }
}

}  // namespace mipo
