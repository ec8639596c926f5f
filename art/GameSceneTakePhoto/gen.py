#!/usr/bin/env python3
"""art/GameSceneTakePhoto: a selfie in front of the giraffe at the zoo.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/7.html, whose pictures are drawn from the
same pieces. Run it after changing the drawing:
    python3 art/GameSceneTakePhoto/gen.py

The scene "mc_bg" is 605 x 795 units; its backdrop reaches from x -620 to
1230 so wide screens show more of the zoo. The giraffe stands behind the
fence on the right, its neck ("head", pivoting at the shoulder) drawn in
front of the fence so that it can lean over to the visitors. The goddess,
the hero with his selfie stick and an uncle (the passer-by) stand on the
path in front.

Registration points. The level places speech bubbles at fixed offsets from
the speakers' clip origins: the goddess's and the uncle's bubbles centred at
(x + 40, y - 65) with the tail on the right, the hero's at
(x - width + 20, y - 40) with the tail on the left. Each figure is drawn in
its clip so that those offsets bring the bubble's tail to the top of the
speaker's head.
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
from sheet import Sheet, child, tex, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, ORANGE, BLUE, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- geometry (scene units)
BG_L, BG_R = -620, 1230
S = 0.6                               # the cast's figures in scene units
GROUND = 578                          # the fence's foot: the path starts below it

GIRL_FEET = (95, 715)
HERO_FEET = (220, 722)
MAN_FEET = (505, 735)
HERO_W = 74                           # the standing hero's width in the scene (for the bubble offset)

# Clip origins chosen so the level's bubble offsets put each tail at the speaker's head top.
GIRL_HEAD_TOP = GIRL_FEET[1] - 277 * S
MAN_HEAD_TOP = MAN_FEET[1] - 272 * 1.05 * S
HERO_HEAD_TOP = HERO_FEET[1] - 287 * S
GIRL_O = (GIRL_FEET[0] - 151, round(GIRL_HEAD_TOP - 10))
MAN_O = (MAN_FEET[0] - 151, round(MAN_HEAD_TOP - 10))
HERO_O = (HERO_FEET[0] + 81 + HERO_W, round(HERO_HEAD_TOP - 38))


def local(feet, origin):
    return (feet[0] - origin[0], feet[1] - origin[1])


GIRL_L = local(GIRL_FEET, GIRL_O)
MAN_L = local(MAN_FEET, MAN_O)
HERO_L = local(HERO_FEET, HERO_O)

# The stick's grip: the hero's raised hand (he faces left, so the kit's right hand is on screen left).
HOLD_HAND = (52, -166)
GRIP = (HERO_FEET[0] - HOLD_HAND[0] * S, HERO_FEET[1] + HOLD_HAND[1] * S)
ROD = (-0.5, -0.866)                  # the stick points up and to the left
SHORT, LONG = 62, 290
PHOTO_AT = (200 - GRIP[0], 205 - GRIP[1])   # where a photo pops up, from the grip

# The giraffe: body behind the fence, the neck pivoting at its shoulder.
BODY_AT = (488, 412)
PIVOT = (415, 385)
MOUTH = (-56, 8)                      # in the head's drawing, from the neck joint
BITE_AT = (HERO_FEET[0] + 2, HERO_HEAD_TOP + 12)


def rot(p, deg):
    a = math.radians(deg)
    return (p[0] * math.cos(a) - p[1] * math.sin(a), p[0] * math.sin(a) + p[1] * math.cos(a))


_J = (BITE_AT[0] - PIVOT[0] - rot(MOUTH, -90)[0], BITE_AT[1] - PIVOT[1] - rot(MOUTH, -90)[1])
NECK = math.hypot(*_J)                # neck length, pivot to the head's joint
BEND = math.degrees(math.atan2(_J[0], -_J[1]))   # neck rotation that brings the mouth to the hero
UPRIGHT = -6

GIRAFFE = "#ffd27a"
PATCH = "#d98a3d"
MANE = "#b8672e"
WOOD = "#c98a55"
WOOD_D = "#a86a3c"


def P(x, y):
    return f"{f(x)} {f(y)}"


# ---------------------------------------------------------------- the backdrop
def acacia(x, y, s=1.0):
    return (path(f"M{P(x - 8 * s, y)} L{P(x - 4 * s, y - 70 * s)} L{P(x - 30 * s, y - 110 * s)} L{P(x - 22 * s, y - 114 * s)} "
                 f"L{P(x, y - 84 * s)} L{P(x + 26 * s, y - 118 * s)} L{P(x + 34 * s, y - 112 * s)} L{P(x + 8 * s, y - 70 * s)} "
                 f"L{P(x + 10 * s, y)} Z", "#a0673f", OUT, 3) +
            ellipse(x - 40 * s, y - 124 * s, 58 * s, 18 * s, "#6cc06a", OUT, 3) +
            ellipse(x + 40 * s, y - 128 * s, 62 * s, 19 * s, "#5cb25c", OUT, 3) +
            ellipse(x, y - 140 * s, 70 * s, 20 * s, "#7ed56f", OUT, 3))


def zoo_gate(x, y):
    """A little zoo pavilion with a striped roof, far off on the left."""
    out = [rect(x, y - 120, 200, 120, 6, "#fff0d0", OUT, 3),
           path(f"M{P(x - 20, y - 118)} L{P(x + 100, y - 190)} L{P(x + 220, y - 118)} Z", "#ff8a7a", OUT, 3)]
    for k in range(5):
        out.append(path(f"M{P(x + 100, y - 190)} L{P(x - 20 + k * 60, y - 118)} L{P(x + 10 + k * 60, y - 118)} Z", WHITE, None, 0))
    out.append(path(f"M{P(x - 20, y - 118)} L{P(x + 100, y - 190)} L{P(x + 220, y - 118)} Z", None, OUT, 3))
    out.append(rect(x + 70, y - 70, 60, 70, 28, "#8a5a3c", OUT, 3))
    out.append(rect(x + 20, y - 96, 36, 30, 4, "#bfe7ff", OUT, 2.5) + rect(x + 144, y - 96, 36, 30, 4, "#bfe7ff", OUT, 2.5))
    out.append(text(x + 100, y - 132, "动物园", 22, "#ff5d6c", WHITE, 0))
    return "".join(out)


def bench(x, y):
    return (rect(x, y - 44, 110, 12, 4, WOOD, OUT, 3) + rect(x, y - 70, 110, 12, 4, WOOD, OUT, 3) +
            rect(x + 10, y - 32, 8, 32, 3, "#6b6b7b", OUT, 2.5) + rect(x + 92, y - 32, 8, 32, 3, "#6b6b7b", OUT, 2.5))


def lamp(x, y):
    return (rect(x - 5, y - 200, 10, 202, 4, "#5a6b80", OUT, 3) + circle(x, y - 212, 18, "#fff2a8", OUT, 3) +
            rect(x - 12, y - 8, 24, 10, 3, "#5a6b80", OUT, 3))


def balloons(x, y):
    out = []
    for dx, dy, c in ((-20, -150, "#ff5d6c"), (10, -170, "#4aa8ff"), (30, -140, "#ffd24a")):
        out.append(path(f"M{P(x, y - 40)} Q{P(x + dx / 2, y - 90)} {P(x + dx, y + dy + 24)}", None, "#8a7a70", 2))
        out.append(ellipse(x + dx, y + dy, 18, 22, c, OUT, 3) + ellipse(x + dx - 6, y + dy - 8, 4, 6, WHITE, None, 0))
    out.append(rect(x - 26, y - 40, 52, 40, 6, "#ff8fb8", OUT, 3))
    return "".join(out)


def zoo(defs):
    out = [scenery.sky(defs, "tpSky", BG_R - BG_L, 795, "#79c6ff", "#e2f6ff").replace('x="0"', f'x="{BG_L}"')]
    out.append(scenery.sun(1030, 96, 46))
    for cx, cy, s in ((-420, 80, 30), (-120, 50, 24), (160, 70, 22), (700, 60, 32), (1120, 200, 22), (-560, 220, 20)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    # far hills and trees of the enclosure
    out.append(path(f"M{BG_L} 400 C-300 330 -100 350 100 380 C300 330 500 320 700 370 C900 340 1100 330 {BG_R} 360 "
                    f"L{BG_R} 520 L{BG_L} 520 Z", "#b7e3a0", OUT, 3))
    out.append(zoo_gate(-560, 430))
    for x, s in ((-250, 1.0), (40, 0.8), (250, 1.1), (640, 0.9), (930, 1.2), (1150, 0.8)):
        out.append(acacia(x, 440, s))
    # the enclosure's ground behind the fence
    out.append(path(f"M{BG_L} 430 C-200 420 200 436 600 426 C900 420 1100 430 {BG_R} 428 L{BG_R} {GROUND + 4} L{BG_L} {GROUND + 4} Z",
                    "#e6d08c", OUT, 3))
    rnd = random.Random(17)
    for _ in range(60):
        x, y = rnd.uniform(BG_L + 10, BG_R - 10), rnd.uniform(450, GROUND - 6)
        out.append(path(f"M{P(x - 6, y)} l3 -9 l3 9 l3 -11 l3 11", None, "#b9a35e", 2))
    # a hay rack on a post for the giraffe, right of the scene
    out.append(rect(800, 300, 14, 240, 4, WOOD_D, OUT, 3) + path("M760 300 L854 300 L836 340 L778 340 Z", "#e9c46a", OUT, 3) +
               "".join(line(770 + k * 12, 304, 780 + k * 10, 336, "#b9913a", 2.5) for k in range(7)))
    # the visitors' path
    out.append(rect(BG_L, GROUND, BG_R - BG_L, 795 - GROUND, 0, "#efe3c8", None, 0))
    out.append(line(BG_L, GROUND + 2, BG_R, GROUND + 2, OUT, 3))
    for i in range(-12, 24):
        x0 = i * 70
        out.append(line(x0, GROUND + 30, x0 - 40, 795, "#dccca9", 2))
    out.append(line(BG_L, 650, BG_R, 650, "#dccca9", 2))
    # a lawn with flowers along the bottom edge
    out.append(path(f"M{BG_L} 770 C-300 756 0 764 300 758 C600 752 900 764 {BG_R} 756 L{BG_R} 795 L{BG_L} 795 Z", "#7fd06f", OUT, 3))
    for _ in range(40):
        x = rnd.uniform(BG_L + 10, BG_R - 10)
        out.append(scenery.flower(x, rnd.uniform(772, 790), rnd.choice(["#ff8fb8", "#ffffff", "#ffb86b", "#c9a0ff"])))
    out.append(bench(-420, 690) + lamp(-180, 700) + lamp(760, 700) + balloons(980, 720))
    for x, y, s in ((-560, 760, 1.0), (1160, 770, 1.1)):
        out.append(circle(x - 30 * s, y - 20 * s, 34 * s, "#5cc46a", OUT, 3) + circle(x + 26 * s, y - 22 * s, 38 * s, "#4fb25f", OUT, 3) +
                   circle(x, y - 44 * s, 36 * s, "#6fd07a", OUT, 3))
    return "".join(out)


def fence():
    """Wooden posts and two rails across the whole backdrop, with a sign."""
    out = []
    for x in range(BG_L + 10, BG_R, 78):
        out.append(rect(x - 9, 452, 18, GROUND - 452 + 6, 5, WOOD, OUT, 3) + ellipse(x, 452, 9, 4, "#e0a774", OUT, 2))
    for y in (476, 530):
        out.append(rect(BG_L, y, BG_R - BG_L, 16, 6, WOOD, OUT, 3))
        out.append(line(BG_L, y + 5, BG_R, y + 5, "#e0a774", 3))
    sx, sy = 28, 478
    out.append(rect(sx - 46, sy - 6, 92, 46, 8, WHITE, OUT, 3) + text(sx, sy + 14, "长颈鹿", 15, OUT, OUT, 0) +
               text(sx, sy + 32, "请勿投喂", 12, RED, OUT, 0))
    return "".join(out)


# ---------------------------------------------------------------- the giraffe
def patches(cx, cy, rx, ry, seed, n=9, size=13):
    rnd = random.Random(seed)
    out = []
    for _ in range(n * 3):
        if len(out) >= n:
            break
        a, r = rnd.uniform(0, 2 * math.pi), math.sqrt(rnd.uniform(0, 0.8))
        x, y = cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r
        s = size * rnd.uniform(0.8, 1.2)
        pts = " ".join(f"{f(x + math.cos(k * 1.2566 + a) * s * rnd.uniform(0.7, 1.1))},"
                       f"{f(y + math.sin(k * 1.2566 + a) * s * rnd.uniform(0.7, 1.1))}" for k in range(5))
        out.append(f'<polygon points="{pts}" fill="{PATCH}" stroke="none"/>')
    return "".join(out)


def giraffe_body():
    """Registration at the middle of the torso; faces left; legs reach down behind the fence."""
    out = []
    for lx, far in ((-58, True), (52, True), (-34, False), (76, False)):
        c = "#f0c060" if far else GIRAFFE
        out.append(limb(lx, 20, lx - 4, 148, c, 16, 3.5))
        out.append(rect(lx - 14, 144, 20, 14, 4, "#6b4a3a", OUT, 3))
        out.append(circle(lx - 3, 90, 7, c, OUT, 2.5))
    out.append(ellipse(0, 0, 100, 44, GIRAFFE, OUT, 4))
    out.append(g(patches(0, 0, 88, 34, 5, 11, 12), extra='clip-path="url(#torsoClip)"'))
    out.append('<clipPath id="torsoClip"><ellipse cx="0" cy="0" rx="96" ry="40"/></clipPath>')
    out.append(ellipse(0, 0, 100, 44, "none", OUT, 4))
    return "".join(out)


def giraffe_tail():
    return (path("M0 0 C10 20 8 50 4 70", None, OUT, 6) + path("M0 0 C10 20 8 50 4 70", None, GIRAFFE, 3) +
            path("M-2 66 C-10 80 -4 96 4 100 C12 92 14 78 8 66 Z", "#6b4a3a", OUT, 2.5))


def neck():
    """From the pivot at the shoulder (0, 0) straight up to the head's joint; rotated by the clip."""
    L = NECK
    d = f"M-24 14 C-22 -{f(L * 0.4)} -16 -{f(L * 0.8)} -14 -{f(L + 4)} L14 -{f(L + 4)} C16 -{f(L * 0.8)} 22 -{f(L * 0.4)} 26 14 Z"
    out = [path(f"M16 10 C20 -{f(L * 0.4)} 18 -{f(L * 0.8)} 16 -{f(L)} L24 -{f(L)} C28 -{f(L * 0.8)} 30 -{f(L * 0.4)} 28 10 Z",
                MANE, OUT, 3)]
    out.append(path(d, GIRAFFE, OUT, 4))
    out.append(ellipse(1, 10, 24, 12, GIRAFFE, None, 0))     # blends into the shoulder
    rnd = random.Random(11)
    for k in range(7):
        y = -20 - k * (L - 30) / 6
        x = rnd.uniform(-8, 6)
        s = 8.5 - k * 0.5
        pts = " ".join(f"{f(x + math.cos(i * 1.2566 + k) * s)},{f(y + math.sin(i * 1.2566 + k) * s * 1.2)}" for i in range(5))
        out.append(f'<polygon points="{pts}" fill="{PATCH}"/>')
    return "".join(out)


def giraffe_head(mouth="closed", extra=""):
    """Faces left; registration at the joint with the neck, the mouth at MOUTH."""
    out = [path("M-4 -30 L-8 -52", None, OUT, 9) + path("M-4 -30 L-8 -52", None, GIRAFFE, 5) + circle(-8, -54, 6, "#6b4a3a", OUT, 2.5),
           path("M8 -30 L8 -52", None, OUT, 9) + path("M8 -30 L8 -52", None, GIRAFFE, 5) + circle(8, -54, 6, "#6b4a3a", OUT, 2.5),
           ellipse(22, -22, 14, 7, GIRAFFE, OUT, 3, 'transform="rotate(-25 22 -22)"')]
    if mouth == "open":
        out.append(path("M-40 6 L-72 22 Q-70 34 -52 30 L-22 14 Z", "#f0b860", OUT, 3))        # lower jaw, dropped
        out.append(path("M-40 6 L-66 18 L-50 24 Z", "#c2384a", None, 0))
    out.append(ellipse(-12, -12, 32, 24, GIRAFFE, OUT, 4))
    out.append(ellipse(-46, -2, 24, 17, "#ffe2a6", OUT, 4))
    out.append(ellipse(-60, -8, 3, 2.2, OUT, None, 0))
    if mouth == "closed":
        out.append(path("M-66 8 Q-52 14 -36 8", None, OUT, 3))
    elif mouth == "chew":
        out.append(path("M-66 8 Q-52 2 -36 8", None, OUT, 3))
        out.append(path("M-64 10 l-6 8 M-58 12 l-2 10 M-52 12 l2 9", None, "#2d2a3a", 3))   # a tuft of the hero's hair
    out.append(ellipse(-18, -18, 6, 7.5, OUT, None, 0) + circle(-16, -21, 2, WHITE, None, 0))
    out.append(path("M-26 -28 Q-18 -32 -10 -27", None, OUT, 3))
    out.append(ellipse(-30, -4, 7, 4, "#ffa5b0", None, 0, 'opacity="0.8"'))
    out.append(extra)
    return "".join(out)


def head_clip():
    """"move": the neck bends down over the fence; frame 29 (index 28) is the bite."""
    neck_keys = []
    head_keys = []

    def pose(fr, theta, phi, img):
        jx, jy = rot((0, -NECK), theta)
        neck_keys.append({"frame": fr, "rotation": round(theta, 2)})
        if fr == 0:
            neck_keys[0]["child"] = child("img_neck")
        head_keys.append({"frame": fr, "child": child(img), "x": round(jx, 2), "y": round(jy, 2), "rotation": round(phi, 2)})

    pose(0, UPRIGHT, 0, "img_giraffeHead")
    for fr in range(1, 28):                                   # bend down, faster and faster
        t = (fr / 27) ** 1.6
        pose(fr, UPRIGHT + (BEND - UPRIGHT) * t, -90 * t, "img_giraffeOpen" if fr >= 10 else "img_giraffeHead")
    for fr in range(28, 72):                                  # the bite: hold on and shake
        wob = 1.5 * math.sin((fr - 28) * 0.9)
        pose(fr, BEND + wob * 0.6, -90 + wob, "img_giraffeHead")
    for fr in range(72, 100):                                 # back up, chewing
        t = 1 - (1 - (fr - 72) / 27) ** 2
        pose(fr, BEND + (UPRIGHT - BEND) * t, -90 * (1 - t), "img_giraffeChew" if (fr // 5) % 2 else "img_giraffeHead")
    for fr in range(100, 130):
        pose(fr, UPRIGHT, 0, "img_giraffeChew" if (fr // 6) % 2 else "img_giraffeHead")
    return {"labels": {"normal": 0, "move": 1}, "frameCount": 130,
            "layers": [{"name": "neck", "keys": neck_keys}, {"name": "head", "keys": head_keys}]}


def body_clip():
    tail = [{"frame": 0, "child": child("img_giraffeTail"), "x": 96, "y": -10, "rotation": -14, "tween": "easeInOutSine"},
            {"frame": 40, "rotation": 16, "tween": "easeInOutSine"}, {"frame": 79, "rotation": -14}]
    return {"frameCount": 80, "layers": [{"name": "tail", "keys": tail},
                                         {"name": "body", "child": child("img_giraffeBody"), "keys": [{"frame": 0}]}]}


# ---------------------------------------------------------------- the cast
chars.POSE["hold"] = dict(lh=(-36, -88), rh=HOLD_HAND, lf=(-15, 0), rf=(15, 0), face="normal")
chars.POSE["carry"] = dict(lh=(-44, -92), rh=(74, -130), lf=(-28, 0), rf=(30, -4), face="happy", tilt=3)
chars.POSE["carry2"] = dict(lh=(-40, -96), rh=(74, -126), lf=(-8, -6), rf=(12, 0), face="happy", tilt=3)
chars.POSE["stroll"] = dict(lh=(-48, -95), rh=(50, -100), lf=(-28, 0), rf=(30, -4), face="happy", tilt=3)
chars.POSE["stroll2"] = dict(lh=(-40, -98), rh=(40, -98), lf=(-8, -6), rf=(12, 0), face="happy", tilt=3)
chars.POSE["shock"] = dict(lh=(-62, -232), rh=(60, -236), lf=(-26, -24), rf=(24, -18), face="surprised", lift=20,
                           extras=["sweat"])
chars.POSE["sit"] = dict(lh=(-58, -96), rh=(58, -96), lf=(-50, 0), rf=(50, 0), face="cry", extras=["tears"])
chars.POSE["vsign"] = dict(lh=(-36, -88), rh=(44, -214), lf=(-15, 0), rf=(15, 0), face="happy")
chars.POSE["scared"] = dict(lh=(-30, -196), rh=(34, -196), lf=(-18, 0), rf=(18, 0), face="surprised", extras=["sweat"])
chars.POSE["aim"] = dict(lh=(40, -176), rh=(58, -180), lf=(-15, 0), rf=(15, 0), face="normal")
chars.POSE["grin"] = dict(lh=(40, -176), rh=(58, -180), lf=(-15, 0), rf=(15, 0), face="determined")
chars.POSE["dash"] = dict(lh=(-62, -128), rh=(70, -150), lf=(-46, -14), rf=(44, 0), face="happy", tilt=12, extras=["speed"])
chars.POSE["dash2"] = dict(lh=(-50, -120), rh=(70, -146), lf=(-20, -2), rf=(18, -16), face="happy", tilt=12, extras=["speed"])


def phone(x, y, rotation=0, size=1.0):
    """The phone in kit units (as a figure holds it), its camera towards the viewer."""
    return g(rect(-20, -32, 40, 64, 8, "#3a3a48", OUT, 3.5) + circle(-8, -20, 6, "#9fdcff", OUT, 2.5) +
             circle(-8, -20, 2, WHITE, None, 0) + rect(4, -24, 10, 6, 2, "#ffd24a", None, 0),
             transform=f"translate({f(x)} {f(y)}) rotate({f(rotation)}) scale({f(size)})")


def figure(who, pose, extra_under="", extra_over="", scale=S):
    """A cast figure in scene units, feet at (0, 0), facing right."""
    return g(extra_under + chars.char(who, pose) + extra_over, transform=f"scale({f(scale)})")


def stick_in_hand(hand, length):
    """A short selfie stick with its phone, held at hand (kit units), pointing up and forward."""
    hx, hy = hand
    ex, ey = hx + 0.5 * length, hy - 0.866 * length
    return (limb(hx, hy + 10, ex, ey, "#9aa3b2", 6, 3) + rect(hx - 7, hy - 6, 14, 24, 5, "#3a3a48", OUT, 3) +
            phone(ex + 6, ey - 22, 30))


def bump():
    """A red bump with tooth marks on the hero's head (kit units)."""
    hx, hy = chars.HEAD
    return (ellipse(hx + 6, hy - 56, 20, 14, "#ff8a8a", OUT, 3) + ellipse(hx + 2, hy - 60, 6, 4, "#ffc2c2", None, 0) +
            "".join(path(f"M{f(hx - 30 + k * 14)} {f(hy - 40)} l5 8 l5 -8", None, "#c2384a", 3) for k in range(5)))


def hero_pose(pose, extra=""):
    return figure("hero", pose, "", extra)


# ---------------------------------------------------------------- the selfie stick
def stick(length):
    """Grip at (0, 0), telescoping up and to the left, the phone at the far end."""
    ex, ey = ROD[0] * length, ROD[1] * length
    out = []
    seg = max(1, int(length // 70))
    for k in range(seg, 0, -1):                    # thinner sections further out
        t = k / seg
        out.append(limb(0, 0, ex * t, ey * t, "#b8c0cc" if k % 2 else "#9aa3b2", 3 + 3 * (1 - t) + 1.5, 2.5))
    out.append(limb(0, 0, ex * 0.1, ey * 0.1, "#3a3a48", 8, 3))
    out.append(g(phone(0, 0, -30, 1.0), transform=f"translate({f(ex - 4)} {f(ey - 8)}) scale(0.62)"))
    return "".join(out)


def stick_fallen():
    """The stick lying on the path with a cracked phone; registration at the grip."""
    out = [ellipse(-30, 4, 50, 6, "#c7b894", None, 0), limb(0, 0, -SHORT, 0, "#9aa3b2", 5, 2.5), limb(0, 0, -8, 0, "#3a3a48", 8, 3)]
    out.append(g(rect(-12, -20, 24, 40, 5, "#3a3a48", OUT, 3) + path("M-8 -14 L2 -2 L-4 4 L8 16 M2 -2 L8 -10", None, WHITE, 2),
                 transform=f"translate({f(-SHORT - 10)} -6) rotate(80)"))
    return "".join(out)


def flash():
    return burst(0, 0, 44, "#fffbe0", 12, 0.5, "#ffd24a", 3) + circle(0, 0, 16, WHITE, None, 0)


def mini_giraffe(x, y, s):
    """A small whole giraffe for the photos, feet at (x, y)."""
    return g(limb(-30, -60, -32, 0, GIRAFFE, 7, 2) + limb(30, -60, 32, 0, GIRAFFE, 7, 2) +
             limb(-16, -60, -18, 0, GIRAFFE, 7, 2) + limb(16, -60, 18, 0, GIRAFFE, 7, 2) +
             ellipse(0, -66, 44, 20, GIRAFFE, OUT, 2.5) + patches(0, -66, 36, 14, 3, 6, 6) +
             limb(-34, -72, -50, -170, GIRAFFE, 12, 2.5) + patches(-42, -120, 4, 40, 4, 4, 4) +
             ellipse(-60, -178, 20, 12, GIRAFFE, OUT, 2.5) + circle(-58, -182, 2.5, OUT, None, 0) +
             line(-52, -188, -54, -200, OUT, 3) + line(-44, -186, -44, -198, OUT, 3),
             transform=f"translate({f(x)} {f(y)}) scale({f(s)})")


def photo(kind):
    """A snapshot card 220 x 200, centred on (0, 0)."""
    out = [rect(-110, -100, 220, 200, 6, WHITE, OUT, 4)]
    clip = f'<clipPath id="pic_{kind}"><rect x="-98" y="-88" width="196" height="150"/></clipPath>'
    if kind == "feet":
        pic = [rect(-98, -88, 196, 150, 0, "#e6d08c", None, 0)]
        for lx in (-70, -30, 20, 60):
            pic.append(limb(lx, -100, lx - 4, 30, GIRAFFE, 18, 3) + patches(lx - 2, -40, 4, 40, lx + 50, 3, 6))
            pic.append(rect(lx - 16, 26, 24, 16, 4, "#6b4a3a", OUT, 3))
        pic.append(rect(-98, 40, 196, 10, 3, WOOD, OUT, 2.5))
        pic.append(circle(-40, 76, 22, "#2d2a3a", OUT, 2.5) + circle(40, 78, 22, "#8a4b2d", OUT, 2.5))   # two heads, cut off
        caption = text(0, 88, "……全是脚？", 16, OUT, OUT, 0)
    else:
        pic = [rect(-98, -88, 196, 150, 0, "#9fdcff", None, 0), rect(-98, 20, 196, 42, 0, "#e6d08c", None, 0)]
        pic.append(mini_giraffe(30, 34, 0.6))
        for hx, c, hair in ((-58, SKIN, "#2d2a3a"), (-20, SKIN, "#8a4b2d")):
            pic.append(circle(hx, 36, 20, c, OUT, 2.5) + path(f"M{hx - 20} 32 Q{hx} 4 {hx + 20} 32 Q{hx} 22 {hx - 20} 32 Z", hair, OUT, 2))
            pic.append(path(f"M{hx - 8} 36 q4 -5 8 0 M{hx + 2} 36 q4 -5 8 0", None, OUT, 2.5) +
                       path(f"M{hx - 7} 45 Q{hx} 53 {hx + 7} 45", None, OUT, 2.5))
        pic.append(heart(-70, -60, 12) + heart(66, -64, 9))
        caption = text(0, 88, "完美合影！", 16, "#ff5d6c", OUT, 0)
    out.append(clip + g(pic, extra=f'clip-path="url(#pic_{kind})"'))
    out.append(rect(-98, -88, 196, 150, 0, "none", OUT, 2.5))
    out.append(caption)
    return "".join(out)


def stick_clip():
    """normal 0; drop 1-8 (handed over: nothing); win 9-70 (pulled out, the shot at index 9);
    photo 71-110 (the short stick's shot); drop2 111-140 (falls to the path)."""
    short_end = (ROD[0] * SHORT, ROD[1] * SHORT)
    long_end = (ROD[0] * LONG, ROD[1] * LONG)
    rod = [{"frame": 0, "child": child("img_stickShort"), "x": 0, "y": 0, "rotation": 0},
           {"frame": 1, "empty": True},
           {"frame": 9, "child": child("img_stickLong"), "x": 0, "y": 0, "rotation": 0},
           {"frame": 71, "child": child("img_stickShort")},
           {"frame": 111, "rotation": 0, "y": 0, "tween": "easeInSine"},
           {"frame": 124, "rotation": -62, "y": HERO_FEET[1] - GRIP[1] - 2, "tween": "easeOutSine"},
           {"frame": 127, "rotation": -56, "y": HERO_FEET[1] - GRIP[1] - 8, "tween": "easeInSine"},
           {"frame": 130, "rotation": -62, "y": HERO_FEET[1] - GRIP[1] - 2},
           {"frame": 131, "child": child("img_stickFallen"), "rotation": 0, "x": 0, "y": HERO_FEET[1] - GRIP[1] - 2},
           {"frame": 140}]
    fl = [{"frame": 0, "empty": True},
          {"frame": 10, "child": child("img_flash"), "x": long_end[0], "y": long_end[1] - 10, "scale": 0.3, "alpha": 1,
           "tween": "easeOutSine"},
          {"frame": 17, "scale": 1.4, "alpha": 0},
          {"frame": 18, "empty": True},
          {"frame": 71, "child": child("img_flash"), "x": short_end[0], "y": short_end[1] - 10, "scale": 0.3, "alpha": 1,
           "tween": "easeOutSine"},
          {"frame": 78, "scale": 1.4, "alpha": 0},
          {"frame": 79, "empty": True}]
    px, py = PHOTO_AT
    pic = [{"frame": 0, "empty": True},
           {"frame": 14, "child": child("img_photoWin"), "x": long_end[0], "y": long_end[1], "scale": 0.1, "rotation": -20,
            "tween": "easeOutBack"},
           {"frame": 34, "x": px, "y": py, "scale": 1.0, "rotation": -4, "tween": "easeInOutSine"},
           {"frame": 52, "rotation": 3, "tween": "easeInOutSine"},
           {"frame": 70, "rotation": -2},
           {"frame": 71, "empty": True},
           {"frame": 76, "child": child("img_photoFeet"), "x": short_end[0], "y": short_end[1], "scale": 0.1, "rotation": -20,
            "tween": "easeOutBack"},
           {"frame": 96, "x": px, "y": py, "scale": 1.0, "rotation": 5},
           {"frame": 110},
           {"frame": 111, "empty": True}]
    sparkle = [{"frame": 0, "empty": True}]
    for k, fr in enumerate(range(34, 70, 6)):
        sparkle.append({"frame": fr, "child": child("img_sparkle"), "x": px + (-120 if k % 2 else 118), "y": py - 80 + k * 26,
                        "scale": 0.4, "alpha": 1, "tween": "easeOutSine"})
        sparkle.append({"frame": fr + 5, "scale": 1.1, "alpha": 0.2})
    sparkle.append({"frame": 70, "empty": True})
    return {"labels": {"normal": 0, "drop": 1, "win": 9, "photo": 71, "drop2": 111}, "frameCount": 141,
            "layers": [{"name": "rod", "keys": rod}, {"name": "photo", "keys": pic}, {"name": "flash", "keys": fl},
                       {"name": "sparkle", "keys": sparkle}]}


# ---------------------------------------------------------------- clips of the cast
def kit(name):
    return child(f"img_{name}")


def breathe(frame, img, length, at, sx=1.0, sy=1.0):
    x, y = at
    return [{"frame": frame, "child": kit(img), "x": x, "y": y, "scaleX": sx, "scaleY": sy, "rotation": 0,
             "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def hero_clip():
    """daiji 0-59; walk 60-149 to the uncle (phone in hand); back 150-239; cry 240-279;
    eat 280-351 (bitten: lifted, then dropped); cry2 352-391."""
    hx, hy = HERO_L
    walk_to = MAN_FEET[0] - 92 - HERO_FEET[0]
    keys = breathe(0, "heroHold", 60, HERO_L, -1)
    for k in range(60, 150, 10):                       # walking over, the phone held out
        t = (k - 60) / 89
        keys.append({"frame": k, "child": kit("heroCarry" if (k // 10) % 2 == 0 else "heroCarry2"), "scaleX": 1, "scaleY": 1,
                     "x": hx + walk_to * t, "y": hy - 4, "tween": "linear"})
        keys.append({"frame": k + 5, "x": hx + walk_to * (t + 5 / 89), "y": hy})
    keys.append({"frame": 149, "child": kit("heroCarry"), "x": hx + walk_to, "y": hy})
    for k in range(150, 230, 10):                      # and back, empty-handed
        t = (k - 150) / 79
        keys.append({"frame": k, "child": kit("heroStroll" if (k // 10) % 2 == 0 else "heroStroll2"), "scaleX": -1, "scaleY": 1,
                     "x": hx + walk_to * (1 - t), "y": hy - 4, "tween": "linear"})
        keys.append({"frame": k + 5, "x": hx + walk_to * (1 - t - 5 / 79), "y": hy})
    keys.append({"frame": 230, "child": kit("heroNormal"), "scaleX": -1, "x": hx, "y": hy})
    keys.append({"frame": 239})
    keys += breathe(240, "heroCry", 40, HERO_L, -1)
    # bitten: pulled up by the head and shaken, then dropped onto the path
    keys.append({"frame": 280, "child": kit("heroShock"), "x": hx, "y": hy, "scaleX": -1, "scaleY": 1, "rotation": 0})
    for k in range(282, 322, 4):
        keys.append({"frame": k, "x": hx + (3 if (k // 4) % 2 else -3), "y": hy - 10})
    keys.append({"frame": 322, "x": hx, "y": hy - 10, "tween": "easeInSine"})
    keys.append({"frame": 332, "child": kit("heroSit"), "x": hx, "y": hy, "scaleY": 0.9, "tween": "easeOutBack"})
    keys.append({"frame": 340, "scaleY": 1.0})
    keys.append({"frame": 351})
    keys += breathe(352, "heroSitBump", 40, HERO_L, -1)
    return {"labels": {"daiji": 0, "walk": 60, "back": 150, "cry": 240, "eat": 280, "cry2": 352}, "frameCount": 392,
            "layers": [{"name": "body", "keys": keys}]}


def girl_clip():
    """normal 0; pose 1; angry 2-41; win 42-81; scare 82-121."""
    keys = [{"frame": 0, "child": kit("girlNormal"), "x": GIRL_L[0], "y": GIRL_L[1], "scaleX": 1, "scaleY": 1},
            {"frame": 1, "child": kit("girlPose")}]
    keys.append({"frame": 2, "child": kit("girlAngry"), "y": GIRL_L[1], "tween": "easeOutSine"})
    for k in (2, 12, 22, 32):                          # stamping her feet
        keys.append({"frame": k + 5, "y": GIRL_L[1] - 6, "tween": "easeInSine"})
        keys.append({"frame": k + 9, "y": GIRL_L[1], "tween": "easeOutSine"})
    keys.append({"frame": 42, "child": kit("girlLove"), "x": GIRL_L[0], "y": GIRL_L[1], "scaleY": 1, "tween": "easeOutSine"})
    keys += [{"frame": 52, "y": GIRL_L[1] - 10, "tween": "easeInSine"}, {"frame": 62, "y": GIRL_L[1], "tween": "easeOutSine"},
             {"frame": 72, "y": GIRL_L[1] - 10, "tween": "easeInSine"}, {"frame": 81, "y": GIRL_L[1]}]
    keys.append({"frame": 82, "child": kit("girlScared"), "x": GIRL_L[0], "y": GIRL_L[1]})
    for k in range(84, 122, 4):
        keys.append({"frame": k, "x": GIRL_L[0] + (2 if (k // 4) % 2 else -2)})
    return {"labels": {"normal": 0, "pose": 1, "angry": 2, "win": 42, "scare": 82}, "frameCount": 122,
            "layers": [{"name": "body", "keys": keys}]}


def man_clip():
    """daiji 0-39; run 40: holding the phone; 45-59 (index 45 on): aiming it;
    60: a sly grin (the countdown); 61-130: dashes off to the right with it."""
    mx, my = MAN_L
    keys = breathe(0, "manNormal", 40, MAN_L, -1)
    keys.append({"frame": 40, "child": kit("manHold"), "x": mx, "y": my, "scaleX": -1, "scaleY": 1})
    keys.append({"frame": 45, "child": kit("manAim")})
    keys.append({"frame": 60, "child": kit("manGrin")})
    for k in range(61, 127, 6):
        t = (k - 61) / 69
        keys.append({"frame": k, "child": kit("manDash" if (k // 6) % 2 else "manDash2"), "scaleX": 1, "x": mx + 900 * t ** 1.3,
                     "y": my - 6, "tween": "linear"})
        keys.append({"frame": k + 3, "y": my})
    keys.append({"frame": 130, "x": mx + 900, "y": my})
    return {"labels": {"daiji": 0, "run": 40}, "frameCount": 131, "layers": [{"name": "body", "keys": keys}]}


# ---------------------------------------------------------------- assemble
PLACEMENT = ("x", "y", "scaleX", "scaleY", "rotation", "alpha")


def carry_placement(keys):
    """A key that swaps the child places the new one where the layer's last key left the old one."""
    state = {}
    for k in keys:
        if k.get("child") and state:
            for p in PLACEMENT:
                if p not in k and p in state and not (p.startswith("scale") and "scale" in k):
                    k[p] = state[p]
        for p in PLACEMENT:
            if p in k:
                state[p] = k[p]
        if "scale" in k:
            state["scaleX"] = state["scaleY"] = k["scale"]


def build():
    sh = Sheet("scene.svg", width=2600)
    defs = []
    backdrop = zoo(defs)
    sh.defs.extend(defs)
    sh.texture("tex_zoo", g(backdrop, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, 795, resolution=1)
    sh.image("img_weilan", g(fence(), transform=f"translate({-BG_L} 0)"), (0, 440, BG_R - BG_L, GROUND + 12))

    sh.image("img_giraffeBody", giraffe_body(), (-106, -50, 106, 162))
    sh.image("img_giraffeTail", giraffe_tail(), (-14, -6, 18, 104))
    sh.image("img_neck", neck(), (-30, -NECK - 10, 34, 20))
    sh.image("img_giraffeHead", giraffe_head("closed"), (-76, -64, 40, 30))
    sh.image("img_giraffeOpen", giraffe_head("open"), (-78, -64, 40, 40))
    sh.image("img_giraffeChew", giraffe_head("chew"), (-78, -64, 40, 30))

    box = (-70, -180, 70, 6)
    hand_stick = stick_in_hand((74, -130), 46)
    sh.image("img_heroHold", figure("hero", "hold"), box)
    sh.image("img_heroNormal", figure("hero", "normal"), box)
    sh.image("img_heroCarry", figure("hero", "carry", "", hand_stick), (-70, -180, 90, 6))
    sh.image("img_heroCarry2", figure("hero", "carry2", "", hand_stick), (-70, -180, 90, 6))
    sh.image("img_heroStroll", figure("hero", "stroll"), box)
    sh.image("img_heroStroll2", figure("hero", "stroll2"), box)
    sh.image("img_heroCry", figure("hero", "cry"), box)
    sh.image("img_heroShock", figure("hero", "shock"), (-70, -196, 70, 6))
    sh.image("img_heroSit", figure("hero", "sit"), (-70, -180, 70, 6))
    sh.image("img_heroSitBump", figure("hero", "sit", "", bump()), (-70, -196, 70, 6))

    sh.image("img_girlNormal", figure("goddess", "normal"), box)
    sh.image("img_girlPose", figure("goddess", "vsign", "", g(line(40, -232, 30, -262, OUT, 12) + line(40, -232, 30, -262, SKIN, 6) +
                                                            line(48, -232, 56, -262, OUT, 12) + line(48, -232, 56, -262, SKIN, 6))),
             (-70, -180, 70, 6))
    sh.image("img_girlAngry", figure("goddess", "angry"), box)
    sh.image("img_girlLove", figure("goddess", "love"), (-70, -190, 70, 6))
    sh.image("img_girlScared", figure("goddess", "scared"), box)

    ms = S                                  # the neighbour's kit scale (1.05) is applied by chars
    held = phone(52 * 1.05, -150 * 1.05 - 30, 0, 0.9)
    aimed = phone(54 * 1.05, -182 * 1.05 - 22, 0, 1.0)
    sh.image("img_manNormal", figure("neighbour", "normal", scale=ms), box)
    sh.image("img_manHold", figure("neighbour", "normal", "", held, scale=ms), box)
    sh.image("img_manAim", figure("neighbour", "aim", "", aimed, scale=ms), (-70, -190, 70, 6))
    sh.image("img_manGrin", figure("neighbour", "grin", "", aimed, scale=ms), (-70, -190, 70, 6))
    sh.image("img_manDash", figure("neighbour", "dash", "", phone(70 * 1.05, -150 * 1.05 - 30, 20, 0.9), scale=ms),
             (-90, -190, 80, 6))
    sh.image("img_manDash2", figure("neighbour", "dash2", "", phone(70 * 1.05, -146 * 1.05 - 30, 20, 0.9), scale=ms),
             (-90, -190, 80, 6))

    sh.image("img_stickShort", stick(SHORT), (-50, -86, 12, 12))
    sh.image("img_stickLong", stick(LONG), (-170, -282, 12, 12))
    sh.image("img_stickFallen", stick_fallen(), (-100, -24, 12, 14))
    sh.image("img_flash", flash(), (-48, -48, 48, 48))
    sh.image("img_photoWin", photo("win"), (-114, -104, 114, 104))
    sh.image("img_photoFeet", photo("feet"), (-114, -104, 114, 104))
    sh.image("img_sparkle", star(0, 0, 16, YELLOW, OUT, 2.5, 4, 0.35), (-19, -19, 19, 19))

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": hero_clip(), "mc_girl": girl_clip(), "mc_man": man_clip(), "mc_head": head_clip(),
                    "mc_body": body_clip(), "mc_zipaigan": stick_clip()})

    def layer(name, c, x=0, y=0):
        return {"name": name, "child": c, "keys": [{"frame": 0, "x": x, "y": y}]}

    symbols["mc_bg"] = {"frameCount": 1, "layers": [
        layer("backdrop", {"texture": "tex_zoo", "name": "zoo", "touchable": False}, BG_L, 0),
        layer("body", child("mc_body", name="body"), *BODY_AT),
        layer("weilan", child("img_weilan", name="weilan", touchable=False), BG_L, 0),
        layer("man", child("mc_man", name="man"), *MAN_O),
        layer("girl", child("mc_girl", name="girl"), *GIRL_O),
        layer("tumbo", child("mc_tumbo", name="tumbo"), *HERO_O),
        layer("head", child("mc_head", name="head"), *PIVOT),
        layer("zipaigan", child("mc_zipaigan", name="zipaigan"), *GRIP),
    ]}
    for name, sym in symbols.items():
        if name.startswith("mc_"):
            for lay in sym["layers"]:
                carry_placement(lay["keys"])
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})


# ---------------------------------------------------------------- the walkthrough page
PAGE_HEAD = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第7关 自拍 · 攻略</title>
<style>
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
  .tip { background: #fff; border: 3px dashed var(--pink); border-radius: 14px; padding: 8px 12px; margin-top: 10px; }
  ul.traps { list-style: none; padding: 0; margin: 0; }
  ul.traps li { display: flex; gap: 12px; align-items: flex-start; padding: 8px 0; border-top: 2px dotted #e8c890; }
  ul.traps li:first-child { border-top: 0; }
  .ico { flex: 0 0 46px; height: 46px; border: 3px solid var(--ink); border-radius: 12px; background: #fff; font-size: 26px;
         text-align: center; line-height: 40px; }
  b.no { color: var(--red); }
  footer { text-align: center; font-size: 14px; opacity: .8; }
</style>
</head>
"""


def page_scene(stick_len, label, girl="normal", extra=""):
    """The opening scene, simplified, cropped to the action."""
    x0, y0, w, h = -30, 60, 660, 700
    out = [rect(x0, y0, w, h, 0, "#9fdcff", None, 0),
           path(f"M{x0} 430 C100 420 400 436 {x0 + w} 426 L{x0 + w} {GROUND} L{x0} {GROUND} Z", "#e6d08c", None, 0),
           rect(x0, GROUND, w, y0 + h - GROUND, 0, "#efe3c8", None, 0),
           line(x0, GROUND + 2, x0 + w, GROUND + 2, OUT, 3),
           g(giraffe_body(), transform=f"translate({BODY_AT[0]} {BODY_AT[1]})"),
           fence()]
    jx, jy = rot((0, -NECK), UPRIGHT)
    out.append(g(g(neck(), transform=f"rotate({UPRIGHT})") + g(giraffe_head("closed"), transform=f"translate({f(jx)} {f(jy)})"),
                 transform=f"translate({PIVOT[0]} {PIVOT[1]})"))
    out.append(g(figure("neighbour", "normal"), transform=f"translate({MAN_FEET[0]} {MAN_FEET[1]}) scale(-1 1)"))
    out.append(g(figure("goddess", girl), transform=f"translate({GIRL_FEET[0]} {GIRL_FEET[1]})"))
    out.append(g(figure("hero", "hold"), transform=f"translate({HERO_FEET[0]} {HERO_FEET[1]}) scale(-1 1)"))
    out.append(g(stick(stick_len), transform=f"translate({f(GRIP[0])} {f(GRIP[1])})"))
    out.append(extra)
    return f'<svg viewBox="{x0} {y0} {w} {h}" role="img" aria-label="{label}">' + "".join(out) + "</svg>"


def page_label(s, x, y, c=OUT):
    return text(x, y, s, 26, c, WHITE, 6)


def walkthrough():
    names = (page_label("女神", GIRL_FEET[0], GIRL_FEET[1] + 34) + page_label("主角", HERO_FEET[0], HERO_FEET[1] + 34) +
             page_label("路人大叔", MAN_FEET[0], MAN_FEET[1] + 20) + page_label("长颈鹿", 560, 300) +
             page_label("自拍杆", 160, 532, "#ff5d6c"))
    ax, ay = GRIP[0] - 20, GRIP[1] - 40
    arrow = (path(f"M{f(ax + 60)} {f(ay + 50)} L{f(ax - 70)} {f(ay - 120)}", None, "#ff5d6c", 9) +
             path(f"M{f(ax - 40)} {f(ay - 120)} L{f(ax - 72)} {f(ay - 124)} L{f(ax - 74)} {f(ay - 92)}", None, "#ff5d6c", 9) +
             page_label("按住往左上拉！", ax + 30, ay - 150))
    s1 = page_scene(SHORT, "动物园全景：主角举着很短的自拍杆，长颈鹿站在围栏后面", extra=names)
    s2 = page_scene(SHORT, "按住自拍杆，向左上方（手机的方向）拉", extra=arrow)
    s3 = page_scene(LONG, "自拍杆拉长后点主角：整只长颈鹿都拍进去了", "love",
                    g(photo("win"), transform="translate(420 190) rotate(4) scale(1.1)"))
    body = f"""<body>
<div class="page">
  <header>
    <div class="badge">第 7 关</div>
    <h1>自拍</h1>
    <p class="task">任务：拍一张女神喜欢的照片</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清场景</h2>
    <p>主角和女神在动物园想和<b>长颈鹿</b>合影。可长颈鹿那么高，主角手里的<b>自拍杆</b>又那么短，直接拍只能拍到长颈鹿的脚。</p>
    {s1}
  </div>

  <div class="card">
    <h2><span>2</span>拉长自拍杆</h2>
    <p>手指按在自拍杆上，朝<b>手机的方向——左上方</b>拖动。往左和往上都要拖够一段距离，只往上或只往左拖是没用的。
      拉好后自拍杆会变得长长的。</p>
    {s2}
    <div class="tip">小窍门：斜着往左上划一下就行，拉一次就一直是长的，不用一直按着。</div>
  </div>

  <div class="card">
    <h2><span>3</span>点主角拍照</h2>
    <p>自拍杆够长了，再<b>点一下主角</b>：咔嚓！整只长颈鹿和两个人都进了画面，女神开心得冒爱心——<b>“完美自拍，女神给满分！”</b>，过关！</p>
    {s3}
  </div>

  <div class="card">
    <h2><span>!</span>千万别点这些</h2>
    <ul class="traps">
      <li><div class="ico">拍</div><div><b class="no">不拉自拍杆就点主角：</b>照片里只有长颈鹿的四只脚，女神白摆了半天姿势，一巴掌把主角扇飞。</div></li>
      <li><div class="ico">叔</div><div><b class="no">点路人大叔：</b>主角请大叔帮忙拍照，把手机递了过去。大叔数完“3、2、1”，骂了一句，拿着手机一溜烟跑了。</div></li>
      <li><div class="ico">鹿</div><div><b class="no">点长颈鹿（脖子或身子）：</b>长颈鹿一低头，越过围栏咬住了主角的脑袋，手机摔在地上，主角哭得稀里哗啦。</div></li>
    </ul>
    <p>就算已经拉长了自拍杆，点大叔或长颈鹿照样会失败。</p>
  </div>

  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "7.html"), "w") as fh:
        fh.write(PAGE_HEAD + body)


if __name__ == "__main__":
    build()
    walkthrough()
