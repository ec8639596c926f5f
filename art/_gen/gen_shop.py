"""art/CommonShop: the rewards screen."""
import ui
from sheet import Sheet, child, tex, textfield, write_bundle
from svg import OUT, WHITE, CREAM, rect, circle, text, g, star


def card(color, title, line1, icon):
    return [rect(0, 0, 260, 300, 30, ui.shade(color, 0.75), OUT, 5), rect(0, 0, 260, 290, 30, color, OUT, 5),
            rect(16, 16, 228, 160, 20, "#ffffff", OUT, 3.5), g(icon, transform="translate(130 96) scale(2)"),
            text(130, 226, title, 38, WHITE, OUT, 7), text(130, 266, line1, 24, WHITE, OUT, 5)]


def build(root):
    sh = Sheet("shop.svg", 2400)
    sh.texture("tex_shopPanel", ui.panel(980, 560, "#ffd86b", CREAM), 980, 560)
    sh.image("img_mf", [rect(-190, -36, 380, 72, 18, "#ff5d6c", OUT, 5), text(0, 16, "免费领取提示", 40, WHITE, OUT, 7),
                        star(-215, 0, 22, "#ffd24a", OUT, 3), star(215, 0, 22, "#ffd24a", OUT, 3)], (-240, -40, 240, 40))
    sh.image("img_cardVideo", card("#ff9f43", "看视频", "送 3 次提示", ui.ico_video(20)), (-3, -3, 263, 303))
    sh.image("img_cardShare", card("#ff8fb8", "分享游戏", "送 1 次提示", ui.ico_share(20)), (-3, -3, 263, 303))
    sh.image("img_cardBook", card("#7ed56f", "看攻略", "本关通关秘籍", ui.ico_book(20)), (-3, -3, 263, 303))
    syms = {}
    for b, img in (("btn_video", "img_cardVideo"), ("btn_share", "img_cardShare"), ("btn_book", "img_cardBook")):
        syms[b] = {"children": [child(img)]}
    layer = lambda n, c: {"name": n, "child": c, "keys": [{"frame": 0}]}
    syms["mc_shop"] = {"frameCount": 1, "layers": [
        layer("panel", tex("tex_shopPanel")), layer("mf", child("img_mf", 490, 20, name="mf")),
        layer("video", child("btn_video", 70, 160, name="video")), layer("share", child("btn_share", 360, 160, name="share")),
        layer("book", child("btn_book", 650, 160, name="book"))]}
    sh.write(f"{root}/CommonShop/shop.svg")
    syms.update(sh.symbols)
    write_bundle(f"{root}/CommonShop/bundle.json", syms, 1.5)
