#!/usr/bin/env python3
"""art/GameSceneHuKouDuoShi: the conveyor-belt sushi bar, level 15.

Writes scene.svg and bundle.json beside this file, and the walkthrough page
data/Raiders/15.html from the same pieces. Run it after changing the drawing:
    python3 art/GameSceneHuKouDuoShi/gen.py

The scene sprite "spr_gameScene" is laid out round its origin, which the level
puts at the centre of the screen. The belt runs across at y 95 (the plates'
height); the diners stand behind it, cut off at the belt: the huge glutton
upstream on the left, the hero and the goddess downstream on the right.
Beyond x = +-370 the side walls of the bar are drawn over the belt, so the
plates come out of the kitchen hatch on the left and go back in on the right
(where the level wraps them, at +-420) unseen at every stage width.

Registration points the level's rules read:
- "mipo" at his brow on his left edge: y + height lies low enough for the
  flying hero to start at the belt and stay on the stage as it falls, and
  y - height high enough for his speech bubble to stay on the stage.
- "bing" at her right edge on the belt line: her bubble at x - 1.5 w,
  y - 1.5 h lies above the two of them.
- "luyiba" at his middle (the plate he eats stops there), feet at (0, 0).
- "belt" at its middle, so the mirrored belt stays in place.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- layout (scene units, origin at the screen centre)
BG_L, BG_R = -1000, 1000
TOP, BOTTOM = -400, 400
WALL_IN = 370                      # the side walls cover the belt beyond +-WALL_IN
FEET_Y = 180                       # the diners' feet (behind the counter)
CUT_Y = 92                         # the diners are drawn down to here, behind the belt
BELT_Y = 95                        # the plates' height
BELT_TOP, BELT_BOT = 66, 126
LEDGE_BOT = 162

HS = 1.15                          # the hero and the goddess
GS = 1.4                           # the glutton
HERO_X, GIRL_X, GLUT_X = 40, 178, -150

MIPO_O = (HERO_X - 50, -55)        # the hero clip's origin in the scene
BING_O = (GIRL_X + 70, CUT_Y)      # the goddess clip's origin in the scene
HERO_IN = (HERO_X - MIPO_O[0], FEET_Y - MIPO_O[1])     # his feet inside his clip
GIRL_IN = (GIRL_X - BING_O[0], FEET_Y - BING_O[1])
MUSTARD = (92, 146)
MUSTARD_JI = (GLUT_X, BELT_Y - 8)
PLATE_AT_GLUTTON = (GLUT_X - MIPO_O[0], BELT_Y - MIPO_O[1])  # in the hero's clip

WOOD = "#e0a868"
WOOD_D = "#b97a44"
WOOD_L = "#f2c98e"
WALL = "#fbe9c8"
NOREN = "#3f5f9a"

chars.CAST["glutton"] = dict(shirt="#ff7a3a", stripe="#ffd24a", bottom="#5a4a8a", shorts=False, shoes="#2f2f3a",
                             hair="#2a2a2a", scale=1.0, wide=2.2, belly=True)

# ---------------------------------------------------------------- extra poses (facing right; mirrored in the clips)
P = chars.POSE
P["hungry"] = dict(lh=(-30, -100), rh=(40, -120), lf=(-15, 0), rf=(15, 0), face="normal", extras=["chop", "drool"])
P["fear"] = dict(lh=(-20, -196), rh=(26, -200), lf=(-15, 0), rf=(15, 0), face="surprised", tilt=-6,
                 extras=["sweat", "shiver"])
P["reach"] = dict(lh=(-30, -100), rh=(128, -112), lf=(-15, 0), rf=(15, 0), face="determined", tilt=14,
                  extras=["chop", "sweat"])
P["sly"] = dict(lh=(-30, -100), rh=(30, -226), lf=(-15, 0), rf=(15, 0), face="happy", extras=["tube_up", "glint"])
P["squeeze"] = dict(lh=(-30, -100), rh=(70, -160), lf=(-15, 0), rf=(15, 0), face="determined", tilt=10,
                    extras=["tube_hand"])
P["snicker"] = dict(lh=(-30, -100), rh=(8, -182), lf=(-15, 0), rf=(15, 0), face="happy", tilt=-4, extras=["hehe"])
P["bleak"] = dict(lh=(-40, -96), rh=(40, -96), lf=(-15, 0), rf=(15, 0), face="wet", extras=["soot", "afro", "smoke"])
P["ready"] = dict(lh=(-54, -200), rh=(52, -150), lf=(-15, 0), rf=(15, 0), face="happy", extras=["chop", "sparkle"])
P["munch"] = dict(lh=(-30, -100), rh=(22, -182), lf=(-15, 0), rf=(15, 0), face="happy", extras=["chop", "cheeks", "nom"])
P["girl_wait"] = dict(lh=(-26, -104), rh=(26, -104), lf=(-15, 0), rf=(15, 0), face="normal", extras=["chop"])
P["girl_angry"] = dict(lh=(-48, -120), rh=(60, -170), lf=(-15, 0), rf=(15, 0), face="angry", tilt=-6,
                       extras=["anger", "steam"])
P["girl_sigh"] = dict(lh=(-30, -100), rh=(10, -236), lf=(-15, 0), rf=(15, 0), face="cry", tilt=-8, extras=["sighline"])
P["glut_sit"] = dict(lh=(-60, -110), rh=(60, -110), lf=(-15, 0), rf=(15, 0), face="happy", extras=["napkin"])
P["glut_eat"] = dict(lh=(-40, -190), rh=(46, -196), lf=(-15, 0), rf=(15, 0), face="surprised", extras=["napkin", "gulp"])
P["glut_look"] = dict(lh=(-60, -110), rh=(-96, -170), lf=(-15, 0), rf=(15, 0), face="look", tilt=-8,
                      extras=["napkin", "what"])
P["glut_raise"] = dict(lh=(-60, -110), rh=(60, -300), lf=(-15, 0), rf=(15, 0), face="angry", tilt=6,
                       extras=["napkin", "anger"])
P["glut_smash"] = dict(lh=(-60, -110), rh=(150, -150), lf=(-15, 0), rf=(15, 0), face="angry", tilt=16,
                       extras=["napkin", "anger"])
P["glut_hot"] = dict(lh=(-56, -220), rh=(56, -220), lf=(-15, 0), rf=(15, 0), face="surprised", extras=["napkin", "red",
                                                                                                       "steam"])
P["glut_fire"] = dict(lh=(-70, -130), rh=(40, -120), lf=(-15, 0), rf=(15, 0), face="cry", tilt=8,
                      extras=["napkin", "red", "firemouth"])

_kit_extras = chars._extras
MINE = {"chop", "drool", "shiver", "tube_up", "glint", "tube_hand", "hehe", "soot", "afro", "smoke", "cheeks", "nom",
        "steam", "sighline", "napkin", "gulp", "what", "red", "firemouth"}


def chopsticks(x, y, ang=-60):
    return g(line(0, 0, 0, -56, "#8a4b2d", 5) + line(7, 2, 9, -54, "#8a4b2d", 5) +
             line(0, -56, 0, -64, "#e8524a", 5) + line(9, -54, 10, -62, "#e8524a", 5),
             transform=f"translate({f(x)} {f(y)}) rotate({ang + 90})")


def tube(length=58, squeezed=False, label=True):
    """The mustard tube, lying along +x from its cap at (0, 0)."""
    w = 12 if not squeezed else 9
    return (rect(-10, -7, 12, 14, 3, "#3fae5a", OUT, 3) +
            path(f"M2 {-w} L{length - 8} {-w - 2} L{length} {-w - 4} L{length} {w + 4} L{length - 8} {w + 2} L2 {w} Z",
                 "#ffe04a", OUT, 3) +
            rect(12, -6, 30, 12, 3, "#3fae5a", None, 0) + (text(27, 4, "芥末", 9, WHITE, OUT, 0) if label else ""))


def _extras(kind, items):
    hx, hy = chars.HEAD
    pose = chars.POSE.get(kind, {})
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "chop":
            rx, ry = pose["rh"]
            out.append(chopsticks(rx, ry, -70))
        elif e == "drool":
            out.append(path(f"M{hx + 14} {hy + 34} q4 16 0 26 q-5 -8 0 -26", "#bfe8ff", OUT, 2))
        elif e == "shiver":
            for s in (-1, 1):
                out.append(path(f"M{hx + s * 66} {hy - 30} l{s * 8} 10 l{-s * 8} 10 l{s * 8} 10", None, "#9bb3c8", 4))
        elif e == "tube_up":
            rx, ry = pose["rh"]
            out.append(g(tube(label=False), transform=f"translate({rx} {ry - 4}) rotate(-80)"))
        elif e == "glint":
            out.append(star(hx + 70, hy - 66, 12, WHITE, OUT, 2.5, 4, 0.3))
        elif e == "tube_hand":
            rx, ry = pose["rh"]
            out.append(g(tube(squeezed=True, label=False), transform=f"translate({rx + 6} {ry + 4}) rotate(200)"))
        elif e == "soot":
            out.append(circle(hx, hy, chars.HR - 2, "#2a2422", None, 0, 'opacity="0.72"') +
                       ellipse(hx - 13, hy + 2, 9, 9, WHITE, OUT, 2) + ellipse(hx + 21, hy + 2, 9, 9, WHITE, OUT, 2) +
                       circle(hx - 12, hy + 3, 3, OUT, None, 0) + circle(hx + 22, hy + 3, 3, OUT, None, 0) +
                       path("M-34 -140 L34 -140 L30 -80 L-30 -80 Z", "#2a2422", None, 0, 'opacity="0.55"'))
        elif e == "afro":
            out.append("".join(circle(hx + dx, hy - 40 + dy, 22, "#2a2422", OUT, 3)
                               for dx, dy in ((-40, 6), (-22, -16), (4, -24), (30, -16), (46, 6))))
        elif e == "smoke":
            out.append("".join(circle(hx + dx, hy - 96 + dy, r, "#b8b8c0", OUT, 2.5, 'opacity="0.85"')
                               for dx, dy, r in ((-10, 0, 12), (8, -20, 15), (-4, -46, 18))))
        elif e == "cheeks":
            out.append(ellipse(hx - 30, hy + 18, 16, 13, SKIN, OUT, 3) + ellipse(hx + 38, hy + 18, 16, 13, SKIN, OUT, 3) +
                       ellipse(hx - 30, hy + 18, 8, 5, "#ff8a9a", None, 0) + ellipse(hx + 38, hy + 18, 8, 5, "#ff8a9a", None, 0))
        elif e == "steam":
            for dx in (-40, 0, 40):
                out.append(path(f"M{hx + dx} {hy - 62} q-10 -14 0 -26 q10 -12 0 -26", None, "#ffffff", 7) +
                           path(f"M{hx + dx} {hy - 62} q-10 -14 0 -26 q10 -12 0 -26", None, "#c8c8d0", 3))
        elif e == "napkin":
            out.append(path("M-40 -150 L40 -150 L0 -100 Z", WHITE, OUT, 3) + circle(-18, -140, 4, "#e8524a", None, 0))
        elif e == "red":
            out.append(circle(hx, hy, chars.HR - 2, "#ff3a2a", None, 0, 'opacity="0.55"'))
        elif e == "firemouth":
            out.append(ellipse(hx + 6, hy + 30, 16, 12, "#c2384a", OUT, 3))
    return "".join(out)


chars._extras = _extras


# Words that go with a pose: (text, x, y from the head's middle in kit units, size, colour), never mirrored.
WORDS = {"hehe": ("嘿嘿", 96, -40, 26, "#7a5cc8"), "nom": ("香!", 92, -50, 28, "#e8524a"),
         "sighline": ("唉……", 96, -56, 24, "#6b6b7b"), "gulp": ("啊呜!", 100, -56, 28, "#e8524a"),
         "what": ("?!", 74, -66, 40, "#4aa8ff")}


def diner(who, pose, scale, mirror=False, seated=True):
    """A figure with its feet at (0, 0); seated, its legs fold away under the hips, out of sight behind the belt
    (so the figure's bounds end there too)."""
    if seated:
        chars.POSE["_seated"] = dict(chars.POSE[pose], lf=(-12, -76), rf=(12, -76))
        fig = chars.char(who, "_seated").replace("_seated", pose)
    else:
        fig = chars.char(who, pose)
    sx = -scale if mirror else scale
    hx, hy = chars.HEAD
    words = "".join(text(sx * (hx + w[1]), scale * (hy + w[2]), w[0], w[3] * max(1.0, scale * 0.9), w[4], WHITE, 5)
                    for e, w in WORDS.items() if e in chars.POSE[pose].get("extras", []))
    return g(fig, transform=f"scale({f(sx)} {f(scale)})") + words


# ---------------------------------------------------------------- the bar
def lantern(x, y, s=1.0, c="#e8524a"):
    return (line(x, y - 60 * s, x, y - 36 * s, OUT, 3) +
            rect(x - 14 * s, y - 40 * s, 28 * s, 8 * s, 3, "#3a2a20", OUT, 2.5) +
            ellipse(x, y, 30 * s, 36 * s, c, OUT, 3.5) +
            "".join(path(f"M{f(x - 28 * s)} {f(y + k * 10 * s)} Q{f(x)} {f(y + k * 10 * s + 6 * s)} {f(x + 28 * s)} {f(y + k * 10 * s)}",
                         None, "#b83a3a", 2) for k in (-2, -1, 0, 1, 2)) +
            rect(x - 14 * s, y + 32 * s, 28 * s, 8 * s, 3, "#3a2a20", OUT, 2.5) +
            text(x, y + 8 * s, "寿", 22 * s, YELLOW, OUT, 0))


def plate_art(kind, rim=None):
    """A plate with its middle at (0, 0); kind 0 is empty, 1 to 4 the four sushi."""
    rims = {0: "#c8d2dc", 1: "#ff8fb8", 2: "#4aa8ff", 3: "#ffd24a", 4: "#7ed56f"}
    rc = rim or rims[kind]
    out = [ellipse(0, 10, 50, 14, "#000000", None, 0, 'opacity="0.18"'),
           ellipse(0, 4, 48, 15, rc, OUT, 3.5), ellipse(0, 1, 38, 10, WHITE, OUT, 2.5)]
    if kind == 0:
        out.append(path("M-22 2 q6 -4 12 0", None, "#e0e4ea", 3) + circle(14, 2, 2.5, "#ffb4a0", None, 0))
        return "".join(out)
    fish = {1: ("#ff9a6a", "#ffd0b8"), 2: ("#e8404a", "#ff8a90"), 3: ("#ffd24a", "#fff0a0"), 4: ("#ff7a5a", "#ffffff")}[kind]
    for dx in (-15, 15):
        out.append(path(f"M{dx - 16} 0 Q{dx - 18} -12 {dx - 8} -14 L{dx + 10} -14 Q{dx + 18} -12 {dx + 16} 0 Z", WHITE, OUT, 3))
        if kind == 3:
            out.append(rect(dx - 17, -26, 34, 14, 4, fish[0], OUT, 3) + rect(dx - 4, -20, 8, 16, 2, "#2f3a2f", OUT, 2))
        elif kind == 4:
            out.append(path(f"M{dx - 18} -14 Q{dx} -34 {dx + 18} -16 L{dx + 22} -24 L{dx + 20} -10 Z", fish[0], OUT, 3) +
                       "".join(line(dx - 10 + k * 7, -24, dx - 8 + k * 7, -16, fish[1], 2.5) for k in range(3)))
        else:
            out.append(path(f"M{dx - 19} -12 Q{dx - 18} -28 {dx} -28 Q{dx + 18} -28 {dx + 19} -12 Q{dx} -8 {dx - 19} -12 Z",
                            fish[0], OUT, 3) +
                       path(f"M{dx - 10} -22 Q{dx} -16 {dx + 10} -22", None, fish[1], 3))
    return "".join(out)


def backdrop(defs):
    """The back wall behind the diners (only its middle shows between the side walls)."""
    out = []
    L, R = -WALL_IN - 40, WALL_IN + 40
    defs.append(svg.lingrad("hkWall", [(0, "#ffe9c2"), (1, "#f6d6a0")]))
    out.append(f'<rect x="{L}" y="{TOP}" width="{R - L}" height="{BOTTOM - TOP}" fill="url(#hkWall)"/>')
    # wooden beams and panels
    out.append(rect(L, TOP, R - L, 40, 0, WOOD_D, OUT, 3))
    for x in range(L + 10, R, 90):
        out.append(line(x, TOP + 40, x, BELT_TOP, "#ecc890", 3))
    out.append(rect(L, -196, R - L, 14, 0, WOOD_D, OUT, 3))
    # the menu board: one plate colour a price
    out.append(rect(-300, -372, 600, 150, 14, "#5a3a2e", OUT, 4) + rect(-290, -362, 580, 130, 10, "#6d4a3a", None, 0))
    out.append(text(0, -328, "回 转 寿 司", 34, YELLOW, OUT, 0))
    for i, (kind, price) in enumerate(((1, "¥6"), (2, "¥8"), (3, "¥10"), (4, "¥15"))):
        x = -210 + i * 140
        out.append(g(plate_art(kind), transform=f"translate({x - 22} -268) scale(0.62)") +
                   text(x + 30, -262, price, 22, WHITE, OUT, 0))
    # lanterns and a clock
    for x, c in ((-330, "#e8524a"), (330, "#e8524a")):
        out.append(lantern(x, -300, 0.9, c))
    out.append(circle(-250, -120, 26, WHITE, OUT, 4) + line(-250, -120, -250, -138, OUT, 3) + line(-250, -120, -238, -114, OUT, 3))
    # a tea tap and cups on the back shelf, right
    out.append(rect(230, -150, 130, 12, 3, WOOD, OUT, 3))
    for x in (250, 284, 318):
        out.append(path(f"M{x - 12} -176 L{x + 12} -176 L{x + 9} -150 L{x - 9} -150 Z", "#7ed56f", OUT, 3))
    # the glutton's tower of empty plates, left of him
    for k in range(14):
        y = 60 - k * 15
        out.append(ellipse(-300, y, 44, 11, ["#ff8fb8", "#4aa8ff", "#ffd24a", "#7ed56f"][k % 4], OUT, 3))
    out.append(text(-300, -178, "已吃", 18, "#e8524a", WHITE, 4))
    return "".join(out)


def counter():
    """The near ledge of the counter and its front, drawn over the plates' lower edge."""
    L, R = -WALL_IN - 40, WALL_IN + 40
    out = [rect(L, BELT_BOT, R - L, LEDGE_BOT - BELT_BOT, 0, WOOD_L, OUT, 3.5),
           line(L, BELT_BOT + 6, R, BELT_BOT + 6, "#fff0d0", 3),
           rect(L, LEDGE_BOT, R - L, BOTTOM - LEDGE_BOT, 0, WOOD, OUT, 3.5)]
    for x in range(L + 30, R, 60):
        out.append(line(x, LEDGE_BOT + 10, x, BOTTOM, WOOD_D, 3))
    out.append(rect(L, LEDGE_BOT, R - L, 16, 0, WOOD_D, OUT, 3))
    # a cloth hanging on the counter front
    out.append(line(-150, 196, 150, 196, "#8a4b2d", 8))
    for k in range(3):
        x = -144 + k * 98
        out.append(rect(x, 198, 90, 120, 4, NOREN, OUT, 3.5))
    out.append(circle(0, 250, 26, WHITE, OUT, 3) + text(0, 260, "鮨", 30, NOREN, OUT, 0))
    out.append(text(-98, 290, "新", 22, WHITE, OUT, 0) + text(98, 290, "鲜", 22, WHITE, OUT, 0))
    # soy sauce, ginger and cups on the ledge (the mustard is its own part)
    out.append(path("M-250 150 L-250 128 Q-250 116 -244 112 L-244 104 L-236 104 L-236 112 Q-230 116 -230 128 L-230 150 Z",
                    "#5a2a20", OUT, 3) + rect(-254, 100, 26, 8, 3, "#e8524a", OUT, 2.5))
    out.append(path("M-206 150 L-200 130 L-170 130 L-164 150 Z", "#ffb4a0", OUT, 3) + ellipse(-185, 130, 15, 4, "#ffd0c8", OUT, 2))
    out.append(path("M196 150 L192 124 L220 124 L216 150 Z", "#7ed56f", OUT, 3) +
               path("M250 150 L246 124 L274 124 L270 150 Z", "#ff8fb8", OUT, 3))
    return "".join(out)


def belt_art():
    """The belt, its middle at (0, 0), its arrows pointing downstream (right)."""
    w = WALL_IN + 22
    top, bot = BELT_TOP - BELT_Y, BELT_BOT - BELT_Y
    out = [rect(-w, top, 2 * w, bot - top, 6, "#8a95a8", OUT, 4),
           rect(-w, top + 6, 2 * w, bot - top - 16, 0, "#aab4c4", None, 0),
           rect(-w, bot - 10, 2 * w, 10, 0, "#6b7588", OUT, 3)]
    for x in range(-w + 10, w, 30):
        out.append(line(x, top + 6, x + 8, bot - 10, "#98a3b6", 3))
    for x in range(-w + 60, w - 40, 150):
        out.append(path(f"M{x - 8} {bot - 8} L{x + 8} {bot - 5} L{x - 8} {bot - 2} Z", YELLOW, OUT, 1.5))
    return "".join(out)


def side_wall(side):
    """A side wall from the belt's hatch outwards, drawn over the belt; side -1 left (kitchen), 1 right (door)."""
    x0 = side * WALL_IN
    x1 = side * (BG_R + 20)
    L, R = min(x0, x1), max(x0, x1)
    out = [rect(L, TOP - 10, R - L, BOTTOM - TOP + 20, 0, "#f3dcb4", OUT, 4)]
    # the hatch the belt runs through, with its short curtain
    hx = x0 + side * 8
    hl, hr = min(hx, hx + side * 120), max(hx, hx + side * 120)
    out.append(rect(hl, BELT_TOP - 70, hr - hl, 70 + (BELT_BOT - BELT_TOP), 0, "#3a2a24", OUT, 3.5))
    out.append(rect(hl - 6, BELT_TOP - 82, hr - hl + 12, 14, 3, WOOD_D, OUT, 3))
    for k in range(3):
        cx = hl + 6 + k * ((hr - hl - 12) / 3)
        out.append(rect(cx, BELT_TOP - 68, (hr - hl - 12) / 3 - 4, 56, 3, NOREN if side < 0 else "#c23b3b", OUT, 2.5))
    out.append(text((hl + hr) / 2, BELT_TOP - 32, "厨房" if side < 0 else "出口", 18, WHITE, OUT, 0))
    out.append(rect(hl, BELT_TOP + 2, hr - hl, BELT_BOT - BELT_TOP - 4, 0, "#5a6272", OUT, 3))
    # wood wainscot and a skirting below, posters and plants above
    out.append(rect(L, LEDGE_BOT, R - L, BOTTOM - LEDGE_BOT + 10, 0, WOOD, OUT, 3.5))
    for x in range(int(L) + 20, int(R), 60):
        out.append(line(x, LEDGE_BOT + 10, x, BOTTOM, WOOD_D, 3))
    out.append(rect(L, BELT_BOT, R - L, LEDGE_BOT - BELT_BOT, 0, WOOD_L, OUT, 3.5))
    out.append(rect(L, TOP, R - L, 40, 0, WOOD_D, OUT, 3))
    out.append(rect(min(x0, x0 + side * 26), TOP - 10, 26, BOTTOM - TOP + 20, 0, WOOD_D, OUT, 4) +
               line(x0 + side * 9, TOP, x0 + side * 9, BOTTOM, "#d89a5e", 3))
    if side < 0:
        # a fish tank and a poster of the house special
        out.append(rect(-760, -230, 240, 170, 10, "#9fdcff", OUT, 4) + rect(-760, -80, 240, 20, 4, "#4aa8ff", None, 0))
        for fx, fy, c in ((-700, -180, "#ff9f43"), (-600, -140, "#ff5d6c"), (-660, -110, "#ffd24a")):
            out.append(ellipse(fx, fy, 18, 10, c, OUT, 2.5) + path(f"M{fx + 16} {fy} l14 -9 l0 18 Z", c, OUT, 2.5) +
                       circle(fx - 8, fy - 2, 2, OUT, None, 0))
        out.append(rect(-500, -320, 90, 130, 6, WHITE, OUT, 3.5) + g(plate_art(2), transform="translate(-455 -256) scale(0.7)") +
                   text(-455, -212, "今日特价", 15, "#e8524a", OUT, 0))
        out.append(lantern(-880, -280, 0.9))
    else:
        # a lucky cat, a plant and the way out
        out.append(rect(520, -300, 150, 40, 8, "#7ed56f", OUT, 3.5) + text(595, -272, "欢迎光临", 20, WHITE, OUT, 0))
        cx, cy = 470, 130
        out.append(ellipse(cx, cy - 20, 30, 34, WHITE, OUT, 3.5) + circle(cx, cy - 70, 26, WHITE, OUT, 3.5) +
                   path(f"M{cx - 22} {cy - 86} l4 -20 l14 12 Z", WHITE, OUT, 3) + path(f"M{cx + 22} {cy - 86} l-4 -20 l-14 12 Z", WHITE, OUT, 3) +
                   path(f"M{cx + 24} {cy - 30} q20 -20 10 -56", None, OUT, 10) + path(f"M{cx + 24} {cy - 30} q20 -20 10 -56", None, WHITE, 5) +
                   circle(cx - 9, cy - 72, 3, OUT, None, 0) + circle(cx + 9, cy - 72, 3, OUT, None, 0) +
                   circle(cx, cy - 12, 10, YELLOW, OUT, 2.5))
        out.append(rect(700, -200, 220, 360, 8, "#c9a06a", OUT, 4) + rect(716, -184, 88, 330, 4, "#e8f4ff", OUT, 3) +
                   rect(816, -184, 88, 330, 4, "#e8f4ff", OUT, 3))
        out.append(path("M610 160 L590 100 L650 100 L630 160 Z", "#c86a3a", OUT, 3) +
                   "".join(ellipse(620 + dx, 90 + dy, 14, 30, "#4fae5a", OUT, 3, f'transform="rotate({r} {620 + dx} {90 + dy})"')
                           for dx, dy, r in ((-18, -20, -30), (0, -34, 0), (18, -20, 30))))
        out.append(lantern(880, -280, 0.9))
    return "".join(out)


# ---------------------------------------------------------------- props and marks
def mustard_smear():
    return (path("M-30 -8 Q-20 -26 -4 -16 Q8 -32 22 -18 Q34 -16 28 -4 Q14 4 -2 -2 Q-18 6 -30 -8 Z", "#d8e040", OUT, 3) +
            path("M-16 -14 q10 -6 22 -2", None, "#f4ff9a", 3))


def squirt():
    """The stream of mustard from the hero's tube to the plate at the glutton, in the hero clip's units."""
    hx, hy = HERO_IN[0] - 70 * HS - 20, HERO_IN[1] - 160 * HS - 6
    px, py = PLATE_AT_GLUTTON
    d = f"M{f(hx)} {f(hy)} Q{f((hx + px) / 2)} {f(min(hy, py) - 40)} {f(px + 6)} {f(py - 16)}"
    return path(d, None, "#c8d030", 11) + path(d, None, "#f0f070", 5)


def flame(k):
    """A gush of fire from the glutton's mouth along +x, about 330 long; k varies the flicker."""
    L = 330 + k * 16
    jag = "".join(f" L{f(L * t)} {f((-1) ** i * (44 + 30 * t + (k * 7 % 13)))}" for i, t in
                  enumerate((0.25, 0.4, 0.55, 0.7, 0.85)))
    outer = f"M0 -10 Q{f(L * 0.4)} {f(-90 - k * 6)} {f(L)} -70 Q{f(L + 40)} 0 {f(L)} 70 Q{f(L * 0.4)} {f(90 + k * 6)} 0 10 Z"
    return (path(outer, "#ff6a2a", OUT, 4) +
            path(f"M0 -6 Q{f(L * 0.4)} -56 {f(L * 0.85)} -42 Q{f(L * 0.95)} 0 {f(L * 0.85)} 42 Q{f(L * 0.4)} 56 0 6 Z", "#ffb03a", None, 0) +
            path(f"M0 -3 Q{f(L * 0.3)} -26 {f(L * 0.6)} -18 Q{f(L * 0.68)} 0 {f(L * 0.6)} 18 Q{f(L * 0.3)} 26 0 3 Z", "#fff2a0", None, 0) +
            g(path("M0 0" + jag, None, "#ffe08a", 3), extra='opacity="0.6"'))


def pow_mark(word):
    return burst(0, 0, 46, YELLOW, 12, 0.58, OUT, 4) + text(0, 12, word, 34, "#e8524a", OUT, 0)


def sign(word, color="#e8524a", size=30):
    return text(0, 0, word, size, color, WHITE, 6)


# ---------------------------------------------------------------- the cut-scene
def shop_front(defs):
    """The street outside the bar, -1000 to 1000 round the origin."""
    out = []
    defs.append(svg.lingrad("hkSky", [(0, "#8fd0ff"), (1, "#e4f6ff")]))
    out.append(f'<rect x="{BG_L}" y="{TOP}" width="{BG_R - BG_L}" height="{BOTTOM - TOP}" fill="url(#hkSky)"/>')
    for cx, cy, s in ((-700, -300, 30), (-260, -340, 24), (380, -320, 28), (820, -290, 26)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    # neighbouring houses
    for x, c in ((-980, "#c7d3f5"), (-760, "#f5d0c7"), (560, "#d0f0c8"), (790, "#c7d3f5")):
        out.append(rect(x, -200, 200, 390, 4, c, OUT, 3.5) + path(f"M{x - 14} -196 L{x + 100} -270 L{x + 214} -196 Z", "#8a6b5a", OUT, 3.5))
        for wy in (-150, -40):
            out.append(rect(x + 40, wy, 50, 50, 4, "#bfe7ff", OUT, 3) + rect(x + 110, wy, 50, 50, 4, "#bfe7ff", OUT, 3))
    # the bar: a wide wooden front, its sign, the sliding door in the middle
    out.append(rect(-520, -250, 1040, 440, 6, "#f3dcb4", OUT, 4))
    out.append(path("M-560 -240 L0 -330 L560 -240 Z", "#3f4a66", OUT, 4))
    out.append(rect(-300, -236, 600, 70, 10, "#5a3a2e", OUT, 4) + text(0, -188, "大口回转寿司", 40, YELLOW, OUT, 0))
    out.append(lantern(-380, -120, 1.2) + lantern(380, -120, 1.2))
    out.append(rect(-440, -40, 220, 150, 6, "#bfe7ff", OUT, 3.5) + rect(220, -40, 220, 150, 6, "#bfe7ff", OUT, 3.5))
    out.append(g(plate_art(1), transform="translate(-330 40) scale(1.1)") + g(plate_art(3), transform="translate(330 40) scale(1.1)"))
    out.append(rect(-150, -150, 300, 340, 4, "#3a2a24", OUT, 4))   # the doorway (behind the door leaves)
    out.append(rect(-130, -130, 260, 70, 3, NOREN, OUT, 3) + text(0, -84, "营业中", 26, WHITE, OUT, 0))
    # pavement
    out.append(rect(BG_L, 190, BG_R - BG_L, BOTTOM - 190, 0, "#efe3c8", OUT, 3))
    for x in range(BG_L, BG_R, 80):
        out.append(line(x, 190, x - 30, BOTTOM, "#dccca9", 2))
    return "".join(out)


def door_leaf():
    return (rect(0, 0, 150, 300, 4, "#c9a06a", OUT, 4) + rect(14, 14, 122, 272, 3, "#f8f0e0", OUT, 3) +
            "".join(line(14, 14 + k * 34, 136, 14 + k * 34, "#c9a06a", 3) for k in range(1, 8)) +
            "".join(line(14 + k * 30.5, 14, 14 + k * 30.5, 286, "#c9a06a", 3) for k in range(1, 4)))


def peek_room(defs):
    """Inside, seen at a glance: the glutton at the belt, plates vanishing into him."""
    out = []
    defs.append(svg.lingrad("hkIn", [(0, "#ffe9c2"), (1, "#f6d6a0")]))
    out.append(f'<rect x="{BG_L}" y="{TOP}" width="{BG_R - BG_L}" height="{BOTTOM - TOP}" fill="url(#hkIn)"/>')
    for x in range(BG_L, BG_R, 90):
        out.append(line(x, TOP, x, BOTTOM, "#ecc890", 3))
    out.append(lantern(-420, -260, 1.1) + lantern(420, -260, 1.1))
    return "".join(out)


def peek_counter():
    """The belt and the counter in front of the glutton in the cut-scene's close look."""
    out = [rect(BG_L, 150, BG_R - BG_L, 70, 0, "#8a95a8", OUT, 4), rect(BG_L, 160, BG_R - BG_L, 44, 0, "#aab4c4", None, 0),
           rect(BG_L, 220, BG_R - BG_L, BOTTOM - 220, 0, WOOD, OUT, 4)]
    for x in range(BG_L, BG_R, 40):
        out.append(line(x, 160, x + 10, 204, "#98a3b6", 3))
    for x in range(BG_L, BG_R, 60):
        out.append(line(x, 230, x, BOTTOM, WOOD_D, 3))
    return "".join(out)


# ---------------------------------------------------------------- clip helpers
def kit(name):
    return {"symbol": f"img_{name}"}


def hold(frame, img, x, y, length, bob=0.0, sy=1.0, tween="easeInOutSine"):
    """A figure held for `length` frames, breathing up and down by `bob` units."""
    keys = [{"frame": frame, "child": kit(img), "x": x, "y": y, "scaleX": 1, "scaleY": sy, "rotation": 0, "alpha": 1,
             "tween": tween}]
    if bob and length >= 4:
        keys.append({"frame": frame + length // 2, "y": y - bob, "tween": tween})
        keys.append({"frame": frame + length - 1, "y": y})
    elif length > 1:
        keys.append({"frame": frame + length - 1})
    return keys


def shake(frame, img, x, y, length, amp=3, step=2):
    keys = [{"frame": frame, "child": kit(img), "x": x, "y": y, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1}]
    for k in range(frame + step, frame + length - 1, step):
        keys.append({"frame": k, "x": x + (amp if (k // step) % 2 else -amp)})
    keys.append({"frame": frame + length - 1, "x": x})
    return keys


def empty(frame):
    return {"frame": frame, "empty": True}


def mark(frame, end, sym, x, y, scale=1.0, rise=20):
    return [{"frame": frame, "child": child(sym), "x": x, "y": y, "scale": scale * 0.5, "alpha": 1, "tween": "easeOutBack"},
            {"frame": min(frame + 8, end - 1), "y": y - rise / 2, "scale": scale},
            {"frame": end - 1, "y": y - rise, "alpha": 0.9},
            empty(end)]


# ---------------------------------------------------------------- the hero
HERO_LABELS = {"snicker": 0, "standby": 50, "fear": 110, "wantTohand": 150, "wantTohand1": 200, "mustard": 250,
               "mustard1": 290, "bleak": 330, "take": 370, "eat": 410}
HERO_FRAMES = 450


def mipo_clip():
    x, y = HERO_IN
    b = []
    b += hold(0, "hero_snicker", x, y, 50, bob=3)
    b += hold(50, "hero_hungry", x, y, 60, bob=4)
    b += shake(110, "hero_fear", x, y, 40, amp=2)
    b += [{"frame": 150, "child": kit("hero_hungry"), "x": x, "y": y, "rotation": 0, "tween": "easeOutSine"},
          {"frame": 160, "child": kit("hero_reach"), "x": x - 10, "y": y, "tween": "easeOutSine"},
          {"frame": 180, "x": x - 30}, {"frame": 199}]
    b += [{"frame": 200, "child": kit("hero_fear"), "x": x, "y": y, "rotation": 0, "tween": "easeOutSine"},
          {"frame": 210, "child": kit("hero_reach"), "x": x - 10, "y": y, "tween": "easeOutSine"},
          {"frame": 230, "x": x - 30}, {"frame": 249}]
    b += [{"frame": 250, "child": kit("hero_hungry"), "x": x, "y": y, "rotation": 0, "tween": "easeOutBack"},
          {"frame": 258, "child": kit("hero_sly"), "y": y - 6, "tween": "easeOutSine"}, {"frame": 270, "y": y},
          {"frame": 289}]
    b += shake(290, "hero_squeeze", x, y, 40, amp=2, step=4)
    b += hold(330, "hero_bleak", x, y, 40, bob=2)
    b += [{"frame": 370, "child": kit("hero_ready"), "x": x, "y": y, "rotation": 0, "tween": "easeOutSine"},
          {"frame": 380, "y": y - 8, "tween": "easeInSine"}, {"frame": 390, "y": y, "tween": "easeOutSine"},
          {"frame": 400, "y": y - 8, "tween": "easeInSine"}, {"frame": 409, "y": y}]
    b += [{"frame": 410, "child": kit("hero_munch"), "x": x, "y": y, "rotation": 0, "tween": "easeInOutSine"},
          {"frame": 417, "y": y - 6, "tween": "easeInOutSine"}, {"frame": 424, "y": y, "tween": "easeInOutSine"},
          {"frame": 431, "y": y - 6, "tween": "easeInOutSine"}, {"frame": 438, "y": y, "tween": "easeInOutSine"},
          {"frame": 449}]
    stream = [empty(0),
              {"frame": 290, "child": child("img_squirt"), "x": 0, "y": 0, "alpha": 0.9},
              {"frame": 300, "alpha": 1}, {"frame": 310, "alpha": 0.85}, {"frame": 320, "alpha": 1}, {"frame": 329},
              empty(330)]
    return {"labels": HERO_LABELS, "frameCount": HERO_FRAMES,
            "layers": [{"name": "body", "keys": b}, {"name": "stream", "keys": stream}]}


# ---------------------------------------------------------------- the goddess
def bing_clip():
    x, y = GIRL_IN
    b = []
    b += hold(0, "goddess_wait", x, y, 60, bob=3)
    b += shake(60, "goddess_angry", x, y, 40, amp=3, step=3)
    b += [{"frame": 100, "child": kit("goddess_sigh"), "x": x, "y": y, "rotation": 0, "tween": "easeOutSine"},
          {"frame": 120, "y": y + 6}, {"frame": 159}]
    b += [{"frame": 160, "child": kit("goddess_ready"), "x": x, "y": y, "rotation": 0, "tween": "easeOutSine"},
          {"frame": 170, "y": y - 8, "tween": "easeInSine"}, {"frame": 180, "y": y, "tween": "easeOutSine"},
          {"frame": 190, "y": y - 8, "tween": "easeInSine"}, {"frame": 199, "y": y}]
    b += [{"frame": 200, "child": kit("goddess_munch"), "x": x, "y": y, "rotation": 0, "tween": "easeInOutSine"},
          {"frame": 210, "y": y - 6, "tween": "easeInOutSine"}, {"frame": 220, "y": y}, {"frame": 239}]
    hearts = [empty(0)] + mark(200, 239, "img_heart", x + 40, y - 300, 1.0, 30)
    return {"labels": {"standby": 0, "angry": 60, "sigh": 100, "take": 160, "eat": 200}, "frameCount": 240,
            "layers": [{"name": "body", "keys": b}, {"name": "heart", "keys": hearts}]}


# ---------------------------------------------------------------- the glutton
GLUT_LABELS = {"hot1": 0, "standby": 140, "eat": 200, "look": 230, "hit": 260, "hit1": 290}
GLUT_FRAMES = 350
MOUTH = (6 * GS, (chars.HEAD[1] + 30) * GS)
HERO_FROM_GLUT = (HERO_X - GLUT_X, -40 - FEET_Y)


def luyiba_clip():
    b = []
    b += shake(0, "glutton_hot", 0, 0, 20, amp=4)
    b += shake(20, "glutton_fire", 0, 0, 120, amp=2, step=3)
    b += hold(140, "glutton_sit", 0, 0, 60, bob=4)
    b += [{"frame": 200, "child": kit("glutton_eat"), "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0,
           "tween": "easeOutSine"},
          {"frame": 208, "y": -10, "scaleY": 1.04, "tween": "easeInSine"}, {"frame": 216, "y": 0, "scaleY": 1},
          {"frame": 229}]
    b += hold(230, "glutton_look", 0, 0, 30)
    b += [{"frame": 260, "child": kit("glutton_raise"), "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0,
           "tween": "easeOutBack"}, {"frame": 270, "y": -12}, {"frame": 289}]
    b += [{"frame": 290, "child": kit("glutton_smash"), "x": 0, "y": 0, "rotation": 0, "tween": "easeOutSine"},
          {"frame": 300, "x": 6}, {"frame": 320, "child": kit("glutton_sit"), "x": 0}, {"frame": 349}]
    fire = [empty(0)]
    for i, fr in enumerate(range(20, 140, 6)):
        key = {"frame": fr, "child": child(f"img_flame{i % 3}"), "x": MOUTH[0] + 10, "y": MOUTH[1], "alpha": 1}
        if fr == 20:
            key.update({"scaleX": 0.3, "scaleY": 0.6, "tween": "easeOutSine"})
        elif fr == 26:
            key.update({"scaleX": 1, "scaleY": 1})
        fire.append(key)
    fire.append(empty(140))
    food = [empty(0),
            {"frame": 200, "child": child("img_sushiBite"), "x": 34, "y": -120, "scale": 1, "alpha": 1, "tween": "easeInSine"},
            {"frame": 208, "x": MOUTH[0], "y": MOUTH[1], "scale": 0.6},
            empty(209)]
    gulp = [empty(0)] + mark(208, 229, "img_gulpMark", MOUTH[0] + 40, MOUTH[1] - 90, 0.9, 16)
    hx, hy = HERO_FROM_GLUT
    bang = [empty(0), {"frame": 292, "child": child("img_bang"), "x": hx, "y": hy, "scale": 0.4, "alpha": 1,
                       "tween": "easeOutBack"},
            {"frame": 300, "scale": 1.2}, {"frame": 320, "alpha": 1}, {"frame": 329, "alpha": 0}, empty(330)]
    hot = mark(0, 20, "img_hotMark", 60, -330, 1.0, 20)
    return {"labels": GLUT_LABELS, "frameCount": GLUT_FRAMES,
            "layers": [{"name": "body", "keys": b}, {"name": "food", "keys": food}, {"name": "fire", "keys": fire},
                       {"name": "gulp", "keys": gulp}, {"name": "bang", "keys": bang}, {"name": "hot", "keys": hot}]}


# ---------------------------------------------------------------- the plate
def sushi_clip():
    keys = [{"frame": i, "child": child(f"img_plate{k}")} for i, k in enumerate((1, 2, 3, 4, 0))]
    return {"loop": False, "labels": {"sushi1": 0, "sushi2": 1, "sushi3": 2, "sushi4": 3, "standby": 4}, "frameCount": 5,
            "layers": [{"name": "plate", "keys": keys}]}


# ---------------------------------------------------------------- the cut-scene
CG_FRAMES = 390          # 6.5 s at 60 frames a second
BIG_S = 2.1              # the glutton in the close look
BIG_FEET = 330           # his feet there, below the belt
DOOR_FRAME = 39          # frame 40 counted from 1: the door slides open


def cg_clip():
    street = [{"frame": 0, "child": {"texture": "tex_street", "x": BG_L, "y": TOP}}, empty(170)]
    doorL = [{"frame": 0, "child": child("img_door"), "x": -150, "y": -150}, {"frame": DOOR_FRAME, "x": -150, "tween": "easeOutSine"},
             {"frame": DOOR_FRAME + 16, "x": -290}, empty(170)]
    doorR = [{"frame": 0, "child": child("img_door"), "x": 0, "y": -150}, {"frame": DOOR_FRAME, "x": 0, "tween": "easeOutSine"},
             {"frame": DOOR_FRAME + 16, "x": 140}, empty(170)]
    # the hero and the goddess walk up to the door, stop as it opens, and go in
    walk = []
    for i, fr in enumerate(range(0, 40, 8)):
        t = fr / 40
        walk.append({"frame": fr, "child": kit("hero_walkbig" if i % 2 else "hero_stepbig"), "x": round(-560 + 460 * t, 1),
                     "y": 330 - (6 if i % 2 else 0), "scaleX": 1, "scaleY": 1, "alpha": 1})
    walk += [{"frame": 40, "child": kit("hero_wowbig"), "x": -100, "y": 330, "tween": "easeOutSine"},
             {"frame": 70, "y": 330},
             {"frame": 90, "child": kit("hero_walkbig"), "x": -60, "y": 300, "scaleX": 1, "scaleY": 1, "tween": "easeInSine"},
             {"frame": 130, "x": -10, "y": 230, "scaleX": 0.7, "scaleY": 0.7, "alpha": 1},
             {"frame": 140, "alpha": 0}, empty(141)]
    gwalk = []
    for i, fr in enumerate(range(0, 40, 8)):
        t = fr / 40
        gwalk.append({"frame": fr, "child": kit("goddess_walkbig" if i % 2 else "goddess_stepbig"),
                      "x": round(-740 + 460 * t, 1), "y": 330 - (6 if i % 2 else 0), "scaleX": 1, "scaleY": 1, "alpha": 1})
    gwalk += [{"frame": 40, "child": kit("goddess_wowbig"), "x": -280, "y": 330}, {"frame": 80, "x": -280},
              {"frame": 96, "child": kit("goddess_walkbig"), "x": -200, "y": 320, "tween": "easeInSine"},
              {"frame": 140, "x": -40, "y": 230, "scaleX": 0.7, "scaleY": 0.7, "alpha": 1},
              {"frame": 150, "alpha": 0}, empty(151)]
    words = [empty(0)] + mark(44, 86, "img_yum", -110, -110, 1.0, 16)
    # inside: a close look at the glutton wolfing down plate after plate
    room = [empty(0), {"frame": 150, "child": {"texture": "tex_room", "x": BG_L, "y": TOP}, "alpha": 0, "tween": "linear"},
            {"frame": 170, "alpha": 1}, {"frame": CG_FRAMES - 1}]
    glut = [empty(0), {"frame": 160, "child": kit("glutton_bigsit"), "x": -60, "y": BIG_FEET, "alpha": 0,
                       "tween": "easeOutSine"},
            {"frame": 176, "alpha": 1}]
    for k, fr in enumerate(range(190, CG_FRAMES - 20, 30)):
        glut += [{"frame": fr, "child": kit("glutton_bigeat"), "x": -60, "y": BIG_FEET - 8, "tween": "easeInSine"},
                 {"frame": fr + 14, "child": kit("glutton_bigsit"), "y": BIG_FEET}]
    glut.append({"frame": CG_FRAMES - 1})
    front = [empty(0), {"frame": 150, "child": {"texture": "tex_peekCounter", "x": BG_L, "y": 146}, "alpha": 0, "tween": "linear"},
             {"frame": 170, "alpha": 1}, {"frame": CG_FRAMES - 1}]
    plates = [empty(0)]
    for k, fr in enumerate(range(176, CG_FRAMES - 40, 30)):
        plates += [{"frame": fr, "child": child(f"img_plate{k % 4 + 1}"), "x": -760, "y": 186, "scale": 2.0, "alpha": 1,
                    "tween": "linear"},
                   {"frame": fr + 14, "x": -60, "y": 186},
                   {"frame": fr + 15, "child": child("img_plate0"), "x": -60},
                   {"frame": fr + 29, "x": 640, "y": 186}]
    chomp = [empty(0)]
    for fr in range(204, CG_FRAMES - 20, 60):
        chomp += mark(fr, fr + 26, "img_gulpMark", 160, -200, 1.6, 20)
    chomp.append(empty(CG_FRAMES - 20))
    caption = [empty(0), {"frame": 200, "child": child("img_cgCaption"), "x": 0, "y": -300, "alpha": 0, "tween": "easeOutSine"},
               {"frame": 214, "alpha": 1}, {"frame": CG_FRAMES - 1}]
    return {"loop": False, "frameCount": CG_FRAMES, "labels": {"play": 0},
            "layers": [{"name": "street", "keys": street}, {"name": "doorL", "keys": doorL}, {"name": "doorR", "keys": doorR},
                       {"name": "girl", "keys": gwalk}, {"name": "hero", "keys": walk}, {"name": "words", "keys": words},
                       {"name": "room", "keys": room}, {"name": "glut", "keys": glut}, {"name": "front", "keys": front},
                       {"name": "plates", "keys": plates},
                       {"name": "chomp", "keys": chomp}, {"name": "caption", "keys": caption}]}


# ---------------------------------------------------------------- the scene
def scene_sprite():
    return {"children": [
        {"texture": "tex_wall", "x": -WALL_IN - 40, "y": TOP, "touchable": False},
        child("mc_luyiba", GLUT_X, FEET_Y, name="luyiba"),
        child("mc_bing", *BING_O, name="bing"),
        child("mc_mipo", *MIPO_O, name="mipo"),
        child("img_belt", 0, BELT_Y, name="belt"),
        {"texture": "tex_counter", "x": -WALL_IN - 40, "y": BELT_BOT - 4, "touchable": False},
        {"texture": "tex_wallL", "x": -BG_R - 24, "y": TOP - 14, "touchable": False},
        {"texture": "tex_wallR", "x": WALL_IN - 8, "y": TOP - 14, "touchable": False},
        child("img_mustard", *MUSTARD, name="mustard"),
        child("img_mustardJi", *MUSTARD_JI, name="mustard_ji"),
        child("mc_cg", 0, 0, name="cg"),
    ]}


HERO_POSES = ["hungry", "fear", "reach", "sly", "squeeze", "snicker", "bleak", "ready", "munch"]
GIRL_POSES = [("wait", "girl_wait"), ("angry", "girl_angry"), ("sigh", "girl_sigh"), ("ready", "ready"),
              ("munch", "munch")]
GLUT_POSES = [("sit", "glut_sit"), ("eat", "glut_eat"), ("look", "glut_look"), ("raise", "glut_raise"),
              ("smash", "glut_smash"), ("hot", "glut_hot"), ("fire", "glut_fire")]
# Who faces which way while sitting at the belt: the plates come from the left.
RIGHTWARD = {"ready", "munch"}


def seated(sh, name, who, pose, scale, mirror=False):
    """A seated figure as an image registered at its feet, its bounds set from the pose (hands, held things,
    words) and ending at the hips, so that nothing below the belt takes a touch or counts in its size."""
    p = chars.POSE[pose]
    wide = chars.CAST[who].get("wide", 1.0)
    xs = [-40 - 36 * wide, 40 + 36 * wide, p["lh"][0] - 24, p["rh"][0] + 24]
    held = {"chop", "tube_up", "tube_hand"} & set(p.get("extras", []))
    if held:
        xs.append(p["rh"][0] + 70)
    if any(e in WORDS for e in p.get("extras", [])):
        xs.append(chars.HEAD[0] + 180)
    if "shiver" in p.get("extras", []) or "hearts" in p.get("extras", []) or "sparkle" in p.get("extras", []):
        xs += [-100, 100]
    x0, x1 = min(xs) * scale, max(xs) * scale
    if mirror:
        x0, x1 = -x1, -x0
    top = min(-300, p["lh"][1] - 60, p["rh"][1] - (90 if held else 30), -400 if "smoke" in p.get("extras", []) else 0)
    box = (round(x0 - 4), round(top * scale), round(x1 + 4), round(-58 * scale))
    sh.image(name, diner(who, pose, scale, mirror=mirror), box)
    tx, ty = sh.symbols[name]["anchor"]
    sh.symbols[name]["bounds"] = [tx + box[0], ty + box[1], box[2] - box[0], box[3] - box[1]]


def build_sheet():
    sh = Sheet("scene.svg", width=2800)
    defs = []
    wall = backdrop(defs)
    sh.texture("tex_wall", g(wall, transform=f"translate({WALL_IN + 40} {-TOP})"), 2 * (WALL_IN + 40), BOTTOM - TOP,
               resolution=2 / 3)
    sh.texture("tex_street", g(shop_front(defs), transform=f"translate({-BG_L} {-TOP})"), BG_R - BG_L, BOTTOM - TOP,
               resolution=2 / 3)
    sh.texture("tex_room", g(peek_room(defs), transform=f"translate({-BG_L} {-TOP})"), BG_R - BG_L, BOTTOM - TOP,
               resolution=1 / 2)
    sh.defs.extend(defs)
    for pose in HERO_POSES:
        seated(sh, f"img_hero_{pose}", "hero", pose, HS, mirror=pose not in RIGHTWARD)
    for name, pose in GIRL_POSES:
        seated(sh, f"img_goddess_{name}", "goddess", pose, HS, mirror=pose not in RIGHTWARD)
    for name, pose in GLUT_POSES:
        seated(sh, f"img_glutton_{name}", "glutton", pose, GS)
    # the cut-scene's cast, whole and big
    cbox = (-200, -320, 200, 20)
    for name, who, pose in (("hero_walkbig", "hero", "walk"), ("hero_stepbig", "hero", "normal"),
                            ("hero_wowbig", "hero", "love"), ("goddess_walkbig", "goddess", "walk"),
                            ("goddess_stepbig", "goddess", "normal"), ("goddess_wowbig", "goddess", "happy")):
        sh.image(f"img_{name}", diner(who, pose, 1.1, seated=False), cbox)
    seated(sh, "img_glutton_bigsit", "glutton", "glut_sit", BIG_S)
    seated(sh, "img_glutton_bigeat", "glutton", "glut_eat", BIG_S)
    sh.texture("tex_peekCounter", g(peek_counter(), transform=f"translate({-BG_L} -146)"), BG_R - BG_L, BOTTOM - 146,
               resolution=1 / 2)
    for k in range(5):
        sh.image(f"img_plate{k}", plate_art(k), (-54, -36, 54, 26))
    sh.image("img_belt", belt_art(), (-WALL_IN - 26, BELT_TOP - BELT_Y - 4, WALL_IN + 26, BELT_BOT - BELT_Y + 4))
    cw = 2 * (WALL_IN + 40)
    sh.texture("tex_counter", g(counter(), transform=f"translate({cw // 2} {-BELT_BOT + 4})"), cw, BOTTOM - BELT_BOT + 8,
               resolution=2 / 3)
    ww = BG_R - WALL_IN + 24
    sh.texture("tex_wallL", g(side_wall(-1), transform=f"translate({BG_R + 24} {-TOP + 14})"), ww, BOTTOM - TOP + 28,
               resolution=2 / 3)
    sh.texture("tex_wallR", g(side_wall(1), transform=f"translate({-WALL_IN + 8} {-TOP + 14})"), ww, BOTTOM - TOP + 28,
               resolution=2 / 3)
    sh.image("img_mustard", g(tube(64), transform="scale(1.5) rotate(-8)") +
             ellipse(45, 20, 54, 7, "#000000", None, 0, 'opacity="0.15"'), (-24, -34, 108, 32))
    sh.image("img_mustardJi", mustard_smear(), (-34, -34, 36, 6))
    sh.image("img_squirt", squirt(), (PLATE_AT_GLUTTON[0] - 10, PLATE_AT_GLUTTON[1] - 260, HERO_IN[0] + 10, PLATE_AT_GLUTTON[1] + 10))
    for k in range(3):
        sh.image(f"img_flame{k}", flame(k), (-6, -130, 420, 130))
    sh.image("img_sushiBite", path("M-19 -2 Q-18 -18 0 -18 Q18 -18 19 -2 Z", "#ff9a6a", OUT, 3) + rect(-17, -4, 34, 12, 4, WHITE, OUT, 3),
             (-24, -24, 24, 12))
    sh.image("img_gulpMark", sign("啊呜!"), (-60, -34, 60, 10))
    sh.image("img_hotMark", sign("辣辣辣!", "#ff3a2a", 32), (-70, -34, 70, 10))
    sh.image("img_bang", pow_mark("砰!"), (-52, -52, 52, 52))
    sh.image("img_heart", heart(0, 0, 16) + heart(26, -18, 10), (-22, -32, 40, 20))
    sh.image("img_yum", sign("寿司，我来啦！", "#ff5d6c", 34), (-130, -38, 130, 12))
    sh.image("img_door", door_leaf(), (-4, -4, 154, 304))
    sh.image("img_cgCaption", rect(-330, -40, 660, 80, 20, "#fff6e3", OUT, 4) +
             text(0, 12, "可上游坐着一位大胃王……", 34, "#5a3a2e", OUT, 0), (-336, -46, 336, 46))
    return sh


def build():
    sh = build_sheet()
    symbols = dict(sh.symbols)
    symbols.update({"mc_mipo": mipo_clip(), "mc_bing": bing_clip(), "mc_luyiba": luyiba_clip(), "mc_sushi": sushi_clip(),
                    "mc_cg": cg_clip(), "spr_gameScene": scene_sprite()})
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})
    write_page(os.path.join(ROOT, "data", "Raiders", "15.html"))


PAGE_HEAD = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第15关 虎口夺食 · 攻略</title>
<style>
  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; }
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
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: #fbe9c8; }
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  ul.traps { list-style: none; padding: 0; margin: 0; }
  ul.traps li { display: flex; gap: 12px; align-items: flex-start; padding: 8px 0; border-top: 2px dotted #e8c890; }
  ul.traps li:first-child { border-top: 0; }
  .ico { flex: 0 0 46px; height: 46px; border: 3px solid var(--ink); border-radius: 12px; background: #fff; font-size: 26px;
         text-align: center; line-height: 40px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
</style>
</head>
<body>
<div class="page">
"""


def page_picture(label, figures, plates, arrow=None, extra=""):
    """One picture of the bar for the page: the back wall, the diners, the belt with its plates, the counter."""
    defs = []
    wall = backdrop(defs)
    body = [wall]
    for who, pose, x, mirror, sc in figures:
        body.append(g(diner(who, pose, sc, mirror=mirror), transform=f"translate({x} {FEET_Y})"))
    body.append(g(belt_art(), transform=f"translate(0 {BELT_Y})" + (" scale(-1 1)" if arrow == "left" else "")))
    for x, kind in plates:
        body.append(g(plate_art(kind), transform=f"translate({x} {BELT_Y})"))
    body.append(counter())
    body.append(extra)
    return (f'<svg viewBox="-370 -380 740 610" role="img" aria-label="{label}">'
            f'<defs>{"".join(defs)}</defs>{"".join(body)}</svg>')


def write_page(out_path):
    glut = ("glutton", "glut_eat", GLUT_X, False, GS)
    scene = page_picture("寿司店里：大胃王坐在传送带上游，主角和女神坐在下游，盘子到他们面前时都空了",
                         [glut, ("goddess", "girl_wait", GIRL_X, True, HS), ("hero", "fear", HERO_X, True, HS)],
                         [(-330, 2), (-210, 1), (GLUT_X + 40, 0), (-30, 0), (90, 0), (210, 0), (330, 0)],
                         extra=text(210, -196, "全被他吃光了!", 26, "#e8524a", WHITE, 6))
    hand = (path("M0 0 C-10 -30 -6 -60 6 -62 C16 -62 18 -40 18 -20 L24 -50 C26 -62 40 -60 40 -46 L40 -10 "
                 "C46 -20 58 -16 56 -4 L52 30 C48 50 30 60 10 58 C-10 56 -20 40 -24 24 Z", SKIN, OUT, 4))
    flick = page_picture("在传送带上快速向左一划：传送带倒转，新的一排寿司从右边转过来",
                         [("glutton", "glut_look", GLUT_X, False, GS), ("goddess", "ready", GIRL_X, False, HS),
                          ("hero", "ready", HERO_X, False, HS)],
                         [(-300, 0), (-180, 0), (300, 1), (420, 4)], arrow="left",
                         extra=path("M240 40 L-40 40", None, "#ff5d6c", 16) + path("M-40 40 L-10 14 M-40 40 L-10 66", None, "#ff5d6c", 16) +
                         g(hand, transform="translate(120 70) rotate(-20)") +
                         text(190, -196, "嗖！快速向左划", 28, "#ff5d6c", WHITE, 6))
    win = page_picture("主角和女神吃到了寿司，大胃王只能干瞪眼",
                       [("glutton", "glut_look", GLUT_X, False, GS), ("goddess", "munch", GIRL_X, False, HS),
                        ("hero", "munch", HERO_X, False, HS)],
                       [(HERO_X - 31, 0), (HERO_X + 89, 0), (HERO_X + 209, 2), (HERO_X + 329, 3)], arrow="left")
    traps = [("⏳", "干等着", "第一个盘子转完一圈后，大胃王再吃一盘，女神就受不了了：<b class=\"no\">“我们是来吃空气的吗？！”</b>一巴掌把主角拍飞。"),
             ("✋", "点主角", "主角伸手去抢盘子，大胃王一拳下来，<b class=\"no\">主角被拍扁</b>。"),
             ("🌶", "点芥末", "主角把芥末挤到大胃王的寿司上，他吃下去辣得<b class=\"no\">喷火</b>，把主角烧成了黑炭。"),
             ("🐢", "慢慢拖", "在传送带上慢慢地拖<b class=\"no\">没有用</b>，一定要快速地划一下。")]
    items = "".join(f'<li><div class="ico">{i}</div><div><b>{t}：</b>{d}</div></li>' for i, t, d in traps)
    html = (PAGE_HEAD +
            '  <header>\n    <div class="badge">第 15 关</div>\n    <h1>虎口夺食</h1>\n'
            '    <p class="task">任务：吃到美味的寿司</p>\n  </header>\n\n'
            '  <div class="card">\n    <h2><span>1</span>看清场景</h2>\n'
            '    <p>主角和女神来吃<b>回转寿司</b>，可<b>大胃王</b>坐在传送带的上游，每一盘寿司转到他面前就被吃光，'
            '转到主角面前的全是空盘子。开场动画放完（大约 6 秒）才能操作。</p>\n    ' + scene + '\n  </div>\n\n'
            '  <div class="card">\n    <h2><span>2</span>让传送带倒着转</h2>\n'
            '    <p>手指按在<b>传送带</b>上，<b>快速向左一划</b>。传送带立刻倒转，一排新鲜的寿司从右边转过来，'
            '先到主角和女神面前，大胃王够不着。</p>\n    ' + flick +
            '\n    <div class="tip">要“划”不要“拖”：手指移动得够快才算数。拿了芥末以后，只要赶在下一盘到大胃王面前之前划一下，也还来得及。</div>\n  </div>\n\n'
            '  <div class="card">\n    <h2><span>3</span>开吃！</h2>\n'
            '    <p>第一盘寿司转到主角面前就停下来，两人吃得美滋滋，过关！</p>\n    ' + win + '\n  </div>\n\n'
            '  <div class="card">\n    <h2><span>!</span>别这样做</h2>\n    <ul class="traps">' + items + '</ul>\n  </div>\n\n'
            '  <footer>智取，不要硬抢。</footer>\n</div>\n</body>\n</html>\n')
    with open(out_path, "w") as fh:
        fh.write(html)


if __name__ == "__main__":
    build()
