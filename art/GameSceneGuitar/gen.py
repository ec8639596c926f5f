#!/usr/bin/env python3
"""art/GameSceneGuitar: the street corner of the guitar level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/13.html, whose pictures come from the same
drawing.  Run it after changing the drawing:  python3 art/GameSceneGuitar/gen.py

The scene is drawn in the level's scene coordinates: x from -700 to 1305
(its middle, 302.5, is the screen centre), y from 0 to 795, the top 710
units on screen.  A brick wall with shops runs across the back, the cat
poster hangs on it; the busker stands at the left beside his speaker, the
hero with his guitar in the middle and the goddess at the right.

Registration points, as the class reads them: the busker and the kid at
their feet, the goddess at the top left of her figure, the hero so that the
flying hero and the palm of the slap land on him (his feet lie at MAN_FEET
of his clip), the poster and the guitar at their top left.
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
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, ORANGE, BLUE, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_H = -700, 1305, 795
WALL_BASE = 445                  # where the wall meets the pavement
KERB_Y = 742
S = 0.8                          # the cast's scale in the scene

HERO = (385, 548)                # feet of the hero
MAN_FEET = (164, 205)            # ... inside his clip
GIRL = (532, 552)                # feet of the goddess
GIRL_FEET = (60, 215)            # ... inside her clip (its origin: her top left)
BUSKER = (105, 548)
BOY = (150, 690)                 # where the kid walks to
POSTER = (140, 68)               # top left of the poster
POSTER_W, POSTER_H = 232, 268
JITA = (165, 186)                # top left of the rock cat's guitar
JITA_W, JITA_H = 184, 134        # its probe lies at its middle
MAI = (117, 268)                 # top left of the microphone
MAI_W, MAI_H = 30, 72
COLOR_X = -66                    # where the class puts the celebration

# ---------------------------------------------------------------- poses drawn here
P = chars.POSE
# The hero with his guitar: the left hand strums, the right one frets the neck.
P["gtr"] = dict(lh=(6, -95), rh=(84, -140), lf=(-16, 0), rf=(16, 0), face="normal")
P["gtrUp"] = dict(lh=(2, -106), rh=(84, -140), lf=(-16, 0), rf=(16, 0), face="happy")
P["gtrBad1"] = dict(lh=(2, -108), rh=(84, -140), lf=(-20, 0), rf=(18, -4), face="happy", tilt=-5)
P["gtrBad2"] = dict(lh=(10, -84), rh=(84, -140), lf=(-16, 0), rf=(22, 0), face="surprised", tilt=4, extras=["sweat"])
P["gtrCry"] = dict(lh=(6, -95), rh=(84, -140), lf=(-14, 0), rf=(14, 0), face="cry", extras=["tears"])
P["rock1"] = dict(lh=(6, -100), rh=(84, -146), lf=(-30, 0), rf=(30, 0), face="determined", tilt=-8)
P["rock2"] = dict(lh=(14, -84), rh=(84, -150), lf=(-34, -6), rf=(30, -20), face="happy", tilt=-14, lift=24, extras=["sparkle"])
# The goddess.
P["clasp"] = dict(lh=(-10, -130), rh=(10, -130), lf=(-12, 0), rf=(12, 0), face="look")
P["hips"] = dict(lh=(-40, -96), rh=(40, -96), lf=(-20, 0), rf=(20, 0), face="angry")
# The busker.
P["clap1"] = dict(lh=(-10, -150), rh=(28, -150), lf=(-16, 0), rf=(16, 0), face="happy")
P["clap2"] = dict(lh=(-30, -158), rh=(44, -162), lf=(-16, 0), rf=(20, -4), face="happy", tilt=4)
P["ears"] = dict(lh=(-48, -200), rh=(58, -200), lf=(-18, 0), rf=(18, 0), face="cry")
P["laugh"] = dict(lh=(-20, -120), rh=(80, -150), lf=(-18, 0), rf=(18, 0), face="happy", tilt=-6)
P["laugh2"] = dict(lh=(-20, -112), rh=(80, -160), lf=(-18, 0), rf=(18, 0), face="happy", tilt=6)
P["raise"] = dict(lh=(-38, -92), rh=(30, -262), lf=(-16, 0), rf=(16, 0), face="determined")
P["sing"] = dict(lh=(-60, -170), rh=(22, -190), lf=(-16, 0), rf=(16, 0), face="happy", tilt=-4)
P["sing2"] = dict(lh=(-66, -196), rh=(22, -186), lf=(-16, 0), rf=(18, -4), face="happy", tilt=4)
P["stomp"] = dict(lh=(-50, -110), rh=(52, -112), lf=(-30, 0), rf=(32, -6), face="angry", extras=["anger"], tilt=6)
P["slap"] = dict(lh=(-40, -100), rh=(84, -214), lf=(-26, 0), rf=(28, 0), face="angry", extras=["anger"], tilt=10)
# The kid.
P["pocket"] = dict(lh=(-36, -88), rh=(30, -74), lf=(-15, 0), rf=(15, 0), face="normal")
P["toss"] = dict(lh=(-36, -92), rh=(70, -176), lf=(-18, 0), rf=(18, 0), face="determined")
P["point"] = dict(lh=(-30, -120), rh=(76, -150), lf=(-16, 0), rf=(16, 0), face="happy")
P["huff"] = dict(lh=(-16, -118), rh=(16, -118), lf=(-15, 0), rf=(15, 0), face="angry")

CREAM = "#fff6e3"
BRICK = "#c8674a"
BRICK_L = "#d9805f"
PAVE = "#efe3c8"
PAVE_LINE = "#d8c8a4"
ASPHALT = "#7d8494"


# ---------------------------------------------------------------- props
def acoustic(broken=False):
    """The hero's old guitar, body at the origin, neck along +x."""
    out = [path("M-40 0 C-40 -30 -16 -38 4 -30 C18 -26 26 -30 40 -28 C62 -26 66 -10 66 0 C66 10 62 26 40 28 "
                "C26 30 18 26 4 30 C-16 38 -40 30 -40 0 Z", "#d9924a", OUT, 4),
           path("M-32 0 C-32 -22 -14 -28 2 -22", None, "#f2b774", 4),
           circle(28, 0, 11, "#5a3424", OUT, 3),
           rect(-26, -10, 8, 20, 2, "#7a4a2e", OUT, 2.5),
           rect(62, -6, 92, 12, 2, "#8a5a34", OUT, 3.5)]
    for k in range(6):
        out.append(line(70 + k * 14, -6, 70 + k * 14, 6, "#e8d8b8", 1.5))
    out.append(path("M152 -9 L184 -12 L186 12 L152 9 Z", "#6b3f26", OUT, 3.5))
    for k in range(3):
        out.append(circle(160 + k * 9, -13, 3, "#e8d8b8", OUT, 1.5) + circle(160 + k * 9, 13, 3, "#e8d8b8", OUT, 1.5))
    strings = "".join(line(-22, -4 + k * 2.6, 154, -4 + k * 2.6, "#f4efe2", 1) for k in range(4))
    if broken:
        strings = (line(-22, -4, 154, -4, "#f4efe2", 1) + path("M154 2 q-20 14 -40 8", None, "#f4efe2", 1.2) +
                   path("M-22 5 q16 12 30 10", None, "#f4efe2", 1.2))
    out.append(strings)
    out.append(path("M-6 18 l10 -6 l-4 10 l10 -4", None, "#8a4a26", 2))  # a scratch
    return "".join(out)


def electric():
    """The rock cat's red guitar, body at the origin, neck along +x."""
    out = [path("M-44 4 C-48 -24 -30 -40 -8 -34 L6 -30 C18 -44 36 -50 46 -40 C40 -30 38 -20 46 -14 L52 -10 "
                "L52 10 C40 14 40 30 48 40 C30 44 14 36 4 28 C-20 40 -42 30 -44 4 Z", "#e8303c", OUT, 4),
           path("M-36 2 C-38 -18 -26 -30 -10 -26", None, "#ff7a7f", 4),
           path("M-20 -14 L-4 -14 L-12 -2 L4 -2 L-22 20 L-14 4 L-28 4 Z", YELLOW, OUT, 2),
           rect(10, -10, 9, 20, 2, "#2f2f3a", OUT, 2), rect(26, -10, 9, 20, 2, "#2f2f3a", OUT, 2),
           circle(-4, 22, 4, "#ffe27a", OUT, 1.5), circle(8, 26, 4, "#ffe27a", OUT, 1.5),
           rect(50, -6, 86, 12, 2, "#3a2a24", OUT, 3.5)]
    for k in range(6):
        out.append(line(58 + k * 13, -6, 58 + k * 13, 6, "#c9c9d6", 1.5))
    out.append(path("M134 -8 L160 -18 L166 -8 L160 10 L134 8 Z", "#e8303c", OUT, 3.5))
    out.append("".join(line(-30, -4 + k * 2.6, 136, -4 + k * 2.6, "#f4f4fa", 1) for k in range(4)))
    return "".join(out)


GTR_AT, GTR_ROT = (-20, -80), -30            # the old guitar on the hero's body (kit units)
JITA_AT, JITA_ROT = (48, 86), -33            # the red guitar inside its image


def held_acoustic(broken=False):
    return g(acoustic(broken), transform=f"translate({GTR_AT[0]} {GTR_AT[1]}) rotate({GTR_ROT}) scale(0.92)")


def held_electric():
    return g(electric(), transform=f"translate({GTR_AT[0] - 4} {GTR_AT[1] + 4}) rotate({GTR_ROT}) scale(0.95)")


def hands(who, pose, both=True):
    """The hands (and the strumming forearm) drawn again over what they hold."""
    c = chars.CAST[who]
    p = P[pose]
    lift = p.get("lift", 0)
    sh = 26 * c.get("wide", 1.0)
    out = []
    hx, hy = p["lh"]
    hy -= lift
    out.append(limb(-sh + (hx + sh) * 0.45, -138 - lift + (hy + 138 + lift) * 0.45, hx, hy, SKIN, 13))
    out.append(circle(hx, hy, 9, SKIN, OUT, 3.5))
    if both:
        hx, hy = p["rh"]
        out.append(circle(hx, hy - lift, 9, SKIN, OUT, 3.5))
    body = "".join(out)
    tilt = p.get("tilt", 0)
    return g(body, transform=f"rotate({tilt} 0 {-72 - lift})") if tilt else body


def figure(who, pose, over=""):
    """A kit figure with something held in front (drawn in its unscaled units)."""
    c = chars.CAST[who]
    tilt = P[pose].get("tilt", 0)
    lift = P[pose].get("lift", 0)
    held = g(over, transform=f"rotate({tilt} 0 {-72 - lift})") if tilt and over else over
    inner = chars.char(who, pose)
    if not over:
        return inner
    return g([inner, g([held, hands(who, pose)], transform=f"scale({f(c['scale'])})")])


def hero(pose, gtr="old"):
    held = {"old": held_acoustic(), "broken": held_acoustic(True), "red": held_electric(), "none": ""}[gtr]
    return figure("hero", pose, held)


def tambourine():
    out = [circle(0, 0, 20, "#ffe7b0", OUT, 3.5), circle(0, 0, 14, "#fff6e3", None, 0)]
    for k in range(6):
        a = k * math.pi / 3
        out.append(ellipse(math.cos(a) * 20, math.sin(a) * 20, 5, 3, "#ffd24a", OUT, 1.5))
    return "".join(out)


def microphone():
    """The busker's microphone, head up, drawn at its image's top left."""
    return (rect(9, 30, 12, 42, 5, "#3b3f4a", OUT, 3) + rect(7, 28, 16, 8, 3, "#8a8fa0", OUT, 2.5) +
            circle(15, 16, 14, "#c9ced9", OUT, 3.5) +
            "".join(line(5 + k * 5, 6, 5 + k * 5, 26, "#8a8fa0", 1.5) for k in range(5)) +
            ellipse(10, 10, 4, 3, WHITE, None, 0))


def mic_held(x, y):
    return g(microphone(), transform=f"translate({x - 15} {y - 46})")


def coin():
    return (circle(0, 0, 9, "#ffd24a", OUT, 2.5) + circle(0, 0, 5, "none", "#e0a92a", 1.5) +
            text(0, 3.5, "5", 9, "#b07818", None, 0))


def note(kind, x=0, y=0, s=1.0, rot=0):
    """A music note: "good" is gold and sparkles, "bad" is sour and cracked."""
    if kind == "good":
        body = (path("M6 -30 L6 0", None, OUT, 4) + path("M6 -30 Q18 -24 20 -12", None, OUT, 4) +
                ellipse(0, 0, 8, 6, YELLOW, OUT, 3, 'transform="rotate(-20)"') + ellipse(-2, -2, 3, 2, WHITE, None, 0))
        body += star(20, -30, 6, WHITE, OUT, 1.5, 4, 0.4)
    else:
        body = (path("M6 -30 L4 -14 L8 -10 L6 0", None, "#3b2f4a", 4) + path("M6 -30 Q16 -30 14 -18 Q22 -16 18 -8", None, "#3b2f4a", 4) +
                ellipse(0, 0, 8, 6, "#8f9a6a", "#3b2f4a", 3, 'transform="rotate(-20)"') +
                path("M-14 -20 q4 -4 0 -8 q-4 -4 0 -8", None, "#8f9a6a", 2.5))
    return g(body, transform=f"translate({f(x)} {f(y)}) rotate({rot}) scale({f(s)})")


def haha():
    return text(0, 0, "哈哈！", 30, YELLOW, OUT, 6)


def swoosh():
    return "".join(path(f"M{-30 + k * 6} {-40 + k * 22} q30 -10 56 4", None, "#9bb3c8", 5) for k in range(3))


# ---------------------------------------------------------------- the poster
def cat_head(face="smug", quiff=True):
    """The cat king's head, centre at the origin, about 120 wide."""
    out = [path("M-54 -20 L-50 -70 L-20 -44 Z", "#f2a444", OUT, 4), path("M54 -20 L50 -70 L20 -44 Z", "#f2a444", OUT, 4),
           path("M-46 -30 L-45 -58 L-28 -42 Z", "#ffb3a0", None, 0), path("M46 -30 L45 -58 L28 -42 Z", "#ffb3a0", None, 0),
           ellipse(0, 0, 60, 50, "#f7b255", OUT, 4),
           path("M-22 -46 L-16 -30 M0 -50 L0 -34 M22 -46 L16 -30", None, "#d98a30", 4),
           ellipse(0, 22, 30, 20, "#fff0d8", None, 0)]
    if quiff:
        out.append(path("M-44 -34 C-60 -76 -10 -96 34 -86 C60 -80 70 -62 56 -50 C40 -66 10 -70 -6 -58 "
                        "C-20 -60 -34 -52 -44 -34 Z", "#2d2a3a", OUT, 4))
        out.append(path("M-20 -70 C0 -84 30 -84 44 -74", None, "#5a5470", 4))
        out.append(path("M-58 -6 L-52 24 L-44 -8 Z", "#2d2a3a", OUT, 3) + path("M58 -6 L52 24 L44 -8 Z", "#2d2a3a", OUT, 3))
    if face == "smug":
        out.append(path("M-34 -6 Q-22 -16 -10 -6", None, OUT, 4.5) + path("M10 -6 Q22 -16 34 -6", None, OUT, 4.5))
        out.append(path("M-12 24 Q0 32 12 24", None, OUT, 3.5) + path("M-12 24 Q-6 34 0 26 Q6 34 12 24", None, OUT, 3))
    elif face == "cool":
        out.append(path("M-44 -14 L-4 -14 L-8 6 Q-24 12 -40 4 Z", "#2f2f3a", OUT, 3) +
                   path("M4 -14 L44 -14 L40 4 Q24 12 8 6 Z", "#2f2f3a", OUT, 3) + line(-4, -12, 4, -12, OUT, 3) +
                   path("M-36 -10 L-24 -10", None, "#8fa0c0", 3) + path("M12 -10 L24 -10", None, "#8fa0c0", 3))
        out.append(path("M-16 20 Q0 40 18 18 Z", "#c2384a", OUT, 3) + path("M-4 22 L-4 28 L2 22", WHITE, None, 0))
    elif face == "shock":
        out.append(circle(-20, -6, 11, WHITE, OUT, 3) + circle(-20, -6, 4, OUT, None, 0) +
                   circle(20, -6, 11, WHITE, OUT, 3) + circle(20, -6, 4, OUT, None, 0))
        out.append(ellipse(0, 28, 9, 12, "#c2384a", OUT, 3))
        out.append(text(56, -50, "?!", 34, RED, OUT, 5))
    out.append(path("M-5 12 L5 12 L0 18 Z", "#ff7a8a", OUT, 2))
    for s in (-1, 1):
        out.append(line(s * 28, 16, s * 64, 8, OUT, 2) + line(s * 28, 22, s * 64, 24, OUT, 2))
    return "".join(out)


def poster_frame(fill, extra=""):
    w, h = POSTER_W, POSTER_H
    return (rect(6, 8, w, h, 6, "#00000022", None, 0) + rect(0, 0, w, h, 6, fill, OUT, 4) + extra +
            rect(0, 0, w, h, 6, "none", OUT, 4) +
            circle(14, 12, 5, "#e8303c", OUT, 2) + circle(w - 14, 12, 5, "#e8303c", OUT, 2) +
            path(f"M{w - 30} {h} L{w} {h - 30} L{w} {h} Z", "#e8dcc0", OUT, 3))


def poster_normal():
    """The plain poster: the cat king's smug portrait under his title."""
    w, h = POSTER_W, POSTER_H
    inner = [rect(10, 10, w - 20, h - 20, 4, "#7a5cc8", None, 0)]
    for i in range(12):
        a = math.radians(i * 30)
        inner.append(path(f"M{w / 2} 140 L{f(w / 2 + math.cos(a) * 220)} {f(140 + math.sin(a) * 220)} "
                          f"L{f(w / 2 + math.cos(a + 0.26) * 220)} {f(140 + math.sin(a + 0.26) * 220)} Z", "#8a6ed8", None, 0))
    inner = [g(inner, extra='clip-path="url(#posterClip)"')]
    inner.append(g(cat_head("smug"), transform=f"translate({w / 2} 128) scale(1.2)"))
    inner.append(path(f"M{w / 2 - 70} 200 C{w / 2 - 50} 180 {w / 2 + 50} 180 {w / 2 + 70} 200 L{w / 2 + 80} 236 L{w / 2 - 80} 236 Z",
                      "#fff6e3", OUT, 4))
    inner.append(path(f"M{w / 2 - 22} 186 L{w / 2} 206 L{w / 2 + 22} 186", None, "#e8303c", 5))
    inner.append(text(w / 2, 44, "猫 王", 34, YELLOW, OUT, 7))
    inner.append(text(w / 2, h - 14, "传奇巡演 · 今晚", 16, WHITE, OUT, 4))
    inner.append(star(30, 70, 10, YELLOW, OUT, 2) + star(w - 30, 76, 8, YELLOW, OUT, 2))
    return poster_frame("#7a5cc8", "".join(inner))


def rock_cat(with_guitar):
    """The rock-and-roll cat in full figure, in poster coordinates."""
    w = POSTER_W
    cx = w / 2
    out = []
    for i in range(14):
        a = math.radians(i * 360 / 14)
        out.append(path(f"M{cx} 150 L{f(cx + math.cos(a) * 240)} {f(150 + math.sin(a) * 240)} "
                        f"L{f(cx + math.cos(a + 0.22) * 240)} {f(150 + math.sin(a + 0.22) * 240)} Z", "#ff4f7b", None, 0))
    bg = g([rect(10, 10, w - 20, POSTER_H - 20, 4, "#ff8a3d", None, 0)] + out, extra='clip-path="url(#posterClip)"')
    cat = []
    # body in a white jumpsuit with a high collar
    cat.append(path(f"M{cx - 46} 250 L{cx - 40} 170 C{cx - 30} 150 {cx + 30} 150 {cx + 40} 170 L{cx + 46} 250 Z", WHITE, OUT, 4))
    cat.append(path(f"M{cx - 34} 160 L{cx - 46} 138 L{cx - 8} 152 Z M{cx + 34} 160 L{cx + 46} 138 L{cx + 8} 152 Z", WHITE, OUT, 3))
    cat.append(rect(cx - 40, 216, 80, 10, 3, YELLOW, OUT, 2.5))
    for k in range(5):
        cat.append(circle(cx - 24 + k * 12, 190, 3, YELLOW, OUT, 1.5))
    cat.append(path(f"M{cx - 28} 250 L{cx - 34} 262 M{cx + 28} 250 L{cx + 34} 262", None, OUT, 8))
    paws_guitar = [(cx - 62, 214), (cx + 54, 160)]
    paws_empty = [(cx - 70, 150), (cx + 70, 146)]
    paws = paws_guitar if with_guitar else paws_empty
    for (px, py), sx in zip(paws, (cx - 36, cx + 36)):
        cat.append(limb(sx, 172, px, py, WHITE, 16, 4) + circle(px, py, 11, "#f7b255", OUT, 3.5))
    cat.append(g(cat_head("cool" if with_guitar else "shock"), transform=f"translate({cx} 104) scale(0.95)"))
    if with_guitar:
        gx, gy = JITA[0] - POSTER[0], JITA[1] - POSTER[1]
        cat.append(g(jita_art(), transform=f"translate({gx} {gy})"))
        for px, py in paws:
            cat.append(circle(px, py, 11, "#f7b255", OUT, 3.5))
        cat.append(star(24, 40, 12, YELLOW, OUT, 2) + star(w - 26, 60, 10, YELLOW, OUT, 2) + star(w - 40, 200, 8, WHITE, OUT, 2))
        cat.append(text(cx, 40, "ROCK!", 30, YELLOW, OUT, 7, extra=f'transform="rotate(-8 {cx} 40)"'))
    else:
        cat.append(text(cx, 40, "我的吉他？", 22, WHITE, OUT, 5))
    return poster_frame("#ff8a3d", bg + "".join(cat))


def jita_art():
    return g(electric(), transform=f"translate({JITA_AT[0]} {JITA_AT[1]}) rotate({JITA_ROT}) scale(0.95)")


# ---------------------------------------------------------------- scenery
def brick_wall(x0, x1, y0, y1):
    out = [rect(x0, y0, x1 - x0, y1 - y0, 0, BRICK, OUT, 3)]
    rnd = random.Random(int(x0) + 13)
    row = 0
    y = y0 + 4
    while y < y1 - 16:
        off = 0 if row % 2 == 0 else 22
        x = x0 + 4 - off
        while x < x1 - 8:
            xa, xb = max(x, x0 + 4), min(x + 40, x1 - 4)
            if xb - xa > 8:
                out.append(rect(xa, y, xb - xa, 16, 2, rnd.choice([BRICK_L, "#d47456", "#cf6c4e"]), None, 0))
            x += 44
        y += 20
        row += 1
    return "".join(out)


def window(x, y, w, h, lit=False):
    return (rect(x - 6, y - 6, w + 12, h + 12, 4, CREAM, OUT, 3) + rect(x, y, w, h, 2, "#ffe9a8" if lit else "#bfe3ff", OUT, 3) +
            line(x + w / 2, y, x + w / 2, y + h, OUT, 2.5) + line(x, y + h / 2, x + w, y + h / 2, OUT, 2.5) +
            path(f"M{x + 6} {y + h / 2 - 6} L{x + 16} {y + 6}", None, WHITE, 3) + rect(x - 10, y + h + 4, w + 20, 8, 3, CREAM, OUT, 2.5))


def awning(x0, x1, y, c1, c2, drop=34):
    n = int((x1 - x0) // 30)
    out = [path(f"M{x0 - 8} {y} L{x1 + 8} {y} L{x1} {y + drop} L{x0} {y + drop} Z", c1, OUT, 3)]
    step = (x1 - x0) / n
    for i in range(0, n, 2):
        xa = x0 + i * step
        out.append(path(f"M{f(xa)} {y} L{f(xa + step)} {y} L{f(xa + step)} {y + drop} L{f(xa)} {y + drop} Z", c2, None, 0))
    for i in range(n):
        xa = x0 + i * step
        out.append(path(f"M{f(xa)} {y + drop} q{f(step / 2)} 14 {f(step)} 0", c1 if i % 2 else c2, OUT, 2.5))
    out.append(path(f"M{x0 - 8} {y} L{x1 + 8} {y} L{x1} {y + drop} L{x0} {y + drop} Z", None, OUT, 3))
    return "".join(out)


def music_shop(x0, x1):
    """The instrument shop at the left: a shop window full of guitars."""
    out = [rect(x0, 0, x1 - x0, WALL_BASE, 0, "#9fc7ef", OUT, 3)]
    for wx in range(int(x0) + 40, int(x1) - 80, 110):
        out.append(window(wx, 36, 60, 70))
    out.append(rect(x0 + 10, 150, x1 - x0 - 20, 50, 6, "#3b2f4a", OUT, 3))
    out.append(text((x0 + x1) / 2, 186, "♪ 琴 行 ♪", 30, YELLOW, OUT, 0))
    out.append(awning(x0 + 20, x1 - 20, 206, "#4aa8ff", WHITE))
    out.append(rect(x0 + 30, 256, x1 - x0 - 120, 150, 4, "#d9f0ff", OUT, 3.5))
    for k, gx in enumerate(range(int(x0) + 70, int(x1) - 110, 70)):
        out.append(g(acoustic() if k % 2 else electric(), transform=f"translate({gx} 370) rotate(-90) scale(0.62)"))
    out.append(path(f"M{x0 + 44} 270 L{x0 + 80} 300", None, WHITE, 6))
    out.append(rect(x1 - 80, 266, 56, 179, 4, "#a0673f", OUT, 3.5) + circle(x1 - 34, 360, 4, YELLOW, OUT, 2))
    out.append(rect(x0, WALL_BASE - 18, x1 - x0, 18, 0, "#7fa9d6", OUT, 3))
    return "".join(out)


def milk_tea(x0, x1):
    """The drinks shop at the right."""
    out = [rect(x0, 0, x1 - x0, WALL_BASE, 0, "#ffd0e0", OUT, 3)]
    for wx in range(int(x0) + 40, int(x1) - 70, 105):
        out.append(window(wx, 36, 56, 70, lit=(wx // 105) % 2 == 0))
    out.append(rect(x0 + 14, 150, x1 - x0 - 28, 48, 6, "#ff8fb8", OUT, 3))
    out.append(text((x0 + x1) / 2, 185, "甜甜奶茶", 28, WHITE, OUT, 4))
    out.append(awning(x0 + 24, x1 - 24, 204, "#7ed56f", WHITE))
    out.append(rect(x0 + 40, 258, x1 - x0 - 80, 120, 4, "#e3f6ff", OUT, 3.5))
    for k in range(4):
        cx = x0 + 80 + k * ((x1 - x0 - 160) / 3)
        out.append(rect(cx - 12, 322, 24, 40, 5, ["#ffe7b0", "#c9a0ff", "#ff9fb8", "#a6e29a"][k], OUT, 2.5) +
                   line(cx + 4, 312, cx + 8, 300, OUT, 3))
    out.append(rect(x0 + 30, 378, x1 - x0 - 60, 50, 4, "#ff8fb8", OUT, 3))
    out.append(rect(x0, WALL_BASE - 18, x1 - x0, 18, 0, "#e7b3c6", OUT, 3))
    return "".join(out)


def flyer(x, y, w, h, c, rot):
    return g(rect(0, 0, w, h, 2, c, OUT, 2.5) + line(6, 10, w - 6, 10, OUT, 2) + line(6, 18, w - 10, 18, OUT, 1.5) +
             line(6, 24, w - 14, 24, OUT, 1.5) + circle(w / 2, 4, 3, "#4aa8ff", OUT, 1.5),
             transform=f"translate({x} {y}) rotate({rot})")


def lamp(x, y):
    return (rect(x - 6, y - 330, 12, 332, 4, "#5a6b80", OUT, 3) +
            path(f"M{x} {y - 324} q0 -34 40 -34", None, OUT, 10) + path(f"M{x} {y - 324} q0 -34 40 -34", None, "#5a6b80", 5) +
            ellipse(x + 46, y - 352, 18, 10, "#fff2a8", OUT, 3) + rect(x - 14, y - 10, 28, 12, 3, "#5a6b80", OUT, 3))


def speaker(x, y):
    """The busker's little speaker, feet at (x, y)."""
    return (rect(x - 34, y - 92, 68, 92, 8, "#3b3f4a", OUT, 3.5) + circle(x, y - 58, 22, "#22252c", OUT, 3) +
            circle(x, y - 58, 8, "#5a5f6e", OUT, 2) + circle(x, y - 20, 9, "#22252c", OUT, 2.5) +
            rect(x - 16, y - 102, 32, 10, 4, "#5a5f6e", OUT, 2.5) + circle(x + 24, y - 84, 3, "#7ed56f", None, 0))


def tip_hat(x, y):
    return (ellipse(x, y, 36, 11, "#3a2a24", OUT, 3) + ellipse(x, y - 4, 22, 8, "#5a3a2e", OUT, 2.5) +
            circle(x - 8, y - 6, 5, "#ffd24a", OUT, 1.5) + circle(x + 6, y - 8, 5, "#ffd24a", OUT, 1.5) +
            rect(x - 20, y - 46, 40, 26, 3, WHITE, OUT, 2.5) + text(x, y - 28, "感谢打赏", 9, OUT, None, 0))


def planter(x, y):
    return (rect(x - 30, y - 36, 60, 36, 6, "#a0673f", OUT, 3) + circle(x - 16, y - 46, 16, "#5cc46a", OUT, 3) +
            circle(x + 14, y - 48, 18, "#4fb25f", OUT, 3) + circle(x, y - 60, 16, "#6fd07a", OUT, 3) +
            circle(x - 8, y - 56, 4, "#ff8fb8", OUT, 1.5) + circle(x + 12, y - 46, 4, "#ffd24a", OUT, 1.5))


def bench(x, y):
    return (rect(x - 70, y - 50, 140, 12, 4, "#c98a5a", OUT, 3) + rect(x - 70, y - 76, 140, 12, 4, "#c98a5a", OUT, 3) +
            rect(x - 60, y - 40, 10, 40, 3, "#5a6b80", OUT, 2.5) + rect(x + 50, y - 40, 10, 40, 3, "#5a6b80", OUT, 2.5))


def street(defs):
    out = []
    defs.append(svg.lingrad("gtSky", [(0, "#7cc8ff"), (1, "#dff4ff")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{BG_H}" fill="url(#gtSky)"/>')
    # the back wall: the instrument shop, the brick wall with the posters, the drinks shop
    out.append(music_shop(BG_L - 10, 60))
    out.append(brick_wall(60, 470, 0, WALL_BASE))
    out.append(rect(60, 0, 410, 18, 0, "#a8563e", OUT, 3))
    out.append(rect(60, WALL_BASE - 22, 410, 22, 0, "#9a8a7a", OUT, 3))
    out.append(flyer(392, 110, 50, 62, "#fff6a0", 6) + flyer(404, 214, 44, 54, "#d9f0ff", -5) + flyer(84, 60, 40, 50, "#ffd0e0", -8))
    out.append(path("M96 250 l10 30 l-6 12", None, "#8a4030", 2.5))
    out.append(milk_tea(470, 930))
    out.append(rect(930, 0, BG_R + 10 - 930, WALL_BASE, 0, "#c9e7b8", OUT, 3))
    for wx in range(980, BG_R, 110):
        out.append(window(wx, 60, 56, 72) + window(wx, 230, 56, 72, lit=True))
    out.append(rect(930, WALL_BASE - 18, BG_R + 10 - 930, 18, 0, "#9fbf8e", OUT, 3))
    # the pavement and the road
    out.append(rect(BG_L, WALL_BASE, BG_R - BG_L, KERB_Y - WALL_BASE, 0, PAVE, OUT, 3))
    for i in range(-20, 40):
        x0 = 60 * i - 40
        out.append(line(x0, WALL_BASE, x0 - 0.3 * (KERB_Y - WALL_BASE), KERB_Y, PAVE_LINE, 2))
    for y in (520, 610, 690):
        out.append(line(BG_L, y, BG_R, y, PAVE_LINE, 2))
    out.append(rect(BG_L, KERB_Y, BG_R - BG_L, 12, 0, "#c9cdd6", OUT, 3))
    out.append(rect(BG_L, KERB_Y + 12, BG_R - BG_L, BG_H - KERB_Y - 12, 0, ASPHALT, OUT, 3))
    for x in range(BG_L, BG_R, 120):
        out.append(rect(x, 776, 60, 8, 3, "#ffe27a", None, 0))
    # street furniture
    out.append(lamp(-150, 520) + lamp(760, 520))
    out.append(planter(-300, 520) + planter(660, 508) + bench(1000, 540) + planter(1180, 520))
    out.append(speaker(28, 552))
    out.append(tip_hat(190, 598))
    return "".join(out)


# ---------------------------------------------------------------- clips
def kit(name):
    return child(f"img_{name}")


def k(frame, img=None, **kw):
    key = {"frame": frame}
    if img is not None:
        key["child"] = kit(img)
    key.update(kw)
    return key


def alternate(start, length, a, b, every, **fixed):
    """Keys that swap two pictures every `every` frames from start for length frames."""
    keys = []
    for i, fr in enumerate(range(start, start + length, every)):
        keys.append(k(fr, a if i % 2 == 0 else b, **fixed))
    return keys


def breathe(start, img, length=40, **fixed):
    sy = fixed.pop("scaleY", S)
    return [k(start, img, scaleY=sy, tween="easeInOutSine", **fixed), k(start + length // 2, scaleY=sy * 1.025, tween="easeInOutSine"),
            k(start + length - 1, scaleY=sy)]


def floating(layer_keys, start, length, img, x0, y0, dx, dy, every=20, s=1.0):
    """A picture that rises and fades, again every `every` frames."""
    for fr in range(start, start + length - every + 1, every):
        layer_keys += [k(fr, img, x=x0, y=y0, scale=s * 0.6, alpha=1, tween="easeOutSine"),
                       k(fr + every - 1, x=x0 + dx, y=y0 - dy, scale=s, alpha=0)]
    return layer_keys


def man_clip():
    mx, my = MAN_FEET
    hx = dict(x=mx, y=my, scaleX=S, scaleY=S)
    body = breathe(0, "manGtr", **hx)
    body += alternate(40, 40, "manBad1", "manBad2", 5, **hx)
    body += alternate(80, 60, "manRock1", "manRock2", 6, **hx)
    body += breathe(140, "manCry", **hx)
    fx = [k(0, empty=True)]
    for i, (dx, dy, r) in enumerate(((50, 90, -20), (96, 70, 15), (20, 110, 30), (110, 100, -25))):
        fr = 40 + i * 10
        fx += [k(fr, "noteBad", x=mx + 50, y=my - 140, scale=0.9, rotation=0, alpha=1, tween="easeOutSine"),
               k(fr + 9, x=mx + 50 + dx * 0.9, y=my - 140 - dy * 0.9, rotation=r, scale=1.6)]
    fx += [k(80, "noteBad", alpha=0)]
    fx2 = [k(0, empty=True)]
    for i, (dx, dy) in enumerate(((70, 120), (-60, 130), (110, 60), (-90, 80), (40, 150), (-20, 160))):
        fr = 80 + i * 10
        fx2 += [k(fr, "noteGood", x=mx + 20, y=my - 150, scale=0.7, alpha=1, tween="easeOutSine"),
                k(fr + 9, x=mx + 20 + dx * 0.6, y=my - 150 - dy * 0.6, scale=1.2, alpha=1)]
    fx2 += [k(140, empty=True)]
    old = [k(0, empty=True), k(80, "oldGuitar", x=mx - 76, y=my - 8, rotation=-12), k(140, empty=True)]
    coins = [k(0, empty=True), k(140, "coin", x=mx - 20, y=my + 4, scale=1.1), k(179)]
    return {"labels": {"normal": 0, "singsong": 40, "singsong2": 80, "cry": 140}, "frameCount": 180,
            "layers": [{"name": "old", "keys": old}, {"name": "coin", "keys": coins}, {"name": "body", "keys": body},
                       {"name": "bad", "keys": fx}, {"name": "good", "keys": fx2}]}


def girl_clip():
    gx, gy = GIRL_FEET
    m = dict(x=gx, y=gy, scaleX=-S, scaleY=S)
    body = breathe(0, "girlNormal", **m)
    body += [k(40, "girlAngry", x=gx, y=gy, scaleX=-S, scaleY=S, tween="easeOutSine"), k(44, y=gy - 6, tween="easeInSine"),
             k(48, y=gy), k(60, y=gy, tween="easeOutSine"), k(64, y=gy - 6, tween="easeInSine"), k(68, y=gy), k(79, y=gy)]
    body += [k(80, "girlLove", x=gx, y=gy, scaleX=-S, scaleY=S, tween="easeOutSine"), k(90, y=gy - 10, tween="easeInSine"),
             k(100, y=gy), k(110, y=gy - 10, tween="easeInSine"), k(119, y=gy)]
    hearts = [k(0, empty=True)]
    floating(hearts, 80, 40, "heart", gx - 30, gy - 180, -30, 70, every=20)
    return {"labels": {"normal": 0, "angry": 40, "love": 80}, "frameCount": 120,
            "layers": [{"name": "body", "keys": body}, {"name": "hearts", "keys": hearts}]}


def laowang_clip():
    m = dict(x=0, y=0, scaleX=S, scaleY=S)
    body = alternate(0, 40, "lwClap1", "lwClap2", 10, **m)                     # normal 0-39
    body += breathe(40, "lwEars", **m)                                         # saier 40-79
    body += alternate(80, 40, "lwLaugh1", "lwLaugh2", 6, **m)                  # happy 80-119
    body += [k(120, "lwRaise", **m)]                                          # getMicrophone 120-139
    body += alternate(140, 40, "lwSing1", "lwSing2", 10, **m)                  # singsong 140-179
    body += alternate(180, 24, "lwStomp", "lwStomp2", 6, **m)                  # angry 180-203
    body += [k(204, "lwSlap", **m), k(223)]                                   # attck 204-223
    fx = floating([], 0, 40, "noteGood", 40, -200, 30, 60, every=20, s=0.8)
    fx += [k(40, empty=True), k(80, "haha", x=50, y=-236, scale=0.8, rotation=-6, alpha=1, tween="easeOutBack"), k(90, scale=1.1), k(119),
           k(120, empty=True)]
    floating(fx, 140, 40, "noteGood", 50, -190, 50, 80, every=20, s=0.9)
    fx += [k(180, empty=True), k(204, "swoosh", x=100, y=-150, scale=1, rotation=0, alpha=1), k(223)]
    return {"labels": {"normal": 0, "saier": 40, "happy": 80, "getMicrophone": 120, "singsong": 140, "angry": 180,
                       "attck": 204}, "frameCount": 224,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def boy_clip():
    m = dict(x=0, y=0, scaleX=S, scaleY=S)
    body = [k(0, "kidWalk", **m), k(19),
            k(20, "kidPocket", **m), k(40, "kidToss", **m), k(60, "kidPoint", **m), k(99),
            k(100, "kidHuff", x=0, y=0, scaleX=-S, scaleY=S, tween="easeOutSine"), k(108, y=-8, tween="easeInSine"), k(116, y=0),
            k(159)]
    # The coin leaves his hand at frame 61 and lands at the hero's feet.
    tx, ty = HERO[0] - 40 - BOY[0], HERO[1] + 10 - BOY[1]
    cn = [k(0, empty=True), k(58, "coin", x=36, y=-150, scale=1, rotation=0)]
    for i in range(1, 13):
        t = i / 12
        cn.append(k(58 + i * 2, x=round(36 + (tx - 36) * t, 1), y=round(-150 + (ty + 150) * t - 120 * math.sin(math.pi * t), 1),
                    rotation=i * 60))
    cn += [k(84, x=tx, y=ty, rotation=0), k(159)]
    return {"loop": False, "labels": {"normal": 0, "giveMoney": 20, "giveMoney2": 100}, "frameCount": 160,
            "layers": [{"name": "body", "keys": body}, {"name": "coin", "keys": cn}]}


def maowang_clip():
    return {"loop": False, "labels": {"normal": 0, "show": 1, "lostGuitar": 2}, "frameCount": 3,
            "layers": [{"name": "poster", "keys": [k(0, "posterNormal"), k(1, "posterRock"), k(2, "posterLost")]}]}


def color_red_clip():
    """The win's celebration: spotlights sweep, confetti rains and a cheering crowd bobs at the bottom."""
    n = 240
    layers = []
    ox = -COLOR_X
    for i, (x, a0, a1) in enumerate(((ox - 160, -28, 18), (ox + 770, 28, -18))):
        keys = [k(0, "beam", x=x, y=-20, rotation=a0, alpha=0, scaleY=1.2, tween="easeOutSine"), k(20, alpha=0.85, tween="easeInOutSine")]
        for j, fr in enumerate(range(60, n, 60)):
            keys.append(k(fr, rotation=a1 if j % 2 == 0 else a0, tween="easeInOutSine"))
        keys.append(k(n - 1))
        layers.append({"name": f"beam{i}", "keys": keys})
    rnd = random.Random(13)
    for i in range(46):
        x = rnd.uniform(-520, 1160) + ox
        start = rnd.randint(1, 120)
        dur = rnd.randint(90, 140)
        img = f"confetti{i % 6}"
        keys = [k(0, empty=True), k(start, img, x=round(x, 1), y=-30, rotation=0, tween="linear"),
                k(min(n - 1, start + dur), x=round(x + rnd.uniform(-60, 60), 1), y=760, rotation=rnd.choice((-1, 1)) * 540)]
        if start + dur < n - 1:
            keys.append(k(start + dur + 1, empty=True))
        layers.append({"name": f"c{i}", "keys": keys})
    for i in range(11):
        x = ox - 420 + i * 140 + rnd.uniform(-20, 20)
        d = rnd.randint(0, 10)
        keys = [k(0, f"fan{i % 4}", x=round(x, 1), y=830, tween="easeOutBack"), k(18 + d, y=712)]
        for j, fr in enumerate(range(30 + d, n - 10, 12)):
            keys.append(k(fr, y=712 - (18 if j % 2 == 0 else 0), tween="easeInOutSine"))
        keys.append(k(n - 1, y=712))
        layers.append({"name": f"fan{i}", "keys": keys})
    for i, (x, y) in enumerate(((ox + 60, 120), (ox + 560, 150), (ox + 300, 70))):
        keys = [k(0, empty=True), k(10 + i * 15, "bigStar", x=x, y=y, scale=0.2, rotation=0, tween="easeOutBack"),
                k(30 + i * 15, scale=1.0, rotation=40)]
        for j, fr in enumerate(range(50 + i * 15, n - 10, 24)):
            keys.append(k(fr, scale=0.85 if j % 2 == 0 else 1.0, rotation=40 + j * 20, tween="easeInOutSine"))
        keys.append(k(n - 1))
        layers.append({"name": f"star{i}", "keys": keys})
    return {"labels": {"normal": 0}, "frameCount": n, "layers": layers}


def beam():
    return path("M-30 0 L30 0 L140 720 L-140 720 Z", "#fff6a0", None, 0, 'opacity="0.35"')


def fan(i):
    """A cheering fan seen from behind-ish at the bottom edge: head and raised arms, about 120 tall."""
    shirt = ["#4aa8ff", "#7ed56f", "#a98bf5", "#ff9f43"][i]
    hair = ["#2d2a3a", "#8a4b2d", "#3a2a20", "#ffcc4d"][i]
    arms = ((-40, -120), (44, -124)) if i % 2 == 0 else ((-46, -110), (30, -130))
    out = []
    for (hx, hy), sx in zip(arms, (-24, 24)):
        out.append(limb(sx, -50, hx, hy, SKIN, 12) + circle(hx, hy, 9, SKIN, OUT, 3))
    out.append(path("M-40 40 L-36 -40 Q0 -56 36 -40 L40 40 Z", shirt, OUT, 4))
    out.append(circle(0, -74, 34, SKIN, OUT, 4) + path("M-34 -74 C-36 -120 36 -120 34 -74 C20 -96 -20 -96 -34 -74 Z", hair, OUT, 3))
    out.append(path("M-12 -80 q4 -6 8 0 M6 -80 q4 -6 8 0", None, OUT, 3) + ellipse(2, -60, 8, 6, "#c2384a", OUT, 2.5))
    if i == 1:
        out.append(g(heart(0, 0, 14), transform="translate(48 -140)"))
    if i == 3:
        out.append(rect(20, -190, 70, 40, 4, WHITE, OUT, 3) + text(55, -163, "好棒！", 16, RED, None, 0) + line(40, -150, 40, -124, OUT, 4))
    return "".join(out)


def confetti(i):
    c = ["#ff5d6c", "#4aa8ff", "#7ed56f", "#ffd24a", "#a98bf5", "#ff8fb8"][i]
    return rect(-9, -5, 18, 10, 3, c, OUT, 2) if i % 2 == 0 else star(0, 0, 10, c, OUT, 2)


# ---------------------------------------------------------------- assemble
FIG_BOX = (-190, -330, 210, 40)
MAN_BOX = {"gtr": (-80, -296, 156, 14), "gtrBad1": (-90, -300, 160, 14), "gtrBad2": (-90, -300, 160, 14),
           "gtrCry": (-80, -300, 156, 14), "rock1": (-100, -306, 166, 14), "rock2": (-110, -340, 170, 14)}


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    bg = street(defs)
    sh.defs.extend(defs)
    sh.defs.append(f'<clipPath id="posterClip"><rect x="10" y="10" width="{POSTER_W - 20}" height="{POSTER_H - 20}" rx="4"/></clipPath>')
    sh.texture("tex_street", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, BG_H, resolution=1)

    for name, pose, gtr in (("manGtr", "gtr", "old"), ("manBad1", "gtrBad1", "old"), ("manBad2", "gtrBad2", "old"),
                            ("manRock1", "rock1", "red"), ("manRock2", "rock2", "red"), ("manCry", "gtrCry", "broken")):
        sh.image(f"img_{name}", hero(pose, gtr), FIG_BOX)
        # The hero's bounds decide where a dropped guitar lands: keep them to the figure.
        x0, y0, x1, y1 = MAN_BOX.get(pose, MAN_BOX["gtr"])
        ax, ay = sh.symbols[f"img_{name}"]["anchor"]
        sh.symbols[f"img_{name}"]["bounds"] = [ax + x0, ay + y0, x1 - x0, y1 - y0]
    sh.image("img_oldGuitar", g(acoustic(True), transform="rotate(-90) scale(0.72)"), (-30, -140, 30, 34))
    for name, pose in (("girlNormal", "clasp"), ("girlAngry", "hips"), ("girlLove", "love")):
        sh.image(f"img_{name}", chars.char("goddess", pose), FIG_BOX)
    s = chars.CAST["neighbour"]["scale"]
    for name, pose, over in (("lwClap1", "clap1", None), ("lwClap2", "clap2", None), ("lwEars", "ears", None),
                             ("lwLaugh1", "laugh", None), ("lwLaugh2", "laugh2", None), ("lwRaise", "raise", None),
                             ("lwSing1", "sing", "mic"), ("lwSing2", "sing2", "mic"), ("lwStomp", "stomp", None),
                             ("lwStomp2", "angry", None), ("lwSlap", "slap", None)):
        fig = chars.char("neighbour", pose)
        if pose in ("clap1", "clap2"):
            hx, hy = P[pose]["rh"]
            fig = g([fig, g(g(tambourine(), transform=f"translate({hx + 14} {hy - 6})"), transform=f"scale({s})")])
        if over == "mic":
            hx, hy = P[pose]["rh"]
            fig = g([fig, g([g(microphone(), transform=f"translate({hx - 15} {hy - 60})"), circle(hx, hy, 9, SKIN, OUT, 3.5)],
                            transform=f"scale({s})")])
        sh.image(f"img_{name}", fig, (-200, -340, 220, 40))
    for name, pose in (("kidWalk", "walk"), ("kidPocket", "pocket"), ("kidToss", "toss"), ("kidPoint", "point"),
                       ("kidHuff", "huff")):
        sh.image(f"img_{name}", chars.char("kid", pose), (-150, -260, 150, 30))

    sh.image("img_posterNormal", poster_normal(), (0, 0, POSTER_W + 8, POSTER_H + 10))
    sh.image("img_posterRock", rock_cat(True), (0, 0, POSTER_W + 8, POSTER_H + 10))
    sh.image("img_posterLost", rock_cat(False), (0, 0, POSTER_W + 8, POSTER_H + 10))
    sh.image("img_jita", jita_art(), (0, 0, JITA_W, JITA_H))
    sh.image("img_mai", microphone(), (0, 0, MAI_W, MAI_H))
    # Exact boxes: the class reads these images' bounds (the guitar's probe, the glow's
    # centre), and the poster's clipped rays must not widen it.
    for name, w, h in (("img_jita", JITA_W, JITA_H), ("img_mai", MAI_W, MAI_H), ("img_posterNormal", POSTER_W + 8, POSTER_H + 10),
                       ("img_posterRock", POSTER_W + 8, POSTER_H + 10), ("img_posterLost", POSTER_W + 8, POSTER_H + 10)):
        ax, ay = sh.symbols[name]["anchor"]
        sh.symbols[name]["bounds"] = [ax, ay, w, h]
    sh.image("img_mask", rect(0, 0, POSTER_W, POSTER_H, 0, "#ff00ff", None, 0), (0, 0, POSTER_W, POSTER_H))

    sh.image("img_noteBad", note("bad"), (-24, -40, 30, 12))
    sh.image("img_noteGood", note("good"), (-14, -42, 32, 12))
    sh.image("img_coin", coin(), (-12, -12, 12, 12))
    sh.image("img_heart", heart(0, 0, 16), (-22, -20, 22, 20))
    sh.image("img_haha", haha(), (-60, -30, 60, 12))
    sh.image("img_swoosh", swoosh(), (-40, -50, 40, 30))
    sh.image("img_beam", beam(), (-142, -2, 142, 722))
    sh.image("img_bigStar", star(0, 0, 40, YELLOW, OUT, 4), (-44, -44, 44, 44))
    for i in range(4):
        sh.image(f"img_fan{i}", fan(i), (-80, -200, 95, 44))
    for i in range(6):
        sh.image(f"img_confetti{i}", confetti(i), (-13, -13, 13, 13))

    symbols = dict(sh.symbols)
    symbols.update({"mc_man": man_clip(), "mc_girl": girl_clip(), "mc_laowang": laowang_clip(), "mc_boy": boy_clip(),
                    "mc_maowang": maowang_clip(), "mc_colorRed": color_red_clip()})
    symbols["spr_maskRect"] = {"children": [child("img_mask")]}
    symbols["spr_game"] = {"children": [
        {"texture": "tex_street", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("mc_maowang", *POSTER, name="maowang"),
        child("spr_maskRect", *POSTER, name="maskRect", alpha=0, touchable=False),
        child("mc_laowang", *BUSKER, name="laowang"),
        child("mc_man", HERO[0] - MAN_FEET[0], HERO[1] - MAN_FEET[1], name="man"),
        child("mc_girl", GIRL[0] - GIRL_FEET[0], GIRL[1] - GIRL_FEET[1], name="girl"),
        child("mc_boy", *BOY, name="boy"),
        child("img_mai", *MAI, name="mai"),
        child("img_jita", *JITA, name="jita"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def fig(markup, x, y, scale=S, mirror=False):
    sx = -scale if mirror else scale
    return g(markup, transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(scale)})")


def mini(state):
    """The scene, cut to the action, for the page: "start", "swipe", "drag", "win", "tap" or "busker"."""
    out = ['<use href="#gtStreet"/>']
    poster = rock_cat(state == "show") if state in ("show", "drag", "win") else poster_normal()
    out.append(g(poster, transform=f"translate({POSTER[0]} {POSTER[1]})"))
    busker = {"tap": "laugh", "busker": "slap", "win": "laugh"}.get(state, "clap1")
    bx = 266 if state == "busker" else BUSKER[0]
    out.append(fig(chars.char("neighbour", busker), bx, BUSKER[1] if state != "busker" else 529))
    girl = {"tap": "hips", "busker": "hips", "win": "love"}.get(state, "clasp")
    out.append(fig(chars.char("goddess", girl), *GIRL, mirror=True))
    if state == "win":
        out.append(fig(hero("rock2", "red"), *HERO))
        out.append(g(note("good"), transform=f"translate({HERO[0] + 70} {HERO[1] - 230}) scale(1.4)") +
                   g(note("good"), transform=f"translate({HERO[0] - 60} {HERO[1] - 250}) scale(1.2)"))
    elif state == "tap":
        out.append(fig(hero("gtrCry", "broken"), *HERO))
        out.append(fig(chars.char("kid", "point"), *BOY) + g(coin(), transform=f"translate({HERO[0] - 40} {HERO[1] + 10})"))
    elif state == "busker":
        out.append(g(chars.char("hero", "fall"), transform=f"translate({HERO[0] + 90} {HERO[1] - 60}) scale(0.8)"))
    else:
        out.append(fig(hero("gtr"), *HERO))
    if state == "swipe":
        x, y = POSTER[0] + POSTER_W / 2, POSTER[1] + POSTER_H - 30
        out.append(path(f"M{x} {y} L{x} {y - 200}", None, RED, 8, 'stroke-dasharray="16 10"') +
                   path(f"M{x - 18} {y - 176} L{x} {y - 206} L{x + 18} {y - 176}", None, RED, 8) + circle(x, y, 14, RED, OUT, 3))
    if state == "drag":
        x0, y0 = JITA[0] + JITA_W / 2, JITA[1] + JITA_H / 2
        x1, y1 = HERO[0], HERO[1] - 110
        out.append(g(jita_art(), transform=f"translate({x1 - JITA_W / 2} {y1 - JITA_H / 2})", extra='opacity="0.85"'))
        out.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2} {y0 - 80} {x1} {y1}", None, RED, 7, 'stroke-dasharray="14 10"') +
                   circle(x1, y1, 12, RED, OUT, 3))
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="0 40 605 670" role="img" aria-label="{label}">'
            f'<defs><clipPath id="posterClip"><rect x="10" y="10" width="{POSTER_W - 20}" height="{POSTER_H - 20}" rx="4"/></clipPath>'
            f'<clipPath id="c_{state}"><rect x="0" y="40" width="605" height="670"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第13关 吉他高手 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 13 关</div>
    <h1>吉他高手</h1>
    <p class="task">任务：弹一首动听的曲子，打动女神</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清街角</h2>
    <p>主角抱着一把<b>破吉他</b>想给女神弹一曲，旁边站着卖唱的老王，墙上贴着一张大大的<b>猫王海报</b>。
      主角的琴技实在太烂，直接弹是不行的。</p>
    {picture("start", "街角全景：老王、抱着吉他的主角、女神和墙上的猫王海报")}
  </div>

  <div class="card">
    <h2><span>2</span>把猫王往上一拉</h2>
    <p>按住墙上的猫王海报，<b>一口气向上划</b>一大段再松手（要划过海报的大半高度，短短一划没有用）。
      海报上的猫就变成了戴墨镜、抱电吉他的<b>摇滚猫</b>。</p>
    <div class="pair">
      <div>{picture("swipe", "在海报上向上划")}</div>
      <div>{picture("show", "海报变成抱着红色电吉他的摇滚猫")}</div>
    </div>
  </div>

  <div class="card">
    <h2><span>3</span>借猫王的吉他</h2>
    <p>按住摇滚猫怀里的<b>红色电吉他</b>，把它拖到<b>主角身上</b>松手。吉他要放在主角身体正中间，
      只沾到一点边的话，吉他会立刻飞回猫的怀里，可以再试。</p>
    <div class="pair">
      <div>{picture("drag", "把红色电吉他拖到主角身上")}</div>
      <div>{picture("win", "主角弹起电吉他，女神爱上了他")}</div>
    </div>
    <div class="tip">换上猫王的吉他，主角瞬间变成摇滚巨星，围观群众欢呼，女神也被迷倒了！</div>
  </div>

  <div class="card">
    <h2><span>4</span>这些千万别点</h2>
    <div class="pair">
      <div>{picture("tap", "点主角：他弹得太难听，小孩丢给他五毛钱")}<b class="no">点主角</b>：他用破吉他乱弹一通，女神生气，路过的小孩丢给他五毛钱打发他。</div>
      <div>{picture("busker", "点老王：老王唱歌被主角搅局，一巴掌把主角拍飞")}<b class="no">点老王</b>：老王掏出话筒深情献唱，主角跟着瞎弹，老王一巴掌把他拍飞。</div>
    </div>
  </div>

  <svg width="0" height="0" style="position:absolute;width:0;height:0;border:0" aria-hidden="true"><defs>{svg.lingrad("gtSky", [(0, "#7cc8ff"), (1, "#dff4ff")])}
    <g id="gtStreet">{street([])}</g></defs></svg>
  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "13.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
