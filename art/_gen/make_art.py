#!/usr/bin/env python3
"""Regenerates the SVG sources and descriptions under art/ from these scripts.

The build never runs this: it packs whatever art/ holds. Run it after
changing a generator:  python3 art/_gen/make_art.py
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.dirname(HERE)

import gen_kit  # noqa: E402
import gen_menu  # noqa: E402


def main():
    for d in ("kit", "CommonMenu", "CommonShop", "LevelCommonMenu", "icon", "loading"):
        os.makedirs(os.path.join(ROOT, d), exist_ok=True)
    gen_kit.build(ROOT)
    gen_menu.build(ROOT)
    for name in ("gen_shop", "gen_levelcommon", "gen_icons"):
        try:
            mod = __import__(name)
        except ModuleNotFoundError:
            continue
        mod.build(ROOT)


if __name__ == "__main__":
    main()
