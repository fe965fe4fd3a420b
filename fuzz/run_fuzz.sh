#!/usr/bin/env bash
# Builds a libFuzzer target with clang and runs it for a bounded time over its checked-in corpus
# (the build makes it already; this only brings it up to date). Exits 77 (skipped) when
# clang++-14 is not installed.
#   fuzz/run_fuzz.sh BUILD_DIR [SECONDS] [TARGET]   (CI: 10 s; longer runs by hand)
# TARGET is scene_loader_fuzz (the default, corpus fuzz/corpus/) or recording_reader_fuzz
# (fuzz/recording_corpus/). New inputs go to BUILD_DIR/<corpus>, crashes to
# BUILD_DIR/crash-*; a crashing input reproduces with BUILD_DIR/TARGET FILE.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$1
seconds=${2:-10}
target=${3:-scene_loader_fuzz}
case "$target" in
  scene_loader_fuzz) corpus=corpus dictionary=(-dict="$here/scene.dict") ;;
  recording_reader_fuzz) corpus=recording_corpus dictionary=() ;;
  *) echo "unknown fuzz target $target"; exit 2 ;;
esac
compiler=${CXX_FUZZ:-clang++-14}

if ! command -v "$compiler" >/dev/null 2>&1; then
  echo "skipped: $compiler is not installed (scripts/install-deps.sh installs clang-14)"
  exit 77
fi

mkdir -p "$build/$corpus"
make -s -f "$here/Makefile" -j "$(nproc)" ROOT="$root" OUT="$build" CXX="$compiler" "$build/$target"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "${dictionary[@]}" -artifact_prefix="$build/" "$build/$corpus" "$here/$corpus"
