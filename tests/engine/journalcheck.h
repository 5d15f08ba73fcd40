// Any bytes as a recovery journal: reading them never fails, and what they give is a text that
// the document's lines could hold. The fuzz target and the replay of its findings both use it.
#pragma once
#include "text/journal.h"
#include <cstdint>
#include <string>

namespace kanokpad::testing {

inline std::string journalfault(const std::uint8_t* data, std::size_t size) {
    TStringList text;
    TJournalInfo info;
    const bool whole =
        readjournal(std::string_view(reinterpret_cast<const char*>(data), size), info, text);
    if (!whole) return text.Count() == 0 ? "" : "a journal without a base gave lines";
    if (text.Count() == 0) return "a recovered text has no line";
    for (int i = 0; i < text.Count(); ++i)
        if (text.view(i).find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
            return "a recovered line holds a line break or a NUL";
    if (info.linebreak != "\r\n" && info.linebreak != "\r" && info.linebreak != "\n")
        return "a recovered line break is none of the three";
    return "";
}

} // namespace kanokpad::testing
