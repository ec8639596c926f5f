"""Big backdrops: landscapes, patterns and bursts, drawn at (0, 0) with a given size."""
import math
import random

import svg
import chars
from svg import OUT, WHITE, rect, circle, ellipse, path, line, text, g, f, cloud, heart, star


def sky(defs, id, w, h, top="#7cc8ff", bottom="#d9f3ff"):
    defs.append(svg.lingrad(id, [(0, top), (1, bottom)]))
    return f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#{id})"/>'


def sun(cx, cy, r, rays=12):
    out = []
    for i in range(rays):
        a = math.radians(i * 360 / rays)
        b = math.radians(i * 360 / rays + 360 / rays / 2.6)
        out.append(path(f"M{f(cx + math.cos(a) * r * 1.2)} {f(cy + math.sin(a) * r * 1.2)} "
                        f"L{f(cx + math.cos((a + b) / 2) * r * 1.75)} {f(cy + math.sin((a + b) / 2) * r * 1.75)} "
                        f"L{f(cx + math.cos(b) * r * 1.2)} {f(cy + math.sin(b) * r * 1.2)} Z", "#ffe36b", OUT, 3))
    out.append(circle(cx, cy, r, "#ffd93b", OUT, 4))
    out.append(ellipse(cx - r * 0.35, cy + r * 0.15, r * 0.14, r * 0.08, "#ff9fa8", None, 0) +
               ellipse(cx + r * 0.35, cy + r * 0.15, r * 0.14, r * 0.08, "#ff9fa8", None, 0))
    out.append(path(f"M{f(cx - r * 0.35)} {f(cy - r * 0.1)} q{f(r * 0.1)} {f(-r * 0.12)} {f(r * 0.2)} 0", None, OUT, 3.5) +
               path(f"M{f(cx + r * 0.15)} {f(cy - r * 0.1)} q{f(r * 0.1)} {f(-r * 0.12)} {f(r * 0.2)} 0", None, OUT, 3.5) +
               path(f"M{f(cx - r * 0.2)} {f(cy + r * 0.25)} q{f(r * 0.2)} {f(r * 0.2)} {f(r * 0.4)} 0", None, OUT, 3.5))
    return "".join(out)


def tree(x, y, s=1.0, leaf="#5cc46a"):
    return (rect(x - 12 * s, y - 90 * s, 24 * s, 92 * s, 8 * s, "#b07848", OUT, 4) +
            circle(x - 34 * s, y - 110 * s, 42 * s, leaf, OUT, 4) + circle(x + 34 * s, y - 112 * s, 44 * s, leaf, OUT, 4) +
            circle(x, y - 150 * s, 52 * s, leaf, OUT, 4) +
            ellipse(x - 14 * s, y - 170 * s, 16 * s, 10 * s, "#8fe09a", None, 0))


def flower(x, y, c):
    return ("".join(circle(x + 7 * math.cos(i * 1.2566), y + 7 * math.sin(i * 1.2566), 6, c, OUT, 2) for i in range(5)) +
            circle(x, y, 4.5, "#ffd24a", OUT, 2))


# The inset landscape's sun and the clouds that a screen may take out and move
# on its own: (cx, cy, size).
INSET_SUN = (1200, 112, 58)
INSET_LOOSE_CLOUDS = ((220, 120, 42), (560, 80, 30))


def landscape(defs, w, h, seed=3, inset=False, loose=False):
    """inset: the sun kept well inside, for a screen that shows only the middle
    1060 units at 4:3 (and mirrors the picture at its edges on wide stages).
    loose (with inset): without INSET_SUN and INSET_LOOSE_CLOUDS, which the
    screen draws as pieces of their own."""
    rnd = random.Random(seed)
    out = [sky(defs, "skyGrad", w, h)]
    if inset:
        if not loose:
            out.append(sun(*INSET_SUN))
        clouds = (() if loose else INSET_LOOSE_CLOUDS) + ((1390, 175, 30), (1380, 300, 26), (80, 300, 24))
    else:
        out.append(sun(w - 250, 130, 62))
        clouds = ((220, 120, 42), (560, 80, 30), (1050, 150, 36), (1380, 300, 26), (80, 300, 24))
    for cx, cy, s in clouds:
        out.append(cloud(cx, cy, s))
    # Inset, the hills' outlines run on past both edges, so that no edge is outlined.
    m = 20 if inset else 0
    pre = lambda y: f"M{-m} {y} L0 {y} " if m else f"M0 {y} "
    post = lambda y: f" L{w + m} {y} L{w + m} {h + m} L{-m} {h + m} Z" if m else f" L{w} {h} L0 {h} Z"
    out.append(path(pre(h * 0.62) + f"C{w * 0.18} {h * 0.48} {w * 0.35} {h * 0.5} {w * 0.5} {h * 0.6} "
                    f"C{w * 0.65} {h * 0.48} {w * 0.85} {h * 0.46} {w} {h * 0.58}" + post(h * 0.58), "#a6e29a", OUT, 4))
    out.append(path(pre(h * 0.74) + f"C{w * 0.25} {h * 0.66} {w * 0.5} {h * 0.7} {w * 0.7} {h * 0.68} "
                    f"C{w * 0.85} {h * 0.66} {w * 0.95} {h * 0.7} {w} {h * 0.72}" + post(h * 0.72), "#7fd06f", OUT, 4))
    out.append(path(f"M{w * 0.44} {h} C{w * 0.47} {h * 0.86} {w * 0.53} {h * 0.8} {w * 0.52} {h * 0.7} "
                    f"L{w * 0.56} {h * 0.7} C{w * 0.6} {h * 0.8} {w * 0.58} {h * 0.9} {w * 0.62} {h} Z", "#ffe7b0", OUT, 4))
    out.append(tree(150, h * 0.78, 1.1) + tree(w - 170, h * 0.77, 1.2, "#4fbf62") + tree(330, h * 0.7, 0.7, "#6fd07a"))
    # fence
    fy = h * 0.8
    for i in range(8):
        x = 420 + i * 30
        out.append(rect(x, fy - 50, 18, 60, 6, WHITE, OUT, 3))
    out.append(rect(410, fy - 36, 250, 10, 4, WHITE, OUT, 3))
    for i in range(40):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(h * 0.8, h - 15)
        if w * 0.42 < x < w * 0.64:
            continue
        out.append(flower(x, y, rnd.choice(["#ff8fb8", "#ffffff", "#ffb86b", "#c9a0ff"])))
    return "".join(out)


def pattern(defs, id, w, h, c1, c2, motif="heart", seed=5, tiles=False):
    """Diagonal stripes with scattered small motifs. tiles: copies side by side
    join without a seam (a whole number of stripes, no motif across an edge)."""
    rnd = random.Random(seed)
    out = [rect(0, 0, w, h, 0, c1, None, 0)]
    step = 100 if tiles else 90
    assert not tiles or w % step == 0
    for i in range(-int(h / step) - 2, int(w / step) + 2):
        x = i * step
        out.append(path(f"M{x} 0 L{x + step // 2} 0 L{x + step // 2 + h * 0.6} {h} L{x + h * 0.6} {h} Z", c2, None, 0))
    margin = 30 if tiles else 20
    for i in range(46):
        x, y = rnd.uniform(margin, w - margin), rnd.uniform(20, h - 20)
        if motif == "heart":
            out.append(g(heart(0, 0, rnd.uniform(8, 14), WHITE, None, 0), transform=f"translate({f(x)} {f(y)}) rotate({rnd.randint(-30, 30)})",
                         extra='opacity="0.55"'))
        else:
            out.append(g(star(0, 0, rnd.uniform(8, 14), WHITE, None, 0), transform=f"translate({f(x)} {f(y)})", extra='opacity="0.55"'))
    return "".join(out)


def sunburst(w, h, c1, c2, cx=None, cy=None, rays=24):
    cx = w / 2 if cx is None else cx
    cy = h / 2 if cy is None else cy
    out = [rect(0, 0, w, h, 0, c1, None, 0)]
    R = math.hypot(w, h)
    for i in range(rays):
        a = math.radians(i * 360 / rays)
        b = math.radians(i * 360 / rays + 360 / rays / 2)
        out.append(path(f"M{f(cx)} {f(cy)} L{f(cx + math.cos(a) * R)} {f(cy + math.sin(a) * R)} "
                        f"L{f(cx + math.cos(b) * R)} {f(cy + math.sin(b) * R)} Z", c2, None, 0))
    return "".join(out)


def confetti(w, h, n=60, seed=9):
    rnd = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        c = rnd.choice(["#ff5d6c", "#4aa8ff", "#7ed56f", "#ffd24a", "#a98bf5", "#ff8fb8"])
        out.append(rect(x, y, 16, 9, 3, c, OUT, 2, f'transform="rotate({rnd.randint(0, 180)} {f(x + 8)} {f(y + 4)})"'))
    return "".join(out)
