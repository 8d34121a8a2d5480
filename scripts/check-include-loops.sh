#!/usr/bin/env bash
# Fails when folders of game/ include each other in a loop (docs/ARCHITECTURE.md gives the
# direction). A folder is game/<name>; each activity under game/scenes/<activity>/ is a folder of
# its own. Prints the loop and the includes that make it up.
# Usage: scripts/check-include-loops.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"

# "from to file -> header" for every include of game/ that crosses a folder.
edges="$(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"game/' game \
    --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' |
    awk '
        function folder(path,   n, p) {
            n = split(path, p, "/")
            if (p[2] == "scenes" && n > 3) return "scenes/" p[3]
            return p[2]
        }
        {
            file = substr($0, 1, index($0, ":") - 1)
            match($0, /"game\/[^"]+"/)
            header = substr($0, RSTART + 1, RLENGTH - 2)
            from = folder(file)
            to = folder(header)
            if (from != to) print from, to, file, "->", header
        }')" || true

if [ -z "$edges" ]; then
    echo "include loops: none (no include crosses a folder of game/)"
    exit 0
fi

set +e
order="$(printf '%s\n' "$edges" | awk '{print $1, $2}' | sort -u | tsort 2>&1 >/dev/null)"
set -e
if [ -z "$order" ]; then
    top="$(printf '%s\n' "$edges" | awk '{print $1, $2}' | sort -u | tsort | paste -sd' ')"
    echo "include loops: none between the folders of game/ (one order, top first: $top)"
    exit 0
fi

echo "include loop between folders of game/:"
loop="$(printf '%s\n' "$order" | sed -n 's/^tsort: \([^:]*\)$/\1/p' | grep -v 'input contains a loop' || true)"
printf '%s\n' "$order" | sed 's/^tsort: /  /'
echo "includes between those folders (up to three of each):"
printf '%s\n' "$edges" | while read -r from to rest; do
    if printf '%s\n' "$loop" | grep -qxF "$from" && printf '%s\n' "$loop" | grep -qxF "$to"; then
        echo "$from -> $to: $rest"
    fi
done | awk -F': ' '{ n[$1]++; if (n[$1] <= 3) print "  " $0 }'
exit 1
