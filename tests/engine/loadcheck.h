// Any bytes as a document file: split into lines by the plain rule (CR LF, lone CR and lone
// LF break a line, a break at the very end adds none, the first NUL ends the text), read the
// same from a file as from memory, saved and read back unchanged, and loaded by an engine
// that keeps its invariants. The fuzz target and the replay of its findings both use it.
#pragma once
#include "engine/invariants.h"
#include "lines.h"
#include "platform/errors.h"
#include "scratchfile.h"
#include "testwindow.h"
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

    fromfile.SaveToFile(file.path);
    if (file.read() != fromfile.Text()) return "SaveToFile does not write the text form";
    TStringList again;
    again.LoadFromFile(file.path);
    if (linesof(again) != expected) return "a saved file loads back to other lines";

    testwindow window;
    tm memo;
    memo.form = &window;
    memo.zoom = 1;
    memo.selcolor = clYellow;
    file.write(bytes);
    memo.loadfromfile(file.path);
    if (memo.modified) return "a loaded document is modified";
    if (memo.lines.Count() != std::max<int>(1, int(expected.size())))
        return "the engine holds another number of lines";
    return invariantfault(memo);
}

} // namespace kanokpad::testing
