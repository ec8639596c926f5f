#!/usr/bin/env python3
"""The whole game from a fresh store: every level won in order, each reached
through the level select and its intro as a player reaches it, then the gold,
every unlock and the all-cleared screen checked.

Each level is played with the moves of its own win script
(tests/scripts/levelNN_win.play): the lines after its "until level" up to its
"until gameWin", less the checks that speak of a whole run on their own
(`expect unseen`, `expect count`, `expect store`, `expect seen`).

    tests/playthrough.py MIPO [--print] [--upto=N]

Runs MIPO headless on the assembled script (exit status: the run's), or with
--print writes the script to standard output; --upto=N plays the first N
levels only (while levels are being made).
"""
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
SKIPPED = ("expect unseen", "expect count", "expect store", "expect seen", "expect screen", "expect level", "start ",
           "store ")


def catalogue():
    root = ET.parse(os.path.join(ROOT, "data", "level.xml")).getroot()
    return [(int(l.get("id")), l.get("class")) for l in root.iter("level")]


def moves(n, tag):
    """The win script's lines between the level's build and its win."""
    path = os.path.join(HERE, "scripts", f"level{n:02d}_win.play")
    with open(path, encoding="utf-8") as fh:
        lines = [l.rstrip("\n") for l in fh]
    out, playing = [], False
    for line in lines:
        s = line.strip()
        if not s or s.startswith("#"):
            continue
        if not playing:
            playing = s.startswith(f"until level {tag}")
            continue
        if s.startswith(f"until gameWin {tag}"):
            out.append(s)
            return out
        if not s.startswith(SKIPPED):
            out.append(s)
    raise SystemExit(f"{path}: no 'until gameWin {tag}' after its 'until level {tag}'")


def script(upto=None):
    levels = catalogue()[:upto]
    out = ["# args: --trace sound", "until screen GameStart within 20", "wait 1", "tap playBtn",
           "until screen GameSelect within 5", "wait 1"]
    for n, tag in levels:
        out += [f"# level {n}: {tag}"]
        if n > 1:
            # Back to the level select from the win panel; it opens on this level's page.
            out += ["tap menu", "until screen GameSelect within 8", "wait 1"]
            # The select opens on the page of the last level started: the next
            # level is on it, or on the next page.
            if (n - 1) % 4 == 0:
                out += ["tap right", "wait 1"]
        out += [f"tap {tag}", f"until screen GameReady {tag} within 8", "wait 1", "tap start",
                f"until level {tag} within 20"]
        out += moves(n, tag)
        out += ["until result gameWin within 3", "wait 1.5"]
        if n < len(levels):
            out += [f"expect store level_{levels[n][1]} true"]
    last = len(levels)
    if upto:
        return "\n".join(out + [f"expect store gold {100 + 10 * last}"]) + "\n"
    out += [f"expect store gold {100 + 10 * (last - 1)}", "tap next", "until screen GameAllPass within 8", "wait 2",
            "expect store isAllPass true", "expect store lossTimes absent",
            # No loss on the way; the play time (wall time, seconds here) reads 0 hours 0 minutes.
            "expect text lossTimes 0", "expect text time 0", "expect text minute 0"]
    return "\n".join(out) + "\n"


def main():
    upto = next((int(a.split("=")[1]) for a in sys.argv if a.startswith("--upto=")), None)
    text = script(upto)
    if "--print" in sys.argv:
        sys.stdout.write(text)
        return 0
    mipo = sys.argv[1]
    with tempfile.NamedTemporaryFile("w", suffix=".play", delete=False, encoding="utf-8") as fh:
        fh.write(text)
        path = fh.name
    try:
        return subprocess.call([mipo, "--headless", "--seed", "1", "--trace", "sound", "--script", path])
    finally:
        os.unlink(path)


if __name__ == "__main__":
    sys.exit(main())
