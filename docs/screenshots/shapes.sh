#!/bin/sh
# Screenshots of every screen at each window shape the layout must hold:
#   docs/screenshots/shapes.sh BUILD_DIR OUT_DIR
# writes OUT_DIR/WxH/*.png, one folder per shape.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
for size in 1280x720 1920x1080 1024x768 2400x1080 2520x1080 1000x800; do
  mkdir -p "$out/$size"
  store=$(mktemp -d)
  (cd "$out/$size" && xvfb-run -a -s "-screen 0 ${size}x24" "$build/mipo" --size "$size" --store "$store" \
      --script "$here/shapes.play" >log.txt 2>&1) || echo "shapes: $size failed, see $out/$size/log.txt"
  rm -rf "$store"
done
