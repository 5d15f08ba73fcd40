// Any bytes as a document file: split into lines by the plain rule (CR LF, lone CR and lone
// LF break a line, a break at the very end adds none, the first NUL ends the text), read the
// same from a file as from memory, saved with the first break and read back unchanged, and loaded
// by an engine, as bytes or as UTF-8, that keeps its invariants; and the code page both ways. The
// fuzz target and the replay of its findings both use it.
#pragma once
#include "engine/invariants.h"
#include "lines.h"
#include "scratchfile.h"
#include "testwindow.h"
#include "text/encoding.h"
#include "text/fileerror.h"
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kanokpad::testing {

// The rule, byte by byte, as the reference for the fast splitter.
inline std::vector<std::string> plainlines(std::string_view text) {
    std::vector<std::string> out;
    std::string line;
    bool open = false; // bytes since the last break
    for (std::size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        char b = text[i];
        if (b == '\r' || b == '\n') {
            out.push_back(line);
            line.clear();
            open = false;
            if (b == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += b;
            open = true;
        }
    }
    if (open) out.push_back(line);
    return out;
}

// Empty when all holds; otherwise what did not.
inline std::string loadfault(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> expected = plainlines(bytes);

    TStringList fromtext;
    fromtext.SetText(bytes);
    if (linesof(fromtext) != expected) return "SetText splits otherwise than the rule";

    scratchfile file;
    file.write(bytes);
    TStringList fromfile;
    fromfile.LoadFromFile(file.path);
    if (linesof(fromfile) != expected) return "LoadFromFile splits otherwise than the rule";

    if (fromfile.LineBreak != (firstlinebreak(bytes).empty() ? "\r\n" : firstlinebreak(bytes)))
        return "LoadFromFile takes another line break than the file's first";
    fromfile.SaveToFile(file.path);
    if (file.read() != savedform(fromfile)) return "SaveToFile does not write the lines";
    TStringList again;
    again.LoadFromFile(file.path);
    if (linesof(again) != expected) return "a saved file loads back to other lines";

    // The engine reads UTF-8 Thai text through the code page, anything else as bytes; either
    // way it saves the document back in the same form, which reads back to the same lines.
    const bool utf8 = examinetext(bytes).encoding != TEncoding::tis620;
    std::vector<std::string> held = utf8 ? plainlines(utf8totis620(bytes)) : expected;
    if (held.empty()) held.push_back("");
    testwindow window;
    tm memo;
    memo.setup(window);
    file.write(bytes);
    memo.loadfromfile(file.path);
    if (memo.modified) return "a loaded document is modified";
    if (linesof(memo.lines) != held) return "the engine holds other lines than the file's";
    if (std::string fault = invariantfault(memo); !fault.empty()) return fault;
    memo.savetofile(file.path);
    memo.loadfromfile(file.path);
    if (linesof(memo.lines) != held) return "the engine's saved document reads back otherwise";

    // Through the code page and back, every byte with a character comes back as it was.
    std::string there;
    const std::string_view text = bytes.substr(0, std::min(bytes.find('\0'), bytes.size()));
    appendutf8(there, text);
    const std::string back = utf8totis620(there);
    if (back.size() != text.size()) return "the code page does not convert byte for byte";
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = static_cast<unsigned char>(text[i]);
        if (back[i] != (cp874char(b) ? text[i] : '?')) return "the code page changes a byte";
    }
    utf8totis620(bytes); // any bytes at all, as a file may change after it was examined
    return invariantfault(memo);
}

} // namespace kanokpad::testing
