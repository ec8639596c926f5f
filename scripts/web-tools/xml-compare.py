#!/usr/bin/env python3
"""Reads every XML file of a data folder with the web build's XML reader and
with Python's, and fails if they differ in any element or attribute.

xml-compare.py TESTS_JS DATA_DIR
"""
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def dump(element, depth, out):
    for child in element:
        attrs = sorted(f"{k}={v}" for k, v in child.attrib.items())
        out.append(" ".join([str(depth), child.tag] + attrs))
        dump(child, depth + 1, out)


def main():
    tests, data = sys.argv[1], Path(sys.argv[2])
    files = sorted(data.rglob("*.xml"))
    bad = 0
    for f in files:
        root = ET.parse(f).getroot()
        want = [" ".join(["0", root.tag] + sorted(f"{k}={v}" for k, v in root.attrib.items()))]
        dump(root, 1, want)
        got = subprocess.run(["node", tests, "--dump", str(f)], capture_output=True, text=True).stdout.splitlines()
        if got != want:
            bad += 1
            first = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))
            print(f"FAIL: {f}: line {first + 1}: web {got[first:first + 1]} python {want[first:first + 1]}")
    print(f"xml: {len(files) - bad} passed, {bad} failed")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
