#!/usr/bin/env python3
"""art/GameSceneMouse: the living room with the giant rat, level 19.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/19.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneMouse/gen.py

The scene clip "mc_bg" is 605 units wide (x 0 to 605), its backdrop drawn
from x -700 to 1305 so wide screens show the rest of the room: a sofa and a
bookcase on the left, the kitchen on the right. The rat's hole is in the
skirting board at the back left, the bucket of mortar and the shovel stand
beside it, the fridge at the back right; the goddess and the hero stand in
the middle, the dog sleeps at the front left and the bottle trap lies at
the front, its mouth towards the hole.

Registration points, as the class reads them: the hero's clip lies 100
units above his head and 148 to the left of his feet, so that
y + height + 100 is where his feet are and the flying hero and the slap
land on him; every other clip at the feet (or the bottom) of what it shows,
the crisps at the bag's middle.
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
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star, burst)

# ---------------------------------------------------------------- geometry (scene units)
BG_L, BG_R, BG_H = -700, 1305, 795
WALL_BASE = 432                 # the skirting board's foot: the floor starts here
S = 0.8                         # the cast's scale in the scene

HERO = (400, 600)               # the hero's feet at home
TUMBO = (252, 270)              # his clip's origin: 100 above his head, well left of him
GIRL = (290, 560)               # the goddess's feet
DOG = (92, 708)                 # the sleeping dog's middle, on the floor
HOLE = (60, 432)                # the foot of the hole's arch
HOLE_W, HOLE_H = 100, 92
EYE = (60, 394)                 # the glinting eyes inside the hole
TONG = (168, 478)               # the foot of the bucket
CHANZI = (214, 444)             # the foot of the shovel, leaning on the wall
FRIDGE = (455, 562)             # the fridge's bottom left
FRIDGE_W, FRIDGE_H = 140, 420
CHIPS = (516, 344)              # the crisps' middle, on the open fridge's shelf
BOTTLE = (330, 712)             # the middle of the bottle trap
BOX = (168, 178)                # top left of the goddess's speech bubble

PICK = (245, 470)               # where the hero takes the shovel
BRICKING = (150, 462)           # where he stands to brick up the hole


def in_tumbo(x, y):
    return (round(x - TUMBO[0], 2), round(y - TUMBO[1], 2))


# ---------------------------------------------------------------- poses drawn here
P = chars.POSE
P["carry"] = dict(lh=(-48, -95), rh=(50, -150), lf=(-28, 0), rf=(30, -4), face="determined", tilt=3)
P["carry2"] = dict(lh=(-40, -100), rh=(50, -150), lf=(-12, -4), rf=(14, 0), face="determined", tilt=1)
P["trowelUp"] = dict(lh=(-40, -104), rh=(62, -196), lf=(-22, 0), rf=(26, 0), face="happy", tilt=4)
P["trowelDown"] = dict(lh=(-40, -104), rh=(80, -116), lf=(-22, 0), rf=(30, 0), face="determined", tilt=12)
P["eat1"] = dict(lh=(-12, -118), rh=(22, -176), lf=(-16, 0), rf=(16, 0), face="happy", extras=["crumbs"])
P["eat2"] = dict(lh=(-12, -118), rh=(40, -130), lf=(-16, 0), rf=(16, 0), face="chew", extras=["cheeks", "crumbs"])
P["scared"] = dict(lh=(-62, -236), rh=(62, -232), lf=(-26, 0), rf=(26, -6), face="surprised", tilt=-8,
                   extras=["sweat", "shock"])
P["laugh"] = dict(lh=(-30, -150), rh=(44, -150), lf=(-18, 0), rf=(18, 0), face="happy", tilt=-6, extras=["sparkle"])
P["fret"] = dict(lh=(-12, -150), rh=(14, -148), lf=(-14, 0), rf=(14, 0), face="angry", extras=["sweat"])
P["stomp"] = dict(lh=(-44, -110), rh=(46, -112), lf=(-28, 0), rf=(30, -6), face="angry", tilt=4, extras=["anger"])
P["slapG"] = dict(lh=(-40, -104), rh=(112, -176), lf=(-26, 0), rf=(30, 0), face="angry", tilt=12,
                  extras=["anger", "swish"])

_kit_extras = chars._extras
_kit_face = chars._face
MINE = {"crumbs", "cheeks", "shock", "swish"}


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "crumbs":
            for dx, dy in ((30, 40), (44, 52), (18, 60), (52, 30)):
                out.append(path(f"M{hx + dx} {hy + dy} l6 -3 l2 6 l-6 2 Z", "#f2c14e", OUT, 1.5))
        elif e == "cheeks":
            out.append(circle(hx - 26, hy + 20, 16, "#ffcbb0", OUT, 3) + circle(hx + 34, hy + 20, 16, "#ffcbb0", OUT, 3))
        elif e == "shock":
            for a in (-150, -120, -60, -30):
                r = math.radians(a)
                out.append(line(hx + math.cos(r) * 66, hy + math.sin(r) * 66, hx + math.cos(r) * 88, hy + math.sin(r) * 88,
                                "#e8303c", 5))
        elif e == "swish":
            for k in range(3):
                out.append(path(f"M{40 + k * 10} {-236 + k * 26} q40 6 70 30", None, "#9bb3c8", 5))
    return "".join(out)


def _face(who, kind):
    if kind != "chew":
        return _kit_face(who, kind)
    hx, hy = chars.HEAD
    ey = hy + 2
    out = [path(f"M{hx - 21} {ey + 3} Q{hx - 13} {ey - 9} {hx - 5} {ey + 3}", None, OUT, 4),
           path(f"M{hx + 13} {ey + 3} Q{hx + 21} {ey - 9} {hx + 29} {ey + 3}", None, OUT, 4),
           path(f"M{hx - 6} {hy + 30} q5 -6 10 0 q5 6 10 0", None, OUT, 3.5)]
    return "".join(out)


chars._extras = _extras
chars._face = _face

CREAM = "#fff6e3"
WALL = "#f7dcae"
WALL_D = "#efca8c"
SKIRT = "#a86a3c"
FLOOR = "#d9a066"
FLOOR_D = "#c48a52"
RAT = "#8e8a9c"
RAT_D = "#6f6b80"
RAT_L = "#c9c3d6"
RAT_PINK = "#ffb0b8"
DOGC = "#e8b36a"
DOGC_D = "#c98f48"
GLASS = "#bfe9ff"


# ---------------------------------------------------------------- props
def shovel():
    """The shovel standing on its blade, handle up, drawn at the blade's foot."""
    return (rect(-5, -158, 10, 128, 4, "#b07848", OUT, 3) + rect(-14, -166, 28, 10, 4, "#8a5a34", OUT, 3) +
            path("M-18 -34 L18 -34 L16 -8 Q0 4 -16 -8 Z", "#9aa3b2", OUT, 3.5) + path("M-10 -28 L-8 -12", None, WHITE, 3) +
            rect(-7, -40, 14, 8, 2, "#6b7280", OUT, 2.5))


def shovel_held(angle, hand):
    """The shovel in a hand of a kit figure (kit units), the grip at the hand."""
    hx, hy = hand
    return g(g(shovel(), transform="translate(0 100) scale(1.25)"), transform=f"translate({hx} {hy}) rotate({angle})")


def brick(w=34, h=17, c="#d0694a"):
    return rect(-w / 2, -h / 2, w, h, 2, c, OUT, 2.5) + line(-w / 2 + 4, -h / 2 + 4, w / 2 - 8, -h / 2 + 4, "#e88a6a", 2)


def bucket():
    """A bucket of mortar with a few bricks beside it, at the bucket's foot."""
    out = [ellipse(-6, 2, 62, 8, "#000000", None, 0, 'opacity="0.12"')]
    for dx, dy in ((-46, -8), (-46, -25), (-40, -42)):
        out.append(g(brick(), transform=f"translate({dx} {dy})"))
    out.append(path("M-26 -56 L26 -56 L20 0 L-20 0 Z", "#4aa8ff", OUT, 3.5))
    out.append(ellipse(0, -56, 26, 7, "#9a9aa0", OUT, 3))
    out.append(ellipse(-4, -58, 12, 3, "#b8b8be", None, 0))
    out.append(path("M-26 -52 Q0 -96 26 -52", None, OUT, 3))
    out.append(rect(-12, -40, 24, 10, 3, WHITE, OUT, 2) + text(0, -32, "水泥", 8, OUT, None, 0))
    out.append(path("M8 -58 L30 -86 L36 -80 L14 -54 Z", "#c9ced9", OUT, 2.5) + rect(28, -98, 8, 16, 3, "#a0673f", OUT, 2.5))
    return "".join(out)


def crisps(w=56, h=72):
    """The bag of crisps, centred."""
    x0, y0 = -w / 2, -h / 2
    return (path(f"M{x0} {y0 + 6} L{x0 + w} {y0 + 6} L{x0 + w - 4} {y0 + h - 6} L{x0 + 4} {y0 + h - 6} Z", "#ff5d6c", OUT, 3.5) +
            path(f"M{x0 - 2} {y0} L{x0 + w + 2} {y0} L{x0 + w} {y0 + 10} L{x0} {y0 + 10} Z", "#ffd24a", OUT, 3) +
            path(f"M{x0 + 2} {y0 + h - 10} L{x0 + w - 2} {y0 + h - 10} L{x0 + w} {y0 + h} L{x0} {y0 + h} Z", "#ffd24a", OUT, 3) +
            "".join(line(x0 + 4 + i * 6, y0 + 1, x0 + 4 + i * 6, y0 + 9, "#e0a92a", 1.5) for i in range(9)) +
            ellipse(0, 4, 18, 13, "#ffe27a", OUT, 2.5) + ellipse(-4, 2, 8, 5, "#ffd24a", OUT, 1.5) +
            text(0, -12, "薯片", 13, WHITE, OUT, 3) + star(18, 24, 6, YELLOW, OUT, 1.5))


def fridge(open_):
    """The fridge at its bottom left, 140 x 420: the freezer above, the door below opens to the right."""
    w, h = FRIDGE_W, FRIDGE_H
    out = [ellipse(w / 2, 0, w / 2 + 10, 8, "#000000", None, 0, 'opacity="0.15"'),
           rect(0, -h, w, h, 14, "#e6f5f2", OUT, 4), rect(8, -h + 8, w - 16, 110, 8, "#f5fffd", OUT, 3),
           rect(w - 24, -h + 40, 8, 46, 4, "#9fb8b4", OUT, 2.5)]
    for a in (0, 60, 120):
        r = math.radians(a)
        out.append(line(40 - math.cos(r) * 14, -h + 62 - math.sin(r) * 14, 40 + math.cos(r) * 14, -h + 62 + math.sin(r) * 14,
                        "#9fdcff", 4))
    top = -h + 126
    if not open_:
        out.append(rect(8, top, w - 16, h - 134, 8, "#f5fffd", OUT, 3))
        out.append(rect(w - 24, top + 24, 8, 90, 4, "#9fb8b4", OUT, 2.5))
        # magnets and a child's drawing
        out.append(rect(26, top + 40, 50, 40, 3, WHITE, OUT, 2.5) + circle(42, top + 58, 8, YELLOW, OUT, 2) +
                   path(f"M50 {top + 74} l10 -14 l10 14", None, "#5cc46a", 2.5) + circle(51, top + 38, 5, RED, OUT, 2))
        out.append(heart(40, top + 140, 9, "#ff8fb8", OUT, 2) + circle(80, top + 120, 7, "#7ed56f", OUT, 2))
        out.append(rect(24, top + 190, 64, 24, 4, "#fff3c8", OUT, 2) + text(56, top + 206, "别偷吃!", 11, "#e8303c", None, 0))
    else:
        # the lit inside and its shelves
        out.append(rect(8, top, w - 16, h - 134, 6, "#fffbe0", OUT, 3))
        out.append(rect(14, top + 6, w - 28, h - 146, 4, "#fff6c0", None, 0))
        for sy in (top + 92, top + 176, top + 252):
            out.append(rect(12, sy, w - 24, 7, 2, "#d8eef0", OUT, 2))
        # top shelf: milk and a cake; the crisps sit on the middle shelf
        out.append(rect(20, top + 40, 26, 52, 3, WHITE, OUT, 2.5) + path(f"M20 {top + 40} L33 {top + 26} L46 {top + 40} Z", "#4aa8ff", OUT, 2.5) +
                   text(33, top + 72, "奶", 12, "#4aa8ff", None, 0))
        out.append(path(f"M62 {top + 92} L62 {top + 64} Q88 {top + 50} 114 {top + 64} L114 {top + 92} Z", "#ffd0e0", OUT, 2.5) +
                   circle(88, top + 54, 6, RED, OUT, 2))
        out.append(circle(90, top + 160, 14, "#ff5d6c", OUT, 2.5) + circle(112, top + 162, 12, "#7ed56f", OUT, 2.5))
        for i in range(4):
            out.append(ellipse(28 + i * 22, top + 240, 10, 12, "#fff6e3", OUT, 2))
        out.append(rect(24, top + 262, 90, 22, 4, "#ffe7b0", OUT, 2) + rect(28, top + 266, 40, 14, 3, "#ff9f43", None, 0))
        # the open door, seen edge on to the right
        out.append(path(f"M{w - 4} {top} L{w + 44} {top - 14} L{w + 44} {-16} L{w - 4} {-6} Z", "#f5fffd", OUT, 3.5))
        for sy in (top + 60, top + 160, top + 240):
            out.append(path(f"M{w + 4} {sy} L{w + 38} {sy - 8} L{w + 38} {sy + 10} L{w + 4} {sy + 16} Z", "#d8eef0", OUT, 2))
        out.append(rect(w + 10, top + 130, 10, 28, 3, "#7ed56f", OUT, 2) + rect(w + 24, top + 218, 10, 22, 3, "#ff5d6c", OUT, 2))
        for k in range(5):
            a = math.radians(-60 + k * 30)
            out.append(line(w / 2 + math.cos(a) * 70, top + 120 + math.sin(a) * 70, w / 2 + math.cos(a) * 90,
                            top + 120 + math.sin(a) * 90, "#ffe27a", 4, 'opacity="0.8"'))
    out.append(rect(16, -10, 16, 10, 3, "#9fb8b4", OUT, 2.5) + rect(w - 32, -10, 16, 10, 3, "#9fb8b4", OUT, 2.5))
    return "".join(out)


def bottle_back():
    """The bottle trap lying on its side, mouth to the left: the back of the glass."""
    return (ellipse(0, 52, 130, 12, "#000000", None, 0, 'opacity="0.15"') +
            path("M-74 -46 Q-74 -50 -60 -50 L92 -50 Q118 -50 118 -20 L118 20 Q118 50 92 50 L-60 50 Q-74 50 -74 46 "
                 "L-82 26 L-112 24 L-112 -24 L-82 -26 Z", GLASS, OUT, 4, 'opacity="0.55"'))


def bottle_front(flap_open=True):
    out = [path("M-74 -46 Q-74 -50 -60 -50 L92 -50 Q118 -50 118 -20 L118 20 Q118 50 92 50 L-60 50 Q-74 50 -74 46 "
                "L-82 26 L-112 24 L-112 -24 L-82 -26 Z", "#e8f8ff", OUT, 4, 'fill-opacity="0.25"'),
           path("M-50 -38 L80 -38", None, WHITE, 6, 'opacity="0.8"'), path("M96 -30 Q108 -24 108 -4", None, WHITE, 5, 'opacity="0.8"'),
           rect(58, -26, 52, 52, 6, "#fff6e3", OUT, 2.5, 'opacity="0.9"'),
           text(84, -6, "捕鼠瓶", 13, "#e8303c", None, 0), text(84, 12, "只进不出", 10, OUT, None, 0),
           rect(-120, -30, 12, 60, 4, "#cfe8f5", OUT, 3)]
    if flap_open:
        # the trap door propped up on a stick above the mouth
        out.append(path("M-118 -30 L-150 -82 L-140 -88 L-108 -34 Z", "#b07848", OUT, 3))
        out.append(line(-136, -80, -124, 10, "#8a5a34", 4))
    else:
        out.append(rect(-126, -32, 14, 64, 3, "#b07848", OUT, 3) + circle(-119, 0, 4, "#ffd24a", OUT, 1.5))
        out.append(line(-150, 30, -134, 46, "#8a5a34", 4))
    return "".join(out)


def rat(pose):
    """The giant rat facing right, feet at (0, 0); upright about 150 tall, on all fours about 160 long."""
    out = []
    if pose in ("walk1", "walk2", "sneak"):
        lift = 0 if pose != "walk2" else -4
        out.append(path(f"M-70 -30 C-110 -30 -130 -10 -150 -40 C-160 -60 -150 -80 -136 -84", None, OUT, 10) +
                   path(f"M-70 -30 C-110 -30 -130 -10 -150 -40 C-160 -60 -150 -80 -136 -84", None, RAT_PINK, 5))
        legs = ((-40, -8), (40, 0)) if pose == "walk1" else ((-52, 0), (28, -8))
        for lx, ly in legs:
            out.append(limb(lx, -30, lx + 6, ly - 4, RAT_D, 12, 3.5) + ellipse(lx + 12, ly - 3, 12, 6, RAT_PINK, OUT, 2.5))
        out.append(ellipse(0, -44 + lift, 74, 40, RAT, OUT, 4))
        out.append(ellipse(6, -30 + lift, 48, 18, RAT_L, None, 0))
        for lx, ly in (((-20, -4), (58, 2)) if pose == "walk1" else ((-30, 2), (66, -6))):
            out.append(limb(lx, -30, lx + 4, ly - 4, RAT, 12, 3.5) + ellipse(lx + 10, ly - 3, 12, 6, RAT_PINK, OUT, 2.5))
        hx, hy = 72, -62 + lift
    else:
        out.append(path("M-30 -22 C-80 -10 -110 -40 -100 -90 C-96 -110 -80 -118 -70 -112", None, OUT, 10) +
                   path("M-30 -22 C-80 -10 -110 -40 -100 -90 C-96 -110 -80 -118 -70 -112", None, RAT_PINK, 5))
        for fx in (-22, 22):
            out.append(ellipse(fx + 8, -4, 18, 8, RAT_PINK, OUT, 3))
        out.append(path("M-44 -10 C-54 -70 -40 -110 0 -112 C40 -110 54 -70 44 -10 Q0 6 -44 -10 Z", RAT, OUT, 4))
        out.append(path("M-26 -20 C-32 -60 -20 -92 0 -92 C20 -92 32 -60 26 -20 Q0 -10 -26 -20 Z", RAT_L, None, 0))
        hx, hy = 6, -130
    # arms for the upright poses
    arms = {"stand": ((-20, -70), (24, -68)), "roar": ((-60, -120), (62, -124)), "flex1": ((-62, -118), (64, -118)),
            "flex2": ((-66, -96), (66, -96)), "fight": ((36, -92), (58, -110)), "stuck1": ((50, -130), (56, -90)),
            "stuck2": ((46, -110), (60, -132)), "sniff": ((30, -80), (40, -86)),
            "shock": ((-50, -134), (56, -138))}.get(pose)
    if arms:
        for (ax, ay), sx in zip(arms, (-30, 30)):
            out.append(limb(sx, -84, ax, ay, RAT, 13, 3.5) + circle(ax, ay, 9, RAT_PINK, OUT, 3))
        if pose in ("flex1", "flex2", "roar"):
            for (ax, ay) in arms:
                out.append(circle(ax * 0.7, ay * 0.95 + 10, 9, RAT, OUT, 3))
    # the head: big round ears, a long snout, buck teeth and a sly face
    for ex, ey in ((hx - 26, hy - 30), (hx + 10, hy - 38)):
        out.append(circle(ex, ey, 22, RAT, OUT, 4) + circle(ex, ey, 13, RAT_PINK, None, 0))
    out.append(path(f"M{hx - 36} {hy + 8} C{hx - 40} {hy - 30} {hx - 10} {hy - 40} {hx + 14} {hy - 30} "
                    f"C{hx + 36} {hy - 20} {hx + 58} {hy - 4} {hx + 62} {hy + 4} C{hx + 56} {hy + 16} {hx + 30} {hy + 30} "
                    f"{hx} {hy + 30} C{hx - 20} {hy + 30} {hx - 34} {hy + 22} {hx - 36} {hy + 8} Z", RAT, OUT, 4))
    out.append(circle(hx + 62, hy + 3, 8, "#ff7a8a", OUT, 3) + circle(hx + 60, hy, 2.5, WHITE, None, 0))
    for k in (-1, 1):
        out.append(line(hx + 48, hy + 6, hx + 78, hy + 6 + k * 10, OUT, 2) + line(hx + 46, hy + 10, hx + 72, hy + 16 + k * 8, OUT, 2))
    face = {"roar": "angry", "fight": "angry", "stuck1": "cross", "stuck2": "cross", "flex1": "laugh", "flex2": "laugh",
            "sniff": "sniff", "shock": "shock"}.get(pose, "sly")
    ex, ey = hx + 14, hy - 8
    if face == "sly":
        out.append(path(f"M{ex - 10} {ey} L{ex + 10} {ey - 2}", None, OUT, 4) + ellipse(ex + 1, ey + 3, 5, 4, "#ffd24a", OUT, 2) +
                   circle(ex + 2, ey + 3, 2, OUT, None, 0))
        out.append(path(f"M{hx + 20} {hy + 18} Q{hx + 36} {hy + 24} {hx + 50} {hy + 12}", None, OUT, 3))
    elif face in ("angry", "cross"):
        out.append(line(ex - 12, ey - 10, ex + 10, ey - 2, OUT, 5) + ellipse(ex, ey + 4, 6, 5, "#ff4f4f", OUT, 2))
        mouth = (f"M{hx + 14} {hy + 14} Q{hx + 34} {hy + 8} {hx + 52} {hy + 12} Q{hx + 40} {hy + 40} {hx + 18} {hy + 30} Z"
                 if face == "angry" else f"M{hx + 18} {hy + 20} q8 -6 16 0 q8 6 16 0")
        out.append(path(mouth, "#c2384a" if face == "angry" else None, OUT, 3))
    elif face == "laugh":
        out.append(path(f"M{ex - 8} {ey + 4} Q{ex} {ey - 8} {ex + 8} {ey + 4}", None, OUT, 4))
        out.append(path(f"M{hx + 14} {hy + 12} Q{hx + 34} {hy + 10} {hx + 52} {hy + 10} Q{hx + 42} {hy + 38} {hx + 18} {hy + 30} Z",
                        "#c2384a", OUT, 3))
    elif face == "sniff":
        out.append(path(f"M{ex - 8} {ey + 2} Q{ex} {ey + 8} {ex + 8} {ey + 2}", None, OUT, 4))
        out.append(path(f"M{hx + 24} {hy + 20} q6 4 12 0", None, OUT, 3))
    elif face == "shock":
        out.append(circle(ex, ey + 2, 9, WHITE, OUT, 3) + circle(ex + 2, ey + 2, 3.5, OUT, None, 0))
        out.append(ellipse(hx + 34, hy + 22, 7, 9, "#c2384a", OUT, 3))
    # buck teeth
    out.append(rect(hx + 38, hy + 12, 7, 11, 2, WHITE, OUT, 2) + rect(hx + 45, hy + 11, 7, 11, 2, WHITE, OUT, 2))
    if pose == "roar":
        out.append(g(_kit_extras("angry", ["anger"]), transform=f"translate({hx - 10} {hy + 180}) scale(0.8)"))
    return "".join(out)


def dog(pose):
    """The dog facing right, feet on y = 0 around x = 0, about 130 long."""
    out = []
    if pose == "sleep":
        out.append(path("M-62 -14 C-80 -20 -84 -34 -74 -40", None, OUT, 11) + path("M-62 -14 C-80 -20 -84 -34 -74 -40", None, DOGC, 5))
        out.append(ellipse(-6, -24, 62, 26, DOGC, OUT, 4) + ellipse(6, -16, 36, 11, CREAM, None, 0))
        out.append(ellipse(-30, -4, 16, 7, DOGC_D, OUT, 3) + ellipse(30, -4, 16, 7, DOGC_D, OUT, 3))
        hx, hy = 54, -24
        out.append(circle(hx, hy, 24, DOGC, OUT, 4) + ellipse(hx + 20, hy + 6, 16, 11, CREAM, OUT, 3) +
                   circle(hx + 34, hy + 2, 5, OUT, None, 0))
        out.append(path(f"M{hx - 16} {hy - 16} C{hx - 34} {hy - 10} {hx - 30} {hy + 18} {hx - 14} {hy + 16} Z", DOGC_D, OUT, 3))
        out.append(path(f"M{hx - 2} {hy - 4} q6 5 12 0", None, OUT, 3))
        out.append(rect(hx - 26, hy + 8, 8, 18, 3, "#e8303c", OUT, 2))
        return "".join(out)
    flee = pose.startswith("flee")
    stretch = pose in ("run1", "flee1")
    out.append(path("M-56 -50 C-76 -60 -86 -80 -80 -96", None, OUT, 11) + path("M-56 -50 C-76 -60 -86 -80 -80 -96", None, DOGC, 5)
               if not flee else path("M-56 -40 C-70 -30 -74 -16 -66 -8", None, OUT, 11) +
               path("M-56 -40 C-70 -30 -74 -16 -66 -8", None, DOGC, 5))
    legs = ((-60, -6), (-28, -2), (34, -4), (62, -12)) if stretch else ((-34, 0), (-18, 0), (10, 0), (26, 0))
    for i, (lx, ly) in enumerate(legs):
        sx = -36 if i < 2 else 30
        out.append(limb(sx, -34, lx, ly, DOGC_D if i % 2 else DOGC, 13, 3.5) + ellipse(lx + 3, ly - 2, 9, 6, CREAM, OUT, 2.5))
    out.append(ellipse(0, -48, 58, 26, DOGC, OUT, 4) + ellipse(8, -36, 34, 10, CREAM, None, 0))
    hx, hy = 60, -74
    out.append(circle(hx, hy, 26, DOGC, OUT, 4) + ellipse(hx + 22, hy + 8, 17, 12, CREAM, OUT, 3) + circle(hx + 36, hy + 2, 6, OUT, None, 0))
    ear = (f"M{hx - 14} {hy - 18} C{hx - 40} {hy - 40} {hx - 50} {hy - 20} {hx - 30} {hy - 6} Z" if not flee else
           f"M{hx - 14} {hy - 16} C{hx - 34} {hy - 6} {hx - 30} {hy + 22} {hx - 14} {hy + 18} Z")
    out.append(path(ear, DOGC_D, OUT, 3))
    out.append(rect(hx - 30, hy + 14, 10, 20, 3, "#e8303c", OUT, 2) if not flee else "")
    if pose == "wake":
        out.append(circle(hx + 6, hy - 6, 7, WHITE, OUT, 2.5) + circle(hx + 7, hy - 6, 3, OUT, None, 0))
        out.append(text(hx + 10, hy - 40, "!", 36, "#e8303c", WHITE, 5))
    elif not flee:
        out.append(line(hx - 2, hy - 16, hx + 14, hy - 10, OUT, 4) + circle(hx + 8, hy - 5, 4, OUT, None, 0))
        out.append(path(f"M{hx + 24} {hy + 18} q6 14 14 6 q-2 -8 -10 -8 Z", "#ff7a8a", OUT, 2.5))
        out.append("".join(line(-90 - i * 10, -70 + i * 22, -126 - i * 10, -70 + i * 22, "#9bb3c8", 5) for i in range(3)))
    else:
        out.append(path(f"M{hx} {hy - 6} q8 8 16 0", None, OUT, 3.5))
        out.append(path(f"M{hx + 8} {hy - 2} C{hx + 4} {hy + 14} {hx + 10} {hy + 24} {hx + 6} {hy + 34}", None, "#7fd0ff", 5))
        out.append(path(f"M{hx + 18} {hy + 18} q6 -6 12 0", None, OUT, 3))
        # a bandage round the head and a bump
        out.append(path(f"M{hx - 22} {hy - 14} L{hx + 20} {hy - 24} L{hx + 22} {hy - 14} L{hx - 20} {hy - 4} Z", WHITE, OUT, 2.5) +
                   path(f"M{hx - 6} {hy - 30} l10 -4 l2 8 l-10 4 Z", WHITE, OUT, 2) + ellipse(hx + 4, hy - 36, 10, 7, "#ff9a8a", OUT, 2.5))
    return "".join(out)


def zzz():
    return (text(0, 0, "Z", 22, "#8fb3e8", WHITE, 4) + text(16, -18, "z", 18, "#8fb3e8", WHITE, 4) +
            text(28, -32, "z", 14, "#8fb3e8", WHITE, 3))


def fight_cloud(i):
    """The dust ball of the dog and the rat fighting, about 170 wide."""
    rnd = random.Random(40 + i)
    out = []
    for dx, dy, r in ((-60, -10, 36), (-24, -40, 44), (24, -44, 42), (62, -14, 36), (30, 18, 36), (-30, 20, 36), (0, -6, 46)):
        out.append(circle(dx + rnd.uniform(-4, 4), dy + rnd.uniform(-4, 4), r, "#f1ebe0", OUT, 4))
    out.append(g(dog("run1"), transform=f"translate({-70 if i else 64} {-6 if i else 30}) rotate({-40 if i else 130}) scale(0.4)"))
    out.append(path(f"M{40 if i else -40} -60 C{70 if i else -76} -90 {60 if i else -60} -110 {90 if i else -96} -116", None, OUT, 9) +
               path(f"M{40 if i else -40} -60 C{70 if i else -76} -90 {60 if i else -60} -110 {90 if i else -96} -116", None, RAT_PINK, 4))
    out.append(circle(58 if i else -60, 34, 10, RAT_PINK, OUT, 3) + circle(-40 if i else 44, -70, 9, CREAM, OUT, 3))
    out.append(star(-50, -70, 12, YELLOW, OUT, 2.5) + star(54, -64, 10, YELLOW, OUT, 2.5) + star(0, 44, 9, YELLOW, OUT, 2.5))
    out.append(text(-4 if i else 6, -10, "砰!" if i else "嗷!", 30, "#e8303c", WHITE, 6))
    return "".join(out)


def wanted():
    """The rat's 'wanted' poster on the wall."""
    return (rect(0, 0, 96, 118, 4, "#fff3c8", OUT, 3) + text(48, 24, "通 缉", 20, "#e8303c", None, 0) +
            g(rat("stand"), transform="translate(48 100) scale(0.36)") + text(48, 112, "悬赏一包薯片", 9, OUT, None, 0) +
            circle(10, 8, 4, RED, OUT, 1.5) + circle(86, 8, 4, RED, OUT, 1.5))


def eyes(blink=False):
    out = []
    for dx in (-14, 14):
        if blink:
            out.append(path(f"M{dx - 8} 0 Q{dx} 4 {dx + 8} 0", None, "#ffd24a", 3))
        else:
            out.append(ellipse(dx, 0, 9, 7, "#ffd24a", "#1a1620", 2) + ellipse(dx + 2, 0, 3, 5, "#1a1620", None, 0))
            out.append(path(f"M{dx - 10} -9 L{dx + 6} -4", None, "#1a1620", 3))
    return "".join(out)


def hole_arch(interior=True):
    """The hole in the skirting board, at the arch's foot."""
    w, h = HOLE_W, HOLE_H
    d = f"M{-w / 2} 0 L{-w / 2} {-h + w / 2} A{w / 2} {w / 2} 0 0 1 {w / 2} {-h + w / 2} L{w / 2} 0 Z"
    out = [path(d, "#1a1620", OUT, 4)]
    out.append(path(f"M{-w / 2 + 10} -4 L{-w / 2 + 10} {-h + w / 2 + 4} A{w / 2 - 10} {w / 2 - 10} 0 0 1 {w / 2 - 10} {-h + w / 2 + 4}",
                    None, "#2c2636", 6))
    # gnaw marks round the edge
    for a in range(200, 345, 24):
        r = math.radians(a)
        x, y = math.cos(r) * (w / 2 + 4), -h + w / 2 + math.sin(r) * (w / 2 + 4)
        out.append(path(f"M{f(x)} {f(y)} l{f(math.cos(r) * 8)} {f(math.sin(r) * 8)}", None, "#7a4a2a", 3))
    return "".join(out)


def brick_wall_patch():
    """Where each brick of the new wall lies (its middle), relative to the hole's foot, bottom row first."""
    out = []
    rows = 6
    for r in range(rows):
        y = -9 - r * 17
        off = 0 if r % 2 == 0 else 17
        for c in range(4):
            x = -60 + off + c * 34 - (17 if r % 2 else 0)
            if abs(x) > 62:
                continue
            out.append((x, y))
    return out


def cracks(n):
    """Cracks across the new wall, more of them as n grows."""
    segs = ["M-30 -96 L-10 -70 L-20 -50 L6 -30", "M30 -90 L12 -66 L24 -44", "M-50 -40 L-24 -30 L-30 -10",
            "M40 -30 L18 -20 L30 -4"]
    return "".join(path(d, None, OUT, 4) for d in segs[:n])


def bubble():
    """The goddess's speech bubble: 236 x 78 with its tail down to her head."""
    return (path("M14 0 L222 0 Q236 0 236 14 L236 60 Q236 74 222 74 L150 74 L132 104 L124 74 L14 74 Q0 74 0 60 L0 14 Q0 0 14 0 Z",
                 WHITE, OUT, 4) +
            text(118, 32, "好大一只老鼠！", 22, OUT, None, 0) + text(118, 60, "快把它抓住！", 20, "#e8303c", None, 0))


def boom(word="轰!"):
    return burst(0, 0, 56, YELLOW, 12, 0.6, OUT, 4) + text(0, 12, word, 34, "#e8303c", WHITE, 5)


def word(s, size=24, fill=WHITE):
    return text(0, 0, s, size, fill, OUT, 6)


def trophy_collar():
    return ellipse(0, 0, 18, 6, "none", "#e8303c", 5) + circle(0, 6, 5, YELLOW, OUT, 2)


# ---------------------------------------------------------------- scenery
def room(defs):
    out = []
    rnd = random.Random(19)
    out.append(rect(BG_L, 0, BG_R - BG_L, WALL_BASE, 0, WALL, None, 0))
    for x in range(BG_L, BG_R, 44):
        out.append(rect(x, 0, 18, WALL_BASE, 0, WALL_D, None, 0, 'opacity="0.55"'))
    for _ in range(70):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(20, WALL_BASE - 40)
        out.append(g(heart(0, 0, 5, "#f2b8a0", None, 0), transform=f"translate({f(x)} {f(y)})", extra='opacity="0.5"'))
    out.append(rect(BG_L, 0, BG_R - BG_L, 16, 0, "#e8c08a", OUT, 3))
    # the window with the night outside
    out.append(rect(296, 36, 140, 120, 6, "#fff6e3", OUT, 4) + rect(306, 46, 120, 100, 3, "#2f3a6b", OUT, 3))
    out.append(circle(396, 74, 16, "#fff2a8", OUT, 2.5) + circle(404, 68, 13, "#2f3a6b", None, 0))
    out.append(star(330, 70, 5, "#fff2a8", None, 0) + star(360, 110, 4, "#fff2a8", None, 0) + star(410, 124, 4, "#fff2a8", None, 0))
    out.append(line(366, 46, 366, 146, "#fff6e3", 5) + line(306, 96, 426, 96, "#fff6e3", 5))
    out.append(path("M288 30 Q310 90 292 164 L280 164 L280 30 Z", "#ff8fb8", OUT, 3) +
               path("M444 30 Q422 90 440 164 L452 164 L452 30 Z", "#ff8fb8", OUT, 3) + rect(272, 24, 188, 10, 4, "#a86a3c", OUT, 3))
    out.append(g(wanted(), transform="translate(176 40) rotate(-4)"))
    # the clock over the fridge
    out.append(circle(525, 74, 30, WHITE, OUT, 4) + line(525, 74, 525, 56, OUT, 4) + line(525, 74, 538, 80, OUT, 3) +
               circle(525, 74, 3, OUT, None, 0))
    # left: a door, a bookcase, a lamp and the sofa
    out.append(rect(-660, 90, 150, 342, 6, "#c98a5a", OUT, 4) + rect(-644, 110, 118, 130, 4, "#d9a06a", OUT, 3) +
               rect(-644, 260, 118, 150, 4, "#d9a06a", OUT, 3) + circle(-530, 270, 7, YELLOW, OUT, 2.5))
    out.append(rect(-470, 120, 150, 312, 4, "#a86a3c", OUT, 4))
    for sy in (190, 260, 330, 400):
        out.append(rect(-462, sy, 134, 8, 2, "#8a5030", OUT, 2))
        x = -458
        while x < -336:
            w = rnd.choice((10, 12, 14))
            out.append(rect(x, sy - rnd.randint(40, 56), w, 56, 2, rnd.choice(["#4aa8ff", "#ff5d6c", "#7ed56f", "#ffd24a", "#a98bf5"]),
                            OUT, 2))
            x += w + 2
    out.append(rect(-300, 150, 8, 240, 3, "#5a6b80", OUT, 2.5) + path("M-326 152 L-266 152 L-280 110 L-312 110 Z", "#ffe7b0", OUT, 3))
    out.append(rect(-250, 330, 230, 120, 30, "#7aa8e8", OUT, 4) + rect(-270, 360, 40, 110, 16, "#6a96d6", OUT, 4) +
               rect(-40, 360, 40, 110, 16, "#6a96d6", OUT, 4) + rect(-236, 390, 202, 60, 14, "#8ab8f0", OUT, 4) +
               rect(-200, 350, 50, 40, 10, "#ffd24a", OUT, 3))
    # right: the kitchen counter, the cupboards and a stove
    out.append(rect(640, 60, 600, 110, 6, "#ffe7b0", OUT, 4))
    for x in range(650, 1240, 98):
        out.append(rect(x, 68, 88, 94, 4, "#fff3cf", OUT, 3) + circle(x + 78, 115, 4, "#a86a3c", OUT, 2))
    out.append(rect(630, 300, 620, 24, 4, "#e6e0d6", OUT, 4) + rect(640, 324, 600, 130, 4, "#ffd8a8", OUT, 4))
    for x in range(650, 1240, 98):
        out.append(rect(x, 334, 88, 110, 4, "#ffe2bf", OUT, 3) + rect(x + 34, 346, 20, 6, 3, "#a86a3c", OUT, 2))
    out.append(rect(860, 270, 120, 30, 4, "#5a6b80", OUT, 3) + ellipse(890, 270, 22, 5, "#3b3f4a", OUT, 2) +
               ellipse(950, 270, 22, 5, "#3b3f4a", OUT, 2))
    out.append(path("M1070 270 L1080 232 L1130 232 L1140 270 Z", "#ff5d6c", OUT, 3) + rect(1100, 222, 10, 12, 3, OUT, None, 0))
    out.append(rect(720, 260, 40, 40, 6, "#7ed56f", OUT, 3) + circle(740, 240, 22, "#5cc46a", OUT, 3))
    out.append(rect(1180, 190, 90, 100, 6, "#fff6e3", OUT, 4) + rect(1188, 198, 74, 84, 3, "#2f3a6b", OUT, 3))
    # skirting and floor
    out.append(rect(BG_L, WALL_BASE - 20, BG_R - BG_L, 20, 0, SKIRT, OUT, 3))
    out.append(rect(BG_L, WALL_BASE, BG_R - BG_L, BG_H - WALL_BASE, 0, FLOOR, OUT, 3))
    for k, y in enumerate(range(WALL_BASE + 34, BG_H, 40)):
        out.append(line(BG_L, y, BG_R, y, FLOOR_D, 3))
        off = (k % 3) * 70
        for x in range(BG_L + off, BG_R, 210):
            out.append(line(x, y - 40 + (6 if y == WALL_BASE + 34 else 0), x, y, FLOOR_D, 2.5))
    out.append(ellipse(300, 700, 250, 64, "#f7c6d6", OUT, 4) + ellipse(300, 700, 210, 46, "none", "#f09bb8", 4))
    # the rat's trail: crumbs, a gnawed cheese and little footprints
    out.append(path("M-40 474 L-4 452 L6 478 Z", "#ffd24a", OUT, 3) + circle(-8, 470, 4, "#e0a92a", None, 0) +
               path("M2 462 a6 6 0 0 1 0 10", None, OUT, 3))
    for i in range(6):
        x, y = 96 + i * 22, 476 + i * 18 + (6 if i % 2 else 0)
        out.append(ellipse(x, y, 4, 3, "#8a5a34", None, 0, 'opacity="0.6"') + ellipse(x + 6, y + 4, 3, 2, "#8a5a34", None, 0, 'opacity="0.6"'))
    for x, y in ((420, 470), (150, 640), (520, 620)):
        out.append(path(f"M{x} {y} l6 -3 l2 6 l-6 2 Z", "#f2c14e", OUT, 1.5))
    return "".join(out)


# ---------------------------------------------------------------- clip helpers
def kit(name):
    """A picture swapped in by a key; the key keeps the layer's place."""
    return {"symbol": f"img_{name}"}


def k(frame, img=None, **kw):
    key = {"frame": frame}
    if img is not None:
        key["child"] = kit(img)
    key.update(kw)
    return key


def breathe(start, img, length=40, **fixed):
    sy = fixed.pop("scaleY", S)
    return [k(start, img, scaleY=sy, tween="easeInOutSine", **fixed), k(start + length // 2, scaleY=sy * 1.025, tween="easeInOutSine"),
            k(start + length - 1, scaleY=sy)]


def alternate(start, length, a, b, every, **fixed):
    keys = []
    for i, fr in enumerate(range(start, start + length, every)):
        keys.append(k(fr, a if i % 2 == 0 else b, **fixed))
    return keys


def walk(start, end, frm, to, imgs, sx, sy, step=6, bob=5):
    keys = []
    n = (end - start) // step
    for i in range(n + 1):
        fr = start + i * step
        t = (fr - start) / (end - start)
        keys.append(k(fr, imgs[i % len(imgs)], x=round(frm[0] + (to[0] - frm[0]) * t, 2),
                      y=round(frm[1] + (to[1] - frm[1]) * t - (bob if i % 2 else 0), 2), scaleX=sx, scaleY=sy, rotation=0, alpha=1))
    return keys


def floating(keys, start, length, img, x0, y0, dx, dy, every=20, s=1.0):
    for fr in range(start, start + length - every + 1, every):
        keys += [k(fr, img, x=x0, y=y0, scale=s * 0.6, alpha=1, tween="easeOutSine"),
                 k(fr + every - 1, x=x0 + dx, y=y0 - dy, scale=s, alpha=0)]
    return keys


# ---------------------------------------------------------------- the hero
# Labels (first frames, from 0); the class names frames 70 (walk) and 170 (eat)
# counted from 1, and stops at index 104 inside "chan".
TB = {"daiji": 0, "walk": 30, "chan": 100, "eat": 140, "scare": 200, "scare2": 240, "xiao": 280}
TB_FRAMES = 320


def tumbo_clip():
    home = in_tumbo(*HERO)
    pick = in_tumbo(*PICK)
    brick_at = in_tumbo(*BRICKING)
    L = dict(scaleX=-S, scaleY=S)
    body = breathe(0, "heroNormal", length=30, x=home[0], y=home[1], **L)
    # walk: to the shovel, takes it up at frame index 69, on to the hole
    body += walk(30, 66, home, pick, ["heroWalk", "heroNormal"], -S, S, step=6)
    body += [k(67, "heroBend", x=pick[0], y=pick[1], rotation=0, **L)]
    body += walk(70, 99, pick, brick_at, ["heroCarry", "heroCarry2"], -S, S, step=5)
    # chan: mortar and bricks, the shovel raised (index 104) and slapped down
    body += [k(100, "heroTrowelUp", x=brick_at[0], y=brick_at[1], rotation=0, **L), k(114),
             k(115, "heroTrowelDown", x=brick_at[0], y=brick_at[1], **L), k(129), k(130, "heroTrowelUp", **L), k(139)]
    # eat: the bag open, a handful to the mouth and munching (frame index 169 is a bite)
    body += [k(140, "heroEat2", x=home[0], y=home[1], rotation=0, **L), k(156, "heroEat1", **L),
             k(166, "heroEat2", **L), k(176, "heroEat1", **L), k(186, "heroEat2", **L), k(199)]
    # scare: beside the broken wall; scare2: at home
    body += [k(200, "heroScared", x=brick_at[0], y=brick_at[1], rotation=0, **L), k(239)]
    body += [k(240, "heroScared", x=home[0], y=home[1], rotation=0, **L), k(279)]
    # xiao: laughing and bouncing
    for i, fr in enumerate(range(280, 320, 10)):
        body += [k(fr, "heroLaugh" if i % 2 == 0 else "heroHappy", x=home[0], y=home[1], rotation=0, tween="easeOutSine", **L),
                 k(fr + 5, y=home[1] - 12, tween="easeInSine")]
    body.append(k(319, y=home[1]))
    return {"labels": TB, "frameCount": TB_FRAMES, "layers": [{"name": "body", "keys": body}]}


def girl_clip():
    m = dict(scaleX=-S, scaleY=S)
    r = dict(scaleX=S, scaleY=S)
    body = breathe(0, "girlFret", x=0, y=0, **m)
    for i, fr in enumerate(range(40, 80, 10)):
        body += [k(fr, "girlHappy" if i % 2 == 0 else "girlJump", x=0, y=0, tween="easeOutSine", **r), k(fr + 5, y=-10, tween="easeInSine")]
    body.append(k(79, y=0))
    # da: she stomps over to the hero and slaps him
    to = (HERO[0] - 78 - GIRL[0], HERO[1] + 8 - GIRL[1])
    body += walk(80, 118, (0, 0), to, ["girlStomp", "girlWalk"], S, S, step=6, bob=6)
    body += [k(119, "girlSlap", x=to[0], y=to[1], rotation=0, **r), k(139)]
    body += [k(140, "girlScared", x=0, y=0, rotation=0, **r), k(159)]
    return {"labels": {"daiji": 0, "xiao": 40, "da": 80, "scare": 140}, "frameCount": 160,
            "layers": [{"name": "body", "keys": body}]}


# ---------------------------------------------------------------- the dog
DG = {"daiji": 0, "run": 30}
DG_FRAMES = 186


def dog_clip():
    at_hole = (HOLE[0] + 50 - DOG[0], HOLE[1] + 36 - DOG[1])
    body = [k(0, "dogSleep", x=0, y=0, scaleX=1, scaleY=1, tween="easeInOutSine"), k(15, scaleY=1.05, tween="easeInOutSine"),
            k(29, scaleY=1)]

    def named(fr, sym, **kw):
        """The running body is the clip's child named "dog"."""
        return {"frame": fr, "child": {"symbol": sym, "name": "dog"}, **kw}
    body += [k(30, "dogWake", x=0, y=0, scaleX=1, scaleY=1, tween="easeOutSine"), k(34, y=-14, tween="easeInSine"), k(37, y=0)]
    n = 6
    for i in range(n):
        fr = 38 + i * 6
        t = (fr - 38) / 32
        pos = dict(x=round(at_hole[0] * t, 1), y=round(at_hole[1] * t - (8 if i % 2 else 0), 1), scaleX=1 - 0.15 * t,
                   scaleY=1 - 0.15 * t)
        body.append(named(fr, "img_dogRun1", **pos) if i % 2 == 0 else k(fr, "dogRun2", **pos))
    # from the fight on the same body stays at the hole, under the dust (the class hides it)
    body += [named(70, "img_dogRun1", x=at_hole[0], y=at_hole[1], scaleX=0.85, scaleY=0.85), k(185)]
    zz = [k(0, "zzz", x=40, y=-70, scale=0.6, alpha=1, tween="easeOutSine"), k(29, x=56, y=-100, scale=1, alpha=0.2),
          k(30, empty=True)]
    cloud = [k(0, empty=True)]
    cx, cy = at_hole[0] - 6, at_hole[1] - 40
    for i, fr in enumerate(range(74, 126, 4)):
        cloud.append(k(fr, "cloud0" if i % 2 == 0 else "cloud1", x=cx + (6 if i % 2 else -6), y=cy - (4 if i % 3 else 0),
                       scale=0.9 if i == 0 else 1.0))
    cloud.append(k(126, empty=True))
    flee = [k(0, empty=True)]
    frm, to = (at_hole[0] - 10, at_hole[1] + 10), (-300, -40)
    for i, fr in enumerate(range(126, 184, 5)):
        t = (fr - 126) / 57
        flee.append(k(fr, "dogFlee1" if i % 2 == 0 else "dogFlee2", x=round(frm[0] + (to[0] - frm[0]) * t, 1),
                      y=round(frm[1] + (to[1] - frm[1]) * t - (6 if i % 2 else 0), 1), scaleX=-0.9 - 0.1 * t, scaleY=0.9 + 0.1 * t,
                      alpha=1 if fr < 168 else 0.4))
    flee.append(k(185, alpha=0))
    return {"labels": DG, "frameCount": DG_FRAMES,
            "layers": [{"name": "body", "keys": body}, {"name": "zzz", "keys": zz}, {"name": "cloud", "keys": cloud},
                       {"name": "flee", "keys": flee}]}


# ---------------------------------------------------------------- the hole and the rat
HL = {"normal": 0, "man": 1, "walk": 241, "win": 301}
HL_FRAMES = 361


def hole_clip():
    layers = [{"name": "arch", "keys": [k(0, "holeArch", x=0, y=0)]}]
    # man: the new wall goes up brick by brick (done by index 118), cracks from 150, bursts at 184
    patch = brick_wall_patch()
    for i, (bx, by) in enumerate(patch):
        fr = 4 + round(i * 108 / len(patch))
        layers.append({"name": f"brick{i}", "keys": [k(0, empty=True), k(fr, "brick", x=bx, y=by - 14, tween="easeOutBack"),
                                                    k(fr + 5, y=by), k(150, x=bx, y=by), k(160, x=bx + 2),
                                                    k(166, x=bx - 2), k(172, x=bx + 2), k(178, x=bx - 2), k(183, x=bx),
                                                    k(184, empty=True)]})
    layers.append({"name": "cracks", "keys": [k(0, empty=True), k(150, "crack1", x=0, y=0), k(164, "crack2"), k(174, "crack3"),
                                              k(184, empty=True)]})
    knock = [k(0, empty=True)]
    for fr in (152, 166, 176):
        knock += [k(fr, "knock", x=62, y=-110, scale=0.5, alpha=1, tween="easeOutBack"), k(fr + 8, scale=1), k(fr + 9, empty=True)]
    layers.append({"name": "knock", "keys": knock})
    ratk = [k(0, empty=True)]
    ratk += [k(184, "ratRoar", x=10, y=14, scaleX=0.7, scaleY=0.7, tween="easeOutBack"), k(194, scaleX=1.05, scaleY=1.05)]
    for i, fr in enumerate(range(200, 240, 8)):
        ratk.append(k(fr, x=10 + (3 if i % 2 else -3), y=14 - (4 if i % 2 else 0)))
    ratk.append(k(240, x=10, y=14))
    # walk: out of the hole on all fours, then up on its hind legs to meet the dog
    ratk += [k(241, "ratWalk1", x=0, y=-6, scaleX=0.5, scaleY=0.5, tween="easeOutSine"), k(252, "ratWalk2", x=20, y=10, scaleX=0.75,
                                                                                            scaleY=0.75),
             k(262, "ratWalk1", x=36, y=18, scaleX=0.85, scaleY=0.85), k(272, "ratFight", x=40, y=24, scaleX=0.9, scaleY=0.9),
             k(280, x=44, y=20), k(288, x=40, y=24), k(296, x=44, y=20), k(300, x=40, y=24)]
    # win: on guard in front of the hole, flexing and laughing
    for i, fr in enumerate(range(301, 361, 10)):
        ratk.append(k(fr, "ratFlex1" if i % 2 == 0 else "ratFlex2", x=34, y=22, scaleX=0.95, scaleY=0.95))
    ratk.append(k(360))
    layers.append({"name": "rat", "keys": ratk})
    flying = []
    rnd = random.Random(7)
    for i in range(7):
        a = math.radians(-160 + i * 24)
        d = rnd.uniform(120, 200)
        ex, ey = math.cos(a) * d, min(46, math.sin(a) * d * 0.5 + 60)
        flying.append({"name": f"fly{i}", "keys": [k(0, empty=True), k(184, "brick", x=0, y=-46, rotation=0, tween="easeOutSine"),
                                                   k(194, x=round(ex * 0.7, 1), y=round(-90 + rnd.uniform(-30, 10), 1),
                                                     rotation=rnd.choice((-1, 1)) * 200, tween="easeInSine"),
                                                   k(204, x=round(ex, 1), y=round(ey, 1), rotation=rnd.choice((-1, 1)) * 380), k(240),
                                                   k(241, empty=True)]})
    layers += flying
    layers.append({"name": "boom", "keys": [k(0, empty=True), k(184, "boom", x=0, y=-50, scale=0.4, tween="easeOutBack"),
                                            k(192, scale=1.2), k(206, alpha=1), k(214, alpha=0), k(215, empty=True)]})
    layers.append({"name": "roar", "keys": [k(0, empty=True), k(206, "roarWord", x=96, y=-150, scale=0.6, alpha=1, tween="easeOutBack"),
                                            k(214, scale=1.1), k(240), k(241, empty=True)]})
    win_fx = [k(0, empty=True), k(301, "collar", x=92, y=30, rotation=-10), k(360)]
    layers.append({"name": "collar", "keys": win_fx})
    laugh = [k(0, empty=True)]
    floating(laugh, 301, 60, "squeak", 90, -120, 20, 40, every=20)
    layers.append({"name": "laugh", "keys": laugh})
    return {"labels": HL, "frameCount": HL_FRAMES, "layers": layers}


def eye_clip():
    keys = [k(0, "eyes", x=-6, y=0, tween="easeInOutSine"), k(30, x=6, tween="easeInOutSine"), k(59, x=-6),
            k(60, "eyesBlink"), k(65, "eyes", x=-6), k(89)]
    glint = [k(0, "glint", x=-22, y=-8, scale=0.3, alpha=0.2, tween="easeInOutSine"), k(20, scale=1, alpha=1, tween="easeInOutSine"),
             k(40, scale=0.3, alpha=0.2), k(89)]
    return {"labels": {"daiji": 0}, "frameCount": 90, "layers": [{"name": "eyes", "keys": keys}, {"name": "glint", "keys": glint}]}


# ---------------------------------------------------------------- the bottle trap
PZ = {"normal": 0, "win": 1, "betraped": 151}
PZ_FRAMES = 191


def pingzi_clip():
    back = [k(0, "bottleBack", x=0, y=0)]
    bait = [k(0, empty=True), k(1, "crispsSmall", x=10, y=10, scale=0.3, rotation=-20, tween="easeOutBack"), k(10, scale=1.2),
            k(150), k(151, "crispsSmall", x=24, y=14, rotation=-30, scale=1.1), k(190)]
    hole_at = (HOLE[0] - BOTTLE[0], HOLE[1] - BOTTLE[1])
    ratk = [k(0, empty=True), k(10, "ratSniff", x=hole_at[0] + 10, y=hole_at[1] + 4, scaleX=0.45, scaleY=0.45, tween="easeOutSine"),
            k(30, x=hole_at[0] + 24, y=hole_at[1] + 14, scaleX=0.6, scaleY=0.6)]
    ratk += walk(40, 96, (hole_at[0] + 30, hole_at[1] + 20), (-150, 36), ["ratWalk1", "ratWalk2"], 0.62, 0.62, step=5, bob=3)
    ratk += walk(100, 124, (-140, 34), (30, 36), ["ratWalk1", "ratWalk2"], 0.55, 0.55, step=4, bob=2)
    ratk += [k(126, "ratShock", x=40, y=44, scaleX=-0.5, scaleY=0.5, rotation=0), k(150)]
    for i, fr in enumerate(range(151, 191, 10)):
        ratk.append(k(fr, "ratStuck1" if i % 2 == 0 else "ratStuck2", x=-30, y=44, scaleX=-0.52, scaleY=0.52, rotation=0))
    ratk.append(k(190))
    front = [k(0, "bottleOpen", x=0, y=0), k(128, "bottleShut"), k(190)]
    fx = [k(0, empty=True), k(12, "sniffWord", x=hole_at[0] + 70, y=hole_at[1] - 40, scale=0.6, alpha=1, tween="easeOutSine"),
          k(36, scale=1, alpha=1), k(40, alpha=0), k(41, empty=True),
          k(128, "snapWord", x=-150, y=-70, scale=0.5, alpha=1, tween="easeOutBack"), k(136, scale=1.1), k(150),
          k(151, empty=True)]
    fx2 = [k(0, empty=True)]
    floating(fx2, 151, 40, "squeakAngry", 20, -70, 20, 40, every=20)
    return {"labels": PZ, "frameCount": PZ_FRAMES,
            "layers": [{"name": "back", "keys": back}, {"name": "bait", "keys": bait}, {"name": "rat", "keys": ratk},
                       {"name": "front", "keys": front}, {"name": "fx", "keys": fx}, {"name": "fx2", "keys": fx2}]}


def still(img):
    return {"frameCount": 1, "layers": [{"name": "pic", "keys": [k(0, img)]}]}


def fridge_clip():
    return {"loop": False, "labels": {"normal": 0, "open": 1}, "frameCount": 2,
            "layers": [{"name": "fridge", "keys": [k(0, "fridgeShut"), k(1, "fridgeOpen")]}]}


def bg_clip():
    def layer(name, sym, x, y, **kw):
        return {"name": name, "child": child(sym, x, y, name=name, **kw), "keys": [{"frame": 0}]}
    return {"frameCount": 1, "layers": [
        {"name": "room", "child": {"texture": "tex_room", "x": BG_L, "y": 0, "name": "", "touchable": False},
         "keys": [{"frame": 0}]},
        layer("hole", "mc_hole", *HOLE),
        layer("eye", "mc_eye", *EYE),
        layer("tong", "img_tong", *TONG),
        layer("chanzi", "img_chanzi", *CHANZI),
        layer("bingxiang", "mc_bingxiang", *FRIDGE),
        layer("tumbo", "mc_tumbo", *TUMBO),
        layer("girl", "mc_girl", *GIRL),
        layer("pingzi", "mc_pingzi", *BOTTLE),
        layer("dog", "mc_dog", *DOG),
        layer("box", "img_box", *BOX),
        layer("shupian", "mc_shupian", *CHIPS),
    ]}


# ---------------------------------------------------------------- figures
def with_shovel(pose, angle, flip=False):
    p = P[pose]
    hand = p["rh"]
    tilt = p.get("tilt", 0)
    held = shovel_held(angle, hand)
    held = g(held, transform=f"rotate({tilt} 0 -72)") if tilt else held
    return g([chars.char("hero", pose), held, g(circle(hand[0], hand[1], 9, SKIN, OUT, 3.5),
                                                 transform=f"rotate({tilt} 0 -72)" if tilt else None)])


def with_bag(pose):
    p = P[pose]
    hx, hy = p["lh"]
    bag = g(crisps(), transform=f"translate({hx + 4} {hy - 10}) scale(0.9)")
    return g([chars.char("hero", pose), bag, circle(hx, hy, 9, SKIN, OUT, 3.5)])


def hero_figures():
    return {
        "heroNormal": chars.char("hero", "normal"),
        "heroWalk": chars.char("hero", "walk"),
        "heroBend": with_shovel("trowelDown", 200),
        "heroCarry": with_shovel("carry", 150),
        "heroCarry2": with_shovel("carry2", 150),
        "heroTrowelUp": with_shovel("trowelUp", 130),
        "heroTrowelDown": with_shovel("trowelDown", 230),
        "heroEat1": with_bag("eat1"),
        "heroEat2": with_bag("eat2"),
        "heroScared": chars.char("hero", "scared"),
        "heroLaugh": chars.char("hero", "laugh"),
        "heroHappy": chars.char("hero", "happy"),
    }


def girl_figures():
    return {
        "girlFret": chars.char("goddess", "fret"),
        "girlHappy": chars.char("goddess", "happy"),
        "girlJump": chars.char("goddess", "jump"),
        "girlStomp": chars.char("goddess", "stomp"),
        "girlWalk": chars.char("goddess", "walk"),
        "girlSlap": chars.char("goddess", "slapG"),
        "girlScared": chars.char("goddess", "scared"),
    }


FIG_BOX = (-200, -360, 220, 40)


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = room(defs)
    sh.defs.extend(defs)
    sh.texture("tex_room", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, BG_H, resolution=2 / 3)

    for name, markup in list(hero_figures().items()) + list(girl_figures().items()):
        sh.image(f"img_{name}", markup, FIG_BOX)
    for pose in ("walk1", "walk2", "sniff", "roar", "fight", "flex1", "flex2", "stuck1", "stuck2", "shock"):
        sh.image(f"img_rat{pose[0].upper()}{pose[1:]}", rat(pose), (-180, -220, 160, 30))
    for name, pose in (("dogSleep", "sleep"), ("dogWake", "wake"), ("dogRun1", "run1"), ("dogRun2", "run2"),
                       ("dogFlee1", "flee1"), ("dogFlee2", "flee2")):
        sh.image(f"img_{name}", dog(pose), (-150, -150, 120, 20))
    sh.image("img_zzz", zzz(), (-16, -50, 50, 10))
    sh.image("img_cloud0", fight_cloud(0), (-110, -140, 110, 70))
    sh.image("img_cloud1", fight_cloud(1), (-110, -140, 110, 70))
    sh.image("img_holeArch", hole_arch(), (-64, -106, 64, 4))
    sh.image("img_eyes", eyes(), (-26, -14, 26, 10))
    sh.image("img_eyesBlink", eyes(True), (-26, -6, 26, 6))
    sh.image("img_glint", star(0, 0, 8, WHITE, None, 0, 4, 0.3), (-9, -9, 9, 9))
    sh.image("img_brick", brick(), (-19, -11, 19, 11))
    for n in (1, 2, 3):
        sh.image(f"img_crack{n}", cracks(n + (1 if n == 3 else 0)), (-56, -100, 46, 2))
    sh.image("img_knock", word("咚!", 22), (-30, -24, 30, 8))
    sh.image("img_boom", boom(), (-60, -60, 60, 60))
    sh.image("img_roarWord", word("吱——!", 30, "#e8303c"), (-60, -30, 70, 10))
    sh.image("img_squeak", word("吱吱~", 20, YELLOW), (-40, -22, 40, 8))
    sh.image("img_squeakAngry", word("吱!吱!", 26, "#ff5d6c"), (-50, -26, 50, 10))
    sh.image("img_sniffWord", word("嗅嗅~香!", 20, YELLOW), (-56, -22, 56, 8))
    sh.image("img_snapWord", word("啪!", 30, "#e8303c"), (-30, -30, 30, 10))
    sh.image("img_collar", trophy_collar(), (-24, -10, 24, 14))
    sh.image("img_tong", bucket(), (-66, -104, 44, 12))
    sh.image("img_chanzi", shovel(), (-20, -170, 20, 6))
    sh.image("img_fridgeShut", fridge(False), (-4, -FRIDGE_H - 4, FRIDGE_W + 14, 12))
    sh.image("img_fridgeOpen", fridge(True), (-4, -FRIDGE_H - 4, FRIDGE_W + 54, 12))
    sh.image("img_chips", crisps(), (-32, -40, 32, 40))
    sh.image("img_crispsSmall", g(crisps(), transform="scale(0.6)"), (-20, -24, 20, 24))
    sh.image("img_bottleBack", bottle_back(), (-136, -56, 136, 68))
    sh.image("img_bottleOpen", bottle_front(True), (-156, -94, 124, 56))
    sh.image("img_bottleShut", bottle_front(False), (-156, -40, 124, 56))
    sh.image("img_box", bubble(), (-3, -3, 240, 108))

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": tumbo_clip(), "mc_girl": girl_clip(), "mc_dog": dog_clip(), "mc_hole": hole_clip(),
                    "mc_eye": eye_clip(), "mc_pingzi": pingzi_clip(), "mc_bingxiang": fridge_clip(),
                    "mc_shupian": still("chips"), "mc_bg": bg_clip()})
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def put(markup, x, y, sx=1.0, sy=None, extra=""):
    sy = abs(sx) if sy is None else sy
    return g(markup, transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(sy)})", extra=extra)


def mini(state):
    """The scene for the page: "start", "drag", "win", "bricks", "dog" or "greedy"."""
    out = ['<use href="#msRoom"/>', put(hole_arch(), *HOLE)]
    if state in ("start", "drag", "greedy"):
        out.append(put(eyes(), *EYE))
    out.append(put(bucket(), *TONG))
    if state != "bricks":
        out.append(put(shovel(), *CHANZI))
    out.append(put(fridge(state in ("drag", "win", "greedy")), *FRIDGE))
    hero_pose = {"win": "heroLaugh", "bricks": "heroScared", "dog": "heroScared", "greedy": "heroEat1"}.get(state, "heroNormal")
    figs = dict(hero_figures(), **girl_figures())
    if state == "bricks":
        out.append(put(figs["heroScared"], BRICKING[0] + 50, BRICKING[1] + 50, -S, S))
    else:
        out.append(put(figs[hero_pose], *HERO, -S, S))
    girl = {"win": "girlHappy", "bricks": "girlScared", "dog": "girlScared", "greedy": "girlStomp"}.get(state, "girlFret")
    out.append(put(figs[girl], *GIRL, S if state in ("win", "bricks", "dog", "greedy") else -S, S))
    if state == "dog":
        out.append(put(fight_cloud(1), HOLE[0] + 44, HOLE[1] - 4))
    else:
        out.append(put(dog("sleep"), *DOG))
    bottle = bottle_back()
    if state == "win":
        bottle += put(g(crisps(), transform="scale(0.6)"), 24, 14, 1.1) + put(rat("stuck1"), -30, 44, -0.52, 0.52)
    bottle += bottle_front(state != "win")
    out.append(put(bottle, *BOTTLE))
    if state == "bricks":
        out.append(put(rat("roar"), HOLE[0] + 10, HOLE[1] + 14, 1.05) + put(boom(), HOLE[0], HOLE[1] - 50, 0.8))
        for dx, dy, r in ((-70, 30, 30), (60, 40, -50), (100, 10, 20), (-40, 60, 80)):
            out.append(g(brick(), transform=f"translate({HOLE[0] + dx} {HOLE[1] + dy}) rotate({r})"))
    if state in ("start", "drag", "greedy"):
        out.append(put(bubble(), *BOX))
    if state == "drag":
        x0, y0 = CHIPS
        x1, y1 = BOTTLE[0] - 10, BOTTLE[1] - 6
        out.append(put(crisps(), *CHIPS))
        out.append(path(f"M{x0 - 20} {y0 + 30} Q{(x0 + x1) / 2 + 60} {y0 + 150} {x1 + 20} {y1 - 20}", None, RED, 7,
                        'stroke-dasharray="14 10"') + put(crisps(), x1, y1, 0.8, extra='opacity="0.8"') + circle(x1, y1, 10, RED, OUT, 3))
    return "".join(out)


def picture(state, label, top=150, height=620):
    return (f'<svg viewBox="0 {top} 605 {height}" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="0" y="{top}" width="605" height="{height}"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = """
  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --wall: #f7dcae; }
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
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--wall); }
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
<title>第19关 老鼠 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 19 关</div>
    <h1>老鼠</h1>
    <p class="task">任务：抓住墙洞里那只又大又精的老鼠</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清房间</h2>
    <p>墙角的<b>老鼠洞</b>里有一双眼睛在发光。洞边放着一桶水泥和一把铁锹，右边是<b>冰箱</b>，
      小狗在地毯上睡觉，地上还躺着一个<b>超级捕鼠瓶</b>：瓶口的小门用木棍撑着，只进不出。</p>
    {picture("start", "房间全景：老鼠洞、水泥桶和铁锹、冰箱、女神和主角、睡觉的小狗和捕鼠瓶")}
  </div>

  <div class="card">
    <h2><span>2</span>从冰箱里拿诱饵</h2>
    <p>点一下<b>冰箱</b>，门开了，架子上有一包<b>薯片</b>。按住薯片，把它拖到地上的<b>捕鼠瓶</b>上松手。
      放在别处的话，薯片会马上回到冰箱里，可以再拖。</p>
    {picture("drag", "打开冰箱，把薯片拖到捕鼠瓶上")}
  </div>

  <div class="card">
    <h2><span>3</span>馋鼠进瓶</h2>
    <p>老鼠闻到薯片的香味，偷偷溜出洞口，一头钻进瓶子里，瓶口的小门“啪”地关上：抓住啦！</p>
    {picture("win", "老鼠钻进瓶子被关住，主角和女神开心大笑")}
    <div class="tip">再精明的老鼠，见了薯片也犯傻。</div>
  </div>

  <div class="card">
    <h2><span>4</span>这些千万别做</h2>
    <div class="pair">
      <div>{picture("bricks", "点水泥桶或铁锹：主角把洞封上，老鼠破墙而出", 300, 340)}<b class="no">点水泥桶或铁锹</b>：主角把洞口砌死，老鼠一拳就把新墙砸穿了。</div>
      <div>{picture("dog", "点小狗：小狗冲向老鼠洞，被老鼠打跑", 300, 340)}<b class="no">点小狗</b>：狗拿耗子，多管闲事，被老鼠揍得哇哇叫。</div>
    </div>
    <p>{picture("greedy", "把薯片拖到主角身上：主角自己吃了起来", 300, 340)}<b class="no">把薯片给主角</b>：他自己吃得津津有味，女神一巴掌把他扇飞。</p>
  </div>

  <svg width="0" height="0" style="position:absolute;width:0;height:0;border:0" aria-hidden="true"><defs>
    <g id="msRoom">{room([])}</g></defs></svg>
  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "19.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
