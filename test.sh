#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Ends with CTest's summary line.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
. scripts/deps.sh
nursery_install_deps
build="${NURSERY_BUILD_DIR:-build}"
scripts/build.sh "$build" "$@"
cd "$build"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --output-on-failure -j "$(nursery_jobs)" --timeout 600
