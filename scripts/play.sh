#!/usr/bin/env bash
# Starts the game from a build folder; further arguments go to the game (e.g. --touch).
set -euo pipefail
build=${1:-build}
shift || true
if [ ! -x "$build/app/shardkeep" ]; then
  echo "error: $build/app/shardkeep is not built; run 'make build' first" >&2
  exit 1
fi
exec "$build/app/shardkeep" "$@"
