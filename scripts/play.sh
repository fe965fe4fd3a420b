#!/usr/bin/env bash
# Starts the game from a build folder.
set -euo pipefail
build=${1:-build}
if [ -x "$build/app/shardkeep" ]; then
  exec "$build/app/shardkeep"
fi
echo "The game window is not built yet: the engine and its tests are. Run 'make test' to run the tests."
