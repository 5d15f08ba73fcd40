// The system clipboard, as TIS-620 text.
#include "platform/qt/clipboard.h"
#include "platform/encoding.h"
#include "platform/qt/tis620.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace kanokpad {

namespace {
const char* const rawtype = "application/x-kanokpad-tis620";
} // namespace

bool qtclipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(rawtype) || data->hasText());
}

std::string qtclipboard::AsText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    if (data->hasFormat(rawtype)) {
        QByteArray raw = data->data(rawtype);
        return std::string(raw.constData(), std::size_t(raw.size()));
    }
    return crlflines(qstringtotis620(data->text()));
}

void qtclipboard::SetAsText(std::string_view text) {
    auto* data = new QMimeData;
    data->setData(rawtype, QByteArray(text.data(), qsizetype(text.size())));
    QString unicode = tis620toqstring(text);
    unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    data->setText(unicode);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace kanokpad
