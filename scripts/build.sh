#!/usr/bin/env bash
# Configure and build one build tree. Usage: scripts/build.sh BUILD_DIR [cmake options...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$here/scripts/deps.sh"
dir="$1"
shift
opts=("$@")
if [ "${CI:-}" = "true" ]; then opts+=(-DNURSERY_WERROR=ON); fi
if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opts[@]}" >/dev/null
elif [ ${#opts[@]} -gt 0 ]; then
    cmake -S "$here" -B "$dir" "${opts[@]}" >/dev/null
fi
cmake --build "$dir" -j "$(nursery_jobs)"
