#!/usr/bin/env python3
"""art/GameScenePrizeClaw: the arcade of the twelfth level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/12.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameScenePrizeClaw/gen.py

The scene is drawn in the level's scene coordinates, its origin at the centre
of the screen: x from -960 to 960 (the wide screens' sides), y from -400 to
400.  The claw machine ("prizeClaw_stand", registered at its top left) stands
on the left, the hero in front of it, the goddess beside it; the rival waits
on the right and the owner ("boss") stands behind his counter at the back.
The machine and the goddess lie inside the white veil (605 x 800 around the
origin) that the level puts up while the close-up is open.

The close-up "prizeClaw" is drawn around the origin.  Its labels and the
frames (counted from 0) at which the claw closes, which the level waits for:
  choose1   0-29    the dolls dodge about
  choose2  30-59    the dolls sit dizzy (each is a small looping clip)
  alpaca1  60-119   miss: the alpaca does the splits         (claw at 95)
  tortoise1 120-239 miss: the tortoise pulls in its head     (claw at 199)
  bird1   240-329   miss: the crow hops onto the claw        (claw at 305)
  alpaca2 330-429   catch, dropped down the chute            (claw at 402)
  tortoise2 430-529 catch                                    (claw at 502)
  bird2   530-623   catch                                    (claw at 602 = 624 - 22)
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
from sheet import Sheet, child  # noqa: E402
from svg import (OUT, WHITE, SKIN, YELLOW, RED, PINK, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -960, 960, -400, 400
FLOOR_Y = 40                  # where the back wall meets the carpet
S = 0.8                       # the cast's scale in the scene (the kit figure is about 260 tall)

STAND = (-290, -170)          # the machine's top left
STAND_W, STAND_H = 210, 410
HERO = (0, 374)
GIRL = (130, 320)
RIVAL = (285, 380)
BOSS = (438, 175)
COUNTER = (438, 212)          # the counter's bottom centre, in front of the owner

# the close-up
CU_L, CU_R, CU_T, CU_B = -287, 287, -330, 270      # the panel
IN_L, IN_R, IN_T, IN_B = -262, 262, -285, 245      # the glass inside it
RAIL = -268
HOME = (40, -225)             # the claw's rest: x, top of the claw head
CHUTE_X = -205
CARRY_Y = -150
ALP = (-78, 190)              # the dolls' rest places (bottom centre)
BRD = (52, 176)
TRT = (176, 206)
GRIP = {"alpaca": 105, "bird": 60, "tortoise": 38}   # height above a doll's bottom where the claw holds it
CLAW_REACH = 75               # from the claw's top to where its closed prongs hold
N_FRAMES = 624

CARPET = "#3b3a78"
WALL = "#5b3f8f"

# ---------------------------------------------------------------- the cast
chars.POSE.update({
    "play": dict(lh=(44, -150), rh=(60, -138), lf=(-15, 0), rf=(15, 0), face="determined", tilt=4),
    "sigh": dict(lh=(-30, -70), rh=(30, -70), lf=(-14, 0), rf=(14, 0), face="wet", extras=["sweat"], tilt=-4),
    "want": dict(lh=(-6, -150), rh=(10, -152), lf=(-14, 0), rf=(16, -4), face="happy"),
    "point": dict(lh=(-34, -100), rh=(92, -236), lf=(-15, 0), rf=(18, 0), face="happy", tilt=4),
    "shy": dict(lh=(-16, -196), rh=(22, -196), lf=(-12, 0), rf=(14, -6), face="love", extras=["hearts"]),
    "speechless": dict(lh=(-34, -84), rh=(34, -84), lf=(-14, 0), rf=(14, 0), face="wet", extras=["sweat"]),
    "hug": dict(lh=(-26, -140), rh=(34, -134), lf=(-16, 0), rf=(18, -6), face="happy", extras=["sparkle"]),
    "smug": dict(lh=(24, -124), rh=(-18, -122), lf=(-16, 0), rf=(16, 0), face="normal"),
    "pay": dict(lh=(-36, -92), rh=(86, -166), lf=(-15, 0), rf=(18, 0), face="happy", tilt=3),
    "rub": dict(lh=(-4, -122), rh=(12, -124), lf=(-16, 0), rf=(16, 0), face="happy"),
    "cheer": dict(lh=(-60, -220), rh=(62, -222), lf=(-16, 0), rf=(16, 0), face="happy", extras=["sparkle"]),
    "weep": dict(lh=(-20, -200), rh=(26, -200), lf=(-14, 0), rf=(14, 0), face="cry", extras=["tears"]),
})

# The arcade owner: a round, balding man with a moustache and a gold chain.
chars.CAST["boss"] = dict(shirt="#ff9f43", stripe="#ffe27a", bottom="#4a4a6a", shorts=False, shoes="#3a2a20",
                          hair="#4a3a30", scale=1.04, belly=True, wide=1.25)
_hair_front = chars._hair_front
_face = chars._face


def _boss_hair(who, c):
    if who != "boss":
        return _hair_front(who, c)
    hx, hy = chars.HEAD
    h = c["hair"]
    return (path(f"M{hx - 52} {hy + 8} C{hx - 58} {hy - 18} {hx - 50} {hy - 28} {hx - 40} {hy - 32} C{hx - 42} {hy - 12} "
                 f"{hx - 46} {hy - 2} {hx - 52} {hy + 8} Z", h) +
            path(f"M{hx + 52} {hy + 8} C{hx + 58} {hy - 18} {hx + 50} {hy - 28} {hx + 40} {hy - 32} C{hx + 42} {hy - 12} "
                 f"{hx + 46} {hy - 2} {hx + 52} {hy + 8} Z", h) +
            path(f"M{hx - 18} {hy - 48} q18 -10 40 -2", None, h, 4) + path(f"M{hx - 12} {hy - 42} q16 -8 34 0", None, h, 3.5) +
            ellipse(hx - 16, hy - 30, 10, 5, WHITE, None, 0, 'opacity="0.6"'))


def _boss_face(who, kind):
    out = _face(who, kind)
    if who == "boss":
        hx, hy = chars.HEAD
        mx, my = hx + 4, hy + 24
        out += path(f"M{mx - 24} {my - 2} Q{mx - 12} {my - 14} {mx} {my - 6} Q{mx + 12} {my - 14} {mx + 24} {my - 2} "
                    f"Q{mx + 12} {my + 2} {mx} {my - 1} Q{mx - 12} {my + 2} {mx - 24} {my - 2} Z", "#3a2a20", OUT, 2)
    return out


chars._hair_front = _boss_hair
chars._face = _boss_face


def figure(who, pose):
    """A cast member in a pose, at the kit's own size, feet at (0, 0), facing right."""
    out = chars.char(who, pose)
    s = chars.CAST[who]["scale"]
    if who == "boss":
        chain = (path("M-22 -150 Q0 -112 22 -150", None, "#e8b83a", 4) +
                 circle(0, -122, 9, YELLOW, OUT, 2.5) + text(0, -118, "¥", 11, OUT, OUT, 0))
        out += g(chain, transform=f"scale({f(s)})")
    if who == "rival" and pose == "pay":
        hx, hy = chars.POSE["pay"]["rh"]
        fan = "".join(rect(-8, -30, 22, 40, 3, "#7ed56f", OUT, 2.5, f'transform="rotate({a})"') for a in (-30, -10, 10, 30))
        fan += "".join(text(3 + 12 * math.sin(math.radians(a)), -12, "¥", 11, "#2f7a3a", OUT, 0,
                            extra=f'transform="rotate({a} 0 0)"') for a in (-30, 10))
        out += g(g(fan, transform=f"translate({hx} {hy - 6})"), transform=f"scale({f(s)})")
    if who == "goddess" and pose == "hug":
        dolls = (g(alpaca_art("laugh"), transform="translate(-44 -74) scale(0.86)") +
                 g(tortoise_art("laugh"), transform="translate(40 -70) scale(0.8)") +
                 g(crow_art("laugh"), transform="translate(2 -104) scale(0.8)"))
        out += g(dolls, transform=f"scale({f(s)})")
    return out


FIG_BOX = (-170, -350, 190, 30)

# ---------------------------------------------------------------- the dolls
CREAM, CREAM_D = "#fff3dc", "#efd9b4"
CROW, CROW_L = "#4d4b66", "#8d8bb0"
SHELL, SHELL_D, TURTLE = "#6fcf5f", "#3f9a48", "#b7e48f"


def spiral(x, y, r=7):
    return path(f"M{f(x)} {f(y)} m-1 0 a1.5 1.5 0 1 1 3 0 a3 3 0 1 1 -6 0 a4.5 4.5 0 1 1 9 0 a{f(r * 0.9)} {f(r * 0.9)} 0 1 1 "
                f"{f(-r * 1.8)} 0", None, OUT, 2.5)


def doll_eyes(x1, y1, x2, y2, kind):
    if kind == "dizzy":
        return spiral(x1, y1) + spiral(x2, y2)
    if kind == "cheeky":
        return (ellipse(x1, y1, 4.5, 6, OUT, None, 0) + circle(x1 + 1.5, y1 - 2, 1.6, WHITE, None, 0) +
                path(f"M{f(x2 - 6)} {f(y2)} q6 -6 12 0", None, OUT, 3.5))
    if kind == "laugh":
        return path(f"M{f(x1 - 6)} {f(y1 + 2)} q6 -8 12 0", None, OUT, 3.5) + path(f"M{f(x2 - 6)} {f(y2 + 2)} q6 -8 12 0", None, OUT, 3.5)
    if kind == "shut":
        return line(x1 - 6, y1, x1 + 6, y1 + 2, OUT, 3.5) + line(x2 - 6, y2 + 2, x2 + 6, y2, OUT, 3.5)
    return ellipse(x1, y1, 4.5, 6, OUT, None, 0) + ellipse(x2, y2, 4.5, 6, OUT, None, 0)


def fluff(cx, cy, rx, ry, fill, n=11, bump=0.2):
    """A fluffy blob: an ellipse with a scalloped edge."""
    d = ""
    for i in range(n + 1):
        a = 2 * math.pi * i / n
        x, y = cx + rx * math.cos(a), cy + ry * math.sin(a)
        if i == 0:
            d = f"M{f(x)} {f(y)}"
        else:
            am = 2 * math.pi * (i - 0.5) / n
            qx, qy = cx + rx * (1 + bump) * math.cos(am), cy + ry * (1 + bump) * math.sin(am)
            d += f" Q{f(qx)} {f(qy)} {f(x)} {f(y)}"
    return path(d + " Z", fill, OUT, 3.5)


def alpaca_art(face="normal", pose="stand"):
    """The alpaca doll, about 100 x 150, bottom centre at (0, 0), facing right."""
    out = []
    drop = 0
    if pose == "splits":
        drop = 30
        out.append(ellipse(0, 2, 80, 7, "#000000", None, 0, 'opacity="0.15"'))
        for x0, x1 in ((-16, -78), (-8, -64), (12, 70), (20, 84)):
            out.append(limb(x0, -8, x1, -6, CREAM, 12, 3.5) + ellipse(x1 + (6 if x1 > 0 else -6), -6, 7, 6, "#8a6a4a", OUT, 2.5))
    else:
        for x in (-30, -14, 14, 30):
            out.append(limb(x, -40, x + (2 if pose == "held" and x > 0 else 0), -6, CREAM, 12, 3.5) +
                       ellipse(x, -4, 8, 5, "#8a6a4a", OUT, 2.5))
    by = -50 + drop
    out.append(fluff(-44, by - 6, 10, 9, CREAM, 7))                  # tail
    out.append(fluff(0, by, 46, 28, CREAM, 13))                      # body
    out.append(ellipse(-8, by + 8, 26, 10, CREAM_D, None, 0, 'opacity="0.6"'))
    out.append(rect(10, by - 74, 30, 74, 14, CREAM, OUT, 3.5))        # neck
    out.append(path(f"M12 {by - 20} q14 6 26 0", None, CREAM_D, 3))
    hx, hy = 30, by - 86
    out.append(ellipse(hx - 14, hy - 22, 6, 13, CREAM, OUT, 3, f'transform="rotate(-18 {hx - 14} {hy - 22})"'))
    out.append(ellipse(hx + 14, hy - 24, 6, 13, CREAM, OUT, 3, f'transform="rotate(16 {hx + 14} {hy - 24})"'))
    out.append(ellipse(hx, hy, 25, 21, CREAM, OUT, 3.5))
    out.append(fluff(hx, hy - 18, 18, 9, "#fffaf0", 8, 0.35))
    out.append(ellipse(hx + 12, hy + 9, 13, 9, "#f7e6c8", OUT, 2.5))
    out.append(path(f"M{hx + 9} {hy + 6} l3 2 l3 -2", None, OUT, 2))
    out.append(doll_eyes(hx - 8, hy - 2, hx + 10, hy - 3, face))
    out.append(ellipse(hx - 14, hy + 8, 5, 3, "#ffa5b0", None, 0) + ellipse(hx + 22, hy + 6, 4, 3, "#ffa5b0", None, 0))
    if face == "cheeky":
        out.append(path(f"M{hx + 8} {hy + 13} q4 10 9 1", "#ff7a8a", OUT, 2))
    if face == "laugh":
        out.append(path(f"M{hx + 6} {hy + 12} q7 9 14 0 z", "#c2384a", OUT, 2))
    # a ribbon round the neck: the prize tag
    out.append(path(f"M10 {by - 14} L40 {by - 14}", None, RED, 6) + circle(42, by - 12, 5, YELLOW, OUT, 2))
    return "".join(out)


def crow_art(face="normal", wings="down"):
    """The crow doll: a round black plush bird, about 104 x 100, bottom centre at (0, 0), facing right."""
    out = []
    out.append(ellipse(-14, -4, 9, 5, "#ff9f43", OUT, 2.5) + ellipse(12, -4, 9, 5, "#ff9f43", OUT, 2.5))
    out.append(path("M-40 -52 L-66 -40 L-60 -58 L-70 -66 Z", CROW, OUT, 3))                 # tail
    if wings == "up":
        out.append(path("M-30 -60 C-70 -100 -80 -120 -64 -124 C-50 -110 -30 -90 -18 -72 Z", CROW, OUT, 3))
    out.append(circle(0, -48, 44, CROW, OUT, 3.5))
    out.append(ellipse(6, -34, 26, 22, CROW_L, None, 0))
    for x in (-8, 2, 12):
        out.append(path(f"M{x} {-90} q-4 -16 6 -22", None, OUT, 4) if x != 2 else path("M2 -90 q2 -18 12 -20", None, OUT, 4))
    if wings == "up":
        out.append(path("M24 -62 C58 -104 72 -118 58 -126 C42 -112 24 -92 12 -74 Z", CROW, OUT, 3))
    else:
        out.append(ellipse(-26, -44, 14, 22, "#3c3a55", OUT, 3, 'transform="rotate(14 -26 -44)"'))
    out.append(circle(8, -62, 11, WHITE, OUT, 2.5) + circle(30, -62, 11, WHITE, OUT, 2.5))
    if face == "dizzy":
        out.append(spiral(8, -62, 6) + spiral(30, -62, 6))
    elif face == "cheeky":
        out.append(circle(11, -61, 4.5, OUT, None, 0) + path("M24 -62 q6 -6 12 0", None, OUT, 3))
    elif face == "laugh":
        out.append(path("M2 -60 q6 -8 12 0", None, OUT, 3) + path("M24 -60 q6 -8 12 0", None, OUT, 3))
    else:
        out.append(circle(11, -61, 4.5, OUT, None, 0) + circle(33, -61, 4.5, OUT, None, 0))
    if face in ("laugh",):
        out.append(path("M28 -48 L58 -52 L30 -44 Z", "#ff9f43", OUT, 2.5) + path("M28 -42 L52 -34 L28 -36 Z", "#ff9f43", OUT, 2.5))
    else:
        out.append(path("M28 -50 L56 -44 L28 -38 Z", "#ff9f43", OUT, 2.5))
    out.append(ellipse(-2, -44, 5, 3, "#ff8fb8", None, 0) + ellipse(40, -40, 4, 3, "#ff8fb8", None, 0))
    return "".join(out)


def tortoise_art(face="normal", tucked=False):
    """The tortoise doll, about 150 x 74, bottom centre at (0, 0), facing right."""
    return g(_tortoise(face, tucked), transform="scale(0.86)")


def _tortoise(face, tucked):
    out = [ellipse(0, 1, 66, 6, "#000000", None, 0, 'opacity="0.12"')]
    if not tucked:
        for x in (-44, 40):
            out.append(rect(x - 10, -22, 20, 22, 8, TURTLE, OUT, 3))
        out.append(path("M-60 -16 L-76 -10 L-60 -8 Z", TURTLE, OUT, 2.5))
        out.append(limb(50, -24, 70, -36, TURTLE, 14, 3.5))
    out.append(path("M-64 -12 C-64 -70 -30 -84 0 -84 C30 -84 64 -70 64 -12 Z", SHELL, OUT, 4))
    for cx, cy in ((0, -58), (-30, -36), (30, -36), (-6, -30), (0, -30)):
        if (cx, cy) == (-6, -30):
            continue
        out.append(path(f"M{cx - 14} {cy} L{cx - 7} {cy - 12} L{cx + 7} {cy - 12} L{cx + 14} {cy} L{cx + 7} {cy + 12} "
                        f"L{cx - 7} {cy + 12} Z", "#8fe07a", SHELL_D, 2.5))
    out.append(rect(-68, -18, 136, 12, 6, "#e3b85a", OUT, 3))
    out.append(ellipse(-24, -70, 12, 6, WHITE, None, 0, 'opacity="0.45"'))
    if tucked:
        out.append(ellipse(58, -14, 8, 5, "#2f5a2a", None, 0) + ellipse(-56, -12, 7, 4, "#2f5a2a", None, 0))
        for x, y in ((-20, -96), (26, -100)):
            out.append(path(f"M{x} {y - 12} C{x - 7} {y} {x - 6} {y + 7} {x} {y + 7} C{x + 6} {y + 7} {x + 7} {y} {x} {y - 12} Z",
                            "#9fe0ff", OUT, 2))
        return "".join(out)
    hx, hy = 78, -44
    out.append(circle(hx, hy, 20, TURTLE, OUT, 3.5))
    out.append(doll_eyes(hx - 6, hy - 5, hx + 8, hy - 6, face))
    out.append(ellipse(hx - 12, hy + 6, 4, 3, "#ffa5b0", None, 0))
    if face == "cheeky":
        out.append(path(f"M{hx + 2} {hy + 8} q5 10 10 0", "#ff7a8a", OUT, 2))
    elif face == "laugh":
        out.append(path(f"M{hx} {hy + 6} q7 9 14 0 z", "#c2384a", OUT, 2))
    else:
        out.append(path(f"M{hx} {hy + 8} q6 4 12 0", None, OUT, 2.5))
    return "".join(out)


DOLLS = {"alpaca": (alpaca_art, 150), "bird": (crow_art, 96), "tortoise": (tortoise_art, 86)}


# ---------------------------------------------------------------- the claw
def claw_art(closed):
    out = [rect(-26, 0, 52, 30, 9, "#c9d1dc", OUT, 3.5), circle(0, 14, 6, RED, OUT, 2), ellipse(-12, 7, 8, 3, WHITE, None, 0)]
    if closed:
        prongs = [("M-18 28 C-36 44 -34 64 -12 88", "M-12 88 l10 -2"), ("M18 28 C36 44 34 64 12 88", "M12 88 l-10 -2")]
    else:
        prongs = [("M-18 28 C-46 46 -56 70 -40 96", "M-40 96 l12 -4"), ("M18 28 C46 46 56 70 40 96", "M40 96 l-12 -4")]
    body = []
    body.append(path("M0 30 L0 86", None, OUT, 11) + path("M0 30 L0 86", None, "#aab4c3", 6))
    for d, tip in prongs:
        body.append(path(d, None, OUT, 12) + path(d, None, "#dfe5ec", 7) + path(tip, None, OUT, 6))
    return "".join(body) + "".join(out)


def cable_art():
    return rect(-3, 0, 6, 100, 0, "#7a8394", None, 0) + rect(-1, 0, 2, 100, 0, "#c9d1dc", None, 0)


def carriage_art():
    return rect(-24, -10, 48, 22, 6, "#ff5d6c", OUT, 3) + circle(-12, 12, 5, "#5a6b80", OUT, 2) + circle(12, 12, 5, "#5a6b80", OUT, 2)


# ---------------------------------------------------------------- scenery
def bulbs(x0, x1, y, n, on):
    out = []
    for i in range(n):
        x = x0 + (x1 - x0) * i / max(1, n - 1)
        lit = (i % 2 == 0) == on
        out.append(circle(x, y, 5, "#fff2a8" if lit else "#c9a04a", OUT, 2))
    return "".join(out)


def cabinet(x, y, w, h, color, screen, seed):
    """A game cabinet against the back wall, bottom centre at (x, y)."""
    rnd = random.Random(seed)
    out = [rect(x - w / 2, y - h, w, h, 10, color, OUT, 3.5),
           rect(x - w / 2 + 10, y - h + 34, w - 20, h * 0.36, 6, "#1e2140", OUT, 3),
           rect(x - w / 2 - 6, y - h - 4, w + 12, 30, 8, svg_shade(color), OUT, 3),
           rect(x - w / 2 + 6, y - h * 0.5, w - 12, 20, 5, svg_shade(color), OUT, 3)]
    sx, sy, sw, sh = x - w / 2 + 10, y - h + 34, w - 20, h * 0.36
    if screen == "space":
        for _ in range(8):
            out.append(rect(sx + rnd.uniform(6, sw - 14), sy + rnd.uniform(6, sh * 0.5), 8, 6, 1, rnd.choice(["#7ed56f", "#ff8fb8", "#9fdcff"]), None, 0))
        out.append(path(f"M{sx + sw / 2 - 8} {sy + sh - 8} l8 -12 l8 12 Z", YELLOW, None, 0))
    elif screen == "race":
        out.append(path(f"M{sx + sw / 2 - 6} {sy + 8} L{sx + 6} {sy + sh} L{sx + sw - 6} {sy + sh} L{sx + sw / 2 + 6} {sy + 8} Z", "#7d8494", None, 0))
        out.append(rect(sx + sw / 2 - 8, sy + sh - 20, 16, 12, 3, RED, None, 0))
    else:
        out.append(circle(sx + sw / 2, sy + sh / 2, sh * 0.3, YELLOW, None, 0) +
                   path(f"M{sx + sw / 2} {sy + sh / 2} l{sh * 0.3} -8 l0 16 Z", "#1e2140", None, 0))
    for i in range(3):
        out.append(circle(x - 14 + i * 14, y - h * 0.5 + 10, 4, [RED, YELLOW, "#4aa8ff"][i], OUT, 1.5))
    return "".join(out)


def svg_shade(c, k=0.75):
    c = c.lstrip("#")
    r, gg, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))


def backdrop(defs):
    defs.append(svg.lingrad("pcWall", [(0, "#3a2a6a"), (1, "#6b4aa0")]))
    defs.append(svg.lingrad("pcFloor", [(0, "#2f2e63"), (1, "#45438a")]))
    out = [f'<rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{FLOOR_Y - BG_T}" fill="url(#pcWall)"/>']
    # stripes of neon on the wall
    for i in range(-10, 11):
        x = i * 96
        out.append(rect(x - 3, BG_T, 6, FLOOR_Y - BG_T, 3, "#7b5bbf", None, 0, 'opacity="0.5"'))
    out.append(rect(BG_L, -300, BG_R - BG_L, 8, 0, "#ff8fb8", None, 0, 'opacity="0.8"'))
    out.append(rect(BG_L, -286, BG_R - BG_L, 4, 0, "#9fdcff", None, 0, 'opacity="0.7"'))
    # ceiling lights
    for i in range(-19, 20):
        x = i * 50
        out.append(line(x, BG_T, x, BG_T + 22, "#2a1f4a", 2) + circle(x, BG_T + 28, 8, ["#fff2a8", "#ff8fb8", "#9fdcff"][i % 3], OUT, 2))
    # the neon sign over the middle of the hall
    out.append(rect(-150, -262, 300, 64, 20, "#2a1f4a", "#ff5d8f", 5))
    out.append(text(0, -218, "欢乐游戏城", 36, "#ffe27a", "#ff5d8f", 3))
    # stars and hearts scattered on the wall
    rnd = random.Random(12)
    for _ in range(40):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(-380, -40)
        if abs(x) < 180 and y < -180:
            continue
        if rnd.random() < 0.5:
            out.append(star(x, y, rnd.uniform(5, 9), "#ffe27a", None, 0, 4, 0.4))
        else:
            out.append(circle(x, y, rnd.uniform(2, 4), "#c9b6ff", None, 0))
    # cabinets along the wall on both sides
    for x, kind, col, seed in ((-900, "race", "#4aa8ff", 1), (-770, "space", "#7ed56f", 2), (-640, "pac", "#ff9f43", 3),
                               (-510, "space", "#ff8fb8", 4), (-385, "race", "#a98bf5", 5),
                               (620, "pac", "#4aa8ff", 6), (750, "space", "#ff5d6c", 7), (880, "race", "#7ed56f", 8)):
        out.append(cabinet(x, FLOOR_Y + 6, 112, 236, col, kind, seed))
    # a poster of the claw machine's prizes behind the counter
    px = BOSS[0]
    out.append(rect(px - 75, -190, 150, 110, 10, "#fff6e3", OUT, 3.5) + text(px, -158, "兑币处", 26, "#ff5d6c", OUT, 0))
    out.append(text(px, -122, "10元 = 3币", 18, "#4a2b24", OUT, 0))
    out.append(circle(px - 35, -98, 8, YELLOW, OUT, 2) + circle(px, -98, 8, YELLOW, OUT, 2) + circle(px + 35, -98, 8, YELLOW, OUT, 2))
    # the carpet
    out.append(f'<rect x="{BG_L}" y="{FLOOR_Y}" width="{BG_R - BG_L}" height="{BG_B - FLOOR_Y}" fill="url(#pcFloor)"/>')
    out.append(rect(BG_L, FLOOR_Y - 4, BG_R - BG_L, 10, 0, "#2a1f4a", None, 0))
    rnd = random.Random(21)
    for _ in range(150):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(FLOOR_Y + 12, BG_B)
        c = rnd.choice(["#ffd24a", "#ff8fb8", "#7ed56f", "#9fdcff"])
        k = rnd.random()
        if k < 0.4:
            out.append(circle(x, y, rnd.uniform(3, 6), c, None, 0, 'opacity="0.7"'))
        elif k < 0.7:
            out.append(star(x, y, rnd.uniform(5, 8), c, None, 0, 5, 0.45))
        else:
            out.append(path(f"M{f(x - 7)} {f(y)} q7 -8 14 0 t14 0", None, c, 3, 'opacity="0.7"'))
    # shadows where the cast and the machine stand
    x, y = STAND[0] + STAND_W / 2, STAND[1] + STAND_H
    out.append(ellipse(x, y + 2, 120, 10, "#1a1840", None, 0, 'opacity="0.35"'))
    return "".join(out)


def counter_art():
    """The owner's counter, bottom centre at (0, 0): a glass cabinet of tokens and the cash register on top."""
    w, h = 150, 118
    out = [rect(-w / 2, -h, w, h, 8, "#ff9f43", OUT, 4), rect(-w / 2 + 10, -h + 22, w - 20, h - 40, 6, "#bfe7ff", OUT, 3),
           rect(-w / 2 - 6, -h - 8, w + 12, 16, 6, "#ffd24a", OUT, 3.5)]
    for i in range(9):
        out.append(circle(-52 + (i % 5) * 26, -h + 44 + (i // 5) * 26, 9, YELLOW, OUT, 2))
    # the cash register
    out.append(rect(-70, -h - 52, 62, 44, 6, "#7d8494", OUT, 3) + rect(-64, -h - 64, 50, 18, 4, "#b8c0cc", OUT, 2.5) +
               text(-39, -h - 50, "¥", 14, "#7ed56f", OUT, 0))
    for i in range(6):
        out.append(rect(-64 + (i % 3) * 16, -h - 38 + (i // 3) * 12, 12, 8, 2, WHITE, OUT, 1.5))
    return "".join(out)


# ---------------------------------------------------------------- the machine from outside
def stand_body():
    """The claw machine, top left at (0, 0), 210 x 410."""
    w, h = STAND_W, STAND_H
    out = [rect(4, 44, w - 8, 220, 8, "#ffb3cc", OUT, 4),                      # glass box frame
           rect(14, 56, w - 28, 196, 4, "#5a3f8f", OUT, 3),                    # inside back
           rect(0, 0, w, 50, 14, "#ff5d8f", OUT, 4),                           # marquee
           text(w / 2, 36, "抓娃娃", 28, "#ffe27a", OUT, 2.5),
           rect(0, 258, w, h - 258, 10, "#ff8fb8", OUT, 4),                    # cabinet
           rect(-6, 258, w + 12, 30, 8, "#ffd24a", OUT, 4),                    # control ledge
           rect(24, 320, 66, 64, 8, "#3b2f4a", OUT, 3), rect(30, 326, 54, 22, 4, "#ffe9f0", OUT, 2),
           text(57, 344, "出口", 16, "#ff5d8f", OUT, 0),
           rect(130, 320, 40, 56, 6, "#fff6e3", OUT, 3), rect(144, 330, 12, 22, 4, "#3b2f4a", None, 0),
           text(150, 372, "投币", 11, "#ff5d8f", OUT, 0)]
    # the joystick and the button on the ledge
    out.append(limb(64, 262, 58, 236, "#5a6b80", 6, 3) + circle(58, 232, 11, RED, OUT, 3))
    out.append(ellipse(150, 266, 16, 8, "#4aa8ff", OUT, 3))
    # a heap of small prizes inside, high enough to show over the head of whoever plays
    out.append(path(f"M14 252 L14 206 Q60 192 110 200 Q160 190 {w - 14} 204 L{w - 14} 252 Z", "#ffd9ec", OUT, 2.5))
    rnd = random.Random(3)
    for _ in range(16):
        out.append(circle(rnd.uniform(24, w - 24), rnd.uniform(212, 246), rnd.uniform(8, 12),
                          rnd.choice(["#ffd24a", "#7ed56f", "#9fdcff", "#ff8fb8", "#a98bf5"]), OUT, 2))
    out.append(rect(14, 62, w - 28, 6, 2, "#c9d1dc", OUT, 2))                  # rail
    return "".join(out)


def stand_glare():
    return (path("M30 70 L70 70 L40 180 L20 180 Z", WHITE, None, 0, 'opacity="0.18"') +
            path("M150 70 L168 70 L130 230 L116 230 Z", WHITE, None, 0, 'opacity="0.14"'))


def small(art, x, y, s=0.42, mirror=False):
    sx = -s if mirror else s
    return g(art, transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(s)})")


def small_claw(x, top, closed=False, s=0.5):
    return (rect(x - 1.5, 66, 3, top - 66, 0, "#7a8394", None, 0) +
            g(claw_art(closed), transform=f"translate({f(x)} {f(top)}) scale({s})"))


def stand_inside(state):
    """What shows through the machine's glass: "idle", "alpaca", "bird", "tortoise" or "empty"."""
    out = []
    if state == "idle":
        out.append(small_claw(120, 84))
        out.append(small(alpaca_art("cheeky"), 52, 202, 0.5) + small(crow_art("cheeky"), 110, 200, 0.46) +
                   small(tortoise_art("cheeky"), 160, 204, 0.42))
    elif state == "alpaca":
        out.append(small_claw(64, 104, True))
        out.append(small(alpaca_art("laugh", "splits"), 64, 202, 0.52) + small(crow_art("laugh"), 126, 200, 0.44) +
                   small(tortoise_art("laugh"), 170, 204, 0.4))
    elif state in ("bird", "bird2"):
        out.append(small_claw(110, 100, True))
        out.append(small(crow_art("laugh", "up" if state == "bird" else "down"), 110, 102, 0.48))
        out.append(small(alpaca_art("laugh"), 50, 202, 0.5) + small(tortoise_art("laugh"), 160, 204, 0.42))
    elif state == "tortoise":
        out.append(small_claw(160, 128, True))
        out.append(small(alpaca_art("laugh"), 50, 202, 0.5) + small(crow_art("laugh"), 106, 200, 0.46) +
                   small(tortoise_art("normal", tucked=True), 160, 204, 0.46))
    else:
        out.append(small_claw(120, 84))
    return "".join(out)


def stand_marks(state, phase):
    """Comic marks over the glass for each miss."""
    if state == "alpaca":
        return text(112, 124 - phase * 4, "?!", 32, "#ffe27a", OUT, 3)
    if state == "bird":
        return text(160 + phase * 4, 100, "嘎!", 26, WHITE, OUT, 3)
    if state == "tortoise":
        return (path("M128 196 q-14 -10 -4 -22", None, WHITE, 3) + path("M194 196 q14 -10 4 -22", None, WHITE, 3) +
                text(90, 120 - phase * 4, "...", 30, WHITE, OUT, 3))
    return ""


# ---------------------------------------------------------------- the close-up
def cu_back(defs):
    defs.append(svg.lingrad("cuInside", [(0, "#a98bf5"), (0.6, "#d9c9ff"), (1, "#ffe0f0")]))
    out = [rect(CU_L, CU_T, CU_R - CU_L, CU_B - CU_T, 34, "#ff8fb8", OUT, 5),
           rect(CU_L + 8, CU_T + 8, CU_R - CU_L - 16, 30, 14, "#ffb3cc", None, 0),
           f'<rect x="{IN_L}" y="{IN_T}" width="{IN_R - IN_L}" height="{IN_B - IN_T}" rx="14" fill="url(#cuInside)" stroke="{OUT}" stroke-width="4"/>']
    # light rays and hearts on the back wall
    for i in range(7):
        x = IN_L + 40 + i * 72
        out.append(path(f"M{x} {IN_T + 20} L{x + 30} {IN_T + 20} L{x + 60} {IN_B - 80} L{x + 10} {IN_B - 80} Z", WHITE, None, 0,
                        'opacity="0.12"'))
    rnd = random.Random(4)
    for _ in range(14):
        out.append(heart(rnd.uniform(IN_L + 30, IN_R - 30), rnd.uniform(IN_T + 60, 60), rnd.uniform(6, 11), "#ffffff", None, 0))
    # the rail the claw runs on
    out.append(rect(IN_L + 6, RAIL - 8, IN_R - IN_L - 12, 14, 6, "#c9d1dc", OUT, 3))
    # the chute's back wall
    out.append(rect(IN_L, 90, 114, 155, 8, "#8a6fd0", OUT, 3))
    return "".join(out)


def cu_pile():
    rnd = random.Random(8)
    out = [path(f"M{-146} {IN_B} L{-146} 200 Q-60 150 40 168 Q150 150 {IN_R} 176 L{IN_R} {IN_B} Z", "#ffd9ec", OUT, 3)]
    for _ in range(46):
        x = rnd.uniform(-130, IN_R - 14)
        y = rnd.uniform(190, IN_B - 10)
        out.append(circle(x, y, rnd.uniform(10, 18), rnd.choice(["#ffd24a", "#7ed56f", "#9fdcff", "#ff8fb8", "#a98bf5", "#ff9f43"]),
                          OUT, 2.5))
    for x in (-100, 20, 140, 230):
        out.append(ellipse(x, 236, 14, 6, WHITE, None, 0, 'opacity="0.5"'))
    return "".join(out)


def cu_chute_front():
    x = CHUTE_X
    return (rect(x - 61, 96, 122, 152, 10, "#ffb3cc", OUT, 4) + rect(x - 50, 108, 100, 40, 8, "#fff6e3", OUT, 3) +
            text(x, 138, "出口", 26, "#ff5d8f", OUT, 0) +
            path(f"M{x - 44} 168 L{x + 44} 168", None, WHITE, 5, 'opacity="0.6"') +
            path(f"M{x - 44} 186 L{x + 24} 186", None, WHITE, 4, 'opacity="0.5"'))


def cu_front():
    out = [path(f"M{IN_L + 20} {IN_T + 20} L{IN_L + 70} {IN_T + 20} L{IN_L + 30} {IN_T + 220} L{IN_L + 10} {IN_T + 220} Z", WHITE, None, 0,
                'opacity="0.22"'),
           path(f"M{IN_R - 90} {IN_T + 30} L{IN_R - 66} {IN_T + 30} L{IN_R - 120} {IN_T + 300} L{IN_R - 140} {IN_T + 300} Z", WHITE, None, 0,
                'opacity="0.16"'),
           rect(CU_L + 30, CU_B - 20, CU_R - CU_L - 60, 14, 6, "#ffd24a", OUT, 3)]
    return "".join(out)


def cu_sign():
    """The marquee on top of the close-up panel."""
    return (rect(-130, -28, 260, 56, 22, "#ff5d8f", OUT, 4) + text(0, 12, "抓娃娃机", 32, "#ffe27a", OUT, 2.5))


def star_art():
    return star(0, 0, 12, YELLOW, OUT, 2.5)


def dash_marks():
    """Speed marks beside a dodging doll."""
    return "".join(line(-30 - i * 6, -20 + i * 16, -10 - i * 6, -20 + i * 16, WHITE, 4) for i in range(3))


def drops_mark():
    return "".join(path(f"M{x} {y - 12} C{x - 7} {y} {x - 6} {y + 7} {x} {y + 7} C{x + 6} {y + 7} {x + 7} {y} {x} {y - 12} Z",
                        "#9fe0ff", OUT, 2) for x, y in ((-16, 0), (14, -8)))


# ---------------------------------------------------------------- timelines
class Track:
    """One layer of a clip, given frame by frame: (image, x, y, scaleX, scaleY, rotation in degrees, alpha) or None."""

    def __init__(self, n, name=None, touchable=None):
        self.f = [None] * n
        self.name = name
        self.touchable = touchable

    def set(self, a, b, fn):
        """Frames a to b inclusive; fn(i, t) with t running 0 to 1 answers the state."""
        for i in range(a, b + 1):
            t = 0 if b == a else (i - a) / (b - a)
            self.f[i] = fn(i, t)

    def hold(self, a, b, img, x=0, y=0, sx=1, sy=1, rot=0, alpha=1):
        self.set(a, b, lambda i, t: (img, x, y, sx, sy, rot, alpha))

    def _fits(self, i, j):
        """Whether frames i..j show one image moving evenly (within a small tolerance)."""
        a, b = self.f[i], self.f[j]
        for k in range(i + 1, j):
            c = self.f[k]
            if c is None or c[0] != a[0]:
                return False
            t = (k - i) / (j - i)
            for n, tol in zip(range(1, 7), (0.4, 0.4, 0.004, 0.004, 0.3, 0.01)):
                if abs(a[n] + (b[n] - a[n]) * t - c[n]) > tol:
                    return False
        return b is not None and b[0] == a[0]

    def layer(self, lname):
        """The layer's keys: a key where something changes, with linear tweens over even stretches."""
        kw = {}
        if self.name:
            kw["name"] = self.name
        if self.touchable is not None:
            kw["touchable"] = self.touchable
        keys, i, n = [], 0, len(self.f)
        while i < n:
            st = self.f[i]
            if st is None:
                if keys and "empty" not in keys[-1]:
                    keys.append({"frame": i, "empty": True})
                i += 1
                continue
            j = i + 1
            while j + 1 < n and self.f[j + 1] is not None and self._fits(i, j + 1):
                j += 1
            img, x, y, sx, sy, rot, a = st
            key = {"frame": i, "child": child(img, **kw), "x": round(x, 2), "y": round(y, 2), "scaleX": round(sx, 4),
                   "scaleY": round(sy, 4), "rotation": round(rot, 2), "alpha": round(a, 3)}
            if j < n and j > i + 1 and self.f[j] is not None and self._fits(i, j):
                key["tween"] = "linear"
                keys.append(key)
                i = j
            else:
                keys.append(key)
                i += 1
        return {"name": lname, "keys": keys}


def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * max(0.0, min(1.0, t)))


def lerp(a, b, t):
    return a + (b - a) * t


class Claw:
    """The claw's path through the close-up, frame by frame: x, the top of its head, closed or not."""

    def __init__(self, n):
        self.x = [HOME[0]] * n
        self.top = [HOME[1]] * n
        self.closed = [False] * n

    def move(self, a, b, x0, y0, x1, y1):
        for i in range(a, b + 1):
            t = ease((i - a) / (b - a)) if b > a else 1
            self.x[i], self.top[i] = lerp(x0, x1, t), lerp(y0, y1, t)

    def hold(self, a, b, x, y):
        self.move(a, b, x, y, x, y)

    def close(self, a, b):
        for i in range(a, b + 1):
            self.closed[i] = True

    def tracks(self, cable, carriage, claw):
        for i in range(len(self.x)):
            x, top = self.x[i], self.top[i]
            carriage.f[i] = ("img_carriage", x, RAIL, 1, 1, 0, 1)
            cable.f[i] = ("img_cable", x, RAIL, 1, (top - RAIL) / 100, 0, 1)
            claw.f[i] = ("img_clawClosed" if self.closed[i] else "img_clawOpen", x, top, 1, 1, 0, 1)


def grip_top(doll, base):
    return base[1] - GRIP[doll] - CLAW_REACH


def prize_claw_clip():
    n = N_FRAMES
    claw = Claw(n)
    cable, carriage, clawt = Track(n, touchable=False), Track(n, touchable=False), Track(n, touchable=False)
    dodge = {d: Track(n, d + "1") for d in ("alpaca", "bird", "tortoise")}
    dizzy = {d: Track(n, d) for d in ("alpaca", "bird", "tortoise")}
    fx = {d: Track(n, touchable=False) for d in ("alpaca", "bird", "tortoise")}
    over_claw = Track(n, touchable=False)      # the crow riding on the claw
    marks = Track(n, touchable=False)
    base = {"alpaca": ALP, "bird": BRD, "tortoise": TRT}

    # choose1 0-29: the dolls dodge about, cheeky; the claw waits at the top
    def dodging(d, i, phase=0.0):
        t = ((i % 30) / 30 + phase) % 1
        bx, by = base[d]
        if d == "alpaca":
            return ("img_alpacaDodge", bx + 22 * math.sin(2 * math.pi * t), by - 14 * abs(math.sin(2 * math.pi * t)), 1, 1,
                    6 * math.sin(2 * math.pi * t), 1)
        if d == "bird":
            return ("img_crowDodge", bx - 14 * math.sin(2 * math.pi * t), by - 44 * abs(math.sin(2 * math.pi * t)), 1, 1, 0, 1)
        return ("img_tortoiseDodge", bx - 12 * math.sin(2 * math.pi * t), by, 1, 1, -5 * math.cos(2 * math.pi * t), 1)

    for d in dodge:
        dodge[d].set(0, 29, lambda i, t, d=d: dodging(d, i))
    marks.set(0, 29, lambda i, t: ("img_dash", ALP[0] - 40 + (6 if i % 10 < 5 else 0), ALP[1] - 70, 1, 1, 0, 1))

    # choose2 30-59: dizzy, still
    for d in dizzy:
        dizzy[d].hold(30, 59, f"mc_{d}Dizzy", *base[d])

    # the dodging dolls as they were, for the misses
    def still(d, a, b, img=None):
        """A doll that sits where it dodged from: as itself, or laughing (then not the dodging part)."""
        if img:
            fx[d].hold(a, b, img, *base[d])
        else:
            dodge[d].hold(a, b, {"alpaca": "img_alpacaDodge", "bird": "img_crowDodge", "tortoise": "img_tortoiseDodge"}[d],
                          *base[d])

    # alpaca1 60-119: the alpaca drops into the splits under the claw (claw shut on air at 95)
    ax = ALP[0] + 6
    claw.move(60, 68, HOME[0], HOME[1], ax, HOME[1])
    claw.move(69, 88, ax, HOME[1], ax, grip_top("alpaca", ALP) + 20)
    claw.hold(89, 95, ax, grip_top("alpaca", ALP) + 20)
    claw.close(92, 119)
    claw.move(96, 119, ax, grip_top("alpaca", ALP) + 20, ax, HOME[1])
    still("alpaca", 60, 80)
    fx["alpaca"].set(81, 119, lambda i, t: ("img_alpacaSplits", ALP[0], ALP[1], 1 + 0.08 * max(0, 1 - (i - 81) / 6), 1, 0, 1))
    marks.set(84, 119, lambda i, t: ("img_sparkle", ALP[0] + 10, ALP[1] - 120 - 10 * t, 1, 1, 0, 1))
    still("bird", 60, 119, "img_crowLaugh")
    still("tortoise", 60, 119, "img_tortoiseLaugh")

    # tortoise1 120-239: the tortoise pulls in its head; the claw slips off the shell (shut at 199)
    tx = TRT[0] + 4
    low = grip_top("tortoise", TRT) + 4
    claw.move(120, 136, HOME[0], HOME[1], tx, HOME[1])
    claw.move(137, 168, tx, HOME[1], tx, low)
    claw.hold(169, 186, tx, low)
    claw.close(182, 239)
    claw.move(187, 198, tx, low, tx, low - 30)
    claw.move(199, 239, tx, low - 30, tx, HOME[1])
    still("tortoise", 120, 160)
    fx["tortoise"].set(161, 239, lambda i, t: ("img_tortoiseShell", TRT[0], TRT[1] - (20 * math.sin(math.pi * (i - 187) / 12) if 187 <= i <= 199 else 0),
                                              1, 1, (14 * math.sin((i - 199) / 4) * max(0, 1 - (i - 199) / 40)) if i > 199 else 0, 1))
    marks.set(200, 239, lambda i, t: ("img_drops", TRT[0], TRT[1] - 104, 1, 1, 0, 1))
    still("alpaca", 120, 239, "img_alpacaLaugh")
    still("bird", 120, 239, "img_crowLaugh")

    # bird1 240-329: the crow flaps up and perches on the claw, which shuts on air (305) and rises with it
    bx = BRD[0]
    low = grip_top("bird", BRD) + 10
    claw.move(240, 255, HOME[0], HOME[1], bx, HOME[1])
    claw.move(256, 282, bx, HOME[1], bx, low)
    claw.hold(283, 305, bx, low)
    claw.close(300, 329)
    claw.move(306, 329, bx, low, bx, HOME[1])
    still("bird", 240, 268)

    def crow_up(i, t):
        if i <= 290:
            u = ease((i - 269) / 21)
            img = "img_crowFlyUp" if (i // 4) % 2 else "img_crowFlyDown"
            return (img, lerp(BRD[0], bx, u) - 10 * math.sin(math.pi * u), lerp(BRD[1], claw.top[i] + 2, u) - 40 * math.sin(math.pi * u),
                    1, 1, 0, 1)
        img = "img_crowPerch" if i < 300 or (i // 5) % 2 else "img_crowPerchFlap"
        return (img, claw.x[i], claw.top[i] + 2, 1, 1, 0, 1)
    over_claw.set(269, 329, crow_up)
    marks.set(306, 329, lambda i, t: ("img_caw", bx + 70, claw.top[i] - 40, 1, 1, 0, 1))
    still("alpaca", 240, 329, "img_alpacaLaugh")
    still("tortoise", 240, 329, "img_tortoiseLaugh")

    # the catches: over the doll, down, shut, up, across to the chute, open there at `c`
    def catch(d, start, c, last):
        x0 = base[d][0] + (6 if d == "alpaca" else 0)
        low = grip_top(d, base[d])
        claw.move(start, start + 12, HOME[0], HOME[1], x0, HOME[1])
        claw.move(start + 13, start + 30, x0, HOME[1], x0, low)
        claw.hold(start + 31, start + 36, x0, low)
        claw.close(start + 33, c - 1)
        claw.move(start + 37, start + 50, x0, low, x0, CARRY_Y)
        claw.move(start + 51, start + 66, x0, CARRY_Y, CHUTE_X, CARRY_Y)
        claw.hold(start + 67, c + 7, CHUTE_X, CARRY_Y)
        claw.move(c + 8, min(c + 21, last), CHUTE_X, CARRY_Y, HOME[0], HOME[1])
        if c + 21 < last:
            claw.hold(c + 22, last, HOME[0], HOME[1])
        others = [o for o in dizzy if o != d]
        for o in others:
            dizzy[o].hold(start, last, f"mc_{o}Dizzy", *base[o])
        dizzy[d].hold(start, start + 33, f"mc_{d}Dizzy", *base[d])
        held = {"alpaca": "img_alpacaHeld", "bird": "img_crowHeld", "tortoise": "img_tortoiseHeld"}[d]
        fx[d].set(start + 34, c - 1, lambda i, t: (held, claw.x[i] - (6 if d == "alpaca" else 0),
                                                    claw.top[i] + CLAW_REACH + GRIP[d], 1, 1, 3 * math.sin(i / 3), 1))
        y0 = CARRY_Y + CLAW_REACH + GRIP[d]
        fx[d].set(c, c + 13, lambda i, t: (held, CHUTE_X, y0 + 300 * t * t, 1, 1, 0, 1))
        marks.set(c, min(c + 20, last), lambda i, t: ("img_sparkle", CHUTE_X, 70 - 20 * t, 1 + 0.3 * t, 1 + 0.3 * t, 0, 1 - t))

    catch("alpaca", 330, 402, 429)
    catch("tortoise", 430, 502, 529)
    catch("bird", 530, 602, 623)

    claw.tracks(cable, carriage, clawt)
    layers = [{"name": "back", "child": child("img_cuBack", touchable=False), "keys": [{"frame": 0}]},
              {"name": "sign", "child": child("img_cuSign", touchable=False), "keys": [{"frame": 0, "y": CU_T - 4}]},
              {"name": "pile", "child": child("img_cuPile", touchable=False), "keys": [{"frame": 0}]}]
    for d in ("bird", "alpaca", "tortoise"):
        layers.append(dodge[d].layer(d + "1"))
        layers.append(dizzy[d].layer(d))
        layers.append(fx[d].layer(d + "Fx"))
    layers += [cable.layer("cable"), carriage.layer("carriage"), clawt.layer("claw"), over_claw.layer("onClaw"),
               marks.layer("marks"),
               {"name": "chute", "child": child("img_cuChute", touchable=False), "keys": [{"frame": 0}]},
               {"name": "front", "child": child("img_cuFront", touchable=False), "keys": [{"frame": 0}]}]
    return {"labels": {"choose1": 0, "choose2": 30, "alpaca1": 60, "tortoise1": 120, "bird1": 240,
                       "alpaca2": 330, "tortoise2": 430, "bird2": 530},
            "frameCount": n, "layers": layers}


def dizzy_clip(d):
    """A dizzy doll: it sways, and three stars circle over its head."""
    n = 36
    img, top = {"alpaca": ("img_alpacaDizzy", 150), "bird": ("img_crowDizzy", 96), "tortoise": ("img_tortoiseDizzy", 86)}[d]
    cx = {"alpaca": 26, "bird": 14, "tortoise": 40}[d]
    body = Track(n)
    body.set(0, n - 1, lambda i, t: (img, 0, 0, 1, 1, 5 * math.sin(2 * math.pi * i / n), 1))
    layers = [body.layer("body")]
    for k in range(3):
        st = Track(n)

        def pos(i, t, k=k):
            a = 2 * math.pi * (i / n + k / 3)
            depth = math.sin(a)
            return ("img_star", cx + 40 * math.cos(a), -top - 16 + 10 * depth, 0.8 + 0.25 * depth, 0.8 + 0.25 * depth, i * 10, 1)
        st.set(0, n - 1, pos)
        layers.append(st.layer(f"star{k}"))
    return {"frameCount": n, "layers": layers}


def stand_clip():
    n = 300
    inside, bulb, marks = Track(n), Track(n), Track(n)
    for lab, a, b in (("idle", 0, 59), ("alpaca", 60, 119), ("bird", 120, 179), ("tortoise", 180, 239), ("empty", 240, 299)):
        if lab == "bird":
            inside.set(a, b, lambda i, t: ("img_stand_bird" if (i // 6) % 2 else "img_stand_bird2", 0, 0, 1, 1, 0, 1))
        else:
            inside.set(a, b, lambda i, t, lab=lab: (f"img_stand_{lab}", 0, 0, 1, 1, 0, 1))
        bulb.set(a, b, lambda i, t: ("img_standBulbsA" if (i // 10) % 2 else "img_standBulbsB", 0, 0, 1, 1, 0, 1))
        if lab not in ("idle", "empty"):
            marks.set(a, b, lambda i, t, lab=lab: (f"img_mark_{lab}{(i // 8) % 2}", 0, 0, 1, 1, 0, 1))
    return {"labels": {"standby": 0, "alpaca": 60, "bird": 120, "tortoise": 180, "empty": 240}, "frameCount": n,
            "layers": [{"name": "body", "child": child("img_standBody"), "keys": [{"frame": 0}]},
                       inside.layer("inside"),
                       {"name": "glare", "child": child("img_standGlare"), "keys": [{"frame": 0}]},
                       bulb.layer("bulbs"), marks.layer("marks")]}


def person(n, segs):
    """A cast clip: segs are (label, first, last, image, mirrored, motion)."""
    t = Track(n)
    fx = Track(n)
    labels = {}
    for lab, a, b, img, mirror, motion, extra in segs:
        labels[lab] = a
        sx = -S if mirror else S
        length = b - a + 1

        def st(i, u, img=img, sx=sx, motion=motion, a=a, length=length):
            k = (i - a) / length
            if motion == "breathe":
                return (img, 0, 0, sx, S * (1 + 0.03 * math.sin(2 * math.pi * k)), 0, 1)
            if motion == "bounce":
                return (img, 0, -14 * abs(math.sin(2 * math.pi * k * 2)), sx, S, 0, 1)
            if motion == "step":
                return (img, 0, -5 * abs(math.sin(2 * math.pi * k * 2)), sx, S, 3 * math.sin(2 * math.pi * k * 2), 1)
            if motion == "sob":
                return (img, 1.5 if (i // 4) % 2 else -1.5, 0, sx, S, 0, 1)
            if motion == "still":
                return (img, 0, 0, sx, S, 0, 1)
            return (img, 0, 0, sx, S, 0, 1)
        t.set(a, b, st)
        if extra:
            eimg, ex, ey = extra
            fx.set(a, b, lambda i, u, eimg=eimg, ex=ex, ey=ey, a=a: (eimg, ex, ey - 10 * math.sin(2 * math.pi * (i - a) / 40), 1, 1, 0,
                                                                   0.6 + 0.4 * abs(math.sin(2 * math.pi * (i - a) / 40))))
    shadow = {"name": "shadow", "child": child("img_shadow"), "keys": [{"frame": 0}]}
    return {"labels": labels, "frameCount": n, "layers": [shadow, t.layer("body"), fx.layer("fx")]}


def hero_clip():
    return person(280, [("standby", 0, 39, "img_hero_look", True, "breathe", None),
                        ("walk", 40, 79, "img_hero_walk", True, "step", None),
                        ("play", 80, 119, "img_heroPlay", True, "breathe", None),
                        ("cry", 120, 159, "img_hero_cry", False, "sob", None),
                        ("sigh", 160, 199, "img_heroSigh", False, "breathe", ("img_sigh", -70, -200)),
                        ("smile", 200, 279, "img_hero_happy", False, "bounce", None)])


def goddess_clip():
    return person(240, [("standby", 0, 39, "img_goddessWant", True, "breathe", ("img_heart", -60, -230)),
                        ("pointing", 40, 79, "img_goddessPoint", True, "breathe", None),
                        ("shy", 80, 119, "img_goddessShy", False, "breathe", None),
                        ("speechless", 120, 159, "img_goddessSpeechless", True, "still", ("img_dots", -20, -250)),
                        ("happy", 160, 239, "img_goddessHug", True, "bounce", None)])


def rival_clip():
    return person(200, [("standby", 0, 39, "img_rivalSmug", True, "breathe", None),
                        ("walk", 40, 79, "img_rival_walk", False, "step", None),
                        ("pay", 80, 119, "img_rivalPay", False, "breathe", None),
                        ("sigh", 120, 159, "img_rivalSigh", True, "breathe", ("img_sigh", 60, -220)),
                        ("spare", 160, 199, "img_rivalSigh", True, "still", None)])


def boss_clip():
    return person(160, [("standby", 0, 39, "img_bossRub", True, "breathe", None),
                        ("smile", 40, 79, "img_bossCheer", True, "bounce", ("img_coins", -10, -250)),
                        ("cry", 80, 159, "img_bossWeep", True, "sob", None)])


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = backdrop(defs)
    sh.texture("tex_arcade", g(bg, transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, BG_B - BG_T, resolution=2 / 3)
    cu_defs = []
    sh.image("img_cuBack", cu_back(cu_defs), (CU_L - 4, CU_T - 4, CU_R + 4, CU_B + 4))
    sh.defs.extend(defs + cu_defs)
    sh.image("img_cuSign", cu_sign(), (-134, -32, 134, 32))
    sh.image("img_cuPile", cu_pile(), (-150, 130, IN_R + 4, IN_B + 4))
    sh.image("img_cuChute", cu_chute_front(), (CHUTE_X - 65, 92, CHUTE_X + 65, 252))
    sh.image("img_cuFront", cu_front(), (CU_L, CU_T, CU_R, CU_B))
    sh.image("img_clawOpen", claw_art(False), (-62, -4, 62, 104))
    sh.image("img_clawClosed", claw_art(True), (-46, -4, 46, 96))
    sh.image("img_cable", cable_art(), (-4, -1, 4, 101))
    sh.image("img_carriage", carriage_art(), (-28, -14, 28, 20))
    sh.image("img_star", star_art(), (-15, -15, 15, 15))
    sh.image("img_dash", dash_marks(), (-48, -26, -4, 22))
    sh.image("img_sparkle", star(-20, 0, 12, YELLOW, OUT, 2.5, 4, 0.35) + star(18, -14, 9, WHITE, OUT, 2, 4, 0.35) +
             star(24, 14, 7, YELLOW, OUT, 2, 4, 0.35), (-36, -28, 36, 26))
    sh.image("img_drops", drops_mark(), (-28, -16, 26, 12))
    sh.image("img_caw", rect(-44, -24, 88, 44, 18, WHITE, OUT, 3) + text(0, 10, "嘎嘎!", 24, OUT, OUT, 0), (-48, -28, 48, 24))
    box_a, box_b, box_t = (-86, -160, 80, 10), (-80, -140, 80, 8), (-84, -110, 104, 8)
    for name, art, box in (("alpacaDodge", alpaca_art("cheeky"), box_a), ("alpacaDizzy", alpaca_art("dizzy"), box_a),
                           ("alpacaLaugh", alpaca_art("laugh"), box_a), ("alpacaHeld", alpaca_art("dizzy", "held"), box_a),
                           ("alpacaSplits", alpaca_art("laugh", "splits"), (-100, -130, 100, 12)),
                           ("crowDodge", crow_art("cheeky"), box_b), ("crowDizzy", crow_art("dizzy"), box_b),
                           ("crowLaugh", crow_art("laugh"), box_b), ("crowHeld", crow_art("dizzy"), box_b),
                           ("crowFlyUp", crow_art("laugh", "up"), box_b), ("crowFlyDown", crow_art("laugh"), box_b),
                           ("crowPerch", crow_art("laugh"), box_b), ("crowPerchFlap", crow_art("laugh", "up"), box_b),
                           ("tortoiseDodge", tortoise_art("cheeky"), box_t), ("tortoiseDizzy", tortoise_art("dizzy"), box_t),
                           ("tortoiseLaugh", tortoise_art("laugh"), box_t), ("tortoiseHeld", tortoise_art("dizzy"), box_t),
                           ("tortoiseShell", tortoise_art("normal", tucked=True), box_t)):
        sh.image(f"img_{name}", art, box)

    # the machine from outside
    sbox = (-10, -6, STAND_W + 10, STAND_H + 4)
    sh.image("img_standBody", stand_body(), sbox)
    sh.image("img_standGlare", stand_glare(), (10, 60, 180, 240))
    sh.image("img_standBulbsA", bulbs(12, STAND_W - 12, 4, 12, True) + bulbs(12, STAND_W - 12, 48, 12, False), (0, -4, STAND_W, 56))
    sh.image("img_standBulbsB", bulbs(12, STAND_W - 12, 4, 12, False) + bulbs(12, STAND_W - 12, 48, 12, True), (0, -4, STAND_W, 56))
    for state in ("idle", "alpaca", "bird", "tortoise", "empty"):
        sh.image(f"img_stand_{state}", stand_inside(state), (12, 54, STAND_W - 12, 254))
    sh.image("img_stand_bird2", stand_inside("bird2"), (12, 54, STAND_W - 12, 254))
    for state in ("alpaca", "bird", "tortoise"):
        for ph in (0, 1):
            sh.image(f"img_mark_{state}{ph}", stand_marks(state, ph), (60, 60, STAND_W, 240))

    # the cast
    for name, who, pose in (("heroPlay", "hero", "play"), ("heroSigh", "hero", "sigh"),
                            ("goddessWant", "goddess", "want"), ("goddessPoint", "goddess", "point"),
                            ("goddessShy", "goddess", "shy"), ("goddessSpeechless", "goddess", "speechless"),
                            ("goddessHug", "goddess", "hug"),
                            ("rivalSmug", "rival", "smug"), ("rivalPay", "rival", "pay"), ("rivalSigh", "rival", "sigh"),
                            ("bossRub", "boss", "rub"), ("bossCheer", "boss", "cheer"), ("bossWeep", "boss", "weep")):
        sh.image(f"img_{name}", figure(who, pose), FIG_BOX)
    sh.image("img_counter", counter_art(), (-84, -190, 84, 4))
    sh.image("img_shadow", ellipse(0, 2, 54, 10, "#1a1840", None, 0, 'opacity="0.35"'), (-56, -10, 56, 14))
    sh.image("img_heart", heart(0, 0, 14), (-20, -18, 20, 18))
    sh.image("img_sigh", text(0, 0, "唉~", 26, WHITE, OUT, 3), (-30, -26, 34, 8))
    sh.image("img_dots", text(0, 0, "...", 40, WHITE, OUT, 3), (-30, -30, 30, 8))
    sh.image("img_coins", "".join(circle(x, y, 11, YELLOW, OUT, 2.5) + text(x, y + 5, "¥", 13, OUT, OUT, 0)
                                  for x, y in ((-26, 0), (0, -16), (26, 0))), (-40, -30, 40, 14))

    symbols = dict(sh.symbols)
    symbols.update({"mc_prizeClaw": prize_claw_clip(), "mc_prizeClawStand": stand_clip(), "mc_tumbo": hero_clip(),
                    "mc_yubing": goddess_clip(), "mc_yangwei": rival_clip(), "mc_boss": boss_clip()})
    for d in ("alpaca", "bird", "tortoise"):
        symbols[f"mc_{d}Dizzy"] = dizzy_clip(d)
    symbols["spr_gameScene"] = {"children": [
        {"texture": "tex_arcade", "x": BG_L, "y": BG_T, "touchable": False},
        child("mc_boss", *BOSS, name="boss"),
        child("img_counter", *COUNTER, touchable=False),
        child("mc_prizeClawStand", *STAND, name="prizeClaw_stand"),
        child("mc_yubing", *GIRL, name="yubing"),
        child("mc_tumbo", *HERO, name="tumbo"),
        child("mc_yangwei", *RIVAL, name="yangwei"),
        child("mc_prizeClaw", 0, 0, name="prizeClaw"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": ["img_hero_look", "img_hero_walk", "img_hero_cry", "img_hero_happy", "img_rival_walk"]}]
    write_compact_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, include=include, extra={"maxSize": 4096})


def write_compact_bundle(path, symbols, scale, include, extra):
    """The bundle description with one line per symbol: the baked close-up is long."""
    import json
    head = {"scale": scale, "include": include}
    head.update(extra)
    lines = ["{"] + [f" {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)}," for k, v in head.items()]
    lines.append(' "symbols": {')
    items = sorted(symbols.items())
    for n, (k, v) in enumerate(items):
        lines.append(f"  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False, separators=(',', ':'))}" + ("," if n + 1 < len(items) else ""))
    lines += [" }", "}"]
    with open(path, "w") as fh:
        fh.write("\n".join(lines) + "\n")

# ---------------------------------------------------------------- the walkthrough page
def fig(who, pose, x, y, mirror=False, scale=S):
    sx = -scale if mirror else scale
    return g(figure(who, pose), transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})")


def hall(inside="idle"):
    """The arcade in brief: wall, carpet, the machine and the counter."""
    return (rect(-340, -400, 1000, FLOOR_Y + 400, 0, WALL, None, 0) + rect(-340, FLOOR_Y, 1000, 400, 0, CARPET, None, 0) +
            rect(-150, -262, 300, 64, 20, "#2a1f4a", "#ff5d8f", 5) + text(0, -218, "欢乐游戏城", 36, "#ffe27a", "#ff5d8f", 3) +
            g(stand_body() + stand_inside(inside) + stand_glare() + bulbs(12, STAND_W - 12, 4, 12, True),
              transform=f"translate({STAND[0]} {STAND[1]})"))


def closeup(state):
    """The close-up: "dizzy" (the shake), "catch" (the claw carries the alpaca) or "miss" (the alpaca's splits)."""
    out = [cu_back([]), cu_pile()]
    dolls = {"alpaca": (alpaca_art, ALP), "bird": (crow_art, BRD), "tortoise": (tortoise_art, TRT)}
    claw_x, claw_top, closed = HOME[0], HOME[1], False
    for d in ("bird", "alpaca", "tortoise"):
        art, (x, y) = dolls[d]
        if state == "miss" and d == "alpaca":
            out.append(g(alpaca_art("laugh", "splits"), transform=f"translate({x} {y})"))
            claw_x, claw_top, closed = x + 6, grip_top("alpaca", ALP) + 20, True
            continue
        if state == "catch" and d == "alpaca":
            claw_x, claw_top, closed = -120, CARRY_Y, True
            out.append(g(alpaca_art("dizzy", "held"), transform=f"translate({claw_x - 6} {claw_top + CLAW_REACH + GRIP['alpaca']})"))
            continue
        face = "dizzy" if state in ("dizzy", "catch") else ("laugh" if state == "miss" else "cheeky")
        out.append(g(art(face), transform=f"translate({x} {y})"))
        if face == "dizzy":
            top = DOLLS[d][1]
            cx = {"alpaca": 26, "bird": 14, "tortoise": 40}[d]
            out.append("".join(g(star_art(), transform=f"translate({f(x + cx + 40 * math.cos(a))} {f(y - top - 16 + 10 * math.sin(a))}) scale(0.8)")
                               for a in (0.3, 2.4, 4.5)))
    out.append(rect(claw_x - 3, RAIL, 6, claw_top - RAIL, 0, "#7a8394", None, 0) + g(carriage_art(), transform=f"translate({claw_x} {RAIL})") +
               g(claw_art(closed), transform=f"translate({f(claw_x)} {f(claw_top)})"))
    out.append(cu_chute_front() + cu_front() + g(cu_sign(), transform=f"translate(0 {CU_T - 4})"))
    if state == "dizzy":
        for side in (-1, 1):
            out.append(path(f"M{side * 300} -60 q{side * 30} 60 0 120", None, WHITE, 8) +
                       path(f"M{side * 300} -60 l{side * 6} -18 M{side * 300} -60 l{side * 18} 6", None, WHITE, 8))
    return "".join(out)


def mini(state):
    out = [hall("empty" if state == "win" else "idle")]
    if state == "goddess":
        out.append(fig("boss", "cheer", *BOSS, mirror=True) + g(counter_art(), transform=f"translate({COUNTER[0]} {COUNTER[1]})") +
                   fig("hero", "sigh", *HERO) + fig("goddess", "shy", *GIRL) + fig("rival", "pay", RIVAL[0] + 50, RIVAL[1] - 170))
        return "".join(out)
    if state == "win":
        out.append(fig("boss", "weep", *BOSS, mirror=True) + g(counter_art(), transform=f"translate({COUNTER[0]} {COUNTER[1]})") +
                   fig("hero", "happy", STAND[0] + STAND_W / 2, STAND[1] + STAND_H + 30) + fig("goddess", "hug", *GIRL, mirror=True) +
                   fig("rival", "sigh", *RIVAL, mirror=True))
        return "".join(out)
    out.append(g(counter_art(), transform=f"translate({COUNTER[0]} {COUNTER[1]})"))
    if state == "start":
        out.append(fig("hero", "look", *HERO, mirror=True) + fig("goddess", "want", *GIRL, mirror=True) +
                   fig("rival", "smug", *RIVAL, mirror=True))
        out.append(circle(STAND[0] + STAND_W / 2, STAND[1] + 160, 120, "none", "#ff5d6c", 7, 'stroke-dasharray="18 12"'))
        return "".join(out)
    out.append(fig("hero", "play", STAND[0] + STAND_W / 2, STAND[1] + STAND_H + 30, mirror=True) +
               fig("goddess", "want", *GIRL, mirror=True))
    out.append(rect(-340, -400, 680, 800, 0, WHITE, None, 0, 'opacity="0.5"'))
    out.append(closeup(state))
    return "".join(out)


def picture(state, label):
    x0, w = (-300, 820) if state in ("goddess", "win") else (-330, 660)
    return (f'<svg viewBox="{x0} -340 {w} 730" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="{x0}" y="-340" width="{w}" height="730"/></clipPath>'
            f'{svg.lingrad("cuInside", [(0, "#a98bf5"), (0.6, "#d9c9ff"), (1, "#ffe0f0")]) if state in ("dizzy", "catch", "miss") else ""}'
            f'</defs><g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """  :root { --ink: #4a2b24; --cream: #fff6e3; --pink: #ff8fb8; --red: #ff5d6c; --violet: #5b3f8f; }
  body { margin: 0; background: #3a2a6a; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  header { text-align: center; margin-bottom: 14px; color: #fff; }
  h1 { margin: 10px 0 2px; font-size: 30px; color: #ffe27a; }
  .card { background: var(--cream); border: 4px solid var(--ink); border-radius: 22px; padding: 14px 16px; margin: 16px 0;
          box-shadow: 0 5px 0 rgba(0, 0, 0, .3); }
  h2 span { background: #ffd24a; border: 3px solid var(--ink); border-radius: 50%; display: inline-block; width: 34px;
            height: 34px; text-align: center; line-height: 28px; margin-right: 8px; }
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--violet); }
  footer { text-align: center; font-size: 14px; color: #fff; opacity: .85; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第12关 抓娃娃达人 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 12 关</div>
    <h1>抓娃娃达人</h1>
    <p class="task">任务：用神技为女神抓一个娃娃</p>
  </header>

  <div class="card">
    <h2><span>1</span>走到娃娃机前</h2>
    <p>女神看上了娃娃机里的娃娃。点一下<b>娃娃机</b>，主角会走过去，机器里面就放大出现在眼前：
      一只羊驼、一只乌鸦和一只乌龟，正躲来躲去地冲你做鬼脸。</p>
    {picture("start", "游戏厅里，主角、女神和富二代站在娃娃机旁，老板在柜台后")}
  </div>

  <div class="card">
    <h2><span>2</span>把娃娃晃晕</h2>
    <p>这时别急着抓！把手机<b>左右摇晃</b>几下（电脑上按 F9），娃娃们会被晃得头冒金星、一动不动。</p>
    <div class="pair">
      <div>{picture("dizzy", "左右摇晃手机，三个娃娃被晃晕了")}</div>
      <div>{picture("catch", "点晕乎乎的娃娃，爪子把它抓起来送进出口")}</div>
    </div>
    <div class="tip">然后<b>一个一个点</b>晕掉的娃娃，爪子会把它抓起来丢进出口。一次只能抓一个，等爪子回到上面再点下一个。
      三个都抓出来，女神抱着娃娃乐开了花，老板哭了。</div>
    {picture("win", "三个娃娃都抓到了：女神抱着娃娃，老板在柜台后哭")}
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别做</h2>
    <div class="pair">
      <div>{picture("miss", "没摇晃就抓：羊驼一个一字马躲开了爪子")}<b class="no">不摇晃就点娃娃</b>：羊驼劈叉、乌龟缩头、乌鸦跳上爪子，次次抓空。</div>
      <div>{picture("goddess", "点女神：富二代掏钱把整台机器买下了")}<b class="no">点女神</b>：她指着娃娃说想要，富二代直接把整台机器买了下来。</div>
    </div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "12.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
