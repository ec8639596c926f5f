#!/usr/bin/env python3
"""art/GameSceneRowing: a rowing boat on a lake, for the sixth level.

Writes scene.svg and bundle.json beside this file (the build packs them) and
the walkthrough page data/Raiders/6.html, illustrated with the same pieces.
Run it after changing the drawing:  python3 art/GameSceneRowing/gen.py

The scene is drawn in the level's scene coordinates: x from -620 to 1220,
y from -60 to 855, centred on (300, 397.5), which the level puts 20 units
right of and 50 below the screen centre. The boat lies in the middle, side
on, with its inside showing: the hero sits on the left rowing, the goddess
on the right facing him. Everything that moves is a clip of its own; the
figures are cut at the near gunwale so that they sit inside the boat, and
cut at the water where they flounder.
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
from sheet import Sheet, child, write_bundle  # noqa: E402
from svg import (OUT, WHITE, YELLOW, ORANGE, RED, rect, circle, ellipse, path, line, text, g, f, star, cloud)  # noqa: E402

# ---------------------------------------------------------------- geometry
BG_L, BG_R, BG_T, BG_B = -620, 1220, -60, 855     # the backdrop; its middle is the scene's pivot
HORIZON = 300
WATERLINE = 560                                  # where the lake meets the hull
S = 0.75                                         # the kit's figures in scene units
SEAT_CUT = -70                                   # figures sit cut at the hips (figure units)
SWIM_CUT = -150                                  # and float cut at the chest

BOW, STERN = (40, 462), (555, 470)               # the gunwale's ends
NEAR_C, FAR_C = (300, 510), (300, 420)           # control points of the near and far gunwale


def P(x, y):
    return f"{f(x)} {f(y)}"


def qpoint(p0, c, p2, t):
    return ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p2[0],
            (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p2[1])


def near_y(x):
    """The near gunwale's height at x."""
    lo, hi = 0.0, 1.0
    for _ in range(40):
        mid = (lo + hi) / 2
        if qpoint(BOW, NEAR_C, STERN, mid)[0] < x:
            lo = mid
        else:
            hi = mid
    return qpoint(BOW, NEAR_C, STERN, lo)[1]


HERO = (195, round(near_y(195) - 3))
GIRL = (415, round(near_y(415) - 3))
OARLOCK = (150, round(near_y(150) + 1))
LEAKS = [(95, round(near_y(95) - 6)), (305, round(near_y(305) - 8)), (482, round(near_y(482) - 6))]
PIVOT = (540, 545)                               # the hull tips about its stern
DRAGON = (245, 550)                              # the dragon's neck base, behind the hull

WOOD = "#d9944f"
WOOD_D = "#b06f36"
WOOD_L = "#f2b874"
INSIDE = "#8a5a35"
INSIDE_L = "#a8703f"
WATER_IN = "#6cc6f0"
FOAM = "#f4fbff"
LAKE_STOPS = [(0, "#c8efff"), (0.35, "#8fd6f6"), (1, "#46a8e0")]
DRAGON_C = "#5cc4a8"
DRAGON_D = "#3f9e86"
BELLY = "#e6f7c8"
FIN = "#ff9f43"

defs = []
_clip_n = [0]


def clipped(markup, x0, y0, x1, y1):
    """Markup cut to a box (in its own coordinates)."""
    _clip_n[0] += 1
    cid = f"rowClip{_clip_n[0]}"
    defs.append(f'<clipPath id="{cid}" clipPathUnits="userSpaceOnUse"><rect x="{f(x0)}" y="{f(y0)}" '
                f'width="{f(x1 - x0)}" height="{f(y1 - y0)}"/></clipPath>')
    return f'<g clip-path="url(#{cid})">{markup}</g>'


def clipped_path(markup, d):
    _clip_n[0] += 1
    cid = f"rowClip{_clip_n[0]}"
    defs.append(f'<clipPath id="{cid}" clipPathUnits="userSpaceOnUse"><path d="{d}"/></clipPath>')
    return f'<g clip-path="url(#{cid})">{markup}</g>'


# ---------------------------------------------------------------- the backdrop
def sky_and_shore():
    """Sky, far hills and the far shore, from the top down to just past the horizon (scene coordinates)."""
    out = []
    defs.append(svg.lingrad("rowSky", [(0, "#78c4ff"), (1, "#e4f6ff")]))
    out.append(f'<rect x="{BG_L}" y="{BG_T}" width="{BG_R - BG_L}" height="{HORIZON + 20 - BG_T}" fill="url(#rowSky)"/>')
    out.append(scenery.sun(880, 40, 40))
    for cx, cy, s in ((-420, 40, 30), (-130, 0, 24), (120, 60, 20), (560, 10, 28), (1080, 90, 26), (760, 140, 16)):
        out.append(cloud(cx, cy, s, WHITE, OUT, 3))
    # far blue mountains
    rnd = random.Random(6)
    d = f"M{BG_L} {HORIZON}"
    x = BG_L
    while x < BG_R:
        w = rnd.randint(160, 260)
        h = rnd.randint(90, 170)
        d += f" Q{f(x + w / 2)} {f(HORIZON - 2 * h)} {f(x + w)} {HORIZON - rnd.randint(10, 40)}"
        x += w
    d += f" L{BG_R} {HORIZON + 20} L{BG_L} {HORIZON + 20} Z"
    out.append(path(d, "#b3cdee", OUT, 3))
    # green hills of the far shore
    d = f"M{BG_L} {HORIZON - 30}"
    x = BG_L
    while x < BG_R:
        w = rnd.randint(220, 320)
        d += f" Q{f(x + w / 2)} {f(HORIZON - 30 - rnd.randint(40, 80))} {f(x + w)} {HORIZON - 30}"
        x += w
    d += f" L{BG_R} {HORIZON + 20} L{BG_L} {HORIZON + 20} Z"
    out.append(path(d, "#8fd67c", OUT, 3))
    for tx in range(BG_L + 40, BG_R, 150):
        s = 0.34 + 0.08 * rnd.random()
        out.append(scenery.tree(tx + rnd.randint(-30, 30), HORIZON - 8, s, rnd.choice(["#5cc46a", "#4fb25f", "#6fd07a"])))
    out.append(pavilion(-260, HORIZON - 6))
    out.append(pavilion(1000, HORIZON - 4, 0.8))
    # the shore line
    out.append(path(f"M{BG_L} {HORIZON + 2} L{BG_R} {HORIZON + 2}", None, "#e9dcb0", 8))
    return "".join(out)


def pavilion(x, y, s=1.0):
    """A little lakeside pavilion, its feet at (x, y)."""
    return g(rect(-40, -70, 8, 70, 2, "#c2443f", OUT, 2.5) + rect(32, -70, 8, 70, 2, "#c2443f", OUT, 2.5) +
             rect(-46, -8, 92, 10, 3, "#e8dcc0", OUT, 2.5) +
             path("M-66 -66 Q0 -84 66 -66 Q44 -92 0 -118 Q-44 -92 -66 -66 Z", "#3fa07a", OUT, 3) +
             circle(0, -122, 6, YELLOW, OUT, 2.5), transform=f"translate({f(x)} {f(y)}) scale({f(s)})")


def lake():
    """The lake, from just above the horizon to the bottom (scene coordinates)."""
    out = []
    defs.append(svg.lingrad("rowLake", LAKE_STOPS))
    out.append(f'<rect x="{BG_L}" y="{HORIZON}" width="{BG_R - BG_L}" height="{BG_B - HORIZON}" fill="url(#rowLake)"/>')
    out.append(f'<path d="M{BG_L} {HORIZON} L{BG_R} {HORIZON}" stroke="{OUT}" stroke-width="3"/>')
    # glints, wider and further apart nearer the viewer
    rnd = random.Random(11)
    y = HORIZON + 18
    while y < BG_B - 10:
        k = (y - HORIZON) / (BG_B - HORIZON)
        step = 90 + 160 * k
        x = BG_L + rnd.uniform(0, step)
        while x < BG_R:
            w = 14 + 36 * k
            out.append(path(f"M{f(x - w)} {f(y)} q{f(w / 2)} {f(-5 - 5 * k)} {f(w)} 0 q{f(w / 2)} {f(-5 - 5 * k)} {f(w)} 0",
                            None, WHITE, 2 + 2 * k, 'opacity="0.75"'))
            x += step * rnd.uniform(0.8, 1.4)
        y += 24 + 40 * k
    # the sun's reflection
    for i in range(5):
        yy = HORIZON + 14 + i * 12
        out.append(ellipse(880, yy, 44 - i * 6, 3, "#fff6c0", None, 0, 'opacity="0.8"'))
    # lily pads and reeds near the edges
    for x, y, s in ((-420, 720, 1.2), (-300, 800, 0.9), (-520, 560, 0.8), (780, 690, 1.1), (940, 790, 1.3), (1080, 600, 0.8),
                    (-180, 660, 0.7), (700, 800, 0.8)):
        out.append(lily(x, y, s))
    out.append(reeds(-560, 470, 1.2) + reeds(-470, 420, 0.9) + reeds(1130, 460, 1.1) + reeds(1050, 405, 0.8))
    return "".join(out)


def lily(x, y, s):
    return g(path("M0 0 L40 -6 A40 18 0 1 1 38 8 Z", "#5cc46a", OUT, 3) +
             path("M-26 -4 q14 -8 30 -2", None, "#3f9a50", 2.5) +
             ("".join(ellipse(-4 + 7 * math.cos(i * 1.26), -10 + 5 * math.sin(i * 1.26), 8, 5, "#ffb3cf", OUT, 2,
                              f'transform="rotate({i * 72} {f(-4 + 7 * math.cos(i * 1.26))} {f(-10 + 5 * math.sin(i * 1.26))})"')
                      for i in range(5)) + circle(-4, -10, 4, YELLOW, OUT, 2) if s > 1 else ""),
             transform=f"translate({f(x)} {f(y)}) scale({f(s)})")


def reeds(x, y, s):
    out = []
    for i, (dx, h, lean) in enumerate(((-20, 120, -8), (0, 150, 4), (18, 110, 12), (34, 90, -4))):
        out.append(path(f"M{dx} 0 Q{dx + lean} {-h / 2} {dx + lean * 2} {-h}", None, "#3f9a50", 5))
        if i % 2 == 0:
            out.append(rect(dx + lean * 2 - 5, -h - 4, 10, 30, 5, "#a0673f", OUT, 2.5))
    return g("".join(out), transform=f"translate({f(x)} {f(y)}) scale({f(s)})")


# ---------------------------------------------------------------- the boat (scene coordinates)
def gunwale_path(c):
    return f"M{P(*BOW)} Q{P(*c)} {P(*STERN)}"


HULL_D = (f"M{P(*BOW)} Q{P(*NEAR_C)} {P(*STERN)} L{P(540, 515)} Q{P(300, 602)} {P(72, 512)} Z")
INSIDE_D = f"M{P(*BOW)} Q{P(*FAR_C)} {P(*STERN)} Q{P(*NEAR_C)} {P(*BOW)} Z"


def hull(waterline=None):
    """The boat seen from the side and a little above; `waterline` cuts it at that height."""
    out = []
    # inside: the far wall, the floor and the thwarts under the two seats
    out.append(path(INSIDE_D, INSIDE, OUT, 3.5))
    out.append(path(f"M{P(BOW[0] + 30, BOW[1] - 2)} Q{P(300, 440)} {P(STERN[0] - 30, STERN[1] - 2)}", None, INSIDE_L, 6))
    for x in (HERO[0], GIRL[0]):
        out.append(path(f"M{f(x - 34)} {f(near_y(x) - 30)} L{f(x + 34)} {f(near_y(x) - 30)} L{f(x + 38)} {f(near_y(x) - 4)} "
                        f"L{f(x - 38)} {f(near_y(x) - 4)} Z", WOOD_L, OUT, 2.5))
    # near side: planks and the painted name
    side = [path(HULL_D, WOOD, OUT, 4)]
    for k, c in ((1, WOOD_D), (2, WOOD_D)):
        side.append(path(f"M{P(BOW[0] + 8 * k, BOW[1] + 22 * k)} Q{P(300, NEAR_C[1] + 26 * k)} {P(STERN[0] - 6 * k, STERN[1] + 16 * k)}",
                         None, c, 2.5))
    side.append(text(300, 548, "爱之船", 24, "#fff6e3", OUT, 3))
    side.append(path(f"M{P(*BOW)} Q{P(*NEAR_C)} {P(*STERN)}", None, OUT, 11))
    side.append(path(f"M{P(*BOW)} Q{P(*NEAR_C)} {P(*STERN)}", None, WOOD_L, 6))
    side.append(circle(BOW[0], BOW[1], 6, WOOD_L, OUT, 3))
    # the oarlock
    side.append(rect(OARLOCK[0] - 6, OARLOCK[1] - 12, 12, 14, 3, "#7a7f8c", OUT, 2.5))
    markup = "".join(out + side)
    if waterline is not None:
        markup = clipped(markup, 0, 300, 600, waterline)
    return markup


def hull_upturned():
    """The boat floating keel up after it tipped over."""
    d = f"M{P(50, 566)} C{P(70, 470)} {P(520, 450)} {P(555, 566)} Z"
    out = [path(d, WOOD, OUT, 4)]
    for k in (1, 2, 3):
        out.append(path(f"M{P(50 + 34 * k, 566)} C{P(76 + 30 * k, 470 + 22 * k)} {P(514 - 30 * k, 452 + 22 * k)} {P(555 - 34 * k, 566)}",
                        None, WOOD_D, 2.5))
    out.append(path(f"M{P(62, 540)} C{P(90, 478)} {P(510, 462)} {P(548, 540)}", None, OUT, 10))
    out.append(path(f"M{P(62, 540)} C{P(90, 478)} {P(510, 462)} {P(548, 540)}", None, "#8a5a35", 5))
    out.append(text(300, 538, "爱之船", 24, "#fff6e3", OUT, 3, extra=f'transform="rotate(180 300 530)"'))
    markup = clipped("".join(out), 0, 300, 600, WATERLINE + 2)
    return markup + waterline_foam(50, 560, WATERLINE + 2)


def waterline_foam(x0, x1, y, seed=3):
    rnd = random.Random(seed)
    out = [path(f"M{f(x0)} {f(y)} L{f(x1)} {f(y)}", None, FOAM, 7), path(f"M{f(x0)} {f(y)} L{f(x1)} {f(y)}", None, OUT, 1.5,
                                                                            'opacity="0.5"')]
    x = x0 + 10
    while x < x1 - 10:
        out.append(circle(x, y - 2, rnd.uniform(4, 8), FOAM, OUT, 2))
        x += rnd.uniform(22, 40)
    return "".join(out)


def sinking_hull(depth, tilt):
    """The boat pushed `depth` down and tilted about its stern, cut at the lake's surface."""
    body = g(hull(), transform=f"rotate({f(tilt)} {P(*PIVOT)}) translate(0 {f(depth)})")
    out = [clipped(body, -100, 200, 700, WATERLINE + 4)]
    out.append(waterline_foam(30, 580, WATERLINE + 4, seed=int(depth)))
    rnd = random.Random(int(depth) + 5)
    for _ in range(int(6 + depth / 12)):
        x, y = rnd.uniform(80, 520), WATERLINE - rnd.uniform(4, 30)
        out.append(circle(x, y, rnd.uniform(4, 9), "#dff4ff", OUT, 2))
    return "".join(out)


def bow_tip(depth):
    """All that is left above the water: the raised bow, going under."""
    body = g(hull(), transform=f"rotate(24 {P(*PIVOT)}) translate(0 {f(depth)})")
    out = [clipped(body, -100, 200, 700, WATERLINE + 4), waterline_foam(80, 400, WATERLINE + 4, seed=17)]
    rnd = random.Random(int(depth))
    for _ in range(12):
        out.append(circle(rnd.uniform(120, 480), WATERLINE - rnd.uniform(6, 60), rnd.uniform(5, 11), "#dff4ff", OUT, 2))
    return "".join(out)


def splash_crown(cx, cy, w, h):
    """A crown of white water thrown up from (cx, cy)."""
    out = []
    n = 7
    for i in range(n):
        a = -math.pi + (i + 0.5) * math.pi / n
        tx, ty = cx + math.cos(a) * w, cy + math.sin(a) * h
        out.append(path(f"M{f(cx + math.cos(a) * w * 0.3 - 10)} {f(cy)} Q{f(tx)} {f(ty + 20)} {f(tx)} {f(ty)} "
                        f"Q{f(tx + 4)} {f(ty + 24)} {f(cx + math.cos(a) * w * 0.3 + 10)} {f(cy)} Z", FOAM, OUT, 2.5))
        out.append(circle(tx + 4, ty - 12, 6, "#dff4ff", OUT, 2))
    out.append(ellipse(cx, cy, w * 0.9, h * 0.16, FOAM, OUT, 3))
    return "".join(out)


def ripples(phase):
    """Little waves lapping at the hull's waterline, over everything (scene coordinates)."""
    out = []
    x = 30 + phase * 16
    while x < 590:
        y = WATERLINE + 2 + 5 * math.sin(x / 37.0)
        out.append(path(f"M{f(x - 18)} {f(y)} q9 -8 18 0 q9 -8 18 0", None, FOAM, 5))
        out.append(path(f"M{f(x - 18)} {f(y)} q9 -8 18 0 q9 -8 18 0", None, "#3b8fc4", 1.5, 'opacity="0.6"'))
        x += 46
    for x in (-10 + phase * 8, 610 - phase * 8):
        out.append(path(f"M{f(x - 14)} {WATERLINE + 10} q7 -6 14 0 q7 -6 14 0", None, WHITE, 3, 'opacity="0.8"'))
    return "".join(out)


def whirl(k):
    """Where the boat went down: a swirl of foam (k 0..1 as it settles)."""
    out = []
    for i in range(3):
        rx, ry = 120 + 90 * k + i * 50, 20 + 10 * k + i * 8
        out.append(ellipse(300, WATERLINE + 4, rx, ry, "none", FOAM, 6 - i * 1.5, f'opacity="{f(1 - 0.25 * i - 0.3 * k)}"'))
    if k < 0.5:
        out.append(splash_crown(300, WATERLINE + 4, 150, 110))
    rnd = random.Random(int(k * 10) + 3)
    for _ in range(10):
        out.append(circle(rnd.uniform(200, 400), WATERLINE - rnd.uniform(0, 40 * (1 - k) + 8), rnd.uniform(4, 9), "#dff4ff", OUT, 2))
    return "".join(out)


def hull_water(level, phase):
    """Water inside the boat, `level` units deep along the near gunwale."""
    c = (NEAR_C[0], NEAR_C[1] - level * 2)
    lo = f"M{P(*BOW)} Q{P(*c)} {P(*STERN)} Q{P(*NEAR_C)} {P(*BOW)} Z"
    body = [path(lo, WATER_IN, None, 0)]
    surf_y = lambda x: near_y(x) - level  # noqa: E731
    for x in range(80 + phase * 12, 540, 48):
        y = surf_y(x)
        body.append(path(f"M{f(x - 12)} {f(y + 4)} q6 -5 12 0 q6 -5 12 0", None, WHITE, 3, 'opacity="0.8"'))
    body.append(path(f"M{P(*BOW)} Q{P(*c)} {P(*STERN)}", None, "#3b8fc4", 2.5))
    markup = clipped_path("".join(body), INSIDE_D)
    if level >= 40:
        # full to the brim: water spilling over the near gunwale
        for x in (130 + phase * 6, 260 - phase * 4, 360 + phase * 5, 470 - phase * 6):
            y = near_y(x)
            markup += path(f"M{f(x - 6)} {f(y - 2)} Q{f(x - 8)} {f(y + 20)} {f(x)} {f(y + 34)} Q{f(x + 8)} {f(y + 20)} {f(x + 6)} {f(y - 2)} Z",
                           WATER_IN, OUT, 2)
    return markup


# ---------------------------------------------------------------- the leaks
def jet(phase):
    """A jet of water from a hole in the floor, its foot at (0, 0), about 130 tall."""
    sway = [-6, 0, 6][phase]
    out = [ellipse(0, 2, 16, 6, "#3a2418", OUT, 2.5)]
    out.append(path(f"M-9 0 C-12 -50 {-14 + sway} -90 {-20 + sway * 2} -118 Q{f(sway * 2)} -136 {20 + sway * 2} -118 "
                    f"C{14 + sway} -90 12 -50 9 0 Z", "#9fe0ff", OUT, 3))
    out.append(path(f"M-2 -6 C-4 -50 {-4 + sway} -90 {-6 + sway * 2} -116", None, WHITE, 4))
    for dx, dy, r in ((-34, -104, 6), (34, -110, 5), (-44, -70, 5), (42, -62, 6), (-26, -136, 5), (28, -140, 4)):
        k = 1 if (phase + (dx > 0)) % 2 else -1
        out.append(path(f"M{dx} {dy + k * 6 - r * 2} C{dx - r} {dy + k * 6} {dx - r} {dy + k * 6 + r} {dx} {dy + k * 6 + r} "
                        f"C{dx + r} {dy + k * 6 + r} {dx + r} {dy + k * 6} {dx} {dy + k * 6 - r * 2} Z", "#9fe0ff", OUT, 2))
    out.append(splash_crown(0, 0, 26, 18))
    return "".join(out)


# ---------------------------------------------------------------- the oar
def oar_grip():
    hx, hy = HERO[0] - OARLOCK[0] + 36, HERO[1] - OARLOCK[1] - 44
    return hx, hy


def oar_drops():
    """Water thrown up where the blade pulls through the lake (oar coordinates, blade level)."""
    hx, hy = oar_grip()
    ux, uy = hx / math.hypot(hx, hy), hy / math.hypot(hx, hy)
    cx, cy = -ux * 198, -uy * 198 + 6
    out = []
    for dx, dy, r in ((-30, -14, 6), (-14, -30, 5), (8, -28, 6), (26, -14, 5), (-40, 2, 4), (36, 0, 4)):
        out.append(circle(cx + dx, cy + dy, r, "#dff4ff", OUT, 2))
    out.append(ellipse(cx, cy + 4, 44, 8, "none", FOAM, 4))
    return "".join(out)


def oar(splash=False):
    """The oar, its registration at the oarlock: the grip up right at the hero's hands, the blade down left in the lake."""
    hx, hy = HERO[0] - OARLOCK[0] + 36, HERO[1] - OARLOCK[1] - 44     # the grip
    ux, uy = hx / math.hypot(hx, hy), hy / math.hypot(hx, hy)
    bx, by = -ux * 170, -uy * 170                                    # the blade's root
    ex, ey = -ux * 226, -uy * 226                                    # its end
    ang = math.degrees(math.atan2(ey - by, ex - bx))
    out = [svg.limb(hx + ux * 8, hy + uy * 8, bx, by, "#c98a4b", 9, 3)]
    out.append(g(path("M0 -13 Q30 -17 62 -10 Q66 0 62 10 Q30 17 0 13 Z", "#e0a060", OUT, 3), transform=f"translate({f(bx)} {f(by)}) rotate({f(ang)})"))
    out.append(svg.limb(hx, hy, hx + ux * 18, hy + uy * 18, "#7a4a2a", 11, 3))
    if splash:
        cx, cy = (bx + ex) / 2, (by + ey) / 2 + 8
        for dx, dy, r in ((-26, -16, 6), (-10, -30, 5), (10, -26, 6), (24, -12, 5), (-34, 0, 4)):
            out.append(circle(cx + dx, cy + dy, r, "#dff4ff", OUT, 2))
    return "".join(out)


# ---------------------------------------------------------------- the figures
chars.POSE.update({
    "rowPull": dict(lh=(40, -118), rh=(52, -126), lf=(-15, 0), rf=(15, 0), face="determined", tilt=-4, extras=["sweat"]),
    "rowReach": dict(lh=(48, -120), rh=(60, -128), lf=(-15, 0), rf=(15, 0), face="normal", tilt=4),
    "sitScared": dict(lh=(-26, -196), rh=(26, -196), lf=(-15, 0), rf=(15, 0), face="cry", extras=["tears", "sweat"]),
    "sitNormal": dict(lh=(-30, -96), rh=(34, -96), lf=(-15, 0), rf=(15, 0), face="normal"),
    "sitAfraid": dict(lh=(-34, -186), rh=(34, -186), lf=(-15, 0), rf=(15, 0), face="surprised", extras=["sweat"]),
    "swimUp": dict(lh=(-74, -262), rh=(62, -226), lf=(-15, 0), rf=(15, 0), face="cry", extras=["tears"]),
    "swimDown": dict(lh=(-62, -226), rh=(74, -262), lf=(-15, 0), rf=(15, 0), face="cry", extras=["tears"]),
})


def seated(who, pose, mirror=False):
    """A figure sitting in the boat: cut at the hips, registered at the cut's middle."""
    fig = g(chars.char(who, pose), transform=f"translate(0 {f(-SEAT_CUT * S)}) scale({f(-S if mirror else S)} {f(S)})")
    return clipped(fig, -160, -260, 160, 0)


def swimming(who, pose, mirror=False, splash=0):
    """A figure in the water up to the chest, registered at the water's surface, with a ring of foam."""
    fig = g(chars.char(who, pose), transform=f"translate(0 {f(-SWIM_CUT * S)}) scale({f(-S if mirror else S)} {f(S)})")
    out = [ellipse(0, 4, 66, 14, "#b8e6fa", None, 0, 'opacity="0.8"'), clipped(fig, -160, -260, 160, 2)]
    out.append(ellipse(0, 2, 56, 10, "none", FOAM, 6))
    rnd = random.Random(splash + (7 if mirror else 3))
    for _ in range(6):
        a = rnd.uniform(math.pi, 2 * math.pi)
        out.append(circle(math.cos(a) * rnd.uniform(50, 80), 2 + math.sin(a) * rnd.uniform(14, 50), rnd.uniform(4, 7), "#dff4ff", OUT, 2))
    return "".join(out)


def mark(s, color=RED, size=46):
    return text(0, 0, s, size, color, OUT, 5)


# ---------------------------------------------------------------- the sea dragon
def dragon(mood):
    """The sea dragon, its neck's foot at (0, 0) with a ring of water, its head about 280 up, looking right."""
    out = []
    neck = "M0 0 C-40 -70 50 -130 10 -200 C-6 -228 0 -246 12 -256"
    # fins along the back
    for t in (0.15, 0.32, 0.5, 0.68, 0.84):
        x = -26 * math.sin(t * 6.2) - 10
        y = -256 * t
        out.append(path(f"M{f(x)} {f(y + 14)} L{f(x - 30)} {f(y - 4)} L{f(x + 4)} {f(y - 14)} Z", FIN, OUT, 3))
    out.append(path(neck, None, OUT, 58))
    out.append(path(neck, None, DRAGON_C, 50))
    out.append(path("M10 -6 C-24 -72 64 -128 26 -196", None, BELLY, 16))
    for t in range(6):
        out.append(path(f"M{f(2 + 14 * math.sin(t))} {-40 - t * 30} q10 5 20 0", None, DRAGON_D, 2.5))
    # little arms
    claw = "#ffe08a"
    if mood == "tui":
        arms = ((34, -150, 96, -176), (30, -120, 92, -136))
    else:
        arms = ((30, -150, 58, -126), (24, -122, 50, -100))
    for x1, y1, x2, y2 in arms:
        out.append(svg.limb(x1, y1, x2, y2, DRAGON_C, 13, 3) + circle(x2, y2, 9, claw, OUT, 3))
    # head
    hx, hy = 24, -262
    head = []
    head.append(path(f"M{hx - 34} {hy - 40} Q{hx - 60} {hy - 92} {hx - 74} {hy - 96} Q{hx - 48} {hy - 76} {hx - 22} {hy - 48} Z",
                     YELLOW, OUT, 3))
    head.append(path(f"M{hx + 4} {hy - 48} Q{hx + 6} {hy - 104} {hx - 6} {hy - 116} Q{hx + 26} {hy - 96} {hx + 20} {hy - 46} Z",
                     YELLOW, OUT, 3))
    head.append(path(f"M{hx - 56} {hy - 8} L{hx - 84} {hy - 26} L{hx - 60} {hy + 12} Z", FIN, OUT, 3))
    head.append(circle(hx - 10, hy - 12, 46, DRAGON_C, OUT, 4))
    mouth_open = mood in ("happy", "tui")
    jaw = 20 if mood == "happy" else (10 if mood == "tui" else 0)
    head.append(path(f"M{hx + 10} {hy + 6 + jaw} Q{hx + 60} {hy + 18 + jaw} {hx + 86} {hy + 6 + jaw} Q{hx + 90} {hy + 24 + jaw} "
                     f"{hx + 66} {hy + 36 + jaw} Q{hx + 30} {hy + 44 + jaw} {hx - 14} {hy + 26} Z", BELLY, OUT, 3.5))
    if mouth_open:
        head.append(path(f"M{hx + 6} {hy + 4} Q{hx + 50} {hy + 6 + jaw} {hx + 84} {hy + 6 + jaw} L{hx + 80} {hy - 4} Z", "#c2384a", OUT, 3))
        for k in range(3):
            tx = hx + 40 + k * 16
            head.append(path(f"M{tx} {hy + 1} l6 10 l6 -10 Z", WHITE, OUT, 1.5))
    head.append(path(f"M{hx - 2} {hy - 34} Q{hx + 70} {hy - 46} {hx + 92} {hy - 12} Q{hx + 98} {hy + 6} {hx + 84} {hy + 8} "
                     f"Q{hx + 40} {hy + 6} {hx + 4} {hy + 8} Z", DRAGON_C, OUT, 4))
    head.append(circle(hx + 80, hy - 14, 4, OUT, None, 0) + circle(hx + 68, hy - 20, 4, OUT, None, 0))
    # whiskers
    head.append(path(f"M{hx + 70} {hy - 4} C{hx + 110} {hy + 10} {hx + 120} {hy + 40} {hx + 140} {hy + 36}", None, OUT, 3))
    head.append(path(f"M{hx + 60} {hy - 8} C{hx + 100} {hy - 30} {hx + 120} {hy - 20} {hx + 136} {hy - 40}", None, OUT, 3))
    # eyes
    ex, ey = hx + 14, hy - 34
    if mood == "happy":
        head.append(path(f"M{ex - 14} {ey + 2} Q{ex} {ey - 14} {ex + 14} {ey + 2}", None, OUT, 5))
    else:
        head.append(circle(ex, ey, 16, WHITE, OUT, 3.5))
        px = 6 if mood == "normal" else 4
        head.append(circle(ex + px, ey + 6, 7, OUT, None, 0) + circle(ex + px + 3, ey + 3, 2.5, WHITE, None, 0))
        if mood == "tui":
            head.append(path(f"M{ex - 18} {ey - 22} L{ex + 18} {ey - 12}", None, OUT, 5))
    head.append(ellipse(hx + 34, hy - 4, 9, 5, "#ff8fb8", None, 0, 'opacity="0.7"'))
    out.append("".join(head))
    if mood == "happy":
        out.append(text(-70, -330, "哈哈哈", 38, "#ff5d6c", OUT, 5, extra='transform="rotate(-12 -70 -330)"'))
    # the water round the neck
    out.append(ellipse(0, 0, 60, 14, FOAM, OUT, 3))
    return g("".join(out))


# ---------------------------------------------------------------- clips
def img(name, **kw):
    return child(f"img_{name}", **kw)


def hero_clip():
    body = []
    # rowing: the lean follows the oar's 40-frame stroke (pull on frames 0-19, reach back on 20-39)
    body += [{"frame": 0, "child": img("tbReach"), "x": 2, "y": 0, "rotation": 3, "tween": "easeInOutSine"},
             {"frame": 10, "child": img("tbPull"), "x": -0.5, "rotation": -0.5, "tween": "easeInOutSine"},
             {"frame": 19, "x": -3, "rotation": -4, "tween": "easeInOutSine"},
             {"frame": 30, "child": img("tbReach"), "x": -0.5, "rotation": -0.5, "tween": "easeInOutSine"},
             {"frame": 39, "x": 2, "rotation": 3}]
    body += [{"frame": 40, "child": img("tbCry"), "x": 0, "rotation": 0, "y": 0},
             {"frame": 46, "x": -2}, {"frame": 52, "x": 2}, {"frame": 58, "x": -2}, {"frame": 64, "x": 2},
             {"frame": 70, "x": 0}, {"frame": 79}]
    body += [{"frame": 80, "child": img("tbSwim1"), "x": 0, "y": 0, "rotation": 0}, {"frame": 86, "child": img("tbSwim2"), "y": -4},
             {"frame": 92, "child": img("tbSwim1"), "y": 0}, {"frame": 98, "child": img("tbSwim2"), "y": -4}, {"frame": 103, "y": 0}]
    body += [{"frame": 104, "child": img("tbHappy"), "y": 0, "tween": "easeOutSine"}, {"frame": 112, "y": -10, "tween": "easeInSine"},
             {"frame": 120, "y": 0, "tween": "easeOutSine"}, {"frame": 128, "y": -10, "tween": "easeInSine"}, {"frame": 135, "y": 0}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 40, "child": child("img_markScare"), "x": -20, "y": -176, "scale": 0.6, "tween": "easeOutBack"},
          {"frame": 48, "scale": 1}, {"frame": 79}, {"frame": 80, "empty": True}]
    return {"labels": {"normal": 0, "ku": 40, "no": 80, "happy": 104}, "frameCount": 136,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def girl_clip():
    body = [{"frame": 0, "child": img("girlSit"), "scaleY": 1, "tween": "easeInOutSine"}, {"frame": 20, "scaleY": 1.02, "tween": "easeInOutSine"},
            {"frame": 39, "scaleY": 1},
            {"frame": 40, "child": img("girlAfraid"), "x": 0, "scaleY": 1}, {"frame": 44, "x": 3}, {"frame": 48, "x": -3},
            {"frame": 52, "x": 3}, {"frame": 56, "x": -3}, {"frame": 59, "x": 0},
            {"frame": 60, "child": img("girlSwim1"), "y": 0}, {"frame": 66, "child": img("girlSwim2"), "y": -4},
            {"frame": 72, "child": img("girlSwim1"), "y": 0}, {"frame": 78, "child": img("girlSwim2"), "y": -4}, {"frame": 83, "y": 0},
            {"frame": 84, "child": img("girlHappy"), "y": 0, "tween": "easeOutSine"}, {"frame": 92, "y": -8, "tween": "easeInSine"},
            {"frame": 100, "y": 0, "tween": "easeOutSine"}, {"frame": 108, "y": -8, "tween": "easeInSine"}, {"frame": 115, "y": 0}]
    fx = [{"frame": 0, "empty": True},
          {"frame": 40, "child": child("img_markScare"), "x": 20, "y": -170, "scale": 0.6, "tween": "easeOutBack"},
          {"frame": 46, "scale": 1}, {"frame": 59}, {"frame": 60, "empty": True},
          {"frame": 84, "child": child("img_heart"), "x": -4, "y": -170, "scale": 0.6, "alpha": 1, "tween": "easeOutSine"},
          {"frame": 115, "y": -210, "scale": 1.1, "alpha": 0.2}]
    return {"labels": {"normal": 0, "haipa": 40, "ku": 60, "xiao": 84}, "frameCount": 116,
            "layers": [{"name": "body", "keys": body}, {"name": "fx", "keys": fx}]}


def oar_clip():
    """Frames 0-19 pull the blade through the water, 20-39 swing it back through the air; frame 24 is where it rests."""
    keys = [{"frame": 0, "child": img("oar"), "rotation": 8, "tween": "easeInOutSine"},
            {"frame": 19, "rotation": -8, "tween": "easeInOutSine"},
            {"frame": 39, "rotation": 8}]
    drops = [{"frame": 0, "empty": True}, {"frame": 5, "child": img("oarDrops")}, {"frame": 16, "empty": True}]
    return {"labels": {"normal": 0}, "frameCount": 40,
            "layers": [{"name": "drops", "keys": drops}, {"name": "oar", "keys": keys}]}


def water_clip():
    layers = []
    keys = []
    for i, label in enumerate(("normal", "water2", "water3", "water4")):
        fr = i * 24
        keys += [{"frame": fr, "child": img(f"water{i + 1}a")}, {"frame": fr + 12, "child": img(f"water{i + 1}b")}]
    layers.append({"name": "water", "keys": keys, "until": 95})
    return {"labels": {"normal": 0, "water2": 24, "water3": 48, "water4": 72}, "frameCount": 96, "layers": layers}


def leak_clip(n):
    keys = [{"frame": 0, "child": img("jet1")}, {"frame": 4, "child": img("jet2")}, {"frame": 8, "child": img("jet3")}]
    return {"labels": {"normal": 0}, "frameCount": 12, "layers": [{"name": "jet", "keys": keys, "until": 11}]}


def ship_clip():
    px, py = PIVOT
    keys = [{"frame": 0, "child": img("hull"), "rotation": 0, "x": 0, "y": 0},
            # fan: the left end heaves up as the dragon shoves it
            {"frame": 30, "child": img("hull"), "rotation": 0, "tween": "easeOutSine"},
            {"frame": 47, "rotation": 20},
            # fanle: upside down, bobbing
            {"frame": 48, "child": img("hullUp"), "rotation": 0, "y": 0, "tween": "easeInOutSine"},
            {"frame": 68, "y": 4, "tween": "easeInOutSine"}, {"frame": 88, "y": 0, "tween": "easeInOutSine"},
            {"frame": 108, "y": 4, "tween": "easeInOutSine"}, {"frame": 128, "y": 0}, {"frame": 147},
            # yan1: going under, stern first
            {"frame": 148, "child": img("sink1"), "y": 0}, {"frame": 160, "child": img("sink2")}, {"frame": 174, "child": img("sink3")},
            {"frame": 190, "child": img("sink4")}, {"frame": 207},
            # yan3: the bow slips under
            {"frame": 208, "child": img("bowTip1")}, {"frame": 217, "child": img("bowTip2")}, {"frame": 225}]
    splash = [{"frame": 0, "empty": True},
              {"frame": 30, "child": img("splashBig"), "x": 80 - px, "y": WATERLINE - py, "scale": 0.4, "tween": "easeOutSine"},
              {"frame": 47, "scale": 1.0}, {"frame": 48, "empty": True}]
    return {"loop": False, "labels": {"normal": 0, "fan": 30, "fanle": 48, "yan1": 148, "yan3": 208}, "frameCount": 226,
            "layers": [{"name": "hull", "keys": keys}, {"name": "splash", "keys": splash}]}


def waves_clip():
    keys = [{"frame": 0, "child": img("ripple1")}, {"frame": 15, "child": img("ripple2")}, {"frame": 30, "child": img("ripple3")},
            {"frame": 45, "child": img("ripple2")},
            {"frame": 60, "child": img("whirl1"), "alpha": 1}, {"frame": 69, "child": img("whirl2")},
            {"frame": 78, "child": img("whirl3"), "alpha": 1, "tween": "linear"}, {"frame": 95, "alpha": 0.6}]
    return {"labels": {"normal": 0, "yan1": 60, "yan2": 78}, "frameCount": 96, "layers": [{"name": "waves", "keys": keys}]}


def dragon_clip():
    keys = [{"frame": 0, "child": img("dragonNormal"), "rotation": -3, "y": 0, "tween": "easeInOutSine"},
            {"frame": 20, "rotation": 3, "tween": "easeInOutSine"}, {"frame": 39, "rotation": -3},
            # tui: a lunge at the boat, sinking behind the upturned hull
            {"frame": 40, "child": img("dragonPush"), "rotation": 0, "y": 0, "x": 0, "tween": "easeOutBack"},
            {"frame": 52, "rotation": 14, "x": 30, "y": 60}, {"frame": 59},
            # happy: laughing it off
            {"frame": 60, "child": img("dragonHappy"), "rotation": 0, "x": 0, "y": 60, "tween": "easeInOutSine"},
            {"frame": 68, "y": 52, "rotation": -3, "tween": "easeInOutSine"}, {"frame": 76, "y": 60, "rotation": 3, "tween": "easeInOutSine"},
            {"frame": 84, "y": 52, "rotation": -3, "tween": "easeInOutSine"}, {"frame": 92, "y": 60, "rotation": 3, "tween": "easeInOutSine"},
            {"frame": 100, "y": 52, "rotation": -3, "tween": "easeInOutSine"}, {"frame": 108, "y": 60, "rotation": 3, "tween": "easeInOutSine"},
            {"frame": 116, "y": 52, "rotation": -3, "tween": "easeInOutSine"}, {"frame": 124, "y": 60, "rotation": 0}, {"frame": 131}]
    splash = [{"frame": 0, "child": img("splashBig"), "x": 10, "y": -70, "scale": 0.5, "alpha": 1, "tween": "easeOutSine"},
              {"frame": 14, "scale": 1.1, "alpha": 0}, {"frame": 15, "empty": True}]
    return {"loop": False, "labels": {"normal": 0, "tui": 40, "happy": 60}, "frameCount": 132,
            "layers": [{"name": "body", "keys": keys}, {"name": "splash", "keys": splash, "until": 15}]}


# ---------------------------------------------------------------- assemble
def build():
    sh = Sheet("scene.svg", width=2600)
    sh.texture("tex_sky", g(sky_and_shore(), transform=f"translate({-BG_L} {-BG_T})"), BG_R - BG_L, HORIZON + 20 - BG_T, resolution=1)
    sh.texture("tex_lake", g(lake(), transform=f"translate({-BG_L} {-HORIZON})"), BG_R - BG_L, BG_B - HORIZON, resolution=0.8)

    px, py = PIVOT
    at_pivot = f"translate({-px} {-py})"
    sh.image("img_hull", g(hull(), transform=at_pivot), (10 - px, 400 - py, 580 - px, 610 - py))
    sh.image("img_hullUp", g(hull_upturned(), transform=at_pivot), (10 - px, 440 - py, 600 - px, 590 - py))
    for i, (d, t) in enumerate(((15, 2), (35, 5), (60, 8), (85, 10))):
        sh.image(f"img_sink{i + 1}", g(sinking_hull(d, t), transform=at_pivot), (10 - px, 380 - py, 600 - px, 580 - py))
    sh.image("img_bowTip1", g(bow_tip(60), transform=at_pivot), (-40 - px, 300 - py, 600 - px, 580 - py))
    sh.image("img_bowTip2", g(bow_tip(120), transform=at_pivot), (-40 - px, 300 - py, 600 - px, 580 - py))
    sh.image("img_splashBig", splash_crown(0, 0, 90, 80), (-110, -110, 110, 30))

    for k, lv in enumerate((10, 20, 30, 44)):
        for ph, tag in ((0, "a"), (1, "b")):
            sh.image(f"img_water{k + 1}{tag}", hull_water(lv, ph), (20, 400, 580, 540))
    for ph in range(3):
        sh.image(f"img_jet{ph + 1}", jet(ph), (-56, -160, 56, 22))
        sh.image(f"img_ripple{ph + 1}", ripples(ph), (0, WATERLINE - 20, 640, WATERLINE + 20))
    for i, k in enumerate((0.0, 0.4, 1.0)):
        sh.image(f"img_whirl{i + 1}", whirl(k), (100, WATERLINE - 140, 500, WATERLINE + 60))

    sh.image("img_oar", oar(), (-225, -75, 110, 150))
    sh.image("img_oarDrops", oar_drops(), (-240, 40, -100, 150))

    seat_box = (-110, -180, 110, 2)
    swim_box = (-100, -150, 100, 30)
    sh.image("img_tbReach", seated("hero", "rowReach"), seat_box)
    sh.image("img_tbPull", seated("hero", "rowPull"), seat_box)
    sh.image("img_tbCry", seated("hero", "sitScared"), seat_box)
    sh.image("img_tbHappy", seated("hero", "happy"), (-110, -200, 110, 2))
    sh.image("img_tbSwim1", swimming("hero", "swimUp", splash=1), swim_box)
    sh.image("img_tbSwim2", swimming("hero", "swimDown", splash=2), swim_box)
    sh.image("img_girlSit", seated("goddess", "sitNormal", True), seat_box)
    sh.image("img_girlAfraid", seated("goddess", "sitAfraid", True), seat_box)
    sh.image("img_girlHappy", seated("goddess", "happy", True), (-110, -200, 110, 2))
    sh.image("img_girlSwim1", swimming("goddess", "swimUp", True, splash=3), swim_box)
    sh.image("img_girlSwim2", swimming("goddess", "swimDown", True, splash=4), swim_box)
    sh.image("img_markScare", mark("!!"), (-36, -40, 36, 10))
    sh.image("img_heart", svg.heart(0, 0, 16), (-22, -20, 22, 20))

    dbox = (-150, -400, 175, 24)
    sh.image("img_dragonNormal", dragon("normal"), dbox)
    sh.image("img_dragonPush", dragon("tui"), dbox)
    sh.image("img_dragonHappy", dragon("happy"), dbox)

    sh.defs.extend(defs)
    symbols = dict(sh.symbols)
    symbols.update({"mc_tb": hero_clip(), "mc_girl": girl_clip(), "mc_jiang": oar_clip(), "mc_water": water_clip(),
                    "mc_leak": leak_clip(0), "mc_ship": ship_clip(), "mc_bolang": waves_clip(), "mc_dragon": dragon_clip()})
    symbols["spr_game"] = {"children": [
        {"texture": "tex_sky", "x": BG_L, "y": BG_T, "name": "bg", "touchable": False},
        {"texture": "tex_lake", "x": BG_L, "y": HORIZON, "name": "haishui"},
        child("mc_dragon", *DRAGON, name="dragon"),
        child("mc_ship", *PIVOT, name="ship"),
        child("mc_water", 0, 0, name="water"),
        child("mc_tb", *HERO, name="tb"),
        child("mc_jiang", *OARLOCK, name="jiang"),
        child("mc_leak", *LEAKS[0], name="p1"),
        child("mc_leak", *LEAKS[1], name="p2"),
        child("mc_leak", *LEAKS[2], name="p3"),
        child("mc_girl", *GIRL, name="girl"),
        child("mc_bolang", 0, 0, name="bolang"),
    ]}
    sh.write(os.path.join(HERE, "scene.svg"))
    write_bundle(os.path.join(HERE, "bundle.json"), symbols, scale=1.25, extra={"maxSize": 4096})
    write_page()


# ---------------------------------------------------------------- the walkthrough page
def finger(x, y, n):
    return (ellipse(x, y + 6, 22, 28, "#ffdcbf", OUT, 3) + ellipse(x, y - 6, 14, 10, "#fff1e6", OUT, 2) +
            circle(x + 26, y - 30, 14, YELLOW, OUT, 3) + text(x + 26, y - 24, str(n), 18, OUT, OUT, 0))


def scene_view(parts, vb=(-40, 300, 660, 340)):
    return (f'<svg viewBox="{" ".join(f(v) for v in vb)}" role="img" aria-label="{{label}}" xmlns="http://www.w3.org/2000/svg">'
            f'<defs>{"".join(defs)}</defs>{"".join(parts)}</svg>')


def write_page():
    base = [f'<rect x="-100" y="-100" width="800" height="{HORIZON + 100}" fill="#cdeeff"/>',
            f'<rect x="-100" y="{HORIZON}" width="800" height="400" fill="#8fd6f6"/>',
            path(f"M-100 {HORIZON} L700 {HORIZON}", None, OUT, 3)]
    boat = [hull()]
    hero_at = f"translate({P(*HERO)})"
    girl_at = f"translate({P(*GIRL)})"
    oar_at = f"translate({P(*OARLOCK)})"
    pic1 = scene_view(base + boat + [g(seated("hero", "rowReach"), transform=hero_at), g(oar(), transform=oar_at),
                                     g(seated("goddess", "sitNormal", True), transform=girl_at), ripples(0)])
    leaks = "".join(g(jet(i), transform=f"translate({P(*LEAKS[i])})") for i in range(3))
    pic2 = scene_view(base + boat + [hull_water(44, 0), g(seated("hero", "sitScared"), transform=hero_at), g(oar(), transform=oar_at),
                                     leaks, g(seated("goddess", "sitAfraid", True), transform=girl_at), ripples(1)])
    fingers = "".join(finger(x, y - 40, i + 1) for i, (x, y) in enumerate(LEAKS))
    pic3 = scene_view(base + boat + [hull_water(44, 1), g(seated("hero", "happy"), transform=hero_at), g(oar(), transform=oar_at),
                                     g(seated("goddess", "happy", True), transform=girl_at), fingers, ripples(2)])
    pic4 = scene_view(base + [g(dragon("normal"), transform=f"translate({P(DRAGON[0] - 15, DRAGON[1] - 90)})")] + boat +
                      [g(seated("hero", "sitScared"), transform=hero_at), g(oar(), transform=oar_at),
                       g(seated("goddess", "sitAfraid", True), transform=girl_at), ripples(0)], vb=(-40, 40, 660, 600))
    html = PAGE.format(pic1=pic1.replace("{label}", "主角划着小船载女神游湖"),
                       pic2=pic2.replace("{label}", "船底三个漏洞往船里喷水"),
                       pic3=pic3.replace("{label}", "三根手指同时按住三个喷水口"),
                       pic4=pic4.replace("{label}", "乱点湖水会引出海龙"))
    with open(os.path.join(ROOT, "data", "Raiders", "6.html"), "w") as fh:
        fh.write(html)


PAGE = """<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>第6关 划船 · 攻略</title>
<style>
  :root {{ --ink: #4a2b24; --cream: #fff6e3; --sun: #ffd24a; --pink: #ff8fb8; --red: #ff5d6c; --sky: #9fdcff; }}
  * {{ box-sizing: border-box; }}
  body {{ margin: 0; background: #bfeaff; color: var(--ink); font: 17px/1.65 "WenQuanYi Micro Hei", "PingFang SC", "Microsoft YaHei", sans-serif; }}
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
  b.no {{ color: var(--red); }}
  footer {{ text-align: center; font-size: 14px; opacity: .8; }}
</style>
</head>
<body>
<div class="page">
  <header>
    <div class="badge">第 6 关</div>
    <h1>划船</h1>
    <p class="task">任务：别让小船漏水</p>
  </header>

  <div class="card">
    <h2><span>1</span>先别乱点</h2>
    <p>主角划着小船载女神游湖。开头这几秒什么都不用做，<b class="no">千万别点湖水</b>，湖里住着一条爱捣蛋的海龙（见最后一张图）。</p>
    {pic1}
  </div>

  <div class="card">
    <h2><span>2</span>船漏了</h2>
    <p>五秒后船底接连裂开三个洞，三股水柱往船里喷，船里的水越积越多。这时按哪个都没用，耐心等水漫到船沿，水满了才能开始堵。</p>
    {pic2}
    <div class="tip">一个一个地堵不行：手一松，那个洞两秒后又喷水了。</div>
  </div>

  <div class="card">
    <h2><span>3</span>三指齐按</h2>
    <p>水满以后，<b>用三根手指同时按住三个喷水口</b>，按住别松手，坚持一秒，水柱就全停了，女神也笑了。从水满算起你有十秒时间，超时船就沉了。</p>
    {pic3}
    <div class="tip">电脑上只有一个鼠标？<b>右键</b>点一下可以“钉住”一根手指（再右键点它就拿开）：先右键点住两个喷水口，再用<b>左键</b>按住第三个不放，一秒后就成功了。</div>
  </div>

  <div class="card">
    <h2><span>4</span>两个坑</h2>
    <p>开头五秒内点了湖水：海龙冒出来把船掀翻。水满后十秒内没有三根手指同时按着：小船直接沉底。</p>
    {pic4}
  </div>

  <footer>Mipo · 第 6 关攻略</footer>
</div>
</body>
</html>
"""


if __name__ == "__main__":
    build()
