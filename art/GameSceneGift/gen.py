#!/usr/bin/env python3
"""art/GameSceneGift: in front of the girls' dormitory, level 10.

Writes scene.svg and bundle.json beside this file, and the walkthrough page
data/Raiders/10.html from the same pieces. Run it after changing the drawing:
    python3 art/GameSceneGift/gen.py

The scene clip "mc_bg" is 605 units wide (x 0 to 605), its backdrop drawn
from x -650 to 1255 so wide screens show a finished street. The goddess leans
out of the middle window of the second floor; the matron guards the door on
the left of the ground floor; the hero stands with his gift under the window,
the dog sits at his side and the rich boy stands on the right, his remote-
controlled plane hovering beside the goddess's window. A heart balloon is tied
to the flower pot of the left window upstairs.

Registration points the level's code relies on:
- "tumbo" sits 110 units right of where his walk to the door ends and 100
  units above his head there: the slap's flying hero, launched from
  (x - 50, y + height + 100), starts at his feet by the door (its picture
  is drawn right of that point), and his bubble to the dog at (x + 50, y - 60)
  floats over his head.
- "woman" sits up and to the right of the matron, so that her bubbles at
  (x - width - 80, y - 80) and (x - width - 90, y - 70) point down at her head.
- "ball" is the balloon's own middle; its "fly" is drawn from there.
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
import raiders  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, PINK, rect, circle, ellipse, path, line, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- layout (scene units)
BG_L, BG_R = -650, 1255
ROOF_Y = 64                            # the eaves of the dormitory
FLOOR2_Y = 340                         # the band between the two floors
GROUND_Y = 600                         # the foot of the building; the pavement below

S = 0.72                               # the cast (the kit's figures are 260 units tall)

SILL_Y = 302                           # the goddess's window sill
WIN_X = 320                            # the goddess's window
HERO_FEET = (330, 700)
WALK_END = (215, 690)                  # the hero's feet in front of the door
GIVE_AT = (368, 700)                   # where he steps to hand the gift to the dog
DOOR = (168, GROUND_Y)                 # bottom middle of the door
MATRON_FEET = (62, 692)
DOG = (428, 706)
DOOR_DOG = (205, 699)                  # the dog's spot at the door
BOY = (548, 700)
PLANE = (472, 176)
BALL = (98, 170)
POT = (86, 300)                        # the flower pot the balloon is tied to

HERO_TOP = 287 * S + 2                 # the hero's drawn height above his feet (hair spikes)
TUMBO = (WALK_END[0] + 50 + 60, round(WALK_END[1] - HERO_TOP - 100, 2))
WOMAN_W = 167                          # the matron's drawn width in her first scolding frame
WOMAN = (270 + WOMAN_W, 480)

GIFT_W, GIFT_H = 66, 54                # the hero's gift in figure units


def loc(p, reg):
    return (round(p[0] - reg[0], 2), round(p[1] - reg[1], 2))


def rot(p, deg, about=(0, -72)):
    a = math.radians(deg)
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * math.cos(a) - y * math.sin(a), about[1] + x * math.sin(a) + y * math.cos(a))


# ---------------------------------------------------------------- the matron joins the cast
chars.CAST["matron"] = dict(shirt="#8f7bc8", stripe="#ffffff", bottom="#8f7bc8", dress=True, shoes="#5a3a2e",
                            hair="#6b5a66", scale=1.1, wide=1.32)

_kit_hair_front = chars._hair_front
_kit_face = chars._face
_kit_extras = chars._extras


def _hair_front(who, c):
    if who != "matron":
        return _kit_hair_front(who, c)
    hx, hy = chars.HEAD
    h = c["hair"]
    curls = "".join(circle(hx + dx, hy + dy, r, h, OUT, 3) for dx, dy, r in
                    ((-44, -18, 14), (-34, -38, 15), (-14, -50, 16), (10, -52, 16), (32, -42, 15), (46, -22, 14)))
    bun = circle(hx - 6, hy - 74, 20, h, OUT, 3.5) + path(f"M{hx - 20} {hy - 80} q14 -8 28 0", None, "#8a7a86", 3)
    pins = line(hx - 28, hy - 86, hx + 14, hy - 62, "#e8b84a", 3)
    return bun + pins + curls


def _face(who, kind):
    out = _kit_face(who, kind)
    if who != "matron":
        return out
    hx, hy = chars.HEAD
    ey = hy + 2
    glasses = (circle(hx - 13, ey, 13, "none", "#3a2a30", 3) + circle(hx + 21, ey, 13, "none", "#3a2a30", 3) +
               line(hx, ey - 2, hx + 8, ey - 2, "#3a2a30", 3))
    mole = circle(hx + 32, hy + 30, 2.6, "#5a3a2e", None, 0)
    return out + glasses + mole


MINE = {"shout", "blab", "giggle", "thumb", "smug", "tearpool"}


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "shout":
            for k in range(3):
                out.append(line(hx + 62 + k * 6, hy - 14 + k * 20, hx + 88 + k * 10, hy - 24 + k * 26, "#e8303c", 5))
        elif e == "blab":
            out.append(path(f"M{hx + 60} {hy - 10} q10 -6 20 0", None, OUT, 4) +
                       path(f"M{hx + 62} {hy + 6} q12 -4 22 4", None, OUT, 4))
        elif e == "giggle":
            out.append(text(hx + 86, hy - 40, "呵呵", 30, "#ff4f7b", WHITE, 5) +
                       text(hx - 84, hy - 54, "♪", 34, "#ff4f7b", WHITE, 4))
        elif e == "smug":
            out.append(star(hx + 70, hy - 60, 12, YELLOW, OUT, 2.5, 4, 0.35))
        elif e == "tearpool":
            out.append(ellipse(0, 4, 64, 10, "#9fdcff", OUT, 3))
    return "".join(out)


chars._hair_front = _hair_front
chars._face = _face
chars._extras = _extras

P = chars.POSE
P["hold"] = dict(lh=(-30, -110), rh=(30, -110), lf=(-15, 0), rf=(15, 0), face="love", extras=["hearts"])
P["holdtalk"] = dict(lh=(-30, -110), rh=(30, -110), lf=(-15, 0), rf=(15, 0), face="happy", extras=["blab"])
P["holdwalk1"] = dict(lh=(-30, -112), rh=(30, -112), lf=(-28, 0), rf=(30, -4), face="happy", tilt=3)
P["holdwalk2"] = dict(lh=(-30, -108), rh=(30, -108), lf=(24, 0), rf=(-20, -4), face="happy", tilt=3)
P["holdstand"] = dict(lh=(-30, -110), rh=(30, -110), lf=(-15, 0), rf=(15, 0), face="normal")
P["cheer"] = dict(lh=(-60, -240), rh=(62, -236), lf=(-18, 0), rf=(18, 0), face="happy", extras=["sparkle"])
P["bend"] = dict(lh=(52, -62), rh=(66, -66), lf=(-18, 0), rf=(22, 0), face="happy", tilt=24)
P["thumbs"] = dict(lh=(-36, -88), rh=(50, -200), lf=(-15, 0), rf=(15, 0), face="happy", extras=["sparkle"])
P["sob"] = dict(lh=(-24, -196), rh=(24, -196), lf=(-14, 0), rf=(14, 0), face="cry", extras=["tears", "tearpool"])
P["sill"] = dict(lh=(-44, -66), rh=(44, -66), lf=(-15, 0), rf=(15, 0), face="normal")
P["laugh"] = dict(lh=(-30, -112), rh=(30, -112), lf=(-15, 0), rf=(15, 0), face="happy", extras=["giggle"])
P["swoon"] = dict(lh=(-30, -112), rh=(30, -112), lf=(-15, 0), rf=(15, 0), face="love", extras=["hearts"])
P["remote"] = dict(lh=(-20, -112), rh=(22, -118), lf=(-16, 0), rf=(16, 0), face="normal", extras=["smug"])
P["press"] = dict(lh=(-14, -146), rh=(18, -152), lf=(-18, 0), rf=(18, 0), face="happy", tilt=-4, extras=["smug"])
P["scare"] = dict(lh=(-64, -240), rh=(64, -236), lf=(-22, 0), rf=(22, 0), face="surprised", extras=["sweat", "swirl"])
P["guard"] = dict(lh=(-52, -98), rh=(52, -98), lf=(-16, 0), rf=(16, 0), face="determined")
P["scold1"] = dict(lh=(-52, -98), rh=(96, -176), lf=(-18, 0), rf=(18, 0), face="angry", tilt=5, extras=["anger", "shout"])
P["scold2"] = dict(lh=(-52, -98), rh=(94, -196), lf=(-18, 0), rf=(18, 0), face="angry", tilt=7, extras=["anger", "shout"])


def fig(who, pose):
    return chars.char(who, pose)


# ---------------------------------------------------------------- props
def gift_box(w=GIFT_W, h=GIFT_H, tilt=0):
    """The hero's present: a pink box with a red ribbon and bow, centred on (0, 0)."""
    x0, y0 = -w / 2, -h / 2
    body = (rect(x0, y0 + 10, w, h - 10, 5, "#ff8fb8", OUT, 4) +
            rect(x0 - 4, y0 + 2, w + 8, 16, 5, "#ffb3cf", OUT, 4) +
            rect(-7, y0 + 2, 14, h - 2, 2, "#ff4f6a", OUT, 3) +
            path(f"M0 {y0 + 2} C-26 {y0 - 22} -30 {y0 + 4} 0 {y0 + 2} Z", "#ff4f6a", OUT, 3) +
            path(f"M0 {y0 + 2} C26 {y0 - 22} 30 {y0 + 4} 0 {y0 + 2} Z", "#ff4f6a", OUT, 3) +
            circle(0, y0 + 2, 5, "#ff7a8e", OUT, 2.5) +
            heart(x0 + 16, y0 + 34, 6, WHITE, None, 0) + heart(w / 2 - 14, y0 + 40, 5, WHITE, None, 0))
    return g(body, transform=f"rotate({tilt})") if tilt else body


def ring_box():
    """The rich boy's present: an open velvet box with a huge diamond ring, centred on (0, 0)."""
    return (rect(-20, -4, 40, 22, 5, "#c8304a", OUT, 3.5) +
            path("M-20 -4 L-16 -20 L16 -20 L20 -4 Z", "#e84a62", OUT, 3.5) +
            rect(-14, -2, 28, 8, 3, "#7a1c30", None, 0) +
            circle(0, -8, 8, "none", "#ffd24a", 4) +
            path("M-9 -18 L-5 -26 L5 -26 L9 -18 L0 -8 Z", "#bff0ff", OUT, 2.5) +
            path("M-5 -26 L0 -18 L5 -26", None, "#7fc8e8", 1.5) +
            star(14, -30, 6, WHITE, None, 0, 4, 0.3) + star(-14, -24, 4, WHITE, None, 0, 4, 0.3))


def remote_control():
    """The rich boy's remote, in figure units, centred on the grip."""
    return (line(10, -14, 22, -74, "#6b6b7b", 4) + circle(22, -76, 5, "#ff5d6c", OUT, 2.5) +
            rect(-22, -16, 44, 30, 6, "#3b3f63", OUT, 3.5) + circle(-10, -1, 6, "#ff5d6c", OUT, 2) +
            circle(10, -1, 6, "#ffd24a", OUT, 2))


def with_gift(who, pose, gift_at=(0, -110), gift=None, hands=None):
    """A figure with a present held in front of its chest (figure units), hands drawn over its sides."""
    p = P[pose]
    gift = gift if gift is not None else gift_box()
    hands = hands if hands is not None else (p["lh"], p["rh"])
    body = chars.char(who, pose)
    s = chars.CAST[who]["scale"]
    over = g(gift, transform=f"translate({f(gift_at[0])} {f(gift_at[1])})")
    over += "".join(circle(hx, hy, 9, SKIN, OUT, 3.5) for hx, hy in hands)
    return body + g(over, transform=f"scale({f(s)})")


def matron(pose):
    """The matron with her white apron and the key ring at her belt."""
    s = chars.CAST["matron"]["scale"]
    tilt = P[pose].get("tilt", 0)
    apron = (path("M-26 -128 Q0 -134 26 -128 L34 -58 Q0 -48 -34 -58 Z", WHITE, OUT, 3) +
             rect(-14, -96, 28, 18, 4, "#f2ecff", OUT, 2.5) +
             path("M-22 -128 L-30 -150 M22 -128 L30 -150", None, OUT, 3))
    keys = (circle(-36, -70, 9, "none", "#e8b84a", 3) + rect(-42, -64, 5, 14, 1, "#e8b84a", OUT, 1.5) +
            rect(-34, -62, 5, 12, 1, "#e8b84a", OUT, 1.5))
    over = g(apron + keys, transform=f"rotate({tilt} 0 -72)" if tilt else None)
    body = chars.char("matron", pose)
    # the apron goes under the arms: redraw the hands over it
    hands = "".join(circle(hx, hy, 9, SKIN, OUT, 3.5) for hx, hy in (P[pose]["lh"], P[pose]["rh"]))
    if tilt:
        hands = g(hands, transform=f"rotate({tilt} 0 -72)")
    return body + g(over + hands, transform=f"scale({f(s)})")


def balloon(string=True, sway=0):
    """The heart balloon, its middle at (0, 0), its string hanging 100 units down."""
    out = []
    if string:
        out.append(path(f"M0 30 C{-10 + sway} 52 {10 + sway} 72 {-4 + sway} 100", None, "#7a5a50", 2.5))
    out.append(heart(0, 0, 34, "#ff4f6a", OUT, 4))
    out.append(ellipse(-14, -12, 7, 11, WHITE, None, 0, 'opacity="0.55" transform="rotate(35 -14 -12)"'))
    out.append(path("M-5 32 L5 32 L0 26 Z", "#e03a55", OUT, 2.5))
    return "".join(out)


def pop():
    return (burst(0, 0, 46, "#fff2a8", 12, 0.55, OUT, 4) + burst(0, 0, 30, "#ffd24a", 10, 0.6, OUT, 3) +
            text(0, 11, "砰!", 30, "#e8303c", WHITE, 5))


def shreds():
    out = []
    for dx, dy, r in ((-22, -14, 20), (18, -22, -40), (30, 8, 60), (-10, 18, -10), (8, 2, 30)):
        out.append(path(f"M{dx - 8} {dy - 3} q8 -8 16 0 q-6 8 -16 0 Z", "#ff4f6a", OUT, 2,
                        f'transform="rotate({r} {dx} {dy})"'))
    return "".join(out)


def plane(prop=0, tilt=0):
    """The remote-controlled plane, nose to the left, its middle at (0, 0)."""
    out = [path("M30 -6 L50 -30 L58 -30 L52 2 Z", "#ff5d6c", OUT, 3.5),  # fin
           ellipse(0, 2, 48, 13, WHITE, OUT, 4),
           path("M-40 -2 Q0 -8 44 -2", None, "#ff5d6c", 6),
           ellipse(-14, -8, 16, 9, "#9fdcff", OUT, 3),
           path("M-24 0 L22 0 L30 18 L-12 18 Z", "#ff5d6c", OUT, 3.5),  # wing
           rect(36, 2, 22, 7, 3, "#ff5d6c", OUT, 3),
           text(8, 9, "VIP", 9, WHITE, OUT, 0),
           circle(-50, 2, 5, "#ffd24a", OUT, 2.5)]
    if prop == 0:
        out.append(rect(-56, -20, 6, 44, 3, "#6b6b7b", OUT, 2.5))
    else:
        out.append(ellipse(-54, 2, 5, 22, "#c9cdd6", OUT, 2, 'opacity="0.8"'))
    return g(out, transform=f"rotate({tilt})") if tilt else "".join(out)


def wreck():
    """The plane smashed nose first on the pavement, registered at its nose."""
    body = g([path("M30 -6 L48 -28 L56 -28 L50 2 Z", "#ff5d6c", OUT, 3.5),
              ellipse(0, 2, 48, 13, WHITE, OUT, 4),
              path("M-40 -2 Q0 -8 44 -2", None, "#ff5d6c", 6),
              path("M-24 0 L6 0 L0 16 L-12 18 Z", "#ff5d6c", OUT, 3.5),
              ellipse(-14, -8, 16, 9, "#9fdcff", OUT, 3),
              line(-20, -12, -8, -4, OUT, 2), line(-12, -14, -16, -2, OUT, 2)],
             transform="translate(40 -30) rotate(-38)")
    bits = (rect(-40, -6, 7, 26, 3, "#6b6b7b", OUT, 2.5, 'transform="rotate(-60 -36 6)"') +
            path("M36 -2 L52 -10 L60 4 L44 8 Z", "#ff5d6c", OUT, 3) +
            circle(-14, -4, 5, "#6b6b7b", OUT, 2))
    smoke = "".join(circle(dx, dy, r, "#c9cdd6", OUT, 2.5, 'opacity="0.85"') for dx, dy, r in
                    ((62, -60, 10), (72, -76, 13), (66, -96, 9)))
    return bits + body + smoke + star(-4, -40, 9, YELLOW, OUT, 2.5) + star(24, -58, 7, YELLOW, OUT, 2.5)


def smoke_puff():
    return "".join(circle(dx, dy, r, "#e3e6ec", OUT, 3) for dx, dy, r in
                   ((-40, -4, 14), (-18, -14, 18), (8, -16, 20), (32, -8, 16), (50, -1, 11)))


def whoosh():
    return "".join(path(f"M{-30 + k * 6} {-16 + k * 16} q30 -6 56 2", None, "#9bb3c8", 4) for k in range(3))


def palm():
    """The matron's swatting hand, fingers up, seen from the back, about 70 units tall."""
    fingers = "".join(rect(x, y, 13, 34, 6.5, SKIN, OUT, 3) for x, y in ((-26, -56), (-12, -64), (2, -62), (16, -54)))
    return (fingers + path("M-30 -28 Q-30 -40 -20 -40 L26 -40 Q34 -40 32 -26 L30 4 Q28 16 14 18 L-18 18 Q-30 16 -30 4 Z",
                           SKIN, OUT, 3.5) +
            path("M32 -16 Q50 -30 52 -12 Q48 0 30 4 Z", SKIN, OUT, 3) +
            rect(-24, 16, 40, 14, 4, "#8f7bc8", OUT, 3) +
            "".join(line(-46 - k * 10, -40 + k * 22, -66 - k * 10, -44 + k * 22, "#9bb3c8", 4) for k in range(3)))


def slap_mark():
    return burst(0, 0, 30, YELLOW, 10, 0.55, OUT, 3) + text(0, 9, "啪!", 24, "#ff5d6c", OUT, 0)


# ---------------------------------------------------------------- the dog (drawn in scene units, facing left)
DOG_FUR = "#f0c58a"
DOG_EAR = "#a0673f"


def dog_head(cx, cy, face="happy", tilt=0):
    out = [path(f"M{cx + 8} {cy - 20} C{cx + 30} {cy - 20} {cx + 30} {cy + 4} {cx + 18} {cy + 18} "
                f"C{cx + 12} {cy + 8} {cx + 8} {cy - 6} {cx + 8} {cy - 20} Z", DOG_EAR, OUT, 3),
           circle(cx, cy, 22, DOG_FUR, OUT, 3.5),
           ellipse(cx - 16, cy + 8, 15, 11, "#fff3e0", OUT, 3),
           ellipse(cx - 29, cy + 2, 6, 5, OUT, None, 0)]
    if face == "x":
        out.append(line(cx - 14, cy - 12, cx - 4, cy - 2, OUT, 3) + line(cx - 14, cy - 2, cx - 4, cy - 12, OUT, 3))
        out.append(path(f"M{cx - 20} {cy + 16} q4 12 10 2", "#ff7a8a", OUT, 2))
    elif face == "beg":
        out.append(circle(cx - 8, cy - 6, 5, OUT, None, 0) + circle(cx - 6, cy - 8, 1.8, WHITE, None, 0))
        out.append(ellipse(cx - 18, cy + 16, 6, 7, "#c2384a", OUT, 2.5))
    else:
        out.append(circle(cx - 8, cy - 6, 4.5, OUT, None, 0) + circle(cx - 6, cy - 8, 1.6, WHITE, None, 0))
        out.append(path(f"M{cx - 24} {cy + 14} q6 6 12 0", None, OUT, 2.5) +
                   path(f"M{cx - 20} {cy + 17} q2 12 8 10 q4 -2 0 -10", "#ff7a8a", OUT, 2))
    out.append(ellipse(cx - 2, cy + 6, 5, 3, "#ffa5b0", None, 0, 'opacity="0.8"'))
    return g(out, transform=f"rotate({tilt} {cx} {cy})") if tilt else "".join(out)


def collar(cx, cy, r=0):
    return g(rect(cx - 12, cy - 4, 24, 8, 4, "#4aa8ff", OUT, 2.5) + circle(cx, cy + 7, 4.5, YELLOW, OUT, 2),
             transform=f"rotate({r} {cx} {cy})")


def dog_sit(face="happy", gift=False, wag=0):
    out = [path(f"M26 -18 C40 -22 {44 + wag} -40 {38 + wag} -52", None, OUT, 9),
           path(f"M26 -18 C40 -22 {44 + wag} -40 {38 + wag} -52", None, DOG_FUR, 5),
           ellipse(8, -30, 26, 30, DOG_FUR, OUT, 3.5),
           ellipse(-2, -30, 12, 18, "#fff3e0", None, 0),
           ellipse(20, -8, 16, 10, DOG_FUR, OUT, 3),
           rect(-14, -34, 10, 34, 5, DOG_FUR, OUT, 3), rect(-2, -32, 10, 32, 5, DOG_FUR, OUT, 3),
           ellipse(-10, -2, 8, 4, "#fff3e0", OUT, 2.5), ellipse(2, -2, 8, 4, "#fff3e0", OUT, 2.5)]
    if gift:
        out.append(g(gift_box(), transform=f"translate(16 -68) scale({S})"))
    out.append(collar(-6, -52, -10))
    out.append(dog_head(-12, -72, face, -14 if face == "beg" else 0))
    return "".join(out)


def dog_walk(step=0, gift=True):
    a, b = (8, -8) if step == 0 else (-8, 8)
    legs = ""
    for x, d in ((-22, a), (-10, b), (18, b), (30, a)):
        legs += limb(x, -30, x + d, -3, DOG_FUR, 8, 3) + ellipse(x + d - 2, -3, 7, 4, "#fff3e0", OUT, 2.5)
    out = [legs,
           path("M32 -40 C44 -46 50 -60 44 -70", None, OUT, 9), path("M32 -40 C44 -46 50 -60 44 -70", None, DOG_FUR, 5),
           ellipse(4, -38, 36, 18, DOG_FUR, OUT, 3.5),
           ellipse(-4, -30, 22, 8, "#fff3e0", None, 0)]
    if gift:
        out.append(g(gift_box(), transform=f"translate(8 -70) scale({S})"))
    out.append(collar(-26, -46, 30))
    out.append(dog_head(-36, -62, "happy"))
    return "".join(out)


def limb(x1, y1, x2, y2, color, width, outline=3):
    return svg.limb(x1, y1, x2, y2, color, width, outline)


def dog_tumble():
    """The swatted dog curled up in mid-air, its middle at (0, 0)."""
    return (ellipse(0, 0, 30, 24, DOG_FUR, OUT, 3.5) +
            limb(-14, 14, -26, 30, DOG_FUR, 8, 3) + limb(12, 16, 20, 32, DOG_FUR, 8, 3) +
            limb(20, -8, 38, -22, DOG_FUR, 8, 3) +
            dog_head(-22, -18, "x", 30) + "".join(line(40 + k * 8, -30 + k * 22, 62 + k * 8, -34 + k * 22, "#9bb3c8", 4)
                                               for k in range(3)))


def dog_flat(frame=0):
    """The dog flat on its back, legs up, dizzy; registered at its feet line."""
    st = [(-34, -62), (-6, -74), (22, -64)] if frame == 0 else [(-26, -70), (2, -66), (28, -72)]
    out = [limb(-16, -24, -20, -48, DOG_FUR, 8, 3), limb(-2, -24, 2, -50, DOG_FUR, 8, 3),
           limb(18, -22, 24, -46, DOG_FUR, 8, 3), limb(30, -20, 40, -42, DOG_FUR, 8, 3),
           ellipse(8, -16, 34, 16, DOG_FUR, OUT, 3.5), ellipse(8, -20, 20, 7, "#fff3e0", None, 0),
           path("M42 -14 C54 -12 60 -4 66 -10", None, OUT, 8), path("M42 -14 C54 -12 60 -4 66 -10", None, DOG_FUR, 4),
           dog_head(-34, -20, "x", -80)]
    out += [star(x, y, 8, YELLOW, OUT, 2.5) for x, y in st]
    return "".join(out)


# ---------------------------------------------------------------- scenery
WALL = "#ffd9d6"
WALL_D = "#f2bcb8"
TRIM = "#fff6ee"
ROOF = "#d9606a"
PAVE = "#efe3c8"
PAVE_LINE = "#dccca9"


def window(cx, top, w=116, h=132, curtain="#ffb3cf", dark=False, sill=True, pot=False):
    x0 = cx - w / 2
    out = [rect(x0 - 10, top - 10, w + 20, h + 20, 6, TRIM, OUT, 3.5),
           rect(x0, top, w, h, 3, "#5c6f9a" if dark else "#bfe7ff", OUT, 3)]
    if not dark:
        out.append(path(f"M{x0 + 10} {top + h - 10} L{x0 + w * 0.6} {top + 10}", None, WHITE, 6, 'opacity="0.6"'))
        out.append(line(cx, top, cx, top + h, TRIM, 5) + line(x0, top + h * 0.45, x0 + w, top + h * 0.45, TRIM, 5))
    out.append(path(f"M{x0 + 2} {top + 2} L{x0 + w * 0.3} {top + 2} Q{x0 + w * 0.18} {top + h * 0.5} {x0 + w * 0.24} {top + h - 4} "
                    f"Q{x0 + 8} {top + h * 0.6} {x0 + 2} {top + h - 4} Z", curtain, OUT, 2.5))
    out.append(path(f"M{x0 + w - 2} {top + 2} L{x0 + w * 0.7} {top + 2} Q{x0 + w * 0.82} {top + h * 0.5} {x0 + w * 0.76} {top + h - 4} "
                    f"Q{x0 + w - 8} {top + h * 0.6} {x0 + w - 2} {top + h - 4} Z", curtain, OUT, 2.5))
    out.append(rect(x0 - 2, top - 6, w + 4, 10, 4, "#ff86a6", OUT, 2.5))
    if sill:
        out.append(rect(x0 - 18, top + h + 2, w + 36, 12, 4, TRIM, OUT, 3))
    return "".join(out)


def flower_box(cx, y, w=96):
    out = [rect(cx - w / 2, y - 20, w, 20, 4, "#a0673f", OUT, 3)]
    for i in range(5):
        x = cx - w / 2 + 12 + i * (w - 24) / 4
        out.append(path(f"M{x} {y - 20} q-4 -10 0 -16", None, "#4fae5a", 3) + scenery.flower(x, y - 38,
                                                                                           ["#ff5d6c", "#ffd24a", WHITE][i % 3]))
    return "".join(out)


def flower_pot(x, y):
    return (path(f"M{x - 16} {y - 26} L{x + 16} {y - 26} L{x + 12} {y} L{x - 12} {y} Z", "#e07a4a", OUT, 3) +
            rect(x - 19, y - 32, 38, 9, 3, "#f08a5a", OUT, 3) +
            path(f"M{x} {y - 32} q-10 -20 -2 -36 M{x} {y - 32} q12 -14 8 -30", None, "#4fae5a", 3.5) +
            ellipse(x - 8, y - 56, 9, 5, "#6fd07a", OUT, 2, f'transform="rotate(-40 {x - 8} {y - 56})"') +
            ellipse(x + 10, y - 52, 9, 5, "#6fd07a", OUT, 2, f'transform="rotate(30 {x + 10} {y - 52})"') +
            scenery.flower(x - 2, y - 70, "#ff8fb8"))


def dorm(defs):
    rnd = random.Random(10)
    out = []
    defs.append(svg.lingrad("gfSky", [(0, "#8fd3ff"), (1, "#e4f6ff")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{GROUND_Y + 20}" fill="url(#gfSky)"/>')
    for cx, cy, s in ((-500, 70, 28), (-200, 40, 22), (700, 36, 24), (1080, 80, 30)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    out.append(scenery.sun(-360, 120, 38))
    # trees and far houses beyond the ends of the dormitory
    for x, s, c in ((-620, 1.2, "#5cc46a"), (-520, 0.9, "#4fbf62"), (1040, 1.1, "#5cc46a"), (1150, 1.25, "#4fb25f"),
                    (1240, 0.9, "#6fd07a")):
        out.append(scenery.tree(x, GROUND_Y + 10, s, c))
    # the dormitory
    L, R = -470, 1000
    out.append(rect(L, ROOF_Y + 20, R - L, GROUND_Y - ROOF_Y - 20, 0, WALL, OUT, 4))
    for y in range(ROOF_Y + 60, GROUND_Y, 40):
        out.append(line(L + 2, y, R - 2, y, WALL_D, 2))
    out.append(path(f"M{L - 30} {ROOF_Y + 24} L{L + 10} {ROOF_Y - 34} L{R - 10} {ROOF_Y - 34} L{R + 30} {ROOF_Y + 24} Z",
                    ROOF, OUT, 4))
    for x in range(L - 20, R + 30, 34):
        out.append(path(f"M{x} {ROOF_Y + 24} q17 14 34 0", None, "#b84852", 3))
    out.append(rect(L - 34, ROOF_Y + 18, R - L + 68, 12, 4, "#f08a8e", OUT, 3))
    # the band between the floors, with the name board over the door
    out.append(rect(L, FLOOR2_Y, R - L, 22, 0, TRIM, OUT, 3))
    # second floor windows (the goddess's in the middle is drawn open, dark inside)
    for cx in (-380, -140, 80, 560, 800):
        out.append(window(cx, 168, curtain=rnd.choice(["#ffb3cf", "#c9b3ff", "#ffd9a8"])))
    out.append(flower_box(560, 312) + flower_box(-140, 312))
    out.append(window(WIN_X, 150, 130, 150, "#ff8fb8", dark=True, sill=False))
    out.append(rect(WIN_X - 84, SILL_Y, 168, 14, 4, TRIM, OUT, 3))
    out.append(flower_pot(*POT))
    # ground floor: windows, notice board, the door's frame and porch
    for cx in (-380, -140, 420, 620, 860):
        out.append(window(cx, 420, 104, 110, curtain=rnd.choice(["#ffb3cf", "#c9b3ff", "#ffd9a8"])))
    out.append(rect(DOOR[0] - 74, 392, 148, 210, 6, "#e8a0a8", OUT, 4))
    out.append(rect(DOOR[0] - 64, 400, 128, 200, 4, "#5c4a5a", OUT, 3))
    out.append(rect(DOOR[0] - 92, 356, 184, 40, 8, "#fff6e3", OUT, 3.5))
    out.append(text(DOOR[0], 385, "女生宿舍", 26, "#d0405a", OUT, 0))
    out.append(rect(DOOR[0] - 100, GROUND_Y - 10, 200, 22, 4, "#d8c9b8", OUT, 3))
    # a lamp over the door
    out.append(rect(DOOR[0] + 84, 402, 10, 30, 3, "#5a6b80", OUT, 2.5) + circle(DOOR[0] + 89, 440, 11, "#fff2a8", OUT, 3))
    # the pavement
    out.append(rect(BG_L - 10, GROUND_Y + 10, BG_R - BG_L + 20, 795 - GROUND_Y, 0, PAVE, OUT, 3))
    for y in range(GROUND_Y + 50, 800, 50):
        out.append(line(BG_L, y, BG_R, y, PAVE_LINE, 2))
    for k, y in enumerate(range(GROUND_Y + 10, 795, 50)):
        for x in range(BG_L + (35 if k % 2 else 0), BG_R, 70):
            out.append(line(x, y + 2, x - 8, y + 48, PAVE_LINE, 2))
    out.append(rect(BG_L - 10, GROUND_Y + 6, BG_R - BG_L + 20, 8, 0, "#d8c9a8", None, 0))
    # hedges along the foot of the wall, clear of the door
    for x in list(range(-460, 60, 70)) + list(range(300, 1000, 70)):
        out.append(circle(x, GROUND_Y - 2, 30, "#5cc46a", OUT, 3) + circle(x + 30, GROUND_Y - 10, 26, "#6fd07a", OUT, 3))
    for i in range(30):
        x, y = rnd.uniform(BG_L + 20, BG_R - 20), rnd.uniform(GROUND_Y - 30, GROUND_Y + 4)
        if -10 < x < 350:
            continue
        out.append(scenery.flower(x, y, rnd.choice(["#ff8fb8", "#ffffff", "#ffb86b", "#c9a0ff"])))
    # a bench and a bin on the far sides
    out.append(rect(-330, 640, 150, 14, 5, "#c98d5a", OUT, 3) + rect(-320, 654, 12, 40, 3, "#8a5a3a", OUT, 3) +
               rect(-202, 654, 12, 40, 3, "#8a5a3a", OUT, 3) + rect(-330, 610, 150, 12, 5, "#c98d5a", OUT, 3))
    out.append(path("M770 640 L810 640 L806 700 L774 700 Z", "#5cbf6a", OUT, 3) + rect(766, 632, 48, 10, 4, "#3f9a50", OUT, 3))
    return "".join(out)


# ---------------------------------------------------------------- clip helpers
def kit(name):
    return {"symbol": f"img_{name}"}


def breathing(frame, img, length=40, sx=1.0, sy=1.0, x=0, y=0):
    return [{"frame": frame, "child": kit(img), "scaleX": sx, "scaleY": sy, "x": x, "y": y, "rotation": 0,
             "alpha": 1, "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def walk_keys(start, end, frm, to, imgs, sx=1, sy=1, step=6, bob=5):
    keys = []
    n = (end - start) // step
    for i in range(n + 1):
        fr = start + i * step
        t = (fr - start) / (end - start)
        x = frm[0] + (to[0] - frm[0]) * t
        y = frm[1] + (to[1] - frm[1]) * t - (bob if i % 2 else 0)
        keys.append({"frame": fr, "child": kit(imgs[i % len(imgs)]), "x": round(x, 2), "y": round(y, 2),
                     "scaleX": sx, "scaleY": sy, "rotation": 0, "alpha": 1})
    return keys


def empty(frame):
    return {"frame": frame, "empty": True}


# ---------------------------------------------------------------- the hero
# Frame indexes (from 0); frame scripts and the code count from 1.
TB = {"daiji": 0, "walk": 40, "up": 80, "give": 120, "cry": 170}
TB_FRAMES = 210
TB_UP = 94                            # the hero's frame without his gift, watching it rise


def tumbo_clip():
    home = loc(HERO_FEET, TUMBO)
    door = loc(WALK_END, TUMBO)
    give = loc(GIVE_AT, TUMBO)
    body = breathing(0, "hero_hold", sx=1, sy=1, x=home[0], y=home[1])
    # walk: to the door, the gift held out
    body += walk_keys(40, 78, home, door, ["hero_holdwalk1", "hero_holdwalk2"], step=6, bob=5)
    body += [{"frame": 79, "child": kit("hero_holdstand"), "x": door[0], "y": door[1], "scaleX": 1, "scaleY": 1,
              "rotation": 0}]
    # up: the gift has gone up with the balloon; he cheers it on
    body += [{"frame": 80, "child": kit("hero_cheer"), "x": home[0], "y": home[1], "scaleX": 1, "scaleY": 1,
              "rotation": 0, "tween": "easeOutSine"},
             {"frame": 100, "y": home[1] - 10, "tween": "easeInSine"}, {"frame": 119, "y": home[1]}]
    # give: turns to the dog and talks, steps over, bends and ties the gift on its back, thumbs up
    body += [{"frame": 120, "child": kit("hero_holdtalkR"), "x": home[0], "y": home[1], "scaleX": 1, "scaleY": 1,
              "rotation": 0}]
    body += walk_keys(121, 133, home, give, ["hero_holdwalk1R", "hero_holdwalk2R"], step=6, bob=4)
    body += [{"frame": 134, "child": kit("hero_bendR"), "x": give[0], "y": give[1], "rotation": 0},
             {"frame": 146, "child": kit("hero_bendEmptyR")},
             {"frame": 156, "child": kit("hero_thumbsR"), "y": give[1], "tween": "easeOutSine"},
             {"frame": 162, "y": give[1] - 8, "tween": "easeInSine"},
             {"frame": 169, "y": give[1]}]
    # cry: the boy's present wins her; the hero sobs, his gift dropped at his feet
    for k in range(4):
        fr = 170 + k * 10
        body += [{"frame": fr, "child": kit("hero_sob"), "x": home[0] + (2 if k % 2 else -2), "y": home[1],
                  "scaleX": 1, "scaleY": 1, "rotation": 0, "tween": "easeInOutSine"},
                 {"frame": fr + 5, "scaleY": 0.98, "tween": "easeInOutSine"}]
    body.append({"frame": 209, "scaleY": 1})
    # the gift on the dog's back, where the dog's walk picks it up
    onback = loc((DOG[0] + 16, DOG[1] - 68), TUMBO)
    gift = [empty(0),
            {"frame": 146, "child": child("img_giftSmall"), "x": onback[0], "y": onback[1] - 10, "scale": 1,
             "tween": "easeOutSine"},
            {"frame": 150, "y": onback[1]},
            {"frame": 168, "y": onback[1]},
            empty(169)]
    dropped = [empty(0), {"frame": 170, "child": child("img_giftDropped"), "x": home[0] + 52, "y": home[1] - 14},
               {"frame": 209}]
    return {"labels": TB, "frameCount": TB_FRAMES,
            "layers": [{"name": "dropped", "keys": dropped}, {"name": "body", "keys": body},
                       {"name": "gift", "keys": gift}]}


# ---------------------------------------------------------------- the goddess
def girl_clip():
    keys = breathing(0, "goddess_sillFig", length=1)[:1]
    keys += breathing(1, "goddess_laughFig", length=40)
    keys += breathing(41, "goddess_swoonFig", length=40)
    bob = [{"frame": 0, "child": child("img_sillFront"), "x": 0, "y": 0}]
    return {"labels": {"normal": 0, "happy1": 1, "happy2": 41}, "frameCount": 81,
            "layers": [{"name": "body", "keys": keys}, {"name": "sill", "keys": bob}]}


# ---------------------------------------------------------------- the matron
def woman_clip():
    feet = loc(MATRON_FEET, WOMAN)
    keys = [{"frame": 0, "child": kit("matron_guard"), "x": feet[0], "y": feet[1], "scaleX": S, "scaleY": S,
             "rotation": 0}]
    for k in range(4):
        fr = 1 + k * 10
        keys += [{"frame": fr, "child": kit("matron_scold1" if k % 2 == 0 else "matron_scold2"), "x": feet[0],
                  "y": feet[1] - (4 if k % 2 else 0), "scaleX": S, "scaleY": S, "rotation": 0}]
    keys.append({"frame": 40, "y": feet[1]})
    return {"labels": {"normal": 0, "ma": 1}, "frameCount": 41, "layers": [{"name": "body", "keys": keys}]}


# ---------------------------------------------------------------- the rich boy
def boy_clip():
    keys = [{"frame": 0, "child": kit("rival_remoteFig"), "scaleX": -S, "scaleY": S, "x": 0, "y": 0},
            {"frame": 1, "child": kit("rival_pressFig")},
            {"frame": 2, "child": kit("rival_scare"), "x": 0, "y": 0}]
    return {"loop": False, "labels": {"normal": 0, "press": 1, "scare": 2}, "frameCount": 3,
            "layers": [{"name": "body", "keys": keys}]}


# ---------------------------------------------------------------- the dog
DOG_L = {"normal": 0, "walk": 1, "behit": 61}
DOG_FRAMES = 111


def dog_clip():
    door = loc(DOOR_DOG, DOG)
    keys = [{"frame": 0, "child": kit("dog_sit"), "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}]
    keys += [{"frame": 1, "child": kit("dog_sitGift"), "x": 0, "y": 0}, {"frame": 8, "y": -6},
             {"frame": 10, "y": 0}]
    keys += walk_keys(12, 52, (0, 0), door, ["dog_walk1", "dog_walk2"], step=4, bob=3)
    keys += [{"frame": 53, "child": kit("dog_beg"), "x": door[0], "y": door[1], "rotation": 0, "tween": "easeOutSine"},
             {"frame": 56, "y": door[1] - 6, "tween": "easeInSine"}, {"frame": 60, "y": door[1]}]
    # behit: the matron's hand swats it across the pavement; it lands on its back, dizzy
    land = loc((300, 706), DOG)
    peak = ((door[0] + land[0]) / 2, door[1] - 190)
    keys += [{"frame": 61, "child": kit("dog_begHit"), "x": door[0], "y": door[1], "rotation": 0},
             {"frame": 66, "child": kit("dog_tumble"), "x": door[0] + 10, "y": door[1] - 50, "rotation": 0,
              "tween": "easeOutSine"},
             {"frame": 78, "x": round(peak[0], 2), "y": round(peak[1], 2), "rotation": 300, "tween": "easeInSine"},
             {"frame": 90, "x": land[0], "y": land[1] - 30, "rotation": 620},
             {"frame": 91, "child": kit("dog_flat1"), "x": land[0], "y": land[1], "rotation": 0,
              "tween": "easeOutSine"},
             {"frame": 94, "y": land[1] - 10, "tween": "easeInSine"}, {"frame": 97, "y": land[1]},
             {"frame": 102, "child": kit("dog_flat2")}, {"frame": 108, "child": kit("dog_flat1")},
             {"frame": 110}]
    hand = [empty(0),
            {"frame": 61, "child": child("img_palm"), "x": door[0] - 80, "y": door[1] - 70, "rotation": -30,
             "alpha": 1, "scale": 1.5, "tween": "easeOutSine"},
            {"frame": 64, "x": door[0] - 24, "y": door[1] - 50, "rotation": 10},
            {"frame": 72, "x": door[0] - 40, "y": door[1] - 60, "alpha": 0},
            empty(73)]
    bang = [empty(0),
            {"frame": 63, "child": child("img_slap"), "x": door[0] + 10, "y": door[1] - 76, "scale": 0.6,
             "tween": "easeOutBack"},
            {"frame": 68, "scale": 1.4}, {"frame": 74}, empty(75)]
    # the gift flies off the dog and lands by the door
    gift = [empty(0),
            {"frame": 66, "child": child("img_giftSmall"), "x": door[0] + 10, "y": door[1] - 80, "rotation": 0,
             "tween": "easeOutSine"},
            {"frame": 76, "x": door[0] + 20, "y": door[1] - 160, "rotation": -200, "tween": "easeInSine"},
            {"frame": 88, "x": door[0] + 30, "y": door[1] - 18, "rotation": -360},
            {"frame": 91, "y": door[1] - 28, "tween": "easeInSine"}, {"frame": 94, "y": door[1] - 18, "rotation": -360},
            {"frame": 110}]
    return {"labels": DOG_L, "frameCount": DOG_FRAMES,
            "layers": [{"name": "gift", "keys": gift}, {"name": "body", "keys": keys}, {"name": "hand", "keys": hand},
                       {"name": "bang", "keys": bang}]}


# ---------------------------------------------------------------- the plane
PL = {"daiji": 0, "fly": 24, "behit": 134}
PL_FRAMES = 184
PL_THROW = 119                        # index of frame 120: the ring box leaves the plane


def prop_keys(start, end, keys_at):
    """The plane's body keys with the propeller spinning: keys_at gives (x, y, rotation) per frame."""
    out = []
    for fr in range(start, end + 1, 2):
        x, y, r = keys_at(fr)
        out.append({"frame": fr, "child": kit("plane0" if (fr // 2) % 2 == 0 else "plane1"), "x": round(x, 2),
                    "y": round(y, 2), "rotation": round(r, 2), "scaleX": 1, "scaleY": 1, "alpha": 1, "tween": "linear"})
    return out


def smooth(t):
    return t * t * (3 - 2 * t)


def plane_clip():
    # daiji: hovers, bobbing
    body = prop_keys(0, 22, lambda fr: (0, -6 * math.sin(fr / 24 * 2 * math.pi), 2 * math.sin(fr / 24 * 2 * math.pi)))
    body.append({"frame": 23, "x": 0, "y": 0, "rotation": 0})
    ring = [{"frame": 0, "child": child("img_ringHanging"), "x": 0, "y": 0, "rotation": 0},
            {"frame": 6, "y": -6}, {"frame": 12, "y": 0}, {"frame": 18, "y": 6}, {"frame": 23, "y": 0}]
    # fly: a showing-off loop, then over to the window; the ring box is swung into the goddess's hands
    at_window = loc((420, 200), PLANE)
    hands = loc((WIN_X, SILL_Y - 26), PLANE)

    def fly_at(fr):
        if fr <= 62:
            t = (fr - 24) / 38
            a = t * 2 * math.pi
            return (-34 * math.sin(a), -34 + 34 * math.cos(a) - 14 * math.sin(a / 2), -360 * smooth(t))
        if fr <= 100:
            t = smooth((fr - 62) / 38)
            return (at_window[0] * t, at_window[1] * t - 24 * math.sin(t * math.pi), 0)
        if fr <= PL_THROW:
            return (at_window[0], at_window[1] - 4 * math.sin((fr - 100) / 19 * 2 * math.pi), 0)
        t = smooth((fr - PL_THROW) / 14)
        return (at_window[0] * (1 - t), at_window[1] * (1 - t) - 30 * math.sin(t * math.pi), -14 * math.sin(t * math.pi))

    body += prop_keys(24, 132, fly_at)
    body.append({"frame": 133, "child": kit("plane0"), "x": 0, "y": 0, "rotation": 0})
    # ring hangs from the plane in the fly too (its own copy follows the body)
    for fr in range(24, PL_THROW, 2):
        x, y, r = fly_at(fr)
        ring.append({"frame": fr, "child": child("img_ringHanging"), "x": round(x, 2), "y": round(y, 2),
                     "rotation": round(r, 2), "tween": "linear"})
    ring += [{"frame": PL_THROW, "child": child("img_ringBox"), "x": at_window[0], "y": at_window[1] + 44,
              "rotation": 0, "tween": "easeOutSine"},
             {"frame": 126, "x": round((at_window[0] + hands[0]) / 2, 2), "y": round(min(at_window[1] + 44, hands[1]) - 30, 2),
              "rotation": -20, "tween": "easeInSine"},
             {"frame": 132, "x": hands[0], "y": hands[1], "rotation": 0},
             empty(133)]
    # behit: knocked by the blast, it spins down and smashes on the pavement by the boy
    ground = loc((BOY[0] - 84, 772), PLANE)

    def fall_at(fr):
        t = (fr - 134) / 40
        return (14 * math.sin(t * 9) + ground[0] * t, -20 * math.sin(t * math.pi) + ground[1] * t * t, 100 + 900 * t)

    body += prop_keys(134, 172, fall_at)
    body += [{"frame": 174, "child": child("img_wreck"), "x": ground[0], "y": ground[1], "rotation": 0, "scaleX": 1,
              "scaleY": 1}, {"frame": 183}]
    ring_fall = loc((BOY[0] + 4, 776), PLANE)
    ring += [{"frame": 134, "child": child("img_ringHanging"), "x": 0, "y": 0, "rotation": 0, "tween": "easeInSine"},
             {"frame": 164, "child": child("img_ringBox"), "x": ring_fall[0], "y": ring_fall[1], "rotation": 160},
             {"frame": 168, "y": ring_fall[1] - 12, "tween": "easeInSine"},
             {"frame": 172, "y": ring_fall[1], "rotation": 180}, {"frame": 183}]
    smoke = [empty(0),
             {"frame": 136, "child": child("img_puffSmall"), "x": 20, "y": -10, "alpha": 1, "scale": 0.6,
              "tween": "easeOutSine"},
             {"frame": 150, "x": 40, "y": -30, "alpha": 0, "scale": 1.2},
             {"frame": 174, "child": child("img_dust"), "x": ground[0], "y": ground[1] + 6, "alpha": 1, "scale": 0.6,
              "tween": "easeOutSine"},
             {"frame": 183, "scale": 1.2, "alpha": 0.2}]
    return {"labels": PL, "frameCount": PL_FRAMES,
            "layers": [{"name": "ring", "keys": ring}, {"name": "body", "keys": body}, {"name": "smoke", "keys": smoke}]}


# ---------------------------------------------------------------- the balloon
BALL_L = {"normal": 0, "fly": 1}
BALL_FRAMES = 125
BALL_BURST, BALL_HIT, BALL_GIVEN = 63, 74, 109   # indexes of frames 64, 75 and 110


def ball_clip():
    start_gift = loc((HERO_FEET[0], HERO_FEET[1] - 112 * S), BALL)   # where his hands held it
    on_sill = loc((WIN_X + 4, SILL_Y - GIFT_H * S / 2 - 1), BALL)
    pop_at = loc((PLANE[0] - 56, PLANE[1] - 8), BALL)
    GH = GIFT_H * S / 2 + 100                                         # the gift's middle to the balloon's
    bal = [{"frame": 0, "child": child("img_balloon"), "x": 0, "y": 0, "rotation": 0, "alpha": 1}]
    # fly: snaps to the box, lifts it off his hands and floats it up to the sill
    sx, sy = start_gift
    ox, oy = on_sill
    path_pts = [(1, sx, sy), (10, sx + 4, sy - 16), (22, sx - 10, sy - 120), (34, sx + 14, sy - 230), (46, ox, oy)]
    gift = [empty(0)]
    for fr, x, y in path_pts:
        gift.append({"frame": fr, "child": child("img_giftSmall"), "x": round(x, 2), "y": round(y, 2),
                     "rotation": 0, "tween": "easeInOutSine"})
        bal.append({"frame": fr, "child": child("img_balloonLift"), "x": round(x + 4, 2), "y": round(y - GH, 2),
                    "rotation": 0, "tween": "easeInOutSine"})
    gift += [{"frame": 47, "y": oy - 3}, {"frame": 49, "y": oy}, {"frame": BALL_GIVEN - 1}, empty(BALL_GIVEN)]
    # the string slips off; a gust carries the balloon into the plane's propeller
    bal += [{"frame": 50, "child": child("img_balloon"), "x": ox + 6, "y": oy - GH - 4, "rotation": 0,
             "tween": "easeInSine"},
            {"frame": 56, "x": round((ox + pop_at[0]) / 2, 2), "y": round(min(oy - GH, pop_at[1]) - 14, 2),
             "rotation": 10, "tween": "easeInSine"},
            {"frame": BALL_BURST - 1, "x": pop_at[0] - 6, "y": pop_at[1], "rotation": 16},
            empty(BALL_BURST)]
    bang = [empty(0),
            {"frame": BALL_BURST, "child": child("img_pop"), "x": pop_at[0], "y": pop_at[1], "scale": 0.4,
             "alpha": 1, "tween": "easeOutBack"},
            {"frame": BALL_BURST + 6, "scale": 1.15},
            {"frame": BALL_BURST + 16, "scale": 1.2, "alpha": 0}, empty(BALL_BURST + 17)]
    bits = [empty(0),
            {"frame": BALL_BURST, "child": child("img_shreds"), "x": pop_at[0], "y": pop_at[1], "scale": 0.6,
             "alpha": 1, "rotation": 0, "tween": "easeOutSine"},
            {"frame": BALL_HIT, "x": pop_at[0] + 46, "y": pop_at[1] + 10, "scale": 1.1, "rotation": 40},
            {"frame": BALL_HIT + 16, "x": pop_at[0] + 60, "y": pop_at[1] + 90, "alpha": 0, "rotation": 90},
            empty(BALL_HIT + 17)]
    # a little whoosh as the gift settles on the sill
    settle = [empty(0),
              {"frame": 46, "child": child("img_sparkle"), "x": ox, "y": oy - 10, "scale": 0.5, "alpha": 1,
               "tween": "easeOutSine"},
              {"frame": 60, "scale": 1.1, "alpha": 0}, empty(61)]
    return {"labels": BALL_L, "frameCount": BALL_FRAMES,
            "layers": [{"name": "gift", "keys": gift}, {"name": "balloon", "keys": bal}, {"name": "settle", "keys": settle},
                       {"name": "bang", "keys": bang}, {"name": "bits", "keys": bits}]}


# ---------------------------------------------------------------- the door
def door_art():
    """The dormitory's double door with its warning board, registered at its bottom middle."""
    w, h = 120, 196
    return (rect(-w / 2, -h, w, h, 4, "#c98d5a", OUT, 4) +
            rect(-w / 2 + 12, -h + 14, w / 2 - 18, h - 90, 4, "#b07848", OUT, 3) +
            rect(6, -h + 14, w / 2 - 18, h - 90, 4, "#b07848", OUT, 3) +
            rect(-w / 2 + 12, -64, w - 24, 50, 4, "#b07848", OUT, 3) +
            line(0, -h, 0, 0, OUT, 3) +
            rect(-16, -92, 10, 24, 4, "#ffd24a", OUT, 2.5) + rect(6, -92, 10, 24, 4, "#ffd24a", OUT, 2.5) +
            path("M-24 -152 L0 -174 L24 -152", None, OUT, 2.5) + circle(0, -175, 3.5, "#ffd24a", OUT, 2) +
            rect(-44, -156, 88, 52, 6, "#fff3c8", OUT, 3) + rect(-44, -156, 88, 20, 6, "#ff5d6c", OUT, 3) +
            text(0, -141, "男生止步", 14, WHITE, OUT, 0) + text(0, -114, "违者必罚", 15, "#e8303c", OUT, 0))


def still(img, name=None):
    return {"frameCount": 1, "layers": [{"name": "pic", "keys": [{"frame": 0, "child": child(img)}]}]}


def bg_clip():
    def layer(name, sym, x, y, **kw):
        return {"name": name, "child": child(sym, x, y, name=name, **kw), "keys": [{"frame": 0}]}
    return {"frameCount": 1, "layers": [
        {"name": "house", "child": {"texture": "tex_dorm", "x": BG_L, "y": 0, "name": "house", "touchable": False},
         "keys": [{"frame": 0}]},
        layer("door", "mc_door", *DOOR),
        layer("girl", "mc_girl", WIN_X, SILL_Y),
        layer("woman", "mc_woman", *WOMAN),
        layer("boy", "mc_boy", *BOY),
        layer("tumbo", "mc_tumbo", *TUMBO),
        layer("dog", "mc_dog", *DOG),
        layer("plane", "mc_plane", *PLANE),
        layer("ball", "mc_ball", *BALL),
    ]}


# ---------------------------------------------------------------- the pieces
def goddess_window(pose, gift=None):
    """The goddess from the waist up over the sill; registered at the sill's middle."""
    fy = 72 * S + 2
    body = g(chars.char("goddess", pose), transform=f"translate(0 {f(fy)}) scale({S})")
    if gift is not None:
        body = g(with_gift("goddess", pose, gift=gift), transform=f"translate(0 {f(fy)}) scale({S})")
    clip = '<clipPath id="gfSill' + pose + '"><rect x="-200" y="-300" width="400" height="302"/></clipPath>'
    return clip + g(body, extra=f'clip-path="url(#gfSill{pose})"')


def sill_front():
    return rect(-84, 0, 168, 14, 4, TRIM, OUT, 3)


def figures(sh):
    s = S
    fl = f"scale({-s} {s})"
    fr = f"scale({s})"
    box = (-220, -400, 220, 80)
    # the hero facing left (toward the door) and right (toward the dog)
    sh.image("img_hero_hold", g(with_gift("hero", "hold"), transform=fl), box)
    sh.image("img_hero_holdwalk1", g(with_gift("hero", "holdwalk1", gift_at=rot((0, -110), 3)), transform=fl), box)
    sh.image("img_hero_holdwalk2", g(with_gift("hero", "holdwalk2", gift_at=rot((0, -108), 3)), transform=fl), box)
    sh.image("img_hero_holdstand", g(with_gift("hero", "holdstand"), transform=fl), box)
    sh.image("img_hero_cheer", g(fig("hero", "cheer"), transform=fl), box)
    sh.image("img_hero_holdtalkR", g(with_gift("hero", "holdtalk"), transform=fr), box)
    sh.image("img_hero_holdwalk1R", g(with_gift("hero", "holdwalk1", gift_at=rot((0, -110), 3)), transform=fr), box)
    sh.image("img_hero_holdwalk2R", g(with_gift("hero", "holdwalk2", gift_at=rot((0, -108), 3)), transform=fr), box)
    bent = [rot(P["bend"]["lh"], 24), rot(P["bend"]["rh"], 24)]
    gat = ((bent[0][0] + bent[1][0]) / 2 + 10, (bent[0][1] + bent[1][1]) / 2 - 8)
    sh.image("img_hero_bendR", g(with_gift("hero", "bend", gift_at=gat, hands=bent), transform=fr), box)
    sh.image("img_hero_bendEmptyR", g(fig("hero", "bend"), transform=fr), box)
    sh.image("img_hero_thumbsR", g(fig("hero", "thumbs"), transform=fr), box)
    sh.image("img_hero_sob", g(fig("hero", "sob"), transform=fl), box)
    # the goddess at her window
    sh.image("img_goddess_sillFig", goddess_window("sill"), (-120, -200, 120, 10))
    sh.image("img_goddess_laughFig", goddess_window("laugh", gift_box()), (-150, -210, 150, 10))
    sh.image("img_goddess_swoonFig", goddess_window("swoon", g(ring_box(), transform="scale(1.5)")), (-150, -210, 150, 10))
    sh.image("img_sillFront", sill_front(), (-90, -4, 90, 18))
    # the matron and the rich boy (scaled by their clips / here)
    for pose in ("guard", "scold1", "scold2"):
        sh.image(f"img_matron_{pose}", matron(pose), (-260, -420, 260, 80))
    rc = g(remote_control(), transform="translate(2 -116)")
    sh.image("img_rival_remoteFig", fig("rival", "remote") + g(rc, transform="scale(1.08)"), (-220, -400, 220, 80))
    rc2 = g(remote_control(), transform="translate(2 -150) rotate(-8)")
    sh.image("img_rival_pressFig", fig("rival", "press") + g(rc2, transform="scale(1.08)"), (-220, -400, 220, 80))
    flung = g(remote_control(), transform="translate(-80 -270) rotate(-40)")
    sh.image("img_rival_scare", fig("rival", "scare") + g(flung, transform="scale(1.08)"), (-220, -400, 220, 80))


def build():
    sh = Sheet("scene.svg", width=2600)
    bg_defs = []
    bg = dorm(bg_defs)
    sh.defs.extend(bg_defs)
    sh.texture("tex_dorm", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, 795, resolution=2 / 3)

    figures(sh)
    sh.image("img_dog_sit", dog_sit(), (-50, -104, 56, 6))
    sh.image("img_dog_sitGift", dog_sit(gift=True, wag=6), (-50, -110, 60, 6))
    sh.image("img_dog_beg", dog_sit("beg", gift=True, wag=-4), (-50, -110, 60, 6))
    sh.image("img_dog_begHit", dog_sit("x", gift=True, wag=-4), (-50, -110, 60, 6))
    sh.image("img_dog_walk1", dog_walk(0), (-66, -100, 56, 6))
    sh.image("img_dog_walk2", dog_walk(1), (-66, -100, 56, 6))
    sh.image("img_dog_tumble", dog_tumble(), (-56, -50, 76, 42))
    sh.image("img_dog_flat1", dog_flat(0), (-64, -90, 74, 6))
    sh.image("img_dog_flat2", dog_flat(1), (-64, -90, 74, 6))
    sh.image("img_giftSmall", g(gift_box(), transform=f"scale({S})"), (-32, -32, 32, 24))
    sh.image("img_giftDropped", g(gift_box(tilt=-14), transform=f"scale({S})"), (-32, -34, 32, 26))
    sh.image("img_balloon", balloon(), (-40, -40, 40, 104))
    sh.image("img_balloonLift", balloon(sway=4), (-40, -40, 40, 104))
    sh.image("img_pop", pop(), (-50, -50, 50, 50))
    sh.image("img_shreds", shreds(), (-34, -30, 42, 28))
    sh.image("img_sparkle", star(-18, -6, 10, YELLOW, OUT, 2.5, 4, 0.35) + star(20, -14, 8, YELLOW, OUT, 2.5, 4, 0.35) +
             star(4, -26, 6, YELLOW, OUT, 2, 4, 0.35), (-30, -36, 30, 6))
    sh.image("img_plane0", plane(0), (-60, -34, 62, 24))
    sh.image("img_plane1", plane(1), (-60, -34, 62, 24))
    sh.image("img_ringHanging", line(0, 10, 0, 34, "#7a5a50", 2.5) + g(ring_box(), transform="translate(0 52)"),
             (-24, 6, 24, 74))
    sh.image("img_ringBox", ring_box(), (-24, -36, 24, 22))
    sh.image("img_wreck", wreck(), (-60, -110, 90, 20))
    sh.image("img_puffSmall", smoke_puff(), (-58, -38, 64, 18))
    sh.image("img_dust", smoke_puff(), (-58, -38, 64, 18))
    sh.image("img_palm", palm(), (-80, -70, 56, 34))
    sh.image("img_slap", slap_mark(), (-34, -34, 34, 34))
    sh.image("img_door", door_art(), (-64, -200, 64, 4))

    symbols = dict(sh.symbols)
    symbols.update({
        "mc_tumbo": tumbo_clip(), "mc_girl": girl_clip(), "mc_woman": woman_clip(), "mc_boy": boy_clip(),
        "mc_dog": dog_clip(), "mc_plane": plane_clip(), "mc_ball": ball_clip(), "mc_door": still("img_door"),
        "mc_bg": bg_clip()})
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
def at(markup, x, y, sx=1.0, sy=None, rotate=0):
    sy = sx if sy is None else sy
    r = f" rotate({rotate})" if rotate else ""
    return g(markup, transform=f"translate({f(x)} {f(y)}){r} scale({f(sx)} {f(sy)})")


def facade():
    """The scene's own backdrop, only the part the scene shows (0 to 605)."""
    out = [rect(-20, 0, 645, 800, 0, "#bfe7ff", None, 0),
           rect(-20, ROOF_Y + 20, 645, GROUND_Y - ROOF_Y - 20, 0, WALL, OUT, 4),
           path(f"M-40 {ROOF_Y + 24} L-20 {ROOF_Y - 34} L640 {ROOF_Y - 34} L660 {ROOF_Y + 24} Z", ROOF, OUT, 4),
           rect(-20, FLOOR2_Y, 645, 22, 0, TRIM, OUT, 3)]
    for cx in (80, 560):
        out.append(window(cx, 168))
    out.append(flower_box(560, 312))
    out.append(window(WIN_X, 150, 130, 150, "#ff8fb8", dark=True, sill=False))
    out.append(rect(WIN_X - 84, SILL_Y, 168, 14, 4, TRIM, OUT, 3))
    out.append(flower_pot(*POT))
    for cx in (420, 560):
        out.append(window(cx, 420, 104, 110))
    out.append(rect(DOOR[0] - 74, 392, 148, 210, 6, "#e8a0a8", OUT, 4))
    out.append(rect(DOOR[0] - 92, 356, 184, 40, 8, "#fff6e3", OUT, 3.5) + text(DOOR[0], 385, "女生宿舍", 26, "#d0405a", OUT, 0))
    out.append(rect(-20, GROUND_Y + 10, 645, 200, 0, PAVE, OUT, 3))
    for x in list(range(-20, 60, 70)) + list(range(300, 640, 70)):
        out.append(circle(x, GROUND_Y - 2, 30, "#5cc46a", OUT, 3) + circle(x + 30, GROUND_Y - 10, 26, "#6fd07a", OUT, 3))
    out.append(at(door_art(), *DOOR))
    return "".join(out)


def mini(state):
    """A small picture of the scene: "start", "drag", "win", "boy", "door" or "dog"."""
    out = [facade()]
    goddess = goddess_window("sill")
    matron_fig = at(matron("guard"), *MATRON_FEET, S)
    boy_fig = at(fig("rival", "remote") + g(g(remote_control(), transform="translate(2 -116)"), transform="scale(1.08)"),
                 BOY[0], BOY[1], -S, S)
    hero = at(with_gift("hero", "hold"), *HERO_FEET, -S, S)
    dog = at(dog_sit(), *DOG)
    plane_fig = at(plane(1) + line(0, 10, 0, 34, "#7a5a50", 2.5) + g(ring_box(), transform="translate(0 52)"), *PLANE)
    balloon_fig = at(balloon(), *BALL)
    if state == "drag":
        bx, by = BALL
        hx, hy = HERO_FEET[0], HERO_FEET[1] - 150
        out.append(at(goddess, WIN_X, SILL_Y) + matron_fig + boy_fig + hero + dog + plane_fig)
        out.append(g(balloon(), transform=f"translate({bx} {by})", extra='opacity="0.35"'))
        out.append(path(f"M{bx + 30} {by + 40} Q{(bx + hx) / 2 + 40} {by - 10} {hx} {hy - 10}", None, "#ff5d6c", 6,
                        'stroke-dasharray="14 10"') + circle(hx, hy - 10, 9, "#ff5d6c", OUT, 2.5))
        out.append(at(balloon(), hx + 10, hy - 80))
    elif state == "win":
        out.append(at(goddess_window("laugh", gift_box()), WIN_X, SILL_Y) + matron_fig)
        out.append(at(fig("rival", "scare"), BOY[0], BOY[1], -S, S))
        out.append(at(fig("hero", "cheer"), *HERO_FEET, -S, S) + dog)
        out.append(at(pop(), PLANE[0] - 56, PLANE[1] - 12, 0.9))
        out.append(at(plane(0), PLANE[0] + 10, PLANE[1] + 150, 1, 1, 140) + at(whoosh(), PLANE[0] - 30, PLANE[1] + 110))
    elif state == "boy":
        out.append(at(goddess_window("swoon", g(ring_box(), transform="scale(1.5)")), WIN_X, SILL_Y) + matron_fig)
        out.append(at(fig("rival", "press") + g(g(remote_control(), transform="translate(2 -150) rotate(-8)"),
                                                  transform="scale(1.08)"), BOY[0], BOY[1], -S, S))
        out.append(at(fig("hero", "sob"), *HERO_FEET, -S, S) + at(g(gift_box(tilt=-14), transform=f"scale({S})"),
                                                                  HERO_FEET[0] + 52, HERO_FEET[1] - 14))
        out.append(dog + at(plane(1), *PLANE) + balloon_fig)
    elif state == "door":
        out.append(at(goddess, WIN_X, SILL_Y) + at(matron("scold1"), *MATRON_FEET, S) + boy_fig + dog + plane_fig +
                   balloon_fig)
        out.append(at(fig("hero", "fall"), WALK_END[0] + 110, WALK_END[1] - 150, -S, S))
        out.append(at(palm(), WALK_END[0] - 30, WALK_END[1] - 110, 1.5, 1.5, -15) +
                   at(slap_mark(), WALK_END[0] + 30, WALK_END[1] - 150, 1.3))
    elif state == "dog":
        out.append(at(goddess, WIN_X, SILL_Y) + at(matron("scold2"), *MATRON_FEET, S) + boy_fig + plane_fig + balloon_fig)
        out.append(at(fig("hero", "thumbs"), *GIVE_AT, S))
        out.append(at(dog_tumble(), DOOR_DOG[0] + 60, DOOR_DOG[1] - 120, 1.1, 1.1, 40) +
                   at(palm(), DOOR_DOG[0] - 20, DOOR_DOG[1] - 50, 1.3, 1.3, -20) +
                   at(slap_mark(), DOOR_DOG[0] + 10, DOOR_DOG[1] - 80, 1.2))
    else:
        out.append(at(goddess, WIN_X, SILL_Y) + matron_fig + boy_fig + hero + dog + plane_fig + balloon_fig)
    return "".join(out)


def picture(state, label, box=(0, 60, 605, 730)):
    x, y, w, h = box
    return (f'<svg viewBox="{x} {y} {w} {h}" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """  body { margin: 0; background: #ffd9d6; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }
  .traps { display: flex; gap: 10px; }
  .traps > div { flex: 1; font-size: 14px; }
  .traps svg { max-width: 220px; margin: 0 auto 6px; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第10关 礼物 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 10 关</div>
    <h1>礼物</h1>
    <p class="task">任务：送女神一份礼物</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清宿舍楼下</h2>
    <p>女神在<b>二楼窗口</b>往下看，主角捧着礼物站在楼下。<b>宿管阿姨</b>守着大门，男生一律不准进；
      旁边站着拿遥控器的<b>富二代</b>，他的小飞机就停在女神窗边。左边二楼的花盆上，还拴着一只<b>红色爱心气球</b>。</p>
    {picture("start", "宿舍楼下全景：二楼窗口的女神、捧礼物的主角、宿管阿姨、小狗、富二代和他的遥控飞机，二楼花盆上拴着气球")}
  </div>

  <div class="card">
    <h2><span>2</span>让气球把礼物送上楼</h2>
    <p>按住二楼的<b>气球</b>，把它<b>拖到主角的礼物盒上</b>松手。只要碰到主角就算数；没碰到的话，
      气球会马上回到花盆上，可以再拖一次。</p>
    <div class="pair">
      <div>{picture("drag", "把气球拖到主角的礼物盒上")}</div>
      <div>{picture("win", "气球把礼物送到女神手里，飘走撞上飞机爆炸，飞机摔了下来")}</div>
    </div>
    <div class="tip">气球带着礼物飘上二楼，正好落在女神的窗台上；松开的气球被风吹到富二代的飞机上，“砰”地炸开，
      把飞机也崩了下来。女神抱着礼物笑开了花。</div>
  </div>

  <div class="card">
    <h2><span>3</span>这些千万别点</h2>
    <div class="traps">
      <div>{picture("boy", "点富二代：他用飞机把钻戒送给女神，主角哭了")}<b class="no">点富二代</b>：他的飞机把钻戒送到女神手里，主角只能哭。</div>
      <div>{picture("door", "点大门：主角想进门，被宿管阿姨一巴掌扇飞")}<b class="no">点大门</b>：主角想硬闯，被宿管阿姨一巴掌扇飞。</div>
      <div>{picture("dog", "点小狗：小狗驮着礼物去敲门，也被阿姨拍飞")}<b class="no">点小狗</b>：公狗也是男的，一样被阿姨拍飞。</div>
    </div>
    <div class="tip">点一下会在手指离开屏幕时才算数；只要有一条路线开始了，再点别的都没用了。</div>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "10.html"), "w") as fh:
        fh.write(body)


if __name__ == "__main__":
    build()
    page()
