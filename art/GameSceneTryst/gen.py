#!/usr/bin/env python3
"""art/GameSceneTryst: under the goddess's balcony at night, level 17.

Writes scene.svg and bundle.json beside this file, and the walkthrough page
data/Raiders/17.html; the build packs the bundle.
Run it after changing the drawing:  python3 art/GameSceneTryst/gen.py

The scene sprite spans x -700 to 1305 and exactly y 0 to 795, so centred on
the stage it maps 1:1 onto stage y (the hair pull compares a stage y with
the hair's bottom in scene units). The goddess leans on her balcony railing
upstairs; her braid ("toufa", registered at its top, so y + height is its
bottom) hangs over the railing straight above the hero. Pulled down it grows
in steps to the ground. The front door is on the left of the ground floor,
the ladder leans on the wall on the right, and the flowerpot stands on the
sill of the upstairs window on the right.

Every figure's clip is registered at the figure's feet (the goddess's and
the hair's at the top of her head), drawn with the kit at FIG times its size.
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
from svg import (OUT, WHITE, SKIN, RED, YELLOW, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- layout (scene units)
BG_L, BG_R, H = -700, 1305, 795
FIG = 0.64                       # the cast, larger than level 1's 0.52 so faces read on a phone

HOUSE_L, HOUSE_R = -70, 675      # the goddess's house
ROOF_Y = 150                     # eaves
FLOOR_Y = 430                    # between the storeys
WALL_BASE = 660                  # the wall meets the lawn

HERO = (330, 720)                # the hero's feet
BALCONY = 410                    # the balcony floor: 310 above the hero's feet
BAL_L, BAL_R = 150, 462
RAIL_TOP = 336
GIRL = (262, 244)                # top of the goddess's head; her feet 166 lower
GIRL_FEET = BALCONY - GIRL[1]
HAIR_PAD = 12                    # the bow rises this far above the top of her head
TOUFA = (GIRL[0], GIRL[1] - HAIR_PAD)
HAIR_X = HERO[0] - TOUFA[0]      # the braid hangs straight down above the hero
HAIR_LEN = [176, 276, 346, 446, 516]   # the braid's bottom at frames 0, 13, 22, 40, 57, below GIRL
HAIR_FRAMES = [0, 13, 22, 40, 57]

DOOR = (110, 470)                # the door's top middle; 96 x 190
DOOR_W, DOOR_H = 96, 190
LADDER = (515, 728)              # the ladder's foot
LADDER_H = 330
LADDER_BREAK = 128               # the rails snap this high above the foot
WIN2 = (490, 230, 100, 100)      # the upstairs window on the right
SILL_Y = 334
POT = (540, SILL_Y - 22)         # the flowerpot's middle
WIND = (612, 292)

DOOR_DX = -120                   # the walk to the door: his clip's own step left of the tween
LADDER_DX = LADDER[0] - HERO[0]  # the ladder's foot from his feet
LADDER_UP = -190                 # how high he climbs before it cracks
HEAD = (HERO[0], HERO[1] - 163)  # the top of his head

NIGHT = "#2c2f6e"
WALL = "#fbe3c4"
WALL_D = "#eccaa2"
TRIM = "#fff4e2"
ROOF = "#d8644e"
ROOF_D = "#b84c3c"
HAIR = chars.CAST["goddess"]["hair"]
HAIR_L = "#b36a42"
HAIR_D = "#6a3520"
LAWN = "#5fae6a"
LAWN_D = "#4b9458"
GLOW = "#ffe6a0"
WOOD = "#b8824e"
WOOD_D = "#8f5f34"

# ---------------------------------------------------------------- extra poses and marks
P = chars.POSE
P["climbA"] = dict(lh=(-12, -262), rh=(14, -232), lf=(-18, -34), rf=(16, -6), face="determined")
P["climbB"] = dict(lh=(-12, -232), rh=(14, -262), lf=(-18, -6), rf=(16, -34), face="determined")
P["hang"] = dict(lh=(-10, -262), rh=(12, -258), lf=(-16, -8), rf=(16, -10), face="surprised", extras=["sweat"])
P["knockA"] = dict(lh=(-34, -92), rh=(76, -196), lf=(-16, 0), rf=(18, 0), face="normal", tilt=4)
P["knockB"] = dict(lh=(-34, -92), rh=(60, -172), lf=(-16, 0), rf=(18, 0), face="normal", tilt=2)
P["scared"] = dict(lh=(-58, -214), rh=(54, -220), lf=(-22, 0), rf=(20, 0), face="surprised", tilt=-8,
                   extras=["sweat", "shock"])
P["smacked"] = dict(lh=(-80, -150), rh=(-64, -212), lf=(-40, -10), rf=(30, -24), face="die", tilt=-18,
                    extras=["stars"])
P["dizzy"] = dict(lh=(-44, -108), rh=(46, -100), lf=(-20, 0), rf=(20, 0), face="die", tilt=4,
                  extras=["bump", "soil"])
P["sob"] = dict(lh=(-50, -110), rh=(56, -118), lf=(-20, 0), rf=(22, 0), face="cry", lying=True,
                extras=["tears", "bump"])
P["knocked"] = dict(lh=(-50, -110), rh=(56, -118), lf=(-20, 0), rf=(22, 0), face="die", lying=True,
                    extras=["stars", "bump", "soil"])
P["giggle"] = dict(lh=(-10, -150), rh=(30, -196), lf=(-18, 0), rf=(18, 0), face="happy", extras=["blush"])
P["lean"] = dict(lh=(-30, -118), rh=(46, -118), lf=(-14, 0), rf=(14, 0), face="look")
P["turn"] = dict(lh=(-20, -126), rh=(40, -150), lf=(-14, 0), rf=(16, 0), face="normal", tilt=8)
P["pucker"] = dict(lh=(-20, -130), rh=(40, -160), lf=(-14, 0), rf=(18, -4), face="love", tilt=12, extras=["pucker"])
P["swoon"] = dict(lh=(-8, -150), rh=(8, -150), lf=(-12, 0), rf=(14, -6), face="love", extras=["hearts"])
P["threat"] = dict(lh=(-44, -104), rh=(52, -250), lf=(-24, 0), rf=(24, 0), face="angry", extras=["anger"])

_kit_extras = chars._extras
MINE = {"shock", "bump", "soil", "blush", "pucker"}


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "shock":
            for a in (-60, -30, 0, 30, 60):
                r = math.radians(a - 90)
                out.append(line(hx + math.cos(r) * 66, hy - 10 + math.sin(r) * 66, hx + math.cos(r) * 90,
                                hy - 10 + math.sin(r) * 90, OUT, 5))
        elif e == "bump":
            out.append(ellipse(hx + 4, hy - 52, 18, 14, "#ff9a8a", OUT, 3) + ellipse(hx, hy - 56, 6, 3.5, "#ffd0c8", None, 0))
        elif e == "soil":
            for dx, dy, r in ((-30, -44, 9), (18, -50, 7), (40, -34, 8), (-6, -58, 6)):
                out.append(circle(hx + dx, hy + dy, r, "#7a5230", OUT, 2))
        elif e == "blush":
            out.append(ellipse(hx - 28, hy + 18, 12, 7, "#ff6f86", None, 0) + ellipse(hx + 36, hy + 18, 12, 7, "#ff6f86", None, 0))
        elif e == "pucker":
            out.append(ellipse(hx + 18, hy + 26, 11, 9, "#ff3f6a", OUT, 3) + ellipse(hx + 18, hy + 26, 4, 3, "#c2384a", None, 0))
    return "".join(out)


chars._extras = _extras


def fig(who, pose):
    return chars.char(who, pose)


def figure_box(pose):
    if P[pose].get("lying"):
        return (-240, -220, 240, 90)
    return (-210, -380, 210, 70)


# ---------------------------------------------------------------- the braid
def braid_link(y, w=21, h=16, c=HAIR):
    """One plait of the braid, centred on x 0, its top at y."""
    return (path(f"M{-w / 2} {y + 2} Q0 {y - 4} {w / 2} {y + 2} Q{w / 2 + 2} {y + h * 0.7} 0 {y + h + 2} "
                 f"Q{-w / 2 - 2} {y + h * 0.7} {-w / 2} {y + 2} Z", c, OUT, 3) +
            path(f"M{-w / 2 + 4} {y + 4} Q0 {y + 8} {w / 2 - 5} {y + h * 0.8}", None, HAIR_L, 2.5))


LINK = 14


def hair_root():
    """Her braid from behind her right ear over her shoulder to the railing, then down to y 150: in the
    hair's own units (0, 0 at the top of her head)."""
    hx, hy = 0, 35                                    # her head's middle
    out = []
    pts = [(26, 48), (40, 62), (52, 76), (60, 90), (66, 104), (HAIR_X, 118)]
    for x, y in pts:
        out.append(g(braid_link(-8, 20, 16), transform=f"translate({x} {y}) rotate({f(-30 + (y - 48) * 0.43)})"))
    y = 126
    while y < 150:
        out.append(g(braid_link(0), transform=f"translate({HAIR_X} {y})"))
        y += LINK
    return "".join(out)


def hair_cap():
    """The front of her hair and her bow, exactly over the goddess's own, at the top of the hair clip."""
    s = FIG
    kit = chars._hair_front("goddess", chars.CAST["goddess"])
    # The kit's head middle is (0, -205); in the hair's units it is (0, 35).
    return g(kit, transform=f"translate(0 {f(35)}) scale({s}) translate(0 205)")


def hair_tip():
    """The end of the braid: a pink tie and a tuft, registered at its bottom (x 0)."""
    return (path("M-12 -30 Q-18 -10 -10 0 Q0 -8 0 -2 Q2 -10 10 0 Q18 -10 12 -30 Z", HAIR, OUT, 3) +
            path("M-6 -26 Q-8 -14 -4 -6", None, HAIR_L, 2.5) +
            rect(-13, -38, 26, 10, 4, "#ff4f7b", OUT, 3) + circle(0, -33, 4, "#ff9ab8", None, 0))


def girl_braid():
    """The same braid as her own hairdo shows it at rest: down to the railing top (behind the railing)."""
    return hair_root()


# ---------------------------------------------------------------- scenery
def backdrop(defs):
    out = []
    rnd = random.Random(17)
    defs.append(svg.lingrad("trSky", [(0, "#1f2358"), (0.45, "#3b3f8a"), (0.8, "#7a63a8"), (1, "#e59ab2")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{H}" fill="url(#trSky)"/>')
    for _ in range(90):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(8, 380)
        r = rnd.uniform(1.2, 2.8)
        out.append(circle(x, y, r, "#fff8d0", None, 0, f'opacity="{f(rnd.uniform(0.5, 1))}"'))
    for x, y, r in ((-520, 70, 9), (-180, 40, 7), (760, 60, 8), (1180, 150, 9), (980, 260, 6), (-380, 230, 7)):
        out.append(star(x, y, r, "#fff3a8", None, 0, 4, 0.3))
    # the moon, smiling
    out.append(circle(860, 120, 70, "#fff4c0", None, 0, 'opacity="0.25"') + circle(860, 120, 52, "#fff1b0", OUT, 3.5) +
               circle(840, 104, 9, "#f0dc90", None, 0) + circle(878, 140, 6, "#f0dc90", None, 0) +
               path("M838 128 q10 10 22 0", None, OUT, 3) + path("M832 112 q5 -5 10 0", None, OUT, 3) +
               path("M862 112 q5 -5 10 0", None, OUT, 3))
    for cx, cy, s in ((-300, 150, 26), (1060, 90, 24), (-620, 300, 20), (1240, 300, 22)):
        out.append(cloud(cx, cy, s, "#9c8fd0", "#5b4f9a", 3))
    # neighbouring houses on both sides
    for x0, w, h, c in ((-700, 250, 300, "#8f86c6"), (-460, 210, 360, "#a297d2"), (-262, 180, 250, "#8f86c6"),
                        (690, 220, 330, "#a297d2"), (915, 240, 270, "#8f86c6"), (1150, 170, 350, "#a297d2")):
        top = WALL_BASE - h
        out.append(rect(x0, top, w, h, 0, c, "#4d4685", 3))
        out.append(path(f"M{x0 - 14} {top + 4} L{x0 + w / 2} {top - 60} L{x0 + w + 14} {top + 4} Z", "#6f5fa6", "#4d4685", 3))
        for wy in range(top + 40, WALL_BASE - 60, 90):
            for wx in range(int(x0) + 30, int(x0 + w) - 50, 80):
                lit = rnd.random() < 0.55
                out.append(rect(wx, wy, 38, 46, 4, "#ffe08a" if lit else "#5b5496", "#4d4685", 2.5))
                out.append(line(wx + 19, wy, wx + 19, wy + 46, "#4d4685", 2))
    # the house
    out.append(house())
    # the lawn, the path to the door and a low hedge
    out.append(rect(BG_L - 10, WALL_BASE, BG_R - BG_L + 20, H - WALL_BASE + 10, 0, LAWN, OUT, 3))
    out.append(path(f"M{BG_L - 10} {WALL_BASE + 40} Q300 {WALL_BASE + 20} {BG_R + 10} {WALL_BASE + 40}", None, LAWN_D, 3))
    out.append(path(f"M{DOOR[0] - 60} {WALL_BASE + 8} L{DOOR[0] + 60} {WALL_BASE + 8} L{DOOR[0] + 10} {H + 10} "
                    f"L{DOOR[0] - 170} {H + 10} Z", "#e9d6b4", OUT, 3))
    for k in range(4):
        y = WALL_BASE + 30 + k * 34
        xl = DOOR[0] - 60 - k * 30
        out.append(line(xl + 10, y, xl + 100, y, "#cdb892", 2.5))
    for x in list(range(-690, -60, 70)) + list(range(690, 1300, 70)):
        out.append(circle(x, WALL_BASE - 6, 34, "#4f9e5c", OUT, 3) + circle(x + 30, WALL_BASE - 14, 28, "#5fb46a", OUT, 3))
    for _ in range(60):
        x, y = rnd.uniform(BG_L + 20, BG_R - 20), rnd.uniform(WALL_BASE + 20, H - 10)
        if -120 < x < 200 or 250 < x < 420:
            continue
        out.append(scenery.flower(x, y, rnd.choice(["#ff8fb8", "#ffffff", "#ffb86b", "#c9a0ff"])))
    for x in range(BG_L, BG_R, 30):
        out.append(path(f"M{x} {H} l6 -14 l6 14", None, LAWN_D, 2.5))
    # a lamp post on each side
    out.append(lamp(-250, WALL_BASE + 60) + lamp(860, WALL_BASE + 60))
    return "".join(out)


def lamp(x, y):
    return (circle(x + 36, y - 276, 34, "#ffe9a0", None, 0, 'opacity="0.35"') +
            rect(x - 6, y - 260, 12, 262, 5, "#3d4670", OUT, 3) +
            path(f"M{x} {y - 256} q0 -26 34 -26", None, OUT, 10) + path(f"M{x} {y - 256} q0 -26 34 -26", None, "#3d4670", 5) +
            ellipse(x + 38, y - 276, 16, 10, "#fff2a8", OUT, 3) + rect(x - 14, y - 10, 28, 12, 3, "#3d4670", OUT, 3))


def window(x, y, w, h, lit=True, curtains=True):
    out = [rect(x - 8, y - 8, w + 16, h + 16, 6, TRIM, OUT, 3.5),
           rect(x, y, w, h, 3, GLOW if lit else "#6b63a8", OUT, 3)]
    if lit:
        out.append(rect(x + 6, y + 6, w - 12, h * 0.4, 3, "#fff3c8", None, 0, 'opacity="0.7"'))
    if curtains:
        out.append(path(f"M{x} {y} Q{x + w * 0.3} {y + h * 0.5} {x + 6} {y + h} L{x} {y + h} Z", "#ff8fb8", OUT, 2.5))
        out.append(path(f"M{x + w} {y} Q{x + w * 0.7} {y + h * 0.5} {x + w - 6} {y + h} L{x + w} {y + h} Z", "#ff8fb8", OUT, 2.5))
    out.append(line(x + w / 2, y, x + w / 2, y + h, OUT, 3) + line(x, y + h / 2, x + w, y + h / 2, OUT, 3))
    return "".join(out)


def house():
    out = []
    # walls with a plinth
    out.append(rect(HOUSE_L, ROOF_Y, HOUSE_R - HOUSE_L, WALL_BASE - ROOF_Y, 0, WALL, OUT, 4))
    for y in range(ROOF_Y + 40, WALL_BASE, 46):
        out.append(line(HOUSE_L + 4, y, HOUSE_R - 4, y, WALL_D, 2))
    out.append(rect(HOUSE_L - 6, FLOOR_Y - 4, HOUSE_R - HOUSE_L + 12, 16, 4, TRIM, OUT, 3))
    out.append(rect(HOUSE_L, WALL_BASE - 28, HOUSE_R - HOUSE_L, 28, 0, "#d9b48c", OUT, 3))
    # roof with tiles and a chimney
    out.append(rect(560, 30, 50, 110, 4, "#c86e55", OUT, 3.5) + rect(552, 22, 66, 16, 4, "#a9553f", OUT, 3))
    out.append(path(f"M{HOUSE_L - 50} {ROOF_Y + 10} L{HOUSE_L + 70} 50 L{HOUSE_R - 70} 50 L{HOUSE_R + 50} {ROOF_Y + 10} Z",
                    ROOF, OUT, 4))
    for k in range(1, 4):
        y = 50 + k * 26
        out.append(path(f"M{HOUSE_L + 70 - k * 30} {y} L{HOUSE_R - 70 + k * 30} {y}", None, ROOF_D, 3))
    out.append(window(45, 80, 56, 44, True, False) + window(450, 76, 56, 44, False, False))
    # upstairs: the left window, the balcony's French window, the right window with its sill
    out.append(window(10, 230, 96, 110))
    out.append(rect(BAL_L + 40, 196, BAL_R - BAL_L - 80, BALCONY - 196, 6, TRIM, OUT, 3.5))
    out.append(rect(BAL_L + 50, 206, BAL_R - BAL_L - 100, BALCONY - 206, 4, GLOW, OUT, 3))
    out.append(rect(BAL_L + 56, 212, BAL_R - BAL_L - 112, 60, 3, "#fff3c8", None, 0, 'opacity="0.7"'))
    out.append(path(f"M{BAL_L + 50} 206 Q{BAL_L + 100} 300 {BAL_L + 58} {BALCONY} L{BAL_L + 50} {BALCONY} Z", "#ff8fb8", OUT, 2.5))
    out.append(path(f"M{BAL_R - 50} 206 Q{BAL_R - 100} 300 {BAL_R - 58} {BALCONY} L{BAL_R - 50} {BALCONY} Z", "#ff8fb8", OUT, 2.5))
    out.append(line((BAL_L + BAL_R) / 2, 206, (BAL_L + BAL_R) / 2, BALCONY, OUT, 3))
    out.append(heart((BAL_L + BAL_R) / 2, 182, 10, "#ff5d8a", OUT, 2.5))
    wx, wy, ww, wh = WIN2
    out.append(window(wx, wy, ww, wh))
    out.append(rect(wx - 14, SILL_Y, ww + 28, 12, 4, TRIM, OUT, 3))
    # the balcony floor and its brackets
    out.append(rect(BAL_L - 10, BALCONY, BAL_R - BAL_L + 20, 18, 4, "#e7cfb0", OUT, 3.5))
    for x in (BAL_L + 10, BAL_R - 10):
        out.append(path(f"M{x - 10} {BALCONY + 18} L{x + 10} {BALCONY + 18} L{x} {BALCONY + 52} Z", "#e7cfb0", OUT, 3))
    # downstairs: the door's surround and step, a window, wall lights, a rose bush
    dx, dy = DOOR
    out.append(rect(dx - DOOR_W / 2 - 14, dy - 16, DOOR_W + 28, DOOR_H + 16, 8, TRIM, OUT, 3.5))
    out.append(rect(dx - DOOR_W / 2, dy, DOOR_W, DOOR_H, 2, "#4a2b24", None, 0))
    out.append(rect(dx - DOOR_W / 2 - 22, WALL_BASE - 4, DOOR_W + 44, 14, 4, "#d9c6a8", OUT, 3))
    out.append(circle(dx + DOOR_W / 2 + 30, dy + 20, 12, "#ffe9a0", OUT, 3) + circle(dx + DOOR_W / 2 + 30, dy + 20, 22, "#ffe9a0",
                                                                                   None, 0, 'opacity="0.35"'))
    out.append(window(210, 480, 76, 84))
    out.append(window(590, 480, 60, 84, False))
    out.append(rect(-50, 270, 50, 40, 6, "#ffe9a0", OUT, 3) + text(-25, 298, "囍", 22, "#e8303c", OUT, 0))
    for x, y in ((-40, WALL_BASE - 10), (200, WALL_BASE - 6), (420, WALL_BASE - 8), (640, WALL_BASE - 10)):
        out.append(circle(x - 22, y, 22, "#4f9e5c", OUT, 3) + circle(x + 20, y - 2, 24, "#5fb46a", OUT, 3) +
                   circle(x, y - 20, 24, "#5fb46a", OUT, 3))
        for k in range(3):
            out.append(scenery.flower(x - 18 + k * 18, y - 14 - (k % 2) * 12, "#ff5d8a"))
    return "".join(out)


def railing():
    """The balcony railing: a top rail, balusters and a bottom rail, over the goddess's legs."""
    out = [rect(BAL_L - 6, RAIL_TOP, BAL_R - BAL_L + 12, 12, 5, TRIM, OUT, 3.5)]
    for x in range(BAL_L + 8, BAL_R - 4, 22):
        out.append(rect(x - 5, RAIL_TOP + 12, 10, BALCONY - RAIL_TOP - 14, 4, "#fff0d8", OUT, 2.5))
        out.append(circle(x, RAIL_TOP + 34, 6, "#fff0d8", OUT, 2.5))
    out.append(rect(BAL_L - 4, BALCONY - 6, BAL_R - BAL_L + 8, 8, 3, TRIM, OUT, 3))
    return "".join(out)


# ---------------------------------------------------------------- props
def door_leaf():
    """The closed door, registered at its top middle."""
    w, h = DOOR_W, DOOR_H
    out = [rect(-w / 2, 0, w, h, 4, "#9a5a3a", OUT, 3.5)]
    for y0, hh in ((14, 70), (100, 76)):
        out.append(rect(-w / 2 + 12, y0, w - 24, hh, 4, "#b06e48", OUT, 2.5))
    out.append(circle(w / 2 - 14, 100, 6, YELLOW, OUT, 2.5))
    out.append(rect(-14, 40, 28, 10, 3, "#ffd24a", OUT, 2) + circle(0, 30, 7, "#ffd24a", OUT, 2))
    return "".join(out)


def door_open():
    """The door swung open inward to the left: a narrow leaf and the dark hall."""
    w, h = DOOR_W, DOOR_H
    return (rect(-w / 2, 0, w, h, 2, "#3a2430", OUT, 3) + rect(-w / 2 + 6, 8, w - 12, 40, 3, "#ffd88a", None, 0, 'opacity="0.5"') +
            path(f"M{-w / 2} 0 L{-w / 2 + 22} 10 L{-w / 2 + 22} {h - 8} L{-w / 2} {h} Z", "#9a5a3a", OUT, 3))


def servant(pose):
    """The house's burly servant in the doorway, registered at the door's top middle."""
    s = FIG * 0.92
    return g(g(fig("bully", pose), transform=f"scale({s})") + apron(s), transform=f"translate(4 {DOOR_H})")


def apron(s):
    return g(path("M-30 -150 L30 -150 L36 -70 L-36 -70 Z", WHITE, OUT, 3) + line(-30, -150, -44, -170, OUT, 3) +
             line(30, -150, 44, -170, OUT, 3), transform=f"scale({s * 1.14})")


def rolling_pin():
    return (rect(-9, -46, 18, 70, 8, "#e9c08a", OUT, 3) + rect(-4, -62, 8, 18, 3, WOOD_D, OUT, 2.5) +
            rect(-4, 22, 8, 18, 3, WOOD_D, OUT, 2.5))


def ladder_part(y0, y1, broken_top=False, broken_bottom=False):
    """A stretch of the ladder from y0 to y1 above its foot (negative up), registered at the foot."""
    def xs(y):
        t = -y / LADDER_H
        return (-40 + 12 * t, 40 - 12 * t)
    out = []
    a, b = xs(y0), xs(y1)
    for side in (0, 1):
        x0, x1 = a[side], b[side]
        out.append(limb(x0, y0, x1, y1, WOOD, 9, 3.5))
    y = y0 - 20
    while y > y1 + 6:
        l, r = xs(y)
        out.append(limb(l, y, r, y, WOOD, 7, 3))
        y -= 38
    if broken_top:
        for side in (0, 1):
            x = b[side]
            out.append(path(f"M{x - 6} {y1 + 2} L{x - 3} {y1 - 8} L{x} {y1} L{x + 3} {y1 - 10} L{x + 6} {y1 + 2} Z", "#f0d2a0", OUT, 2))
    if broken_bottom:
        for side in (0, 1):
            x = a[side]
            out.append(path(f"M{x - 6} {y0 - 2} L{x - 3} {y0 + 8} L{x} {y0} L{x + 3} {y0 + 10} L{x + 6} {y0 - 2} Z", "#f0d2a0", OUT, 2))
    return "".join(out)


def ladder_cracks():
    y = -LADDER_BREAK
    return (path(f"M-38 {y - 14} l6 8 l-4 8 l6 8", None, "#4a2b24", 3) + path(f"M34 {y - 10} l-6 8 l5 8 l-6 8", None, "#4a2b24", 3) +
            text(64, y - 30, "咔!", 22, WHITE, OUT, 5))


def flowerpot():
    """The pot with its flowers, registered at the pot's middle."""
    out = [path("M-10 -22 Q-30 -60 -20 -74", None, "#3f9a50", 4) + path("M4 -22 Q6 -60 14 -80", None, "#3f9a50", 4) +
           path("M10 -22 Q30 -50 30 -62", None, "#3f9a50", 4),
           ellipse(-16, -46, 10, 5, "#5fc46a", OUT, 2, 'transform="rotate(-30 -16 -46)"'),
           ellipse(16, -40, 10, 5, "#5fc46a", OUT, 2, 'transform="rotate(30 16 -40)"')]
    for x, y, c in ((-20, -76, "#ff5d8a"), (14, -82, "#ffd24a"), (30, -64, "#ff8fb8")):
        out.append(scenery.flower(x, y, c))
    out.append(path("M-24 -22 L24 -22 L18 22 L-18 22 Z", "#e07a4a", OUT, 3.5))
    out.append(rect(-28, -28, 56, 12, 4, "#f0925c", OUT, 3))
    out.append(path("M-14 -8 L12 -8", None, "#f5b08a", 3))
    return "".join(out)


def shards():
    """The pot in pieces on his head and around it, registered where the pot struck."""
    out = []
    for dx, dy, r in ((-44, 10, 20), (40, 6, -30), (-20, -30, 60), (26, -34, 10), (-60, 40, -50), (58, 44, 40)):
        out.append(path(f"M{dx - 12} {dy - 8} L{dx + 12} {dy - 6} L{dx + 6} {dy + 10} L{dx - 10} {dy + 8} Z", "#e07a4a", OUT, 2.5,
                        f'transform="rotate({r} {dx} {dy})"'))
    out.append(path("M0 0 Q-4 -30 6 -46", None, "#3f9a50", 4) + scenery.flower(6, -50, "#ff5d8a"))
    out.append(burst(0, 0, 34, YELLOW, 10, 0.55, OUT, 3) + text(0, 8, "哐!", 22, "#ff5d6c", OUT, 0))
    return "".join(out)


def gust(k):
    """A gust of cold wind blowing left, stronger with k (0 to 2)."""
    out = []
    n = 2 + k
    for i in range(n):
        y = -30 + i * 26
        L = 90 + k * 40
        out.append(path(f"M{40} {y} q-{L * 0.4} -16 -{L * 0.7} 0 q-{L * 0.2} 10 -{L * 0.3} -4 q-8 -10 4 -14", None, "#5b7fc4", 9))
        out.append(path(f"M{40} {y} q-{L * 0.4} -16 -{L * 0.7} 0 q-{L * 0.2} 10 -{L * 0.3} -4 q-8 -10 4 -14", None, "#dff0ff", 4.5))
    if k:
        out.append(ellipse(-60 - k * 20, -40, 10, 5, "#7ed56f", OUT, 2, 'transform="rotate(30 -60 -40)"'))
        out.append(text(10, -54, "呼~", 22, "#dff0ff", "#2c3f7a", 5))
    return "".join(out)


def sweat():
    return path("M0 -16 C-9 -2 -9 8 0 8 C9 8 9 -2 0 -16 Z", "#9fe0ff", OUT, 2.5) + ellipse(-3, 0, 2, 3, WHITE, None, 0)


def big_heart():
    return heart(0, 0, 100, "#ff4f7b", OUT, 8)


def pow_mark(word):
    return burst(0, 0, 40, YELLOW, 10, 0.55, OUT, 3.5) + text(0, 10, word, 28, "#ff5d6c", OUT, 0)


def twinkle():
    return star(0, 0, 26, "#fff3a8", OUT, 3, 4, 0.3) + circle(0, 0, 40, "#fff3a8", None, 0, 'opacity="0.3"')


def sparkles():
    return "".join(star(x, y, r, "#fff3a8", OUT, 2.5, 4, 0.35) for x, y, r in ((-60, -40, 16), (56, -70, 13), (0, -110, 18),
                                                                              (-40, -150, 10), (70, -10, 11)))


def dizzy_ring(phase):
    out = [ellipse(0, 0, 54, 14, "none", "#fff3a8", 3, 'opacity="0.8"')]
    for i in range(3):
        a = phase + i * 2 * math.pi / 3
        out.append(star(54 * math.cos(a), 14 * math.sin(a), 10, YELLOW, OUT, 2.5))
    return "".join(out)


# ---------------------------------------------------------------- clip helpers
def kit(name, **kw):
    return child(f"img_{name}", **kw)


def pose_key(frame, img, x=0, y=0, sx=FIG, sy=FIG, rotation=0, tween=None, **kw):
    k = {"frame": frame, "child": kit(img), "x": round(x, 2), "y": round(y, 2), "scaleX": sx, "scaleY": sy,
         "rotation": rotation, "alpha": 1}
    if tween:
        k["tween"] = tween
    k.update(kw)
    return k


def breathing(frame, img, length=40, x=0, y=0, sx=FIG, sy=FIG):
    return [pose_key(frame, img, x, y, sx, sy, tween="easeInOutSine"),
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def walk_keys(start, end, frm, to, imgs, sx, step=6, bob=5):
    keys = []
    n = (end - start) // step
    for i in range(n + 1):
        fr = start + i * step
        t = (fr - start) / (end - start)
        x = frm[0] + (to[0] - frm[0]) * t
        y = frm[1] + (to[1] - frm[1]) * t - (bob if i % 2 else 0)
        keys.append(pose_key(fr, imgs[i % len(imgs)], x, y, sx))
    return keys


def hops(start, count, every, img, x, y, sx, height=12):
    keys = []
    for k in range(count):
        fr = start + k * every
        keys += [pose_key(fr, img, x, y, sx, tween="easeOutSine"),
                 {"frame": fr + every // 2, "y": y - height, "tween": "easeInSine"}]
    keys.append({"frame": start + count * every - 1, "y": y})
    return keys


# ---------------------------------------------------------------- the hero
HERO_LABELS = {"normal": 0, "zhuanshen": 40, "pa": 60, "shuaidie": 200, "sqmove": 260, "qiaomen": 340, "xiong": 420,
               "f1": 440, "f2": 450, "f3": 460, "f4": 470, "yun": 480, "die": 540, "pashengzi": 580, "tiao": 604,
               "happy": 628}
HERO_FRAMES = 668


def tumbo_clip():
    s = FIG
    L = HERO_LABELS
    body = breathing(L["normal"], "hero_love", sx=-s)
    # zhuanshen: he turns to the ladder and steps off (the level moves him 60 right)
    body += walk_keys(40, 59, (0, 0), (0, 0), ["hero_walk", "hero_normal"], s, step=6, bob=4)
    # pa: on from there to the ladder's foot, then up it (frame 81 lies here: the ladder starts to crack)
    foot = LADDER_DX
    body += walk_keys(60, 74, (60, 0), (foot - 6, 0), ["hero_walk", "hero_normal"], s, step=5, bob=4)
    climb_end = 140
    n = (climb_end - 76) // 8
    for i in range(n + 1):
        fr = 76 + i * 8
        t = (fr - 76) / (climb_end - 76)
        body.append(pose_key(fr, "hero_climbA" if i % 2 == 0 else "hero_climbB", foot, LADDER_UP * t, s,
                             tween="linear" if fr < climb_end else None))
    body += [pose_key(climb_end + 4, "hero_hang", foot, LADDER_UP, s),
             {"frame": 160, "x": foot - 2}, {"frame": 164, "x": foot + 2}, {"frame": 168, "x": foot - 2},
             {"frame": 172, "x": foot + 2}, {"frame": 176, "x": foot}, {"frame": 199}]
    # shuaidie: down with the ladder, flat on his back, crying
    body += [pose_key(200, "hero_fall", foot + 10, LADDER_UP - 80, s, rotation=-20, tween="easeInCubic"),
             {"frame": 214, "x": foot + 40, "y": -60, "rotation": 140},
             pose_key(215, "hero_sob", foot + 40, -4, -s, tween="easeOutSine"),
             {"frame": 219, "y": -18, "tween": "easeInSine"}, {"frame": 223, "y": -4},
             {"frame": 238, "y": -6}, {"frame": 259, "y": -4}]
    # sqmove: over to the door (the level adds 20 left and 40 up)
    body += walk_keys(260, 332, (0, 0), (DOOR_DX, 0), ["hero_walk", "hero_normal"], -s, step=6, bob=4)
    body += [pose_key(333, "hero_normal", DOOR_DX, 0, -s), {"frame": 339}]
    # qiaomen: knocking, five knocks
    for k in range(6):
        fr = 340 + k * 14
        body += [pose_key(fr, "hero_knockA", DOOR_DX, 0, -s), pose_key(fr + 7, "hero_knockB", DOOR_DX, 0, -s)]
    body.append({"frame": 419})
    # xiong: the servant shouts at him; he cowers
    body += [pose_key(420, "hero_scared", DOOR_DX + 8, 0, -s)]
    for k in range(421, 440, 3):
        body.append({"frame": k, "x": DOOR_DX + (10 if k % 2 else 6)})
    # f1 to f4: the slammed door sends him flying off the screen
    body += [pose_key(440, "hero_smacked", DOOR_DX + 10, -10, -s, rotation=-10), {"frame": 449},
             pose_key(450, "hero_fall", DOOR_DX + 120, -150, s, rotation=40), {"frame": 459},
             pose_key(460, "hero_fall", DOOR_DX + 330, -360, s * 0.55, s * 0.55, rotation=160), {"frame": 469},
             {"frame": 470, "empty": True}]
    # yun: dizzy under the broken pot
    body += [pose_key(480, "hero_dizzy", 0, 0, -s, rotation=-3, tween="easeInOutSine"),
             {"frame": 495, "rotation": 3, "tween": "easeInOutSine"}, {"frame": 510, "rotation": -3, "tween": "easeInOutSine"},
             {"frame": 525, "rotation": 3, "tween": "easeInOutSine"}, {"frame": 539, "rotation": -3}]
    # die: knocked out flat
    body += breathing(540, "hero_knocked", x=10, y=-20, sx=-s)
    # pashengzi: climbing the braid (the level lifts him 280)
    body += [pose_key(580, "hero_climbA", 0, 0, -s), pose_key(592, "hero_climbB", 0, -6, -s), {"frame": 603}]
    # tiao: a hop over the railing onto the balcony, 310 up
    body += [pose_key(604, "hero_jump", -4, -280, -s, tween="easeOutSine"), {"frame": 611, "y": -392, "tween": "easeInSine"},
             pose_key(618, "hero_normal", 0, -310, -s), {"frame": 627}]
    # happy: on the balcony, kissed, giggling
    body += hops(628, 2, 20, "hero_giggle", 0, -310, -s, height=10)

    fx = [{"frame": 0, "empty": True},
          # the snap of the ladder under him
          {"frame": 200, "child": child("img_powCrack"), "x": foot, "y": LADDER_UP + 40, "scale": 0.6, "alpha": 1,
           "tween": "easeOutBack"},
          {"frame": 208, "scale": 1.0}, {"frame": 222, "alpha": 1}, {"frame": 230, "alpha": 0}, {"frame": 231, "empty": True},
          # the slam
          {"frame": 440, "child": child("img_powSlam"), "x": DOOR_DX - 30, "y": -110, "scale": 0.8, "alpha": 1}, {"frame": 449},
          {"frame": 450, "empty": True},
          {"frame": 470, "child": child("img_twinkle"), "x": DOOR_DX + 520, "y": -600, "scale": 0.7, "alpha": 1,
           "tween": "easeOutBack"},
          {"frame": 479, "scale": 1.2},
          # a swapped child starts from its own place, so each swap sets it again
          *[{"frame": 480 + k * 10, "child": child(f"img_dizzy{k % 3}"), "x": 0, "y": -176, "scale": 0.9, "alpha": 1}
            for k in range(6)],
          {"frame": 540, "empty": True},
          {"frame": 604, "child": child("img_sparkles"), "x": 0, "y": -420, "scale": 0.6, "alpha": 0, "tween": "easeOutSine"},
          {"frame": 618, "scale": 1.0, "alpha": 1}, {"frame": 627, "alpha": 0.6},
          {"frame": 628, "empty": True}]
    return {"labels": HERO_LABELS, "frameCount": HERO_FRAMES,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


# ---------------------------------------------------------------- the goddess, her hair, the props
def girl_clip():
    s = FIG
    fy = GIRL_FEET
    keys = [pose_key(0, "goddess_lean", 0, fy, s, tween="easeInOutSine"), {"frame": 30, "scaleY": s * 1.02, "tween": "easeInOutSine"},
            {"frame": 59, "scaleY": s}]
    # wen: she turns to him, leans in, kisses (frame 92) and swoons
    keys += [pose_key(60, "goddess_turn", 0, fy, s, tween="easeOutSine"), {"frame": 78, "x": 4},
             pose_key(80, "goddess_pucker", 4, fy, s, tween="easeInOutSine"), {"frame": 91, "x": 12, "tween": "easeInOutSine"},
             {"frame": 100, "x": 6},
             pose_key(101, "goddess_swoon", 2, fy, s, tween="easeInOutSine"), {"frame": 130, "scaleY": s * 1.02, "tween": "easeInOutSine"},
             {"frame": 159, "scaleY": s}]
    braid = [{"frame": 0, "child": child("img_girlBraid"), "x": 0, "y": 0}, {"frame": 59},
             {"frame": 60, "x": 3}, {"frame": 80, "x": 6}, {"frame": 91, "x": 12}, {"frame": 101, "x": 4}, {"frame": 159}]
    smack = [{"frame": 0, "empty": True},
             {"frame": 91, "child": child("img_smack"), "x": 60, "y": 20, "scale": 0.6, "alpha": 1, "tween": "easeOutBack"},
             {"frame": 100, "scale": 1}, {"frame": 120, "alpha": 1, "tween": "linear"}, {"frame": 135, "alpha": 0, "y": 0},
             {"frame": 136, "empty": True}]
    return {"labels": {"normal": 0, "wen": 60}, "frameCount": 160,
            "layers": [{"name": "body", "keys": keys}, {"name": "braid", "keys": braid}, {"name": "smack", "keys": smack}]}


def hair_length(frame):
    """The braid's bottom at a frame: straight between the step lengths."""
    for (f0, l0), (f1, l1) in zip(zip(HAIR_FRAMES, HAIR_LEN), zip(HAIR_FRAMES[1:], HAIR_LEN[1:])):
        if f0 <= frame <= f1:
            return l0 + (l1 - l0) * (frame - f0) / (f1 - f0)
    return HAIR_LEN[-1]


def toufa_clip():
    frames = HAIR_FRAMES[-1] + 1
    layers = [{"name": "root", "child": child("img_hairRoot"), "keys": [{"frame": 0, "y": HAIR_PAD}]},
              {"name": "cap", "child": child("img_hairCap"), "keys": [{"frame": 0, "y": HAIR_PAD}]}]
    y = 150
    k = 0
    while y < HAIR_LEN[-1] - 30:
        first = next(fr for fr in range(frames) if hair_length(fr) - 30 >= y)
        layers.insert(1 + k, {"name": f"plait{k}", "child": child("img_plait"), "keys": [{"frame": first, "x": HAIR_X, "y": y + HAIR_PAD}]})
        y += LINK
        k += 1
    tip = [{"frame": fr, "x": HAIR_X, "y": round(hair_length(fr) + HAIR_PAD, 2)} for fr in range(frames)]
    layers.append({"name": "tip", "child": child("img_hairTip"), "keys": tip})
    return {"labels": {"normal": 0, "grow": 1}, "frameCount": frames, "layers": layers}


def tizi_clip():
    lower = [{"frame": 0, "child": child("img_ladder"), "x": 0, "y": 0, "rotation": 0}]
    for k, fr in enumerate(range(1, 41, 4)):
        lower.append({"frame": fr, "rotation": 1.2 if k % 2 else -1.2})
    lower += [{"frame": 41, "child": child("img_ladderLow"), "rotation": 0}, {"frame": 80}]
    upper = [{"frame": 0, "empty": True},
             {"frame": 41, "child": child("img_ladderTop"), "x": 0, "y": -LADDER_BREAK, "rotation": 0, "tween": "easeInCubic"},
             {"frame": 54, "x": 70, "y": -30, "rotation": 70, "tween": "easeOutSine"},
             {"frame": 58, "x": 84, "y": -22, "rotation": 80}, {"frame": 80}]
    cracks = [{"frame": 0, "empty": True},
              {"frame": 1, "child": child("img_cracks"), "x": 0, "y": 0, "alpha": 1}, {"frame": 40},
              {"frame": 41, "empty": True}]
    return {"labels": {"normal": 0, "duan": 1, "ta": 41}, "frameCount": 81,
            "layers": [{"name": "lower", "keys": lower}, {"name": "upper", "keys": upper}, {"name": "cracks", "keys": cracks}]}


def men_clip():
    leaf = [{"frame": 0, "child": child("img_doorShut"), "x": 0, "y": 0}, {"frame": 1, "child": child("img_doorOpen")}, {"frame": 96}]
    man = [{"frame": 0, "empty": True},
           {"frame": 3, "child": child("img_servant"), "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "alpha": 1}]
    for k, fr in enumerate(range(12, 96, 10)):
        man.append({"frame": fr, "x": -3 if k % 2 else 3})
    pin = [{"frame": 0, "empty": True},
           {"frame": 3, "child": child("img_pin"), "x": 38, "y": 14, "rotation": -20, "tween": "easeInOutSine"}]
    for k, fr in enumerate(range(12, 96, 10)):
        pin.append({"frame": fr, "rotation": 20 if k % 2 else -30, "tween": "easeInOutSine"})
    return {"labels": {"normal": 0, "open": 1}, "frameCount": 97,
            "layers": [{"name": "leaf", "keys": leaf}, {"name": "servant", "keys": man}, {"name": "pin", "keys": pin}]}


def hua_clip():
    hx, hy = HEAD[0] - POT[0], HEAD[1] + 6 - POT[1]
    edge = -34
    pot = [{"frame": 0, "child": child("img_pot"), "x": 0, "y": 0, "rotation": 0}]
    for k, fr in enumerate(range(1, 18, 4)):
        pot.append({"frame": fr, "rotation": 5 if k % 2 else -5})
    pot += [{"frame": 18, "rotation": 0, "x": 0, "tween": "easeInSine"}, {"frame": 34, "x": edge * 0.5, "rotation": -12},
            {"frame": 40, "x": edge * 0.6, "rotation": 6, "tween": "easeInSine"},
            {"frame": 52, "x": edge, "rotation": -18, "tween": "easeInSine"},
            {"frame": 60, "x": edge - 30, "y": 30, "rotation": -80, "tween": "easeInCubic"},
            {"frame": 92, "x": hx, "y": hy, "rotation": -180},
            {"frame": 100, "y": hy}, {"frame": 101, "empty": True}]
    bits = [{"frame": 0, "empty": True},
            {"frame": 101, "child": child("img_shards"), "x": hx, "y": hy - 8, "scale": 0.7, "alpha": 1, "tween": "easeOutBack"},
            {"frame": 108, "scale": 1.0}, {"frame": 140}]
    return {"labels": {"normal": 0, "shuai": 1, "sui": 101}, "frameCount": 141,
            "layers": [{"name": "pot", "keys": pot}, {"name": "bits", "keys": bits}]}


def feng_clip():
    keys = [{"frame": 0, "child": child("img_gust0"), "x": 0, "y": 0, "scale": 0.4, "alpha": 0.4, "tween": "easeOutSine"},
            {"frame": 11, "scale": 1, "alpha": 1},
            {"frame": 12, "child": child("img_gust1"), "x": 0, "scale": 1, "alpha": 1, "tween": "easeInOutSine"},
            {"frame": 20, "x": -16}, {"frame": 29, "x": 0},
            {"frame": 30, "child": child("img_gust2"), "x": 0, "tween": "easeInOutSine"}, {"frame": 38, "x": -24}, {"frame": 47, "x": 0}]
    return {"labels": {"normal": 0, "feng2": 12, "feng3": 30}, "frameCount": 48, "layers": [{"name": "gust", "keys": keys}]}


# ---------------------------------------------------------------- assemble
HERO_POSES = ["climbA", "climbB", "hang", "knockA", "knockB", "scared", "smacked", "dizzy", "sob", "knocked", "giggle"]
GIRL_POSES = ["lean", "turn", "pucker", "swoon"]


def build():
    sh = Sheet("scene.svg", width=2800)
    bg_defs = []
    bg = backdrop(bg_defs)
    sh.defs.extend(bg_defs)
    sh.texture("tex_night", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, H, resolution=2 / 3)
    sh.image("img_lan", railing(), (BAL_L - 10, RAIL_TOP - 4, BAL_R + 10, BALCONY + 6))

    for pose in HERO_POSES:
        ax, ay = chars.anchor("hero", pose)
        sh.image(f"img_hero_{pose}", g(fig("hero", pose), transform=f"translate({f(-ax)} {f(-ay)})"), figure_box(pose))
    for pose in GIRL_POSES:
        sh.image(f"img_goddess_{pose}", fig("goddess", pose), figure_box(pose))
    sh.image("img_girlBraid", girl_braid(), (0, 20, 100, 160))
    sh.image("img_hairRoot", hair_root(), (0, 20, 100, 160))
    sh.image("img_hairCap", hair_cap(), (-40, -10, 40, 30))
    sh.image("img_plait", braid_link(0), (-14, -6, 14, 22))
    sh.image("img_hairTip", hair_tip(), (-20, -42, 20, 4))
    sh.image("img_servant", servant("threat"), (-110, -20, 110, 210))
    sh.image("img_pin", rolling_pin(), (-14, -66, 14, 44))
    sh.image("img_doorShut", door_leaf(), (-52, -4, 52, DOOR_H + 4))
    sh.image("img_doorOpen", door_open(), (-52, -4, 52, DOOR_H + 4))
    sh.image("img_ladder", ladder_part(0, -LADDER_H), (-48, -LADDER_H - 8, 48, 8))
    sh.image("img_ladderLow", ladder_part(0, -LADDER_BREAK, broken_top=True), (-48, -LADDER_BREAK - 16, 48, 8))
    sh.image("img_ladderTop", g(ladder_part(-LADDER_BREAK, -LADDER_H, broken_bottom=True),
                                transform=f"translate(0 {LADDER_BREAK})"), (-48, -LADDER_H + LADDER_BREAK - 8, 48, 16))
    sh.image("img_cracks", ladder_cracks(), (-50, -LADDER_BREAK - 60, 110, -LADDER_BREAK + 24))
    sh.image("img_pot", flowerpot(), (-40, -100, 44, 28))
    sh.image("img_shards", shards(), (-80, -70, 80, 60))
    for k in range(3):
        sh.image(f"img_gust{k}", gust(k), (-200, -80, 60, 80))
    sh.image("img_han", sweat(), (-12, -20, 12, 12))
    sh.image("img_love", big_heart(), (-140, -110, 140, 110))
    sh.image("img_smack", text(0, 0, "啵~", 26, "#ff3f6a", WHITE, 5), (-30, -30, 34, 10))
    sh.image("img_powCrack", pow_mark("咔嚓!"), (-46, -46, 46, 46))
    sh.image("img_powSlam", pow_mark("砰!"), (-46, -46, 46, 46))
    sh.image("img_twinkle", twinkle(), (-44, -44, 44, 44))
    sh.image("img_sparkles", sparkles(), (-80, -170, 90, 20))
    for k in range(3):
        sh.image(f"img_dizzy{k}", dizzy_ring(k * 2 * math.pi / 9), (-70, -30, 70, 30))

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": tumbo_clip(), "mc_girl": girl_clip(), "mc_toufa": toufa_clip(), "mc_tizi": tizi_clip(),
                    "mc_men": men_clip(), "mc_hua": hua_clip(), "mc_feng": feng_clip()})
    symbols["spr_game"] = {"children": [
        {"texture": "tex_night", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("mc_girl", *GIRL, name="girl"),
        child("img_lan", name="lan"),
        child("mc_toufa", *TOUFA, name="toufa"),
        child("mc_tizi", *LADDER, name="tizi"),
        child("mc_men", *DOOR, name="men"),
        child("mc_hua", *POT, name="hua"),
        child("mc_tumbo", *HERO, name="tumbo"),
        child("mc_feng", *WIND, name="feng"),
        child("img_love", GIRL[0] + 20, GIRL[1] + 50, name="love"),
        child("img_han", 478, 372, name="han"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": ["img_hero_love", "img_hero_walk", "img_hero_normal", "img_hero_fall",
                                           "img_hero_jump"]}]
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, include=include, extra={"maxSize": 4096})
    return bg_defs

# ---------------------------------------------------------------- the walkthrough page
def placed(who, pose, x, y, scale=FIG, mirror=False):
    sx = -scale if mirror else scale
    ax, ay = chars.anchor(who, pose)
    return g(g(fig(who, pose), transform=f"translate({f(-ax)} {f(-ay)})"),
             transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})")


def long_braid(length):
    out = [hair_root()]
    y = 150
    while y < length - 30:
        out.append(g(braid_link(0), transform=f"translate({HAIR_X} {y})"))
        y += LINK
    out.append(g(hair_tip(), transform=f"translate({HAIR_X} {length})"))
    return g(out, transform=f"translate({GIRL[0]} {GIRL[1]})")


def mini(state):
    """A small picture of the scene: "start", "pull", "win", "ladder", "door" or "pot"."""
    hx, hy = HERO
    out = [rect(-40, 0, 690, H, 0, NIGHT, None, 0),
           circle(600, 40, 26, "#fff1b0", OUT, 3),
           '<use href="#trHouse"/>',
           rect(-40, WALL_BASE, 690, H - WALL_BASE, 0, LAWN, OUT, 3)]
    girl_pose = {"win": "swoon"}.get(state, "lean")
    out.append(placed("goddess", girl_pose, GIRL[0], BALCONY))
    if state == "win":
        out.append(placed("hero", "giggle", hx, BALCONY, mirror=True))
        out.append(heart(GIRL[0] + 40, GIRL[1] - 40, 22, "#ff4f7b", OUT, 3))
    out.append(g(hair_root(), transform=f"translate({GIRL[0]} {GIRL[1]})"))
    out.append(railing())
    if state == "pull":
        out.append(long_braid(HAIR_LEN[-1]))
        out.append(path(f"M{hx + 60} {GIRL[1] + 170} L{hx + 60} {GIRL[1] + HAIR_LEN[-1] - 10}", None, "#ff5d6c", 8,
                        'stroke-dasharray="18 12"') +
                   path(f"M{hx + 42} {GIRL[1] + HAIR_LEN[-1] - 34} L{hx + 60} {GIRL[1] + HAIR_LEN[-1]} L{hx + 78} "
                        f"{GIRL[1] + HAIR_LEN[-1] - 34} Z", "#ff5d6c", OUT, 3))
    ladder = g(ladder_part(0, -LADDER_H), transform=f"translate({LADDER[0]} {LADDER[1]})")
    if state == "ladder":
        ladder = (g(ladder_part(0, -LADDER_BREAK, broken_top=True), transform=f"translate({LADDER[0]} {LADDER[1]})") +
                  g(g(ladder_part(-LADDER_BREAK, -LADDER_H, broken_bottom=True), transform=f"translate(0 {LADDER_BREAK})"),
                    transform=f"translate({LADDER[0] + 84} {LADDER[1] - 22}) rotate(80)"))
    out.append(ladder)
    if state == "door":
        out.append(g(door_open() + servant("threat"), transform=f"translate({DOOR[0]} {DOOR[1]})"))
    else:
        out.append(g(door_leaf(), transform=f"translate({DOOR[0]} {DOOR[1]})"))
    if state != "pot":
        out.append(g(flowerpot(), transform=f"translate({POT[0]} {POT[1]})"))
    if state == "ladder":
        out.append(placed("hero", "sob", LADDER[0] + 40, hy - 4, mirror=True))
    elif state == "door":
        out.append(placed("hero", "scared", hx + DOOR_DX - 12, hy - 40, mirror=True))
    elif state == "pot":
        out.append(placed("hero", "dizzy", hx, hy, mirror=True))
        out.append(g(shards(), transform=f"translate({HEAD[0]} {HEAD[1] - 2})"))
    elif state == "pull":
        out.append(placed("hero", "love", hx, hy, mirror=True))
        out.append(g(text(0, 0, "按住往下拉!", 30, WHITE, OUT, 6), transform=f"translate({hx - 150} {GIRL[1] + 330})"))
    elif state == "start":
        out.append(placed("hero", "love", hx, hy, mirror=True))
    return "".join(out)


def picture(state, label, shared=""):
    """One picture; the house is drawn once, in the first picture's defs, and used by every one."""
    return (f'<svg viewBox="-40 0 690 {H}" role="img" aria-label="{label}">'
            f'<defs>{shared}<clipPath id="c_{state}"><rect x="-40" y="0" width="690" height="{H}"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --night: #2c2f6e; }
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--night); }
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
<title>第17关 爬墙 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 17 关</div>
    <h1>爬墙</h1>
    <p class="task">任务：爬到女神的窗口去约会</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清楼下</h2>
    <p>女神趴在二楼的<b>阳台</b>上等着，主角在楼下干着急。墙边靠着一架<b>梯子</b>，左边是紧闭的<b>大门</b>，
      右边窗台上摆着一盆<b>花</b>。女神垂在肩上的那条<b>辫子</b>，才是这一关的机关。</p>
    {picture("start", "全景：女神在二楼阳台，主角在楼下，旁边有梯子、大门和花盆", g(house(), id="trHouse"))}
  </div>

  <div class="card">
    <h2><span>2</span>把辫子拉到地上</h2>
    <p>按住女神的头发，<b>手指不要离开屏幕</b>，一直往下拉。辫子会一节一节变长，一共四节；
      拉到最长、辫梢垂到地面（手指差不多到屏幕最底下）时再<b>松手</b>。</p>
    <div class="pair">
      <div>{picture("pull", "按住女神的辫子一直往下拉，拉到地面")}</div>
      <div>{picture("win", "主角顺着辫子爬上阳台，女神亲了他一口")}</div>
    </div>
    <div class="tip">没拉到最长就松手，辫子会“嗖”地缩回去，什么也不会发生，可以重新再拉。
      拉到最长后手指又往回退了一点，辫子也会短一节，要再拉下去才行。</div>
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别点</h2>
    <div class="traps">
      <div>{picture("ladder", "点梯子：爬到一半梯子断了，主角摔在地上大哭")}<b class="no">点梯子</b>：爬到一半，“咔嚓”一声断了。</div>
      <div>{picture("door", "点大门：膀大腰圆的管家开门威胁主角")}<b class="no">点大门</b>：管家开门一顿臭骂，主角被轰飞。</div>
      <div>{picture("pot", "点花盆：一阵风把花盆吹下来砸在主角头上")}<b class="no">点花盆</b>：一阵寒风，花盆正中脑门。</div>
    </div>
    <div class="tip">点女神本人没有用，要按住的是她的头发。</div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "17.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
