// File names between the system's bytes and the toolkit's strings.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace kanokpad {

// For showing a name (or a text that holds one): UTF-8 when the bytes are valid UTF-8, else
// TIS-620, the encoding of older Thai file names; ASCII reads the same either way.
QString filenametext(std::string_view bytes);
// The bytes of a path the toolkit returns, as the file system names it.
std::string filenamebytes(const QString& path);

} // namespace kanokpad
