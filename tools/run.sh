#!/usr/bin/env bash
# Installs what is missing, builds the app in Release and starts it.
# By default the app runs in a network namespace with only loopback, so nothing leaves
# this machine; pass --lan to play with other devices on the local network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER=clang++ -DJZ_TESTS=OFF
cmake --build "$root/build-release" -j "$(nproc)"
app="$root/build-release/src/jorvizet"
if [ ! -x "$app" ]; then echo "Built; the app target is not there yet."; exit 0; fi
if [ "${1:-}" = "--lan" ]; then shift; exec "$app" "$@"; fi
exec unshare -n -- sh -c 'ip link set lo up && exec "$0" "$@"' "$app" "$@"
