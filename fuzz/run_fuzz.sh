#!/usr/bin/env bash
# Runs one libFuzzer target of the fuzz build (`cmake --preset fuzz`, clang) for a bounded time
# over its checked-in corpus, building it first (configuring BUILD_DIR with the fuzz preset when
# it is not a build folder yet). Exits 77 (skipped) when clang++-14 is not installed.
#   fuzz/run_fuzz.sh BUILD_DIR [SECONDS] [TARGET]   (the fuzz.* tests: 10 s; longer runs by hand)
# TARGET is scene_loader (the default; corpus fuzz/corpus), recording_reader, store_reader,
# history_reader or daily_reader (corpus fuzz/TARGET_corpus). New inputs go to BUILD_DIR/TARGET_corpus (the scene
# loader's to BUILD_DIR/corpus), crashes to BUILD_DIR/TARGET-crash-*; a crashing input
# reproduces with BUILD_DIR/fuzz/TARGET_fuzz FILE.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$1
seconds=${2:-10}
target=${3:-scene_loader}

if ! command -v clang++-14 >/dev/null 2>&1; then
  echo "skipped: clang++-14 is not installed (scripts/install-deps.sh installs clang-14)"
  exit 77
fi
if [[ ! -f "$here/${target}_fuzz.cpp" ]]; then
  echo "run_fuzz.sh: there is no fuzz target \"$target\" (fuzz/${target}_fuzz.cpp)" >&2
  exit 2
fi

if [[ $target == scene_loader ]]; then
  seeds=$here/corpus
  found=$build/corpus
else
  seeds=$here/${target}_corpus
  found=$build/${target}_corpus
fi
dictionary=()
[[ $target == scene_loader ]] && dictionary=(-dict="$here/scene.dict")
[[ -f $here/${target}.dict ]] && dictionary=(-dict="$here/${target}.dict")

mkdir -p "$build"
build=$(cd "$build" && pwd)
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  (cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
fi
if ! grep -q '^SHARDKEEP_LIBFUZZER:BOOL=ON$' "$build/CMakeCache.txt"; then
  echo "run_fuzz.sh: $build is not a fuzz build (configure it with 'cmake --preset fuzz -B $build')" >&2
  exit 2
fi
# The fuzz.* tests run side by side: one build at a time in the folder.
flock "$build/.build.lock" cmake --build "$build" --target "${target}_fuzz" >/dev/null
mkdir -p "$found"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
"$build/fuzz/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  "${dictionary[@]}" -artifact_prefix="$build/${target}-" "$found" "$seeds"
