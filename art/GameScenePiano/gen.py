#!/usr/bin/env python3
"""art/GameScenePiano: a recital on a concert stage, for the fourteenth level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/14.html, illustrated with the same pieces.
Run it after changing the drawing:  python3 art/GameScenePiano/gen.py

The level centres the scene's bounds horizontally and puts their middle 550
units above the screen's middle. The backdrop reaches from y = -1105 to 800
and from x = -700 to 1305, so its middle (302.5, -152.5) lands there and the
scene's y is the stage's y; the part above y = -20 is plain ceiling that is
never on screen. The stage with the piano fills the 605 units in the middle;
the hall goes on past both sides for wide screens.

The hero sits at the right end of a grand piano, facing left to the keys,
the phone poking out of his shorts pocket; the goddess stands to his right
watching; the audience fills the front of the picture, seen from behind.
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
from svg import (OUT, WHITE, SKIN, RED, YELLOW, PINK, BLUE, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 star, heart)

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -700, 1305, -1105, 800   # the backdrop; its middle is the scene's pivot
VIS_T = -20                                      # the drawn hall starts here; above it plain ceiling
FLOOR_T, FLOOR_B = 505, 655                      # the stage floor, back edge and front lip
S = 0.95                                         # the kit's figures in scene units

SEAT = (300, 535)        # the hero's hip on the bench: his clip's registration point
GIRL = (480, 598)        # the goddess's feet
HINGE = (-62, 436)       # the lid's hinge at the piano's tail
LID_LEN = 292
LID_OPEN = -24           # degrees
STICK_X = 150
POCKET = (286, 530)
KEYS = (142, 444, 262, 500)                      # the keyboard's box
HAN = (352, 372)         # where the sweat drop starts, by the back of his head

PIANO = "#2b2530"
PIANO_L = "#4d4456"
PIANO_H = "#7a6f86"
WALL = "#7c2a3c"
WALL_D = "#5e1d2d"
GOLD = "#f2c14e"
CURTAIN = "#d3304a"
CURTAIN_D = "#a01f36"
WOOD = "#c98a4b"
WOOD_D = "#a56b34"
WOOD_L = "#e0a865"
SHORTS = "#4a7bd4"
CEILING = "#4a1622"

defs = []
_clip_n = [0]


def P(x, y):
    return f"{f(x)} {f(y)}"


def clipped(markup, x0, y0, x1, y1):
    """Markup cut to a box (in its own coordinates)."""
    _clip_n[0] += 1
    cid = f"pnClip{_clip_n[0]}"
    defs.append(f'<clipPath id="{cid}" clipPathUnits="userSpaceOnUse"><rect x="{f(x0)}" y="{f(y0)}" '
                f'width="{f(x1 - x0)}" height="{f(y1 - y0)}"/></clipPath>')
    return f'<g clip-path="url(#{cid})">{markup}</g>'


# ---------------------------------------------------------------- the hall
def curtain(x0, x1, top, bottom, folds, tie=None):
    """A velvet drape between x0 and x1 with vertical folds, gathered at `tie` (a y) when given."""
    out = []
    w = (x1 - x0) / folds
    for i in range(folds):
        a = x0 + i * w
        b = a + w
        if tie:
            mid = (x0 + x1) / 2
            pull = (mid - (a + b) / 2) * 0.55
            d = (f"M{P(a, top)} L{P(b, top)} C{P(b, tie - 120)} {P(b + pull, tie - 40)} {P(b + pull * 0.9, tie)} "
                 f"C{P(b + pull * 0.6, tie + 60)} {P(b + 6, bottom - 60)} {P(b + 8, bottom)} L{P(a - 8, bottom)} "
                 f"C{P(a - 6, bottom - 60)} {P(a + pull * 0.6, tie + 60)} {P(a + pull * 0.9, tie)} "
                 f"C{P(a + pull, tie - 40)} {P(a, tie - 120)} {P(a, top)} Z")
        else:
            d = f"M{P(a, top)} L{P(b, top)} L{P(b + 4, bottom)} Q{P((a + b) / 2, bottom + 10)} {P(a - 4, bottom)} Z"
        out.append(path(d, CURTAIN if i % 2 == 0 else "#c42a43", OUT, 3))
        out.append(path(f"M{P(a + w * 0.35, top + 10)} L{P(a + w * 0.4, bottom - 30)}", None, "#e8566b", 5, 'opacity="0.7"'))
    if tie:
        mid = (x0 + x1) / 2
        out.append(rect(mid - 40, tie - 9, 80, 18, 9, GOLD, OUT, 3))
        out.append(circle(mid + 34, tie + 16, 10, GOLD, OUT, 3))
    return "".join(out)


def chandelier(x, y, s=1.0):
    out = [line(x, y - 80 * s, x, y - 20 * s, OUT, 3)]
    out.append(path(f"M{P(x - 60 * s, y)} Q{P(x, y + 34 * s)} {P(x + 60 * s, y)}", None, GOLD, 6))
    out.append(path(f"M{P(x - 60 * s, y)} Q{P(x, y + 34 * s)} {P(x + 60 * s, y)}", None, OUT, 2))
    for k in range(-2, 3):
        cx = x + k * 30 * s
        cy = y + (8 if abs(k) == 2 else 16) * s
        out.append(circle(cx, cy - 10 * s, 9 * s, "#fff3b8", OUT, 2.5))
        out.append(circle(cx, cy - 10 * s, 18 * s, "#fff3b8", None, 0, 'opacity="0.25"'))
    out.append(circle(x, y - 20 * s, 12 * s, GOLD, OUT, 3))
    return "".join(out)


def seat_row(y, x0, x1, pitch, color="#b0263c"):
    """Empty velvet seat backs along a row (seen from behind)."""
    out = []
    x = x0
    while x < x1:
        out.append(rect(x - pitch * 0.42, y, pitch * 0.84, 70, 16, color, OUT, 3))
        out.append(rect(x - pitch * 0.3, y + 10, pitch * 0.6, 12, 6, "#d8465c", None, 0, 'opacity="0.6"'))
        x += pitch
    return "".join(out)


def hall():
    W = BG_R - BG_L
    out = []
    defs.append(svg.lingrad("pnWall", [(0, "#5e1d2d"), (0.6, "#7c2a3c"), (1, "#8e3446")]))
    defs.append(svg.lingrad("pnFloor", [(0, "#b87a3e"), (1, "#d9a060")]))
    defs.append(svg.radgrad("pnSpot", [(0, "#fff6c8", 0.55), (0.6, "#fff0b0", 0.22), (1, "#fff0b0", 0)]))
    out.append(f'<rect x="{BG_L}" y="{VIS_T}" width="{W}" height="{FLOOR_T - VIS_T + 10}" fill="url(#pnWall)"/>')
    # wall panels and gold pilasters
    x = BG_L + 20
    while x < BG_R:
        out.append(rect(x, 120, 150, 300, 10, "none", "#a84457", 4))
        out.append(rect(x + 14, 134, 122, 272, 6, "none", "#6a2234", 3))
        out.append(rect(x + 168, 60, 26, FLOOR_T - 60, 4, "#c9963a", OUT, 3))
        out.append(rect(x + 162, 60, 38, 18, 4, GOLD, OUT, 3) + rect(x + 162, FLOOR_T - 26, 38, 18, 4, GOLD, OUT, 3))
        x += 212
    # chandeliers over the hall
    for cx in (-430, 302, 1035):
        out.append(chandelier(cx, 70, 1.1))
    # the proscenium: side drapes and the valance
    out.append(curtain(-260, -40, VIS_T, FLOOR_T + 40, 5, tie=330))
    out.append(curtain(645, 865, VIS_T, FLOOR_T + 40, 5, tie=330))
    out.append(rect(-270, VIS_T, 1145, 80, 0, CURTAIN_D, OUT, 3))
    for k in range(24):
        sx = -270 + k * 47.7
        out.append(path(f"M{P(sx, 58)} Q{P(sx + 24, 104)} {P(sx + 48, 58)} Z", CURTAIN, OUT, 3))
        out.append(circle(sx + 24, 92, 5, GOLD, OUT, 2))
    out.append(rect(-270, 48, 1145, 12, 0, GOLD, OUT, 3))
    # golden columns framing the stage opening
    for cx in (-286, 891):
        out.append(rect(cx - 18, VIS_T, 36, FLOOR_T - VIS_T + 20, 4, "#d9a742", OUT, 4))
        for yy in range(40, FLOOR_T, 60):
            out.append(line(cx - 8, yy, cx - 8, yy + 36, "#f5d27a", 4))
    # side boxes (balconies) beyond the columns, for wide screens
    for bx in (-640, -470, 930, 1100):
        out.append(rect(bx, 150, 140, 110, 14, "#4a1622", OUT, 3))
        out.append(path(f"M{P(bx - 8, 260)} Q{P(bx + 70, 300)} {P(bx + 148, 260)} L{P(bx + 148, 290)} "
                        f"Q{P(bx + 70, 330)} {P(bx - 8, 290)} Z", "#c9963a", OUT, 3))
        out.append(circle(bx + 70, 140, 10, "#fff3b8", OUT, 2))
    # the stage floor
    out.append(f'<rect x="{BG_L}" y="{FLOOR_T}" width="{W}" height="{FLOOR_B - FLOOR_T}" fill="url(#pnFloor)"/>')
    out.append(line(BG_L, FLOOR_T, BG_R, FLOOR_T, OUT, 4))
    for k, yy in enumerate((530, 560, 595, 632)):
        out.append(line(BG_L, yy, BG_R, yy, WOOD_D, 2))
        off = 90 * k
        for xx in range(BG_L + off % 180, BG_R, 180):
            out.append(line(xx, yy, xx + 6, yy + (30 if k < 3 else 23), WOOD_D, 2))
    # the spotlight on the piano
    out.append(ellipse(200, 560, 330, 80, "url(#pnSpot)", None, 0))
    out.append(path(f"M{P(90, VIS_T)} L{P(330, VIS_T)} L{P(520, 600)} L{P(-120, 600)} Z", "#fff6c8", None, 0, 'opacity="0.13"'))
    # the front lip with footlights
    out.append(rect(BG_L - 4, FLOOR_B, W + 8, 22, 0, WOOD_D, OUT, 4))
    for xx in range(BG_L + 30, BG_R, 70):
        out.append(path(f"M{P(xx - 14, FLOOR_B)} Q{P(xx, FLOOR_B - 16)} {P(xx + 14, FLOOR_B)} Z", "#fff3b8", OUT, 2))
    # the stage front and the stalls below
    out.append(rect(BG_L - 4, FLOOR_B + 22, W + 8, BG_B - FLOOR_B - 18, 0, "#3a1420", None, 0))
    out.append(rect(BG_L - 4, FLOOR_B + 22, W + 8, 40, 0, "#5a2030", OUT, 3))
    out.append(seat_row(720, BG_L + 40, BG_R, 96))
    # the bench the hero sits on (stays when he is knocked away)
    bx, by = SEAT
    out.append(rect(bx - 48, by, 106, 18, 6, PIANO_L, OUT, 3.5))
    out.append(rect(bx - 40, by + 18, 10, FLOOR_T + 98 - by - 18, 3, PIANO, OUT, 3))
    out.append(rect(bx + 38, by + 18, 10, FLOOR_T + 98 - by - 18, 3, PIANO, OUT, 3))
    out.append(ellipse(bx + 5, FLOOR_T + 100, 70, 8, "#000000", None, 0, 'opacity="0.18"'))
    return "".join(out)


# ---------------------------------------------------------------- the piano
def piano_body():
    """The grand piano in profile: the tail on the left, the keyboard end on the right (scene coordinates)."""
    out = []
    top, bot = HINGE[1], 508
    # shadow
    out.append(ellipse(90, 602, 200, 12, "#000000", None, 0, 'opacity="0.22"'))
    # legs and the pedal lyre
    for lx in (-28, 178):
        out.append(path(f"M{P(lx - 13, bot - 4)} L{P(lx + 13, bot - 4)} L{P(lx + 8, 592)} L{P(lx - 8, 592)} Z", PIANO, OUT, 3.5))
        out.append(rect(lx - 12, 588, 24, 10, 4, GOLD, OUT, 2.5))
    out.append(path(f"M{P(86, bot)} L{P(112, bot)} L{P(106, 570)} L{P(92, 570)} Z", PIANO, OUT, 3))
    out.append(rect(80, 568, 38, 12, 4, PIANO_L, OUT, 2.5))
    for k in range(3):
        out.append(rect(84 + k * 11, 580, 8, 12, 2, GOLD, OUT, 2))
    # the case: a curved tail rising into the straight side
    d = (f"M{P(HINGE[0] + 4, top)} L{P(226, top)} L{P(226, bot)} L{P(-20, bot)} "
         f"C{P(-60, bot)} {P(-80, top + 50)} {P(-64, top + 16)} Z")
    out.append(path(d, PIANO, OUT, 4))
    out.append(path(f"M{P(-40, top + 22)} L{P(214, top + 22)}", None, PIANO_H, 4, 'opacity="0.7"'))
    out.append(path(f"M{P(-30, bot - 14)} L{P(214, bot - 14)}", None, PIANO_L, 6))
    out.append(rect(-8, top + 34, 150, 24, 10, "none", GOLD, 2.5, 'opacity="0.8"'))
    out.append(text(66, top + 52, "MIPO", 16, GOLD))
    # the cheek at the keyboard end
    out.append(rect(214, top - 4, 24, bot - top + 4, 6, PIANO_L, OUT, 3.5))
    return "".join(out)


def keyboard():
    """The keys, tilted toward the viewer so that they read as a keyboard."""
    x0, y0, x1, y1 = KEYS
    out = [rect(x0 - 4, y0 + 2, x1 - x0 + 8, y1 - y0, 6, PIANO, OUT, 3.5)]
    kx0, kx1, ky0, ky1 = x0 + 4, x1 - 4, y0 + 10, y1 - 12
    n = 12
    w = (kx1 - kx0) / n
    out.append(path(f"M{P(kx0 + 8, ky0)} L{P(kx1 - 2, ky0)} L{P(kx1, ky1)} L{P(kx0, ky1)} Z", WHITE, OUT, 3))
    for i in range(1, n):
        xt = kx0 + 8 + i * (kx1 - kx0 - 10) / n
        xb = kx0 + i * w
        out.append(line(xt, ky0, xb, ky1, "#9a8c9e", 2))
    for i in (0, 1, 3, 4, 5, 7, 8, 10):
        xt = kx0 + 8 + (i + 0.68) * (kx1 - kx0 - 10) / n
        xb = kx0 + (i + 0.68) * w
        out.append(path(f"M{P(xt, ky0)} L{P(xt + 6, ky0)} L{P(xb + 5, ky0 + 22)} L{P(xb - 1, ky0 + 22)} Z", OUT, None, 0))
    out.append(rect(x0 - 4, y1 - 12, x1 - x0 + 8, 12, 4, PIANO_L, OUT, 3))
    return "".join(out)


def lid(open_):
    """The lid in its own coordinates: hinge at (0, 0), lying along +x; the front flap hangs at its tip."""
    out = []
    if open_:
        # the glossy underside seen as the lid stands open
        out.append(path(f"M2 0 L{LID_LEN - 24} 0 C{LID_LEN - 60} 56 {LID_LEN * 0.4} 76 10 40 Z", "#3b3342", OUT, 3.5))
        out.append(path(f"M30 30 C{LID_LEN * 0.4} 52 {LID_LEN - 80} 40 {LID_LEN - 48} 12", None, PIANO_H, 5, 'opacity="0.55"'))
    out.append(rect(0, -16, LID_LEN, 16, 6, PIANO, OUT, 4))
    out.append(line(12, -10, LID_LEN - 30, -10, PIANO_H, 3))
    if not open_:
        out.append(rect(LID_LEN - 24, -16, 26, 44, 6, PIANO, OUT, 4))
        out.append(line(LID_LEN - 11, -6, LID_LEN - 11, 20, PIANO_H, 3))
    return "".join(out)


def stick():
    return rect(-5, 0, 10, 92, 4, "#c9963a", OUT, 3)


def bang_mark():
    return (svg.burst(0, 0, 58, YELLOW, 12, 0.6) + svg.burst(0, 0, 36, "#ff9f43", 10, 0.62, OUT, 3) +
            text(0, 12, "砰!", 34, RED, OUT, 5))


# ---------------------------------------------------------------- the figures
chars.POSE.update({
    # hands (kit units, before mirroring: +x points at the keys) for the seated hero
    "keysA": dict(lh=(84, -150), rh=(104, -156), lf=(-15, 0), rf=(15, 0), face="wet", extras=["sweat"]),
    "keysB": dict(lh=(84, -150), rh=(104, -156), lf=(-15, 0), rf=(15, 0), face="surprised", extras=["sweat"]),
    "peek": dict(lh=(84, -150), rh=(40, -88), lf=(-15, 0), rf=(15, 0), face="look", tilt=8),
    "bashA": dict(lh=(74, -190), rh=(112, -152), lf=(-15, 0), rf=(15, 0), face="determined", tilt=6, extras=["sweat"]),
    "bashB": dict(lh=(98, -150), rh=(86, -196), lf=(-15, 0), rf=(15, 0), face="determined", tilt=2, extras=["sweat"]),
    "mimeA": dict(lh=(80, -166), rh=(110, -150), lf=(-15, 0), rf=(15, 0), face="happy", tilt=6),
    "mimeB": dict(lh=(96, -150), rh=(100, -168), lf=(-15, 0), rf=(15, 0), face="happy", tilt=-2),
    "pinched": dict(lh=(104, -152), rh=(112, -150), lf=(-15, 0), rf=(15, 0), face="cry", tilt=-10, extras=["tears"]),
    "bow": dict(lh=(-60, -236), rh=(70, -120), lf=(-15, 0), rf=(15, 0), face="happy", extras=["sparkle"]),
    "sitCry": dict(lh=(-24, -196), rh=(24, -196), lf=(-15, 0), rf=(15, 0), face="cry", extras=["tears"]),
    # the goddess
    "clasp": dict(lh=(-8, -132), rh=(8, -132), lf=(-15, 0), rf=(15, 0), face="normal"),
    "clapHappy": dict(lh=(-8, -150), rh=(8, -150), lf=(-15, 0), rf=(15, 0), face="happy", extras=["sparkle"]),
    "shock": dict(lh=(-30, -200), rh=(30, -200), lf=(-15, 0), rf=(15, 0), face="cry", extras=["tears"]),
    "ears": dict(lh=(-52, -208), rh=(56, -208), lf=(-18, 0), rf=(18, 0), face="angry", extras=["anger"]),
    "slap": dict(lh=(-40, -100), rh=(132, -176), lf=(-10, 0), rf=(34, -4), face="angry", tilt=10, extras=["anger"]),
    "swoon": dict(lh=(-10, -160), rh=(10, -160), lf=(-14, 0), rf=(16, -8), face="love", tilt=-10, extras=["hearts"]),
    "awkward": dict(lh=(-34, -80), rh=(34, -80), lf=(-14, 0), rf=(14, 0), face="wet", extras=["sweat"]),
})


def legs(kind="keys"):
    """The hero's legs from the hip (0, 0), knee forward toward the keys."""
    kx, ky = -70, 6
    fx, fy = -74, 64
    if kind == "kick":
        kx, ky, fx, fy = -66, -4, -92, 40
    out = [svg.limb(6, -2, kx, ky, SKIN, 15), svg.limb(kx, ky, fx, fy, SKIN, 14),
           svg.limb(8, -4, 8 + (kx - 8) * 0.45, -4 + (ky + 4) * 0.45, SHORTS, 26),
           ellipse(fx - 9, fy + 2, 16, 9, RED, OUT, 3.5)]
    return "".join(out)


def seated_hero(pose, leg="keys"):
    """The hero on the bench facing left: the kit's upper body above his legs, registered at the hip."""
    upper = g(chars.char("hero", pose), transform=f"translate(0 {f(70 * S)}) scale({f(-S)} {f(S)})")
    return legs(leg) + clipped(upper, -200, -320, 200, 2)


def standing(who, pose, mirror=True, s=S):
    return g(chars.char(who, pose), transform=f"scale({f(-s if mirror else s)} {f(s)})")


def pocket():
    """The shorts pocket with the phone poking out, centred."""
    out = [rect(-8, -34, 26, 40, 5, "#2f2f3a", OUT, 3), rect(-4, -30, 18, 26, 3, "#7fd8ff", None, 0),
           circle(5, -8, 2, WHITE, None, 0)]
    out.append(path("M-24 -6 L26 -6 L24 24 Q0 32 -22 24 Z", "#3d68bf", OUT, 3.5))
    out.append(path("M-18 0 L20 0", None, "#9fc0ff", 2, 'stroke-dasharray="4 4"'))
    return "".join(out)


def phone_bubble(state):
    """The phone's screen enlarged beside the pocket (ready, playing or stopped), its tail at (0, 0) pointing left."""
    out = [path("M0 0 L22 -14 L22 -44 Q22 -56 34 -56 L124 -56 Q136 -56 136 -44 L136 22 Q136 34 124 34 L34 34 "
                "Q22 34 22 22 L22 10 Z", WHITE, OUT, 4)]
    out.append(rect(30, -48, 98, 74, 10, "#2f2f3a", OUT, 3))
    if state == 0:
        out.append(rect(36, -42, 86, 62, 7, "#4aa8ff", None, 0))
        out.append(path("M68 -30 L94 -14 L68 2 Z", WHITE, OUT, 3))
        out.append(text(79, 16, "钢琴曲.mp3", 12, WHITE))
    elif state == 1:
        out.append(rect(36, -42, 86, 62, 7, "#7ed56f", None, 0))
        for k, h in enumerate((16, 30, 22, 36, 18, 28, 12)):
            out.append(rect(46 + k * 10, 6 - h, 6, h, 2, WHITE, None, 0))
        out.append(text(79, 17, "播放中", 12, WHITE))
    else:
        out.append(rect(36, -42, 86, 62, 7, "#ff5d6c", None, 0))
        out.append(rect(66, -30, 26, 26, 3, WHITE, OUT, 3))
        out.append(text(79, 17, "已停止", 12, WHITE))
    return "".join(out)


def note(kind, color):
    if kind == 0:
        d = "M0 0 L0 -34 L18 -26 L18 -20 L4 -26 L4 0"
        return path(d, color, OUT, 3) + ellipse(-6, 0, 9, 7, color, OUT, 3, 'transform="rotate(-20 -6 0)"')
    d = "M0 0 L0 -32 L26 -38 L26 -6"
    return (path(d, None, OUT, 7) + path(d, None, color, 3) + ellipse(-6, 0, 9, 7, color, OUT, 3, 'transform="rotate(-20 -6 0)"') +
            ellipse(20, -6, 9, 7, color, OUT, 3, 'transform="rotate(-20 20 -6)"'))


def noise(phase):
    """Ugly noise lines bursting from the keyboard."""
    rnd = random.Random(11 + phase)
    out = []
    for k in range(7):
        a = math.radians(-170 + k * 26 + rnd.uniform(-8, 8))
        r0, r1 = 40, 120 + rnd.uniform(0, 40)
        pts = []
        for i in range(7):
            r = r0 + (r1 - r0) * i / 6
            side = (-1) ** (i + phase) * 10
            pts.append(P(math.cos(a) * r - math.sin(a) * side, math.sin(a) * r + math.cos(a) * side))
        out.append(path("M" + " L".join(pts), None, OUT, 8) + path("M" + " L".join(pts), None, ["#8e6bd8", "#5cbf6a", "#ff9f43"][k % 3], 4))
    words = (("咣!", -120, -90, -14), ("当!", 40, -130, 12), ("噗~", -40, -160, -6))
    for s, x, y, r in words:
        y += (-6 if phase else 6)
        out.append(text(x, y, s, 36, "#b2d94a", OUT, 6, extra=f'transform="rotate({r} {x} {y})"'))
    broken = g(note(0, "#9a8c9e") + line(-14, -30, 16, 4, RED, 5) + line(16, -30, -14, 4, RED, 5),
               transform=f"translate({-150 if phase else -170} {-40 if phase else -30}) rotate(-15)")
    out.append(broken)
    return "".join(out)


def sweat_drop():
    return path("M0 -22 C-10 -6 -14 4 -14 10 C-14 18 -7 24 0 24 C7 24 14 18 14 10 C14 4 10 -6 0 -22 Z", "#9fe0ff", OUT, 3) + \
        ellipse(-5, 8, 3, 5, WHITE, None, 0)


# ---------------------------------------------------------------- the audience
AUD = [(-250, 0, "#6b3f2a", "#5cbf6a"), (-130, 1, "#2d2a3a", "#ff9f43"), (-10, 2, "#8a4b2d", "#4aa8ff"),
       (110, 3, "#3a2a20", "#ff8fb8"), (230, 4, "#ffcc4d", "#a98bf5"), (350, 5, "#2d2a3a", "#7ed56f"),
       (470, 6, "#8a7a70", "#ff5d6c"), (590, 7, "#6b3f2a", "#ffd24a"), (710, 8, "#2d2a3a", "#4aa8ff"),
       (830, 9, "#3a2a20", "#ff9f43")]
AUD_Y = 756   # the heads' middle


def viewer(kind, hair, shirt, mood, bob=0):
    """One member of the audience from behind, head at (0, 0)."""
    out = []
    lean = {"normal": 0, "han": 6 if kind % 2 else -6, "cheer": 0}[mood]
    # shoulders
    out.append(path(f"M-62 90 Q-60 38 -22 32 L22 32 Q60 38 62 90 Z", shirt, OUT, 4))
    if mood == "cheer":
        for side in (-1, 1):
            hx, hy = side * (58 + (kind % 3) * 6), -70 - (kind % 2) * 14 + bob
            out.append(svg.limb(side * 40, 48, hx, hy, SKIN, 14))
            out.append(svg.limb(side * 40, 48, side * 40 + (hx - side * 40) * 0.3, 48 + (hy - 48) * 0.3, shirt, 20))
            out.append(circle(hx, hy, 11, SKIN, OUT, 3.5))
    # head: ears, then hair from behind
    hd = [ellipse(-40, 6, 9, 13, SKIN, OUT, 3.5), ellipse(40, 6, 9, 13, SKIN, OUT, 3.5), circle(0, 0, 42, hair, OUT, 4)]
    if kind % 4 == 1:
        hd.append(circle(0, -44, 14, hair, OUT, 4))          # a bun
    elif kind % 4 == 3:
        hd.append(path("M-30 20 Q-40 70 -20 80 L20 80 Q40 70 30 20 Z", hair, OUT, 4))   # long hair
    hd.append(path("M-18 -26 Q0 -36 16 -28", None, "#ffffff", 4, 'opacity="0.25"'))
    if mood == "han":
        hd.append(g(sweat_drop(), transform="translate(34 -30) scale(0.8)"))
    out.append(g(hd, transform=f"rotate({lean} 0 30)"))
    return "".join(out)


def audience(mood, phase=0):
    out = []
    for x, kind, hair, shirt in AUD:
        bob = 0
        if mood == "cheer":
            bob = -10 if (kind + phase) % 2 else 0
        elif mood == "normal":
            bob = -2 if (kind + phase) % 3 == 0 else 0
        out.append(g(viewer(kind, hair, shirt, mood, bob), transform=f"translate({x} {AUD_Y + bob})"))
    return "".join(out)


# ---------------------------------------------------------------- effects
def cheer(phase):
    rnd = random.Random(5 + phase)
    out = []
    for _ in range(26):
        x, y = rnd.uniform(-120, 720), rnd.uniform(60, 520)
        c = rnd.choice([YELLOW, PINK, BLUE, "#7ed56f", "#ff9f43", RED])
        out.append(rect(x, y, 12, 7, 2, c, OUT, 1.5, f'transform="rotate({rnd.randint(0, 180)} {f(x)} {f(y)})"'))
    for s, x, y, r in (("好!", 40, 200 + phase * 6, -10), ("安可!", 520, 170 - phase * 6, 8), ("太棒了!", 400, 640, -4)):
        out.append(text(x, y, s, 40, YELLOW, OUT, 7, extra=f'transform="rotate({r} {x} {y})"'))
    for x, y in ((130, 520), (470, 500)):
        y += phase * 8
        out.append(g(rose(), transform=f"translate({x} {y}) rotate({30 - phase * 20})"))
    return "".join(out)


def rose():
    return (svg.limb(0, 0, 0, 40, "#4fae5a", 4, 2) + circle(0, -4, 12, RED, OUT, 3) +
            path("M-6 -6 Q0 -14 6 -6", None, OUT, 2) + ellipse(8, 22, 8, 4, "#4fae5a", OUT, 2))


def boo(phase):
    out = []
    for s, x, y, r in (("嘘~~", 20, 620, -12), ("下去!", 440, 630, 10), ("嘘!", 250, 600, 4), ("退票!", -90, 600, -8),
                       ("骗子!", 660, 610, 6)):
        y -= phase * 12
        out.append(text(x, y, s, 40, "#9bb3c8", OUT, 7, extra=f'transform="rotate({r} {x} {y})"'))
    for x, y in ((120, 700), (540, 690)):
        y -= phase * 8
        out.append(g(thumb_down(), transform=f"translate({x} {y})"))
    return "".join(out)


def thumb_down():
    return (rect(-20, -24, 40, 36, 12, SKIN, OUT, 3.5) + rect(-10, 8, 14, 34, 7, SKIN, OUT, 3.5) +
            rect(-26, -34, 52, 16, 6, BLUE, OUT, 3))


def tomato():
    return circle(0, 0, 16, RED, OUT, 3) + star(0, -14, 8, "#4fae5a", OUT, 2, 5, 0.4)


def splat():
    return (path("M-30 0 Q-20 -20 -6 -10 Q0 -30 12 -10 Q28 -22 30 0 Q40 14 18 12 Q6 24 -8 12 Q-30 20 -30 0 Z", RED, OUT, 3) +
            circle(-38, -12, 5, RED, OUT, 2) + circle(40, -10, 4, RED, OUT, 2))


def floaty(phase):
    """Hearts and petals drifting up round the couple."""
    rnd = random.Random(21)
    out = []
    for k in range(9):
        x0, y0 = rnd.uniform(200, 560), rnd.uniform(260, 560)
        y = y0 - (phase * 40 + k * 17) % 120
        x = x0 + math.sin(phase + k) * 12
        if k % 3 == 0:
            out.append(g(rose(), transform=f"translate({f(x)} {f(y)}) scale(0.8) rotate({k * 25})"))
        else:
            out.append(heart(x, y, 12 + (k % 2) * 5))
    return "".join(out)


# ---------------------------------------------------------------- clips
def img(name, **kw):
    return child(f"img_{name}", **kw)


def hold(frame, name, length, **kw):
    return [dict({"frame": frame, "child": img(name), "x": 0, "y": 0, "rotation": 0, "scaleY": 1}, **kw),
            {"frame": frame + length - 1}]


def breathe(frame, name, length=40):
    return [{"frame": frame, "child": img(name), "x": 0, "y": 0, "rotation": 0, "scaleY": 1, "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": 1.025, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": 1}]


def alternate(frame, a, b, length, step, jiggle=0):
    keys = []
    for k in range(0, length, step):
        keys.append({"frame": frame + k, "child": img(a if (k // step) % 2 == 0 else b), "x": jiggle * (-1) ** (k // step),
                     "y": 0, "rotation": 0, "scaleY": 1})
    if keys[-1]["frame"] < frame + length - 1:
        keys.append({"frame": frame + length - 1})
    return keys


# Hero frames: normal 0-139 (frame 130 glances at the pocket), tanqin 140-179,
# jiong 180-219, xiao 220-259, ku 260-299.
HERO_LABELS = {"normal": 0, "tanqin": 140, "jiong": 180, "xiao": 220, "ku": 260}


def hero_clip():
    body = breathe(0, "tbKeys", 60) + breathe(60, "tbWorry", 40) + breathe(100, "tbPeek", 40)
    body += alternate(140, "tbPlayA", "tbPlayB", 40, 5)
    body += alternate(180, "tbPinched", "tbPinched", 40, 3, jiggle=2)
    body += [{"frame": 220, "child": img("tbBow"), "x": 0, "y": 0, "rotation": 0, "scaleY": 1, "tween": "easeOutSine"},
             {"frame": 230, "y": -8, "tween": "easeInSine"}, {"frame": 240, "y": 0, "tween": "easeOutSine"},
             {"frame": 250, "y": -8, "tween": "easeInSine"}, {"frame": 259, "y": 0}]
    body += alternate(260, "tbCry", "tbCry", 40, 4, jiggle=2)
    fx = [{"frame": 0, "empty": True},
          {"frame": 180, "child": img("pain"), "x": -90, "y": -110, "alpha": 1, "scale": 0.8, "tween": "easeOutBack"},
          {"frame": 188, "scale": 1}, {"frame": 219},
          {"frame": 220, "empty": True}]
    return {"labels": HERO_LABELS, "frameCount": 300,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


GIRL_LABELS = {"normal": 0, "ku": 40, "wuerduo": 80, "sq": 120, "happy": 140, "huachi": 180, "ganga": 220}


def girl_clip():
    body = breathe(0, "gdWait")
    body += alternate(40, "gdShock", "gdShock", 40, 4, jiggle=2)
    body += alternate(80, "gdEars", "gdEars", 40, 3, jiggle=2)
    body += hold(120, "gdSlap", 20)
    body += [{"frame": 140, "child": img("gdHappy"), "x": 0, "y": 0, "rotation": -3, "scaleY": 1, "tween": "easeInOutSine"},
             {"frame": 160, "rotation": 3, "tween": "easeInOutSine"}, {"frame": 179, "rotation": -3}]
    body += [{"frame": 180, "child": img("gdSwoon"), "x": 0, "y": 0, "rotation": 0, "scaleY": 1, "tween": "easeInOutSine"},
             {"frame": 190, "y": -10, "tween": "easeInOutSine"}, {"frame": 200, "y": 0, "tween": "easeInOutSine"},
             {"frame": 210, "y": -10, "tween": "easeInOutSine"}, {"frame": 219, "y": 0}]
    body += breathe(220, "gdAwkward")
    fx = [{"frame": 0, "empty": True},
          {"frame": 120, "child": img("whoosh"), "x": -120, "y": -170, "alpha": 1}, {"frame": 139},
          {"frame": 140, "child": img("noteSmall"), "x": 50, "y": -250, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 179, "y": -290, "alpha": 0.2},
          {"frame": 180, "empty": True},
          {"frame": 220, "child": img("dots"), "x": 40, "y": -290, "alpha": 1}, {"frame": 259}]
    return {"labels": GIRL_LABELS, "frameCount": 260,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def lid_clip():
    hx, hy = 0, 0
    keys = [{"frame": 0, "child": img("lidOpen"), "rotation": LID_OPEN, "x": hx, "y": hy}, {"frame": 1},
            {"frame": 2, "child": img("lidShut"), "rotation": LID_OPEN + 4, "tween": "easeInCubic"},
            {"frame": 9, "rotation": 0, "tween": "easeOutSine"},
            {"frame": 12, "rotation": -3, "tween": "easeInSine"}, {"frame": 15, "rotation": 0}, {"frame": 41}]
    boom = [{"frame": 0, "empty": True},
            {"frame": 9, "child": img("bang"), "x": LID_LEN - 20, "y": -40, "scale": 0.5, "alpha": 1, "tween": "easeOutBack"},
            {"frame": 14, "scale": 1.1}, {"frame": 26, "scale": 1, "alpha": 1, "tween": "linear"}, {"frame": 32, "alpha": 0},
            {"frame": 33, "empty": True}]
    return {"loop": False, "labels": {"normal": 0, "gai": 2}, "frameCount": 42,
            "layers": [{"name": "lid", "keys": keys}, {"name": "bang", "keys": boom}]}


def people_clip():
    keys = [{"frame": 0, "child": img("audNormal1")}, {"frame": 20, "child": img("audNormal2")},
            {"frame": 40, "child": img("audHan")}, {"frame": 79},
            {"frame": 80, "child": img("audCheer1")}, {"frame": 88, "child": img("audCheer2")},
            {"frame": 96, "child": img("audCheer1")}, {"frame": 104, "child": img("audCheer2")}, {"frame": 119}]
    return {"labels": {"normal": 0, "han": 40, "huanhu": 80}, "frameCount": 120, "layers": [{"name": "crowd", "keys": keys}]}


def noise_clip():
    keys = [{"frame": 0, "child": img("noise1"), "scale": 0.9}, {"frame": 4, "child": img("noise2"), "scale": 1.05},
            {"frame": 8, "child": img("noise1"), "scale": 1}, {"frame": 12, "child": img("noise2"), "scale": 0.95},
            {"frame": 15}]
    return {"labels": {"normal": 0}, "frameCount": 16, "layers": [{"name": "noise", "keys": keys}]}


def notes_clip():
    """Five notes rising from the pocket over the piano, one every 12 frames, in a 60-frame loop."""
    pts = [(0, 0), (-46, -80), (-110, -160), (-190, -215), (-260, -250)]

    def at(t):
        u = t / 60 * (len(pts) - 1)
        i = min(int(u), len(pts) - 2)
        r = u - i
        return (pts[i][0] + (pts[i + 1][0] - pts[i][0]) * r, pts[i][1] + (pts[i + 1][1] - pts[i][1]) * r, u)

    layers = []
    for k in range(5):
        keys = []
        for fr in range(0, 60, 3):
            x, y, u = at((fr + k * 12) % 60)
            key = {"frame": fr, "x": round(x + (8 if k % 2 else -8) * math.sin(u * 2.5), 1), "y": round(y, 1),
                   "alpha": round(min(1, (len(pts) - 1 - u) * 1.5, u * 3 + 0.2), 2), "scale": round(0.7 + u * 0.12, 2)}
            if fr == 0:
                key["child"] = img(f"note{k}")
            keys.append(key)
        keys.append({"frame": 59})
        layers.append({"name": f"n{k}", "keys": keys})
    return {"labels": {"normal": 0}, "frameCount": 60, "layers": layers}


def signal_clip():
    keys = [{"frame": 0, "child": img("phoneReady"), "scale": 1}, {"frame": 1, "child": img("phonePlay")},
            {"frame": 2, "child": img("phoneStop")}]
    return {"loop": False, "labels": {"normal": 0, "nor2": 1, "nor3": 2}, "frameCount": 3,
            "layers": [{"name": "phone", "keys": keys}]}


def cheer_clip():
    keys = [{"frame": 0, "child": img("cheer1")}, {"frame": 8, "child": img("cheer2")}, {"frame": 15}]
    return {"labels": {"normal": 0}, "frameCount": 16, "layers": [{"name": "cheer", "keys": keys}]}


def boo_clip():
    keys = [{"frame": 0, "child": img("boo1")}, {"frame": 10, "child": img("boo2")}, {"frame": 19}]
    tom = [{"frame": 0, "child": img("tomato"), "x": 120, "y": 700, "rotation": 0, "tween": "easeOutSine"},
           {"frame": 12, "x": 210, "y": 430, "rotation": 300, "tween": "easeInSine"},
           {"frame": 22, "x": 260, "y": 420, "rotation": 540},
           {"frame": 23, "child": img("splat"), "x": 262, "y": 418, "rotation": 0}, {"frame": 79}]
    tom2 = [{"frame": 0, "empty": True},
            {"frame": 20, "child": img("tomato"), "x": 560, "y": 720, "rotation": 0, "tween": "easeOutSine"},
            {"frame": 32, "x": 430, "y": 380, "rotation": -300, "tween": "easeInSine"},
            {"frame": 42, "x": 330, "y": 400, "rotation": -540},
            {"frame": 43, "child": img("splat"), "x": 332, "y": 452, "rotation": 0, "scale": 0.8}, {"frame": 79}]
    words = [{"frame": 0, "child": img("boo1")}, {"frame": 10, "child": img("boo2")}, {"frame": 20, "child": img("boo1")},
             {"frame": 30, "child": img("boo2")}, {"frame": 40, "child": img("boo1")}, {"frame": 50, "child": img("boo2")},
             {"frame": 60, "child": img("boo1")}, {"frame": 70, "child": img("boo2")}, {"frame": 79}]
    return {"labels": {"normal": 0}, "frameCount": 80,
            "layers": [{"name": "words", "keys": words}, {"name": "tomato", "keys": tom}, {"name": "tomato2", "keys": tom2}]}


def float_clip():
    keys = [{"frame": 0, "child": img("float0")}]
    for k in range(6):
        keys.append({"frame": 1 + k * 8, "child": img(f"float{k % 3 + 1}")})
    keys.append({"frame": 48})
    return {"labels": {"normal": 0, "piao": 1}, "frameCount": 49, "layers": [{"name": "float", "keys": keys}]}


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2600)
    sh.texture("tex_hall", g(hall(), transform=f"translate({-BG_L} {-VIS_T})"), BG_R - BG_L, BG_B - VIS_T, resolution=2 / 3)

    sh.image("img_gangqin", piano_body(), (-100, 410, 250, 612))
    sh.image("img_jianpan", keyboard(), (KEYS[0] - 8, KEYS[1] - 4, KEYS[2] + 8, KEYS[3] + 6))
    sh.image("img_lidOpen", lid(True), (-6, -22, LID_LEN + 6, 82))
    sh.image("img_lidShut", lid(False), (-6, -22, LID_LEN + 6, 32))
    sh.image("img_gunzi", stick(), (-8, -4, 8, 96))
    sh.image("img_bang", bang_mark(), (-66, -66, 66, 66))
    sh.image("img_kuzi", pocket(), (-28, -38, 30, 32))
    for i, st in enumerate(("phoneReady", "phonePlay", "phoneStop")):
        sh.image(f"img_{st}", phone_bubble(i), (-4, -60, 140, 38))

    hbox = (-150, -290, 110, 76)
    for name, pose, leg in (("tbKeys", "keysA", "keys"), ("tbWorry", "keysB", "keys"), ("tbPeek", "peek", "keys"),
                            ("tbPlayA", "bashA", "keys"), ("tbPlayB", "bashB", "kick"), ("tbPinched", "pinched", "kick"),
                            ("tbBow", "bow", "keys"), ("tbCry", "sitCry", "kick")):
        sh.image(f"img_{name}", seated_hero(pose, leg), hbox)
    sh.image("img_pain", star(0, 0, 20, YELLOW, OUT, 3) + star(30, -22, 13, YELLOW, OUT, 3) + text(22, 22, "!!", 34, RED, OUT, 5),
             (-26, -40, 50, 30))

    gbox = (-150, -300, 150, 12)
    for name, pose in (("gdWait", "clasp"), ("gdShock", "shock"), ("gdEars", "ears"), ("gdSlap", "slap"),
                       ("gdHappy", "clapHappy"), ("gdSwoon", "swoon"), ("gdAwkward", "awkward")):
        sh.image(f"img_{name}", standing("goddess", pose), gbox)
    sh.image("img_whoosh", "".join(path(f"M{-10 + i * 6} {-40 + i * 30} q-30 10 -50 30", None, "#9bb3c8", 6) for i in range(3)),
             (-70, -46, 10, 80))
    sh.image("img_noteSmall", g(note(0, YELLOW) + note(1, PINK).replace("M0 0", "M30 10", 0), transform="scale(0.8)"),
             (-16, -36, 50, 12))
    sh.image("img_dots", text(0, 0, "……", 40, WHITE, OUT, 6), (-44, -36, 44, 8))

    sh.image("img_han", sweat_drop(), (-18, -26, 18, 28))
    for i, ph in ((1, 0), (2, 1)):
        sh.image(f"img_noise{i}", noise(ph), (-230, -220, 130, 50))
    for k in range(5):
        sh.image(f"img_note{k}", note(k % 2, [YELLOW, PINK, "#7fd8ff", "#7ed56f", "#ff9f43"][k]), (-18, -44, 34, 12))

    abox = (-330, 640, 920, 800)
    sh.image("img_audNormal1", audience("normal", 0), abox)
    sh.image("img_audNormal2", audience("normal", 1), abox)
    sh.image("img_audHan", audience("han"), abox)
    sh.image("img_audCheer1", audience("cheer", 0), abox)
    sh.image("img_audCheer2", audience("cheer", 1), abox)
    sh.image("img_cheer1", cheer(0), (-160, 40, 760, 680))
    sh.image("img_cheer2", cheer(1), (-160, 40, 760, 680))
    sh.image("img_boo1", boo(0), (-160, 540, 760, 760))
    sh.image("img_boo2", boo(1), (-160, 540, 760, 760))
    sh.image("img_tomato", tomato(), (-20, -26, 20, 20))
    sh.image("img_splat", splat(), (-46, -26, 46, 26))
    for k in range(4):
        sh.image(f"img_float{k}", floaty(k * 1.5), (160, 110, 600, 620))

    sh.defs.extend(defs)
    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": hero_clip(), "mc_girl": girl_clip(), "mc_gai": lid_clip(), "mc_people": people_clip(),
                    "mc_zaoyin": noise_clip(), "mc_yinfu": notes_clip(), "mc_fuhao": signal_clip(),
                    "mc_huanhu": cheer_clip(), "mc_dowm": boo_clip(), "mc_piao": float_clip()})
    lid_under = LID_LEN * math.sin(math.radians(-LID_OPEN)) * (STICK_X - HINGE[0]) / (LID_LEN * math.cos(math.radians(-LID_OPEN)))
    symbols["spr_game"] = {"children": [
        {"quad": {"width": BG_R - BG_L, "height": VIS_T - BG_T + 2, "color": CEILING}, "x": BG_L, "y": BG_T, "touchable": False},
        {"texture": "tex_hall", "x": BG_L, "y": VIS_T, "name": "bg"},
        child("img_gangqin", name="gangqin", touchable=False),
        child("img_jianpan", name="jianpan"),
        child("mc_tumbo", *SEAT, name="tumbo", touchable=False),
        child("mc_gai", *HINGE, name="gai"),
        child("img_gunzi", STICK_X, HINGE[1] - lid_under, name="gunzi", touchable=False),
        child("mc_girl", *GIRL, name="girl"),
        child("img_kuzi", *POCKET, name="kuzi"),
        child("mc_fuhao", POCKET[0] + 30, POCKET[1] + 4, name="fuhao"),
        child("mc_yinfu", POCKET[0] - 10, POCKET[1] - 20, name="yinfu"),
        child("mc_zaoyin", KEYS[0] + 40, KEYS[1], name="zaoyin"),
        child("img_han", *HAN, name="han"),
        child("mc_people", 0, 0, name="people"),
        child("mc_piao", 0, 0, name="piao"),
        child("mc_huanhu", 0, 0, name="huanhu"),
        child("mc_dowm", 0, 0, name="dowm"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})
    write_page()


def finger(x, y, n):
    return (ellipse(x, y + 6, 22, 28, "#ffdcbf", OUT, 3) + ellipse(x, y - 6, 14, 10, "#fff1e6", OUT, 2) +
            circle(x + 26, y - 30, 14, YELLOW, OUT, 3) + text(x + 26, y - 24, str(n), 18, OUT, OUT, 0))


def scene_view(parts, label, vb=(-110, 290, 720, 480)):
    return (f'<svg viewBox="{" ".join(f(v) for v in vb)}" role="img" aria-label="{label}" xmlns="http://www.w3.org/2000/svg">'
            f'<defs>{"".join(defs)}</defs>{"".join(parts)}</svg>')


def page_scene(hero, girl, lid_open=True, extra=(), crowd="normal"):
    at = lambda p: f"translate({P(*p)})"  # noqa: E731
    base = [f'<rect x="-200" y="200" width="1000" height="{FLOOR_T - 200}" fill="{WALL}"/>',
            curtain(-200, -70, 200, FLOOR_T + 40, 3), curtain(600, 730, 200, FLOOR_T + 40, 3),
            f'<rect x="-200" y="{FLOOR_T}" width="1000" height="{FLOOR_B - FLOOR_T}" fill="{WOOD}"/>',
            line(-200, FLOOR_T, 800, FLOOR_T, OUT, 4),
            rect(-204, FLOOR_B, 1008, 80, 0, "#3a1420", OUT, 4),
            rect(SEAT[0] - 48, SEAT[1], 106, 18, 6, PIANO_L, OUT, 3.5),
            rect(SEAT[0] - 40, SEAT[1] + 18, 10, 50, 3, PIANO, OUT, 3), rect(SEAT[0] + 38, SEAT[1] + 18, 10, 50, 3, PIANO, OUT, 3),
            piano_body(), keyboard(), g(seated_hero(*hero), transform=at(SEAT))]
    if lid_open:
        base.append(g(lid(True), transform=f"translate({P(*HINGE)}) rotate({LID_OPEN})"))
        lu = math.tan(math.radians(-LID_OPEN)) * (STICK_X - HINGE[0])
        base.append(g(stick(), transform=f"translate({P(STICK_X, HINGE[1] - lu)})"))
    else:
        base.append(g(lid(False), transform=f"translate({P(*HINGE)})"))
    base.append(g(standing("goddess", girl), transform=at(GIRL)))
    base.append(g(pocket(), transform=at(POCKET)))
    base += list(extra)
    base.append(audience(crowd))
    return base


def write_page():
    pic1 = scene_view(page_scene(("keysA", "keys"), "clasp", extra=[finger(POCKET[0] + 6, POCKET[1] + 40, 2)]),
                      "主角坐在钢琴前，裤兜里露出手机")
    notes = "".join(g(note(k % 2, c), transform=f"translate({P(POCKET[0] - 40 - k * 50, POCKET[1] - 60 - k * 45)})")
                    for k, c in enumerate((YELLOW, PINK, "#7fd8ff", "#7ed56f")))
    pic2 = scene_view(page_scene(("mimeA", "keys"), "clapHappy",
                                 extra=[notes, g(phone_bubble(1), transform=f"translate({P(POCKET[0] + 30, POCKET[1] + 4)})")]),
                      "手机放出钢琴曲，主角假装弹琴")
    pic3 = scene_view(page_scene(("bow", "keys"), "swoon", extra=[cheer(0)], crowd="cheer"), "观众欢呼，女神犯花痴")
    pic4 = scene_view(page_scene(("pinched", "kick"), "shock", lid_open=False,
                                 extra=[g(bang_mark(), transform=f"translate({P(HINGE[0] + LID_LEN - 20, HINGE[1] - 40)})")]),
                      "琴盖砸在主角手上")
    html = PAGE.format(pic1=pic1, pic2=pic2, pic3=pic3, pic4=pic4)
    with open(os.path.join(ROOT, "data", "Raiders", "14.html"), "w") as fh:
        fh.write(html)


PAGE = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第14关 钢琴 · 攻略</title>
<style>
  :root {{ --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; }}
  * {{ box-sizing: border-box; }}
  body {{ margin: 0; background: #f3d9e0; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }}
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
  svg {{ width: 100%; height: auto; display: block; border-radius: 14px; border: 3px solid var(--ink); background: #7c2a3c; }}
  .tip {{ background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }}
  b.no {{ color: var(--red); }}
  footer {{ text-align: center; font-size: 14px; opacity: .8; }}
</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 14 关</div>
    <h1>钢琴</h1>
    <p class="task">任务：在女神和观众面前弹好一曲</p>
  </header>

  <div class="card">
    <h2><span>1</span>他根本不会弹</h2>
    <p>女神请主角上台弹钢琴，可他一个音都不会。别碰琴键，也别碰琴盖。注意他裤兜里露出来的<b>手机</b>：<b>点手机两下</b>。第一下手机亮了，第二下开始播放。</p>
    {pic1}
  </div>

  <div class="card">
    <h2><span>2</span>然后什么都别碰</h2>
    <p>手机里传出优美的钢琴曲，主角装模作样地“弹”起来，女神听得入了迷。<b>耐心等十秒</b>，这期间千万别再点手机。</p>
    {pic2}
    <div class="tip">音乐响起后，琴盖和琴键都点不动了，只有手机还能点——<b class="no">第三下会让音乐戛然而止</b>，全场喝倒彩。</div>
  </div>

  <div class="card">
    <h2><span>3</span>掌声雷动</h2>
    <p>十秒后曲子结束，观众起立欢呼，女神当场犯起了花痴。过关！</p>
    {pic3}
  </div>

  <div class="card">
    <h2><span>4</span>几个坑</h2>
    <p>点琴盖：撑杆一倒，琴盖砸在主角手上。点琴键：噪音刺耳，女神捂着耳朵走过来一巴掌把他扇飞。播放中再点手机：音乐停了，场面尴尬到极点。</p>
    {pic4}
  </div>

  <footer>Mipo · 第 14 关攻略</footer>
</div>
</body>
</html>
"""


if __name__ == "__main__":
    build()
