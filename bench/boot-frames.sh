#!/bin/sh
# Frames a windowed boot takes to reach the title (under Xvfb), three runs.
#   bench/boot-frames.sh build/mipo
set -eu
mipo=$(realpath "${1:-build/mipo}")
script=$(mktemp); echo "until screen GameStart within 20" > "$script"
for i in 1 2 3; do
  xvfb-run -a sh -c "SDL_AUDIODRIVER=dummy '$mipo' --store \$(mktemp -d) --script '$script'" | grep "screen GameStart"
done
rm -f "$script"
