#!/usr/bin/env python3
"""art/GameSceneSkyWheel: the big wheel of the fairground at dusk, level 21.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/21.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneSkyWheel/gen.py

The scene is drawn in the level's scene coordinates: x from -700 to 1305
(its middle, 302.5, is the screen centre), y from 0 to 795, the top 699
units on screen.  The wheel stands left of the middle on its A-frame; the
hero and the goddess sit in the big gondola at its hub, with the gang's bomb
strapped under it; the two gang members stand at the bottom right, facing
the wheel.

Registration points, as the class reads them: "zhijia" (the rim and the
spokes) and "boxList" at the hub, so both turn about it; each cabin at the
point where it hangs from the rim, so a cabin turned back by the wheel's
angle hangs straight; "man" and "girl" at the hub too (their figures are
drawn offset inside their clips), so turning them back keeps the couple
upright in place; the gang members at their feet, so mirroring turns them
round where they stand.  The level puts its speech bubbles at (x - 300,
y - 350) of a gang member: above the wheel's lower half, clear of the
couple's faces.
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
from sheet import Sheet, child, textfield, write_bundle  # noqa: E402
from svg import (OUT, WHITE, RED, YELLOW, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_H = -700, 1305, 795
GROUND_Y = 640                   # the fairground's paving starts here
HUB = (262, 300)                 # the wheel's axle
R = 190                          # the rim, where the cabins hang
CAB_W, CAB_H = 84, 90            # a cabin below its hanging point
S = 0.8                          # the couple
GS = 0.85                        # the gang
HERO_FEET = (-46, 92)            # the couple's feet inside their clips (hidden by the gondola)
GIRL_FEET = (48, 92)
FFF1 = (606, 684)                # feet of the gang members
FFF2 = (520, 684)
BOMB = (HUB[0], HUB[1] + 140)    # middle of the bomb
COLORS = ["#ff5d6c", "#ff9f43", "#ffd24a", "#7ed56f", "#3fd6c8", "#4aa8ff", "#a98bf5", "#ff7fc8"]


def slot(k, turn=0.0):
    """Where cabin k (0 to 7, clockwise from the top) hangs, relative to the hub, after `turn` degrees."""
    a = math.radians(-90 + 45 * k + turn)
    return (R * math.cos(a), R * math.sin(a))


def shade(c, k):
    c = c.lstrip("#")
    r, gg, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02x%02x%02x" % (int(r * k), int(gg * k), int(b * k))


def mix(c, d, t):
    c, d = c.lstrip("#"), d.lstrip("#")
    a = [int(c[i:i + 2], 16) for i in (0, 2, 4)]
    b = [int(d[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02x%02x%02x" % tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


# ---------------------------------------------------------------- the cast drawn here
CAST = chars.CAST
CAST["gang1"] = dict(CAST["bully"], shirt="#3b3946", stripe="#e8303c", bottom="#2c2c38", hair="#1f1a22")
CAST["gang2"] = dict(CAST["rival"], shirt="#3b3946", stripe="#e8303c", bottom="#2c2c38", hair="#e8e4ff")
BASE = {"gang1": "bully", "gang2": "rival"}

P = chars.POSE
# The couple, in the gondola: only the upper body shows.
P["scared"] = dict(lh=(-14, -160), rh=(16, -158), lf=(-14, 0), rf=(14, 0), face="surprised", extras=["sweat"])
P["scared2"] = dict(lh=(-14, -156), rh=(16, -154), lf=(-14, 0), rf=(14, 0), face="surprised", tilt=-3, extras=["sweat"])
P["cheer"] = dict(lh=(-66, -236), rh=(66, -236), lf=(-18, 0), rf=(18, 0), face="happy", extras=["sparkle", "hearts"])
P["cheer2"] = dict(lh=(-58, -250), rh=(70, -226), lf=(-18, 0), rf=(18, 0), face="love", tilt=4, extras=["hearts"])
P["sooty"] = dict(lh=(-50, -100), rh=(50, -100), lf=(-14, 0), rf=(14, 0), face="die", extras=["soot", "frizz", "smoke"])
P["sooty2"] = dict(lh=(-50, -104), rh=(50, -98), lf=(-14, 0), rf=(14, 0), face="die", tilt=-5,
                   extras=["soot", "frizz", "smoke2", "stars"])
# The gang: hands on hips, glaring; the same outline laughing.
P["glare"] = dict(lh=(-50, -100), rh=(50, -100), lf=(-22, 0), rf=(22, 0), face="angry", extras=["band"])
P["glare2"] = dict(lh=(-50, -100), rh=(50, -100), lf=(-22, 0), rf=(22, 0), face="angry", extras=["band", "anger"])
P["laugh"] = dict(lh=(-50, -100), rh=(50, -100), lf=(-22, 0), rf=(22, 0), face="happy", extras=["band", "tearjoy"])

_kit_hair, _kit_face, _kit_extras = chars._hair_front, chars._face, chars._extras
MINE = {"soot", "frizz", "smoke", "smoke2", "band", "tearjoy"}


def _hair_front(who, c):
    return _kit_hair(BASE.get(who, who), c)


def _face(who, kind):
    return _kit_face(BASE.get(who, who), kind)


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "soot":
            out.append(circle(hx, hy, chars.HR - 2, "#2a2226", None, 0, 'opacity="0.42"') +
                       ellipse(hx - 20, hy + 6, 14, 10, "#1a1416", None, 0, 'opacity="0.35"') +
                       ellipse(hx + 26, hy - 16, 12, 8, "#1a1416", None, 0, 'opacity="0.35"') +
                       ellipse(0, -118, 30, 26, "#1a1416", None, 0, 'opacity="0.35"'))
        elif e == "frizz":
            for k in range(9):
                a = math.radians(-170 + k * 20)
                x0, y0 = hx + 44 * math.cos(a), hy + 44 * math.sin(a)
                x1, y1 = hx + 70 * math.cos(a), hy + 70 * math.sin(a)
                out.append(path(f"M{f(x0)} {f(y0)} L{f((x0 + x1) / 2 + 6)} {f((y0 + y1) / 2)} L{f(x1)} {f(y1)}", None, "#2a2226", 6))
        elif e in ("smoke", "smoke2"):
            dy = -10 if e == "smoke2" else 0
            for dx, yy, r in ((-30, -80, 16), (4, -96, 20), (36, -84, 14)):
                out.append(circle(hx + dx, hy + yy + dy, r, "#8a8490", OUT, 2.5, 'opacity="0.85"'))
        elif e == "band":
            out.append(path(f"M{hx - 50} {hy - 22} Q{hx} {hy - 34} {hx + 50} {hy - 22} L{hx + 50} {hy - 10} "
                            f"Q{hx} {hy - 22} {hx - 50} {hy - 10} Z", "#e8303c", OUT, 3))
            out.append(path(f"M{hx + 48} {hy - 18} l16 -6 l-4 14 Z", "#e8303c", OUT, 2.5))
            # a broken heart on the band
            out.append(heart(hx + 2, hy - 24, 10, WHITE, OUT, 2) + path(f"M{hx + 2} {hy - 34} l-3 6 l5 4 l-3 6", None, "#e8303c", 2.5))
        elif e == "tearjoy":
            for side in (-1, 1):
                x = hx + side * 30 + 4
                out.append(path(f"M{x} {hy - 2} q{side * 8} 10 {side * 4} 18 q{-side * 8} -4 {-side * 4} -18", "#9fe0ff", OUT, 2))
    return "".join(out)


chars._hair_front, chars._face, chars._extras = _hair_front, _face, _extras


def fig(who, pose, scale, mirror=False):
    """A figure of the kit at `scale`, feet at (0, 0); mirrored faces left."""
    sx = -scale if mirror else scale
    return g(chars.char(who, pose), transform=f"scale({f(sx)} {f(scale)})")


# ---------------------------------------------------------------- the backdrop
def fairground(defs):
    rnd = random.Random(21)
    out = []
    defs.append(svg.lingrad("swSky", [(0, "#3b2f6e"), (0.45, "#8d5aa8"), (0.8, "#f08aa0"), (1, "#ffc49a")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{BG_H}" fill="url(#swSky)"/>')
    for _ in range(70):
        x, y = rnd.uniform(BG_L + 10, BG_R - 10), rnd.uniform(8, 300)
        out.append(star(x, y, rnd.uniform(2.5, 5), "#fff6c8", None, 0, 4, 0.4))
    out.append(circle(980, 110, 40, "#fff3c0", OUT, 3) + circle(996, 100, 34, "#b07fc0", None, 0, 'opacity="0.0"'))
    out.append(circle(966, 98, 7, "#f0e0a0", None, 0) + circle(990, 124, 5, "#f0e0a0", None, 0))
    for cx, cy, s in ((-520, 150, 30), (-160, 90, 24), (700, 70, 28), (1180, 200, 24)):
        out.append(cloud(cx, cy, s, "#c9a6d8", OUT, 2.5))
    # far hills and the city lights
    out.append(path(f"M{BG_L} 560 C-400 500 -200 520 0 548 C200 500 500 520 700 540 C900 500 1100 510 {BG_R} 530 "
                    f"L{BG_R} {GROUND_Y} L{BG_L} {GROUND_Y} Z", "#5b4a86", OUT, 3))
    for _ in range(60):
        x, y = rnd.uniform(BG_L, BG_R), rnd.uniform(560, 630)
        out.append(rect(x, y, 4, 4, 1, rnd.choice(["#ffe27a", "#ffd0a0", "#fff6c8"]), None, 0))
    # a roller coaster on the left
    pts = " ".join(f"{f(x)},{f(470 - 120 * math.sin((x + 660) / 90) ** 2)}" for x in range(-660, -180, 10))
    out.append(f'<polyline points="{pts}" fill="none" stroke="{OUT}" stroke-width="9" stroke-linejoin="round"/>')
    out.append(f'<polyline points="{pts}" fill="none" stroke="#ff8a5c" stroke-width="4" stroke-linejoin="round"/>')
    for x in range(-650, -180, 40):
        top = 470 - 120 * math.sin((x + 660) / 90) ** 2
        out.append(line(x, top + 4, x, GROUND_Y, "#6d5a8e", 5))
    out.append(rect(-520, 360, 40, 24, 6, "#ffd24a", OUT, 3) + rect(-478, 366, 36, 20, 6, "#4aa8ff", OUT, 3))
    # a carousel tent on the right
    cx = 860
    out.append(rect(cx - 130, 470, 260, 170, 0, "#ffe7b0", OUT, 3.5))
    for k in range(-3, 4):
        out.append(line(cx + k * 40, 470, cx + k * 40, 640, "#f0c070", 5))
    out.append(path(f"M{cx - 160} 476 L{cx} 370 L{cx + 160} 476 Z", "#ff5d6c", OUT, 4))
    for k in range(8):
        x0 = cx - 160 + k * 40
        out.append(path(f"M{x0} 476 Q{x0 + 20} 500 {x0 + 40} 476", "#ff5d6c" if k % 2 else WHITE, OUT, 3))
    out.append(line(cx, 370, cx, 340, OUT, 4) + path(f"M{cx} 340 l26 8 l-26 8 Z", YELLOW, OUT, 3))
    for k, x in enumerate((cx - 80, cx, cx + 80)):
        out.append(horse(x, 590 - (k % 2) * 16))
    # bunting across the back
    for x0, x1, y0 in ((-690, -200, 500), (560, 1300, 430)):
        n = int((x1 - x0) / 36)
        out.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2} {y0 + 40} {x1} {y0}", None, OUT, 2.5))
        for k in range(n):
            t = (k + 0.5) / n
            x = x0 + (x1 - x0) * t
            y = y0 + 80 * t * (1 - t)
            out.append(path(f"M{f(x - 10)} {f(y)} L{f(x + 10)} {f(y)} L{f(x)} {f(y + 20)} Z", COLORS[k % 8], OUT, 2))
    # the paving and the wheel's platform
    out.append(rect(BG_L, GROUND_Y, BG_R - BG_L, BG_H - GROUND_Y, 0, "#c9a27a", OUT, 3))
    for y in range(GROUND_Y + 24, BG_H, 28):
        out.append(line(BG_L, y, BG_R, y, "#b08a66", 2))
    for k, y in enumerate(range(GROUND_Y, BG_H, 28)):
        for x in range(BG_L + (30 if k % 2 else 0), BG_R, 60):
            out.append(line(x, y, x, y + 28, "#b08a66", 2))
    # the A-frame, behind the wheel
    hx, hy = HUB
    for dx in (-150, 150):
        out.append(path(f"M{hx - 10} {hy} L{hx + dx - 18} 630 L{hx + dx + 18} 630 L{hx + 10} {hy} Z", "#8a93b0", OUT, 4))
        out.append(line(hx + dx * 0.3, hy + 105, hx + dx * 0.7, hy + 230, "#6c7594", 5))
    out.append(line(hx - 104, hy + 230, hx + 104, hy + 230, "#6c7594", 6))
    out.append(rect(hx - 200, 618, 400, 30, 6, "#8d6bd8", OUT, 4) + rect(hx - 190, 624, 380, 6, 3, "#b9a0ff", None, 0))
    out.append(rect(hx - 240, 600, 56, 48, 6, "#ffe7b0", OUT, 3) + rect(hx - 232, 608, 40, 20, 4, "#9fdcff", OUT, 2.5) +
               path(f"M{hx - 246} 604 L{hx - 212} 584 L{hx - 178} 604 Z", "#ff5d6c", OUT, 3))
    out.append(text(hx - 212, 644, "售票", 12, OUT, OUT, 0))
    # lamps
    for x in (-380, 1060):
        out.append(rect(x - 5, 440, 10, 200, 4, "#5a6b80", OUT, 3) + circle(x, 432, 16, "#fff2a8", OUT, 3) +
                   circle(x, 432, 30, "#fff2a8", None, 0, 'opacity="0.25"'))
    return "".join(out)


def horse(x, y):
    return (line(x, y - 120, x, y + 40, "#d9b26a", 5) +
            ellipse(x, y, 34, 18, WHITE, OUT, 3) + path(f"M{x + 24} {y - 6} l18 -26 l14 6 l-10 24 Z", WHITE, OUT, 3) +
            line(x - 20, y + 12, x - 26, y + 36, OUT, 4) + line(x + 18, y + 12, x + 24, y + 36, OUT, 4) +
            path(f"M{x - 34} {y - 2} q-14 6 -10 22", None, "#ff8fb8", 5))


# ---------------------------------------------------------------- the wheel
def wheel_frame():
    """The rim, the spokes and the hub, centred on the axle."""
    out = []
    for k in range(8):
        a = math.radians(-90 + 45 * k)
        b = math.radians(-90 + 45 * k + 22.5)
        x, y = R * math.cos(a), R * math.sin(a)
        out.append(line(0, 0, x, y, OUT, 11) + line(0, 0, x, y, "#e4e8f5", 5))
        out.append(line(0.55 * R * math.cos(a), 0.55 * R * math.sin(a), 0.55 * R * math.cos(b + math.radians(22.5)),
                        0.55 * R * math.sin(b + math.radians(22.5)), "#b8bfd8", 4))
    out.append(circle(0, 0, R, "none", OUT, 14) + circle(0, 0, R, "none", "#ff8fb8", 7))
    out.append(circle(0, 0, R - 18, "none", OUT, 8) + circle(0, 0, R - 18, "none", "#e4e8f5", 3))
    for k in range(32):
        a = math.radians(k * 360 / 32 + 5.6)
        out.append(circle((R - 9) * math.cos(a), (R - 9) * math.sin(a), 4, "#fff2a8", OUT, 1.5))
    for k in range(8):
        a = math.radians(-90 + 45 * k)
        out.append(circle(R * math.cos(a), R * math.sin(a), 8, "#8a93b0", OUT, 3))
    out.append(circle(0, 0, 30, "#8d6bd8", OUT, 4) + circle(0, 0, 14, "#ffd24a", OUT, 3) + heart(0, 1, 7, RED, OUT, 2))
    return "".join(out)


def cabin(n, lit):
    """Cabin n hanging from (0, 0): dim in its colour, or lit up and glowing."""
    c = COLORS[n - 1]
    body = c if lit else mix(shade(c, 0.55), "#3a3350", 0.35)
    roof = shade(c, 0.8) if lit else mix(shade(c, 0.4), "#2a2440", 0.35)
    glass = "#fff6b0" if lit else "#2f3656"
    w, h = CAB_W, CAB_H
    out = []
    if lit:
        out.append(circle(0, 50, 62, "#fff6b0", None, 0, 'opacity="0.35"') + circle(0, 50, 50, c, None, 0, 'opacity="0.35"'))
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            out.append(line(54 * math.cos(a), 50 + 54 * math.sin(a), 66 * math.cos(a), 50 + 66 * math.sin(a), "#fff6b0", 5))
    out.append(line(0, 0, 0, 14, OUT, 6) + circle(0, 0, 6, "#8a93b0", OUT, 3))
    out.append(path(f"M{-w / 2 + 10} 24 Q0 6 {w / 2 - 10} 24 Z", roof, OUT, 3.5))
    out.append(rect(-w / 2, 22, w, h - 22, 16, body, OUT, 4))
    out.append(rect(-w / 2 + 9, 32, w - 18, 30, 8, glass, OUT, 3))
    out.append(line(0, 32, 0, 62, OUT, 3))
    if lit:
        out.append(path(f"M{-w / 2 + 14} 38 L{-w / 2 + 24} 38", None, WHITE, 4))
    out.append(circle(0, 76, 11, WHITE if lit else "#d8d4e8", OUT, 2.5))
    out.append(text(0, 81, str(n), 15, OUT, OUT, 0))
    return "".join(out)


def gondola_back():
    """The back of the couple's gondola at the hub, behind them."""
    return (rect(-120, -40, 240, 70, 24, "#c9b8ff", OUT, 4) + line(-90, -40, -90, -120, OUT, 5) +
            line(90, -40, 90, -120, OUT, 5) + path("M-100 -120 Q0 -168 100 -120", None, OUT, 6) +
            path("M-100 -120 Q0 -168 100 -120", None, "#ff8fb8", 3))


def gondola_front():
    """The front of the gondola: a big heart-trimmed tub that hides the couple's legs."""
    return (path("M-126 10 Q-130 96 -60 104 L60 104 Q130 96 126 10 Z", "#ff8fb8", OUT, 4.5) +
            rect(-134, 0, 268, 22, 11, "#ff5d9c", OUT, 4) +
            path("M-110 40 Q0 56 110 40", None, WHITE, 4, 'opacity="0.6"') +
            heart(0, 66, 20, "#ff4f7b", OUT, 3) + heart(-74, 62, 10, WHITE, OUT, 2) + heart(74, 62, 10, WHITE, OUT, 2))


def bomb():
    """The gang's bomb, strapped under the gondola; the countdown shows on its panel."""
    return (line(-80, -48, -40, -20, "#e8303c", 4) + line(80, -48, 40, -20, "#4aa8ff", 4) +
            ellipse(0, 8, 62, 40, "#2b2733", OUT, 4) + ellipse(-24, -8, 16, 8, "#5a5566", None, 0) +
            rect(-38, -14, 76, 36, 6, "#101018", OUT, 3) + rect(-34, -10, 68, 28, 4, "#2a0e10", None, 0) +
            path("M40 -26 Q60 -56 84 -50", None, OUT, 4) + burst(88, -52, 10, "#ffd24a", 8, 0.5, OUT, 2) +
            rect(-66, -6, 20, 32, 4, "#c23b3b", OUT, 3) + rect(46, -6, 20, 32, 4, "#c23b3b", OUT, 3) +
            text(0, 40, "TNT", 12, "#ffd24a", OUT, 0))


# ---------------------------------------------------------------- clips
def key(img, frame, x=0, y=0, **kw):
    k = {"frame": frame, "child": {"symbol": img}, "x": x, "y": y}
    k.update(kw)
    return k


def couple_clip(who):
    """The hero or the goddess in the gondola, drawn about the hub."""
    fx, fy = HERO_FEET if who == "hero" else GIRL_FEET
    p = f"img_{who}_"
    body = []
    for k in range(0, 40, 4):          # normal: trembling
        body.append(key(p + ("scared" if k % 8 == 0 else "scared2"), k, fx + (1.5 if k % 8 else -1.5), fy))
    for k in range(40, 64, 6):         # happy: bouncing cheers
        body.append(key(p + ("cheer" if (k // 6) % 2 == 0 else "cheer2"), k, fx, fy - (8 if (k // 6) % 2 else 0)))
    body.append({"frame": 63})
    for k in range(64, 100, 9):        # yun: sooty and dazed, swaying
        body.append(key(p + ("sooty" if (k // 9) % 2 == 0 else "sooty2"), k, fx + (-2 if (k // 9) % 2 else 2), fy))
    body.append({"frame": 99})
    return {"labels": {"normal": 0, "happy": 40, "yun": 64}, "frameCount": 100,
            "layers": [{"name": "body", "keys": body}]}


def gang_clip(who):
    img = f"img_{who}_"
    keys = [key(img + "glare", 0), key(img + "glare2", 30), {"frame": 59}]
    return {"labels": {"normal": 0}, "frameCount": 60, "layers": [{"name": "body", "keys": keys}]}


def haha_clip():
    """Both gang members doubled up laughing where they stand, with the laugh written large."""
    layers = []
    for name, who, (x, y) in (("g2", "gang2", FFF2), ("g1", "gang1", FFF1)):
        keys = []
        for k in range(0, 24, 3):
            keys.append(key(f"img_{who}_laugh", k, x + (2 if k % 6 else -2), y + (-4 if k % 6 else 0)))
        keys.append({"frame": 23})
        layers.append({"name": name, "keys": keys})
    word = [{"frame": 0, "child": {"symbol": "img_haha"}, "x": FFF2[0] - 10, "y": 420, "scale": 0.9, "rotation": -6,
             "tween": "easeInOutSine"},
            {"frame": 12, "scale": 1.08, "rotation": 4, "tween": "easeInOutSine"},
            {"frame": 23, "scale": 0.9, "rotation": -6}]
    layers.append({"name": "word", "keys": word})
    return {"labels": {"normal": 0}, "frameCount": 24, "layers": layers}


def cabin_clip(n):
    return {"loop": False, "labels": {"normal": 0, f"c{n}": 1}, "frameCount": 2,
            "layers": [{"name": "cabin", "keys": [key("img_cabin%d" % n, 0), key("img_cabin%dLit" % n, 1)]}]}


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2400)
    bg_defs = []
    bg = fairground(bg_defs)
    sh.defs.extend(bg_defs)
    sh.texture("tex_fair", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, BG_H, resolution=2 / 3)

    for who in ("hero", "goddess"):
        for pose in ("scared", "scared2", "cheer", "cheer2", "sooty", "sooty2"):
            sh.image(f"img_{who}_{pose}", fig(who, pose, S), (-100, -270, 100, 10))
    for who in ("gang1", "gang2"):
        for pose in ("glare", "glare2", "laugh"):
            scale = GS * (1.03 if pose == "laugh" else 1)
            sh.image(f"img_{who}_{pose}", fig(who, pose, scale, mirror=True), (-110, -290, 110, 12))
    for n in range(1, 9):
        sh.image(f"img_cabin{n}", cabin(n, False), (-46, -8, 46, 94))
        sh.image(f"img_cabin{n}Lit", cabin(n, True), (-70, -20, 70, 120))
    sh.image("img_zhijia", wheel_frame(), (-R - 12, -R - 12, R + 12, R + 12))
    sh.image("img_gondolaBack", gondola_back(), (-124, -174, 124, 34))
    sh.image("img_gondolaFront", gondola_front(), (-138, -4, 138, 108))
    sh.image("img_zhadan", bomb(), (-84, -64, 100, 52))
    sh.image("img_haha", text(0, 0, "哈哈哈哈！", 40, "#ffd24a", OUT, 7, extra='font-style="italic"'), (-110, -40, 110, 12))

    symbols = dict(sh.symbols)
    hx, hy = HUB
    wheel = []
    for n in range(1, 9):
        x, y = slot(n - 1)
        symbols[f"mc_cabin{n}"] = cabin_clip(n)
        wheel.append(child(f"mc_cabin{n}", x, y, name=f"b{n}"))
    symbols["mc_man"] = couple_clip("hero")
    symbols["mc_girl"] = couple_clip("goddess")
    wheel += [child("mc_girl", 0, 0, name="girl", touchable=False), child("mc_man", 0, 0, name="man", touchable=False)]
    symbols["spr_boxList"] = {"children": wheel}
    symbols["mc_fff1"] = gang_clip("gang1")
    symbols["mc_fff2"] = gang_clip("gang2")
    symbols["mc_haha"] = haha_clip()
    bx, by = BOMB
    symbols["spr_game"] = {"children": [
        {"texture": "tex_fair", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("img_zhijia", hx, hy, name="zhijia", touchable=False),
        child("img_gondolaBack", hx, hy, touchable=False),
        child("spr_boxList", hx, hy, name="boxList"),
        child("img_gondolaFront", hx, hy, touchable=False),
        child("img_zhadan", bx, by, name="zhadan", touchable=False),
        textfield("timeLabel", bx - 34, by - 10, 68, 28, 24, "60", "#ff4a3a", "center", "center", True),
        child("mc_fff2", *FFF2, name="fff2", touchable=False),
        child("mc_fff1", *FFF1, name="fff1", touchable=False),
        child("mc_haha", 0, 0, name="haha", touchable=False),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def place(markup, x, y):
    return g(markup, transform=f"translate({f(x)} {f(y)})")


def mini(state):
    """The scene for the page: "start", "show", "tap", "win" or "boom"."""
    hx, hy = HUB
    turn = 45 if state == "tap" else (70 if state == "win" else 0)
    out = ['<use href="#swFair"/>']
    out.append(place(g(wheel_frame(), transform=f"rotate({turn})"), hx, hy))
    out.append(place(gondola_back(), hx, hy))
    lit = {"show": {3}, "tap": {6}, "win": set(range(1, 9))}.get(state, set())
    for n in range(1, 9):
        x, y = slot(n - 1, turn)
        out.append(place(cabin(n, n in lit), hx + x, hy + y))
    pose = {"win": "cheer", "boom": "sooty"}.get(state, "scared")
    for who, (fx, fy) in (("goddess", GIRL_FEET), ("hero", HERO_FEET)):
        out.append(place(fig(who, pose, S), hx + fx, hy + fy))
    out.append(place(gondola_front(), hx, hy))
    if state != "boom":
        out.append(g(place(bomb(), *BOMB), extra='opacity="0.25"' if state == "win" else ""))
        out.append(text(BOMB[0], BOMB[1] + 10, "60" if state != "tap" else "47", 24, "#ff4a3a", OUT, 0))
    gx = 60 if state == "win" else 0
    for who, (x, y) in (("gang2", FFF2), ("gang1", FFF1)):
        pose = "laugh" if state == "boom" else "glare"
        out.append(place(fig(who, pose, GS, mirror=state != "win"), x + gx, y))
    if state == "boom":
        out.append(place(text(0, 0, "哈哈哈哈！", 40, "#ffd24a", OUT, 7), FFF2[0] - 10, 420))
        out.append(place(burst(0, 0, 70, "#ff9f43", 14, 0.6, OUT, 4) + burst(0, 0, 44, "#ffd24a", 12, 0.6, OUT, 3),
                         *BOMB))
    if state == "tap":
        x, y = slot(5, turn)
        px, py = hx + x + 10, hy + y + 60
        out.append(circle(px, py, 22, "none", RED, 6) + path(f"M{px + 20} {py + 20} l30 30", None, RED, 8))
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="0 40 605 660" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="0" y="40" width="605" height="660"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


def swatches():
    """The eight cabins in a row, as a key to their colours and numbers."""
    body = "".join(place(cabin(n, True), 70 + (n - 1) * 140, 30) for n in range(1, 9))
    return f'<svg viewBox="0 0 1130 170" role="img" aria-label="八个车厢亮灯时的颜色和号码">{body}</svg>'


PAGE_STYLE = raiders.STYLE + """  :root { --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; }
  body { margin: 0; background: #e8d4ff; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  svg { width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: #8d5aa8; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第21关 摩天轮 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 21 关</div>
    <h1>摩天轮</h1>
    <p class="task">任务：记住正确的顺序，拆掉单身团的炸弹游戏</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清摩天轮</h2>
    <p>主角和女神坐在摩天轮中间的大吊篮里，下面绑着一颗<b>倒计时 60 秒</b>的炸弹。
      右下角的两个单身团成员宣布：生存游戏开始！摩天轮上一共有 <b>8 个车厢</b>，每个都有自己的颜色和号码。</p>
    {picture("start", "摩天轮全景：中间的吊篮里坐着主角和女神，下面绑着炸弹，右下角站着两个单身团成员")}
    {swatches()}
  </div>

  <div class="card">
    <h2><span>2</span>记住亮灯的顺序</h2>
    <p>单身团说完话以后，车厢会<b>一个接一个</b>亮起来，每秒一个，一共 8 个，每次的顺序都不一样。
      这时候点车厢没有用，专心看，最好拿纸笔把颜色或号码按顺序记下来。
      8 个都亮过以后，倒计时才开始走。</p>
    {picture("show", "车厢一个接一个亮灯")}
  </div>

  <div class="card">
    <h2><span>3</span>按顺序点回去</h2>
    <p>按刚才亮灯的顺序，<b>一个一个点车厢</b>。每点对一个，摩天轮就转一格（45 度），转动的 2 秒里点什么都不算，
      等它停稳再点下一个。车厢跟着轮子转了位置，认准<b>颜色和号码</b>，别认位置！</p>
    <div class="pair">
      <div>{picture("tap", "点对一个车厢，摩天轮转一格")}</div>
      <div>{picture("win", "8 个全部点对：摩天轮亮起彩灯转起来，单身团气呼呼地走了")}</div>
    </div>
    <div class="tip">8 个全部点对，炸弹熄火，整个摩天轮亮起彩灯转起来，单身团只好气呼呼地走人。</div>
  </div>

  <div class="card">
    <h2><span>4</span>这样会爆炸</h2>
    {picture("boom", "点错车厢或者倒计时到 0：炸弹爆炸，两人被炸得灰头土脸，单身团哈哈大笑")}
    <p><b class="no">点错车厢</b>（包括再点一次已经点对的车厢），或者<b class="no">倒计时走到 0</b>，
      炸弹就会爆炸，两人被炸得灰头土脸，单身团在一旁笑得前仰后合。</p>
  </div>

  <svg width="0" height="0" style="position:absolute;width:0;height:0;border:0" aria-hidden="true"><defs>{svg.lingrad("swSky", [(0, "#3b2f6e"), (0.45, "#8d5aa8"), (0.8, "#f08aa0"), (1, "#ffc49a")])}
    <g id="swFair">{fairground([])}</g></defs></svg>
  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "21.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
