// Reading an X selection as UTF8_STRING: ConvertSelection to a property of a window of our
// own, then the value in one piece, or piece after piece under the INCR protocol, each one
// converted while the owner writes the next.
#include "platform/qt/xselection.h"
#include "platform/qt/utf8lines.h"
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>

namespace kanokpad {

namespace {
// As long as the toolkit waits for an owner that does not answer.
constexpr int kTimeoutMs = 5000;
// An owner's word on the size is taken only so far.
constexpr std::uint32_t kMostReserved = 1u << 30;

struct freer {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using reply = std::unique_ptr<T, freer>;

class xreader {
  public:
    xreader() : c(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        window = xcb_generate_id(c);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, XCB_CW_EVENT_MASK,
                          &events);
        clipboard = atom("CLIPBOARD");
        utf8 = atom("UTF8_STRING");
        incr = atom("INCR");
        targets = atom("TARGETS");
        property = atom("_KANOKPAD_PASTE");
    }
    ~xreader() { xcb_disconnect(c); }
    xreader(const xreader&) = delete;
    xreader& operator=(const xreader&) = delete;

    bool usable() const { return !xcb_connection_has_error(c); }

    // The selection's text into out; false when the owner gave none or stopped answering.
    bool read(xcb_atom_t selection, std::string& out) {
        // Only an owner that lists UTF-8 is asked for it: some answer any request with the
        // bytes they hold, in whatever encoding they told the toolkit.
        if (!offers(selection, utf8)) return false;
        reply<xcb_get_property_reply_t> value = ask(selection, utf8);
        if (!value) return false;
        utf8lines lines;
        if (value->type == incr) {
            // The owner's lower bound of the size: room for text that the conversion does not
            // make longer, taken from the system only as it is written.
            if (value->format == 32 && xcb_get_property_value_length(value.get()) >= 4)
                out.reserve(std::min<std::uint32_t>(
                    *static_cast<const std::uint32_t*>(xcb_get_property_value(value.get())),
                    kMostReserved));
            for (;;) {
                if (!await(XCB_PROPERTY_NOTIFY)) return false;
                value = take();
                if (!value) return false;
                if (xcb_get_property_value_length(value.get()) == 0) break;
                lines.add(bytesof(*value), out);
            }
        } else {
            if (value->type != utf8 || value->format != 8) return false;
            lines.add(bytesof(*value), out);
        }
        lines.finish(out);
        return true;
    }

    xcb_atom_t clipboard = XCB_NONE;

  private:
    // The owner's answer to a request for the selection in the form target, the property that
    // it wrote deleted as it is read (under INCR, that asks for the first piece); none when it
    // refused or stopped answering.
    reply<xcb_get_property_reply_t> ask(xcb_atom_t selection, xcb_atom_t target) {
        drain();
        xcb_delete_property(c, window, property);
        xcb_convert_selection(c, window, selection, target, property, XCB_CURRENT_TIME);
        xcb_flush(c);
        reply<xcb_generic_event_t> answer = await(XCB_SELECTION_NOTIFY);
        const auto* notice = reinterpret_cast<xcb_selection_notify_event_t*>(answer.get());
        if (!notice || notice->selection != selection || notice->target != target ||
            notice->property == XCB_NONE)
            return nullptr;
        return take();
    }

    bool offers(xcb_atom_t selection, xcb_atom_t target) {
        reply<xcb_get_property_reply_t> list = ask(selection, targets);
        if (!list || list->type != XCB_ATOM_ATOM || list->format != 32) return false;
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
        const auto* const end = atoms + xcb_get_property_value_length(list.get()) / 4;
        return std::find(atoms, end, target) != end;
    }

    xcb_atom_t atom(const char* name) {
        reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        return r ? r->atom : XCB_NONE;
    }

    // Events left from a read that gave up.
    void drain() {
        while (reply<xcb_generic_event_t> e{xcb_poll_for_event(c)}) {
        }
    }

    // The next event of the kind for our property, or none when the owner keeps silent; a
    // property change counts only when a new value was written.
    reply<xcb_generic_event_t> await(std::uint8_t kind) {
        for (;;) {
            reply<xcb_generic_event_t> e{xcb_poll_for_event(c)};
            if (!e) {
                if (xcb_connection_has_error(c)) return nullptr;
                pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
                if (::poll(&fd, 1, kTimeoutMs) <= 0) return nullptr;
                continue;
            }
            if ((e->response_type & 0x7F) != kind) continue;
            if (kind == XCB_SELECTION_NOTIFY) {
                if (reinterpret_cast<xcb_selection_notify_event_t*>(e.get())->requestor == window)
                    return e;
                continue;
            }
            const auto* p = reinterpret_cast<xcb_property_notify_event_t*>(e.get());
            if (p->window == window && p->atom == property && p->state == XCB_PROPERTY_NEW_VALUE)
                return e;
        }
    }

    // The property's whole value, deleted as it is read.
    reply<xcb_get_property_reply_t> take() {
        return reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0x1FFFFFFF),
            nullptr));
    }

    static std::string_view bytesof(xcb_get_property_reply_t& value) {
        return {static_cast<const char*>(xcb_get_property_value(&value)),
                std::size_t(xcb_get_property_value_length(&value))};
    }

    xcb_connection_t* c;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t utf8 = XCB_NONE, incr = XCB_NONE, targets = XCB_NONE, property = XCB_NONE;
};
} // namespace

std::optional<std::string> xselectiontext(QClipboard::Mode mode) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    static std::unique_ptr<xreader> reader;
    if (!reader || !reader->usable()) reader = std::make_unique<xreader>();
    if (!reader->usable()) return std::nullopt;
    std::string out;
    const xcb_atom_t selection =
        mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : reader->clipboard;
    if (!reader->read(selection, out)) return std::nullopt;
    return out;
}

} // namespace kanokpad
