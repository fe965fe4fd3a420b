#!/usr/bin/env bash
# Installs the Debian packages Shardkeep needs to build, test and play, when they are missing.
# Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  g++ cmake make ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core zlib1g-dev
  clang-14 libclang-rt-14-dev
  dpkg-dev file lintian appstream desktop-file-utils
  xvfb xauth
  python3 python3-matplotlib
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "error: these packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
