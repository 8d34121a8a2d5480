#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer and UndefinedBehaviorSanitizer on)
# in build-fuzz and runs them, each on a corpus seeded from the project's own files. Exits
# non-zero when a target finds a failing input (written to build-fuzz/fuzz-artifacts/TARGET/).
#   scripts/fuzz.sh TARGET SECONDS   one target for SECONDS (a long run)
#   scripts/fuzz.sh all SECONDS      every target, SECONDS each (CI: 15)
#   scripts/fuzz.sh SECONDS          every target, SECONDS each
#   scripts/fuzz.sh --list           the targets
# NURSERY_FUZZ_SEED=N fixes libFuzzer's seed (CI uses 1).
# Targets: scene_reader, policy_response, script, asset_readers, picture, store, java_answers,
# catalogue.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(scene_reader policy_response script asset_readers picture store java_answers catalogue)
build=build-fuzz

if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${targets[@]}"
    exit 0
fi
which="all"
seconds=15
if [ $# -ge 2 ]; then
    which="$1"
    seconds="$2"
elif [ $# -eq 1 ]; then
    if [[ "$1" =~ ^[0-9]+$ ]]; then seconds="$1"; else which="$1"; fi
fi
if [ "$which" != "all" ]; then
    found=0
    for t in "${targets[@]}"; do [ "$t" = "$which" ] && found=1; done
    if [ $found = 0 ]; then
        echo "fuzz.sh: unknown target '$which' (targets: ${targets[*]})" >&2
        exit 2
    fi
    targets=("$which")
fi

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNURSERY_FUZZ=ON -DNURSERY_SANITIZE=ON \
    -DNURSERY_BENCH=OFF >/dev/null
cmake --build "$build" -j"${NURSERY_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
    $(for t in "${targets[@]}"; do echo --target "fuzz_$t"; done)

# Copies files matching a find expression into a corpus, with a byte in front when asked.
seed() {
    local corpus="$1" prefix="$2"
    shift 2
    find "$@" -type f 2>/dev/null | head -n 40 | while read -r f; do
        local out="$corpus/$(echo "$f" | tr '/' '_')"
        [ -e "$out" ] && continue
        if [ -n "$prefix" ]; then
            { printf "$prefix"; cat "$f"; } >"$out"
        else
            cp "$f" "$out"
        fi
    done
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"
status=0
for t in "${targets[@]}"; do
    corpus="$build/fuzz-corpus/$t"
    artifacts="$build/fuzz-artifacts/$t/"
    mkdir -p "$corpus" "$artifacts"
    args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -max_len=65536)
    # A fixed seed (NURSERY_FUZZ_SEED, CI sets one) makes a short run walk the same inputs.
    seedargs=()
    [ -n "${NURSERY_FUZZ_SEED:-}" ] && seedargs=(-seed="$NURSERY_FUZZ_SEED")
    case "$t" in
        scene_reader)
            seed "$corpus" "" tests/fuzz/seeds tests/fixtures/scenes artwork/layouts -name '*.csb'
            args+=(-dict=tests/fuzz/scene.dict)
            ;;
        policy_response)
            [ -e "$corpus/policy.json" ] || printf '{"data":{"p_content":"<p><b>Privacy</b> policy&nbsp;text</p><p></p>line<br/>two</p>"}}' >"$corpus/policy.json"
            # A slow input is a finding: cleaning must stay linear.
            args=(-max_total_time="$seconds" -rss_limit_mb=2048 -timeout=2 -max_len=300000)
            ;;
        script)
            seed "$corpus" "" tests/game tests/tools -name '*.txt'
            ;;
        asset_readers)
            seed "$corpus" '\001' build/assets tests/fixtures -name '*.plist'
            seed "$corpus" '\000' build/assets tests/fixtures -name '*.fnt'
            ;;
        picture)
            seed "$corpus" "" tests/fixtures -size -8k \( -name '*.png' -o -name '*.jpg' \)
            ;;
        store)
            if command -v sqlite3 >/dev/null && [ ! -e "$corpus/small.sqlite" ]; then
                sqlite3 "$corpus/small.sqlite" "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL,
                    type INTEGER NOT NULL, value) WITHOUT ROWID;
                    INSERT INTO kv VALUES ('language', 2, 3), ('yinsi_agree', 1, 1);" || true
            fi
            ;;
        java_answers)
            [ -e "$corpus/plain" ] || printf '2\n50\ncom.a.b,com.c.d' >"$corpus/plain"
            ;;
        catalogue)
            # The stand-in's app lists and every variant of them (bad fields, duplicates, ...).
            seed "$corpus" "" tests/fixtures/standin -name 'applist-*.json'
            args+=(-dict=tests/fuzz/catalogue.dict)
            ;;
    esac
    # The store target writes and syncs a file per input: in memory where the machine has it.
    tmp="${TMPDIR:-/tmp}"
    if [ "$t" = store ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then tmp=/dev/shm; fi
    echo "== fuzz_$t ($seconds s)"
    if ! TMPDIR="$tmp" "$build/tests/fuzz/fuzz_$t" "${args[@]}" "${seedargs[@]}" -artifact_prefix="$artifacts" "$corpus" \
        >"$build/fuzz-$t.log" 2>&1; then
        tail -n 40 "$build/fuzz-$t.log"
        echo "fuzz_$t found a failing input (see $artifacts)"
        status=1
    fi
    grep -E '^Done [0-9]+ runs|^stat::number_of_executed_units' "$build/fuzz-$t.log" | tail -n 1 || true
    # libFuzzer's "rss:" is the peak resident size. Under ASan it holds the quarantine of freed
    # memory (256 MB by default) and the biggest single input's peak, so a long run climbs to
    # 0.5-0.6 GB with no leak (quarantine_size_mb=0 in ASAN_OPTIONS shows the rest: ~90 MB).
    grep -Eo 'rss: [0-9]+Mb' "$build/fuzz-$t.log" | tail -n 1 || true
done
exit $status
