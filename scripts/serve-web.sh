#!/usr/bin/env bash
# Serves the web page on this machine only: http://127.0.0.1:PORT/ (default 8000).
set -euo pipefail
page=${1:-build-web/page}
port=${2:-8000}
if [ ! -f "$page/shardkeep.wasm" ]; then
  echo "error: $page has no built page; run 'make web' first" >&2
  exit 1
fi
echo "Shardkeep is served on http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page"
