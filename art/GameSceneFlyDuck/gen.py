#!/usr/bin/env python3
"""art/GameSceneFlyDuck: the pedal-boat race on the lake, for level 23.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/23.html, illustrated with the same pieces.
Run it after changing the drawing:  python3 art/GameSceneFlyDuck/gen.py

Coordinates are the course's ("s_bg", which sits at the scene's origin until
the flight scrolls it): x from -560 to 1994, y from 0 to 795. The backdrop's
middle x 717 is the scene's pivot, which the level puts 287 units right of
the screen centre, so the race from the start to the finish line at x 828
shows on every screen from 4:3 on; the backdrop runs on far enough right to
fill the widest screen once the course has scrolled 574 units left.

Two lanes: the rival's swan boat in the far lane (bow at x 280, y 440), the
hero's duck in the near lane (its group "s_duck" at x -60, its content from
its own origin: the duck's stern at x 0, the waterline at y 250). The race
bar with its two markers and the arrow hangs in the sky, above both.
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
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, YELLOW, ORANGE, RED, PINK, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 star, cloud)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_H = -560, 1994, 795
HORIZON = 262
FAR_WL, NEAR_WL = 440, 690         # waterlines of the rival's and the duck's lane
END_X = 828                        # the finish line (the level's endX)
START_X = 250
S = 0.8                            # the kit's figures in scene units

GROUP = (-60, NEAR_WL - 250)       # "s_duck" in the course; its content starts at its origin
WL = 250                           # the waterline inside the group
DUCK_AT = (0, WL)                  # the duck's registration: its stern at the waterline
HERO_SEAT = (88, WL - 60)          # hips of the hero and the goddess inside the group
GIRL_SEAT = (198, WL - 62)
RIVAL = (280, FAR_WL)              # the rival's boat: its bow at the waterline
RIVAL_SEAT = -125                  # his hips, from the bow
RUMP = (2, WL - 128, 50, 92)       # duckRect: the duck's raised tail end, x y w h in the group

BAR_Y = 140                        # the race bar, in the scene
BAR_L, BAR_R = 128, 453            # its start and its end (progressStart, progressLenth)
ARROW_AT = (502, BAR_Y)

DUCK_Y = "#ffd63a"
DUCK_D = "#f0b020"
DUCK_L = "#fff08a"
BEAK = "#ff9a2e"
SWAN = "#ffffff"
SWAN_D = "#dfe4f2"
GOLD = "#ffc93c"
PLUM = "#8e6bd8"
WATER_FAR = "#8fd6f6"
WATER_NEAR = "#3f9edc"
FOAM = "#f4fbff"

defs = []
_clip_n = [0]


def P(x, y):
    return f"{f(x)} {f(y)}"


def clipped(markup, x0, y0, x1, y1):
    """Markup cut to a box (in its own coordinates)."""
    _clip_n[0] += 1
    cid = f"fdClip{_clip_n[0]}"
    defs.append(f'<clipPath id="{cid}" clipPathUnits="userSpaceOnUse"><rect x="{f(x0)}" y="{f(y0)}" '
                f'width="{f(x1 - x0)}" height="{f(y1 - y0)}"/></clipPath>')
    return f'<g clip-path="url(#{cid})">{markup}</g>'


# ---------------------------------------------------------------- the backdrop
def backdrop():
    """Sky, far shore with the crowd, the lake with its lanes, the start and the finish line."""
    out = []
    defs.append(svg.lingrad("fdSky", [(0, "#6fc0ff"), (1, "#e2f6ff")]))
    defs.append(svg.lingrad("fdLake", [(0, "#c6efff"), (0.3, WATER_FAR), (1, WATER_NEAR)]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{HORIZON + 20}" fill="url(#fdSky)"/>')
    out.append(scenery.sun(1240, 70, 40))
    for cx, cy, s in ((-420, 60, 26), (-150, 190, 20), (40, 36, 22), (640, 40, 28), (980, 150, 22), (1480, 50, 30),
                      (1800, 170, 24), (-300, 150, 18), (1200, 200, 18)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    # far hills
    rnd = random.Random(23)
    x = BG_L - 40
    while x < BG_R + 40:
        w = rnd.randint(220, 360)
        h = rnd.randint(50, 110)
        out.append(path(f"M{x} {HORIZON - 20} Q{x + w / 2} {HORIZON - 20 - 2 * h} {x + w} {HORIZON - 20} Z",
                        rnd.choice(["#a9dcb0", "#9fd3a8", "#b6e3bb"]), OUT, 3))
        x += w - 60
    # the far shore: grass, trees, bunting and the crowd by the finish
    out.append(rect(BG_L, HORIZON - 30, BG_R - BG_L, 42, 0, "#7ed56f", OUT, 3))
    for tx in range(BG_L + 30, BG_R, 170):
        if not 560 < tx < 1150:
            out.append(scenery.tree(tx + rnd.randint(-30, 30), HORIZON - 14, 0.42, rnd.choice(["#5cc46a", "#4fb25f"])))
    out.append(crowd(600, 1120))
    out.append(bunting(BG_L, BG_R, HORIZON - 78))
    # the lake
    out.append(f'<rect x="{BG_L}" y="{HORIZON + 8}" width="{BG_R - BG_L}" height="{BG_H - HORIZON - 8}" fill="url(#fdLake)"/>')
    out.append(path(f"M{BG_L} {HORIZON + 8} L{BG_R} {HORIZON + 8}", None, OUT, 3))
    # lane ropes with floats between the lanes and at the near edge
    for y, c in ((FAR_WL + 70, RED), (BG_H - 22, ORANGE)):
        out.append(path(f"M{BG_L} {y} L{BG_R} {y}", None, "#ffffff", 3))
        for k in range(BG_L, BG_R, 46):
            out.append(ellipse(k, y, 11, 6, c if (k // 46) % 2 else WHITE, OUT, 2.5))
    # far lane shimmer
    for k in range(BG_L + 20, BG_R, 120):
        out.append(path(f"M{k} {HORIZON + 40 + (k // 120) % 3 * 20} q14 -6 28 0", None, "#e6f8ff", 3))
    out.append(start_line())
    out.append(finish_line())
    return "".join(out)


def crowd(x0, x1):
    rnd = random.Random(5)
    out = []
    colours = ["#ff8fb8", "#4aa8ff", "#7ed56f", "#ffd24a", "#a98bf5", "#ff9f43", "#ff5d6c"]
    x = x0
    while x < x1:
        y = HORIZON - 16 + rnd.randint(-4, 4)
        c = rnd.choice(colours)
        out.append(rect(x - 13, y - 34, 26, 36, 9, c, OUT, 3))
        out.append(circle(x, y - 46, 14, SKIN, OUT, 3))
        out.append(path(f"M{x - 14} {y - 50} Q{x} {y - 68} {x + 14} {y - 50}", rnd.choice(["#2d2a3a", "#8a4b2d", "#ffcc4d"]), OUT, 2.5))
        out.append(circle(x - 5, y - 46, 2, OUT, None, 0) + circle(x + 5, y - 46, 2, OUT, None, 0) +
                   path(f"M{x - 5} {y - 39} Q{x} {y - 35} {x + 5} {y - 39}", None, OUT, 2))
        if rnd.random() < 0.45:
            hx = x + 16
            out.append(line(x + 8, y - 26, hx, y - 70, OUT, 3) +
                       path(f"M{hx} {y - 70} L{hx + 22} {y - 64} L{hx} {y - 56} Z", rnd.choice(colours), OUT, 2))
        x += rnd.randint(30, 42)
    return "".join(out)


def bunting(x0, x1, y):
    out = [path(f"M{x0} {y} " + " ".join(f"Q{k + 60} {y + 18} {k + 120} {y}" for k in range(x0, x1, 120)), None, OUT, 2.5)]
    colours = [RED, YELLOW, "#4aa8ff", "#7ed56f", PINK]
    for i, k in enumerate(range(x0, x1, 40)):
        t = ((k - x0) % 120) / 120
        yy = y + 18 * 4 * t * (1 - t) * 0.5
        out.append(path(f"M{k} {f(yy)} L{k + 24} {f(yy)} L{k + 12} {f(yy + 22)} Z", colours[i % 5], OUT, 2))
    return "".join(out)


def chequer(x, y, w, h, n=4, m=2):
    out = [rect(x, y, w, h, 0, WHITE, OUT, 3)]
    cw, ch = w / n, h / m
    for i in range(n):
        for j in range(m):
            if (i + j) % 2:
                out.append(rect(x + i * cw, y + j * ch, cw, ch, 0, OUT, None, 0))
    out.append(rect(x, y, w, h, 0, None, OUT, 3))
    return "".join(out)


def start_line():
    x = START_X
    out = [line(x, HORIZON + 10, x + 8, BG_H, "#ffffff", 5, ) + line(x, HORIZON + 10, x + 8, BG_H, OUT, 1)]
    out.append(rect(x - 5, HORIZON - 130, 10, 132, 4, "#b07848", OUT, 3))
    out.append(rect(x + 5, HORIZON - 126, 74, 36, 6, "#7ed56f", OUT, 3) + text(x + 42, HORIZON - 101, "起点", 22, WHITE, OUT, 0))
    return "".join(out)


def finish_line():
    x = END_X
    out = []
    # a row of red and white floats running across the lake
    for k in range(0, 40):
        y = HORIZON + 14 + k * 14
        if y > BG_H:
            break
        xx = x + (y - HORIZON) * 0.02
        out.append(ellipse(xx, y, 8 + k * 0.25, 5 + k * 0.1, RED if k % 2 else WHITE, OUT, 2))
    # the finish arch on the far shore
    top = HORIZON - 170
    out.append(rect(x - 96, top, 12, 174, 4, "#b07848", OUT, 3) + rect(x + 84, top, 12, 174, 4, "#b07848", OUT, 3))
    out.append(rect(x - 110, top - 32, 220, 52, 10, RED, OUT, 4))
    out.append(text(x, top + 6, "终 点", 34, WHITE, OUT, 0))
    out.append(chequer(x - 106, top - 56, 60, 24, 5, 2) + chequer(x + 46, top - 56, 60, 24, 5, 2))
    return "".join(out)


def waves(phase):
    """Crests all over the lake (the clip "lang"), shifted by phase."""
    rnd = random.Random(11)
    out = []
    for row, y in enumerate((300, 338, 480, 530, 590, 650, 720, 770)):
        step = 150 + row * 8
        sz = 10 + row * 2.2
        x = BG_L + 30 + rnd.randint(0, 80) + phase * step / 2
        while x < BG_R - 60:
            xx = x + rnd.randint(-20, 20)
            out.append(path(f"M{f(xx)} {y} q{f(sz)} {f(-sz * 0.8)} {f(2 * sz)} 0 q{f(sz * 0.6)} {f(-sz * 0.5)} {f(sz * 1.2)} {f(-sz * 0.2)}",
                            None, "#ffffff", 2 + row * 0.35, 'opacity="0.85"'))
            x += step
    return "".join(out)


# ---------------------------------------------------------------- the cast
chars.POSE.update({
    "pedal": dict(lh=(40, -112), rh=(52, -116), lf=(-15, 0), rf=(15, 0), face="normal"),
    "pedal1": dict(lh=(44, -114), rh=(56, -118), lf=(-15, 0), rf=(15, 0), face="determined", tilt=6, extras=["sweat"]),
    "pedal2": dict(lh=(52, -118), rh=(62, -122), lf=(-15, 0), rf=(15, 0), face="angry", tilt=12, extras=["sweat"]),
    "pedal3": dict(lh=(60, -120), rh=(70, -126), lf=(-15, 0), rf=(15, 0), face="angry", tilt=18, extras=["sweat", "anger"]),
    "lei": dict(lh=(-44, -74), rh=(40, -72), lf=(-15, 0), rf=(15, 0), face="die", tilt=-18, extras=["stars"]),
    "flyBack": dict(lh=(-70, -226), rh=(-40, -244), lf=(-15, 0), rf=(15, 0), face="surprised", tilt=-16, extras=["swirl"]),
    "sitG": dict(lh=(24, -100), rh=(36, -98), lf=(-15, 0), rf=(15, 0), face="normal"),
    "wuyu": dict(lh=(-20, -106), rh=(30, -110), lf=(-15, 0), rf=(15, 0), face="wet", extras=["sweat"]),
    "gFly": dict(lh=(-52, -206), rh=(-20, -228), lf=(-15, 0), rf=(15, 0), face="surprised", tilt=-12),
    "rSit": dict(lh=(40, -110), rh=(52, -112), lf=(-15, 0), rf=(15, 0), face="normal"),
    "rSwim": dict(lh=(-70, -250), rh=(66, -236), lf=(-15, 0), rf=(15, 0), face="cry", extras=["tears"]),
})


def seated(who, pose, mirror=False, cut=34):
    """A figure registered at its hips, cut below them (the hull hides the rest)."""
    cs = chars.CAST[who]["scale"]
    fig = g(chars.char(who, pose), transform=f"translate(0 {f(72 * cs * S)}) scale({f(-S if mirror else S)} {f(S)})")
    return clipped(fig, -200, -320, 200, cut)


def knee(dy):
    """One knee pumping above the gunwale, from the hips."""
    kx, ky = 40 * S, -14 * S + dy
    return (limb(0, 0, kx, ky, "#4a7bd4", 18 * S, 3) + circle(kx, ky, 10 * S, SKIN, OUT, 3))


def dots():
    return (rect(-36, -26, 72, 40, 14, WHITE, OUT, 3) + path("M-8 14 L-16 26 L4 14", WHITE, OUT, 3) +
            rect(-6, 10, 14, 6, 0, WHITE, None, 0) +
            "".join(circle(x, -6, 4.5, OUT, None, 0) for x in (-16, 0, 16)))


def churn(k):
    """Foam thrown up behind the stern by furious pedalling (its registration at the waterline)."""
    rnd = random.Random(40 + k)
    out = [ellipse(-10, 2, 40 + 6 * k, 9, FOAM, OUT, 2.5)]
    for _ in range(5 + 2 * k):
        a = rnd.uniform(math.pi * 1.05, math.pi * 1.7)
        r = rnd.uniform(20, 40 + 14 * k)
        out.append(circle(math.cos(a) * r - 10, math.sin(a) * r * 0.8, rnd.uniform(3.5, 6.5), "#dff4ff", OUT, 2))
    return "".join(out)


def sweat_flying(k):
    out = []
    for i, (dx, dy) in enumerate(((-70, -196), (-86, -170), (-60, -226))):
        x, y = dx - k * 6, dy + k * 3
        out.append(path(f"M{x} {y - 10} C{x - 6} {y} {x - 5} {y + 6} {x} {y + 6} C{x + 5} {y + 6} {x + 6} {y} {x} {y - 10} Z",
                        "#9fe0ff", OUT, 2))
    return "".join(out)


def steam(k):
    out = []
    for i in range(3):
        out.append(circle(-40 - i * 18 - k * 5, -232 - i * 12 - k * 4, 9 + i * 2, "#f1f4f8", OUT, 2.5))
    return "".join(out)


# ---------------------------------------------------------------- the duck boat
def duck_hull(kind="normal"):
    """The yellow duck pedal boat, facing right: its stern at (0, 0) on the waterline."""
    out = []
    # body with the raised tail at the stern and the breast at the bow
    body = ("M2 -120 C10 -100 18 -80 34 -66 L226 -66 C246 -66 258 -80 262 -96 "
            "C292 -86 316 -62 318 -34 C318 -6 296 12 262 14 L52 14 C22 14 2 -6 4 -40 C5 -64 0 -92 2 -120 Z")
    out.append(path(body, DUCK_Y, OUT, 4))
    out.append(path("M24 -8 C60 6 220 8 290 -6", None, DUCK_D, 6))
    out.append(path("M10 -106 C16 -92 20 -82 30 -74", None, DUCK_L, 5))
    # the seat well and a pedal wheel cover
    out.append(path("M34 -66 L226 -66", None, OUT, 6))
    out.append(path("M40 -66 Q130 -54 222 -66", None, "#e0a018", 5))
    # the wing along the side
    if kind == "fly":
        wing = "M120 -40 C90 -64 40 -92 -20 -100 C10 -70 50 -40 96 -22 C110 -18 122 -28 120 -40 Z"
    else:
        wing = "M90 -40 C110 -70 170 -74 210 -46 C190 -20 150 -12 120 -16 C104 -18 94 -28 90 -40 Z"
    out.append(path(wing, DUCK_L, OUT, 3.5))
    if kind == "fly":
        out.append(path("M8 -88 C40 -76 70 -60 100 -40 M30 -72 C56 -60 80 -46 104 -32", None, DUCK_D, 3))
    else:
        out.append(path("M120 -38 C140 -50 170 -52 196 -44 M132 -28 C150 -36 172 -38 188 -34", None, DUCK_D, 3))
    # neck and head
    out.append(path("M232 -70 C238 -120 236 -150 250 -178 L296 -168 C288 -140 292 -110 300 -74 Z", DUCK_Y, OUT, 4))
    out.append(circle(272, -198, 44, DUCK_Y, OUT, 4))
    out.append(ellipse(258, -222, 14, 8, DUCK_L, None, 0))
    # beak
    if kind == "fly":
        out.append(path("M300 -206 C326 -216 348 -206 354 -196 C336 -194 316 -192 304 -196 Z", BEAK, OUT, 3.5) +
                   path("M302 -188 C322 -186 340 -180 346 -172 C326 -168 310 -172 300 -180 Z", "#e67a10", OUT, 3.5))
    else:
        out.append(path("M300 -200 C330 -206 350 -196 352 -186 C334 -176 312 -178 300 -184 Z", BEAK, OUT, 3.5) +
                   path("M306 -188 L346 -189", None, "#d96d10", 2.5))
    # eye and cheek
    if kind == "fly":
        out.append(circle(282, -206, 12, WHITE, OUT, 3) + circle(285, -206, 4.5, OUT, None, 0))
    elif kind == "win":
        out.append(path("M272 -206 Q282 -218 292 -206", None, OUT, 4))
    else:
        out.append(ellipse(284, -206, 5.5, 7.5, OUT, None, 0) + circle(286, -209, 2, WHITE, None, 0))
    out.append(ellipse(290, -180, 9, 5, "#ff9fa8", None, 0, 'opacity="0.8"'))
    # a name on the side
    out.append(text(176, -12, "小黄鸭号", 18, "#d98a10", None, 0))
    # foam at the waterline
    out.append(path("M8 10 Q40 22 90 14 Q160 24 230 14 Q280 22 314 6", None, FOAM, 6))
    return "".join(out)


def jet(k):
    """The jet from the duck's rump, pointing left from (0, 0)."""
    rnd = random.Random(70 + k)
    ln = 170 + k * 18
    out = [path(f"M4 -30 C-40 -46 -{ln * 0.7} -40 -{ln} -4 C-{ln * 0.7} 30 -40 36 4 24 Z", "#ff7a2e", OUT, 3.5),
           path(f"M2 -18 C-30 -28 -{ln * 0.5} -22 -{ln * 0.68} -2 C-{ln * 0.5} 18 -30 22 2 14 Z", "#ffd24a", None, 0),
           path(f"M0 -8 C-20 -12 -{ln * 0.3} -8 -{ln * 0.4} 0 C-{ln * 0.3} 8 -20 10 0 6 Z", "#fff6c8", None, 0)]
    for _ in range(4):
        x = -ln - rnd.uniform(10, 60)
        out.append(circle(x, rnd.uniform(-20, 20), rnd.uniform(8, 16), "#eef0f4", OUT, 2.5))
    return "".join(out)


def speed_lines():
    return "".join(line(-60 - i * 14, -230 + i * 44, 40 - i * 14, -230 + i * 44, "#ffffff", 6, 'opacity="0.9"') for i in range(5))


def puff():
    return (circle(-18, -6, 14, "#eef0f4", OUT, 2.5) + circle(-40, -18, 11, "#eef0f4", OUT, 2.5) +
            circle(-58, -32, 8, "#eef0f4", OUT, 2.5))


# ---------------------------------------------------------------- the rival's swan boat
def swan_hull(mood="normal"):
    """A white swan boat with gold trim, facing right: its bow at (0, 0) on the waterline."""
    out = []
    body = ("M-250 -70 C-258 -40 -240 -6 -200 10 L-40 12 C-10 10 8 -10 6 -34 C4 -52 -6 -62 -22 -66 L-200 -66 "
            "C-226 -66 -240 -90 -258 -100 C-262 -90 -254 -80 -250 -70 Z")
    out.append(path(body, SWAN, OUT, 4))
    out.append(path("M-236 -10 C-180 6 -80 6 -10 -10", None, SWAN_D, 6))
    out.append(path("M-205 -66 L-24 -66", None, GOLD, 7) + path("M-205 -66 L-24 -66", None, OUT, 1.5))
    out.append(path("M-200 -50 C-170 -30 -120 -26 -80 -40 C-110 -54 -160 -62 -200 -50 Z", "#f1f3fb", OUT, 3))
    # neck and head of the swan, with a little crown
    out.append(path("M-40 -64 C-20 -110 -40 -150 -20 -184 C-6 -204 24 -200 28 -178 L14 -172 C6 -184 -8 -180 -12 -170 "
                    "C-22 -140 -2 -110 -14 -64 Z", SWAN, OUT, 4))
    out.append(path("M26 -182 L52 -172 L26 -166 Z", ORANGE, OUT, 3))
    out.append(circle(14, -182, 3.5, OUT, None, 0))
    out.append(path("M-8 -198 L-6 -214 L2 -204 L8 -218 L14 -204 L22 -212 L20 -196 Z", GOLD, OUT, 2.5))
    out.append(text(-120, -16, "王子号", 16, "#b08a20", None, 0))
    out.append(path("M-250 8 Q-200 20 -120 12 Q-60 20 4 4", None, FOAM, 6))
    return "".join(out)


def bow_wave(k):
    return (path(f"M-6 4 Q14 {-10 - k * 4} 34 {2 + k}", None, FOAM, 5) +
            path(f"M-256 2 Q-290 {-6 - k * 3} -320 {6 + k}", None, FOAM, 5) +
            circle(-296 - k * 6, -8, 4, "#dff4ff", OUT, 1.5))


def rival_boat(pose):
    return swan_hull() + g(seated("rival", pose), transform=f"translate({RIVAL_SEAT} -60)")


def tipped(angle):
    """The swan boat with the rival rolling over about its middle."""
    inner = swan_hull() + g(seated("rival", "flyBack" if angle > 30 else "rSit"), transform=f"translate({RIVAL_SEAT} -60)")
    return g(inner, transform=f"rotate({angle} -125 0)")


def upturned():
    """The hull floating keel up, the rival bobbing beside it in tears."""
    out = [path("M-250 4 C-240 -40 -150 -56 -120 -56 C-80 -56 -10 -44 4 4 Z", SWAN_D, OUT, 4),
           path("M-240 -2 C-200 -30 -60 -30 -10 -2", None, "#c8cee0", 5),
           path("M-262 6 Q-200 16 -120 10 Q-40 18 10 6", None, FOAM, 6)]
    return "".join(out)


def swimmer():
    cs = chars.CAST["rival"]["scale"]
    fig = g(chars.char("rival", "rSwim"), transform=f"translate(0 {f(150 * cs * S)}) scale({f(S)})")
    return (ellipse(0, 4, 56, 12, "#b8e6fa", None, 0, 'opacity="0.8"') + clipped(fig, -160, -300, 160, 2) +
            ellipse(0, 2, 48, 9, "none", FOAM, 5))


def splash_crown(w=120, h=110):
    out = []
    for i in range(9):
        a = math.radians(-170 + i * 20)
        x, y = math.cos(a) * w, math.sin(a) * h
        out.append(path(f"M{f(x * 0.3)} 0 Q{f(x * 0.7)} {f(y * 0.9)} {f(x)} {f(y)} Q{f(x * 0.8)} {f(y * 0.4)} {f(x * 0.5)} 0 Z",
                        "#bfe8ff", OUT, 2.5))
    out.append(ellipse(0, 2, w * 0.9, 16, FOAM, OUT, 3))
    for dx, dy in ((-w, -h * 1.1), (w * 0.9, -h), (-w * 0.4, -h * 1.3), (w * 0.3, -h * 1.25)):
        out.append(circle(dx, dy, 7, "#dff4ff", OUT, 2))
    return "".join(out)


# ---------------------------------------------------------------- the race bar
def bar():
    out = [rect(BAR_L - 62, BAR_Y - 44, BAR_R - BAR_L + 180, 88, 26, "#fff6e3", OUT, 4),
           rect(BAR_L - 8, BAR_Y - 8, BAR_R - BAR_L + 16, 16, 8, "#cfe9f7", OUT, 3),
           rect(BAR_L - 4, BAR_Y - 4, (BAR_R - BAR_L) * 0.25, 8, 4, "#ffffff", None, 0),
           line(BAR_L, BAR_Y - 16, BAR_L, BAR_Y + 16, "#4fae5a", 5),
           chequer(BAR_R - 8, BAR_Y - 18, 16, 36, 2, 4)]
    return "".join(out)


def arrow():
    """The arrow at the bar's end, pointing right; registration at its middle."""
    return (path("M-34 -10 L6 -10 L6 -26 L40 0 L6 26 L6 10 L-34 10 Z", RED, OUT, 4) +
            path("M-28 -5 L8 -5", None, "#ff9aa4", 3))


def marker_duck():
    return (ellipse(0, 6, 20, 12, DUCK_Y, OUT, 3) + circle(10, -10, 10, DUCK_Y, OUT, 3) +
            path("M18 -12 L28 -9 L18 -6 Z", BEAK, OUT, 2) + circle(12, -12, 2, OUT, None, 0) +
            path("M-20 2 L-26 -6 L-14 -2", DUCK_Y, OUT, 2.5))


def marker_swan():
    return (ellipse(0, 6, 20, 11, SWAN, OUT, 3) + path("M10 2 C16 -8 8 -14 14 -22 L20 -20 C16 -14 22 -6 16 4 Z", SWAN, OUT, 2.5) +
            path("M20 -21 L27 -18 L20 -16 Z", ORANGE, OUT, 1.5) + rect(-14, -8, 14, 6, 3, PLUM, OUT, 2))


def crown():
    return path("M-14 0 L-16 -16 L-6 -8 L0 -20 L6 -8 L16 -16 L14 0 Z", GOLD, OUT, 2.5)


# ---------------------------------------------------------------- clips
# Instance names of the pieces a play script looks for (what a route changes).
NAMES = {"tbFly": "flying", "tbLei": "spent", "tbHappy": "cheer", "tbCry": "crying", "dots": "dots",
         "girlHappy": "girlCheer", "boySwim": "swimmer", "boyWin": "boyCheer", "puff": "puff"}


def img(piece, **kw):
    if piece in NAMES and "name" not in kw:
        kw["name"] = NAMES[piece]
    return child(f"img_{piece}", **kw)


def bob(keys, frame, length, step, amp, name, **extra):
    """Keys of image `name` bobbing up and down every `step` frames."""
    for i, k in enumerate(range(frame, frame + length, step)):
        key = {"frame": k, "y": extra.get("y", 0) + (-amp if i % 2 else 0)}
        if k == frame:
            key.update({"child": img(name), "x": extra.get("x", 0), "rotation": 0})
        keys.append(key)


def man_clip():
    """Labels: normal, speedUp1-3 (pedalling harder), lei (spent), fly, happy, cry; all loops."""
    labels = {"normal": 0, "speedUp1": 30, "speedUp2": 50, "speedUp3": 66, "lei": 80, "fly": 120, "happy": 160, "cry": 200}
    body, knees1, knees2, fx = [], [], [], []
    for lab, img_name, step, amp in (("normal", "tbPedal", 8, 2), ("speedUp1", "tbPedal1", 5, 3),
                                     ("speedUp2", "tbPedal2", 3, 4), ("speedUp3", "tbPedal3", 2, 5)):
        start = labels[lab]
        end = {"normal": 30, "speedUp1": 50, "speedUp2": 66, "speedUp3": 80}[lab]
        bob(body, start, end - start, step, amp, img_name)
        for i, k in enumerate(range(start, end, step)):
            up = i % 2
            knees1.append({"frame": k, "child": img("knee"), "x": 0, "y": -16 * up - 2, "scale": 1} if k == start else
                          {"frame": k, "y": -16 * up - 2})
            knees2.append({"frame": k, "child": img("knee"), "x": -6, "y": -16 * (1 - up) - 2, "scale": 1} if k == start else
                          {"frame": k, "y": -16 * (1 - up) - 2})
    # the stern (at x 0 of the group, the waterline at WL) seen from the hips
    sx, sy = DUCK_AT[0] - HERO_SEAT[0], DUCK_AT[1] - HERO_SEAT[1]
    fx.append({"frame": 0, "empty": True})
    for lab, n in (("speedUp1", 0), ("speedUp2", 1), ("speedUp3", 2)):
        start = labels[lab]
        fx.append({"frame": start, "child": img(f"churn{n + 1}"), "x": sx, "y": sy, "scaleX": 1, "scaleY": 1})
        step = {0: 5, 1: 3, 2: 2}[n]
        end = {0: 50, 1: 66, 2: 80}[n]
        for i, k in enumerate(range(start + step, end, step)):
            fx.append({"frame": k, "scaleX": 1.15 if i % 2 == 0 else 1, "scaleY": 1.25 if i % 2 == 0 else 1})
    fx.append({"frame": 80, "empty": True})
    # heat: sweat drops flying at 2, steam at 3
    heat = [{"frame": 0, "empty": True}]
    for k in range(50, 78, 4):
        heat.append({"frame": k, "child": img("sweatFly" if k < 66 else "steam"), "x": 0, "y": 0})
        heat.append({"frame": k + 2, "x": -6, "y": 3})
    heat.append({"frame": 80, "empty": True})
    # spent: slumped and panting
    for k in range(80, 120, 10):
        body.append({"frame": k, "child": img("tbLei"), "x": 0, "y": 0 if (k // 10) % 2 else 3, "rotation": 0, "tween": "easeInOutSine"} if k == 80
                    else {"frame": k, "y": 0 if (k // 10) % 2 else 3, "tween": "easeInOutSine"})
    knees1.append({"frame": 80, "empty": True})
    knees2.append({"frame": 80, "empty": True})
    # flying: pressed back into the seat, shaking
    for k in range(120, 160, 2):
        d = {"frame": k, "x": (-2 if (k // 2) % 2 else 2), "y": 0}
        if k == 120:
            d.update({"child": img("tbFly"), "rotation": 0})
        body.append(d)
    heat.append({"frame": 120, "child": img("windLines"), "x": 0, "y": 0})
    heat.append({"frame": 124, "x": -10})
    heat.append({"frame": 128, "x": 0})
    heat.append({"frame": 160, "empty": True})
    # happy and crying; the level moves him (10, 40) as the win begins, so the happy pose sits that much higher
    for k in range(160, 200, 10):
        d = {"frame": k, "x": -10, "y": -40 - (8 if (k // 10) % 2 else 0), "tween": "easeInOutSine"}
        if k == 160:
            d.update({"child": img("tbHappy"), "rotation": 0})
        body.append(d)
    for k in range(200, 240, 8):
        d = {"frame": k, "x": 0, "y": (3 if (k // 8) % 2 else 0)}
        if k == 200:
            d.update({"child": img("tbCry"), "rotation": 0})
        body.append(d)
    body.append({"frame": 239})
    return {"labels": labels, "frameCount": 240,
            "layers": [{"name": "fx", "keys": fx}, {"name": "knee2", "keys": knees2}, {"name": "body", "keys": body},
                       {"name": "knee1", "keys": knees1}, {"name": "heat", "keys": heat}]}


def girl_clip():
    """normal (one frame), wuyu (speechless, a loop), happy (a loop)."""
    body = [{"frame": 0, "child": img("girlSit"), "x": 0, "y": 0}]
    for k in range(1, 41, 10):
        body.append({"frame": k, "child": img("girlWuyu"), "y": 0 if (k // 10) % 2 else 2} if k == 1 else
                    {"frame": k, "y": 0 if (k // 10) % 2 else 2})
    # the level slides her forward as the win begins; the happy pose sits a little further back
    for k in range(41, 81, 10):
        d = {"frame": k, "x": -24, "y": -(8 if (k // 10) % 2 else 0), "tween": "easeInOutSine"}
        if k == 41:
            d["child"] = img("girlHappy")
        body.append(d)
    body.append({"frame": 80})
    mark = [{"frame": 0, "empty": True},
            {"frame": 1, "child": img("dots"), "x": 70, "y": -190, "scale": 0.6, "tween": "easeOutBack"},
            {"frame": 8, "scale": 1},
            {"frame": 41, "child": img("heart"), "x": 50, "y": -200, "scale": 0.8, "alpha": 1, "tween": "easeOutSine"},
            {"frame": 60, "x": 60, "y": -236, "scale": 1.1, "alpha": 0.4},
            {"frame": 61, "x": -50, "y": -196, "scale": 0.7, "alpha": 1, "tween": "easeOutSine"},
            {"frame": 80, "x": -60, "y": -230, "scale": 1, "alpha": 0.4}]
    return {"labels": {"normal": 0, "wuyu": 1, "happy": 41}, "frameCount": 81,
            "layers": [{"name": "body", "keys": body}, {"name": "mark", "keys": mark}]}


def duck_clip():
    """Stopped on one of three frames: normal, fly (jet on), win (over the line)."""
    return {"loop": False, "labels": {"normal": 0, "fly": 1, "win": 2}, "frameCount": 3, "layers": [
        {"name": "jet", "keys": [{"frame": 0, "empty": True},
                                 {"frame": 1, "child": child("mc_jet", name="jet"), "x": 2, "y": -78},
                                 {"frame": 2, "child": img("puff"), "x": 0, "y": -76}]},
        {"name": "body", "keys": [{"frame": 0, "child": img("duckNormal")}, {"frame": 1, "child": img("duckFly")},
                                  {"frame": 2, "child": img("duckWin")}]},
        {"name": "lines", "keys": [{"frame": 0, "empty": True}, {"frame": 1, "child": img("speedLines"), "x": -40, "y": 0},
                                   {"frame": 2, "child": img("sparkles"), "x": 0, "y": 0}]}]}


def jet_clip():
    keys = [{"frame": 0, "child": img("jet1"), "scaleX": 1, "scaleY": 1},
            {"frame": 3, "child": img("jet2"), "scaleY": 1.1},
            {"frame": 6, "child": img("jet3"), "scaleY": 0.95},
            {"frame": 8}]
    return {"labels": {"normal": 0}, "frameCount": 9, "layers": [{"name": "flame", "keys": keys}]}


def boy_clip():
    """normal (pedalling, a loop), win (cheering, a loop), lost (capsizing, played once)."""
    body, wave = [], []
    for k in range(0, 24, 6):
        d = {"frame": k, "y": -2 if (k // 6) % 2 else 0}
        if k == 0:
            d.update({"child": img("boyBoat"), "x": 0, "rotation": 0})
        body.append(d)
    for k in range(24, 64, 10):
        d = {"frame": k, "y": -6 if (k // 10) % 2 else 0, "tween": "easeInOutSine"}
        if k == 24:
            d["child"] = img("boyWin")
        body.append(d)
    body += [{"frame": 64, "child": img("boyTip1"), "y": 0},
             {"frame": 70, "child": img("boyTip2")},
             {"frame": 76, "child": img("boyUp")},
             {"frame": 119}]
    wave = [{"frame": 0, "child": img("bowWave1")}, {"frame": 6, "child": img("bowWave2")},
            {"frame": 12, "child": img("bowWave1")}, {"frame": 18, "child": img("bowWave2")}, {"frame": 24, "empty": True}]
    swim = [{"frame": 0, "empty": True}]
    for k in range(78, 120, 10):
        d = {"frame": k, "x": -60, "y": 4 if (k // 10) % 2 else 0, "tween": "easeInOutSine"}
        if k == 78:
            d["child"] = img("boySwim")
        swim.append(d)
    splash = [{"frame": 0, "empty": True},
              {"frame": 74, "child": img("splash"), "x": -125, "y": 6, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
              {"frame": 84, "scale": 1.1},
              {"frame": 96, "scale": 1.2, "alpha": 0},
              {"frame": 97, "empty": True}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 24, "child": img("crown"), "x": -118, "y": -250, "scale": 1.3},
          {"frame": 34, "y": -262}, {"frame": 44, "y": -250}, {"frame": 54, "y": -262},
          {"frame": 64, "empty": True}]
    return {"labels": {"normal": 0, "win": 24, "lost": 64}, "frameCount": 120,
            "layers": [{"name": "wave", "keys": wave}, {"name": "body", "keys": body}, {"name": "swim", "keys": swim},
                       {"name": "splash", "keys": splash}, {"name": "fx", "keys": fx}]}


def marker_clip(name, happy=False):
    keys = [{"frame": 0, "child": img(name), "y": 0, "tween": "easeInOutSine"}, {"frame": 15, "y": -3, "tween": "easeInOutSine"}]
    labels = {"normal": 0}
    layers = [{"name": "icon", "keys": keys}]
    n = 30
    if happy:
        keys += [{"frame": 30, "y": 0, "tween": "easeOutSine"}, {"frame": 36, "y": -14, "tween": "easeInSine"},
                 {"frame": 42, "y": 0, "tween": "easeOutSine"}, {"frame": 48, "y": -14, "tween": "easeInSine"}]
        layers.append({"name": "crown", "keys": [{"frame": 0, "empty": True},
                                                 {"frame": 30, "child": img("crown", name="crownP"), "x": 0, "y": -22, "scale": 0.8},
                                                 {"frame": 36, "y": -36}, {"frame": 42, "y": -22}, {"frame": 48, "y": -36}]})
        labels["happy"] = 30
        n = 54
    keys.append({"frame": n - 1, "y": 0})
    return {"labels": labels, "frameCount": n, "layers": layers}


def lang_clip():
    return {"labels": {"normal": 0}, "frameCount": 60, "layers": [{"name": "crests", "keys": [
        {"frame": 0, "child": img("lang1"), "y": 0}, {"frame": 15, "y": 3},
        {"frame": 30, "child": img("lang2"), "y": 0}, {"frame": 45, "y": 3}, {"frame": 59}]}]}


# ---------------------------------------------------------------- assemble
def pieces():
    """Every image: name -> (markup, box)."""
    seat = (-110, -240, 110, 36)
    p = {
        "tbPedal": (seated("hero", "pedal"), seat), "tbPedal1": (seated("hero", "pedal1"), seat),
        "tbPedal2": (seated("hero", "pedal2"), seat), "tbPedal3": (seated("hero", "pedal3"), seat),
        "tbLei": (seated("hero", "lei"), (-120, -240, 110, 36)), "tbFly": (seated("hero", "flyBack"), (-130, -260, 110, 36)),
        "tbHappy": (seated("hero", "happy"), (-120, -270, 120, 36)), "tbCry": (seated("hero", "cry"), seat),
        "girlSit": (seated("goddess", "sitG"), seat), "girlWuyu": (seated("goddess", "wuyu"), seat),
        "girlHappy": (seated("goddess", "happy"), (-120, -270, 120, 36)),
        "knee": (knee(0), (-12, -32, 50, 14)),
        "churn1": (churn(0), (-100, -80, 40, 16)), "churn2": (churn(1), (-110, -90, 40, 16)), "churn3": (churn(2), (-130, -110, 40, 16)),
        "sweatFly": (sweat_flying(0), (-100, -240, -40, -150)), "steam": (steam(0), (-110, -290, -20, -210)),
        "windLines": (speed_lines(), (-140, -240, 50, -20)),
        "dots": (dots(), (-40, -30, 40, 30)), "heart": (svg.heart(0, 0, 16), (-22, -20, 22, 20)),
        "duckNormal": (duck_hull(), (-4, -250, 360, 24)), "duckFly": (duck_hull("fly"), (-4, -250, 360, 24)),
        "duckWin": (duck_hull("win"), (-4, -250, 360, 24)),
        "jet1": (jet(0), (-260, -50, 10, 40)), "jet2": (jet(1), (-280, -50, 10, 40)), "jet3": (jet(2), (-300, -50, 10, 40)),
        "speedLines": (speed_lines(), (-140, -240, 50, -20)), "puff": (puff(), (-70, -44, 0, 12)),
        "sparkles": ("".join(star(x, y, r, YELLOW, OUT, 2.5, 4, 0.35) for x, y, r in ((230, -260, 14), (330, -250, 11), (120, -200, 12))),
                     (100, -280, 350, -180)),
        "boyBoat": (rival_boat("rSit"), (-270, -250, 60, 24)), "boyWin": (rival_boat("happy"), (-270, -280, 60, 24)),
        "boyTip1": (tipped(24), (-300, -300, 80, 80)), "boyTip2": (tipped(70), (-320, -330, 80, 100)),
        "boyUp": (upturned(), (-270, -60, 20, 20)), "boySwim": (swimmer(), (-100, -220, 100, 20)),
        "bowWave1": (bow_wave(0), (-330, -30, 40, 14)), "bowWave2": (bow_wave(1), (-340, -30, 40, 14)),
        "splash": (splash_crown(), (-132, -150, 132, 22)),
        "crown": (crown(), (-20, -24, 20, 4)),
        "bar": (bar(), (BAR_L - 66, BAR_Y - 48, BAR_R + 122, BAR_Y + 48)),
        "arrow": (arrow(), (-38, -30, 44, 30)),
        "pMan": (marker_duck(), (-28, -24, 32, 22)), "pBoy": (marker_swan(), (-24, -26, 30, 20)),
        "lang1": (waves(0), (BG_L, 280, BG_R, 790)), "lang2": (waves(1), (BG_L, 280, BG_R, 790)),
        "duckRect": (rect(0, 0, RUMP[2], RUMP[3], 0, "#ff00ff", None, 0), (0, 0, RUMP[2], RUMP[3])),
        "manRect": (rect(0, 0, 110, 150, 0, "#ff00ff", None, 0), (0, 0, 110, 150)),
    }
    return p


def build():
    sh = Sheet("scene.svg", width=3400)
    sh.texture("tex_lake", g(backdrop(), transform=f"translate({-BG_L} 0)"), BG_R - BG_L, BG_H, resolution=0.8)
    for name, (markup, box) in pieces().items():
        sh.image(f"img_{name}", markup, box)
    sh.defs.extend(defs)
    symbols = dict(sh.symbols)
    symbols.update({"mc_man": man_clip(), "mc_girl": girl_clip(), "mc_duck": duck_clip(), "mc_jet": jet_clip(),
                    "mc_boy": boy_clip(), "mc_pMan": marker_clip("pMan"), "mc_pBoy": marker_clip("pBoy", True),
                    "mc_lang": lang_clip()})
    hx, hy = HERO_SEAT
    symbols["spr_duck"] = {"children": [
        # the hero sits behind the goddess but is drawn in front of her, so that his efforts show
        child("mc_girl", *GIRL_SEAT, name="girl"),
        child("mc_man", hx, hy, name="man"),
        child("mc_duck", *DUCK_AT, name="duck"),
        child("img_duckRect", RUMP[0], RUMP[1], name="duckRect", alpha=0, touchable=False),
        # the hero's tap area covers him from his hair to the gunwale
        child("img_manRect", hx - 55, hy - 190, name="manRect", alpha=0),
    ]}
    symbols["spr_course"] = {"children": [
        {"texture": "tex_lake", "x": BG_L, "y": 0, "name": "lake", "touchable": False},
        child("mc_boy", *RIVAL, name="boy", touchable=False),
        child("mc_lang", 0, 0, name="lang", touchable=False),
        child("spr_duck", *GROUP, name="s_duck"),
    ]}
    symbols["spr_game"] = {"children": [
        child("spr_course", 0, 0, name="s_bg"),
        child("img_bar", name="bar", touchable=False),
        child("mc_pBoy", BAR_L, BAR_Y - 20, name="p_boy", touchable=False),
        child("mc_pMan", BAR_L, BAR_Y + 16, name="p_man", touchable=False),
        child("img_arrow", *ARROW_AT, name="arrow"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})
    write_page()


# ---------------------------------------------------------------- the walkthrough page
def finger(x, y):
    return (ellipse(x, y + 6, 22, 28, "#ffdcbf", OUT, 3) + ellipse(x, y - 6, 14, 10, "#fff1e6", OUT, 2))


def view(parts, vb):
    return (f'<svg viewBox="{" ".join(f(v) for v in vb)}" role="img" aria-label="{{label}}" xmlns="http://www.w3.org/2000/svg">'
            f'<defs>{"".join(defs)}</defs>{"".join(parts)}</svg>')


def lake_bits(x0, x1):
    return [f'<rect x="{x0}" y="0" width="{x1 - x0}" height="{HORIZON}" fill="#cdeeff"/>',
            f'<rect x="{x0}" y="{HORIZON}" width="{x1 - x0}" height="{BG_H - HORIZON}" fill="{WATER_FAR}"/>',
            path(f"M{x0} {HORIZON} L{x1} {HORIZON}", None, OUT, 3)]


def duck_at(gx, kind="normal", hero="pedal", girl="sitG", with_jet=False):
    gy = GROUP[1]
    out = [g(seated("hero", hero), transform=f"translate({P(gx + HERO_SEAT[0], gy + HERO_SEAT[1])})"),
           g(seated("goddess", girl), transform=f"translate({P(gx + GIRL_SEAT[0], gy + GIRL_SEAT[1])})")]
    if with_jet:
        out.append(g(jet(1), transform=f"translate({P(gx + 2, gy + WL - 78)})"))
    out.append(g(duck_hull(kind), transform=f"translate({P(gx, gy + WL)})"))
    return "".join(out)


def write_page():
    base = lake_bits(-200, 1200)
    rival = g(rival_boat("rSit"), transform=f"translate({P(*RIVAL)})")
    bar_art = bar() + g(marker_swan(), transform=f"translate({P(BAR_L + 60, BAR_Y - 20)})") + \
        g(marker_duck(), transform=f"translate({P(BAR_L - 23, BAR_Y + 16)})")
    pic1 = view(base + [bar_art, g(arrow(), transform=f"translate({P(*ARROW_AT)})"), rival, duck_at(GROUP[0])],
                (-160, 40, 920, 700))
    ax, ay = GROUP[0] + RUMP[0] + 10, GROUP[1] + RUMP[1] + 40
    drag = (path(f"M{ARROW_AT[0]} {ARROW_AT[1] + 30} C{ARROW_AT[0] - 100} 300 {ax + 150} {ay - 150} {ax + 20} {ay - 30}", None, RED, 5,
                 'stroke-dasharray="14 10"') +
            g(arrow(), transform=f"translate({P(ax - 30, ay)})") + finger(ax - 30, ay + 20))
    pic2 = view(base + [bar_art, rival, duck_at(GROUP[0]), drag], (-160, 40, 920, 700))
    pic3 = view(base + [g(upturned(), transform=f"translate({P(RIVAL[0] - 60, FAR_WL)})"),
                        g(swimmer(), transform=f"translate({P(RIVAL[0] - 120, FAR_WL)})"),
                        duck_at(420, "fly", "flyBack", "sitG", True)], (-160, 40, 920, 700))
    pic4 = view(base + [g(rival_boat("happy"), transform=f"translate({P(END_X + 40, FAR_WL)})"),
                        line(END_X, HORIZON + 10, END_X + 8, BG_H, RED, 5),
                        duck_at(GROUP[0] + 420, "normal", "lei", "wuyu")], (120, 40, 920, 700))
    html = PAGE.format(pic1=pic1.replace("{label}", "主角和女神坐在小黄鸭船里，富二代的天鹅船在前面"),
                       pic2=pic2.replace("{label}", "把进度条上的箭头拖到小黄鸭的屁股上"),
                       pic3=pic3.replace("{label}", "小黄鸭喷气飞驰，富二代翻船落水"),
                       pic4=pic4.replace("{label}", "拼命蹬船只会把主角累趴"))
    with open(os.path.join(ROOT, "data", "Raiders", "23.html"), "w") as fh:
        fh.write(html)


PAGE = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第23关 飞天小黄鸭 · 攻略</title>
<style>
  :root {{ --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --sky: #9fdcff; }}
  * {{ box-sizing: border-box; }}
  body {{ margin: 0; background: #bfeaff; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }}
  .page {{ max-width: 720px; margin: 0 auto; padding: 18px 14px 40px; }}
  header {{ text-align: center; margin-bottom: 14px; }}
  .badge {{ display: inline-block; background: var(--red); color: #fff; border: 3px solid var(--ink); border-radius: 14px;
           padding: 2px 14px; font-weight: bold; letter-spacing: 2px; }}
  h1 {{ margin: 10px 0 2px; font-size: 30px; }}
  .task {{ margin: 0; font-size: 15px; }}
  .card {{ background: var(--cream); border: 4px solid var(--ink); border-radius: 22px; padding: 14px 16px; margin: 16px 0;
          box-shadow: 0 5px 0 rgba(74, 43, 36, .25); }}
  h2 {{ font-size: 20px; margin: 0 0 8px; }}
  h2 span {{ background: var(--sun); border: 3px solid var(--ink); border-radius: 50%; display: inline-block; width: 34px;
            height: 34px; text-align: center; line-height: 28px; margin-right: 8px; }}
  svg {{ width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--sky); }}
  .tip {{ background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }}
  b.no {{ color: var(--red); }}
  footer {{ text-align: center; font-size: 14px; opacity: .8; }}
</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 23 关</div>
    <h1>飞天小黄鸭</h1>
    <p class="task">任务：让主角赢得比赛</p>
  </header>

  <div class="card">
    <h2><span>1</span>这场比赛赢不了</h2>
    <p>主角载着女神坐在小黄鸭船里，富二代的天鹅船一开赛就稳稳往前走。小黄鸭怎么蹬都不动，老老实实比是<b class="no">必输</b>的。看看天上的进度条：末端有一个红色的箭头。</p>
    {pic1}
  </div>

  <div class="card">
    <h2><span>2</span>戳一下鸭屁股</h2>
    <p><b>按住进度条末端的红箭头，把它拖到小黄鸭翘起的屁股上松手。</b>小黄鸭被戳得喷出火来，像火箭一样冲出去。</p>
    {pic2}
    <div class="tip">要趁早：富二代跑完八成半的赛程以后（开赛大约七秒），箭头就拿不起来了。没拖准也不要紧，箭头会自己回到进度条上，马上再拖一次。</div>
  </div>

  <div class="card">
    <h2><span>3</span>一飞冲天</h2>
    <p>小黄鸭呼啸着超过天鹅船，富二代被掀翻落水，主角第一个冲过终点。</p>
    {pic3}
  </div>

  <div class="card">
    <h2><span>4</span>两个坑</h2>
    <p>什么都不做，或者拖得太晚：富二代先到终点，主角哭了。连点主角三下：他越蹬越快，最后累瘫在船里，女神无语。</p>
    {pic4}
  </div>

  <footer>Mipo · 第 23 关攻略</footer>
</div>
</body>
</html>
"""


if __name__ == "__main__":
    build()
