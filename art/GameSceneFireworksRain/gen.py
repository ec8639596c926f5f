#!/usr/bin/env python3
"""art/GameSceneFireworksRain: the riverside on fireworks night, level 24.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/24.html, drawn from the same pieces.
Run it after changing the drawing:  python3 art/GameSceneFireworksRain/gen.py

The scene sprite "spr_game" is drawn in scene units: its backdrop runs from
x -700 to 1305 (its middle, 302.5, is the screen centre) and y 0 to 795, and
nothing else reaches past it, so the class centres the sprite on its bounds.
The goddess and the hero stand on the embankment at the left, the three
rockets stand in a row on the right, each just right of the stop where the
hero lights it; the merged big rocket stands right of the middle one.

Registration points, as the class reads them: the hero, the goddess and the
rockets at their feet (a rocket's at the middle of its base), the big rocket
at the bottom left of its 60-unit-wide body, so that x + 30 is its middle.
Drawing order: the rockets, then the big rocket, then the hero (a rocket
picked up takes the hero's depth and is drawn over him).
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
from svg import (OUT, WHITE, SKIN, RED, YELLOW, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst)

# ---------------------------------------------------------------- geometry (scene units)
BG_L, BG_R, BG_H = -700, 1305, 795
HORIZON = 468                    # where the far bank meets the river
BANK = 560                       # the near embankment's edge
S = 0.8                          # the cast's scale in the scene

HERO = (250, 655)                # the hero's feet; the rockets come back down here
GIRL = (105, 646)
# Where the hero stops to light each firework (fixed by the level) and the rockets beside them.
STOPS = {"ff1": (378, 640), "ff2": (427, 660), "ff3": (483, 633), "bigFF": (450, 646)}
ROCKETS = {"ff1": (456, 644), "ff2": (505, 664), "ff3": (561, 637)}
BIG = (490, 664)                 # bottom left of the big rocket
BIG_W, BIG_H = 60, 146
# The rocket's own box: fins to the right, the fuse sticking out to the left.
R_BOX = (-24, -104, 19, 2)
# The frames (from 1) the level runs at: the whistle as a rocket lifts off and the burst on the hero.
LAUNCH = {"ff1": 46, "ff2": 44, "ff3": 42}
IMPACT = {"ff1": 105, "ff2": 95, "ff3": 106}
BIG_LAUNCH, BIG_BURST = 39, 103
ROCKET_FRAMES = 112
BIG_FRAMES = 270
BURST_AT = (302, 232)            # the middle of the big display

# The hero's behind in the scene (he faces right): where a rocket's nose ends.
BEHIND = (HERO[0] - 20 * S, HERO[1] - 78 * S)

PALETTE = {"ff1": ("#ff5d6c", "#ffd24a", "#c23b4a"), "ff2": ("#4aa8ff", "#ffffff", "#2f6fc0"),
           "ff3": ("#7ed56f", "#ffd24a", "#3f9a50")}

# ---------------------------------------------------------------- poses
P = chars.POSE
P["stick"] = dict(lh=(-36, -88), rh=(40, -96), lf=(-15, 0), rf=(15, 0), face="happy")
P["burnt"] = dict(lh=(-42, -78), rh=(26, -192), lf=(-20, 0), rf=(22, 0), face="cry", tilt=6,
                  extras=["soot", "frizz", "tears"])
P["gaze"] = dict(lh=(-10, -130), rh=(10, -130), lf=(-12, 0), rf=(12, 0), face="look", tilt=-3)
P["huffy"] = dict(lh=(-40, -98), rh=(40, -98), lf=(-22, 0), rf=(22, 0), face="angry", extras=["anger"])

_kit_extras = chars._extras
MINE = {"soot", "frizz"}


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "soot":
            out.append(circle(hx, hy, chars.HR - 2, "#2a2630", None, 0, 'opacity="0.42"'))
            for dx, dy, r in ((-20, 26, 9), (26, -20, 7), (8, 34, 6)):
                out.append(circle(hx + dx, hy + dy, r, "#2a2630", None, 0, 'opacity="0.5"'))
        elif e == "frizz":
            for k in range(7):
                x = hx - 42 + k * 14
                out.append(path(f"M{x} {hy - 46} l-6 -14 l8 -6 l-6 -16", None, "#1d1a24", 4))
    return "".join(out)


chars._extras = _extras


def hero_stick():
    """The hero with a lit incense stick held out in front (kit units, feet at the origin)."""
    fig = chars.char("hero", "stick")
    hx, hy = P["stick"]["rh"]
    stick = (line(hx - 4, hy + 4, 74, -38, "#8a5a34", 5) + circle(74, -38, 5, "#ff6a3a", OUT, 2) +
             circle(74, -38, 2.4, "#ffe27a", None, 0) +
             path("M76 -46 q-6 -10 2 -18 q8 -8 0 -18", None, "#c9c9d6", 3, 'opacity="0.8"'))
    return fig + stick + circle(hx, hy, 9, SKIN, OUT, 3.5)


def hero_burnt():
    """Blackened, hair on end, holding his smoking behind."""
    fig = chars.char("hero", "burnt")
    scorch = ellipse(-28, -80, 14, 11, "#3a2a2a", OUT, 2.5) + ellipse(-28, -80, 7, 6, "#ff8a7a", None, 0)
    smoke = "".join(circle(-44 + dx, -96 + dy, r, "#8f8a9a", OUT, 2.5, 'opacity="0.85"')
                    for dx, dy, r in ((0, 0, 11), (-12, -22, 14), (4, -44, 12), (-10, -66, 9)))
    soot = "".join(ellipse(dx, dy, rx, ry, "#2a2630", None, 0, 'opacity="0.45"')
                   for dx, dy, rx, ry in ((-8, -120, 14, 9), (14, -96, 10, 7), (-2, -140, 9, 6)))
    return fig + soot + scorch + smoke


# ---------------------------------------------------------------- the rockets
def rocket(name):
    """A rocket standing on its fins, base middle at the origin, about 100 tall."""
    body, band, dark = PALETTE[name]
    out = [ellipse(0, 1, 20, 4, "#000000", None, 0, 'opacity="0.25"'),
           path("M-11 -36 L-18 -2 L-11 -9 Z", dark, OUT, 3), path("M11 -36 L18 -2 L11 -9 Z", dark, OUT, 3),
           rect(-11, -78, 22, 70, 4, body, OUT, 3.5),
           path("M-11 -78 Q-10 -96 0 -102 Q10 -96 11 -78 Z", band, OUT, 3.5),
           rect(-11, -62, 22, 8, 0, band, OUT, 2.5), rect(-11, -28, 22, 6, 0, band, OUT, 2.5),
           line(-5, -72, -5, -36, WHITE, 3, 'opacity="0.55"'),
           path("M-11 -30 Q-18 -30 -22 -38", None, "#5a3a2a", 3)]
    if name == "ff2":
        out.append(star(1, -44, 6, YELLOW, OUT, 1.5))
    return "".join(out)


def rocket_flying(name):
    """A rocket in flight, its middle at the origin, nose up, flame below."""
    flame = path("M-9 38 Q0 92 9 38 Z", "#ff9f43", OUT, 2.5) + path("M-5 38 Q0 70 5 38 Z", "#ffe27a", None, 0)
    return flame + g(rocket(name), transform="translate(0 50)")


def big_rocket():
    """The three rockets bound into one: body 60 wide, bottom left at the origin."""
    w, h = BIG_W, BIG_H
    cx = w / 2
    out = [ellipse(cx, 1, 40, 6, "#000000", None, 0, 'opacity="0.25"'),
           path(f"M2 -50 L-10 0 L4 -12 Z", "#c23b4a", OUT, 3.5), path(f"M{w - 2} -50 L{w + 10} 0 L{w - 4} -12 Z", "#2f6fc0", OUT, 3.5),
           rect(0, -h + 34, w, h - 46, 6, "#ffd24a", OUT, 4),
           path(f"M0 {-h + 34} Q4 {-h + 6} {cx} {-h} Q{w - 4} {-h + 6} {w} {-h + 34} Z", "#ff5d6c", OUT, 4),
           path(f"M{cx - 10} -40 L{cx} 0 L{cx + 10} -40 Z", "#3f9a50", OUT, 3.5)]
    for k, c in enumerate(("#ff5d6c", "#4aa8ff", "#7ed56f")):
        out.append(rect(0, -h + 52 + k * 22, w, 10, 0, c, OUT, 2.5))
    out.append(star(cx, -40, 12, WHITE, OUT, 2.5))
    out.append(line(10, -h + 40, 10, -24, WHITE, 4, 'opacity="0.5"'))
    # the ribbon that binds them, with a bow
    out.append(rect(-2, -62, w + 4, 9, 3, "#ff8fb8", OUT, 2.5))
    out.append(path(f"M{cx} -58 q-16 -14 -20 2 q10 8 20 -2 q16 -14 20 2 q-10 8 -20 -2", "#ff8fb8", OUT, 2.5))
    out.append(path("M0 -50 Q-10 -50 -12 -58", None, "#5a3a2a", 3.5))
    return "".join(out)


def big_flying():
    """The big rocket in flight, its middle at the origin."""
    flame = (path("M-16 72 Q0 150 16 72 Z", "#ff9f43", OUT, 3) + path("M-9 72 Q0 120 9 72 Z", "#ffe27a", None, 0))
    return flame + g(big_rocket(), transform=f"translate({-BIG_W / 2} {BIG_H / 2})")


def spark():
    return (star(0, 0, 12, "#ffe27a", OUT, 2, 8, 0.4) + circle(0, 0, 3.5, WHITE, None, 0))


def puff():
    return "".join(circle(dx, dy, r, "#d7d3e3", OUT, 2.5) for dx, dy, r in ((-8, 2, 9), (6, -4, 11), (10, 6, 7)))


def flower(colors, rays=14, r=70, seed=1):
    """A chrysanthemum burst: rays of dots, round the origin."""
    rnd = random.Random(seed)
    out = [circle(0, 0, r * 0.35, colors[0], None, 0, 'opacity="0.25"')]
    for i in range(rays):
        a = math.radians(i * 360 / rays + rnd.uniform(-4, 4))
        c = colors[i % len(colors)]
        x1, y1 = math.cos(a) * r * 0.25, math.sin(a) * r * 0.25
        x2, y2 = math.cos(a) * r * 0.85, math.sin(a) * r * 0.85
        out.append(line(x1, y1, x2, y2, c, 3.5, 'opacity="0.75"'))
        out.append(circle(math.cos(a) * r, math.sin(a) * r, 5, c, None, 0))
        out.append(circle(math.cos(a) * r * 0.6, math.sin(a) * r * 0.6, 3, WHITE, None, 0, 'opacity="0.85"'))
    out.append(circle(0, 0, 6, WHITE, None, 0))
    return "".join(out)


FLOWERS = [("#ff5d6c", "#ffd24a"), ("#4aa8ff", "#9fdcff", "#ffffff"), ("#7ed56f", "#ffe27a"),
           ("#ff8fb8", "#a98bf5", "#ffffff"), ("#ffb347", "#ff5d6c", "#ffe27a")]


def heart_burst():
    """The big display: a heart of sparks with rays from its middle, about 460 wide."""
    out = []
    pts = []
    for i in range(40):
        t = i * 2 * math.pi / 40
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((x * 13.5, y * 13.5 + 10))
    for i, (x, y) in enumerate(pts):
        c = ("#ff5d6c", "#ff8fb8", "#ffd24a")[i % 3]
        out.append(line(x * 0.25, y * 0.25, x * 0.9, y * 0.9, c, 3, 'opacity="0.45"'))
    for i, (x, y) in enumerate(pts):
        c = ("#ff5d6c", "#ff8fb8", "#ffd24a")[i % 3]
        out.append(circle(x, y, 9, c, None, 0, 'opacity="0.35"') + circle(x, y, 5.5, c, None, 0) +
                   circle(x, y, 2.2, WHITE, None, 0))
    for x, y in pts[::5]:
        out.append(star(x, y, 11, WHITE, None, 0, 4, 0.3))
    out.append(heart(0, 10, 40, "#ff5d6c", None, 0))
    out.append(circle(0, 0, 16, WHITE, None, 0, 'opacity="0.8"'))
    return "".join(out)


def glitter(c):
    return (line(0, -14, 0, 10, c, 3, 'opacity="0.5"') + star(0, 12, 7, c, None, 0, 4, 0.35) + circle(0, 12, 2, WHITE, None, 0))


def flash():
    return (circle(0, 0, 60, "#fff6b0", None, 0, 'opacity="0.5"') + circle(0, 0, 34, WHITE, None, 0, 'opacity="0.8"'))


# ---------------------------------------------------------------- the backdrop
def riverside(defs, pid=""):
    rnd = random.Random(24)
    out = []
    defs.append(svg.lingrad(f"frSky{pid}", [(0, "#131a46"), (0.55, "#2e2a6e"), (1, "#6a3f7e")]))
    defs.append(svg.lingrad(f"frRiver{pid}", [(0, "#2b3f7a"), (1, "#1a2552")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{HORIZON + 10}" fill="url(#frSky{pid})"/>')
    for _ in range(110):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(10, HORIZON - 90)
        r = rnd.choice((1.4, 1.8, 2.4))
        out.append(circle(x, y, r, "#fff6d0", None, 0, f'opacity="{rnd.choice((0.5, 0.7, 0.9))}"'))
    for x, y in ((40, 60), (590, 300), (-380, 90), (980, 70), (700, 210), (-120, 250)):
        out.append(star(x, y, 7, "#fff6d0", None, 0, 4, 0.3))
    # the moon
    out.append(circle(548, 78, 34, "#fff3b8", OUT, 3) + circle(562, 68, 30, "#2a2a68", None, 0))
    out.append(circle(536, 90, 4, "#f0dc8a", None, 0))
    # the far bank: a skyline with lit windows and a pagoda
    x = BG_L
    while x < BG_R:
        w = rnd.randint(44, 90)
        h = rnd.randint(40, 120)
        if 150 < x < 330:
            h = rnd.randint(30, 60)
        out.append(rect(x, HORIZON - h, w, h + 10, 2, rnd.choice(("#1f2250", "#262a5c", "#1b1e46")), "#101232", 2))
        for wy in range(HORIZON - h + 10, HORIZON - 6, 14):
            for wx in range(x + 6, x + w - 8, 12):
                if rnd.random() < 0.35:
                    out.append(rect(wx, wy, 6, 7, 1, rnd.choice(("#ffe27a", "#ffd9a0", "#fff3c0")), None, 0))
        x += w + rnd.randint(0, 8)
    px, py = 240, HORIZON
    for k in range(4):
        w = 64 - k * 12
        out.append(rect(px - w / 2 + 6, py - 30 - k * 34, w - 12, 30, 0, "#2a2050", "#101232", 2))
        out.append(path(f"M{px - w / 2 - 8} {py - 28 - k * 34} L{px} {py - 46 - k * 34} L{px + w / 2 + 8} {py - 28 - k * 34} Z",
                        "#1a1440", "#101232", 2))
        out.append(rect(px - 4, py - 22 - k * 34, 8, 10, 1, "#ffb86b", None, 0))
    out.append(line(px, py - 170, px, py - 150, "#101232", 3))
    # the river, with the lights' reflections
    out.append(f'<rect x="{BG_L}" y="{HORIZON}" width="{BG_R - BG_L}" height="{BANK - HORIZON + 20}" fill="url(#frRiver{pid})"/>')
    for _ in range(70):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(HORIZON + 8, BANK - 6)
        w = rnd.uniform(10, 34)
        out.append(line(x, y, x + w, y, rnd.choice(("#ffe27a", "#ff8fb8", "#9fdcff")), 2.5, 'opacity="0.45"'))
    # the near embankment: stone edge, railing posts, grass and a path
    out.append(rect(BG_L - 10, BANK, BG_R - BG_L + 20, 18, 0, "#8e8aa6", OUT, 3))
    for x in range(BG_L, BG_R, 40):
        out.append(line(x, BANK, x, BANK + 18, "#6f6b88", 2))
    out.append(rect(BG_L - 10, BANK + 18, BG_R - BG_L + 20, BG_H - BANK, 0, "#3f7a52", OUT, 3))
    out.append(path(f"M{BG_L} {BANK + 60} C-200 {BANK + 40} 200 {BANK + 70} 600 {BANK + 52} C900 {BANK + 40} 1100 {BANK + 60} {BG_R} {BANK + 50} "
                    f"L{BG_R} {BG_H} L{BG_L} {BG_H} Z", "#4a8a5c", None, 0))
    out.append(path(f"M{BG_L} 742 C-300 720 100 735 300 726 C600 715 900 738 {BG_R} 724 L{BG_R} 770 C900 784 600 762 300 774 "
                    f"C100 780 -300 766 {BG_L} 786 Z", "#c9b58e", OUT, 3))
    for _ in range(90):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(BANK + 40, BG_H - 10)
        if 715 < y < 790:
            continue
        out.append(path(f"M{x} {y} l-3 -9 M{x} {y} l0 -11 M{x} {y} l4 -9", None, "#2f5f40", 2.5))
    # lamp posts with red lanterns, a bench, spectators far off on the sides
    for x in (-520, -150, 760, 1120):
        out.append(lamp(x, BANK + 40))
    for x, c in ((-300, "#ff5d6c"), (-260, "#ffb347"), (880, "#4aa8ff"), (930, "#ff8fb8"), (1010, "#7ed56f")):
        out.append(watcher(x, BANK + 96, c))
    out.append(bench(-420, BANK + 120))
    out.append(bench(820, BANK + 150))
    return "".join(out)


def lamp(x, y):
    return (rect(x - 5, y - 220, 10, 222, 4, "#3a3f5c", OUT, 3) + rect(x - 16, y - 236, 32, 18, 5, "#fff2a8", OUT, 3) +
            circle(x, y - 227, 30, "#fff2a8", None, 0, 'opacity="0.18"') +
            line(x, y - 200, x + 60, y - 190, "#2a2a40", 2) +
            ellipse(x + 60, y - 176, 11, 14, "#ff5d6c", OUT, 2.5) + line(x + 60, y - 162, x + 60, y - 154, "#ffd24a", 3))


def bench(x, y):
    return (rect(x - 60, y - 40, 120, 12, 3, "#a0673f", OUT, 3) + rect(x - 60, y - 62, 120, 10, 3, "#a0673f", OUT, 3) +
            rect(x - 52, y - 28, 8, 28, 2, "#5a3a2a", OUT, 2) + rect(x + 44, y - 28, 8, 28, 2, "#5a3a2a", OUT, 2))


def watcher(x, y, c):
    """A small spectator seen from behind, looking up at the sky."""
    return (path(f"M{x - 16} {y} L{x - 13} {y - 38} Q{x} {y - 46} {x + 13} {y - 38} L{x + 16} {y} Z", c, OUT, 3) +
            circle(x, y - 54, 13, "#2d2a3a", OUT, 3))


# ---------------------------------------------------------------- clip helpers
def key(frame, img=None, **kw):
    k = {"frame": frame}
    if img:
        k["child"] = {"symbol": f"img_{img}"}
    for n, v in kw.items():
        k[n] = round(v, 2) if isinstance(v, float) else v
    return k


def breathing(img, start, length, sx, sy, x=0.0, y=0.0):
    return [key(start, img, x=x, y=y, scaleX=sx, scaleY=sy, rotation=0, alpha=1, tween="easeInOutSine"),
            key(start + length // 2, scaleY=round(sy * 1.03, 3), tween="easeInOutSine"),
            key(start + length - 1, scaleY=sy)]


def ease_in(t):
    return t * t


def ease_out(t):
    return 1 - (1 - t) * (1 - t)


def angle(vx, vy):
    """Rotation (degrees) that points an upright picture along (vx, vy)."""
    return math.degrees(math.atan2(vx, -vy))


def flight(name):
    """(frame index, centre x, centre y, rotation) of a rocket from lift-off to the hero's behind, in its own units."""
    px, py = ROCKETS[name]
    L, B = LAUNCH[name] - 1, IMPACT[name] - 2
    top = (0.0, 170.0 - py)
    bx, by = BEHIND[0] - px, BEHIND[1] - py
    turn_end = (bx + 70, 150.0 - py)
    ctrl = ((top[0] + turn_end[0]) / 2 + 10, 40.0 - py)
    rise, turn = 18, 14
    out = []
    for i in range(L, B + 1):
        if i <= L + rise:
            t = ease_in((i - L) / rise)
            x, y = 0.0, -50 + (top[1] + 50) * t
            rot = 0.0
        elif i <= L + rise + turn:
            t = (i - L - rise) / turn
            x = (1 - t) ** 2 * top[0] + 2 * (1 - t) * t * ctrl[0] + t * t * turn_end[0]
            y = (1 - t) ** 2 * top[1] + 2 * (1 - t) * t * ctrl[1] + t * t * turn_end[1]
            vx = 2 * (1 - t) * (ctrl[0] - top[0]) + 2 * t * (turn_end[0] - ctrl[0])
            vy = 2 * (1 - t) * (ctrl[1] - top[1]) + 2 * t * (turn_end[1] - ctrl[1])
            rot = angle(vx, vy)
        else:
            n = B - (L + rise + turn)
            t = ease_in((i - L - rise - turn) / n)
            d = (bx - turn_end[0], by - turn_end[1])
            rot = angle(*d)
            nose = (50 * math.sin(math.radians(rot)), -50 * math.cos(math.radians(rot)))
            ex, ey = bx - nose[0], by - nose[1]
            x = turn_end[0] + (ex - turn_end[0]) * t
            y = turn_end[1] + (ey - turn_end[1]) * t
        out.append((i, x, y, rot))
    return out


def fuse_layer(frames, tip, inner, hide_at):
    keys = [key(0, empty=True)]
    for i in range(1, hide_at):
        t = (i - 1) / max(1, hide_at - 2)
        keys.append(key(i, "spark", x=tip[0] + (inner[0] - tip[0]) * t, y=tip[1] + (inner[1] - tip[1]) * t,
                        scale=0.55 if i % 4 < 2 else 0.85, rotation=(i * 23) % 90, alpha=1))
    keys.append(key(hide_at, empty=True))
    return keys


def trail_layers(path_pts, every, prefix, frames, scale0=0.5, scale1=1.3, life=16, back=55):
    layers = []
    for n, (i, x, y, rot) in enumerate(path_pts[::every]):
        life = min(life, frames - 2 - i)
        tx = x - back * math.sin(math.radians(rot))
        ty = y + back * math.cos(math.radians(rot))
        layers.append({"name": f"{prefix}{n}", "keys": [key(0, empty=True),
                                                       key(i, "puff", x=tx, y=ty, scale=scale0, alpha=0.9, tween="easeOutSine"),
                                                       key(i + life, scale=scale1, alpha=0), key(i + life + 1, empty=True)]})
    return layers


def rocket_clip(name):
    L, B = LAUNCH[name] - 1, IMPACT[name] - 2
    stand = [key(0, f"{name}Stand", x=0, y=0, rotation=0)]
    for i in range(L - 14, L):
        stand.append(key(i, x=1.5 if i % 2 else -1.5))
    stand.append(key(L, empty=True))
    fly = [key(0, empty=True)]
    pts = flight(name)
    for i, x, y, rot in pts:
        fly.append(key(i, f"{name}Fly" if i == L else None, x=x, y=y, rotation=rot))
    fly.append(key(B + 1, empty=True))
    layers = trail_layers(pts, 3, "puff", ROCKET_FRAMES)
    layers += [{"name": "rocket", "keys": stand}, {"name": "fly", "keys": fly},
               {"name": "fuse", "keys": fuse_layer(ROCKET_FRAMES, (-22, -38), (-12, -31), L)}]
    return {"loop": False, "labels": {"normal": 0, "fire": 1}, "frameCount": ROCKET_FRAMES, "layers": layers}


def big_clip():
    L, Bst = BIG_LAUNCH - 1, BIG_BURST - 1
    n = BIG_FRAMES
    stand = [key(0, "bigStand", x=0, y=0)]
    for i in range(L - 14, L):
        stand.append(key(i, x=2 if i % 2 else -2))
    stand.append(key(L, empty=True))
    # the rise: from standing to the burst point, slowing at the top
    c0 = (BIG_W / 2, -BIG_H / 2)
    c1 = (BURST_AT[0] - BIG[0], BURST_AT[1] - BIG[1] + 40)
    pts = []
    top = Bst - 4
    for i in range(L, top + 1):
        t = ease_out((i - L) / (top - L)) if i > L else 0
        x = c0[0] + (c1[0] - c0[0]) * t + math.sin(t * math.pi) * 30
        y = c0[1] + (c1[1] - c0[1]) * t
        pts.append((i, x, y, 0.0))
    fly = [key(0, empty=True)]
    for j, (i, x, y, _) in enumerate(pts):
        rot = -8 * math.sin((i - L) / (top - L) * math.pi) if i > L else 0
        pts[j] = (i, x, y, rot)
        fly.append(key(i, "bigFly" if i == L else None, x=x, y=y, rotation=rot, scale=1 - 0.45 * (i - L) / (top - L)))
    fly.append(key(top + 1, empty=True))
    bx, by = BURST_AT[0] - BIG[0], BURST_AT[1] - BIG[1]
    layers = trail_layers(pts, 3, "puff", n, 0.6, 1.6, 18, 70)
    layers += [{"name": "rocket", "keys": stand}, {"name": "fly", "keys": fly},
               {"name": "fuse", "keys": fuse_layer(n, (-12, -58), (-2, -50), L)}]
    layers.append({"name": "flash", "keys": [key(0, empty=True),
                                             key(Bst - 2, "flash", x=bx, y=by, scale=0.3, alpha=1, tween="easeOutCubic"),
                                             key(Bst + 10, scale=4.0, alpha=0), key(Bst + 11, empty=True)]})
    # side bursts all over the sky (wide screens too), twice round
    rnd = random.Random(7)
    spots = [(60, 150), (560, 140), (-180, 210), (790, 190), (150, 390), (470, 370), (-420, 120), (1030, 130)]
    for k, (sx, sy) in enumerate(spots):
        for rep in range(2):
            start = Bst + 8 + k * 7 + rep * 70
            if start + 41 >= n:
                continue
            img = f"flower{(k + rep) % len(FLOWERS)}"
            layers.append({"name": f"side{k}_{rep}", "keys": [
                key(0, empty=True),
                key(start, img, x=sx - BIG[0], y=sy - BIG[1], scale=0.2, alpha=1, rotation=rnd.randint(0, 40), tween="easeOutCubic"),
                key(start + 14, scale=1.15, tween="linear"), key(start + 40, scale=1.3, alpha=0),
                key(start + 41, empty=True)]})
    # the heart, held to the end, twinkling
    hk = [key(0, empty=True), key(Bst, "heartBurst", x=bx, y=by, scale=0.15, alpha=1, tween="easeOutBack"),
          key(Bst + 18, scale=1.0)]
    for j, fr in enumerate(range(Bst + 30, n - 1, 10)):
        hk.append(key(fr, alpha=0.82 if j % 2 == 0 else 1.0, scale=1.0 + 0.015 * (j % 2), tween="easeInOutSine"))
    hk.append(key(n - 1, alpha=1, scale=1.0))
    layers.append({"name": "heart", "keys": hk})
    # the rain: glitter drifting down over the whole sky
    colors = ("#ffe27a", "#ff8fb8", "#9fdcff", "#ffffff", "#7ed56f")
    for k in range(34):
        gx = rnd.uniform(-560, 1160) - BIG[0]
        gy = rnd.uniform(60, 300) - BIG[1]
        start = Bst + 30 + rnd.randint(0, 50)
        keys = [key(0, empty=True)]
        fr = start
        while fr + 10 < n:
            life = min(rnd.randint(60, 90), n - 1 - fr)
            drop = life * 4.2
            keys += [key(fr, f"glitter{k % len(colors)}", x=gx, y=gy, alpha=1, scale=1.0, tween="linear"),
                     key(fr + life - 1, x=gx + rnd.uniform(-12, 12), y=gy + drop, alpha=0.1)]
            fr += life
        keys.append(key(n - 1, empty=True) if fr < n - 1 else key(n - 1))
        layers.append({"name": f"rain{k}", "keys": keys})
    return {"loop": False, "labels": {"normal": 0, "fire": 1}, "frameCount": n, "layers": layers}


def sky_clip():
    """The town's fireworks: bursts rising and opening over the whole sky, a 200-frame loop."""
    n = 200
    spots = [(90, 120), (430, 180), (-330, 150), (760, 110), (250, 300), (1080, 200), (-560, 260), (560, 280)]
    layers = []
    for k, (x, y) in enumerate(spots):
        start = (k * 25) % n
        rise = 22
        seq = [(start + j) % n for j in range(rise + 44)]
        keys = []
        for j, fr in enumerate(seq):
            if j < rise:
                keys.append((fr, "spark", dict(x=x, y=y + 220 * (1 - j / rise), scale=0.35, alpha=1, rotation=0)))
            else:
                t = (j - rise) / 44
                keys.append((fr, f"flower{k % len(FLOWERS)}", dict(x=x, y=y + 14 * t, scale=0.25 + 0.6 * ease_out(min(1, t * 3)),
                                                                    alpha=max(0.0, 1 - t * t), rotation=k * 11)))
        keys.sort()
        busy = {fr for fr, _, _ in keys}
        out = []
        last = None
        for fr in range(n):
            hit = [kk for kk in keys if kk[0] == fr]
            if hit:
                _, img, props = hit[0]
                out.append(key(fr, img if img != last else None, **props))
                last = img
            elif fr - 1 in busy or fr == 0:
                out.append(key(fr, empty=True))
                last = None
        layers.append({"name": f"b{k}", "keys": out})
    return {"labels": {"normal": 0}, "frameCount": n, "layers": layers}


def man_clip():
    body = breathing("heroStick", 0, 40, S, S)
    body += [key(40, "heroBurnt", x=0, y=0, scaleX=S, scaleY=S, rotation=0)]
    return {"labels": {"normal": 0, "die": 40}, "frameCount": 41, "layers": [{"name": "body", "keys": body}]}


def girl_clip():
    body = breathing("girlGaze", 0, 40, S, S)
    body += [key(40, "girlHuffy", x=0, y=0, scaleX=S, scaleY=S, tween="easeOutSine"), key(46, y=-10, tween="easeInSine"),
             key(52, y=0), key(58, y=-6, tween="easeInSine"), key(64, y=0), key(69)]
    body += [key(70, "girlLove", x=0, y=0, scaleX=S, scaleY=S, tween="easeInOutSine"), key(85, y=-8, tween="easeInOutSine"),
             key(99, y=0)]
    hmph = [key(0, empty=True), key(40, "hmph", x=60, y=-250, scale=0.6, alpha=1, tween="easeOutBack"), key(48, scale=1.0),
            key(69), key(70, empty=True)]
    hearts = [key(0, empty=True), key(70, "heart", x=40, y=-230, scale=0.6, alpha=1, tween="easeOutSine"),
              key(99, x=56, y=-300, scale=1.1, alpha=0)]
    hearts2 = [key(0, empty=True), key(80, "heart", x=-30, y=-220, scale=0.5, alpha=1, tween="easeOutSine"),
               key(99, x=-40, y=-270, scale=0.9, alpha=0.2)]
    return {"labels": {"normal": 0, "angry": 40, "love": 70}, "frameCount": 100,
            "layers": [{"name": "body", "keys": body}, {"name": "hmph", "keys": hmph},
                       {"name": "hearts", "keys": hearts}, {"name": "hearts2", "keys": hearts2}]}


# ---------------------------------------------------------------- assemble
FIG_BOX = (-200, -340, 210, 40)


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = riverside(defs)
    sh.defs.extend(defs)
    sh.texture("tex_riverside", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, BG_H, resolution=2 / 3)

    sh.image("img_heroStick", hero_stick(), FIG_BOX)
    sh.image("img_heroBurnt", hero_burnt(), FIG_BOX)
    for name, pose in (("girlGaze", "gaze"), ("girlHuffy", "huffy"), ("girlLove", "love")):
        sh.image(f"img_{name}", chars.char("goddess", pose), FIG_BOX)
    for name in ROCKETS:
        sh.image(f"img_{name}Stand", rocket(name), R_BOX)
        x0, y0, x1, y1 = R_BOX
        ax, ay = sh.symbols[f"img_{name}Stand"]["anchor"]
        # Exact bounds: the level tests a dropped rocket's bounds against the middle one's.
        sh.symbols[f"img_{name}Stand"]["bounds"] = [ax + x0, ay + y0, x1 - x0, y1 - y0]
        sh.image(f"img_{name}Fly", rocket_flying(name), (-26, -56, 26, 96))
    sh.image("img_bigStand", big_rocket(), (-16, -BIG_H - 4, BIG_W + 14, 8))
    ax, ay = sh.symbols["img_bigStand"]["anchor"]
    sh.symbols["img_bigStand"]["bounds"] = [ax - 16, ay - BIG_H - 4, BIG_W + 30, BIG_H + 12]
    sh.image("img_bigFly", big_flying(), (-50, -80, 50, 154))
    sh.image("img_spark", spark(), (-14, -14, 14, 14))
    sh.image("img_puff", puff(), (-22, -20, 24, 20))
    sh.image("img_flash", flash(), (-62, -62, 62, 62))
    for i, cols in enumerate(FLOWERS):
        sh.image(f"img_flower{i}", flower(cols, 14 + i * 2, 70, i + 1), (-78, -78, 78, 78))
    sh.image("img_heartBurst", heart_burst(), (-236, -214, 236, 210))
    for i, c in enumerate(("#ffe27a", "#ff8fb8", "#9fdcff", "#ffffff", "#7ed56f")):
        sh.image(f"img_glitter{i}", glitter(c), (-9, -16, 9, 21))
    sh.image("img_heart", heart(0, 0, 16), (-22, -20, 22, 20))
    sh.image("img_hmph", text(0, 0, "哼!", 30, "#e8303c", WHITE, 5), (-28, -30, 30, 10))

    symbols = dict(sh.symbols)
    symbols.update({"mc_man": man_clip(), "mc_girl": girl_clip(), "mc_fireflower": sky_clip(), "mc_bigFF": big_clip()})
    for name in ROCKETS:
        symbols[f"mc_{name}"] = rocket_clip(name)
    symbols["spr_game"] = {"children": [
        {"texture": "tex_riverside", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("mc_fireflower", 0, 0, name="fireflower", touchable=False),
        child("mc_girl", *GIRL, name="girl"),
        child("mc_ff3", *ROCKETS["ff3"], name="ff3"),
        child("mc_ff1", *ROCKETS["ff1"], name="ff1"),
        child("mc_ff2", *ROCKETS["ff2"], name="ff2"),
        child("mc_bigFF", *BIG, name="bigFF"),
        child("mc_man", *HERO, name="man"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def fig(markup, x, y, scale=S):
    return g(markup, transform=f"translate({f(x)} {f(y)}) scale({f(scale)})")


def mini(state):
    """The scene for the page: "start", "drag", "merge", "win" or "lose"."""
    out = ['<use href="#frRiverside"/>']
    out.append(g(flower(FLOWERS[1], 16, 70, 2), transform="translate(430 180) scale(0.8)"))
    out.append(g(flower(FLOWERS[0], 14, 70, 1), transform="translate(90 120) scale(0.6)", extra='opacity="0.7"'))
    girl = {"win": chars.char("goddess", "love"), "lose": chars.char("goddess", "huffy")}.get(state, chars.char("goddess", "gaze"))
    out.append(fig(girl, *GIRL))
    if state in ("start", "drag", "lose"):
        for name in ("ff3", "ff1", "ff2"):
            if state == "lose" and name == "ff1":
                continue
            out.append(g(rocket(name), transform=f"translate({ROCKETS[name][0]} {ROCKETS[name][1]})"))
    if state == "merge":
        out.append(g(circle(200, 200, 200, "url(#frGlow)", None, 0), transform=f"translate({BIG[0] + 30 - 96} {BIG[1] - BIG_H / 2 - 96}) scale(0.48)"))
        out.append(g(big_rocket(), transform=f"translate({BIG[0]} {BIG[1]})"))
        x, y = BIG[0] + 30, BIG[1] - 80
        out.append(circle(x, y, 30, None, RED, 6, 'stroke-dasharray="10 6"') + circle(x, y, 10, RED, OUT, 3))
    if state == "win":
        out.append(g(heart_burst(), transform=f"translate({BURST_AT[0]} {BURST_AT[1]})"))
        for k in range(14):
            out.append(g(glitter(("#ffe27a", "#ff8fb8", "#9fdcff")[k % 3]), transform=f"translate({40 + k * 40} {330 + (k * 37) % 90})"))
    hero = hero_burnt() if state == "lose" else hero_stick()
    out.append(fig(hero, *HERO))
    if state == "drag":
        for name in ("ff1", "ff3"):
            x0, y0 = ROCKETS[name][0], ROCKETS[name][1] - 50
            x1, y1 = ROCKETS["ff2"][0], ROCKETS["ff2"][1] - 60
            out.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2} {y0 - 90} {x1} {y1 - 40}", None, RED, 6, 'stroke-dasharray="12 8"') +
                       circle(x0, y0, 10, RED, OUT, 3))
        x1, y1 = ROCKETS["ff2"][0], ROCKETS["ff2"][1] - 100
        out.append(path(f"M{x1 - 14} {y1 - 14} L{x1} {y1} L{x1 + 14} {y1 - 14}", None, RED, 6))
    if state == "lose":
        out.append(g(rocket_flying("ff1"), transform=f"translate({BEHIND[0] - 42} {BEHIND[1] - 40}) rotate(135)"))
        out.append(g(burst(0, 0, 40, YELLOW, 12, 0.6, OUT, 3), transform=f"translate({BEHIND[0] - 10} {BEHIND[1] + 4})", extra='opacity="0.85"'))
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="0 20 605 730" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="0" y="20" width="605" height="730"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = """
  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --night: #2e2a6e; }
  * { box-sizing: border-box; }
  body { margin: 0; background: #1f2456; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  .page { max-width: 720px; margin: 0 auto; padding: 18px 14px 40px; }
  header { text-align: center; margin-bottom: 14px; color: #fff6e3; }
  .badge { display: inline-block; background: var(--red); color: #fff; border: 3px solid var(--ink); border-radius: 14px;
           padding: 2px 14px; font-weight: bold; letter-spacing: 2px; }
  h1 { margin: 10px 0 2px; font-size: 30px; }
  .task { margin: 0; font-size: 15px; }
  .card { background: var(--cream); border: 4px solid var(--ink); border-radius: 22px; padding: 14px 16px; margin: 16px 0;
          box-shadow: 0 5px 0 rgba(0, 0, 0, .35); }
  h2 { font-size: 20px; margin: 0 0 8px; }
  h2 span { background: var(--sun); border: 3px solid var(--ink); border-radius: 50%; display: inline-block; width: 34px;
            height: 34px; text-align: center; line-height: 28px; margin-right: 8px; }
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: var(--night); }
  .pair { display: flex; gap: 10px; }
  .pair > div { flex: 1; }
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; color: #fff6e3; opacity: .85; }
"""


def page():
    defs = []
    scene = riverside(defs, "P")
    glow = svg.radgrad("frGlow", [(0, "#ffffff", 1), (0.35, "#fff6b0", 0.9), (1, "#ffe066", 0)])
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第24关 烟花雨 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 24 关 · 最后一关</div>
    <h1>烟花雨</h1>
    <p class="task">任务：放出与众不同的烟花，打动女神</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清河边</h2>
    <p>烟花之夜，主角拿着点火的香，想放一支烟花给女神看。地上并排立着<b>三支小烟花</b>：左边红的、中间蓝的、右边绿的。
      小烟花一支一支地放可不行。</p>
    {picture("start", "河边全景：女神、拿着香的主角和地上的三支小烟花")}
  </div>

  <div class="card">
    <h2><span>2</span>把两边的烟花拖到中间</h2>
    <p>按住<b>左边</b>的烟花，拖到<b>中间</b>那支上松手，它会靠在中间那支旁边；再把<b>右边</b>的烟花也拖过去。
      两支都靠上去，三支小烟花就合成一支<b>大烟花</b>。拖到别处松手，烟花会回到原位，可以再试。</p>
    <div class="pair">
      <div>{picture("drag", "把左右两支烟花拖到中间那支上")}</div>
      <div>{picture("merge", "三支合成一支大烟花，闪光过后点它")}</div>
    </div>
    <div class="tip">合成时会闪一下光，<b>等光散了</b>再点大烟花，主角就会去点火。</div>
  </div>

  <div class="card">
    <h2><span>3</span>满天的烟花雨</h2>
    <p>大烟花飞上夜空，炸开成一颗占满天空的<b>爱心</b>，五颜六色的烟花雨纷纷落下，女神看得两眼冒心，爱上了主角。这就通关啦！</p>
    {picture("win", "大烟花在夜空炸开成爱心，女神爱上了主角")}
  </div>

  <div class="card">
    <h2><span>4</span>千万别单独放</h2>
    <div class="pair">
      <div>{picture("lose", "单独点一支小烟花：它飞上天又掉头，炸在主角屁股上")}</div>
      <div><b class="no">点任何一支小烟花</b>（中间那支也一样）：主角点着它，烟花飞上天后掉头俯冲，正好炸在他屁股上，
        主角被炸得一脸黑，女神也生气了。</div>
    </div>
  </div>

  <svg width="0" height="0" style="position:absolute;width:0;height:0;border:0" aria-hidden="true"><defs>{"".join(defs)}{glow}
    <g id="frRiverside">{scene}</g></defs></svg>
  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "24.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
