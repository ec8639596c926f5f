#!/usr/bin/env python3
"""art/GameSceneCinema: the cinema lobby of the ninth level.

Writes scene.svg and bundle.json beside this file, and the walkthrough page
data/Raiders/9.html from the same drawings; the build packs the bundle.
Run it after changing the drawing:  python3 art/GameSceneCinema/gen.py

The scene is drawn in the level's scene coordinates: the action lies in x 0
to 605, the backdrop runs from -620 to 1225 (its middle x 302.5 is the
screen centre) and y from 0 to 795. Three film posters hang on the back
wall; a cut-out girl stands on the horror poster and a cut-out fighter on
the kung-fu poster. The screening room door is below-left, the ticket
counter with the neighbour as ticket seller on the right. The cast comes
from the shared kit (art/_gen/chars.py) in poses of this level.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, RED, YELLOW, PINK, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst)

# ---------------------------------------------------------------- geometry
BG_L, BG_R = -620, 1225           # the backdrop; its middle is the screen centre
FLOOR = 552                        # where the back wall meets the carpet
KIT = 0.52                         # the kit's figures in scene units

PW, PH = 140, 200                  # a poster
POSTERS = {"pic1": (40, 70), "pic2": (232, 70), "pic3": (424, 70)}
FIG_GIRL = (86, 268)               # the cut-out figures' feet
FIG_BOY = (522, 268)
FIG_SCALE = 0.46

DOOR = (195, FLOOR)                # bottom centre of the doorway
DOOR_W, DOOR_H = 134, 164          # the opening
HALL_SIGN = (195, 358)

COUNTER_X, COUNTER_TOP, COUNTER_BOTTOM = 440, 506, 614
SELLER = (530, 578)
TICKETS = (470, 512)

GIRL = (92, 704)
HERO = (172, 708)

WALL = "#8e2f4f"
WALL_DARK = "#7a2543"
WOOD = "#6b3a26"
GOLD = "#ffcf4a"
CARPET = "#b8333f"


# ---------------------------------------------------------------- the lobby
def bulbs(x0, x1, y, step=22, r=4.5):
    return "".join(circle(x, y, r, "#fff2a8", OUT, 2) for x in range(int(x0), int(x1), step))


def lobby(defs):
    out = []
    W = BG_R - BG_L
    # back wall with a damask stripe
    out.append(rect(BG_L, 0, W, FLOOR, 0, WALL, None, 0))
    for x in range(BG_L, BG_R, 48):
        out.append(rect(x + 30, 40, 12, FLOOR - 110, 0, WALL_DARK, None, 0))
        for y in range(70, FLOOR - 90, 64):
            out.append(path(f"M{x + 10} {y} l8 -12 l8 12 l-8 12 Z", "#a23a5c", None, 0))
    # ceiling with a marquee of bulbs
    out.append(rect(BG_L, 0, W, 40, 0, "#3b1d2e", None, 0))
    out.append(rect(BG_L, 36, W, 10, 0, GOLD, OUT, 3))
    out.append(bulbs(BG_L + 10, BG_R, 20, 28, 5))
    # wainscot and rail
    out.append(rect(BG_L, 470, W, FLOOR - 470, 0, WOOD, OUT, 3))
    for x in range(BG_L + 16, BG_R, 70):
        out.append(rect(x, 482, 54, FLOOR - 494, 5, "#7d4630", "#5a301f", 2.5))
    out.append(rect(BG_L, 462, W, 10, 3, GOLD, OUT, 3))
    # carpet with a gold diamond pattern and a runner towards the door
    defs.append(svg.lingrad("cnFloor", [(0, "#a12c38"), (1, "#c9404a")]))
    out.append(f'<rect x="{BG_L}" y="{FLOOR}" width="{W}" height="{795 - FLOOR}" fill="url(#cnFloor)"/>')
    out.append(line(BG_L, FLOOR, BG_R, FLOOR, OUT, 4))
    rnd = random.Random(9)
    for row, y in enumerate(range(FLOOR + 22, 800, 34)):
        for x in range(BG_L + (row % 2) * 30, BG_R, 60):
            out.append(path(f"M{x} {y - 6} l7 6 l-7 6 l-7 -6 Z", "#e0a040", None, 0, 'opacity="0.55"'))
    out.append(path(f"M{DOOR[0] - 70} {FLOOR} L{DOOR[0] + 70} {FLOOR} L{DOOR[0] + 190} 795 L{DOOR[0] - 190} 795 Z",
                    "#d9515a", OUT, 3))
    out.append(path(f"M{DOOR[0] - 62} {FLOOR + 6} L{DOOR[0] - 176} 790 M{DOOR[0] + 62} {FLOOR + 6} L{DOOR[0] + 176} 790",
                    None, GOLD, 3))
    # the dark screening room seen through the doorway
    dx, dy = DOOR
    x0, y0 = dx - DOOR_W / 2, dy - DOOR_H
    out.append(rect(x0, y0, DOOR_W, DOOR_H, 0, "#1d1426", None, 0))
    out.append(path(f"M{x0 + 20} {y0} L{x0 + DOOR_W - 10} {y0} L{x0 + DOOR_W - 40} {dy - 60} L{x0 + 40} {dy - 60} Z",
                    "#6fa8ff", None, 0, 'opacity="0.22"'))
    for k in range(3):
        yy = dy - 44 + k * 16
        for i in range(5):
            out.append(rect(x0 + 8 + i * 26, yy, 20, 14, 5, "#4a2338", None, 0))
    # frames of gold bulbs round the posters
    for name, (px, py) in POSTERS.items():
        out.append(rect(px - 14, py - 14, PW + 28, PH + 28, 10, "#3b1d2e", GOLD, 4))
        out.append(bulbs(px - 4, px + PW + 10, py - 7, 18, 3.5) + bulbs(px - 4, px + PW + 10, py + PH + 7, 18, 3.5))
    # the ticket booth on the wall behind the counter
    out.append(rect(COUNTER_X - 6, 300, 250, COUNTER_TOP - 300, 6, "#f2d8b0", OUT, 3.5))
    out.append(rect(COUNTER_X + 8, 350, 222, COUNTER_TOP - 350, 4, "#ffeccc", OUT, 2.5))
    out.append(rect(COUNTER_X + 20, 308, 196, 36, 8, RED, OUT, 3))
    out.append(text(COUNTER_X + 118, 335, "售票处", 26, WHITE, OUT, 0))
    out.append(rect(COUNTER_X + 150, 362, 70, 64, 6, "#3b1d2e", GOLD, 2.5))
    for k, (t, c) in enumerate((("今日放映", GOLD), ("10:00", WHITE), ("12:30", WHITE), ("15:00", WHITE))):
        out.append(text(COUNTER_X + 185, 377 + k * 14, t, 10, c, OUT, 0))
    # a snack bar beside the counter (wide screens)
    out.append(rect(760, 300, 420, 40, 8, "#ffd24a", OUT, 3))
    out.append(text(970, 330, "爆米花 · 可乐 · 热狗", 24, "#c2384a", OUT, 0))
    for i, x in enumerate(range(790, 1160, 92)):
        out.append(rect(x, 360, 70, 90, 8, "#fff6e3", OUT, 3))
        out.append(popcorn(x + 35, 440, 0.7) if i % 2 == 0 else cup(x + 35, 440, 0.8))
    # decorations on the left (wide screens)
    out.append(film_reel(-180, 200, 70) + film_reel(-420, 150, 50))
    out.append(rect(-560, 300, 320, 50, 10, "#3b1d2e", GOLD, 4))
    out.append(text(-400, 335, "★ 梦 幻 影 城 ★", 26, GOLD, OUT, 0))
    out.append(popcorn_machine(-120, FLOOR + 60))
    out.append(plant(-300, FLOOR + 40) + plant(1130, FLOOR + 40) + plant(10, FLOOR + 14, 0.8))
    out.append(stanchions(-560, -360, FLOOR + 120))
    out.append(stanchions(820, 1100, FLOOR + 110))
    out.append(bench(-500, 760))
    return "".join(out)


def popcorn(x, y, s=1.0):
    out = [path(f"M{x - 24 * s} {y - 60 * s} L{x + 24 * s} {y - 60 * s} L{x + 18 * s} {y} L{x - 18 * s} {y} Z", WHITE, OUT, 3)]
    for k in range(3):
        xs = x - 16 * s + k * 12 * s
        out.append(path(f"M{xs} {y - 58 * s} L{xs + 6 * s} {y - 58 * s} L{xs + 5 * s} {y - 2} L{xs + 1 * s} {y - 2} Z", RED, None, 0))
    for dx, dy in ((-16, -66), (-4, -74), (10, -68), (20, -62), (2, -62), (-10, -60)):
        out.append(circle(x + dx * s, y + dy * s, 8 * s, "#fff3c4", OUT, 2))
    return "".join(out)


def cup(x, y, s=1.0):
    return (path(f"M{x - 18 * s} {y - 62 * s} L{x + 18 * s} {y - 62 * s} L{x + 13 * s} {y} L{x - 13 * s} {y} Z", "#4aa8ff", OUT, 3) +
            rect(x - 21 * s, y - 68 * s, 42 * s, 8 * s, 3, WHITE, OUT, 2.5) + line(x + 4 * s, y - 68 * s, x + 12 * s, y - 92 * s, OUT, 3) +
            circle(x, y - 32 * s, 9 * s, WHITE, None, 0))


def film_reel(cx, cy, r):
    out = [circle(cx, cy, r, "#c9cdd6", OUT, 4), circle(cx, cy, r * 0.18, "#7d8494", OUT, 3)]
    for i in range(6):
        a = math.radians(i * 60)
        out.append(circle(cx + math.cos(a) * r * 0.58, cy + math.sin(a) * r * 0.58, r * 0.2, "#5a3a4a", OUT, 2.5))
    out.append(path(f"M{cx + r * 0.9} {cy + r * 0.3} C{cx + r * 1.6} {cy + r * 0.6} {cx + r * 1.4} {cy + r * 1.6} {cx + r * 2.2} {cy + r * 1.5}",
                    None, "#2f2f3a", 10))
    return "".join(out)


def popcorn_machine(x, y):
    out = [rect(x - 60, y - 40, 120, 40, 6, RED, OUT, 3.5), rect(x - 56, y - 170, 112, 130, 6, "#fff2d8", OUT, 3.5)]
    for i in range(16):
        out.append(circle(x - 44 + (i % 6) * 17, y - 56 - (i // 6) * 14, 7, "#fff3c4", OUT, 2))
    out.append(path(f"M{x - 66} {y - 170} L{x} {y - 210} L{x + 66} {y - 170} Z", RED, OUT, 3.5))
    out.append(text(x, y - 178, "爆米花", 16, WHITE, OUT, 0))
    out += [rect(x - 50, y, 12, 30, 3, "#5a3a4a", OUT, 2.5), rect(x + 38, y, 12, 30, 3, "#5a3a4a", OUT, 2.5)]
    return "".join(out)


def plant(x, y, s=1.0):
    out = []
    for a in (-60, -30, 0, 30, 60):
        r = math.radians(a - 90)
        out.append(path(f"M{x} {y - 50 * s} Q{x + math.cos(r) * 40 * s} {y - 50 * s + math.sin(r) * 40 * s - 30 * s} "
                        f"{x + math.cos(r) * 80 * s} {y - 50 * s + math.sin(r) * 80 * s}", None, "#2f8a43", 14 * s))
        out.append(path(f"M{x} {y - 50 * s} Q{x + math.cos(r) * 40 * s} {y - 50 * s + math.sin(r) * 40 * s - 30 * s} "
                        f"{x + math.cos(r) * 80 * s} {y - 50 * s + math.sin(r) * 80 * s}", None, "#5cc46a", 7 * s))
    out.append(path(f"M{x - 30 * s} {y - 56 * s} L{x + 30 * s} {y - 56 * s} L{x + 22 * s} {y} L{x - 22 * s} {y} Z", "#d9774a", OUT, 3))
    return "".join(out)


def stanchions(x0, x1, y):
    out = []
    xs = list(range(int(x0), int(x1) + 1, 100))
    for a, b in zip(xs, xs[1:]):
        out.append(path(f"M{a} {y - 70} Q{(a + b) / 2} {y - 40} {b} {y - 70}", None, OUT, 11) +
                   path(f"M{a} {y - 70} Q{(a + b) / 2} {y - 40} {b} {y - 70}", None, "#c2384a", 6))
    for x in xs:
        out.append(rect(x - 5, y - 76, 10, 76, 4, GOLD, OUT, 3) + ellipse(x, y, 18, 6, GOLD, OUT, 3) + circle(x, y - 78, 7, GOLD, OUT, 3))
    return "".join(out)


def bench(x, y):
    return (rect(x - 90, y - 70, 180, 40, 12, "#c2384a", OUT, 3.5) + rect(x - 96, y - 34, 192, 24, 10, "#e84a55", OUT, 3.5) +
            rect(x - 86, y - 12, 14, 16, 3, WOOD, OUT, 2.5) + rect(x + 72, y - 12, 14, 16, 3, WOOD, OUT, 2.5))


def hall_sign():
    x, y = HALL_SIGN
    return (rect(x - 58, y - 18, 116, 36, 10, "#3b1d2e", GOLD, 3.5) + text(x - 14, y + 8, "1号厅", 20, GOLD, OUT, 0) +
            circle(x + 34, y, 7, "#ff4f5e", OUT, 2) + circle(x + 34, y, 3, "#ffd0d0", None, 0))


def counter():
    """The counter's front, drawn over the seller's legs; from COUNTER_X to the right edge of the backdrop."""
    x1 = 760
    out = [rect(COUNTER_X, COUNTER_TOP, x1 - COUNTER_X, 14, 5, "#e8b07a", OUT, 3.5),
           rect(COUNTER_X + 6, COUNTER_TOP + 14, x1 - COUNTER_X - 12, COUNTER_BOTTOM - COUNTER_TOP - 14, 4, "#a0563a", OUT, 3.5)]
    for x in range(COUNTER_X + 20, x1 - 20, 64):
        out.append(rect(x, COUNTER_TOP + 28, 48, COUNTER_BOTTOM - COUNTER_TOP - 44, 6, "#b8684a", "#7d3e28", 2.5))
    out.append(bulbs(COUNTER_X + 14, x1 - 6, COUNTER_BOTTOM - 8, 24, 3.5))
    # a cash register on the top, beside the seller
    out.append(rect(600, COUNTER_TOP - 40, 54, 40, 6, "#7d8494", OUT, 3) + rect(606, COUNTER_TOP - 58, 42, 20, 4, "#3b1d2e", OUT, 2.5) +
               text(627, COUNTER_TOP - 43, "¥30", 12, "#7ed56f", OUT, 0))
    return "".join(out)


def tickets():
    out = []
    for k, (dx, rot) in enumerate(((-6, -14), (8, 10))):
        out.append(g(rect(-20, -12, 40, 24, 4, "#ffd24a" if k else "#ff8fb8", OUT, 2.5) +
                     line(8, -12, 8, 12, OUT, 1.5, 'stroke-dasharray="3 3"') + text(-6, 5, "票", 12, OUT, OUT, 0),
                     transform=f"translate({dx} 0) rotate({rot})"))
    return "".join(out)


# ---------------------------------------------------------------- the door
def door_frame():
    w, h = DOOR_W, DOOR_H
    return (rect(-w / 2 - 10, -h - 10, w + 20, 12, 4, GOLD, OUT, 3.5) +
            rect(-w / 2 - 10, -h - 2, 10, h + 4, 3, GOLD, OUT, 3.5) + rect(w / 2, -h - 2, 10, h + 4, 3, GOLD, OUT, 3.5) +
            rect(-w / 2 - 4, -4, w + 8, 6, 2, "#c9a050", OUT, 2.5))


def door_leaf(x0, x1, knob_right):
    h = DOOR_H
    w = x1 - x0
    out = [rect(x0, -h, w, h, 3, "#9a2a3c", OUT, 3.5)]
    for i in range(3):
        for j in range(5):
            out.append(circle(x0 + w * (i + 1) / 4, -h + 16 + j * 30 + (8 if i == 1 else 0), 2.5, GOLD, None, 0))
    out.append(circle(x0 + w / 2, -h + 46, 15, "#e9d0a0", OUT, 3) + circle(x0 + w / 2, -h + 46, 10, "#3a2a50", OUT, 2))
    out.append(path(f"M{x0 + w / 2 - 6} {-h + 40} q4 -3 8 0", None, "#8fb8ff", 2))
    bx = x1 - 10 if knob_right else x0 + 10
    out.append(rect(bx - 3, -h * 0.58, 6, 34, 3, GOLD, OUT, 2.5))
    return "".join(out)


def door_closed():
    return door_leaf(-DOOR_W / 2, 0, True) + door_leaf(0, DOOR_W / 2, False) + door_frame()


def door_open():
    """Both leaves swung out towards the lobby: narrow panels beside the frame; the opening stays clear."""
    h = DOOR_H
    w = DOOR_W / 2
    out = []
    for side in (-1, 1):
        e = side * (w + 10)
        o = side * (w + 40)
        out.append(path(f"M{e} {-h - 2} L{o} {-h - 16} L{o} {12} L{e} 2 Z", "#7d2030", OUT, 3.5))
        out.append(path(f"M{e + side * 8} {-h + 30} L{o - side * 6} {-h + 22} L{o - side * 6} {-h + 52} L{e + side * 8} {-h + 58} Z",
                        "#3a2a50", OUT, 2))
    return "".join(out) + door_frame()


# ---------------------------------------------------------------- the cast in this level's poses
P = chars.POSE
P["shenshou"] = dict(lh=(-36, -92), rh=(92, -156), lf=(-15, 0), rf=(15, 0), face="normal")
P["ticket"] = dict(lh=(-36, -92), rh=(46, -232), lf=(-15, 0), rf=(15, 0), face="happy", extras=["sparkle"])
P["walk2"] = dict(lh=(-26, -92), rh=(28, -92), lf=(-8, 0), rf=(10, -3), face="normal")
P["walkT"] = dict(lh=(-48, -95), rh=(64, -150), lf=(-28, 0), rf=(30, -4), face="happy", tilt=3)
P["walkT2"] = dict(lh=(-26, -92), rh=(60, -154), lf=(-8, 0), rf=(10, -3), face="happy")
P["startled"] = dict(lh=(-74, -196), rh=(74, -196), lf=(-24, 0), rf=(24, 0), face="surprised", extras=["sweat"])
P["bawl"] = dict(lh=(-66, -150), rh=(66, -150), lf=(-26, 0), rf=(26, 0), face="cry", extras=["tears"])
P["bawl2"] = dict(lh=(-70, -170), rh=(70, -140), lf=(-26, 0), rf=(26, 0), face="cry", extras=["tears"], lift=6)
P["cower"] = dict(lh=(-34, -262), rh=(40, -258), lf=(-22, 0), rf=(22, 0), face="cry", tilt=-10, extras=["sweat"])
P["giggle"] = dict(lh=(-10, -176), rh=(14, -172), lf=(-14, 0), rf=(16, -6), face="happy", extras=["hearts"])
P["peek"] = dict(lh=(-36, -90), rh=(40, -96), lf=(-14, 0), rf=(14, 0), face="look")
P["crossed"] = dict(lh=(26, -128), rh=(-22, -122), lf=(-14, 0), rf=(14, 0), face="angry")
P["swingUp"] = dict(lh=(-40, -104), rh=(-20, -272), lf=(-20, 0), rf=(22, 0), face="angry", tilt=-8, extras=["anger"])
P["swingDown"] = dict(lh=(-44, -104), rh=(98, -128), lf=(-24, 0), rf=(30, 0), face="angry", tilt=10, extras=["anger"])
P["slap"] = dict(lh=(-44, -104), rh=(108, -176), lf=(-30, 0), rf=(34, 0), face="angry", tilt=12, extras=["anger"])
P["seller"] = dict(lh=(-36, -92), rh=(36, -92), lf=(-15, 0), rf=(15, 0), face="normal")
P["sellerHand"] = dict(lh=(-36, -92), rh=(84, -150), lf=(-15, 0), rf=(15, 0), face="happy")
P["scared"] = dict(lh=(-22, -196), rh=(30, -196), lf=(-18, 0), rf=(20, 0), face="surprised")
P["kungfu"] = dict(lh=(-70, -168), rh=(92, -160), lf=(-44, 0), rf=(46, 0), face="determined")
P["pin"] = dict(lh=(-30, -96), rh=(66, -262), lf=(-20, 0), rf=(22, 0), face="look")
P["shy"] = dict(lh=(-10, -140), rh=(12, -140), lf=(-12, 0), rf=(14, -4), face="love", extras=["hearts"])


def looked(who, pose, **look):
    """A kit figure with some colours changed (the poster actors)."""
    saved = chars.CAST[who]
    chars.CAST[who] = dict(saved, **look)
    try:
        return chars.char(who, pose)
    finally:
        chars.CAST[who] = saved


def poster_girl(pose):
    m = looked("goddess", pose, shirt="#ffffff", stripe="#dfe6f0", bottom="#ffffff", hair="#1f1a24", shoes="#3b1d2e")
    return m.replace("#ff4f7b", "#7a1f2b").replace("#ff86a6", "#a83246")


def poster_boy(pose):
    band = (path("M-50 -232 Q0 -248 50 -232 L50 -220 Q0 -236 -50 -220 Z", "#2f2f3a", OUT, 3) +
            path("M-48 -228 Q-80 -236 -92 -212 M-48 -224 Q-76 -216 -84 -196", None, "#2f2f3a", 7))
    return g(looked("hero", pose, shirt="#e8303c", stripe="#ffd24a", bottom="#2f2f3a", shorts=False, shoes="#2f2f3a",
                    hair="#1f1a24") + band)


def ticket_pair(x, y):
    return g(tickets(), transform=f"translate({x} {y}) scale(1.6)")


def pacifier():
    hx, hy = chars.HEAD
    return (ellipse(hx + 4, hy + 30, 16, 9, "#7fd0ff", OUT, 3) + circle(hx + 4, hy + 44, 8, "none", OUT, 3) +
            circle(hx + 4, hy + 44, 8, "none", "#ff8fb8", 3) + path(f"M{hx - 30} {hy - 60} q6 -14 16 -6", None, OUT, 3))


def bumps():
    hx, hy = chars.HEAD
    return (ellipse(hx - 14, hy - 54, 12, 9, "#ff9f9f", OUT, 3) + ellipse(hx + 22, hy - 50, 10, 8, "#ff9f9f", OUT, 3) +
            star(hx + 60, hy - 30, 9, YELLOW, OUT, 2) + star(hx - 58, hy - 20, 8, YELLOW, OUT, 2))


def handbag(x, y, rot=0):
    return g(path("M-16 -14 Q0 -34 16 -14", None, OUT, 4) + rect(-22, -16, 44, 32, 8, "#ff5d8f", OUT, 3.5) +
             rect(-22, -4, 44, 6, 2, "#c2385f", None, 0) + circle(0, -2, 4, GOLD, OUT, 2),
             transform=f"translate({x} {y}) rotate({rot})")


def gloom():
    hx, hy = chars.HEAD
    return "".join(line(hx - 20 + i * 12, hy - 42, hx - 20 + i * 12, hy - 14, "#6f7fd0", 3) for i in range(4))


def motion_lines(x, y):
    return "".join(line(x + 10, y - 24 + k * 16, x + 40, y - 28 + k * 16, "#9bb3c8", 5) for k in range(4))


def pow_mark(word="砰"):
    return burst(0, 0, 30, YELLOW, 10, 0.55, OUT, 3) + text(0, 7, word, 20, "#ff5d6c", OUT, 0)


HERO_POSES = {
    "hero_normal": lambda: chars.char("hero", "normal"),
    "hero_walk2": lambda: chars.char("hero", "walk2"),
    "hero_run": lambda: chars.char("hero", "run"),
    "hero_shenshou": lambda: chars.char("hero", "shenshou"),
    "hero_ticket": lambda: chars.char("hero", "ticket") + ticket_pair(46, -248),
    "hero_walkT": lambda: chars.char("hero", "walkT") + ticket_pair(64, -166),
    "hero_walkT2": lambda: chars.char("hero", "walkT2") + ticket_pair(60, -170),
    "hero_startled": lambda: chars.char("hero", "startled"),
    "hero_bawl": lambda: chars.char("hero", "bawl") + pacifier(),
    "hero_bawl2": lambda: chars.char("hero", "bawl2") + g(pacifier(), transform="translate(0 -6)"),
    "hero_cower": lambda: chars.char("hero", "cower") + bumps(),
    "hero_happy": lambda: chars.char("hero", "giggle"),
    "hero_happy2": lambda: chars.char("hero", "happy"),
}
GIRL_POSES = {
    "girl_normal": lambda: chars.char("goddess", "normal"),
    "girl_walk": lambda: chars.char("goddess", "walk"),
    "girl_out": lambda: chars.char("goddess", "peek"),
    "girl_angry": lambda: chars.char("goddess", "angry"),
    "girl_love": lambda: chars.char("goddess", "love"),
    "girl_love2": lambda: chars.char("goddess", "shy"),
    "girl_xianqi": lambda: chars.char("goddess", "crossed") + gloom(),
    "girl_swingUp": lambda: chars.char("goddess", "swingUp") + handbag(-20, -300, -20),
    "girl_swingDown": lambda: chars.char("goddess", "swingDown") + handbag(118, -120, 70),
    "girl_slap": lambda: chars.char("goddess", "slap") + motion_lines(110, -176),
}
SELLER_POSES = {
    "seller_normal": lambda: chars.char("neighbour", "seller"),
    "seller_laugh": lambda: chars.char("neighbour", "sellerHand"),
}


# ---------------------------------------------------------------- posters
_clips = []


def poster_frame(inner, fill):
    """A poster: its picture clipped to the sheet, under a border."""
    cid = f"cnPoster{len(_clips)}"
    _clips.append(cid)
    clip = f'<clipPath id="{cid}"><rect x="0" y="0" width="{PW}" height="{PH}" rx="6"/></clipPath>'
    return (clip + rect(0, 0, PW, PH, 6, fill, OUT, 4) + g(inner, extra=f'clip-path="url(#{cid})"') +
            rect(0, 0, PW, PH, 6, "none", OUT, 4) + rect(4, 4, PW - 8, PH - 8, 4, "none", WHITE, 1.5, 'opacity="0.5"'))


def poster_horror(defs):
    defs.append(svg.lingrad("cnHorror", [(0, "#1f3a2f"), (1, "#0d0d16")]))
    inner = [circle(104, 50, 20, "#f4f0c8", OUT, 2.5),
             path("M8 190 L8 120 L30 96 L52 120 L52 92 L72 72 L92 92 L92 190 Z", "#131320", OUT, 2.5)]
    for x, y in ((22, 130), (36, 130), (64, 104), (78, 104), (64, 140)):
        inner.append(rect(x, y, 8, 12, 1, "#ffe27a", None, 0))
    inner.append(path("M96 120 C96 90 136 90 136 120 L136 176 L128 168 L120 176 L112 168 L104 176 L96 168 Z", "#eef2f6", OUT, 3))
    inner.append(ellipse(108, 122, 5, 8, "#1d1426", None, 0) + ellipse(124, 122, 5, 8, "#1d1426", None, 0) +
                 ellipse(116, 142, 6, 8, "#1d1426", None, 0))
    inner.append(text(70, 34, "鬼屋惊魂", 24, "#e8303c", OUT, 2))
    for x in (30, 52, 80, 102):
        inner.append(path(f"M{x} 36 q2 10 0 14 q-2 -4 0 -14", "#e8303c", None, 0))
    inner.append(text(112, 192, "恐怖片", 12, "#c9cdd6", OUT, 0))
    return poster_frame("".join(inner), "url(#cnHorror)")


def poster_kungfu(defs):
    inner = [g(svg.burst(70, 110, 120, "#ffb347", 16, 0.5, None, 0), extra='opacity="0.9"')]
    inner.append(path("M0 200 L0 150 Q70 120 140 150 L140 200 Z", "#c2384a", None, 0))
    for x in (14, 28):
        inner.append(rect(x, 40, 8, 160, 3, "#5cc46a", OUT, 2) + line(x, 80, x + 8, 80, OUT, 2) + line(x, 130, x + 8, 130, OUT, 2))
    inner.append(text(70, 36, "功夫之王", 26, "#ffd24a", OUT, 4))
    inner.append(star(40, 70, 10, WHITE, OUT, 2) + star(108, 60, 8, WHITE, OUT, 2))
    inner.append(text(32, 192, "动作片", 12, WHITE, OUT, 0))
    return poster_frame("".join(inner), "#ff8a3d")


def snail(x, y, s=1.0):
    return g(path("M-44 0 Q-50 -14 -30 -14 L30 -14 Q44 -14 46 -30 L52 -44 M46 -30 L40 -46", "#c9e08a", OUT, 3) +
             circle(52, -46, 3.5, OUT, None, 0) + circle(40, -48, 3.5, OUT, None, 0) +
             circle(0, -34, 26, "#d9a066", OUT, 3.5) + path("M0 -34 m-14 0 a14 14 0 1 1 14 14 a8 8 0 1 1 -8 -8", None, OUT, 3) +
             path("M-48 -2 L50 -2", None, "#9ac86a", 3),
             transform=f"translate({x} {y}) scale({s})")


def documentary_bg(defs):
    inner = [path("M0 130 Q40 110 80 126 Q110 138 140 120 L140 200 L0 200 Z", "#7fd06f", None, 0),
             path("M0 150 Q50 136 140 150 L140 200 L0 200 Z", "#5cbf62", None, 0),
             cloudlet(30, 60), cloudlet(106, 80)]
    inner.append(snail(52, 148, 0.72))
    inner.append(path("M6 150 q18 -40 40 -10 q-22 -6 -40 10 Z", "#4fae5a", OUT, 2))
    inner.append(text(70, 30, "蜗牛的一生", 21, "#2f6fb8", WHITE, 4))
    inner.append(text(70, 48, "纪录片 · 全长8小时", 10, OUT, WHITE, 0))
    return "".join(inner)


def cloudlet(x, y):
    return svg.cloud(x, y, 9, WHITE, OUT, 2)


def sticker(markup, scale, bx=40, head=58):
    """A cut-out figure: the figure on a white card cut round its outline, feet at (0, 0)."""
    card = (circle(0, -205, head, WHITE, "#b8b0a8", 3) + rect(-bx - 18, -168, 2 * bx + 36, 172, 30, WHITE, "#b8b0a8", 3) +
            circle(0, -205, head - 4, WHITE, None, 0) + rect(-bx - 14, -164, 2 * bx + 28, 164, 26, WHITE, None, 0))
    return g(ellipse(6, 2, bx + 10, 8, "#000000", None, 0, 'opacity="0.25"') + card + markup, transform=f"scale({scale})")


def sticker_girl(scale=FIG_SCALE):
    return sticker(poster_girl("scared"), scale, 36)


def sticker_boy(scale=FIG_SCALE):
    return sticker(poster_boy("kungfu"), scale, 70)


def poster_doc(defs, stickers=()):
    inner = documentary_bg(defs)
    if "boy" in stickers:
        inner += g(sticker_boy(0.24), transform="translate(92 194)")
    if "girl" in stickers:
        inner += g(sticker_girl(0.26), transform="translate(120 194)")
    return poster_frame(inner, "url(#cnDocFill)")


def poster_romance(defs):
    defs.append(svg.lingrad("cnLove", [(0, "#ffc2dc"), (1, "#ff8fb8")]))
    inner = []
    for row in range(12):
        for col in range(4):
            x = 6 + col * 30 - (15 if row % 2 else 0)
            inner.append(rect(x, 44 + row * 13, 28, 11, 2, "#e8a0a8", "#c97a86", 1.5))
    inner.append(g(heart(0, 0, 60, "#ffffff", None, 0), transform="translate(74 118)", extra='opacity="0.5"'))
    inner.append(g(poster_girl("shy"), transform="translate(50 196) scale(0.5)"))
    inner.append(g(poster_boy("pin"), transform="translate(108 198) scale(-0.56 0.56)"))
    inner.append(heart(70, 60, 10) + heart(100, 48, 7) + heart(40, 52, 6))
    inner.append(text(70, 30, "壁咚恋人", 24, "#e8303c", WHITE, 4))
    inner.append(text(70, 194, "浪漫爱情片", 12, WHITE, OUT, 0))
    return poster_frame("".join(inner), "url(#cnLove)")


# ---------------------------------------------------------------- clips
def k(name, **kw):
    return child(f"img_{name}", **kw)


def breathing(frame, img, length=40, sx=KIT, sy=KIT):
    return [{"frame": frame, "child": k(img), "scaleX": sx, "scaleY": sy, "x": 0, "y": 0, "rotation": 0, "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def stepping(frame, a, b, length=24, sx=KIT, bob=5):
    """A walk or run: two images in turn, bobbing."""
    q = length // 4
    return [{"frame": frame, "child": k(a), "scaleX": sx, "scaleY": KIT, "x": 0, "y": 0, "rotation": 0},
            {"frame": frame + q, "y": -bob},
            {"frame": frame + 2 * q, "child": k(b), "y": 0},
            {"frame": frame + 3 * q, "y": -bob},
            {"frame": frame + length - 1, "y": -bob / 2}]


def shaking(frame, a, b, length=40, sx=KIT, dx=2.0):
    keys = [{"frame": frame, "child": k(a), "scaleX": sx, "scaleY": KIT, "x": 0, "y": 0, "rotation": 0}]
    for i in range(1, length // 4):
        keys.append({"frame": frame + i * 4, "child": k(b if i % 2 else a), "x": dx if i % 2 else -dx})
    keys.append({"frame": frame + length - 1, "x": 0})
    return keys


HERO_LABELS = [("normal", 40), ("run", 12), ("shenshou", 40), ("getTicket", 40), ("getTicketRun", 24), ("jingxia", 40),
               ("cry", 40), ("bieda", 40), ("happy", 40)]


def label_starts(spec):
    out, fr = {}, 0
    for name, n in spec:
        out[name] = fr
        fr += n
    return out, fr


def man_clip():
    L, total = label_starts(HERO_LABELS)
    s = KIT
    body = (breathing(L["normal"], "hero_normal", sx=-s) +
            stepping(L["run"], "hero_run", "hero_walk2", 12, s, 7) +
            breathing(L["shenshou"], "hero_shenshou") +
            breathing(L["getTicket"], "hero_ticket") +
            stepping(L["getTicketRun"], "hero_walkT", "hero_walkT2", 24, -s) +
            shaking(L["jingxia"], "hero_startled", "hero_startled", 40, s, 1.5) +
            shaking(L["cry"], "hero_bawl", "hero_bawl2", 40, s, 1.0) +
            shaking(L["bieda"], "hero_cower", "hero_cower", 40, -s, 3.0) +
            stepping(L["happy"], "hero_happy", "hero_happy2", 40, -s, 9))
    return {"labels": L, "frameCount": total, "layers": [{"name": "body", "keys": body}]}


GIRL_LABELS = [("normal", 40), ("hit", 30), ("out", 40), ("angry", 40), ("love", 40), ("xianqi", 40), ("angry2", 40)]
GIRL_BLOW = 56                       # frame index of the bag's blow in "hit" (the 57th frame)


def girl_clip():
    L, total = label_starts(GIRL_LABELS)
    s = KIT
    h = L["hit"]
    assert h <= GIRL_BLOW < h + 30
    body = breathing(L["normal"], "girl_normal")
    body += [{"frame": h, "child": k("girl_swingUp"), "scaleX": s, "scaleY": s, "x": 0, "y": 0, "rotation": 0, "tween": "easeInSine"},
             {"frame": GIRL_BLOW - 1, "x": -4, "rotation": -4},
             {"frame": GIRL_BLOW, "child": k("girl_swingDown"), "x": 4, "rotation": 0},
             {"frame": GIRL_BLOW + 8, "x": 4},
             {"frame": h + 29, "child": k("girl_swingUp"), "x": 0}]
    body += breathing(L["out"], "girl_out")
    body += shaking(L["angry"], "girl_angry", "girl_angry", 40, s, 1.5)
    body += stepping(L["love"], "girl_love", "girl_love2", 40, s, 8)
    body += breathing(L["xianqi"], "girl_xianqi", sx=-s)
    body += [{"frame": L["angry2"], "child": k("girl_slap"), "scaleX": s, "scaleY": s, "x": 0, "y": 0, "rotation": 0},
             {"frame": total - 1}]
    pw = [{"frame": 0, "empty": True},
          {"frame": GIRL_BLOW, "child": child("img_pow"), "x": 62, "y": -96, "scale": 0.6, "tween": "easeOutBack"},
          {"frame": GIRL_BLOW + 5, "scale": 1.0},
          {"frame": GIRL_BLOW + 10, "empty": True}]
    return {"labels": L, "frameCount": total, "layers": [{"name": "body", "keys": body}, {"name": "pow", "keys": pw}]}


def laowang_clip():
    s = KIT
    body = (breathing(0, "seller_normal", sx=-s) +
            stepping(40, "seller_laugh", "seller_laugh", 40, -s, 4))
    return {"labels": {"normal": 0, "laught": 40}, "frameCount": 80, "layers": [{"name": "body", "keys": body}]}


def door_clip():
    return {"loop": False, "labels": {"normal": 0, "open": 1}, "frameCount": 2,
            "layers": [{"name": "door", "keys": [{"frame": 0, "child": child("img_doorClosed")},
                                                {"frame": 1, "child": child("img_doorOpen")}]}]}


def pic2_clip():
    return {"loop": False, "labels": {"normal": 0, "setGirl": 1, "setBoy": 2, "change": 3}, "frameCount": 4,
            "layers": [{"name": "poster", "keys": [{"frame": 0, "child": child("img_posterDoc")},
                                                  {"frame": 1, "child": child("img_posterDocGirl")},
                                                  {"frame": 2, "child": child("img_posterDocBoth")},
                                                  {"frame": 3, "child": child("img_posterLove")}]}]}


def pic_girl_clip():
    return {"loop": False, "labels": {"normal": 0}, "frameCount": 1,
            "layers": [{"name": "figure", "keys": [{"frame": 0, "child": child("img_figGirl")}]}]}


# ---------------------------------------------------------------- assemble
FIG_BOX = (-130, -320, 140, 20)


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = lobby(defs)
    defs.append(svg.lingrad("cnDocFill", [(0, "#bfe7ff"), (1, "#e8f7ff")]))
    sh.defs.extend(defs)
    sh.texture("tex_lobby", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, 795, resolution=1)

    pd = []
    sh.image("img_posterHorror", poster_horror(pd), (-4, -4, PW + 4, PH + 4))
    sh.image("img_posterKungfu", poster_kungfu(pd), (-4, -4, PW + 4, PH + 4))
    sh.image("img_posterDoc", poster_doc(pd), (-4, -4, PW + 4, PH + 4))
    sh.image("img_posterDocGirl", poster_doc(pd, ("girl",)), (-4, -4, PW + 4, PH + 4))
    sh.image("img_posterDocBoth", poster_doc(pd, ("girl", "boy")), (-4, -4, PW + 4, PH + 4))
    sh.image("img_posterLove", poster_romance(pd), (-4, -4, PW + 4, PH + 4))
    sh.defs.extend(pd)
    sh.image("img_figGirl", sticker_girl(), (-50, -140, 50, 8))
    sh.image("img_figBoy", sticker_boy(), (-60, -140, 60, 8))

    for name, draw in list(HERO_POSES.items()) + list(GIRL_POSES.items()) + list(SELLER_POSES.items()):
        sh.image(f"img_{name}", draw(), FIG_BOX)
    sh.image("img_pow", pow_mark(), (-34, -34, 34, 34))
    sh.image("img_doorClosed", door_closed(), (-DOOR_W / 2 - 14, -DOOR_H - 14, DOOR_W / 2 + 14, 6))
    sh.image("img_doorOpen", door_open(), (-DOOR_W / 2 - 44, -DOOR_H - 20, DOOR_W / 2 + 44, 16))
    sh.image("img_hallSign", hall_sign(), (HALL_SIGN[0] - 62, HALL_SIGN[1] - 22, HALL_SIGN[0] + 62, HALL_SIGN[1] + 22))
    sh.image("img_counter", counter(), (COUNTER_X - 4, COUNTER_TOP - 62, 764, COUNTER_BOTTOM + 6))
    sh.image("img_piao", tickets(), (-30, -24, 30, 24))

    symbols = dict(sh.symbols)
    symbols.update({"mc_man": man_clip(), "mc_girl": girl_clip(), "mc_laowang": laowang_clip(), "mc_door": door_clip(),
                    "mc_pic2": pic2_clip(), "mc_picGirl": pic_girl_clip()})
    symbols["spr_game"] = {"children": [
        {"texture": "tex_lobby", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("img_hallSign", name="hallSign", touchable=False),
        child("mc_door", *DOOR, name="door"),
        child("img_posterHorror", *POSTERS["pic1"], name="pic1"),
        child("mc_pic2", *POSTERS["pic2"], name="pic2"),
        child("img_posterKungfu", *POSTERS["pic3"], name="pic3"),
        child("mc_laowang", *SELLER, name="laowang"),
        child("img_counter", name="counter", touchable=False),
        child("img_piao", *TICKETS, name="piao"),
        child("mc_girl", *GIRL, name="girl"),
        child("mc_man", *HERO, name="man"),
        child("mc_picGirl", *FIG_GIRL, name="pic_girl"),
        child("img_figBoy", *FIG_BOY, name="pic_boy"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})

# ---------------------------------------------------------------- walkthrough page
PAGE_CSS = """
  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --wine: #8e2f4f; }
  * { box-sizing: border-box; }
  body { margin: 0; background: #f7d9e3; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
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
  svg.pic { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--wine); }
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  ul.traps { list-style: none; padding: 0; margin: 0; }
  ul.traps li { display: flex; gap: 12px; align-items: center; padding: 8px 0; border-top: 2px dotted #e8c890; }
  ul.traps li:first-child { border-top: 0; }
  ul.traps svg { flex: 0 0 64px; width: 64px; height: 92px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
"""


def arrow(x1, y1, x2, y2, label):
    mx, my = (x1 + x2) / 2, min(y1, y2) - 60
    return (path(f"M{x1} {y1} Q{mx} {my} {x2} {y2}", None, "#ffffff", 10, 'stroke-dasharray="4 14"') +
            path(f"M{x1} {y1} Q{mx} {my} {x2} {y2}", None, YELLOW, 5, 'stroke-dasharray="4 14"') +
            circle(x2, y2, 10, YELLOW, OUT, 3) + rect(mx - 22, my + 14, 44, 34, 10, WHITE, OUT, 3) +
            text(mx, my + 39, label, 22, "#e8303c", OUT, 0))


def page_svg(inner, vb, label, cls="pic"):
    return f'<svg class="{cls}" viewBox="{vb}" role="img" aria-label="{label}">{inner}</svg>'


def write_page(path_out):
    defs = []
    horror, doc, kungfu = poster_horror(defs), poster_doc(defs), poster_kungfu(defs)
    docgirl, love = poster_doc(defs, ("girl",)), poster_romance(defs)
    defs.append(svg.lingrad("cnDocFill", [(0, "#bfe7ff"), (1, "#e8f7ff")]))

    def on(x, y, m, s=1.0):
        return g(m, transform=f"translate({x} {y}) scale({s})")

    wall1 = "".join([
        rect(0, 0, 640, 330, 0, WALL, None, 0),
        on(40, 40, horror, 1.15), on(245, 40, doc, 1.15), on(450, 40, kungfu, 1.15),
        on(40 + 46 * 1.15, 40 + 198 * 1.15, sticker_girl(), 1.15), on(450 + 98 * 1.15, 40 + 198 * 1.15, sticker_boy(), 1.15),
    ])
    step1 = "".join([
        rect(0, 0, 640, 330, 0, WALL, None, 0),
        on(40, 40, horror, 1.15), on(245, 40, docgirl, 1.15), on(450, 40, kungfu, 1.15),
        on(450 + 98 * 1.15, 40 + 198 * 1.15, sticker_boy(), 1.15),
        rect(245 + 70 * 1.15, 40 + 100 * 1.15, 70 * 1.15, 100 * 1.15, 6, "none", YELLOW, 4, 'stroke-dasharray="10 6"'),
        arrow(120, 220, 370, 220, "①"), arrow(560, 220, 360, 240, "②"),
    ])
    step2 = "".join([
        rect(0, 0, 640, 330, 0, WALL, None, 0),
        on(245, 40, love, 1.15),
        g(burst(325, 155, 150, "#fff6b0", 18, 0.7, None, 0), extra='opacity="0.35"'),
        on(245, 40, love, 1.15),
        g(chars.char("goddess", "love"), transform="translate(130 320) scale(0.4)"),
        g(chars.char("hero", "happy"), transform="translate(530 320) scale(-0.4 0.4)"),
    ])
    parts = ["<!DOCTYPE html>", '<html lang="zh-CN">', "<head>", '<meta charset="utf-8">',
             '<meta name="viewport" content="width=device-width, initial-scale=1">',
             "<title>第9关 电影院 · 攻略</title>", f"<style>{PAGE_CSS}</style>", "</head>", "<body>",
             f'<svg width="0" height="0" style="position:absolute" aria-hidden="true"><defs>{"".join(defs)}</defs></svg>',
             '<div class="page">',
             '  <header>', '    <div class="badge">第 9 关</div>', "    <h1>电影院</h1>",
             '    <p class="task">任务：去看女神喜欢的电影</p>', "  </header>",
             '  <div class="card">', "    <h2><span>1</span>看看墙上的海报</h2>",
             "    <p>墙上有三张海报：左边是<b>恐怖片</b>，中间是无聊的<b>纪录片</b>，右边是<b>功夫片</b>。"
             "可女神只爱看<b>爱情片</b>！仔细看：恐怖片上的女孩和功夫片上的男孩，都是可以拿起来的<b>纸片人</b>。</p>",
             "    " + page_svg(wall1, "0 0 640 330", "三张海报：恐怖片上站着纸片女孩，功夫片上站着纸片男孩"),
             "  </div>",
             '  <div class="card">', "    <h2><span>2</span>自己拼一张爱情片海报</h2>",
             "    <p>先把<b>女孩</b>拖到中间海报的<b>右下角</b>，她会贴在上面；再把<b>男孩</b>也拖到同一个地方。"
             "顺序不能反：先拖男孩的话，他会弹回原处。</p>",
             "    " + page_svg(step1, "0 0 640 330", "先拖女孩，再拖男孩，都放到中间海报的右下角"),
             '    <div class="tip">拖的时候要真的拖动一段距离；只是轻轻点一下纸片人，就等于选了它那张海报的电影。</div>',
             "  </div>",
             '  <div class="card">', "    <h2><span>3</span>点一下新海报</h2>",
             "    <p>一道光闪过，中间的海报变成了《壁咚恋人》。等光散去，点一下这张爱情片海报，"
             "主角就会买两张爱情片的票。看完出来，女神满眼都是爱心！</p>",
             "    " + page_svg(step2, "0 0 640 330", "爱情片海报和满眼爱心的女神"),
             "  </div>",
             '  <div class="card">', "    <h2><span>!</span>别选这些</h2>", '    <ul class="traps">',
             f'      <li>{page_svg(on(2, 2, horror, 0.43), "0 0 64 92", "恐怖片", "")}<div><b class="no">恐怖片</b>'
             "（点恐怖片海报或纸片女孩）：主角被吓得像个宝宝一样大哭，女神一脸嫌弃。</div></li>",
             f'      <li>{page_svg(on(2, 2, doc, 0.43), "0 0 64 92", "纪录片", "")}<div><b class="no">纪录片</b>'
             "（没拼好就点中间的海报）：全场都睡着了，女神出来拿包狠狠地打主角。</div></li>",
             f'      <li>{page_svg(on(2, 2, kungfu, 0.43), "0 0 64 92", "功夫片", "")}<div><b class="no">功夫片</b>'
             "（点功夫片海报或纸片男孩）：女神受够了打打杀杀，一巴掌把主角扇飞。</div></li>",
             "    </ul>", "  </div>",
             "  <footer>米宝追爱记 · 第 9 关攻略</footer>", "</div>", "</body>", "</html>"]
    with open(path_out, "w") as fh:
        fh.write("\n".join(parts) + "\n")


if __name__ == "__main__":
    build()
    write_page(os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "Raiders", "9.html"))
