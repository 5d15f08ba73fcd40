// The system clipboard, as TIS-620 text. What KANOKPAD copies is offered, not built: the
// bytes are kept once, and the Unicode that another program asks for is made on its request.
#include "platform/qt/clipboard.h"
#include "platform/cliptext.h"
#include "platform/qt/tis620.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

namespace kanokpad {

namespace {
const QString rawtype = QStringLiteral("application/x-kanokpad-tis620");
const QString texttype = QStringLiteral("text/plain");

// A copy made here: the raw bytes for KANOKPAD, UTF-8 with LF line breaks for the rest. The
// first request for text converts the bytes, which are then held only in that form.
class offeredtext : public QMimeData {
  public:
    offeredtext(std::size_t length, const std::function<std::size_t(char*)>& write)
        : text(length, write) {}

    QStringList formats() const override { return {rawtype, texttype}; }
    bool hasFormat(const QString& type) const override {
        return type == rawtype || type == texttype;
    }

    std::string bytes() const {
        std::string out(text.size(), '\0');
        copybytes(out.data());
        return out;
    }

  protected:
    QVariant retrieveData(const QString& type, QMetaType want) const override {
        if (type == rawtype) {
            QByteArray out(qsizetype(text.size()), Qt::Uninitialized);
            copybytes(out.data());
            return out;
        }
        if (type != texttype) return {};
        convertonce();
        if (want.id() == QMetaType::QString) return QString::fromUtf8(utf8);
        return utf8;
    }

  private:
    void copybytes(char* out) const {
        if (text.held())
            std::memcpy(out, text.bytes().data(), text.size());
        else
            text.rebuild({utf8.constData(), std::size_t(utf8.size())}, out);
    }
    void convertonce() const {
        if (!text.held()) return;
        utf8 = QByteArray(qsizetype(text.utf8size()), Qt::Uninitialized);
        text.convert(utf8.data());
    }

    mutable cliptext text;
    mutable QByteArray utf8;
};

// Text from another program has LF or lone CR line breaks; the document's are CR LF. Made in
// place when nothing needs to move.
std::string tocrlf(std::string text) {
    std::size_t lone = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        lone += text[i] == '\n' && (i == 0 || text[i - 1] != '\r');
    if (lone == 0) return text;
    std::string out;
    out.reserve(text.size() + lone);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out.push_back('\r');
        out.push_back(text[i]);
    }
    return out;
}
} // namespace

bool qtclipboard::HasText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && (data->hasFormat(rawtype) || data->hasText());
}

std::string qtclipboard::AsText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data) return {};
    if (auto* own = dynamic_cast<const offeredtext*>(data)) return own->bytes();
    if (data->hasFormat(rawtype)) {
        QByteArray raw = data->data(rawtype);
        return std::string(raw.constData(), std::size_t(raw.size()));
    }
    return tocrlf(qstringtotis620(data->text()));
}

void qtclipboard::SetAsText(std::string_view text) {
    SetAsTextBy(text.size(), [&](char* out) {
        std::memcpy(out, text.data(), text.size());
        return text.size();
    });
}

void qtclipboard::SetAsTextBy(std::size_t length, const std::function<std::size_t(char*)>& write) {
    QGuiApplication::clipboard()->setMimeData(new offeredtext(length, write));
}

} // namespace kanokpad
