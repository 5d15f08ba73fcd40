// The gate between the X events of a large transfer and the toolkit that answers them.
#include "platform/qt/incrementgate.h"
#include "platform/cliptext.h"
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace kanokpad {

namespace {

xcb_atom_t internatom(xcb_connection_t* c, const char* name) {
    const auto cookie = xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

class gatefilter : public QAbstractNativeEventFilter {
  public:
    explicit gatefilter(incrementgate& gate) : gate(gate) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t") gate.see(message);
        return false;
    }

  private:
    incrementgate& gate;
};

} // namespace

incrementgate* incrementgate::get() {
    static incrementgate* const gate = []() -> incrementgate* {
        if (!qGuiApp) return nullptr;
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return nullptr;
        static incrementgate one(x11->connection());
        // Kept to the end: the toolkit may still call it while it closes.
        qGuiApp->installNativeEventFilter(new gatefilter(one));
        return &one;
    }();
    return gate;
}

incrementgate::incrementgate(void* connection) {
    auto* c = static_cast<xcb_connection_t*>(connection);
    utf8 = internatom(c, "UTF8_STRING");
    // Where Motif's clients ask for data, which the toolkit then sends whole.
    temporary = internatom(c, "CLIP_TEMPORARY");
    largest = std::size_t(xcb_get_maximum_request_length(c)) * 4;
}

bool incrementgate::answerahead(cliptext& text) {
    // A program that closes sends all of its text at once, to whoever keeps it afterwards.
    if (asking.second == XCB_ATOM_NONE || QCoreApplication::closingDown() ||
        text.utf8size() <= largest)
        return false;
    transfers[asking] = {&text, 0};
    asking = {0, 0};
    return true;
}

void incrementgate::forget(const cliptext& text) {
    std::erase_if(transfers, [&](const auto& t) { return t.second.text == &text; });
}

void incrementgate::see(const void* message) {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    asking = {0, 0};
    switch (event->response_type & ~0x80) {
    case XCB_SELECTION_REQUEST: {
        const auto* r = static_cast<const xcb_selection_request_event_t*>(message);
        // A new request into the property of a transfer ends that transfer.
        transfers.erase({r->requestor, r->property});
        if (r->target == utf8 && r->property != XCB_ATOM_NONE && r->property != temporary)
            asking = {r->requestor, r->property};
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        // The program took the last increment (or the notice of the transfer) and deleted it:
        // the toolkit sends the next, which lies within the next largest bytes.
        const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
        if (p->state != XCB_PROPERTY_DELETE) break;
        const auto t = transfers.find({p->window, p->atom});
        if (t == transfers.end()) break;
        const std::size_t total = t->second.text->utf8size();
        const std::size_t upto = std::min(total, (t->second.sent + 1) * largest);
        t->second.text->awaitconverted(upto);
        if (upto == total)
            transfers.erase(t);
        else
            ++t->second.sent;
        break;
    }
    }
}

} // namespace kanokpad
