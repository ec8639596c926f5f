#!/usr/bin/env python3
"""art/GameSceneOnDuty: the school staircase of the third level.

Writes scene.svg and bundle.json beside this file (the build packs them), and
the level's walkthrough page data/Raiders/3.html, illustrated with the same drawings.
Run it after changing the drawing:  python3 art/GameSceneOnDuty/gen.py

The scene is drawn in the level's scene coordinates: x from -650 to 1255,
y from -40 to 835, so that its middle (302.5, 397.5) is the point the level
puts 30 units above the screen centre. A flight of stairs comes down from the
upper corridor towards the viewer; an open banister with a wooden handrail
runs down its left side, a solid parapet down its right. The goddess mops the
floor at its foot, the bucket beside her; the rival lounges on the stairs.

The hero's clip draws every outcome from his start point at the top of the
stairs (the level puts him back there before each one), so each label starts
where the walk left him:
  normal, walk        at the start
  ka, ka2, hxlt       after the first stretch (+17, +100): he trips and bumps
                      down the stairs on his backside; frame index 197 is the
                      moment he comes to rest on the wet floor
  fadai01, jingxia    after the second stretch (+27, +180)
  run                 after the third stretch (+37, +320): he runs over the wet
                      floor to the goddess, leaving prints; index 286 is the slap
  jumb, kuku          the win: he hops onto the handrail, slides down, flips and
                      lands on the bottom newel post at index 353
The bucket's "dao" starts at frame index 1 and holds 7, 41, 47 and 60.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import scenery  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, ORANGE, BLUE, GREEN, rect, circle, ellipse, path, line, limb, text,  # noqa: E402
                 g, f, heart, star, burst, cloud)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -650, 1255, -40, 835
S = 0.58                          # the kit's figures in scene units

HERO = (300, 330)                 # the hero's feet at the top of the stairs
RIVAL = (402, 440)
GIRL_FEET = (545, 735)
GIRL_DROP = 310                   # the goddess's clip draws her this far below its origin
GIRL = (GIRL_FEET[0], GIRL_FEET[1] - GIRL_DROP)
BUCKET = (632, 742)               # bottom left corner of the upright bucket
MOP_GRIP = (547, 588)             # where the raised mop is held

TOP_Y, FOOT_Y = 345, 640          # the flight's top edge and its foot
STEPS = 12
FLOOR_Y = 600                     # where the ground floor meets the back wall
SLAB_Y = 372                      # underside of the upper floor's front edge

RAIL_TOP = (258, 272)             # the handrail, from the top newel's cap ...
RAIL_LOW = (168, 582)             # ... to the bottom newel's cap
RAIL_H = 70                       # the handrail's height above the stair edge


def rail_x(y):
    (x0, y0), (x1, y1) = RAIL_TOP, RAIL_LOW
    return x0 + (x1 - x0) * (y - y0) / (y1 - y0)


def left_edge(y):
    return rail_x(y - RAIL_H)


def right_edge(y):
    return 405 + 120 * (y - TOP_Y) / (FOOT_Y - TOP_Y)


def P(x, y):
    return f"{f(x)} {f(y)}"


def poly(pts, fill, stroke=OUT, sw=3, extra=""):
    return path("M" + " L".join(P(x, y) for x, y in pts) + " Z", fill, stroke, sw, extra)


WALL = "#fff3dc"
WALL_LINE = "#e9d6b4"
DADO = "#8fd3b0"
DADO_D = "#6bbd95"
FLOOR = "#f2e4c9"
FLOOR_LINE = "#dcc8a4"
TREAD = "#e9e3d8"
RISER = "#cfc6b8"
NOSE = "#f0a64a"
WOOD = "#b7713d"
WOOD_L = "#d8945a"
WOOD_D = "#8a4f28"
METAL = "#8e9bb0"
WET = "#bfe9ff"
MUD = "#7a5a44"


# ---------------------------------------------------------------- the backdrop
def upper_corridor(defs):
    out = []
    out.append(rect(BG_L, BG_T, BG_R - BG_L, 302, 0, WALL, None, 0))
    for k in range(8):
        y = BG_T + 30 + k * 30
        out.append(line(BG_L, y, BG_R, y, "#fbe9cc", 2))
    out.append(rect(BG_L, 196, BG_R - BG_L, 66, 0, DADO, None, 0))
    out.append(line(BG_L, 196, BG_R, 196, OUT, 3) + line(BG_L, 206, BG_R, 206, DADO_D, 3))
    # windows onto the playground, the sky and the trees
    defs.append(svg.lingrad("odSky", [(0, "#7cc8ff"), (1, "#e4f6ff")]))
    for x0 in (-600, -360, 620, 860, 1100):
        out.append(rect(x0, 10, 170, 160, 8, "url(#odSky)", OUT, 4))
        out.append(cloud(x0 + 60, 56, 16, WHITE, OUT, 2.5))
        out.append(circle(x0 + 40, 158, 36, "#6fd07a", OUT, 3) + circle(x0 + 120, 162, 42, "#5cc46a", OUT, 3))
        out.append(rect(x0 + 81, 10, 8, 160, 0, WHITE, OUT, 2.5) + rect(x0, 86, 170, 8, 0, WHITE, OUT, 2.5))
        out.append(rect(x0 - 8, 166, 186, 12, 4, WHITE, OUT, 3))
    # classroom doors with their signs
    for x0, sign in ((-120, "初二(3)班"), (440, "初二(4)班")):
        out.append(rect(x0, 40, 120, 222, 6, "#c98a52", OUT, 4) + rect(x0 + 12, 54, 96, 70, 4, "#e3f3ff", OUT, 3))
        out.append(rect(x0 + 12, 136, 96, 110, 4, "#b97c4f", OUT, 3) + circle(x0 + 98, 160, 5, YELLOW, OUT, 2))
        out.append(rect(x0 + 10, 0, 100, 30, 6, WHITE, OUT, 3) + text(x0 + 60, 22, sign, 17, OUT, OUT, 0))
    # the banner and the clock over the stairs
    out.append(path("M60 64 Q302 84 545 64 L545 112 Q302 132 60 112 Z", "#ff6b6b", OUT, 4))
    out.append(text(302, 108, "讲卫生  爱劳动", 30, WHITE, OUT, 5))
    out.append(circle(392, 162, 22, WHITE, OUT, 4) + line(392, 162, 392, 146, OUT, 3) + line(392, 162, 404, 166, OUT, 3))
    # the duty roster
    out.append(rect(150, 128, 96, 60, 6, "#ffe9a8", OUT, 3) + text(198, 148, "值日表", 13, OUT, OUT, 0))
    for k in range(3):
        out.append(line(160, 160 + k * 9, 236, 160 + k * 9, "#c9a86a", 2))
    out.append(heart(228, 178, 5))
    # the upper floor and its slab edge
    out.append(rect(BG_L, 262, BG_R - BG_L, TOP_Y - 262, 0, "#efe0c2", None, 0))
    out.append(line(BG_L, 262, BG_R, 262, OUT, 3))
    for x in range(BG_L, BG_R, 70):
        out.append(line(x, 262, x - (x - 302) * 0.08, TOP_Y, FLOOR_LINE, 2))
    return "".join(out)


def ground_floor():
    """The ground floor's back wall under the upper corridor, and the floor in front."""
    out = []
    out.append(rect(BG_L, SLAB_Y, BG_R - BG_L, FLOOR_Y - SLAB_Y, 0, WALL, None, 0))
    out.append(rect(BG_L, FLOOR_Y - 70, BG_R - BG_L, 70, 0, DADO, None, 0))
    out.append(line(BG_L, FLOOR_Y - 70, BG_R, FLOOR_Y - 70, OUT, 3))
    # a noticeboard and a window on the left, the water fountain, a poster on the right
    out.append(rect(-470, 400, 200, 110, 8, "#c98a52", OUT, 4) + rect(-460, 410, 180, 90, 4, "#f6e6c4", OUT, 2.5))
    for k, (dx, dy, c) in enumerate(((-450, 418, "#ffd24a"), (-398, 426, "#9fdcff"), (-340, 416, "#ff8fb8"))):
        out.append(rect(dx, dy, 44, 56, 3, c, OUT, 2) + circle(dx + 22, dy + 4, 4, RED, OUT, 1.5))
    out.append(text(-370, 498, "光荣榜", 15, OUT, OUT, 0))
    out.append(rect(-200, 396, 150, 112, 8, "url(#odSky)", OUT, 4) + rect(-129, 396, 8, 112, 0, WHITE, OUT, 2.5))
    out.append(rect(-40, 470, 70, 62, 6, "#dfe6ee", OUT, 3) + rect(-10, 452, 10, 20, 3, METAL, OUT, 2.5))
    out.append(rect(700, 392, 150, 120, 8, "url(#odSky)", OUT, 4) + rect(771, 392, 8, 120, 0, WHITE, OUT, 2.5))
    out.append(rect(930, 410, 110, 90, 6, "#ffe0ea", OUT, 3) + text(985, 445, "节约用水", 16, "#e8507a", OUT, 0) +
               path("M985 458 C975 472 976 486 985 486 C994 486 995 472 985 458 Z", "#7fd0ff", OUT, 2.5))
    # a broom and a dustpan against the wall on the right
    out.append(limb(1090, FLOOR_Y + 10, 1120, FLOOR_Y - 150, WOOD_L, 8, 3) +
               path(f"M1078 {FLOOR_Y + 14} L1102 {FLOOR_Y + 14} L1108 {FLOOR_Y - 30} L1084 {FLOOR_Y - 30} Z", "#e8c36a", OUT, 3))
    out.append(path(f"M1140 {FLOOR_Y + 16} L1196 {FLOOR_Y + 16} L1190 {FLOOR_Y - 12} L1146 {FLOOR_Y - 12} Z", "#4aa8ff", OUT, 3) +
               limb(1168, FLOOR_Y - 12, 1172, FLOOR_Y - 60, "#4aa8ff", 6, 3))
    # the slab edge of the upper floor, with its shadow
    out.append(rect(BG_L, TOP_Y, BG_R - BG_L, SLAB_Y - TOP_Y, 0, "#d9cdb8", None, 0))
    out.append(line(BG_L, TOP_Y, BG_R, TOP_Y, OUT, 3.5) + line(BG_L, SLAB_Y, BG_R, SLAB_Y, OUT, 3))
    out.append(rect(BG_L, SLAB_Y, BG_R - BG_L, 8, 0, "#eadcc2", None, 0))
    # the floor: tiles converging towards the stairs
    out.append(rect(BG_L, FLOOR_Y, BG_R - BG_L, BG_B - FLOOR_Y, 0, FLOOR, None, 0))
    out.append(line(BG_L, FLOOR_Y, BG_R, FLOOR_Y, OUT, 3))
    y, step = FLOOR_Y, 22
    while y < BG_B:
        y += step
        step *= 1.25
        out.append(line(BG_L, y, BG_R, y, FLOOR_LINE, 2))
    for i in range(-22, 24):
        x = 302 + i * 60
        out.append(line(x, FLOOR_Y, 302 + (x - 302) * 2.4, BG_B, FLOOR_LINE, 2))
    return "".join(out)


def upper_balustrade():
    """The railing along the upper corridor's edge, left and right of the stairs."""
    out = []
    for x0, x1 in ((BG_L, RAIL_TOP[0]), (right_edge(TOP_Y) + 4, BG_R)):
        for x in range(int(x0) + 10, int(x1) - 6, 22):
            out.append(limb(x, 272, x, TOP_Y, METAL, 4, 2.5))
        out.append(limb(x0, 270, x1, 270, WOOD, 12, 3) + line(x0, 266, x1, 266, WOOD_L, 3))
    return "".join(out)


def stairs():
    out = []
    h = (FOOT_Y - TOP_Y) / STEPS
    for k in range(STEPS):
        y0 = TOP_Y + k * h
        y1 = y0 + h
        ym = y0 + h * 0.42
        out.append(poly([(left_edge(y0), y0), (right_edge(y0), y0), (right_edge(ym), ym), (left_edge(ym), ym)], TREAD, OUT, 2.5))
        out.append(poly([(left_edge(ym), ym), (right_edge(ym), ym), (right_edge(y1), y1), (left_edge(y1), y1)], RISER, OUT, 2.5))
        out.append(line(left_edge(ym) + 6, ym - 3, right_edge(ym) - 6, ym - 3, NOSE, 3))
        # a speck of terrazzo
        rnd = random.Random(k)
        for _ in range(5):
            t = rnd.uniform(0.1, 0.9)
            x = left_edge(y0) + (right_edge(y0) - left_edge(y0)) * t
            out.append(circle(x, y0 + rnd.uniform(2, h * 0.38), 1.6, "#c9c0b2", None, 0))
    out.append(path(f"M{P(left_edge(TOP_Y), TOP_Y)} L{P(left_edge(FOOT_Y), FOOT_Y)}", None, OUT, 4))
    out.append(path(f"M{P(right_edge(TOP_Y), TOP_Y)} L{P(right_edge(FOOT_Y), FOOT_Y)}", None, OUT, 4))
    return "".join(out)


def under_banister():
    """The side of the flight under the banister: the stringer seen from the front."""
    return poly([(left_edge(TOP_Y), TOP_Y), (left_edge(FOOT_Y), FOOT_Y), (left_edge(FOOT_Y) - 16, FOOT_Y + 4),
                 (left_edge(TOP_Y) - 12, TOP_Y + 20)], "#c2b39a", OUT, 3)


def newel(x, base, cap):
    return (rect(x - 11, cap, 22, base - cap, 4, WOOD, OUT, 3.5) + rect(x - 7, cap + 6, 4, base - cap - 12, 2, WOOD_L, None, 0) +
            rect(x - 15, cap - 8, 30, 12, 4, WOOD_D, OUT, 3) + circle(x, cap - 16, 10, WOOD_L, OUT, 3) +
            rect(x - 15, base - 10, 30, 12, 3, WOOD_D, OUT, 3))


def banister():
    out = []
    # balusters from the handrail down to the stair edge
    y = RAIL_TOP[1] + 14
    while y < RAIL_LOW[1] - 6:
        x = rail_x(y)
        out.append(limb(x, y, left_edge(y + RAIL_H) + 1, y + RAIL_H, METAL, 4, 2.5))
        y += 22
    # the handrail itself: thick, polished wood with a shine
    (x0, y0), (x1, y1) = RAIL_TOP, RAIL_LOW
    out.append(limb(x0, y0, x1, y1, WOOD, 14, 3.5))
    out.append(line(x0 - 2, y0 + 2, x1 - 2, y1 - 2, WOOD_L, 4))
    for t in (0.15, 0.45, 0.75):
        sx, sy = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        out.append(line(sx - 1, sy - 10, sx + 2, sy + 8, WHITE, 3, 'opacity="0.85"'))
    out.append(newel(RAIL_TOP[0], TOP_Y, RAIL_TOP[1] - 2))
    out.append(newel(RAIL_LOW[0] - 3, FOOT_Y + 14, RAIL_LOW[1]))
    return "".join(out)


def parapet():
    """The solid low wall down the right side of the flight."""
    a, b = (right_edge(TOP_Y), TOP_Y), (right_edge(FOOT_Y), FOOT_Y)
    top = 56
    out = [poly([a, b, (b[0] + 26, b[1] + 6), (b[0] + 26, b[1] - top), (a[0] + 18, a[1] - top), (a[0], a[1] - top + 4)],
                "#f7e2c4", OUT, 3.5)]
    out.append(poly([(a[0], a[1] - top + 4), (a[0] + 18, a[1] - top), (b[0] + 26, b[1] - top), (b[0] + 8, b[1] - top + 4)],
                    "#ffefd8", OUT, 3))
    out.append(poly([(b[0] + 8, b[1] - top + 4), (b[0] + 26, b[1] - top), (b[0] + 26, b[1] + 6), (b[0], b[1])], "#e8cfad", OUT, 3))
    return "".join(out)


def wet_floor():
    """The freshly mopped patch at the foot of the stairs: a shine with sparkles."""
    cx, cy = 378, 718
    out = [ellipse(cx, cy, 250, 74, WET, "#8fcfee", 3, 'opacity="0.85"')]
    out.append(ellipse(cx - 20, cy - 6, 190, 46, "#d9f4ff", None, 0, 'opacity="0.9"'))
    for k in range(7):
        x = cx - 190 + k * 60
        out.append(path(f"M{x} {cy + 30} q30 -26 60 -6", None, WHITE, 4, 'opacity="0.8"'))
    for x, y, r in ((220, 690, 9), (330, 742, 7), (455, 700, 8), (560, 752, 6), (270, 760, 6), (410, 668, 6)):
        out.append(star(x, y, r, WHITE, "#8fcfee", 1.5, 4, 0.3))
    return "".join(out)


def wet_sign():
    """The yellow caution board by the wet patch."""
    x, y = 66, 770
    return (poly([(x - 34, y), (x - 10, y - 96), (x + 10, y - 96), (x + 34, y)], "#ffd24a", OUT, 3.5) +
            poly([(x - 24, y - 30), (x - 8, y - 88), (x + 8, y - 88), (x + 24, y - 30)], "#ffe98a", OUT, 2) +
            text(x, y - 60, "小心", 13, OUT, OUT, 0) + text(x, y - 44, "地滑", 13, OUT, OUT, 0) +
            circle(x - 4, y - 24, 4, OUT, None, 0) + path(f"M{x - 4} {y - 20} l6 8 l8 -2 M{x + 2} {y - 12} l-8 8", None, OUT, 2.5) +
            line(x - 18, y - 6, x + 16, y - 6, OUT, 2.5))


def backdrop(defs):
    out = [upper_corridor(defs), upper_balustrade(), ground_floor(), wet_floor(), wet_sign()]
    out.append(under_banister())
    out.append(stairs())
    out.append(parapet())
    out.append(banister())
    return "".join(out)


# ---------------------------------------------------------------- the cast's own poses
chars.POSE.update({
    "odTrip": dict(lh=(-74, -196), rh=(62, -228), lf=(-44, -16), rf=(26, 0), face="surprised", extras=["sweat"]),
    "odSit": dict(lh=(-58, -86), rh=(-40, -82), lf=(62, -70), rf=(80, -64), face="surprised", tilt=-14),
    "odSitCry": dict(lh=(-30, -196), rh=(22, -200), lf=(62, -70), rf=(80, -64), face="cry", tilt=-8, extras=["tears"]),
    "odSurf": dict(lh=(-86, -168), rh=(86, -176), lf=(-24, 0), rf=(24, -2), face="happy", tilt=-6, extras=["sparkle"]),
    "odTuck": dict(lh=(34, -112), rh=(46, -104), lf=(34, -48), rf=(50, -40), face="happy"),
    "odCool": dict(lh=(-36, -88), rh=(54, -196), lf=(-16, 0), rf=(18, 0), face="happy", extras=["sparkle"]),
    "odDaze": dict(lh=(-30, -84), rh=(30, -84), lf=(-13, 0), rf=(13, 0), face="wet"),
    "odShock": dict(lh=(-64, -206), rh=(62, -210), lf=(-22, 0), rf=(22, 0), face="surprised", lift=4, extras=["sweat"]),
    "odMop": dict(lh=(34, -118), rh=(44, -150), lf=(-15, 0), rf=(15, 0), face="normal"),
    "odLaugh": dict(lh=(-10, -178), rh=(16, -176), lf=(-15, 0), rf=(15, 0), face="happy"),
    "odSlap": dict(lh=(-34, -100), rh=(96, -196), lf=(-20, 0), rf=(26, 0), face="angry", extras=["anger"], tilt=6),
    "odFury": dict(lh=(-14, -262), rh=(24, -266), lf=(-22, 0), rf=(22, 0), face="angry", extras=["anger", "drops"]),
    "odLegOut": dict(lh=(-40, -96), rh=(26, -124), lf=(-18, 0), rf=(104, -8), face="happy", tilt=-8),
})


def figure(who, pose):
    return chars.char(who, pose)


def sitting(who, pose):
    """A pose sitting on the ground: its hips on the registration point."""
    return g(figure(who, pose), transform="translate(-8 66)")


def tucked():
    """The hero rolled into a ball, registered at the middle of his body."""
    return g(figure("hero", "odTuck"), transform="translate(0 120)")


def shades():
    hx, hy = chars.HEAD
    ey = hy + 2
    return (rect(hx - 28, ey - 10, 26, 16, 6, "#2f2f3a", OUT, 2.5) + rect(hx + 8, ey - 10, 26, 16, 6, "#2f2f3a", OUT, 2.5) +
            line(hx - 2, ey - 4, hx + 8, ey - 4, OUT, 3) + line(hx - 22, ey - 6, hx - 12, ey - 6, WHITE, 2.5) +
            line(hx + 14, ey - 6, hx + 24, ey - 6, WHITE, 2.5))


def cool_hero():
    fig = figure("hero", "odCool")
    # a thumb up on the raised hand
    tx, ty = 54, -196
    return fig + shades() + rect(tx - 4, ty - 26, 10, 22, 5, SKIN, OUT, 3)


def wet_goddess_hair():
    hx, hy = chars.HEAD
    return "".join(path(f"M{hx + dx} {hy + 40} q-4 22 2 40", None, "#7fd0ff", 4) for dx in (-52, -40, 44, 54))


def fury_goddess():
    return (ellipse(0, 2, 74, 13, WET, OUT, 3) + figure("goddess", "odFury") + wet_goddess_hair())


def mop():
    """The mop, registered at the upper hand, its head on the floor ahead."""
    return (limb(0, 0, 62, 150, "#d9a066", 7, 3) +
            path("M40 146 L86 146 L92 158 L34 158 Z", "#6a8fd8", OUT, 3) +
            "".join(limb(38 + k * 8, 156, 30 + k * 10, 180, "#f2f2f2", 6, 2.5) for k in range(7)))


def mop_down():
    """The mop dropped flat on the floor, registered at the goddess's feet."""
    return g(mop(), transform="translate(40 -2) rotate(-68)")


def mop_raised():
    """The mop held up in both hands, its head high over the stairs."""
    return g(mop(), transform="rotate(167)")


def print_mark():
    """A dirty shoe print on the clean floor."""
    return (ellipse(0, 0, 10, 5, MUD, None, 0, 'opacity="0.8"') + ellipse(-14, 0, 5, 4, MUD, None, 0, 'opacity="0.8"'))


def bucket(full=True):
    """The iron bucket, registered at its bottom left corner, about 54 x 60."""
    out = [path("M0 0 L-4 -58 L58 -58 L54 0 Z", "#a8b4c4", OUT, 3.5)]
    out.append(path("M-2 -36 L56 -36", None, "#8794a8", 4) + path("M-1 -16 L55 -16", None, "#8794a8", 4))
    out.append(line(8, -52, 6, -6, WHITE, 4, 'opacity="0.7"'))
    out.append(ellipse(27, -58, 31, 7, "#7d8aa0", OUT, 3))
    if full:
        out.append(ellipse(27, -57, 26, 4.5, "#8fd4ff", None, 0))
    out.append(path("M-4 -56 C-4 -96 58 -96 58 -56", None, OUT, 3))
    out.append(circle(-4, -56, 3.5, METAL, OUT, 2) + circle(58, -56, 3.5, METAL, OUT, 2))
    return "".join(out)


def gush():
    """Water running out of the fallen bucket, registered at the bucket's mouth, reaching left."""
    return (path("M0 -52 C-26 -60 -54 -36 -84 -16 C-104 -4 -124 2 -140 0 C-146 4 -140 8 -130 8 L0 8 Z", "#5cb8f0", "#2f7fb8", 3) +
            path("M-8 -40 C-36 -44 -64 -22 -100 -6", None, WHITE, 3.5, 'opacity="0.85"') +
            path("M-30 -8 q-14 -4 -24 2 M-70 0 q-12 -4 -22 2", None, WHITE, 2.5, 'opacity="0.8"'))


def puddle():
    return (ellipse(0, 0, 92, 15, "#6cc2f2", "#2f7fb8", 2.5) + ellipse(-10, -3, 60, 6, "#a8e0ff", None, 0) +
            path("M-60 4 q20 -8 40 0 M10 5 q20 -8 40 0", None, WHITE, 2.5, 'opacity="0.8"'))


def splash_drops():
    out = []
    for dx, dy, r in ((-20, -30, 5), (-40, -54, 4), (-10, -70, 4.5), (-56, -24, 3.5), (-30, -86, 3)):
        out.append(path(f"M{dx} {dy - r * 2} C{dx - r} {dy} {dx - r} {dy + r} {dx} {dy + r} C{dx + r} {dy + r} {dx + r} {dy} {dx} {dy - r * 2} Z",
                        "#8fd4ff", OUT, 1.8))
    return "".join(out)


def wave(phase):
    """The splash that rears up over the goddess, registered at her feet: a column with a breaking crown."""
    rnd = random.Random(phase)
    w = 6 if phase else -6
    crown = [(-62, -190), (-44, -236), (-26, -200), (-8, -250), (10, -206), (30, -244), (46, -198), (66, -226), (60, -180)]
    d = f"M-66 6 C-80 -60 {-76 + w} -140 -62 -190 "
    for i in range(1, len(crown)):
        (x0, y0), (x1, y1) = crown[i - 1], crown[i]
        d += f"Q{f((x0 + x1) / 2 + w)} {f(min(y0, y1) - 8)} {x1} {y1 + (w if i % 2 else -w)} "
    d += f"C{76 - w} -120 80 -50 68 6 Z"
    out = [path(d, "#7ccaf5", "#2f7fb8", 3.5, 'opacity="0.88"')]
    out.append(path(f"M-44 -20 C-54 -80 {-40 + w} -140 -20 -186", None, WHITE, 5, 'opacity="0.85"'))
    out.append(path(f"M34 -30 C44 -80 {44 - w} -130 30 -176", None, WHITE, 4, 'opacity="0.75"'))
    for _ in range(12):
        x, y, r = rnd.uniform(-100, 100), rnd.uniform(-280, -140), rnd.uniform(3, 6.5)
        out.append(path(f"M{f(x)} {f(y - r * 2)} C{f(x - r)} {f(y)} {f(x - r)} {f(y + r)} {f(x)} {f(y + r)} "
                        f"C{f(x + r)} {f(y + r)} {f(x + r)} {f(y)} {f(x)} {f(y - r * 2)} Z", "#7ccaf5", "#2f7fb8", 1.8))
    out.append(ellipse(0, 2, 90, 13, "#6cc2f2", "#2f7fb8", 2.5))
    return "".join(out)


def mark(kind):
    if kind == "!":
        return text(0, 0, "!", 40, RED, OUT, 5)
    if kind == "?":
        return text(0, 0, "?", 36, BLUE, OUT, 5)
    if kind == "dots":
        return "".join(circle(k * 12 - 12, 0, 4, OUT, None, 0) for k in range(3))
    if kind == "haha":
        return text(0, 0, "哈哈哈", 32, "#ff5d8f", OUT, 6)
    if kind == "ouch":
        return burst(0, 0, 20, YELLOW, 8, 0.5, OUT, 2.5) + text(0, 6, "咚", 15, RED, OUT, 0)
    if kind == "whee":
        return text(0, 0, "耶～", 26, "#ff9f43", OUT, 5)
    return ""


def speed_lines():
    """Streaks trailing up the handrail behind the sliding hero."""
    dx, dy = (RAIL_TOP[0] - RAIL_LOW[0]) / 310, (RAIL_TOP[1] - RAIL_LOW[1]) / 310
    out = []
    for k, (ox, oy) in enumerate(((0, 0), (18, -28), (34, -60))):
        out.append(line(ox, oy, ox + dx * 60, oy + dy * 60, "#9bb3c8", 4))
    return "".join(out)


# ---------------------------------------------------------------- clips
def img(name):
    return {"symbol": f"img_{name}"}


def breathing(frame, name, x=0, y=0, sx=S, sy=S, length=40):
    return [{"frame": frame, "child": img(name), "x": x, "y": y, "scaleX": sx, "scaleY": sy, "rotation": 0, "alpha": 1,
             "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def lerp(a, b, t):
    return a + (b - a) * t


HERO_LABELS = {"normal": 0, "ka": 40, "ka2": 58, "hxlt": 64, "run": 220, "jumb": 300, "kuku": 360,
               "fadai01": 400, "jingxia": 440, "walk": 480}
HERO_FRAMES = 496
POST = (RAIL_LOW[0] - 3 - HERO[0], RAIL_LOW[1] - 26 - HERO[1])   # feet on the bottom newel's ball
RUN_FROM, RUN_TO = (37, 320), (148, 394)


def hero_clip():
    body = breathing(0, "hero_normal")
    # ka: caught by the rival's leg, pitching forward
    body += [{"frame": 40, "child": img("heroTrip"), "x": 17, "y": 100, "rotation": 0, "scaleY": S, "tween": "easeInSine"},
             {"frame": 57, "x": 22, "y": 102, "rotation": 24}]
    # ka2: down on his backside
    body += [{"frame": 58, "child": img("heroSit"), "x": 22, "y": 96, "rotation": -10, "tween": "easeInSine"},
             {"frame": 63, "x": 22, "y": 112, "rotation": 0}]
    # hxlt: bumping down the steps, then gliding out over the wet floor
    step = (FOOT_Y - TOP_Y) / STEPS
    x, y, fr = 22, 112, 64
    for j in range(9):
        body += [{"frame": fr, "x": x, "y": y, "rotation": 0, "tween": "easeOutSine"},
                 {"frame": fr + 5, "x": x + 1.5, "y": y - 8, "rotation": -6, "tween": "easeInSine"}]
        x, y, fr = x + 3, y + step, fr + 13
    body += [{"frame": fr, "x": x, "y": y, "rotation": 0, "tween": "easeOutCubic"},
             {"frame": 194, "x": 78, "y": 372, "rotation": 0},
             {"frame": 196, "rotation": -4},
             {"frame": 200, "child": img("heroSitCry"), "rotation": 0},
             {"frame": 219}]
    # run: over the clean floor to the goddess
    for k, fr in enumerate(range(220, 286, 4)):
        t = (fr - 220) / 66
        body.append({"frame": fr, "child": img("hero_run" if k % 2 == 0 else "hero_walk"), "x": round(lerp(RUN_FROM[0], RUN_TO[0], t), 2),
                     "y": round(lerp(RUN_FROM[1], RUN_TO[1], t) - (5 if k % 2 else 0), 2), "rotation": 0})
    body += [{"frame": 286, "child": img("hero_love"), "x": RUN_TO[0], "y": RUN_TO[1], "rotation": 0},
             {"frame": 299}]
    # jumb: a hop onto the handrail, the slide, a flip off the end onto the newel post
    rail_top = (rail_x(HERO[1] - 4) - HERO[0], -4)
    rail_end = (rail_x(HERO[1] + 226) - HERO[0], 226)
    body += [{"frame": 300, "child": img("hero_normal"), "x": 0, "y": 0, "rotation": 0, "scaleY": S, "tween": "easeOutSine"},
             {"frame": 304, "scaleY": S * 0.84},
             {"frame": 305, "child": img("hero_jump"), "scaleY": S, "tween": "easeOutSine"},
             {"frame": 310, "x": rail_top[0] * 0.5, "y": -50, "tween": "easeInSine"},
             {"frame": 314, "child": img("heroSurf"), "x": rail_top[0], "y": rail_top[1], "rotation": -4, "tween": "easeInCubic"},
             {"frame": 340, "x": rail_end[0], "y": rail_end[1], "rotation": -10},
             {"frame": 341, "child": img("heroTuck"), "x": rail_end[0], "y": rail_end[1] - 70, "rotation": 0, "tween": "easeOutSine"},
             {"frame": 347, "x": POST[0] - 22, "y": POST[1] - 150, "rotation": -200, "tween": "easeInSine"},
             {"frame": 352, "x": POST[0], "y": POST[1] - 70, "rotation": -360},
             {"frame": 353, "child": img("heroCool"), "x": POST[0], "y": POST[1], "rotation": 0, "scaleY": S * 0.86, "tween": "easeOutBack"},
             {"frame": 358, "scaleY": S},
             {"frame": 359}]
    body += breathing(360, "heroCool", *POST)
    body += breathing(400, "heroDaze", 27, 180)
    body += [{"frame": 440, "child": img("heroShock"), "x": 27, "y": 180, "scaleY": S, "rotation": 0, "tween": "easeOutSine"},
             {"frame": 446, "y": 166, "tween": "easeInSine"},
             {"frame": 452, "y": 180}]
    for fr in range(454, 480, 4):
        body.append({"frame": fr, "x": 27 + (1.5 if (fr // 4) % 2 else -1.5)})
    body += [{"frame": 480, "child": img("hero_walk"), "x": 0, "y": 0, "rotation": 0, "scaleY": S},
             {"frame": 484, "y": -4},
             {"frame": 488, "child": img("hero_normal"), "y": 0},
             {"frame": 492, "y": -4},
             {"frame": 495, "y": 0}]

    fx = [{"frame": 0, "empty": True},
          {"frame": 40, "child": img("markBang"), "x": 17 - 40, "y": 100 - 150, "scale": 0.6, "alpha": 1, "tween": "easeOutBack"},
          {"frame": 48, "scale": 1},
          {"frame": 63, "empty": True}]
    x, y = 22, 112
    for j in range(9):
        fr = 64 + j * 13
        if j % 3 == 0:
            fx += [{"frame": fr, "child": img("markOuch"), "x": x - 36, "y": y - 10, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
                   {"frame": fr + 8, "scale": 1, "alpha": 0}, {"frame": fr + 9, "empty": True}]
        x, y = x + 3, y + step
    fx += [{"frame": 300, "empty": True},
           {"frame": 314, "child": img("speed"), "x": rail_top[0] + 16, "y": rail_top[1] - 30, "scale": 1, "alpha": 1},
           {"frame": 340, "x": rail_end[0] + 16, "y": rail_end[1] - 30},
           {"frame": 341, "empty": True},
           {"frame": 353, "child": img("markWhee"), "x": POST[0] + 60, "y": POST[1] - 170, "scale": 0.5, "alpha": 1, "tween": "easeOutBack"},
           {"frame": 362, "scale": 1},
           {"frame": 399},
           {"frame": 400, "child": img("markDots"), "x": 27 - 46, "y": 180 - 150, "scale": 1, "alpha": 1},
           {"frame": 420, "child": img("markWhat")},
           {"frame": 439},
           {"frame": 440, "child": img("markBang"), "x": 27 - 48, "y": 180 - 140, "scale": 0.6, "tween": "easeOutBack"},
           {"frame": 448, "scale": 1.1},
           {"frame": 479},
           {"frame": 480, "empty": True}]

    prints = []
    for k in range(8):
        fr = 224 + k * 8
        t = (fr - 220) / 66
        px = lerp(RUN_FROM[0], RUN_TO[0], t) - 10
        py = lerp(RUN_FROM[1], RUN_TO[1], t) + (4 if k % 2 else -2)
        prints.append({"name": f"print{k}", "keys": [{"frame": 0, "empty": True},
                                                    {"frame": fr, "child": img("print"), "x": round(px, 2), "y": round(py, 2)},
                                                    {"frame": 300, "empty": True}]})
    return {"labels": HERO_LABELS, "frameCount": HERO_FRAMES,
            "layers": prints + [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


GIRL_LABELS = {"normal": 0, "xm": 40, "xiao": 80, "pai": 120, "sq": 160}


def girl_clip():
    d = GIRL_DROP
    body = breathing(0, "girlMop", 0, d, -S, S)
    body += breathing(40, "goddess_love", 0, d, -S, S)
    body += [{"frame": 80, "child": img("girlLaugh"), "x": 0, "y": d, "scaleX": -S, "scaleY": S, "rotation": 0, "tween": "easeOutSine"}]
    for k in range(1, 8):
        body.append({"frame": 80 + k * 5, "y": d - (6 if k % 2 else 0), "tween": "easeOutSine" if k % 2 == 0 else "easeInSine"})
    body += [{"frame": 119, "y": d},
             {"frame": 120, "child": img("girlSlap"), "x": 0, "y": d, "rotation": 8, "tween": "easeInSine"},
             {"frame": 126, "rotation": -14, "tween": "easeOutBack"},
             {"frame": 132, "rotation": -4},
             {"frame": 159}]
    body.append({"frame": 160, "child": img("girlFury"), "x": 0, "y": d, "scaleX": -S, "scaleY": S, "rotation": 0})
    for fr in range(164, 200, 4):
        body.append({"frame": fr, "x": 1.5 if (fr // 4) % 2 else -1.5})
    body.append({"frame": 199})
    mop_keys = [{"frame": 0, "child": img("mop"), "x": -44 * S, "y": d - 150 * S, "scaleX": -S, "scaleY": S, "rotation": 0,
                 "tween": "easeInOutSine"},
                {"frame": 10, "rotation": 7, "tween": "easeInOutSine"},
                {"frame": 30, "rotation": -7, "tween": "easeInOutSine"},
                {"frame": 39, "rotation": 0},
                {"frame": 40, "child": img("mopDown"), "x": 0, "y": d, "rotation": 0},
                {"frame": 160, "empty": True}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 80, "child": img("markHaha"), "x": -20, "y": d - 180, "scale": 0.8, "tween": "easeInOutSine"},
          {"frame": 100, "scale": 1.05, "tween": "easeInOutSine"},
          {"frame": 119, "scale": 0.8},
          {"frame": 120, "empty": True}]
    return {"labels": GIRL_LABELS, "frameCount": 200,
            "layers": [{"name": "body", "keys": body}, {"name": "mop", "keys": mop_keys}, {"name": "fx", "keys": fx}]}


def rival_clip():
    s = S
    body = breathing(0, "rival_normal", sx=-s, sy=s)
    body += [{"frame": 40, "child": img("rivalLegOut"), "x": 0, "y": 0, "scaleX": -s, "scaleY": s, "rotation": 0, "tween": "easeOutBack"},
             {"frame": 46, "x": -4},
             {"frame": 63}]
    return {"labels": {"normal": 0, "shen": 40}, "frameCount": 64, "layers": [{"name": "body", "keys": body}]}


TONG_LABELS = {"normal": 0, "dao": 1}


def tong_clip():
    mouth = (-58, -2)
    body = [{"frame": 0, "child": img("bucketFull"), "x": 0, "y": 0, "rotation": 0},
            {"frame": 1, "tween": "easeInCubic"},
            {"frame": 10, "rotation": -96, "tween": "easeOutSine"},
            {"frame": 13, "rotation": -84, "tween": "easeInSine"},
            {"frame": 16, "child": img("bucketEmpty"), "rotation": -90},
            {"frame": 95}]
    water = [{"frame": 0, "empty": True},
             {"frame": 7, "child": img("gush"), "x": mouth[0], "y": mouth[1], "scaleX": 0.15, "scaleY": 0.8, "alpha": 1,
              "tween": "easeOutSine"},
             {"frame": 46, "scaleX": 1.0, "scaleY": 1.0, "tween": "linear"},
             {"frame": 70, "scaleY": 0.3, "alpha": 0.2},
             {"frame": 71, "empty": True}]
    pool = [{"frame": 0, "empty": True},
            {"frame": 20, "child": img("puddle"), "x": mouth[0] - 40, "y": 2, "scaleX": 0.3, "scaleY": 0.6, "tween": "easeOutSine"},
            {"frame": 60, "scaleX": 1.2, "scaleY": 1},
            {"frame": 95}]
    drops = [{"frame": 0, "empty": True},
             {"frame": 8, "child": img("drops"), "x": mouth[0], "y": -10, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
             {"frame": 22, "scale": 1.2, "alpha": 0},
             {"frame": 23, "empty": True}]
    return {"loop": False, "labels": TONG_LABELS, "frameCount": 96,
            "layers": [{"name": "pool", "keys": pool}, {"name": "water", "keys": water}, {"name": "body", "keys": body},
                       {"name": "drops", "keys": drops}]}


def shui_clip():
    keys = []
    for fr in range(0, 24, 6):
        keys.append({"frame": fr, "child": img("wave1" if (fr // 6) % 2 == 0 else "wave2"),
                     "scaleX": 1.0 if (fr // 6) % 2 == 0 else 1.05, "scaleY": 1.0 if (fr // 6) % 2 == 0 else 1.06})
    keys.append({"frame": 23})
    return {"labels": {"normal": 0}, "frameCount": 24, "layers": [{"name": "water", "keys": keys}]}


# ---------------------------------------------------------------- the walkthrough page
PAGE_CSS = """
  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --sky: #9fdcff; }
  * { box-sizing: border-box; }
  body { margin: 0; background: #ffe58a; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  .page { max-width: 720px; margin: 0 auto; padding: 18px 14px 40px; }
  header { text-align: center; margin-bottom: 14px; }
  .badge { display: inline-block; background: var(--red); color: #fff; border: 3px solid var(--ink); border-radius: 14px;
           padding: 2px 14px; font-weight: bold; letter-spacing: 2px; }
  h1 { margin: 10px 0 2px; font-size: 30px; }
  .task { margin: 0; font-size: 15px; }
  .card { background: var(--cream); border: 4px solid var(--ink); border-radius: 22px; padding: 14px 16px; margin: 16px 0;
          box-shadow: 0 5px 0 rgba(74, 43, 36, .25); }
  h2 { font-size: 20px; margin: 0 0 8px; }
  h2 span { background: var(--sun); border: 3px solid var(--ink); border-radius: 50%; display: inline-block; width: 34px;
            height: 34px; text-align: center; line-height: 28px; margin-right: 8px; }
  svg.pic { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--sky); }
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  ul.traps { list-style: none; padding: 0; margin: 0; }
  ul.traps li { display: flex; gap: 12px; align-items: flex-start; padding: 8px 0; border-top: 2px dotted #e8c890; }
  ul.traps li:first-child { border-top: 0; }
  .ico { flex: 0 0 46px; height: 46px; border: 3px solid var(--ink); border-radius: 12px; background: #fff; font-size: 26px;
         text-align: center; line-height: 40px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
"""


def page_pieces():
    """The level's own drawings, defined once and placed by each picture."""
    defs = []
    bg = backdrop(defs)
    pieces = {"odBg": bg,
              "odHero": figure("hero", "normal"), "odHeroSurf": figure("hero", "odSurf"), "odHeroCool": cool_hero(),
              "odGirl": figure("goddess", "odMop"), "odGirlLove": chars.char("goddess", "love"), "odMop": mop(),
              "odMopDown": mop_down(), "odRival": figure("rival", "normal"), "odBucket": bucket(True)}
    body = "".join(defs) + "".join(g(v, id=k) for k, v in pieces.items())
    return f'<svg width="0" height="0" style="position:absolute" aria-hidden="true"><defs>{body}</defs></svg>'


def use(id, x, y, sx=S, sy=S):
    return f'<use href="#{id}" transform="translate({f(x)} {f(y)}) scale({f(sx)} {f(sy)})"/>'


def picture(label, content, view=(-40, 150, 720, 660)):
    return (f'<svg class="pic" viewBox="{" ".join(f(v) for v in view)}" role="img" aria-label="{label}">'
            f'<use href="#odBg"/>{content}</svg>')


def label(x, y, s, color=OUT):
    return text(x, y, s, 22, color, WHITE, 6)


def girl_with_mop():
    gx, gy = GIRL_FEET
    return use("odGirl", gx, gy, -S, S) + use("odMop", gx - 44 * S, gy - 150 * S, -S, S)


def page():
    bx, by = BUCKET
    rx, ry = RIVAL
    hx, hy = HERO
    cast = use("odRival", rx, ry, -S, S) + use("odBucket", bx, by, 1, 1)
    p1 = picture("楼梯全景：主角在楼梯顶上，女神在楼梯口拖地",
                 cast + girl_with_mop() + use("odHero", hx, hy) +
                 label(hx - 10, hy - 160, "主角") + label(rx + 60, ry - 120, "情敌") + label(GIRL_FEET[0] + 10, 800, "女神") +
                 label(bx + 40, by - 80, "铁桶") + label(380, 790, "刚拖完的地", "#2f7fb8") +
                 label(RAIL_LOW[0] - 70, 470, "扶手", "#ff5d6c"))
    wx0, wx1 = hx - 90, hx - 30
    arrow = (path(f"M{hx - 6} {hy - 80} C{hx - 30} {hy - 140} {hx - 70} {hy - 120} {hx - 62} {hy - 70}", None, RED, 6) +
             path(f"M{hx - 74} {hy - 84} L{hx - 62} {hy - 66} L{hx - 48} {hy - 84}", None, RED, 6))
    p2 = picture("把主角往左拖到扶手上",
                 cast + girl_with_mop() + use("odHero", hx, hy, S, S).replace("<use ", '<use opacity="0.45" ') +
                 rect(wx0, hy - 20, wx1 - wx0, 50, 8, "none", RED, 4, 'stroke-dasharray="10 7"') +
                 use("odHeroSurf", rail_x(hy - 4), hy - 4) + arrow + label(hx - 60, hy - 175, "往左拖一点！", "#ff5d6c"),
                 view=(40, 140, 520, 476))
    px, py = RAIL_LOW[0] - 3, RAIL_LOW[1] - 26
    gx, gy = GIRL_FEET
    p3 = picture("主角滑下扶手，稳稳落在扶手柱上",
                 cast + use("odGirlLove", gx, gy, -S, S) + use("odMopDown", gx, gy, -S, S) + use("odHeroCool", px, py) +
                 label(px + 20, py - 170, "耶～", "#ff9f43"))
    return f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第3关 值日生 · 攻略</title>
<style>{PAGE_CSS}</style>
</head>
<body>
{page_pieces()}
<div class="page">
  <header>
    <div class="badge">第 3 关</div>
    <h1>值日生</h1>
    <p class="task">任务：女神今天值日，保持地面干净</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清楼梯</h2>
    <p>女神刚把楼梯口的地拖得锃亮，主角站在楼梯顶上，<b>两秒后就会自己走下楼</b>，一脚一个印子踩在女神的地板上。
      楼梯左边有一道长长的<b>木扶手</b>，又光又滑。</p>
    {p1}
  </div>

  <div class="card">
    <h2><span>2</span>把主角拖上扶手</h2>
    <p>趁主角还没迈步，按住他<b>往左边拖一点点</b>，放到楼梯顶上的扶手上（虚线框里）再松手。
      拖得太远、太高或太低都不算，他会回到原地，两秒的倒计时也会重新开始，再拖一次就行。</p>
    {p2}
    <div class="tip">小窍门：只要往左拖半个身子那么远就够了，不用往下拖。</div>
  </div>

  <div class="card">
    <h2><span>3</span>哥是练过的</h2>
    <p>主角跳上扶手一路滑到底，空中翻个跟头，稳稳落在扶手柱上摆了个酷酷的造型，脚都没沾地。
      女神看得两眼冒爱心——<b>“哥是练过的，小朋友千万不要模仿哦！”</b>过关！</p>
    {p3}
  </div>

  <div class="card">
    <h2><span>!</span>千万别这样</h2>
    <ul class="traps">
      <li><div class="ico">等</div><div><b class="no">什么都不做：</b>主角大摇大摆走下楼梯，在刚拖好的地上踩出一串脏脚印，
        被女神一巴掌扇飞。</div></li>
      <li><div class="ico">腿</div><div><b class="no">点楼梯上的情敌：</b>他偷偷伸出一条腿，主角被绊倒，一屁股坐着滑下楼梯，女神笑得停不下来。</div></li>
      <li><div class="ico">桶</div><div><b class="no">点女神旁边的铁桶：</b>铁桶哐当倒下，水浇了女神一身，她举起拖把就冲主角来了。</div></li>
    </ul>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = backdrop(defs)
    sh.defs.extend(defs)
    sh.texture("tex_hall", g(bg, transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, BG_B - BG_T, resolution=1)

    box = (-150, -330, 150, 20)
    sh.image("img_heroTrip", figure("hero", "odTrip"), box)
    sh.image("img_heroSit", sitting("hero", "odSit"), (-110, -240, 150, 40))
    sh.image("img_heroSitCry", sitting("hero", "odSitCry"), (-110, -280, 150, 40))
    sh.image("img_heroSurf", figure("hero", "odSurf"), box)
    sh.image("img_heroTuck", tucked(), (-140, -200, 140, 140))
    sh.image("img_heroCool", cool_hero(), box)
    sh.image("img_heroDaze", figure("hero", "odDaze"), box)
    sh.image("img_heroShock", figure("hero", "odShock"), box)
    sh.image("img_girlMop", figure("goddess", "odMop"), box)
    sh.image("img_girlLaugh", figure("goddess", "odLaugh"), box)
    sh.image("img_girlSlap", figure("goddess", "odSlap"), box)
    sh.image("img_girlFury", fury_goddess(), (-150, -340, 150, 24))
    sh.image("img_rivalLegOut", figure("rival", "odLegOut"), (-150, -340, 170, 20))
    sh.image("img_mop", mop(), (-10, -10, 110, 190))
    sh.image("img_mopDown", mop_down(), (-30, -120, 200, 40))
    sh.image("img_saoba", mop_raised(), (-150, -180, 30, 20))
    sh.image("img_print", print_mark(), (-22, -8, 12, 8))
    sh.image("img_bucketFull", bucket(True), (-10, -94, 64, 6))
    sh.image("img_bucketEmpty", bucket(False), (-10, -94, 64, 6))
    sh.image("img_gush", gush(), (-150, -64, 4, 12))
    sh.image("img_puddle", puddle(), (-94, -16, 94, 16))
    sh.image("img_drops", splash_drops(), (-64, -100, 8, 8))
    sh.image("img_wave1", wave(0), (-110, -300, 110, 20))
    sh.image("img_wave2", wave(1), (-110, -300, 110, 20))
    sh.image("img_speed", speed_lines(), (-10, -130, 60, 10))
    for name, kind, b in (("markBang", "!", (-16, -40, 16, 8)), ("markWhat", "?", (-16, -36, 16, 8)),
                          ("markDots", "dots", (-20, -6, 20, 6)), ("markHaha", "haha", (-60, -34, 60, 10)),
                          ("markOuch", "ouch", (-22, -22, 22, 22)), ("markWhee", "whee", (-34, -28, 34, 8))):
        sh.image(f"img_{name}", mark(kind), b)

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": hero_clip(), "mc_xiaoMM": girl_clip(), "mc_yangwei": rival_clip(),
                    "mc_tong": tong_clip(), "mc_shui": shui_clip()})
    symbols["spr_game"] = {"children": [
        {"texture": "tex_hall", "x": BG_L, "y": BG_T, "name": "bg", "touchable": False},
        child("mc_yangwei", *RIVAL, name="yangwei"),
        child("mc_tong", *BUCKET, name="tong"),
        child("mc_shui", *GIRL_FEET, name="shui", visible=False),
        child("mc_xiaoMM", *GIRL, name="xiaoMM"),
        child("mc_tumbo", *HERO, name="tumbo"),
        child("img_saoba", *MOP_GRIP, name="saoba", visible=False, scale=S),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": [
        "img_hero_normal", "img_hero_walk", "img_hero_run", "img_hero_jump", "img_hero_love",
        "img_goddess_love", "img_rival_normal"]}]
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, include=include, extra={"maxSize": 4096})
    with open(os.path.join(HERE, "..", "..", "data", "Raiders", "3.html"), "w") as fh:
        fh.write(page())


if __name__ == "__main__":
    build()
