"""Small SVG writing helpers shared by the art generators.

The house style: flat bright fills, one dark brown outline (OUT) with round
joins, a lighter highlight and a darker shade per shape.
"""

OUT = "#4a2b24"
FONT = "WenQuanYi Micro Hei"

SKIN = "#ffdcbf"
WHITE = "#ffffff"
CREAM = "#fff6e3"
PINK = "#ff8fb8"
RED = "#ff5d6c"
YELLOW = "#ffd24a"
ORANGE = "#ff9f43"
GREEN = "#7ed56f"
DGREEN = "#4fae5a"
BLUE = "#4aa8ff"
SKY = "#9fdcff"
PURPLE = "#a98bf5"
BROWN = "#a0673f"


def f(v):
    """A number, short."""
    r = round(v, 2)
    return str(int(r)) if r == int(r) else str(r)


def attrs(fill=None, stroke=OUT, sw=4, extra=""):
    a = []
    if fill is not None:
        a.append(f'fill="{fill}"')
    if stroke and sw:
        a.append(f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"')
    if extra:
        a.append(extra)
    return " ".join(a)


def rect(x, y, w, h, r=0, fill=WHITE, stroke=OUT, sw=4, extra=""):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" {attrs(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill=WHITE, stroke=OUT, sw=4, extra=""):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill=WHITE, stroke=OUT, sw=4, extra=""):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(fill, stroke, sw, extra)}/>'


def path(d, fill=WHITE, stroke=OUT, sw=4, extra=""):
    return f'<path d="{d}" {attrs(fill if fill else "none", stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=OUT, sw=4, extra=""):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" stroke-width="{f(sw)}" '
            f'stroke-linecap="round" {extra}/>')


def limb(x1, y1, x2, y2, color, width, outline=4):
    """A rounded limb with an outline: a dark wide stroke under a coloured one."""
    return (line(x1, y1, x2, y2, OUT, width + 2 * outline) + line(x1, y1, x2, y2, color, width))


def text(x, y, s, size, fill=WHITE, stroke=OUT, sw=0, anchor="middle", weight="bold", extra=""):
    st = f'stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" paint-order="stroke"' if sw else ""
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-size="{f(size)}" font-weight="{weight}" '
            f'text-anchor="{anchor}" fill="{fill}" {st} {extra}>{s}</text>')


def g(content, id=None, transform=None, extra=""):
    a = []
    if id:
        a.append(f'id="{id}"')
    if transform:
        a.append(f'transform="{transform}"')
    if extra:
        a.append(extra)
    body = "".join(content) if isinstance(content, (list, tuple)) else content
    return f'<g {" ".join(a)}>{body}</g>'


def heart(cx, cy, s, fill=RED, stroke=OUT, sw=3):
    """A heart of about 2s x 2s around (cx, cy)."""
    d = (f"M{f(cx)} {f(cy + s * 0.9)} C{f(cx - s * 1.3)} {f(cy)} {f(cx - s)} {f(cy - s * 0.9)} {f(cx - s * 0.45)} {f(cy - s * 0.85)} "
         f"C{f(cx - s * 0.15)} {f(cy - s * 0.82)} {f(cx)} {f(cy - s * 0.55)} {f(cx)} {f(cy - s * 0.4)} "
         f"C{f(cx)} {f(cy - s * 0.55)} {f(cx + s * 0.15)} {f(cy - s * 0.82)} {f(cx + s * 0.45)} {f(cy - s * 0.85)} "
         f"C{f(cx + s)} {f(cy - s * 0.9)} {f(cx + s * 1.3)} {f(cy)} {f(cx)} {f(cy + s * 0.9)} Z")
    return path(d, fill, stroke, sw) + ellipse(cx - s * 0.45, cy - s * 0.45, s * 0.18, s * 0.12, WHITE, None, 0,
                                                f'transform="rotate(-35 {f(cx - s * 0.45)} {f(cy - s * 0.45)})"')


def star(cx, cy, r, fill=YELLOW, stroke=OUT, sw=3, points=5, inner=0.45, rot=-90):
    import math
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a))}")
    return f'<polygon points="{" ".join(pts)}" {attrs(fill, stroke, sw)}/>'


def burst(cx, cy, r, fill=YELLOW, points=12, inner=0.62, stroke=OUT, sw=4, rot=0):
    return star(cx, cy, r, fill, stroke, sw, points, inner, rot)


def cloud(cx, cy, s, fill=WHITE, stroke=OUT, sw=4):
    """A puffy cloud about 3s wide."""
    d = (f"M{f(cx - s * 1.4)} {f(cy + s * 0.45)} "
         f"C{f(cx - s * 1.9)} {f(cy + s * 0.45)} {f(cx - s * 1.9)} {f(cy - s * 0.3)} {f(cx - s * 1.3)} {f(cy - s * 0.25)} "
         f"C{f(cx - s * 1.2)} {f(cy - s * 0.9)} {f(cx - s * 0.4)} {f(cy - s * 1.0)} {f(cx - s * 0.15)} {f(cy - s * 0.55)} "
         f"C{f(cx + s * 0.1)} {f(cy - s * 1.2)} {f(cx + s * 1.1)} {f(cy - s * 1.1)} {f(cx + s * 1.1)} {f(cy - s * 0.3)} "
         f"C{f(cx + s * 1.8)} {f(cy - s * 0.4)} {f(cx + s * 1.9)} {f(cy + s * 0.45)} {f(cx + s * 1.35)} {f(cy + s * 0.45)} Z")
    return path(d, fill, stroke, sw)


def doc(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{f(width)}" height="{f(height)}" viewBox="0 0 {f(width)} {f(height)}">\n'
            f'<defs>{defs}</defs>\n' + ("\n".join(body) if isinstance(body, list) else body) + "\n</svg>\n")


def lingrad(id, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{id}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def radgrad(id, stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{id}">{s}</radialGradient>'
