#pragma once
#include <map>
#include <memory>

namespace engine {
class Engine;
class Image;
class Texture;
}  // namespace engine

namespace mipo::app {

// The rings that show where the mouse's pinned fingers hold: one per pin, on
// the engine's overlay (above everything, never in the way of a touch), as
// wide as the circle a right click lifts the pin within.
class PinMarkers {
public:
    PinMarkers(engine::Engine& engine, double radius);
    ~PinMarkers();
    void show(int id, double x, double y);
    void hide(int id);
    void hideAll();
    std::size_t count() const { return _rings.size(); }
    // The render device was rebuilt: the ring's texture is made again.
    void restore();

private:
    void makeTexture();
    engine::Engine& _engine;
    double _radius;
    std::shared_ptr<engine::Texture> _texture;
    std::map<int, std::shared_ptr<engine::Image>> _rings;
};

}  // namespace mipo::app
