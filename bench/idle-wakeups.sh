#!/bin/sh
# Idle cost of the title screen in a real window under Xvfb: wake-ups a second
# and CPU (per mille of one core) over 15 s, after a 6 s settle.
#   bench/idle-wakeups.sh build/mipo
set -eu
mipo=$(realpath "${1:-build/mipo}")
xvfb-run -a -s "-screen 0 1280x720x24" sh -c "
SDL_AUDIODRIVER=dummy '$mipo' --store \$(mktemp -d) >/dev/null 2>&1 &
pid=\$!
sleep 6
a=\$(awk '/^voluntary_ctxt_switches/ {print \$2}' /proc/\$pid/status)
t1=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
sleep 15
b=\$(awk '/^voluntary_ctxt_switches/ {print \$2}' /proc/\$pid/status)
t2=\$(awk '{print \$14+\$15}' /proc/\$pid/stat)
echo \"wake-ups/s \$(( (b - a) / 15 ))  cpu per mille \$(( (t2 - t1) * 1000 / (15 * \$(getconf CLK_TCK)) ))\"
kill \$pid
"
