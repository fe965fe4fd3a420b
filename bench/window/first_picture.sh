#!/usr/bin/env bash
# The window's way from the start of the process to its first picture shown, under Xvfb at
# 1280x720 on Mesa's CPU renderer: RUNS starts (default 5), each printed, then the median.
#   bench/window/first_picture.sh BUILD/app/shardkeep [RUNS] [SCENE (menu)]
# Pinned to two cores: taskset -c 0,1 bench/window/first_picture.sh ...
set -euo pipefail
game=$(realpath "${1:?usage: first_picture.sh SHARDKEEP [RUNS] [SCENE]}")
runs=${2:-5}
scene=${3:-menu}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -shared -fPIC -o "$work/probe.so" "$(dirname "$0")/first_picture_probe.c" -ldl
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  for ((i = 1; i <= $3; ++i)); do
    mkdir -p "$4/save$i"
    FIRST_PICTURE_START=$(date +%s.%N) LD_PRELOAD="$4/probe.so" "$1" --scene "$2" --save-dir "$4/save$i" 2>&1 >/dev/null |
      grep "first picture" || echo "run $i: no picture"
  done' first_picture "$game" "$scene" "$runs" "$work" | tee "$work/runs"
sort -n -k4 "$work/runs" | awk '{ms[NR] = $4} END {if (NR) print "median: " ms[int((NR + 1) / 2)] " ms"}'
