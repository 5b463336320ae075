#!/usr/bin/env bash
# Builds the web version into build-web/site/ (index.html, ringfire.js, ringfire.wasm): one emcmake configure
# of the same CMakeLists the first time, then incremental builds.
#   web/build_site.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-web}"

for tool in emcmake emcc cmake ninja node; do
  if ! command -v "$tool" >/dev/null; then
    echo "web build: $tool is missing; run scripts/setup" >&2
    exit 1
  fi
done

# emcc's node scripts need Debian's JavaScript modules (the build itself sets this through its launchers).
export NODE_PATH=/usr/share/nodejs
# Release (-O2, see cmake/web.cmake); a build folder configured otherwise (an older MinSizeRel one) is switched.
if [ ! -f "$build/build.ninja" ] || ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target ringfire_web_site
echo "web build: site in $build/site"
