#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Nothing is installed when everything is present; installing needs root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev libsdl2-dev libpng-dev zlib1g-dev
  console-setup-linux hershey-fonts-data
  tmux clang libclang-rt-14-dev
  nlohmann-json3-dev
  python3 python3-sgp4
  libpugixml-dev libcurl4-openssl-dev ca-certificates openssl
  libhamlib-dev libhamlib-utils
  libsixel-dev libsixel-bin xterm xvfb libx11-dev fonts-dejavu-core
  dpkg-dev file lintian
  faketime
)
# The map generator's coastline data comes through npm; Debian's node and npm
# are used only when none is installed already.
if ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  echo "Missing Debian packages: ${missing[*]}" >&2
  echo "Run as root (or: sudo apt-get install ${missing[*]})" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
