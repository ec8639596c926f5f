#!/usr/bin/env python3
"""art/GameSceneSwing: the double swing in the park of the eleventh level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/11.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneSwing/gen.py

The scene is drawn in the level's scene coordinates, its origin at the centre
of the screen: the backdrop runs from x -1240 to 960 and y -400 to 400, so its
middle lies 140 units left of the origin, where the level puts the scene's
pivot.  A wooden A-frame swing stands on a patch of sand; the goddess sits on
the left seat, the rival on the right one, each seat hung from two small
screws under the top bar, which two big screws hold to the posts.  The hero
stands in front at the lower right; a sharp stone lies in the grass at the
lower left.

Every clip is placed at scale 1, so its units are scene units; the cast is
drawn at CAST times the kit's size inside the images.  Each clip's origin is
chosen for the level's rules: the rival's is the top left of his bounds (the
stone's drop window reads his x as his left edge and y + height as his
bottom); the hero's is his feet (his push is drawn at PUSH from there, where
the level has walked him); the goddess's lies SLAP_FROM right of where the
slapped hero stands, since the palm and the flying hero are placed from it.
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
from svg import (OUT, WHITE, YELLOW, RED, PINK, rect, circle, ellipse, path, line, limb, text, g, f, heart, star)  # noqa: E402

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -1240, 960, -400, 400
HORIZON = -30                  # where the far lawn meets the trees
CAST = 0.8                     # the cast's size in the scene (the kit's figures are about 260 tall)
RS = CAST * chars.CAST["rival"]["scale"]

BAR_Y = -200                   # middle of the top bar
SCREW_Y = -184                 # the small screws' rings, under the bar
POST_L, POST_R = -350, 310     # the posts' top joints (x), where the big screws sit
FOOT_DX = 58                   # how far out the front legs reach at the ground
GROUND = 205                   # the front legs' feet
SAND_Y = 190                   # the sand under the seats

GIRL_C, RIVAL_C = -130, 80     # seat middles
ROPE_TOP, ROPE_BOT = 40, 54    # half spacing of a seat's ropes at the bar and at the plank
PLANK_Y = 116                  # top of a seat's plank
PLANK_W, PLANK_T = 128, 13

RIVAL_FEET = (RIVAL_C, PLANK_Y + 72 * RS)         # his figure's origin as he sits (hips on the plank, feet tucked up)
GIRL_FEET = (GIRL_C, PLANK_Y + 72 * CAST)         # hers
RIVAL_BOX = tuple(v * RS for v in (-95, -295, 95, -22))  # his sitting figure's exact bounds, about its origin
RIVAL_O = (RIVAL_FEET[0] + RIVAL_BOX[0], RIVAL_FEET[1] + RIVAL_BOX[1])

HERO = (190, 370)              # the hero's feet
SNEAK1 = (60, -230)            # the level's two walks of the kick route, from HERO
SNEAK2 = (-130, 40)
PUSH = (SNEAK1[0] + SNEAK2[0], SNEAK1[1] + SNEAK2[1])   # where he pushes, from HERO: (-70, -190)
HELP = (-160, -70)             # his walk to the fallen goddess, from HERO
FLY_BACK = 300                 # how far up out of the stage the kicked hero flies

STONE = (-300, 276)            # the stone's tip at the start
STONE_W, STONE_H = 56, 50

# The slapped hero: the level puts the flying hero image (top left registered,
# created at scale 0.6) at (girl x - 350, girl y) and the palm at (girl x - 330,
# girl y + 60); the goddess's origin is chosen so that both land on him.
SLAP_FROM = (350, 0)
HELPED = (HERO[0] + HELP[0], HERO[1] + HELP[1])                 # (30, 300)
GIRL_O = (HELPED[0] - 0.6 * 200 + SLAP_FROM[0], -10)           # (260, -10)

BOOM = (80, 80)                # where the level's bang goes off (screen centre + 80, 80)

SKY1, SKY2 = "#62bdf5", "#d8f1ff"
LAWN, LAWN_D, LAWN_L = "#8fd66f", "#6fbf55", "#a8e38a"
SAND, SAND_D = "#f1d49a", "#dcb778"
WOOD, WOOD_D, WOOD_L = "#c98a4b", "#a86a35", "#e0a868"
ROPE = "#e9d2a0"
METAL, METAL_D = "#b9c3cf", "#8994a3"


def rel(p, o):
    return (p[0] - o[0], p[1] - o[1])


def rotp(p, c, deg):
    """p turned by deg (clockwise on screen) about c."""
    a = math.radians(deg)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * math.cos(a) - y * math.sin(a), c[1] + x * math.sin(a) + y * math.cos(a))


# ---------------------------------------------------------------- poses drawn here
P = chars.POSE
P["jealous"] = dict(lh=(-42, -96), rh=(42, -96), lf=(-18, 0), rf=(18, 0), face="angry", extras=["anger"])
P["jealous2"] = dict(lh=(-44, -100), rh=(44, -100), lf=(-18, 0), rf=(18, 0), face="angry", tilt=-3)
P["sneak1"] = dict(lh=(6, -176), rh=(58, -118), lf=(-32, -4), rf=(22, -16), face="look", tilt=10, lift=6)
P["sneak2"] = dict(lh=(6, -176), rh=(50, -126), lf=(-20, -14), rf=(34, -4), face="look", tilt=10, lift=2)
P["push1"] = dict(lh=(-30, -130), rh=(30, -130), lf=(-22, 0), rf=(24, 0), face="determined", tilt=-6)
P["push2"] = dict(lh=(-58, -176), rh=(58, -176), lf=(-28, 0), rf=(30, -6), face="determined", tilt=-10, extras=["sweat"])
P["snigger"] = dict(lh=(8, -178), rh=(30, -104), lf=(-16, 0), rf=(16, 0), face="happy", extras=["sparkle"], tilt=4)
P["snigger2"] = dict(lh=(8, -182), rh=(34, -110), lf=(-16, 0), rf=(16, 0), face="happy", tilt=-3)
P["awkward"] = dict(lh=(-26, -82), rh=(22, -214), lf=(-14, 0), rf=(14, 0), face="wet", extras=["sweat"])
P["reach1"] = dict(lh=(-40, -120), rh=(70, -150), lf=(-26, 0), rf=(30, -6), face="normal", tilt=6)
P["reach2"] = dict(lh=(-44, -116), rh=(72, -156), lf=(-14, -8), rf=(22, 0), face="normal", tilt=6)
P["diecry"] = dict(lh=(-50, -110), rh=(56, -118), lf=(-20, 0), rf=(22, 0), face="cry", extras=["tears"], lying=True)
# Sitting: hips on the plank, shins tucked up towards the viewer (the feet stay clear of the sand).
P["sit"] = dict(lh=(-60, -152), rh=(60, -152), lf=(-26, -32), rf=(24, -30), face="happy")
P["sit2"] = dict(lh=(-60, -150), rh=(60, -152), lf=(-24, -30), rf=(26, -32), face="normal")
P["sitlove"] = dict(lh=(-60, -152), rh=(60, -152), lf=(-24, -34), rf=(22, -30), face="love", extras=["hearts"])
P["sitdizzy"] = dict(lh=(-60, -152), rh=(60, -152), lf=(-22, -30), rf=(22, -30), face="surprised", extras=["swirl"])
P["sitscared"] = dict(lh=(-60, -160), rh=(60, -160), lf=(-34, -20), rf=(34, -20), face="surprised")
P["sitwhee"] = dict(lh=(-60, -156), rh=(60, -156), lf=(-28, -26), rf=(30, -30), face="happy")
P["ouch"] = dict(lh=(-34, -70), rh=(34, -66), lf=(-40, -16), rf=(40, -24), face="cry", extras=["tears"], lift=10)
P["gcry"] = dict(lh=(-24, -196), rh=(24, -196), lf=(-50, -40), rf=(50, -40), face="cry", extras=["tears"], lift=-40)
P["gslap"] = dict(lh=(-40, -120), rh=(96, -210), lf=(-50, -40), rf=(50, -40), face="angry", extras=["anger"], lift=-40, tilt=10)
P["gstun"] = dict(lh=(-64, -214), rh=(64, -214), lf=(-52, -40), rf=(52, -40), face="surprised", extras=["swirl"], lift=-40)
P["tumble"] = dict(lh=(-74, -182), rh=(72, -196), lf=(-36, -10), rf=(38, -26), face="surprised", extras=["swirl"])


def fig(who, pose, s=CAST, mirror=False):
    sx = -s if mirror else s
    return g(chars.char(who, pose), transform=f"scale({f(sx)} {f(s)})")


def sitter(who, pose, s=CAST):
    """A figure on a seat, feet at (0, 0): the plank's front edge lies over the thighs."""
    hip = 72 * s * chars.CAST[who]["scale"]
    return fig(who, pose, s) + place(plank(), 0, -hip + PLANK_T / 2 + 1)


def tumbling(who, deg, s=CAST):
    """A tumbling figure turned deg about its middle, registered at its middle."""
    body = chars.char(who, "tumble").replace("rotate(150 0 -120)", f"rotate({deg} 0 -120)")
    return g(body, transform=f"scale({f(s)}) translate(0 120)")


# ---------------------------------------------------------------- scenery
def tree(x, y, s=1.0, kind=0):
    leaf = ["#6cc25d", "#5db653", "#7fcf6a"][kind % 3]
    out = rect(x - 12 * s, y - 110 * s, 24 * s, 112 * s, 8 * s, "#a8703f", OUT, 3.5)
    if kind % 2:
        out += (circle(x, y - 170 * s, 62 * s, leaf, OUT, 3.5) + circle(x - 44 * s, y - 128 * s, 42 * s, leaf, OUT, 3.5) +
                circle(x + 46 * s, y - 132 * s, 44 * s, leaf, OUT, 3.5) + ellipse(x - 22 * s, y - 200 * s, 18 * s, 10 * s, "#b5ec9f", None, 0))
    else:
        out += (path(f"M{f(x)} {f(y - 290 * s)} L{f(x + 70 * s)} {f(y - 150 * s)} L{f(x + 44 * s)} {f(y - 150 * s)} L{f(x + 86 * s)} "
                     f"{f(y - 80 * s)} L{f(x - 86 * s)} {f(y - 80 * s)} L{f(x - 44 * s)} {f(y - 150 * s)} L{f(x - 70 * s)} {f(y - 150 * s)} Z",
                     "#4fae5a", OUT, 3.5) +
                path(f"M{f(x - 20 * s)} {f(y - 240 * s)} L{f(x)} {f(y - 270 * s)}", None, "#8fe08a", 5 * s))
    return out


def bush(x, y, s=1.0, flowers=False):
    out = (circle(x - 28 * s, y - 18 * s, 28 * s, "#5cbf5a", OUT, 3) + circle(x + 26 * s, y - 20 * s, 30 * s, "#52b353", OUT, 3) +
           circle(x, y - 36 * s, 32 * s, "#6fd06a", OUT, 3))
    if flowers:
        for dx, dy, c in ((-30, -30, "#ff8fb8"), (4, -52, "#fff3a0"), (30, -24, "#ff8fb8"), (-6, -18, WHITE)):
            out += circle(x + dx * s, y + dy * s, 6 * s, c, OUT, 2)
    return out


def bench(x, y):
    return (rect(x - 80, y - 52, 160, 14, 5, WOOD, OUT, 3) + rect(x - 80, y - 80, 160, 14, 5, WOOD, OUT, 3) +
            rect(x - 70, y - 40, 10, 40, 3, "#6b6b7b", OUT, 3) + rect(x + 60, y - 40, 10, 40, 3, "#6b6b7b", OUT, 3) +
            rect(x - 64, y - 70, 8, 22, 2, "#6b6b7b", None, 0) + rect(x + 56, y - 70, 8, 22, 2, "#6b6b7b", None, 0))


def lamp(x, y):
    return (rect(x - 6, y - 230, 12, 232, 5, "#5b6477", OUT, 3) + rect(x - 18, y - 8, 36, 12, 4, "#5b6477", OUT, 3) +
            path(f"M{x - 26} {y - 236} L{x + 26} {y - 236} L{x + 16} {y - 270} L{x - 16} {y - 270} Z", "#fff3a0", OUT, 3) +
            rect(x - 30, y - 242, 60, 10, 4, "#5b6477", OUT, 3) + path(f"M{x - 10} {y - 270} Q{x} {y - 290} {x + 10} {y - 270}", "#5b6477", OUT, 3))


def slide(x, y):
    """A small playground slide far right."""
    return (rect(x - 70, y - 160, 12, 162, 4, "#ff9f43", OUT, 3) + rect(x - 30, y - 160, 12, 162, 4, "#ff9f43", OUT, 3) +
            "".join(rect(x - 68, y - 140 + i * 34, 46, 8, 3, "#ffd24a", OUT, 2.5) for i in range(4)) +
            rect(x - 76, y - 172, 64, 16, 6, "#ff5d6c", OUT, 3) +
            path(f"M{x - 18} {y - 166} C{x + 40} {y - 150} {x + 60} {y - 30} {x + 130} {y - 6} L{x + 134} {y - 24} "
                 f"C{x + 70} {y - 48} {x + 50} {y - 166} {x - 18} {y - 186} Z", "#4aa8ff", OUT, 3.5))


def backdrop(defs):
    defs.append(svg.lingrad("swSky", [(0, SKY1), (0.7, SKY2), (1, "#f4fbff")]))
    defs.append(svg.lingrad("swLawn", [(0, "#9fdc7c"), (1, LAWN)]))
    out = [f'<rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{HORIZON + 30 - BG_T}" fill="url(#swSky)"/>']
    # sun and clouds
    sx, sy = 330, -318
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(sx + math.cos(a) * 58, sy + math.sin(a) * 58, sx + math.cos(a) * 80, sy + math.sin(a) * 80, "#ffc93b", 8))
    out.append(circle(sx, sy, 46, "#ffd93b", OUT, 4) + circle(sx - 12, sy - 14, 18, "#ffe98a", None, 0))
    for x, y, s in ((-950, -290, 40), (-260, -330, 34), (60, -300, 44), (640, -330, 36), (-720, -170, 28), (420, -190, 26)):
        out.append(svg.cloud(x, y, s, WHITE, OUT, 3.5) + ellipse(x - s * 0.5, y - s * 0.45, s * 0.3, s * 0.14, "#f4fbff", None, 0))
    # a town far off, then soft hills
    rnd = random.Random(3)
    x = BG_L
    while x < BG_R:
        w = rnd.uniform(50, 90)
        h = rnd.uniform(50, 150)
        out.append(rect(x, HORIZON - 40 - h, w, h + 40, 4, rnd.choice(["#b9d6ee", "#a8c8e6", "#c6def2"]), "#8fb0d0", 2.5))
        for wy in range(int(HORIZON - 30 - h), int(HORIZON - 50), 26):
            for wx in (x + 12, x + w - 24):
                out.append(rect(wx, wy, 12, 12, 2, "#e6f2fb", None, 0))
        x += w + rnd.uniform(6, 30)
    out.append(path(f"M{BG_L} {HORIZON - 10} C-1000 {HORIZON - 90} -800 {HORIZON - 70} -640 {HORIZON - 20} C-480 {HORIZON - 100} -200 {HORIZON - 90} "
                    f"-40 {HORIZON - 24} C120 {HORIZON - 90} 400 {HORIZON - 100} 560 {HORIZON - 26} C700 {HORIZON - 80} 860 {HORIZON - 70} {BG_R} {HORIZON - 20} "
                    f"L{BG_R} {HORIZON + 30} L{BG_L} {HORIZON + 30} Z", "#b5e59a", "#8cc477", 3))
    # the lawn
    out.append(f'<rect x="{BG_L}" y="{HORIZON}" width="{BG_R - BG_L}" height="{BG_B - HORIZON}" fill="url(#swLawn)"/>')
    out.append(line(BG_L, HORIZON, BG_R, HORIZON, "#6fbf55", 4))
    # a path winding across the park behind the swing
    out.append(path(f"M{BG_L} {HORIZON + 60} C-900 {HORIZON + 30} -700 {HORIZON + 20} -520 {HORIZON + 40} C-420 {HORIZON + 52} -430 {HORIZON + 70} -520 {HORIZON + 110} "
                    f"L-640 {BG_B} L-860 {BG_B} L-660 {HORIZON + 96} C-600 {HORIZON + 70} -640 {HORIZON + 64} -760 {HORIZON + 70} C-900 {HORIZON + 80} "
                    f"-1060 {HORIZON + 100} {BG_L} {HORIZON + 120} Z", "#f4e3bd", "#dcc79b", 3))
    out.append(path(f"M440 {HORIZON} C520 {HORIZON + 30} 620 {HORIZON + 40} 760 {HORIZON + 40} C860 {HORIZON + 40} 920 {HORIZON + 30} {BG_R} {HORIZON + 30} "
                    f"L{BG_R} {HORIZON + 76} C900 {HORIZON + 80} 780 {HORIZON + 84} 700 {HORIZON + 80} C560 {HORIZON + 70} 480 {HORIZON + 40} 420 {HORIZON} Z",
                    "#f4e3bd", "#dcc79b", 3))
    # trees, bushes and park things
    for x, s, kind in ((-1160, 1.0, 1), (-1000, 0.8, 0), (-820, 1.1, 1), (-450, 0.75, 0), (-240, 0.9, 1), (150, 0.7, 0),
                       (470, 1.05, 1), (650, 0.8, 0), (880, 1.0, 1)):
        out.append(tree(x, HORIZON + 8, s, kind))
    for x, s, fl in ((-1090, 0.9, True), (-560, 0.8, False), (-70, 0.85, True), (330, 0.75, False), (760, 0.9, True)):
        out.append(bush(x, HORIZON + 14, s, fl))
    out.append(bench(-760, HORIZON + 120))
    out.append(lamp(-940, HORIZON + 150))
    out.append(slide(640, HORIZON + 170))
    # flower bed on the right, nearer
    out.append(ellipse(700, 300, 150, 40, "#9a6a44", OUT, 3))
    rnd = random.Random(8)
    for _ in range(22):
        fx, fy = 700 + rnd.uniform(-130, 130), 300 + rnd.uniform(-26, 22)
        c = rnd.choice(["#ff8fb8", "#ffd24a", WHITE, "#a98bf5", "#ff5d6c"])
        out.append(path(f"M{f(fx)} {f(fy)} l0 -14", None, "#4f9a48", 3) + circle(fx, fy - 16, 7, c, OUT, 2) + circle(fx, fy - 16, 2.5, "#ffb347", None, 0))
    # lawn texture
    rnd = random.Random(12)
    for _ in range(140):
        gx, gy = rnd.uniform(BG_L, BG_R), rnd.uniform(HORIZON + 20, BG_B)
        if -460 < gx < 420 and 120 < gy < 260:
            continue
        out.append(path(f"M{f(gx - 6)} {f(gy)} l3 -9 l3 9 l3 -11 l3 11", None, LAWN_D, 2.5))
    for _ in range(30):
        gx, gy = rnd.uniform(BG_L, BG_R), rnd.uniform(HORIZON + 40, BG_B)
        if -460 < gx < 420 and 120 < gy < 260:
            continue
        out.append(circle(gx, gy, 5, rnd.choice([WHITE, "#fff3a0", "#ffc2d6"]), OUT, 1.5))
    # the sand under the swing
    out.append(ellipse(-20, 196, 430, 56, SAND, SAND_D, 4))
    out.append(ellipse(-20, 192, 380, 40, "#f6dfae", None, 0))
    for x, y in ((-300, 200), (-200, 214), (-40, 178), (120, 210), (250, 196), (-380, 188), (320, 214)):
        out.append(path(f"M{x - 14} {y} q14 -6 28 0", None, SAND_D, 2.5))
    # scuffs where feet drag under the seats
    for c in (GIRL_C, RIVAL_C):
        out.append(ellipse(c, SAND_Y + 4, 54, 10, "#e6c48a", None, 0))
    return "".join(out)


def grass_front():
    """Clumps of tall grass along the bottom edge ("cao"), drawn over the cast's feet."""
    out = []
    rnd = random.Random(21)
    x = BG_L + 10
    while x < BG_R:
        w = rnd.uniform(50, 110)
        base = BG_B - 2
        h = rnd.uniform(26, 48)
        d = f"M{f(x)} {f(base)}"
        n = int(w / 12)
        for i in range(n):
            tip_x = x + (i + 0.5) * w / n + rnd.uniform(-4, 4)
            d += f" L{f(tip_x)} {f(base - h * rnd.uniform(0.6, 1))} L{f(x + (i + 1) * w / n)} {f(base - 6)}"
        d += f" L{f(x + w)} {f(base)} Z"
        out.append(path(d, rnd.choice([LAWN_D, "#5fb24a", "#7cc95f"]), OUT, 3))
        x += w + rnd.uniform(40, 140)
    return "".join(out)


# ---------------------------------------------------------------- props
def beam(x0, y0, x1, y1, w=20, c=WOOD):
    return limb(x0, y0, x1, y1, c, w, 4) + line(x0, y0, x1, y1, WOOD_L, max(3, w * 0.22), 'opacity="0.8"')


def a_frame(side):
    """One end of the frame, registered at its top joint; side -1 left, +1 right."""
    front = (side * FOOT_DX, GROUND - BAR_Y)
    back = (side * 14, GROUND - 36 - BAR_Y)
    out = beam(0, 0, *back, 18, WOOD_D) + beam(0, 0, *front, 22)
    by = 250
    t = by / front[1]
    out += beam(back[0] * by / back[1], by, front[0] * t, by, 12, WOOD_D)
    out += ellipse(front[0], front[1] + 2, 20, 7, "#8d6a44", None, 0, 'opacity="0.4"')
    return out


def bar_art(length):
    """The top bar, from x 0 to length, registered at its left end's middle."""
    return (rect(-14, -14, length + 28, 28, 10, WOOD, OUT, 4) + rect(-8, -9, length + 16, 6, 3, WOOD_L, None, 0) +
            "".join(path(f"M{x} -6 q8 3 16 0", None, WOOD_D, 2.5) for x in range(40, int(length) - 20, 90)))


def bar_fallen():
    """The bar lying broken on the ground ("top"), registered at its left end."""
    length = POST_R - POST_L
    out = g(bar_art(length * 0.55), transform="rotate(4)")
    out += g(bar_art(length * 0.45), transform=f"translate({f(length * 0.56)} 18) rotate(-5)")
    out += path(f"M{f(length * 0.54)} 4 l10 -12 l6 14 l8 -10", None, OUT, 3)
    for dx in (60, 250, 520):
        out += star(dx, -30, 10, YELLOW, OUT, 2.5)
    return out


def big_screw(phase=0):
    """A big bolt through a post's joint: hex head with a washer."""
    pts = []
    for i in range(6):
        a = math.radians(60 * i + phase)
        pts.append(f"{f(math.cos(a) * 19)},{f(math.sin(a) * 19)}")
    return (circle(0, 0, 24, METAL, OUT, 3.5) + f'<polygon points="{" ".join(pts)}" fill="#d6dde6" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>' +
            circle(0, 0, 6, METAL_D, OUT, 2.5) +
            line(-6 * math.cos(math.radians(phase)), -6 * math.sin(math.radians(phase)), 6 * math.cos(math.radians(phase)),
                 6 * math.sin(math.radians(phase)), OUT, 2.5))


def small_screw(phase=0):
    """An eye bolt under the bar: a nut on top, a ring below for the rope; registered at the nut."""
    w = 14 * abs(math.cos(math.radians(phase))) + 4
    return (rect(-4, -2, 8, 22, 3, METAL_D, OUT, 2.5) + circle(0, 24, 9, None, OUT, 7) + circle(0, 24, 9, None, METAL, 3.5) +
            rect(-w / 2 - 4, -12, w + 8, 12, 3, "#d6dde6", OUT, 3))


def turn_art():
    """Two curved arrows going round: something being turned."""
    out = ""
    for a0 in (0, 180):
        a1 = math.radians(a0 + 20)
        a2 = math.radians(a0 + 140)
        r = 36
        x1, y1 = r * math.cos(a1), r * math.sin(a1)
        x2, y2 = r * math.cos(a2), r * math.sin(a2)
        d = f"M{f(x1)} {f(y1)} A{r} {r} 0 0 1 {f(x2)} {f(y2)}"
        out += path(d, None, OUT, 9) + path(d, None, YELLOW, 5)
        tx, ty = -math.sin(a2), math.cos(a2)
        nx, ny = math.cos(a2), math.sin(a2)
        out += path(f"M{f(x2 + tx * 10)} {f(y2 + ty * 10)} L{f(x2 + nx * 9)} {f(y2 + ny * 9)} L{f(x2 - nx * 9)} {f(y2 - ny * 9)} Z", YELLOW, OUT, 3)
    return out


def stone_art():
    """A sharp grey stone standing on its base, registered at its tip (0, 0)."""
    return g(ellipse(0, -2, 30, 6, "#000000", None, 0, 'opacity="0.15"') +
             path(f"M-28 0 L-22 -18 L-8 -30 L-2 -50 L10 -28 L24 -20 L28 0 Z", "#9aa0ab", OUT, 3.5) +
             path(f"M-8 -30 L-2 -50 L4 -26 Z", "#c9ced6", None, 0) + path(f"M10 -28 L24 -20 L20 -6 Z", "#7d8390", None, 0) +
             path("M-14 -10 l8 -6", None, "#6f7582", 2.5), transform="translate(2 50)")


def plank():
    """A seat's plank, registered at its middle."""
    w, t = PLANK_W, PLANK_T
    return (rect(-w / 2, -t / 2, w, t, 5, "#ff8a5c", OUT, 3.5) + rect(-w / 2 + 6, -t / 2 + 2, w - 12, 3, 2, "#ffb08c", None, 0))


def rope_art():
    """A rope 100 long, straight down from (0, 0)."""
    return line(0, 0, 0, 100, OUT, 8) + line(0, 0, 0, 100, ROPE, 4) + "".join(line(-2, y, 2, y + 4, "#c9ad73", 1.5) for y in range(6, 96, 12))


def rope_key(frame, top, bottom, img="img_rope"):
    dx, dy = bottom[0] - top[0], bottom[1] - top[1]
    ln = math.hypot(dx, dy)
    return {"frame": frame, "child": child(img), "x": round(top[0], 2), "y": round(top[1], 2), "scaleX": 1, "scaleY": round(ln / 100, 3),
            "rotation": round(math.degrees(math.atan2(-dx, dy)), 2), "alpha": 1}


def creak_art():
    """Shake lines and a creak at both ends of the bar ("xiaoguo2"), in scene units."""
    out = []
    for x in (POST_L, POST_R):
        for r in (40, 56):
            out.append(path(f"M{x - r} {BAR_Y - 20} q-8 20 0 40", None, OUT, 4) + path(f"M{x + r} {BAR_Y - 20} q8 20 0 40", None, OUT, 4))
    out.append(text(POST_L + 10, BAR_Y - 44, "嘎吱", 30, YELLOW, OUT, 6))
    out.append(text(POST_R - 10, BAR_Y - 44, "嘎吱", 30, YELLOW, OUT, 6))
    return "".join(out)


def dust_art(s=1.0):
    return "".join(circle(x * s, y * s, r * s, "#f1dfc4", OUT, 3) for x, y, r in ((-44, -10, 24), (0, -26, 30), (44, -8, 24), (-16, 2, 18), (22, 4, 18)))


def splinters():
    return (path("M-30 -10 l-18 -14 l4 10 Z", WOOD, OUT, 2.5) + path("M26 -16 l20 -10 l-6 12 Z", WOOD, OUT, 2.5) +
            path("M0 -30 l4 -22 l6 20 Z", WOOD_L, OUT, 2.5))


def ouch_burst():
    return svg.burst(0, 0, 52, "#fff3a0", 12, 0.6, OUT, 4) + text(0, 12, "嗷!", 34, RED, OUT, 5)


def motion_lines(w=60):
    return "".join(path(f"M{-w} {y} q{w} -12 {2 * w} 0", None, "#9bb3c8", 5) for y in (-30, 0, 30))


# ---------------------------------------------------------------- clip helpers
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


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


# ---------------------------------------------------------------- the frame "jiazi" (scene units)
FOOT_L = (POST_L - FOOT_DX, GROUND)
FOOT_R = (POST_R + FOOT_DX, GROUND)


def frame_clip():
    L, R, bar = [], [], []
    length = POST_R - POST_L

    def pose(fr, tilt, shake=0):
        jl = rotp((POST_L, BAR_Y), FOOT_L, -tilt)
        jr = rotp((POST_R, BAR_Y), FOOT_R, tilt)
        L.append(k(fr, "img_frameL", x=jl[0] + shake, y=jl[1], rot=-tilt))
        R.append(k(fr, "img_frameR", x=jr[0] - shake, y=jr[1], rot=tilt))
        span = math.hypot(jr[0] - jl[0], jr[1] - jl[1])
        bar.append(k(fr, "img_bar", x=jl[0] + shake, y=jl[1], sx=span / length, rot=math.degrees(math.atan2(jr[1] - jl[1], jr[0] - jl[0]))))

    pose(0, 0)
    # san1 1-24: the ends wobble and splay, the bar sags
    for i, fr in enumerate(range(1, 25)):
        t = (i + 1) / 24
        pose(fr, 10 * ease(t), 4 * math.sin(fr * 2.2) * (1 - t * 0.5))
    # san2 25-54: both ends fall outward flat onto the grass; the bar lies as "top"
    for i, fr in enumerate(range(25, 55)):
        t = min(1.0, (i + 1) / 16)
        tilt = 10 + 76 * t * t
        if i >= 16:
            tilt = 86 - 4 * math.sin((i - 16) * 0.7) * math.exp(-(i - 16) * 0.35)
        jl = rotp((POST_L, BAR_Y), FOOT_L, -tilt)
        jr = rotp((POST_R, BAR_Y), FOOT_R, tilt)
        L.append(k(fr, "img_frameL", x=jl[0], y=jl[1], rot=-tilt))
        R.append(k(fr, "img_frameR", x=jr[0], y=jr[1], rot=tilt))
    bar.append(empty(25))
    dust = [empty(0), k(40, "img_dust", x=FOOT_L[0] - 220, y=GROUND, sx=0.6, sy=0.6, tween="easeOutSine"), k(54, x=FOOT_L[0] - 240, y=GROUND - 10, sx=1.3, sy=1.3, alpha=0)]
    dust2 = [empty(0), k(40, "img_dust", x=FOOT_R[0] + 220, y=GROUND, sx=0.6, sy=0.6, tween="easeOutSine"), k(54, x=FOOT_R[0] + 240, y=GROUND - 10, sx=1.3, sy=1.3, alpha=0)]
    return {"labels": {"normal": 0, "san1": 1, "san2": 25}, "frameCount": 55,
            "layers": [{"name": "left", "keys": L}, {"name": "right", "keys": R}, {"name": "bar", "keys": bar},
                       {"name": "dust1", "keys": dust}, {"name": "dust2", "keys": dust2}]}


# ---------------------------------------------------------------- the seats (scene units)
def seat_clip(c):
    tops = [(c - ROPE_TOP, SCREW_Y + 24), (c + ROPE_TOP, SCREW_Y + 24)]
    ends = [(c - ROPE_BOT, PLANK_Y), (c + ROPE_BOT, PLANK_Y)]
    mid = (c, PLANK_Y + PLANK_T / 2)
    r1, r2, pl = [], [], []
    # normal 0
    r1.append(rope_key(0, tops[0], ends[0]))
    r2.append(rope_key(0, tops[1], ends[1]))
    pl.append(k(0, "img_plank", x=mid[0], y=mid[1]))
    # duan 1-50: the left rope gives; the plank swings down from the right one until its free end hits the sand
    pivot = ends[1]
    rest = -math.degrees(math.asin(min(1.0, (SAND_Y + 6 - PLANK_Y) / PLANK_W)))
    for i, fr in enumerate(range(1, 51)):
        t = min(1.0, i / 9)
        ang = rest * t * t if i <= 9 else rest + 7 * math.sin((i - 9) * 0.9) * math.exp(-(i - 9) * 0.3)
        ang = min(0.0, max(rest, ang)) if i > 9 else ang
        m = rotp(mid, pivot, ang)
        le = rotp(ends[0], pivot, ang)
        pl.append(k(fr, "img_plank", x=m[0], y=m[1], rot=ang))
        r2.append(rope_key(fr, tops[1], pivot))
        # the loose rope falls with the plank's free end and crumples
        drop = min(1.0, i / 14)
        top = (tops[0][0] - 30 * drop, tops[0][1] + (le[1] - 14 - tops[0][1]) * drop * drop)
        r1.append(rope_key(fr, top, le))
    # ta 51-70: the seat drops onto the sand, ropes in a heap
    for i, fr in enumerate(range(51, 71)):
        t = min(1.0, (i + 1) / 10)
        y = PLANK_Y + 10 + (SAND_Y + 4 - PLANK_Y - 10) * t * t
        if i >= 10:
            y = SAND_Y + 4 - 6 * math.exp(-(i - 10) * 0.6) * abs(math.sin((i - 10) * 1.2))
        pl.append(k(fr, "img_plank", x=c, y=y, rot=-6 * t))
        if i == 0:
            r1.append(k(fr, "img_ropeHeap", x=c - 40, y=SAND_Y + 6, sx=0.3, sy=0.3, tween="easeOutSine"))
            r2.append(k(fr, "img_ropeHeap", x=c + 44, y=SAND_Y + 6, sx=-0.3, sy=0.3, tween="easeOutSine"))
    r1.append(k(60, x=c - 40, y=SAND_Y + 6, sx=1, sy=1))
    r2.append(k(60, x=c + 44, y=SAND_Y + 6, sx=-1, sy=1))
    return {"labels": {"normal": 0, "duan": 1, "ta": 51}, "frameCount": 71,
            "layers": [{"name": "rope1", "keys": r1}, {"name": "rope2", "keys": r2}, {"name": "plank", "keys": pl}]}


def rope_heap():
    return (path("M-30 0 C-40 -16 -10 -24 0 -12 C10 0 30 -20 36 -6 C40 6 10 8 -6 4 C-20 2 -26 8 -30 0 Z", None, OUT, 8) +
            path("M-30 0 C-40 -16 -10 -24 0 -12 C10 0 30 -20 36 -6 C40 6 10 8 -6 4 C-20 2 -26 8 -30 0 Z", None, ROPE, 4))


# ---------------------------------------------------------------- screws (their own units, origin at the screw)
def screw_clip(img_prefix, pad, drop, bounce=True, dong_len=60):
    keys = [k(0, f"{img_prefix}0")]
    # dong: the screw turns and creeps out
    for fr in range(1, 1 + dong_len):
        i = fr - 1
        keys.append(k(fr, f"{img_prefix}{i % 4}", x=2 * math.sin(i * 1.3), y=min(10, i * 0.25)))
    start = 1 + dong_len
    # di: it drops to the ground, bounces and lies there
    n = 22
    for i in range(n):
        t = (i + 1) / n
        keys.append(k(start + i, f"{img_prefix}{i % 4}", x=14 * t, y=10 + (drop - 10) * t * t, rot=140 * t))
    b = start + n
    keys += [k(b, f"{img_prefix}0", x=16, y=drop - 24, rot=150, tween="easeInSine"), k(b + 6, x=20, y=drop, rot=170), k(b + 20, x=20, y=drop, rot=170)]
    pads = [{"frame": 0, "child": child("img_pad"), "x": -pad / 2, "y": -pad / 2, "scaleX": pad / 10, "scaleY": pad / 10, "alpha": 0}]
    cy = 8 if img_prefix == "img_smallScrew" else 0
    turn = [empty(0)] + [k(fr, "img_turn", y=cy + min(10, (fr - 1) * 0.25), sx=pad / 64, sy=pad / 64, rot=(fr - 1) * 24) for fr in range(1, start)]
    turn.append(empty(start))
    return {"labels": {"normal": 0, "dong": 1, "di": start}, "frameCount": b + 21,
            "layers": [{"name": "turn", "keys": turn}, {"name": "screw", "keys": keys}, {"name": "pad", "keys": pads}]}


# ---------------------------------------------------------------- the rival "yangwei" (origin: top left of his bounds)
def R(p):
    return rel(p, RIVAL_O)


def rival_clip():
    body, fx, ropes1, ropes2, seat, flyer = [], [], [], [], [], []
    feet = R(RIVAL_FEET)
    # normal 0-39: chatting her up, smug
    body += [k(0, "img_rivalSit", x=feet[0], y=feet[1]), k(20, "img_rivalSit2", x=feet[0], y=feet[1]), k(39)]
    for lay in (ropes1, ropes2, seat, fx, flyer):
        lay.append(empty(0))
    YAO = 40
    # shuai1 and shuai2 come after yao; yao 40-159: pushed forward, swinging back into the hero, then settling.
    screws = [(RIVAL_C - ROPE_TOP, SCREW_Y + 24), (RIVAL_C + ROPE_TOP, SCREW_Y + 24)]
    ropelen = PLANK_Y - screws[0][1]

    def swing_angle(fr):
        """Degrees, positive towards the viewer, for frame index fr of yao (the clip's frame fr + 1)."""
        t = fr - YAO
        if t <= 17:                 # shoved forward up to frame 58
            return 58 * math.sin(t / 17 * math.pi / 2)
        if t <= 64:                 # back through the middle (frame 74 whooshes) up to the hero at frame 105
            return 58 * math.cos((t - 17) / 47 * math.pi)
        u = (t - 64) / 55           # and back, dying away
        return -58 * math.cos(u * math.pi * 2.5) * math.exp(-u * 3.2)

    for fr in range(YAO, YAO + 120):
        a = swing_angle(fr)
        rad = math.radians(a)
        lift = ropelen * (1 - math.cos(rad))                # the seat rises both ways
        near = math.sin(rad)                                # towards the viewer: bigger and lower
        sc = 1 + (0.34 if near > 0 else 0.2) * near
        dy = -lift * 0.75 + 70 * near
        mid = (RIVAL_C, PLANK_Y + PLANK_T / 2 + dy)
        e1 = (RIVAL_C - ROPE_BOT * sc, PLANK_Y + dy)
        e2 = (RIVAL_C + ROPE_BOT * sc, PLANK_Y + dy)
        ropes1.append(rope_key(fr, R(screws[0]), R(e1)))
        ropes2.append(rope_key(fr, R(screws[1]), R(e2)))
        pm = R(mid)
        seat.append(k(fr, "img_plank", x=pm[0], y=pm[1], sx=sc, sy=sc))
        fp = R((RIVAL_FEET[0], PLANK_Y + dy + (RIVAL_FEET[1] - PLANK_Y) * sc))
        t = fr - YAO
        img = "img_rivalScaredSit" if t < 30 else ("img_rivalWhee" if t < 100 else "img_rivalSit2")
        body.append(k(fr, img, x=fp[0], y=fp[1], sx=sc, sy=sc))
        if 26 <= t <= 40 or 86 <= t <= 94:
            fx.append(k(fr, "img_whoosh", x=pm[0], y=pm[1] - 60 * sc, sx=sc, sy=sc, alpha=0.9))
        else:
            fx.append(empty(fr))
    # the hero, kicked at frame 105 (index 104), flies up and out of the top of the stage
    hit = YAO + 64
    start = R((HERO[0] + PUSH[0], HERO[1] + PUSH[1] - 100))
    flyer.append(k(hit, "img_heroTumble", x=start[0], y=start[1], rot=0, tween="easeOutSine"))
    flyer.append(k(hit + 22, x=start[0] + 60, y=R((0, BG_T - FLY_BACK))[1], rot=540))
    flyer.append(empty(hit + 23))
    # shuai1 160-259: the rope gives, he drops onto the stone, shoots up and lands in the sand, crying
    S1 = YAO + 120
    sit = R(RIVAL_FEET)
    ouch = R((RIVAL_FEET[0], RIVAL_FEET[1] + 46))
    peak = R((RIVAL_FEET[0] - 20, RIVAL_FEET[1] - 100))
    land = R((RIVAL_C - 60, 250))
    body += [k(S1, "img_rivalScared", x=sit[0], y=sit[1], tween="easeInSine"), k(S1 + 6, x=ouch[0], y=ouch[1]),
             k(S1 + 7, "img_rivalOuch", x=ouch[0], y=ouch[1] - 10, sx=1.1, sy=0.9), k(S1 + 10, x=ouch[0], y=ouch[1] - 8, sx=1.04, sy=0.96),
             k(S1 + 16, x=ouch[0], y=ouch[1] - 10, tween="easeOutCubic"),
             k(S1 + 32, x=peak[0], y=peak[1], rot=-10, tween="easeInCubic"), k(S1 + 46, x=land[0] + 40, y=land[1] - 40, rot=-25),
             k(S1 + 47, "img_rivalLieCry", x=land[0], y=land[1], tween="easeInOutSine"), k(S1 + 62, x=land[0], y=land[1] - 4, tween="easeInOutSine"),
             k(S1 + 78, x=land[0], y=land[1], tween="easeInOutSine"), k(S1 + 99, x=land[0], y=land[1] - 4)]
    fx += [empty(S1), k(S1 + 7, "img_ouch", x=ouch[0] + 60, y=ouch[1] - 70, sx=0.5, sy=0.5, tween="easeOutBack"),
           k(S1 + 14, x=ouch[0] + 60, y=ouch[1] - 70), k(S1 + 34, x=ouch[0] + 60, y=ouch[1] - 100, alpha=0), empty(S1 + 35),
           k(S1 + 47, "img_dust", x=land[0], y=land[1] + 6, sx=0.5, sy=0.5, tween="easeOutSine"), k(S1 + 62, x=land[0], y=land[1], sx=1.1, sy=1.1, alpha=0),
           empty(S1 + 63)]
    for lay in (ropes1, ropes2, seat, flyer):
        lay.append(empty(S1))
    # shuai2 260-299: the swing comes down under him and knocks him flat
    S2 = S1 + 100
    flat = R((RIVAL_C - 10, 218))
    body += [k(S2, "img_rivalScared", x=sit[0], y=sit[1], tween="easeInSine"), k(S2 + 8, x=sit[0], y=sit[1] + 30, rot=-20),
             k(S2 + 9, "img_rivalLie", x=flat[0], y=flat[1] - 10, tween="easeOutSine"), k(S2 + 14, x=flat[0], y=flat[1]), k(S2 + 39, x=flat[0], y=flat[1])]
    fx += [empty(S2)]
    return {"labels": {"normal": 0, "yao": YAO, "shuai1": S1, "shuai2": S2}, "frameCount": S2 + 40,
            "layers": [{"name": "ropes1", "keys": ropes1}, {"name": "ropes2", "keys": ropes2}, {"name": "seat", "keys": seat},
                       {"name": "body", "keys": body}, {"name": "fx", "keys": fx}, {"name": "flyer", "keys": flyer}]}


# ---------------------------------------------------------------- the goddess "girl" (origin GIRL_O)
def G(p):
    return rel(p, GIRL_O)


def girl_clip():
    body, fx = [], []
    sit = G(GIRL_FEET)
    # normal 0-59: charmed by the rich rival
    body += [k(0, "img_girlSit", x=sit[0], y=sit[1]), k(30, "img_girlLove", x=sit[0], y=sit[1]), k(59)]
    fx.append(empty(0))
    # yun 60-99: dumbfounded
    body += [k(60, "img_girlDizzy", x=sit[0], y=sit[1], tween="easeInOutSine"), k(80, x=sit[0] + 3, y=sit[1], rot=3, tween="easeInOutSine"), k(99, x=sit[0], y=sit[1])]
    # dao 100-111: she drops off the seat, forward onto the grass
    down = G((GIRL_C + 20, HELPED[1] - 38))
    body += [k(100, "img_girlTumble", x=sit[0], y=sit[1] - 90, rot=-20, tween="easeInSine"), k(110, x=down[0] - 10, y=down[1] - 70, rot=-100),
             k(111, "img_girlGroundCry", x=down[0], y=down[1], sx=1.06, sy=0.92)]
    fx += [empty(100), k(110, "img_dust", x=down[0], y=down[1] + 4, sx=0.5, sy=0.5, tween="easeOutSine")]
    # ku 112-151: sitting on the grass, crying
    body += [k(112, "img_girlGroundCry", x=down[0], y=down[1], tween="easeInOutSine"), k(122, x=down[0], y=down[1], sy=1.04, tween="easeInOutSine"),
             k(132, x=down[0], y=down[1], tween="easeInOutSine"), k(142, x=down[0], y=down[1], sy=1.04, tween="easeInOutSine"), k(151, x=down[0], y=down[1])]
    fx += [k(112, x=down[0], y=down[1] - 4, sx=1.1, sy=1.1, alpha=0), empty(113)]
    # pai 152-181: she swings her arm at him
    body += [k(152, "img_girlSlap", x=down[0], y=down[1], rot=-8, tween="easeOutBack"), k(158, x=down[0], y=down[1], rot=6), k(181, x=down[0], y=down[1], rot=6)]
    # tazuo 182-221: the swing gives way under her; she lands in the sand, stunned
    ground = G((GIRL_C - 10, SAND_Y + 28))
    body += [k(182, "img_girlScared", x=sit[0], y=sit[1], tween="easeInSine"), k(190, x=ground[0], y=ground[1] - 30),
             k(191, "img_girlStunned", x=ground[0], y=ground[1], sx=1.08, sy=0.9, tween="easeOutSine"), k(197, x=ground[0], y=ground[1]),
             k(221, x=ground[0], y=ground[1])]
    fx += [empty(182), k(191, "img_dust", x=ground[0], y=ground[1] + 4, sx=0.6, sy=0.6, tween="easeOutSine"),
           k(205, x=ground[0], y=ground[1], sx=1.2, sy=1.2, alpha=0), empty(206)]
    return {"labels": {"normal": 0, "yun": 60, "dao": 100, "ku": 112, "pai": 152, "tazuo": 182}, "frameCount": 222,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


# ---------------------------------------------------------------- the hero "tumbo" (origin at his feet, HERO)
def hero_clip():
    body, fx = [], []
    # normal 0-47: glaring at the pair, fists clenched
    body += [k(0, "img_heroJealous"), k(24, "img_heroJealous2"), k(47)]
    fx.append(empty(0))
    # move 48-71: tiptoeing
    body += [k(48, "img_heroSneak1", tween="easeInOutSine"), k(53, y=-5, tween="easeInOutSine"), k(59),
             k(60, "img_heroSneak2", tween="easeInOutSine"), k(65, y=-5, tween="easeInOutSine"), k(71)]
    # tui 72-101: from behind the rival's seat, a big shove
    px, py = PUSH
    body += [k(72, "img_heroPush1", x=px, y=py, tween="easeInSine"), k(79, x=px + 4, y=py),
             k(80, "img_heroPush2", x=px - 2, y=py - 4, tween="easeOutSine"), k(88, x=px, y=py), k(101, x=px, y=py)]
    fx += [empty(72), k(80, "img_heave", x=px + 50, y=py - 230, sx=0.6, sy=0.6, tween="easeOutBack"), k(86, x=px + 50, y=py - 236), k(100, x=px + 50, y=py - 250, alpha=0),
           empty(101)]
    # happy 102-141: sniggering
    body += [k(102, "img_heroSnigger", tween="easeInOutSine"), k(112, sy=1.03, tween="easeInOutSine"), k(121),
             k(122, "img_heroSnigger2", tween="easeInOutSine"), k(132, sy=1.03, tween="easeInOutSine"), k(141)]
    fx.append(empty(102))
    # jiong 142-181: caught out, sweating
    body += [k(142, "img_heroAwkward", tween="easeInOutSine"), k(162, sx=1.02, sy=0.98, tween="easeInOutSine"), k(181)]
    fx += [k(142, "img_sweat", x=-56, y=-226, alpha=1, tween="easeInSine"), k(181, x=-56, y=-190, alpha=0)]
    # fu 182-205: hurrying over to help her up (walking left)
    body += [k(182, "img_heroReach1", sx=-1, tween="easeInOutSine"), k(187, y=-6, sx=-1, tween="easeInOutSine"), k(193, sx=-1),
             k(194, "img_heroReach2", sx=-1, tween="easeInOutSine"), k(199, y=-6, sx=-1, tween="easeInOutSine"), k(205, sx=-1)]
    fx.append(empty(182))
    # die 206-309: he comes down out of the sky and lands flat on his back, crying
    lie = (-30, -26)
    body += [k(206, "img_heroTumble", x=-40, y=-720, rot=40, tween="easeInSine"), k(224, x=lie[0], y=lie[1] - 70, rot=200),
             k(225, "img_heroLieCry", x=lie[0], y=lie[1], sx=1.08, sy=0.86, tween="easeOutSine"), k(231, x=lie[0], y=lie[1]),
             k(260, x=lie[0], y=lie[1] - 3, tween="easeInOutSine"), k(280, x=lie[0], y=lie[1], tween="easeInOutSine"), k(309, x=lie[0], y=lie[1])]
    fx += [empty(206), k(225, "img_dust", x=lie[0], y=lie[1] + 4, sx=0.6, sy=0.6, tween="easeOutSine"),
           k(245, x=lie[0], y=lie[1] - 6, sx=1.4, sy=1.4, alpha=0), empty(246)]
    return {"labels": {"normal": 0, "move": 48, "tui": 72, "happy": 102, "jiong": 142, "fu": 182, "die": 206}, "frameCount": 310,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


# ---------------------------------------------------------------- assemble
FIG = (-130, -300, 130, 24)
LIE = (-250, -120, 60, 40)


def build():
    sh = Sheet("scene.svg", width=2400)
    defs = []
    bg = backdrop(defs)
    sh.texture("tex_park", g(bg, transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, BG_B - BG_T, resolution=2 / 3)
    sh.defs.extend(defs)
    sh.image("img_cao", grass_front(), (BG_L, BG_B - 60, BG_R, BG_B))

    length = POST_R - POST_L
    sh.image("img_frameL", a_frame(-1), (-FOOT_DX - 20, -16, 30, GROUND - BAR_Y + 14))
    sh.image("img_frameR", a_frame(1), (-30, -16, FOOT_DX + 20, GROUND - BAR_Y + 14))
    sh.image("img_bar", bar_art(length), (-20, -20, length + 20, 20))
    sh.image("img_top", bar_fallen(), (-24, -48, length + 24, 50))
    for i in range(4):
        sh.image(f"img_bigScrew{i}", big_screw(i * 15), (-28, -28, 28, 28))
        sh.image(f"img_smallScrew{i}", small_screw(i * 45), (-16, -16, 16, 38))
    sh.image("img_pad", rect(0, 0, 10, 10, 0, WHITE, None, 0), (0, 0, 10, 10))
    sh.image("img_turn", turn_art(), (-46, -46, 46, 46))
    sh.image("img_sm", rect(0, 0, 56, 56, 8, WHITE, OUT, 2), (-2, -2, 58, 58))
    sh.image("img_stone", stone_art(), (-32, -4, 32, 56))
    sh.image("img_plank", plank(), (-PLANK_W / 2 - 4, -PLANK_T / 2 - 4, PLANK_W / 2 + 4, PLANK_T / 2 + 4))
    sh.image("img_rope", rope_art(), (-6, -6, 6, 106))
    sh.image("img_ropeHeap", rope_heap(), (-46, -26, 46, 12))
    sh.image("img_creak", creak_art(), (POST_L - 80, BAR_Y - 80, POST_R + 80, BAR_Y + 30))
    sh.image("img_dust", dust_art(), (-72, -60, 72, 26))
    sh.image("img_splinters", splinters(), (-52, -56, 50, 0))
    sh.image("img_ouch", ouch_burst(), (-58, -58, 58, 58))
    sh.image("img_whoosh", motion_lines(), (-66, -46, 66, 34))
    sh.image("img_heave", text(0, 0, "嘿!", 48, YELLOW, OUT, 7), (-40, -44, 40, 12))
    sh.image("img_sweat", path("M0 -18 C-9 -2 -8 8 0 8 C8 8 9 -2 0 -18 Z", "#9fe0ff", OUT, 2.5), (-12, -22, 12, 12))

    # the cast
    rb = RIVAL_BOX
    for name, pose in (("rivalSit", "sit"), ("rivalSit2", "sit2")):
        sh.image(f"img_{name}", sitter("rival", pose), rb)
        sym = sh.symbols[f"img_{name}"]
        sym["bounds"] = [round(sym["anchor"][0] + rb[0], 3), round(sym["anchor"][1] + rb[1], 3), round(rb[2] - rb[0], 3), round(rb[3] - rb[1], 3)]
    for name, pose in (("rivalScaredSit", "sitscared"), ("rivalWhee", "sitwhee")):
        sh.image(f"img_{name}", sitter("rival", pose), FIG)
    for name, pose in (("rivalScared", "sitscared"), ("rivalOuch", "ouch")):
        sh.image(f"img_{name}", fig("rival", pose, RS / 1.08), FIG)
    for name, pose in (("rivalLie", "die"), ("rivalLieCry", "diecry")):
        sh.image(f"img_{name}", g(fig("rival", pose, RS / 1.08), transform=f"translate({f(110 * RS)} 0)"), (-180, -130, 120, 50))
    for name, pose in (("girlSit", "sit"), ("girlLove", "sitlove"), ("girlDizzy", "sitdizzy")):
        sh.image(f"img_{name}", sitter("goddess", pose), FIG)
    for name, pose in (("girlScared", "sitscared"), ("girlGroundCry", "gcry"), ("girlSlap", "gslap"), ("girlStunned", "gstun")):
        sh.image(f"img_{name}", fig("goddess", pose, CAST), FIG)
    sh.image("img_girlTumble", tumbling("goddess", 0), (-150, -150, 150, 150))
    for name, pose in (("heroJealous", "jealous"), ("heroJealous2", "jealous2"), ("heroSneak1", "sneak1"), ("heroSneak2", "sneak2"),
                       ("heroPush1", "push1"), ("heroPush2", "push2"), ("heroSnigger", "snigger"), ("heroSnigger2", "snigger2"),
                       ("heroAwkward", "awkward"), ("heroReach1", "reach1"), ("heroReach2", "reach2")):
        sh.image(f"img_{name}", fig("hero", pose, CAST), FIG)
    sh.image("img_heroTumble", tumbling("hero", 0), (-150, -150, 150, 150))
    sh.image("img_heroLieCry", g(fig("hero", "diecry", CAST), transform=f"translate({f(110 * CAST)} 0)"), (-170, -120, 110, 50))

    symbols = dict(sh.symbols)
    symbols.update({
        "mc_jiazi": frame_clip(), "mc_qiuqian1": seat_clip(GIRL_C), "mc_qiuqian2": seat_clip(RIVAL_C),
        "mc_bigScrew": screw_clip("img_bigScrew", 64, GROUND - BAR_Y - 10),
        "mc_smallScrew": screw_clip("img_smallScrew", 56, SAND_Y - SCREW_Y + 6, dong_len=120),
        "mc_yangwei": rival_clip(), "mc_girl": girl_clip(), "mc_tumbo": hero_clip(),
    })
    sm_x, sm_y = GIRL_C - ROPE_TOP - 28, SCREW_Y - 16
    symbols["spr_game"] = {"children": [
        {"texture": "tex_park", "x": BG_L, "y": BG_T, "touchable": False},
        child("mc_jiazi", 0, 0, name="jiazi"),
        child("mc_qiuqian1", 0, 0, name="qiuqian1"),
        child("mc_qiuqian2", 0, 0, name="qiuqian2"),
        child("img_stone", *STONE, name="shitou"),
        child("mc_girl", *GIRL_O, name="girl"),
        child("mc_yangwei", *RIVAL_O, name="yangwei"),
        child("img_top", POST_L + 10, 176, name="top", visible=False),
        child("mc_tumbo", *HERO, name="tumbo"),
        child("mc_bigScrew", POST_L, BAR_Y, name="luo1"),
        child("mc_bigScrew", POST_R, BAR_Y, name="luosi2"),
        child("mc_smallScrew", GIRL_C - ROPE_TOP, SCREW_Y, name="sluo1"),
        child("img_smallScrew0", GIRL_C + ROPE_TOP, SCREW_Y, name="sluo2"),
        child("mc_smallScrew", RIVAL_C - ROPE_TOP, SCREW_Y, name="sluo3"),
        child("img_smallScrew0", RIVAL_C + ROPE_TOP, SCREW_Y, name="sluo4"),
        child("img_sm", sm_x, sm_y, name="sm", alpha=0),
        child("img_creak", 0, 0, name="xiaoguo2", visible=False),
        child("img_splinters", POST_L, BAR_Y - 10, name="d1", visible=False),
        child("img_splinters", POST_R, BAR_Y - 10, name="d2", visible=False),
        child("img_cao", 0, 0, name="cao"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def place(markup, x, y, sx=1, sy=1, rot=0):
    return g(markup, transform=f"translate({f(x)} {f(y)}) rotate({f(rot)}) scale({f(sx)} {f(sy)})")


def seat_art(c, snapped=False):
    tops = [(c - ROPE_TOP, SCREW_Y + 24), (c + ROPE_TOP, SCREW_Y + 24)]
    ends = [(c - ROPE_BOT, PLANK_Y), (c + ROPE_BOT, PLANK_Y)]
    if snapped:
        pivot = ends[1]
        ang = -math.degrees(math.asin(min(1.0, (SAND_Y + 6 - PLANK_Y) / PLANK_W)))
        le = rotp(ends[0], pivot, ang)
        m = rotp((c, PLANK_Y + PLANK_T / 2), pivot, ang)
        return (line(*tops[1], *pivot, OUT, 8) + line(*tops[1], *pivot, ROPE, 4) + line(le[0] - 30, le[1] - 14, *le, OUT, 8) +
                line(le[0] - 30, le[1] - 14, *le, ROPE, 4) + place(plank(), m[0], m[1], rot=ang))
    out = ""
    for t, e in zip(tops, ends):
        out += line(*t, *e, OUT, 8) + line(*t, *e, ROPE, 4)
    return out + place(plank(), c, PLANK_Y + PLANK_T / 2)


def frame_art(with_screws=True):
    out = place(a_frame(-1), POST_L, BAR_Y) + place(a_frame(1), POST_R, BAR_Y) + place(bar_art(POST_R - POST_L), POST_L, BAR_Y)
    if with_screws:
        out += place(big_screw(), POST_L, BAR_Y) + place(big_screw(), POST_R, BAR_Y)
    return out


def small_screws(skip=()):
    return "".join(place(small_screw(), x, SCREW_Y) for n, x in enumerate((GIRL_C - ROPE_TOP, GIRL_C + ROPE_TOP, RIVAL_C - ROPE_TOP, RIVAL_C + ROPE_TOP))
                   if n not in skip)


def mini(state):
    """A picture of the swing in scene units: "start", "drag", "win", "collapse", "fall" or "kick"."""
    out = [rect(-470, -330, 940, 740, 0, SKY2, None, 0), rect(-470, HORIZON, 940, 430, 0, LAWN, None, 0),
           line(-470, HORIZON, 470, HORIZON, LAWN_D, 4),
           tree(-380, HORIZON + 8, 0.8, 1), tree(400, HORIZON + 8, 0.7, 0), bush(-60, HORIZON + 14, 0.8, True),
           ellipse(-20, 196, 430, 56, SAND, SAND_D, 4)]
    sit_r = place(sitter("rival", "sit"), *RIVAL_FEET)
    sit_g = place(sitter("goddess", "sitlove"), *GIRL_FEET)
    hero = place(fig("hero", "jealous", CAST), *HERO)
    under = (RIVAL_C, RIVAL_FEET[1] + RIVAL_BOX[3])
    if state == "collapse":
        jl = rotp((POST_L, BAR_Y), FOOT_L, -86)
        jr = rotp((POST_R, BAR_Y), FOOT_R, 86)
        out += [place(a_frame(-1), *jl, rot=-86), place(a_frame(1), *jr, rot=86),
                place(plank(), GIRL_C, SAND_Y + 4, rot=-6), place(plank(), RIVAL_C, SAND_Y + 4, rot=-6),
                place(fig("rival", "die", RS / 1.08), RIVAL_C - 10 + 110 * RS, 218),
                place(fig("goddess", "gstun", CAST), GIRL_C - 10, SAND_Y + 28),
                place(bar_fallen(), POST_L + 10, 176), place(fig("hero", "awkward", CAST), *HERO),
                place(stone_art(), *STONE)]
        return "".join(out)
    out.append(frame_art())
    if state == "kick":
        # the swing back at its peak, where it has just kicked the hero up into the air
        rad = math.radians(-58)
        sc = 1 + 0.2 * math.sin(rad)
        dy = -(PLANK_Y - SCREW_Y - 24) * (1 - math.cos(rad)) * 0.75 + 70 * math.sin(rad)
        out += [seat_art(GIRL_C), sit_g]
        for side in (-1, 1):
            t, e = (RIVAL_C + side * ROPE_TOP, SCREW_Y + 24), (RIVAL_C + side * ROPE_BOT * sc, PLANK_Y + dy)
            out.append(line(*t, *e, OUT, 8) + line(*t, *e, ROPE, 4))
        out += [place(sitter("rival", "sitwhee"), RIVAL_C, PLANK_Y + dy + (RIVAL_FEET[1] - PLANK_Y) * sc, sc, sc),
                place(svg.burst(0, 0, 60, YELLOW, 12, 0.6, OUT, 4) + text(0, 14, "砰!", 36, RED, OUT, 5), *BOOM),
                place(tumbling("hero", -40), BOOM[0] + 70, BOOM[1] - 150), place(motion_lines(40), BOOM[0] + 60, BOOM[1] - 40, 1, 1, -60),
                small_screws(), place(stone_art(), *STONE)]
        return "".join(out)
    if state == "fall":
        out += [seat_art(GIRL_C, snapped=True), seat_art(RIVAL_C), sit_r,
                place(fig("goddess", "gslap", CAST), GIRL_C + 20, HELPED[1] - 38), small_screws(skip=(0,)),
                place(small_screw(), GIRL_C - ROPE_TOP + 20, SAND_Y + 10, rot=170),
                place(tumbling("hero", -30), HELPED[0] + 40, HELPED[1] - 150), place(stone_art(), *STONE),
                place(svg.burst(0, 0, 40, "#ffffff", 10, 0.55, OUT, 4) + text(0, 12, "啪!", 30, RED, OUT, 5), HELPED[0] - 20, HELPED[1] - 200)]
        return "".join(out)
    if state == "win":
        out += [seat_art(GIRL_C), seat_art(RIVAL_C, snapped=True), place(sitter("goddess", "sitdizzy"), *GIRL_FEET),
                place(stone_art(), *under), place(fig("rival", "ouch", RS / 1.08), RIVAL_C - 20, RIVAL_FEET[1] - 150),
                place(ouch_burst(), RIVAL_C + 40, RIVAL_FEET[1] - 40, 0.8, 0.8), small_screws(skip=(2,)),
                place(small_screw(), RIVAL_C - ROPE_TOP + 20, SAND_Y + 10, rot=170), place(fig("hero", "snigger", CAST), *HERO)]
        return "".join(out)
    out += [seat_art(GIRL_C), seat_art(RIVAL_C), sit_g, sit_r]
    if state == "drag":
        out += [place(stone_art(), *STONE, 1, 1) .replace("<g ", '<g opacity="0.35" ', 1), place(stone_art(), *under)]
        x0, y0 = STONE
        out.append(path(f"M{x0} {y0 - 30} Q{(x0 + under[0]) / 2} {y0 - 160} {under[0] - 20} {under[1] - 40}", None, "#ff5d6c", 6,
                        'stroke-dasharray="14 10"') + circle(under[0] - 20, under[1] - 40, 8, "#ff5d6c", OUT, 2))
        sx, sy = RIVAL_C - ROPE_TOP, SCREW_Y
        out.append(small_screws() + circle(sx, sy + 6, 30, "none", "#ff5d6c", 5) +
                   place(svg.path("M0 0 L-10 -26 L10 -26 Z", "#ff5d6c", OUT, 2), sx + 34, sy + 40, rot=-140))
    else:
        out += [small_screws(), place(stone_art(), *STONE)]
    out.append(hero)
    return "".join(out)


def picture(state, label, view=(-470, -300, 940, 700)):
    x, y, w, h = view
    return (f'<svg viewBox="{x} {y} {w} {h}" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --sky: #d8f1ff; }
  body { margin: 0; background: #c8f0c0; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  .traps { display: flex; gap: 10px; }
  .traps > div { flex: 1; font-size: 14px; }
  .traps svg { max-width: 220px; margin: 0 auto 6px; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第11关 荡秋千 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 11 关</div>
    <h1>荡秋千</h1>
    <p class="task">任务：帮主角赶走讨厌的情敌</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清秋千</h2>
    <p>女神和有钱的情敌并排坐在双人秋千上有说有笑，主角在一旁干瞪眼。秋千架靠两头的<b>大螺丝</b>固定，
      每个座位又各挂在两颗<b>小螺丝</b>上。左下角的草丛里还藏着一块<b>尖石头</b>。</p>
    {picture("start", "公园里的双人秋千：女神坐左边，情敌坐右边，主角在右下方，左下角草里有块尖石头")}
  </div>

  <div class="card">
    <h2><span>2</span>石头垫好，再拧螺丝</h2>
    <p>按住石头，把它<b>拖到情敌的座位正下方</b>（他脚边的沙地上）再松手，石头会自己摆正，尖头朝上。
      然后点<b>情敌头顶左边那颗小螺丝</b>。没放石头之前点它，什么也不会发生。</p>
    <div class="pair">
      <div>{picture("drag", "把石头拖到情敌座位下，再点他头顶的小螺丝")}</div>
      <div>{picture("win", "绳子断了，情敌一屁股坐在尖石头上，疼得跳了起来")}</div>
    </div>
    <div class="tip">螺丝慢慢松开，绳子一断，情敌正好一屁股坐在尖石头上。石头放好后就算再被拖走，这一招也照样管用。</div>
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别点</h2>
    <div class="traps">
      <div>{picture("collapse", "点大螺丝：整个秋千架塌了")}<b class="no">点大螺丝</b>：整个秋千架塌了，女神也跟着摔了下来。</div>
      <div>{picture("fall", "点女神头顶的小螺丝：女神摔下来，一巴掌把主角拍飞")}<b class="no">点女神头顶的螺丝</b>：女神摔哭了，主角去扶还挨了一巴掌。</div>
      <div>{picture("kick", "点主角：他偷偷推情敌的秋千，结果被荡回来的秋千踢飞")}<b class="no">点主角</b>：他溜到后面去推秋千，被荡回来的秋千踢上了天。</div>
    </div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "11.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
