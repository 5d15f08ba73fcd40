#!/usr/bin/env bash
# Undo and redo of Select All and Delete on a 100 MB Thai text, beside vim's `%d` and `undo` on
# the same file: vim's time for both is that of the whole run less that of loading alone, and
# its memory for them the growth of its peak over loading alone. Prints the ratios.
# Usage: bench/compare_undo.sh [BUILD_DIR] (default: build beside bench/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
# The build's programs, and the peers' tools (apt-get install hyperfine vim-nox time jq).
for tool in "$build/bench_undo" "$build/probe_gen" hyperfine vim /usr/bin/time jq; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

big=/tmp/kanokpad-100m.txt
"$build/probe_gen" lines "$big" 100000000
json=$(mktemp)
trap 'rm -f "$json"' EXIT

load="vim -es -u NONE -c q! $big"
both="vim -es -u NONE -c %d -c undo -c q! $big"
hyperfine -N --warmup 1 --runs 5 --export-json "$json" "$load" "$both" >&2
vimload=$(jq '.results[0].mean' "$json")
vimboth=$(jq '.results[1].mean' "$json")
peak_kb() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ { print $NF }'; }
# shellcheck disable=SC2086 # the commands are words
loadpeak=$(peak_kb $load)
# shellcheck disable=SC2086
bothpeak=$(peak_kb $both)

"$build/bench_undo" --benchmark_filter='BM_DeleteAll/1' --benchmark_format=json >"$json" 2>/dev/null
undo=$(jq '[.benchmarks[] | select(.label | endswith("undo"))][0].real_time' "$json")
redo=$(jq '[.benchmarks[] | select(.label | endswith("redo"))][0].real_time' "$json")
kept=$(jq '.benchmarks[0]["history/removed"]' "$json")
size=$(stat -c %s "$big")
awk -v u="$undo" -v r="$redo" -v k="$kept" -v vl="$vimload" -v vb="$vimboth" \
    -v lp="$loadpeak" -v bp="$bothpeak" -v s="$size" '
    BEGIN {
        v = vb - vl
        printf "vim %%d + undo  %.3f s (whole run %.3f s, loading %.3f s)\n", v, vb, vl
        printf "undo           %.1f ms   undo/vim %.3f   (limit 0.5)\n", u, u / 1000 / v
        printf "redo           %.1f ms   redo/vim %.3f   (limit 0.5)\n", r, r / 1000 / v
        printf "memory/removed ours %.3f (limit 1.1)   vim %.2f\n", k, (bp - lp) * 1024 / s
    }'
