# The word-list pass as a user meets it: Wordlist with no dictionary offers the Thai one that
# comes with the program, finds a misspelt word in real Thai text and selects it, goes on after
# it, finds nothing more; on a long text, Esc and choosing Wordlist again stop it.
source "$(dirname "$0")/lib.sh"
start_xvfb

fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
[ -f "$(dirname "$KANOKPAD")/thai.dic" ] || skip "built without the Thai dictionary"

# The prose with two words misspelt: a wrong tone mark, and a wrong vowel.
iconv -f TIS-620 -t UTF-8 "$fixtures/thai_prose.txt" |
    sed 's/ชาวบ้าน/ชาวบ๊าน/; s/วันรุ่งขึ้น/วันรุ่งขื้น/' |
    iconv -f UTF-8 -t TIS-620 >"$E2E_DIR/doc.txt"

clip_text() { xclip -selection clipboard -o 2>/dev/null; }

# wait_title TEXT: the title comes to read TEXT within a minute.
wait_title() { wait_for 60 title_is "$1"; }
wait_checking() { eventually checking; }
checking() { case "$(title)" in "Checking line "*" - ESC to break") return 0 ;; esac; echo "  title [$(title)]"; return 1; }

# The selected text, through the clipboard; the clipboard holds a marker first, so that a
# copy without selection (which copies nothing) shows as the marker. The program takes keys
# in order, so once it has opened and closed a menu after Ctrl+C, the copy is done.
marked() { [ "$(clip_text)" = "nothing selected" ]; }
selected() {
    printf 'nothing selected' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_for 10 marked
    keys ctrl+c
    answers >/dev/null
    clip_text
}

# Opens the shipped dictionary through the dialog that Wordlist offers: it starts in the
# dictionary's folder, so its bare name is enough.
open_shipped() {
    check "Wordlist without a dictionary offers to open one" wait_window "Open dictionary"
    shot wordlist-open-dialog
    choose thai.dic
}

# ran_pass COMMAND...: the command starts a pass, which then runs to its end. Once the program
# has caught up with the command, the pass has begun; while it runs, the program answers only
# as it lets messages through, with its progress in the title. So the document's title after
# an answer means the pass is over.
ran_pass() {
    "$@"
    wait_for 60 pass_over
}
pass_over() { caught_up && title_is "$doctitle"; }
first_pass() {
    keys alt+w
    open_shipped
}

# ---- a misspelt word found and selected, then the next, then none ----
start_app doc.txt
doctitle="$E2E_DIR/doc.txt-KANOKPAD"
check "the pass ends with the title as it was" ran_pass first_pass
shot wordlist-first
check "the first misspelt word is selected" equals "$(selected)" "บ๊าน"

check "the second pass ends" ran_pass keys alt+w
shot wordlist-second
check "the pass goes on after it" equals "$(selected)" "ขื้น"

check "the third pass ends" ran_pass keys alt+w
check "with none left, the selection stays" equals "$(selected)" "ขื้น"
open_menu d
shot wordlist-dictionary-menu
keys Escape
stop_app

# ---- a long text: Esc stops the pass, and so does choosing Wordlist again ----
cp "$fixtures/thai_prose.txt" "$E2E_DIR/long.txt"
for _ in $(seq 16); do cat "$E2E_DIR/long.txt" "$E2E_DIR/long.txt" >"$E2E_DIR/twice.txt" && mv "$E2E_DIR/twice.txt" "$E2E_DIR/long.txt"; done
printf 'xyzzy\r\n' >>"$E2E_DIR/long.txt"
start_app long.txt
longtitle="$E2E_DIR/long.txt-KANOKPAD"
keys alt+w
open_shipped
check "the title shows the progress" wait_checking
shot wordlist-running
keys Escape
check "Esc stops the pass" wait_title "$longtitle"
check "and nothing is selected" equals "$(selected)" "nothing selected"

# From the top again, so that the pass has the whole text still to check when it is stopped.
keys ctrl+Home
keys alt+w
check "the pass runs again" wait_checking
keys alt+w # the item now reads "W..Stop"
check "choosing Wordlist again stops it" wait_title "$longtitle"
check "and nothing is selected again" equals "$(selected)" "nothing selected"

keys alt+w
check "the pass starts once more" wait_checking
check "left alone, the pass runs to the end" wait_title "$longtitle"
check "and finds the word at the end" equals "$(selected)" "xyzzy"
finish
