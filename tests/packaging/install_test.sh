#!/usr/bin/env bash
# `cmake --install` into a scratch prefix outside the build and source trees, then the installed
# game checked from there (packaging/check_installed_game.sh).
#   install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/shardkeep-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
env -u DESTDIR cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log"; exit 1; }
[ ! -e "$work/prefix/games" ] || { echo "a prefix install put the executable in games/ as well"; exit 1; }
"$source_dir/packaging/check_installed_game.sh" "$work/prefix" "$work/prefix/bin/shardkeep" "$source_dir"
