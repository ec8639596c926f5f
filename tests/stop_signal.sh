#!/bin/sh
# A headless run ends cleanly on SIGTERM or SIGINT and removes its temporary
# store folder: mipo, then the signal name.
set -u
mipo=$1
for sig in TERM INT; do
  tmp=$(mktemp -d)
  TMPDIR=$tmp SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$mipo" --headless --frames 100000000 >/dev/null 2>&1 &
  pid=$!
  sleep 1
  kill -s $sig $pid
  waited=0
  while kill -0 $pid 2>/dev/null && [ $waited -lt 50 ]; do sleep 0.1; waited=$((waited + 1)); done
  if kill -0 $pid 2>/dev/null; then
    echo "SIG$sig: the run did not end"; kill -9 $pid; rm -rf "$tmp"; exit 1
  fi
  wait $pid; rc=$?
  left=$(ls -A "$tmp")
  rm -rf "$tmp"
  [ -n "$left" ] && { echo "SIG$sig: left behind: $left"; exit 1; }
  [ $rc -ge 128 ] || { echo "SIG$sig: exit status $rc"; exit 1; }
  echo "SIG$sig: ended with status $rc, nothing left behind"
done
