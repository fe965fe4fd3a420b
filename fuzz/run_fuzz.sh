#!/usr/bin/env bash
# Builds the scene loader's libFuzzer target with clang and runs it for a bounded time over the
# checked-in corpus (the build makes it already; this only brings it up to date). Exits 77
# (skipped) when clang++-14 is not installed.
#   fuzz/run_fuzz.sh BUILD_DIR [SECONDS]        (CI: 10 s; longer runs by hand)
# New inputs go to BUILD_DIR/corpus, crashes to BUILD_DIR/crash-*; a crashing input reproduces
# with BUILD_DIR/scene_loader_fuzz FILE.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$1
seconds=${2:-10}
compiler=${CXX_FUZZ:-clang++-14}

if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "skipped: $compiler is not installed (scripts/install-deps.sh installs clang-14)"
  exit 77
fi

mkdir -p "$build/corpus"
make -s -f "$here/Makefile" -j "$(nproc)" ROOT="$root" OUT="$build" CXX="$compiler" "$build/scene_loader_fuzz"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/scene_loader_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$here/scene.dict" -artifact_prefix="$build/" "$build/corpus" "$here/corpus"
