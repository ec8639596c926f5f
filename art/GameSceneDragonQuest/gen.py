#!/usr/bin/env python3
"""art/GameSceneDragonQuest: the dragon's castle courtyard of the fourth level.

Writes scene.svg and bundle.json beside this file; the build packs them.
Run it after changing the drawing:  python3 art/GameSceneDragonQuest/gen.py

The scene is drawn in the level's scene coordinates: the action between x 0
and 605, the backdrop from -697.5 to 1302.5 so that its middle (302.5) is
the screen centre, the ground line at y 560. It reads as an old platform
game: a brick floor, a floating question box, the hero on the left, a
chubby dragon pacing in front of the caged goddess on the right, under the
castle wall. The code's numbers decide the layout:

- the hero's feet stand on y 560; his body (the hit box) is 104 units tall,
  so the dragon's fireballs (spat 82 left of and 77 above its feet, drawn
  above that point) fly just over his head and only hit him in a jump;
- the box hangs with its top at y 386 (60 wide, 45 tall, centred on x 200):
  clear of the standing hero, bumped in a 190-unit jump, and its top lies on
  a falling frame of that jump so he can land on it;
- the dragon starts at x 330 and reaches no further than 64 units left of
  its feet, so at its turn (286) it never meets the mushroom hidden in the
  box; it first rests at the right end 156 frames (2.6 s) after the start;
- the goddess's cage is 136 units wide, so an axe dropped on its middle
  meets the strip 60 to 85 units from its left edge.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import scenery  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, RED, YELLOW, ORANGE, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 star, burst, cloud)

# ---------------------------------------------------------------- layout
GROUND = 560
BG_L, BG_R = -697.5, 1302.5
HERO = (50, GROUND)
BOX = (200, 386)                 # top centre
BOX_W, BOX_H = 60, 45
MUSHROOM = (200, 424)            # bottom centre, hidden inside the box
DRAGON = (330, GROUND)
GIRL = (505, GROUND)
AXE = (112, GROUND)
CAGE_W, CAGE_H = 136, 150

HERO_S = 0.33                    # the kit's figures in scene units
GIRL_S = 0.36
HIT_TOP, HIT_BOTTOM = -98, 6     # the hero's hit box about his feet

BRICK = "#d9793f"
BRICK_D = "#b85a2a"
STONE = "#b8b3c9"
STONE_D = "#9792ad"
DRAGON_C = "#7ccf5a"
DRAGON_D = "#4fa83c"
BELLY = "#fff0a8"
WING = "#ff9f6b"


# ---------------------------------------------------------------- backdrop
def hills(out, rnd):
    for x, w, h, c in ((-640, 520, 220, "#8ee08a"), (-260, 420, 170, "#a6e89a"), (-60, 380, 240, "#7fd06f"),
                       (760, 480, 200, "#8ee08a"), (1060, 420, 250, "#7fd06f")):
        out.append(path(f"M{f(x)} {GROUND} C{f(x + w * 0.2)} {f(GROUND - h)} {f(x + w * 0.8)} {f(GROUND - h)} {f(x + w)} {GROUND} Z",
                        c, OUT, 3))
        cx = x + w / 2
        out.append(ellipse(cx - 14, GROUND - h * 0.62, 4, 8, OUT, None, 0) + ellipse(cx + 14, GROUND - h * 0.62, 4, 8, OUT, None, 0))


def smiling_cloud(cx, cy, s):
    return (cloud(cx, cy, s, WHITE, OUT, 3) + ellipse(cx - s * 0.35, cy - s * 0.1, 2.6, 4.5, OUT, None, 0) +
            ellipse(cx + s * 0.35, cy - s * 0.1, 2.6, 4.5, OUT, None, 0) +
            path(f"M{f(cx - s * 0.2)} {f(cy + s * 0.15)} q{f(s * 0.2)} {f(s * 0.18)} {f(s * 0.4)} 0", None, OUT, 2.5))


def castle_wall():
    """The castle's curtain wall behind the dragon and the goddess, with a gate and two towers."""
    x0, x1, top = 250, BG_R + 20, 300
    out = [rect(x0, top, x1 - x0, GROUND - top + 4, 0, STONE, OUT, 3.5)]
    for k, y in enumerate(range(top + 26, GROUND, 26)):
        out.append(line(x0, y, x1, y, STONE_D, 2))
        off = 0 if k % 2 else 28
        for x in range(int(x0 + off), int(x1), 56):
            out.append(line(x, y - 26, x, y, STONE_D, 2))
    for x in range(int(x0), int(x1), 44):       # battlements
        out.append(rect(x, top - 24, 26, 26, 2, STONE, OUT, 3))
    # towers
    for tx in (270, 760):
        out.append(rect(tx - 50, 170, 100, GROUND - 170, 4, "#c9c4d8", OUT, 3.5))
        for x in range(tx - 50, tx + 50, 25):
            out.append(rect(x, 148, 16, 24, 2, "#c9c4d8", OUT, 3))
        out.append(path(f"M{tx} 70 L{tx + 62} 150 L{tx - 62} 150 Z", "#e8605a", OUT, 3.5))
        out.append(line(tx, 70, tx, 30, OUT, 4) + path(f"M{tx} 30 L{tx + 34} 40 L{tx} 52 Z", "#ffd24a", OUT, 3))
        out.append(rect(tx - 12, 210, 24, 36, 12, "#3b2f4a", OUT, 3))
    # the gate behind the cage
    gx = GIRL[0]
    out.append(path(f"M{gx - 92} {GROUND} L{gx - 92} 420 Q{gx} 330 {gx + 92} 420 L{gx + 92} {GROUND} Z", "#3b2f4a", OUT, 4))
    for x in range(gx - 80, gx + 92, 24):
        out.append(line(x, 380 if abs(x - gx) < 50 else 420, x, GROUND, "#5b4f6a", 4))
    # torches either side of the gate
    for tx in (gx - 128, gx + 128):
        out.append(rect(tx - 5, 420, 10, 34, 2, "#7a5230", OUT, 2.5) +
                   path(f"M{tx} 386 C{tx - 16} 404 {tx - 10} 420 {tx} 420 C{tx + 10} 420 {tx + 16} 404 {tx} 386 Z", ORANGE, OUT, 2.5) +
                   path(f"M{tx} 400 C{tx - 6} 410 {tx - 4} 418 {tx} 418 C{tx + 4} 418 {tx + 6} 410 {tx} 400 Z", YELLOW, None, 0))
    # a wanted poster of the dragon on the wall
    px, py = 640, 400
    out.append(rect(px - 34, py - 44, 68, 84, 4, "#fff6e3", OUT, 3) + text(px, py - 24, "悬赏", 16, RED, OUT, 0) +
               g(dragon_body("normal"), transform=f"translate({px + 4} {py + 30}) scale(0.3)") +
               text(px, py + 34, "恶龙", 12, OUT, OUT, 0))
    return "".join(out)


def backdrop(defs):
    rnd = random.Random(4)
    out = []
    defs.append(svg.lingrad("dqSky", [(0, "#6fc3ff"), (1, "#d8f2ff")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="{GROUND + 20}" fill="url(#dqSky)"/>')
    out.append(scenery.sun(-430, 100, 44))
    for cx, cy, s in ((-600, 200, 26), (-200, 70, 34), (120, 150, 30), (440, 60, 26), (980, 120, 34), (1220, 220, 24)):
        out.append(smiling_cloud(cx, cy, s))
    hills(out, rnd)
    out.append(castle_wall())
    # bushes along the foot of the hills and the wall
    for x, s in ((-560, 1.0), (-330, 0.8), (-120, 1.1), (170, 0.7), (900, 0.9), (1180, 1.0)):
        out.append(circle(x - 26 * s, GROUND - 16 * s, 28 * s, "#5cc46a", OUT, 3) + circle(x + 22 * s, GROUND - 18 * s, 30 * s, "#4fb25f", OUT, 3) +
                   circle(x, GROUND - 36 * s, 30 * s, "#6fd07a", OUT, 3))
    # a sign on the hero's side
    sx = -40
    out.append(rect(sx - 4, GROUND - 70, 8, 70, 2, "#a0673f", OUT, 3) + rect(sx - 46, GROUND - 104, 92, 40, 6, "#e0a86a", OUT, 3) +
               text(sx, GROUND - 78, "前方有龙", 17, OUT, OUT, 0))
    # the stump the axe leans on
    ax = AXE[0] + 16
    out.append(rect(ax - 18, GROUND - 26, 36, 28, 4, "#a0673f", OUT, 3) + ellipse(ax, GROUND - 26, 18, 6, "#e3b27c", OUT, 3) +
               ellipse(ax, GROUND - 26, 8, 2.5, "#c98a52", None, 0))
    return "".join(out)


def ground():
    """The brick floor, drawn over the axe's layer: the dying hero drops behind it."""
    out = [rect(BG_L, GROUND, BG_R - BG_L, 795 - GROUND + 10, 0, BRICK, None, 0)]
    out.append(rect(BG_L - 4, GROUND - 2, BG_R - BG_L + 8, 14, 0, "#7ed56f", OUT, 3))
    out.append(rect(BG_L - 4, GROUND + 10, BG_R - BG_L + 8, 6, 0, "#4fae5a", None, 0))
    h = 38
    for k, y in enumerate(range(GROUND + 16, 800, h)):
        out.append(line(BG_L, y, BG_R, y, BRICK_D, 3))
        off = 0 if k % 2 else 38
        x = BG_L + off
        while x < BG_R:
            out.append(line(x, y, x, y + h, BRICK_D, 3))
            out.append(line(x + 6, y + 6, x + 30, y + 6, "#f0a070", 2.5))
            x += 76
    return "".join(out)


# ---------------------------------------------------------------- the hero's poses
chars.POSE["ouch"] = dict(lh=(-58, -232), rh=(60, -228), lf=(-18, 0), rf=(18, 0), face="die")
chars.POSE["swingUp"] = dict(lh=(4, -252), rh=(22, -248), lf=(-20, 0), rf=(24, 0), face="angry", tilt=-6)
chars.POSE["swingDown"] = dict(lh=(58, -118), rh=(66, -126), lf=(-26, 0), rf=(26, 0), face="angry", tilt=14)
chars.POSE["leap"] = dict(lh=(20, -240), rh=(36, -236), lf=(-34, -20), rf=(30, -34), face="angry", lift=10)


def figure(who, pose, s):
    return g(chars.char(who, pose), transform=f"scale({s})")


# ---------------------------------------------------------------- the dragon
def dragon_body(kind="normal", step=0):
    """Facing left, feet centre at (0, 0): x from -64 to 70, y from -128 to 0."""
    out = []
    # tail
    out.append(path("M36 -34 C58 -30 66 -22 60 -8 L68 -4 L62 -20 L70 -22 L58 -16 C62 -30 50 -44 34 -46 Z", DRAGON_D, OUT, 3))
    # far wing
    out.append(path("M18 -82 C30 -118 58 -124 64 -112 C54 -108 52 -98 56 -92 C46 -96 40 -88 42 -80 Z", "#e8825a", OUT, 3))
    # legs
    l1, l2 = (-18, 22) if step == 0 else (-10, 14)
    for lx in (l1, l2):
        out.append(rect(lx - 10, -26, 20, 24, 8, DRAGON_D, OUT, 3) + ellipse(lx - 3, -3, 14, 6, DRAGON_C, OUT, 3))
    # body and belly
    out.append(ellipse(8, -50, 42, 38, DRAGON_C, OUT, 3.5))
    out.append(ellipse(-6, -44, 24, 28, BELLY, OUT, 2.5))
    for y in (-60, -48, -36):
        out.append(path(f"M-26 {y} Q-6 {y + 5} 14 {y}", None, "#e2c860", 2))
    # back spikes
    for sx, sy in ((16, -88), (32, -80), (44, -66)):
        out.append(path(f"M{sx - 7} {sy + 4} L{sx + 2} {sy - 12} L{sx + 8} {sy + 6} Z", "#ffd24a", OUT, 2.5))
    # near wing
    out.append(path("M10 -76 C16 -110 44 -118 50 -106 C40 -102 40 -94 44 -88 C34 -92 28 -84 30 -76 Z", WING, OUT, 3))
    # arm
    out.append(limb(-20, -62, -34, -50, DRAGON_C, 9, 3) + circle(-36, -49, 5, DRAGON_C, OUT, 2.5))
    # neck and head
    hx, hy, tilt = -34, -104, 0
    if kind in ("spit", "roar"):
        tilt = 14
    head = []
    head.append(ellipse(0, 0, 25, 20, DRAGON_C, OUT, 3.5))                   # skull
    head.append(ellipse(-20, 6, 12, 10, DRAGON_C, OUT, 3))                   # snout
    head.append(circle(-26, 2, 1.8, OUT, None, 0))                            # nostril
    for hx2 in (6, 16):                                                       # horns
        head.append(path(f"M{hx2 - 5} -16 L{hx2 + 2} -22 L{hx2 + 5} -14 Z", "#fff6e3", OUT, 2.5))
    if kind == "hit":
        head.append(line(-10, -8, -2, 0, OUT, 3) + line(-10, 0, -2, -8, OUT, 3))
        head.append(path("M-28 12 Q-18 6 -8 12", None, OUT, 3))
    elif kind == "happy":
        head.append(path("M-12 -4 Q-6 -10 0 -4", None, OUT, 3.5))
        head.append(path("M-30 10 Q-18 20 -6 12", "#c2384a", OUT, 2.5))
        head.append(ellipse(6, 6, 6, 3.5, "#ff9fa8", None, 0, 'opacity="0.8"'))
    else:
        head.append(ellipse(-6, -5, 5, 6.5, WHITE, OUT, 2.5) + circle(-8, -5, 2.6, OUT, None, 0))
        head.append(path("M-12 -14 L0 -10", None, OUT, 3.5))              # a mean brow
        if kind in ("spit", "roar"):
            head.append(path("M-32 10 Q-20 22 -8 12 Q-20 14 -32 10 Z", "#c2384a", OUT, 2.5))
        else:
            head.append(path("M-30 12 Q-20 16 -10 12", None, OUT, 2.5))
            head.append(path("M-24 12 L-22 16 L-20 12 Z", WHITE, OUT, 1.5))
    out.append(limb(-6, -72, hx + 6, hy + 12, DRAGON_C, 16, 3.5))           # neck
    out.append(g(head, transform=f"translate({hx} {hy}) rotate({tilt})"))
    # its snout, raised or not, stays 64 units left of its feet
    return g(out, transform=f"translate({12 if tilt else 4} 0)")


def dragon_piece(which):
    """A chunk of the chopped dragon, registration at its middle."""
    full = dragon_body("hit")
    clips = {"head": (-64, -128, 44, 40), "front": (-42, -88, 40, 88), "back": (-2, -92, 40, 92), "tail": (38, -60, 34, 60)}
    x, y, w, h = clips[which]
    cx, cy = x + w / 2, y + h / 2
    cid = f"dqPiece_{which}"
    return (f'<clipPath id="{cid}"><rect x="{x}" y="{y}" width="{w}" height="{h}"/></clipPath>' +
            g(g(full, extra=f'clip-path="url(#{cid})"'), transform=f"translate({-cx} {-cy})"))


PIECES = {"head": (-42, -108), "front": (-22, -44), "back": (18, -46), "tail": (55, -30)}


def flame_column():
    """The grown dragon's fire, straight up from its mouth: registration at the mouth."""
    return (path("M-6 0 C-30 -40 -18 -90 -30 -150 C-10 -120 0 -160 6 -190 C14 -150 34 -130 30 -80 C40 -60 24 -20 10 0 Z", "#ff6b3d", OUT, 3) +
            path("M-2 -6 C-16 -40 -8 -80 -14 -120 C0 -100 6 -130 10 -150 C14 -110 24 -90 18 -60 C22 -40 12 -16 6 -6 Z", ORANGE, None, 0) +
            path("M0 -12 C-6 -40 -2 -64 -4 -90 C4 -74 10 -60 8 -40 C10 -28 6 -18 4 -12 Z", YELLOW, None, 0))


def fireball():
    """Spat 82 left of and 77 above the dragon's feet; the ball is drawn above that point."""
    return (path("M13 -48 C30 -50 44 -44 52 -37 C44 -30 30 -24 13 -26 Z", "#ff9f43", OUT, 2.5) +
            circle(13, -37, 13, "#ff5d3d", OUT, 3) + circle(11, -39, 7.5, YELLOW, None, 0) +
            circle(8, -42, 2.5, WHITE, None, 0))


def puff_cloud():
    return (circle(4, -37, 11, "#eef0f4", OUT, 2.5) + circle(20, -40, 9, "#eef0f4", OUT, 2.5) +
            circle(13, -28, 10, "#f7f8fb", OUT, 2.5))


# ---------------------------------------------------------------- small pieces
def question_box(used=False):
    w, h = BOX_W, BOX_H
    if used:
        out = [rect(-w / 2, 0, w, h, 5, "#a0673f", OUT, 3.5), rect(-w / 2 + 5, 5, w - 10, h - 10, 3, "#8a5532", None, 0)]
    else:
        out = [rect(-w / 2, 0, w, h, 5, "#ffc23a", OUT, 3.5), rect(-w / 2 + 4, 4, w - 8, 6, 3, "#ffe27a", None, 0),
               text(0, 35, "?", 34, WHITE, OUT, 5)]
    for dx, dy in ((-w / 2 + 7, 7), (w / 2 - 7, 7), (-w / 2 + 7, h - 7), (w / 2 - 7, h - 7)):
        out.append(circle(dx, dy, 2.5, OUT if used else "#c98a20", None, 0))
    return "".join(out)


def mushroom():
    """Bottom centre registration, 26 wide and 28 tall."""
    return (rect(-8, -14, 16, 14, 5, "#fff6e3", OUT, 2.5) + circle(-3, -8, 1.6, OUT, None, 0) + circle(3, -8, 1.6, OUT, None, 0) +
            path("M-13 -13 C-14 -30 14 -30 13 -13 Z", RED, OUT, 2.5) +
            circle(-6, -20, 3, WHITE, None, 0) + circle(5, -22, 3.5, WHITE, None, 0) + circle(0, -15, 2, WHITE, None, 0))


def axe():
    """Bottom centre registration: a woodcutter's axe leaning on the stump."""
    body = (limb(0, 0, 0, -50, "#b07848", 6, 3) +
            path("M-2 -50 C-22 -62 -26 -38 -22 -28 C-14 -34 -8 -38 -2 -36 Z", "#d8dde6", OUT, 3) +
            path("M-20 -33 C-22 -42 -20 -52 -14 -56", None, WHITE, 2.5) +
            rect(-4, -54, 8, 14, 2, "#7a7f8c", OUT, 2.5))
    return g(body, transform="rotate(16)")


def cage(kind="whole"):
    """The goddess's cage, bottom centre registration, 136 wide."""
    w, h = CAGE_W, CAGE_H
    out = []
    if kind in ("whole", "back"):
        out.append(ellipse(0, 0, w / 2, 8, "#7a7f8c", OUT, 3))
    if kind in ("whole", "front"):
        for i in range(7):
            x = -w / 2 + 8 + i * (w - 16) / 6
            top = -h + 26 + (abs(x) / (w / 2)) ** 2 * 18
            out.append(line(x, -4, x, top, OUT, 7) + line(x, -4, x, top, "#9aa3b2", 3.5))
        out.append(path(f"M{-w / 2 + 4} {-h + 40} Q0 {-h - 10} {w / 2 - 4} {-h + 40}", None, OUT, 8))
        out.append(path(f"M{-w / 2 + 4} {-h + 40} Q0 {-h - 10} {w / 2 - 4} {-h + 40}", None, "#9aa3b2", 4))
        out.append(rect(-w / 2, -12, w, 12, 4, "#7a7f8c", OUT, 3))
        out.append(circle(0, -h - 2, 7, "#7a7f8c", OUT, 3))
        out.append(rect(30, -40, 18, 16, 3, YELLOW, OUT, 2.5) + path("M34 -40 Q39 -52 44 -40", None, OUT, 2.5))
    return "".join(out)


def bar(k):
    """A loose cage bar flying off."""
    return line(0, -50, 0, 50, OUT, 7) + line(0, -50, 0, 50, "#9aa3b2", 3.5)


def slash():
    return (path("M-30 -26 Q0 -6 30 26", None, WHITE, 9) + path("M-30 -26 Q0 -6 30 26", None, "#ff5d6c", 3.5) +
            burst(0, 0, 16, YELLOW, 8, 0.5, OUT, 2.5))


def goddess_axe(pose):
    """The goddess with the axe in her hands, facing right (mirrored in the clip), feet at (0, 0)."""
    s = GIRL_S
    lh = chars.POSE[pose]["lh"]
    rh = chars.POSE[pose]["rh"]
    lift = chars.POSE[pose].get("lift", 0)
    hx, hy = (lh[0] + rh[0]) / 2 * s, ((lh[1] + rh[1]) / 2 - lift) * s
    rot = {"swingUp": -20, "swingDown": 100, "leap": -10, "happy": -30}[pose]
    held = g(g(axe(), transform="rotate(-16) translate(0 30)"), transform=f"translate({f(hx)} {f(hy)}) rotate({rot})")
    return figure("goddess", pose, s) + held


# ---------------------------------------------------------------- clips
def img(name, **kw):
    return child(f"img_{name}", **kw)


def man_clip():
    hit = [{"frame": 0, "child": img("hitbox"), "alpha": 0}, {"frame": 16}, {"frame": 17, "empty": True}]
    body = [{"frame": 0, "child": img("heroStand"), "y": 0},
            {"frame": 4, "child": img("heroWalk"), "y": -2},
            {"frame": 8, "child": img("heroStand"), "y": 0},
            {"frame": 12, "child": img("heroWalk"), "y": -2},
            {"frame": 16, "child": img("heroJump"), "y": 0},
            {"frame": 17, "child": img("heroOuch"), "y": 0, "tween": "easeOutSine"},
            {"frame": 18, "y": 0, "tween": "easeOutSine"},
            {"frame": 30, "y": -54, "tween": "easeInSine"},
            {"frame": 42, "y": 0, "tween": "easeInCubic"},
            {"frame": 74, "y": 320},
            {"frame": 75, "empty": True}]
    return {"labels": {"normal": 0, "jump": 16, "die": 17}, "frameCount": 126,
            "layers": [{"name": "hit", "keys": hit}, {"name": "body", "keys": body}]}


def monster_clip():
    """normal 0-23 (walk), fireball 24, hit 25, die 26-95, big 96-160, fire 161-184."""
    body = [{"frame": 0, "child": img("dragonWalk0"), "y": 0},
            {"frame": 6, "child": img("dragonWalk1"), "y": 2},
            {"frame": 12, "child": img("dragonWalk0"), "y": 0},
            {"frame": 18, "child": img("dragonWalk1"), "y": 2},
            {"frame": 24, "child": img("dragonSpit"), "y": 0},
            {"frame": 25, "child": img("dragonHit"), "x": 4, "rotation": 6},
            {"frame": 26, "empty": True},
            # grows about the tip of its snout, flickering between sizes, then stands proud
            {"frame": 96, "child": img("dragonHappy"), "x": 0, "y": 0, "rotation": 0, "scale": 1},
            {"frame": 104, "scale": 1.25},
            {"frame": 110, "scale": 1.0},
            {"frame": 116, "scale": 1.25},
            {"frame": 122, "scale": 1.1},
            {"frame": 128, "scale": 1.5},
            {"frame": 161, "child": img("dragonRoar"), "scale": 1.5}]
    # scaling about (-64, 0): the registration moves right as it grows
    for k in body:
        if k["frame"] >= 96 and "scale" in k:
            k["x"] = -64 + 64 * k["scale"]
    pieces = []
    for n, (px, py) in PIECES.items():
        dx = {"head": -40, "front": -16, "back": 18, "tail": 44}[n]
        rot = {"head": -50, "front": -20, "back": 25, "tail": 70}[n]
        rest = {"head": -12, "front": -30, "back": -34, "tail": -10}[n]
        pieces.append({"name": n, "keys": [
            {"frame": 0, "empty": True},
            {"frame": 26, "child": img(f"dragon_{n}"), "x": px, "y": py, "rotation": 0, "tween": "easeOutCubic"},
            {"frame": 40, "x": px + dx, "y": py - 24, "rotation": rot * 0.5, "tween": "easeInCubic"},
            {"frame": 56, "x": px + dx * 1.6, "y": rest, "rotation": rot},
            {"frame": 95},
            {"frame": 96, "empty": True}]})
    smoke = [{"frame": 0, "empty": True},
             {"frame": 26, "child": img("smoke"), "x": 0, "y": -60, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
             {"frame": 50, "scale": 1.3, "alpha": 0}, {"frame": 51, "empty": True}]
    stars = [{"frame": 0, "empty": True},
             {"frame": 56, "child": img("koStars"), "x": -60, "y": -40, "rotation": 0},
             {"frame": 95, "rotation": 360}, {"frame": 96, "empty": True}]
    flame = [{"frame": 0, "empty": True},
             {"frame": 161, "child": img("flame"), "x": -40, "y": -150, "scaleX": 0.7, "scaleY": 0.9},
             {"frame": 165, "scaleX": 0.65, "scaleY": 1.05},
             {"frame": 169, "scaleX": 0.7, "scaleY": 0.95},
             {"frame": 173, "scaleX": 0.62, "scaleY": 1.08},
             {"frame": 177, "scaleX": 0.7, "scaleY": 0.9},
             {"frame": 181, "scaleX": 0.66, "scaleY": 1.02},
             {"frame": 184}]
    return {"labels": {"normal": 0, "fireball": 24, "hit": 25, "die": 26, "big": 96, "fire": 161}, "frameCount": 185,
            "layers": [{"name": "body", "keys": body}] + pieces +
                      [{"name": "smoke", "keys": smoke}, {"name": "stars", "keys": stars}, {"name": "flame", "keys": flame}]}


def girl_clip():
    """normal 0-39 (in the cage), attck 40-210 (breaks out and hacks the dragon)."""
    # her spot beside the resting dragon (it stops at x 365.2; she stands behind its back)
    sx = -46
    body = [{"frame": 0, "child": img("girlCry"), "x": 0, "y": 0, "scaleX": 1, "scaleY": 1, "tween": "easeInOutSine"},
            {"frame": 20, "scaleY": 1.03, "tween": "easeInOutSine"},
            {"frame": 39, "scaleY": 1},
            {"frame": 40, "child": img("girlAxeUp"), "scaleX": -1, "scaleY": 1, "x": 0, "y": 0},
            {"frame": 46, "child": img("girlLeap"), "x": 0, "y": 0, "tween": "easeOutCubic"},
            {"frame": 50, "x": sx * 0.6, "y": -60, "tween": "easeInCubic"},
            {"frame": 53, "child": img("girlAxeDown"), "x": sx, "y": 0}]
    for k in range(3):
        a = 53 + 30 * k
        body += [{"frame": a + 8, "child": img("girlAxeUp"), "x": sx, "y": 0},
                 {"frame": a + 22, "y": -6}, {"frame": a + 29, "y": 0}]
        body.append({"frame": a + 30, "child": img("girlAxeDown"), "x": sx, "y": 0})
    # after the third chop (113) she gathers herself, leaps high and brings the axe down at 159
    body = [k for k in body if k["frame"] < 114]
    body += [{"frame": 121, "child": img("girlAxeUp"), "x": sx, "y": 0, "tween": "easeOutCubic"},
             {"frame": 134, "child": img("girlLeap"), "x": sx + 6, "y": -110, "tween": "easeInCubic"},
             {"frame": 159, "child": img("girlAxeDown"), "x": sx, "y": 0},
             {"frame": 176, "child": img("girlAxeUp"), "x": sx},
             {"frame": 186, "child": img("girlWin"), "x": sx, "y": 0, "tween": "easeOutSine"},
             {"frame": 192, "y": -12, "tween": "easeInSine"},
             {"frame": 198, "y": 0, "tween": "easeOutSine"},
             {"frame": 204, "y": -12, "tween": "easeInSine"},
             {"frame": 210, "y": 0}]
    cage_k = [{"frame": 0, "child": img("cage"), "x": 0, "y": 0}, {"frame": 46, "empty": True}]
    base = [{"frame": 0, "empty": True}, {"frame": 46, "child": img("cageBase"), "x": 0, "y": 0}, {"frame": 210}]
    bars = []
    for i, (dx, dy, rot) in enumerate(((-120, -90, -200), (-40, -180, 160), (60, -170, 220), (130, -60, 260))):
        bx = -50 + i * 34
        bars.append({"name": f"bar{i}", "keys": [
            {"frame": 0, "empty": True},
            {"frame": 46, "child": img("bar"), "x": bx, "y": -70, "rotation": 0, "alpha": 1, "tween": "easeOutCubic"},
            {"frame": 64, "x": bx + dx, "y": -70 + dy, "rotation": rot, "alpha": 0},
            {"frame": 65, "empty": True}]})
    flash = [{"frame": 0, "empty": True},
             {"frame": 40, "child": img("flash"), "x": 0, "y": -60, "scale": 0.4, "alpha": 1, "tween": "easeOutSine"},
             {"frame": 46, "scale": 1.3, "alpha": 0}, {"frame": 47, "empty": True}]
    hits = [{"frame": 0, "empty": True}]
    for a in (53, 83, 113, 159):
        big = 1.6 if a == 159 else 1.0
        hits += [{"frame": a, "child": img("slash"), "x": -128, "y": -66, "scale": 0.6 * big, "alpha": 1, "tween": "easeOutSine"},
                 {"frame": a + 8, "scale": 1.1 * big, "alpha": 0}, {"frame": a + 9, "empty": True}]
    return {"labels": {"normal": 0, "attck": 40}, "frameCount": 211,
            "layers": [{"name": "cageBase", "keys": base}, {"name": "body", "keys": body}, {"name": "cage", "keys": cage_k}] +
                      bars + [{"name": "flash", "keys": flash}, {"name": "slash", "keys": hits}]}


def box_clip():
    return {"loop": False, "labels": {"normal": 0, "open": 1}, "frameCount": 2,
            "layers": [{"name": "box", "keys": [{"frame": 0, "child": img("box")}, {"frame": 1, "child": img("boxUsed")}]}]}


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2400)
    defs = []
    bg = backdrop(defs)
    sh.defs.extend(defs)
    sh.texture("tex_backdrop", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, GROUND + 20, resolution=2 / 3)
    sh.texture("tex_ground", g(ground(), transform=f"translate({-BG_L} {-GROUND + 4})"), BG_R - BG_L, 795 - GROUND + 4,
               resolution=2 / 3)

    hs = HERO_S
    sh.image("img_heroStand", figure("hero", "normal", hs), (-22, -100, 22, 6))
    sh.image("img_heroWalk", figure("hero", "walk", hs), (-26, -100, 26, 6))
    sh.image("img_heroJump", g(figure("hero", "jump", hs), transform=f"translate(0 {f(74 * hs)})"), (-28, -106, 28, 6))
    sh.image("img_heroOuch", figure("hero", "ouch", hs), (-28, -106, 28, 6))
    sh.image("img_hitbox", rect(-10, HIT_TOP, 20, HIT_BOTTOM - HIT_TOP, 0, "#ff00ff", None, 0), (-10, HIT_TOP, 10, HIT_BOTTOM))

    for name, kind, step in (("dragonWalk0", "normal", 0), ("dragonWalk1", "normal", 1), ("dragonSpit", "spit", 0),
                             ("dragonHit", "hit", 0), ("dragonHappy", "happy", 0), ("dragonRoar", "roar", 0)):
        sh.image(f"img_{name}", dragon_body(kind, step), (-66, -130, 72, 4))
    for n in PIECES:
        sh.image(f"img_dragon_{n}", dragon_piece(n), (-30, -50, 30, 50))
    sh.image("img_flame", flame_column(), (-34, -194, 36, 4))
    sh.image("img_smoke", "".join(circle(x, y, r, "#eef0f4", OUT, 3) for x, y, r in
                                  ((-40, 0, 30), (0, -20, 38), (40, 0, 30), (0, 20, 30))), (-74, -62, 74, 54))
    sh.image("img_koStars", star(-20, 0, 9, YELLOW, OUT, 2.5) + star(0, -10, 7, YELLOW, OUT, 2.5) + star(20, 0, 9, YELLOW, OUT, 2.5),
             (-32, -20, 32, 12))

    gs = GIRL_S
    sh.image("img_girlCry", figure("goddess", "cry", gs), (-30, -112, 30, 6))
    sh.image("img_girlAxeUp", goddess_axe("swingUp"), (-40, -140, 40, 6))
    sh.image("img_girlAxeDown", goddess_axe("swingDown"), (-34, -112, 60, 6))
    sh.image("img_girlLeap", goddess_axe("leap"), (-40, -140, 40, 6))
    sh.image("img_girlWin", goddess_axe("happy"), (-46, -140, 46, 6))
    sh.image("img_cage", cage("whole"), (-CAGE_W / 2 - 2, -CAGE_H - 12, CAGE_W / 2 + 2, 10))
    sh.image("img_cageBase", cage("back") + rect(-CAGE_W / 2, -12, CAGE_W, 12, 4, "#7a7f8c", OUT, 3), (-CAGE_W / 2 - 2, -14, CAGE_W / 2 + 2, 10))
    sh.image("img_bar", bar(0), (-6, -54, 6, 54))
    sh.image("img_flash", burst(0, 0, 50, "#fff2a8", 14, 0.55, OUT, 3), (-54, -54, 54, 54))
    sh.image("img_slash", slash(), (-36, -32, 36, 32))

    sh.image("img_box", question_box(False), (-BOX_W / 2 - 2, -2, BOX_W / 2 + 2, BOX_H + 2))
    sh.image("img_boxUsed", question_box(True), (-BOX_W / 2 - 2, -2, BOX_W / 2 + 2, BOX_H + 2))
    sh.image("img_mushrooms", mushroom(), (-15, -30, 15, 2))
    sh.image("img_axe", axe(), (-30, -62, 22, 4))
    sh.image("img_fireball", fireball(), (-2, -54, 54, -20))
    sh.image("img_puff", puff_cloud(), (-10, -54, 34, -14))

    symbols = dict(sh.symbols)
    symbols.update({"mc_man": man_clip(), "mc_monster": monster_clip(), "mc_girl": girl_clip(), "mc_box": box_clip()})
    symbols["spr_game"] = {"children": [
        {"texture": "tex_backdrop", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("img_mushrooms", *MUSHROOM, name="mushrooms"),
        child("mc_box", *BOX, name="box"),
        child("img_axe", *AXE, name="axe"),
        {"texture": "tex_ground", "x": BG_L, "y": GROUND - 4, "name": "ground", "touchable": False},
        child("mc_girl", *GIRL, name="girl"),
        child("mc_monster", *DRAGON, name="monster"),
        child("mc_man", *HERO, name="man"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.5, extra={"maxSize": 4096})


if __name__ == "__main__":
    build()


# ---------------------------------------------------------------- the walkthrough page
def raiders_page():
    """data/Raiders/4.html, illustrated with this level's own pieces."""
    syms = {
        "hero": figure("hero", "normal", HERO_S), "heroJump": figure("hero", "jump", HERO_S),
        "dragon": dragon_body("normal"), "dragonBig": dragon_body("roar"),
        "girl": figure("goddess", "cry", GIRL_S) + cage("whole"),
        "girlWin": g(goddess_axe("swingDown"), transform="scale(-1 1)"),
        "axe": axe(), "box": question_box(False), "fireball": fireball(), "mushroom": mushroom(),
    }
    defs = "".join(f'<g id="dq-{k}">{v}</g>' for k, v in syms.items())

    def use(k, x, y, s=1.0, extra=""):
        return f'<use href="#dq-{k}" transform="translate({f(x)} {f(y)}) scale({f(s)})" {extra}/>'

    def stage(body, label):
        return (f'<svg viewBox="-40 330 680 260" role="img" aria-label="{label}">'
                f'<rect x="-40" y="330" width="680" height="260" fill="#9fdcff"/>'
                f'<rect x="250" y="300" width="400" height="262" fill="{STONE}" stroke="{OUT}" stroke-width="3"/>'
                f'<rect x="-40" y="{GROUND}" width="680" height="40" fill="{BRICK}"/>'
                f'<rect x="-40" y="{GROUND - 2}" width="680" height="12" fill="#7ed56f" stroke="{OUT}" stroke-width="3"/>'
                f'{body}</svg>')

    def label(x, y, s, color=OUT):
        return text(x, y, s, 17, color, WHITE, 4)

    scene1 = stage(use("box", *BOX) + use("axe", *AXE) + use("girl", *GIRL) + use("dragon", *DRAGON) + use("hero", *HERO) +
                   use("fireball", DRAGON[0] - 82 - 60, GROUND - 77) +
                   label(50, 446, "主角") + label(200, 376, "问号箱") + label(112, 480, "斧头", RED) +
                   label(330, 420, "恶龙") + label(505, 394, "女神"), "全景：主角、问号箱、斧头、恶龙和笼子里的女神")
    beat = (path(f"M{286 - 64} 452 L{365 + 70} 452", None, "#ff5d6c", 5, 'stroke-dasharray="12 8"') +
            path("M232 442 L220 452 L232 462", None, "#ff5d6c", 5) + path("M425 442 L437 452 L425 462", None, "#ff5d6c", 5))
    scene2 = stage(use("box", *BOX) + use("axe", *AXE) + use("girl", *GIRL) + use("dragon", 366, GROUND) + use("hero", *HERO) + beat +
                   label(330, 432, "走到这里就停下歇 1.2 秒", RED), "恶龙在问号箱和笼子之间来回走，走到右端会停下歇脚")
    drag = (path(f"M112 520 C200 380 420 360 505 470", None, "#ff5d6c", 6) + path("M490 456 L506 474 L484 478", None, "#ff5d6c", 6) +
            f'<rect x="{GIRL[0] - 8}" y="{GIRL[1] - 150}" width="25" height="150" fill="none" stroke="#ff5d6c" stroke-width="3" stroke-dasharray="8 6"/>')
    scene3 = stage(use("box", *BOX) + use("axe", *AXE, 1, 'opacity="0.45"') + use("girl", *GIRL) + use("dragon", 366, GROUND) +
                   use("hero", *HERO) + drag + label(300, 370, "趁它歇脚，拖到笼子正中！", RED), "把斧头拖到笼子正中")
    scene4 = stage(use("box", *BOX) + use("dragonBig", 330, GROUND, 1.3) + use("mushroom", 250, 446) + use("girl", *GIRL) +
                   use("heroJump", 194, 440) + label(120, 420, "别顶！", RED), "顶问号箱会放出蘑菇，恶龙吃了会变大")
    html = f"""<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第4关 勇者斗恶龙 · 攻略</title>
<style>
  :root {{ --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --sky: #9fdcff; }}
  * {{ box-sizing: border-box; }}
  body {{ margin: 0; background: #bfe7ff; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }}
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
  ul.traps {{ padding-left: 22px; margin: 0; }}
  b.no {{ color: var(--red); }}
  footer {{ text-align: center; font-size: 14px; opacity: .8; }}
</style>
</head>
<body>
<svg width="0" height="0" style="position:absolute;border:0"><defs>{defs}</defs></svg>
<div class="page">
  <header>
    <div class="badge">第 4 关</div>
    <h1>勇者斗恶龙</h1>
    <p class="task">任务：出其不意地打败恶龙</p>
  </header>

  <div class="card">
    <h2><span>1</span>看清局面</h2>
    <p>主角站在左边，头顶悬着一个<b>问号箱</b>，树桩边靠着一把<b>斧头</b>；右边的恶龙守在关着女神的笼子前来回踱步，
      每隔 5 秒吐一个火球。用屏幕上的 ← → 和 ↑（或键盘方向键）走路、跳跃。</p>
    {scene1}
    <div class="tip">主角打不过恶龙：碰到它就完了。火球从站着的主角头顶飞过，<b class="no">别往火球上跳</b>。</div>
  </div>

  <div class="card">
    <h2><span>2</span>等恶龙歇脚</h2>
    <p>恶龙先往左走到问号箱下方，再往右走到笼子前，在那里<b>停下歇 1.2 秒</b>，然后又往左走。
      开局后大约 <b>2.6 秒</b>它第一次停下，以后大约每 4.5 秒停一次。</p>
    {scene2}
  </div>

  <div class="card">
    <h2><span>3</span>把斧头交给女神</h2>
    <p>就在恶龙歇脚的这 1.2 秒里，按住斧头，<b>拖到笼子正中</b>（女神身上）松手。女神看着柔弱，
      拿到斧头立刻破笼而出，几斧子就把恶龙剁成了好几段！</p>
    {scene3}
    <div class="tip">恶龙走动时斧头拿不起来；没拖到笼子正中、或者松手时恶龙已经起身，斧头都会弹回原处，等下一次歇脚再来。</div>
  </div>

  <div class="card">
    <h2><span>4</span>这些会失败</h2>
    <ul class="traps">
      <li>走过去碰到恶龙。</li>
      <li>跳起来撞上火球。</li>
      <li>在问号箱下面往上跳：顶出的蘑菇被恶龙吃掉，它会变大、喷火，斧头再也拿不动了，只能重来。</li>
    </ul>
    {scene4}
  </div>
  <footer>离救出女神，只差一把斧头。</footer>
</div>
</body>
</html>
"""
    out = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data", "Raiders", "4.html")
    with open(out, "w") as fh:
        fh.write(html)


if __name__ == "__main__":
    raiders_page()
