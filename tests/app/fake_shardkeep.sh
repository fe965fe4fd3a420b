#!/bin/sh
# Stands in for the game in the balance runner's test: prints its arguments, then behaves as its
# seed says — 2 crashes, 3 fails, 4 hangs, any other writes a report of a run cut off by its cap.
echo "$@"
seed=0 report=""
while [ $# -gt 0 ]; do
  case "$1" in
    --seed) seed=$2; shift ;;
    --report) report=$2; shift ;;
  esac
  shift
done
case "$seed" in
  2) kill -SEGV $$ ;;
  3) exit 4 ;;
  4) exec sleep 600 ;;
esac
cat > "$report" <<JSON
{"frames": 600, "wallSeconds": 0.5, "framesPerSecond": 1200,
 "sections": {"stats": {"survivalSeconds": 1$seed, "crystalLevel": 2, "levelSeconds": [5], "score": 7,
                        "turrets": [{"name": "TurretGatling", "level": 1}], "ending": null}}}
JSON
