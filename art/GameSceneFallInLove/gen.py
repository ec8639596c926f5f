#!/usr/bin/env python3
"""art/GameSceneFallInLove: the street corner of the first level.

Writes scene.svg and bundle.json beside this file; the build packs them.
Run it after changing the drawing:  python3 art/GameSceneFallInLove/gen.py

The scene is drawn in the level's scene coordinates: x from -500 to 1300,
y from 0 to 795, the action in the middle. A street runs diagonally from the
bottom right to the top left; the corner house stands on its far side with
the hero in front of it; the bully and the rival wait on the near side.
The cast comes from the shared kit (art/kit); the kid on his tricycle, the
neighbour at the window, the sign and the scenery are drawn here.
"""
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "_gen"))

import chars  # noqa: E402
import svg  # noqa: E402
from sheet import Sheet, child, tex, write_bundle  # noqa: E402
from svg import (OUT, WHITE, SKIN, RED, YELLOW, ORANGE, BLUE, rect, circle, ellipse, path, line, limb, text, g, f,  # noqa: E402
                 heart, star, burst, cloud)

# ---------------------------------------------------------------- geometry
SLOPE = 0.6                      # the street runs along (1, SLOPE)


def wall_y(x):
    """Base line of the facades on the far side of the street."""
    return 437 + SLOPE * (x - 390)


def road_mid(x):
    return 624 + SLOPE * (x - 390)


ROAD_HALF = 95                   # vertical half width of the street
KERB = 7


def road_top(x):
    return road_mid(x) - ROAD_HALF


def road_bottom(x):
    return road_mid(x) + ROAD_HALF


def P(x, y):
    return f"{f(x)} {f(y)}"


def sheared(x0, x1, bottom, height, base=wall_y):
    """A panel on a facade: vertical sides at x0 and x1, its bottom `bottom` above the base line."""
    return (f"M{P(x0, base(x0) - bottom)} L{P(x1, base(x1) - bottom)} L{P(x1, base(x1) - bottom - height)} "
            f"L{P(x0, base(x0) - bottom - height)} Z")


HOUSE_L, HOUSE_R, HOUSE_H = 200, 640, 262
WIN_L, WIN_R, WIN_B, WIN_H = 478, 568, 146, 90      # the window that opens
SILL = ((WIN_L + WIN_R) / 2, wall_y((WIN_L + WIN_R) / 2) - WIN_B)

HERO = (535, 580)
GIRL = (-10, 250)
BULLY = (120, 655)
RIVAL = (30, 772)
SIGN = (668, 616)
SIGN_SPOT = (358, 486)

BG_L, BG_R = -500, 1300          # the backdrop; its middle x 400 is the screen centre
KIT_SCALE = 0.52                 # the kit's figures in scene units

CREAM = "#fff6e3"
PAVE = "#efe3c8"
PAVE_LINE = "#dccca9"
ASPHALT = "#7d8494"
KERB_C = "#c9cdd6"


# ---------------------------------------------------------------- scenery
def street(defs):
    """The backdrop: sky, the buildings beside the house, pavements and the street."""
    out = []
    defs.append(svg.lingrad("flSky", [(0, "#7cc8ff"), (1, "#dff4ff")]))
    out.append(f'<rect x="{BG_L}" y="0" width="{BG_R - BG_L}" height="795" fill="url(#flSky)"/>')
    out.append(scenery_sun(1010, 90, 46))
    for cx, cy, s in ((-250, 70, 30), (90, 40, 26), (760, 60, 34), (1120, 190, 24), (-60, 160, 20)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    # far skyline
    rnd = random.Random(7)
    x = BG_L - 20
    while x < BG_R + 20:
        w = rnd.randint(70, 130)
        h = rnd.randint(120, 260)
        c = rnd.choice(["#b9c8f0", "#c7d3f5", "#aebde8", "#d0d8f7"])
        out.append(rect(x, 330 - h, w, h + 300, 4, c, "#8e9cc8", 3))
        for wy in range(int(330 - h + 18), 320, 34):
            for wx in range(x + 14, x + w - 18, 26):
                out.append(rect(wx, wy, 12, 16, 2, "#e9eefc", None, 0))
        x += w + rnd.randint(-8, 10)
    # ground of both pavements
    out.append(f'<path d="M{BG_L} {f(wall_y(BG_L) - 40)} L{BG_R} {f(wall_y(BG_R) - 40)} L{BG_R} 795 L{BG_L} 795 Z" fill="{PAVE}"/>')
    # the building left of the alley and the shop right of the house
    out.append(left_building())
    out.append(alley())
    out.append(shop())
    # pavement joints on the far side
    for i in range(-14, 24):
        x0 = 60 * i
        out.append(line(x0, wall_y(x0), x0 - 0.45 * 90, wall_y(x0) + 90, PAVE_LINE, 2))
    out.append(path(f"M{BG_L} {f(wall_y(BG_L) + 46)} L{BG_R} {f(wall_y(BG_R) + 46)}", None, PAVE_LINE, 2))
    # near pavement joints
    for i in range(-16, 14):
        x0 = 70 * i
        out.append(line(x0, road_bottom(x0) + 6, x0 - 0.45 * 300, road_bottom(x0) + 306, PAVE_LINE, 2))
    # the street with its kerbs
    out.append(f'<path d="M{BG_L} {f(road_top(BG_L) - KERB)} L{BG_R} {f(road_top(BG_R) - KERB)} L{BG_R} {f(road_bottom(BG_R) + KERB)} '
               f'L{BG_L} {f(road_bottom(BG_L) + KERB)} Z" fill="{KERB_C}" stroke="{OUT}" stroke-width="3"/>')
    out.append(f'<path d="M{BG_L} {f(road_top(BG_L))} L{BG_R} {f(road_top(BG_R))} L{BG_R} {f(road_bottom(BG_R))} '
               f'L{BG_L} {f(road_bottom(BG_L))} Z" fill="{ASPHALT}" stroke="{OUT}" stroke-width="2.5"/>')
    for i in range(-24, 32):
        x0 = 44 * i
        out.append(line(x0, road_top(x0) - KERB, x0 + 2, road_top(x0), "#aab0bd", 2))
        out.append(line(x0, road_bottom(x0), x0 + 2, road_bottom(x0) + KERB, "#aab0bd", 2))
    # centre line, broken by the crossing
    x0 = BG_L
    while x0 < BG_R:
        if not 250 < x0 < 460:
            out.append(line(x0, road_mid(x0), x0 + 34, road_mid(x0 + 34), "#ffe27a", 5))
        x0 += 62
    # near pavement furniture
    out.append(lamp(-170, 560))
    out.append(hydrant(360, 758))
    out.append(bushes())
    return "".join(out)


def scenery_sun(cx, cy, r):
    import scenery
    return scenery.sun(cx, cy, r)


def left_building():
    x0, x1, h = BG_L - 20, 110, 250
    out = [path(sheared(x0, x1, 0, h), "#9fc7ef", OUT, 3)]
    out.append(path(sheared(x0, x1, 0, 16), "#7fa9d6", OUT, 2.5))
    # shop front: awning and windows
    out.append(path(sheared(-190, 80, 96, 26), "#ff8a7a", OUT, 3))
    for i in range(6):
        xs = -190 + i * 45
        out.append(path(sheared(xs, xs + 22, 96, 26), WHITE, None, 0))
    out.append(path(sheared(-190, 80, 96, 26), None, OUT, 3))
    out.append(path(sheared(-160, 20, 22, 66), "#d9f0ff", OUT, 3))
    out.append(path(sheared(-70, -64, 22, 66), "#ffffff", None, 0))
    out.append(path(sheared(35, 70, 0, 88), "#8a5a3c", OUT, 3))
    for xs in (-150, -60, 30):
        out.append(path(sheared(xs, xs + 50, 150, 58), "#e3f3ff", OUT, 3))
        out.append(path(sheared(xs + 24, xs + 26, 150, 58), OUT, None, 0))
    return "".join(out)


def alley():
    """The dark lane between the blue building and the house, running back to the upper right."""
    a, b = 110, HOUSE_L + 12
    out = [f'<path d="M{P(a, wall_y(a))} L{P(b, wall_y(b))} L{P(b + 120, wall_y(b) - 60)} L{P(a + 120, wall_y(a) - 60)} Z" '
           f'fill="#cbbf9f" stroke="{OUT}" stroke-width="2.5"/>']
    out.append(f'<path d="M{P(a, wall_y(a))} L{P(a + 120, wall_y(a) - 60)} L{P(a + 120, wall_y(a) - 60 - 250)} '
               f'L{P(a, wall_y(a) - 250)} Z" fill="#6f8fb8" stroke="{OUT}" stroke-width="3"/>')
    out.append(f'<path d="M{P(a + 120, wall_y(a) - 60)} L{P(b + 120, wall_y(b) - 60)} L{P(b + 120, wall_y(b) - 60 - 240)} '
               f'L{P(a + 120, wall_y(a) - 60 - 240)} Z" fill="#8a7f9e" stroke="{OUT}" stroke-width="3"/>')
    out.append(rect(a + 30, wall_y(a) - 70, 26, 34, 4, "#5b9f5b", OUT, 2.5))  # a bin
    out.append(ellipse(a + 43, wall_y(a) - 70, 15, 5, "#4d8a4d", OUT, 2.5))
    return "".join(out)


def shop():
    """The low shop set back behind the house's right corner."""
    def base(x):
        return wall_y(x) - 40
    x0, x1, h = HOUSE_R - 10, BG_R + 40, 190
    out = [path(sheared(x0, x1, 0, h, base), "#ffd0e0", OUT, 3)]
    out.append(path(sheared(x0, x1, h - 8, 30, base), "#ff8fb8", OUT, 3))
    out.append(path(sheared(700, 1000, 110, 28, base), "#7ed56f", OUT, 3))
    for i in range(7):
        xs = 700 + i * 43
        out.append(path(sheared(xs, xs + 21, 110, 28, base), WHITE, None, 0))
    out.append(path(sheared(700, 1000, 110, 28, base), None, OUT, 3))
    out.append(path(sheared(720, 980, 20, 84, base), "#e3f6ff", OUT, 3))
    out.append(path(sheared(830, 836, 20, 84, base), OUT, None, 0))
    xc = 850
    out.append(text(xc, base(xc) - 146, "甜品店", 24, "#ff5d8f", WHITE, 0, extra=f'transform="rotate(31 {xc} {f(base(xc) - 146)})"'))
    # the shop's side wall at the corner, in shade
    out.append(f'<path d="M{P(x0, base(x0))} L{P(HOUSE_R, wall_y(HOUSE_R))} L{P(HOUSE_R, wall_y(HOUSE_R) - h)} '
               f'L{P(x0, base(x0) - h)} Z" fill="#e7b3c6" stroke="{OUT}" stroke-width="3"/>')
    return "".join(out)


def lamp(x, y):
    return (rect(x - 5, y - 230, 10, 232, 4, "#5a6b80", OUT, 3) +
            path(f"M{x} {y - 226} q0 -30 34 -30", None, OUT, 9) + path(f"M{x} {y - 226} q0 -30 34 -30", None, "#5a6b80", 4) +
            ellipse(x + 40, y - 252, 16, 9, "#fff2a8", OUT, 3) + rect(x - 12, y - 8, 24, 10, 3, "#5a6b80", OUT, 3))


def hydrant(x, y):
    return (rect(x - 14, y - 44, 28, 44, 6, RED, OUT, 3) + ellipse(x, y - 46, 17, 8, "#ff7a84", OUT, 3) +
            rect(x - 22, y - 32, 44, 10, 4, "#e84a55", OUT, 3) + circle(x, y - 56, 6, "#e84a55", OUT, 3))


def bushes():
    out = []
    for x, y, s in ((-330, 795, 1.1), (-210, 800, 0.9), (560, 820, 1.0), (700, 830, 0.8)):
        out.append(circle(x - 30 * s, y - 20 * s, 34 * s, "#5cc46a", OUT, 3) + circle(x + 26 * s, y - 22 * s, 38 * s, "#4fb25f", OUT, 3) +
                   circle(x, y - 44 * s, 36 * s, "#6fd07a", OUT, 3))
    return "".join(out)


# ---------------------------------------------------------------- the house
def house():
    L, R, H = HOUSE_L, HOUSE_R, HOUSE_H
    out = []
    out.append(path(sheared(L, R, 0, 132), "#f7b98b", OUT, 3.5))                    # ground floor
    out.append(path(sheared(L, R, 132, H - 132), "#ffe4c2", OUT, 3.5))              # upper floor
    for k in range(1, 5):                                                         # bricks on the ground floor
        y = k * 26
        out.append(path(f"M{P(L, wall_y(L) - y)} L{P(R, wall_y(R) - y)}", None, "#e89a6c", 2))
    out.append(path(sheared(L - 4, R + 4, 126, 14), "#fff6e3", OUT, 3))             # trim between the floors
    # roof: a band of tiles overhanging the top
    top = H
    out.append(f'<path d="M{P(L - 18, wall_y(L - 18) - top + 6)} L{P(R + 18, wall_y(R + 18) - top + 6)} '
               f'L{P(R - 10, wall_y(R - 10) - top - 64)} L{P(L + 10, wall_y(L + 10) - top - 64)} Z" '
               f'fill="#e8605a" stroke="{OUT}" stroke-width="3.5" stroke-linejoin="round"/>')
    for k in (1, 2, 3):
        dy = top - 6 + k * 17
        out.append(path(f"M{P(L - 14 + k * 7, wall_y(L) - dy)} L{P(R + 14 - k * 7, wall_y(R) - dy)}", None, "#c2443f", 2.5))
    out.append(path(sheared(L + 60, L + 92, top + 30, 70), "#c98a6a", OUT, 3))      # chimney
    out.append(path(sheared(L + 55, L + 97, top + 96, 10), "#a86a4e", OUT, 3))
    # door with a little roof
    out.append(path(sheared(248, 302, 0, 104), "#a0673f", OUT, 3.5))
    out.append(path(sheared(254, 296, 8, 88), "#b97c4f", OUT, 2.5))
    out.append(circle(290, wall_y(290) - 50, 4, YELLOW, OUT, 2))
    out.append(path(sheared(238, 312, 104, 12), "#7ed56f", OUT, 3))
    out.append(path(sheared(244, 306, -4, 6), "#d8ccb0", OUT, 2.5))
    # ground floor window with a flower box
    out.append(path(sheared(345, 455, 40, 62), "#bfe7ff", OUT, 3.5))
    out.append(path(sheared(398, 402, 40, 62), WHITE, OUT, 2))
    out.append(path(f"M{P(352, wall_y(352) - 92)} L{P(380, wall_y(380) - 96)}", None, WHITE, 4))
    out.append(path(sheared(340, 460, 26, 16), "#a0673f", OUT, 3))
    for i, c in enumerate(["#ff8fb8", "#ffd24a", "#ff5d6c", "#c9a0ff", "#ff8fb8"]):
        x = 352 + i * 24
        out.append(circle(x, wall_y(x) - 46, 7, c, OUT, 2) + circle(x, wall_y(x) - 46, 2.5, YELLOW, None, 0))
    # the frame around the window that opens (its panes are the clip "windows")
    out.append(path(sheared(WIN_L, WIN_R, WIN_B, WIN_H), "#3b2f4a", OUT, 3.5))
    # an air conditioner and a house number on the upper floor
    out.append(path(sheared(282, 352, 160, 44), "#eef1f6", OUT, 3))
    for k in range(4):
        out.append(path(f"M{P(290, wall_y(290) - 172 - k * 8)} L{P(344, wall_y(344) - 172 - k * 8)}", None, "#b8c0cc", 2))
    out.append(path(sheared(585, 622, 168, 26), "#4aa8ff", OUT, 2.5))
    out.append(text(603.5, wall_y(603.5) - 175, "12", 18, WHITE, OUT, 0, extra=f'transform="rotate(31 603.5 {f(wall_y(603.5) - 175)})"'))
    # drain pipe at the right corner
    out.append(rect(R - 14, wall_y(R) - H + 4, 8, H - 4, 3, "#9aa3b2", OUT, 2.5))
    return "".join(out)


# ---------------------------------------------------------------- the window that opens
def win_pts(x0, x1, b=WIN_B, h=WIN_H):
    return sheared(x0, x1, b, h)


def window_inside():
    mid = (WIN_L + WIN_R) / 2
    return (path(win_pts(WIN_L, WIN_R), "#3b2f4a", OUT, 3) +
            path(win_pts(WIN_L + 4, WIN_L + 22, WIN_B + 4, WIN_H - 8), "#ff9f43", None, 0) +
            path(win_pts(WIN_R - 22, WIN_R - 4, WIN_B + 4, WIN_H - 8), "#ff9f43", None, 0) +
            circle(mid, wall_y(mid) - WIN_B - WIN_H + 14, 6, "#fff2a8", None, 0))


def window_frame():
    return (path(win_pts(WIN_L - 6, WIN_R + 6, WIN_B - 12, 12), "#fff6e3", OUT, 3) +          # sill
            path(win_pts(WIN_L - 4, WIN_R + 4, WIN_B + WIN_H, 8), "#fff6e3", OUT, 3) +        # lintel
            path(win_pts(WIN_L - 4, WIN_L, WIN_B, WIN_H), "#fff6e3", OUT, 2) +
            path(win_pts(WIN_R, WIN_R + 4, WIN_B, WIN_H), "#fff6e3", OUT, 2) +
            # a flower pot on the sill, right end
            rect(WIN_R - 22, wall_y(WIN_R - 14) - WIN_B - 16, 16, 14, 3, "#d9774a", OUT, 2.5) +
            circle(WIN_R - 14, wall_y(WIN_R - 14) - WIN_B - 22, 7, "#ff5d6c", OUT, 2) +
            circle(WIN_R - 14, wall_y(WIN_R - 14) - WIN_B - 22, 2.5, YELLOW, None, 0))


def pane(x0, x1, hinge):
    """One casement pane, drawn relative to its hinge point."""
    hx, hy = hinge
    body = (path(win_pts(x0, x1), "#9fdcff", OUT, 3) +
            path(win_pts(x0 + 4, x1 - 4, WIN_B + 4, WIN_H - 8), "#c8eeff", OUT, 2) +
            path(f"M{P(x0 + 8, wall_y(x0 + 8) - WIN_B - WIN_H + 14)} L{P(x0 + 20, wall_y(x0 + 20) - WIN_B - 40)}", None, WHITE, 4))
    return g(body, transform=f"translate({f(-hx)} {f(-hy)})")


MID = (WIN_L + WIN_R) / 2
HINGE_L = (WIN_L, wall_y(WIN_L) - WIN_B - WIN_H / 2)
HINGE_R = (WIN_R, wall_y(WIN_R) - WIN_B - WIN_H / 2)


# ---------------------------------------------------------------- the neighbour
chars.POSE["hold"] = dict(lh=(-40, -176), rh=(46, -180), lf=(-15, 0), rf=(15, 0), face="happy")
chars.POSE["pour"] = dict(lh=(-10, -226), rh=(70, -222), lf=(-15, 0), rf=(15, 0), face="happy", tilt=8)
LW_SCALE = 0.5
LW_FEET = 50                                  # below the sill centre


def neighbour(pose):
    sx, sy = SILL
    clip = (f"M{P(WIN_L - sx, wall_y(WIN_L) - WIN_B - sy)} L{P(WIN_R - sx, wall_y(WIN_R) - WIN_B - sy)} "
            f"L{P(WIN_R - sx, wall_y(WIN_R) - WIN_B - WIN_H - sy - 30)} L{P(WIN_L - sx, wall_y(WIN_L) - WIN_B - WIN_H - sy - 30)} Z")
    body = g(chars.char("neighbour", pose), transform=f"translate(0 {LW_FEET}) scale({LW_SCALE})")
    return f'<clipPath id="lwClip_{pose}"><path d="{clip}"/></clipPath>' + g(body, extra=f'clip-path="url(#lwClip_{pose})"')


def basin(full=True):
    out = [path("M-22 -2 L22 -2 L16 13 Q0 17 -16 13 Z", "#4aa8ff", OUT, 2.5),
           ellipse(0, -2, 22, 5.5, "#7cc3ff", OUT, 2.5)]
    if full:
        out.append(ellipse(0, -1.5, 17, 3.6, "#c8ecff", None, 0))
        out.append(path("M-6 -3 q3 -4 6 0", None, WHITE, 1.5))
    return "".join(out)


def stream():
    """Water pouring from the basin's lip: registration at its top."""
    return (path("M-6 0 C-16 24 -24 50 -20 86 Q-8 96 6 88 C4 56 8 24 8 0 Z", "#8fd4ff", OUT, 2.5) +
            path("M-2 8 C-8 28 -13 50 -12 74", None, WHITE, 2.5, 'opacity="0.8"'))


def splash():
    out = []
    for dx, dy, r in ((-26, -6, 4), (-18, -18, 3.5), (22, -12, 4), (28, 2, 3), (-30, 8, 3), (14, -22, 3), (0, -26, 3.5)):
        out.append(path(f"M{dx} {dy - r * 2} C{dx - r} {dy} {dx - r} {dy + r} {dx} {dy + r} C{dx + r} {dy + r} {dx + r} {dy} {dx} {dy - r * 2} Z",
                        "#8fd4ff", OUT, 1.8))
    out.append(ellipse(0, 4, 24, 7, "#bfe8ff", OUT, 2))
    return "".join(out)


# ---------------------------------------------------------------- the kid on his tricycle
KID = dict(shirt=ORANGE, stripe=YELLOW, shorts="#3fb37f", shoes=BLUE, hair="#6b3f2a")


def kid_head(face):
    c = chars.CAST["kid"]
    hx, hy = chars.HEAD
    head = (circle(hx, hy, chars.HR, SKIN, OUT, 4) + ellipse(hx - chars.HR + 2, hy + 6, 9, 12, SKIN, OUT, 3.5) +
            chars._hair_front("kid", c) + chars._face("kid", face))
    return head


def trike_kid(face="happy", phase=0.0, extras=()):
    """Facing right, wheels on the ground at y 0, about 290 units tall."""
    out = []
    a = math.radians(phase)
    hub = (78, -54)
    p1 = (hub[0] + 22 * math.cos(a), hub[1] + 22 * math.sin(a))
    p2 = (hub[0] - 22 * math.cos(a), hub[1] - 22 * math.sin(a))
    if "smoke" in extras:
        for i, (dx, dy, r) in enumerate(((-120, -20, 26), (-150, -40, 20), (-95, -10, 18), (-170, -12, 16))):
            out.append(circle(dx, dy, r, "#eef0f4", OUT, 3))
    if "speed" in extras:
        for i in range(4):
            out.append(line(-130 - i * 10, -60 - i * 52, -80 - i * 10, -60 - i * 52, "#9bb3c8", 6))
    # far rear wheel and far leg
    out.append(circle(-58, -30, 28, "#3a3a48", OUT, 4) + circle(-58, -30, 10, "#d8dde6", OUT, 3))
    out.append(limb(-22, -118, (p2[0] - 22) * 0.5, -150, SKIN, 15) + limb((p2[0] - 22) * 0.5, -150, p2[0], p2[1] - 6, SKIN, 14))
    out.append(ellipse(p2[0] + 4, p2[1] - 2, 14, 8, KID["shoes"], OUT, 3))
    # frame
    out.append(limb(-70, -30, -34, -98, RED, 13) + limb(-34, -98, 52, -150, RED, 13) + limb(52, -150, hub[0], hub[1], RED, 12))
    out.append(limb(-70, -30, -46, -30, "#c2384a", 10))
    out.append(ellipse(-36, -108, 28, 10, "#3a3a48", OUT, 3.5))
    out.append(limb(52, -150, 40, -186, "#c2384a", 9) + rect(26, -194, 24, 12, 5, "#3a3a48", OUT, 3))
    # front wheel
    out.append(circle(hub[0], hub[1], 52, "#3a3a48", OUT, 4) + circle(hub[0], hub[1], 38, "#e9edf3", OUT, 3))
    for k in range(6):
        b = a / 2 + k * math.pi / 3
        out.append(line(hub[0], hub[1], hub[0] + 36 * math.cos(b), hub[1] + 36 * math.sin(b), "#9aa3b2", 3))
    out.append(circle(hub[0], hub[1], 9, RED, OUT, 3))
    # near rear wheel
    out.append(circle(-78, -30, 30, "#3a3a48", OUT, 4) + circle(-78, -30, 12, "#e9edf3", OUT, 3) + circle(-78, -30, 4, RED, None, 0))
    # body: shorts, shirt, near leg, arms
    out.append(limb(-40, -118, -8, -118, KID["shorts"], 26))
    out.append(limb(-8, -120, (p1[0] - 8) * 0.55, -156, SKIN, 15) + limb((p1[0] - 8) * 0.55, -156, p1[0], p1[1] - 6, SKIN, 14))
    out.append(limb(-8, -120, (p1[0] - 8) * 0.3, -136, KID["shorts"], 18))
    out.append(ellipse(p1[0] + 4, p1[1] - 2, 14, 8, KID["shoes"], OUT, 3))
    out.append(path("M-46 -120 Q-52 -170 -30 -196 L4 -196 Q18 -160 8 -120 Z", KID["shirt"], OUT, 4))
    out.append(path("M-48 -146 L12 -146", None, KID["stripe"], 7))
    out.append(limb(-10, -186, 36, -190, SKIN, 12) + limb(-10, -186, 6, -187, KID["shirt"], 16) + circle(36, -190, 8, SKIN, OUT, 3))
    # head
    out.append(g(kid_head(face), transform="translate(-8 -56) scale(0.88)"))
    if "shock" in extras:
        out.append(text(64, -300, "!", 64, "#ff5d6c", OUT, 6))
        out.append(path("M-70 -290 C-78 -276 -76 -264 -68 -264 C-60 -264 -60 -276 -70 -290 Z", "#9fe0ff", OUT, 2.5))
    return "".join(out)


# ---------------------------------------------------------------- the warning sign
def sign_board():
    """The standing sign, registration at its feet, about 76 x 100."""
    return (limb(-26, -40, -34, 0, "#7a7f8c", 6) + limb(26, -40, 34, 0, "#7a7f8c", 6) +
            rect(-36, -96, 72, 58, 8, "#ffd24a", OUT, 3.5) +
            rect(-32, -92, 64, 12, 3, WHITE, OUT, 2) +
            "".join(path(f"M{-28 + i * 14} -80 L{-20 + i * 14} -92 L{-14 + i * 14} -92 L{-22 + i * 14} -80 Z", "#ff5d6c", None, 0)
                    for i in range(5)) +
            rect(-32, -92, 64, 12, 3, None, OUT, 2) +
            text(0, -64, "前方施工", 13, OUT, OUT, 0) +
            text(0, -47, "请绕行", 13, "#ff5d6c", OUT, 0) +
            circle(0, -104, 7, "#ff9f43", OUT, 3) + circle(-2, -106, 2.5, "#fff2a8", None, 0))


def sign_fallen():
    return (ellipse(0, -3, 58, 8, "#c7b894", None, 0) + g(sign_board(), transform="translate(-52 -40) rotate(84)"))


# ---------------------------------------------------------------- small effects
def fist():
    """The bully's punching arm, registration at the shoulder, reaching right."""
    return (limb(0, 0, 70, -2, SKIN, 11, 2.5) + limb(0, 0, 26, -1, "#e8524a", 16, 2.5) +
            circle(80, -3, 14, SKIN, OUT, 2.5) + path("M74 -12 q6 4 0 8 M78 -2 q6 4 0 8", None, OUT, 2) +
            "".join(line(100 + k * 3, -16 + k * 12, 112 + k * 3, -18 + k * 12, "#9bb3c8", 3) for k in range(3)))


def pow_mark():
    return burst(0, 0, 30, YELLOW, 10, 0.55, OUT, 3) + text(0, 7, "砰", 20, "#ff5d6c", OUT, 0)


def tyre_track():
    out = [path("M-80 -36 L80 24 L80 48 L-80 -12 Z", "#3a3a48", OUT, 2, 'opacity="0.85"')]
    for k in range(10):
        x = -72 + k * 16
        out.append(path(f"M{x} {f(-30 + k * 6)} l8 3 l-3 14 l-8 -3 Z", "#9aa3b2", None, 0))
    return "".join(out)


# ---------------------------------------------------------------- clips
def kit(name, **kw):
    return child(f"img_{name}", **kw)


def breathing(frame, img, length=40, sx=KIT_SCALE, sy=KIT_SCALE):
    """Keys of a standing pose that breathes for `length` frames."""
    return [{"frame": frame, "child": kit(img), "scaleX": sx, "scaleY": sy, "y": 0, "tween": "easeInOutSine"},
            {"frame": frame + length // 2, "scaleY": sy * 1.03, "tween": "easeInOutSine"},
            {"frame": frame + length - 1, "scaleY": sy}]


def man_clip():
    s = KIT_SCALE
    body = (breathing(0, "hero_normal", sx=-s) + breathing(40, "hero_look", sx=-s) +
            [{"frame": 80, "child": kit("hero_love"), "scaleX": -s, "scaleY": s, "y": 0, "tween": "easeOutSine"},
             {"frame": 90, "y": -8, "tween": "easeInSine"}, {"frame": 100, "y": 0, "tween": "easeOutSine"},
             {"frame": 110, "y": -8, "tween": "easeInSine"}, {"frame": 119, "y": 0},
             {"frame": 120, "child": kit("hero_die"), "scaleX": -s, "scaleY": s, "y": 0},
             {"frame": 160, "child": kit("hero_wet"), "x": 0}])
    for k in range(180, 280, 4):
        body.append({"frame": k, "x": 1.5 if (k // 4) % 2 else -1.5})
    fx = [{"frame": 0, "empty": True},
          {"frame": 80, "child": child("img_heart"), "x": -20, "y": -150, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 99, "x": -30, "y": -190, "scale": 0.9, "alpha": 0},
          {"frame": 100, "x": 18, "y": -140, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 119, "x": 26, "y": -186, "scale": 0.8, "alpha": 0},
          {"frame": 120, "child": child("img_track"), "x": 0, "y": -26, "scale": 0.62, "alpha": 1},
          {"frame": 160, "child": child("img_tears"), "x": 0, "y": 0, "scaleX": -KIT_SCALE, "scaleY": KIT_SCALE, "alpha": 0},
          {"frame": 178, "alpha": 1},
          {"frame": 279}]
    return {"labels": {"normal": 0, "look": 40, "love": 80, "die": 120, "shishen": 160}, "frameCount": 280,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def girl_clip():
    s = KIT_SCALE
    keys = breathing(0, "goddess_normal") + [
        {"frame": 40, "child": kit("goddess_run"), "scaleX": s, "scaleY": s, "y": 0, "tween": "easeOutSine"},
        {"frame": 46, "y": -6, "tween": "easeInSine"}, {"frame": 51, "y": 0}]
    return {"labels": {"normal": 0, "run": 40}, "frameCount": 52, "layers": [{"name": "body", "keys": keys}]}


def boy_clip():
    s = 0.5
    keys = breathing(0, "rival_normal", sx=s, sy=s)
    for k in range(4):
        fr = 40 + k * 8
        keys += [{"frame": fr, "child": kit("rival_happy"), "scaleX": s, "scaleY": s, "y": 0, "tween": "easeOutSine"},
                 {"frame": fr + 4, "y": -12, "tween": "easeInSine"}]
    keys.append({"frame": 71, "y": 0})
    return {"labels": {"normal": 0, "happy": 40}, "frameCount": 72, "layers": [{"name": "body", "keys": keys}]}


def bully_clip():
    s = 0.5
    body = breathing(0, "bully_normal", sx=s, sy=s) + [
        {"frame": 40, "child": kit("bully_angry"), "scaleX": s, "scaleY": s, "y": 0, "x": 0, "rotation": 0},
        {"frame": 52, "tween": "easeOutSine"},
        {"frame": 64, "x": -6, "rotation": -7},
        {"frame": 71, "x": -6, "rotation": -7},
        {"frame": 72, "x": 10, "rotation": 8},
        {"frame": 92, "x": 10, "rotation": 8, "tween": "easeInOutSine"},
        {"frame": 104, "x": 0, "rotation": 0},
        {"frame": 119}]
    arm = [{"frame": 0, "empty": True},
           {"frame": 60, "child": child("img_fist"), "x": 6, "y": -80, "scaleX": 0.3, "scaleY": 1},
           {"frame": 71, "x": 0, "scaleX": 0.3},
           {"frame": 72, "x": 18, "scaleX": 1.12},
           {"frame": 76, "scaleX": 1.0},
           {"frame": 92, "scaleX": 1.0, "tween": "easeInSine"},
           {"frame": 104, "x": 6, "scaleX": 0.3},
           {"frame": 105, "empty": True}]
    pw = [{"frame": 0, "empty": True},
          {"frame": 72, "child": child("img_pow"), "x": 112, "y": -86, "scale": 0.6, "tween": "easeOutBack"},
          {"frame": 78, "scale": 1.1},
          {"frame": 86, "empty": True}]
    return {"labels": {"normal": 0, "hit": 40}, "frameCount": 120,
            "layers": [{"name": "body", "keys": body}, {"name": "arm", "keys": arm}, {"name": "pow", "keys": pw}]}


def kid_clip():
    s = 0.44
    keys = [{"frame": 0, "child": child("img_kidRide1"), "scaleX": -s, "scaleY": s, "rotation": 0},
            {"frame": 4, "child": child("img_kidRide2")},
            {"frame": 8, "child": child("img_kidShock"), "y": 0, "tween": "easeOutSine"},
            {"frame": 12, "y": -4, "tween": "easeInSine"},
            {"frame": 15, "y": 0},
            {"frame": 16, "child": child("img_kidFast1")},
            {"frame": 20, "child": child("img_kidFast2")},
            {"frame": 24, "child": child("img_kidDrift"), "rotation": -14},
            {"frame": 32, "child": child("img_kidFast1"), "scaleX": s * 0.85, "scaleY": s * 0.85, "rotation": 0},
            {"frame": 36, "child": child("img_kidFast2")}]
    return {"labels": {"normal": 0, "jingya": 8, "speedUp": 16, "zhuan": 24, "speedUp2": 32}, "frameCount": 40,
            "layers": [{"name": "body", "keys": keys}]}


def guide_clip():
    return {"loop": False, "labels": {"normal": 0, "show": 1}, "frameCount": 2,
            "layers": [{"name": "sign", "keys": [{"frame": 0, "child": child("img_signDown")},
                                                {"frame": 1, "child": child("img_signUp")}]}]}


def windows_clip():
    hl, hr = HINGE_L, HINGE_R
    return {"loop": False, "labels": {"normal": 0, "open": 1}, "frameCount": 10, "layers": [
        {"name": "inside", "child": child("img_winInside"), "keys": [{"frame": 0}]},
        {"name": "left", "child": child("img_paneL"), "keys": [
            {"frame": 0, "x": hl[0], "y": hl[1], "scaleX": 1},
            {"frame": 1, "tween": "easeOutSine"},
            {"frame": 7, "scaleX": 0.16}]},
        {"name": "right", "child": child("img_paneR"), "keys": [
            {"frame": 0, "x": hr[0], "y": hr[1], "scaleX": 1},
            {"frame": 1, "tween": "easeOutSine"},
            {"frame": 7, "scaleX": 0.16}]},
        {"name": "frame", "child": child("img_winFrame"), "keys": [{"frame": 0}]}]}


def laowang_clip():
    """Frame 19 (the 20th) is the moment the water leaves the basin."""
    body = [{"frame": 0, "child": child("img_lwHold")},
            {"frame": 13, "child": child("img_lwPour")},
            {"frame": 92, "child": child("img_lwHold")}]
    tub = [{"frame": 0, "child": child("img_basinFull"), "x": 3, "y": -30, "rotation": 0, "tween": "easeInOutSine"},
           {"frame": 6, "y": -32, "tween": "easeInOutSine"},
           {"frame": 12, "x": 3, "y": -30, "tween": "easeInSine"},
           {"frame": 18, "x": 16, "y": -46, "rotation": 62},
           {"frame": 19, "child": child("img_basinEmpty")},
           {"frame": 82, "x": 16, "y": -46, "rotation": 62, "tween": "easeOutSine"},
           {"frame": 94, "x": 3, "y": -30, "rotation": 0}]
    water = [{"frame": 0, "empty": True},
             {"frame": 19, "child": child("img_stream"), "x": 24, "y": -38, "scaleX": 1, "scaleY": 0.6, "alpha": 1,
              "tween": "easeOutSine"},
             {"frame": 23, "scaleY": 1.0}]
    for k in range(26, 80, 4):
        water.append({"frame": k, "scaleX": 1.1 if (k // 4) % 2 else 0.9, "tween": "easeInOutSine"})
    water += [{"frame": 80, "scaleX": 1, "scaleY": 1, "alpha": 1, "tween": "linear"}, {"frame": 88, "scaleY": 0.4, "alpha": 0},
              {"frame": 89, "empty": True}]
    drops = [{"frame": 0, "empty": True},
             {"frame": 22, "child": child("img_splash"), "x": HERO[0] - SILL[0], "y": HERO[1] - SILL[1] - 150,
              "scale": 0.7, "alpha": 1, "tween": "easeOutSine"},
             {"frame": 27, "scale": 1.15}]
    for k in range(30, 84, 4):
        drops.append({"frame": k, "scale": 1.0 if (k // 4) % 2 else 1.15, "tween": "easeInOutSine"})
    drops += [{"frame": 84, "alpha": 1, "tween": "linear"}, {"frame": 90, "alpha": 0}, {"frame": 91, "empty": True}]
    return {"loop": False, "labels": {"normal": 0}, "frameCount": 110,
            "layers": [{"name": "body", "keys": body}, {"name": "water", "keys": water},
                       {"name": "basin", "keys": tub}, {"name": "drops", "keys": drops}]}


# ---------------------------------------------------------------- the crossing
def crossing():
    cx, cy = 359, road_mid(359)
    u = (1.0, SLOPE)
    v = (-0.45, 1.0)
    half = ROAD_HALF / (1 + 0.45 * SLOPE)
    out = []
    n = 7
    pitch = 2 * (half - 6) / n
    for i in range(n):
        b0 = -(half - 6) + i * pitch + 2
        b1 = b0 + pitch * 0.58
        pts = []
        for a, b in ((-52, b0), (52, b0), (52, b1), (-52, b1)):
            pts.append(P(cx + a * u[0] + b * v[0], cy + a * u[1] + b * v[1]))
        out.append(f'<path d="M{" L".join(pts)} Z" fill="#f7f7f0" stroke="#5f6574" stroke-width="1.5"/>')
    return "".join(out), cx, cy


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2600)
    bg_defs = []
    bg = street(bg_defs)
    sh.defs.extend(bg_defs)
    sh.texture("tex_street", g(bg, transform=f"translate({-BG_L} 0)"), BG_R - BG_L, 795, resolution=1)

    sh.image("img_house", house(), (HOUSE_L - 22, 0, HOUSE_R + 26, wall_y(HOUSE_R) + 6))
    zebra, zx, zy = crossing()
    sh.image("img_line", zebra, (zx - 120, zy - 110, zx + 120, zy + 110))
    gx, gy = SIGN_SPOT
    sh.image("img_guideRect", rect(gx - 46, gy - 64, 92, 82, 6, "#ff00ff", None, 0), (gx - 48, gy - 66, gx + 48, gy + 20))

    sh.image("img_winInside", window_inside(), (WIN_L - 4, wall_y(WIN_L) - WIN_B - WIN_H - 4, WIN_R + 4, wall_y(WIN_R) - WIN_B + 4))
    sh.image("img_winFrame", window_frame(),
             (WIN_L - 10, wall_y(WIN_L) - WIN_B - WIN_H - 14, WIN_R + 10, wall_y(WIN_R) - WIN_B + 16))
    sh.image("img_paneL", pane(WIN_L, MID, HINGE_L), (-4, -WIN_H / 2 - 4, MID - WIN_L + 4, WIN_H / 2 + (MID - WIN_L) * SLOPE + 4))
    sh.image("img_paneR", pane(MID, WIN_R, HINGE_R),
             (MID - WIN_R - 4, -WIN_H / 2 - (WIN_R - MID) * SLOPE - 4, 4, WIN_H / 2 + 4))

    sx, sy = SILL
    lw_box = (WIN_L - sx - 4, wall_y(WIN_L) - WIN_B - WIN_H - sy - 34, WIN_R - sx + 4, wall_y(WIN_R) - WIN_B - sy + 4)
    sh.image("img_lwHold", neighbour("hold"), lw_box)
    sh.image("img_lwPour", neighbour("pour"), lw_box)
    sh.image("img_basinFull", basin(True), (-25, -10, 25, 18))
    sh.image("img_basinEmpty", basin(False), (-25, -10, 25, 18))
    sh.image("img_stream", stream(), (-27, -3, 12, 98))
    sh.image("img_splash", splash(), (-36, -34, 36, 14))

    for name, face, phase, extras in (("kidRide1", "happy", 0, ()), ("kidRide2", "happy", 90, ()),
                                      ("kidShock", "surprised", 30, ("shock",)),
                                      ("kidFast1", "determined", 0, ("speed",)), ("kidFast2", "determined", 90, ("speed",)),
                                      ("kidDrift", "surprised", 45, ("smoke",))):
        sh.image(f"img_{name}", trike_kid(face, phase, extras), (-200, -372, 140, 6))

    sh.image("img_signUp", sign_board(), (-42, -116, 42, 4))
    sh.image("img_signDown", sign_fallen(), (-72, -92, 82, 10))
    sh.image("img_fist", fist(), (-10, -22, 120, 24))
    sh.image("img_pow", pow_mark(), (-34, -34, 34, 34))
    sh.image("img_track", tyre_track(), (-84, -40, 84, 52))
    sh.image("img_heart", heart(0, 0, 16), (-22, -20, 22, 20))
    sh.image("img_tears", chars._extras("cry", ["tears"]), (-40, -206, 60, -100))

    symbols = dict(sh.symbols)
    symbols.update({"mc_man": man_clip(), "mc_girl": girl_clip(), "mc_boy": boy_clip(), "mc_bigMan": bully_clip(),
                    "mc_kid": kid_clip(), "mc_guide": guide_clip(), "mc_windows": windows_clip(),
                    "mc_laowang": laowang_clip()})
    symbols["spr_game"] = {"children": [
        {"texture": "tex_street", "x": BG_L, "y": 0, "name": "bg", "touchable": False},
        child("img_line", name="line"),
        child("img_guideRect", name="guideRect", alpha=0, touchable=False),
        child("img_house", name="house", touchable=False),
        child("mc_windows", name="windows"),
        child("mc_laowang", SILL[0], SILL[1], name="laowang"),
        child("mc_girl", *GIRL, name="girl"),
        child("mc_guide", *SIGN, name="guide"),
        child("mc_man", *HERO, name="man"),
        child("mc_boy", *RIVAL, name="boy"),
        child("mc_bigMan", *BULLY, name="bigMan"),
        child("mc_kid", 662, 773, name="kid"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    include = [{"from": "kit", "symbols": [
        "img_hero_normal", "img_hero_look", "img_hero_love", "img_hero_die", "img_hero_wet", "img_hero_cry",
        "img_goddess_normal", "img_goddess_run", "img_rival_normal", "img_rival_happy",
        "img_bully_normal", "img_bully_angry"]}]
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, include=include, extra={"maxSize": 4096})


if __name__ == "__main__":
    build()
