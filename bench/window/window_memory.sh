#!/usr/bin/env bash
# The window's resident memory, sampled once a second while the bot plays a scene under Xvfb at
# 1280x720 on Mesa's CPU renderer: prints each sample, then the largest and the last.
#   bench/window/window_memory.sh BUILD/app/shardkeep [SCENE (lategame)] [SECONDS (30)]
# Extra options for the game go in SHARDKEEP_ARGS (for example "--touch").
set -euo pipefail
game=${1:?usage: window_memory.sh SHARDKEEP [SCENE] [SECONDS]}
scene=${2:-lategame}
seconds=${3:-30}
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck disable=SC2086
xvfb-run -a -s "-screen 0 1280x720x24" bash -c '
  "$1" --scene "$2" --autoplay --save-dir "$3" $5 >/dev/null 2>&1 &
  pid=$!
  largest=0 last=0
  for ((i = 1; i <= $4; ++i)); do
    sleep 1
    kb=$(awk "/^VmRSS/ {print \$2}" /proc/$pid/status 2>/dev/null || echo 0)
    [ "$kb" -gt 0 ] || { echo "the game ended before $i s" >&2; exit 1; }
    last=$kb; [ "$kb" -gt "$largest" ] && largest=$kb
    echo "$i s: $((kb / 1024)) MB"
  done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "resident: largest $((largest / 1024)) MB, last $((last / 1024)) MB"
' window_memory "$game" "$scene" "$save" "$seconds" "${SHARDKEEP_ARGS:-}"
