// A list's lines as a vector, for comparing documents in tests.
#pragma once
#include "text/stringlist.h"
#include <string>
#include <vector>

namespace kanokpad {

using lines_t = std::vector<std::string>;

inline lines_t linesof(const TStringList& list) {
    lines_t out;
    for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
    return out;
}

// What SaveToFile writes: every line followed by the list's line break.
inline std::string savedform(const TStringList& list) {
    std::string out;
    for (int i = 0; i < list.Count(); ++i) out += list[i] + list.LineBreak;
    return out;
}

} // namespace kanokpad
