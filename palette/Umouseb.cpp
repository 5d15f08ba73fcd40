// The character popup: painting the group from the glyph sheet, typing by click, keys to the
// engine.
#include "palette/Umouseb.h"
#include "data/chartables.h"
#include "engine/thaimemo.h"
#include "palette/Umouse.h"
#include "palette/palettehost.h"

namespace kanokpad {

Tfmouseb::Tfmouseb(palettehost& zaderuze)
    : zaderuze(zaderuze),
      form(makepalettewindow(palettestyle::borderless, "fmouseb", "", events())) {
    FormCreate();
}

// A double click is a second press here too: each click types. Keys go straight to the
// engine: a Tab acts when it goes down here, not on its release.
paletteevents Tfmouseb::events() {
    paletteevents e;
    e.onpaint = [this](int width, int height) -> const TBitmap& {
        backing.SetSize(width, height, Color);
        FormPaint();
        return backing;
    };
    e.onmousedown = [this](TMouseButton button, TShiftState shift, int x, int y) {
        FormMouseDown(button, shift, x, y);
    };
    e.onkeydown = [this](TKey& key, TShiftState shift) { FormKeyDown(key, shift); };
    e.onkeypress = [this](char& key) { FormKeyPress(key); };
    // A slot for each character of the group shown.
    e.buttons = [this] {
        std::vector<palettebutton> out;
        if (!Fmouse) return out;
        const std::string& group = Fmouse->group;
        for (int k = 0; k < int(group.size()); ++k)
            out.push_back({TRect{slotw * k, 0, slotw * (k + 1), clientheight},
                           std::string(1, group[std::size_t(k)]), ""});
        return out;
    };
    // Types the character, as a click does.
    e.press = [this](int k) { FormMouseDown(mbLeft, TShiftState(), slotw * k + slotw / 2, 0); };
    return e;
}

void Tfmouseb::FormCreate() {
    Canvas().CopyMode = SRCAND;
    Color = clYellow;
}

void Tfmouseb::Show() {
    form->Show();
}

void Tfmouseb::Close() {
    form->Hide();
}

// The sheet's black pixels show black and its white ones leave the background: stretched
// twice, marks above the line at the top, vowels below it at the bottom, whatever the size
// the editor shows its text at.
void Tfmouseb::FormPaint() {
    const std::string& group = Fmouse->group;
    for (std::size_t k = 0; k < group.size(); ++k) {
        auto c = static_cast<unsigned char>(group[k]);
        if (!GlyphChars.contains(c)) continue;
        int left = slotw * int(k);
        int top = BelowVowels.contains(c) ? 26 : 2;
        int bottom = top + (ZeroWidthMarks.contains(c) ? 10 : 32);
        Canvas().CopyRect(TRect{left, top, left + slotw, bottom}, zaderuze.glyphsheet(),
                          tm::glyphrect(c));
    }
}

// Any button anywhere in a slot types its character, and the popup stays open for the next.
// The two pixel columns right of the last slot belong to no character.
void Tfmouseb::FormMouseDown(TMouseButton, TShiftState, int x, int) {
    const std::string& group = Fmouse->group;
    if (x < 0 || x / slotw >= int(group.size())) return;
    char ch = group[std::size_t(x / slotw)];
    zaderuze.FormKeyPress(ch);
}

void Tfmouseb::FormKeyDown(TKey& key, TShiftState shift) {
    zaderuze.documentkeydown(key, shift);
}

void Tfmouseb::FormKeyPress(char& key) {
    zaderuze.FormKeyPress(key);
}

} // namespace kanokpad
