#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class DisplayObject;
class RenderContext;
class RenderTexture;

// A pixel effect applied to a display object as it is drawn: the object is
// drawn into an off-screen texture, the effect changes the pixels, and the
// result is drawn in the object's place.
class FragmentFilter {
public:
    virtual ~FragmentFilter() = default;
    // Drops the filter's resources; a disposed filter draws the object plainly.
    virtual void dispose() { _disposed = true; }
    bool disposed() const { return _disposed; }

    // Draws obj with the transform m and the given alpha through the effect.
    void render(DisplayObject& obj, RenderContext& ctx, const Matrix& m, double alpha);

protected:
    // Changes the object's pixels (ARGB8888, straight alpha); `scale` is the
    // texture's pixels per design unit.
    virtual void apply(RenderTexture& rt, double scale) = 0;
    // How far the effect reaches past the object's bounds, in pixels.
    virtual int margin(double scale) const { return 0; }

private:
    bool _disposed = false;
};

// Colour matrix; this engine offers the brightness offset only.
class ColorMatrixFilter : public FragmentFilter {
public:
    // Adds v (−1 to 1) to every colour channel.
    void adjustBrightness(double v) { _brightness += v; }
    double brightness() const { return _brightness; }

protected:
    void apply(RenderTexture& rt, double scale) override;

private:
    double _brightness = 0;
};

// A soft blur; strength 1 is a radius of about two design units.
class BlurFilter : public FragmentFilter {
public:
    BlurFilter(double blurX = 1, double blurY = 1) : _blurX(blurX), _blurY(blurY) {}
    double blurX() const { return _blurX; }
    double blurY() const { return _blurY; }
    int radius(double scale) const;

protected:
    void apply(RenderTexture& rt, double scale) override;
    int margin(double scale) const override { return 2 * radius(scale); }

private:
    double _blurX, _blurY;
};

// The filter drawn with an object (one per object); null removes it.
void setFilter(DisplayObject& obj, std::shared_ptr<FragmentFilter> filter);
// The object's filter, or null.
std::shared_ptr<FragmentFilter> filterOf(const DisplayObject& obj);
// Number of objects that carry a filter (tests).
int filterCount();

}  // namespace engine
