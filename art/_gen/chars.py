"""The cast, drawn in every pose from one parametric figure.

char(who, pose) answers SVG markup with the figure's feet centre at (0, 0),
facing right; ANCHORS tells where each pose's registration point lies.
"""
import math

from svg import (OUT, SKIN, WHITE, RED, YELLOW, PINK, GREEN, ORANGE, BLUE, circle, ellipse, path, line, limb, rect,
                 heart, star, g, f)

CAST = {
    "hero": dict(shirt=YELLOW, stripe=RED, bottom="#4a7bd4", shorts=True, shoes=RED, hair="#2d2a3a", scale=1.0),
    "goddess": dict(shirt=PINK, stripe="#ffffff", bottom=PINK, dress=True, shoes="#ff4f7b", hair="#8a4b2d", scale=1.0),
    "rival": dict(shirt="#8e6bd8", stripe="#ffffff", bottom="#3b3f63", shorts=False, shoes="#2f2f3a", hair="#ffcc4d",
                  scale=1.08),
    "bully": dict(shirt="#e8524a", stripe="#c23b3b", bottom="#7a5230", shorts=False, shoes="#2f2f3a", hair="#3a2a20",
                  scale=1.14, wide=1.35),
    "neighbour": dict(shirt="#5cbf6a", stripe="#3f9a50", bottom="#6b6b7b", shorts=False, shoes="#5a3a2e",
                      hair="#8a7a70", scale=1.05, belly=True),
    "kid": dict(shirt=ORANGE, stripe=YELLOW, bottom="#3fb37f", shorts=True, shoes=BLUE, hair="#6b3f2a", scale=0.72),
}

POSES = ["normal", "walk", "run", "look", "love", "happy", "angry", "cry", "die", "wet", "jump", "fall"]

HEAD = (0, -205)
HR = 50

# Hands and feet per pose, relative to the feet centre before scaling.
POSE = {
    "normal": dict(lh=(-36, -88), rh=(36, -88), lf=(-15, 0), rf=(15, 0), face="normal"),
    "walk": dict(lh=(-48, -95), rh=(50, -100), lf=(-28, 0), rf=(30, -4), face="normal", tilt=3),
    "run": dict(lh=(-62, -128), rh=(66, -112), lf=(-46, -14), rf=(44, 0), face="determined", tilt=12,
                extras=["speed", "sweat"]),
    "look": dict(lh=(-38, -88), rh=(20, -238), lf=(-15, 0), rf=(15, 0), face="look", tilt=-4),
    "love": dict(lh=(-8, -150), rh=(8, -150), lf=(-12, 0), rf=(14, -6), face="love", extras=["hearts"]),
    "happy": dict(lh=(-66, -232), rh=(66, -232), lf=(-18, 0), rf=(18, 0), face="happy", lift=8, extras=["sparkle"]),
    "angry": dict(lh=(-44, -104), rh=(44, -104), lf=(-24, 0), rf=(24, 0), face="angry", extras=["anger"]),
    "cry": dict(lh=(-24, -196), rh=(24, -196), lf=(-14, 0), rf=(14, 0), face="cry", extras=["tears"]),
    "die": dict(lh=(-50, -110), rh=(56, -118), lf=(-20, 0), rf=(22, 0), face="die", extras=["stars"], lying=True),
    "wet": dict(lh=(-30, -78), rh=(30, -78), lf=(-13, 0), rf=(13, 0), face="wet", extras=["drops", "puddle"]),
    "jump": dict(lh=(-60, -236), rh=(62, -230), lf=(-26, -30), rf=(24, -20), face="happy", lift=44),
    "fall": dict(lh=(-74, -182), rh=(72, -196), lf=(-36, -10), rf=(38, -26), face="surprised", tumble=True,
                 extras=["swirl"]),
}


def anchor(who, pose):
    """Registration point of a pose in its own drawing: the feet, the body's middle for a lying or tumbling one."""
    s = CAST[who]["scale"]
    if POSE[pose].get("lying"):
        return (-110 * s, 0)
    if POSE[pose].get("tumble"):
        return (0, -120 * s)
    return (0, 0)


def _hair_back(who, c):
    hx, hy = HEAD
    if who == "goddess":
        return path(f"M{hx - 54} {hy - 10} C{hx - 70} {hy + 60} {hx - 60} {hy + 110} {hx - 30} {hy + 120} L{hx + 30} {hy + 120} "
                    f"C{hx + 60} {hy + 110} {hx + 70} {hy + 60} {hx + 54} {hy - 10} Z", c["hair"])
    return ""


def _hair_front(who, c):
    hx, hy = HEAD
    h = c["hair"]
    if who == "hero":
        d = (f"M{hx - 52} {hy - 2} C{hx - 60} {hy - 40} {hx - 40} {hy - 58} {hx - 30} {hy - 52} L{hx - 28} {hy - 76} "
             f"L{hx - 8} {hy - 58} L{hx + 2} {hy - 82} L{hx + 16} {hy - 58} L{hx + 34} {hy - 74} L{hx + 34} {hy - 50} "
             f"C{hx + 56} {hy - 44} {hx + 58} {hy - 20} {hx + 52} {hy - 2} "
             f"C{hx + 40} {hy - 24} {hx + 20} {hy - 30} {hx + 10} {hy - 22} C{hx} {hy - 34} {hx - 30} {hy - 30} {hx - 52} {hy - 2} Z")
        return path(d, h)
    if who == "goddess":
        d = (f"M{hx - 54} {hy + 4} C{hx - 60} {hy - 50} {hx - 20} {hy - 64} {hx} {hy - 62} C{hx + 30} {hy - 64} {hx + 62} {hy - 44} "
             f"{hx + 54} {hy + 4} C{hx + 44} {hy - 18} {hx + 30} {hy - 26} {hx + 20} {hy - 24} C{hx + 8} {hy - 16} {hx - 20} {hy - 20} "
             f"{hx - 30} {hy - 30} C{hx - 40} {hy - 16} {hx - 48} {hy - 8} {hx - 54} {hy + 4} Z")
        bow = (path(f"M{hx + 34} {hy - 52} L{hx + 8} {hy - 72} L{hx + 12} {hy - 38} Z", "#ff4f7b", OUT, 3) +
               path(f"M{hx + 34} {hy - 52} L{hx + 62} {hy - 66} L{hx + 56} {hy - 32} Z", "#ff4f7b", OUT, 3) +
               circle(hx + 34, hy - 52, 7, "#ff86a6", OUT, 3))
        return path(d, h) + bow
    if who == "rival":
        d = (f"M{hx - 52} {hy - 4} C{hx - 58} {hy - 50} {hx - 20} {hy - 66} {hx + 10} {hy - 64} C{hx + 50} {hy - 80} {hx + 86} {hy - 56} "
             f"{hx + 70} {hy - 36} C{hx + 60} {hy - 50} {hx + 40} {hy - 40} {hx + 30} {hy - 34} C{hx + 10} {hy - 30} {hx - 30} {hy - 36} "
             f"{hx - 52} {hy - 4} Z")
        return path(d, h)
    if who == "bully":
        return path(f"M{hx - 50} {hy - 12} C{hx - 46} {hy - 50} {hx + 46} {hy - 50} {hx + 50} {hy - 12} "
                    f"C{hx + 30} {hy - 30} {hx - 30} {hy - 30} {hx - 50} {hy - 12} Z", h)
    if who == "neighbour":
        return (path(f"M{hx - 52} {hy + 6} C{hx - 58} {hy - 20} {hx - 48} {hy - 30} {hx - 38} {hy - 34} C{hx - 40} {hy - 14} "
                     f"{hx - 44} {hy - 4} {hx - 52} {hy + 6} Z", h) +
                path(f"M{hx + 52} {hy + 6} C{hx + 58} {hy - 20} {hx + 48} {hy - 30} {hx + 38} {hy - 34} C{hx + 40} {hy - 14} "
                     f"{hx + 44} {hy - 4} {hx + 52} {hy + 6} Z", h) +
                path(f"M{hx - 8} {hy - 50} C{hx - 14} {hy - 62} {hx - 2} {hy - 70} {hx + 4} {hy - 60}", None, OUT, 3))
    if who == "kid":
        return (path(f"M{hx - 54} {hy - 6} C{hx - 56} {hy - 70} {hx + 56} {hy - 70} {hx + 54} {hy - 6} "
                     f"C{hx + 20} {hy - 20} {hx - 20} {hy - 20} {hx - 54} {hy - 6} Z", BLUE) +
                rect(hx - 70, hy - 24, 34, 12, 6, "#2f7fd6", OUT, 3) +
                path(f"M{hx + 30} {hy - 10} C{hx + 40} {hy + 4} {hx + 52} {hy} {hx + 54} {hy - 8}", c["hair"], OUT, 3))
    return ""


def _eye(x, y, kind):
    if kind == "dot":
        return ellipse(x, y, 5.5, 7.5, OUT, None, 0) + circle(x + 2, y - 3, 2, WHITE, None, 0)
    if kind == "side":
        return ellipse(x + 4, y, 5, 7, OUT, None, 0) + circle(x + 6, y - 3, 1.8, WHITE, None, 0)
    if kind == "happy":
        return path(f"M{x - 8} {y + 3} Q{x} {y - 9} {x + 8} {y + 3}", None, OUT, 4)
    if kind == "closed_down":
        return path(f"M{x - 8} {y - 2} Q{x} {y + 7} {x + 8} {y - 2}", None, OUT, 4)
    if kind == "x":
        return line(x - 6, y - 6, x + 6, y + 6, OUT, 4) + line(x - 6, y + 6, x + 6, y - 6, OUT, 4)
    if kind == "heart":
        return heart(x, y, 9, RED, OUT, 2)
    if kind == "wide":
        return circle(x, y, 9, WHITE, OUT, 3) + circle(x, y, 3.5, OUT, None, 0)
    if kind == "half":
        return path(f"M{x - 8} {y} L{x + 8} {y}", None, OUT, 4) + path(f"M{x - 6} {y} Q{x} {y + 7} {x + 6} {y}", OUT, OUT, 2)
    return ""


def _face(who, kind):
    hx, hy = HEAD
    ex, ey = 17, hy + 2
    out = []
    eyes = {"normal": "dot", "determined": "dot", "look": "side", "love": "heart", "happy": "happy", "angry": "dot",
            "cry": "closed_down", "die": "x", "wet": "half", "surprised": "wide"}[kind]
    out.append(_eye(hx - ex + 4, ey, eyes) + _eye(hx + ex + 4, ey, eyes))
    if who == "goddess" and eyes in ("dot", "side", "half"):
        out.append(line(hx - ex - 4, ey - 6, hx - ex - 9, ey - 10, OUT, 2.5) + line(hx + ex + 12, ey - 6, hx + ex + 17, ey - 10, OUT, 2.5))
    if who == "rival" and kind not in ("die", "cry"):
        out.append(rect(hx - 30, ey - 40, 28, 14, 6, "#2f2f3a", OUT, 2) + rect(hx + 6, ey - 40, 28, 14, 6, "#2f2f3a", OUT, 2))
    # brows
    if kind in ("angry", "determined"):
        out.append(line(hx - 24, ey - 20, hx - 6, ey - 12, OUT, 4.5) + line(hx + 32, ey - 20, hx + 14, ey - 12, OUT, 4.5))
    elif kind in ("cry", "wet"):
        out.append(line(hx - 22, ey - 12, hx - 6, ey - 18, OUT, 3.5) + line(hx + 30, ey - 12, hx + 14, ey - 18, OUT, 3.5))
    # blush
    if kind not in ("die", "wet"):
        blush = "#ff7a8a" if kind in ("love", "angry") else "#ffa5b0"
        out.append(ellipse(hx - 28, hy + 18, 9, 5.5, blush, None, 0, 'opacity="0.8"') +
                   ellipse(hx + 36, hy + 18, 9, 5.5, blush, None, 0, 'opacity="0.8"'))
    # mouth
    mx, my = hx + 4, hy + 28
    if kind in ("normal", "look"):
        out.append(path(f"M{mx - 8} {my - 2} Q{mx} {my + 6} {mx + 8} {my - 2}", None, OUT, 3.5))
    elif kind in ("happy", "love"):
        out.append(path(f"M{mx - 13} {my - 4} Q{mx} {my - 2} {mx + 13} {my - 4} Q{mx + 10} {my + 14} {mx} {my + 14} "
                        f"Q{mx - 10} {my + 14} {mx - 13} {my - 4} Z", "#c2384a", OUT, 3) +
                   path(f"M{mx - 6} {my + 10} Q{mx} {my + 4} {mx + 6} {my + 10}", "#ff8a9a", None, 0))
    elif kind == "determined":
        out.append(path(f"M{mx - 9} {my} L{mx + 9} {my - 2}", None, OUT, 4))
    elif kind == "angry":
        out.append(path(f"M{mx - 12} {my + 6} Q{mx} {my - 6} {mx + 12} {my + 6} Z", "#c2384a", OUT, 3) +
                   path(f"M{mx - 9} {my + 2} L{mx + 9} {my + 2}", None, WHITE, 2))
    elif kind == "cry":
        out.append(path(f"M{mx - 12} {my + 8} Q{mx} {my - 10} {mx + 12} {my + 8} Z", "#c2384a", OUT, 3))
    elif kind == "die":
        out.append(path(f"M{mx - 12} {my} q4 -5 8 0 q4 5 8 0 q4 -5 8 0", None, OUT, 3) +
                   path(f"M{mx + 2} {my + 2} q0 12 6 12 q6 0 5 -10", "#ff7a8a", OUT, 2.5))
    elif kind == "wet":
        out.append(path(f"M{mx - 8} {my + 2} q4 -3 8 0 q4 3 8 0", None, OUT, 3))
    elif kind == "surprised":
        out.append(ellipse(mx, my + 2, 7, 9, "#c2384a", OUT, 3))
    if who == "bully":
        out.append("".join(circle(hx + dx, hy + dy, 1.6, "#6b4a3a", None, 0)
                           for dx, dy in ((-14, 40), (-6, 44), (4, 45), (14, 43), (22, 38), (-20, 34), (26, 32))))
    if who == "neighbour":
        out.append(path(f"M{mx - 20} {my - 6} Q{mx - 10} {my - 14} {mx} {my - 8} Q{mx + 10} {my - 14} {mx + 20} {my - 6} "
                        f"Q{mx + 10} {my - 2} {mx} {my - 5} Q{mx - 10} {my - 2} {mx - 20} {my - 6} Z", "#5a4a44", OUT, 2))
    return "".join(out)


def _extras(kind, items):
    hx, hy = HEAD
    out = []
    for e in items:
        if e == "hearts":
            out.append(heart(hx + 70, hy - 60, 14) + heart(hx - 66, hy - 40, 10) + heart(hx + 40, hy - 100, 8))
        elif e == "sparkle":
            out.append(star(hx - 80, hy - 40, 13, YELLOW, OUT, 2.5, 4, 0.35) + star(hx + 84, hy - 52, 10, YELLOW, OUT, 2.5, 4, 0.35))
        elif e == "anger":
            ax, ay = hx + 46, hy - 46
            out.append("".join(path(f"M{ax + dx * 4} {ay + dy * 4} Q{ax + dx * 10 + dy * 4} {ay + dy * 10 - dx * 4} {ax + dx * 16} {ay + dy * 16}",
                                    None, "#e8303c", 5) for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1))))
        elif e == "tears":
            for side in (-1, 1):
                x = hx + side * 17 + 4
                out.append(path(f"M{x - 6} {hy + 8} C{x - 10} {hy + 40} {x - 4} {hy + 70} {x + side * 16} {hy + 96} "
                                f"C{x + side * 20} {hy + 70} {x + 8} {hy + 40} {x + 6} {hy + 8} Z", "#7fd0ff", OUT, 2.5))
        elif e == "sweat":
            out.append(path(f"M{hx - 58} {hy - 30} C{hx - 66} {hy - 16} {hx - 64} {hy - 4} {hx - 56} {hy - 4} "
                            f"C{hx - 48} {hy - 4} {hx - 48} {hy - 16} {hx - 58} {hy - 30} Z", "#9fe0ff", OUT, 2.5))
        elif e == "speed":
            out.append("".join(line(-120 - i * 8, -40 - i * 50, -70 - i * 8, -40 - i * 50, "#9bb3c8", 5) for i in range(4)))
        elif e == "stars":
            out.append(star(hx - 40, hy - 70, 11, YELLOW, OUT, 2.5) + star(hx + 10, hy - 84, 9, YELLOW, OUT, 2.5) +
                       star(hx + 56, hy - 66, 11, YELLOW, OUT, 2.5))
        elif e == "drops":
            for dx, dy in ((-62, -150), (60, -170), (-46, -260), (52, -262), (0, -286), (70, -90)):
                out.append(path(f"M{dx} {dy - 14} C{dx - 8} {dy} {dx - 7} {dy + 8} {dx} {dy + 8} C{dx + 7} {dy + 8} {dx + 8} {dy} {dx} {dy - 14} Z",
                                "#7fd0ff", OUT, 2.5))
        elif e == "puddle":
            pass  # drawn under the feet, see char()
        elif e == "swirl":
            out.append(path(f"M{hx - 20} {hy - 70} c10 -14 30 -14 36 0 c6 14 -14 22 -20 10", None, "#9bb3c8", 4) +
                       path(f"M{hx + 40} {hy - 50} c8 -10 24 -10 28 0", None, "#9bb3c8", 4))
    return "".join(out)


def char(who, pose):
    c = CAST[who]
    p = POSE[pose]
    wide = c.get("wide", 1.0)
    lift = p.get("lift", 0)
    tilt = p.get("tilt", 0)
    shirt, bottom = c["shirt"], c["bottom"]
    dress = c.get("dress", False)
    long_legs = not c.get("shorts", False) and not dress
    parts = []

    if "puddle" in p.get("extras", []):
        parts.append(ellipse(0, 2, 70, 12, "#9fdcff", OUT, 3))

    # legs and shoes (not lifted by the tilt, lifted by jumps)
    for hipx, foot in ((-13, p["lf"]), (13, p["rf"])):
        fx, fy = foot
        fy -= lift
        hip = (hipx * wide, -72 - lift)
        parts.append(limb(hip[0], hip[1], fx, fy - 8, bottom if long_legs else SKIN, 17 if long_legs else 14))
        if c.get("shorts"):
            parts.append(limb(hip[0], hip[1], hip[0] + (fx - hip[0]) * 0.3, hip[1] + (fy - hip[1]) * 0.3, bottom, 18))
        parts.append(ellipse(fx + 6, fy - 4, 15, 9, c["shoes"], OUT, 3.5))

    upper = []
    # arms behind the body when they hang low, in front otherwise
    sh = 26 * wide

    def arm(sx, hand):
        hx, hy = hand
        hy -= lift
        a = limb(sx, -138 - lift, hx, hy, SKIN, 17 if who == "bully" else 13)
        a += limb(sx, -138 - lift, sx + (hx - sx) * 0.32, -138 - lift + (hy + 138 + lift) * 0.32, shirt, 19)
        a += circle(hx, hy, 10 if who == "bully" else 9, SKIN, OUT, 3.5)
        return a

    # torso
    top, hipy = -152 - lift, -70 - lift
    tw = 28 * wide
    if dress:
        upper.append(path(f"M{-tw} {top + 6} Q0 {top - 6} {tw} {top + 6} L{tw + 4} {hipy - 18} L{tw + 26} {hipy + 18} "
                          f"Q0 {hipy + 30} {-tw - 26} {hipy + 18} L{-tw - 4} {hipy - 18} Z", shirt))
        upper.append(path(f"M{-tw - 22} {hipy + 10} Q0 {hipy + 22} {tw + 22} {hipy + 10}", None, "#ffffff", 4))
        upper.append(path(f"M{-tw + 2} {hipy - 16} L{tw - 2} {hipy - 16}", None, "#ff4f7b", 6))
    else:
        belly = 10 if c.get("belly") else 0
        upper.append(path(f"M{-tw} {top + 6} Q0 {top - 6} {tw} {top + 6} Q{tw + 6 + belly} {hipy - 30} {tw + 4} {hipy - 4} "
                          f"L{-tw - 4} {hipy - 4} Q{-tw - 6 - belly} {hipy - 30} {-tw} {top + 6} Z", shirt))
        upper.append(path(f"M{-tw - 2} {hipy - 34} L{tw + 2} {hipy - 34}", None, c["stripe"], 7))
        if not c.get("shorts"):
            upper.append(rect(-tw - 5, hipy - 16, 2 * tw + 10, 18, 6, bottom, OUT, 3.5))
        else:
            upper.append(rect(-tw - 5, hipy - 16, 2 * tw + 10, 22, 8, bottom, OUT, 3.5))
        if who == "rival":
            upper.append(path(f"M-10 {top + 2} L0 {top + 30} L10 {top + 2}", WHITE, OUT, 3))
    # neck
    upper.append(rect(-9, top - 12, 18, 16, 4, SKIN, OUT, 3))
    upper.insert(0, arm(-sh, p["lh"]))
    upper.insert(0, g(_hair_back(who, c), transform=f"translate(0 {-lift})"))
    upper.append(arm(sh, p["rh"]))

    head = []
    head.append(circle(HEAD[0], HEAD[1], HR, SKIN, OUT, 4))
    head.append(ellipse(HEAD[0] - HR + 2, HEAD[1] + 6, 9, 12, SKIN, OUT, 3.5))  # ear
    head.append(_hair_front(who, c))
    head.append(_face(who, p["face"]))
    head.append(_extras(pose, p.get("extras", [])))
    headg = g(head, transform=f"translate(0 {-lift})")

    body = g(upper + [headg], transform=f"rotate({tilt} 0 {-72 - lift})" if tilt else None)
    figure = g(parts + [body])
    s = c["scale"]
    tf = f"scale({f(s)})"
    if p.get("lying"):
        tf = f"translate({f(-10 * s)} {f(-60 * s)}) rotate(-90) scale({f(s)})"
        figure = g(parts[:0] + [figure])
    if p.get("tumble"):
        tf = f"rotate(150 0 {f(-120 * s)}) scale({f(s)})"
    return g(figure, transform=tf)
