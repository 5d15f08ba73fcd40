// The one-line Thai field: keys, the mouse and typed text handed to its engine, with what
// would make a second line kept out.
#include "app/queryfield.h"
#include <algorithm>

namespace kanokpad {

std::string queryfield::text() const {
    std::string s = memo.lines[0];
    const displaycol cols = memo.linecols(0);
    // With 3 columns on the line and the caret at column 5, two blanks are added to the copy; the
    // stored line stays as it is.
    if (memo.curline == 0 && memo.curcol > cols) s.append(std::size_t(memo.curcol - cols), ' ');
    return s;
}

// Put() comes first because selectall() measures the new line. onchange runs here too, so a
// handler that always calls settext() would never return.
void queryfield::settext(const std::string& bytes) {
    memo.lines.Put(0, bytes);
    selectall();
    if (onchange) onchange();
}

void queryfield::caretonfocus() {
    if (!hasfocus()) memo.hidecaret();
}

void queryfield::focuschanged(bool in) {
    in ? memo.showcaret() : memo.hidecaret();
}

void queryfield::paint() {
    memo.paint();
    caretonfocus();
}

// The line's cells only, not the break after it.
void queryfield::selectall() {
    memo.hidecaret();
    memo.cancelselection();
    // The selection begins with the cursor at column 0 and is extended once it stands at the
    // line's end, so these four calls must keep their order. The caret is left after the last
    // cell.
    memo.setcursor(0, displaycol(0));
    memo.beginselection();
    memo.setcursor(0, memo.linecols(0));
    memo.extendselection();
    memo.showcaret();
    caretonfocus();
}

void queryfield::setthaikbd(bool on) {
    // Toggled only when the state differs, so a repeated call with the same value does not flip it
    // back.
    if (memo.thaikbd != on) memo.togglekeyboard();
    caretonfocus();
}

void queryfield::keepcaret() {
    const displaycol cols = memo.linecols(0);
    if (memo.curline == 0 && memo.curcol <= cols) return;
    memo.hidecaret();
    memo.setcursor(0, std::min(memo.curcol, cols));
    memo.showcaret();
}

// keydown() ends here for caret moves and copying too, so onchange does not prove that the text
// differs.
void queryfield::changed() {
    if (onchange) onchange();
    inputchanged();
}

// The keys of a one-line field: those that would go to another line, or past the end of
// the text, are left out.
bool queryfield::navigation(TKey key, TShiftState shift) {
    const bool ctrl = shift.contains(ssCtrl);
    const bool plain = key == vk::Left || key == vk::Home || key == vk::Back || key == vk::Delete ||
                       key == vk::End;
    // With 5 columns, Right reaches the engine from column 4 but is turned down at 5. Ctrl+Right
    // is let through at the end as well, and keepcaret() brings the caret back if it left the
    // line.
    const bool right = key == vk::Right && (ctrl || memo.curcol < memo.linecols(0));
    if (!plain && !right) return false;
    // True without a call to the engine: Ctrl with Home, End, Back or Delete is used up and does
    // nothing.
    if (ctrl && key != vk::Left && key != vk::Right) return true;
    if (key == vk::Delete && !memo.selactive && memo.curcol >= memo.linecols(0)) return true;
    memo.keydown(key, shift);
    keepcaret();
    return true;
}

bool queryfield::keydown(TKey key, TShiftState shift, char letter) {
    const bool ctrl = shift.contains(ssCtrl), alt = shift.contains(ssAlt);
    // Escape returns at once, without changed(). After onenter and ontab the field is still used,
    // so their handlers must not destroy it.
    if (key == vk::Escape) {
        if (onescape) onescape();
        return true;
    }
    if (key == vk::Return) {
        if (onenter) onenter(shift.contains(ssShift));
    } else if (key == vk::Tab) {
        if (ontab) ontab(!shift.contains(ssShift));
    } else if (key == vk::F2 && !ctrl && !alt) {
        if (ontogglekeyboard) ontogglekeyboard();
    } else if (ctrl && !alt && letter) {
        switch (letter) {
        case 'A':
            selectall();
            break;
        case 'C':
            memo.copyselection();
            break;
        case 'X':
            memo.cutselection();
            break;
        case 'V':
            paste();
            break;
        default:
            return false; // the window's, such as Ctrl+H
        }
    } else if (!navigation(key, shift)) {
        return false;
    }
    changed();
    return true;
}

void queryfield::type(const std::string& typed, int refused) {
    std::string bytes;
    for (char b : typed)
        if (static_cast<unsigned char>(b) >= 0x20 && b != 0x7F) bytes += b;
    if (refused && onnote) onnote("TIS-620 has no code for that character");
    // Tested before the selection is deleted, so a character that is refused does not cost the
    // user the selected text.
    if (bytes.empty()) return;
    if (memo.selactive) memo.deleteselection();
    for (char b : bytes) memo.keypress(b);
    keepcaret();
    changed();
}

// Text from another program that holds a character TIS-620 lacks refuses the whole paste.
// Only the first line is taken.
void queryfield::paste() {
    std::optional<std::string> bytes = pastetext();
    if (!bytes) {
        if (onnote) onnote("Not pasted: TIS-620 has no code for some of its characters");
        return;
    }
    // "ab\ncd" is cut to 2 bytes; with no break found, npos loses to the size and all is kept. The
    // explicit length 3 makes the zero byte one of the breaks.
    bytes->resize(std::min(bytes->size(), bytes->find_first_of(std::string("\r\n\0", 3))));
    insert(*bytes);
}

void queryfield::insert(const std::string& bytes) {
    if (bytes.empty()) return;
    if (memo.selactive) memo.deleteselection();
    memo.hidecaret();
    const std::string s = memo.lines[0];
    // The caret counts cells while the line is cut by bytes, and stacked marks make the two
    // differ, hence the conversion here and back below. Pasting "XY" at byte 2 of "abcd" gives
    // "abXYcd", with the caret placed from byte 4.
    const std::size_t at = std::min(
        s.size(), std::size_t(tm::bytecolumn(s, std::min(memo.curcol, memo.linecols(0))).v));
    memo.lines.Put(0, s.substr(0, at) + bytes + s.substr(at));
    const std::string_view t = memo.lines.view(0);
    memo.setcursor(0, tm::indexcol(t, bytecol(std::int32_t(at + bytes.size()))));
    Surface().Invalidate();
    memo.showcaret();
}

void queryfield::mousedown(TShiftState shift, int x, int y) {
    memo.mousedown(mbLeft, shift, x, y);
    // A click or drag may leave the caret beyond the text or on another line, so each mouse call
    // ends with this.
    keepcaret();
}

void queryfield::mousemove(TShiftState shift, int x, int y) {
    memo.mousemove(shift, x, y);
    keepcaret();
}

void queryfield::mouseup(TShiftState shift, int x, int y) {
    memo.mouseup(mbLeft, shift, x, y);
    keepcaret();
}

void queryfield::ShowWarning(const std::string& text) {
    if (onnote) onnote(text);
}

} // namespace kanokpad
