/*
 * Plain value types for positions, boxes and affine transforms. Matrices are chained with then(),
 * undone with inverted(), and carry points or whole boxes from one coordinate space to another.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, width = 0, height = 0;
    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    // The left and top edges belong to the box, the right and bottom ones do not, so boxes side by
    // side never both claim a point.
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Overlap with a non-empty intersection: rectangles that only touch do not intersect.
    bool intersects(const Rect& o) const {
        return std::max(left(), o.left()) < std::min(right(), o.right()) &&
               std::max(top(), o.top()) < std::min(bottom(), o.bottom());
    }
    Rect united(const Rect& o) const {
        // Empty boxes count too: one of zero size at (0, 0) stretches the union to the origin.
        double l = std::min(left(), o.left()), t = std::min(top(), o.top());
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Point apply(Point p) const { return apply(p.x, p.y); }

    // this then m (apply this first, then m).
    Matrix then(const Matrix& m) const {
        // The order matters: scaling by 2 and then moving by 10 takes x = 3 to 16, the other way
        // round to 26.
        return {a * m.a + b * m.c,        a * m.b + b * m.d,        c * m.a + d * m.c,
                c * m.b + d * m.d,        tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }

    Matrix inverted() const {
        double det = a * d - b * c;
        // A scale of zero has no inverse; this avoids the division, and the result maps every
        // point to (-tx, -ty).
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    Rect transformRect(const Rect& r) const {
        // All four corners are needed, since a rotation can make any of them the outermost. The
        // result is the upright box around them, so it may be larger than the turned shape.
        Point p[4] = {apply(r.x, r.y), apply(r.right(), r.y), apply(r.x, r.bottom()), apply(r.right(), r.bottom())};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
};

}  // namespace engine
