#!/usr/bin/env bash
# Loads a 100 MB Thai text and a 10 MB single line with probe_load and with vim, one after the
# other in the same hyperfine run, measures both peaks with /usr/bin/time -v, and prints the
# ratios. Usage: bench/compare_load.sh [BUILD_DIR] (default: build beside bench/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
probe=$build/probe_load
gen=$build/probe_gen
for tool in "$probe" "$gen"; do
    [ -x "$tool" ] || { echo "missing $tool: build first" >&2; exit 1; }
done
for tool in hyperfine vim /usr/bin/time jq; do
    command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install hyperfine vim-nox time jq)" >&2; exit 1; }
done

big=/tmp/kanokpad-100m.txt
line=/tmp/kanokpad-10m-line.txt
"$gen" lines "$big" 100000000
"$gen" oneline "$line" 10000000

json=$(mktemp)
trap 'rm -f "$json"' EXIT

peak_kb() {
    /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident set size/ { print $NF }'
}

compare() {
    local label=$1 file=$2 limit=$3
    local vimcmd="vim -es -u NONE -c 'normal G' -c 'q!' $file"
    echo "== $label: $file"
    hyperfine -N --warmup 2 --runs 10 --export-json "$json" "$probe $file" "$vimcmd"
    local ours vims size ourpeak vimpeak
    ours=$(jq '.results[0].mean' "$json")
    vims=$(jq '.results[1].mean' "$json")
    size=$(stat -c %s "$file")
    ourpeak=$(peak_kb "$probe" "$file")
    vimpeak=$(peak_kb vim -es -u NONE -c 'normal G' -c 'q!' "$file")
    awk -v o="$ours" -v v="$vims" -v s="$size" -v op="$ourpeak" -v vp="$vimpeak" -v lim="$limit" '
        BEGIN {
            printf "load time      ours %.4f s   vim %.4f s   ours/vim %.3f   (limit %s)\n", o, v, o / v, lim
            printf "peak RSS       ours %d KB   vim %d KB\n", op, vp
            printf "peak/file size ours %.3f   vim %.3f\n\n", op * 1024 / s, vp * 1024 / s
        }'
}

compare "100 MB of lines" "$big" 0.25
compare "10 MB single line" "$line" 0.20
