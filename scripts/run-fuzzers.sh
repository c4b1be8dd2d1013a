#!/usr/bin/env bash
# Builds the file-reader fuzzers with clang (libFuzzer, address and UB sanitizers) in build-fuzz
# and runs each for SECONDS (default 60) on a scratch copy of its committed seed corpus, as many
# at once as there are cores. Exits non-zero when a fuzzer finds a crash, a leak or undefined
# behaviour; the input that did it is left in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz
targets=(catalogue design saved_index)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DNA_FUZZ=ON -DNA_SANITIZE=ON -DNA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

# One fuzzer; its summary (or the end of its log and the failure) goes to its own file, shown
# when all have run, so that parallel runs do not mix their lines.
fuzz_one() {
    local target="$1"
    local work="$build/corpus/$target"
    local findings="$build/findings/$target"
    rm -rf "$work"
    mkdir -p "$work" "$findings"
    cp fuzz/corpus/"$target"/* "$work"/
    # libFuzzer reports every new coverage point; keep that in a log and show its end.
    local log="$findings/fuzz.log"
    local summary="$findings/summary.txt"
    echo "== fuzz_$target for ${seconds}s" >"$summary"
    if ! "$build/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$log" 2>&1; then
        tail -n 60 "$log" >>"$summary"
        echo "fuzz_$target failed; the input is in $findings/" >>"$summary"
        return 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" >>"$summary" ||
        tail -n 5 "$log" >>"$summary"
}

# Each fuzzer is one process on one core: as many run at once as there are cores, each still
# for the full time.
parallel="$(nproc)"
failed=0
running=0
for target in "${targets[@]}"; do
    if ((running >= parallel)); then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
done
for target in "${targets[@]}"; do
    cat "$build/findings/$target/summary.txt"
done
exit "$failed"
