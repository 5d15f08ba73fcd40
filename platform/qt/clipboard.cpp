// The system clipboard and the X selection, as TIS-620 text.
#include "platform/qt/clipboard.h"
#include "platform/encoding.h"
#include "platform/qt/tis620.h"
#include <QGuiApplication>
#include <QMimeData>

namespace kanokpad {

namespace {
const char* const rawtype = "application/x-kanokpad-tis620";

QByteArray rawbytes(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString unicodetext(std::string_view text) {
    QString unicode = tis620toqstring(text);
    unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return unicode;
}

// Data that is made when it is asked for, in either form.
class deferredtext : public QMimeData {
  public:
    explicit deferredtext(std::function<std::string()> source) : source(std::move(source)) {}
    QStringList formats() const override {
        return {QString::fromLatin1(rawtype), QStringLiteral("text/plain")};
    }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

  protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type == QLatin1String(rawtype)) return rawbytes(source());
        if (type == QLatin1String("text/plain")) return unicodetext(source());
        return {};
    }

  private:
    std::function<std::string()> source;
};
} // namespace

bool hastext(const QMimeData* data) {
    return data && (data->hasFormat(rawtype) || data->hasText());
}

std::string textof(const QMimeData* data) {
    if (!data) return {};
    if (data->hasFormat(rawtype)) {
        QByteArray raw = data->data(rawtype);
        return std::string(raw.constData(), std::size_t(raw.size()));
    }
    return crlflines(qstringtotis620(data->text()));
}

bool qtclipboard::HasText() const {
    return hastext(QGuiApplication::clipboard()->mimeData(mode));
}

std::string qtclipboard::AsText() const {
    return textof(QGuiApplication::clipboard()->mimeData(mode));
}

void qtclipboard::SetAsText(std::string_view text) {
    auto* data = new QMimeData;
    data->setData(rawtype, rawbytes(text));
    data->setText(unicodetext(text));
    QGuiApplication::clipboard()->setMimeData(data, mode);
}

void qtclipboard::offer(std::function<std::string()> text) {
    QGuiApplication::clipboard()->setMimeData(new deferredtext(std::move(text)), mode);
}

void qtclipboard::withdraw() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool ours =
        mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
    if (ours) clipboard->clear(mode);
}

bool qtclipboard::supported() const {
    return mode != QClipboard::Selection || QGuiApplication::clipboard()->supportsSelection();
}

} // namespace kanokpad
