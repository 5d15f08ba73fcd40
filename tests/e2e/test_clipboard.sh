# The clipboard between KANOKPAD and another program (xclip): Unicode Thai in, TIS-620 bytes
# inside, Unicode out again; LF-only text splits into lines; cut and paste back.
source "$(dirname "$0")/lib.sh"
start_xvfb
start_app

raw=application/x-kanokpad-tis620
# "Branch wood" in Thai: consonants with an upper vowel and a tone mark stacked on one cell.
thai='กิ่ง ไม้'
thai_bytes='a1 d4 e8 a7 20 e4 c1 e9'

act() { keys "$@"; }
clip_text() { xclip -selection clipboard -o 2>/dev/null; }
clip_bytes() { xclip -selection clipboard -o -t "$raw" 2>/dev/null | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }
# For eventually: the clipboard as it is by then (a copy reaches it after its key).
clip_text_is() { equals "$(clip_text)" "$1"; }
clip_bytes_is() { equals "$(clip_bytes)" "$1"; }

# Another program offers Unicode text with LF line breaks.
printf '%s\nabc' "$thai" | xclip -selection clipboard -i
eventually clip_text_is "$(printf '%s\nabc' "$thai")"
act ctrl+v
shot clipboard-pasted

# The first line as KANOKPAD holds it: select it and copy.
act shift+End ctrl+c
check "Thai arrives in another program as Unicode" eventually clip_text_is "$thai"
check "Thai pasted from Unicode is TIS-620 inside" eventually clip_bytes_is "$thai_bytes"

# The LF split the text into two lines; the empty line's space follows the pasted text.
act ctrl+Home shift+Down shift+End ctrl+c
check "LF-only text split into lines" eventually clip_text_is "$(printf '%s\nabc ' "$thai")"
check "line breaks inside are CR LF" eventually clip_bytes_is "$thai_bytes 0d 0a 61 62 63 20"

# Cut the Thai word of the first line and paste it after "abc".
act ctrl+Home shift+Right shift+Right ctrl+x
check "cut puts the word on the clipboard" eventually clip_text_is "กิ่ง"
shot clipboard-cut
act Down End ctrl+v
act ctrl+Home shift+Down shift+End ctrl+c
check "the cut word moved after abc" eventually clip_text_is "$(printf ' ไม้\nabc กิ่ง ')"
shot clipboard-moved

# Copied by another program while KANOKPAD still runs: a character without a code.
printf 'é' | xclip -selection clipboard -i
eventually clip_text_is 'é'
act ctrl+End ctrl+v shift+End ctrl+c
check "a character without a code pastes as ?" eventually clip_bytes_is "3f 20"

# An owner that lists no UTF-8 is asked the toolkit's way: its Latin-1 no-break space is one
# the code page has too.
printf 'a\240b' | xclip -noutf8 -selection clipboard -i
eventually eval '[ "$(xclip -selection clipboard -o -t TARGETS 2>/dev/null | tail -1)" = STRING ]'
act ctrl+End ctrl+v shift+End ctrl+c
check "text offered only in Latin-1 pastes" eventually clip_bytes_is "61 a0 62 20"

# A text larger than one X request goes to another program in increments, each sent as soon as
# its part is converted: it must arrive whole and exact, the second time as the first.
big=$E2E_DIR/big-utf8.txt
python3 -c '
import sys
line = "กิ่งไม้ใบหญ้า ๑๒๓ abc\n" * 4
sys.stdout.write(line * ((40 << 20) // len(line.encode())))
' >"$big"
clip_is_file() { xclip -selection clipboard -o 2>/dev/null | cmp -s - "$1"; }
# The document's own end follows the pasted text: only the pasted part is compared.
clip_starts_with_file() {
    xclip -selection clipboard -o 2>/dev/null | head -c "$(stat -c %s "$1")" | cmp -s - "$1"
}
xclip -selection clipboard -i "$big"
eventually clip_is_file "$big"
act ctrl+a Delete ctrl+v
caught_up
# Saved, the pasted text is its TIS-620 bytes with CR LF, then the empty line's space.
pasted=$E2E_DIR/big-pasted.txt
{ iconv -f UTF-8 -t TIS-620 "$big" | sed 's/$/\r/'; printf ' \r\n'; } >"$E2E_DIR/big-expected.txt"
save_as "$pasted"
saved_whole() { [ "$(stat -c %s "$pasted" 2>/dev/null)" = "$(stat -c %s "$E2E_DIR/big-expected.txt")" ]; }
check "a large paste in increments arrives exact" eventually eval 'saved_whole && cmp -s "$pasted" "$E2E_DIR/big-expected.txt"'
printf x | xclip -selection clipboard -i
act ctrl+a ctrl+c
# Read once the copy is offered, and only once: a read repeated would find it converted.
clip_offered() { xclip -selection clipboard -o -t TARGETS 2>/dev/null | grep -q "^$raw\$"; }
eventually clip_offered
check "a large copy reaches another program whole" clip_starts_with_file "$big"
check "and again from the converted form" clip_starts_with_file "$big"
finish
