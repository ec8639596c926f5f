"""art/kit: the shared cast as a library that bundles include."""
import json

import chars
import svg

COLW, ROWH = 300, 380


def cell(who, pose):
    r = list(chars.CAST).index(who)
    c = chars.POSES.index(pose)
    return (c * COLW + 170, r * ROWH + 330)


def build(root):
    body = []
    symbols = {}
    for who in chars.CAST:
        for pose in chars.POSES:
            cx, cy = cell(who, pose)
            body.append(svg.g(chars.char(who, pose), id=f"{who}_{pose}", transform=f"translate({cx} {cy})"))
            ax, ay = chars.anchor(who, pose)
            symbols[f"img_{who}_{pose}"] = {"svg": "kit.svg", "id": f"{who}_{pose}", "anchor": [round(cx + ax, 2), round(cy + ay, 2)]}
        symbols[f"mc_{who}_walk"] = {
            "layers": [{"name": "body", "keys": [
                {"frame": 0, "child": {"symbol": f"img_{who}_walk"}, "y": 0},
                {"frame": 4, "y": -4},
                {"frame": 8, "child": {"symbol": f"img_{who}_normal"}, "y": 0},
                {"frame": 12, "y": -4}], "until": 15}]}
        symbols[f"mc_{who}_run"] = {
            "layers": [{"name": "body", "keys": [
                {"frame": 0, "child": {"symbol": f"img_{who}_run"}, "y": 0, "rotation": 0},
                {"frame": 3, "y": -8, "rotation": 2},
                {"frame": 6, "y": 0, "rotation": 0},
                {"frame": 9, "y": -8, "rotation": -2}], "until": 11}]}
        # Every pose under its label; walking and running move, the rest breathe.
        keys, labels, frame = [], [], 0
        for pose in chars.POSES:
            labels.append([pose, frame])
            img = {"symbol": f"img_{who}_{pose}"}
            if pose in ("walk", "run"):
                other = "normal" if pose == "walk" else "run"
                step = 8 if pose == "walk" else 4
                keys += [{"frame": frame, "child": img, "y": 0, "scaleY": 1},
                         {"frame": frame + step // 2, "y": -5},
                         {"frame": frame + step, "child": {"symbol": f"img_{who}_{other}"}, "y": 0},
                         {"frame": frame + step + step // 2, "y": -5}]
                frame += 2 * step
            else:
                keys += [{"frame": frame, "child": img, "y": 0, "scaleY": 1, "tween": "easeInOutSine"},
                         {"frame": frame + 10, "scaleY": 1.025, "tween": "easeInOutSine"},
                         {"frame": frame + 19, "scaleY": 1}]
                frame += 20
        symbols[f"mc_{who}"] = {"labels": labels, "frameCount": frame, "layers": [{"name": "body", "keys": keys}]}

    width = len(chars.POSES) * COLW + 40
    height = len(chars.CAST) * ROWH + 40
    with open(f"{root}/kit/kit.svg", "w") as fh:
        fh.write(svg.doc(width, height, body))
    with open(f"{root}/kit/library.json", "w") as fh:
        json.dump({"symbols": symbols}, fh, indent=1, ensure_ascii=False)
        fh.write("\n")
