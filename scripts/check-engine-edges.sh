#!/usr/bin/env bash
# Fails when the engine's edges are crossed:
#  1. engine/ names the game: the program's name, the game's "Orvo" framework, any class the
#     game declares, or the Java side's callback classes (those names belong to game/ and native/);
#  2. engine/ holds a stand-in or test double (they live in desktop/ and tests/support/doubles/);
#  3. a platform library (SDL2, libcurl, SQLite, rapidjson, JNI, libpng, libjpeg) is included by a
#     header of engine/ (other than the engine-private JniText.h), of game/, desktop/ or native/,
#     or by any source of game/.
# Prints each offending line. Usage: scripts/check-engine-edges.sh [SOURCE_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root"
failed=0

# Classes the game defines (not forward declarations of engine classes).
game_classes="$(grep -rhoE '^(class|struct) [A-Z][A-Za-z0-9_]+( final)? *[:{]' game --include='*.h' |
    awk '{print $2}' | sort -u)"
engine_classes="$(grep -rhoE '^(class|struct) [A-Z][A-Za-z0-9_]+' engine --include='*.h' |
    awk '{print $2}' | sort -u)"
game_classes="$(comm -23 <(printf '%s\n' "$game_classes") <(printf '%s\n' "$engine_classes") |
    paste -sd'|')"
words="nursery|orvo|ADBannerManager|ADInterstialManager|APPListManager"
[ -n "$game_classes" ] && words="$words|$game_classes"
hits="$(grep -rnwiE "($words)" engine --include='*.h' --include='*.cpp' || true)"
# "nursery" also inside longer words (NURSERY_X, nursery-data).
hits="$hits$(grep -rniE 'nursery' engine --include='*.h' --include='*.cpp' || true)"
if [ -n "$hits" ]; then
    echo "engine/ names the game:"
    printf '%s\n' "$hits" | sort -u | sed 's/^/  /'
    failed=1
fi

doubles="$(find engine -type f \( -iname '*TestHost*' -o -iname '*Recording*' -o -iname '*Fake*' \
    -o -iname '*Mock*' -o -iname '*Stub*' -o -iname '*Desktop*' \) | sort)"
if [ -n "$doubles" ]; then
    echo "engine/ holds stand-ins or test doubles:"
    printf '%s\n' "$doubles" | sed 's/^/  /'
    failed=1
fi

libs='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL[^">]*|SDL2/[^">]+|curl/[^">]+|sqlite3\.h|rapidjson/[^">]+|jni\.h|png\.h|jpeglib\.h)[">]'
leaks="$( (grep -rnE "$libs" engine game desktop native --include='*.h' || true;
           grep -rnE "$libs" game --include='*.cpp' || true) |
          grep -v '^engine/platform/JniText\.h:' || true)"
if [ -n "$leaks" ]; then
    echo "a platform library is included outside the engine's own sources:"
    printf '%s\n' "$leaks" | sed 's/^/  /'
    failed=1
fi

if [ "$failed" -eq 0 ]; then
    echo "engine edges: the engine names no game word and holds no double; no platform library is included outside its sources"
fi
exit "$failed"
