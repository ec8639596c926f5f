#!/usr/bin/env python3
"""Checks that every test CTest knows gets each variable of the test environment.

    test_environment.py CTEST BUILD_DIR NAME=VALUE...

Reads the test list with `ctest --show-only=json-v1` and fails, naming the
tests, when a test that has an environment lacks one of the variables, or
when a unit-test executable's tests have none at all.
"""
import json
import subprocess
import sys

UNIT_TEST_PROGRAMS = ("mipo_tests", "mipo_engine_tests", "mipo_soundgen_tests")


def main():
    ctest, build_dir, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
    listing = subprocess.run([ctest, "--show-only=json-v1"], cwd=build_dir, check=True,
                             capture_output=True, text=True).stdout
    tests = json.loads(listing)["tests"]
    missing = []
    unit_tests = 0
    for t in tests:
        env = []
        for p in t.get("properties", []):
            if p["name"] == "ENVIRONMENT":
                env = p["value"]
        program = t.get("command", [""])[0].rsplit("/", 1)[-1]
        if program in UNIT_TEST_PROGRAMS:
            unit_tests += 1
        elif not env:
            continue  # a test that sets up its own environment (a shell or Python driver)
        lacking = [v for v in expected if v not in env]
        if lacking:
            missing.append(f"{t['name']}: lacks {', '.join(lacking)} (has {env})")
    if unit_tests == 0:
        print("no unit tests found: the listing is not the one expected")
        return 1
    for m in missing[:20]:
        print(m)
    if missing:
        print(f"{len(missing)} of {len(tests)} tests lack part of the test environment")
        return 1
    print(f"{len(tests)} tests checked ({unit_tests} unit tests): each has {' '.join(expected)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
