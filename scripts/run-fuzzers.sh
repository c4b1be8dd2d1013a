#!/usr/bin/env bash
# Builds the file-reader fuzzers with clang (libFuzzer, address and UB sanitizers) in build-fuzz
# and runs each for SECONDS (default 60) on a scratch copy of its committed seed corpus.
# Exits non-zero as soon as a fuzzer finds a crash, a leak or undefined behaviour; the input
# that did it is left in build-fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
build=build-fuzz
targets=(catalogue design saved_index)

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DNA_FUZZ=ON -DNA_SANITIZE=ON -DNA_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

for target in "${targets[@]}"; do
    work="$build/corpus/$target"
    findings="$build/findings/$target"
    rm -rf "$work"
    mkdir -p "$work" "$findings"
    cp fuzz/corpus/"$target"/* "$work"/
    echo "== fuzz_$target for ${seconds}s"
    # libFuzzer reports every new coverage point; keep that in a log and show its end.
    log="$findings/fuzz.log"
    if ! "$build/fuzz/fuzz_$target" "$work" -max_total_time="$seconds" -max_len=65536 \
        -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" -print_final_stats=1 \
        >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz_$target failed; the input is in $findings/" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
done
