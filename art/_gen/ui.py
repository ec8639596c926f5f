"""Interface pieces in the house style: buttons, panels and icons."""
import math

import svg
from svg import OUT, WHITE, CREAM, YELLOW, ORANGE, RED, GREEN, BLUE, PINK, rect, circle, ellipse, path, line, text, g, f


def shade(c, k):
    """Darker (k < 1) or lighter (k > 1) version of #rrggbb."""
    r, gg, b = int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)
    if k < 1:
        r, gg, b = (int(v * k) for v in (r, gg, b))
    else:
        r, gg, b = (int(v + (255 - v) * (k - 1)) for v in (r, gg, b))
    return "#%02x%02x%02x" % (r, gg, b)


def button_face(w, h, color, label=None, size=None, icon=None, icon_dx=0, r=None, label_dx=0):
    """A chunky button whose top left is (0, 0); the lip makes it h high."""
    r = min(h / 2, 26) if r is None else r
    lip = max(5, h * 0.09)
    out = [rect(0, lip, w, h - lip, r, shade(color, 0.72), OUT, 4),
           rect(0, 0, w, h - lip, r, color, OUT, 4),
           rect(8, 6, w - 16, (h - lip) * 0.36, r * 0.6, shade(color, 1.35), None, 0, 'opacity="0.7"')]
    if icon:
        out.append(g(icon, transform=f"translate({f(icon_dx)} {f((h - lip) / 2)})"))
    if label:
        size = size or (h - lip) * 0.46
        out.append(text(w / 2 + label_dx, (h - lip) / 2 + size * 0.36, label, size, WHITE, OUT, size * 0.16))
    return "".join(out)


def round_face(d, color, icon, label=None):
    """A round button of diameter d, top left (0, 0)."""
    c = d / 2
    lip = d * 0.07
    out = [circle(c, c + lip, c - 2, shade(color, 0.72), OUT, 4), circle(c, c, c - 2, color, OUT, 4),
           ellipse(c - d * 0.14, c - d * 0.2, d * 0.2, d * 0.11, shade(color, 1.4), None, 0,
                   f'opacity="0.75" transform="rotate(-25 {f(c - d * 0.14)} {f(c - d * 0.2)})"'),
           g(icon, transform=f"translate({f(c)} {f(c)})")]
    if label:
        out.append(text(c, d + 22, label, 22, WHITE, OUT, 5))
    return "".join(out)


def panel(w, h, color="#ffe08a", inner=CREAM, title=None, ribbon=RED):
    """A framed card with its top left at (0, 0); a title ribbon rides on its top edge."""
    out = [rect(0, 10, w, h - 10, 34, shade(color, 0.7), OUT, 5),
           rect(0, 0, w, h - 10, 34, color, OUT, 5),
           rect(18, 18, w - 36, h - 46, 22, inner, OUT, 3.5)]
    # stitches
    out.append(rect(28, 28, w - 56, h - 66, 16, "none", shade(color, 0.82), 3, 'stroke-dasharray="10 9"'))
    if title:
        tw = max(220, len(title) * 44 + 90)
        x = (w - tw) / 2
        out.append(path(f"M{f(x - 30)} -8 L{f(x + 6)} -8 L{f(x + 6)} 50 L{f(x - 30)} 50 L{f(x - 16)} 21 Z", shade(ribbon, 0.75), OUT, 4))
        out.append(path(f"M{f(x + tw + 30)} -8 L{f(x + tw - 6)} -8 L{f(x + tw - 6)} 50 L{f(x + tw + 30)} 50 L{f(x + tw + 16)} 21 Z",
                        shade(ribbon, 0.75), OUT, 4))
        out.append(rect(x, -26, tw, 66, 14, ribbon, OUT, 4.5))
        out.append(text(w / 2, 20, title, 38, WHITE, OUT, 7))
    return "".join(out)


# Icons, centred on (0, 0), about 2s across.

def ico_play(s=20):
    return path(f"M{f(-s * 0.6)} {f(-s)} L{f(s)} 0 L{f(-s * 0.6)} {f(s)} Z", WHITE, OUT, 4)


def ico_gear(s=22):
    teeth = []
    for i in range(8):
        a = i * 45
        teeth.append(rect(-s * 0.28, -s * 1.05, s * 0.56, s * 0.5, 4, WHITE, OUT, 3.5, f'transform="rotate({a})"'))
    return "".join(teeth) + circle(0, 0, s * 0.78, WHITE, OUT, 4) + circle(0, 0, s * 0.32, "#8fb3d6", OUT, 3.5)


def ico_bulb(s=22):
    return (path(f"M{f(-s * 0.4)} {f(s * 0.45)} C{f(-s * 1.1)} {f(-s * 0.1)} {f(-s * 0.7)} {f(-s * 1.05)} 0 {f(-s * 1.05)} "
                 f"C{f(s * 0.7)} {f(-s * 1.05)} {f(s * 1.1)} {f(-s * 0.1)} {f(s * 0.4)} {f(s * 0.45)} Z", YELLOW, OUT, 4) +
            rect(-s * 0.42, s * 0.45, s * 0.84, s * 0.55, 5, "#c9d3dd", OUT, 3.5) +
            path(f"M{f(-s * 0.2)} {f(s * 0.2)} L{f(-s * 0.1)} {f(-s * 0.3)} L{f(s * 0.1)} {f(-s * 0.1)} L{f(s * 0.2)} {f(-s * 0.5)}",
                 None, ORANGE, 3) +
            ellipse(-s * 0.35, -s * 0.55, s * 0.14, s * 0.24, WHITE, None, 0, 'opacity="0.8"'))


def ico_bubble(s=22):
    return (path(f"M{f(-s)} {f(-s * 0.7)} Q{f(-s)} {f(-s)} {f(-s * 0.7)} {f(-s)} L{f(s * 0.7)} {f(-s)} Q{f(s)} {f(-s)} {f(s)} {f(-s * 0.7)} "
                 f"L{f(s)} {f(s * 0.3)} Q{f(s)} {f(s * 0.6)} {f(s * 0.7)} {f(s * 0.6)} L{f(-s * 0.1)} {f(s * 0.6)} L{f(-s * 0.6)} {f(s)} "
                 f"L{f(-s * 0.5)} {f(s * 0.6)} Q{f(-s)} {f(s * 0.6)} {f(-s)} {f(s * 0.3)} Z", WHITE, OUT, 4) +
            "".join(circle(dx, -s * 0.2, s * 0.13, OUT, None, 0) for dx in (-s * 0.45, 0, s * 0.45)))


def ico_grid(s=20):
    out = []
    for dx in (-1, 1):
        for dy in (-1, 1):
            out.append(rect(dx * s * 0.55 - s * 0.42, dy * s * 0.55 - s * 0.42, s * 0.84, s * 0.84, 5,
                            [YELLOW, PINK, GREEN, WHITE][(dx + 1) + (dy + 1) // 2], OUT, 3.5))
    return "".join(out)


def ico_home(s=22):
    return (path(f"M{f(-s)} {f(-s * 0.05)} L0 {f(-s)} L{f(s)} {f(-s * 0.05)} Z", RED, OUT, 4) +
            rect(-s * 0.72, -s * 0.1, s * 1.44, s * 0.95, 4, WHITE, OUT, 4) +
            rect(-s * 0.2, s * 0.25, s * 0.4, s * 0.6, 3, "#c98b5a", OUT, 3))


def ico_replay(s=22):
    return (path(f"M{f(s * 0.85)} {f(-s * 0.1)} A{f(s * 0.85)} {f(s * 0.85)} 0 1 1 {f(s * 0.35)} {f(-s * 0.77)}", None, OUT, 12) +
            path(f"M{f(s * 0.85)} {f(-s * 0.1)} A{f(s * 0.85)} {f(s * 0.85)} 0 1 1 {f(s * 0.35)} {f(-s * 0.77)}", None, WHITE, 6) +
            path(f"M{f(s * 0.05)} {f(-s * 1.15)} L{f(s * 0.75)} {f(-s * 0.85)} L{f(s * 0.2)} {f(-s * 0.3)} Z", WHITE, OUT, 3.5))


def ico_next(s=22):
    return path(f"M{f(-s)} {f(-s * 0.35)} L{f(s * 0.1)} {f(-s * 0.35)} L{f(s * 0.1)} {f(-s * 0.9)} L{f(s)} 0 L{f(s * 0.1)} {f(s * 0.9)} "
                f"L{f(s * 0.1)} {f(s * 0.35)} L{f(-s)} {f(s * 0.35)} Z", WHITE, OUT, 4)


def ico_list(s=22):
    return "".join(rect(-s * 0.85, -s * 0.75 + i * s * 0.6, s * 1.7, s * 0.38, 5, WHITE, OUT, 3.5) for i in range(3))


def ico_share(s=22):
    pts = [(-s * 0.6, 0), (s * 0.6, -s * 0.65), (s * 0.6, s * 0.65)]
    out = [line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], OUT, 9), line(pts[0][0], pts[0][1], pts[2][0], pts[2][1], OUT, 9),
           line(pts[0][0], pts[0][1], pts[1][0], pts[1][1], WHITE, 4), line(pts[0][0], pts[0][1], pts[2][0], pts[2][1], WHITE, 4)]
    out += [circle(x, y, s * 0.32, WHITE, OUT, 3.5) for x, y in pts]
    return "".join(out)


def ico_pause(s=20):
    return rect(-s * 0.7, -s * 0.8, s * 0.5, s * 1.6, 4, WHITE, OUT, 3.5) + rect(s * 0.2, -s * 0.8, s * 0.5, s * 1.6, 4, WHITE, OUT, 3.5)


def ico_skip(s=20):
    return (path(f"M{f(-s)} {f(-s * 0.8)} L0 0 L{f(-s)} {f(s * 0.8)} Z", WHITE, OUT, 3.5) +
            path(f"M0 {f(-s * 0.8)} L{f(s)} 0 L0 {f(s * 0.8)} Z", WHITE, OUT, 3.5))


def ico_book(s=22):
    return (path(f"M0 {f(-s * 0.6)} C{f(-s * 0.4)} {f(-s * 0.9)} {f(-s * 0.9)} {f(-s * 0.85)} {f(-s * 1.05)} {f(-s * 0.7)} L{f(-s * 1.05)} {f(s * 0.8)} "
                 f"C{f(-s * 0.9)} {f(s * 0.65)} {f(-s * 0.4)} {f(s * 0.6)} 0 {f(s * 0.9)} Z", WHITE, OUT, 4) +
            path(f"M0 {f(-s * 0.6)} C{f(s * 0.4)} {f(-s * 0.9)} {f(s * 0.9)} {f(-s * 0.85)} {f(s * 1.05)} {f(-s * 0.7)} L{f(s * 1.05)} {f(s * 0.8)} "
                 f"C{f(s * 0.9)} {f(s * 0.65)} {f(s * 0.4)} {f(s * 0.6)} 0 {f(s * 0.9)} Z", "#fff0c2", OUT, 4) +
            line(-s * 0.8, -s * 0.3, -s * 0.25, -s * 0.2, "#8fb3d6", 3) + line(-s * 0.8, s * 0.05, -s * 0.25, s * 0.15, "#8fb3d6", 3) +
            line(s * 0.25, -s * 0.2, s * 0.8, -s * 0.3, "#8fb3d6", 3) + line(s * 0.25, s * 0.15, s * 0.8, s * 0.05, "#8fb3d6", 3))


def ico_coin(s=20):
    return (circle(0, 0, s, "#ffcf3a", OUT, 4) + circle(0, 0, s * 0.7, "#ffe27a", "#e0a020", 3) +
            text(0, s * 0.38, "¥", s * 1.05, "#d08a10", None, 0))


def ico_close(s=16):
    return line(-s * 0.6, -s * 0.6, s * 0.6, s * 0.6, OUT, 12) + line(-s * 0.6, s * 0.6, s * 0.6, -s * 0.6, OUT, 12) + \
        line(-s * 0.6, -s * 0.6, s * 0.6, s * 0.6, WHITE, 5) + line(-s * 0.6, s * 0.6, s * 0.6, -s * 0.6, WHITE, 5)


def ico_sound(s=22, on=True):
    out = [path(f"M{f(-s)} {f(-s * 0.35)} L{f(-s * 0.5)} {f(-s * 0.35)} L{f(s * 0.1)} {f(-s * 0.9)} L{f(s * 0.1)} {f(s * 0.9)} "
                f"L{f(-s * 0.5)} {f(s * 0.35)} L{f(-s)} {f(s * 0.35)} Z", WHITE, OUT, 4)]
    if on:
        out.append(path(f"M{f(s * 0.4)} {f(-s * 0.4)} Q{f(s * 0.7)} 0 {f(s * 0.4)} {f(s * 0.4)}", None, WHITE, 4))
        out.append(path(f"M{f(s * 0.65)} {f(-s * 0.75)} Q{f(s * 1.15)} 0 {f(s * 0.65)} {f(s * 0.75)}", None, WHITE, 4))
    else:
        out.append(line(s * 0.35, -s * 0.45, s * 1.05, s * 0.45, RED, 6) + line(s * 0.35, s * 0.45, s * 1.05, -s * 0.45, RED, 6))
    return "".join(out)


def ico_lock(s=26):
    return (path(f"M{f(-s * 0.55)} {f(-s * 0.1)} L{f(-s * 0.55)} {f(-s * 0.55)} A{f(s * 0.55)} {f(s * 0.55)} 0 0 1 {f(s * 0.55)} {f(-s * 0.55)} "
                 f"L{f(s * 0.55)} {f(-s * 0.1)}", None, OUT, 13) +
            path(f"M{f(-s * 0.55)} {f(-s * 0.1)} L{f(-s * 0.55)} {f(-s * 0.55)} A{f(s * 0.55)} {f(s * 0.55)} 0 0 1 {f(s * 0.55)} {f(-s * 0.55)} "
                 f"L{f(s * 0.55)} {f(-s * 0.1)}", None, "#c9d3dd", 6) +
            rect(-s * 0.9, -s * 0.15, s * 1.8, s * 1.25, s * 0.25, "#ffc23a", OUT, 4) +
            circle(0, s * 0.35, s * 0.17, OUT, None, 0) + rect(-s * 0.06, s * 0.35, s * 0.12, s * 0.38, 2, OUT, None, 0))


def ico_info(s=22):
    return text(0, s * 0.55, "i", s * 1.6, WHITE, OUT, 6)


def ico_video(s=22):
    return (rect(-s, -s * 0.65, s * 1.4, s * 1.3, 8, WHITE, OUT, 4) +
            path(f"M{f(s * 0.4)} {f(-s * 0.1)} L{f(s)} {f(-s * 0.5)} L{f(s)} {f(s * 0.5)} L{f(s * 0.4)} {f(s * 0.1)} Z", WHITE, OUT, 4) +
            path(f"M{f(-s * 0.5)} {f(-s * 0.35)} L{f(0)} 0 L{f(-s * 0.5)} {f(s * 0.35)} Z", RED, None, 0))


def ico_question(s=22):
    return text(0, s * 0.6, "?", s * 1.7, WHITE, OUT, 6)
