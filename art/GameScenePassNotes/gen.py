#!/usr/bin/env python3
"""art/GameScenePassNotes: the classroom of the note-passing level.

Writes scene.svg and bundle.json beside this file; the build packs them.
Run it after changing the drawing:  python3 art/GameScenePassNotes/gen.py

The scene is drawn in the level's scene coordinates, its origin at the
centre of the screen: the core 605 x 795 spans x -302..302 and y -397..397,
the backdrop runs from x -960 to 960 for wide screens. Three pupils sit in
one row of desks facing the viewer: the hero on the left, the rival in the
middle, the goddess on the right; the blackboard hangs behind them and the
window that the principal opens is on the right. The pupils stand behind
their desks, which hide them from the waist down.

Registration points (the level's rules place bubbles and the flying hero
from them): the hero's and the rival's clips are registered 120 units above
their feet, the goddess's 70 units above hers (so that "50 below the hero"
puts her in the same row), the window and the note at their centres, the
chair at its feet.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, PINK, BLUE, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -960, 960, -400, 400
FLOOR_Y = 120                    # where the back wall meets the floor
FEET = 300                       # the seated pupils' feet, hidden by the desks
KS = 1.0                         # the kit's figures in scene units
UP = 120                         # hero and rival: registration above the feet
UP_GIRL = 70                     # goddess: registration above the feet
SEATS = (-200, 0, 200)
DESK_W = 180
DESK_TOP = FEET - 95             # top of the desk board
DESK_FRONT = DESK_TOP + 16                # top of the desk's front panel
DESK_BASE = 335                  # where the desk legs meet the floor
WINDOW = (235, -190)             # centre of the window
WIN_W, WIN_H = 140, 200          # the opening
CHAIR = (-345, 395)
NOTE = (0, -150)

HERO = (SEATS[0], FEET - UP)
RIVAL = (SEATS[1], FEET - UP)
GIRL = (SEATS[2], FEET - UP_GIRL)

WALL = "#fff1d0"
WALL_LINE = "#f0dcae"
DADO = "#8fd1a8"
DADO_DARK = "#6fb88c"
FLOOR = "#e9b97e"
FLOOR_LINE = "#cf9a5c"
WOOD = "#f3c98b"
WOOD_DARK = "#d9a066"
WOOD_DEEP = "#b97c4f"
METAL = "#8c97a8"
BOARD = "#2f6b4f"
CHALK = "#f4fbf2"


def P(x, y):
    return f"{f(x)} {f(y)}"


# ---------------------------------------------------------------- the room
def floor():
    out = [rect(BG_L, FLOOR_Y, BG_R - BG_L, BG_B - FLOOR_Y, 0, FLOOR, None, 0)]
    # planks running towards the viewer, fanning out from a point high above the blackboard
    vx, vy = 0, -900
    for i in range(-30, 31):
        x0 = i * 70
        t = (BG_B - vy) / (FLOOR_Y - vy)
        out.append(line(x0, FLOOR_Y, vx + (x0 - vx) * t, BG_B, FLOOR_LINE, 2.5))
    for k, y in enumerate((78, 128, 192, 270, 362)):
        out.append(line(BG_L, y, BG_R, y, FLOOR_LINE, 2))
    out.append(rect(BG_L, FLOOR_Y - 6, BG_R - BG_L, 12, 0, WOOD_DEEP, OUT, 3))  # skirting
    return "".join(out)


def wall():
    out = [rect(BG_L, BG_T, BG_R - BG_L, FLOOR_Y - BG_T, 0, WALL, None, 0)]
    for x in range(BG_L, BG_R + 1, 120):
        out.append(line(x, BG_T, x, FLOOR_Y - 110, WALL_LINE, 2))
    dado = FLOOR_Y - 110
    out.append(rect(BG_L, dado, BG_R - BG_L, FLOOR_Y - dado, 0, DADO, None, 0))
    for x in range(BG_L, BG_R + 1, 40):
        out.append(line(x, dado + 10, x, FLOOR_Y - 6, DADO_DARK, 2))
    out.append(rect(BG_L, dado - 6, BG_R - BG_L, 14, 4, "#b8e6c8", OUT, 3))       # dado rail
    out.append(rect(BG_L, BG_T, BG_R - BG_L, 22, 0, "#ffe2a8", None, 0))     # cornice
    out.append(line(BG_L, BG_T + 22, BG_R, BG_T + 22, OUT, 3))
    return "".join(out)


def blackboard():
    x0, y0, x1, y1 = -262, -300, 118, -112
    out = [rect(x0 - 14, y0 - 14, x1 - x0 + 28, y1 - y0 + 28, 8, WOOD_DARK, OUT, 4),
           rect(x0, y0, x1 - x0, y1 - y0, 4, BOARD, OUT, 3),
           path(f"M{x0 + 14} {y0 + 14} L{x0 + 80} {y0 + 14}", None, "#4f8b6d", 5, 'opacity="0.7"')]
    # the lesson on the board
    out.append(text(x0 + 110, y0 + 46, "第八课  友谊", 26, CHALK, None, 0))
    out.append(text(x0 + 24, y0 + 92, "1 + 1 = ？", 24, CHALK, None, 0, anchor="start"))
    out.append(text(x0 + 24, y0 + 132, "友 + 谊 = 友谊", 22, "#ffe27a", None, 0, anchor="start"))
    out.append(path(f"M{x0 + 214} {y0 + 90} q40 -18 80 0 q-40 18 -80 0", None, CHALK, 3))
    out.append(g(heart(0, 0, 16, None, CHALK, 3), transform=f"translate({x1 - 50} {y0 + 138}) rotate(-12)"))
    out.append(text(x1 - 70, y0 + 118, "值日：小冰", 14, CHALK, None, 0, extra=f'transform="rotate(-4 {x1 - 70} {y0 + 118})"'))
    # chalk tray with chalk and a duster
    out.append(rect(x0 - 6, y1 + 12, x1 - x0 + 12, 10, 3, WOOD_DEEP, OUT, 3))
    out.append(rect(x0 + 40, y1 + 6, 24, 7, 3, CHALK, OUT, 2) + rect(x0 + 74, y1 + 6, 18, 7, 3, "#ff9fb0", OUT, 2))
    out.append(rect(x1 - 80, y1 + 2, 40, 12, 3, "#4a5a8c", OUT, 2.5) + rect(x1 - 80, y1 + 10, 40, 4, 2, "#e6e6e6", None, 0))
    return "".join(out)


def banner():
    x0, y0, w, h = -182, -372, 304, 46
    out = [path(f"M{x0 - 22} {y0 + 6} L{x0} {y0 + 6} L{x0} {y0 + h - 6} L{x0 - 22} {y0 + h - 6} L{x0 - 12} {y0 + h / 2} Z", "#d93a45", OUT, 3),
           path(f"M{x0 + w + 22} {y0 + 6} L{x0 + w} {y0 + 6} L{x0 + w} {y0 + h - 6} L{x0 + w + 22} {y0 + h - 6} L{x0 + w + 12} {y0 + h / 2} Z",
                "#d93a45", OUT, 3),
           rect(x0, y0, w, h, 6, "#ff5d6c", OUT, 3.5),
           text(x0 + w / 2, y0 + 32, "好好学习  天天向上", 24, YELLOW, OUT, 0)]
    return "".join(out)


def clock(cx, cy):
    return (circle(cx, cy, 30, WHITE, OUT, 4) + circle(cx, cy, 24, None, "#e8d8b8", 2) +
            "".join(line(cx + 20 * math.cos(a), cy + 20 * math.sin(a), cx + 24 * math.cos(a), cy + 24 * math.sin(a), OUT, 2.5)
                    for a in [i * math.pi / 6 for i in range(12)]) +
            line(cx, cy, cx + 12, cy - 6, OUT, 3.5) + line(cx, cy, cx - 3, cy - 18, OUT, 3) + circle(cx, cy, 3, RED, None, 0))


def notice_board(x0, y0):
    out = [rect(x0, y0, 220, 170, 8, "#d9a066", OUT, 4), rect(x0 + 10, y0 + 10, 200, 150, 4, "#f7dcb0", OUT, 2.5),
           text(x0 + 110, y0 + 36, "学习园地", 20, "#c2384a", None, 0)]
    for i, (dx, dy, c, r) in enumerate(((24, 50, WHITE, -4), (88, 54, "#ffe8f0", 3), (150, 48, "#e8f6ff", -2), (40, 108, "#fffbe0", 5),
                                        (120, 104, WHITE, -3))):
        out.append(g(rect(0, 0, 50, 44, 3, c, OUT, 2) + line(8, 14, 42, 14, "#c8b8a0", 2) + line(8, 24, 36, 24, "#c8b8a0", 2) +
                     circle(25, 2, 4, RED, OUT, 1.5), transform=f"translate({x0 + dx} {y0 + dy}) rotate({r})"))
    out.append(star(x0 + 190, y0 + 140, 14, YELLOW, OUT, 2.5))
    return "".join(out)


def door(x0):
    t = FLOOR_Y - 290
    return (rect(x0, t, 150, 290, 6, "#c98a5a", OUT, 4) + rect(x0 + 14, t + 14, 122, 276, 4, "#e0a574", OUT, 3) +
            rect(x0 + 30, t + 34, 90, 80, 4, "#cfeeff", OUT, 3) + line(x0 + 75, t + 34, x0 + 75, t + 114, OUT, 2) +
            circle(x0 + 120, t + 160, 7, YELLOW, OUT, 2.5) + rect(x0 + 26, t - 36, 98, 26, 5, "#4aa8ff", OUT, 3) +
            text(x0 + 75, t - 17, "三年二班", 16, WHITE, None, 0))


def bookshelf(x0):
    t = FLOOR_Y - 240
    out = [rect(x0, t, 180, 240, 6, WOOD_DARK, OUT, 4)]
    colors = ["#ff5d6c", "#4aa8ff", "#ffd24a", "#7ed56f", "#a98bf5", "#ff9f43", "#ff8fb8"]
    for row in range(3):
        y = t + 14 + row * 74
        out.append(rect(x0 + 10, y, 160, 62, 3, "#b97c4f", OUT, 2))
        x = x0 + 16
        k = row * 2
        while x < x0 + 150:
            w = 14 + (k * 7) % 10
            h = 44 + (k * 11) % 14
            out.append(rect(x, y + 60 - h, w, h, 2, colors[k % len(colors)], OUT, 2))
            x += w + 2
            k += 1
    return "".join(out)


def plant(x, y):
    return (path(f"M{x - 26} {y - 50} L{x + 26} {y - 50} L{x + 18} {y} L{x - 18} {y} Z", "#d9774a", OUT, 3) +
            "".join(path(f"M{x} {y - 50} Q{x + dx * 0.4} {y - 100 - dy} {x + dx} {y - 120 - dy}", None, "#4fae5a", 7)
                    for dx, dy in ((-40, 0), (-14, 30), (20, 24), (44, -4))) +
            "".join(ellipse(x + dx, y - 120 - dy, 14, 8, "#5cc46a", OUT, 2.5, f'transform="rotate({r} {x + dx} {y - 120 - dy})"')
                    for dx, dy, r in ((-40, 0, -30), (-14, 30, -70), (20, 24, 60), (44, -4, 30))))


def plain_window(x0):
    """A closed window further along the wall, for wide screens."""
    return (rect(x0 - 10, -320, 160, 230, 6, WHITE, OUT, 4) + rect(x0, -310, 140, 200, 3, "#bfe7ff", OUT, 3) +
            line(x0 + 70, -310, x0 + 70, -110, WHITE, 6) + line(x0, -210, x0 + 140, -210, WHITE, 6) +
            path(f"M{x0 + 12} -296 L{x0 + 40} -296 L{x0 + 12} -264 Z", WHITE, None, 0, 'opacity="0.7"') +
            rect(x0 - 16, -96, 172, 12, 4, "#fff6e3", OUT, 3))


def chair_back(x, y=DESK_TOP - 22):
    """The back of a pupil's chair, seen behind the desk."""
    return (rect(x - 5 - 46, y, 10, 90, 3, METAL, OUT, 2.5) + rect(x - 5 + 46, y, 10, 90, 3, METAL, OUT, 2.5) +
            rect(x - 58, y - 6, 116, 44, 12, WOOD, OUT, 3) + line(x - 44, y + 4, x + 38, y + 4, "#fbe0b0", 4))


def desk(x, items=()):
    """One pupil's desk: the board, the front panel and the legs; what lies on it."""
    l, r = x - DESK_W / 2, x + DESK_W / 2
    out = [rect(l + 8, DESK_FRONT + 60, 10, DESK_BASE - DESK_FRONT - 60, 2, METAL, OUT, 2.5),
           rect(r - 18, DESK_FRONT + 60, 10, DESK_BASE - DESK_FRONT - 60, 2, METAL, OUT, 2.5),
           ellipse(x, DESK_BASE, DESK_W / 2, 6, "#cf9a5c", None, 0, 'opacity="0.6"'),
           rect(l + 4, DESK_FRONT, DESK_W - 8, 64, 4, WOOD_DARK, OUT, 3.5),
           rect(l + 14, DESK_FRONT + 10, DESK_W - 28, 26, 4, WOOD_DEEP, OUT, 2.5),
           path(f"M{l - 4} {DESK_FRONT + 2} L{l + 6} {DESK_TOP} L{r - 6} {DESK_TOP} L{r + 4} {DESK_FRONT + 2} Z", WOOD, OUT, 3.5),
           line(l + 14, DESK_TOP + 5, r - 30, DESK_TOP + 5, "#fbe0b0", 3)]
    for it in items:
        out.append(it)
    return "".join(out)


def books(x, c1="#4aa8ff", c2="#ff5d6c"):
    return (path(f"M{x - 30} {DESK_TOP + 10} L{x - 24} {DESK_TOP + 2} L{x + 20} {DESK_TOP + 2} L{x + 26} {DESK_TOP + 10} Z", c1, OUT, 2.5) +
            path(f"M{x - 26} {DESK_TOP + 4} L{x - 21} {DESK_TOP - 4} L{x + 17} {DESK_TOP - 4} L{x + 22} {DESK_TOP + 4} Z", c2, OUT, 2.5))


def pencil_case(x, c="#ff8fb8"):
    return (rect(x - 22, DESK_TOP + 1, 44, 10, 5, c, OUT, 2.5) + line(x - 14, DESK_TOP + 6, x + 14, DESK_TOP + 6, WHITE, 2))


def desks():
    """The three occupied desks (drawn over the pupils)."""
    return (desk(SEATS[0], [books(SEATS[0] + 36)]) +
            desk(SEATS[1], [pencil_case(SEATS[1] - 40, "#8e6bd8"), line(SEATS[1] + 20, DESK_TOP + 6, SEATS[1] + 52, DESK_TOP + 2, "#ffd24a", 4)]) +
            desk(SEATS[2], [pencil_case(SEATS[2] + 38), circle(SEATS[2] - 40, DESK_TOP + 4, 6, "#ffd1e0", OUT, 2)]))


def schoolbag(x, y, c="#ff9f43"):
    return (rect(x - 34, y - 56, 68, 56, 14, c, OUT, 3.5) + rect(x - 24, y - 30, 48, 22, 6, svg.YELLOW, OUT, 2.5) +
            path(f"M{x - 18} {y - 56} Q{x} {y - 78} {x + 18} {y - 56}", None, OUT, 4))


def room():
    out = [wall(), floor()]
    out.append(door(-880))
    out.append(notice_board(-620, -300))
    out.append(clock(465, -170))
    out.append(banner())
    out.append(blackboard())
    out.append(bookshelf(380))
    out.append(plant(600, FLOOR_Y))
    out.append(plain_window(700))
    out.append(rect(410, -300, 110, 70, 6, "#ffe8f0", OUT, 3) + text(465, -257, "保持安静", 18, "#c2384a", None, 0))
    # the rows of empty desks on either side of the three pupils, for wide screens
    for x in (-800, -600, -400, 400, 600, 800):
        out.append(chair_back(x))
    for x in SEATS:
        out.append(chair_back(x))
    for i, x in enumerate((-800, -600, -400, 400, 600, 800)):
        items = [books(x + 30, ["#7ed56f", "#a98bf5", "#ffd24a"][i % 3], ["#ff9f43", "#4aa8ff", "#ff8fb8"][i % 3])] if i % 2 == 0 else \
                [pencil_case(x - 30, ["#4aa8ff", "#7ed56f", "#ffd24a"][i % 3])]
        out.append(desk(x, items))
    # things on the floor in front
    out.append(schoolbag(160, 394, "#4aa8ff"))
    out.append(ellipse(60, 380, 14, 11, WHITE, OUT, 2.5) + path("M52 376 l6 4 l6 -6 l4 6", None, "#c8b8a0", 1.5))  # a paper ball
    out.append(schoolbag(520, 394))
    return "".join(out)


# ---------------------------------------------------------------- the window and the principal
def win_box(x0, x1, y0, y1):
    return f"M{P(x0, y0)} L{P(x1, y0)} L{P(x1, y1)} L{P(x0, y1)} Z"


WL, WR, WT, WB = -WIN_W / 2, WIN_W / 2, -WIN_H / 2, WIN_H / 2


def window_outside():
    return (path(win_box(WL, WR, WT, WB), "#8fd4ff", None, 0) +
            path(f"M{WL} {WB - 40} Q{WL + 40} {WB - 70} {WR} {WB - 50} L{WR} {WB} L{WL} {WB} Z", "#7fd06f", None, 0) +
            circle(WL + 34, WB - 70, 26, "#5cc46a", OUT, 2.5) + rect(WL + 30, WB - 48, 8, 30, 2, "#b07848", None, 0) +
            svg.cloud(WR - 36, WT + 40, 14, WHITE, None, 0) + path(win_box(WL, WR, WT, WB), None, OUT, 3))


def window_frame():
    return (path(win_box(WL - 10, WR + 10, WT - 10, WT + 2), WHITE, OUT, 3.5) +
            path(win_box(WL - 10, WR + 10, WB - 2, WB + 10), WHITE, OUT, 3.5) +
            path(win_box(WL - 10, WL + 2, WT - 10, WB + 10), WHITE, OUT, 3.5) +
            path(win_box(WR - 2, WR + 10, WT - 10, WB + 10), WHITE, OUT, 3.5) +
            path(win_box(WL - 18, WR + 18, WB + 8, WB + 20), "#fff6e3", OUT, 3.5) +
            rect(WR - 30, WB - 8, 18, 16, 3, "#d9774a", OUT, 2.5) + circle(WR - 21, WB - 14, 7, "#ff5d6c", OUT, 2))


def pane(x0, x1, hinge_x):
    """One casement pane, drawn relative to its hinge on the frame."""
    body = (path(win_box(x0, x1, WT, WB), "#bfe9ff", OUT, 3) + path(win_box(x0 + 6, x1 - 6, WT + 6, WB - 6), None, WHITE, 3) +
            line(x0 + 12, WT + 18, x0 + 26, WT + 48, WHITE, 5) + line(x0 + 12, WT + 60, x0 + 20, WT + 76, WHITE, 4))
    return g(body, transform=f"translate({f(-hinge_x)} 0)")


PRINCIPAL_SCALE = 0.62
PRINCIPAL_FEET = 128                 # below the window's centre: he shows from the chest up


def principal(pose, rise):
    """The principal behind the window, `rise` 0..1 of the way up; clipped to the opening."""
    # the neighbour of the kit in a dark suit: bald on top, grey at the sides, a moustache
    suit = dict(chars.CAST["neighbour"], shirt="#4a5a8c", stripe="#3b4a78", bottom="#3b3f63")
    saved = chars.CAST["neighbour"]
    chars.CAST["neighbour"] = suit
    try:
        fig = chars.char("neighbour", pose)
    finally:
        chars.CAST["neighbour"] = saved
    hx, hy = chars.HEAD
    s = suit["scale"]
    # round glasses over the eyes and a tie
    extra = (g(circle(hx - 13, hy + 2, 14, None, OUT, 4) + circle(hx + 21, hy + 2, 14, None, OUT, 4) +
               line(hx + 1, hy, hx + 7, hy, OUT, 4) + line(hx - 27, hy - 2, hx - 46, hy - 8, OUT, 3.5),
               transform=f"scale({s})") +
             g(path("M-8 -150 L8 -150 L12 -96 L0 -84 L-12 -96 Z", "#d93a45", OUT, 3), transform=f"scale({s})"))
    if pose == "shout":
        extra += g(chars._extras("angry", ["anger"]), transform=f"scale({s})")
    lift = (1 - rise) * 150
    body = g(fig + extra, transform=f"translate(0 {f(PRINCIPAL_FEET + lift)}) scale({PRINCIPAL_SCALE})")
    cid = f"prClip_{pose}_{int(rise * 100)}"
    return (f'<clipPath id="{cid}"><path d="{win_box(WL + 2, WR - 2, WT + 2, WB - 2)}"/></clipPath>' +
            g(body, extra=f'clip-path="url(#{cid})"'))


# ---------------------------------------------------------------- the pupils' poses
chars.POSE.update({
    "sit": dict(lh=(-36, -100), rh=(36, -100), lf=(-15, 0), rf=(15, 0), face="normal"),
    "offer": dict(lh=(-36, -100), rh=(58, -196), lf=(-15, 0), rf=(15, 0), face="happy", tilt=3),
    "reach": dict(lh=(-36, -100), rh=(104, -160), lf=(-15, 0), rf=(15, 0), face="happy", tilt=6),
    "reachBack": dict(lh=(-104, -160), rh=(36, -100), lf=(-15, 0), rf=(15, 0), face="happy", tilt=-6),
    "windup": dict(lh=(30, -126), rh=(-30, -262), lf=(-15, 0), rf=(15, 0), face="determined", tilt=-8),
    "throw": dict(lh=(-40, -112), rh=(100, -236), lf=(-15, 0), rf=(15, 0), face="determined", tilt=10),
    "sigh": dict(lh=(-30, -104), rh=(30, -104), lf=(-15, 0), rf=(15, 0), face="wet", tilt=-7),
    "smile": dict(lh=(-36, -100), rh=(36, -100), lf=(-15, 0), rf=(15, 0), face="happy"),
    "giveLove": dict(lh=(-36, -100), rh=(104, -166), lf=(-15, 0), rf=(15, 0), face="love", tilt=6),
    "write": dict(lh=(-30, -120), rh=(44, -118), lf=(-15, 0), rf=(15, 0), face="determined", tilt=9),
    "coy": dict(lh=(-26, -214), rh=(26, -214), lf=(-15, 0), rf=(15, 0), face="love", tilt=-5),
    "confused": dict(lh=(-36, -100), rh=(30, -236), lf=(-15, 0), rf=(15, 0), face="surprised", tilt=-4),
    "scare": dict(lh=(-36, -196), rh=(36, -196), lf=(-15, 0), rf=(15, 0), face="surprised"),
    "glare": dict(lh=(-44, -110), rh=(44, -110), lf=(-24, 0), rf=(24, 0), face="angry", extras=["anger"]),
    "stomp": dict(lh=(-48, -112), rh=(50, -116), lf=(-28, 0), rf=(30, -4), face="angry", tilt=3, extras=["anger"]),
    "stomp2": dict(lh=(-40, -110), rh=(40, -110), lf=(-15, 0), rf=(15, 0), face="angry", extras=["anger"]),
    "raise": dict(lh=(-40, -112), rh=(-16, -268), lf=(-15, 0), rf=(15, 0), face="angry", tilt=-8, extras=["anger"]),
    "slap": dict(lh=(-40, -112), rh=(110, -178), lf=(-15, 0), rf=(15, 0), face="angry", tilt=12),
    "point": dict(lh=(-40, -112), rh=(70, -236), lf=(-15, 0), rf=(15, 0), face="angry"),
    "shout": dict(lh=(-40, -112), rh=(74, -250), lf=(-15, 0), rf=(15, 0), face="angry"),
})


def hand(who, pose, side="rh"):
    """Where a pose's hand lies in a clip, the figure at scale KS with its feet `up` below the registration."""
    s = chars.CAST[who]["scale"]
    hx, hy = chars.POSE[pose][side]
    return hx * s * KS, hy * s * KS


# ---------------------------------------------------------------- the note
def note_folded():
    """The folded note, small, with a heart sticker."""
    return (g(rect(-46, -30, 92, 60, 4, WHITE, OUT, 4) + path("M-46 -30 L0 4 L46 -30", None, "#d8cdb8", 3) +
              line(-30, 16, 30, 16, "#bcd9f2", 2) + heart(0, 2, 12), transform="rotate(-6)"))


def note_in_hand():
    return (g(rect(-17, -12, 34, 24, 3, WHITE, OUT, 3) + path("M-17 -12 L0 2 L17 -12", None, "#d8cdb8", 2) + heart(0, 2, 5.5, RED, None, 0),
              transform="rotate(-10)"))


def paper(lines_, signature, extra=""):
    w, h = 360, 250
    out = [rect(-w / 2 + 8, -h / 2 + 10, w, h, 10, "#000000", None, 0, 'opacity="0.18"'),
           rect(-w / 2, -h / 2, w, h, 10, "#fffdf6", OUT, 5)]
    for k in range(6):
        y = -h / 2 + 52 + k * 32
        out.append(line(-w / 2 + 18, y, w / 2 - 18, y, "#bcd9f2", 2))
    out.append(line(-w / 2 + 44, -h / 2 + 6, -w / 2 + 44, h / 2 - 6, "#ffb3bd", 2.5))
    # folding creases
    out.append(line(0, -h / 2 + 4, 0, h / 2 - 4, "#e8e0d0", 2.5))
    out.append(line(-w / 2 + 4, 0, w / 2 - 4, 0, "#e8e0d0", 2.5))
    out.append(extra)
    for i, (s, col, size, rot) in enumerate(lines_):
        y = -h / 2 + 46 + i * 40
        out.append(text(-w / 2 + 56, y, s, size, col, None, 0, anchor="start", extra=f'transform="rotate({rot} {-w / 2 + 56} {y})"'))
    out.append(text(w / 2 - 22, h / 2 - 20, signature, 18, "#5a4a8a", None, 0, anchor="end"))
    return "".join(out)


def note_invite():
    ink = "#3b5bb5"
    return paper([("小冰同学：", ink, 24, -1), ("放学后一起去吃", ink, 26, -1), ("麻辣烫好不好？我请客！", ink, 26, -2),
                  ("", ink, 20, 0)],
                 "——坐你旁边的旁边的人",
                 g(heart(0, 0, 22), transform="translate(140 -92) rotate(14)") +
                 g(heart(0, 0, 12, PINK), transform="translate(120 70) rotate(-10)") +
                 # a little bowl of spicy soup, steaming
                 g(path("M-28 0 L28 0 Q24 26 0 28 Q-24 26 -28 0 Z", "#ff5d6c", OUT, 3) + ellipse(0, 0, 28, 6, "#ff9f43", OUT, 3) +
                   path("M-10 -8 q-6 -10 0 -18 M4 -8 q-6 -10 0 -18 M16 -8 q-6 -10 0 -18", None, "#c8b8a0", 2.5),
                   transform="translate(-110 74)"))


def note_forged():
    ink = "#3b5bb5"
    scrawl = "#d93a45"
    cross = "".join(path(f"M{-120 + k * 8} {y - 14} q20 10 40 -2 q20 -12 40 2 q20 10 40 -2 q20 -12 40 2 q20 10 40 -2", None, OUT, 3)
                    for k, y in ((0, -37),))
    return paper([("小冰同学：", ink, 24, -1), ("放学后一起去吃", ink, 26, -1), ("你的脸像一碗麻辣烫！", scrawl, 26, -4),
                  ("又红又圆哈哈哈哈！", scrawl, 24, 3)],
                 "——坐你旁边的旁边的人",
                 cross +
                 # a rude little pig face doodled in the corner
                 g(circle(0, 0, 20, "#ffc2d0", OUT, 3) + ellipse(0, 6, 10, 7, "#ff8fb8", OUT, 2.5) + circle(-3, 6, 2, OUT, None, 0) +
                   circle(3, 6, 2, OUT, None, 0) + circle(-8, -6, 2.5, OUT, None, 0) + circle(8, -6, 2.5, OUT, None, 0) +
                   path("M-16 -14 l-6 -10 l12 4 M16 -14 l6 -10 l-12 4", "#ffc2d0", OUT, 2.5),
                   transform="translate(138 -88) rotate(10)"))


# ---------------------------------------------------------------- small effects
def fly_lines():
    return "".join(line(-60 + i * 6, -10 - i * 14, -18 + i * 6, -10 - i * 14, "#9bb3c8", 4) for i in range(3))


def puff():
    """A sigh: a grey puff of breath with a sagging word."""
    return (svg.cloud(0, 0, 16, "#eef0f4", OUT, 3) + text(0, 6, "唉…", 15, "#6b6b7b", None, 0))


def gloom():
    return "".join(line(x, -10, x, 22, "#8a9ad8", 3.5) for x in (-24, -8, 8, 24)) + path("M-30 -14 q30 -14 60 0", None, "#8a9ad8", 3)


def question():
    return text(0, 0, "？", 40, "#4aa8ff", OUT, 5)


def sweat():
    return path("M0 -16 C-8 -2 -7 8 0 8 C7 8 8 -2 0 -16 Z", "#9fe0ff", OUT, 2.5)


def slap_mark():
    return burst(0, 0, 26, YELLOW, 10, 0.55, OUT, 3) + text(0, 7, "啪", 18, RED, OUT, 0)


def sparkle():
    return star(0, 0, 12, YELLOW, OUT, 2.5, 4, 0.35)


def steam():
    """The angry goddess's steam."""
    return (svg.cloud(-16, 0, 9, WHITE, OUT, 2.5) + svg.cloud(16, -6, 8, WHITE, OUT, 2.5))


def chair():
    """A pupil's chair standing in the front corner, a schoolbag on its seat; registration at its feet."""
    return (rect(-34, -70, 8, 70, 2, METAL, OUT, 2.5) + rect(26, -70, 8, 70, 2, METAL, OUT, 2.5) +
            rect(-26, -60, 6, 56, 2, "#6f7a8c", OUT, 2) + rect(20, -60, 6, 56, 2, "#6f7a8c", OUT, 2) +
            path("M-44 -70 L44 -70 L38 -58 L-38 -58 Z", WOOD, OUT, 3) +
            rect(-34, -126, 8, 58, 2, METAL, OUT, 2.5) + rect(26, -126, 8, 58, 2, METAL, OUT, 2.5) +
            rect(-42, -130, 84, 36, 10, WOOD, OUT, 3) + line(-30, -120, 26, -120, "#fbe0b0", 4) +
            rect(-24, -96, 48, 26, 8, "#7ed56f", OUT, 3) + rect(-14, -88, 28, 12, 4, YELLOW, OUT, 2))


# ---------------------------------------------------------------- clips
def img(name):
    return child(f"img_{name}")


def figure(frame, image, sx, sy=KS, up=UP, length=40, breathe=True, rotation=0, x=0):
    """Keys of one pose placed with its feet `up` below the registration; standing poses breathe."""
    k = [{"frame": frame, "child": img(image), "scaleX": sx, "scaleY": sy, "x": x, "y": up, "rotation": rotation}]
    if breathe:
        k[0]["tween"] = "easeInOutSine"
    if breathe and length >= 8:
        k.append({"frame": frame + length // 2, "scaleY": sy * 1.025, "tween": "easeInOutSine"})
        k.append({"frame": frame + length - 1, "scaleY": sy})
    return k


def hero_clip():
    s = KS
    hx, hy = hand("hero", "offer")
    ex, ey = hand("hero", "reach")
    wx, wy = hand("hero", "windup")
    tx, ty = hand("hero", "throw")
    lx, ly = hand("hero", "giveLove")
    body = (figure(0, "hero_sit", s) +
            figure(40, "hero_windup", s, length=19, breathe=False) +
            figure(59, "hero_throw", s, length=12, breathe=False) +
            figure(71, "hero_look", s, length=29) +
            [{"frame": 100, "child": img("hero_sigh"), "scaleX": s, "scaleY": s, "x": 0, "y": UP, "rotation": 0, "tween": "easeOutSine"},
             {"frame": 108, "y": UP + 8, "scaleY": s * 0.96, "tween": "easeInOutSine"},
             {"frame": 139, "y": UP + 8}] +
            figure(140, "hero_offer", s) +
            figure(180, "hero_reach", s, length=20, breathe=False) +
            figure(200, "hero_smile", s) +
            figure(240, "hero_giveLove", s, length=60, breathe=False) +
            [{"frame": 300, "child": img("hero_love"), "scaleX": s, "scaleY": s, "x": 0, "y": UP, "rotation": 0, "tween": "easeOutSine"}] +
            [{"frame": 300 + k * 15, "y": UP - (6 if k % 2 else 0), "tween": "easeInOutSine"} for k in range(1, 10)] +
            figure(450, "hero_cry", s, length=40, breathe=False))
    for k in range(452, 490, 4):
        body.append({"frame": k, "x": 1.5 if (k // 4) % 2 else -1.5})
    # the note in his hand, the thrown note, the sigh
    note = [{"frame": 0, "empty": True},
            {"frame": 40, "child": img("noteHand"), "x": wx, "y": UP + wy - 6, "rotation": -30, "scale": 1, "alpha": 1},
            {"frame": 59, "x": tx + 4, "y": UP + ty - 4, "rotation": 0, "tween": "easeOutSine"},
            # up in an arc and down short of the goddess, at the rival's hands
            {"frame": 66, "x": 130, "y": UP - 330, "rotation": 200, "tween": "easeInSine"},
            {"frame": 74, "x": SEATS[1] - SEATS[0], "y": UP - 226, "rotation": 380},
            {"frame": 75, "empty": True},
            {"frame": 140, "child": img("noteHand"), "x": hx, "y": UP + hy - 6, "rotation": -8, "scale": 1},
            {"frame": 180, "x": ex + 2, "y": UP + ey - 6, "rotation": 0},
            {"frame": 192, "empty": True},
            {"frame": 240, "child": img("noteHand"), "x": lx + 4, "y": UP + ly - 6, "rotation": 0},
            {"frame": 300, "empty": True}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 59, "child": img("flyLines"), "x": tx - 30, "y": UP + ty + 10, "alpha": 1},
          {"frame": 70, "empty": True},
          {"frame": 104, "child": img("puff"), "x": 56, "y": UP - 264, "scale": 0.5, "alpha": 0.2, "tween": "easeOutSine"},
          {"frame": 118, "x": 78, "y": UP - 292, "scale": 1, "alpha": 1},
          {"frame": 139},
          {"frame": 140, "empty": True},
          {"frame": 300, "child": img("heartBig"), "x": 42, "y": UP - 278, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 330, "x": 69, "y": UP - 347, "scale": 1, "alpha": 0},
          {"frame": 331, "x": 0, "y": UP - 272, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 361, "x": -14, "y": UP - 342, "scale": 0.9, "alpha": 0},
          {"frame": 362, "x": 50, "y": UP - 278, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 392, "x": 78, "y": UP - 347, "scale": 1, "alpha": 0},
          {"frame": 393, "x": 0, "y": UP - 272, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 449, "x": -14, "y": UP - 356, "scale": 0.9, "alpha": 0},
          {"frame": 450, "empty": True}]
    gl = [{"frame": 0, "empty": True},
          {"frame": 106, "child": img("gloom"), "x": -6, "y": UP - 314, "alpha": 0, "tween": "easeOutSine"},
          {"frame": 124, "alpha": 1},
          {"frame": 140, "empty": True}]
    return {"labels": {"standby": 0, "give3": 40, "Sigh": 100, "give1": 140, "give2": 180, "smile": 200, "give4": 240, "cry": 450},
            "frameCount": 490,
            "layers": [{"name": "body", "keys": body}, {"name": "note", "keys": note}, {"name": "fx", "keys": fx},
                       {"name": "gloom", "keys": gl}]}


def rival_clip():
    s = KS * -1          # he faces left, towards the hero
    tx, ty = hand("rival", "reach")
    bx, by = hand("rival", "reachBack", "lh")
    cx, cy = hand("rival", "coy")
    wx, wy = hand("rival", "write")
    body = (figure(0, "rival_sit", s) +
            figure(40, "rival_write", s, length=40) +
            figure(80, "rival_reach", s, length=20, breathe=False) +
            [{"frame": 100, "child": img("rival_coy"), "scaleX": s, "scaleY": KS, "x": 0, "y": UP, "rotation": 0, "tween": "easeInOutSine"}] +
            [{"frame": 100 + k * 10, "rotation": (4 if k % 2 else -4), "tween": "easeInOutSine"} for k in range(1, 6)] +
            [{"frame": 159, "rotation": 0}] +
            figure(160, "rival_reachBack", s, length=20, breathe=False) +
            figure(180, "rival_smile", s) +
            [{"frame": 220, "child": img("rival_confused"), "scaleX": s, "scaleY": KS, "x": 0, "y": UP - 33, "rotation": 0, "tween": "easeInSine"},
             {"frame": 230, "y": UP, "scaleY": KS * 0.94, "tween": "easeOutSine"},
             {"frame": 238, "y": UP, "scaleY": KS, "tween": "easeInOutSine"}] +
            [{"frame": 238 + k * 20, "scaleY": KS * (1.025 if k % 2 else 1), "tween": "easeInOutSine"} for k in range(1, 23)] +
            [{"frame": 699}])
    # his pencil while he writes, the note in his hands
    pencil = [{"frame": 0, "empty": True}]
    for k in range(40, 80, 5):
        pencil.append({"frame": k, "child": img("pencil"), "x": -wx + (6 if (k // 5) % 2 else -6), "y": UP + wy - 14, "rotation": -20,
                       "tween": "easeInOutSine"})
    pencil.append({"frame": 80, "empty": True})
    note = [{"frame": 0, "empty": True},
            {"frame": 88, "child": img("noteHand"), "x": -tx - 2, "y": UP + ty - 6, "rotation": 10, "scale": 1},
            {"frame": 100, "x": 0, "y": UP + cy + 6, "rotation": 0, "scale": 1.2},
            {"frame": 160, "x": -bx + 4, "y": UP + by - 6, "rotation": -10, "scale": 1},
            {"frame": 172, "empty": True}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 100, "child": img("heartBig"), "x": -61, "y": UP - 292, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 128, "x": -83, "y": UP - 347, "scale": 0.8, "alpha": 0},
          {"frame": 129, "x": 50, "y": UP - 286, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 159, "x": 69, "y": UP - 342, "scale": 0.8, "alpha": 0},
          {"frame": 160, "empty": True},
          {"frame": 180, "child": img("sparkle"), "x": -56, "y": UP - 272, "scale": 0.6, "rotation": 0, "tween": "easeInOutSine"},
          {"frame": 200, "scale": 1, "rotation": 45, "tween": "easeInOutSine"},
          {"frame": 219, "scale": 0.6, "rotation": 90},
          {"frame": 220, "child": img("question"), "x": 61, "y": UP - 314, "scale": 0.4, "rotation": 0, "alpha": 1, "tween": "easeOutBack"},
          {"frame": 232, "scale": 1, "tween": "easeInOutSine"}] + \
        [{"frame": 232 + k * 24, "y": UP - 314 - (8 if k % 2 else 0), "tween": "easeInOutSine"} for k in range(1, 19)] + \
        [{"frame": 699}]
    return {"labels": {"standby": 0, "write": 40, "take": 80, "shy": 100, "givex": 160, "smile": 180, "return": 220},
            "frameCount": 700,
            "layers": [{"name": "body", "keys": body}, {"name": "pencil", "keys": pencil}, {"name": "note", "keys": note},
                       {"name": "fx", "keys": fx}]}


def girl_clip():
    s = KS * -1          # she faces left, towards the boys
    cx, cy = hand("goddess", "coy")
    body = (figure(0, "goddess_sit", s, up=UP_GIRL) +
            figure(40, "goddess_scare", s, up=UP_GIRL, length=20, breathe=False) +
            figure(60, "goddess_glare", s, up=UP_GIRL, length=40, breathe=False))
    for k in range(62, 100, 4):
        body.append({"frame": k, "x": 1.5 if (k // 4) % 2 else -1.5})
    body += [{"frame": 100, "child": img("goddess_stomp"), "scaleX": s, "scaleY": KS, "x": 0, "y": UP_GIRL, "rotation": 0},
             {"frame": 104, "y": UP_GIRL - 6},
             {"frame": 108, "child": img("goddess_stomp2"), "y": UP_GIRL},
             {"frame": 112, "y": UP_GIRL - 6},
             {"frame": 115}]
    body += (figure(116, "goddess_raise", s, up=UP_GIRL, length=24, breathe=False) +
             figure(140, "goddess_slap", s, up=UP_GIRL, length=26, breathe=False) +
             figure(166, "goddess_stomp2", s, up=UP_GIRL, length=234, breathe=False) +
             [{"frame": 400, "child": img("goddess_coy"), "scaleX": s, "scaleY": KS, "x": 0, "y": UP_GIRL, "rotation": 0, "tween": "easeInOutSine"}] +
             [{"frame": 400 + k * 12, "rotation": (3 if k % 2 else -3), "tween": "easeInOutSine"} for k in range(1, 5)] +
             [{"frame": 459, "rotation": 0}])
    sx, sy = hand("goddess", "slap")
    note = [{"frame": 0, "empty": True},
            {"frame": 400, "child": img("noteHand"), "x": 0, "y": UP_GIRL + cy + 8, "scale": 1.25, "rotation": 0},
            {"frame": 459}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 40, "child": img("sweat"), "x": -61, "y": UP_GIRL - 272, "scale": 1},
          {"frame": 60, "child": img("steam"), "x": -6, "y": UP_GIRL - 297, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 80, "y": UP_GIRL - 322, "scale": 1, "alpha": 0.4},
          {"frame": 81, "y": UP_GIRL - 297, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 99, "y": UP_GIRL - 322, "scale": 1, "alpha": 0.4},
          {"frame": 100, "empty": True},
          {"frame": 140, "child": img("slapMark"), "x": sx * -1 - 18, "y": UP_GIRL + sy, "scale": 0.5, "alpha": 1, "tween": "easeOutBack"},
          {"frame": 146, "scale": 1.1},
          {"frame": 160, "alpha": 1, "tween": "easeInSine"},
          {"frame": 170, "alpha": 0},
          {"frame": 171, "child": img("steam"), "x": -6, "y": UP_GIRL - 297, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 200, "y": UP_GIRL - 328, "scale": 1, "alpha": 0},
          {"frame": 201, "empty": True},
          {"frame": 400, "child": img("heartBig"), "x": -42, "y": UP_GIRL - 272, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 430, "x": -64, "y": UP_GIRL - 333, "scale": 0.8, "alpha": 0},
          {"frame": 431, "x": 42, "y": UP_GIRL - 264, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 459, "x": 61, "y": UP_GIRL - 322, "scale": 0.8, "alpha": 0}]
    return {"labels": {"standby": 0, "scare": 40, "angry_look": 60, "walk": 100, "hit1": 116, "hit2": 140, "shy": 400},
            "frameCount": 460,
            "layers": [{"name": "body", "keys": body}, {"name": "note", "keys": note}, {"name": "fx", "keys": fx}]}


def window_clip():
    """Closed at frame 0; "open" swings the panes open and the principal rises into the opening."""
    who = [{"frame": 0, "empty": True},
           {"frame": 5, "child": img("pr1")},
           {"frame": 8, "child": img("pr2")},
           {"frame": 11, "child": img("pr3")},
           {"frame": 14, "child": img("prShout"), "x": 0, "tween": "easeInOutSine"}]
    for k in range(18, 40, 3):
        who.append({"frame": k, "x": 1.5 if (k // 3) % 2 else -1.5})
    return {"labels": {"normal": 0, "open": 1}, "frameCount": 40, "layers": [
        {"name": "outside", "child": img("winOutside"), "keys": [{"frame": 0}]},
        {"name": "principal", "keys": who},
        {"name": "left", "child": img("paneL"), "keys": [
            {"frame": 0, "x": WL, "y": 0, "scaleX": 1},
            {"frame": 1, "tween": "easeOutSine"},
            {"frame": 7, "scaleX": 0.14}]},
        {"name": "right", "child": img("paneR"), "keys": [
            {"frame": 0, "x": WR, "y": 0, "scaleX": 1},
            {"frame": 1, "tween": "easeOutSine"},
            {"frame": 7, "scaleX": 0.14}]},
        {"name": "frame", "child": img("winFrame"), "keys": [{"frame": 0}]}]}


def note_clip():
    def opening(start, paper_img):
        return [{"frame": start, "child": img("noteFolded"), "scaleX": 1, "scaleY": 1, "rotation": 0, "alpha": 1, "tween": "easeInSine"},
                {"frame": start + 8, "scaleX": 0.05},
                {"frame": start + 9, "child": img(paper_img), "scaleX": 0.35, "scaleY": 0.35, "rotation": -6, "tween": "easeOutBack"},
                {"frame": start + 22, "scaleX": 1, "scaleY": 1, "rotation": 0, "tween": "easeInOutSine"},
                {"frame": start + 31, "rotation": -1.5, "tween": "easeInOutSine"},
                {"frame": start + 39, "rotation": 0}]

    def closing(start, end, paper_img):
        mid = start + 12
        return [{"frame": start, "child": img(paper_img), "scaleX": 1, "scaleY": 1, "rotation": 0, "tween": "easeInSine"},
                {"frame": mid, "scaleX": 0.3, "scaleY": 0.3, "rotation": 12},
                {"frame": mid + 1, "child": img("noteFolded"), "scaleX": 0.6, "scaleY": 0.6, "rotation": 0, "tween": "easeInSine"},
                {"frame": end - 1, "scaleX": 0.12, "scaleY": 0.12, "rotation": -20},
                {"frame": end, "empty": True}]

    keys = opening(0, "noteOpen") + closing(40, 59, "noteOpen") + opening(60, "noteForged") + closing(100, 124, "noteForged")
    return {"loop": False, "labels": {"note1": 0, "note2": 40, "note3": 60, "note4": 100}, "frameCount": 125,
            "layers": [{"name": "paper", "keys": keys}]}


# ---------------------------------------------------------------- assemble
FIG_BOX = (-130, -330, 130, 20)


def build():
    sh = Sheet("scene.svg", width=2600)
    sh.defs.append(f'<clipPath id="roomClip"><rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{BG_B - BG_T}"/></clipPath>')
    sh.texture("tex_room", g(g(room(), extra='clip-path="url(#roomClip)"'), transform=f"translate({-BG_L} {-BG_T})"),
               BG_R - BG_L, BG_B - BG_T, resolution=1)
    sh.image("img_desks", desks(), (SEATS[0] - DESK_W / 2 - 8, DESK_TOP - 12, SEATS[2] + DESK_W / 2 + 8, DESK_BASE + 10))
    sh.image("img_chair", chair(), (-48, -134, 48, 4))

    for who, poses in (("hero", ("sit", "offer", "reach", "windup", "throw", "sigh", "smile", "giveLove")),
                       ("rival", ("sit", "write", "reach", "coy", "reachBack", "smile", "confused")),
                       ("goddess", ("sit", "scare", "glare", "stomp", "stomp2", "raise", "slap", "coy"))):
        for pose in poses:
            sh.image(f"img_{who}_{pose}", chars.char(who, pose), FIG_BOX)

    sh.image("img_winOutside", window_outside(), (WL - 2, WT - 2, WR + 2, WB + 2))
    sh.image("img_winFrame", window_frame(), (WL - 22, WT - 14, WR + 22, WB + 24))
    sh.image("img_paneL", pane(WL, 0, WL), (-4, WT - 4, -WL + 4, WB + 4))
    sh.image("img_paneR", pane(0, WR, WR), (-WR - 4, WT - 4, 4, WB + 4))
    for name, pose, rise in (("pr1", "point", 0.3), ("pr2", "point", 0.65), ("pr3", "shout", 0.95), ("prShout", "shout", 1.0)):
        sh.image(f"img_{name}", principal(pose, rise), (WL, WT, WR, WB))

    sh.image("img_noteFolded", note_folded(), (-54, -40, 54, 40))
    sh.image("img_noteHand", note_in_hand(), (-22, -18, 22, 18))
    sh.image("img_noteOpen", note_invite(), (-186, -131, 194, 141))
    sh.image("img_noteForged", note_forged(), (-186, -131, 194, 141))

    sh.image("img_flyLines", fly_lines(), (-64, -46, -12, -4))
    sh.image("img_puff", puff(), (-36, -24, 36, 20))
    sh.image("img_gloom", gloom(), (-34, -24, 34, 26))
    sh.image("img_question", question(), (-24, -36, 24, 12))
    sh.image("img_sweat", sweat(), (-10, -19, 10, 11))
    sh.image("img_slapMark", slap_mark(), (-30, -30, 30, 30))
    sh.image("img_sparkle", sparkle(), (-15, -15, 15, 15))
    sh.image("img_steam", steam(), (-34, -20, 34, 16))
    sh.image("img_heartBig", heart(0, 0, 14), (-20, -18, 20, 18))
    sh.image("img_pencil", line(0, 0, 0, -36, "#ffd24a", 7) + path("M-3.5 0 L3.5 0 L0 8 Z", "#f3c98b", OUT, 1.5) +
             rect(-4, -42, 8, 8, 2, "#ff8fb8", OUT, 1.5), (-8, -46, 8, 10))

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": hero_clip(), "mc_yangwei": rival_clip(), "mc_xiaobing": girl_clip(),
                    "mc_window": window_clip(), "mc_note": note_clip()})
    symbols["spr_gameScene"] = {"children": [
        {"texture": "tex_room", "x": BG_L, "y": BG_T, "touchable": False},
        child("mc_window", *WINDOW, name="window"),
        child("mc_tumbo", *HERO, name="tumbo"),
        child("mc_yangwei", *RIVAL, name="yangwei"),
        child("mc_xiaobing", *GIRL, name="xiaobing"),
        child("img_desks", touchable=False),
        child("img_chair", *CHAIR, name="chair"),
        child("mc_note", *NOTE, name="note"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": ["img_hero_look", "img_hero_love", "img_hero_cry"]}]
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, include=include, extra={"maxSize": 4096})


if __name__ == "__main__":
    build()
