#!/usr/bin/env python3
"""art/GameSceneWatermelon: the melon-smashing game on the beach, level 18.

Writes scene.svg and bundle.json beside this file, and the walkthrough page
data/Raiders/18.html from the same pieces. Run it after changing the drawing:
    python3 art/GameSceneWatermelon/gen.py

The scene clip "mc_bg" is 605 units wide (x 0 to 605), its beach drawn from
x -700 to 1305 so wide screens show a finished shore. The hero stands on the
left with his bat, the big melon with its burning fuse lies on a straw mat on
the right, the goddess (left) and her friend (right) watch from the back, and
the power gauge stands at the right edge.

What the level's code relies on:
- "tumbo" is registered at the hero's feet; every picture of his clip is
  drawn from there. The explosion of "hit" is drawn 20 units left of where
  the melon would be from there, since the level moves him 20 units right
  before the blow.
- "kuzi" (his swim trunks) lies over the trunks of his standing pose, above
  him, as a picture of its own: a tap on it is a tap on "kuzi" itself.
- "energy" has 121 frames: the bar climbs from empty (frame 0) to full
  (frame 60) and back (frame 120), then starts again.
- tumbo's "hit" runs frames 62 to 140 (counted from 1), holding the blast at
  65 and the melon's last sight at 115; "hitground" runs 141 to 310 with the
  ground splitting at 290. "tuo", "hit2" and the melon's "beshe" are finite.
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
from svg import (OUT, WHITE, SKIN, RED, YELLOW, ORANGE, GREEN, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- layout (scene units)
BG_L, BG_R, BG_H = -700, 1305, 795
SEA_Y = 318                     # the horizon
SAND_Y = 430                    # where the sea meets the sand

S = 0.86                        # the hero
SG = 0.78                       # the two girls, a step further back

HERO = (200, 700)               # the hero's feet
MOVE = 20                       # how far the level moves him before the exploding blow
MELON = (432, 694)              # bottom middle of the melon
GIRL = (78, 528)                # the goddess's feet, facing right
SISTER = (468, 526)             # her friend's feet, facing left
ENERGY = (566, 452)             # bottom middle of the gauge's tube
TUBE_H, TUBE_W = 262, 40

FUSE_TIP = (16, -190)           # the fuse's burning end, in the melon's units
GROIN = (HERO[0] + 22 * S - MELON[0], HERO[1] - 74 * S - MELON[1])  # where the stream starts, melon's units

TRUNK = "#ff7043"
TRUNK_L = "#ffb199"
WOOD = "#e0a458"
WOOD_D = "#b87a34"
SAND = "#ffe3a3"
SAND_D = "#f2c978"
SEA = "#4fc3e8"
SEA_D = "#2d9fd0"
RIND = "#3f9e4a"
RIND_D = "#1f6e34"
FLESH = "#ff5d6c"
SOOT = "#5b5656"

# ---------------------------------------------------------------- the cast
# The hero's friend from the beach: a girl in a sky-blue dress with two pigtails.
chars.CAST["sister"] = dict(shirt="#59c4f0", stripe="#ffffff", bottom="#59c4f0", dress=True, shoes="#ffffff",
                            hair="#4a2f25", scale=0.94)
# The hero bare-hipped: his trunks are drawn over him here, so that they can drop.
chars.CAST["bare"] = dict(chars.CAST["hero"], bottom=SKIN)
chars.CAST["sooty"] = dict(chars.CAST["hero"], shirt="#6d6460", stripe="#3e3836", bottom="#7a6f6a", shoes="#3e3836",
                           hair="#2a2424")

_kit_hair_front = chars._hair_front
_kit_hair_back = chars._hair_back
_kit_face = chars._face
_kit_extras = chars._extras


def _hair_front(who, c):
    hx, hy = chars.HEAD
    if who in ("bare", "sooty"):
        out = _kit_hair_front("hero", c)
        if who == "bare":  # the festival headband
            out += (path(f"M{hx - 50} {hy - 22} Q{hx} {hy - 40} {hx + 50} {hy - 22} L{hx + 50} {hy - 8} "
                         f"Q{hx} {hy - 26} {hx - 50} {hy - 8} Z", WHITE, OUT, 3) +
                    circle(hx + 4, hy - 20, 6, RED, None, 0) +
                    path(f"M{hx - 50} {hy - 16} l-22 8 l4 12 Z", WHITE, OUT, 2.5))
        else:  # blown into a smoking frizz
            out += "".join(circle(hx + dx, hy + dy, r, "#3a3232", OUT, 3) for dx, dy, r in
                           ((-40, -40, 18), (-18, -56, 20), (8, -60, 20), (32, -50, 19), (48, -30, 16)))
        return out
    if who == "sister":
        bangs = path(f"M{hx - 52} {hy - 2} C{hx - 56} {hy - 56} {hx + 56} {hy - 56} {hx + 52} {hy - 2} "
                     f"C{hx + 36} {hy - 22} {hx + 18} {hy - 30} {hx + 4} {hy - 26} C{hx - 12} {hy - 30} {hx - 34} {hy - 22} "
                     f"{hx - 52} {hy - 2} Z", c["hair"])
        ties = circle(hx - 50, hy - 18, 7, "#ffd24a", OUT, 2.5) + circle(hx + 50, hy - 18, 7, "#ffd24a", OUT, 2.5)
        return bangs + ties
    return _kit_hair_front(who, c)


def _hair_back(who, c):
    if who == "sister":
        hx, hy = chars.HEAD
        h = c["hair"]
        return (path(f"M{hx - 50} {hy - 20} C{hx - 90} {hy - 10} {hx - 96} {hy + 40} {hx - 78} {hy + 64} "
                     f"C{hx - 70} {hy + 36} {hx - 60} {hy + 10} {hx - 46} {hy + 2} Z", h) +
                path(f"M{hx + 50} {hy - 20} C{hx + 90} {hy - 10} {hx + 96} {hy + 40} {hx + 78} {hy + 64} "
                     f"C{hx + 70} {hy + 36} {hx + 60} {hy + 10} {hx + 46} {hy + 2} Z", h))
    return _kit_hair_back("hero" if who in ("bare", "sooty") else who, c)


def _face(who, kind):
    out = _kit_face("hero" if who in ("bare", "sooty") else who, kind)
    if who == "sooty":
        hx, hy = chars.HEAD
        out += "".join(circle(hx + dx, hy + dy, 4, "#3a3232", None, 0, 'opacity="0.6"')
                       for dx, dy in ((-30, -6), (34, 10), (-12, 36), (20, -30)))
    return out


MINE = {"bump", "aura", "blush", "smoke"}


def _extras(kind, items):
    hx, hy = chars.HEAD
    out = [_kit_extras(kind, [i for i in items if i not in MINE])]
    for e in items:
        if e == "bump":
            out.append(ellipse(hx + 6, hy - 58, 22, 18, "#ffb0a0", OUT, 3.5) + ellipse(hx, hy - 64, 7, 5, WHITE, None, 0))
        elif e == "aura":
            out.append("".join(path(f"M{x} {y} q-8 -24 0 -48", None, "#ff9f43", 6)
                               for x, y in ((-84, -40), (80, -60), (-70, -150), (92, -170))))
        elif e == "blush":
            out.append("".join(line(hx + dx, hy + 12, hx + dx + 8, hy + 22, "#ff5d7a", 3) for dx in (-40, -32, 28, 36)))
        elif e == "smoke":
            out.append(cloud(hx - 10, hy - 96, 14, "#b9b4b0", OUT, 3) + cloud(hx + 30, hy - 126, 10, "#cfcac6", OUT, 3))
    return "".join(out)


chars._hair_front = _hair_front
chars._hair_back = _hair_back
chars._face = _face
chars._extras = _extras

P = chars.POSE
# The hero with his bat (hands meet on the grip).
P["ready1"] = dict(lh=(24, -116), rh=(32, -122), lf=(-18, 0), rf=(18, 0), face="determined")
P["ready2"] = dict(lh=(22, -112), rh=(30, -118), lf=(-18, 0), rf=(18, 0), face="determined")
P["pickup"] = dict(lh=(-2, -262), rh=(8, -266), lf=(-22, 0), rf=(24, 0), face="determined", tilt=-6)
P["hitself"] = dict(lh=(44, -246), rh=(54, -250), lf=(-24, 0), rf=(20, 0), face="die", tilt=4, extras=["stars", "bump"])
P["cry1"] = dict(lh=(-24, -196), rh=(24, -196), lf=(-14, 0), rf=(14, 0), face="cry", extras=["tears", "bump"])
P["cry2"] = dict(lh=(-28, -190), rh=(28, -192), lf=(-16, 0), rf=(16, 0), face="cry", tilt=3, extras=["tears", "bump"])
P["da"] = dict(lh=(30, -280), rh=(40, -284), lf=(-26, 0), rf=(26, 0), face="determined", tilt=4)
P["swing"] = dict(lh=(84, -136), rh=(94, -140), lf=(-30, 0), rf=(30, 0), face="determined", tilt=14)
P["sooty1"] = dict(lh=(-30, -80), rh=(30, -80), lf=(-13, 0), rf=(13, 0), face="wet", extras=["smoke"])
P["sooty2"] = dict(lh=(-32, -84), rh=(30, -78), lf=(-13, 0), rf=(13, 0), face="wet", tilt=-3, extras=["smoke"])
P["windup"] = dict(lh=(-60, -128), rh=(-50, -134), lf=(-34, 0), rf=(34, 0), face="determined", tilt=-12, extras=["aura"])
P["leap"] = dict(lh=(0, -292), rh=(10, -296), lf=(-26, -30), rf=(24, -20), face="determined", lift=70, extras=["aura"])
P["slam"] = dict(lh=(80, -72), rh=(88, -76), lf=(-34, 0), rf=(32, 0), face="determined", tilt=26)
P["stuck"] = dict(lh=(80, -72), rh=(88, -76), lf=(-34, 0), rf=(32, 0), face="surprised", tilt=26, extras=["sweat"])
P["tuo1"] = dict(lh=(-26, -84), rh=(26, -84), lf=(-18, 0), rf=(18, 0), face="happy")
P["tuo2"] = dict(lh=(-44, -104), rh=(44, -104), lf=(-14, 0), rf=(14, 0), face="happy", extras=["blush"])
P["pee"] = dict(lh=(-44, -104), rh=(44, -104), lf=(-14, 0), rf=(14, 0), face="happy", tilt=-6, extras=["blush", "sparkle"])
P["cheer1"] = dict(lh=(-60, -240), rh=(62, -236), lf=(-18, 0), rf=(18, 0), face="happy", extras=["sparkle"])
P["cheer2"] = dict(lh=(-64, -226), rh=(66, -250), lf=(-18, 0), rf=(18, -8), face="happy", lift=10, extras=["sparkle"])
# The goddess.
P["clasp"] = dict(lh=(-10, -130), rh=(10, -130), lf=(-12, 0), rf=(12, 0), face="look")
P["clasp2"] = dict(lh=(-8, -136), rh=(12, -134), lf=(-12, 0), rf=(12, 0), face="normal")
P["han"] = dict(lh=(-50, -182), rh=(58, -182), lf=(-18, 0), rf=(18, 0), face="surprised", extras=["sweat"])
# Her friend.
P["fist1"] = dict(lh=(-36, -96), rh=(52, -236), lf=(-14, 0), rf=(14, 0), face="happy")
P["fist2"] = dict(lh=(-36, -96), rh=(58, -206), lf=(-14, 0), rf=(14, -6), face="happy", lift=6)
P["zhe"] = dict(lh=(-9, -204), rh=(25, -204), lf=(-12, 0), rf=(12, 0), face="happy", extras=["blush"])


# ---------------------------------------------------------------- props
BAT_LEN = 190


def bat(length=BAT_LEN, broken=False):
    """A wooden bat along +x from the grip at the origin."""
    L = length if not broken else length * 0.45
    out = [path(f"M-8 -6 L{L * 0.34} -7 C{L * 0.6} -10 {L * 0.8} -15 {L - 8} -15 Q{L + 3} -15 {L + 3} 0 "
                f"Q{L + 3} 15 {L - 8} 15 C{L * 0.8} 15 {L * 0.6} 10 {L * 0.34} 7 L-8 6 Z" if not broken else
                f"M-8 -6 L{L} -9 L{L - 8} -2 L{L + 6} 4 L{L - 4} 10 L-8 6 Z", WOOD, OUT, 4),
           line(L * 0.45, -3, L * 0.85, -6, "#f3c98a", 3),
           rect(-14, -8, 40, 16, 5, RED, OUT, 3),
           line(-4, -7, 4, 7, "#c23b3b", 2.5) + line(10, -7, 18, 7, "#c23b3b", 2.5),
           ellipse(-16, 0, 5, 10, "#c23b3b", OUT, 3)]
    return "".join(out)


def held_bat(at, angle, length=BAT_LEN, broken=False):
    return g(bat(length, broken), transform=f"translate({f(at[0])} {f(at[1])}) rotate({f(angle)})")


def trunks(pose, who="hero"):
    """The hero's swim trunks on his hips, in figure units."""
    p = P[pose]
    lift = p.get("lift", 0)
    hipy = -72 - lift
    out = []
    for hipx, foot in ((-13, p["lf"]), (13, p["rf"])):
        fx, fy = foot[0], foot[1] - lift
        kx, ky = hipx + (fx - hipx) * 0.4, hipy + (fy - 8 - hipy) * 0.4
        out.append(limb(hipx, hipy, kx, ky, TRUNK, 24))
    out.append(rect(-34, hipy - 22, 68, 28, 9, TRUNK, OUT, 4))
    out.append(rect(-34, hipy - 22, 68, 8, 4, WHITE, OUT, 3))
    out.append(path(f"M-4 {hipy - 14} l-6 14 M4 {hipy - 14} l6 14", None, WHITE, 3))
    for dx, dy in ((-20, -4), (18, -2), (-8, 10), (24, 14), (-24, 16)):
        out.append(circle(dx, hipy + dy, 4, YELLOW, None, 0))
    return "".join(out)


def trunks_down():
    """The trunks crumpled round his ankles, in figure units, centred between his feet."""
    return (path("M-42 -16 Q0 -28 42 -16 L46 2 Q0 12 -46 2 Z", TRUNK, OUT, 4) +
            path("M-40 -14 Q0 -24 40 -14", None, WHITE, 5) +
            "".join(circle(dx, -4, 4, YELLOW, None, 0) for dx in (-26, -6, 16, 32)))


def mosaic():
    """The pixel blur that keeps the peeing decent, in figure units."""
    cols = ["#ffcfb0", "#f4b89a", "#ffe0c8", "#e9a98c"]
    rnd = random.Random(4)
    out = []
    for i in range(4):
        for j in range(3):
            out.append(rect(-20 + i * 10, -84 + j * 10, 10, 10, 0, rnd.choice(cols), None, 0))
    out.append(rect(-21, -85, 42, 32, 2, "none", OUT, 2.5))
    return "".join(out)


def hero(pose, held=None, over_trunks=True, who="bare", bat_on_ground=False, extra=""):
    """The hero in a pose: the bat (at, angle[, broken]) in his hands, his trunks on unless said otherwise."""
    s = chars.CAST["hero"]["scale"]
    p = P[pose]
    lift = p.get("lift", 0)
    tilt = p.get("tilt", 0)
    fig = chars.char(who, pose)
    parts = []
    if bat_on_ground:
        parts.append(held_bat((-24, -8), 184))
    parts.append(fig)
    inner = []
    if over_trunks:
        inner.append(trunks(pose))
    if held is not None:
        at, angle = held[0], held[1]
        broken = len(held) > 2 and held[2]
        length = held[3] if len(held) > 3 else BAT_LEN
        hands = "".join(circle(x, y - lift, 9.5, SKIN if who != "sooty" else "#c9a892", OUT, 3.5) for x, y in (p["lh"], p["rh"]))
        grip = g(held_bat(at, angle, length, broken) + hands, transform=f"rotate({tilt} 0 {-72 - lift})" if tilt else None)
        inner.append(grip)
    inner.append(extra)
    parts.append(g(inner, transform=f"scale({f(s)})"))
    return "".join(parts)


def hand(p, which):
    return (p[which][0], p[which][1] - p.get("lift", 0))


def mid(p):
    return ((p["lh"][0] + p["rh"][0]) / 2, (p["lh"][1] + p["rh"][1]) / 2 - p.get("lift", 0))


def melon_body(fuse=True, lit=True):
    """The big striped melon sitting at the origin, its fuse on top."""
    out = [ellipse(0, -4, 118, 16, "#c89b52", OUT, 3)]  # the straw mat
    out += [line(-100 + i * 25, -14, -94 + i * 25, 8, "#a87a3a", 2.5) for i in range(9)]
    out.append(ellipse(0, -72, 96, 74, RIND, OUT, 4.5))
    for dx in (-66, -34, 0, 34, 66):
        w = 10 if abs(dx) < 50 else 7
        out.append(path(f"M{dx * 0.3} -144 C{dx * 1.1} -130 {dx * 1.3} -90 {dx * 1.05 - w} -40 "
                        f"C{dx * 0.9} -20 {dx * 0.6} -6 {dx * 0.3} -2", None, RIND_D, w))
    out.append(ellipse(-40, -108, 26, 14, "#7fd08a", None, 0, 'opacity="0.7" transform="rotate(-25 -40 -108)"'))
    out.append(ellipse(0, -72, 96, 74, "none", OUT, 4.5))
    if fuse:
        out.append(rect(-10, -152, 20, 12, 3, "#6b6b7b", OUT, 3))
        tip = FUSE_TIP if lit else (FUSE_TIP[0] - 2, FUSE_TIP[1] + 6)
        out.append(path(f"M0 -150 C-14 -166 24 -172 {tip[0]} {tip[1]}", None, "#3b3038", 6))
    return "".join(out)


def spark(i):
    """The fuse's sputtering flame, centred on its tip."""
    r = (22, 28, 25)[i]
    rot = (0, 15, 30)[i]
    return (burst(0, 0, r, "#ffd24a", 10, 0.5, OUT, 2.5, rot) + burst(0, 0, r * 0.55, "#ff7a2f", 8, 0.55, None, 0, rot + 10) +
            "".join(circle(r * 1.2 * math.cos(a), r * 1.2 * math.sin(a), 3, "#ffd24a", OUT, 1.5)
                    for a in (0.6 + i, 2.4 + i, 4.2 + i)))


def melon_open():
    """The defused melon split in two, red and juicy."""
    out = [ellipse(0, -4, 118, 16, "#c89b52", OUT, 3)]
    for side in (-1, 1):
        cx = side * 62
        d = (f"M{cx - side * 6} -150 C{cx + side * 70} -150 {cx + side * 96} -80 {cx + side * 60} -14 "
             f"L{cx - side * 10} -14 Z")
        out.append(g(path(d, RIND, OUT, 4.5) +
                     path(f"M{cx - side * 4} -138 C{cx + side * 56} -136 {cx + side * 80} -80 {cx + side * 50} -24 "
                          f"L{cx - side * 4} -24 Z", FLESH, "#ffe3e3", 5) +
                     "".join(ellipse(cx + side * dx, dy, 3, 5, "#3a2a24", None, 0)
                             for dx, dy in ((14, -110), (34, -92), (16, -70), (44, -60), (24, -44), (50, -100))),
                     transform=f"rotate({side * 8} {cx} -14)"))
    for dx, dy in ((-30, -150), (34, -146), (0, -164)):
        out.append(path(f"M{dx} {dy - 10} C{dx - 7} {dy + 2} {dx - 6} {dy + 8} {dx} {dy + 8} C{dx + 6} {dy + 8} {dx + 7} {dy + 2} {dx} {dy - 10} Z",
                        FLESH, OUT, 2))
    return "".join(out)


def stream(t=1.0):
    """The arc of pee from the hero to the fuse (melon's units); t is how far it has reached."""
    x0, y0 = GROIN
    x1, y1 = FUSE_TIP[0] - 4, FUSE_TIP[1] + 4
    cx, cy = (x0 + x1) / 2, min(y0, y1) - 110
    n = 24
    pts = []
    for i in range(int(n * t) + 1):
        u = i / n
        pts.append(((1 - u) ** 2 * x0 + 2 * (1 - u) * u * cx + u * u * x1, (1 - u) ** 2 * y0 + 2 * (1 - u) * u * cy + u * u * y1))
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    out = path(d, None, "#c9a21a", 12) + path(d, None, "#ffe14d", 7) + path(d, None, "#fff6b0", 2.5)
    if t >= 1:
        out += "".join(circle(x1 + dx, y1 + dy, 4, "#ffe14d", OUT, 1.5) for dx, dy in ((-16, -10), (14, -16), (20, 4), (-12, 8)))
    return out


def steam():
    return (cloud(0, 0, 18, "#ffffff", OUT, 3) + cloud(16, -30, 12, "#f2f2f2", OUT, 3) +
            text(48, -14, "嗤～", 26, WHITE, OUT, 5))


def boom(i):
    """The melon's explosion, centred on the melon."""
    if i == 0:
        return (burst(0, 0, 190, "#ff7a2f", 16, 0.62, OUT, 5) + burst(0, 0, 130, YELLOW, 14, 0.6, OUT, 4) +
                circle(0, 0, 56, "#fff6b0", None, 0) + text(0, 22, "轰！", 70, RED, WHITE, 9))
    return (burst(0, 0, 200, "#ff9f43", 16, 0.66, OUT, 5, 11) + burst(0, 0, 140, "#ffe36b", 14, 0.62, OUT, 4, 7) +
            text(0, 22, "轰！", 74, RED, WHITE, 9))


def smoke(i):
    rnd = random.Random(20 + i)
    out = []
    for _ in range(7):
        out.append(cloud(rnd.uniform(-120, 120), rnd.uniform(-90, 60), rnd.uniform(28, 44), rnd.choice(["#8a8582", "#a19c98", "#b9b4b0"]), OUT, 4))
    return "".join(out)


def shard(i):
    if i % 2 == 0:
        return path("M-22 -8 Q0 -22 24 -6 L16 8 Q0 0 -16 8 Z", RIND, OUT, 3) + path("M-14 4 Q0 -4 14 4", None, FLESH, 4)
    return path("M-12 -12 L14 -8 L10 12 L-14 8 Z", FLESH, OUT, 3) + ellipse(0, 0, 2.5, 4, "#3a2a24", None, 0)


def pow_mark(word="啪！"):
    return burst(0, 0, 62, WHITE, 12, 0.62, OUT, 4) + burst(0, 0, 42, YELLOW, 10, 0.6, None, 0) + text(0, 14, word, 38, RED, OUT, 6)


def dust():
    return "".join(cloud(dx, dy, s, "#f5dfae", OUT, 3) for dx, dy, s in ((-70, -10, 22), (0, -26, 28), (70, -10, 22)))


CRACK_AT = (112, 4)  # where the bat meets the sand, tumbo's units


def crack(stage):
    """The split in the ground, from the bat's point outward; stage 0 thin to 3 wide open."""
    x0, y0 = CRACK_AT
    w = (3, 8, 16, 34)[stage]
    reach = (160, 360, 620, 1000)[stage]
    pts_r = [(x0, y0)]
    pts_l = [(x0, y0)]
    rnd = random.Random(7)
    x, y = x0, y0
    while x < x0 + reach:
        x += rnd.uniform(40, 70)
        y = y0 + rnd.uniform(-6, 18) + (x - x0) * 0.03
        pts_r.append((x, y))
    x, y = x0, y0
    while x > x0 - reach:
        x -= rnd.uniform(40, 70)
        y = y0 + rnd.uniform(-6, 18) + (x0 - x) * 0.04
        pts_l.append((x, y))
    out = []
    for pts in (pts_r, pts_l):
        top = " L".join(f"{f(px)} {f(py - w * (1 - i / len(pts)) - 1)}" for i, (px, py) in enumerate(pts))
        bot = " L".join(f"{f(px)} {f(py + w * (1 - i / len(pts)) + 1)}" for i, (px, py) in reversed(list(enumerate(pts))))
        out.append(path(f"M{top} L{bot} Z", "#2a1a1a" if stage < 3 else "#3a1410", OUT, 3))
        if stage == 3:
            glow = " L".join(f"{f(px)} {f(py)}" for px, py in pts)
            out.append(path(f"M{glow}", None, "#ff7a2f", 8) + path(f"M{glow}", None, "#ffd24a", 3))
    # a branch down towards the viewer
    if stage >= 1:
        bw = w * 0.8
        d = (f"M{x0 - bw} {y0} L{x0 - 30 - bw} {y0 + 40} L{x0 - 10 - bw} {y0 + 70} L{x0 - 40} {y0 + 110} "
             f"L{x0 - 10 + bw} {y0 + 70} L{x0 - 30 + bw} {y0 + 40} L{x0 + bw} {y0} Z")
        out.append(path(d, "#2a1a1a", OUT, 3))
    if stage == 3:
        out.append(text(x0 + 250, y0 + 80, "咔嚓——", 44, YELLOW, OUT, 7))
    return "".join(out)


def globe():
    """The whole planet, cracked in two, seen from far off."""
    out = [circle(0, 0, 72, "#4aa8ff", OUT, 5),
           path("M-50 -30 C-30 -56 0 -40 -10 -16 C-20 8 -50 10 -56 -10 Z", GREEN, OUT, 3),
           path("M14 10 C34 -10 62 6 52 30 C42 52 14 50 8 30 Z", GREEN, OUT, 3),
           path("M-6 -74 L6 -40 L-10 -10 L10 14 L-4 44 L8 74", None, "#2a1a1a", 7),
           path("M-6 -74 L6 -40 L-10 -10 L10 14 L-4 44 L8 74", None, "#ff7a2f", 2.5)]
    out += [star(dx, dy, 7, YELLOW, OUT, 2) for dx, dy in ((-96, -50), (92, -40), (-84, 60), (100, 50))]
    out.append(text(0, 112, "地球：我裂开了", 26, WHITE, OUT, 6))
    return "".join(out)


def tears_pool():
    return ellipse(0, 4, 60, 10, "#9fdcff", OUT, 3)


# ---------------------------------------------------------------- the gauge
def gauge_tube():
    """The gauge's tube, its bottom middle at the origin: green low, gold in the middle, red at the top."""
    x0 = -TUBE_W / 2
    out = [rect(x0 - 12, -TUBE_H - 16, TUBE_W + 24, TUBE_H + 32, 16, "#fff6e3", OUT, 4)]
    bands = [(0, 0.35, "#bff0b0"), (0.35, 0.75, "#fff0a0"), (0.75, 1.0, "#ffc0c0")]
    for a, b, c in bands:
        out.append(rect(x0, -TUBE_H * b, TUBE_W, TUBE_H * (b - a), 0, c, None, 0))
    out.append(rect(x0, -TUBE_H, TUBE_W, TUBE_H, 8, "none", OUT, 3.5))
    for i in range(1, 10):
        y = -TUBE_H * i / 10
        out.append(line(x0 + TUBE_W - 10, y, x0 + TUBE_W, y, OUT, 2))
    out.append(star(0, -TUBE_H - 34, 22, YELLOW, OUT, 3))
    out.append(text(0, 48, "力量", 28, WHITE, OUT, 6))
    out.append(text(-TUBE_W / 2 - 52, -TUBE_H + 20, "完美", 22, RED, WHITE, 5))
    return "".join(out)


def gauge_fill():
    """The bar, its bottom at the origin, full height: scaled in y by the clip."""
    x0 = -TUBE_W / 2 + 5
    return (rect(x0, -TUBE_H + 5, TUBE_W - 10, TUBE_H - 5, 6, "#ff6a3d", None, 0) +
            rect(x0 + 4, -TUBE_H + 10, 8, TUBE_H - 16, 4, "#ffb08a", None, 0))


def gauge_pointer():
    return path("M0 0 L-22 -13 L-22 13 Z", RED, OUT, 3)


# ---------------------------------------------------------------- the beach
def palm(x, y, s=1.0, lean=1):
    trunk = path(f"M{x - 12 * s} {y} C{x - 10 * s} {y - 120 * s} {x + lean * 20 * s} {y - 220 * s} {x + lean * 50 * s} {y - 300 * s} "
                 f"L{x + lean * 66 * s} {y - 296 * s} C{x + lean * 40 * s} {y - 210 * s} {x + 14 * s} {y - 120 * s} {x + 14 * s} {y} Z",
                 "#c08a52", OUT, 4)
    rings = "".join(path(f"M{x - 10 * s + lean * i * 6 * s} {y - i * 34 * s} q12 -6 24 0", None, "#8a5a34", 3) for i in range(1, 8))
    tx, ty = x + lean * 58 * s, y - 300 * s
    leaves = ""
    for a in (-160, -120, -70, -30, 10, 200):
        r = math.radians(a)
        ex, ey = tx + math.cos(r) * 120 * s, ty + math.sin(r) * 60 * s + 30 * s
        mx, my = tx + math.cos(r) * 60 * s, ty + math.sin(r) * 30 * s - 30 * s
        leaves += path(f"M{f(tx)} {f(ty)} Q{f(mx)} {f(my - 20 * s)} {f(ex)} {f(ey)} Q{f(mx)} {f(my + 16 * s)} {f(tx)} {f(ty)} Z",
                       "#4fae5a", OUT, 4)
    nuts = circle(tx - 8 * s, ty + 10 * s, 10 * s, "#8a5a34", OUT, 3) + circle(tx + 10 * s, ty + 12 * s, 10 * s, "#8a5a34", OUT, 3)
    return trunk + rings + leaves + nuts


def umbrella(x, y, s=1.0):
    """A striped beach umbrella planted at (x, y)."""
    cx, cy = x + 8 * s, y - 200 * s
    out = [line(x, y, cx, cy, OUT, 11 * s), line(x, y, cx, cy, "#fff6e3", 6 * s)]
    w, h = 140 * s, 70 * s
    out.append(path(f"M{f(cx - w)} {f(cy + 20 * s)} Q{f(cx)} {f(cy - 2 * h)} {f(cx + w)} {f(cy + 20 * s)} Z", WHITE, OUT, 4))
    for i in range(0, 6, 2):
        x0, x1 = cx - w + i * w / 3, cx - w + (i + 1) * w / 3
        out.append(path(f"M{f(cx)} {f(cy - h + 6 * s)} L{f(x0)} {f(cy + 20 * s)} Q{f((x0 + x1) / 2)} {f(cy + 8 * s)} {f(x1)} {f(cy + 20 * s)} Z",
                        RED, OUT, 3))
    scallop = " ".join(f"Q{f(cx - w + (i + 0.5) * w / 3)} {f(cy + 36 * s)} {f(cx - w + (i + 1) * w / 3)} {f(cy + 20 * s)}" for i in range(6))
    out.append(path(f"M{f(cx - w)} {f(cy + 20 * s)} {scallop}", None, OUT, 4))
    out.append(circle(cx, cy - h + 4 * s, 7 * s, YELLOW, OUT, 3))
    return "".join(out)


def banner():
    """The contest's banner over the beach, strung between two poles."""
    out = [rect(22, 20, 10, 420, 4, "#b07848", OUT, 3), rect(573, 20, 10, 420, 4, "#b07848", OUT, 3)]
    out.append(path("M27 40 Q302 74 578 40 L578 98 Q302 132 27 98 Z", "#ff5d6c", OUT, 4))
    out.append(path("M27 44 Q302 78 578 44", None, "#ffd24a", 4))
    out.append(text(302, 104, "夏日砸西瓜大赛", 40, WHITE, OUT, 7))
    for i in range(9):
        x = 60 + i * 60
        out.append(path(f"M{x - 8} {42 + 0.1 * (x - 302) ** 2 / 302} l16 0 l-8 14 Z", ("#ffd24a", "#4aa8ff", "#7ed56f")[i % 3], OUT, 2))
    return "".join(out)


def beach(defs):
    W = BG_R - BG_L
    ox = -BG_L  # scene x 0 within the picture
    defs.append(svg.lingrad("wmSky", [(0, "#6cc4ff"), (1, "#dff5ff")]))
    defs.append(svg.lingrad("wmSea", [(0, SEA_D), (1, SEA)]))
    out = [f'<rect x="0" y="0" width="{W}" height="{BG_H}" fill="url(#wmSky)"/>']
    # the sun and clouds
    sx, sy, r = ox + 150, 150, 46
    for i in range(12):
        a = math.radians(i * 30)
        out.append(line(sx + math.cos(a) * r * 1.25, sy + math.sin(a) * r * 1.25, sx + math.cos(a) * r * 1.7, sy + math.sin(a) * r * 1.7,
                        "#ffb84a", 6))
    out.append(circle(sx, sy, r, "#ffd93b", OUT, 4))
    out.append(path(f"M{sx - 18} {sy - 4} q6 -8 12 0 M{sx + 6} {sy - 4} q6 -8 12 0", None, OUT, 3.5) +
               path(f"M{sx - 14} {sy + 14} q14 12 28 0", None, OUT, 3.5))
    for cx, cy, s in ((ox - 520, 110, 36), (ox - 230, 190, 26), (ox + 420, 200, 24), (ox + 860, 120, 38), (ox + 1160, 210, 28)):
        out.append(cloud(cx, cy, s))
    # the sea, an island and a sailing boat
    out.append(f'<rect x="0" y="{SEA_Y}" width="{W}" height="{SAND_Y - SEA_Y + 20}" fill="url(#wmSea)"/>')
    out.append(line(0, SEA_Y, W, SEA_Y, OUT, 4))
    out.append(path(f"M{ox + 700} {SEA_Y} Q{ox + 780} {SEA_Y - 60} {ox + 880} {SEA_Y} Z", "#7ed56f", OUT, 3))
    bx, by = ox - 330, SEA_Y + 40
    out.append(path(f"M{bx - 40} {by} L{bx + 40} {by} L{bx + 28} {by + 16} L{bx - 28} {by + 16} Z", WHITE, OUT, 3) +
               path(f"M{bx} {by - 4} L{bx} {by - 70} L{bx + 36} {by - 8} Z", "#ffd24a", OUT, 3))
    rnd = random.Random(18)
    for _ in range(26):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(SEA_Y + 20, SAND_Y - 10)
        out.append(path(f"M{f(x)} {f(y)} q10 -7 20 0 q10 7 20 0", None, "#bfeeff", 3))
    # the sand with a foamy edge
    edge = " ".join(f"Q{f(x + 30)} {f(SAND_Y - 14)} {f(x + 60)} {f(SAND_Y)}" for x in range(0, W + 60, 60))
    out.append(path(f"M0 {SAND_Y + 6} L0 {SAND_Y} {edge} L{W + 60} {BG_H} L0 {BG_H} Z", WHITE, OUT, 4))
    out.append(path(f"M0 {SAND_Y + 16} {edge.replace(str(SAND_Y), str(SAND_Y + 14))} L{W + 60} {BG_H} L0 {BG_H} Z", SAND, OUT, 4))
    for _ in range(70):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(SAND_Y + 40, BG_H - 10)
        out.append(ellipse(x, y, rnd.uniform(3, 6), rnd.uniform(1.5, 3), SAND_D, None, 0))
    # things on the beach, kept off the scene's middle
    out.append(palm(ox - 520, 600, 1.2, 1) + palm(ox - 300, 520, 0.9, -1) + palm(ox + 870, 560, 1.1, -1) + palm(ox + 1120, 640, 1.3, 1))
    out.append(umbrella(ox - 150, 600, 1.0) + umbrella(ox + 720, 620, 1.05))
    out.append(castle(ox - 420, 740) + castle(ox + 990, 760))
    out.append(ball_toy(ox - 90, 730) + bucket(ox + 760, 730) + starfish(ox + 620, 770) + starfish(ox - 40, 780) +
               starfish(ox + 30, 610) + shell(ox + 560, 760) + shell(ox + 330, 780))
    out.append(g(banner(), transform=f"translate({ox} 0)"))
    return "".join(out)


def castle(x, y):
    return (rect(x - 50, y - 60, 100, 60, 4, SAND_D, OUT, 3.5) + rect(x - 60, y - 96, 34, 40, 3, SAND_D, OUT, 3.5) +
            rect(x + 26, y - 96, 34, 40, 3, SAND_D, OUT, 3.5) + path(f"M{x - 14} {y} l0 -26 q14 -16 28 0 l0 26 Z", "#c8924a", OUT, 3) +
            line(x + 43, y - 96, x + 43, y - 130, OUT, 3) + path(f"M{x + 43} {y - 130} l24 8 l-24 8 Z", RED, OUT, 2.5))


def ball_toy(x, y):
    return (circle(x, y - 26, 26, WHITE, OUT, 3.5) + path(f"M{x} {y - 52} Q{x - 22} {y - 26} {x} {y}", RED, OUT, 3) +
            path(f"M{x} {y - 52} Q{x + 22} {y - 26} {x} {y}", "#4aa8ff", OUT, 3))


def bucket(x, y):
    return (path(f"M{x - 26} {y - 50} L{x + 26} {y - 50} L{x + 20} {y} L{x - 20} {y} Z", "#ffd24a", OUT, 3.5) +
            path(f"M{x - 26} {y - 50} Q{x} {y - 86} {x + 26} {y - 50}", None, OUT, 3) +
            line(x + 30, y - 60, x + 60, y - 4, "#ff5d6c", 6))


def starfish(x, y):
    return star(x, y, 16, "#ff9f6b", OUT, 2.5, 5, 0.45)


def shell(x, y):
    return (path(f"M{x - 14} {y} Q{x} {y - 28} {x + 14} {y} Z", "#ffd0e0", OUT, 2.5) +
            line(x, y, x, y - 18, OUT, 1.5) + line(x - 6, y, x - 4, y - 14, OUT, 1.5) + line(x + 6, y, x + 4, y - 14, OUT, 1.5))


# ---------------------------------------------------------------- clips
def kit(name):
    return child(f"img_{name}")


def k(frame, img=None, **kw):
    key = {"frame": frame}
    if img is not None:
        key["child"] = kit(img)
    key.update(kw)
    return key


def hold(start, img, **kw):
    return k(start, img, x=kw.pop("x", 0), y=kw.pop("y", 0), scaleX=kw.pop("scaleX", 1), scaleY=kw.pop("scaleY", 1),
             rotation=kw.pop("rotation", 0), alpha=kw.pop("alpha", 1), **kw)


# tumbo's labels and segments (frames from 0)
T = {"daiji": 0, "pickup": 40, "hitself": 41, "jiao": 42, "da": 60, "hit": 61, "hitground": 140, "tuo": 310, "hit2": 360,
     "happy": 400}
T_END = 440
BOOM_F = 64          # frame 65 counted from 1
GONE_F = 114         # frame 115
SPLIT_F = 289        # frame 290

MX, MY = MELON[0] - HERO[0] - MOVE, MELON[1] - HERO[1]  # the melon's middle bottom from the moved hero


def tumbo_clip():
    body = [hold(0, "ready1"), hold(20, "ready2"),
            hold(T["pickup"], "pickup"), hold(T["hitself"], "hitself")]
    for i, fr in enumerate(range(T["jiao"], T["da"], 6)):
        body.append(hold(fr, "cry1" if i % 2 == 0 else "cry2"))
    body += [hold(T["da"], "da"),
             # the blow on the melon
             hold(61, "da", rotation=0), hold(62, "swing0"), hold(63, "swing"),
             hold(BOOM_F + 6, "sooty1")]
    for i, fr in enumerate(range(BOOM_F + 18, T["hitground"], 10)):
        body.append(hold(fr, "sooty2" if i % 2 == 0 else "sooty1"))
    # the blow on the ground
    hg = T["hitground"]
    body += [hold(hg, "windup", tween="easeInOutSine"), k(hg + 10, y=6, tween="easeInOutSine"), k(hg + 19, y=0),
             hold(hg + 20, "leap", tween="easeOutCubic"), k(hg + 34, y=-90, tween="easeInCubic"), k(hg + 40, y=0),
             hold(hg + 41, "slam")]
    fr = hg + 60
    body.append(hold(fr, "stuck"))
    for i, f2 in enumerate(range(hg + 100, SPLIT_F, 4)):
        body.append(k(f2, x=(2 if i % 2 == 0 else -2)))
    for i, f2 in enumerate(range(SPLIT_F, T["tuo"], 3)):
        body.append(k(f2, x=(7 if i % 2 == 0 else -7), y=(-4 if i % 3 == 0 else 2)))
    # trousers off, the stream, then the win's blow
    tu = T["tuo"]
    body += [hold(tu, "tuo1"), hold(tu + 16, "tuo2"), hold(tu + 30, "pee"),
             hold(T["hit2"], "pickup"), hold(T["hit2"] + 5, "swing0h"), hold(T["hit2"] + 7, "swingh"),
             hold(T["happy"], "cheer1"), hold(T["happy"] + 10, "cheer2"), hold(T["happy"] + 20, "cheer1"),
             hold(T["happy"] + 30, "cheer2"), k(T_END - 1)]
    # The trunks that drop (over the bare hero from "tuo" on).
    pants = [k(0, empty=True),
             k(tu, "trunksUp", x=0, y=0, scaleX=S, scaleY=S, tween="easeInCubic"), k(tu + 14, y=0, tween="easeInCubic"),
             k(tu + 24, y=round(56 * S, 1), scaleY=round(S * 0.5, 3)),
             k(tu + 25, "trunksDown", x=0, y=0, scaleX=S, scaleY=S), k(T["hit2"] - 1), k(T["hit2"], empty=True)]
    # Effects: the blast, its smoke and the melon's pieces; dust, cracks and the planet.
    fx = [k(0, empty=True),
          k(BOOM_F, "boom0", x=MX, y=MY - 72, scale=0.5, rotation=0, alpha=1, tween="easeOutBack"),
          k(BOOM_F + 10, "boom1", x=MX, y=MY - 72, scale=1.05), k(BOOM_F + 22, "boom0", x=MX, y=MY - 72, scale=1.1, tween="easeInSine"),
          k(BOOM_F + 34, "smoke0", x=MX, y=MY - 72, scale=1.0, alpha=1, tween="easeInSine"),
          k(BOOM_F + 50, "smoke1", x=MX, y=MY - 72, scale=1.1, tween="easeInSine"),
          k(GONE_F + 2, "smoke1", x=MX, y=MY - 72, scale=1.2, alpha=0.9, tween="easeInSine"), k(T["hitground"] - 2, scale=1.4, alpha=0),
          k(T["hitground"], empty=True),
          k(hg + 41, "dust", x=CRACK_AT[0] * S, y=0, scale=0.6, alpha=1, tween="easeOutSine"), k(hg + 56, scale=1.3, alpha=0),
          k(hg + 57, empty=True),
          k(T["hit2"] + 7, "pow", x=MX + MOVE - 10, y=MY - 150, scale=0.5, rotation=0, alpha=1, tween="easeOutBack"),
          k(T["hit2"] + 14, scale=1.1), k(T["hit2"] + 30, scale=1.1, alpha=1, tween="easeInSine"), k(T["hit2"] + 39, scale=1.2, alpha=0),
          k(T["happy"], empty=True)]
    cracks = [k(0, empty=True),
              k(hg + 41, "crack0", x=0, y=0, scale=S), k(hg + 80, "crack1", x=0, y=0, scale=S), k(hg + 120, "crack2", x=0, y=0, scale=S),
              k(SPLIT_F, "crack3", x=0, y=0, scale=S), k(T["tuo"], empty=True)]
    planet = [k(0, empty=True),
              k(SPLIT_F + 6, "globe", x=302 - HERO[0], y=236 - HERO[1], scale=0.3, rotation=0, tween="easeOutBack"),
              k(SPLIT_F + 16, scale=1.0), k(T["tuo"] - 1), k(T["tuo"], empty=True)]
    layers = [{"name": "cracks", "keys": cracks}, {"name": "body", "keys": body}, {"name": "pants", "keys": pants},
              {"name": "fx", "keys": fx}, {"name": "planet", "keys": planet}]
    rnd = random.Random(5)
    for i in range(8):
        a = math.radians(-160 + i * 24 + rnd.uniform(-8, 8))
        dist = rnd.uniform(260, 420)
        layers.append({"name": f"shard{i}", "keys": [
            k(0, empty=True),
            k(BOOM_F + 2, f"shard{i % 2}", x=MX, y=MY - 72, scale=1.2, rotation=0, alpha=1, tween="easeOutCubic"),
            k(BOOM_F + 30, x=round(MX + math.cos(a) * dist, 1), y=round(MY - 72 + math.sin(a) * dist * 0.8, 1),
              rotation=rnd.choice((-1, 1)) * 400, alpha=0.9),
            k(BOOM_F + 31, empty=True)]})
    return {"labels": T, "frameCount": T_END, "layers": layers}


def melon_clip():
    """daiji 0-29 (the fuse burns), beshe 30-119 (the stream puts it out), pikai 120 (split open)."""
    fuse = [hold(0, "spark0", x=FUSE_TIP[0], y=FUSE_TIP[1]), hold(5, "spark1", x=FUSE_TIP[0], y=FUSE_TIP[1]),
            hold(10, "spark2", x=FUSE_TIP[0], y=FUSE_TIP[1]), hold(15, "spark0", x=FUSE_TIP[0], y=FUSE_TIP[1], rotation=20),
            hold(20, "spark1", x=FUSE_TIP[0], y=FUSE_TIP[1]), hold(25, "spark2", x=FUSE_TIP[0], y=FUSE_TIP[1], rotation=-15)]
    for i, fr in enumerate(range(30, 70, 5)):
        fuse.append(hold(fr, f"spark{i % 3}", x=FUSE_TIP[0], y=FUSE_TIP[1], scaleX=1 - i * 0.1, scaleY=1 - i * 0.1))
    fuse += [hold(70, "steam", x=FUSE_TIP[0], y=FUSE_TIP[1] - 10, scaleX=0.5, scaleY=0.5, tween="easeOutSine"),
             k(100, y=FUSE_TIP[1] - 60, scaleX=1.1, scaleY=1.1, alpha=0.8), k(119, y=FUSE_TIP[1] - 80, alpha=0),
             k(120, empty=True)]
    body = [hold(0, "melonLit"), hold(70, "melonOut"), hold(120, "melonOpen")]
    pee = [k(0, empty=True)]
    for i, fr in enumerate(range(30, 38, 2)):
        pee.append(hold(fr, f"stream{i}"))
    pee += [hold(38, "stream4"), hold(46, "stream5"), hold(54, "stream4"), hold(62, "stream5"), hold(70, "stream4"),
            hold(78, "stream5"), hold(86, "stream3"), hold(90, "stream1"), k(94, empty=True)]
    return {"labels": {"daiji": 0, "beshe": 30, "pikai": 120}, "frameCount": 121,
            "layers": [{"name": "body", "keys": body}, {"name": "pee", "keys": pee}, {"name": "fuse", "keys": fuse}]}


def girl_clip():
    m = dict(scaleX=SG, scaleY=SG)
    body = [hold(0, "gdClasp", tween="easeInOutSine", **m), k(30, scaleY=SG * 1.025, tween="easeInOutSine"),
            k(59, scaleY=SG), hold(60, "gdHan", **m)]
    return {"labels": {"daiji": 0, "han": 60}, "frameCount": 61, "layers": [{"name": "body", "keys": body}]}


def sister_clip():
    m = dict(scaleX=-SG, scaleY=SG)
    body = [hold(0, "siFist1", **m), hold(15, "siFist2", **m), hold(30, "siFist1", **m), hold(45, "siFist2", **m),
            hold(60, "siZhe", **m), hold(61, "siHan", **m)]
    # Her cheer, not mirrored with her.
    shout = [k(0, "cheer", x=-6, y=-250, tween="easeInOutSine"), k(15, y=-260, tween="easeInOutSine"), k(30, y=-250, tween="easeInOutSine"),
             k(45, y=-260, tween="easeInOutSine"), k(59, y=-250), k(60, empty=True)]
    return {"labels": {"daiji": 0, "zhe": 60, "han": 61}, "frameCount": 62,
            "layers": [{"name": "body", "keys": body}, {"name": "cheer", "keys": shout}]}


def energy_clip():
    """121 frames: empty at 0, full at 60, empty again at 120."""
    fill = [k(0, "gaugeFill", x=0, y=0, scaleY=0.03, tween="linear"), k(60, scaleY=1.0, tween="linear"), k(120, scaleY=0.03)]
    ptr = [k(0, "gaugePointer", x=-TUBE_W / 2 - 4, y=-4, tween="linear"), k(60, y=-TUBE_H + 4, tween="linear"), k(120, y=-4)]
    return {"labels": {"daiji": 0}, "frameCount": 121,
            "layers": [{"name": "tube", "keys": [k(0, "gaugeTube")]}, {"name": "fill", "keys": fill},
                       {"name": "glass", "keys": [k(0, "gaugeGlass")]}, {"name": "pointer", "keys": ptr}]}


def bg_clip():
    def layer(name, sym, x, y, **kw):
        return {"name": name, "child": child(sym, x, y, name=name, **kw), "keys": [{"frame": 0}]}
    return {"frameCount": 1, "layers": [
        {"name": "beach", "child": {"texture": "tex_beach", "x": BG_L, "y": 0, "name": "beach"}, "keys": [{"frame": 0}]},
        layer("girl", "mc_girl", *GIRL),
        layer("sister", "mc_sister", *SISTER),
        layer("energy", "mc_energy", *ENERGY),
        layer("melon", "mc_melon", *MELON),
        layer("tumbo", "mc_tumbo", *HERO),
        layer("kuzi", "img_kuzi", *HERO, scale=S),
    ]}


# ---------------------------------------------------------------- the pieces
def hero_pics():
    """Every picture of the hero's clip: name -> markup at his feet, drawn at his scale."""
    pk = P["pickup"]
    pics = {
        "ready1": hero("ready1", (mid(P["ready1"]), -76)),
        "ready2": hero("ready2", (mid(P["ready2"]), -70)),
        "pickup": hero("pickup", (mid(pk), 252)),
        "hitself": hero("hitself", ((49, -248), 186)),
        "cry1": hero("cry1", None, bat_on_ground=True),
        "cry2": hero("cry2", None, bat_on_ground=True),
        "da": hero("da", (mid(P["da"]), -96)),
        "swing0": hero("swing", (mid(P["swing"]), -40)),
        "swing": hero("swing", (mid(P["swing"]), 8)),
        "sooty1": hero("sooty1", ((30, -80), -70, True), over_trunks=False, who="sooty"),
        "sooty2": hero("sooty2", ((30, -78), -64, True), over_trunks=False, who="sooty"),
        "windup": hero("windup", (mid(P["windup"]), 160)),
        "leap": hero("leap", (mid(P["leap"]), 232)),
        "slam": hero("slam", (mid(P["slam"]), 30, False, 66)),
        "stuck": hero("stuck", (mid(P["stuck"]), 30, False, 66)),
        "tuo1": hero("tuo1", None, over_trunks=False, bat_on_ground=True),
        "tuo2": hero("tuo2", None, over_trunks=False, bat_on_ground=True, extra=mosaic()),
        "pee": hero("pee", None, over_trunks=False, bat_on_ground=True, extra=mosaic()),
        "swing0h": hero("swing", (mid(P["swing"]), -40)),
        "swingh": hero("swing", (mid(P["swing"]), 14)),
        "cheer1": hero("cheer1", (hand(P["cheer1"], "rh"), -80)),
        "cheer2": hero("cheer2", (hand(P["cheer2"], "rh"), -70)),
    }
    return {name: g(m, transform=f"scale({f(S / chars.CAST['hero']['scale'])})") for name, m in pics.items()}


HERO_BOX = (-200, -460, 320, 30)


def girl_fig(who, pose):
    """A girl; hands raised to her face are drawn over it."""
    fig = chars.char(who, pose)
    if pose not in ("zhe", "han"):
        return fig
    p = P[pose]
    s = chars.CAST[who]["scale"]
    r = 15 if pose == "zhe" else 11
    hands = "".join(ellipse(x, y, r, r * 1.15, SKIN, OUT, 3.5) +
                    "".join(line(x + dx, y - r * 0.9, x + dx, y - r * 0.3, OUT, 2) for dx in (-r * 0.35, r * 0.35))
                    for x, y in (p["lh"], p["rh"]))
    return fig + g(hands, transform=f"scale({f(s)})")


def build():
    sh = Sheet("scene.svg", width=2800)
    defs = []
    bg = beach(defs)
    sh.defs.extend(defs)
    sh.texture("tex_beach", bg, BG_R - BG_L, BG_H, resolution=2 / 3)

    for name, m in hero_pics().items():
        sh.image(f"img_{name}", m, HERO_BOX)
    sh.image("img_trunksUp", trunks("tuo1"), (-50, -110, 50, -30))
    sh.image("img_trunksDown", trunks_down(), (-52, -32, 52, 16))
    sh.image("img_kuzi", trunks("ready1"), (-42, -102, 42, -30))

    for name, pose in (("gdClasp", "clasp"), ("gdHan", "han")):
        sh.image(f"img_{name}", girl_fig("goddess", pose), (-120, -320, 120, 24))
    for name, pose in (("siFist1", "fist1"), ("siFist2", "fist2"), ("siZhe", "zhe"), ("siHan", "han")):
        sh.image(f"img_{name}", girl_fig("sister", pose), (-200, -320, 120, 24))

    sh.image("img_cheer", text(0, 0, "加油！", 30, "#ff4f7b", WHITE, 6), (-56, -32, 56, 10))
    sh.image("img_melonLit", melon_body(True, True), (-124, -200, 124, 16))
    sh.image("img_melonOut", melon_body(True, False), (-124, -200, 124, 16))
    sh.image("img_melonOpen", melon_open(), (-134, -214, 134, 16))
    for i in range(3):
        sh.image(f"img_spark{i}", spark(i), (-40, -40, 40, 40))
    for i, t in enumerate((0.25, 0.5, 0.75, 0.9, 1.0)):
        sh.image(f"img_stream{i}", stream(t), (-220, -330, 60, 10))
    sh.image("img_stream5", g(stream(1.0), transform="translate(0 -4)"), (-220, -330, 60, 10))
    sh.image("img_steam", steam(), (-40, -60, 110, 30))

    for i in range(2):
        sh.image(f"img_boom{i}", boom(i), (-212, -212, 212, 212))
        sh.image(f"img_smoke{i}", smoke(i), (-200, -170, 200, 140))
        sh.image(f"img_shard{i}", shard(i), (-30, -26, 30, 20))
    sh.image("img_pow", pow_mark(), (-70, -70, 70, 70))
    sh.image("img_dust", dust(), (-110, -70, 110, 20))
    for i in range(4):
        sh.image(f"img_crack{i}", crack(i), (-1050, -150, 1250, 130))
    sh.image("img_globe", globe(), (-120, -90, 120, 130))

    sh.image("img_gaugeTube", gauge_tube(), (-110, -TUBE_H - 64, 40, 60))
    sh.image("img_gaugeFill", gauge_fill(), (-TUBE_W / 2, -TUBE_H, TUBE_W / 2, 0))
    sh.image("img_gaugeGlass", rect(-TUBE_W / 2 + 26, -TUBE_H + 10, 6, TUBE_H - 20, 3, WHITE, None, 0, 'opacity="0.6"'),
             (-TUBE_W / 2, -TUBE_H, TUBE_W / 2, 0))
    sh.image("img_gaugePointer", gauge_pointer(), (-26, -16, 4, 16))
    # The gauge's fill scales from its bottom: keep its box exact.
    ax, ay = sh.symbols["img_gaugeFill"]["anchor"]
    sh.symbols["img_gaugeFill"]["bounds"] = [ax - TUBE_W / 2, ay - TUBE_H, TUBE_W, TUBE_H]

    symbols = dict(sh.symbols)
    symbols.update({"mc_tumbo": tumbo_clip(), "mc_melon": melon_clip(), "mc_girl": girl_clip(), "mc_sister": sister_clip(),
                    "mc_energy": energy_clip(), "mc_bg": bg_clip()})
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})
    return sh


# ---------------------------------------------------------------- the walkthrough page
def at(markup, x, y, sx=1.0, sy=None):
    sy = sx if sy is None else sy
    return g(markup, transform=f"translate({f(x)} {f(y)}) scale({f(sx)} {f(sy)})")


def mini(state):
    """The scene at one beat, for the page: start, tap, pee, win, self, boom or ground."""
    out = ['<use href="#wmBeach"/>']
    pics = PICS
    girl = {"self": "han", "boom": "han", "ground": "han"}.get(state, "clasp")
    if state not in ("pee", "win"):
        out.append(at(girl_fig("goddess", girl), *GIRL, SG))
    sister = {"pee": "zhe", "win": "zhe", "self": "han", "boom": "han", "ground": "han", "tap": "fist1"}.get(state, "fist1")
    out.append(at(girl_fig("sister", sister), *SISTER, -SG, SG))
    out.append(at(gauge_tube(), *ENERGY) + at(gauge_fill(), *ENERGY, 1, 0.5 if state != "ground" else 1.0) +
               at(gauge_pointer(), ENERGY[0] - TUBE_W / 2 - 4, ENERGY[1] - TUBE_H * (0.5 if state != "ground" else 1.0)))
    if state == "boom":
        out.append(at(boom(0), MELON[0], MELON[1] - 72, 0.9))
    else:
        melon = {"pee": melon_body(True, False), "win": melon_open()}.get(state, melon_body(True, True))
        out.append(at(melon, *MELON))
        if state in ("start", "tap", "self", "ground"):
            out.append(at(spark(0), MELON[0] + FUSE_TIP[0], MELON[1] + FUSE_TIP[1]))
        if state == "pee":
            out.append(at(stream(1.0), *MELON) + at(steam(), MELON[0] + FUSE_TIP[0], MELON[1] + FUSE_TIP[1] - 20, 0.8))
    hero_at = HERO
    body = {"start": "ready1", "tap": "ready1", "pee": "pee", "win": "cheer1", "self": "hitself", "boom": "sooty1",
            "ground": "stuck"}[state]
    if state == "boom":
        hero_at = (HERO[0] + MOVE, HERO[1])
    if state == "ground":
        out.append(at(crack(3), *HERO, S))
        out.append(at(globe(), 302, 190, 0.8))
    out.append(at(pics[body], *hero_at))
    if state == "pee":
        out.append(at(trunks_down(), *HERO, S))
    if state == "tap":
        tx, ty = HERO[0], HERO[1] - 70 * S
        out.append(circle(tx, ty, 46, "none", RED, 6, 'stroke-dasharray="12 8"') +
                   g(path("M0 0 L-10 40 L2 34 L10 56 L20 52 L12 30 L26 28 Z", WHITE, OUT, 3), transform=f"translate({tx + 14} {ty + 6}) scale(1.3)"))
    return "".join(out)


def picture(state, label):
    return (f'<svg viewBox="0 0 605 795" role="img" aria-label="{label}">'
            f'<defs><clipPath id="c_{state}"><rect x="0" y="0" width="605" height="795"/></clipPath></defs>'
            f'<g clip-path="url(#c_{state})">{mini(state)}</g></svg>')


PAGE_STYLE = raiders.STYLE + """  .three { display: flex; gap: 8px; }
  .three > div { flex: 1; font-size: 15px; }
"""


def page():
    body = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第18关 砸西瓜 · 攻略</title>
<style>{PAGE_STYLE}</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 18 关</div>
    <h1>砸西瓜</h1>
    <p class="task">任务：为大家砸开西瓜</p>
  </header>

  <div class="card">
    <h2><span>1</span>别信那根力量条</h2>
    <p>沙滩上的大西瓜插着一根<b>正在燃烧的引线</b>，右边的力量条上上下下，好像在等你挑个好时机。
      其实这是个陷阱：不管力量条停在哪里，一棒子下去都没有好下场。</p>
    {picture("start", "沙滩全景：拿着球棒的主角、插着燃烧引线的大西瓜、两个围观的女孩和力量条")}
  </div>

  <div class="card">
    <h2><span>2</span>先把引线浇灭</h2>
    <p>要灭火得先找到水。水在哪？就在主角身上！点一下主角的<b>泳裤</b>。</p>
    <div class="pair">
      <div>{picture("tap", "点主角的泳裤")}</div>
      <div>{picture("pee", "主角脱下泳裤，一泡尿浇灭了引线，女孩们赶紧捂眼")}</div>
    </div>
    <div class="tip">主角大喊一声脱下泳裤，一泡尿精准浇灭引线（女神看不下去先走了）。引线一灭，他抡起球棒一棒砸开西瓜！</div>
    {picture("win", "西瓜被砸成两半，主角开心地欢呼")}
  </div>

  <div class="card">
    <h2><span>3</span>在别处松手都会失败</h2>
    <p>点泳裤以外的任何地方，主角都会照着力量条当时的位置挥棒：</p>
    <div class="three">
      <div>{picture("self", "主角一棒砸在自己头上")}<b class="no">力量太小</b>：一棒敲在自己脑袋上，疼得哇哇大哭。</div>
      <div>{picture("boom", "西瓜被砸中后爆炸，主角被炸得一身黑")}<b class="no">力量中等</b>：砸中了还在燃烧的西瓜，轰的一声炸了。</div>
      <div>{picture("ground", "主角一棒把地面砸裂，连地球都裂开了")}<b class="no">力量刚刚好？</b>：用力过猛，地面裂开，整个地球都裂了。</div>
    </div>
  </div>

  <svg width="0" height="0" style="position:absolute;width:0;height:0;border:0" aria-hidden="true"><defs>{svg.lingrad("wmSky", [(0, "#6cc4ff"), (1, "#dff5ff")])}{svg.lingrad("wmSea", [(0, SEA_D), (1, SEA)])}
    <g id="wmBeach" transform="translate({BG_L} 0)">{beach([])}</g></defs></svg>
  <footer>还是过不去？在游戏里点“提示”按钮，三条提示会一步步告诉你答案。</footer>
</div>
</body>
</html>
"""
    with open(os.path.join(ROOT, "data", "Raiders", "18.html"), "w") as fh:
        fh.write(body)


PICS = {}

if __name__ == "__main__":
    PICS.update(hero_pics())
    build()
    page()
