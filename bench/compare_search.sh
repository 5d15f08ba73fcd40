#!/usr/bin/env bash
# Times the engine's findtext (bench_search) against grep -F -c over the same 100 MB of Thai
# text, read by grep from the page cache, and against glibc's memmem over the same bytes in
# memory, for the two patterns that occur only in its last line; the sides run in turns,
# several rounds, and the best and median of each are compared.
# Fails when findtext's best is slower than grep's or below 0.8 of memmem's speed.
# Usage: bench/compare_search.sh [BUILD_DIR] [ROUNDS] (default: build beside bench/, 5).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-5}
bench=$build/bench_search
[ -x "$bench" ] || { echo "missing $bench: build first" >&2; exit 1; }
for tool in hyperfine jq grep; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install hyperfine jq)" >&2; exit 1; }
done

export KANOKPAD_SEARCH_TEXT=${KANOKPAD_SEARCH_TEXT:-/tmp/kanokpad-search-100m.txt}
file=$KANOKPAD_SEARCH_TEXT
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first run writes the file if it is not there yet.
"$bench" --benchmark_filter=FindLatin --benchmark_min_time=0.01 >/dev/null 2>&1
cat "$file" >/dev/null

# The last line is "<Thai word> <Latin word>" and a CR LF.
last=$(tail -n 1 "$file" | tr -d '\r\n')
thai=${last%% *}
latin=${last##* }
for p in "$thai" "$latin"; do
    count=$(LC_ALL=C grep -F -c -a -- "$p" "$file")
    [ "$count" = 1 ] || { echo "the pattern occurs on $count lines, not only the last" >&2; exit 1; }
done

# grep gets a script per pattern so that the Thai bytes need no quoting on hyperfine's line.
for name in thai latin; do
    printf 'LC_ALL=C exec grep -F -c -a -- "$(cat %s)" "%s"\n' "$work/$name.pattern" "$file" \
        >"$work/$name.sh"
done
printf '%s' "$thai" >"$work/thai.pattern"
printf '%s' "$latin" >"$work/latin.pattern"

inmemory() { # inmemory BENCHMARK -> milliseconds per search, one per repetition
    "$bench" --benchmark_filter="^$1\$" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=false --benchmark_format=json 2>/dev/null |
        jq -r '.benchmarks[] | select(.run_type == "iteration") | .real_time'
}
grepms() { # grepms NAME -> milliseconds per whole grep process, one per run
    hyperfine -N --warmup 2 --runs 10 --export-json "$work/h.json" "bash $work/$1.sh" >/dev/null
    jq -r '.results[0].times[] | . * 1000' "$work/h.json"
}
stats() { sort -g | awk '{ v[NR] = $1 } END { printf "%.2f %.2f\n", v[1], v[int((NR + 1) / 2)] }'; }

for name in thai latin; do
    : >"$work/$name.ours"
    : >"$work/$name.grep"
    : >"$work/$name.memmem"
done
for round in $(seq "$rounds"); do
    for name in Thai Latin; do
        lower=${name,,}
        inmemory "BM_Find${name}WordAtEnd" >>"$work/$lower.ours"
        inmemory "BM_Memmem${name}WordAtEnd" >>"$work/$lower.memmem"
        grepms "$lower" >>"$work/$lower.grep"
    done
done

echo "100 MB ($(stat -c %s "$file") bytes), $rounds rounds; milliseconds, best and median"
slower=0
for name in thai latin; do
    read -r obest omed < <(stats <"$work/$name.ours")
    read -r gbest gmed < <(stats <"$work/$name.grep")
    read -r mbest mmed < <(stats <"$work/$name.memmem")
    awk -v n="$name" -v ob="$obest" -v om="$omed" -v gb="$gbest" -v gm="$gmed" \
        -v mb="$mbest" -v mm="$mmed" 'BEGIN {
        printf "%-6s findtext best %6.2f median %6.2f   grep -F -c best %6.2f median %6.2f   memmem best %6.2f median %6.2f   time / grep %.2f, speed / memmem %.2f (medians)\n",
            n, ob, om, gb, gm, mb, mm, om / gm, mm / om
        exit ob > gb || mm / om < 0.8
    }' || slower=1
done
# The engine's best must not be slower than grep's best, nor its median below 0.8 of memmem's
# speed.
exit "$slower"
