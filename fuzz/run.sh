#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each of them side by side.
#   fuzz/run.sh [SECONDS] [TARGET...]   (default: 600 seconds, every fuzz/fuzz_*.cpp)
# FUZZ_WORKERS (default 2) processes per target. The growing corpus lives in
# build-fuzz/corpus/TARGET, seeded from fuzz/corpus/TARGET; crashes are written to
# build-fuzz/findings/TARGET. Keep a finding as tests/fixtures/fuzz/TARGET/NAME: the engine
# tests replay every file there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DKANOKPAD_FUZZ=ON -DKANOKPAD_QT=OFF -DKANOKPAD_BENCH=OFF >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

# Scratch files of the targets on a tmpfs: saving then costs no disk flush.
export TMPDIR=${TMPDIR:-/dev/shm}
pids=()
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    corpus=build-fuzz/corpus/$name findings=build-fuzz/findings/$name
    mkdir -p "$corpus" "$findings"
    [ -d "fuzz/corpus/$name" ] && cp -n fuzz/corpus/"$name"/* "$corpus"/ 2>/dev/null || true
    (cd "$findings" &&
        exec ../../"$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
            -workers="${FUZZ_WORKERS:-2}" -jobs="${FUZZ_WORKERS:-2}" \
            -print_final_stats=1 ../../corpus/"$name" >../"$name".log 2>&1) &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in "${targets[@]}"; do
    name=${target#fuzz_}
    runs=$(grep -ho 'stat::number_of_executed_units: *[0-9]*' build-fuzz/findings/"$name"/fuzz-*.log 2>/dev/null |
        awk '{ s += $2 } END { print s + 0 }')
    crashes=$(find build-fuzz/findings/"$name" -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' | wc -l)
    echo "$name: $runs executions, $crashes findings"
done
exit $status
