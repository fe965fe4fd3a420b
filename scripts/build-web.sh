#!/usr/bin/env bash
# Builds the game for web browsers into BUILD_DIR (default build-web/): the page, its script,
# its WebAssembly and its data package land in BUILD_DIR/page/.
#
# What the page links is built here from Debian's own sources: Emscripten's ports need a
# download, so SDL2, SDL2_ttf, freetype and zlib come from `apt-get source` (a deb-src entry
# for the installed suite is added when there is none) and are built with emcmake into a cache
# folder outside the checkout, ${SHARDKEEP_WEB_CACHE:-${XDG_CACHE_HOME:-~/.cache}/shardkeep-web}/<key>,
# where <key> names Emscripten's version, each library's source version and its build options:
# another checkout, a fresh clone or CI reuses it, and a new Debian version builds anew.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build-web}")
jobs=${JOBS:-4}
cache=$(realpath -m "${SHARDKEEP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shardkeep-web}")
# The sources, downloaded and unpacked, are shared by every key; the prefix is the key's own.
deps="$cache/sources"
# Debian source package, and the emcmake options of its build.
libraries=(zlib freetype libsdl2 libsdl2-ttf)

# Emscripten's JavaScript tools need Debian's node modules (node-acorn), also under a node of
# another origin.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

say() { echo "build-web: $*"; }
fail() { echo "build-web: error: $*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else fail "'$*' needs root and there is no sudo"
  fi
}

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

install_packages() {
  local needed=(emscripten dpkg-dev cmake make xz-utils nlohmann-json3-dev fonts-dejavu-core python3-fonttools) missing=()
  for p in "${needed[@]}"; do installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return
  say "installing ${missing[*]}"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
}

have_source_entries() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# A deb-src twin of every binary entry the machine already uses, so the sources match the suite.
add_source_entries() {
  have_source_entries && return
  say "adding deb-src entries for the installed suites"
  local entries=""
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    entries+=$(sed -E 's/^Types:[[:space:]]*deb$/Types: deb-src/' "$f" | grep -v '^#')$'\n\n'
  done
  if [ -n "$entries" ] && grep -q 'Types: deb-src' <<<"$entries"; then
    printf '%s' "$entries" | as_root tee /etc/apt/sources.list.d/shardkeep-web-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^([[:space:]]*)deb[[:space:]]/\1deb-src /' |
      as_root tee /etc/apt/sources.list.d/shardkeep-web-src.list >/dev/null
  fi
  have_source_entries || fail "no apt source entries to derive deb-src entries from"
  as_root apt-get -o DPkg::Lock::Timeout=600 update -qq
}

# The newest source version of a Debian package that apt knows.
newest_source_version() {
  apt-cache showsrc "$1" | awk '/^Package:/ {p = $2} /^Version:/ && p == "'"$1"'" {print $2}' | sort -urV | head -1
}

# What the prefix is built from: Emscripten's version, and each library's source version and
# options. A different answer is a different cache folder.
prefix_key() {
  {
    dpkg-query -W -f='emscripten ${Version}\n' emscripten
    for library in "${libraries[@]}"; do
      echo "$library $(newest_source_version "$library") $(library_options "$library")"
    done
  } | sha256sum | cut -c1-16
}

# Unpacks the newest source of a Debian package that can be fetched into deps/src and prints
# its folder. A version that a mirror no longer serves is skipped for the next one.
fetch_source() {
  local package=$1 downloads="$deps/downloads"
  mkdir -p "$downloads" "$deps/src"
  local versions
  versions=$(apt-cache showsrc "$package" | awk '/^Package:/ {p = $2} /^Version:/ && p == "'"$package"'" {print $2}' | sort -urV)
  [ -n "$versions" ] || fail "apt knows no source package '$package'"
  for version in $versions; do
    local plain=${version#*:}
    local dsc="${package}_${plain}.dsc" folder="$deps/src/${package}-${plain}"
    if [ ! -f "$downloads/$dsc" ]; then
      (cd "$downloads" && apt-get source --download-only -qq "$package=$version" >/dev/null 2>&1) || true
    fi
    if [ -f "$downloads/$dsc" ]; then
      [ -d "$folder" ] || dpkg-source --no-check -x "$downloads/$dsc" "$folder" >/dev/null
      echo "$folder"
      return
    fi
    say "$package $version cannot be fetched; trying an older version" >&2
  done
  fail "no source version of '$package' can be fetched ($versions)"
}

library_options() {
  case $1 in
    freetype) echo "-DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON" ;;
    libsdl2) echo "-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF" ;;
    libsdl2-ttf) echo "-DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF" ;;
  esac
}

build_library() {
  local package=$1 source
  local stamp="$prefix/.built-$package"
  # The key names the version and options the stamp was written for.
  if [ -f "$stamp" ]; then
    say "$package: reusing $(cut -d' ' -f1 "$stamp") from $prefix"
    return
  fi
  source=$(fetch_source "$package")
  say "$package: building $(basename "$source")"
  local work="$prefix.build/$package"
  rm -rf "$work"
  mkdir -p "$prefix.build"
  if [ "$package" = zlib ]; then
    # Debian's zlib source lacks files its CMake rules list; its own configure script is complete.
    (cd "$source" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" install) >"$work.log" 2>&1 ||
      { tail -30 "$work.log" >&2; fail "building $package failed (whole log: $work.log)"; }
    echo "$(basename "$source") $(library_options "$package")" >"$stamp"
    return
  fi
  # shellcheck disable=SC2046
  emcmake cmake -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW $(library_options "$package") >"$work.log" 2>&1 ||
    { tail -30 "$work.log" >&2; fail "configuring $package failed (whole log: $work.log)"; }
  { cmake --build "$work" -j "$jobs" && cmake --install "$work"; } >>"$work.log" 2>&1 ||
    { tail -30 "$work.log" >&2; fail "building $package failed (whole log: $work.log)"; }
  echo "$(basename "$source") $(library_options "$package")" >"$stamp"
}

# nlohmann-json is header-only: Debian's copy serves the web build as it is.
provide_json_headers() {
  [ -d "$prefix/include/nlohmann" ] && return
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
}

install_packages
add_source_entries
prefix="$cache/$(prefix_key)/prefix"
mkdir -p "$prefix"
for library in "${libraries[@]}"; do build_library "$library"; done
provide_json_headers
rm -rf "$prefix.build"
# Prefixes of older keys are of no more use.
for other in "$cache"/*/prefix; do
  [ "$other" = "$prefix" ] || [ ! -d "$other" ] || rm -rf "$(dirname "$other")"
done

say "building the game"
mkdir -p "$build"
# ccache, where the machine has it, keeps the game's compiled files across checkouts too.
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSHARDKEEP_WEB_PREFIX="$prefix" "${launcher[@]}" \
  >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log" >&2; fail "configuring the game failed"; }
cmake --build "$build" -j "$jobs"
say "the page is in $build/page/ (make serve-web serves it)"
