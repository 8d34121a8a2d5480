#!/usr/bin/env bash
# Builds the scene-reader fuzz target with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) in build-fuzz and runs it for N seconds (default 30) on a corpus seeded from the test
# fixtures and the artwork layouts. Exits non-zero when the fuzzer finds a failing input (it
# is written to build-fuzz/fuzz-artifacts/).
#   scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build-fuzz

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNURSERY_FUZZ=ON -DNURSERY_SANITIZE=ON \
    -DNURSERY_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)" --target fuzz_scene_reader

corpus="$build/fuzz-corpus/scene_reader"
artifacts="$build/fuzz-artifacts/"
mkdir -p "$corpus" "$artifacts"
for seed in tests/fuzz/seeds/*.csb tests/fixtures/scenes/*.csb; do
    [ -f "$seed" ] && cp -n "$seed" "$corpus/" || true
done
if [ -d artwork/layouts ]; then
    find artwork/layouts -name '*.csb' | while read -r f; do
        cp -n "$f" "$corpus/$(echo "$f" | tr '/' '_')" || true
    done
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
"$build/tests/fuzz/fuzz_scene_reader" -max_total_time="$seconds" -max_len=65536 \
    -rss_limit_mb=2048 -timeout=10 -dict=tests/fuzz/scene.dict \
    -artifact_prefix="$artifacts" "$corpus"
