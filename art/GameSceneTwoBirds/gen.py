#!/usr/bin/env python3
"""art/GameSceneTwoBirds: the street corner with the lamp post.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/20.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneTwoBirds/gen.py

The scene "mc_bg" is drawn in its own coordinates: the backdrop runs from
x -700 to 1305 (the 605-unit middle is the level's scene), y from 0 to 795.
A long wall runs across the back with a lamp post in front of it; a man and
a boy relieve themselves against the post.  The hero stands at the left,
the potato's flowerpot by the wall at the far left.  At the right a corner
building stands close to the viewer: the goddess and the guard wait behind
it, out of sight, and step out from behind its edge.

Where the class reads positions, the registration points are chosen so that
its fixed offsets land on the picture:
- the guard's clip starts GUARD_D units left of his figure and has its
  origin at his feet's height; he is placed at "boy.x + 50" and later at
  "tumbo.x + tumbo.width + 15", so the boy's and the hero's origins are
  placed to put him just beside the boy and then just beside the hero at
  the wall (the hero's picture at the wall is exactly HERO_W wide);
- the man's speech bubble goes to "man.x - man.width + 30, man.y - 70": his
  origin is placed so that the bubble sits over his head with its tail on
  it (his pointing picture is exactly MAN_W wide);
- the hero and the goddess are wobbled about their origins while they walk,
  so each origin lies near where the walks start.
"""
import math
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, BLUE, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 star, burst, cloud)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_H = -700, 1305, 795
WALL_BASE = 505                  # where the back wall meets the pavement
KERB_Y = 738
CORNER_X = 628                   # the corner building's edge (its side face, then its front from 640)
S = 0.8                          # the cast's scale in the scene

LAMP = (340, 545)                # foot of the lamp post
LAMP_HEAD = (392, 186)           # middle of the lamp's glass
MAN_FEET = (282, 548)
BOY_FEET = (392, 552)
POT = (-25, 548)                 # bottom middle of the flowerpot
TUDOU = (-25, 508)               # the potato's origin (its middle) in the pot

HERO_START = (90, 665)           # the hero's feet: at the start,
HERO_POT = (30, 600)             # ... beside the pot (end of "walk3"),
HERO_SPRAY = (176, 646)          # ... in front of the two (end of "walk"),
HERO_WALL = (59, 560)            # ... at the wall (end of "walk2")
GIRL_HIDE = (722, 712)           # the goddess's feet behind the corner,
GIRL_END = (578, 712)            # ... and where she stops

HERO_BOX = (-65, -295, 65, 12)   # the hero's picture at the wall, exactly (kit units)
HERO_W = (HERO_BOX[2] - HERO_BOX[0]) * S
MAN_BOX = (-70, -300, 110, 12)   # the man's pointing picture, exactly (kit units, mirrored)
MAN_W = (MAN_BOX[2] - MAN_BOX[0]) * S
GUARD_D = 40                     # the guard's figure starts this far right of his origin
GUARD_HALF = 48                  # half his figure's width
REACH = 35                       # the gap his arm bridges to the hero's ear

# The guard at the boy: his figure 10 units right of the boy's.
BOY_O = (BOY_FEET[0] + 36 + 10 - GUARD_D - 50, BOY_FEET[1])
GUARD_Y = BOY_O[1] + 40
# The guard at the wall: his figure REACH right of the hero's.
_G2 = HERO_WALL[0] + HERO_W / 2 + REACH - GUARD_D
HERO_O = (round(_G2 - HERO_W - 15, 2), 660)
GIRL_O = ((GIRL_HIDE[0] + GIRL_END[0]) / 2, GIRL_END[1])
# The bubble's middle over the man's head, its tail on his crown.
BUBBLE = (360, 275)
MAN_O = (BUBBLE[0] - 30 + MAN_W, BUBBLE[1] + 70)

# ---------------------------------------------------------------- poses drawn here
P = chars.POSE
# hero
P["h_idle"] = dict(lh=(-36, -88), rh=(36, -88), lf=(-15, 0), rf=(15, 0), face="normal", extras=["sweat"])
P["h_walkA"] = dict(lh=(-48, -95), rh=(50, -100), lf=(-28, 0), rf=(30, -4), face="determined", tilt=4)
P["h_walkB"] = dict(lh=(-24, -100), rh=(26, -96), lf=(-8, -8), rf=(12, 0), face="determined", tilt=2)
P["h_reach"] = dict(lh=(-30, -96), rh=(74, -92), lf=(-16, 0), rf=(22, 0), face="determined", tilt=16)
P["h_hold"] = dict(lh=(-36, -92), rh=(48, -156), lf=(-16, 0), rf=(16, 0), face="happy")
P["h_wind"] = dict(lh=(44, -124), rh=(-66, -196), lf=(-22, 0), rf=(26, 0), face="determined", tilt=-10)
P["h_throw"] = dict(lh=(-52, -112), rh=(84, -196), lf=(-30, 0), rf=(32, -6), face="determined", tilt=8)
P["h_cheer"] = dict(lh=(-40, -104), rh=(60, -236), lf=(-18, 0), rf=(18, 0), face="happy", extras=["sparkle"])
P["h_snicker"] = dict(lh=(-36, -100), rh=(14, -176), lf=(-16, 0), rf=(16, 0), face="happy")
P["h_stop"] = dict(lh=(-44, -112), rh=(64, -186), lf=(-20, 0), rf=(22, 0), face="angry")
P["h_wetA"] = dict(lh=(-58, -176), rh=(58, -182), lf=(-18, 0), rf=(18, 0), face="cry", extras=["tears"])
P["h_wetB"] = dict(lh=(-54, -186), rh=(62, -174), lf=(-18, 0), rf=(20, -4), face="cry", extras=["tears"], tilt=-4)
P["h_back"] = dict(lh=(-30, -96), rh=(30, -96), lf=(-15, 0), rf=(15, 0), face="normal")
P["h_cry2"] = dict(lh=(-28, -190), rh=(20, -196), lf=(-16, 0), rf=(16, -6), face="cry", extras=["tears"], tilt=10)
P["h_ku"] = dict(lh=(-24, -196), rh=(40, -112), lf=(-14, 0), rf=(14, 0), face="cry", extras=["tears"])
# man and boy (they face the post; mirrored when they turn to the hero)
P["c_pee"] = dict(lh=(12, -82), rh=(24, -84), lf=(-16, 0), rf=(16, 0), face="look")
P["c_laughA"] = dict(lh=(12, -82), rh=(24, -84), lf=(-16, 0), rf=(16, 0), face="happy", tilt=-7)
P["c_laughB"] = dict(lh=(12, -84), rh=(24, -86), lf=(-16, 0), rf=(18, -4), face="happy", tilt=-2)
P["c_she"] = dict(lh=(14, -82), rh=(26, -84), lf=(-18, 0), rf=(18, 0), face="angry", extras=["anger"])
P["c_stand"] = dict(lh=(-14, -74), rh=(14, -74), lf=(-15, 0), rf=(15, 0), face="normal")
P["c_zhiA"] = dict(lh=(-40, -104), rh=(90, -164), lf=(-20, 0), rf=(20, 0), face="angry", extras=["anger"])
P["c_zhiB"] = dict(lh=(-40, -100), rh=(88, -152), lf=(-20, 0), rf=(20, 0), face="angry", extras=["anger"], tilt=3)
P["c_shock"] = dict(lh=(-10, -78), rh=(12, -80), lf=(-26, 0), rf=(26, 0), face="surprised", lift=14)
# goddess
P["g_stand"] = dict(lh=(-30, -92), rh=(30, -92), lf=(-12, 0), rf=(12, 0), face="normal")
P["g_walkA"] = dict(lh=(-44, -100), rh=(44, -102), lf=(-26, 0), rf=(28, -4), face="happy", tilt=3)
P["g_walkB"] = dict(lh=(-24, -104), rh=(26, -100), lf=(-8, -8), rf=(12, 0), face="happy", tilt=1)
P["g_scare"] = dict(lh=(-44, -196), rh=(50, -196), lf=(-20, 0), rf=(20, 0), face="surprised", lift=10)
P["g_cover"] = dict(lh=(-16, -200), rh=(26, -200), lf=(-12, 0), rf=(12, 0), face="cry")
P["g_cover2"] = dict(lh=(-14, -198), rh=(28, -204), lf=(-14, 0), rf=(10, -4), face="cry", tilt=-4)
# guard
P["p_stand"] = dict(lh=(-36, -90), rh=(36, -90), lf=(-15, 0), rf=(15, 0), face="normal")
P["p_runA"] = dict(lh=(-62, -128), rh=(66, -112), lf=(-46, -14), rf=(44, 0), face="angry", tilt=10)
P["p_runB"] = dict(lh=(-30, -110), rh=(40, -126), lf=(-14, 0), rf=(22, -16), face="angry", tilt=8)
P["p_shen"] = dict(lh=(-36, -100), rh=(104, -170), lf=(-22, 0), rf=(24, 0), face="angry", tilt=-6)

chars.CAST["guard"] = dict(shirt="#3d5a9e", stripe="#f2c94c", bottom="#2b3558", shorts=False, shoes="#2a2a33",
                           hair="#2d2a3a", scale=1.05)

PEE = "#ffe04a"
PEE_D = "#e0b020"
BRICK = "#d88a5c"
PAVE = "#efe3c8"
PAVE_LINE = "#d8c8a4"
ASPHALT = "#7d8494"


# ---------------------------------------------------------------- figures
def kit_scale(who):
    return chars.CAST[who]["scale"]


def over(who, pose, markup):
    """Markup in kit units drawn over a figure, turned with its body."""
    tilt = P[pose].get("tilt", 0)
    lift = P[pose].get("lift", 0)
    inner = g(markup, transform=f"rotate({tilt} 0 {-72 - lift})") if tilt else markup
    return g(inner, transform=f"scale({f(kit_scale(who))})")


def hand(x, y):
    return circle(x, y, 9, SKIN, OUT, 3.5)


def potato(s=1.0, rot=0, sprout=False):
    out = [ellipse(0, 0, 24, 17, "#c99a5b", OUT, 3.5), ellipse(-8, -6, 8, 4, "#e2b97a", None, 0)]
    for dx, dy in ((-10, 4), (6, -6), (12, 6), (-2, 9)):
        out.append(circle(dx, dy, 1.8, "#8a6238", None, 0))
    if sprout:
        out.append(path("M-2 -16 C-4 -30 -2 -40 4 -48", None, "#3f9a50", 4))
        out.append(ellipse(-10, -44, 12, 6, "#5cc46a", OUT, 2.5, 'transform="rotate(-30 -10 -44)"'))
        out.append(ellipse(16, -50, 13, 6, "#5cc46a", OUT, 2.5, 'transform="rotate(20 16 -50)"'))
        out.append(ellipse(2, -58, 9, 5, "#7ed56f", OUT, 2.5, 'transform="rotate(-80 2 -58)"'))
    return g(out, transform=f"rotate({rot}) scale({f(s)})")


def hero(pose, held=None):
    """The hero, optionally with the potato in his right hand."""
    fig = chars.char("hero", pose)
    if pose == "h_back":
        hx, hy = chars.HEAD
        fig = g([fig, over("hero", pose, circle(hx, hy, chars.HR + 1, "#2d2a3a", OUT, 4) +
                           path(f"M{hx - 30} {hy - 30} q30 -18 60 0", None, "#4a4660", 4))])
    if held:
        hx, hy = P[pose][held]
        fig = g([fig, over("hero", pose, g(potato(0.9), transform=f"translate({hx + 6} {hy - 12})") + hand(hx, hy))])
    return fig


def palm(x, y, rot):
    fingers = "".join(line(x - 13 + i * 8.5, y - 6, x - 15 + i * 9.5, y - 34 + abs(i - 1.5) * 4, OUT, 12) +
                      line(x - 13 + i * 8.5, y - 6, x - 15 + i * 9.5, y - 34 + abs(i - 1.5) * 4, SKIN, 6) for i in range(4))
    thumb = line(x + 16, y + 4, x + 26, y - 8, OUT, 12) + line(x + 16, y + 4, x + 26, y - 8, SKIN, 6)
    return g(fingers + thumb + ellipse(x, y, 21, 16, SKIN, OUT, 3.5) + path(f"M{x - 10} {y + 2} q10 6 20 0", None, "#e8b99a", 3),
             transform=f"rotate({rot} {x} {y})")


def cover_hands(pose):
    """Both palms flat over her eyes."""
    lx, ly = P[pose]["lh"]
    rx, ry = P[pose]["rh"]
    return over("goddess", pose, palm(lx, ly, -12) + palm(rx, ry, 12))


def guard_cap(pose):
    hx, hy = chars.HEAD
    cap = (path(f"M{hx - 50} {hy - 18} C{hx - 48} {hy - 70} {hx + 48} {hy - 70} {hx + 50} {hy - 18} Z", "#2b3f78", OUT, 4) +
           rect(hx - 54, hy - 24, 108, 14, 5, "#1f2d58", OUT, 3) +
           path(f"M{hx + 20} {hy - 14} L{hx + 74} {hy - 8} L{hx + 52} {hy - 22} Z", "#1f2d58", OUT, 3) +
           star(hx, hy - 44, 10, YELLOW, OUT, 2))
    badge = star(-14, -120, 8, YELLOW, OUT, 2)
    lift = P[pose].get("lift", 0)
    return over("guard", pose, g(cap, transform=f"translate(0 {-lift})") + badge)


def guard(pose):
    fig = [chars.char("guard", pose), guard_cap(pose)]
    if pose == "p_shen":
        rx, ry = P[pose]["rh"]
        fig.append(over("guard", pose, path(f"M{rx - 6} {ry - 10} q6 -6 12 0", None, OUT, 3) + hand(rx, ry)))
    if pose in ("p_runA", "p_runB"):
        hx, hy = chars.HEAD
        fig.append(over("guard", pose, rect(hx + 30, hy + 24, 22, 10, 4, "#c9ced9", OUT, 2.5) +
                        "".join(line(-120 - i * 10, -40 - i * 46, -74 - i * 10, -40 - i * 46, "#9bb3c8", 5) for i in range(3))))
    return g(fig)


def xray(markup, who, pose):
    """The figure as an x-ray: a dark silhouette with its bones in white."""
    dark = re.sub(r'fill="#[0-9a-fA-F]{6}"', 'fill="#27306a"', markup)
    dark = re.sub(r'stroke="#[0-9a-fA-F]{6}"', 'stroke="#7fe3ff"', dark)
    p = P[pose]
    lift = p.get("lift", 0)
    hx, hy = chars.HEAD
    hy -= lift
    bone = "#f4fbff"
    b = [circle(hx, hy, 34, "none", bone, 6), circle(hx - 12, hy - 2, 8, bone, None, 0), circle(hx + 14, hy - 2, 8, bone, None, 0),
         path(f"M{hx - 14} {hy + 22} L{hx + 16} {hy + 22}", None, bone, 5, 'stroke-dasharray="4 3"'),
         line(0, -150 - lift, 0, -76 - lift, bone, 6)]
    for k in range(4):
        y = -140 - lift + k * 14
        b.append(path(f"M-22 {y + 6} Q0 {y - 6} 22 {y + 6}", None, bone, 4))
    b.append(path(f"M-20 {-74 - lift} Q0 {-62 - lift} 20 {-74 - lift}", None, bone, 6))
    for sx, (x, y) in ((-26, p["lh"]), (26, p["rh"])):
        b.append(line(sx, -138 - lift, x, y - lift, bone, 5))
    for hx0, (x, y) in ((-13, p["lf"]), (13, p["rf"])):
        b.append(line(hx0, -72 - lift, x, y - lift - 8, bone, 5))
    return g([dark, g(b, transform=f"scale({f(kit_scale(who))})")])


def hair_up(who, pose):
    """Hair standing on end and smoke: the shock."""
    hx, hy = chars.HEAD
    hy -= P[pose].get("lift", 0)
    out = []
    for k in range(7):
        a = math.radians(-150 + k * 20)
        x0, y0 = hx + math.cos(a) * 46, hy + math.sin(a) * 46
        x1, y1 = hx + math.cos(a) * 84, hy + math.sin(a) * 84
        out.append(path(f"M{f(x0)} {f(y0)} L{f((x0 + x1) / 2 + 6)} {f((y0 + y1) / 2)} L{f(x1)} {f(y1)}", None,
                        chars.CAST[who]["hair"], 6))
    out.append(cloud(hx + 70, hy - 60, 12, "#d8d8e0", OUT, 2.5) + cloud(hx - 66, hy - 50, 9, "#d8d8e0", OUT, 2.5))
    return over(who, pose, "".join(out))


def culprit(who, pose, mark=None):
    fig = chars.char(who, pose)
    if mark == "shock":
        return g([fig, hair_up(who, pose)])
    if mark == "xray":
        return g([xray(fig, who, pose), hair_up(who, pose)])
    if mark == "whistle":
        hx, hy = chars.HEAD
        return g([fig, over(who, pose, text(hx + 70, hy - 30, "♪", 34, "#4a2b24", WHITE, 4) +
                                       text(hx + 96, hy - 64, "♫", 26, "#4a2b24", WHITE, 4))])
    return fig


def girl(pose):
    fig = chars.char("goddess", pose)
    if pose in ("g_cover", "g_cover2"):
        return g([fig, cover_hands(pose)])
    return fig


# ---------------------------------------------------------------- little pieces
def arc_path(a, b, h):
    (x0, y0), (x1, y1) = a, b
    cx, cy = (x0 + x1) / 2, min(y0, y1) - h
    return f"M{f(x0)} {f(y0)} Q{f(cx)} {f(cy)} {f(x1)} {f(y1)}"


def stream(a, b, h, phase, width=6):
    d = arc_path(a, b, h)
    return (path(d, None, PEE_D, width + 3, 'opacity="0.55"') +
            path(d, None, PEE, width, f'stroke-dasharray="12 7" stroke-dashoffset="{-phase * 6.3:.1f}"') +
            circle(b[0], b[1] + 4, 5, PEE, PEE_D, 2) + circle(b[0] + 7, b[1] - 2, 3, PEE, None, 0))


def splash(x, y):
    return "".join(path(f"M{x + dx} {y + dy - 8} C{x + dx - 5} {y + dy} {x + dx - 4} {y + dy + 5} {x + dx} {y + dy + 5} "
                        f"C{x + dx + 4} {y + dy + 5} {x + dx + 5} {y + dy} {x + dx} {y + dy - 8} Z", PEE, PEE_D, 2)
                   for dx, dy in ((-22, -10), (18, -18), (-8, -30), (26, 4), (-28, 12)))


def bolt(a, b, seed, width=5, jag=10, n=7):
    rnd = random.Random(seed)
    (x0, y0), (x1, y1) = a, b
    pts = [(x0, y0)]
    for i in range(1, n):
        t = i / n
        nx, ny = -(y1 - y0), x1 - x0
        ln = math.hypot(nx, ny) or 1
        off = rnd.uniform(-jag, jag)
        pts.append((x0 + (x1 - x0) * t + nx / ln * off, y0 + (y1 - y0) * t + ny / ln * off))
    pts.append((x1, y1))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return path(d, None, "#ffb020", width + 5) + path(d, None, "#fff6a0", width) + path(d, None, WHITE, max(1.5, width - 3))


def bolt_arc(a, b, h, seed, width=5):
    """Lightning that follows a stream's arc."""
    (x0, y0), (x1, y1) = a, b
    cx, cy = (x0 + x1) / 2, min(y0, y1) - h
    pts = []
    n = 8
    for i in range(n + 1):
        t = i / n
        pts.append(((1 - t) ** 2 * x0 + 2 * (1 - t) * t * cx + t * t * x1, (1 - t) ** 2 * y0 + 2 * (1 - t) * t * cy + t * t * y1))
    out = []
    for i in range(n):
        out.append(bolt(pts[i], pts[i + 1], seed * 31 + i, width, 5, 2))
    return "".join(out)


def sparks(x, y, r, seed):
    rnd = random.Random(seed)
    out = [burst(x, y, r, "#fff6a0", 10, 0.5, "#ffb020", 3, rnd.uniform(0, 30))]
    for k in range(6):
        a = rnd.uniform(0, math.tau)
        out.append(line(x + math.cos(a) * r * 0.8, y + math.sin(a) * r * 0.8, x + math.cos(a) * r * 1.6,
                        y + math.sin(a) * r * 1.6, "#ffd24a", 4))
    return "".join(out)


def yellow_drops(seed):
    rnd = random.Random(seed)
    out = []
    for _ in range(9):
        x, y = rnd.uniform(-60, 60), rnd.uniform(-280, -60)
        out.append(path(f"M{f(x)} {f(y - 12)} C{f(x - 7)} {f(y)} {f(x - 6)} {f(y + 7)} {f(x)} {f(y + 7)} "
                        f"C{f(x + 6)} {f(y + 7)} {f(x + 7)} {f(y)} {f(x)} {f(y - 12)} Z", PEE, PEE_D, 2.5))
    out.append(path("M-40 -258 q10 -16 20 0 q10 -16 20 0", None, "#9a9a5a", 3))   # a whiff
    out.append(path("M18 -270 q8 -14 16 0 q8 -14 16 0", None, "#9a9a5a", 3))
    return "".join(out)


def puddle(w=70):
    return ellipse(0, 2, w, 11, "#ffe98a", PEE_D, 2.5)


def word(s, size=30, fill=YELLOW, rot=0):
    return g(text(0, 0, s, size, fill, OUT, 6), transform=f"rotate({rot})")


# ---------------------------------------------------------------- scenery
def window(x, y, w, h, lit=False):
    return (rect(x - 6, y - 6, w + 12, h + 12, 4, "#fff6e3", OUT, 3) + rect(x, y, w, h, 2, "#ffe9a8" if lit else "#bfe3ff", OUT, 3) +
            line(x + w / 2, y, x + w / 2, y + h, OUT, 2.5) + line(x, y + h / 2, x + w, y + h / 2, OUT, 2.5) +
            path(f"M{x + 6} {y + h / 2 - 6} L{x + 16} {y + 6}", None, WHITE, 3) + rect(x - 10, y + h + 4, w + 20, 8, 3, "#fff6e3", OUT, 2.5))


def awning(x0, x1, y, c1, c2, drop=34):
    n = max(2, int((x1 - x0) // 30))
    step = (x1 - x0) / n
    out = [path(f"M{x0 - 8} {y} L{x1 + 8} {y} L{x1} {y + drop} L{x0} {y + drop} Z", c1, OUT, 3)]
    for i in range(0, n, 2):
        xa = x0 + i * step
        out.append(path(f"M{f(xa)} {y} L{f(xa + step)} {y} L{f(xa + step)} {y + drop} L{f(xa)} {y + drop} Z", c2, None, 0))
    for i in range(n):
        xa = x0 + i * step
        out.append(path(f"M{f(xa)} {y + drop} q{f(step / 2)} 14 {f(step)} 0", c1 if i % 2 else c2, OUT, 2.5))
    out.append(path(f"M{x0 - 8} {y} L{x1 + 8} {y} L{x1} {y + drop} L{x0} {y + drop} Z", None, OUT, 3))
    return "".join(out)


def brick_wall(x0, x1, y0, y1, seed=13):
    out = [rect(x0, y0, x1 - x0, y1 - y0, 0, BRICK, OUT, 3)]
    rnd = random.Random(seed)
    row, y = 0, y0 + 4
    while y < y1 - 16:
        x = x0 + 4 - (0 if row % 2 == 0 else 22)
        while x < x1 - 8:
            xa, xb = max(x, x0 + 4), min(x + 40, x1 - 4)
            if xb - xa > 8:
                out.append(rect(xa, y, xb - xa, 16, 2, rnd.choice(["#e29a6c", "#d98f62", "#cf8257"]), None, 0))
            x += 44
        y += 20
        row += 1
    return "".join(out)


def no_pee_sign(x, y):
    """The sign on the wall: no peeing here."""
    return (rect(x + 4, y + 5, 170, 62, 8, "#00000022", None, 0) + rect(x, y, 170, 62, 8, WHITE, RED, 5) +
            circle(x + 30, y + 31, 19, WHITE, RED, 4) + line(x + 17, y + 44, x + 43, y + 18, RED, 4) +
            path(f"M{x + 26} {y + 20} l0 14 l8 0", None, OUT, 3) +
            text(x + 104, y + 29, "禁止随地", 18, RED, None, 0) + text(x + 104, y + 52, "大小便", 18, RED, None, 0))


def bin_(x, y):
    return (rect(x - 22, y - 56, 44, 56, 6, "#5cbf6a", OUT, 3) + rect(x - 26, y - 64, 52, 12, 5, "#3f9a50", OUT, 3) +
            path(f"M{x - 8} {y - 40} l8 -8 l8 8 M{x} {y - 48} l0 26", None, WHITE, 3))


def planter(x, y):
    return (rect(x - 30, y - 36, 60, 36, 6, "#a0673f", OUT, 3) + circle(x - 16, y - 46, 16, "#5cc46a", OUT, 3) +
            circle(x + 14, y - 48, 18, "#4fb25f", OUT, 3) + circle(x, y - 60, 16, "#6fd07a", OUT, 3) +
            circle(x - 8, y - 56, 4, "#ff8fb8", OUT, 1.5) + circle(x + 12, y - 46, 4, "#ffd24a", OUT, 1.5))


def pot_back():
    x, y = POT
    return (ellipse(x, y - 60, 38, 10, "#6b4a30", OUT, 3) + ellipse(x, y - 60, 32, 7, "#5a3a24", None, 0))


def pot_front():
    x, y = POT
    return (path(f"M{x - 38} {y - 60} L{x - 30} {y} L{x + 30} {y} L{x + 38} {y - 60} Q{x} {y - 50} {x - 38} {y - 60} Z", "#d9804a", OUT, 3.5) +
            rect(x - 42, y - 66, 84, 14, 5, "#e8955a", OUT, 3) + path(f"M{x - 26} {y - 40} L{x - 22} {y - 10}", None, "#f2b07a", 4) +
            ellipse(x, y + 2, 34, 6, "#00000022", None, 0))


def street(defs):
    out = []
    defs.append(svg.lingrad("tbSky", [(0, "#7cc8ff"), (1, "#dff4ff")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{BG_H}" fill="url(#tbSky)"/>')
    out.append(cloud(-420, 60, 30) + cloud(180, 40, 24) + cloud(980, 70, 28))
    # the left shop
    out.append(rect(BG_L - 10, 90, 560, WALL_BASE - 90, 0, "#ffd0a0", OUT, 3))
    for wx in range(BG_L + 40, -200, 110):
        out.append(window(wx, 120, 58, 70, lit=(wx // 110) % 2 == 0))
    out.append(rect(BG_L + 20, 232, 500, 46, 6, "#ff8f6b", OUT, 3) + text(-450, 266, "小 卖 部", 28, WHITE, OUT, 4))
    out.append(awning(BG_L + 40, -180, 284, "#ff5d6c", WHITE))
    out.append(rect(BG_L + 50, 336, 380, 150, 4, "#e3f6ff", OUT, 3.5))
    for k in range(5):
        cx = BG_L + 90 + k * 74
        out.append(rect(cx - 18, 404, 36, 70, 6, ["#ffe7b0", "#c9a0ff", "#ff9fb8", "#a6e29a", "#9fdcff"][k], OUT, 2.5))
    out.append(rect(-220, 330, 70, 175, 4, "#a0673f", OUT, 3.5) + circle(-160, 420, 4, YELLOW, OUT, 2))
    # the long brick wall behind the lamp
    out.append(brick_wall(-150, CORNER_X + 20, 60, WALL_BASE))
    out.append(rect(-150, 50, CORNER_X + 170, 18, 0, "#b86a46", OUT, 3))
    out.append(rect(-150, WALL_BASE - 24, CORNER_X + 170, 24, 0, "#9a8a7a", OUT, 3))
    out.append(window(-90, 130, 64, 78) + window(70, 130, 64, 78, True) + window(220, 120, 64, 78))
    out.append(window(480, 130, 64, 78, True))
    out.append(no_pee_sign(430, 300))
    out.append(path("M150 300 l10 34 l-8 14 M560 420 l-12 26 l6 16", None, "#9a4a30", 2.5))   # cracks
    out.append(path(f"M{LAMP[0] - 30} {WALL_BASE - 24} q20 -40 60 -30 q30 6 40 30 Z", "#b7a94a", None, 0, 'opacity="0.45"'))
    # the pavement and the road
    out.append(rect(BG_L, WALL_BASE, BG_R - BG_L, KERB_Y - WALL_BASE, 0, PAVE, OUT, 3))
    for i in range(-24, 44):
        x0 = 60 * i - 40
        out.append(line(x0, WALL_BASE, x0 - 0.3 * (KERB_Y - WALL_BASE), KERB_Y, PAVE_LINE, 2))
    for y in (560, 640, 700):
        out.append(line(BG_L, y, BG_R, y, PAVE_LINE, 2))
    out.append(rect(BG_L, KERB_Y, BG_R - BG_L, 12, 0, "#c9cdd6", OUT, 3))
    out.append(rect(BG_L, KERB_Y + 12, BG_R - BG_L, BG_H - KERB_Y - 12, 0, ASPHALT, OUT, 3))
    for x in range(BG_L, BG_R, 120):
        out.append(rect(x, 778, 60, 8, 3, "#ffe27a", None, 0))
    # a damp patch at the post's foot and the street furniture
    out.append(ellipse(LAMP[0], LAMP[1] + 6, 64, 12, "#e8d27a", None, 0, 'opacity="0.7"'))
    out.append(planter(-560, 540) + bin_(-300, 548) + planter(-120, 540) + bin_(560, 548))
    out.append(pot_back())
    return "".join(out)


def corner_building():
    """The building nearest the viewer, at the right: the goddess and the guard wait behind it."""
    x0, x1, base = CORNER_X, BG_R, 748
    out = [path(f"M{x0} 0 L{x0 + 12} 0 L{x0 + 12} {base} L{x0} {base - 10} Z", "#b9a6d6", OUT, 3),
           rect(x0 + 12, 0, x1 - x0, base, 0, "#d8c6f0", OUT, 3)]
    for wx in range(x0 + 50, x1 - 40, 120):
        for wy in (40, 200):
            out.append(window(wx, wy, 62, 76, lit=(wx + wy) % 240 == 0))
    out.append(rect(x0 + 24, 340, 360, 50, 6, "#4aa8ff", OUT, 3) + text(x0 + 204, 376, "24h 便利店", 28, WHITE, OUT, 4))
    out.append(awning(x0 + 40, x0 + 370, 396, "#4aa8ff", WHITE))
    out.append(rect(x0 + 50, 450, 190, 290, 4, "#e3f6ff", OUT, 3.5) + line(x0 + 145, 450, x0 + 145, 740, OUT, 3) +
               rect(x0 + 126, 580, 8, 40, 3, "#8a8fa0", OUT, 2) + rect(x0 + 156, 580, 8, 40, 3, "#8a8fa0", OUT, 2) +
               path(f"M{x0 + 70} 480 L{x0 + 110} 530", None, WHITE, 6))
    out.append(rect(x0 + 270, 460, 100, 200, 4, "#e3f6ff", OUT, 3.5) + text(x0 + 320, 540, "营业中", 20, RED, None, 0))
    out.append(rect(x0 + 12, base - 16, x1 - x0, 16, 0, "#a994c8", OUT, 3))
    out.append(path(f"M{x0 + 3} 60 L{x0 + 3} {base - 20}", None, "#8f7cb0", 3))
    return "".join(out)


def lamp_post(state="normal", k=0):
    """The street lamp with its origin at the post's foot."""
    hx, hy = LAMP_HEAD[0] - LAMP[0], LAMP_HEAD[1] - LAMP[1]
    out = [rect(-18, -14, 36, 16, 4, "#4f5e73", OUT, 3), rect(-10, -380, 20, 370, 5, "#5a6b80", OUT, 3),
           line(-3, -370, -3, -20, "#7a8ca3", 3)]
    out.append(path(f"M0 -372 C0 -410 {hx - 10} -412 {hx} {hy - 30}", None, OUT, 12) +
               path(f"M0 -372 C0 -410 {hx - 10} -412 {hx} {hy - 30}", None, "#5a6b80", 6))
    out.append(rect(hx - 16, hy - 34, 32, 10, 3, "#4f5e73", OUT, 3))
    if state == "normal":
        out.append(path(f"M{hx - 14} {hy - 24} L{hx + 14} {hy - 24} L{hx + 26} {hy + 16} L{hx - 26} {hy + 16} Z", "#fff4b8", OUT, 3.5) +
                   path(f"M{hx - 8} {hy - 16} L{hx - 16} {hy + 10}", None, WHITE, 4) + rect(hx - 30, hy + 14, 60, 8, 3, "#4f5e73", OUT, 3))
    else:
        # the glass in shards, the bulb bare and crackling
        out.append(path(f"M{hx - 14} {hy - 24} L{hx - 4} {hy - 24} L{hx - 12} {hy - 6} L{hx - 20} {hy + 2} Z", "#fff4b8", OUT, 3) +
                   path(f"M{hx + 6} {hy - 24} L{hx + 14} {hy - 24} L{hx + 22} {hy + 4} L{hx + 10} {hy - 4} Z", "#fff4b8", OUT, 3) +
                   rect(hx - 30, hy + 14, 60, 8, 3, "#4f5e73", OUT, 3) + circle(hx, hy, 10, "#fffbe0", OUT, 3) +
                   line(hx, hy - 10, hx, hy - 24, OUT, 3))
        out.append(sparks(hx, hy, 20 if state == "behit" else 16 + 6 * (k % 2), 40 + k))
        for sx, sy, rot in ((-40, 40, 30), (34, 50, -20), (-12, 70, 60)):
            out.append(path(f"M{hx + sx} {hy + sy} l8 -10 l6 12 Z", "#fff4b8", OUT, 2, f'transform="rotate({rot} {hx + sx} {hy + sy})"'))
    if state == "shock":
        out.append(bolt((hx, hy), (4, -300), 11 + k, 6, 14))
        out.append(bolt((2, -300), (-2, -120), 23 + k, 6, 16))
        out.append(bolt((0, -120), (4, -6), 37 + k, 6, 16))
        out.append(sparks(0, -4, 16 + 4 * (k % 3), 70 + k))
        out.append(circle(0, -190, 120, "#fff6a0", None, 0, 'opacity="0.16"'))
    return "".join(out)


# ---------------------------------------------------------------- clips
def k(frame, img=None, x=None, y=None, sx=None, sy=None, rot=None, alpha=None, tween=None, empty=False):
    key = {"frame": frame}
    if empty:
        key["empty"] = True
        return key
    if img is not None:
        key["child"] = child(img)
    for name, v in (("x", x), ("y", y), ("scaleX", sx), ("scaleY", sy), ("rotation", rot), ("alpha", alpha)):
        if v is not None:
            key[name] = round(v, 2)
    if tween:
        key["tween"] = tween
    return key


def at(img, frame, pos, origin, mirror=False, **kw):
    """A key that shows a figure with its feet at scene point pos, in a clip whose origin lies at origin."""
    s = kw.pop("s", S)
    return k(frame, img, x=pos[0] - origin[0], y=pos[1] - origin[1], sx=-s if mirror else s, sy=s, rot=0, alpha=1, **kw)


def walk(keys, start, length, a, b, origin, mirror, imgs, every=6):
    """Alternating pictures moving steadily from a to b."""
    n = 0
    for fr in range(start, start + length, every):
        t = (fr - start) / length
        pos = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
        keys.append(at(imgs[n % len(imgs)], fr, pos, origin, mirror, tween="linear"))
        n += 1
    return keys


def alternate(keys, start, length, imgs, pos, origin, mirror=False, every=8, shake=0):
    for i, fr in enumerate(range(start, start + length, every)):
        p = (pos[0] + (shake if i % 2 else -shake), pos[1])
        keys.append(at(imgs[i % len(imgs)], fr, p, origin, mirror))
    return keys


HERO_LABELS = {"daiji": 0, "walk3": 60, "walk": 132, "beshoot": 204, "walk2": 264, "reng": 324, "cry2": 444, "ku": 504,
               "cry": 564}
THROW_HIT = 350                  # the potato meets the lamp (frame 351 counted from 1)


def tumbo_clip():
    o = HERO_O
    body = []
    body += [at("img_heroIdle", 0, HERO_START, o, tween="easeInOutSine"),
             k(30, y=HERO_START[1] - o[1] - 3, tween="easeInOutSine"), k(59, y=HERO_START[1] - o[1])]
    # walk3: to the pot, pick the potato, turn round with it
    walk(body, 60, 54, HERO_START, HERO_POT, o, True, ["img_heroWalkA", "img_heroWalkB"])
    body += [at("img_heroReach", 114, HERO_POT, o, True), at("img_heroHold", 124, HERO_POT, o)]
    # walk: over to the two at the post, hands up
    walk(body, 132, 60, HERO_START, HERO_SPRAY, o, False, ["img_heroWalkA", "img_heroWalkB"])
    body += [at("img_heroStop", 192, HERO_SPRAY, o)]
    alternate(body, 204, 60, ["img_heroWetA", "img_heroWetB"], HERO_SPRAY, o, every=8, shake=2)
    # walk2: up to the wall, his back to us
    walk(body, 264, 48, HERO_START, HERO_WALL, o, True, ["img_heroWalkA", "img_heroWalkB"])
    body += [at("img_heroWall", 312, HERO_WALL, o)]
    # reng: wind up, throw, then a sly grin
    body += [at("img_heroWind", 324, HERO_POT, o), at("img_heroThrow", 336, HERO_POT, o)]
    alternate(body, 352, 92, ["img_heroCheer", "img_heroSnicker"], HERO_POT, o, every=12)
    alternate(body, 444, 60, ["img_heroCry2"], HERO_WALL, o, every=6, shake=2)
    alternate(body, 504, 60, ["img_heroKu"], HERO_POT, o, every=6, shake=2)
    alternate(body, 564, 60, ["img_heroCry"], HERO_START, o, every=6, shake=2)
    body.append(k(623))

    # the potato thrown: from the hand, up to the lamp, then down by the post
    hand0 = (HERO_POT[0] + 84 * S, HERO_POT[1] - 196 * S)
    pot = [k(0, empty=True)]
    n = THROW_HIT - 336
    for i in range(n + 1):
        t = i / n
        x = hand0[0] + (LAMP_HEAD[0] - 6 - hand0[0]) * t
        y = hand0[1] + (LAMP_HEAD[1] + 4 - hand0[1]) * t - 150 * math.sin(math.pi * t * 0.9)
        key = k(336 + i, "img_potato" if i == 0 else None, x=x - o[0], y=y - o[1], rot=i * 40)
        if i == 0:
            key.update({"scaleX": 1, "scaleY": 1, "alpha": 1})
        pot.append(key)
    land = (LAMP[0] + 70, LAMP[1] + 50)
    fall = 16
    for i in range(1, fall + 1):
        t = i / fall
        x = LAMP_HEAD[0] + (land[0] - LAMP_HEAD[0]) * t
        y = LAMP_HEAD[1] + (land[1] - LAMP_HEAD[1]) * t * t
        pot.append(k(THROW_HIT + i, x=x - o[0], y=y - o[1], rot=THROW_HIT * 40 + i * 25))
    pot += [k(THROW_HIT + fall + 1, x=land[0] - o[0], y=land[1] - 8 - o[1], tween="easeInSine"),
            k(THROW_HIT + fall + 6, y=land[1] - o[1]), k(443), k(444, empty=True)]
    # the pee on his face and a puddle at his feet while he is soaked
    wet = [k(0, empty=True), k(196, "img_sprayHit", x=HERO_SPRAY[0] - o[0], y=HERO_SPRAY[1] - o[1], sx=S, sy=S, alpha=1),
           k(204, "img_heroDrip", x=HERO_SPRAY[0] - o[0], y=HERO_SPRAY[1] - o[1], sx=S, sy=S, alpha=1)]
    for i, fr in enumerate(range(212, 264, 8)):
        wet.append(k(fr, "img_heroDrip2" if i % 2 == 0 else "img_heroDrip", x=HERO_SPRAY[0] - o[0], y=HERO_SPRAY[1] - o[1], sx=S, sy=S, alpha=1))
    wet.append(k(264, empty=True))
    floor = [k(0, empty=True), k(204, "img_puddle", x=HERO_SPRAY[0] - o[0], y=HERO_SPRAY[1] - o[1], sx=0.4, sy=0.4, alpha=1,
                                   tween="easeOutSine"), k(240, sx=S, sy=S), k(263), k(264, empty=True)]
    return {"labels": HERO_LABELS, "frameCount": 624,
            "layers": [{"name": "floor", "keys": floor}, {"name": "body", "keys": body}, {"name": "wet", "keys": wet},
                       {"name": "potato", "keys": pot}]}


def stream_clip(img):
    return {"labels": {"flow": 0}, "frameCount": 12,
            "layers": [{"name": "s", "keys": [k(0, f"{img}0", x=0, y=0), k(4, f"{img}1", x=0, y=0), k(8, f"{img}2", x=0, y=0), k(11)]}]}


# stream ends, in scene coordinates
MAN_TAP = (MAN_FEET[0] + 26 * 1.05 * S, MAN_FEET[1] - 84 * 1.05 * S)
MAN_TAP_L = (MAN_FEET[0] - 26 * 1.05 * S, MAN_TAP[1])
BOY_TAP = (BOY_FEET[0] - 26 * 0.72 * S, BOY_FEET[1] - 84 * 0.72 * S)
POST_L = (LAMP[0] - 11, LAMP[1] - 40)
POST_R = (LAMP[0] + 11, LAMP[1] - 36)
HERO_FACE = (HERO_SPRAY[0] + 6, HERO_SPRAY[1] - 200 * S)
STREAMS = {"ManPost": (MAN_TAP, POST_L, 22), "BoyPost": (BOY_TAP, POST_R, 16),
           "ManHero": (MAN_TAP_L, (HERO_FACE[0] + 12, HERO_FACE[1] + 6), 46), "BoyHero": (BOY_TAP, (HERO_FACE[0] + 18, HERO_FACE[1] - 4), 90)}


def culprit_clip(who, feet, origin, facing_post_mirror, post_stream, hero_stream, zhi):
    """The man or the boy: 0 at the post; "xiao", "she", "stand", ("zhi"), "beshock"."""
    m = facing_post_mirror
    name = "man" if who == "neighbour" else "boy"
    body = [at(f"img_{name}Pee", 0, feet, origin, m),
            *alternate([], 1, 40, [f"img_{name}LaughA", f"img_{name}LaughB"], feet, origin, m, every=8),
            at(f"img_{name}She", 41, feet, origin, True),
            at(f"img_{name}Stand", 42, feet, origin, False)]
    labels = {"xiao": 1, "she": 41, "stand": 42}
    fr = 43
    if zhi:
        labels["zhi"] = fr
        body += alternate([], fr, 24, ["img_manZhiA", "img_manZhiB"], feet, origin, True, every=12)
        fr += 24
    labels["beshock"] = fr
    body += alternate([], fr, 24, [f"img_{name}ShockA", f"img_{name}ShockB"], feet, origin, m, every=4, shake=3)
    end = fr + 23
    body.append(k(end))
    flow = [child(f"mc_stream{post_stream}", -origin[0], -origin[1])]
    pee = [{"frame": 0, "child": flow[0], "x": -origin[0], "y": -origin[1]}, k(41, f"mc_stream{hero_stream}", x=-origin[0], y=-origin[1]),
           k(42, empty=True)]
    zap = [k(0, empty=True)]
    for i, f0 in enumerate(range(fr, fr + 24, 4)):
        zap.append(k(f0, f"img_zap{post_stream}{i % 2}", x=-origin[0], y=-origin[1], alpha=1))
    # the laugh over each head: the man's to his left, the boy's to his right, clear of each other
    hx, hy = (-74, -236) if who == "neighbour" else (40, -170)
    haha = [k(0, empty=True), k(1, "img_haha", x=feet[0] - origin[0] + hx, y=feet[1] - origin[1] + hy,
                                 sx=0.7, sy=0.7, rot=-8, alpha=1, tween="easeOutBack"), k(10, sx=1, sy=1), k(40, empty=True)]
    return {"labels": labels, "frameCount": end + 1,
            "layers": [{"name": "body", "keys": body}, {"name": "pee", "keys": pee}, {"name": "zap", "keys": zap},
                       {"name": "haha", "keys": haha}]}


def girl_clip():
    o = GIRL_O
    body = [at("img_girlStand", 0, GIRL_HIDE, o, True)]
    walk(body, 1, 60, GIRL_HIDE, GIRL_END, o, True, ["img_girlWalkA", "img_girlWalkB"], every=7)
    body.append(at("img_girlWalkB", 60, GIRL_END, o, True))
    body.append(at("img_girlScare", 61, GIRL_END, o, True))
    body += alternate([], 62, 40, ["img_girlCover", "img_girlCover2"], GIRL_END, o, True, every=10, shake=2)
    body.append(k(101))
    shout = [k(0, empty=True), k(61, "img_scream", x=GIRL_END[0] - o[0] - 10, y=GIRL_END[1] - o[1] - 300 * S, sx=1, sy=1, rot=0, alpha=1),
             k(62, "img_stye", x=GIRL_END[0] - o[0] - 46, y=GIRL_END[1] - o[1] - 236 * S, sx=1, sy=1, rot=0, alpha=1)]
    for i, fr in enumerate(range(72, 102, 10)):
        shout.append(k(fr, y=GIRL_END[1] - o[1] - 236 * S - (6 if i % 2 == 0 else 0)))
    return {"loop": True, "labels": {"walk": 1, "scare": 61, "zheyan": 62}, "frameCount": 102,
            "layers": [{"name": "body", "keys": body}, {"name": "shout", "keys": shout}]}


def police_clip():
    feet = (GUARD_D + GUARD_HALF, 0)
    org = (0, 0)
    body = [at("img_guardStand", 0, feet, org, True)]
    body += alternate([], 1, 12, ["img_guardRunA", "img_guardRunB"], feet, org, True, every=6)
    body.append(at("img_guardShen", 13, feet, org, True))
    return {"labels": {"run": 1, "shen": 13}, "frameCount": 14, "layers": [{"name": "body", "keys": body}]}


def light_clip():
    # an invisible pad over the post and the lamp makes the thin post easy to hit
    pad = {"quad": {"width": 120, "height": 410, "color": "#ffffff"}, "x": -40, "y": -405, "alpha": 0}
    keys = [k(0, "img_lampNormal", x=0, y=0), k(1, "img_lampHit", x=0, y=0)]
    for i, fr in enumerate(range(2, 26, 4)):
        keys.append(k(fr, f"img_lampShock{i % 3}", x=0, y=0))
    keys.append(k(25))
    return {"labels": {"behit": 1, "shock": 2}, "frameCount": 26,
            "layers": [{"name": "pad", "child": pad, "keys": [{"frame": 0, "x": -40, "y": -405, "alpha": 0}]},
                       {"name": "lamp", "keys": keys}]}


def tudou_clip():
    return {"frameCount": 1, "layers": [{"name": "p", "keys": [k(0, "img_tudou", x=0, y=0)]}]}


# ---------------------------------------------------------------- assemble
FIG = (-150, -330, 150, 40)


def exact(sh, name, box, s=1.0):
    ax, ay = sh.symbols[name]["anchor"]
    sh.symbols[name]["bounds"] = [ax + box[0], ay + box[1], box[2] - box[0], box[3] - box[1]]


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = street(defs)
    sh.defs.extend(defs)
    sh.texture("tex_street", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, BG_H, resolution=1)
    sh.texture("tex_corner", g(corner_building(), transform=f"translate({-CORNER_X} 0)"), BG_R - CORNER_X, 750, resolution=1)
    sh.image("img_potFront", pot_front(), (POT[0] - 46, POT[1] - 70, POT[0] + 46, POT[1] + 10))

    for name, pose, held in (("Idle", "h_idle", None), ("WalkA", "h_walkA", None), ("WalkB", "h_walkB", None),
                             ("Reach", "h_reach", None), ("Hold", "h_hold", "rh"), ("Wind", "h_wind", "rh"),
                             ("Throw", "h_throw", None), ("Cheer", "h_cheer", None), ("Snicker", "h_snicker", None),
                             ("Stop", "h_stop", None), ("WetA", "h_wetA", None), ("WetB", "h_wetB", None),
                             ("Wall", "h_back", None), ("Cry2", "h_cry2", None), ("Ku", "h_ku", "rh"), ("Cry", "cry", None)):
        sh.image(f"img_hero{name}", hero(pose, held), FIG)
    exact(sh, "img_heroWall", HERO_BOX)
    sh.image("img_heroDrip", yellow_drops(3), (-80, -300, 80, 10))
    sh.image("img_heroDrip2", yellow_drops(8), (-80, -300, 80, 10))
    sh.image("img_sprayHit", splash(0, -200), (-50, -250, 50, -160))
    sh.image("img_puddle", puddle(), (-76, -12, 76, 16))
    sh.image("img_potato", potato(1.0), (-28, -22, 28, 22))
    sh.image("img_tudou", potato(1.15, -8, sprout=True), (-40, -80, 40, 28))

    for name, who in (("man", "neighbour"), ("boy", "kid")):
        sh.image(f"img_{name}Pee", culprit(who, "c_pee"), FIG)
        sh.image(f"img_{name}LaughA", culprit(who, "c_laughA"), FIG)
        sh.image(f"img_{name}LaughB", culprit(who, "c_laughB"), FIG)
        sh.image(f"img_{name}She", culprit(who, "c_she"), FIG)
        sh.image(f"img_{name}Stand", culprit(who, "c_stand", "whistle"), FIG)
        sh.image(f"img_{name}ShockA", culprit(who, "c_shock", "shock"), FIG)
        sh.image(f"img_{name}ShockB", culprit(who, "c_shock", "xray"), FIG)
    sh.image("img_manZhiA", culprit("neighbour", "c_zhiA"), FIG)
    sh.image("img_manZhiB", culprit("neighbour", "c_zhiB"), FIG)
    exact(sh, "img_manZhiA", MAN_BOX)
    exact(sh, "img_manZhiB", MAN_BOX)
    sh.image("img_haha", word("哈哈哈！", 30, YELLOW), (-80, -32, 80, 14))

    for name, (a, b, h) in STREAMS.items():
        for ph in range(3):
            sh.image(f"img_stream{name}{ph}", stream(a, b, h, ph), (min(a[0], b[0]) - 14, min(a[1], b[1]) - h - 14,
                                                                     max(a[0], b[0]) + 14, max(a[1], b[1]) + 14))
    for name in ("ManPost", "BoyPost"):
        a, b, h = STREAMS[name]
        for i in range(2):
            sh.image(f"img_zap{name}{i}", bolt_arc(a, b, h, 5 + i * 7, 4) + sparks(a[0], a[1], 9 + 3 * i, 90 + i),
                     (min(a[0], b[0]) - 40, min(a[1], b[1]) - h - 40, max(a[0], b[0]) + 40, max(a[1], b[1]) + 40))

    for name, pose in (("Stand", "g_stand"), ("WalkA", "g_walkA"), ("WalkB", "g_walkB"), ("Scare", "g_scare"),
                       ("Cover", "g_cover"), ("Cover2", "g_cover2")):
        sh.image(f"img_girl{name}", girl(pose), FIG)
    sh.image("img_scream", word("啊！！", 36, "#ff5d6c", -8), (-90, -40, 90, 20))
    sh.image("img_stye", word("要长针眼啦！", 20, WHITE, -4), (-80, -26, 80, 12))

    for name, pose in (("Stand", "p_stand"), ("RunA", "p_runA"), ("RunB", "p_runB"), ("Shen", "p_shen")):
        sh.image(f"img_guard{name}", guard(pose), FIG)

    sh.image("img_lampNormal", lamp_post("normal"), (-40, -420, 100, 10))
    sh.image("img_lampHit", lamp_post("behit"), (-40, -440, 120, 10))
    for i in range(3):
        sh.image(f"img_lampShock{i}", lamp_post("shock", i), (-140, -450, 140, 30))

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": tumbo_clip(), "mc_girl": girl_clip(), "mc_police": police_clip(), "mc_light": light_clip(),
                    "mc_tudou": tudou_clip(),
                    "mc_man": culprit_clip("neighbour", MAN_FEET, MAN_O, False, "ManPost", "ManHero", True),
                    "mc_boy": culprit_clip("kid", BOY_FEET, BOY_O, True, "BoyPost", "BoyHero", False)})
    for name in STREAMS:
        symbols[f"mc_stream{name}"] = stream_clip(f"img_stream{name}")

    def layer(name, c, x=0, y=0):
        return {"name": name, "child": c, "keys": [{"frame": 0, "x": x, "y": y}]}

    symbols["mc_bg"] = {"frameCount": 1, "layers": [
        layer("backdrop", {"texture": "tex_street", "name": "street", "touchable": False}, BG_L, 0),
        layer("tudou", child("mc_tudou", name="tudou"), *TUDOU),
        layer("potFront", child("img_potFront", name="potFront", touchable=False)),
        layer("light", child("mc_light", name="light"), *LAMP),
        layer("man", child("mc_man", name="man"), *MAN_O),
        layer("boy", child("mc_boy", name="boy"), *BOY_O),
        layer("tumbo", child("mc_tumbo", name="tumbo"), *HERO_O),
        layer("girl", child("mc_girl", name="girl"), *GIRL_O),
        layer("corner", {"texture": "tex_corner", "name": "corner", "touchable": False}, CORNER_X, 0),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def fig(markup, pos, mirror=False, s=S):
    sx = -s if mirror else s
    return g(markup, transform=f"translate({f(pos[0])} {f(pos[1])}) scale({f(sx)} {f(s)})")


def place(markup, pos):
    return g(markup, transform=f"translate({f(pos[0])} {f(pos[1])})")


def mini(state):
    """The scene at one beat of a route: start, pull, throw, win, deadline, spray or blamed."""
    out = ['<use href="#tbStreet"/>']
    out.append(g(potato(1.15, -8, sprout=True), transform=f"translate({TUDOU[0]} {TUDOU[1] - (18 if state == 'pull' else 0)})")
               if state in ("start", "pull", "deadline", "spray", "blamed") else "")
    out.append(pot_front())
    lamp = {"throw": "behit", "win": "shock"}.get(state, "normal")
    out.append(place(lamp_post(lamp, 1), LAMP))
    man = {"win": ("c_shock", "xray", False), "spray": ("c_she", None, True), "blamed": ("c_zhiA", None, True),
           "deadline": ("c_laughA", None, False)}.get(state, ("c_pee", None, False))
    boy = {"win": ("c_shock", "shock", True), "spray": ("c_she", None, True), "blamed": ("c_stand", "whistle", False),
           "deadline": ("c_laughA", None, True)}.get(state, ("c_pee", None, True))
    out.append(fig(culprit("neighbour", man[0], man[1]), MAN_FEET, man[2]))
    out.append(fig(culprit("kid", boy[0], boy[1]), BOY_FEET, boy[2]))
    if state in ("start", "pull", "throw", "deadline"):
        out.append(stream(*STREAMS["ManPost"], 0) + stream(*STREAMS["BoyPost"], 0))
    if state == "win":
        out.append(bolt_arc(*STREAMS["ManPost"], 5, 4) + bolt_arc(*STREAMS["BoyPost"], 12, 4))
    if state == "spray":
        out.append(stream(*STREAMS["ManHero"], 0) + stream(*STREAMS["BoyHero"], 1))
    heroes = {"start": (hero("h_idle"), HERO_START, False), "pull": (hero("h_walkA"), HERO_START, True),
              "throw": (hero("h_throw"), HERO_POT, False), "win": (hero("h_snicker"), HERO_POT, False),
              "deadline": (hero("cry"), HERO_START, False), "spray": (g([hero("h_wetA"), yellow_drops(3)]), HERO_SPRAY, False),
              "blamed": (hero("h_cry2"), HERO_WALL, False)}
    h, pos, mir = heroes[state]
    out.append(fig(h, pos, mir))
    if state == "throw":
        out.append(place(potato(1.0, 40), (LAMP_HEAD[0] - 90, LAMP_HEAD[1] + 10)))
        out.append(path(f"M{HERO_POT[0] + 60} {HERO_POT[1] - 170} Q{(HERO_POT[0] + LAMP_HEAD[0]) / 2} 80 {LAMP_HEAD[0] - 110} {LAMP_HEAD[1] + 10}",
                        None, RED, 6, 'stroke-dasharray="14 10"'))
        out.append(circle(LAMP_HEAD[0], LAMP_HEAD[1], 34, "none", RED, 6))
    if state == "pull":
        x, y = TUDOU[0], TUDOU[1] - 40
        out.append(path(f"M{x + 40} {y + 30} L{x + 40} {y - 70}", None, RED, 8, 'stroke-dasharray="16 10"') +
                   path(f"M{x + 22} {y - 48} L{x + 40} {y - 78} L{x + 58} {y - 48}", None, RED, 8) + circle(x + 40, y + 30, 13, RED, OUT, 3))
    if state in ("deadline", "blamed"):
        gp = GIRL_END
        out.append(fig(girl("g_cover" if state == "deadline" else "g_scare"), gp, True))
    if state == "blamed":
        gx = HERO_O[0] + HERO_W + 15 + GUARD_D + GUARD_HALF
        out.append(fig(guard("p_shen"), (gx, GUARD_Y), True))
    out.append(corner_building())
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="-80 60 720 700" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="-80" y="60" width="720" height="700"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = """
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
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--sky); }
  .pair { display: flex; gap: 10px; }
  .pair > div { flex: 1; }
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第20关 一石二鸟 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 20 关</div>
    <h1>一石二鸟</h1>
    <p class="task">任务：女神 5 秒后就要从街角走过来，别让她看到路灯下不雅的一幕</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清街角</h2>
    <p>一个大叔和一个小孩正对着<b>路灯杆</b>随地小便，女神<b>5 秒</b>后就会从右边的拐角走出来。
      左边墙角有一个<b>花盆</b>，里面种着什么东西。时间很紧，别犹豫！</p>
    {picture("start", "街角全景：主角、花盆、路灯下小便的大叔和小孩")}
  </div>

  <div class="card">
    <h2><span>2</span>拔出土豆</h2>
    <p>按住花盆里的植物，<b>往上拖</b>一小段就松手：一颗大<b>土豆</b>被拔了出来。主角会自己走过去把它拿在手里
      （左右拖、往下拖都没用）。</p>
    {picture("pull", "按住花盆里的土豆往上拖")}
  </div>

  <div class="card">
    <h2><span>3</span>砸路灯</h2>
    <p>等主角把土豆拿到手里，马上<b>点一下路灯</b>。主角一扔，灯罩碎了，漏出来的电顺着两道"水柱"
      电得大叔和小孩嗷嗷直叫。这一切都要在女神出现之前完成。</p>
    <div class="pair">
      <div>{picture("throw", "主角把土豆扔向路灯")}</div>
      <div>{picture("win", "路灯漏电，两人被电得全身发光")}</div>
    </div>
    <div class="tip">主角还没拿到土豆时点路灯没有反应；土豆到手后，再点大叔、小孩或主角也都没有反应，只管点路灯就行。</div>
  </div>

  <div class="card">
    <h2><span>4</span>这些千万别做</h2>
    <div class="pair">
      <div>{picture("deadline", "太慢了：女神走出拐角，捂住了眼睛")}<b class="no">发呆太久</b>：5 秒一到，女神走出拐角，看了个正着。</div>
      <div>{picture("spray", "点大叔或小孩：主角上前阻止，被滋了一脸")}<b class="no">点大叔或小孩</b>：主角上前阻止，被两人转身滋了一脸。</div>
    </div>
    <div class="pair">
      <div>{picture("blamed", "点主角：保安赶来，大叔反咬一口，主角被抓")}<b class="no">点主角</b>：主角走到墙边，保安赶来，大叔反咬一口说是他干的。</div>
      <div></div>
    </div>
  </div>

  <svg width="0" height="0" style="position:absolute;width:0;height:0;border:0" aria-hidden="true"><defs>{svg.lingrad("tbSky", [(0, "#7cc8ff"), (1, "#dff4ff")])}
    <g id="tbStreet">{street([])}</g></defs></svg>
  <footer>还是过不去？在游戏里点"提示"按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "20.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
