"""art/icon: the 24 level icons (200 x 200) and art/loading: the boot picture."""
import json
import math

import chars
import scenery
import svg
import ui
from svg import (OUT, WHITE, YELLOW, ORANGE, RED, GREEN, BLUE, PINK, PURPLE, BROWN, rect, circle, ellipse, path, line, text, g,
                 f, heart, star, cloud)

S = 200


def who(name, pose, x, y, s):
    return g(chars.char(name, pose), transform=f"translate({f(x)} {f(y)}) scale({f(s)})")


def head(name, pose, x, y, s):
    """Just the head and shoulders: the figure shifted so its head sits at (x, y)."""
    return who(name, pose, x, y + 205 * s * chars.CAST[name]["scale"], s)


_tiles = [0]


def tile(bg, body):
    _tiles[0] += 1
    cid = f"clip{_tiles[0]}"
    clip = f'<clipPath id="{cid}"><rect x="0" y="0" width="{S}" height="{S}" rx="30"/></clipPath>'
    return (clip + rect(0, 0, S, S, 30, bg, None, 0) +
            g(body, extra=f'clip-path="url(#{cid})"') + rect(3, 3, S - 6, S - 6, 28, "none", OUT, 6))


def icons():
    I = []
    # 1 fall in love
    I.append(tile("#ffd6e4", [heart(100, 60, 38, RED, OUT, 4), head("hero", "love", 55, 150, 0.62), head("goddess", "happy", 145, 150, 0.62)]))
    # 2 the girl
    I.append(tile("#ffe8a8", [star(40, 40, 16, WHITE, OUT, 3, 4, 0.4), star(165, 60, 12, WHITE, OUT, 3, 4, 0.4),
                              who("goddess", "happy", 100, 195, 0.62)]))
    # 3 on duty: broom and bucket
    I.append(tile("#c9ecff", [who("hero", "normal", 70, 195, 0.55),
                              line(150, 40, 120, 175, "#b07848", 9), path("M100 170 L140 170 L150 196 L90 196 Z", YELLOW, OUT, 4),
                              path("M120 120 L180 120 L172 190 L128 190 Z", BLUE, OUT, 4)]))
    # 4 dragon quest
    I.append(tile("#d8f5c8", [path("M40 160 C30 100 70 60 110 70 C150 80 170 120 160 160 Z", "#6fcf6a", OUT, 5),
                              circle(120, 95, 8, WHITE, OUT, 3), circle(122, 95, 3, OUT, None, 0),
                              path("M70 66 L80 40 L92 64 L104 36 L114 66", "#ffd24a", OUT, 4),
                              path("M150 140 Q185 130 180 100", None, "#ff7b3a", 8), ellipse(100, 170, 70, 14, "#a5d99a", None, 0)]))
    # 5 the pit
    I.append(tile("#ffe3c2", [ellipse(100, 150, 80, 30, "#5a3a2e", OUT, 4), who("hero", "fall", 100, 150, 0.4),
                              line(160, 40, 130, 120, "#b07848", 8), path("M118 110 L146 124 L136 150 L110 140 Z", "#c9d3dd", OUT, 4)]))
    # 6 rowing
    I.append(tile("#a8dcff", [path("M0 140 Q50 125 100 140 T200 140 L200 200 L0 200 Z", "#4aa8ff", OUT, 4),
                              head("hero", "happy", 100, 90, 0.5),
                              path("M30 130 L170 130 L150 165 L50 165 Z", BROWN, OUT, 5),
                              line(20, 110, 70, 150, "#e8c07a", 7), line(180, 110, 130, 150, "#e8c07a", 7)]))
    # 7 take a photo
    I.append(tile("#e6dcff", [rect(35, 65, 130, 95, 16, "#4a4a5a", OUT, 5), rect(60, 50, 40, 20, 5, "#4a4a5a", OUT, 4),
                              circle(100, 112, 32, "#8fd3ff", OUT, 5), circle(100, 112, 14, "#2f5f8f", None, 0),
                              circle(92, 104, 5, WHITE, None, 0), rect(140, 75, 16, 10, 3, YELLOW, OUT, 2)]))
    # 8 pass notes
    I.append(tile("#fff0b3", [path("M40 70 L160 60 L168 150 L48 160 Z", WHITE, OUT, 5), path("M40 70 L104 110 L160 60", None, OUT, 4),
                              heart(104, 130, 16, RED, OUT, 3)]))
    # 9 cinema
    I.append(tile("#3d3a5a", [rect(25, 30, 150, 90, 8, "#fff6d8", OUT, 5), head("goddess", "love", 150, 150, 0.45),
                              path("M30 150 L80 150 L72 196 L38 196 Z", RED, OUT, 4),
                              circle(42, 142, 12, WHITE, OUT, 3), circle(58, 138, 12, WHITE, OUT, 3), circle(72, 144, 11, WHITE, OUT, 3)]))
    # 10 gift
    I.append(tile("#ffd6e4", [rect(45, 90, 110, 90, 10, "#4aa8ff", OUT, 5), rect(35, 70, 130, 30, 8, "#6cc3ff", OUT, 5),
                              rect(90, 70, 20, 110, 0, YELLOW, OUT, 4),
                              path("M100 70 C70 40 50 60 70 70 Z M100 70 C130 40 150 60 130 70 Z", YELLOW, OUT, 4),
                              ellipse(160, 45, 18, 22, RED, OUT, 4), line(160, 67, 150, 90, OUT, 2)]))
    # 11 swing
    I.append(tile("#c8f0c0", [line(60, 0, 70, 130, OUT, 4), line(140, 0, 130, 130, OUT, 4),
                              who("goddess", "happy", 100, 150, 0.42), rect(55, 128, 90, 14, 6, BROWN, OUT, 4)]))
    # 12 prize claw
    I.append(tile("#ffe8a8", [rect(30, 20, 140, 170, 16, "#ff8fb8", OUT, 5), rect(45, 35, 110, 100, 10, "#d8f2ff", OUT, 4),
                              line(100, 35, 100, 70, OUT, 4), path("M85 70 L115 70 L122 90 M85 70 L78 90", None, OUT, 5),
                              circle(70, 120, 14, "#ffd24a", OUT, 3), circle(120, 118, 16, "#a98bf5", OUT, 3),
                              rect(60, 150, 80, 26, 8, "#ffd24a", OUT, 4)]))
    # 13 guitar
    I.append(tile("#ffd9a8", [g([ellipse(90, 130, 44, 40, "#e8812b", OUT, 5), ellipse(100, 90, 32, 30, "#e8812b", OUT, 5),
                                 circle(95, 115, 12, "#5a3a2e", None, 0), rect(100, 10, 16, 80, 4, "#8a5a3a", OUT, 4),
                                 line(104, 20, 96, 150, "#fff", 2), line(112, 20, 104, 150, "#fff", 2)],
                                transform="rotate(20 100 100)")]))
    # 14 piano
    I.append(tile("#e6dcff", [rect(20, 70, 160, 100, 10, WHITE, OUT, 5)] +
                  [line(20 + i * 20, 70, 20 + i * 20, 170, OUT, 3) for i in range(1, 8)] +
                  [rect(32 + i * 20, 70, 12, 58, 2, "#3d3a5a", None, 0) for i in (0, 1, 3, 4, 5)] +
                  [text(150, 56, "♪", 46, "#a98bf5", OUT, 3)]))
    # 15 sushi snatch
    I.append(tile("#c9ecff", [rect(0, 140, 200, 40, 0, "#9aa6b8", OUT, 4),
                              ellipse(70, 130, 40, 16, WHITE, OUT, 4), rect(32, 112, 76, 20, 8, "#ff7b5a", OUT, 4),
                              ellipse(150, 130, 34, 14, WHITE, OUT, 4), rect(118, 114, 64, 18, 8, "#ffd24a", OUT, 4),
                              path("M60 40 L90 100", None, "#b07848", 6), path("M80 40 L96 100", None, "#b07848", 6)]))
    # 16 bear
    I.append(tile("#d8f5c8", [circle(55, 60, 26, "#a0673f", OUT, 5), circle(145, 60, 26, "#a0673f", OUT, 5),
                              circle(100, 115, 68, "#a0673f", OUT, 5), ellipse(100, 140, 30, 22, "#e8c9a0", OUT, 4),
                              circle(75, 105, 8, OUT, None, 0), circle(125, 105, 8, OUT, None, 0), ellipse(100, 130, 10, 7, OUT, None, 0)]))
    # 17 tryst
    I.append(tile("#3d3a7a", [circle(150, 50, 26, "#fff3a0", OUT, 4), circle(162, 44, 22, "#3d3a7a", None, 0),
                              star(40, 40, 8, YELLOW, None, 0), star(90, 25, 6, YELLOW, None, 0),
                              head("hero", "love", 65, 140, 0.5), head("goddess", "love", 135, 140, 0.5), heart(100, 92, 14, RED, OUT, 3)]))
    # 18 watermelon
    I.append(tile("#ffe8a8", [path("M20 80 A80 80 0 0 0 180 80 Z", "#5cbf6a", OUT, 5), path("M32 80 A68 68 0 0 0 168 80 Z", "#ff5d6c", None, 0)] +
                  [ellipse(60 + i * 20, 100 + (i % 2) * 14, 4, 6, OUT, None, 0) for i in range(5)] +
                  [path("M20 80 L180 80", None, OUT, 5)]))
    # 19 mouse
    I.append(tile("#ffe3c2", [circle(60, 75, 28, "#b8b8c8", OUT, 5), circle(140, 75, 28, "#b8b8c8", OUT, 5),
                              circle(60, 75, 14, "#ffb3c6", None, 0), circle(140, 75, 14, "#ffb3c6", None, 0),
                              ellipse(100, 125, 56, 50, "#c9c9d6", OUT, 5), circle(82, 118, 6, OUT, None, 0), circle(118, 118, 6, OUT, None, 0),
                              circle(100, 138, 8, "#ff8fb8", OUT, 3), line(70, 140, 40, 135, OUT, 2), line(130, 140, 160, 135, OUT, 2)]))
    # 20 two birds
    bird = lambda x, c: [ellipse(x, 110, 30, 24, c, OUT, 4), circle(x + 18, 92, 14, c, OUT, 4), circle(x + 22, 89, 3, OUT, None, 0),
                         path(f"M{x + 30} 92 L{x + 42} 96 L{x + 30} 100 Z", ORANGE, OUT, 2)]
    I.append(tile("#c9ecff", [line(0, 140, 200, 150, "#8a5a3a", 9)] + bird(60, "#ff8fb8") + bird(130, "#6cc3ff") + [heart(100, 55, 14, RED, OUT, 3)]))
    # 21 sky wheel
    wheel = [circle(100, 95, 70, "none", OUT, 5), circle(100, 95, 12, "#ffd24a", OUT, 4)]
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 100 + math.cos(a) * 70, 95 + math.sin(a) * 70
        wheel += [line(100, 95, x, y, OUT, 3), rect(x - 10, y - 8, 20, 18, 5, [RED, YELLOW, GREEN, BLUE][i % 4], OUT, 3)]
    I.append(tile("#ffd6e4", [path("M100 95 L60 196 M100 95 L140 196", None, OUT, 6)] + wheel))
    # 22 courage trial: a ghost
    I.append(tile("#3d3a5a", [path("M50 180 L50 90 A50 50 0 0 1 150 90 L150 180 L132 165 L116 180 L100 165 L84 180 L68 165 Z", WHITE, OUT, 5),
                              ellipse(82, 100, 9, 13, OUT, None, 0), ellipse(118, 100, 9, 13, OUT, None, 0),
                              ellipse(100, 135, 12, 9, OUT, None, 0), star(30, 40, 7, YELLOW, None, 0), star(170, 30, 6, YELLOW, None, 0)]))
    # 23 flying duck
    I.append(tile("#a8dcff", [cloud(50, 160, 18), ellipse(100, 110, 48, 34, YELLOW, OUT, 5), circle(140, 78, 24, YELLOW, OUT, 5),
                              circle(148, 72, 5, OUT, None, 0), path("M160 80 L188 86 L160 94 Z", ORANGE, OUT, 3),
                              path("M80 100 C60 50 100 40 110 90 Z", "#ffe27a", OUT, 4)]))
    # 24 fireworks rain
    fw = []
    for cx, cy, c in ((60, 60, RED), (140, 50, YELLOW), (110, 120, "#a98bf5")):
        for i in range(10):
            a = math.radians(i * 36)
            fw.append(line(cx + math.cos(a) * 10, cy + math.sin(a) * 10, cx + math.cos(a) * 34, cy + math.sin(a) * 34, c, 5))
        fw.append(circle(cx, cy, 6, WHITE, None, 0))
    I.append(tile("#24224a", fw + [path("M0 190 L200 190", None, OUT, 0)]))
    return I


def build(root):
    _tiles[0] = 0
    body = []
    images = {}
    for i, markup in enumerate(icons()):
        x, y = (i % 6) * (S + 20) + 20, (i // 6) * (S + 20) + 20
        body.append(g(markup, id=f"icon{i + 1}", transform=f"translate({x} {y})"))
        images[f"icon/{i + 1}.png"] = {"svg": "icons.svg", "id": f"icon{i + 1}", "bounds": [x, y, S, S]}
    # The game's own icon (window and desktop menu), below the level icons.
    ax, ay = 20, 4 * (S + 20) + 20
    app = tile("#ffd6e4", [rect(36, 14, 128, 46, 18, WHITE, OUT, 4), text(100, 49, "Mipo", 34, "#ff6f8f", OUT, 4),
                           heart(100, 92, 20, RED, OUT, 3), head("hero", "love", 56, 168, 0.62),
                           head("goddess", "happy", 144, 168, 0.62)])
    body.append(g(app, id="iconApp", transform=f"translate({ax} {ay})"))
    images["icon/app.png"] = {"svg": "icons.svg", "id": "iconApp", "bounds": [ax, ay, S, S], "width": 256, "height": 256}
    with open(f"{root}/icon/icons.svg", "w") as fh:
        fh.write(svg.doc(6 * (S + 20) + 20, 5 * (S + 20) + 20, body))
    with open(f"{root}/icon/images.json", "w") as fh:
        json.dump({"images": images}, fh, indent=1)
        fh.write("\n")

    # The boot picture: 1600 x 900 units drawn at 1920 x 1080.
    defs = []
    W, H = 1600, 900
    pic = [scenery.landscape(defs, W, H, seed=11),
           g([ellipse(0, 10, 330, 140, "#ffffff", OUT, 6, 'opacity="0.92"'), text(0, 50, "Mipo", 180, "#ff6f8f", OUT, 16),
              heart(270, -70, 42, RED, OUT, 5),
              rect(-200, 100, 400, 76, 22, "#ff9f43", OUT, 5), text(0, 154, "米宝追爱记", 50, WHITE, OUT, 8)],
             transform="translate(800 230)"),
           who("hero", "love", 520, 800, 1.35), g(chars.char("goddess", "love"), transform="translate(1080 800) scale(-1.35 1.35)"),
           g([rect(-150, -34, 300, 68, 34, "#3d2620", None, 0, 'opacity="0.5"'), text(0, 14, "加载中…", 36, WHITE, None, 0)],
             transform="translate(800 830)")]
    with open(f"{root}/loading/loading.svg", "w") as fh:
        fh.write(svg.doc(W, H, pic, "".join(defs)))
    with open(f"{root}/loading/images.json", "w") as fh:
        json.dump({"images": {"loading.png": {"svg": "loading.svg", "width": 1920, "height": 1080}}}, fh, indent=1)
        fh.write("\n")
