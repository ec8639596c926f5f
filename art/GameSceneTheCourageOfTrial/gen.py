#!/usr/bin/env python3
"""art/GameSceneTheCourageOfTrial: the bungee jump over the crocodile pool, level 22.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/22.html, whose pictures come from the same
drawing.  Run it after changing the drawing:
    python3 art/GameSceneTheCourageOfTrial/gen.py

The scene "spr_gameScene" is drawn in the level's scene coordinates, its
origin at the centre of the screen: the backdrop runs from x -960 to 960 and
y -400 to 400.  A wooden jump platform juts in from the right over a pool;
its deck top is at y 0 and ends at EDGE.  A gantry above it holds the rope's
pulley at ANCHOR.  The goddess stands on a rock on the left at the deck's
height, the crocodile lies in the water below, the water weed floats at the
lower right.  A ticket hut stands on the deck far right; its front wall is
drawn over the hero, so he runs in behind it.

Every clip sits at scale 1, so clip units are scene units; the cast is drawn
at CAST times the kit's size inside the images.  The origins follow the
level's rules:
- the hero's ("mipo") is his feet at the deck's end;
- the goddess's ("yubing") lies GIRL_OFF right of her middle, at her feet:
  her bubbles are put at her x - width / 2 - the bubble's width (their left
  edge) and y - height - the bubble's height (their top), and that offset
  brings the bubble's tail right above her head;
- the crocodile's ("eyu") is at the top of its head, where its bubbles' tail
  points (they start 20 right of it, their bottom at its y).

The hero's clip: "standby" 0-9 (trembling), "run" 10-27 (the last frame holds
the kit's running loop, so he keeps running once the clip stops), "over3"
28-79 (the undisguised jump: the rope catches him at index 48, frame 49; the
dangling loop is 50-79), "win" 80-129 (disguised in weed; the rope catches
him about 0.2 s in; the bounce loop is 100-129), "over1" 130-179 (no rope:
he wobbles, tips over at 140 and drops into the crocodile's mouth).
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
from svg import (OUT, WHITE, YELLOW, RED, PINK, rect, circle, ellipse, path, line, limb, text, g, f, heart,  # noqa: E402
                 star, burst)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -960, 960, -400, 400
CAST = 0.8                     # the cast's size in the scene (the kit's figures are about 260 tall)
DECK = 0                       # the deck's top, where the hero stands
EDGE = 10                     # the deck's left end
ROCK_EDGE = -150               # the goddess's rock ends here
WATER = 226                    # the pool's surface
ANCHOR = (-75, -334)           # the pulley under the gantry's arm

HERO = (44, DECK)              # the hero's feet
GIRL_FEET = (-205, DECK)
GIRL_BOX = (-70, -290, 70, 12)   # the goddess's figure bounds about her feet, before CAST
GIRL_W = (GIRL_BOX[2] - GIRL_BOX[0]) * CAST
BUBBLE_W = 270                 # the common speech bubble, its tail 39 in from its left edge
GIRL_OFF = BUBBLE_W - 39 - 40 + GIRL_W / 2   # tail tip 40 left of her middle
GIRL = (GIRL_FEET[0] + GIRL_OFF + 20, DECK)  # the level moves her 20 left at the start
CROC = (-140, 212)             # top of the crocodile's head
HINGE = (0, 20)                # the jaws' hinge in the crocodile's clip
WEED = (196, 292)
HUT_X = 372                    # the ticket hut's front wall starts here

S = CAST
ROPE_BROWN = "#c89a5a"
WOOD = "#c98a4f"
WOOD_D = "#a86d3a"
WOOD_L = "#e0aa6e"
ROCK = "#9aa3ad"
ROCK_D = "#7b8490"
WATER_C = "#3f9fcf"


def H(x, y):
    """A scene point in the hero clip's coordinates."""
    return (x - HERO[0], y - HERO[1])


# ---------------------------------------------------------------- poses drawn here
P = chars.POSE
P["scared"] = dict(lh=(-14, -150), rh=(16, -152), lf=(-9, 0), rf=(9, 0), face="surprised", extras=["sweat"])
P["startle"] = dict(lh=(-66, -246), rh=(64, -240), lf=(-24, -20), rf=(22, -8), face="surprised", lift=20, extras=["sweat"])
P["flee"] = dict(lh=(-64, -126), rh=(66, -116), lf=(-46, -14), rf=(44, 0), face="cry", tilt=14, extras=["speed", "tears"])
P["dive"] = dict(lh=(-26, -262), rh=(26, -266), lf=(-10, 0), rf=(10, 0), face="surprised")
P["hang"] = dict(lh=(-40, -268), rh=(44, -262), lf=(-8, 0), rf=(8, 0), face="cry", extras=["tears"])
P["hangwin"] = dict(lh=(-30, -262), rh=(34, -258), lf=(-8, 0), rf=(8, 0), face="happy")
P["weedstand"] = dict(lh=(-30, -120), rh=(30, -120), lf=(-12, 0), rf=(12, 0), face="determined")
P["wobble"] = dict(lh=(-70, -236), rh=(78, -150), lf=(-22, 0), rf=(14, -16), face="surprised", tilt=-14, extras=["sweat"])
P["plunge"] = dict(lh=(-58, -258), rh=(58, -262), lf=(-22, -6), rf=(20, 0), face="surprised", extras=["swirl"])
P["watch"] = dict(lh=(-6, -150), rh=(8, -152), lf=(-13, 0), rf=(13, 0), face="normal")
P["speechless"] = dict(lh=(-36, -92), rh=(24, -178), lf=(-14, 0), rf=(14, 0), face="wet")
P["clap"] = dict(lh=(-2, -196), rh=(10, -200), lf=(-16, 0), rf=(16, 0), face="happy", extras=["sparkle"])
P["shock"] = dict(lh=(-34, -196), rh=(42, -196), lf=(-18, 0), rf=(18, 0), face="surprised")


def fig(who, pose, scale=S, mirror=False, rot=0):
    sx = -scale if mirror else scale
    tf = f"scale({f(sx)} {f(scale)})"
    if rot:
        tf = f"rotate({rot}) " + tf
    return g(chars.char(who, pose), transform=tf)


def frond(x0, y0, ln, lean, w, c):
    return path(f"M{f(x0 - w / 2)} {f(y0)} Q{f(x0 + lean * 0.3 - w)} {f(y0 + ln * 0.5)} {f(x0 + lean)} {f(y0 + ln)} "
                f"Q{f(x0 + lean * 0.3 + w)} {f(y0 + ln * 0.5)} {f(x0 + w / 2)} {f(y0)} Z", c, OUT, 2.5)


WEEDS = ["#4fae5a", "#3f9a50", "#6cc46a", "#5cb85e"]


def weed_cover():
    """Water weed draped over a standing figure of the kit (feet at 0, head at -205), the face left free."""
    rnd = random.Random(7)
    out = []
    # a skirt of fronds from the shoulders to the shins
    for i in range(13):
        x = -44 + i * 7.6
        out.append(frond(x, -158 + rnd.uniform(-6, 6), rnd.uniform(110, 140), rnd.uniform(-14, 14), 15,
                         WEEDS[i % len(WEEDS)]))
    # a wig on the head, hanging down both sides of the face
    for i, (x, ln, lean) in enumerate(((-56, 96, -12), (-48, 110, -6), (-40, 70, 4), (48, 74, 4), (56, 104, 8),
                                       (62, 90, 14))):
        out.append(frond(x, -250, ln, lean, 16, WEEDS[(i + 1) % len(WEEDS)]))
    for i in range(7):
        x = -42 + i * 14
        out.append(frond(x, -262, 26 + (i % 3) * 6, (i - 3) * 3, 14, WEEDS[i % len(WEEDS)]))
    out.append(path("M-50 -252 Q0 -284 54 -252", None, "#3f9a50", 6))
    return "".join(out)


def weedy(pose, scale=S, mirror=True, flip=False):
    """The hero in a weed disguise; flip hangs him upside down from his feet."""
    body = g(chars.char("hero", pose) + weed_cover(), transform=f"scale({f(-scale if mirror else scale)} {f(scale)})")
    return g(body, transform="rotate(180)") if flip else body


# ---------------------------------------------------------------- scenery
def jungle_tree(x, y, s, c1="#3f9a50", c2="#5cb85e"):
    return (path(f"M{f(x - 10 * s)} {f(y)} Q{f(x - 4 * s)} {f(y - 120 * s)} {f(x + 6 * s)} {f(y - 230 * s)} L{f(x + 18 * s)} "
                 f"{f(y - 230 * s)} Q{f(x + 12 * s)} {f(y - 120 * s)} {f(x + 14 * s)} {f(y)} Z", "#8a5a34", OUT, 3) +
            "".join(path(f"M{f(x + 12 * s)} {f(y - 228 * s)} q{f(dx * 0.5 * s)} {f(-40 * s)} {f(dx * s)} {f(dy * s)} "
                         f"q{f(-dx * 0.35 * s)} {f(-10 * s)} {f(-dx * s)} {f(-dy * s)} Z", c1 if k % 2 else c2, OUT, 3)
                    for k, (dx, dy) in enumerate(((-110, 30), (110, 24), (-80, 60), (86, 66), (-20, 70), (30, -10)))))


def reeds(x, y, s=1.0, seed=1):
    rnd = random.Random(seed)
    out = []
    for i in range(7):
        dx = (i - 3) * 9 * s
        h = rnd.uniform(70, 120) * s
        lean = rnd.uniform(-16, 16) * s
        out.append(path(f"M{f(x + dx)} {f(y)} Q{f(x + dx + lean * 0.3)} {f(y - h * 0.6)} {f(x + dx + lean)} {f(y - h)}", None,
                        "#5a9a4a", 4))
        if i % 2 == 0:
            out.append(rect(x + dx + lean - 5 * s, y - h - 4 * s, 10 * s, 26 * s, 5 * s, "#8a5a34", OUT, 2))
    return "".join(out)


def lily(x, y, s=1.0, flower=False):
    out = path(f"M{f(x)} {f(y)} L{f(x + 30 * s)} {f(y - 4 * s)} A{f(32 * s)} {f(11 * s)} 0 1 1 {f(x + 26 * s)} {f(y + 6 * s)} Z",
               "#6cc46a", OUT, 2.5)
    if flower:
        out += "".join(ellipse(x - 4 * s + dx * s, y - 6 * s, 6 * s, 11 * s, "#ffc0d8", OUT, 2,
                               f'transform="rotate({dx * 5} {f(x - 4 * s + dx * s)} {f(y - 6 * s)})"') for dx in (-8, 0, 8))
    return out


def backdrop(defs):
    defs.append(svg.lingrad("ctSky", [(0, "#ffb27a"), (0.45, "#ffd59a"), (1, "#fff2cf")]))
    defs.append(svg.lingrad("ctPool", [(0, "#52b3dc"), (1, "#1f6f9a")]))
    out = [f'<rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{WATER + 20 - BG_T}" fill="url(#ctSky)"/>']
    out.append(circle(560, -250, 54, "#fff0a0", OUT, 3.5))
    for cx, cy, s in ((-700, -300, 30), (-330, -350, 22), (300, -330, 26), (780, -200, 24)):
        out.append(svg.cloud(cx, cy, s, "#fff8ee", OUT, 3))
    # far jungle hills and trees
    out.append(path(f"M{BG_L} 60 C-700 -40 -500 -20 -380 40 C-200 -60 120 -70 260 20 C420 -50 700 -60 {BG_R} 30 "
                    f"L{BG_R} {WATER + 10} L{BG_L} {WATER + 10} Z", "#8fcf86", "#6fae6a", 3))
    for x, s in ((-860, 0.9), (-620, 1.1), (-470, 0.8), (190, 0.85), (430, 1.05), (640, 0.9), (880, 1.0)):
        out.append(jungle_tree(x, 150, s))
    out.append(path(f"M{BG_L} 150 C-600 110 -200 120 0 150 C300 120 600 110 {BG_R} 140 L{BG_R} {WATER + 10} "
                    f"L{BG_L} {WATER + 10} Z", "#6fbf6a", "#4f9a4a", 3))
    # the pool
    out.append(f'<rect x="{BG_L}" y="{WATER}" width="{BG_R - BG_L}" height="{BG_B - WATER}" fill="url(#ctPool)"/>')
    out.append(line(BG_L, WATER, BG_R, WATER, "#d6f0ff", 5))
    rnd = random.Random(4)
    for _ in range(40):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(WATER + 20, BG_B - 10)
        out.append(path(f"M{f(x)} {f(y)} q12 -6 24 0", None, "#a8dcf5", 3, 'opacity="0.8"'))
    # the goddess's rock on the left, with a warning sign and a palm
    out.append(path(f"M{BG_L} {DECK} L{ROCK_EDGE + 6} {DECK} Q{ROCK_EDGE + 20} 40 {ROCK_EDGE + 4} 110 "
                    f"Q{ROCK_EDGE - 14} 170 {ROCK_EDGE + 10} {WATER + 30} L{BG_L} {WATER + 30} Z", ROCK, OUT, 4))
    for x0, y0, x1, y1 in ((-300, 40, -200, 60), (-520, 90, -380, 70), (-240, 140, -170, 150), (-700, 40, -600, 60)):
        out.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2} {y0 - 10} {x1} {y1}", None, ROCK_D, 4))
    out.append(rect(BG_L, DECK - 6, ROCK_EDGE + 6 - BG_L, 14, 6, "#7ed56f", OUT, 3.5))
    out.append(jungle_tree(-560, DECK + 4, 1.0, "#3f9a50", "#6cc46a"))
    sx, sy = -330, DECK + 2
    out.append(rect(sx - 5, sy - 86, 10, 88, 3, WOOD, OUT, 3) +
               g(rect(-52, -26, 104, 52, 8, "#ffe27a", OUT, 3.5) + text(0, -4, "小心", 17, "#e8303c", OUT, 0) +
                 text(0, 18, "鳄鱼", 17, "#e8303c", OUT, 0), transform=f"translate({sx} {sy - 100}) rotate(-5)"))
    # the platform: stilts, deck, railing, gantry and the ticket hut
    for x in (40, 170, 300, 430, 560, 690, 820):
        out.append(rect(x - 10, DECK + 10, 20, WATER + 60 - DECK, 4, WOOD_D, OUT, 3.5))
    for x0 in (40, 300, 560):
        out.append(line(x0, DECK + 30, x0 + 130, WATER - 10, WOOD_D, 9) + line(x0 + 130, DECK + 30, x0, WATER - 10, WOOD_D, 9))
    out.append(rect(EDGE, DECK, BG_R + 10 - EDGE, 22, 4, WOOD, OUT, 4))
    for x in range(EDGE + 28, BG_R, 34):
        out.append(line(x, DECK + 3, x, DECK + 19, WOOD_D, 2.5))
    out.append(line(EDGE + 4, DECK + 5, BG_R, DECK + 5, WOOD_L, 3))
    # railing behind the deck, open at the jump end
    for x in range(110, BG_R, 70):
        out.append(rect(x - 5, DECK - 64, 10, 66, 3, WOOD_L, OUT, 3))
    out.append(rect(100, DECK - 70, BG_R - 100, 12, 5, WOOD_L, OUT, 3))
    out.append(rect(100, DECK - 38, BG_R - 100, 8, 4, WOOD_L, OUT, 2.5))
    # gantry: a post, an arm out over the water, a brace
    px = 100
    out.append(rect(px - 13, -362, 26, 364, 5, WOOD_D, OUT, 4))
    out.append(rect(ANCHOR[0] - 40, -374, px + 60 - ANCHOR[0], 26, 6, WOOD, OUT, 4))
    out.append(line(px - 4, -220, px - 150, -356, WOOD_D, 14) + line(px - 4, -220, px - 150, -356, WOOD, 8))
    out.append(rect(-10, -318, 100, 44, 8, "#ff5d6c", OUT, 4) + text(40, -288, "试胆大会", 20, WHITE, OUT, 0))
    for i, x in enumerate(range(ANCHOR[0] - 30, px + 60, 30)):
        out.append(path(f"M{x} -348 l15 18 l15 -18 Z", ("#ffd24a", "#4aa8ff", "#7ed56f", "#ff8fb8")[i % 4], OUT, 2))
    # pulley
    out.append(rect(ANCHOR[0] - 6, -350, 12, 16, 2, "#8a8f99", OUT, 2.5) + circle(ANCHOR[0], ANCHOR[1], 12, "#b9c0cc", OUT, 3) +
               circle(ANCHOR[0], ANCHOR[1], 4, OUT, None, 0))
    out.append(hut_back())
    # reeds and lilies at both ends of the pool
    for x, y, s, sd in ((-880, WATER + 10, 1.2, 1), (-430, WATER + 8, 0.9, 2), (620, WATER + 8, 1.1, 3), (900, WATER + 10, 1.0, 4)):
        out.append(reeds(x, y, s, sd))
    for x, y, s, fl in ((-620, 300, 1.0, True), (-470, 360, 0.8, False), (480, 330, 1.0, False), (700, 280, 0.9, True),
                        (-30, 372, 0.8, False)):
        out.append(lily(x, y, s, fl))
    return "".join(out)


def hut_back():
    x = HUT_X
    return (rect(x, -250, 260, 252, 6, "#f2d9a8", OUT, 4) +
            path(f"M{x - 24} -246 L{x + 130} -318 L{x + 284} -246 Z", "#e8605a", OUT, 4))


def hut_front():
    """The hut's front wall with its dark doorway; drawn over the hero, who runs in behind it."""
    x = HUT_X
    return (rect(x, -250, 260, 252, 6, "#f2d9a8", OUT, 4) +
            path(f"M{x - 24} -246 L{x + 130} -318 L{x + 284} -246 Z", "#e8605a", OUT, 4) +
            rect(x + 150, -200, 90, 200, 6, "#5a3a2e", OUT, 3.5) +
            rect(x + 22, -196, 100, 70, 6, "#bfe7ff", OUT, 3) + line(x + 72, -196, x + 72, -126, WHITE, 3) +
            rect(x + 20, -110, 104, 36, 6, "#fff6e3", OUT, 3) + text(x + 72, -85, "售票处", 20, "#d0405a", OUT, 0) +
            text(x + 195, -214, "出口", 18, "#4a2b24", OUT, 0))


def water_front():
    """The pool's surface over whatever lies in it, partly see-through."""
    w, h = BG_R - BG_L, BG_B - WATER
    d = f"M0 6"
    for i in range(int(w / 60)):
        d += f" q15 -7 30 0 q15 7 30 0"
    return (path(d + f" L{w} {h + 4} L0 {h + 4} Z", "#3f9fcf", None, 0, 'opacity="0.62"') +
            path(d, None, "#d6f0ff", 4))


# ---------------------------------------------------------------- props
def weed_clump():
    """The floating water weed, centred on (0, 0)."""
    rnd = random.Random(3)
    out = [ellipse(0, 22, 70, 12, "#2f7fa8", None, 0, 'opacity="0.35"')]
    for i in range(15):
        x = -56 + i * 8
        out.append(frond(x, 26, -rnd.uniform(44, 76), (i - 7) * 4 + rnd.uniform(-6, 6), 16, WEEDS[i % len(WEEDS)]))
    for i in range(9):
        x = -48 + i * 12
        out.append(frond(x, 18, 18 + (i % 3) * 6, (i - 4) * 5, 14, WEEDS[(i + 2) % len(WEEDS)]))
    out.append(path("M-70 24 q17 -7 35 0 q17 7 35 0 q17 -7 35 0 q17 7 35 0", None, "#d6f0ff", 4))
    out.append(circle(-30, -28, 4, WHITE, "#d6f0ff", 2) + circle(34, -40, 3, WHITE, "#d6f0ff", 2))
    return out


def rope_points(a, b, sag, n, ctrl=None):
    """n + 1 points along a hanging rope from a to b, sagging by sag (or bent through the control point ctrl)."""
    mx, my = ctrl if ctrl else ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + sag)
    pts = []
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * a[0] + 2 * (1 - t) * t * mx + t * t * b[0]
        y = (1 - t) ** 2 * a[1] + 2 * (1 - t) * t * my + t * t * b[1]
        pts.append((x, y))
    return pts


def rope_seg(p, q):
    return limb(p[0], p[1], q[0], q[1], ROPE_BROWN, 5, 2.5) + line(p[0], p[1], q[0], q[1], "#e8c48a", 1.5)


ANKLE = (HERO[0] - 6, DECK - 8)
ROPE_TIED = rope_points((0, 0), (ANKLE[0] - ANCHOR[0], ANKLE[1] - ANCHOR[1]), 0, 8, ctrl=(-6, ANKLE[1] - ANCHOR[1] + 10))
LOOSE_END = (ANCHOR[0] + 30, -170)
ROPE_LOOSE = rope_points((LOOSE_END[0] - ANCHOR[0], LOOSE_END[1] - ANCHOR[1]),
                         (ANKLE[0] - ANCHOR[0], ANKLE[1] - ANCHOR[1]), 70, 6)


def ankle_loop():
    return (ellipse(0, 0, 24, 8, None, OUT, 8) + ellipse(0, 0, 24, 8, None, ROPE_BROWN, 4) +
            circle(-22, -2, 7, ROPE_BROWN, OUT, 2.5))


def knot():
    return circle(0, 6, 10, ROPE_BROWN, OUT, 3) + path("M-6 2 L6 10 M-6 10 L6 2", None, "#8a5a34", 2)


def loose_end():
    return (circle(0, 0, 8, ROPE_BROWN, OUT, 3) +
            "".join(line(0, 4, dx, 22, ROPE_BROWN, 3) for dx in (-8, 0, 8)) +
            text(24, -20, "!", 34, "#ff5d6c", OUT, 5))


def rope_line():
    """A rope 100 long hanging down from (0, 0); keys stretch and turn it."""
    return limb(0, 0, 0, 100, ROPE_BROWN, 5, 2.5)


def trailing_rope():
    return path("M0 0 q-16 -30 4 -60 q18 -30 -4 -64 q-16 -26 6 -50", None, OUT, 9) + \
        path("M0 0 q-16 -30 4 -60 q18 -30 -4 -64 q-16 -26 6 -50", None, ROPE_BROWN, 5)


def crocodile_body():
    """The crocodile's body and tail, facing right; the head hinges at (0, 20)."""
    c, d = "#5aa84f", "#3f8a3f"
    out = [path("M20 12 C-20 -6 -120 -4 -200 6 C-260 12 -320 26 -380 40 C-320 50 -250 60 -190 64 "
                "C-120 70 -40 66 20 54 Z", c, OUT, 4)]
    out.append(path("M10 48 C-60 60 -150 60 -220 52", None, "#bfe08a", 8))
    for i in range(9):
        x = -20 - i * 38
        y = 6 + i * 3.6
        out.append(path(f"M{f(x - 14)} {f(y + 4)} L{f(x)} {f(y - 12 + i * 0.8)} L{f(x + 14)} {f(y + 4)} Z", d, OUT, 2.5))
    for x in (-40, -170):
        out.append(path(f"M{x} 56 q-6 30 -22 40 l-10 -2 q-2 8 12 8 l22 -2 q4 -20 10 -44", c, OUT, 3))
    return "".join(out)


def upper_jaw():
    """The upper jaw with the eyes, from the hinge (0, 0) to the snout at x 150."""
    c = "#5aa84f"
    teeth = "".join(path(f"M{x} 20 l6 12 l6 -12 Z", WHITE, OUT, 2) for x in range(30, 140, 16))
    return (teeth +
            path("M-16 -6 C20 -30 90 -26 150 -4 C160 0 160 18 148 20 L0 22 C-14 22 -22 8 -16 -6 Z", c, OUT, 4) +
            circle(140, -6, 5, "#3f8a3f", OUT, 2) +
            ellipse(46, -22, 16, 16, c, OUT, 3.5) + ellipse(76, -20, 14, 15, c, OUT, 3.5) +
            ellipse(47, -22, 9, 10, WHITE, OUT, 2) + ellipse(77, -20, 8, 9, WHITE, OUT, 2) +
            circle(50, -21, 4.5, OUT, None, 0) + circle(80, -19, 4, OUT, None, 0) +
            path("M34 -38 Q46 -44 60 -36", None, OUT, 3) + path("M66 -34 Q78 -40 90 -32", None, OUT, 3))


def lower_jaw():
    c = "#5aa84f"
    teeth = "".join(path(f"M{x} 4 l6 -12 l6 12 Z", WHITE, OUT, 2) for x in range(38, 136, 16))
    return (teeth + path("M-10 0 L140 2 C150 4 150 22 130 28 C80 38 20 38 -6 30 C-18 26 -18 6 -10 0 Z", c, OUT, 4) +
            path("M10 24 Q70 34 126 20", None, "#bfe08a", 5))


def maw():
    """The inside of the open mouth, a wedge from the hinge 30 degrees either side of the jaws' line."""
    r = 140
    a = math.radians(30)
    return path(f"M0 0 L{f(r * math.cos(a))} {f(-r * math.sin(a))} Q{f(r * 1.1)} 0 {f(r * math.cos(a))} {f(r * math.sin(a))} Z",
                "#a3283a", OUT, 3) + ellipse(60, 6, 40, 12, "#e85a6a", None, 0)


def tongue():
    return path("M0 0 q16 -4 24 6 q4 12 -10 14 q-12 0 -14 -20 Z", "#ff7a8a", OUT, 2.5)


def splash():
    return "".join(path(f"M{dx} 0 q{dx * 0.3} -30 {dx * 0.8} -40", None, "#d6f0ff", 5) for dx in (-40, -20, 0, 20, 40)) + \
        ellipse(0, 4, 56, 10, "#d6f0ff", OUT, 2.5)


def dots():
    return "".join(circle(x, 0, 6, OUT, None, 0) for x in (-18, 0, 18))


def scream():
    return text(0, 0, "啊——!", 34, WHITE, OUT, 7, extra='font-style="italic"')


def chomp():
    return burst(0, 0, 42, YELLOW, 12, 0.62, OUT, 3) + text(0, 9, "啊呜!", 26, "#e8303c", OUT, 0)


def boing():
    return text(0, 0, "Duang~", 28, "#ffd24a", OUT, 6)


def shake_marks():
    return (path("M-70 -170 q-10 10 0 20 q10 10 0 20", None, "#9bb3c8", 4) +
            path("M60 -170 q10 10 0 20 q-10 10 0 20", None, "#9bb3c8", 4))


# ---------------------------------------------------------------- keys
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


def lerp(a, b, t):
    return a + (b - a) * t


def ease_out(t):
    return 1 - (1 - t) ** 2


def ease_in(t):
    return t * t


A = H(*ANCHOR)                 # the pulley in the hero clip


def rope_key(frame, end):
    """The hero clip's own rope, from the pulley to end, on one frame."""
    dx, dy = end[0] - A[0], end[1] - A[1]
    ln = math.hypot(dx, dy)
    rot = math.degrees(math.atan2(dy, dx)) - 90
    return k(frame, "img_ropeLine", x=A[0], y=A[1], sy=ln / 100, rot=rot)


def dangle(t, top, bottom):
    """Where the ankles hang at time t (0..1) of a bounce between top and bottom (y), under the pulley."""
    y = top + (bottom - top) * (0.5 - 0.5 * math.cos(2 * math.pi * t))
    return (A[0] + 6 * math.sin(2 * math.pi * t), y)


def jump_path(frame0, frame1, end_ankle, img, end_rot, body, rope):
    """The leap off the deck's end: up and out, turning head down, to end_ankle at frame1."""
    n = frame1 - frame0
    start = (0, 0)
    for i in range(n + 1):
        t = i / n
        x = lerp(start[0], end_ankle[0], ease_out(t))
        y = lerp(start[1], end_ankle[1], ease_in(t)) - 70 * math.sin(math.pi * min(1, t * 1.4)) * (1 - t)
        body.append(k(frame0 + i, img, x=x, y=y, sx=1, rot=end_rot * min(1, t * 1.3)))
        rope.append(rope_key(frame0 + i, (x, y - 4)))


def hero_clip():
    body, rope, fx = [], [], []
    # standby 0-9: trembling at the edge, looking down
    for fr in range(10):
        body.append(k(fr, "img_heroScared", x=(1.6 if fr % 2 else -1.6)))
    fx += [{"frame": 0, "child": child("img_shake"), "x": 0, "y": 0, "scale": S}]
    rope += [empty(0)]

    # run 10-27: startled jump, then off to the right at full pelt (the last frames hold the running loop)
    body += [k(10, "img_heroStartle", y=-6, tween="easeOutSine"), k(13, "img_heroStartle", y=-22, tween="easeInSine"),
             k(16, "img_heroStartle", y=0),
             {"frame": 17, "child": child("mc_heroFlee"), "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1},
             {"frame": 27}]
    fx += [{"frame": 10, "child": child("img_scream"), "x": 40, "y": -250, "scale": 0.8, "alpha": 1}, {"frame": 27}]

    # over3 28-79: the leap, the rope snaps taut at 48 (frame 49), the crying dangle loop 50-79
    catch = (A[0], -40)
    jump_path(28, 47, (catch[0], catch[1] - 40), "img_heroDive", -180, body, rope)
    body.append(k(48, "img_heroHang", x=catch[0], y=catch[1], sx=1))
    rope.append(rope_key(48, catch))
    fx += [empty(28)]
    # rebound 49, then the loop 50-79 that ends where 49 is
    for fr in range(49, 80):
        t = (fr - 49) / 30
        ax, ay = dangle(t, -150, -118)
        ay = lerp(catch[1], ay, min(1, (fr - 48) / 2)) if fr < 50 else ay
        body.append(k(fr, "img_heroHang", x=ax, y=ay, sx=1, rot=4 * math.sin(2 * math.pi * t)))
        rope.append(rope_key(fr, (ax, ay)))

    # win 80-129: in weed; a leap, the rope catches about 0.2 s in, the bounce loop 100-129
    body.append(k(80, "img_heroWeed"))
    rope.append(empty(80))
    wcatch = (A[0], -150)
    jump_path(81, 91, (wcatch[0], wcatch[1] - 30), "img_heroWeed", -180, body, rope)
    body.append(k(92, "img_heroWeedHang", x=wcatch[0], y=wcatch[1]))
    rope.append(rope_key(92, wcatch))
    for fr in range(93, 130):
        if fr < 100:
            t = (fr - 92) / 8
            ay = lerp(wcatch[1], -230, ease_out(t))
            ax = A[0]
        else:
            ax, ay = dangle((fr - 99) / 30, -230, -178)
        body.append(k(fr, "img_heroWeedHang", x=ax, y=ay, rot=3 * math.sin(2 * math.pi * (fr - 99) / 30) if fr >= 100 else 0))
        rope.append(rope_key(fr, (ax, ay)))
    fx += [{"frame": 80, "empty": True},
           {"frame": 92, "child": child("img_boing"), "x": A[0] + 90, "y": -250, "scale": 0.6, "alpha": 1, "tween": "easeOutBack"},
           {"frame": 99, "scale": 1.0}, empty(100)]

    # over1 130-179: no rope; wobbles on the edge, tips over at 140, drops into the open jaws
    rope.append(empty(130))
    body += [k(130, "img_heroWobble", rot=-4, tween="easeInOutSine"), k(134, "img_heroWobble", rot=6, tween="easeInOutSine"),
             k(138, "img_heroWobble", rot=-8, tween="easeInOutSine"), k(142, "img_heroWobble", rot=12, x=-6, tween="easeInSine"),
             k(147, "img_heroWobble", rot=24, x=-14, y=-6)]
    mouth = H(-10, 214)
    for fr in range(148, 168):
        t = (fr - 148) / 19
        body.append(k(fr, "img_heroPlunge", x=lerp(-14, mouth[0], t), y=lerp(-20, mouth[1], ease_in(t)), rot=lerp(10, 0, t)))
    body += [k(168, "img_heroPlunge", x=mouth[0], y=mouth[1], tween="easeInSine"),
             k(172, "img_heroPlunge", x=mouth[0], y=mouth[1] + 90, sy=0.7), empty(173)]
    fx += [{"frame": 130, "child": child("img_trailRope"), "x": 0, "y": -4, "scale": 1, "alpha": 1}, {"frame": 147, "x": -14}]
    for fr in range(148, 168):
        t = (fr - 148) / 19
        fx.append({"frame": fr, "child": child("img_trailRope"), "x": round(lerp(-14, mouth[0], t) - 4, 2),
                   "y": round(lerp(-20, mouth[1], ease_in(t)) - 4, 2), "scale": 1, "alpha": 1})
    fx += [empty(168), {"frame": 170, "child": child("img_chomp"), "x": mouth[0] - 30, "y": mouth[1] - 150, "scale": 0.5,
                        "tween": "easeOutBack"}, {"frame": 176, "scale": 1.0}, {"frame": 179}]
    return {"labels": {"standby": 0, "run": 10, "over3": 28, "win": 80, "over1": 130}, "frameCount": 180,
            "layers": [{"name": "rope", "keys": rope}, {"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def flee_clip():
    """The hero running off to the right (a loop that keeps going inside the stopped hero clip)."""
    keys = []
    for fr in range(0, 12, 3):
        img = "img_heroFlee" if (fr // 3) % 2 == 0 else "img_heroFlee2"
        keys.append(k(fr, img, y=-8 if (fr // 3) % 2 else 0))
    return {"frameCount": 12, "layers": [{"name": "body", "keys": keys},
                                         {"name": "dust", "keys": [{"frame": 0, "child": child("img_puff"), "x": -70, "y": -10,
                                                                    "scale": 0.5, "alpha": 1, "tween": "linear"},
                                                                   {"frame": 11, "x": -100, "scale": 0.9, "alpha": 0}]}]}


def breathing(frame, img, length=40, x=0):
    return [k(frame, img, x=x, tween="easeInOutSine"), k(frame + length // 2, img, x=x, sy=1.025, tween="easeInOutSine"),
            k(frame + length - 1, img, x=x)]


def girl_clip():
    x = -GIRL_OFF
    body = (breathing(0, "img_girlWatch", x=x) + breathing(40, "img_girlSpeechless", x=x) +
            [k(80 + i * 5, "img_girlClap", x=x, y=(-12 if i % 2 else 0), tween="easeInOutSine") for i in range(8)] +
            [k(120 + i * 3, "img_girlShock", x=x + (2 if i % 2 else -2)) for i in range(13)] + [k(159, "img_girlShock", x=x)])
    fx = [empty(0), {"frame": 40, "child": child("img_dots"), "x": x + 60, "y": -250, "scale": 0.8},
          {"frame": 80, "child": child("img_heart"), "x": x + 70, "y": -240, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 119, "y": -290, "scale": 1.0, "alpha": 0},
          {"frame": 120, "child": child("img_shockMark"), "x": x + 60, "y": -250, "scale": 0.7, "alpha": 1,
           "tween": "easeOutBack"},
          {"frame": 126, "scale": 1}, {"frame": 159}]
    return {"labels": {"standby": 0, "wuyu": 40, "smile": 80, "shock": 120}, "frameCount": 160,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def croc_clip():
    h = HINGE
    body, maw_l, low, up, tng, fx = [], [], [], [], [], []

    def pose(fr, dy=0, u=0.0, lo=0.0, tween=None):
        """Jaws at u (upper, degrees, negative opens) and lo (lower, positive opens); body raised by -dy."""
        body.append(k(fr, "img_crocBody", y=dy, tween=tween))
        up.append(k(fr, "img_crocUpper", x=h[0], y=h[1] + dy, rot=u, tween=tween))
        low.append(k(fr, "img_crocLower", x=h[0], y=h[1] + dy, rot=lo, tween=tween))
        gap = lo - u
        if gap < 4:
            maw_l.append(empty(fr))
        else:
            sy = math.tan(math.radians(gap / 2)) / math.tan(math.radians(30))
            maw_l.append(k(fr, "img_crocMaw", x=h[0], y=h[1] + dy, rot=(u + lo) / 2, sy=max(0.05, sy), tween=tween))

    # standby 0-59: floating, bobbing a little
    pose(0, 0, tween="easeInOutSine")
    pose(30, 4, tween="easeInOutSine")
    pose(59, 0)
    tng.append(empty(0))
    fx.append(empty(0))
    # yummy 60-99: rears up, snaps twice and licks its lips
    pose(60, -6, -6, 2, tween="easeOutSine")
    pose(66, -24, -34, 14, tween="easeInSine")
    pose(72, -26, -2, 2, tween="easeOutSine")
    pose(78, -30, -36, 16, tween="easeInSine")
    pose(84, -26, -2, 2)
    pose(99, -20, -2, 2)
    tng += [empty(60), {"frame": 84, "child": child("img_crocTongue"), "x": 128, "y": h[1] - 26 + 6, "rotation": -20,
                        "tween": "easeInOutSine"},
            {"frame": 90, "x": 150, "y": h[1] - 24 + 12, "rotation": 20, "tween": "easeInOutSine"},
            {"frame": 96, "x": 128, "y": h[1] - 26 + 6, "rotation": -20}, empty(99)]
    fx += [{"frame": 60, "child": child("img_splash"), "x": 40, "y": WATER - CROC[1] + 2, "scale": 0.6, "alpha": 1,
            "tween": "easeOutSine"}, {"frame": 74, "scale": 1.1, "alpha": 0}, empty(75)]
    # openMouse 100-219: the jaws gape and stay open
    pose(100, 0, -4, 2, tween="easeOutBack")
    pose(106, -10, -56, 26, tween="easeInOutSine")
    for i, fr in enumerate(range(118, 219, 12)):
        pose(fr, -10 - (2 if i % 2 else 0), -56 + (3 if i % 2 else 0), 26, tween="easeInOutSine")
    pose(219, -10, -56, 26)
    tng += [empty(100)]
    fx += [empty(100)]
    return {"labels": {"standby": 0, "yummy": 60, "openMouse": 100}, "frameCount": 220,
            "layers": [{"name": "body", "keys": body}, {"name": "lower", "keys": low}, {"name": "maw", "keys": maw_l},
                       {"name": "tongue", "keys": tng}, {"name": "upper", "keys": up}, {"name": "fx", "keys": fx}]}


def rope_clip():
    layers = []
    for i in range(len(ROPE_TIED) - 1):
        layers.append({"name": f"tied{i}", "keys": [{"frame": 0, "child": child(f"img_ropeTied{i}")}, empty(1)]})
    layers.append({"name": "knot", "keys": [{"frame": 0, "child": child("img_knot")}, empty(1)]})
    for i in range(len(ROPE_LOOSE) - 1):
        layers.append({"name": f"loose{i}", "keys": [empty(0), {"frame": 1, "child": child(f"img_ropeLoose{i}")}]})
    layers.append({"name": "end", "keys": [empty(0), {"frame": 1, "child": child("img_looseEnd"),
                                                       "x": LOOSE_END[0] - ANCHOR[0], "y": LOOSE_END[1] - ANCHOR[1]}]})
    layers.append({"name": "loop", "child": child("img_ankleLoop"),
                   "keys": [{"frame": 0, "x": ANKLE[0] - ANCHOR[0], "y": ANKLE[1] - ANCHOR[1]}]})
    return {"loop": False, "frameCount": 2, "layers": layers}


# ---------------------------------------------------------------- assemble
FIG_BOX = (-130, -300, 130, 30)


def scaled_box(box, s=S):
    return tuple(v * s for v in box)


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = backdrop(defs)
    sh.defs.extend(defs)
    sh.texture("tex_pool", g(bg, transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, BG_B - BG_T, resolution=2 / 3)
    sh.texture("tex_water", water_front(), BG_R - BG_L, BG_B - WATER + 4, resolution=2 / 3)
    sh.image("img_hutFront", hut_front(), (HUT_X - 30, -324, HUT_X + 290, 6))

    # the hero, facing left at the deck's end unless he runs
    hero = {"heroScared": ("scared", True), "heroStartle": ("startle", True), "heroDive": ("dive", True),
            "heroWobble": ("wobble", True), "heroPlunge": ("plunge", True), "heroFlee": ("flee", False)}
    for name, (pose, mirror) in hero.items():
        sh.image(f"img_{name}", fig("hero", pose, mirror=mirror), scaled_box(FIG_BOX))
    chars.POSE["flee2"] = dict(P["flee"], lf=(-30, -4), rf=(26, -20))
    sh.image("img_heroFlee2", fig("hero", "flee2"), scaled_box(FIG_BOX))
    sh.image("img_heroHang", g(fig("hero", "hang", mirror=True), transform="rotate(180)"), scaled_box((-130, -30, 130, 300)))
    sh.image("img_heroWeed", weedy("weedstand"), scaled_box(FIG_BOX))
    sh.image("img_heroWeedHang", weedy("hangwin", flip=True), scaled_box((-130, -30, 130, 300)))
    # the goddess, facing right; her standing pictures have exact bounds (her bubbles are placed from them)
    for name, pose in (("girlWatch", "watch"), ("girlSpeechless", "speechless"), ("girlClap", "clap"), ("girlShock", "shock")):
        box = scaled_box(GIRL_BOX)
        sh.image(f"img_{name}", fig("goddess", pose), box)
        sym = sh.symbols[f"img_{name}"]
        sym["bounds"] = [round(sym["anchor"][0] + box[0], 3), round(sym["anchor"][1] + box[1], 3),
                         round(box[2] - box[0], 3), round(box[3] - box[1], 3)]
    # the crocodile
    sh.image("img_crocBody", crocodile_body(), (-390, -20, 30, 104))
    sh.image("img_crocUpper", upper_jaw(), (-24, -50, 164, 36))
    sh.image("img_crocLower", lower_jaw(), (-22, -14, 156, 42))
    sh.image("img_crocMaw", maw(), (-4, -76, 160, 76))
    sh.image("img_crocTongue", tongue(), (-4, -8, 30, 24))
    # the rope
    for i in range(len(ROPE_TIED) - 1):
        p, q = ROPE_TIED[i], ROPE_TIED[i + 1]
        sh.image(f"img_ropeTied{i}", rope_seg(p, q), (min(p[0], q[0]) - 8, min(p[1], q[1]) - 8, max(p[0], q[0]) + 8,
                                                     max(p[1], q[1]) + 8))
    for i in range(len(ROPE_LOOSE) - 1):
        p, q = ROPE_LOOSE[i], ROPE_LOOSE[i + 1]
        sh.image(f"img_ropeLoose{i}", rope_seg(p, q), (min(p[0], q[0]) - 8, min(p[1], q[1]) - 8, max(p[0], q[0]) + 8,
                                                      max(p[1], q[1]) + 8))
    sh.image("img_knot", knot(), (-14, -8, 14, 20))
    sh.image("img_looseEnd", loose_end(), (-14, -50, 44, 30))
    sh.image("img_ankleLoop", ankle_loop(), (-34, -14, 32, 14))
    sh.image("img_ropeLine", rope_line(), (-7, -7, 7, 107))
    sh.image("img_trailRope", trailing_rope(), (-26, -184, 26, 6))
    # marks
    sh.image("img_cao", weed_clump(), (-80, -86, 80, 36))
    sh.image("img_shake", shake_marks(), (-80, -190, 70, -120))
    sh.image("img_scream", scream(), (-70, -36, 80, 14))
    sh.image("img_chomp", chomp(), (-46, -46, 46, 46))
    sh.image("img_boing", boing(), (-60, -30, 70, 10))
    sh.image("img_splash", splash(), (-62, -46, 62, 16))
    sh.image("img_dots", g([dots(), path("M64 -10 C58 2 58 10 64 10 C70 10 70 2 64 -10 Z", "#9fe0ff", OUT, 2.5)]),
             (-28, -16, 74, 14))
    sh.image("img_sweat", path("M0 -14 C-8 0 -8 8 0 8 C8 8 8 0 0 -14 Z", "#9fe0ff", OUT, 2.5), (-10, -16, 10, 10))
    sh.image("img_heart", heart(0, 0, 18), (-26, -22, 26, 22))
    sh.image("img_shockMark", text(0, 0, "!!", 44, "#ff5d6c", OUT, 6), (-30, -40, 30, 10))
    sh.image("img_puff", "".join(circle(dx, dy, r, "#f4efe6", OUT, 3) for dx, dy, r in ((-24, -4, 14), (0, -12, 18), (24, -4, 14))),
             (-42, -34, 42, 14))

    symbols = dict(sh.symbols)
    symbols.update({"mc_mipo": hero_clip(), "mc_heroFlee": flee_clip(), "mc_yubing": girl_clip(), "mc_eyu": croc_clip(),
                    "mc_rode": rope_clip()})
    symbols["spr_gameScene"] = {"children": [
        {"texture": "tex_pool", "x": BG_L, "y": BG_T},
        child("mc_yubing", *GIRL, name="yubing"),
        child("mc_mipo", *HERO, name="mipo"),
        child("img_hutFront", 0, 0),
        child("mc_rode", *ANCHOR, name="rode"),
        child("mc_eyu", *CROC, name="eyu"),
        {"texture": "tex_water", "x": BG_L, "y": WATER - 4},
        child("img_cao", *WEED, name="cao"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def croc_at(x, y, u=0, lo=0, dy=0):
    hx, hy = HINGE
    return g([crocodile_body(),
              g(lower_jaw(), transform=f"translate({hx} {hy}) rotate({lo})"),
              g(maw(), transform=f"translate({hx} {hy}) rotate({(u + lo) / 2}) "
                                 f"scale(1 {f(math.tan(math.radians((lo - u) / 2)) / math.tan(math.radians(30)))})")
              if lo - u > 4 else "",
              g(upper_jaw(), transform=f"translate({hx} {hy}) rotate({u})")],
             transform=f"translate({f(x)} {f(y + dy)})")


def mini_backdrop():
    out = [rect(-330, -400, 660, WATER + 400, 0, "#ffd59a", None, 0),
           path(f"M-330 60 C-200 -40 120 -70 330 30 L330 {WATER} L-330 {WATER} Z", "#8fcf86", "#6fae6a", 3),
           path(f"M-330 {DECK} L{ROCK_EDGE + 6} {DECK} Q{ROCK_EDGE + 20} 40 {ROCK_EDGE + 4} 110 "
                f"Q{ROCK_EDGE - 14} 170 {ROCK_EDGE + 10} {WATER + 30} L-330 {WATER + 30} Z", ROCK, OUT, 4),
           rect(-330, DECK - 6, ROCK_EDGE + 336, 14, 6, "#7ed56f", OUT, 3.5)]
    for x in (40, 170, 300):
        out.append(rect(x - 10, DECK + 10, 20, WATER + 60 - DECK, 4, WOOD_D, OUT, 3.5))
    out.append(rect(EDGE, DECK, 340 - EDGE, 22, 4, WOOD, OUT, 4))
    out.append(rect(100, DECK - 70, 240, 12, 5, WOOD_L, OUT, 3))
    out.append(rect(100 - 13, -362, 26, 364, 5, WOOD_D, OUT, 4))
    out.append(rect(ANCHOR[0] - 40, -374, 240, 26, 6, WOOD, OUT, 4))
    out.append(circle(ANCHOR[0], ANCHOR[1], 12, "#b9c0cc", OUT, 3))
    return "".join(out)


def mini_water():
    return g(water_front(), transform=f"translate(-330 {WATER - 4})")


def at(markup, x, y, extra=""):
    return g(markup, transform=f"translate({f(x)} {f(y)})", extra=extra)


def rope_to(end):
    return rope_seg(ANCHOR, end)


def mini(state):
    out = [mini_backdrop()]
    girl = {"start": "watch", "drag": "watch", "win": "clap", "goddess": "speechless", "croc": "speechless", "rope": "shock"}[state]
    out.append(at(fig("goddess", girl), *GIRL_FEET))
    if state in ("start", "drag"):
        out.append(at("".join(rope_seg((ANCHOR[0] + p[0], ANCHOR[1] + p[1]), (ANCHOR[0] + q[0], ANCHOR[1] + q[1]))
                              for p, q in zip(ROPE_TIED, ROPE_TIED[1:])), 0, 0))
        out.append(at(fig("hero", "scared", mirror=True), *HERO))
        out.append(croc_at(*CROC))
        out.append(mini_water())
        out.append(at(g(weed_clump()), *WEED))
        if state == "start":
            return "".join(out)
        x0, y0, x1, y1 = WEED[0] - 20, WEED[1] - 70, HERO[0] + 30, HERO[1] - 90
        out.append(path(f"M{x0} {y0} Q{x0 + 40} {(y0 + y1) / 2} {x1} {y1}", None, "#ff5d6c", 7, 'stroke-dasharray="16 10"') +
                   circle(x1, y1, 10, "#ff5d6c", OUT, 3))
    elif state == "win":
        end = (ANCHOR[0], -200)
        out.append(rope_to(end) + at(weedy("hangwin", flip=True), *end))
        out.append(croc_at(CROC[0] + 300, CROC[1]))
        out.append(mini_water())
        out.append(rect(-60, 80, 170, 70, 14, "#bfe4ff", OUT, 4) + text(25, 126, "草？？", 30, OUT, OUT, 0))
    elif state == "goddess":
        end = (ANCHOR[0], -120)
        out.append(rope_to(end) + at(g(fig("hero", "hang", mirror=True), transform="rotate(180)"), *end))
        out.append(croc_at(*CROC, u=-34, lo=14, dy=-24))
        out.append(mini_water())
    elif state == "croc":
        out.append(at(fig("hero", "flee"), 240, DECK))
        out.append(croc_at(*CROC, u=-20, lo=8, dy=-20) + at(tongue(), CROC[0] + 140, CROC[1]))
        out.append(mini_water())
        out.append(rect(-300, -360, 170, 60, 14, "#c9f2bf", OUT, 4) + text(-215, -320, "胆小鬼！", 28, OUT, OUT, 0))
    elif state == "rope":
        out.append(at(loose_end(), ANCHOR[0] + 30, -170))
        out.append(at(fig("hero", "plunge", mirror=True), -10, 120))
        out.append(croc_at(CROC[0] + 60, CROC[1] - 40, u=-56, lo=26, dy=-10))
        out.append(mini_water())
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="-330 -400 660 800" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="-330" y="-400" width="660" height="800"/></clipPath></defs>'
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
  .traps { display: flex; gap: 10px; }
  .traps > div { flex: 1; font-size: 14px; }
  .traps svg { max-width: 220px; margin: 0 auto 6px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第22关 试胆大会 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 22 关</div>
    <h1>试胆大会</h1>
    <p class="task">任务：帮主角展现男子汉的一面</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清跳台</h2>
    <p>主角绑着蹦极绳站在跳台边上，腿都在抖；女神在对面的石头上看着他，水里还趴着一条<b>鳄鱼</b>。
      右下角的水面上漂着一团<b>水草</b>。这样直接跳下去，鳄鱼一眼就认出这是午饭。</p>
    {picture("start", "跳台全景：主角站在跳台边，女神在对面石头上，鳄鱼在水里，水草漂在右下角")}
  </div>

  <div class="card">
    <h2><span>2</span>给主角披上水草</h2>
    <p>按住水面上的<b>水草</b>，把它<b>拖到主角身上</b>松手。主角立刻变成一丛“水草”，女神一声“加油”，他就纵身跳下。
      水草没碰到主角就会马上弹回原处，可以再拖。</p>
    <div class="pair">
      <div>{picture("drag", "把水草拖到主角身上")}</div>
      <div>{picture("win", "披着水草的主角吊在绳上弹来弹去，鳄鱼嫌弃地游走了")}</div>
    </div>
    <div class="tip">鳄鱼凑过来闻了闻：“草？？”——它可不吃素，只好扫兴地游走了。</div>
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别点</h2>
    <div class="traps">
      <div>{picture("goddess", "点女神：主角原样跳下，被吊在鳄鱼嘴上方哭")}<b class="no">点女神</b>：她一加油，主角原样跳了下去，吊在鳄鱼嘴上方哭鼻子。</div>
      <div>{picture("croc", "点鳄鱼：鳄鱼舔嘴，主角吓得逃跑")}<b class="no">点鳄鱼</b>：鳄鱼舔舔嘴，主角吓得掉头就跑，被女神骂胆小鬼。</div>
      <div>{picture("rope", "点绳子：绳子松开，主角直接掉进鳄鱼嘴里")}<b class="no">点绳子</b>：绳子一松，主角直接掉进了鳄鱼张开的大嘴。</div>
    </div>
    <div class="tip">水草披好以后就不用再点女神了，她会自己给主角加油。</div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "22.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
