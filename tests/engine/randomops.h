// Random operations on an engine, the way the main window hands them over: keys with every
// shift state, typed bytes of every value, the mouse anywhere, clipboard texts with every byte
// and line break, the clipboard and selection commands, font, size and window changes,
// scrolling, printing to a printer that throws its pages away, loading random bytes and
// saving, undo and redo. The choices come from a seeded generator (the random-operation test) or
// from a fuzzer's input (fuzz/), so a failure found either way replays the same.
#pragma once
#include "data/chartables.h"
#include "engine/invariants.h"
#include "engine/thaimemo.h"
#include "engine/wordbreak.h"
#include "fakefont.h"
#include "historycheck.h"
#include "lines.h"
#include "platform/collate.h"
#include "scratchfile.h"
#include "screencheck.h"
#include "testwindow.h"
#include "text/fileerror.h"
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <sstream>
#include <string>

namespace kanokpad::testing {

// Where the operations' choices come from.
class choices {
  public:
    virtual ~choices() = default;
    // A number in 0 .. n - 1, n >= 1.
    virtual std::uint32_t pick(std::uint32_t n) = 0;
    virtual bool exhausted() const = 0;
    bool chance(std::uint32_t percent) { return pick(100) < percent; }
};

class seededchoices : public choices {
  public:
    explicit seededchoices(std::uint64_t seed) : gen(seed) {}
    std::uint32_t pick(std::uint32_t n) override {
        return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(gen);
    }
    bool exhausted() const override { return false; }

  private:
    std::mt19937_64 gen;
};

// A fuzzer's bytes, one or four at a time; zeros once they run out.
class bytechoices : public choices {
  public:
    bytechoices(const std::uint8_t* data, std::size_t size) : p(data), end(data + size) {}
    std::uint32_t pick(std::uint32_t n) override {
        std::uint32_t v = 0;
        for (int i = 0; i < (n <= 256 ? 1 : 4) && p < end; ++i) v = v << 8 | *p++;
        return v % n;
    }
    bool exhausted() const override { return p >= end; }

  private:
    const std::uint8_t* p;
    const std::uint8_t* end;
};

// Takes each page and forgets it; its page size and failures are the test's to set.
class discardprinter : public TPrinter {
  public:
    void BeginDoc() override {
        if (printing) throw EPrinterError("a job is already open");
        printing = true;
        page = 1;
    }
    void EndDoc() override { printing = false; }
    void NewPage() override { ++page; }
    void Abort() override { printing = false; }
    bool Printing() const override { return printing; }
    int PageNumber() const override { return page; }
    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int PixelsPerInch() const override { return ppi; }
    void StretchDraw(const TRect&, const TBitmap&) override {
        if (failafter >= 0 && sent++ >= failafter) throw EPrinterError("out of paper");
    }

    int width = 4800, height = 6600, ppi = 600;
    int failafter = -1, sent = 0; // pages taken before StretchDraw fails; -1: never

  private:
    bool printing = false;
    int page = 0;
};

class opwindow : public testwindow {
  public:
    using testwindow::testwindow;
    TPrinter& Printer() override { return discard; }
    discardprinter discard;
};

class opdriver {
  public:
    opdriver() {
        window.Canvas().fonts = &font;
        memo.setup(window);
        memo.paint();
        // Esc and the odd key or click arrive while a print or the word-list pass lets
        // messages through; only one level deep, as the menu bar keeps both from starting
        // again meanwhile.
        window.onprocessmessages = [this] {
            if (running && !nested && source && source->chance(5)) {
                nested = true;
                ++interruptions;
                log << "{ ";
                step(*source);
                log << "} ";
                nested = false;
            }
        };
        thaicollation::apply(dictionary);
        dictionary.SetSorted(true);
        // The history's pauses follow the steps' own time, as a seed chooses it.
        memo.history.clock = [this] { return now; };
        model.reset(memo.lines.Text());
    }
    opdriver(const opdriver&) = delete;
    opdriver& operator=(const opdriver&) = delete;

    // Applies one operation; what it was goes to the log.
    void step(choices& c) {
        using op = void (opdriver::*)(choices&);
        // Keys and typing come most often, as they do at a keyboard.
        static constexpr op ops[] = {&opdriver::key,           &opdriver::key,
                                     &opdriver::key,           &opdriver::key,
                                     &opdriver::key,           &opdriver::type,
                                     &opdriver::type,          &opdriver::type,
                                     &opdriver::mouse,         &opdriver::mouse,
                                     &opdriver::clipboardtext, &opdriver::command,
                                     &opdriver::find,          &opdriver::fontmenu,
                                     &opdriver::resize,        &opdriver::scroll,
                                     &opdriver::print,         &opdriver::load,
                                     &opdriver::save,          &opdriver::paint,
                                     &opdriver::keyboardmode,  &opdriver::dictionarymenu,
                                     &opdriver::wordlist,      &opdriver::scrollselect,
                                     &opdriver::undo,          &opdriver::undo,
                                     &opdriver::redo};
        source = &c;
        now += 500 * std::int64_t(c.pick(4));
        if (!nested) apart = drawnapart();
        const op chosen = ops[c.pick(std::size(ops))];
        (this->*chosen)(c);
        if (chosen != &opdriver::undo && chosen != &opdriver::redo)
            model.changed(memo.lines.Text());
    }

    // Empty when the engine is sound and every operation's own check passed.
    std::string fault() const {
        if (!problem.empty()) return problem;
        std::string records = copy.check();
        return records.empty() ? invariantfault(memo) : records;
    }
    // The text when the history last began empty.
    const std::string& firsttext() const { return model.first(); }
    // The cells that differ from a full repaint after the paints the window was asked for;
    // empty when the screen is right. Not compared while the document holds text whose
    // drawing the cell rule itself makes depend on how it was drawn (see drawnapart): the
    // screen is then only brought up to date.
    std::string stalescreen() {
        if (apart || drawnapart()) {
            screen.repaint();
            return {};
        }
        ++screenchecks;
        return screen.stalecells();
    }
    int screenchecks = 0; // the steps whose screen was compared
    // The operations applied so far, oldest first.
    std::string history() const { return log.str(); }

    opwindow window;
    FakeFont font;
    tm memo;
    replica copy{memo};
    TStringList dictionary; // sorted by the Thai collation, as the main window's

  private:
    static constexpr TKey keys[] = {vk::Back,  vk::Tab,  vk::Return, vk::Escape, vk::Prior,
                                    vk::Next,  vk::End,  vk::Home,   vk::Left,   vk::Up,
                                    vk::Right, vk::Down, vk::Delete, vk::Insert, 'N',
                                    'Y',       'A',      'C',        'V',        'X'};

    TShiftState shiftkeys(choices& c) {
        TShiftState s;
        if (c.chance(30)) s << ssShift;
        if (c.chance(15)) s << ssCtrl;
        if (c.chance(5)) s << ssAlt;
        return s;
    }

    // Bytes as text arrives: mostly letters, Thai and its marks, line breaks and NULs among
    // them, now and then anything at all.
    unsigned char textbyte(choices& c) {
        static constexpr unsigned char common[] = {'a',  ' ',  0xA1, 0xA2, 0xD1, 0xD4, 0xD8, 0xE7,
                                                   0xE8, 0xE9, '\r', '\n', '\t', '\0', 'z',  0xFB};
        if (c.chance(60)) return common[c.pick(std::size(common))];
        return static_cast<unsigned char>(c.pick(256));
    }

    std::string randomtext(choices& c) {
        std::size_t n = c.chance(90) ? c.pick(24) : c.pick(3000);
        std::string s;
        for (std::size_t i = 0; i < n && !c.exhausted(); ++i) s += char(textbyte(c));
        return s;
    }

    int coordinate(choices& c, int extent) {
        switch (c.pick(4)) {
        case 0:
            return int(c.pick(200000)) - 100000;
        case 1:
            return int(c.pick(std::uint32_t(extent) + 100)) - 50;
        default:
            return int(c.pick(std::uint32_t(extent) + 1));
        }
    }

    void key(choices& c) {
        TKey k = c.chance(80) ? keys[c.pick(std::size(keys))] : TKey(c.pick(256));
        TShiftState s = shiftkeys(c);
        log << "key(" << k << (s.contains(ssShift) ? " shift" : "")
            << (s.contains(ssCtrl) ? " ctrl" : "") << (s.contains(ssAlt) ? " alt" : "") << ") ";
        memo.keydown(k, s);
    }

    // A selection grown by a key that scrolls, from wherever the caret stands: the rows that
    // scroll into view must show it.
    void scrollselect(choices& c) {
        static constexpr std::pair<TKey, bool> moves[] = {
            {vk::Next, false}, {vk::Prior, false}, {vk::Down, true},  {vk::Up, true},
            {vk::End, true},   {vk::Home, true},   {vk::Down, false}, {vk::Up, false}};
        auto [k, ctrl] = moves[c.pick(std::size(moves))];
        TShiftState s{ssShift};
        if (ctrl) s << ssCtrl;
        log << "key(" << k << " shift" << (ctrl ? " ctrl" : "") << ") ";
        memo.keydown(k, s);
    }

    void type(choices& c) {
        unsigned char b = c.chance(50) ? textbyte(c) : static_cast<unsigned char>(c.pick(256));
        log << "type(" << int(b) << ") ";
        memo.keypress(char(b));
    }

    void mouse(choices& c) {
        auto button = TMouseButton(c.pick(3));
        TShiftState s = shiftkeys(c);
        if (c.chance(50)) s << ssLeft;
        if (c.chance(30)) s << ssRight;
        if (c.chance(5)) s << ssMiddle;
        int x = coordinate(c, window.ClientWidth()), y = coordinate(c, window.ClientHeight());
        switch (c.pick(3)) {
        case 0:
            log << "down(" << int(button) << ' ' << x << ',' << y << ") ";
            memo.mousedown(button, s, x, y);
            break;
        case 1:
            log << "move(" << x << ',' << y << (s.contains(ssLeft) ? " left" : "")
                << (s.contains(ssRight) ? " right" : "") << ") ";
            memo.mousemove(s, x, y);
            break;
        default:
            log << "up(" << int(button) << ' ' << x << ',' << y << ") ";
            memo.mouseup(button, s, x, y);
            break;
        }
    }

    void clipboardtext(choices& c) {
        std::string text = randomtext(c);
        log << "clip(" << text.size() << " bytes) ";
        window.clipboard.SetAsText(text);
    }

    void command(choices& c) {
        switch (c.pick(5)) {
        case 0:
            log << "cut ";
            memo.cutselection();
            break;
        case 1:
            log << "copy ";
            memo.copyselection();
            break;
        case 2:
            // Pasting what Select All copied doubles the document; past 16 KB the
            // checks after every step would take all of a run's time.
            if (memo.lines.TextLength() > 1 << 14) {
                log << "paste(skipped: large document) ";
                break;
            }
            log << "paste ";
            memo.paste();
            break;
        case 3:
            log << "delete ";
            memo.deleteselection();
            break;
        default:
            log << "selectall ";
            memo.selectall();
            break;
        }
    }

    // The Font menu's entries: a font name and style, or a size, then fontchanged.
    void fontmenu(choices& c) {
        switch (c.pick(4)) {
        case 0:
            window.font.Name = "fixedsys", window.font.Bold = false;
            break;
        case 1:
            window.font.Name = "courier new", window.font.Bold = true;
            break;
        case 2:
            memo.zoom = 1;
            break;
        default:
            memo.zoom = 2;
            break;
        }
        log << "font(" << window.font.Name << ' ' << int(memo.zoom) << ") ";
        memo.fontchanged();
        memo.paint();
    }

    void resize(choices& c) {
        // Mostly small, so that the many repaints stay cheap; now and then below one cell or
        // as large as a screen.
        const std::uint32_t most = c.chance(5) ? 1400 : 700;
        int w = c.chance(10) ? int(c.pick(13)) : int(c.pick(most));
        int h = c.chance(10) ? int(c.pick(33)) : int(c.pick(most * 3 / 4));
        log << "resize(" << w << 'x' << h << ") ";
        window.setclientsize(w, h);
        memo.resize();
        memo.paint();
    }

    // The user drags a scroll bar; the paint that follows settles on whole cells.
    void scroll(choices& c) {
        TControlScrollBar& bar = c.chance(50) ? window.vert : window.horz;
        int to = int(c.pick(std::uint32_t(bar.Max()) + 2));
        log << (&bar == &window.vert ? "vscroll(" : "hscroll(") << to << ") ";
        bar.SetPosition(to);
        memo.paint();
        memo.paint();
    }

    void paint(choices& c) {
        TRect clip{coordinate(c, window.ClientWidth()), coordinate(c, window.ClientHeight()), 0, 0};
        clip.Right = clip.Left + int(c.pick(600));
        clip.Bottom = clip.Top + int(c.pick(400));
        log << "paint ";
        window.Canvas().setcliprect(clip);
        memo.paint();
        window.Canvas().resetclip();
    }

    void print(choices& c) {
        if (running) return;
        discardprinter& p = window.discard;
        static constexpr int sizes[][3] = {
            {4800, 6600, 600}, {1200, 1650, 600}, {600, 800, 96}, {100, 100, 600}, {40, 5000, 72}};
        const auto& size = sizes[c.pick(std::size(sizes))];
        p.width = size[0], p.height = size[1], p.ppi = size[2];
        p.failafter = c.chance(20) ? int(c.pick(3)) : -1;
        p.sent = 0;
        bool whole = c.chance(50);
        log << "print(" << (whole ? "all" : "selection") << ' ' << p.width << 'x' << p.height
            << ") ";
        running = true;
        try {
            memo.print(whole);
        } catch (const EPrinterError&) {
            log << "[printer failed] ";
        }
        running = false;
        if (p.Printing()) problem = "a print left its job open";
    }

    // Random bytes, a missing file or a folder, opened as the Open command does.
    void load(choices& c) {
        std::string name = file.path;
        switch (c.pick(8)) {
        case 0:
            name = "/nonexistent/kanokpad";
            break;
        case 1:
            name = "/tmp";
            break;
        default:
            file.write(randomtext(c));
            break;
        }
        log << "load(" << name << ") ";
        try {
            memo.loadfromfile(name);
        } catch (const EFileError&) {
            if (memo.lines.Count() != 1 || memo.lines.length(0) != 0 || memo.modified)
                problem = "a failed load did not leave one empty, unmodified line";
        }
        model.reset(memo.lines.Text());
        if (memo.history.canundo() || memo.history.canredo())
            problem = "a load left steps to undo or redo";
        memo.paint();
    }

    // What is saved is the lines with the document's line break, and it loads back to the
    // same lines.
    void save(choices&) {
        log << "save ";
        memo.savetofile(file.path);
        const std::string bytes = file.read();
        if (bytes != savedform(memo.lines)) problem = "the saved file is not the lines";
        TStringList again;
        again.LoadFromFile(file.path);
        if (again.Text() != memo.lines.Text()) problem = "the saved file loads back to other lines";
        if (memo.modified) problem = "a save left the document modified";
        model.save();
    }

    // The model keeps a copy of every state, so it follows only small documents.
    void undo(choices&) { stephistory(true); }
    void redo(choices&) { stephistory(false); }
    void stephistory(bool back) {
        log << (back ? "undo " : "redo ");
        back ? memo.undo() : memo.redo();
        if (std::string wrong = model.moved(back, memo.lines.Text(), memo.modified); !wrong.empty())
            problem = wrong;
    }

    void keyboardmode(choices&) {
        log << "F2 ";
        memo.togglekeyboard();
    }

    // Search finds the selected text again, or reports false. It selects whole cells: the
    // occurrence, and the marks stacked on its last cell after it.
    void find(choices&) {
        const std::string wanted = memo.selectedtext();
        log << "search(" << wanted.size() << " bytes) ";
        if (!memo.search() || wanted.empty() || iszerowidth(wanted[0])) return;
        const std::string got = memo.selectedtext();
        if (got.compare(0, wanted.size(), wanted) != 0 ||
            !std::all_of(got.begin() + std::ptrdiff_t(std::min(got.size(), wanted.size())),
                         got.end(), iszerowidth))
            problem = "search selected other text than the selection held";
    }
    // A mark right after a font-drawn byte gets a cell of its own while the columns count it
    // as none, so a redraw from a column places the cells after it otherwise than the whole
    // row's drawing; so does a mark that begins a line, which the drawing skips and the text
    // offsets count as column 0. Two marks of one cell in the same band overlap, and show
    // both only when the cell is drawn selected, not when it is highlighted afterwards.
    bool drawnapart() const {
        for (int line = 0; line < memo.lines.Count(); ++line) {
            const std::string_view s = memo.lines.view(line);
            if (!s.empty() && iszerowidth(s[0])) return true;
            int used = 0, band = 0; // the bands the current cell's marks took, and the last
            for (std::size_t i = 1; i < s.size(); ++i) {
                const auto b = static_cast<unsigned char>(s[i]);
                if (!iszerowidth(char(b))) {
                    used = band = 0;
                    continue;
                }
                if (!GlyphChars.contains(static_cast<unsigned char>(s[i - 1]))) return true;
                enum { top = 1, upper = 2, lower = 4 };
                band = BelowVowels.contains(b)                  ? lower
                       : ToneMarks.contains(b) && band == upper ? top
                                                                : upper;
                if (used & band) return true;
                used |= band;
            }
        }
        return false;
    }

    // The Dictionary menu's commands that change the word list: the caret line added to it
    // or taken out, or the list replaced by random lines.
    void dictionarymenu(choices& c) {
        const std::string line = memo.cursorlinetext();
        switch (c.pick(3)) {
        case 0:
            log << "insertline ";
            if (!line.empty()) dictionary.Add(line);
            break;
        case 1:
            log << "deleteline ";
            if (int i = dictionary.IndexOf(line); i >= 0) dictionary.Delete(i);
            break;
        default:
            log << "newdictionary ";
            dictionary.SetText(randomtext(c));
            break;
        }
    }

    // The word-list pass selects a word the dictionary lacks, or nothing.
    void wordlist(choices&) {
        if (running || dictionary.Count() == 0) return;
        log << "wordlist ";
        const bool before = memo.selactive;
        const textoffset a = memo.anchorpos, e = memo.endpos;
        const int seen = interruptions;
        running = true;
        memo.wordlist(dictionary);
        running = false;
        // Only what the pass itself selected, not what a key let through meanwhile did.
        const bool moved = memo.selactive != before || memo.anchorpos != a || memo.endpos != e;
        if (moved && interruptions == seen && memo.selactive &&
            wordbreaker(dictionary).holds(memo.selectedtext()))
            problem = "the word-list pass selected a word the dictionary holds";
    }

    screencheck screen{window, memo};
    scratchfile file;
    std::string problem;
    historymodel model;
    std::int64_t now = 0; // the history's clock, in milliseconds
    std::ostringstream log;
    choices* source = nullptr;
    bool running = false, nested = false;
    bool apart = false;    // whether the document held text drawnapart names before this step
    int interruptions = 0; // operations let through by a print or the word-list pass
};

} // namespace kanokpad::testing

namespace kanokpad::testing {

// Runs the operations that the bytes choose on a fresh engine: empty, or the fault and the
// operations that led to it. The fuzz target and the replay of its findings both use it.
inline std::string replayops(const std::uint8_t* data, std::size_t size) {
    opdriver driver;
    bytechoices c(data, size);
    while (!c.exhausted()) {
        driver.step(c);
        std::string fault = driver.fault();
        if (!fault.empty()) return fault + "\n" + driver.history();
    }
    return {};
}

} // namespace kanokpad::testing
