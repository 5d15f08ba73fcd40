#!/usr/bin/env bash
# Find and replace with a typed query, side by side with its peers on the same files:
# - Replace All of a Thai word with 500,000 occurrences in 100 MB (probe_replace, the
#   replacement itself after the load) against a whole `sed -i 's/WORD/OTHER/g'` run and
#   against vim's `:%s/WORD/OTHER/g` (timed inside vim), and the program's peak memory;
# - Find Next of a typed Thai word found only at the end of those 100 MB against a whole
#   `grep -F -c` run;
# - whole-words Find Next through 100 MB of Thai prose (the prose fixture over and over) with
#   the shipped dictionary, in MB/s.
# Each side runs in turns, several rounds; the best of each is compared. Fails when a goal is
# missed: at most sed's time, at most half of vim's, peak at most twice the file, Find Next at
# most grep's, whole words at least 20 MB/s.
# Usage: bench/compare_replace.sh [BUILD_DIR] [ROUNDS] (default: build beside bench/, 3).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
rounds=${2:-3}
probe=$build/probe_replace
dic=$build/thai.dic
[ -x "$probe" ] || { echo "missing $probe: build first" >&2; exit 1; }
[ -f "$dic" ] || { echo "missing $dic: build with hunspell-th installed" >&2; exit 1; }
for tool in hyperfine jq sed grep; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
vim=$(command -v vim.nox || command -v vim.basic || command -v vim) ||
    { echo "missing vim" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

word=$(printf '\xa3\xc7\xd2\xc1')                  # a made-up word of an obsolete letter
other=$(printf '\xa4\xc7\xd2\xc1\xe3\xcb\xc1\xe8') # twice as long
last=$(printf '\xa1\xe8\xb9\xc3\xd2\xa4\xd2\xa1\xa1\xa1')
file=${KANOKPAD_REPLACE_TEXT:-/tmp/kanokpad-replace-100m.txt}
occurrences() { LC_ALL=C grep -o -F -- "$word" "$file" | wc -l; }
if [ ! -f "$file" ] || [ "$(occurrences)" != 500000 ]; then
    "$probe" make "$file" "$word" 500000 "$last"
    # The generated text holds the word a few times of its own.
    "$probe" make "$file" "$word" $((1000000 - $(occurrences))) "$last"
fi
[ "$(occurrences)" = 500000 ] || { echo "the file does not hold 500,000 occurrences" >&2; exit 1; }
# About 1 MB of the prose, then that a hundred times.
for _ in $(seq 1200); do cat "$here/../tests/fixtures/thai_prose.txt"; done >"$work/prose1.txt"
prose=$work/prose.txt
for _ in $(seq 100); do cat "$work/prose1.txt"; done >"$prose"
rain=$(printf '\xbd\xb9') # a word of the prose, found 240,000 times
cat "$file" "$prose" >/dev/null

printf 'set nomore\nlet s:t = reltime()\nsilent %%s/%s/%s/g\ncall writefile([string(reltimefloat(reltime(s:t)) * 1000)], "%s")\nqa!\n' \
    "$word" "$other" "$work/vim.ms" >"$work/replace.vim"
printf 'LC_ALL=C exec sed -i "s/$(cat %s)/$(cat %s)/g" %s\n' "$work/word" "$work/other" "$work/copy.txt" >"$work/sed.sh"
printf 'LC_ALL=C exec grep -F -c -a -- "$(cat %s)" %s\n' "$work/last" "$file" >"$work/grep.sh"
printf '%s' "$word" >"$work/word"
printf '%s' "$other" >"$work/other"
printf '%s' "$last" >"$work/last"

best() { sort -g | head -1; }
number() { sed -E 's/.* in ([0-9.]+) ms.*/\1/'; }
: >"$work/ours" ; : >"$work/sed" ; : >"$work/vim" ; : >"$work/find" ; : >"$work/grep"; : >"$work/words"
for round in $(seq "$rounds"); do
    out=$("$probe" replace "$file" "$word" "$other")
    echo "$out" | number >>"$work/ours"
    peak=$(echo "$out" | sed -E 's/.*peak ([0-9]+) KB.*/\1/')
    hyperfine -N --runs 3 --prepare "cp $file $work/copy.txt" --export-json "$work/h.json" \
        "bash $work/sed.sh" >/dev/null
    jq -r '.results[0].times[] | . * 1000' "$work/h.json" >>"$work/sed"
    "$vim" -u NONE -i NONE -N -n -es --cmd 'set encoding=latin1' -S "$work/replace.vim" "$file"
    cat "$work/vim.ms" >>"$work/vim"
    "$probe" find "$file" "$last" | number >>"$work/find"
    hyperfine -N --warmup 1 --runs 5 --export-json "$work/h.json" "bash $work/grep.sh" >/dev/null
    jq -r '.results[0].times[] | . * 1000' "$work/h.json" >>"$work/grep"
    "$probe" words "$prose" "$dic" "$rain" | sed -E 's/.*: ([0-9.]+) MB\/s/\1/' >>"$work/words"
done

ours=$(best <"$work/ours"); sedms=$(best <"$work/sed"); vimms=$(best <"$work/vim")
find=$(best <"$work/find"); grepms=$(best <"$work/grep")
words=$(sort -g "$work/words" | tail -1)
size=$(stat -c %s "$file")
awk -v o="$ours" -v s="$sedms" -v v="$vimms" -v p="$peak" -v z="$size" -v f="$find" -v g="$grepms" \
    -v w="$words" -v r="$rounds" 'BEGIN {
    printf "%d rounds, best of each; 100 MB, 500,000 occurrences\n", r
    printf "Replace All   KANOKPAD %8.1f ms   sed -i %8.1f ms (%.2fx)   vim :%%s %8.1f ms (%.2fx)\n", o, s, o / s, v, o / v
    printf "Peak memory   %.0f MB, %.2f times the file\n", p / 1024, p * 1024 / z
    printf "Find Next at the end   KANOKPAD %6.1f ms   grep -F -c %6.1f ms (%.2fx)\n", f, g, f / g
    printf "Whole-words Find Next through 100 MB of prose, every occurrence in turn   %.1f MB/s\n", w
    exit !(o <= s && o <= v / 2 && p * 1024 <= 2 * z && f <= g && w >= 20)
}'
