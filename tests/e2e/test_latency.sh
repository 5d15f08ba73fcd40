# Keystroke to pixels at the end of a 100 MB document: every Thai letter and Backspace shows
# on the screen. The bounds only catch a keystroke that costs in proportion to the document
# or a program that stops answering, never a busy machine: the real figures, a hundred times
# better, are bench/run-all.sh's to measure (bench/README.md).
source "$(dirname "$0")/lib.sh"
build=$(dirname "$KANOKPAD")
for tool in latency_probe probe_gen; do
    [ -x "$build/$tool" ] || { echo "missing $build/$tool (libxtst-dev builds the probe)" >&2; exit 1; }
done
start_xvfb
"$build/probe_gen" lines "$E2E_DIR/big.txt" 100000000
start_app "$E2E_DIR/big.txt"
big_open() { grep -q 'big\.txt-KANOKPAD$' <<<"$(title)"; }
check "the 100 MB document is open" wait_for 30 big_open
keys ctrl+End Up End

out=$("$build/latency_probe" "$WIN" 60 2>"$E2E_DIR/probe.log") || true
cat "$E2E_DIR/probe.log"
echo "$out"
read -r n median max missed < <(echo "$out" | awk '{ print $2, $4, $8, $10 }') || true
check "every keystroke changed the screen" equals "${n:-0}/${missed:-?}" "60/0"
check "median keystroke under 100 ms (${median:-?} ms)" awk "BEGIN { exit !(${median:-999} < 100) }"
check "slowest keystroke under a second (${max:-?} ms)" awk "BEGIN { exit !(${max:-9999} < 1000) }"
shot latency-end-of-100m
finish
