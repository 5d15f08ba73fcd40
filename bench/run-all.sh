#!/usr/bin/env bash
# Regenerates bench/README.md, the performance table: every figure measured in one run, side
# by side with the editors and tools a user would otherwise pick. Installs those peers (they
# are needed for this script only), builds, measures, and writes the table.
# Usage: bench/run-all.sh [BUILD_DIR]   (default: build beside bench/)
# KEYSTROKES (default 300) keystrokes per latency case; KANOKPAD_BENCH_DATA (default
# BUILD_DIR/bench-data) holds the generated documents between runs.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
top=$(cd "$here/.." && pwd)
build=${1:-$top/build}
keystrokes=${KEYSTROKES:-300}
data=${KANOKPAD_BENCH_DATA:-$build/bench-data}
work=$(mktemp -d /tmp/kanokpad-bench.XXXXXX)
mkdir -p "$data"
declare -A R # the figures, by name
# The program's recovery journals stay with this run, and go with each instance: one left
# behind would ask its question at the start, before the file is opened.
export XDG_STATE_HOME=$work/state

XVFB_PID=
cleanup() {
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

say() { echo "== $*" >&2; }

# ===== peers and build =====

# The project's own packages, and the peers: GVim and gedit for keystrokes, vim and emacs
# for opening files, grep is there already, libthai for segmentation, a Thai screen font so
# that the peers draw Thai as glyphs, and the tools that time and read the results.
install_all() {
    # shellcheck source=../tools/setup.sh
    source "$top/tools/setup.sh"
    kanokpad_packages+=(vim-gtk3 vim-nox gedit emacs-nox hyperfine libthai-dev libxtst-dev
        fonts-tlwg-mono-otf dbus-daemon time jq bc xclip python3)
    kanokpad_install
}

build_all() {
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANOKPAD_BENCH=ON \
        >/dev/null
    cmake --build "$build"
    for t in kanokpad probe_load probe_read probe_gen probe_dictionary bench_search latency_probe \
        clipread firstpaint; do
        [ -x "$build/$t" ] || { echo "missing $build/$t after the build" >&2; exit 1; }
    done
}

# The documents: 100 MB of Thai lines and a 10 MB single line in TIS-620, and the same
# lines in UTF-8, cut at a line's end near 100 MB, for the editors that read only Unicode.
make_documents() {
    big=$data/100m.txt
    line=$data/10m-line.txt
    big8=$data/100m-utf8.txt
    "$build/probe_gen" lines "$big" 100000000
    "$build/probe_gen" oneline "$line" 10000000
    if [ ! -s "$big8" ]; then
        # head leaves iconv writing into a closed pipe: only the end of the pipe counts.
        (set +o pipefail; iconv -f TIS-620 -t UTF-8 "$big" | head -c 100000000 | sed '$d') >"$big8.part"
        mv "$big8.part" "$big8"
    fi
}

# ===== opening files =====

peak_kb() { # peak_kb COMMAND-STRING: the peak resident memory of the command, in KB
    /usr/bin/time -f %M -o "$work/peak" sh -c "exec $1" >/dev/null 2>&1
    cat "$work/peak"
}

# The three open the same file one after the other, in turns, in one hyperfine run. vim and
# emacs take the bytes as they are, without decoding them: their fastest way in.
load_row() { # load_row KEY FILE
    local key=$1 file=$2
    local ours="$build/probe_load $file"
    local vim="vim.nox -es -u NONE -i NONE -c 'normal G' -c 'q!' $file"
    local emacs="emacs -Q --batch --eval '(progn (setq large-file-warning-threshold nil) (let ((coding-system-for-read (quote raw-text))) (find-file \"$file\")) (goto-char (point-max)))'"
    say "opening $file"
    hyperfine -N --warmup 2 --runs 10 --export-json "$work/load.json" "$ours" "$vim" "$emacs" \
        >/dev/null
    local i=0
    for who in ours vim emacs; do
        R[$key.$who]=$(jq ".results[$i].median" "$work/load.json")
        i=$((i + 1))
    done
    R[$key.size]=$(stat -c %s "$file")
    R[$key.ours.peak]=$(peak_kb "$ours")
    R[$key.vim.peak]=$(peak_kb "$vim")
    R[$key.emacs.peak]=$(peak_kb "$emacs")
}

# ===== search =====

search_rows() {
    say "search against grep"
    local out
    out=$(KANOKPAD_SEARCH_TEXT=$data/search-100m.txt bash "$here/compare_search.sh" "$build" 5 \
        2>&1) || true
    echo "$out" >&2
    for name in thai latin; do
        read -r ob om gb gm mb mm < <(echo "$out" |
            awk -v n="$name" '$1 == n { print $4, $6, $11, $13, $16, $18 }') || true
        R[search.$name.ours]=${ob:-?}
        R[search.$name.oursmedian]=${om:-?}
        R[search.$name.grep]=${gb:-?}
        R[search.$name.grepmedian]=${gm:-?}
        R[search.$name.memmem]=${mb:-?}
        R[search.$name.memmemmedian]=${mm:-?}
    done
}

# ===== find and replace =====

replace_rows() {
    say "find and replace against sed, vim and grep"
    local out
    out=$(KANOKPAD_REPLACE_TEXT=$data/replace-100m.txt bash "$here/compare_replace.sh" "$build" 3 \
        2>&1) || true
    echo "$out" >&2
    read -r R[rep.ours] R[rep.sed] R[rep.vim] < <(echo "$out" |
        awk '$1 == "Replace" { print $4, $8, $13 }') || true
    R[rep.peak]=$(echo "$out" | awk '$1 == "Peak" { print $5 }')
    read -r R[rep.find] R[rep.grep] < <(echo "$out" | awk '$1 == "Find" { print $7, $12 }') || true
    R[rep.words]=$(echo "$out" | awk '$1 == "Whole-words" { print $(NF - 1) }')
}

# ===== segmentation =====

wordbreak_rows() {
    local bench=$build/bench_wordbreak
    R[wb.ready]=no
    [ -x "$bench" ] || return 0
    say "segmentation against libthai and ICU"
    # Real Thai text from the translations that Debian's packages ship, gathered now.
    bash "$here/thai_prose.sh" "$data/thai-prose.txt" >&2
    R[wb.prose.bytes]=$(stat -c %s "$data/thai-prose.txt")
    # The median of seven repetitions of each, the three segmenters' runs interleaved at
    # random: the machine may be busy now and then.
    KANOKPAD_THAI_PROSE_TEXT=$data/thai-prose.txt "$bench" --benchmark_filter='^BM_Segment_' \
        --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_out="$work/wb.json" \
        --benchmark_out_format=json >/dev/null 2>&1
    median() { # median NAME FIELD
        jq -r --arg n "$1_median" --arg f "$2" \
            '[.benchmarks[] | select(.name == $n)][0][$f] // "?"' "$work/wb.json"
    }
    for who in Ours Libthai IcuBreakIterator; do
        for arg in 0 1; do R[wb.$who.$arg]=$(median "BM_Segment_$who/$arg" bytes_per_second); done
        R[wb.$who.f1]=$(median "BM_Segment_$who/0" F1)
    done
    R[wb.ready]=yes
}

# ===== engine operations =====

# The engine's Google Benchmarks time each operation on a short document and on 100 MB; the
# table puts the two side by side. The store's benchmarks name the size, the others label it.
engine_rows() {
    say "engine operations on 10 lines and on 100 MB"
    : >"$work/engine.txt"
    for b in bench_store bench_keys bench_input bench_edit bench_undo; do
        [ -x "$build/$b" ] || continue
        "$build/$b" --benchmark_out="$work/$b.json" --benchmark_out_format=json >/dev/null 2>&1
        jq -r '
            def ns: if .time_unit == "ms" then .real_time * 1e6
                    elif .time_unit == "us" then .real_time * 1e3 else .real_time end;
            .benchmarks[] | (.["label"] // "") as $l | .name as $n |
            if ($n | test("/(10lines|100MB)")) then
                [($n | sub("/(10lines|100MB)"; "") | sub("/manual_time"; "")),
                 (if ($n | test("/100MB")) then "large" else "small" end), ns]
            elif ($l | test("^(10 lines|100 MB)")) then
                [(($n | gsub("/[01]"; "") | sub("/manual_time"; "") | sub("^BM_"; "")) + ($l | sub("^(10 lines|100 MB)"; ""))),
                 (if ($l | test("^100 MB")) then "large" else "small" end), ns]
            else empty end | @tsv' "$work/$b.json" >>"$work/engine.txt"
    done
}

engine_table() {
    echo '| Operation | 10 lines | 100 MB | 100 MB / 10 lines |'
    echo '|---|---|---|---|'
    awk -F'\t' '
        function show(t) { return t >= 1e6 ? sprintf("%.2f ms", t / 1e6) : t >= 1e3 ? sprintf("%.2f µs", t / 1e3) : sprintf("%.0f ns", t) }
        { t[$1, $2] = $3; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
        END {
            for (i = 1; i <= n; ++i) {
                op = order[i]
                if (!((op, "small") in t) || !((op, "large") in t)) continue
                printf "| %s | %s | %s | %.2f |\n", op, show(t[op, "small"]), show(t[op, "large"]), t[op, "large"] / t[op, "small"]
            }
        }' "$work/engine.txt"
}

# ===== undo =====

undo_rows() {
    say "undo against vim"
    local out
    out=$(bash "$here/compare_undo.sh" "$build" 2>/dev/null) || true
    echo "$out" >&2
    R[undo.vim]=$(echo "$out" | awk '/^vim/ { print $5 }')
    R[undo.undo]=$(echo "$out" | awk '$1 == "undo" { print $2 }')
    R[undo.redo]=$(echo "$out" | awk '$1 == "redo" { print $2 }')
    R[undo.ours.memory]=$(echo "$out" | awk '/^memory/ { print $3 }')
    R[undo.vim.memory]=$(echo "$out" | awk '/^memory/ { print $7 }')
}

# ===== printing =====

print_rows() {
    say "printing to PDF"
    local out
    out=$(bash "$here/print_pdf.sh" "$build")
    echo "$out" >&2
    R[print.pages]=$(echo "$out" | awk '/^lines/ { sub(",", "", $4); print $4 }')
    R[print.seconds]=$(echo "$out" | awk '/best of 3:/ { print $(NF - 1) }')
    R[print.bytesperpage]=$(echo "$out" | awk '/^bytes per page:/ { print $NF }')
}

# ===== printing 100 MB =====

# The whole 100 MB document to PDF: pages a second beside those of 100 pages, and peak memory
# beside the document's own in the program (probe_load's peak) plus 64 MB.
print_big_row() {
    say "printing 100 MB to PDF"
    /usr/bin/time -f '%e %M' -o "$work/print.time" \
        env -u DISPLAY "$build/kanokpad" --print "$big" --pdf "$work/big.pdf"
    read -r R[printbig.seconds] R[printbig.peak] <"$work/print.time"
    R[printbig.pages]=$(pdfinfo "$work/big.pdf" | awk '/^Pages:/ { print $2 }')
    rm -f "$work/big.pdf"
}

# ===== a dictionary of a million entries =====

dictionary_row() {
    say "a dictionary of a million entries"
    local dic=$data/million.dic one=$work/one.dic out
    "$build/probe_dictionary" make "$dic" 1000000
    # The program's own memory, which any dictionary comes on top of: the collation's tables.
    printf 'a\r\n' >"$one"
    /usr/bin/time -f '%M' -o "$work/dic.base" "$build/probe_dictionary" open "$one" >/dev/null
    R[dic.base]=$(cat "$work/dic.base")
    # Three runs: the median of each figure.
    local runs=$work/dic.runs
    : >"$runs"
    for _ in 1 2 3; do
        out=$(/usr/bin/time -f '%M' -o "$work/dic.peak" "$build/probe_dictionary" open "$dic")
        echo "$out $(cat "$work/dic.peak")" >>"$runs"
    done
    median_col() { awk "{ print \$$1 }" "$runs" | sort -g | sed -n 2p; }
    R[dic.open]=$(median_col 2)
    R[dic.pass]=$(median_col 4)
    R[dic.entries]=$(median_col 6)
    R[dic.peak]=$(median_col 7)
    R[dic.size]=$(stat -c %s "$dic")
}

# ===== the real program: first page, clipboard =====

# From the start of each program to its first painted page of the 100 MB document (ours the
# TIS-620 file, GVim the same text in UTF-8), five times each in turns; min and median.
firstpage_rows() {
    say "first painted page of 100 MB"
    local ours=() gvim=()
    for _ in 1 2 3 4 5; do
        ours+=("$("$build/firstpaint" '100m\.txt-KANOKPAD$' 60 env -u QT_QPA_PLATFORM \
            "$build/kanokpad" "$big" 2>/dev/null | awk '/^window/ { print $4 / 1000 }')")
        gvim+=("$("$build/firstpaint" '^100m-utf8\.txt .* - VIM$' 60 gvim -f -u NONE -U NONE -N \
            -n -i NONE --cmd 'set shortmess+=I' "$big8" 2>/dev/null | awk '/^window/ { print $4 / 1000 }')")
    done
    read -r R[first.ours.min] R[first.ours.median] < <(printf '%s\n' "${ours[@]}" | minmedian)
    read -r R[first.gvim.min] R[first.gvim.median] < <(printf '%s\n' "${gvim[@]}" | minmedian)
}

# Large files as a user opens them: from the start of the program to its first painted page
# and to the title that says the whole file is in, at 10 MB, 100 MB and 1 GB, from the page
# cache and from the disk (the cache dropped before each run, where this machine lets it be),
# beside cat reading the same file the same way, and probe_read reading it into memory (the
# limit for a program that holds the text); the program's peak memory beside the file.
bigload_rows() {
    say "first page and whole load of 10 MB, 100 MB and 1 GB"
    local gb=$data/1g.txt ten=$data/10m.txt
    "$build/probe_gen" lines "$ten" 10000000
    "$build/probe_gen" lines "$gb" 1000000000
    local cold=no
    drop() { if [ "$cold" = yes ]; then sync && echo 3 >/proc/sys/vm/drop_caches; fi; }
    echo 3 >/proc/sys/vm/drop_caches 2>/dev/null && R[big.cold]=yes || R[big.cold]=no
    local key file name how
    for key in 10m 100m 1g; do
        case $key in 10m) file=$ten ;; 100m) file=$big ;; 1g) file=$gb ;; esac
        name=$(basename "$file" | sed 's/\./\\./g')
        for how in warm cold; do
            cold=no
            [ "$how" = cold ] && { [ "${R[big.cold]}" = yes ] || continue; cold=yes; }
            local paints=() loads=() cats=() reads=() peak=
            for _ in 1 2 3; do
                cat "$file" >/dev/null
                drop
                local out
                out=$("$build/firstpaint" --loaded "^/.*$name-KANOKPAD\$" "$name-KANOKPAD\$" 300 \
                    env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$work/config" "$build/kanokpad" "$file" \
                    2>/dev/null) || continue
                paints+=("$(echo "$out" | awk '{ print $4 / 1000 }')")
                loads+=("$(echo "$out" | awk '{ print $6 / 1000 }')")
                peak=$(echo "$out" | awk '{ print $8 }')
                drop
                local t0 t1
                t0=$(date +%s.%N)
                cat "$file" >/dev/null
                t1=$(date +%s.%N)
                cats+=("$(calc %.4f "$t1 - $t0")")
                drop
                t0=$(date +%s.%N)
                "$build/probe_read" "$file" >/dev/null
                t1=$(date +%s.%N)
                reads+=("$(calc %.4f "$t1 - $t0")")
            done
            read -r _ R[big.$key.$how.paint] < <(printf '%s\n' "${paints[@]}" | minmedian)
            read -r _ R[big.$key.$how.load] < <(printf '%s\n' "${loads[@]}" | minmedian)
            read -r _ R[big.$key.$how.cat] < <(printf '%s\n' "${cats[@]}" | minmedian)
            read -r _ R[big.$key.$how.read] < <(printf '%s\n' "${reads[@]}" | minmedian)
            R[big.$key.peak]=${peak:-0}
        done
        R[big.$key.size]=$(stat -c %s "$file")
    done
}

minmedian() { sort -g | awk 'NF { v[++n] = $1 } END { if (n) printf "%s %s\n", v[1], v[int((n + 1) / 2)]; else print "? ?" }'; }

# Copy of all of 100 MB and Paste of 100 MB of UTF-8 Thai, beside GVim (bench/clipboard.sh,
# three rounds in turns); min and median of each figure.
clipboard_rows() {
    say "clipboard: copy and paste of 100 MB"
    bash "$here/clipboard.sh" "$build" "$big" "$big8" 3 >"$work/clip.txt" 2>/dev/null || true
    cat "$work/clip.txt" >&2
    local who field
    for who in kanokpad gvim; do
        for field in first total grow; do
            read -r R[copy.$who.$field.min] R[copy.$who.$field] < <(awk -v w="$who" -v f="$field" \
                '$1 == "copy" && $2 == w { for (i = 3; i < NF; i += 2) if ($i == f) print $(i + 1) }' \
                "$work/clip.txt" | minmedian)
        done
        R[copy.$who.bytes]=$(awk -v w="$who" '$1 == "copy" && $2 == w { for (i = 3; i < NF; i += 2) if ($i == "bytes") b = $(i + 1) } END { print b }' "$work/clip.txt")
        for field in total grow; do
            read -r R[paste.$who.$field.min] R[paste.$who.$field] < <(awk -v w="$who" -v f="$field" \
                '$1 == "paste" && $2 == w { for (i = 3; i < NF; i += 2) if ($i == f) print $(i + 1) }' \
                "$work/clip.txt" | minmedian)
        done
    done
    R[paste.bytes]=$(stat -c %s "$big8")
}

# ===== keystroke latency =====

start_xvfb() {
    local fifo=$work/display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >"$work/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local n
    read -r -t 20 n <"$fifo" || { echo "cannot start Xvfb" >&2; exit 1; }
    export DISPLAY=":$n"
}

# Each editor runs in a process group of its own, so that stopping it stops its helpers too.
launch() { # launch LOG COMMAND...: sets LAUNCHED to the group
    local log=$1
    shift
    setsid "$@" >"$log" 2>&1 &
    LAUNCHED=$!
}

stop() { # stop GROUP
    kill -TERM -- "-$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 -- "-$1" 2>/dev/null || break
        sleep 0.2
    done
    kill -KILL -- "-$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
    # An instance ended with typed text leaves its recovery journal, whose question would
    # keep the next start from showing its document.
    rm -rf "$XDG_STATE_HOME"
}

# The editor's window once its title says the document is in; empty if it never was.
await_window() { # await_window TITLE-REGEX SECONDS
    local deadline=$((SECONDS + $2)) w
    while [ $SECONDS -lt $deadline ]; do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
        if [ -n "$w" ]; then
            echo "$w"
            return 0
        fi
        sleep 0.05
    done
}

gtk_settings() {
    mkdir -p "$work/gtk/config/gtk-3.0" "$work/gtk/data" "$work/gtk/cache"
    printf '[Settings]\ngtk-cursor-blink = false\n' >"$work/gtk/config/gtk-3.0/settings.ini"
}

# The command, the title that shows the document loaded, and the keys that put the caret
# at the end of the text, for each editor and document (empty or 100m). A blinking caret
# would change the pixels by itself: it is turned off in each.
editor_case() { # editor_case EDITOR DOC: sets CMD, TITLE, TOEND
    local editor=$1 doc=$2
    TOEND=()
    case $editor in
    kanokpad)
        CMD=(env -u QT_QPA_PLATFORM "$build/kanokpad")
        TITLE='^noname\.txt-KANOKPAD$'
        if [ "$doc" = 100m ]; then
            CMD+=("$big")
            TITLE='100m\.txt-KANOKPAD$'
            TOEND=(ctrl+End Up End)
        fi
        ;;
    gvim)
        CMD=(gvim -f -u NONE -U NONE -N -n -i NONE --cmd 'set shortmess+=I'
            -c 'set guicursor=a:blinkon0')
        TITLE='No Name.* - VIM$'
        if [ "$doc" = 100m ]; then
            CMD+=(-c 'normal G' -c 'startinsert!' "$big8")
            TITLE='^100m-utf8\.txt .* - VIM$'
        else
            CMD+=(-c startinsert)
        fi
        ;;
    gedit)
        CMD=(env XDG_CONFIG_HOME="$work/gtk/config" XDG_DATA_HOME="$work/gtk/data"
            XDG_CACHE_HOME="$work/gtk/cache" NO_AT_BRIDGE=1 dbus-run-session -- gedit --standalone)
        TITLE='^Untitled Document 1 - gedit$'
        if [ "$doc" = 100m ]; then
            CMD+=("$big8")
            TITLE='^100m-utf8\.txt .*gedit$' # a leading * while it is still loading
            TOEND=(ctrl+End)
        fi
        ;;
    esac
}

latency_case() { # latency_case EDITOR DOC
    local editor=$1 doc=$2 key=lat.$1.$2
    editor_case "$editor" "$doc"
    say "keystrokes: $editor, ${doc/100m/end of 100 MB}"
    local start
    start=$(date +%s.%N)
    launch "$work/$editor.$doc.log" "${CMD[@]}"
    local group=$LAUNCHED win
    win=$(await_window "$TITLE" 600)
    if [ -z "$win" ]; then
        echo "$editor did not show the document in 10 minutes" >&2
        R[$key]=none
        stop "$group"
        return 0
    fi
    R[$key.open]=$(echo "$(date +%s.%N) - $start" | bc)
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    sleep 1
    [ ${#TOEND[@]} -gt 0 ] && xdotool key --delay 100 "${TOEND[@]}"
    local out
    out=$("$build/latency_probe" "$win" "$keystrokes" 2>"$work/probe.log") || true
    cat "$work/probe.log" >&2
    echo "$out" >&2
    import -window root "$data/shot-$editor-$doc.png" 2>/dev/null || true
    read -r n med p90 max missed < <(echo "$out" | awk '{ print $2, $4, $6, $8, $10 }') || true
    R[$key]=${med:-none}
    R[$key.p90]=${p90:-}
    R[$key.max]=${max:-}
    R[$key.n]=${n:-0}
    R[$key.missed]=${missed:-}
    local pid
    pid=$(xdotool getwindowpid "$win" 2>/dev/null || true)
    R[$key.peak]=$( [ -n "$pid" ] && awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    stop "$group"
}

latency_rows() {
    start_xvfb
    gtk_settings
    for doc in empty 100m; do
        for editor in kanokpad gvim gedit; do latency_case "$editor" "$doc"; done
    done
}

# ===== the table =====

# awk does the arithmetic; "?" marks a figure that could not be measured.
calc() { awk "BEGIN { printf \"$1\", $2 }" 2>/dev/null || echo "?"; }
yes_if() { awk "BEGIN { exit !($1) }" 2>/dev/null && echo yes || echo "**no**"; }
mb() { calc "%.0f MB" "$1 / 1024"; }

load_line() { # load_line KEY LABEL LIMIT
    local k=$1
    printf '| Open %s (vim, emacs) | %s s | vim %s s, emacs %s s | %s× vim | at most %s of vim | %s |\n' \
        "$2" "$(calc %.3f "${R[$k.ours]}")" "$(calc %.3f "${R[$k.vim]}")" \
        "$(calc %.3f "${R[$k.emacs]}")" "$(calc %.2f "${R[$k.ours]} / ${R[$k.vim]}")" "$3" \
        "$(yes_if "${R[$k.ours]} <= $3 * ${R[$k.vim]}")"
}

memory_line() { # memory_line KEY LABEL LIMIT-OR-EMPTY
    local k=$1 s=${R[$1.size]}
    local ours vim emacs
    ours=$(calc %.2f "${R[$k.ours.peak]} * 1024 / $s")
    vim=$(calc %.2f "${R[$k.vim.peak]} * 1024 / $s")
    emacs=$(calc %.2f "${R[$k.emacs.peak]} * 1024 / $s")
    local goal="-" met="-"
    if [ -n "$3" ]; then
        goal="at most $3"
        met=$(yes_if "$ours <= $3")
    fi
    printf '| Peak memory per MB of file, %s | %s MB | vim %s MB, emacs %s MB | | %s | %s |\n' \
        "$2" "$ours" "$vim" "$emacs" "$goal" "$met"
}

latency_figure() { # latency_figure KEY: "median / max ms"
    local k=$1
    if [ "${R[$k]:-none}" = none ]; then echo "not measured"; else echo "${R[$k]} / ${R[$k.max]} ms"; fi
}

latency_line() { # latency_line DOC LABEL
    local d=$1 ours=lat.kanokpad.$1
    local goal met
    goal="median at most GVim's and below 2 ms, max below 16.7 ms"
    met=$(yes_if "${R[$ours]:-99} <= ${R[lat.gvim.$d]:-0} && ${R[$ours]:-99} < 2 && ${R[$ours.max]:-99} < 16.7")
    if [ "$d" = 100m ]; then
        goal="$goal; median within a quarter (+0.1 ms) of the empty document's"
        met=$(yes_if "$( [ "$met" = yes ] && echo 1 || echo 0) && ${R[$ours]:-99} <= 1.25 * ${R[lat.kanokpad.empty]:-0} + 0.1")
    fi
    printf '| Keystroke to pixels, %s (GVim, gedit) | %s | GVim %s, gedit %s | %s× GVim | %s | %s |\n' \
        "$2" "$(latency_figure "$ours")" "$(latency_figure "lat.gvim.$d")" \
        "$(latency_figure "lat.gedit.$d")" "$(calc %.2f "${R[$ours]:-0} / ${R[lat.gvim.$d]:-0}")" \
        "$goal" "$met"
}

program_memory_line() {
    printf '| Peak memory of the program holding 100 MB, after the keystrokes | %s | GVim %s, gedit %s | | - | - |\n' \
        "$(mb "${R[lat.kanokpad.100m.peak]:-0}")" "$(mb "${R[lat.gvim.100m.peak]:-0}")" \
        "$(mb "${R[lat.gedit.100m.peak]:-0}")"
}

replace_lines() {
    printf '| Replace All: a Thai word, 500,000 occurrences in 100 MB (sed -i, vim :%%s) | %s ms | sed %s ms, vim %s ms | %s× sed, %s× vim | at most sed'"'"'s, at most half of vim'"'"'s | %s |\n' \
        "${R[rep.ours]:-?}" "${R[rep.sed]:-?}" "${R[rep.vim]:-?}" \
        "$(calc %.2f "${R[rep.ours]:-0} / ${R[rep.sed]:-1}")" "$(calc %.2f "${R[rep.ours]:-0} / ${R[rep.vim]:-1}")" \
        "$(yes_if "${R[rep.ours]:-1} <= ${R[rep.sed]:-0} && 2 * ${R[rep.ours]:-1} <= ${R[rep.vim]:-0}")"
    printf '| Peak memory during that Replace All, per byte of file | %s | | | at most 2 | %s |\n' \
        "${R[rep.peak]:-?}" "$(yes_if "${R[rep.peak]:-3} <= 2")"
    printf '| Find Next: a typed Thai word at the end of 100 MB (grep -F -c) | %s ms | grep %s ms | %s× grep | at most grep'"'"'s | %s |\n' \
        "${R[rep.find]:-?}" "${R[rep.grep]:-?}" "$(calc %.2f "${R[rep.find]:-0} / ${R[rep.grep]:-1}")" \
        "$(yes_if "${R[rep.find]:-1} <= ${R[rep.grep]:-0}")"
    printf '| Whole-words Find Next through 100 MB of Thai prose | %s MB/s | | | at least 20 MB/s | %s |\n' \
        "${R[rep.words]:-?}" "$(yes_if "${R[rep.words]:-0} >= 20")"
}

search_line() { # search_line NAME LABEL
    local k=search.$1
    printf '| Search: %s at the end of 100 MB (grep -F -c; memmem in memory), min / median | %s / %s ms | grep %s / %s ms, memmem %s / %s ms | %s× grep'"'"'s time, %s× memmem'"'"'s speed | at most grep'"'"'s time, at least 0.8 of memmem'"'"'s speed | %s |\n' \
        "$2" "${R[$k.ours]}" "${R[$k.oursmedian]}" "${R[$k.grep]}" "${R[$k.grepmedian]}" \
        "${R[$k.memmem]}" "${R[$k.memmemmedian]}" \
        "$(calc %.2f "${R[$k.oursmedian]} / ${R[$k.grepmedian]}")" \
        "$(calc %.2f "${R[$k.memmemmedian]} / ${R[$k.oursmedian]}")" \
        "$(yes_if "${R[$k.ours]} <= ${R[$k.grep]} && ${R[$k.memmemmedian]} >= 0.8 * ${R[$k.oursmedian]}")"
}

wordbreak_lines() {
    if [ "${R[wb.ready]}" != yes ]; then
        echo '| Segmentation speed (libthai, ICU) | pending: bench_wordbreak is not built yet | | | at least 3 times libthai, at least ICU | pending |'
        echo '| Segmentation word F1 on random dictionary words (libthai, ICU) | pending | | | at least 0.99 | pending |'
        return
    fi
    local o=${R[wb.Ours.0]} l=${R[wb.Libthai.0]} i=${R[wb.IcuBreakIterator.0]}
    printf '| Segmentation speed, random dictionary words (libthai, ICU) | %s MB/s | libthai %s MB/s, ICU %s MB/s | %s× libthai, %s× ICU | at least 3 times libthai, at least ICU | %s |\n' \
        "$(calc %.1f "$o / 1e6")" "$(calc %.1f "$l / 1e6")" "$(calc %.1f "$i / 1e6")" \
        "$(calc %.1f "$o / $l")" "$(calc %.1f "$o / $i")" "$(yes_if "$o >= 3 * $l && $o >= $i")"
    o=${R[wb.Ours.1]} l=${R[wb.Libthai.1]} i=${R[wb.IcuBreakIterator.1]}
    printf '| Segmentation speed, %s MB of real Thai prose from Debian'"'"'s translations (libthai, ICU) | %s MB/s | libthai %s MB/s, ICU %s MB/s | %s× libthai, %s× ICU | at least 3 times libthai, at least 2 times ICU | %s |\n' \
        "$(calc %.2f "${R[wb.prose.bytes]:-0} / 1e6")" \
        "$(calc %.1f "$o / 1e6")" "$(calc %.1f "$l / 1e6")" "$(calc %.1f "$i / 1e6")" \
        "$(calc %.1f "$o / $l")" "$(calc %.1f "$o / $i")" "$(yes_if "$o >= 3 * $l && $o >= 2 * $i")"
    printf '| Segmentation word F1 on random dictionary words (libthai, ICU) | %s | libthai %s, ICU %s | | at least 0.99 | %s |\n' \
        "$(calc %.3f "${R[wb.Ours.f1]}")" "$(calc %.3f "${R[wb.Libthai.f1]}")" \
        "$(calc %.3f "${R[wb.IcuBreakIterator.f1]}")" "$(yes_if "${R[wb.Ours.f1]} >= 0.99")"
}

undo_lines() {
    local v=${R[undo.vim]:-0} m=${R[undo.ours.memory]:-0}
    for which in undo redo; do
        local t=${R[undo.$which]:-0}
        printf '| %s of Select All and Delete on 100 MB (vim %%d and undo) | %s ms | vim %s s | %s× vim | at most half of vim'"'"'s | %s |\n' \
            "${which^}" "$t" "$v" "$(calc %.3f "$t / 1000 / $v")" "$(yes_if "$t / 1000 <= 0.5 * $v")"
    done
    printf '| History memory of that step per byte removed (vim'"'"'s peak growth) | %s | vim %s | | at most 1.1 | %s |\n' \
        "$m" "${R[undo.vim.memory]:-?}" "$(yes_if "$m <= 1.1")"
}

print_lines() {
    local p=${R[print.pages]} s=${R[print.seconds]} b=${R[print.bytesperpage]}
    printf '| Printing to PDF: time for 100 pages of random Thai words | %s s (%s pages a second) | | | at most 2 s | %s |\n' \
        "$(calc %.2f "$s * 100 / $p")" "$(calc %.0f "$p / $s")" "$(yes_if "$s * 100 / $p <= 2")"
    printf '| Printing to PDF: bytes per page of random Thai words | %s KB | | | at most 10 KB | %s |\n' \
        "$(calc %.1f "$b / 1024")" "$(yes_if "$b <= 10240")"
}

firstpage_line() {
    printf '| First painted page of 100 MB, the real program from its start, min / median (GVim) | %s / %s s | GVim %s / %s s | %s× GVim | at most 0.15 s | %s |\n' \
        "${R[first.ours.min]}" "${R[first.ours.median]}" "${R[first.gvim.min]}" "${R[first.gvim.median]}" \
        "$(calc %.2f "${R[first.ours.median]} / ${R[first.gvim.median]}")" \
        "$(yes_if "${R[first.ours.median]} <= 0.15")"
}

clipboard_lines() {
    local utf8=${R[copy.kanokpad.bytes]:-0}
    printf '| Copy of all of 100 MB: key to the first bytes in another program, min / median (GVim `:%%y+`) | %s / %s ms | GVim %s / %s ms | | at most 300 ms | %s |\n' \
        "${R[copy.kanokpad.first.min]}" "${R[copy.kanokpad.first]}" "${R[copy.gvim.first.min]}" \
        "${R[copy.gvim.first]}" "$(yes_if "${R[copy.kanokpad.first]} <= 300")"
    printf '| Copy of all of 100 MB: key to all %s MB of UTF-8 read by another program, min / median (GVim `:%%y+`) | %s / %s ms | GVim %s / %s ms | %s× GVim | at most half of GVim'"'"'s | %s |\n' \
        "$(calc %.0f "$utf8 / 1e6")" "${R[copy.kanokpad.total.min]}" "${R[copy.kanokpad.total]}" \
        "${R[copy.gvim.total.min]}" "${R[copy.gvim.total]}" \
        "$(calc %.2f "${R[copy.kanokpad.total]} / ${R[copy.gvim.total]}")" \
        "$(yes_if "${R[copy.kanokpad.total]} <= 0.5 * ${R[copy.gvim.total]}")"
    printf '| Copy of all of 100 MB: growth of the peak memory during the transfer, median (GVim) | %s | GVim %s | %s of the UTF-8 text | at most the UTF-8 text + 10 %% | %s |\n' \
        "$(mb "${R[copy.kanokpad.grow]}")" "$(mb "${R[copy.gvim.grow]}")" \
        "$(calc %.2f "${R[copy.kanokpad.grow]} * 1024 / $utf8")" \
        "$(yes_if "${R[copy.kanokpad.grow]} * 1024 <= 1.1 * $utf8")"
    printf '| Paste of 100 MB of UTF-8 Thai from another program, min / median (GVim `"+P`) | %s / %s ms | GVim %s / %s ms | %s× GVim | at most GVim'"'"'s | %s |\n' \
        "${R[paste.kanokpad.total.min]}" "${R[paste.kanokpad.total]}" "${R[paste.gvim.total.min]}" \
        "${R[paste.gvim.total]}" "$(calc %.2f "${R[paste.kanokpad.total]} / ${R[paste.gvim.total]}")" \
        "$(yes_if "${R[paste.kanokpad.total]} <= ${R[paste.gvim.total]}")"
    printf '| Paste of 100 MB of UTF-8 Thai: growth of the peak memory, median (GVim) | %s | GVim %s | %s of the pasted text | at most twice the pasted text | %s |\n' \
        "$(mb "${R[paste.kanokpad.grow]}")" "$(mb "${R[paste.gvim.grow]}")" \
        "$(calc %.2f "${R[paste.kanokpad.grow]} * 1024 / ${R[paste.bytes]}")" \
        "$(yes_if "${R[paste.kanokpad.grow]} * 1024 <= 2 * ${R[paste.bytes]}")"
}

print_big_lines() {
    local rate100 rate
    rate100=$(calc %.0f "${R[print.pages]} / ${R[print.seconds]}")
    rate=$(calc %.0f "${R[printbig.pages]} / ${R[printbig.seconds]}")
    printf '| Printing 100 MB to PDF: %s pages in %s s | %s pages a second | 100 pages: %s pages a second | | at least the rate of 100 pages | %s |\n' \
        "${R[printbig.pages]}" "${R[printbig.seconds]}" "$rate" "$rate100" "$(yes_if "$rate >= $rate100")"
    printf '| Printing 100 MB to PDF: peak memory | %s | the document in the program: %s | | at most the document'"'"'s + 64 MB | %s |\n' \
        "$(mb "${R[printbig.peak]}")" "$(mb "${R[load.big.ours.peak]}")" \
        "$(yes_if "${R[printbig.peak]} <= ${R[load.big.ours.peak]} + 65536")"
}

bigload_lines() {
    local key label how where
    for how in warm cold; do
        where="in the page cache"
        [ "$how" = cold ] && where="read from the disk"
        if [ "$how" = cold ] && [ "${R[big.cold]}" != yes ]; then
            echo "| First painted page and whole load, read from the disk | not measured: the page cache cannot be dropped here | | | | - |"
            continue
        fi
        printf '| First painted page, the real program from its start, 10 MB / 100 MB / 1 GB, %s, median of 3 | %s / %s / %s s | | | at most 0.15 s | %s |\n' \
            "$where" "${R[big.10m.$how.paint]}" "${R[big.100m.$how.paint]}" "${R[big.1g.$how.paint]}" \
            "$(yes_if "${R[big.10m.$how.paint]} <= 0.15 && ${R[big.100m.$how.paint]} <= 0.15 && ${R[big.1g.$how.paint]} <= 0.15")"
        for key in 100m 1g; do
            label=${key/m/ MB}
            label=${label/1g/1 GB}
            printf '| Whole file in, the real program from its start, %s, %s (cat FILE > /dev/null; probe_read into memory) | %s s | cat %s s, read into memory %s s | %s× cat, %s× the read | at most cat + 20 %% | %s |\n' \
                "$label" "$where" "${R[big.$key.$how.load]}" "${R[big.$key.$how.cat]}" "${R[big.$key.$how.read]}" \
                "$(calc %.2f "${R[big.$key.$how.load]} / ${R[big.$key.$how.cat]}")" \
                "$(calc %.2f "${R[big.$key.$how.load]} / ${R[big.$key.$how.read]}")" \
                "$(yes_if "${R[big.$key.$how.load]} <= 1.2 * ${R[big.$key.$how.cat]}")"
        done
    done
    for key in 100m 1g; do
        label=${key/m/ MB}
        label=${label/1g/1 GB}
        printf '| Peak memory of the program holding %s, once it is all in | %s | | %s× the file | at most 1.1 times the file | %s |\n' \
            "$label" "$(mb "${R[big.$key.peak]}")" "$(calc %.2f "${R[big.$key.peak]} * 1024 / ${R[big.$key.size]}")" \
            "$(yes_if "${R[big.$key.peak]} * 1024 <= 1.1 * ${R[big.$key.size]}")"
    done
}

dictionary_lines() {
    printf '| A dictionary of %s entries (%s MB): Dictionary > Open, median of 3 | %s s | | | at most 1 s | %s |\n' \
        "${R[dic.entries]}" "$(calc %.1f "${R[dic.size]} / 1e6")" "${R[dic.open]}" "$(yes_if "${R[dic.open]} <= 1")"
    printf '| The same: the word-list pass ready to start | %s s | | | at most 0.3 s | %s |\n' \
        "${R[dic.pass]}" "$(yes_if "${R[dic.pass]} <= 0.3")"
    # What the dictionary takes is the peak above the program's own memory.
    printf '| The same: peak memory of both (the program alone, with one entry: %s) | %s | | %s× the file; %s× above the program alone | at most 4 times the file | %s |\n' \
        "$(mb "${R[dic.base]}")" "$(mb "${R[dic.peak]}")" \
        "$(calc %.1f "${R[dic.peak]} * 1024 / ${R[dic.size]}")" \
        "$(calc %.2f "(${R[dic.peak]} - ${R[dic.base]}) * 1024 / ${R[dic.size]}")" \
        "$(yes_if "(${R[dic.peak]} - ${R[dic.base]}) * 1024 <= 4 * ${R[dic.size]}")"
}

write_readme() {
    local out=$here/README.md
    {
        cat <<EOF
# Performance

Regenerated by \`bench/run-all.sh\`, which installs the peers, builds, measures every figure
side by side with its peer in one run, and writes this page. Last run: $(date -u +'%Y-%m-%d %H:%M UTC')
on $(nproc) cores of $(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo), Linux
$(uname -r), load average $(cut -d' ' -f1-3 /proc/loadavg) at the end of the run.

| Figure (peers) | KANOKPAD | Peers | Ratio | Goal | Met |
|---|---|---|---|---|---|
EOF
        firstpage_line
        bigload_lines
        load_line load.big "100 MB of Thai lines" 0.25
        load_line load.line "a 10 MB single line" 0.20
        memory_line load.big "100 MB of Thai lines" 1.2
        memory_line load.line "a 10 MB single line" ""
        latency_line empty "empty document"
        latency_line 100m "end of a 100 MB document"
        program_memory_line
        search_line thai "a Thai word"
        search_line latin "a Latin word"
        replace_lines
        wordbreak_lines
        undo_lines
        print_lines
        print_big_lines
        clipboard_lines
        dictionary_lines
        cat <<EOF

## Engine operations on a short document and on 100 MB

No operation that serves one keystroke may cost in proportion to the document: each is timed
(Google Benchmark: \`bench_store\`, \`bench_keys\`, \`bench_input\`, \`bench_edit\`,
\`bench_undo\`) on a
document of about 10 lines and on one of 100 MB. The store's goal is at most twice the short
document's cost near the start; in the middle of 100 MB a lookup also descends the trees over
some 800 pages and the blocks of one, which a ten-line text lacks, and pays tens of nanoseconds
for it (the "middle" rows). The keystroke rows above are what these add up to on the screen.

EOF
        engine_table
        cat <<EOF

## How each figure is measured

- **Opening** (\`probe_load\`, beside \`vim.nox -es -u NONE -c 'normal G' -c 'q!'\` and
  \`emacs -Q --batch\` visiting the file with \`coding-system-for-read\` raw-text): the median
  of 10 runs of each whole process, start to exit, in one hyperfine run; vim and emacs take
  the bytes without decoding them, their fastest way in. \`probe_load\` reads the file into
  the document store exactly as the Open command does. Peak memory is the peak resident set
  (\`/usr/bin/time\`) divided by the file size.
- **Keystroke to pixels** (\`bench/latency/\`): under Xvfb with no window manager, one editor
  at a time, \`latency_probe\` sends the Thai letter ko kai (bound to a spare key code) and
  Backspace in turns with the X test extension, $keystrokes keystrokes per case, and polls a
  small rectangle around the caret with XShmGetImage until its pixels change; the figure is
  the median / maximum time from key press to changed pixels. Each editor types into an
  empty document and at the end of the last line of a 100 MB one: KANOKPAD the TIS-620
  file, GVim (\`gvim -u NONE -U NONE -N -n -i NONE\`, insert mode) and gedit the same text in
  UTF-8, cut at a line's end near 100 MB, with a Thai font (Tlwg Mono) so that they draw
  real glyphs. Caret blinking is off in all three. The memory row is each program's peak
  resident set (VmHWM) after its keystrokes at the end of the 100 MB document. From its
  start to the title that shows the 100 MB document loaded, KANOKPAD took
  $(calc %.2f "${R[lat.kanokpad.100m.open]:-0}") s, GVim $(calc %.2f "${R[lat.gvim.100m.open]:-0}") s and gedit $(calc %.1f "${R[lat.gedit.100m.open]:-0}") s.
- **Search** (\`bench/compare_search.sh\`): \`findtext\` in Google Benchmark against whole
  \`grep -F -c\` processes reading the same 100 MB from the page cache, and against glibc's
  \`memmem\` over the same bytes held in one buffer (the limit for a search in memory), for a
  Thai and a Latin word found only on the last line; 5 rounds in turns, best and median.
- **Find and replace** (\`bench/compare_replace.sh\`): \`probe_replace\` loads the file as
  Open does and times the engine's Replace All, Find Next and whole-words Find Next after the
  load; beside it whole \`sed -i\` runs on a fresh copy, vim's \`:%s\` timed inside vim, and
  whole \`grep -F -c\` runs. The Replace All file is 100 MB of generated Thai lines with a
  made-up word 500,000 times, replaced by a word twice as long; whole words use the shipped
  dictionary on the prose fixture repeated to 100 MB, every occurrence of a word found in
  turn; best of 3 rounds.
- **Segmentation** (\`bench_wordbreak\`): the word-list pass's segmenter beside libthai's
  \`th_brk_find_breaks\` and ICU's Thai word \`BreakIterator\` on the same text in one run,
  medians of 7 repetitions interleaved at random. The prose is gathered at run time by
  \`bench/thai_prose.sh\`: every distinct line holding Thai of the Thai translations that
  Debian ships for an office suite and a web browser (their packages fetched and unpacked, not
  installed) and under /usr/share/locale, in TIS-620; F1 is scored on the random words.
- **First painted page** (\`bench/latency/firstpaint\`): starts the program under Xvfb and
  polls its window's pixels until a page of text is drawn; KANOKPAD on the TIS-620 file, GVim
  on the same text in UTF-8; five runs each in turns. For 10 MB, 100 MB and 1 GB it then
  waits for the title that says the whole file is in (the rest is read in the background,
  the title telling how far), and reads the program's peak resident set (VmHWM) then;
  beside it \`cat FILE > /dev/null\` on the same file, timed the same way, the plain read
  that is the goal's measure, and \`probe_read\`, which reads the file into one buffer of its
  size (huge pages asked for, as the program's heap does): the limit for any program that holds
  the text, since cat never touches fresh memory. "Read from the disk" drops the page cache
  (\`/proc/sys/vm/drop_caches\`) before each run of any of them; the program's own files are
  then read from the disk too.
- **Clipboard** (\`bench/clipboard.sh\`): Select All and Copy in KANOKPAD, \`:%y+\` in GVim
  holding the same text in UTF-8; \`bench/latency/clipread\` reads UTF8_STRING as another
  program does, timing from the key to the first bytes and the last. Paste: xclip offers
  100 MB of UTF-8 Thai, Ctrl+V in KANOKPAD and \`"+P\` in GVim, timed until the editor's
  processor time stops growing. Memory is the growth of the peak resident set (reset before
  the key) over the resident set before it. Three rounds in turns.
- **Printing 100 MB**: time and peak resident set (\`/usr/bin/time\`) of one run.
- **The dictionary** (\`probe_dictionary\`): a million distinct random Thai words in no order,
  opened as Dictionary > Open does, then what the word-list pass starts with made from them;
  the medians of three runs of time and peak resident set (\`/usr/bin/time\`). The memory
  the dictionary takes is that peak less the peak of the same program with a dictionary of
  one entry (the collation's tables and the program itself).
- **Undo** (\`bench/compare_undo.sh\`): \`bench_undo\` times the undo and the redo alone of
  Select All and Delete on the 100 MB document (5 rounds); vim's time is that of
  \`vim -es -u NONE -c %d -c undo -c q!\` on the same file less that of loading it alone
  (hyperfine, 5 runs each), and its memory the growth of its peak resident set over loading
  alone, per byte of the file.
- **Printing** (\`bench/print_pdf.sh\`): \`kanokpad --print FILE --pdf OUT\` on about 3200 lines
  of random Thai words, the text that compresses worst; best of 3.
  The PDF is KANOKPAD's own: each distinct text cell of the page pictures is stored once, as
  a glyph of a Type 3 font, and the pages are rows of those glyphs; Qt's PDF output, which
  stores each page as a one-bit image, took 13.6 KB a page for the same text.
EOF
    } >"$out"
    say "wrote $out"
}

main() {
    install_all
    build_all
    make_documents
    load_row load.big "$big"
    load_row load.line "$line"
    search_rows
    replace_rows
    wordbreak_rows
    print_rows
    undo_rows
    print_big_row
    dictionary_row
    engine_rows
    latency_rows
    firstpage_rows
    bigload_rows
    clipboard_rows
    for k in "${!R[@]}"; do echo "$k ${R[$k]}"; done | sort >"$data/results.txt"
    write_readme
}

# Sourced, it only defines the steps, so that one can be run by hand.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then main; fi
