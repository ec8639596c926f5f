"""art/LevelCommonMenu: art that every level may use.

The fifteen big pictures are loose PNGs (one design unit a pixel) listed in
images.json; the atlas holds the explosion and the anger mark.
"""
import json
import math
import random

import chars
import scenery
import svg
from sheet import Sheet, child, write_bundle
from svg import OUT, WHITE, YELLOW, ORANGE, RED, rect, circle, ellipse, path, line, text, g, f, burst, star, cloud

BIG = ["img_y5", "img_y4", "img_y3", "img_y2", "img_y1", "img_right", "img_manDie", "img_light", "img_left", "img_fight2",
       "img_fight1", "img_bgYellow", "img_bgGreen", "img_b2", "img_b1"]


def palm(mirror=False):
    """An open slapping hand, fingers up, with swoosh lines; 220 x 260."""
    out = [path("M60 250 C30 200 34 150 40 120 L40 60 Q40 40 56 40 Q72 40 72 60 L72 110 L76 30 Q76 10 94 10 Q112 10 112 30 L110 105 "
                "L118 22 Q120 4 138 6 Q154 8 152 28 L146 108 L158 50 Q162 34 176 36 Q192 40 188 58 L172 150 C166 200 150 230 140 250 Z",
                "#ffd2b0", OUT, 5),
           path("M40 120 C20 110 8 92 18 80 C28 70 44 84 52 100", "#ffd2b0", OUT, 5),
           path("M84 200 Q110 214 136 200", None, "#e8a888", 4),
           rect(52, 236, 100, 26, 10, "#ffd24a", OUT, 4)]
    for i in range(3):
        out.append(path(f"M{200 + i * 4} {60 + i * 50} q16 10 4 30", None, "#9bb3c8", 5))
    body = "".join(out)
    return g(body, transform="translate(220 0) scale(-1 1)") if mirror else body


def smoke(s, seed):
    rnd = random.Random(seed)
    out = []
    for i in range(7):
        a = i / 7 * math.tau
        out.append(circle(s + math.cos(a) * s * 0.5, s + math.sin(a) * s * 0.42, s * rnd.uniform(0.36, 0.46), "#eef0f4", OUT, 4))
    out.append(circle(s, s, s * 0.55, "#f8f9fb", None, 0))
    out.append(ellipse(s - s * 0.3, s - s * 0.3, s * 0.16, s * 0.1, WHITE, None, 0))
    return "".join(out)


def fight(seed):
    rnd = random.Random(seed)
    out = [g(smoke(150, seed), transform="translate(50 20)")]
    # limbs and stars poking out of the brawl
    for ang, kind in ((200, "fist"), (330, "shoe"), (20, "fist"), (140, "shoe"), (260, "star"), (80, "star")):
        a = math.radians(ang + rnd.uniform(-12, 12))
        x, y = 200 + math.cos(a) * 170, 170 + math.sin(a) * 140
        if kind == "fist":
            out.insert(0, svg.limb(200, 170, x, y, "#ffdcbf", 18) + circle(x, y, 18, "#ffdcbf", OUT, 4))
        elif kind == "shoe":
            out.insert(0, svg.limb(200, 170, x, y, "#4a7bd4", 20) + ellipse(x, y, 24, 14, RED, OUT, 4))
        else:
            out.append(star(x, y, 24, YELLOW, OUT, 3))
    out.append(text(200, 190, "打！" if seed % 2 else "哇！", 54, "#ff5d6c", OUT, 8))
    return "".join(out)


def flying_hero():
    """The knocked-away hero: spinning, dizzy, with a trail."""
    fig = chars.char("hero", "fall").replace('rotate(150 0 -120)', 'rotate(-35 0 -120)')
    out = [path("M20 330 C60 280 90 260 130 250", None, "#9bb3c8", 8), path("M14 280 C54 240 84 220 124 216", None, "#9bb3c8", 6),
           g(fig, transform="translate(200 330)")]
    return "".join(out)


def build(root):
    big = Sheet("big.svg", 3400)
    boxes = {}

    def add(name, markup, w, h):
        tx, ty = big._place((0, 0, w, h))
        big.body.append(g(markup, id=name, transform=f"translate({tx} {ty})"))
        boxes[name] = [tx, ty, w, h]

    add("img_bgYellow", scenery.sunburst(1600, 900, "#ffe58a", "#ffd966", rays=32), 1600, 900)
    add("img_bgGreen", scenery.pattern(big.defs, "gpat", 1600, 900, "#c8f0c0", "#bbeab2", "star"), 1600, 900)
    add("img_light", [circle(200, 200, 200, "url(#glow)", None, 0)] +
        [path(f"M200 200 L{f(200 + math.cos(math.radians(a)) * 200)} {f(200 + math.sin(math.radians(a)) * 200)} "
              f"L{f(200 + math.cos(math.radians(a + 8)) * 200)} {f(200 + math.sin(math.radians(a + 8)) * 200)} Z",
              "#fff6b0", None, 0, 'opacity="0.45"') for a in range(0, 360, 30)], 400, 400)
    big.defs.append(svg.radgrad("glow", [(0, "#ffffff", 1), (0.35, "#fff6b0", 0.9), (1, "#ffe066", 0)]))
    add("img_left", palm(False), 240, 270)
    add("img_right", palm(True), 240, 270)
    add("img_manDie", flying_hero(), 400, 400)
    add("img_b1", [burst(150, 150, 145, YELLOW, 14, 0.6, OUT, 5), burst(150, 150, 95, "#ff9f43", 12, 0.65, OUT, 4),
                   text(150, 178, "砰!", 80, WHITE, OUT, 10)], 300, 300)
    add("img_b2", [burst(150, 150, 145, "#ffffff", 10, 0.55, OUT, 5), burst(150, 150, 90, "#8fd3ff", 10, 0.6, OUT, 4),
                   text(150, 176, "啪!", 76, WHITE, OUT, 10)], 300, 300)
    add("img_fight1", fight(1), 420, 360)
    add("img_fight2", fight(2), 420, 360)
    for i, s in enumerate((60, 75, 90, 105, 120)):
        add(f"img_y{i + 1}", smoke(s, i + 3), 2 * s + 10, 2 * s + 10)
    big.write(f"{root}/LevelCommonMenu/big.svg")
    images = {f"LevelCommonMenu/big_images/{n}.png": {"svg": "big.svg", "id": n, "bounds": boxes[n]} for n in BIG}
    with open(f"{root}/LevelCommonMenu/images.json", "w") as fh:
        json.dump({"images": images}, fh, indent=1)
        fh.write("\n")

    fx = Sheet("effects.svg", 1600)
    for i in range(3):
        fx.image(f"img_boom{i + 1}", [burst(0, 0, 120 - i * 10, ["#ffd24a", "#ff9f43", "#ff5d6c"][i], 12 + i * 2, 0.6, OUT, 5),
                                      burst(0, 0, 70, ["#fff3a0", "#ffd24a", "#ffb347"][i], 10, 0.6, OUT, 4)], (-125, -125, 125, 125))
    fx.image("img_puff", [g(smoke(50, 7), transform="translate(-50 -50)")], (-55, -55, 55, 55))
    mark = "".join(path(f"M{dx * 8} {dy * 8} Q{dx * 22 + dy * 10} {dy * 22 - dx * 10} {dx * 36} {dy * 36}", None, OUT, 16) +
                   path(f"M{dx * 8} {dy * 8} Q{dx * 22 + dy * 10} {dy * 22 - dx * 10} {dx * 36} {dy * 36}", None, "#ff3b4a", 9)
                   for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)))
    fx.image("img_angryMark", [mark], (-48, -48, 48, 48))
    syms = dict(fx.symbols)
    puffs = []
    for i, (a, d) in enumerate(((20, 150), (110, 140), (200, 160), (290, 150))):
        x, y = math.cos(math.radians(a)) * d, math.sin(math.radians(a)) * d
        puffs.append({"name": f"puff{i}", "child": child("img_puff"), "until": 29, "keys": [
            {"frame": 4, "x": 0, "y": 0, "scale": 0.3, "alpha": 1, "tween": "easeOutCubic"},
            {"frame": 22, "x": round(x, 1), "y": round(y, 1), "scale": 1.2, "alpha": 1, "tween": "linear"},
            {"frame": 29, "alpha": 0}]})
    syms["mc_boom"] = {"loop": False, "frameCount": 31, "layers": puffs + [
        {"name": "burst", "keys": [
            {"frame": 0, "child": child("img_boom3"), "scale": 0.2, "tween": "easeOutCubic"},
            {"frame": 4, "child": child("img_boom2"), "scale": 1.0, "tween": "linear"},
            {"frame": 10, "child": child("img_boom1"), "scale": 1.15, "alpha": 1, "tween": "easeInCubic"},
            {"frame": 20, "scale": 0.6, "alpha": 0}, {"frame": 21, "empty": True}]}]}
    syms["mc_angry"] = {"layers": [{"name": "mark", "child": child("img_angryMark"), "keys": [
        {"frame": 0, "scale": 0.8, "tween": "easeOutBack"}, {"frame": 10, "scale": 1.15, "tween": "easeInOutSine"},
        {"frame": 20, "scale": 0.9, "tween": "easeInOutSine"}, {"frame": 29, "scale": 0.8}]}]}
    fx.write(f"{root}/LevelCommonMenu/effects.svg")
    write_bundle(f"{root}/LevelCommonMenu/bundle.json", syms, 2)
