#!/usr/bin/env python3
"""art/GameSceneBear: the forest clearing of the bear level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/16.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneBear/gen.py

The scene is drawn in the level's scene coordinates, its origin at the centre
of the screen: x from -960 to 960, y from -400 to 400.  The hero and the
goddess stand in the middle of a clearing, a lake lies behind them to the
left, a beehive hangs from the big tree on the right and the bear waits in
the foreground, lower left.

Registration points follow from the level's moves: the hero's clip has its
origin HERO_OFF away from his feet, so that the bubble the level puts 130
units left of that origin points down at his head; the bear's origin lies
BEAR_OFF above its feet, so that its walk to "the hero's y minus 50" ends on
the ground beside the fallen hive.  Every picture of a clip is drawn in
scene units (the clips are placed at scale 1).
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import scenery  # noqa: E402
import svg  # noqa: E402
import raiders  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, YELLOW, RED, rect, circle, ellipse, path, line, limb, text, g, f, star, cloud)  # noqa: E402

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -960, 960, -400, 400
S = 0.78                       # the cast's scale in the scene
GROUND = -70                   # the far edge of the clearing

HERO_FEET = (10, 150)
GIRL_FEET = (115, 160)
HERO_OFF = (-250, 278)         # hero's feet relative to his clip's origin
HERO = (HERO_FEET[0] - HERO_OFF[0], HERO_FEET[1] - HERO_OFF[1])
JUMP = (-170, -80)             # where the hero lands in the lake, from his feet (the level's three tweens)

BEAR_FEET = (-110, 345)
BEAR_OFF = (0, 353)            # bear's feet relative to its clip's origin
BEAR = (BEAR_FEET[0] - BEAR_OFF[0], BEAR_FEET[1] - BEAR_OFF[1])
# Where the bear squats in "lasi", relative to its origin there: the spot its
# walk-off tween ended on (the level moves it back by (-270, 180) for the clip).
SQUAT = (270 + BEAR_OFF[0], -180 + BEAR_OFF[1])

LAKE = (-175, 40)
LAKE_R = (168, 60)

HIVE = (175, -215)             # the hive's stem on the branch
HIVE_FALL = 300                # down to the ground in "di"
BEES = [(120, -180), (238, -168), (182, -250)]

DUNG = (96, 176)              # where "shi" lies once shown
SHI = (DUNG[0] - 48, DUNG[1])
QIWEI = (DUNG[0] - 90, DUNG[1] - 80)
MF1 = (50, 77)
MF2 = (62, -22)
DADOU = (-70, 40)

FUR = "#9a6440"
FUR_D = "#7a4a2e"
FUR_L = "#e2bb8a"
GRASS = "#7fcf62"
GRASS_D = "#5fb34d"
HONEY = "#ffb52e"
HIVE_C = "#f5c451"
HIVE_D = "#d89a2a"
WATER = "#5fb8ea"
STINK = "#9acd32"


def P(x, y):
    return f"{f(x)} {f(y)}"


# ---------------------------------------------------------------- the cast's extra faces and poses
_face0 = chars._face
_extras0 = chars._extras


def _face(who, kind):
    hx, hy = chars.HEAD
    ey, mx, my = hy + 2, hx + 4, hy + 28
    if kind == "shut":            # playing dead: eyes squeezed shut, lips pressed
        return (path(f"M{hx - 22} {ey} L{hx - 6} {ey + 2}", None, OUT, 4) + path(f"M{hx + 14} {ey + 2} L{hx + 30} {ey}", None, OUT, 4) +
                line(hx - 24, ey - 14, hx - 6, ey - 10, OUT, 3) + line(hx + 32, ey - 14, hx + 14, ey - 10, OUT, 3) +
                path(f"M{mx - 9} {my} L{mx + 9} {my}", None, OUT, 4))
    if kind == "stink":           # knocked out by the smell: x eyes, green cheeks, tongue out
        return (_face0(who, "die") + ellipse(hx - 28, hy + 16, 11, 7, STINK, None, 0, 'opacity="0.8"') +
                ellipse(hx + 36, hy + 16, 11, 7, STINK, None, 0, 'opacity="0.8"'))
    if kind == "stung":
        return _face0(who, "cry")
    return _face0(who, kind)


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_extras0(kind, [e for e in items if e not in ("welts", "stinkLines", "scratch")])]
    for e in items:
        if e == "welts":
            for dx, dy, r in ((-30, -30, 15), (22, -40, 18), (38, 12, 12), (-36, 22, 11), (4, 46, 10)):
                out.append(circle(hx + dx, hy + dy, r, "#ff6b6b", OUT, 3) + circle(hx + dx - r * 0.3, hy + dy - r * 0.3, r * 0.3, "#ffb3b3", None, 0))
        elif e == "stinkLines":
            for dx in (-40, 0, 40):
                out.append(path(f"M{hx + dx} {hy - 60} q-12 -16 0 -32 q12 -16 0 -32", None, "#7fb22a", 6))
        elif e == "scratch":
            for k in range(3):
                out.append(line(hx - 34 + k * 14, hy - 30 + k * 4, hx - 4 + k * 14, hy + 36 + k * 4, "#e8303c", 5))
            out.append(rect(hx + 14, hy - 44, 34, 14, 4, "#fff6e3", OUT, 2.5, f'transform="rotate(-30 {hx + 30} {hy - 37})"'))
    return "".join(out)


chars._face = _face
chars._extras = _extras

chars.POSE.update({
    "wary": dict(lh=(-42, -120), rh=(40, -126), lf=(-20, 0), rf=(18, 0), face="surprised", extras=["sweat"]),
    "scared": dict(lh=(-18, -150), rh=(20, -152), lf=(-14, 0), rf=(16, 0), face="surprised", extras=["sweat"]),
    "shout": dict(lh=(-38, -96), rh=(52, -210), lf=(-22, 0), rf=(22, 0), face="angry", tilt=6, extras=["sweat"]),
    "flat": dict(lh=(-40, -80), rh=(40, -80), lf=(-12, 0), rf=(12, 0), face="shut", lying=True, extras=["sweat"]),
    "stink": dict(lh=(-56, -110), rh=(58, -118), lf=(-20, 0), rf=(22, 0), face="stink", lying=True, extras=["stinkLines"]),
    "stung": dict(lh=(-30, -200), rh=(30, -204), lf=(-18, 0), rf=(18, 0), face="stung", tilt=-4, extras=["welts", "tears"]),
    "mauled": dict(lh=(-50, -110), rh=(56, -118), lf=(-20, 0), rf=(22, 0), face="die", lying=True, extras=["stars", "scratch"]),
    "drag": dict(lh=(-60, -130), rh=(70, -150), lf=(-44, -10), rf=(40, 0), face="determined", tilt=14, extras=["speed", "sweat"]),
    "dragged": dict(lh=(-70, -150), rh=(66, -140), lf=(-40, -14), rf=(42, 0), face="surprised", tilt=10),
    "peek": dict(lh=(-36, -88), rh=(36, -88), lf=(-15, 0), rf=(15, 0), face="look"),
})

STAND_BOX = (-128, -250, 128, 18)
LIE_BOX = (-140, -150, 140, 16)


def fig(who, pose, mirror=False):
    """A kit figure at scene scale: registered at the feet, or at the middle of a lying body."""
    sx = -S if mirror else S
    dx = 110 * S * (-1 if mirror else 1) if chars.POSE[pose].get("lying") else 0
    return g(chars.char(who, pose), transform=f"translate({f(dx)} 0) scale({f(sx)} {f(S)})")


# ---------------------------------------------------------------- the backdrop
def big_tree(x, y):
    """The hive tree: a trunk with a bough reaching left over the clearing."""
    out = [path(f"M{x - 44} {y} C{x - 30} {y - 120} {x - 34} {y - 260} {x - 26} {y - 420} L{x + 30} {y - 420} "
                f"C{x + 34} {y - 260} {x + 34} {y - 120} {x + 52} {y} Z", "#a8703f", OUT, 5)]
    out.append(path(f"M{x - 30} {y - 260} C{x - 80} {y - 270} {x - 120} {y - 280} {HIVE[0] - 50} {HIVE[1] - 6} "
                    f"L{HIVE[0] - 48} {HIVE[1] + 10} C{x - 110} {y - 255} {x - 70} {y - 240} {x - 28} {y - 230} Z", "#a8703f", OUT, 5))
    for k in range(5):
        yy = y - 40 - k * 70
        out.append(path(f"M{x - 14} {yy} q6 -18 0 -36", None, "#8a5a30", 4))
    out.append(path(f"M{x - 44} {y} q-22 6 -34 14 M{x + 52} {y} q22 6 34 14", None, OUT, 5))
    for cx, cy, r, c in ((x - 120, y - 470, 110, "#4fae5a"), (x + 60, y - 500, 130, "#5cc46a"), (x - 10, y - 560, 120, "#6fd07a"),
                         (x + 180, y - 430, 100, "#4fae5a"), (x - 230, y - 420, 80, "#5cc46a")):
        out.append(circle(cx, cy, r, c, OUT, 5))
    out.append(ellipse(x - 40, y - 600, 40, 20, "#9be7a2", None, 0))
    return "".join(out)


def back_tree(x, y, s, leaf):
    return (rect(x - 10 * s, y - 80 * s, 20 * s, 84 * s, 6 * s, "#9a6a3c", OUT, 3) +
            path(f"M{x} {y - 250 * s} L{x + 70 * s} {y - 60 * s} L{x - 70 * s} {y - 60 * s} Z", leaf, OUT, 3) +
            path(f"M{x} {y - 300 * s} L{x + 54 * s} {y - 150 * s} L{x - 54 * s} {y - 150 * s} Z", leaf, OUT, 3))


def flower(x, y, c):
    return ("".join(circle(x + 6 * math.cos(i * 1.2566), y + 6 * math.sin(i * 1.2566), 5, c, OUT, 1.8) for i in range(5)) +
            circle(x, y, 3.6, YELLOW, OUT, 1.5))


def backdrop(defs):
    rnd = random.Random(16)
    defs.append(svg.lingrad("brSky", [(0, "#8fd3ff"), (1, "#e6f7ff")]))
    defs.append(svg.lingrad("brGrass", [(0, "#9ddf7a"), (1, "#6cc255")]))
    out = [f'<rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{BG_B - BG_T}" fill="url(#brSky)"/>']
    out.append(scenery.sun(-640, -300, 44))
    for cx, cy, s in ((-380, -330, 30), (40, -350, 24), (520, -320, 34), (820, -250, 22), (-820, -200, 22)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    # far hills and a band of pines
    out.append(path(f"M{BG_L} {GROUND - 120} C-700 {GROUND - 230} -420 {GROUND - 200} -200 {GROUND - 150} C0 {GROUND - 220} 300 {GROUND - 240} "
                    f"520 {GROUND - 160} C700 {GROUND - 210} 860 {GROUND - 190} {BG_R} {GROUND - 130} L{BG_R} {GROUND + 40} L{BG_L} {GROUND + 40} Z",
                    "#a6dba0", OUT, 4))
    x = BG_L + 10
    while x < BG_R:
        s = rnd.uniform(0.55, 0.8)
        out.append(back_tree(x, GROUND + 6, s, rnd.choice(["#4c9f63", "#5aae6a", "#448f5a"])))
        x += rnd.randint(48, 80)
    # the clearing
    out.append(f'<path d="M{BG_L} {GROUND} C-500 {GROUND - 14} 500 {GROUND - 14} {BG_R} {GROUND} L{BG_R} {BG_B} L{BG_L} {BG_B} Z" '
               f'fill="url(#brGrass)" stroke="{OUT}" stroke-width="4"/>')
    # a worn path winding in from the front
    out.append(path(f"M-40 {BG_B} C0 300 160 250 150 190 C140 120 60 90 120 30 C160 -10 260 -40 330 {GROUND + 4} "
                    f"L380 {GROUND + 4} C330 -20 230 20 200 60 C160 110 230 150 240 200 C250 270 120 330 120 {BG_B} Z", "#ecd7a4", OUT, 3))
    # grass tufts and flowers, clear of the cast
    for _ in range(120):
        gx, gy = rnd.uniform(BG_L + 20, BG_R - 20), rnd.uniform(GROUND + 20, BG_B - 10)
        if -360 < gx < 420 and -40 < gy < 380:
            continue
        out.append(path(f"M{f(gx - 8)} {f(gy)} q4 -14 6 -18 q2 10 4 18 q4 -12 8 -14 q-2 8 -2 14", None, GRASS_D, 3))
    for _ in range(44):
        gx, gy = rnd.uniform(BG_L + 20, BG_R - 20), rnd.uniform(GROUND + 30, BG_B - 20)
        if -380 < gx < 440 and -40 < gy < 390:
            continue
        out.append(flower(gx, gy, rnd.choice(["#ff8fb8", "#ffffff", "#ffb86b", "#c9a0ff"])))
    # bushes at the sides and a stump, a rock
    for bx, by, s in ((-860, 360, 1.2), (-640, 250, 0.9), (620, 330, 1.1), (840, 230, 0.9), (-520, 40, 0.7), (560, 60, 0.7)):
        out.append(circle(bx - 36 * s, by - 24 * s, 40 * s, "#5cc46a", OUT, 4) + circle(bx + 30 * s, by - 26 * s, 44 * s, "#4fb25f", OUT, 4) +
                   circle(bx, by - 54 * s, 42 * s, "#6fd07a", OUT, 4))
    out.append(rect(-520, 230, 70, 46, 10, "#b07848", OUT, 4) + ellipse(-485, 230, 35, 12, "#e2bb8a", OUT, 4) +
               path("M-500 230 q15 6 30 0", None, "#b07848", 2.5))
    out.append(path("M470 300 q10 -46 60 -48 q52 4 60 48 Z", "#b9b9c6", OUT, 4) + path("M490 286 q20 -30 50 -30", None, WHITE, 4))
    out.append(big_tree(300, 60))
    return "".join(out)


def lake_art():
    rx, ry = LAKE_R
    out = [ellipse(0, 6, rx + 18, ry + 14, "#c9b37a", OUT, 4),
           ellipse(0, 0, rx, ry, "url(#brWater)", OUT, 4),
           ellipse(-30, -10, rx * 0.6, ry * 0.45, "#8fd4ff", None, 0, 'opacity="0.55"')]
    for dx, dy, w in ((-90, -20, 40), (20, 10, 54), (80, -26, 30), (-40, 30, 36)):
        out.append(path(f"M{dx - w / 2} {dy} q{w / 4} -6 {w / 2} 0 q{w / 4} 6 {w / 2} 0", None, WHITE, 3, 'opacity="0.8"'))
    for lx, ly, r in ((-120, 22, 16), (110, 30, 13)):
        out.append(path(f"M{lx} {ly} m{-r} 0 a{r} {r * 0.55} 0 1 0 {2 * r} 0 L{lx} {ly} Z", "#6fc86a", OUT, 2.5))
    out.append(circle(-112, 16, 5, "#ff8fb8", OUT, 2))
    for rx0, h in ((-rx + 4, 60), (-rx + 20, 48), (-rx + 34, 66)):
        out.append(line(rx0, 10, rx0 + 4, 10 - h, "#4f9a48", 5) + ellipse(rx0 + 4, 4 - h, 5, 14, "#8a5a30", OUT, 2))
    return "".join(out)


# ---------------------------------------------------------------- the bear
def bear_head(cx, cy, face, look=1):
    """A bear's head facing right (look=-1: left), about 120 wide."""
    out = []
    for ex in (-28, 26):
        out.append(circle(cx + ex * look, cy - 50, 20, FUR, OUT, 4) + circle(cx + ex * look, cy - 50, 10, FUR_L, None, 0))
    out.append(circle(cx, cy, 58, FUR, OUT, 4.5))
    mx = cx + 34 * look
    out.append(ellipse(mx, cy + 18, 36, 26, FUR_L, OUT, 3.5))
    out.append(ellipse(mx + 22 * look, cy + 6, 13, 9, OUT, None, 0) + circle(mx + 18 * look, cy + 3, 3, WHITE, None, 0))
    e1, e2, ey = cx + 4 * look, cx + 34 * look, cy - 14
    if face in ("normal", "pant"):
        out.append(ellipse(e1, ey, 6, 8, OUT, None, 0) + ellipse(e2, ey, 6, 8, OUT, None, 0) +
                   circle(e1 + 2, ey - 3, 2, WHITE, None, 0) + circle(e2 + 2, ey - 3, 2, WHITE, None, 0))
        out.append(path(f"M{mx - 10 * look} {cy + 28} q{10 * look} 8 {22 * look} 0", None, OUT, 3.5))
        if face == "pant":
            out.append(path(f"M{mx + 2 * look} {cy + 30} q{4 * look} 18 {12 * look} 4", "#ff7a8a", OUT, 2.5))
    elif face == "angry":
        out.append(circle(e1, ey, 6, OUT, None, 0) + circle(e2, ey, 6, OUT, None, 0))
        out.append(line(e1 - 10 * look, ey - 16, e1 + 8 * look, ey - 8, OUT, 5) + line(e2 + 10 * look, ey - 16, e2 - 8 * look, ey - 8, OUT, 5))
        out.append(path(f"M{mx - 22 * look} {cy + 26} Q{mx} {cy + 54} {mx + 24 * look} {cy + 24} Z", "#c2384a", OUT, 3))
        out.append(path(f"M{mx - 16 * look} {cy + 28} l{5 * look} 8 l{5 * look} -8 M{mx + 8 * look} {cy + 27} l{5 * look} 8 l{5 * look} -8",
                        WHITE, OUT, 2))
    elif face == "strain":
        out.append(path(f"M{e1 - 8} {ey - 4} l8 4 l-8 4", None, OUT, 4) + path(f"M{e2 + 8} {ey - 4} l-8 4 l8 4", None, OUT, 4))
        out.append(ellipse(cx - 20 * look, cy + 14, 12, 7, "#ff7a7a", None, 0, 'opacity="0.8"'))
        out.append(path(f"M{mx - 12 * look} {cy + 30} l{6 * look} -4 l{6 * look} 4 l{6 * look} -4 l{6 * look} 4", None, OUT, 3))
        out.append(path(f"M{cx - 56 * look} {cy - 40} c-8 14 -6 26 2 26 c8 0 8 -12 -2 -26 Z", "#9fe0ff", OUT, 2.5))
    elif face == "relief":
        out.append(path(f"M{e1 - 8} {ey + 2} q8 -10 16 0", None, OUT, 4) + path(f"M{e2 - 8} {ey + 2} q8 -10 16 0", None, OUT, 4))
        out.append(ellipse(cx - 18 * look, cy + 14, 12, 7, "#ff9fb0", None, 0, 'opacity="0.9"'))
        out.append(ellipse(mx, cy + 32, 7, 8, "#c2384a", OUT, 2.5))
    elif face == "howl":
        out.append(path(f"M{e1 - 9} {ey - 5} l9 5 l-9 5", None, OUT, 4) + path(f"M{e2 + 9} {ey - 5} l-9 5 l9 5", None, OUT, 4))
        out.append(ellipse(mx + 4 * look, cy + 34, 20, 18, "#c2384a", OUT, 3.5) + ellipse(mx + 4 * look, cy + 42, 10, 6, "#ff7a8a", None, 0))
        for side in (-1, 1):
            x = (e1 if side < 0 else e2)
            out.append(path(f"M{x} {ey + 8} q{-10 * side} 24 {-2 * side} 36 q{10 * side} -10 {2 * side} -36 Z", "#7fd0ff", OUT, 2))
    return "".join(out)


def bear_leg(hx, hy, fx, fy, c=FUR):
    return limb(hx, hy, fx, fy - 10, c, 34) + ellipse(fx + 8, fy - 8, 24, 13, c, OUT, 4)


def bear_walk(phase=0.0, face="normal", welts=False, bees=False, look=1):
    """On all fours facing right, feet at y 0, about 330 long and 210 high."""
    a = math.sin(phase * 2 * math.pi)
    b = math.cos(phase * 2 * math.pi)
    out = []
    # far legs (darker), then the body, then the near legs
    out.append(bear_leg(-70, -70, -70 - 22 * a, -3 * max(0, b), FUR_D) + bear_leg(86, -70, 86 + 22 * a, -3 * max(0, -b), FUR_D))
    out.append(circle(-132, -122, 16, FUR, OUT, 4))
    out.append(ellipse(0, -108 + 3 * b, 138, 76, FUR, OUT, 5))
    out.append(ellipse(14, -66 + 3 * b, 90, 28, FUR_L, None, 0, 'opacity="0.9"'))
    out.append(path(f"M-80 {-150 + 3 * b} q20 -14 44 -6", None, "#b57a50", 5))
    out.append(bear_leg(-96, -74, -96 + 26 * a, -4 * max(0, -b)) + bear_leg(64, -76, 64 - 26 * a, -4 * max(0, b)))
    out.append(bear_head(128, -150 + 4 * b, face))
    if welts:
        for dx, dy, r in ((110, -210, 16), (160, -190, 12), (-40, -170, 14), (30, -176, 11), (-100, -128, 12)):
            out.append(circle(dx, dy, r, "#ff6b6b", OUT, 3) + circle(dx - r * 0.3, dy - r * 0.3, r * 0.3, "#ffb3b3", None, 0))
    if bees:
        for i, (dx, dy) in enumerate(((-170, -200), (-210, -150), (-150, -250), (-240, -220))):
            out.append(g(bee_art(i % 2), transform=f"translate({dx + 10 * a} {dy + 8 * b}) scale(1.2)"))
        out.append(path("M-190 -180 q20 -20 40 0 q20 20 40 0", None, "#9bb3c8", 3, 'stroke-dasharray="6 6"'))
    return g(out, transform="scale(-1 1)") if look < 0 else "".join(out)


def bear_up(face="angry", swipe=0.0):
    """Reared up on its hind legs facing right, claws out; about 320 high."""
    out = []
    out.append(bear_leg(-40, -70, -56, 0, FUR_D) + bear_leg(40, -70, 50, 0))
    out.append(ellipse(0, -150, 84, 112, FUR, OUT, 5))
    out.append(ellipse(12, -130, 52, 74, FUR_L, None, 0))
    ang = -40 + 70 * swipe
    for sx, c, off in ((-40, FUR_D, 0), (52, FUR, 16)):
        r = math.radians(ang - off)
        ex, ey = sx + 110 * math.cos(r), -210 + 110 * math.sin(r)
        out.append(limb(sx, -210, ex, ey, c, 34))
        out.append(circle(ex, ey, 22, c, OUT, 4))
        for k in (-1, 0, 1):
            cr = r + k * 0.4
            out.append(path(f"M{f(ex + 18 * math.cos(cr))} {f(ey + 18 * math.sin(cr))} l{f(16 * math.cos(cr))} {f(16 * math.sin(cr))}",
                            None, WHITE, 5) + path(f"M{f(ex + 18 * math.cos(cr))} {f(ey + 18 * math.sin(cr))} l{f(16 * math.cos(cr))} "
                                                   f"{f(16 * math.sin(cr))}", None, OUT, 1.5))
    out.insert(1, g(bear_head(22, -282, face), transform=None))
    return "".join(out)


def bear_squat(face="strain", lower=1.0, shake=0.0):
    """Squatting facing right with its rump down at the left, about 290 long."""
    out = []
    d = 26 * lower
    out.append(bear_leg(76, -80, 80, 0, FUR_D))
    out.append(circle(-118 + shake, -70 + d, 16, FUR, OUT, 4))
    out.append(ellipse(-10 + shake, -110 + d * 0.5, 120, 82, FUR, OUT, 5, f'transform="rotate(-16 {-10 + shake} {-110 + d * 0.5})"'))
    out.append(ellipse(-70 + shake, -34 + d * 0.6, 48, 34, FUR, OUT, 4.5))
    out.append(ellipse(-40 + shake, -10, 30, 13, FUR_D, OUT, 4))
    out.append(bear_leg(100, -90, 104, 0))
    out.append(bear_head(124 + shake, -182 + d * 0.4, face))
    return "".join(out)


# ---------------------------------------------------------------- bees, hive, swarm, effects
def bee_art(wing=0):
    wy = -12 if wing else -6
    return (ellipse(-4, wy - 4, 8, 11, WHITE, "#7fa6c8", 2, 'opacity="0.85" transform="rotate(-25 -4 -8)"') +
            ellipse(6, wy - 4, 8, 11, WHITE, "#7fa6c8", 2, 'opacity="0.85" transform="rotate(25 6 -8)"') +
            ellipse(0, 0, 15, 11, YELLOW, OUT, 2.5) + path("M-5 -10 L-5 10 M3 -11 L3 11", None, OUT, 4) +
            path("M-15 0 l-7 0", None, OUT, 2.5) + circle(11, -3, 2.2, OUT, None, 0))


def hive_art():
    """Hanging from its stem at (0, 0), about 96 high."""
    out = [line(0, 0, 0, 12, "#8a5a30", 5)]
    rows = [(18, 22), (30, 32), (42, 42), (58, 46), (74, 40), (88, 26)]
    for y, w in reversed(rows):
        out.append(ellipse(0, y, w, 12, HIVE_C, OUT, 3.5))
    for y, w in rows[1:]:
        out.append(path(f"M{-w + 8} {y - 2} q{w - 8} 8 {2 * w - 16} 0", None, HIVE_D, 2.5))
    out.append(ellipse(0, 62, 12, 9, "#5a3a1e", OUT, 2.5))
    out.append(ellipse(-16, 36, 8, 5, "#fff2a8", None, 0, 'opacity="0.8"'))
    return "".join(out)


def hive_broken():
    """The fallen hive on its side with honey spilling, registered at its old stem."""
    out = [ellipse(-10, HIVE_FALL + 94, 74, 16, HONEY, OUT, 3), ellipse(-30, HIVE_FALL + 92, 26, 6, "#ffe08a", None, 0)]
    out.append(g(hive_art(), transform=f"translate(44 {HIVE_FALL + 70}) rotate(80)"))
    out.append(path(f"M-4 {HIVE_FALL + 58} q10 -18 24 -6 l-6 22 Z", "#e0a844", OUT, 3))
    for dx in (-60, -24, 20):
        out.append(path(f"M{dx} {HIVE_FALL + 90} q-4 10 0 14 q4 -4 0 -14", HONEY, OUT, 2))
    return "".join(out)


def swarm(n, w, h, seed, phase=0, cloud_alpha=0.35):
    rnd = random.Random(seed)
    out = [ellipse(0, 0, w * 0.55, h * 0.55, "#3a3a48", None, 0, f'opacity="{cloud_alpha}"')]
    for i in range(n):
        a = rnd.uniform(0, 2 * math.pi)
        r = math.sqrt(rnd.uniform(0, 1))
        x = math.cos(a + phase * 0.6) * r * w / 2
        y = math.sin(a + phase * 0.6) * r * h / 2
        out.append(g(bee_art((i + phase) % 2), transform=f"translate({f(x)} {f(y)}) scale({1 if rnd.random() < 0.5 else -1} 1)"))
    for i in range(5):
        a = rnd.uniform(0, 2 * math.pi)
        out.append(path(f"M{f(math.cos(a) * w * 0.45)} {f(math.sin(a) * h * 0.45)} q10 -10 20 0 q10 10 20 0", None, "#6b6b7b", 3))
    return "".join(out)


def stream_of_bees(x0, y0, x1, y1, n, seed, phase=0):
    rnd = random.Random(seed)
    out = [path(f"M{x0} {y0} Q{(x0 + x1) / 2 + 40} {min(y0, y1) - 60} {x1} {y1}", None, "#6b6b7b", 4, 'stroke-dasharray="10 10" opacity="0.6"')]
    for i in range(n):
        t = ((i + 0.5 * phase) / n) % 1
        bx = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * ((x0 + x1) / 2 + 40) + t * t * x1
        by = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (min(y0, y1) - 60) + t * t * y1
        out.append(g(bee_art((i + phase) % 2), transform=f"translate({f(bx + rnd.uniform(-14, 14))} {f(by + rnd.uniform(-14, 14))}) scale(-1 1)"))
    return "".join(out)


def pow_art(word, r=34):
    return svg.burst(0, 0, r, YELLOW, 10, 0.55, OUT, 3) + text(0, r * 0.25, word, r * 0.62, RED, OUT, 0)


def fight_art(phase):
    """The brawl: a rolling dust cloud with paws, a shoe and stars flying out."""
    rnd = random.Random(40 + phase)
    out = []
    for k in range(7):
        a = k * 2 * math.pi / 7 + phase * 0.5
        out.append(circle(math.cos(a) * 100, math.sin(a) * 70, 62 + rnd.uniform(-8, 8), "#f1ede4", OUT, 4))
    out.append(ellipse(0, 0, 130, 96, "#f1ede4", None, 0))
    out.append(g(bear_head(0, 0, "angry"), transform=f"translate({-40 + 10 * phase} -20) scale(0.7)"))
    out.append(g(chars.char("hero", "fall"), transform=f"translate({50 - 8 * phase} 50) scale(0.42)"))
    for (x, y), rot in (((-150, -40), -30), ((140, -70), 30), ((120, 80), 80)):
        out.append(g(circle(0, 0, 20, FUR, OUT, 4) + "".join(path(f"M{-10 + k * 10} -18 l0 -14", None, OUT, 4) for k in range(3)),
                     transform=f"translate({x} {y}) rotate({rot + phase * 20})"))
    out.append(g(ellipse(0, 0, 22, 13, RED, OUT, 3.5), transform=f"translate({-120 + phase * 20} 90) rotate({phase * 40})"))
    out.append(star(-90, -110, 16, YELLOW, OUT, 3) + star(100, -120, 13, YELLOW, OUT, 3) + star(0, 120, 12, YELLOW, OUT, 3))
    out.append(g(pow_art("砰!" if phase % 2 else "啪!"), transform=f"translate({110 if phase % 2 else -110} {-120 if phase % 2 else 60})"))
    return "".join(out)


def stench_art(phase):
    """A green fug over the lying pair, centred on (0, 0), about 320 wide."""
    out = []
    for k, (dx, dy, r) in enumerate(((-110, 10, 50), (-40, -20, 62), (40, -10, 58), (110, 14, 48), (0, 30, 60))):
        out.append(circle(dx, dy + 4 * math.sin(phase + k), r, STINK, "#6f9a1f", 3, 'opacity="0.55"'))
    for k in range(6):
        x = -130 + k * 52
        out.append(path(f"M{x} {30 - 8 * ((k + phase) % 2)} q-14 -18 0 -36 q14 -18 0 -36 q-14 -18 0 -36", None, "#6f9a1f", 6))
    for fx, fy in ((-60 + 10 * phase, -110), (80 - 10 * phase, -96)):
        out.append(circle(fx, fy, 6, OUT, None, 0) + ellipse(fx - 4, fy - 8, 5, 7, WHITE, "#7fa6c8", 1.5, 'opacity="0.9"') +
                   ellipse(fx + 4, fy - 8, 5, 7, WHITE, "#7fa6c8", 1.5, 'opacity="0.9"'))
    return "".join(out)


def dung_art(size=1.0):
    """A swirl of dung, its bottom centre at (0, 0)."""
    s = size
    out = [ellipse(0, -4 * s, 40 * s, 10 * s, "#6b4424", OUT, 3),
           ellipse(0, -16 * s, 34 * s, 14 * s, "#7a4e2a", OUT, 3.5),
           ellipse(0, -30 * s, 25 * s, 12 * s, "#86592f", OUT, 3.5),
           path(f"M{-10 * s} {-38 * s} q10 -22 16 -8 q-6 4 -16 8 Z", "#86592f", OUT, 3),
           ellipse(-8 * s, -32 * s, 8 * s, 3 * s, "#b07848", None, 0)]
    return "".join(out)


def dung_steaming():
    return dung_art() + "".join(path(f"M{dx} -56 q-8 -12 0 -24 q8 -12 0 -24", None, "#8fb540", 4) for dx in (-14, 10))


def splash_art(big):
    s = 1.0 if big else 0.6
    out = [ellipse(0, 0, 120 * s, 26 * s, "#bfe8ff", OUT, 3)]
    for k in range(9):
        a = math.radians(-160 + k * 17.5)
        x, y = math.cos(a) * 80 * s, math.sin(a) * 110 * s
        out.append(path(f"M{f(x * 0.4)} {f(y * 0.1)} Q{f(x * 0.8)} {f(y * 0.7)} {f(x)} {f(y)} Q{f(x * 0.9)} {f(y * 0.4)} {f(x * 0.55)} 0 Z",
                        "#8fd4ff", OUT, 2.5))
    for dx, dy in ((-90, -120), (70, -140), (0, -170), (110, -90), (-120, -70)):
        out.append(circle(dx * s, dy * s, 7 * s, "#8fd4ff", OUT, 2))
    return "".join(out)


def ripples(phase):
    out = []
    for k in range(3):
        r = 40 + ((k * 30 + phase * 10) % 90)
        out.append(ellipse(0, 0, r * 1.4, r * 0.35, "none", WHITE, 3, f'opacity="{f(max(0.1, 1 - r / 130))}"'))
    return "".join(out)


def bubbles(phase):
    out = []
    for k, (dx, r) in enumerate(((-30, 7), (10, 9), (40, 6), (-6, 5))):
        y = -10 - ((phase * 12 + k * 22) % 60)
        out.append(circle(dx, y, r, "#dff4ff", OUT, 2))
    return "".join(out)


def peeking(who, mirror):
    """A head just above the water: the top of the kit's head, clipped at the surface (y 0)."""
    cid = f"pk_{who}"
    head = fig(who, "peek", mirror)
    # the figure's head centre sits 205 * S above its feet; show it down to the nose
    body = g(head, transform=f"translate(0 {f(205 * S - 20)})")
    return (f'<clipPath id="{cid}"><rect x="-80" y="-120" width="160" height="120"/></clipPath>' +
            g(body, extra=f'clip-path="url(#{cid})"') + ellipse(0, 0, 50, 10, "#8fd4ff", OUT, 2.5) +
            path("M-36 -1 q18 -6 36 0 q18 6 36 0", None, WHITE, 2.5))



# ---------------------------------------------------------------- clips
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


def empty(frame):
    return {"frame": frame, "empty": True}


def breathe(frame, img, length, x=0, y=0, amount=0.025):
    return [k(frame, img, "easeInOutSine", x=x, y=y), k(frame + length // 2, sy=1 + amount, tween="easeInOutSine"),
            k(frame + length - 1, sy=1)]


HX, HY = HERO_OFF
GX, GY = GIRL_FEET[0] - HERO_FEET[0] + HX, GIRL_FEET[1] - HERO_FEET[1] + HY   # the goddess in the hero's clip
LX, LY = HX + JUMP[0], HY + JUMP[1]                                          # the lake spot in the hero's clip

# hero frames (from 0); tiaojinqu holds frame 134 (counted from 1), where the pair peek out
HERO_LABELS = {"normal": 0, "tiaojinqu": 40, "lazhezou": 140, "han": 220, "zhuang": 260, "choudie": 300, "zhedie": 340,
               "die": 380, "luchu": 420}
HERO_FRAMES = 480
HERO_PEEK = 133


def hero_clip():
    body, girl, fx = [], [], []
    L = HERO_LABELS
    body += breathe(L["normal"], "img_heroWary", 40, HX, HY)
    girl.append(empty(0))
    fx.append(empty(0))

    # tiaojinqu: the pair hit the water, go under, bubbles rise; then they peek out
    t = L["tiaojinqu"]
    body += [k(t, "img_pairJump", x=LX, y=LY - 40, tween="easeInSine"), k(t + 6, y=LY + 10, sy=0.9),
             k(t + 7, "img_splashBig", x=LX, y=LY, sx=0.5, sy=0.4, tween="easeOutSine"), k(t + 20, sx=1.1, sy=1.1, tween="easeInSine"),
             k(t + 40, sx=1.0, sy=0.5, alpha=0.3), k(t + 41, "img_ripples0", x=LX, y=LY)]
    for i in range(t + 44, t + 100, 6):
        body.append(k(i, f"img_ripples{(i // 6) % 3}", x=LX, y=LY))
    girl += [k(t + 7, "img_bubbles0", x=LX, y=LY)]
    for i in range(t + 12, t + 100, 6):
        girl.append(k(i, f"img_bubbles{(i // 6) % 3}", x=LX, y=LY))

    # lazhezou: he grabs her hand and runs off dragging her along (80 frames, the level's tweens take 72)
    z = L["lazhezou"]
    for i in range(0, 80, 8):
        body.append(k(z + i, "img_heroDrag", x=HX, y=HY - (8 if (i // 8) % 2 else 0)))
    girl.append(k(z, "img_girlDragged", x=GX, y=GY, tween="easeOutSine"))
    girl.append(k(z + 14, x=HX + 84, y=HY + 4))
    for i in range(z + 16, z + 80, 8):
        girl.append(k(i, y=HY + 4 - (8 if (i // 8) % 2 == 0 else 0), x=HX + 84))
    fx.append(empty(z))

    # han: he turns to her and hisses the plan
    h = L["han"]
    body += breathe(h, "img_heroShout", 40, HX, HY, 0.02)
    girl.append(empty(h))

    # zhuang: flat on the ground, playing dead
    zz = L["zhuang"]
    body += breathe(zz, "img_heroFlat", 40, HX - 40, HY, 0.015)
    # choudie: knocked out by the smell
    c = L["choudie"]
    body += [k(c, "img_heroStink", x=HX - 40, y=HY, tween="easeInOutSine"), k(c + 20, x=HX - 42, tween="easeInOutSine"), k(c + 39, x=HX - 40)]
    # zhedie: stung all over
    s = L["zhedie"]
    body += [k(s, "img_heroStung", x=HX, y=HY, tween="easeInOutSine")]
    for i in range(s + 4, s + 40, 4):
        body.append(k(i, x=HX + (3 if (i // 4) % 2 else -3)))
    fx += [k(s, "img_bee", x=HX - 40, y=HY - 150), k(s + 10, x=HX + 20, y=HY - 170), k(s + 20, x=HX + 60, y=HY - 140),
           k(s + 30, x=HX, y=HY - 160)]
    # die: mauled, lying in a heap with stars round his head
    d = L["die"]
    body += [k(d, "img_heroMauled", x=HX, y=HY), k(d + 20, x=HX + 2), k(d + 39, x=HX)]
    fx.append(empty(d))

    # luchu: two heads peek out of the water and watch
    u = L["luchu"]
    body += [k(u, "img_ripples0", x=LX, y=LY)] + [k(i, f"img_ripples{(i // 10) % 3}", x=LX, y=LY) for i in range(u + 10, u + 60, 10)]
    girl += [k(u, "img_peekGirl", x=LX + 46, y=LY + 2, tween="easeInOutSine"), k(u + 30, y=LY - 2, tween="easeInOutSine"),
             k(u + 59, y=LY + 2)]
    fx += [k(u, "img_peekHero", x=LX - 30, y=LY + 4, tween="easeInOutSine"), k(u + 30, y=LY, tween="easeInOutSine"), k(u + 59, y=LY + 4)]
    return {"labels": HERO_LABELS, "frameCount": HERO_FRAMES,
            "layers": [{"name": "girl", "keys": girl}, {"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def girl_clip():
    body = breathe(0, "img_girlScared", 40, amount=0.03)
    gx, gy = HERO_FEET[0] - GIRL_FEET[0] + 40, HERO_FEET[1] - GIRL_FEET[1] - 30   # lying behind the hero
    body += breathe(40, "img_girlFlat", 40, gx, gy, 0.015)
    body += [k(80, "img_girlStink", x=gx, y=gy, tween="easeInOutSine"), k(100, x=gx + 2, tween="easeInOutSine"), k(119, x=gx)]
    body += [k(120, "img_girlStung")]
    for i in range(124, 160, 4):
        body.append(k(i, x=3 if (i // 4) % 2 == 0 else -3))
    return {"labels": {"normal": 0, "zhuang": 40, "choudie": 80, "zhedie": 120}, "frameCount": 160,
            "layers": [{"name": "body", "keys": body}]}


# bear frames (from 0); "lasi" holds frame 98 (counted from 1), when it gets up and leaves
BEAR_LABELS = {"normal": 0, "lasi": 30, "run": 110, "zhua": 134, "ding": 164}
BEAR_FRAMES = 188
BEAR_LEAVE = 97


def bear_clip():
    bx, by = BEAR_OFF
    sx, sy = SQUAT
    body, dung, fx = [], [], []
    # normal: panting, head bobbing
    body += [k(0, "img_bearStand", "easeInOutSine", x=bx, y=by), k(15, sy=1.03, tween="easeInOutSine"), k(29, sy=1)]
    dung.append(empty(0))
    fx.append(empty(0))
    # lasi: stops, squats, strains, drops it, sighs with relief, gets up
    L = BEAR_LABELS["lasi"]
    body += [k(L, "img_bearWalk0", x=sx, y=sy), k(L + 4, "img_bearSquat0", x=sx, y=sy),
             k(L + 12, "img_bearStrain", x=sx, y=sy)]
    for i in range(L + 14, L + 34, 2):
        body.append(k(i, x=sx + (3 if (i // 2) % 2 else -3)))
    body += [k(L + 34, "img_bearRelief", x=sx, y=sy, tween="easeInOutSine"), k(L + 46, sy=1.04, tween="easeInOutSine"),
             k(L + 58, sy=1), k(L + 60, "img_bearSquat1", x=sx, y=sy), k(L + 64, "img_bearWalk0", x=sx, y=sy)]
    drop_x, drop_y = DUNG[0] - (BEAR[0] + 50), DUNG[1] - BEAR[1]
    dung += [k(L + 30, "img_dung", x=drop_x, y=drop_y - 40, sx=0.4, sy=0.4, tween="easeInSine"),
             k(L + 34, x=drop_x, y=drop_y, sx=1.1, sy=0.8, tween="easeOutBack"), k(L + 40, sx=1, sy=1), k(L + 70)]
    fx += [k(L + 34, "img_relief", x=sx + 120, y=sy - 250, alpha=0, tween="easeOutSine"), k(L + 40, alpha=1, y=sy - 270),
           k(L + 62, alpha=1, y=sy - 280, tween="easeInSine"), k(L + 66, alpha=0), empty(L + 67)]
    # run: a walk cycle
    R = BEAR_LABELS["run"]
    for i in range(4):
        body.append(k(R + 6 * i, f"img_bearWalk{i}", x=bx, y=by - (6 if i % 2 else 0)))
    dung.append(empty(R))
    fx.append(empty(R))
    # zhua: rears up and swipes
    Z = BEAR_LABELS["zhua"]
    body += [k(Z, "img_bearUp0", x=bx, y=by), k(Z + 8, "img_bearUp1", x=bx, y=by), k(Z + 16, "img_bearUp2", x=bx, y=by),
             k(Z + 22, "img_bearUp1", x=bx, y=by)]
    fx += [k(Z + 16, "img_swipe", x=bx + 150, y=by - 200, alpha=1), k(Z + 22, alpha=0), empty(Z + 23)]
    # ding: stung, welts all over, howling as it bolts
    D = BEAR_LABELS["ding"]
    for i in range(3):
        body.append(k(D + 8 * i, f"img_bearFlee{i}", x=bx, y=by - (10 if i % 2 else 0)))
    fx.append(empty(D))
    return {"labels": BEAR_LABELS, "frameCount": BEAR_FRAMES,
            "layers": [{"name": "dung", "keys": dung}, {"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def bee_clip(seed):
    rnd = random.Random(seed)
    keys = []
    for i in range(0, 48, 4):
        keys.append(k(i, f"img_bee{(i // 4) % 2}", "easeInOutSine", x=rnd.uniform(-14, 14), y=rnd.uniform(-10, 10)))
    keys.append(k(47, "img_bee1", x=0, y=0))
    return {"labels": {"normal": 0}, "frameCount": 48, "layers": [{"name": "bee", "keys": keys}]}


def hive_clip():
    keys = [k(0, "img_hive", "easeInOutSine", rot=-4), k(30, rot=4, tween="easeInOutSine"), k(59, rot=-4),
            k(60, "img_hive", "easeIn", rot=0), k(63, rot=-12, tween="easeIn"), k(80, y=HIVE_FALL, rot=60),
            k(81, "img_hiveBroken", y=0), k(82)]
    bump = [empty(0), k(81, "img_pow", x=-10, y=HIVE_FALL + 70, sx=0.5, sy=0.5, tween="easeOutBack"), k(86, sx=1, sy=1),
            k(92, alpha=0), empty(93)]
    return {"labels": {"normal": 0, "di": 60}, "frameCount": 100,
            "layers": [{"name": "hive", "keys": keys}, {"name": "bump", "keys": bump}], "loop": True}


def cycle_clip(imgs, step=6, labels=None, **pos):
    keys = [k(i * step, img, **pos) for i, img in enumerate(imgs)]
    return {"labels": labels or {"normal": 0}, "frameCount": step * len(imgs), "layers": [{"name": "a", "keys": keys}]}


def swarm_clip():
    """normal: the bees boil up out of the fallen hive; chu: they pour out at the victim; zhe: they sting."""
    hx, hy = HIVE[0] - MF1[0] - 10, HIVE[1] + HIVE_FALL + 80 - MF1[1]
    keys = []
    for i in range(6):
        keys.append(k(i * 6, f"img_swarmRise{i % 2}", x=hx, y=hy - 20))
    for i in range(4):
        keys.append(k(36 + i * 6, f"img_swarmOut{i % 2}"))
    for i in range(6):
        keys.append(k(60 + i * 5, f"img_swarm{i % 3}", sx=1 + 0.05 * (i % 2), sy=1 + 0.05 * (i % 2)))
    return {"labels": {"normal": 0, "chu": 36, "zhe": 60}, "frameCount": 90, "layers": [{"name": "a", "keys": keys}]}


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2800)
    defs = [svg.lingrad("brWater", [(0, "#9fe0ff"), (1, "#3f9fdc")])]
    bg = backdrop(defs)
    sh.defs.extend(defs)
    sh.texture("tex_forest", g(bg, transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, BG_B - BG_T, resolution=1)
    sh.image("img_hu", lake_art(), (-LAKE_R[0] - 24, -LAKE_R[1] - 90, LAKE_R[0] + 24, LAKE_R[1] + 24))

    for name, who, pose, mirror, box in (
            ("heroWary", "hero", "wary", True, STAND_BOX), ("heroShout", "hero", "shout", False, STAND_BOX),
            ("heroFlat", "hero", "flat", False, LIE_BOX), ("heroStink", "hero", "stink", False, LIE_BOX),
            ("heroStung", "hero", "stung", True, STAND_BOX), ("heroMauled", "hero", "mauled", True, LIE_BOX),
            ("heroDrag", "hero", "drag", True, STAND_BOX), ("girlDragged", "goddess", "dragged", True, STAND_BOX),
            ("girlScared", "goddess", "scared", True, STAND_BOX), ("girlFlat", "goddess", "flat", False, LIE_BOX),
            ("girlStink", "goddess", "stink", False, LIE_BOX), ("girlStung", "goddess", "stung", True, STAND_BOX)):
        sh.image(f"img_{name}", fig(who, pose, mirror), box)
    sh.image("img_pairJump", fig("hero", "jump", True) + g(fig("goddess", "fall", True), transform="translate(70 -40)"),
             (-140, -300, 200, 20))
    sh.image("img_peekHero", peeking("hero", True), (-82, -130, 82, 14))
    sh.image("img_peekGirl", peeking("goddess", True), (-82, -130, 82, 14))
    sh.image("img_splashBig", splash_art(True), (-134, -190, 134, 32))
    for p in range(3):
        sh.image(f"img_ripples{p}", ripples(p * 3), (-190, -50, 190, 50))
        sh.image(f"img_bubbles{p}", bubbles(p), (-44, -84, 54, 4))

    for i in range(4):
        sh.image(f"img_bearWalk{i}", bear_walk(i / 4), (-170, -250, 200, 12))
    for i in range(3):
        sh.image(f"img_bearFlee{i}", bear_walk(i / 3, "howl", True, True), (-270, -290, 200, 12))
    sh.image("img_bearStand", bear_walk(0, "pant"), (-170, -250, 200, 12))
    for i, sw in enumerate((0.0, 0.5, 1.0)):
        sh.image(f"img_bearUp{i}", bear_up("angry", sw), (-110, -380, 190, 12))
    sh.image("img_bearSquat0", bear_squat("normal", 0.4), (-170, -270, 200, 12))
    sh.image("img_bearSquat1", bear_squat("relief", 0.4), (-170, -270, 200, 12))
    sh.image("img_bearStrain", bear_squat("strain", 1.0), (-170, -270, 200, 12))
    sh.image("img_bearRelief", bear_squat("relief", 1.0), (-170, -270, 200, 12))
    sh.image("img_relief", text(0, 0, "啊~舒服", 30, "#ff5d8f", WHITE, 6) + star(-80, -14, 10, YELLOW, OUT, 2) +
             star(78, -20, 8, YELLOW, OUT, 2), (-100, -36, 100, 12))
    sh.image("img_swipe", "".join(path(f"M{-30 + i * 22} -50 q30 40 10 100", None, WHITE, 8) +
                                  path(f"M{-30 + i * 22} -50 q30 40 10 100", None, OUT, 2) for i in range(3)), (-40, -60, 70, 60))

    sh.image("img_bee0", bee_art(0), (-26, -30, 20, 14))
    sh.image("img_bee1", bee_art(1), (-26, -30, 20, 14))
    sh.image("img_bee", g(bee_art(0), transform="scale(1.3)"), (-34, -40, 26, 18))
    sh.image("img_hive", hive_art(), (-50, -4, 50, 104))
    sh.image("img_hiveBroken", hive_broken(), (-90, HIVE_FALL + 20, 130, HIVE_FALL + 114))
    sh.image("img_pow", pow_art("咚!"), (-38, -38, 38, 38))
    for p in range(2):
        sh.image(f"img_swarmRise{p}", swarm(14, 120, 90, 3, p, 0.2), (-80, -70, 80, 70))
        sh.image(f"img_swarmOut{p}", stream_of_bees(110, 130, -20, 0, 12, 5, p) + g(swarm(10, 120, 100, 7, p, 0.2)),
                 (-110, -100, 150, 170))
    for p in range(3):
        sh.image(f"img_swarm{p}", swarm(26, 250, 200, 11, p), (-160, -130, 160, 130))
    sh.image("img_mf2", swarm(16, 210, 110, 13, 0, 0.25), (-140, -80, 140, 80))
    sh.image("img_mf2b", swarm(16, 210, 110, 13, 1, 0.25), (-140, -80, 140, 80))
    for p in range(2):
        sh.image(f"img_fight{p}", fight_art(p), (-200, -180, 200, 180))
        sh.image(f"img_stench{p}", stench_art(p * 1.5), (-190, -160, 190, 110))
    sh.image("img_shi", dung_steaming(), (-46, -112, 46, 6))
    sh.image("img_dung", dung_art(), (-46, -64, 46, 6))

    symbols = dict(sh.symbols)
    qx, qy = (HERO_FEET[0] + GIRL_FEET[0]) / 2 - 50 - QIWEI[0], HERO_FEET[1] - 30 - QIWEI[1]
    symbols.update({
        "mc_tumbo": hero_clip(), "mc_girl": girl_clip(), "mc_xiong": bear_clip(), "mc_fengwo": hive_clip(),
        "mc_bee1": bee_clip(1), "mc_bee2": bee_clip(2), "mc_bee3": bee_clip(3), "mc_mf1": swarm_clip(),
        "mc_mf2": cycle_clip(["img_mf2", "img_mf2b"], 5),
        "mc_dadou": cycle_clip(["img_fight0", "img_fight1"], 6),
        "mc_qiwei": cycle_clip(["img_stench0", "img_stench1"], 12, x=qx, y=qy),
    })
    symbols["spr_game"] = {"children": [
        {"texture": "tex_forest", "x": BG_L, "y": BG_T, "touchable": False},
        child("img_hu", *LAKE, name="hu"),
        child("mc_dadou", *DADOU, name="dadou", visible=False, touchable=False),
        child("mc_qiwei", *QIWEI, name="qiwei", visible=False, touchable=False),
        child("mc_tumbo", *HERO, name="tumbo"),
        child("mc_girl", *GIRL_FEET, name="girl"),
        child("mc_fengwo", *HIVE, name="fengwo"),
        child("mc_bee1", *BEES[0], name="bee", touchable=False),
        child("mc_bee2", *BEES[1], name="bee2", touchable=False),
        child("mc_bee3", *BEES[2], name="bee3", touchable=False),
        child("img_shi", *SHI, name="shi", visible=False, touchable=False),
        child("mc_xiong", *BEAR, name="xiong"),
        child("mc_mf1", *MF1, name="mf1", visible=False, touchable=False),
        child("mc_mf2", *MF2, name="mf2", visible=False, touchable=False),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def at(markup, x, y, s=1.0):
    return g(markup, transform=f"translate({f(x)} {f(y)}) scale({f(s)})")


def mini(state):
    """A small picture of the clearing in scene units (x -400..400, y -330..400)."""
    out = [rect(-400, -330, 800, 730, 0, "#bfe6ff", None, 0),
           path(f"M-400 {GROUND} C-200 {GROUND - 10} 200 {GROUND - 10} 400 {GROUND} L400 400 L-400 400 Z", GRASS, OUT, 4),
           at(big_tree(300, 60), 0, 0), at(lake_art(), *LAKE)]
    hx, hy = HERO_FEET
    gx, gy = GIRL_FEET
    hive_down = state in ("hive", "win", "sting")
    out.append(at(hive_broken() if hive_down else hive_art(), *HIVE))
    if state in ("start", "bear", "dead"):
        for bx, by in BEES:
            out.append(at(bee_art(0), bx, by, 1.3))
    if state == "start":
        out += [at(fig("hero", "wary", True), hx, hy), at(fig("goddess", "scared", True), gx, gy), at(bear_walk(0, "pant"), *BEAR_FEET)]
        out.append(path(f"M{HIVE[0] - 70} {HIVE[1] + 40} q-40 20 -20 60", None, RED, 6, 'stroke-dasharray="12 8"') +
                   circle(HIVE[0], HIVE[1] + 50, 62, "none", RED, 6))
    elif state == "hive":
        out += [at(fig("hero", "wary", True), hx, hy), at(fig("goddess", "scared", True), gx, gy), at(bear_walk(0, "pant"), *BEAR_FEET)]
        out.append(at(swarm(14, 120, 90, 3, 0, 0.2), HIVE[0] - 10, HIVE[1] + HIVE_FALL + 60))
        out.append(ellipse(*LAKE, LAKE_R[0] + 12, LAKE_R[1] + 12, "none", RED, 6, 'stroke-dasharray="14 8"'))
        out.append(text(LAKE[0], LAKE[1] - 90, "2秒内点这里！", 34, RED, WHITE, 6))
    elif state == "win":
        out += [at(peeking("hero", True), hx + JUMP[0] - 30, hy + JUMP[1] + 4), at(peeking("goddess", True), hx + JUMP[0] + 46, hy + JUMP[1])]
        out.append(at(bear_walk(0.3, "howl", True, True), 190, 175))
    elif state == "bear":
        out += [at(fig("hero", "mauled", True), hx - 50, hy), at(fig("goddess", "scared", True), gx, gy),
                at(bear_up("angry", 1.0), BEAR_FEET[0] - 50, BEAR_FEET[1] - 170)]
    elif state == "dead":
        out += [at(fig("goddess", "stink", False), hx + 40, hy - 30), at(fig("hero", "stink", False), hx - 40, hy + 30),
                at(dung_steaming(), *DUNG), at(stench_art(0), (hx + gx) / 2 - 50, hy + 10)]
    elif state == "sting":
        out += [at(fig("goddess", "stung", True), gx, gy), at(fig("hero", "stung", True), hx, hy),
                at(swarm(26, 250, 200, 11, 0), MF1[0] - 8, MF1[1]), at(bear_walk(0, "pant"), *BEAR_FEET)]
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="-400 -330 800 730" role="img" aria-label="{label}">'
            f'<defs>{svg.lingrad("brWater", [(0, "#9fe0ff"), (1, "#3f9fdc")])}'
            f'<clipPath id="c_{state}"><rect x="-400" y="-330" width="800" height="730"/></clipPath></defs>'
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
<title>第16关 逃离大熊 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 16 关</div>
    <h1>逃离大熊</h1>
    <p class="task">任务：躲开大熊的攻击</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清林中空地</h2>
    <p>主角和女神在林子里撞上了一头<b>大熊</b>。右边大树上挂着一个<b>蜂窝</b>，几只蜜蜂嗡嗡地绕着它飞；
      左后方有一片<b>湖</b>。熊最爱吃蜂蜜，蜜蜂最怕水。</p>
    {picture("start", "林中空地：主角和女神，前面是大熊，树上挂着蜂窝，后面是湖")}
  </div>

  <div class="card">
    <h2><span>2</span>先点蜂窝，再点湖</h2>
    <p>点一下<b>蜂窝</b>，它掉到地上摔破了，蜜蜂全都被惊了下来。这时要快：<b>2 秒之内</b>点一下<b>湖</b>。</p>
    <div class="pair">
      <div>{picture("hive", "蜂窝掉在地上，蜜蜂飞出来，赶快点湖")}</div>
      <div>{picture("win", "主角和女神躲在水里，大熊去抢蜂蜜被蜇得满头包逃走了")}</div>
    </div>
    <div class="tip">主角拉着女神跳进湖里，只露出两双眼睛。大熊冲过去抢蜂蜜，被愤怒的蜂群蜇得嗷嗷叫，落荒而逃。</div>
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别点</h2>
    <div class="traps">
      <div>{picture("bear", "点大熊：大熊扑过来把主角揍趴下")}<b class="no">点大熊</b>：戳熊？它扑上来一顿猛揍。</div>
      <div>{picture("dead", "点主角：两人装死，大熊在旁边拉了一坨便便，把他们熏晕了")}<b class="no">点主角</b>：装死骗过了熊，却被它留下的“礼物”熏晕。</div>
      <div>{picture("sting", "点了蜂窝却没及时点湖：两人被蜂群蜇得满头包")}<b class="no">点了蜂窝不点湖</b>：2 秒一过，蜂群冲着两人来了。</div>
    </div>
    <div class="tip">没点蜂窝就点湖，什么也不会发生。</div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "16.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
