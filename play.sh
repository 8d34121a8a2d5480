#!/usr/bin/env bash
# Installs what is missing, builds, and starts nursery. In a desktop session it opens a window;
# without a display it runs headless and writes screenshots.
#   ./play.sh [--tour OUT_DIR] [--no-standin] [nursery flags...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$here"
. scripts/deps.sh
nursery_install_deps
build="${NURSERY_BUILD_DIR:-build}"
scripts/build.sh "$build"

args=()
standin=1
tour=""
while [ $# -gt 0 ]; do
    case "$1" in
        --no-standin) standin=0 ;;
        --tour) tour="${2:?--tour needs an output folder}"; shift ;;
        *) args+=("$1") ;;
    esac
    shift
done

# The local stand-in for the maker's servers, unless told otherwise or a server is configured.
standin_bin="$build/tools/standin/nursery-standin"
if [ $standin -eq 1 ] && [ -z "${NURSERY_SERVER_URL:-}" ] && [ -x "$standin_bin" ]; then
    portfile="$(mktemp)"
    "$standin_bin" --port 0 --fixtures "$here/tests/fixtures/standin" >"$portfile" 2>/dev/null &
    standin_pid=$!
    trap 'kill $standin_pid 2>/dev/null || true; rm -f "$portfile"' EXIT
    for _ in $(seq 50); do
        port="$(grep -oE '[0-9]+' "$portfile" | head -n1 || true)"
        [ -n "$port" ] && break
        sleep 0.1
    done
    if [ -n "${port:-}" ]; then
        export NURSERY_SERVER_URL="http://127.0.0.1:$port"
        echo "stand-in server at $NURSERY_SERVER_URL"
    fi
fi

nursery="$build/desktop/nursery"
if [ -n "$tour" ]; then
    exec "$nursery" --headless --tour "$tour" "${args[@]}"
fi
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    mkdir -p out
    echo "no display: running headless, screenshots in out/"
    exec "$nursery" --headless --screenshot-at 1:out/shot-1s.png --screenshot-at 4:out/shot-4s.png \
        --screenshot-at 8:out/shot-8s.png --quit-after 9 "${args[@]}"
fi
exec "$nursery" "${args[@]}"
