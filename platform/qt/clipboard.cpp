// The system clipboard and the X selection, as TIS-620 text. What KANOKPAD copies is offered,
// not built: the bytes are kept once, and the Unicode that another program asks for is made on
// its request.
#include "platform/qt/clipboard.h"
#include "platform/cliptext.h"
#include "platform/qt/incrementgate.h"
#include "platform/qt/tis620.h"
#include "platform/qt/xselection.h"
#include "text/encoding.h"
#include <QGuiApplication>
#include <QMimeData>
#include <cstring>

namespace kanokpad {

namespace {
const QString rawtype = QStringLiteral("application/x-kanokpad-tis620");
const QString texttype = QStringLiteral("text/plain");

QByteArray rawbytes(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString unicodetext(std::string_view text) {
    QString unicode = tis620toqstring(text);
    unicode.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return unicode;
}

// A copy made here: the raw bytes for KANOKPAD, UTF-8 with LF line breaks for the rest. The
// first request for text begins converting the bytes, which are then held only in that form.
// A program on X that takes a large text in increments gets its answer at once, and each
// increment as soon as its part is converted.
class offeredtext : public QMimeData {
  public:
    offeredtext(std::size_t length, const std::function<std::size_t(char*)>& write)
        : text(length, write) {}
    // The toolkit may still be sending the UTF-8 form: it is written whole before it goes.
    ~offeredtext() override {
        try {
            text.awaitconverted();
        } catch (...) {
            // A conversion that failed has already stopped writing.
        }
        if (incrementgate* gate = incrementgate::get()) gate->forget(text);
    }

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
        if (text.held()) {
            utf8 = QByteArray(qsizetype(text.utf8size()), Qt::Uninitialized);
            text.beginconvert(utf8.data());
        }
        if (want.id() == QMetaType::QString) {
            text.awaitconverted();
            return QString::fromUtf8(utf8);
        }
        incrementgate* gate = incrementgate::get();
        if (!gate || !gate->answerahead(text)) text.awaitconverted();
        return utf8;
    }

  private:
    void copybytes(char* out) const {
        if (text.held())
            std::memcpy(out, text.bytes().data(), text.size());
        else
            text.rebuild({utf8.constData(), std::size_t(utf8.size())}, out);
    }

    mutable cliptext text;
    mutable QByteArray utf8;
};

// Data that is made when it is asked for, in either form: the X selection, which follows every
// change of the selection and is read far less often.
class deferredtext : public QMimeData {
  public:
    explicit deferredtext(std::function<std::string()> source) : source(std::move(source)) {}
    QStringList formats() const override { return {rawtype, texttype}; }
    bool hasFormat(const QString& type) const override {
        return type == rawtype || type == texttype;
    }

  protected:
    QVariant retrieveData(const QString& type, QMetaType) const override {
        if (type == rawtype) return rawbytes(source());
        if (type == texttype) return unicodetext(source());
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
    if (auto* own = dynamic_cast<const offeredtext*>(data)) return own->bytes();
    if (data->hasFormat(rawtype)) {
        QByteArray raw = data->data(rawtype);
        return std::string(raw.constData(), std::size_t(raw.size()));
    }
    return tis620lines(data->text());
}

bool qtclipboard::HasText() const {
    return hastext(QGuiApplication::clipboard()->mimeData(mode));
}

// Text from another program is read from X directly where it can be: the toolkit would hold it
// whole as UTF-8 and again as UTF-16 before the conversion began.
std::string qtclipboard::AsText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!owned() && data && !data->hasFormat(rawtype) && data->hasText())
        if (std::optional<std::string> text = xselectiontext(mode)) return std::move(*text);
    return textof(data);
}

void qtclipboard::SetAsText(std::string_view text) {
    SetAsTextBy(text.size(), [&](char* out) {
        std::memcpy(out, text.data(), text.size());
        return text.size();
    });
}

void qtclipboard::SetAsTextBy(std::size_t length, const std::function<std::size_t(char*)>& write) {
    incrementgate::get(); // it must see the first request for the text
    QGuiApplication::clipboard()->setMimeData(new offeredtext(length, write), mode);
}

void qtclipboard::offer(std::function<std::string()> text) {
    QGuiApplication::clipboard()->setMimeData(new deferredtext(std::move(text)), mode);
}

void qtclipboard::withdraw() {
    if (owned()) QGuiApplication::clipboard()->clear(mode);
}

bool qtclipboard::owned() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
}

bool qtclipboard::supported() const {
    return mode != QClipboard::Selection || QGuiApplication::clipboard()->supportsSelection();
}

} // namespace kanokpad
