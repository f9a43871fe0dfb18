#!/usr/bin/env bash
# Installs what is missing, builds, and plays CityBus in a window. Where no display can be
# opened, the game says so and plays its boot flow headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default > /dev/null
cmake --build --preset default -j "$(nproc)" --target citybus
exec build/default/app/citybus "$@"
