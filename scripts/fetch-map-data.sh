#!/usr/bin/env bash
# Installs the coastline data package the map generator reads into a cache
# directory of the build tree, with npm (the package manager of the data).
#   fetch-map-data.sh <cache dir> <package@version>
set -euo pipefail
cache=$1
package=$2
if ! command -v npm >/dev/null 2>&1; then
  echo "npm is needed to fetch $package for the maps: run scripts/install-deps.sh" >&2
  exit 1
fi
mkdir -p "$cache"
npm install --prefix "$cache" --cache "$cache/.npm" --no-audit --no-fund --no-package-lock \
  --no-save --loglevel=error "$package"
