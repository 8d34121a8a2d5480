#!/usr/bin/env bash
# Builds and runs every benchmark; ends with one "NAME: VALUE" line per headline figure.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
. scripts/deps.sh
nursery_install_deps
build="${NURSERY_BUILD_DIR:-build-release}"
scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DNURSERY_BENCH=ON
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
summary="$(mktemp)"
trap 'rm -f "$summary"' EXIT
status=0
for b in "$build"/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    if ! "$b" 2>&1 | tee -a "$summary.raw"; then
        echo "$(basename "$b") failed" >&2
        status=1
    fi
done
echo
echo "== headline figures"
grep -E '^[a-z0-9_]+: [-0-9.e+]+( .*)?$' "$summary.raw" || true
rm -f "$summary.raw"
exit $status
