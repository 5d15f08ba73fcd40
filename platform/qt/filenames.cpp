// File names between the system's bytes and the toolkit's strings.
#include "platform/qt/filenames.h"
#include "platform/qt/tis620.h"
#include <QFile>
#include <QUtf8StringView>

namespace kanokpad {

QString filenametext(std::string_view bytes) {
    QUtf8StringView utf8(bytes.data(), qsizetype(bytes.size()));
    return utf8.isValidUtf8() ? utf8.toString() : tis620toqstring(bytes);
}

std::string filenamebytes(const QString& path) {
    QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace kanokpad
