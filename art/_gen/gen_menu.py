"""art/CommonMenu: the curtain, the title, the screens, layers and level widgets."""
import chars
import scenery
import svg
import ui
from sheet import Sheet, child, tex, textfield, write_bundle
from svg import OUT, WHITE, CREAM, YELLOW, ORANGE, RED, GREEN, BLUE, PINK, PURPLE, rect, circle, ellipse, path, line, text, g, f, heart, star, cloud

SW = 1600          # backdrop width; the screens widen them to the stage (mirrored, tiled or zoomed)
SH = 810
BROWN_TXT = "#5a3a2e"


def kit(who, pose):
    return f"img_{who}_{pose}"


def build(root):
    syms = {}
    sheets = []

    # ---- curtain --------------------------------------------------------
    cur = Sheet("curtain.svg", 2400)
    sheets.append(cur)
    fold = [rect(0, 0, 100, 800, 0, "#e8505e", None, 0),
            path("M62 0 C74 260 78 540 66 800 L100 800 L100 0 Z", "#c63d4f", None, 0),
            path("M14 0 C22 260 24 540 16 800 L30 800 C38 540 36 260 30 0 Z", "#f27a82", None, 0),
            line(0, 0, 0, 800, "#9e2c3e", 3), line(100, 0, 100, 800, "#9e2c3e", 3),
            rect(-2, 770, 104, 34, 0, "#ffc94a", OUT, 3),
            path("M0 804 Q25 846 50 804 Q75 846 100 804 Z", "#ffb02e", OUT, 3),
            circle(25, 838, 9, "#ffc94a", OUT, 3), circle(75, 838, 9, "#ffc94a", OUT, 3)]
    cur.image("img_curtainFold", fold, (-4, -2, 104, 852))
    logo = [rect(-270, -115, 540, 230, 60, "#fff3dc", OUT, 6),
            rect(-252, -97, 504, 194, 46, "none", "#ffb3b8", 4, 'stroke-dasharray="12 10"'),
            text(-10, 22, "Mipo", 116, "#ff6f8f", OUT, 12),
            heart(200, -40, 34, RED, OUT, 4),
            text(0, 96, "米宝追爱记", 32, BROWN_TXT, None, 0)]
    cur.image("img_curtainLogo", logo, (-275, -120, 275, 120))
    pill = [rect(0, 0, 300, 64, 32, "#3d2620", None, 0, 'opacity="0.55"')]
    cur.image("img_loadPill", pill, (0, 0, 300, 64))
    syms["spr_loadTxt"] = {"children": [child("img_loadPill"), textfield("txt", 0, 0, 300, 64, 30, "加载中", "#ffffff")]}
    curtain_children = [child("img_curtainFold", i * 100, 0) for i in range(16)]
    curtain_children += [child("img_curtainLogo", 800, 330), child(kit("hero", "love"), 470, 720, scale=0.9),
                         child(kit("goddess", "love"), 1130, 720, scaleX=-0.9, scaleY=0.9)]
    syms["spr_curtain"] = {"children": curtain_children}
    up = -880
    syms["mc_loading"] = {
        "loop": False, "frameCount": 48, "labels": {"open": 0, "close": 24},
        "layers": [
            {"name": "curtain", "child": child("spr_curtain"), "keys": [
                {"frame": 0, "y": up, "tween": "easeOutBounce"}, {"frame": 23, "y": 0},
                {"frame": 24, "y": 0, "tween": "easeInBack"}, {"frame": 47, "y": up}]},
            {"name": "loadTxt", "child": child("spr_loadTxt", 650, 0, name="loadTxt"), "keys": [
                {"frame": 0, "x": 650, "y": up + 610, "tween": "easeOutBounce"}, {"frame": 23, "y": 610},
                {"frame": 24, "y": 610, "tween": "easeInBack"}, {"frame": 47, "y": up + 610}]}]}

    # ---- title screen --------------------------------------------------
    home = Sheet("home.svg", 2400)
    sheets.append(home)
    home.texture("tex_homeBg", scenery.landscape(home.defs, SW, SH, inset=True, loose=True), SW, SH)
    # The title's moving pieces: the sun sways, two clouds drift (GameStart).
    sx, sy, sr = scenery.INSET_SUN
    home.image("img_homeSun", scenery.sun(0, 0, sr), (-sr * 1.8, -sr * 1.8, sr * 1.8, sr * 1.8))
    for i, (cx, cy, cs) in enumerate(scenery.INSET_LOOSE_CLOUDS):
        home.image(f"img_homeCloud{i + 1}", cloud(0, 0, cs), (-cs * 2, -cs * 1.3, cs * 2, cs * 0.6))
    title = [ellipse(0, 10, 290, 120, "#ffffff", OUT, 6, 'opacity="0.92"'),
             text(0, 40, "Mipo", 150, "#ff6f8f", OUT, 14),
             heart(235, -55, 36, RED, OUT, 4), star(-250, -60, 22, YELLOW, OUT, 3),
             rect(-170, 80, 340, 66, 20, "#ff9f43", OUT, 5),
             path("M-170 96 L-206 90 L-192 113 L-206 136 L-170 130 Z", "#e8812b", OUT, 4),
             path("M170 96 L206 90 L192 113 L206 136 L170 130 Z", "#e8812b", OUT, 4),
             text(0, 126, "米宝追爱记", 42, WHITE, OUT, 7)]
    home.image("img_homeTitle", title, (-300, -115, 300, 150))
    home.image("img_titlevemto", [rect(0, 0, 190, 44, 22, "#ffffff", OUT, 3), text(95, 30, "LARKVALE", 24, "#4aa8ff", None, 0)],
               (-2, -2, 192, 46))
    home.image("img_btnPlay", ui.button_face(320, 110, "#ff9f43", "开始游戏", 44, ui.ico_play(18), 52, label_dx=24), (-3, -3, 323, 113))
    home.image("img_btnSetting", ui.round_face(84, "#6cc3ff", ui.ico_gear(22)), (-3, -3, 87, 93))
    home.image("img_btnIdea", ui.round_face(84, "#ffc23a", ui.ico_bulb(22)), (-3, -3, 87, 93))

    def side_tab(label, color, icon):
        m = [rect(-20, 0, 70, 150, 18, ui.shade(color, 0.75), OUT, 4), rect(-20, 0, 64, 150, 18, color, OUT, 4),
             g(icon, transform="translate(14 32) scale(0.8)")]
        for i, ch in enumerate(label):
            m.append(text(14, 82 + i * 30, ch, 26, WHITE, OUT, 5))
        return m
    home.image("img_btnFeedback", side_tab("反馈", "#7ed56f", ui.ico_bubble(18)), (-22, -2, 52, 152))
    home.image("img_btnMoreGame", side_tab("更多", "#a98bf5", ui.ico_grid(18)), (-22, -2, 52, 152))
    for b, img in (("btn_play", "img_btnPlay"), ("btn_setting", "img_btnSetting"), ("btn_idea", "img_btnIdea"),
                   ("btn_feedback", "img_btnFeedback"), ("btn_moreGame", "img_btnMoreGame")):
        syms[b] = {"children": [child(img)]}
    syms["mc_home"] = {"frameCount": 1, "layers": [
        {"name": "bg", "child": tex("tex_homeBg", name="backdrop"), "keys": [{"frame": 0}]},
        {"name": "sun", "child": child("img_homeSun", sx, sy, name="sun"), "keys": [{"frame": 0}]},
        {"name": "cloud1", "child": child("img_homeCloud1", *scenery.INSET_LOOSE_CLOUDS[0][:2], name="cloud1"), "keys": [{"frame": 0}]},
        {"name": "cloud2", "child": child("img_homeCloud2", *scenery.INSET_LOOSE_CLOUDS[1][:2], name="cloud2"), "keys": [{"frame": 0}]},
        {"name": "title", "child": child("img_homeTitle", 800, 170), "keys": [{"frame": 0}]},
        {"name": "vemto", "child": child("img_titlevemto", 1300, 20, name="titlevemto"), "keys": [{"frame": 0}]},
        {"name": "hero", "child": child(kit("hero", "love"), 470, 700, scale=1.15), "keys": [{"frame": 0}]},
        {"name": "goddess", "child": child(kit("goddess", "normal"), 1130, 700, scaleX=-1.15, scaleY=1.15), "keys": [{"frame": 0}]},
        {"name": "play", "child": child("btn_play", 640, 520, name="playBtn"), "keys": [{"frame": 0}]},
        {"name": "idea", "child": child("btn_idea", 1130, 705, name="idea"), "keys": [{"frame": 0}]},
        {"name": "setting", "child": child("btn_setting", 1230, 705, name="setting"), "keys": [{"frame": 0}]},
        {"name": "feedback", "child": child("btn_feedback", 140, 330, name="feedback"), "keys": [{"frame": 0}]},
        {"name": "moreGame", "child": child("btn_moreGame", 200, 330, name="moreGame"), "keys": [{"frame": 0}]}]}

    # ---- test scene ----------------------------------------------------
    wid = Sheet("widgets.svg", 2400)
    sheets.append(wid)
    wid.image("img_menuCard", [rect(0, 0, 420, 320, 30, "#fff6e3", OUT, 5), rect(0, 0, 420, 60, 30, "#6cc3ff", OUT, 5),
                               text(210, 44, "测试", 34, WHITE, OUT, 6)], (-3, -3, 423, 323))
    wid.image("img_btnSmallA", ui.button_face(150, 64, "#7ed56f", "按钮A", 28), (-3, -3, 153, 67))
    wid.image("img_btnSmallB", ui.button_face(150, 64, "#ff9f43", "按钮B", 28), (-3, -3, 153, 67))
    syms["btn_testA"] = {"children": [child("img_btnSmallA")]}
    syms["btn_testB"] = {"children": [child("img_btnSmallB")]}
    syms["spr_menu"] = {"children": [child("img_menuCard"), child("mc_hero_walk", 110, 300, name="role", scale=0.7),
                                     child("btn_testA", 240, 100, name="btnA"), child("btn_testB", 240, 190, name="btnB")]}

    more_symbols(syms, cur, home, wid, sheets)

    for sh in sheets:
        sh.write(f"{root}/CommonMenu/{sh.file}")
        syms.update(sh.symbols)
    write_bundle(f"{root}/CommonMenu/bundle.json", syms, 1.5,
                 include=[{"from": "kit", "symbols": ["img_hero_love", "img_goddess_love", "img_goddess_normal", "mc_hero_walk",
                                                      "img_hero_happy", "img_goddess_happy"]}])


def btn(syms, sheet, name, markup, box):
    img = "img_" + name[4:]
    sheet.image(img, markup, box)
    syms[name] = {"children": [child(img)]}
    return name


def more_symbols(syms, cur, home, wid, sheets):
    scr = Sheet("screens.svg", 3300)
    pan = Sheet("panels.svg", 3300)
    sheets += [scr, pan]

    # shared buttons
    btn(syms, wid, "btn_close", ui.round_face(70, "#ff6b6b", ui.ico_close(18)), (-3, -3, 73, 78))
    btn(syms, wid, "btn_back", ui.button_face(120, 72, "#6cc3ff", "返回", 30, None), (-3, -3, 123, 75))
    btn(syms, wid, "btn_home", ui.round_face(96, "#6cc3ff", ui.ico_home(26)), (-3, -3, 99, 106))
    btn(syms, wid, "btn_replay", ui.round_face(96, "#7ed56f", ui.ico_replay(24)), (-3, -3, 99, 106))
    btn(syms, wid, "btn_next", ui.round_face(96, "#ff9f43", ui.ico_next(26)), (-3, -3, 99, 106))
    btn(syms, wid, "btn_menu", ui.round_face(96, "#a98bf5", ui.ico_list(24)), (-3, -3, 99, 106))
    btn(syms, wid, "btn_musicOn", ui.round_face(96, "#7ed56f", ui.ico_sound(24, True)), (-3, -3, 99, 106))
    btn(syms, wid, "btn_musicOff", ui.round_face(96, "#b8b8c8", ui.ico_sound(24, False)), (-3, -3, 99, 106))
    btn(syms, wid, "btn_sure", ui.button_face(200, 80, "#7ed56f", "确定", 36), (-3, -3, 203, 83))
    btn(syms, wid, "btn_shareWin", ui.button_face(200, 76, "#ff8fb8", "炫耀一下", 30, ui.ico_share(14), 34, label_dx=18), (-3, -3, 203, 79))
    btn(syms, wid, "btn_shareHelp", ui.button_face(200, 76, "#ff8fb8", "求助好友", 30, ui.ico_share(14), 34, label_dx=18), (-3, -3, 203, 79))
    btn(syms, wid, "btn_start", ui.button_face(300, 104, "#ff9f43", "开始", 46, ui.ico_play(18), 60, label_dx=20), (-3, -3, 303, 107))

    # ---- head-up display ----------------------------------------------
    gold = [rect(0, 6, 176, 54, 27, "#3d2620", None, 0, 'opacity="0.45"'), rect(0, 0, 176, 54, 27, "#fff3c4", OUT, 4),
            g(ui.ico_coin(24), transform="translate(27 27)"), circle(152, 27, 17, "#7ed56f", OUT, 3.5),
            line(144, 27, 160, 27, WHITE, 5), line(152, 19, 152, 35, WHITE, 5)]
    wid.image("img_hudGold", gold, (-3, -3, 179, 63))
    syms["btn_hudGold"] = {"children": [child("img_hudGold"), textfield("goldTxt", 54, 4, 80, 46, 28, "100", BROWN_TXT, "center")]}
    btn(syms, wid, "btn_hudTips", ui.round_face(66, "#ffc23a", ui.ico_bulb(17)), (-3, -3, 69, 74))
    btn(syms, wid, "btn_hudSkip", ui.round_face(66, "#ff8fb8", ui.ico_skip(15)), (-3, -3, 69, 74))
    btn(syms, wid, "btn_hudPause", ui.round_face(56, "#6cc3ff", ui.ico_pause(14)), (-3, -3, 59, 63))
    btn(syms, wid, "btn_hudStrategy", [ui.round_face(80, "#7ed56f", ui.ico_book(20)), text(40, 102, "攻略", 24, WHITE, OUT, 5)],
        (-3, -3, 83, 110))
    syms["spr_state"] = {"children": [
        child("btn_hudGold", 10, 10, name="gold"), child("btn_hudTips", 200, 4, name="tips"),
        child("btn_hudSkip", 280, 4, name="skip"), child("btn_hudPause", 1353, 8, name="pause"),
        child("btn_hudStrategy", 10, 695, name="strategy")]}

    # ---- level intro ---------------------------------------------------
    pan.texture("tex_introPanel", ui.panel(900, 560, "#ffd86b", CREAM, None), 900, 560)
    pan.image("img_introRibbon", [rect(-150, -34, 300, 68, 16, RED, OUT, 5), text(0, 14, "关卡介绍", 38, WHITE, OUT, 7)],
              (-155, -38, 155, 38))
    pan.image("img_iconFrame", [rect(-12, -12, 224, 224, 26, "#ffffff", OUT, 5), rect(0, 0, 200, 200, 16, "#e8f4ff", OUT, 3)],
              (-15, -15, 215, 215))
    pan.image("img_introLine", [line(0, 0, 520, 0, "#f0c98a", 4, 'stroke-dasharray="14 10"')], (-3, -3, 523, 3))
    syms["spr_proload"] = {"children": [
        tex("tex_introPanel"), child("img_introRibbon", 450, 0), child("img_iconFrame", 70, 150),
        textfield("levelName", 310, 70, 540, 70, 40, "1、关卡", "#e8505e", "left"),
        child("img_introLine", 310, 150),
        textfield("message", 310, 166, 540, 190, 28, "", BROWN_TXT, "left", "top"),
        textfield("zuozhe", 310, 362, 540, 40, 20, "", "#a08070", "left"),
        # "back" on the bottom row, beside "start" and under the icon's frame.
        child("btn_back", 110, 436, name="back"), child("btn_start", 300, 420, name="start")]}

    # ---- result panels --------------------------------------------------
    pan.texture("tex_winPanel", ui.panel(720, 520, "#ffd86b", CREAM), 720, 520)
    pan.texture("tex_failPanel", ui.panel(720, 520, "#b9c6d6", "#f4f7fb"), 720, 520)
    win_head = [path("M-220 -40 L220 -40 L250 40 L-250 40 Z", "#ff9f43", OUT, 5), text(0, 22, "过关啦！", 52, WHITE, OUT, 8),
                star(-170, -70, 34, YELLOW, OUT, 4), star(0, -92, 44, YELLOW, OUT, 4), star(170, -70, 34, YELLOW, OUT, 4)]
    pan.image("img_winHead", win_head, (-255, -140, 255, 45))
    fail_head = [path("M-220 -40 L220 -40 L250 40 L-250 40 Z", "#8a9bb4", OUT, 5), text(0, 22, "失败了…", 52, WHITE, OUT, 8),
                 g(heart(0, 0, 40, "#ff6b6b", OUT, 4), transform="translate(0 -80)"),
                 path("M-4 -116 L8 -96 L-6 -80 L6 -60", None, OUT, 5)]
    pan.image("img_failHead", fail_head, (-255, -135, 255, 45))
    gain = [rect(-80, -24, 160, 48, 24, "#fff3c4", OUT, 4), g(ui.ico_coin(20), transform="translate(-50 0)")]
    pan.image("img_goldGain", gain, (-83, -27, 83, 27))
    syms["spr_goldGain"] = {"children": [child("img_goldGain"),
                                         textfield("amount", -28, -22, 100, 44, 30, "+10", "#e8812b", "center", "center", True)]}
    row = 400
    syms["spr_win"] = {"children": [
        tex("tex_winPanel"), child("img_winHead", 360, 40),
        textfield("overText", 60, 110, 600, 180, 32, "", BROWN_TXT, "center", "center", True),
        child("btn_menu", 70, row - 60, name="menu"), child("btn_replay", 190, row - 60, name="f5"),
        child("btn_next", 310, row - 60, name="next"), child("btn_shareWin", 440, row - 48, name="showoff")]}
    syms["spr_failure"] = {"children": [
        tex("tex_failPanel"), child("img_failHead", 360, 40),
        textfield("overText", 60, 110, 600, 180, 32, "", BROWN_TXT, "center", "center", True),
        child("btn_menu", 70, row - 60, name="menu"), child("btn_replay", 190, row - 60, name="f5"),
        child("btn_shareHelp", 330, row - 48, name="help")]}

    # ---- all cleared ----------------------------------------------------
    scr.texture("tex_allPassBg", scenery.sunburst(SW, SH, "#ffe27a", "#ffd24a", rays=28) + scenery.confetti(SW, SH, 70), SW, SH)
    pass_head = [path("M-330 -60 L330 -60 L370 60 L-370 60 Z", RED, OUT, 6), text(0, 28, "恭喜全部通关！", 66, WHITE, OUT, 9)]
    scr.image("img_allPassHead", pass_head, (-375, -65, 375, 65))
    board = [rect(0, 0, 560, 250, 30, "#fff6e3", OUT, 5), rect(18, 18, 524, 214, 20, "none", "#f0c98a", 3, 'stroke-dasharray="12 9"'),
             text(50, 96, "失败次数：", 36, BROWN_TXT, None, 0, "start"), text(440, 96, "次", 36, BROWN_TXT, None, 0, "start"),
             text(50, 186, "游戏时长：", 36, BROWN_TXT, None, 0, "start"), text(318, 186, "小时", 30, BROWN_TXT, None, 0, "start"),
             text(460, 186, "分", 30, BROWN_TXT, None, 0, "start")]
    scr.image("img_allPassBoard", board, (-3, -3, 563, 253))
    seal = [circle(0, 0, 100, "none", "#e8303c", 10), circle(0, 0, 82, "none", "#e8303c", 4),
            text(0, -12, "恋爱", 50, "#e8303c", None, 0), text(0, 46, "达人", 50, "#e8303c", None, 0),
            star(0, -72, 12, "#e8303c", None, 0), star(-66, 0, 8, "#e8303c", None, 0), star(66, 0, 8, "#e8303c", None, 0)]
    scr.image("img_seal", seal, (-106, -106, 106, 106))
    syms["mc_seal"] = {"loop": False, "labels": {"action": 0}, "layers": [
        {"name": "seal", "child": child("img_seal"), "keys": [
            {"frame": 0, "scale": 1.6, "alpha": 0, "rotation": -40, "tween": "easeInCubic"},
            {"frame": 12, "scale": 0.9, "alpha": 1, "rotation": -12, "tween": "easeOutBack"},
            {"frame": 20, "scale": 1, "rotation": -14}]}]}
    btn(syms, wid, "btn_bigHome", ui.button_face(210, 84, "#6cc3ff", "回首页", 34, ui.ico_home(16), 40, label_dx=18), (-3, -3, 213, 87))
    btn(syms, wid, "btn_bigShare", ui.button_face(210, 84, "#ff8fb8", "分享", 34, ui.ico_share(15), 44, label_dx=14), (-3, -3, 213, 87))
    btn(syms, wid, "btn_bigMore", ui.button_face(210, 84, "#a98bf5", "更多游戏", 32, ui.ico_grid(13), 36, label_dx=18), (-3, -3, 213, 87))
    syms["spr_allPass"] = {"children": [
        tex("tex_allPassBg", name="backdrop"), child("img_allPassHead", 800, 110),
        child(kit("hero", "happy"), 420, 640, scale=1.05), child(kit("goddess", "happy"), 1180, 640, scaleX=-1.05, scaleY=1.05),
        child("img_allPassBoard", 520, 220),
        textfield("lossTimes", 760, 272, 190, 60, 44, "0", "#e8505e", "center", "center", True),
        textfield("time", 752, 362, 84, 60, 44, "0", "#e8505e", "center", "center", True),
        textfield("minute", 898, 362, 80, 60, 44, "0", "#e8505e", "center", "center", True),
        child("mc_seal", 1040, 470, name="seal"),
        child("btn_bigHome", 450, 620, name="home"), child("btn_bigShare", 695, 620, name="share"),
        child("btn_bigMore", 940, 620, name="more")]}

    # ---- settings / about / idea ----------------------------------------
    pan.texture("tex_setPanel", ui.panel(620, 440, "#8fd3ff", "#f3fbff"), 620, 440)
    pan.image("img_ribbonSetting", [rect(-120, -34, 240, 68, 16, "#4aa8ff", OUT, 5), text(0, 14, "设置", 40, WHITE, OUT, 7)],
              (-125, -38, 125, 38))
    btn(syms, wid, "btn_about", ui.button_face(220, 80, "#ff9f43", "关于我们", 32), (-3, -3, 223, 83))
    btn(syms, wid, "btn_tousu", ui.button_face(220, 80, "#a98bf5", "投诉建议", 32), (-3, -3, 223, 83))
    wid.image("img_musicLabel", [text(0, 0, "音乐音效", 34, BROWN_TXT, None, 0, "start")], (-2, -34, 150, 8))
    syms["spr_setting_web"] = {"children": [
        tex("tex_setPanel"), child("img_ribbonSetting", 310, 0), child("btn_close", 560, -20, name="close"),
        child("img_musicLabel", 120, 158),
        child("btn_musicOff", 380, 90, name="music_close"), child("btn_musicOn", 380, 90, name="music_open"),
        child("btn_about", 70, 260, name="about"), child("btn_tousu", 330, 260, name="tousu")]}

    scr.texture("tex_patternBg", scenery.pattern(scr.defs, "pat", SW, SH, "#bfe6ff", "#ade0ff", tiles=True), SW, SH)
    syms["spr_backdrop"] = {"children": [tex("tex_patternBg", name="backdrop")]}
    sheet_paper = [rect(4, 4, 1000, 620, 36, "#fff6e3", OUT, 6), rect(24, 24, 960, 580, 26, "none", "#f0c98a", 3, 'stroke-dasharray="12 9"')]
    scr.texture("tex_aboutPaper", sheet_paper, 1008, 628)
    scr.image("img_aboutTitle", [rect(-170, -38, 340, 76, 18, "#4aa8ff", OUT, 5), text(0, 16, "关于我们", 44, WHITE, OUT, 7)],
              (-175, -42, 175, 42))
    credits = [text(0, 0, "《米宝追爱记》", 44, "#e8505e", OUT, 0),
               text(0, 66, "策划 · 美术 · 程序：Larkvale 小分队", 28, BROWN_TXT, None, 0),
               text(0, 112, "二十四个小故事，陪米宝找到真爱。", 28, BROWN_TXT, None, 0),
               text(0, 158, "感谢每一位玩家的陪伴！", 28, BROWN_TXT, None, 0)]
    scr.image("img_aboutCredits", credits, (-330, -44, 330, 170))
    mianze = [rect(0, 0, 560, 120, 18, "#ffeef0", "#e8505e", 3),
              text(20, 40, "免责声明：游戏内容纯属虚构，", 24, "#c03a4a", None, 0, "start", "normal"),
              text(20, 76, "如有雷同，实属巧合。请勿模仿！", 24, "#c03a4a", None, 0, "start", "normal")]
    scr.image("img_mianze", mianze, (-3, -3, 563, 123))
    wechat = [rect(0, 0, 300, 120, 18, "#effbea", "#4fae5a", 3), g(ui.ico_bubble(26), transform="translate(56 60)"),
              text(110, 52, "关注我们", 28, "#3f8f4a", None, 0, "start"), text(110, 88, "获取更多新游戏", 20, "#3f8f4a", None, 0, "start", "normal")]
    scr.image("img_weChat", wechat, (-3, -3, 303, 123))
    syms["mc_aboutList"] = {"loop": False, "layers": [
        {"name": "credits", "child": child("img_aboutCredits"), "keys": [
            {"frame": 0, "x": 0, "y": 40, "alpha": 0, "tween": "easeOutCubic"}, {"frame": 18, "y": 0, "alpha": 1}]},
        {"name": "mianze", "child": child("img_mianze", name="mianze"), "keys": [
            {"frame": 0, "x": -440, "y": 250, "alpha": 0}, {"frame": 8, "alpha": 0, "tween": "linear"}, {"frame": 22, "alpha": 1}]},
        {"name": "weChat", "child": child("img_weChat", name="weChat"), "keys": [
            {"frame": 0, "x": 140, "y": 250, "alpha": 0}, {"frame": 12, "alpha": 0, "tween": "linear"}, {"frame": 26, "alpha": 1}]}]}
    syms["spr_about"] = {"children": [
        tex("tex_patternBg", name="backdrop"), tex("tex_aboutPaper", 294, 116), child("img_aboutTitle", 800, 110),
        child("mc_aboutList", 800, 250, name="list"), child("btn_back", 110, 20, name="back")]}

    pan.texture("tex_ideaPanel", ui.panel(620, 440, "#ffc23a", CREAM), 620, 440)
    pan.image("img_ribbonIdea", [rect(-120, -34, 240, 68, 16, "#ff9f43", OUT, 5), text(0, 14, "创意", 40, WHITE, OUT, 7)],
              (-125, -38, 125, 38))
    # The panel's words are a text field the game fills in.
    idea = [g(ui.ico_bulb(40), transform="translate(60 70)")]
    pan.image("img_ideaBody", idea, (0, 0, 500, 210))
    syms["spr_idea"] = {"children": [
        tex("tex_ideaPanel"), child("img_ribbonIdea", 310, 0), child("btn_close", 560, -20, name="close"),
        child("img_ideaBody", 50, 110), child(kit("hero", "happy"), 530, 412, scale=0.5),
        textfield("content", 160, 100, 380, 230, 26, "", BROWN_TXT, "left", "center", False)]}

    # ---- level select ---------------------------------------------------
    # The ribbon sits wholly on the stage, clear of the top row of cells (the picture is 810 high on a 795 stage).
    scr.image("img_selectTitle", [rect(-150, 0, 300, 40, 16, "#ff9f43", OUT, 4), text(0, 30, "选择关卡", 28, WHITE, OUT, 6)],
              (-155, -3, 155, 43))
    scr.image("img_weChatLogo", [circle(36, 36, 34, "#7ed56f", OUT, 4), g(ui.ico_bubble(18), transform="translate(36 36)")],
              (-2, -2, 74, 74))
    btn(syms, wid, "btn_selectBack", ui.round_face(80, "#6cc3ff", ui.ico_home(20)), (-3, -3, 83, 89))
    syms["spr_level"] = {"children": [
        tex("tex_patternBg", name="backdrop"), child("img_selectTitle", 800, 15, name="title"),
        child("btn_selectBack", 103, 10, name="back"), child("img_weChatLogo", 1420, 710, name="weChatLogo")]}
    # The cell: "bg" is the icon well (first child; the icon goes in above it), the
    # card frame has a window over the icon, "lock" sits on the well.
    cw, ch = 380, 240
    wid.image("img_cellWell", [rect(0, 0, 200, 200, 20, "#8a97b0", OUT, 4), text(100, 136, "?", 110, "#c3cbdc", OUT, 5)],
              (-3, -3, 203, 203))
    frame = (f'<path fill-rule="evenodd" d="M30 0 H{cw - 30} Q{cw} 0 {cw} 30 V{ch - 30} Q{cw} {ch} {cw - 30} {ch} H30 Q0 {ch} 0 {ch - 30} V30 Q0 0 30 0 Z '
             f'M40 20 Q20 20 20 40 V200 Q20 220 40 220 H200 Q220 220 220 200 V40 Q220 20 200 20 Z" '
             f'fill="#fff6e3" stroke="{OUT}" stroke-width="4" stroke-linejoin="round"/>')
    wid.image("img_cellFrame", [frame, rect(236, 22, 128, 90, 18, "#ffe08a", OUT, 3)], (-3, -3, cw + 3, ch + 3))
    wid.image("img_cellLock", [g(ui.ico_lock(40), transform="translate(50 50)")], (-2, -2, 100, 102))
    # "cleared": a gold star pinned on the number plate's corner, shown once the level is won.
    wid.image("img_cellCleared", [star(0, 0, 30, YELLOW, OUT, 4, rot=-72), circle(-8, -9, 4, WHITE, None, 0, 'opacity="0.8"')],
              (-33, -33, 33, 33))
    syms["spr_selectCell"] = {"children": [
        child("img_cellWell", 20, 20, name="bg"), child("img_cellFrame"),
        textfield("levelNum", 236, 22, 128, 90, 56, "1", "#e8505e", "center", "center", True),
        textfield("levelName", 230, 120, 140, 100, 26, "", BROWN_TXT, "center", "center", True),
        child("img_cellLock", 70, 66, name="lock"), child("img_cellCleared", 350, 36, name="cleared", visible=False)]}
    wid.image("img_star1", [circle(14, 14, 12, "#ffffff", OUT, 3.5)], (-2, -2, 30, 30))
    wid.image("img_star2", [circle(14, 14, 12, "#ff9f43", OUT, 3.5), circle(10, 10, 4, "#ffd0a0", None, 0)], (-2, -2, 30, 30))
    wid.image("img_arrowLeft", [path("M60 0 L60 90 L0 45 Z", "#ff9f43", OUT, 5), path("M52 16 L52 40 L24 45 Z", "#ffc38a", None, 0)],
              (-4, -4, 64, 94))
    syms["btn_leftRight"] = {"children": [child("img_arrowLeft")]}
    pan.texture("tex_unpassPanel", ui.panel(560, 360, "#ffd86b", CREAM), 560, 360)
    pan.image("img_ribbonTip", [rect(-110, -34, 220, 68, 16, RED, OUT, 5), text(0, 14, "提示", 40, WHITE, OUT, 7)], (-115, -38, 115, 38))
    syms["spr_unpass"] = {"children": [
        tex("tex_unpassPanel"), child("img_ribbonTip", 280, 0), child("btn_close", 500, -20, name="close"),
        child("img_cellLock", 40, 100, scale=0.8),
        textfield("content", 120, 80, 410, 150, 27, "少年，先征服前面的关卡吧！", BROWN_TXT, "center", "center", True),
        child("btn_sure", 180, 250, name="sure")]}

    # ---- pause and hints ------------------------------------------------
    pan.texture("tex_pausePanel", ui.panel(560, 400, "#8fd3ff", "#f3fbff"), 560, 400)
    pan.image("img_ribbonPause", [rect(-110, -34, 220, 68, 16, "#4aa8ff", OUT, 5), text(0, 14, "暂停", 40, WHITE, OUT, 7)],
              (-115, -38, 115, 38))
    btn(syms, wid, "btn_resume", ui.button_face(300, 96, "#7ed56f", "继续游戏", 40, ui.ico_play(16), 48, label_dx=22), (-3, -3, 303, 99))
    syms["spr_pause"] = {"children": [
        tex("tex_pausePanel"), child("img_ribbonPause", 280, 0),
        child("btn_resume", 130, 80, name="back"),
        child("btn_home", 82, 232, name="home"), child("btn_replay", 232, 232, name="f5"),
        child("btn_musicOff", 382, 232, name="music_close"), child("btn_musicOn", 382, 232, name="music_open")]}

    pan.texture("tex_tipsPanel", ui.panel(760, 520, "#ffc23a", CREAM), 760, 520)
    pan.image("img_ribbonTips", [rect(-130, -34, 260, 68, 16, "#ff9f43", OUT, 5), text(0, 14, "攻略提示", 38, WHITE, OUT, 7)],
              (-135, -38, 135, 38))
    tab = lambda c: [rect(0, 0, 180, 64, 20, ui.shade(c, 0.75), OUT, 4), rect(0, 0, 180, 58, 20, c, OUT, 4)]
    wid.image("img_tab", tab("#f0d9a8"), (-3, -3, 183, 67))
    wid.image("img_tabSelected", tab("#ff9f43") + [circle(90, 70, 8, "#ff9f43", OUT, 3)], (-3, -3, 183, 81))
    syms["btn_tab"] = {"children": [child("img_tab")]}
    wid.image("img_tabLock", [g(ui.ico_lock(18), transform="translate(22 22)")], (-2, -2, 46, 48))
    wid.image("img_tipsWell", [rect(0, 0, 640, 200, 20, "#fffdf6", "#e8c890", 3)], (-2, -2, 642, 202))
    btn(syms, wid, "btn_buy", ui.button_face(200, 80, "#ff9f43", "解锁", 34, ui.ico_coin(16), 38, label_dx=16), (-3, -3, 203, 83))
    btn(syms, wid, "btn_tipsShare", ui.button_face(200, 80, "#ff8fb8", "分享解锁", 30, ui.ico_share(13), 34, label_dx=16), (-3, -3, 203, 83))
    tips_children = [tex("tex_tipsPanel"), child("img_ribbonTips", 380, 0), child("btn_close", 700, -20, name="close"),
                     child("img_tipsWell", 60, 150)]
    labels = ["提示一", "提示二", "提示三"]
    for n in (1, 2, 3):
        x = 60 + (n - 1) * 230
        tips_children += [child("btn_tab", x, 70, name=f"tips{n}"), child("img_tabSelected", x, 70, name=f"tips_select{n}"),
                          textfield(f"tipsWord{n}", x, 70, 180, 58, 28, labels[n - 1], WHITE, "center", "center", True)]
    tips_children += [child("img_tabLock", 60 + 230 + 146, 62, name="lock2"), child("img_tabLock", 60 + 460 + 146, 62, name="lock3"),
                      textfield("tipsWord", 80, 160, 600, 180, 28, " ", BROWN_TXT, "left", "top"),
                      textfield("buyTxt", 60, 380, 200, 70, 30, "花5金币", "#e8812b", "center", "center", True),
                      child("btn_buy", 280, 376, name="buy"), child("btn_tipsShare", 500, 376, name="share")]
    syms["spr_tipsLayer"] = {"children": tips_children}

    # ---- in-level widgets -----------------------------------------------
    def bubble(color):
        c, dark = color, ui.shade(color, 0.7)
        return [path("M-120 -60 Q-130 -60 -130 -50 L-130 30 Q-130 40 -120 40 L-70 40 L-96 70 L-40 40 L120 40 Q130 40 130 30 "
                     "L130 -50 Q130 -60 120 -60 Z", c, OUT, 5),
                path("M-118 -50 L110 -50", None, WHITE, 5, 'opacity="0.6"'),
                path("M-120 30 L120 30", None, dark, 4, 'opacity="0.4"')]
    colors = {"blue": "#bfe4ff", "green": "#c9f2bf", "orange": "#ffd9a8"}
    for name, c in colors.items():
        wid.image(f"img_dialog_{name}", bubble(c), (-135, -65, 135, 75))
    syms["mc_Dialog"] = {"loop": False, "labels": {"blue": 0, "green": 1, "orange": 2}, "frameCount": 3, "layers": [
        {"name": "box", "keys": [{"frame": 0, "child": child("img_dialog_blue", name="blue_box")},
                                 {"frame": 1, "child": child("img_dialog_green", name="green_box")},
                                 {"frame": 2, "child": child("img_dialog_orange", name="orange_box")}]},
        {"name": "word", "child": textfield("word", -118, -54, 236, 84, 22, "", BROWN_TXT, "center", "center", True),
         "keys": [{"frame": 0, "x": -118, "y": -54}]}]}
    wid.image("s9_dialog_box", [rect(2, 2, 56, 56, 18, "#ffffff", OUT, 4)], (0, 0, 60, 60), kind="nineslice", grid=[20, 20, 20, 20])
    wid.image("s9_name", [rect(0, 0, 40, 32, 12, "#3d2620", None, 0, 'opacity="0.7"')], (0, 0, 40, 32), kind="nineslice",
              grid=[13, 10, 14, 12])
    wid.image("img_nextArrow", [path("M0 0 L24 0 L12 16 Z", "#ff9f43", OUT, 3)], (-3, -3, 27, 20))
    syms["mc_next"] = {"layers": [{"name": "arrow", "child": child("img_nextArrow"), "keys": [
        {"frame": 0, "y": 0, "tween": "easeInOutSine"}, {"frame": 15, "y": 8, "tween": "easeInOutSine"}, {"frame": 29, "y": 0}]}]}
    key = [circle(0, 0, 44, "#3d2620", None, 0, 'opacity="0.35"'), circle(0, 0, 40, "#ffffff", OUT, 4, 'opacity="0.9"'),
           path("M-14 -20 L20 0 L-14 20 Z", "#ff9f43", OUT, 4)]
    wid.image("img_xunijian", key, (-46, -46, 46, 46))

    # ---- quit question and toast ----------------------------------------
    btn(syms, wid, "btn_cancel", ui.button_face(200, 80, "#7ed56f", "取消", 36), (-3, -3, 203, 83))
    btn(syms, wid, "btn_quit", ui.button_face(200, 80, "#ff6b6b", "退出", 36), (-3, -3, 203, 83))
    syms["spr_quit"] = {"children": [
        tex("tex_unpassPanel"), child("img_ribbonTip", 280, 0),
        textfield("content", 40, 70, 480, 150, 36, "确定要退出游戏吗？", BROWN_TXT, "center", "center", True),
        child("btn_cancel", 60, 240, name="cancel"), child("btn_quit", 300, 240, name="quit")]}
    wid.image("s9_toast", [rect(2, 2, 76, 60, 26, "#3d2620", "#fff6e3", 3, 'fill-opacity="0.92"')], (0, 0, 80, 64),
              kind="nineslice", grid=[28, 26, 24, 12])

