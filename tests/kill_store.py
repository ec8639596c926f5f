#!/usr/bin/env python3
"""Kills the real game with SIGKILL at random moments while it writes its
store, and checks that every store it leaves is whole: the one before the
write or the one after it, never a torn or empty file.

    tests/kill_store.py MIPO KILLS [SEED]

Each run writes the key "n" over and over (run * 100000 + 1, + 2, ...) and
the key "pad" with a long text, so that a write takes a while; after the
kill, the store file must be a valid store whose "n" is the value the
previous run left or one this run wrote, and the game must open it again
with that value and remove the killed run's temporary file.
"""
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

STORE = "com.larkvale.mipo12.0.json"
WRITES = 4000


def read_n(path):
    with open(path, "rb") as f:
        doc = json.loads(f.read().decode("utf-8"))
    if doc.get("format") != "mipo-store" or not isinstance(doc.get("values"), dict):
        raise ValueError("not a store")
    v = doc["values"].get("n")
    return None if v is None else v["int"]


def main():
    work = tempfile.mkdtemp(prefix="mipo-kill-")
    try:
        return run(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def run(work):
    mipo, kills = sys.argv[1], int(sys.argv[2])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    store = os.path.join(work, "store")
    previous = None
    during_writes = 0
    for run in range(1, kills + 1):
        script = os.path.join(work, "write.play")
        with open(script, "w") as f:
            f.write("frames 1\n")
            for j in range(1, WRITES + 1):
                f.write("store n %d\nstore pad \"%s\"\n" % (run * 100000 + j, "x" * rng.randint(1, 4000)))
        p = subprocess.Popen([mipo, "--headless", "--store", store, "--script", script], env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, 1.5))
        p.send_signal(signal.SIGKILL)
        p.wait()
        path = os.path.join(store, STORE)
        if not os.path.exists(path):
            if previous is not None:
                print("run %d: the store file is gone" % run)
                return 1
            continue
        try:
            n = read_n(path)
        except (ValueError, KeyError, TypeError, UnicodeDecodeError) as e:
            print("run %d: the store is torn: %s" % (run, e))
            return 1
        if n != previous and not (n is not None and run * 100000 < n <= run * 100000 + WRITES):
            print("run %d: the store holds n = %s, neither the old %s nor one this run wrote" % (run, n, previous))
            return 1
        during_writes += n != previous
        # The game itself opens what was left, with the same value.
        check = os.path.join(work, "check.play")
        with open(check, "w") as f:
            f.write("expect store n %s\n" % ("absent" if n is None else n))
        r = subprocess.run([mipo, "--headless", "--store", store, "--script", check], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            print("run %d: the game does not read back n = %s:\n%s" % (run, n, r.stdout[-2000:]))
            return 1
        left = [f for f in os.listdir(store) if f.startswith(STORE + ".tmp")]
        if left:
            print("run %d: the reopened store left temporary files behind: %s" % (run, left))
            return 1
        previous = n
    print("%d kills, %d of them after writes had begun: every store left was whole" % (kills, during_writes))
    return 0


if __name__ == "__main__":
    sys.exit(main())
