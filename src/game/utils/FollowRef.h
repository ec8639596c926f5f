#pragma once
#include <memory>

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/display/MovieClip.h"
#include "engine/render/RenderContext.h"
#include "game/LevelRef.h"

namespace mipo {

// A plain resizable box, drawn where a widget's art is missing.
class WidgetBox : public engine::DisplayObject {
public:
    WidgetBox(double w, double h, std::uint32_t rgb) : _w(w), _h(h), _color(rgb) {}
    void setSize(double w, double h) {
        _w = w;
        _h = h;
        changed();
    }
    void render(engine::RenderContext& ctx, const engine::Matrix& m, double alpha) override {
        ctx.drawSolid(m, {0, 0, _w, _h}, engine::Color::fromRgb(0x333333, alpha));
        ctx.drawSolid(m, {2, 2, _w - 4, _h - 4}, engine::Color::fromRgb(_color, alpha));
    }

protected:
    engine::Rect localBounds() override { return {0, 0, _w, _h}; }

private:
    double _w, _h;
    std::uint32_t _color;
};

// Widget art from the loaded bundles (the current level's first). A missing
// nine-slice or image is logged and replaced by a WidgetBox; a missing movie
// clip answers null.
engine::DisplayObjectPtr createWidgetBox(const std::string& linkage, std::uint32_t fallbackColor);
engine::DisplayObjectPtr createWidgetImage(const std::string& linkage, double fallbackW, double fallbackH);
engine::MovieClipPtr createWidgetClip(const std::string& linkage);

// A widget that keeps itself at a fixed offset from another display object;
// the level moves it every frame through its per-frame list.
class FollowRef : public ToolsRef, public FrameObject {
public:
    // Follows obj, keeping the current offset between this widget's position
    // and obj's; null stops following.
    void setFollowRole(const DisplayObjectPtr& obj);
    DisplayObjectPtr followRole() const { return _followRole.lock(); }
    // Follows the top centre of obj's bounds instead, offset by (px, py).
    void followBox(double px = 0, double py = 0);

    void onFrame() override;

protected:
    std::weak_ptr<DisplayObject> _followRole;
    engine::Point _followPoint;
    engine::Point _followBoxPoint;
    bool _followBox = false;
};

}  // namespace mipo
