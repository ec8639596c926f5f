#!/usr/bin/env python3
"""art/GameSceneThePit: the deep pit of the fifth level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/5.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneThePit/gen.py

The scene is drawn in the level's scene coordinates, its origin at the centre
of the screen: x from -960 to 960 (the wide screens' sides), y from -400 to
400.  A shaft is cut into the ground from the grass at RIM down to FLOOR; the
hero and the goddess stand at its bottom, the shovel leans on its left wall,
the sun blazes at the upper right and two clouds drift at the upper left.
The ground ("shan") is drawn over the cast, so whatever sinks below the floor
or sits behind the shaft's walls is hidden by it; the water ("shui") lies
between the cast and the ground.

The hero clip holds every route: "standby", "pa" (the leap, frames 41-115),
"chan" (the dig, 116-210), "tai" (the lift, 211-320) and "shuiyan" (the flood,
321-540).  Its figures are the kit's at their own size; the clip is scaled by
S in the scene, so its units are scene units / S.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import svg  # noqa: E402
import raiders  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, YELLOW, rect, circle, ellipse, path, line, limb, text, g, f, heart, star)  # noqa: E402

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -960, 960, -400, 400
RIM = 50                      # the grass line
FLOOR = 336                   # the shaft's floor
FEET = 334                    # where the cast stands
PW = 150                      # half width of the shaft
S = 0.55                      # the cast's scale in the scene

HERO = (-40, FEET)
GIRL = (60, FEET)
SHOVEL = (-112, FEET)
SUN = (185, -255)
SUN_R = 50
CLOUD1 = (-225, -225)
CLOUD2 = (-50, -140)

# Where the slapped hero flies off in the hero clip (the class uses the same numbers).
FLY = (-182, -224)

EARTH = "#c98d5a"
EARTH_D = "#a86d42"
EARTH_L = "#dba676"
WALL = "#7d5034"
GRASS = "#6fcf5f"
GRASS_D = "#4fae4a"


def L(x, y):
    """A scene point as a point of the hero clip (origin at his feet, scaled by S)."""
    return ((x - HERO[0]) / S, (y - HERO[1]) / S)


def GL(x, y):
    """A scene point as a point of the goddess clip."""
    return ((x - GIRL[0]) / S, (y - GIRL[1]) / S)


# ---------------------------------------------------------------- poses drawn here
chars.POSE["dig1"] = dict(lh=(50, -74), rh=(66, -108), lf=(-20, 0), rf=(22, 0), face="determined", tilt=14, extras=["sweat"])
chars.POSE["dig2"] = dict(lh=(-30, -200), rh=(-6, -218), lf=(-18, 0), rf=(20, 0), face="determined", tilt=-10, extras=["sweat"])
chars.POSE["reach"] = dict(lh=(-24, -254), rh=(26, -260), lf=(-18, -8), rf=(20, -18), face="surprised", extras=["sweat"])
chars.POSE["hoist"] = dict(lh=(-44, -236), rh=(44, -236), lf=(-26, 0), rf=(26, 0), face="determined", extras=["sweat"])
chars.POSE["float"] = dict(lh=(-84, -150), rh=(84, -150), lf=(-16, 0), rf=(16, 0), face="happy")
chars.POSE["wetlove"] = dict(lh=(-8, -150), rh=(8, -150), lf=(-12, 0), rf=(14, -6), face="love", extras=["hearts", "drops"])
chars.POSE["wethappy"] = dict(lh=(-60, -226), rh=(60, -226), lf=(-16, 0), rf=(16, 0), face="happy", extras=["drops"])
chars.POSE["slap"] = dict(lh=(-36, -100), rh=(66, -252), lf=(-22, 0), rf=(24, 0), face="angry", extras=["anger"], tilt=6)
chars.POSE["wave"] = dict(lh=(-36, -92), rh=(58, -244), lf=(-15, 0), rf=(15, 0), face="happy")
chars.POSE["worried"] = dict(lh=(-20, -140), rh=(20, -140), lf=(-14, 0), rf=(14, 0), face="normal")


# ---------------------------------------------------------------- scenery
def sky(defs):
    defs.append(svg.lingrad("pitSky", [(0, "#4fb0f2"), (0.62, "#bfe6ff"), (1, "#fff0b8")]))
    defs.append(svg.radgrad("pitGlow", [(0, "#fff6b0", 0.95), (0.4, "#ffe27a", 0.55), (1, "#ffd24a", 0)]))
    out = [f'<rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{RIM + 20 - BG_T}" fill="url(#pitSky)"/>',
           circle(SUN[0], SUN[1], 230, "url(#pitGlow)", None, 0)]
    # heat shimmer over the horizon
    for i in range(-9, 10):
        x = i * 105
        out.append(path(f"M{x} {RIM - 62} q12 -8 24 0 t24 0", None, "#fff6d0", 3, 'opacity="0.7"'))
    # far hills
    out.append(path(f"M{BG_L} {RIM - 30} C-760 {RIM - 110} -560 {RIM - 90} -430 {RIM - 40} C-330 {RIM - 120} -120 {RIM - 120} 0 {RIM - 50} "
                    f"C120 {RIM - 100} 300 {RIM - 130} 440 {RIM - 50} C600 {RIM - 110} 800 {RIM - 100} {BG_R} {RIM - 40} L{BG_R} {RIM + 20} "
                    f"L{BG_L} {RIM + 20} Z", "#a9dba0", "#7fb77a", 3))
    out.append(path(f"M{BG_L} {RIM - 4} C-700 {RIM - 50} -500 {RIM - 40} -330 {RIM - 12} C-160 {RIM - 50} 120 {RIM - 54} 300 {RIM - 16} "
                    f"C480 {RIM - 50} 760 {RIM - 44} {BG_R} {RIM - 10} L{BG_R} {RIM + 20} L{BG_L} {RIM + 20} Z", "#8fd08a", "#6fae6a", 3))
    # a few birds far off
    for x, y in ((-520, -250), (-480, -228), (560, -300), (610, -280), (-760, -150)):
        out.append(path(f"M{x - 10} {y} q5 -7 10 0 q5 -7 10 0", None, OUT, 2.5))
    return "".join(out)


def tree(x, y, s=1.0, wilt=False):
    leaf = "#7cc46a" if not wilt else "#b9c85a"
    return (rect(x - 11 * s, y - 92 * s, 22 * s, 94 * s, 7 * s, "#a8703f", OUT, 3.5) +
            circle(x - 34 * s, y - 108 * s, 40 * s, leaf, OUT, 3.5) + circle(x + 34 * s, y - 112 * s, 42 * s, leaf, OUT, 3.5) +
            circle(x, y - 150 * s, 50 * s, leaf, OUT, 3.5) +
            ellipse(x - 14 * s, y - 170 * s, 15 * s, 9 * s, "#a9e59a", None, 0))


def bush(x, y, s=1.0):
    return (circle(x - 26 * s, y - 18 * s, 28 * s, "#5cbf5a", OUT, 3) + circle(x + 24 * s, y - 20 * s, 30 * s, "#52b353", OUT, 3) +
            circle(x, y - 36 * s, 30 * s, "#6fd06a", OUT, 3))


def wilted_flower(x, y, lean):
    return (path(f"M{x} {y} q2 -22 {lean} -30", None, "#4f9a48", 3) +
            circle(x + lean, y - 30, 7, "#ffb347", OUT, 2) + circle(x + lean, y - 30, 3, "#ff7a3c", None, 0))


def warning_sign(x, y):
    """A wooden warning board by the pit, leaning a little."""
    board = (rect(-6, -96, 12, 98, 3, "#a8703f", OUT, 3) +
             rect(-52, -112, 104, 50, 8, "#ffe27a", OUT, 3.5) +
             text(0, -92, "小心", 18, "#e8303c", OUT, 0) + text(0, -70, "深坑", 18, "#e8303c", OUT, 0))
    return g(board, transform=f"translate({x} {y}) rotate(-6)")


def surface_props():
    out = [tree(-720, RIM + 4, 1.05, wilt=True), tree(-430, RIM + 6, 0.9), tree(520, RIM + 4, 1.0, wilt=True),
           tree(800, RIM + 8, 0.8), bush(-300, RIM + 6, 0.9), bush(390, RIM + 6, 1.0), bush(-900, RIM + 6, 1.1),
           bush(690, RIM + 6, 0.8), warning_sign(-215, RIM + 4)]
    for x, lean in ((-560, 10), (-520, -8), (-260, 9), (330, -9), (450, 8), (620, -10), (880, 9)):
        out.append(wilted_flower(x, RIM + 4, lean))
    return "".join(out)


def shaft_back():
    """The back wall of the shaft, in shade, with the marks of old digging."""
    out = [rect(-PW - 4, RIM - 6, 2 * PW + 8, FLOOR - RIM + 20, 0, WALL, None, 0)]
    rnd = random.Random(11)
    for y in range(RIM + 30, FLOOR, 46):
        out.append(path(f"M{-PW} {y} C{-60} {y + 10} {40} {y - 10} {PW} {y + 4}", None, "#6a432c", 4))
    for _ in range(14):
        x, y = rnd.uniform(-PW + 20, PW - 20), rnd.uniform(RIM + 30, FLOOR - 30)
        out.append(ellipse(x, y, rnd.uniform(6, 12), rnd.uniform(4, 7), "#8d5e3f", "#5e3b26", 2))
    # light falling in from above, darker at the bottom
    out.append(path(f"M{-PW} {RIM} L{PW} {RIM} L{PW - 40} {RIM + 120} L{-PW + 40} {RIM + 120} Z", "#ffe9b0", None, 0, 'opacity="0.12"'))
    out.append(rect(-PW, FLOOR - 50, 2 * PW, 52, 0, "#4a2b1c", None, 0, 'opacity="0.25"'))
    return "".join(out)


def backdrop(defs):
    return sky(defs) + shaft_back() + surface_props()


def ground_outline():
    """The ground in front of everything: a U around the shaft."""
    return (f"M{BG_L - 10} {RIM} L{-PW} {RIM} L{-PW} {FLOOR} L{PW} {FLOOR} L{PW} {RIM} L{BG_R + 10} {RIM} "
            f"L{BG_R + 10} {BG_B + 10} L{BG_L - 10} {BG_B + 10} Z")


def ground(defs):
    defs.append(f'<clipPath id="pitGround"><path d="{ground_outline()}"/></clipPath>')
    body = [path(ground_outline(), EARTH, None, 0)]
    # strata
    for k, (y, c) in enumerate(((RIM + 70, EARTH_L), (RIM + 150, EARTH_D), (RIM + 240, "#b77b4b"), (RIM + 300, "#9a6238"))):
        d = f"M{BG_L - 10} {y}"
        for i in range(24):
            x = BG_L + i * 84
            d += f" Q{x + 42} {y + (10 if (i + k) % 2 else -10)} {x + 84} {y}"
        d += f" L{BG_R + 10} {BG_B + 10} L{BG_L - 10} {BG_B + 10} Z"
        body.append(path(d, c, None, 0))
    rnd = random.Random(5)
    for _ in range(70):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(RIM + 30, BG_B)
        if abs(x) < PW + 16 and y < FLOOR + 14:
            continue
        body.append(ellipse(x, y, rnd.uniform(5, 16), rnd.uniform(4, 10), rnd.choice(["#d9b08a", "#8d5e3f", "#e6c39a"]), OUT, 2))
    # roots under the trees, a buried fish bone, a worm
    for x in (-720, -430, 520, 800):
        body.append(path(f"M{x} {RIM + 10} q-20 40 -50 60 M{x} {RIM + 10} q10 50 40 80 M{x} {RIM + 10} q0 30 -6 56", None, "#7a4b2a", 4))
    fx, fy = -420, 290
    body.append(path(f"M{fx - 50} {fy} L{fx + 40} {fy}", None, "#fff1d8", 5) +
                "".join(path(f"M{fx - 36 + i * 16} {fy - 14} L{fx - 30 + i * 16} {fy} L{fx - 36 + i * 16} {fy + 14}", None, "#fff1d8", 4)
                        for i in range(5)) +
                path(f"M{fx + 40} {fy} l22 -16 l0 32 Z", "#fff1d8", OUT, 2) + circle(fx - 58, fy, 10, "#fff1d8", OUT, 2) +
                circle(fx - 61, fy - 3, 2.5, OUT, None, 0))
    wx, wy = 420, 230
    body.append(path(f"M{wx} {wy} c14 -14 26 14 40 0 c14 -14 26 14 40 0", None, OUT, 13) +
                path(f"M{wx} {wy} c14 -14 26 14 40 0 c14 -14 26 14 40 0", None, "#ff9fb0", 8) +
                circle(wx + 82, wy - 1, 2, OUT, None, 0))
    # a treasure chest nobody will ever find, deep down on the right
    cx, cy = 700, 330
    body.append(rect(cx - 36, cy - 22, 72, 44, 6, "#b5762f", OUT, 3) + rect(cx - 36, cy - 30, 72, 14, 6, "#c98a3f", OUT, 3) +
                rect(cx - 6, cy - 18, 12, 14, 3, YELLOW, OUT, 2))
    out = [g(body, extra='clip-path="url(#pitGround)"')]
    # grass on both banks and over the lip of the shaft
    for x0, x1 in ((BG_L - 10, -PW), (PW, BG_R + 10)):
        out.append(rect(x0, RIM - 4, x1 - x0, 18, 6, GRASS, OUT, 3.5))
        n = int((x1 - x0) / 22)
        for i in range(n):
            x = x0 + 11 + i * 22
            out.append(path(f"M{x - 8} {RIM} L{x - 3} {RIM - 12} L{x + 1} {RIM - 2} L{x + 6} {RIM - 14} L{x + 9} {RIM}", GRASS_D, None, 0))
    for side in (-1, 1):
        x = side * PW
        out.append(path(f"M{x} {RIM - 4} q{-side * 10} 8 {-side * 4} 22", GRASS, OUT, 3))
    # the shaft's edges and floor
    out.append(path(f"M{-PW} {RIM + 10} L{-PW} {FLOOR} L{PW} {FLOOR} L{PW} {RIM + 10}", None, OUT, 4))
    out.append(path(f"M{-PW + 2} {FLOOR + 5} L{PW - 2} {FLOOR + 5}", None, EARTH_L, 4))
    return "".join(out)


# ---------------------------------------------------------------- the props
def sun_art():
    r = SUN_R
    out = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        b = math.radians(i * 360 / 14 + 11)
        m = (a + b) / 2
        out.append(path(f"M{f(math.cos(a) * r * 1.15)} {f(math.sin(a) * r * 1.15)} L{f(math.cos(m) * r * 1.8)} {f(math.sin(m) * r * 1.8)} "
                        f"L{f(math.cos(b) * r * 1.15)} {f(math.sin(b) * r * 1.15)} Z", "#ffb83b", OUT, 3))
    out.append(circle(0, 0, r, "#ffd93b", OUT, 4))
    out.append(circle(-r * 0.25, -r * 0.3, r * 0.5, "#ffe680", None, 0, 'opacity="0.7"'))
    # sunglasses and a smug grin
    out.append(rect(-r * 0.72, -r * 0.28, r * 0.62, r * 0.4, r * 0.14, OUT, OUT, 2) +
               rect(r * 0.1, -r * 0.28, r * 0.62, r * 0.4, r * 0.14, OUT, OUT, 2) +
               line(-r * 0.1, -r * 0.16, r * 0.1, -r * 0.16, OUT, 4) +
               path(f"M{f(-r * 0.6)} {f(-r * 0.22)} l{f(r * 0.16)} 0", None, WHITE, 3))
    out.append(path(f"M{f(-r * 0.3)} {f(r * 0.32)} Q{f(r * 0.05)} {f(r * 0.55)} {f(r * 0.42)} {f(r * 0.26)}", None, OUT, 4))
    out.append(ellipse(-r * 0.62, r * 0.3, r * 0.13, r * 0.08, "#ff9f6b", None, 0) + ellipse(r * 0.66, r * 0.3, r * 0.13, r * 0.08, "#ff9f6b", None, 0))
    return "".join(out)


def cloud_art(s, mirror=False):
    body = (svg.cloud(0, 0, s, WHITE, OUT, 4) +
            path(f"M{f(-s * 1.1)} {f(s * 0.2)} Q{f(0)} {f(s * 0.5)} {f(s * 1.1)} {f(s * 0.2)}", None, "#dbeeff", 5) +
            ellipse(-s * 0.5, -s * 0.45, s * 0.3, s * 0.16, "#f4fbff", None, 0))
    return g(body, transform="scale(-1 1)") if mirror else body


def storm_art(w, seed):
    """A row of rain cloud puffs, w wide, hanging from about y 20 down to 210."""
    rnd = random.Random(seed)
    out = []
    x = -30
    while x < w + 30:
        r = rnd.uniform(48, 70)
        out.append(circle(x, 150 + rnd.uniform(-14, 18), r, rnd.choice(["#7a849e", "#6f7993", "#858fa8"]), OUT, 3.5))
        x += r * 1.3
    x = 50
    while x < w - 50:
        r = rnd.uniform(40, 60)
        out.append(circle(x, 92 + rnd.uniform(-20, 10), r, "#8c96ad", None, 0))
        x += r * 1.5
    return "".join(out)


def rain_tile(phase, w=240, h=300, seed=21):
    """Rain streaks over a w x h tile, shifted down by phase / 3 of their period."""
    rnd = random.Random(seed)
    out = []
    period = 90
    for _ in range(34):
        x0, y0 = rnd.uniform(0, w), rnd.uniform(0, period)
        ln = rnd.uniform(18, 30)
        for k in range(-1, h // period + 2):
            y = y0 + k * period + phase * period / 3
            out.append(line(x0, y, x0 - 5, y + ln, "#e3f3ff", 3, 'opacity="0.85"'))
    cid = f"rainClip{phase}"
    return f'<clipPath id="{cid}"><rect x="0" y="0" width="{w}" height="{h}"/></clipPath>' + g(out, extra=f'clip-path="url(#{cid})"')


def splashes(phase):
    rnd = random.Random(31 + phase)
    out = []
    for _ in range(7):
        x = rnd.uniform(10, 230)
        out.append(path(f"M{f(x - 8)} 0 l-4 -7 M{f(x)} -2 l0 -9 M{f(x + 8)} 0 l4 -7", None, "#e3f3ff", 2.5))
    return "".join(out)


def water_art(wave):
    """The pit's water, the surface at y 0, reaching 300 down; two phases of ripples."""
    w = PW + 6
    d = f"M{-w} 0"
    for i in range(10):
        x = -w + i * (2 * w / 10)
        up = -7 if (i + wave) % 2 else 5
        d += f" Q{f(x + w / 10)} {up} {f(x + 2 * w / 10)} 0"
    body = path(d + f" L{w} 300 L{-w} 300 Z", "#3d9be9", None, 0, 'opacity="0.58"')
    top = path(d, None, "#d6f0ff", 6)
    band = rect(-w, 6, 2 * w, 10, 0, "#8fd4ff", None, 0, 'opacity="0.55"')
    shine = "".join(path(f"M{x} {y} l26 0", None, WHITE, 3, 'opacity="0.7"')
                    for x, y in ((-110 + wave * 14, 40), (20 - wave * 10, 70), (-40 + wave * 8, 130), (70, 190)))
    rings = "".join(ellipse(x + wave * 6, 2, 12, 3, None, WHITE, 2) for x in (-90, 30, 110))
    return body + band + top + shine + rings


def shovel_art(x0, y0, x1, y1, clod=False):
    """A shovel from its grip at (x0, y0) to the tip of its blade at (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    ln = math.hypot(x1 - x0, y1 - y0)
    blade = ln * 0.28
    body = (limb(0, 0, ln - blade, 0, "#b9824a", 9, 3) + limb(-10, -12, -10, 12, "#b9824a", 8, 3) +
            path(f"M{f(ln - blade - 6)} -22 L{f(ln - 10)} -20 Q{f(ln + 6)} 0 {f(ln - 10)} 20 L{f(ln - blade - 6)} 22 Z", "#aab4c3", OUT, 3) +
            path(f"M{f(ln - blade + 4)} -12 L{f(ln - 16)} -10", None, WHITE, 3))
    if clod:
        body += ellipse(ln - blade * 0.5, -20, blade * 0.5, 16, "#8d5e3f", OUT, 3)
    return g(body, transform=f"translate({f(x0)} {f(y0)}) rotate({f(math.degrees(a))})")


def dig_hero(pose):
    fig = chars.char("hero", pose)
    if pose == "dig1":
        return fig + shovel_art(66, -112, 150, 14)
    return shovel_art(-6, -220, -120, -300, clod=True) + fig


def leaning_shovel():
    """The shovel "chan" leaning on the pit's left wall, its blade on the floor at (0, 0)."""
    return shovel_art(-36, -118, 4, 0)


def heap_art():
    return (path("M-70 4 Q-50 -40 -10 -56 Q20 -64 46 -36 Q70 -14 76 4 Z", "#a86d42", OUT, 3.5) +
            ellipse(-20, -30, 10, 6, "#c98d5a", None, 0) + ellipse(22, -20, 12, 7, "#8d5e3f", None, 0) +
            ellipse(-40, -6, 9, 5, "#c98d5a", None, 0))


def clod_art():
    return ellipse(0, 0, 14, 10, "#8d5e3f", OUT, 3) + ellipse(-4, -3, 4, 3, "#c98d5a", None, 0)


def dust_art():
    return "".join(circle(x, y, r, "#f1dfc4", OUT, 3) for x, y, r in ((-40, -10, 22), (0, -24, 28), (40, -8, 22), (-14, 0, 16), (20, 2, 16)))


def sweat_art():
    return (path("M0 -18 C-9 -2 -8 8 0 8 C8 8 9 -2 0 -18 Z", "#9fe0ff", OUT, 2.5) +
            path("M24 -4 C18 6 19 12 24 12 C29 12 30 6 24 -4 Z", "#9fe0ff", OUT, 2.5))


def drops_art():
    return "".join(path(f"M{x} {y - 12} C{x - 7} {y} {x - 6} {y + 7} {x} {y + 7} C{x + 6} {y + 7} {x + 7} {y} {x} {y - 12} Z",
                        "#7fd0ff", OUT, 2) for x, y in ((-30, 0), (0, -14), (30, 4)))


# ---------------------------------------------------------------- clips
def kit(name):
    return child(f"img_{name}")


def k(frame, img=None, tween=None, **kw):
    """A key; one that swaps the image resets every field it does not give."""
    names = {"x": "x", "y": "y", "sx": "scaleX", "sy": "scaleY", "rot": "rotation", "alpha": "alpha"}
    d = {"frame": frame}
    if img:
        d["child"] = child(img)
        kw = dict(dict(x=0, y=0, sx=1, sy=1, rot=0, alpha=1), **kw)
    for key, v in kw.items():
        d[names[key]] = round(v, 3)
    if tween:
        d["tween"] = tween
    return d


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


WATER_FULL = 62               # the surface once the pit is full
RISE = 120                    # water frames to fill it
SUB = 95                      # how far under the surface a floating figure's feet are


def surface(i):
    """The water's surface at frame index i of "shui"."""
    if i <= 0:
        return FLOOR + 4
    return FLOOR + 4 - (FLOOR + 4 - WATER_FULL) * ease((i - 1) / (RISE - 1))


def hero_clip():
    body, girl, fx, heap = [], [], [], []
    # standby 0-39: looking up at the rim, sweating in the heat
    body += [k(0, "img_hero_look", tween="easeInOutSine"), k(20, sy=1.03, tween="easeInOutSine"), k(39)]
    fx += [{"frame": 0, "child": child("img_sweat"), "x": -70, "y": -250, "alpha": 0, "tween": "easeOutSine"},
           {"frame": 12, "y": -240, "alpha": 1, "tween": "easeInSine"}, {"frame": 39, "y": -200, "alpha": 0}]

    # pa 40-114: crouch, leap, hang (index 61 held by the level), fall, lie dazed
    apex = -110 / S
    body += [k(40, "img_hero_normal", sx=1.05, sy=0.92, tween="easeOutSine"), k(49, sx=1.12, sy=0.8),
             k(50, "img_hero_jump", y=-20, tween="easeOutCubic"), k(59, y=apex * 0.97),
             k(60, "img_heroReach", y=apex), k(61, y=apex), k(62, y=apex),
             k(63, "img_hero_fall", y=apex - 120, rot=-20, tween="easeIn"), k(86, y=-120 + 40, rot=40),
             k(87, "img_hero_die", x=60, y=-24, rot=0, tween="easeOutSine"), k(91, y=-44, tween="easeInSine"), k(95, y=-24),
             k(114)]
    fx += [{"frame": 40, "empty": True},
           {"frame": 60, "child": child("img_sweat"), "x": -80, "y": apex - 260, "alpha": 1},
           {"frame": 63, "empty": True},
           {"frame": 87, "child": child("img_dust"), "x": 0, "y": -10, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
           {"frame": 105, "scale": 1.5, "alpha": 0}, {"frame": 106, "empty": True}]

    # chan 115-209: three strokes of the shovel, sinking a little deeper each time
    sink = 40 / S
    for c in range(3):
        s0 = 115 + c * 31
        y0, y1 = sink * c / 3, sink * (c + 1) / 3
        body += [k(s0, "img_heroDig1", y=y0, tween="easeInSine"), k(s0 + 14, y=(y0 + y1) / 2),
                 k(s0 + 15, "img_heroDig2", y=(y0 + y1) / 2, tween="easeOutSine"), k(s0 + 30, y=y1)]
        fx += [{"frame": s0, "empty": True},
               {"frame": s0 + 15, "child": child("img_clod"), "x": -110, "y": -290, "scale": 1, "alpha": 1, "tween": "easeOutSine"},
               {"frame": s0 + 22, "x": -150, "y": -350, "tween": "easeInSine"},
               {"frame": s0 + 30, "x": -130, "y": -50}]
    hx, hy = L(-110, FLOOR + 2)
    heap += [{"frame": 0, "empty": True},
             {"frame": 115, "child": child("img_heap"), "x": hx, "y": hy, "scale": 0.3}]
    for c in range(3):
        heap.append({"frame": 115 + c * 31 + 30, "scale": 0.3 + 0.7 * (c + 1) / 3})
    body += [k(208, "img_dustBig", y=-30, sx=0.8, sy=0.8), k(209)]
    fx += [{"frame": 208, "empty": True}]
    heap += [{"frame": 210, "empty": True}]

    # tai 210-319: he hoists the goddess out; she waves and runs off; he cries
    gx0, gy0 = L(*GIRL)
    hx1 = 45 / S
    body += [k(210, "img_hero_walk", tween="linear"), k(221, x=hx1),
             k(222, "img_hero_normal", x=hx1, sx=1.05, sy=0.9), k(229, x=hx1, sx=1.08, sy=0.84),
             k(230, "img_heroHoist", x=hx1, sy=1, tween="easeOutSine"), k(257, x=hx1, y=-12),
             k(258, y=-12, tween="easeInSine"), k(265, y=0),
             k(266, "img_hero_look", x=hx1), k(305, x=hx1),
             k(306, "img_hero_cry", x=hx1, tween="easeInOutSine"), k(312, sy=1.03, tween="easeInOutSine"), k(319, x=hx1)]
    on_hands = (hx1, -236 - 12)
    rim_x, rim_y = L(215, RIM + 2)
    girl += [{"frame": 0, "empty": True},
             k(210, "img_goddessWorried", x=gx0, y=gy0, sx=-1),
             k(229, x=gx0, y=gy0, sx=-1, tween="easeInOutSine"),
             k(230, "img_goddess_jump", x=(gx0 + hx1) / 2, y=-150, sx=-1, tween="easeOutSine"),
             k(244, "img_goddessClimb", x=on_hands[0], y=on_hands[1], sx=-1),
             k(257, x=on_hands[0], y=on_hands[1], sx=-1, tween="easeOut"),
             k(258, "img_goddess_jump", x=on_hands[0] + 40, y=on_hands[1] - 60, sx=1, tween="easeOut"),
             k(266, x=(on_hands[0] + rim_x) / 2, y=rim_y - 70, sx=1, tween="easeIn"),
             k(275, x=rim_x, y=rim_y, sx=1),
             k(276, "img_goddessWave", x=rim_x, y=rim_y, sx=-1, rot=-4, tween="easeInOutSine"),
             k(282, rot=4, tween="easeInOutSine"), k(288, rot=-4, tween="easeInOutSine"), k(293, rot=0),
             k(294, "img_goddess_run", x=rim_x, y=rim_y, sx=1, tween="easeIn"),
             k(310, x=L(1000, 0)[0], y=rim_y, sx=1),
             {"frame": 311, "empty": True}]
    fx += [{"frame": 210, "empty": True},
           {"frame": 294, "child": child("img_dust"), "x": rim_x - 30, "y": rim_y - 10, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
           {"frame": 304, "scale": 1.1, "alpha": 0}, {"frame": 305, "empty": True}]

    # shuiyan 320-539: the water lifts them both out of the pit onto the grass
    def floating(kk):
        return min(FEET, surface(kk - 319) + SUB)

    for kk in range(320, 440, 4):
        y = floating(kk)
        bob = 3 if (kk // 20) % 2 else -3
        drift = (kk - 320) / 120
        hxx, hyy = L(HERO[0] + 30 * drift, y)
        gxx, gyy = L(GIRL[0] - 10 * drift, y)
        img_h = "img_hero_look" if y >= FEET else "img_heroFloat"
        img_g = "img_goddess_look" if y >= FEET else "img_goddessFloat"
        body.append(k(kk, img_h, x=hxx, y=hyy, rot=bob if y < FEET else 0, tween="linear"))
        girl.append(k(kk, img_g, x=gxx, y=gyy, sx=-1, rot=-bob if y < FEET else 0, tween="linear"))
    y0 = floating(439)
    h0 = L(HERO[0] + 30, y0)
    g0 = L(GIRL[0] - 10, y0)
    h1 = L(175, RIM + 2)
    g1 = L(245, RIM + 2)
    peak = L(0, RIM - 50)[1]
    body += [k(440, "img_hero_jump", x=h0[0], y=h0[1], tween="easeOut"),
             k(454, x=(h0[0] + h1[0]) / 2, y=peak, tween="easeIn"), k(468, x=h1[0], y=h1[1]),
             k(469, "img_heroWetLove", x=h1[0], y=h1[1], tween="easeInOutSine"), k(484, sy=1.04, tween="easeInOutSine"),
             k(499, sy=1, tween="easeInOutSine"), k(514, sy=1.04, tween="easeInOutSine"), k(539, sy=1)]
    girl += [k(440, "img_goddess_jump", x=g0[0], y=g0[1], sx=-1, tween="easeOut"),
             k(456, x=(g0[0] + g1[0]) / 2, y=peak - 20, sx=-1, tween="easeIn"), k(468, x=g1[0], y=g1[1], sx=-1),
             k(469, "img_goddessWetHappy", x=g1[0], y=g1[1], sx=-1, tween="easeInOutSine"), k(489, sy=1.04, sx=-1, tween="easeInOutSine"),
             k(509, sy=1, sx=-1, tween="easeInOutSine"), k(539, sx=-1, sy=1.03)]
    mid = ((h1[0] + g1[0]) / 2, h1[1] - 300)
    fx += [{"frame": 320, "empty": True}]
    for n, start in enumerate((472, 490, 508)):
        fx += [{"frame": start, "child": child("img_heart"), "x": mid[0] + (n - 1) * 40, "y": mid[1], "scale": 0.6, "alpha": 1,
                "tween": "easeOutSine"},
               {"frame": start + 17, "x": mid[0] + (n - 1) * 50, "y": mid[1] - 80, "scale": 1.1, "alpha": 0}]
    fx += [{"frame": 539, "empty": True}]

    return {"labels": {"standby": 0, "pa": 40, "chan": 115, "tai": 210, "shuiyan": 320}, "frameCount": 540,
            "layers": [{"name": "heap", "keys": heap}, {"name": "girl", "keys": girl},
                       {"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def girl_clip():
    return {"labels": {"standby": 0, "angry": 40}, "frameCount": 60, "layers": [{"name": "body", "keys": [
        k(0, "img_goddessWorried", sx=-1, tween="easeInOutSine"), k(20, sx=-1, sy=1.03, tween="easeInOutSine"), k(39, sx=-1),
        k(40, "img_goddessSlap", sx=-1), k(59, sx=-1)]}]}


def water_clip():
    keys = []
    n = 400
    for i in range(0, n, 4):
        img = "img_water1" if (i // 8) % 2 == 0 else "img_water2"
        keys.append({"frame": i, "child": child(img), "x": 0, "y": round(surface(i), 2), "tween": "linear" if i < RISE else None})
        if keys[-1]["tween"] is None:
            del keys[-1]["tween"]
    keys.append({"frame": n - 1, "y": round(surface(n - 1), 2)})
    return {"loop": False, "frameCount": n, "layers": [{"name": "water", "keys": keys}]}


RAIN_TILES = [(x, -250, 1, 1) for x in range(BG_L, BG_R, 240)] + [(-PW, RIM, 300 / 240, (FLOOR - RIM) / 300)]


def rain_clip():
    layers = [{"name": "gloom", "child": child("img_gloom"),
               "keys": [{"frame": 0, "x": BG_L, "y": BG_T, "scaleX": (BG_R - BG_L) / 16, "scaleY": (RIM - BG_T) / 16}]}]
    for n, (x, y, sx, sy) in enumerate(RAIN_TILES):
        keys = []
        for fr in range(0, 12, 4):
            keys.append({"frame": fr, "child": child(f"img_rain{(fr // 4 + n) % 3}"), "x": x, "y": y, "scaleX": round(sx, 3),
                         "scaleY": round(sy, 3)})
        layers.append({"name": f"rain{n}", "keys": keys})
    layers.append({"name": "stormTop", "child": child("img_stormTop"),
                   "keys": [{"frame": 0, "x": BG_L, "y": BG_T, "scaleX": (BG_R - BG_L) / 16, "scaleY": 130 / 16}]})
    for n, x in enumerate((BG_L, -330, 300)):
        layers.append({"name": f"storm{n}", "child": child(f"img_storm{n % 2}"),
                       "keys": [{"frame": 0, "x": x, "y": BG_T + 20, "tween": "easeInOutSine"}, {"frame": 6, "y": BG_T + 24, "tween": "easeInOutSine"},
                                {"frame": 11, "y": BG_T + 20}]})
    return {"frameCount": 12, "layers": layers}


# ---------------------------------------------------------------- assemble
FIG_BOX = (-160, -340, 170, 30)


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = backdrop(defs)
    sh.texture("tex_pit", g(bg, transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, BG_B - BG_T, resolution=1)
    gdefs = []
    gr = ground(gdefs)
    sh.texture("tex_shan", g(gr, transform=f"translate({-BG_L} {-(RIM - 30)})"), BG_R - BG_L, BG_B - RIM + 30, resolution=1)
    sh.defs.extend(defs + gdefs)

    sh.image("img_sun", sun_art(), (-96, -96, 96, 96))
    sh.image("img_cloud1", cloud_art(46), (-92, -56, 94, 30))
    sh.image("img_cloud2", cloud_art(40, mirror=True), (-82, -48, 82, 26))
    sh.image("img_chan", leaning_shovel(), (-60, -136, 30, 28))
    sh.image("img_storm0", storm_art(700, 3), (-110, 10, 810, 240))
    sh.image("img_storm1", storm_art(700, 8), (-110, 10, 810, 240))
    sh.image("img_stormTop", rect(0, 0, 16, 16, 0, "#7a849e", None, 0), (0, 0, 16, 16))
    sh.image("img_gloom", rect(0, 0, 16, 16, 0, "#2a3550", None, 0, 'opacity="0.3"'), (0, 0, 16, 16))
    for p in range(3):
        sh.image(f"img_rain{p}", rain_tile(p) + g(splashes(p), transform="translate(0 298)"), (0, 0, 240, 300))
    sh.image("img_water1", water_art(0), (-PW - 8, -10, PW + 8, 300))
    sh.image("img_water2", water_art(1), (-PW - 8, -10, PW + 8, 300))

    for name, who, pose in (("heroReach", "hero", "reach"), ("heroHoist", "hero", "hoist"), ("heroFloat", "hero", "float"),
                            ("heroWetLove", "hero", "wetlove"), ("goddessFloat", "goddess", "float"),
                            ("goddessWetHappy", "goddess", "wethappy"), ("goddessSlap", "goddess", "slap"),
                            ("goddessWave", "goddess", "wave"), ("goddessClimb", "goddess", "hoist"),
                            ("goddessWorried", "goddess", "worried")):
        sh.image(f"img_{name}", chars.char(who, pose), FIG_BOX)
    sh.image("img_heroDig1", dig_hero("dig1"), (-160, -340, 230, 40))
    sh.image("img_heroDig2", dig_hero("dig2"), (-190, -360, 170, 30))
    sh.image("img_heap", heap_art(), (-76, -66, 82, 10))
    sh.image("img_clod", clod_art(), (-18, -14, 18, 14))
    sh.image("img_dust", dust_art(), (-66, -56, 66, 22))
    sh.image("img_dustBig", g(dust_art(), transform="scale(1.6)"), (-110, -94, 110, 40))
    sh.image("img_sweat", sweat_art(), (-12, -22, 34, 16))
    sh.image("img_drops", drops_art(), (-40, -30, 40, 12))
    sh.image("img_heart", heart(0, 0, 16), (-22, -20, 22, 20))

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": hero_clip(), "mc_girl": girl_clip(), "mc_shui": water_clip(), "mc_yu": rain_clip()})
    symbols["spr_gameScene"] = {"children": [
        {"texture": "tex_pit", "x": BG_L, "y": BG_T, "touchable": False},
        child("img_sun", *SUN, name="sun"),
        child("img_chan", *SHOVEL, name="chan"),
        child("mc_tumbo", *HERO, name="tumbo", scale=S),
        child("mc_girl", *GIRL, name="girl", scale=S),
        child("mc_shui", 0, 0, name="shui"),
        {"texture": "tex_shan", "x": BG_L, "y": RIM - 30, "name": "shan"},
        child("mc_yu", 0, 0, name="yu"),
        child("img_cloud1", *CLOUD1, name="cloud1"),
        child("img_cloud2", *CLOUD2, name="cloud2"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": [
        "img_hero_look", "img_hero_normal", "img_hero_jump", "img_hero_fall", "img_hero_die", "img_hero_walk",
        "img_hero_cry", "img_goddess_normal", "img_goddess_look", "img_goddess_jump", "img_goddess_run"]}]
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, include=include, extra={"maxSize": 4096})

# ---------------------------------------------------------------- the walkthrough page
def fig(who, pose, x, y, scale=S, mirror=False):
    sx = -scale if mirror else scale
    return g(chars.char(who, pose), transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})")


def mini(state):
    """A small picture of the pit in scene units: "start", "drag", "rain", "leap", "lift" or "dig"."""
    out = [rect(-330, -330, 660, 380, 0, "#bfe6ff" if state != "rain" else "#9aa7bf", None, 0),
           rect(-330, RIM, 660, 380, 0, EARTH, None, 0),
           rect(-330, RIM - 4, 330 - PW, 16, 5, GRASS, OUT, 3), rect(PW, RIM - 4, 330 - PW, 16, 5, GRASS, OUT, 3),
           rect(-PW, RIM, 2 * PW, FLOOR - RIM, 0, WALL, OUT, 4)]
    if state == "rain":
        out.append(g(water_art(0), transform=f"translate(0 {WATER_FULL})"))
        out.append(rect(-330, FLOOR, 660, 60, 0, EARTH, None, 0))
        out.append(g([storm_art(700, 3)], transform="translate(-330 -360)"))
        out.append("".join(line(x, -150, x - 6, -120, "#e3f3ff", 3) + line(x + 20, -60, x + 14, -30, "#e3f3ff", 3)
                           for x in range(-300, 320, 45)))
        out.append(fig("hero", "wetlove", 175, RIM + 2) + fig("goddess", "wethappy", 245, RIM + 2, mirror=True))
        return "".join(out)
    out.append(g(sun_art(), transform=f"translate({SUN[0]} {SUN[1]})"))
    clouds = {"start": (CLOUD1, CLOUD2), "drag": ((SUN[0] - 40, SUN[1] + 10), (SUN[0] + 40, SUN[1] + 30))}.get(state, (CLOUD1, CLOUD2))
    out.append(g(cloud_art(46), transform=f"translate({f(clouds[0][0])} {f(clouds[0][1])})"))
    out.append(g(cloud_art(40, mirror=True), transform=f"translate({f(clouds[1][0])} {f(clouds[1][1])})"))
    if state == "drag":
        out.append(g(cloud_art(46), transform=f"translate({CLOUD1[0]} {CLOUD1[1]})", extra='opacity="0.35"') +
                   g(cloud_art(40, mirror=True), transform=f"translate({CLOUD2[0]} {CLOUD2[1]})", extra='opacity="0.35"'))
        for (x0, y0), (x1, y1) in ((CLOUD1, (SUN[0] - 60, SUN[1] + 10)), (CLOUD2, (SUN[0] + 10, SUN[1] + 40))):
            out.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2} {min(y0, y1) - 60} {x1} {y1}", None, "#ff5d6c", 6,
                            'stroke-dasharray="14 10"') + circle(x1, y1, 8, "#ff5d6c", OUT, 2))
    if state != "dig":
        out.append(g(leaning_shovel(), transform=f"translate({SHOVEL[0]} {SHOVEL[1]})"))
    if state == "leap":
        out.append(fig("hero", "reach", HERO[0], HERO[1] - 110) + fig("goddess", "worried", *GIRL, mirror=True))
    elif state == "lift":
        out.append(fig("hero", "cry", HERO[0] + 45, HERO[1]) + fig("goddess", "run", 250, RIM + 2))
    elif state == "dig":
        out.append(g(heap_art(), transform=f"translate(-110 {FLOOR + 2}) scale(0.55)") +
                   fig("goddess", "slap", GIRL[0] - 30, GIRL[1], mirror=True) + fig("hero", "fall", HERO[0], HERO[1] - 90))
    else:
        out.append(fig("hero", "look", *HERO) + fig("goddess", "worried", *GIRL, mirror=True))
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="-330 -330 660 740" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="-330" y="-330" width="660" height="740"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """  .traps { display: flex; gap: 10px; }
  .traps > div { flex: 1; font-size: 14px; }
  .traps svg { max-width: 220px; margin: 0 auto 6px; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第5关 偷天换日 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 5 关</div>
    <h1>偷天换日</h1>
    <p class="task">任务：从深坑里爬出来</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清坑底</h2>
    <p>主角和女神掉进了一个又深又窄的坑，头顶是火辣辣的<b>太阳</b>，天上飘着<b>两朵白云</b>，
      坑壁边还靠着一把<b>铲子</b>。坑太深了，光靠他们自己是出不去的。</p>
    {picture("start", "坑底全景：主角、女神和铲子在坑底，天上有太阳和两朵白云")}
  </div>

  <div class="card">
    <h2><span>2</span>用云遮住太阳</h2>
    <p>按住一朵白云，把它<b>拖到太阳上</b>松手；再把另一朵也拖过去。先拖哪一朵都行。
      云只要碰到太阳就会留在那里，没碰到的会马上弹回原处，可以再试。</p>
    <div class="pair">
      <div>{picture("drag", "把两朵白云拖到太阳上")}</div>
      <div>{picture("rain", "大雨灌满深坑，主角和女神浮出坑外")}</div>
    </div>
    <div class="tip">两朵云都遮住太阳后，大雨倾盆而下，坑里的水越涨越高，把主角和女神一起浮了上来。</div>
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别点</h2>
    <div class="traps">
      <div>{picture("leap", "点主角：他跳起来够不着坑沿，又摔了回去")}<b class="no">点主角</b>：想一跳出坑，差一点点，摔回坑底。</div>
      <div>{picture("lift", "点女神：主角把她托出坑，她却自己跑了")}<b class="no">点女神</b>：主角把她托了出去，她挥挥手就跑了。</div>
      <div>{picture("dig", "点铲子：主角把坑挖得更深，被女神一巴掌拍飞")}<b class="no">点铲子</b>：越挖越深，女神气得一巴掌把他拍飞。</div>
    </div>
    <div class="tip">只拖上一朵云时什么也不会发生，这时点这三样照样会失败。</div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "5.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
