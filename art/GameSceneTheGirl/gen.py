#!/usr/bin/env python3
"""art/GameSceneTheGirl: the street outside the school gate, level 2.

Writes scene.svg and bundle.json beside this file; the build packs them.
Run it after changing the drawing:  python3 art/GameSceneTheGirl/gen.py

The scene clip "mc_bg" is 605 units wide (x 0 to 605), its backdrop drawn
from x -650 to 1255 so wide screens show a finished street. The thug leans
over the goddess on the left, the hero stands on the right, and an open
sewer hole lies between them on the pavement, so both walks to the hero go
round it while a charge goes straight across. A drain-cleaning advert is
stuck on the wall; lying on the ground it hides the hole.

The hero's clip "tumbo" is registered 100 units above his head at his left
edge, so that y + height + 100 is where his feet are.
"""
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import scenery  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- layout (scene units)
BG_L, BG_R = -650, 1255
WALL_TOP, WALL_BASE = 262, 482         # the school wall along the back of the pavement
KERB_Y = 724                           # the kerb; the road lies below it

HS = 0.52                              # the hero and the goddess
MS = 0.58                              # the thug (the bully of the kit, already 1.14 times taller)

HERO_FEET = (500, 615)
TUMBO_IN = (32, 250)                   # the hero's feet inside his clip
TUMBO = (HERO_FEET[0] - TUMBO_IN[0], HERO_FEET[1] - TUMBO_IN[1])
MAN = (185, 610)
GIRL = (82, 598)
SEWER = (335, 622)
HOLE_RX, HOLE_RY = 58, 18
POSTER = (330, 384)
BONE = (232, 690)
BOTTLE = (588, 650)

MAN_HEAD = (MAN[0] - 4, MAN[1] - 205 * 1.14 * MS)
BESIDE_HERO = (HERO_FEET[0] - 88 - MAN[0], 2)        # where a walk ends, in the man's clip
AROUND_HOLE = (SEWER[0] - 30 - MAN[0], -38)           # the walk goes behind the hole
TO_HOLE = (SEWER[0] - MAN[0], SEWER[1] - MAN[1])


def to_tumbo(x, y):
    """A scene point in the hero clip's coordinates."""
    return (x - TUMBO[0], y - TUMBO[1])


# ---------------------------------------------------------------- extra poses and marks
chars.POSE["shout"] = dict(lh=(-40, -100), rh=(58, -250), lf=(-22, 0), rf=(22, 0), face="angry", extras=["shout"])
chars.POSE["windup"] = dict(lh=(-50, -120), rh=(-40, -250), lf=(-24, 0), rf=(20, 0), face="determined", tilt=-8)
chars.POSE["throw"] = dict(lh=(-50, -110), rh=(78, -180), lf=(-28, 0), rf=(30, -4), face="determined", tilt=10)
chars.POSE["sick"] = dict(lh=(-8, -178), rh=(14, -176), lf=(-16, 0), rf=(16, 0), face="wet", tilt=-6,
                          extras=["green", "lips", "squiggle"])
chars.POSE["kissdead"] = dict(lh=(-50, -110), rh=(56, -118), lf=(-20, 0), rf=(22, 0), face="die", lying=True,
                              extras=["green", "lips", "stars"])
chars.POSE["leer"] = dict(lh=(-36, -92), rh=(88, -150), lf=(-18, 0), rf=(20, 0), face="happy", tilt=10, extras=["drool"])
chars.POSE["charge"] = dict(lh=(-66, -120), rh=(64, -132), lf=(-46, -14), rf=(44, 0), face="angry", tilt=14,
                            extras=["anger", "speed"])
chars.POSE["stomp"] = dict(lh=(-44, -104), rh=(44, -104), lf=(-28, 0), rf=(30, -6), face="angry", tilt=3,
                           extras=["anger", "bump"])
chars.POSE["fuming"] = dict(lh=(-44, -104), rh=(44, -104), lf=(-24, 0), rf=(24, 0), face="angry", extras=["anger", "bump"])
chars.POSE["smooch"] = dict(lh=(-4, -150), rh=(60, -170), lf=(-14, 0), rf=(18, -6), face="love", tilt=14,
                            extras=["pucker"])
chars.POSE["slap"] = dict(lh=(-40, -104), rh=(110, -170), lf=(-26, 0), rf=(30, 0), face="angry", tilt=12,
                          extras=["anger", "swish", "bump"])
chars.POSE["drop"] = dict(lh=(-64, -250), rh=(66, -246), lf=(-16, 0), rf=(16, 0), face="surprised")
chars.POSE["uneasy"] = dict(lh=(-10, -150), rh=(12, -148), lf=(-14, 0), rf=(14, 0), face="wet", tilt=-5, extras=["sweat"])
chars.POSE["walkaway"] = dict(lh=(-48, -95), rh=(50, -100), lf=(-28, 0), rf=(30, -4), face="cry", tilt=3, extras=["sweat"])

_kit_extras = chars._extras
MINE = {"shout", "green", "lips", "squiggle", "drool", "pucker", "swish", "bump"}


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "shout":
            out.append(ellipse(hx + 6, hy + 30, 12, 10, "#c2384a", OUT, 3))
            for k in range(3):
                out.append(line(hx + 64 + k * 4, hy - 18 + k * 22, hx + 88 + k * 8, hy - 28 + k * 28, "#e8303c", 5))
        elif e == "green":
            out.append(circle(hx, hy, chars.HR - 3, "#7fd07a", None, 0, 'opacity="0.45"'))
        elif e == "lips":
            for cx, cy, r in ((hx + 30, hy + 10, -12), (hx - 22, hy - 22, 18), (hx + 10, hy - 36, -4)):
                out.append(g(path("M-11 0 Q-6 -7 0 -3 Q6 -7 11 0 Q6 8 0 7 Q-6 8 -11 0 Z", "#ff3f6a", "#c21e4a", 1.5) +
                             path("M-9 0 Q0 3 9 0", None, "#c21e4a", 1.5), transform=f"translate({cx} {cy}) rotate({r})"))
        elif e == "squiggle":
            out.append(path(f"M{hx - 70} {hy - 60} q8 -12 16 0 q8 12 16 0 q8 -12 16 0", None, "#5fae4f", 4) +
                       path(f"M{hx + 50} {hy - 76} q8 -12 16 0 q8 12 16 0", None, "#5fae4f", 4))
        elif e == "drool":
            out.append(path(f"M{hx + 12} {hy + 36} q3 14 0 22 q-4 -6 0 -22", "#bfe8ff", OUT, 2))
        elif e == "pucker":
            out.append(ellipse(hx + 16, hy + 26, 12, 9, "#ff3f6a", OUT, 3) + ellipse(hx + 16, hy + 26, 4, 3, "#c2384a", None, 0))
        elif e == "bump":
            out.append(ellipse(hx - 6, hy - 52, 16, 13, "#ff9a8a", OUT, 3) + ellipse(hx - 10, hy - 56, 5, 3, "#ffd0c8", None, 0))
        elif e == "swish":
            for k in range(3):
                out.append(path(f"M{40 + k * 10} {-230 + k * 26} q40 6 70 30", None, "#9bb3c8", 5))
    return "".join(out)


chars._extras = _extras


def fig(who, pose):
    return chars.char(who, pose)


# ---------------------------------------------------------------- scenery
BRICK = "#e7a77d"
BRICK_D = "#cf8a60"
PAVE = "#efe3c8"
PAVE_LINE = "#dccca9"
ASPHALT = "#7d8494"


def street(defs):
    out = []
    rnd = random.Random(11)
    defs.append(svg.lingrad("tgSky", [(0, "#ffb88a"), (0.45, "#ffd8a8"), (1, "#fff0d0")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="795" fill="url(#tgSky)"/>')
    out.append(scenery.sun(820, 120, 44))
    for cx, cy, s in ((-420, 80, 28), (-60, 50, 24), (260, 70, 30), (600, 40, 22), (1080, 96, 28)):
        out.append(cloud(cx, cy, s, "#fff6ea", OUT, 3))
    # the school building behind the wall
    out.append(rect(-230, 96, 560, 220, 6, "#f4e0c0", OUT, 3.5))
    out.append(rect(-246, 82, 592, 24, 6, "#d0705a", OUT, 3.5))
    for row in range(3):
        for col in range(8):
            x, y = -206 + col * 66, 120 + row * 56
            out.append(rect(x, y, 42, 36, 4, "#bfe7ff", OUT, 2.5) + line(x + 21, y, x + 21, y + 36, WHITE, 2))
    out.append(rect(10, 40, 80, 60, 4, "#f4e0c0", OUT, 3.5))
    out.append(circle(50, 70, 20, WHITE, OUT, 3) + line(50, 70, 50, 58, OUT, 3) + line(50, 70, 60, 74, OUT, 3))
    # a row of trees over the wall on both sides
    for x, s, c in ((-560, 1.0, "#5cc46a"), (-420, 0.8, "#6fd07a"), (420, 1.05, "#4fbf62"), (560, 0.85, "#5cc46a"),
                    (720, 1.1, "#4fb25f"), (900, 0.9, "#6fd07a"), (1060, 1.0, "#5cc46a"), (1200, 0.8, "#4fbf62")):
        out.append(scenery.tree(x, WALL_TOP + 40, s, c))
    # houses far right, beyond the school
    for i, x in enumerate(range(640, 1260, 150)):
        h = 140 + (i % 3) * 30
        out.append(rect(x, WALL_TOP - h + 40, 120, h, 4, rnd.choice(["#c7d3f5", "#d0d8f7", "#b9c8f0"]), "#8e9cc8", 3))
        out.append(path(f"M{x - 8} {WALL_TOP - h + 44} L{x + 60} {WALL_TOP - h - 6} L{x + 128} {WALL_TOP - h + 44} Z",
                        "#e8605a", OUT, 3))
    # the wall: bricks, a coping, pillars
    out.append(rect(BG_L - 10, WALL_TOP, BG_R - BG_L + 20, WALL_BASE - WALL_TOP, 0, BRICK, OUT, 3.5))
    for k, y in enumerate(range(WALL_TOP + 22, WALL_BASE, 22)):
        out.append(line(BG_L, y, BG_R, y, BRICK_D, 2))
        off = 0 if k % 2 else 24
        for x in range(BG_L + off, BG_R, 48):
            out.append(line(x, y - 22, x, y, BRICK_D, 2))
    out.append(rect(BG_L - 10, WALL_TOP - 14, BG_R - BG_L + 20, 18, 4, "#f6e6cf", OUT, 3))
    for x in (-520, -250, 20, 560, 830, 1100):
        out.append(rect(x - 18, WALL_TOP - 30, 36, WALL_BASE - WALL_TOP + 30, 4, "#f6e6cf", OUT, 3))
        out.append(rect(x - 24, WALL_TOP - 40, 48, 14, 4, "#e9d3b2", OUT, 3))
    # the school gate on the left, with its name board
    out.append(rect(-240, WALL_TOP - 10, 238, WALL_BASE - WALL_TOP + 10, 0, "#6d5a4e", OUT, 3))
    for x in range(-232, -8, 18):
        out.append(line(x, WALL_TOP + 4, x, WALL_BASE - 2, "#b8c0cc", 5))
    out.append(line(-240, WALL_TOP + 40, -2, WALL_TOP + 40, "#b8c0cc", 5))
    out.append(line(-240, WALL_BASE - 30, -2, WALL_BASE - 30, "#b8c0cc", 5))
    out.append(rect(-200, WALL_TOP - 66, 160, 40, 8, "#fff6e3", OUT, 3.5))
    out.append(text(-120, WALL_TOP - 37, "阳光中学", 24, "#d0405a", OUT, 0))
    # graffiti and a faded notice on the wall, right of the poster
    out.append(text(470, 330, "放学啦!", 22, "#ffffff", OUT, 0, extra='opacity="0.7" transform="rotate(-6 470 330)"'))
    out.append(rect(700, 330, 60, 74, 3, "#fff3c8", OUT, 2.5) + text(730, 356, "失物", 14, "#8a7a70", OUT, 0) +
               text(730, 376, "招领", 14, "#8a7a70", OUT, 0))
    # the pavement
    out.append(rect(BG_L - 10, WALL_BASE, BG_R - BG_L + 20, KERB_Y - WALL_BASE, 0, PAVE, OUT, 3))
    for y in range(WALL_BASE + 40, KERB_Y, 48):
        out.append(line(BG_L, y, BG_R, y, PAVE_LINE, 2))
    for k, y in enumerate(range(WALL_BASE, KERB_Y - 10, 48)):
        for x in range(BG_L + (30 if k % 2 else 0), BG_R, 60):
            out.append(line(x, y + 2, x - 10, min(y + 46, KERB_Y - 2), PAVE_LINE, 2))
    out.append(rect(BG_L - 10, WALL_BASE - 4, BG_R - BG_L + 20, 10, 0, "#d8c9a8", None, 0))
    # kerb and road
    out.append(rect(BG_L - 10, KERB_Y, BG_R - BG_L + 20, 14, 0, "#c9cdd6", OUT, 3))
    for x in range(BG_L, BG_R, 44):
        out.append(line(x, KERB_Y, x, KERB_Y + 14, "#aab0bd", 2))
    out.append(rect(BG_L - 10, KERB_Y + 14, BG_R - BG_L + 20, 140, 0, ASPHALT, OUT, 3))
    for x in range(BG_L, BG_R, 90):
        out.append(rect(x, 785, 50, 8, 3, "#ffe27a", None, 0))
    # a street lamp, a bin and shrubs at the far ends
    out.append(lamp(-380, WALL_BASE + 10) + lamp(940, WALL_BASE + 10))
    out.append(bin_(-90, WALL_BASE + 16))
    for x, y, s in ((-600, 560, 1.0), (-470, 580, 0.8), (760, 574, 0.9), (1180, 560, 1.0)):
        out.append(circle(x - 30 * s, y - 20 * s, 34 * s, "#5cc46a", OUT, 3) +
                   circle(x + 26 * s, y - 22 * s, 38 * s, "#4fb25f", OUT, 3) + circle(x, y - 44 * s, 36 * s, "#6fd07a", OUT, 3))
    return "".join(out)


def lamp(x, y):
    return (rect(x - 5, y - 250, 10, 252, 4, "#5a6b80", OUT, 3) +
            path(f"M{x} {y - 246} q0 -30 34 -30", None, OUT, 9) + path(f"M{x} {y - 246} q0 -30 34 -30", None, "#5a6b80", 4) +
            ellipse(x + 40, y - 272, 16, 9, "#fff2a8", OUT, 3) + rect(x - 12, y - 8, 24, 10, 3, "#5a6b80", OUT, 3))


def bin_(x, y):
    return (path(f"M{x - 20} {y - 56} L{x + 20} {y - 56} L{x + 16} {y} L{x - 16} {y} Z", "#5cbf6a", OUT, 3) +
            rect(x - 24, y - 64, 48, 10, 4, "#3f9a50", OUT, 3) + line(x - 6, y - 46, x - 6, y - 8, "#3f9a50", 3) +
            line(x + 6, y - 46, x + 6, y - 8, "#3f9a50", 3))


# ---------------------------------------------------------------- props
def sewer():
    """The open manhole, registered at the hole's middle, its lid lying behind it."""
    rx, ry = HOLE_RX, HOLE_RY
    lid = (ellipse(-64, -22, 46, 14, "#7a7f8c", OUT, 3) + ellipse(-64, -24, 40, 11, "#9aa3b2", OUT, 2.5) +
           "".join(line(-96 + k * 12, -28 + (k % 2) * 2, -88 + k * 12, -18, "#7a7f8c", 2.5) for k in range(6)))
    return (lid +
            ellipse(0, 0, rx + 12, ry + 6, "#b9bec8", OUT, 3.5) +
            ellipse(0, 0, rx, ry, "#1f1a24", OUT, 3) +
            path(f"M{-rx + 8} {-4} Q0 {-ry - 4} {rx - 8} {-4}", None, "#3a3342", 5) +
            ellipse(10, 6, rx * 0.5, ry * 0.35, "#2c3a48", None, 0) +
            path(f"M{-rx - 10} 2 Q0 {ry + 12} {rx + 10} 2", None, "#d8dde6", 3))


def poster_sheet(w=70, h=88):
    """The drain-cleaning advert as stuck on the wall, about w x h, centred."""
    x0, y0 = -w / 2, -h / 2
    return (path(f"M{x0} {y0} L{x0 + w} {y0 + 2} L{x0 + w - 2} {y0 + h} L{x0 + 6} {y0 + h - 2} L{x0} {y0 + h - 10} Z",
                 "#fffbe8", OUT, 3) +
            rect(x0 + 6, y0 + 8, w - 12, 18, 3, "#ff5d6c", None, 0) +
            text(0, y0 + 22, "小广告", 12, WHITE, OUT, 0) +
            text(0, y0 + 42, "疏通", 14, OUT, OUT, 0) +
            text(0, y0 + 58, "下水道", 14, OUT, OUT, 0) +
            text(0, y0 + 76, "138-XXXX", 9, "#4aa8ff", OUT, 0) +
            rect(x0 - 4, y0 - 4, 16, 8, 2, "#f0e2a0", None, 0, 'transform="rotate(-30 %s %s)"' % (f(x0 + 4), f(y0))) +
            rect(x0 + w - 12, y0 - 4, 16, 8, 2, "#f0e2a0", None, 0, 'transform="rotate(30 %s %s)"' % (f(x0 + w - 4), f(y0))))


def poster_flat():
    """The advert lying on the ground, covering the hole; centred on (5, 10) of the poster's own point."""
    w, h = 150, 50
    cx, cy = 5, 10
    body = (path(f"M{cx - w / 2 + 14} {cy - h / 2} L{cx + w / 2} {cy - h / 2 + 3} L{cx + w / 2 - 14} {cy + h / 2} "
                 f"L{cx - w / 2} {cy + h / 2 - 3} Z", "#fffbe8", OUT, 3) +
            path(f"M{cx - w / 2 + 22} {cy - h / 2 + 6} L{cx + w / 2 - 10} {cy - h / 2 + 8} L{cx + w / 2 - 13} {cy - h / 2 + 16} "
                 f"L{cx - w / 2 + 19} {cy - h / 2 + 14} Z", "#ff5d6c", None, 0) +
            text(cx, cy + 8, "疏通下水道", 15, OUT, OUT, 0, extra=f'transform="scale(1 0.8) translate(0 {f(cy * 0.25)})"') +
            text(cx + 40, cy + 20, "138-XXXX", 8, "#4aa8ff", OUT, 0))
    return ellipse(cx, cy + 4, w / 2 + 4, h / 2 - 4, "#000000", None, 0, 'opacity="0.10"') + body


def scraps():
    """Torn bits of the advert flying up."""
    out = []
    for dx, dy, r in ((-40, -10, 20), (36, -18, -30), (-10, -34, 60), (52, 4, 10), (-56, 6, -50)):
        out.append(path(f"M{dx - 9} {dy - 6} L{dx + 10} {dy - 4} L{dx + 6} {dy + 7} L{dx - 8} {dy + 5} Z", "#fffbe8", OUT, 2,
                        f'transform="rotate({r} {dx} {dy})"'))
    return "".join(out)


def bone():
    return (ellipse(0, 4, 36, 6, "#000000", None, 0, 'opacity="0.12"') +
            path("M-22 -4 L22 -4 L22 4 L-22 4 Z", "#fff6e3", OUT, 3) +
            circle(-26, -6, 8, "#fff6e3", OUT, 3) + circle(-26, 6, 8, "#fff6e3", OUT, 3) +
            circle(26, -6, 8, "#fff6e3", OUT, 3) + circle(26, 6, 8, "#fff6e3", OUT, 3) +
            rect(-22, -3.5, 44, 7, 0, "#fff6e3", None, 0) + line(-16, -1, 10, -1, "#e8dcc0", 2))


def bottle():
    """A green glass bottle lying on its side, registered at its middle on the ground."""
    return (ellipse(0, 9, 30, 5, "#000000", None, 0, 'opacity="0.12"') +
            path("M-26 -9 Q-30 0 -26 9 L6 9 Q12 9 16 4 L28 3 L28 -3 L16 -4 Q12 -9 6 -9 Z", "#5fc28a", OUT, 3) +
            rect(26, -4, 6, 8, 2, "#e8524a", OUT, 2) + path("M-20 -5 L2 -5", None, "#c8f5dc", 3) +
            rect(-16, -7, 18, 14, 2, "#fff6e3", OUT, 2))


def pow_mark(word="咚"):
    return burst(0, 0, 30, YELLOW, 10, 0.55, OUT, 3) + text(0, 8, word, 22, "#ff5d6c", OUT, 0)


def scream():
    return text(0, 0, "啊——!", 34, WHITE, OUT, 7, extra='font-style="italic"')


def puff():
    return "".join(circle(dx, dy, r, "#eef0f4", OUT, 3) for dx, dy, r in ((-44, -6, 16), (-20, -16, 20), (8, -18, 22),
                                                                           (34, -10, 18), (52, -2, 13)))


def smack():
    return text(0, 0, "啵~", 26, "#ff3f6a", OUT, 5) + heart(34, -22, 10) + heart(-30, -30, 7)


def sink(depth, pose="drop"):
    """The thug sinking into the hole by `depth` units, registered at the hole's middle: all of him below the
    near rim is hidden."""
    rx, ry = HOLE_RX, HOLE_RY
    cid = f"sinkClip{int(depth)}"
    clip = (f'<clipPath id="{cid}"><path d="M-200 -400 L200 -400 L200 0 L{rx} 0 '
            f'A{rx} {ry} 0 0 1 {-rx} 0 L-200 0 Z"/></clipPath>')
    body = g(fig("bully", pose), transform=f"translate(0 {f(depth)}) scale({MS})")
    rim = path(f"M{-rx - 10} 2 Q0 {ry + 12} {rx + 10} 2", None, "#d8dde6", 3)
    return clip + g(body, extra=f'clip-path="url(#{cid})"') + rim


# ---------------------------------------------------------------- clip helpers
def kit(name):
    """A figure swapped in by a key; the key keeps the layer's place."""
    return {"symbol": f"img_{name}"}


def breathing(frame, img, length=40, sx=1.0, sy=1.0, x=0, y=0):
    return [{"frame": frame, "child": kit(img), "scaleX": sx, "scaleY": sy, "x": x, "y": y, "rotation": 0,
             "alpha": 1, "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def walk_keys(start, end, frm, to, imgs, sx, sy, step=6, bob=5):
    """Keys of a walk from frm to to over frames start..end, swapping imgs every step frames."""
    keys = []
    n = (end - start) // step
    for i in range(n + 1):
        fr = start + i * step
        if fr > end:
            break
        t = (fr - start) / (end - start)
        x = frm[0] + (to[0] - frm[0]) * t
        y = frm[1] + (to[1] - frm[1]) * t - (bob if i % 2 else 0)
        keys.append({"frame": fr, "child": kit(imgs[i % len(imgs)]), "x": round(x, 2), "y": round(y, 2),
                     "scaleX": sx, "scaleY": sy, "rotation": 0, "alpha": 1})
    return keys


def path_keys(start, mid_frame, end, a, b, c, imgs, sx, sy, step=6, bob=5):
    return walk_keys(start, mid_frame, a, b, imgs, sx, sy, step, bob) + walk_keys(mid_frame + step, end, b, c, imgs, sx,
                                                                                   sy, step, bob)


# ---------------------------------------------------------------- the hero
def tumbo_clip():
    s = HS
    fx, fy = TUMBO_IN
    head = to_tumbo(*MAN_HEAD)
    hand = (fx - 26, fy - 134)
    body = breathing(0, "hero_normal", sx=-s, sy=s, x=fx, y=fy)
    # bone: wind up, throw, watch it land, grin
    body += [{"frame": 40, "child": kit("hero_windup"), "x": fx, "y": fy, "scaleX": -s, "scaleY": s, "rotation": 0},
             {"frame": 52, "child": kit("hero_throw")},
             {"frame": 66, "child": kit("hero_happy"), "y": fy, "tween": "easeOutSine"},
             {"frame": 72, "y": fy - 8, "tween": "easeInSine"}, {"frame": 78, "y": fy, "tween": "easeOutSine"},
             {"frame": 84, "y": fy - 8, "tween": "easeInSine"}, {"frame": 89, "y": fy}]
    # bottle: turn away, walk off, tread on the bottle, skid and fall flat
    foot = (fx + 78, fy + 30)
    body += walk_keys(90, 132, (fx, fy), foot, ["hero_walkaway", "hero_normal"], s, s, step=6)
    body += [{"frame": 133, "child": kit("hero_walkaway"), "x": foot[0], "y": foot[1], "scaleX": s, "scaleY": s},
             {"frame": 134, "child": kit("hero_fall"), "x": foot[0] + 6, "y": foot[1] - 60, "rotation": 20,
              "tween": "easeOutSine"},
             {"frame": 142, "x": foot[0] + 26, "y": foot[1] - 96, "rotation": 120, "tween": "easeInCubic"},
             {"frame": 148, "child": kit("hero_die"), "x": foot[0] + 10, "y": foot[1] - 6, "scaleX": s, "rotation": 0},
             {"frame": 150, "y": foot[1] - 14, "tween": "easeOutSine"}, {"frame": 153, "y": foot[1] - 6},
             {"frame": 159}]
    # say, happy, sick, dead
    body += [{"frame": 160, "child": kit("hero_shout"), "x": fx, "y": fy, "scaleX": -s, "scaleY": s, "rotation": 0},
             {"frame": 199}]
    for k in range(4):
        fr = 200 + k * 10
        body += [{"frame": fr, "child": kit("hero_happy"), "x": fx, "y": fy, "scaleX": -s, "scaleY": s,
                  "tween": "easeOutSine"}, {"frame": fr + 5, "y": fy - 14, "tween": "easeInSine"}]
    body.append({"frame": 239, "y": fy})
    body.append({"frame": 240, "child": kit("hero_sick"), "x": fx, "y": fy, "scaleX": -s, "scaleY": s})
    for k in range(241, 280, 3):
        body.append({"frame": k, "x": fx + (2 if k % 2 else -2)})
    body += [{"frame": 280, "child": kit("hero_kissdead"), "x": fx + 8, "y": fy - 4, "scaleX": -s, "scaleY": s},
             {"frame": 299}]

    bx, by = head
    peak = ((hand[0] + bx) / 2, min(hand[1], by) - 90)
    flight = [{"frame": 0, "empty": True},
              {"frame": 40, "child": child("img_bone"), "x": fx + 16, "y": fy - 138, "scale": 0.8, "rotation": -30},
              {"frame": 51, "x": fx + 20, "y": fy - 140, "rotation": -50},
              {"frame": 52, "x": hand[0], "y": hand[1], "rotation": 0, "tween": "easeOutSine"},
              {"frame": 58, "x": round(peak[0], 2), "y": round(peak[1], 2), "rotation": -400, "tween": "easeInSine"},
              {"frame": 64, "x": bx, "y": by - 20, "rotation": -760, "tween": "easeOutSine"},
              {"frame": 70, "x": bx + 40, "y": by - 60, "rotation": -900, "tween": "easeInSine"},
              {"frame": 80, "x": bx + 60, "y": by + 120, "rotation": -1080, "alpha": 1},
              {"frame": 86, "alpha": 0},
              {"frame": 87, "empty": True}]
    bang = [{"frame": 0, "empty": True},
            {"frame": 64, "child": child("img_pow"), "x": bx - 10, "y": by - 30, "scale": 0.5, "tween": "easeOutBack"},
            {"frame": 70, "scale": 1.1},
            {"frame": 78, "empty": True}]
    return {"labels": {"dai": 0, "bone": 40, "bottle": 90, "say": 160, "happy": 200, "sick": 240, "dead": 280},
            "frameCount": 300,
            "layers": [{"name": "body", "keys": body}, {"name": "bone", "keys": flight}, {"name": "bang", "keys": bang}]}


# ---------------------------------------------------------------- the thug
def man_clip():
    s = MS
    body = breathing(0, "bully_leer", sx=-s, sy=s)
    # lose: turns round fuming, charges straight at the hero, treads on the advert and drops into the hole
    hx, hy = TO_HOLE
    body += [{"frame": 40, "child": kit("bully_angry"), "x": 0, "y": 0, "scaleX": s, "scaleY": s, "rotation": 0},
             {"frame": 50, "y": -10, "tween": "easeInSine"}, {"frame": 56, "y": 0},
             {"frame": 64, "y": -10, "tween": "easeInSine"}, {"frame": 70, "y": 0}]
    body += walk_keys(76, 123, (0, 0), (hx, hy), ["bully_charge", "bully_run"], s, s, step=4, bob=8)
    body += [{"frame": 124, "empty": True}]
    sinkl = [{"frame": 0, "empty": True}]
    for i, fr in enumerate(range(124, 148, 3)):
        sinkl.append({"frame": fr, "child": child(f"img_sink{i}"), "x": hx, "y": hy})
    sinkl.append({"frame": 148, "empty": True})
    bits = [{"frame": 0, "empty": True},
            {"frame": 124, "child": child("img_scraps"), "x": hx, "y": hy - 10, "scale": 0.6, "alpha": 1,
             "tween": "easeOutSine"},
            {"frame": 140, "x": hx, "y": hy - 60, "scale": 1.2, "alpha": 0},
            {"frame": 141, "empty": True}]
    yell = [{"frame": 0, "empty": True},
            {"frame": 139, "child": child("img_scream"), "x": hx, "y": hy - 150, "scale": 0.7, "alpha": 1,
             "tween": "easeOutBack"},
            {"frame": 148, "scale": 1.1, "tween": "linear"},
            {"frame": 168, "y": hy - 170, "alpha": 1},
            {"frame": 179, "y": hy - 180, "alpha": 0}]
    dust = [{"frame": 0, "empty": True},
            {"frame": 147, "child": child("img_puff"), "x": hx, "y": hy - 4, "scale": 0.5, "alpha": 1,
             "tween": "easeOutSine"},
            {"frame": 165, "scale": 1.1, "alpha": 0},
            {"frame": 166, "empty": True}]
    mad = [{"frame": 0, "empty": True},
           {"frame": 40, "child": child("img_hmph"), "x": 40, "y": -190, "scale": 0.6, "alpha": 1, "tween": "easeOutBack"},
           {"frame": 48, "scale": 1},
           {"frame": 70, "alpha": 1}, {"frame": 76, "alpha": 0}, {"frame": 77, "empty": True}]
    # walk: round the hole to the hero; angrywalk: the same, fuming
    a, b, c = (0, 0), AROUND_HOLE, BESIDE_HERO
    body += path_keys(180, 210, 233, a, b, c, ["bully_walk", "bully_normal"], s, s, step=6, bob=4)
    body += [{"frame": 234, "child": kit("bully_leer2"), "x": c[0], "y": c[1], "scaleX": s, "scaleY": s, "rotation": 0},
             {"frame": 239}]
    body += path_keys(240, 270, 293, a, b, c, ["bully_stomp", "bully_fuming"], s, s, step=5, bob=7)
    body += [{"frame": 294, "child": kit("bully_fuming"), "x": c[0], "y": c[1], "scaleX": s, "scaleY": s, "rotation": 0},
             {"frame": 299}]
    # kiss (loops), hit
    body += [{"frame": 300, "child": kit("bully_smooch"), "x": c[0] + 12, "y": c[1], "scaleX": s, "scaleY": s,
              "rotation": 0, "tween": "easeInOutSine"},
             {"frame": 310, "x": c[0] + 18, "rotation": 3, "tween": "easeInOutSine"},
             {"frame": 319, "x": c[0] + 12, "rotation": 0}]
    body += [{"frame": 320, "child": kit("bully_slap"), "x": c[0] + 6, "y": c[1], "scaleX": s, "scaleY": s, "rotation": 0},
             {"frame": 339}]
    smooch = [{"frame": 0, "empty": True},
              {"frame": 300, "child": child("img_smack"), "x": c[0] + 70, "y": c[1] - 180, "scale": 0.7, "alpha": 1,
               "tween": "easeOutSine"},
              {"frame": 319, "x": c[0] + 80, "y": c[1] - 210, "scale": 1.0, "alpha": 0.2}]
    return {"labels": {"daiji": 0, "lose": 40, "walk": 180, "angrywalk": 240, "kiss": 300, "hit": 320},
            "frameCount": 340,
            "layers": [{"name": "body", "keys": body}, {"name": "sink", "keys": sinkl}, {"name": "bits", "keys": bits},
                       {"name": "mad", "keys": mad}, {"name": "dust", "keys": dust}, {"name": "yell", "keys": yell},
                       {"name": "smooch", "keys": smooch}]}


def girl_clip():
    keys = breathing(0, "goddess_uneasy", sx=HS, sy=HS)
    return {"labels": {"normal": 0}, "frameCount": 40, "layers": [{"name": "body", "keys": keys}]}


def poster_clip():
    return {"loop": False, "labels": {"wall": 0, "ground": 1}, "frameCount": 2,
            "layers": [{"name": "sheet", "keys": [{"frame": 0, "child": child("img_posterWall")},
                                                  {"frame": 1, "child": child("img_posterGround")}]}]}


def bottle_clip():
    keys = [{"frame": 0, "child": child("img_bottle"), "x": 0, "y": 0, "rotation": 0},
            {"frame": 1, "tween": "easeOutSine"},
            {"frame": 20, "x": -70, "y": 6, "rotation": -680, "tween": "easeOutSine"},
            {"frame": 30, "x": -78, "y": 6, "rotation": -720}]
    return {"loop": False, "labels": {"normal": 0, "play": 1}, "frameCount": 31,
            "layers": [{"name": "bottle", "keys": keys}]}


def still(img):
    return {"frameCount": 1, "layers": [{"name": "pic", "keys": [{"frame": 0, "child": child(img)}]}]}


def bg_clip():
    def layer(name, sym, x, y, **kw):
        return {"name": name, "child": child(sym, x, y, name=name, **kw), "keys": [{"frame": 0}]}
    return {"frameCount": 1, "layers": [
        {"name": "street", "child": {"texture": "tex_street", "x": BG_L, "y": 0, "name": "street", "touchable": False},
         "keys": [{"frame": 0}]},
        layer("sewer", "mc_sewer", *SEWER),
        layer("poster", "mc_poster", *POSTER),
        layer("bottle", "mc_bottle", *BOTTLE),
        layer("girl", "mc_girl", *GIRL),
        layer("man", "mc_man", *MAN),
        layer("tumbo", "mc_tumbo", *TUMBO),
        layer("bone", "mc_bone", *BONE),
    ]}


# ---------------------------------------------------------------- assemble
FIGURES = [("hero", "windup"), ("hero", "throw"), ("hero", "shout"), ("hero", "sick"), ("hero", "kissdead"),
           ("hero", "walkaway"), ("bully", "leer"), ("bully", "charge"), ("bully", "stomp"), ("bully", "smooch"),
           ("bully", "slap"), ("bully", "fuming"), ("goddess", "uneasy")]


def build():
    sh = Sheet("scene.svg", width=2600)
    bg_defs = []
    bg = street(bg_defs)
    sh.defs.extend(bg_defs)
    sh.texture("tex_street", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, 795, resolution=2 / 3)

    for who, pose in FIGURES:
        ax, ay = chars.anchor(who, pose)
        sh.image(f"img_{who}_{pose}", g(fig(who, pose), transform=f"translate({f(-ax)} {f(-ay)})"),
                 (-200, -360, 200, 60) if not chars.POSE[pose].get("lying") else (-220, -200, 220, 80))
    # the thug again at the hero's side, still leering, facing right
    sh.image("img_bully_leer2", fig("bully", "leer"), (-200, -360, 200, 60))
    for i, d in enumerate((0, 14, 40, 76, 112, 146, 172, 196)):
        sh.image(f"img_sink{i}", sink(d), (-110, -260, 110, 40))
    sh.image("img_sewer", sewer(), (-116, -44, 76, 32))
    sh.image("img_posterWall", poster_sheet(), (-42, -50, 42, 48))
    sh.image("img_posterGround", poster_flat(), (-76, -22, 86, 42))
    sh.image("img_scraps", scraps(), (-72, -50, 70, 20))
    sh.image("img_bone", bone(), (-40, -20, 40, 16))
    sh.image("img_bottle", bottle(), (-34, -14, 36, 16))
    sh.image("img_pow", pow_mark(), (-36, -36, 36, 36))
    sh.image("img_scream", scream(), (-70, -36, 80, 14))
    sh.image("img_puff", puff(), (-64, -42, 70, 14))
    sh.image("img_smack", smack(), (-44, -46, 50, 14))
    sh.image("img_hmph", text(0, 0, "哼!", 30, "#e8303c", WHITE, 5), (-28, -30, 30, 10))

    symbols = dict(sh.symbols)
    symbols.update({
        "mc_tumbo": tumbo_clip(), "mc_man": man_clip(), "mc_girl": girl_clip(), "mc_poster": poster_clip(),
        "mc_bottle": bottle_clip(), "mc_sewer": still("img_sewer"), "mc_bone": still("img_bone"), "mc_bg": bg_clip()})
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": [
        "img_hero_normal", "img_hero_happy", "img_hero_fall", "img_hero_die",
        "img_bully_normal", "img_bully_walk", "img_bully_angry", "img_bully_run"]}]
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, include=include, extra={"maxSize": 4096})


if __name__ == "__main__":
    build()
