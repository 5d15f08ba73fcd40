// Opening a document in the background: the first screenful at once, the rest appended as it
// is read, and the waits of whatever needs lines that are not in yet.
#include "engine/thaimemo.h"
#include "text/fileerror.h"
#include <cerrno>
#include <limits>

namespace kanokpad {

namespace {
using std::chrono::milliseconds;
// How long a wait holds before it shows its progress again.
constexpr milliseconds kWaitSlice{50};
} // namespace

// The old text goes first, so that a file that cannot be examined leaves the document empty.
void tm::beginload(const std::string& name) {
    newtext();
    beginload(std::make_shared<TTextFile>(name));
}

void tm::beginload(std::shared_ptr<TTextFile> file) {
    const std::string name = file->opened.path();
    const TEncoding kind = file->kind.encoding;
    const std::int64_t size = backgroundload::textsize(*file);
    startload(name, backgroundload::textsource(std::move(file)), size, kind);
}

void tm::startload(const std::string& name, backgroundload::source from, std::int64_t size,
                   TEncoding kind) {
    newtext();
    encoding = kind;
    loadname = name;
    // Enough lines to fill the window twice over, so that the keys of the first page never
    // wait.
    loader = std::make_unique<backgroundload>(std::move(from), size, std::max(256, 4 * vislines));
    lines.Clear();
    while (loading() && lines.Count() == 0) takeloaded(kWaitSlice);
    if (lines.Count() == 0) lines.Add("");
    modified = false;
    history.clear();
    setmetrics();
    form->Surface().Invalidate();
    if (loading()) showloadprogress();
}

bool tm::pumpload() {
    if (!loading()) return true;
    takeloaded(milliseconds(0));
    if (loading()) showloadprogress();
    return !loading();
}

void tm::awaitlines(std::int32_t line) {
    while (loading() && lines.Count() <= line) {
        showloadprogress();
        takeloaded(kWaitSlice);
    }
}

void tm::awaitall() {
    awaitlines(std::numeric_limits<std::int32_t>::max());
}

// The lines read so far go after those in, which the view shows again when it reaches them;
// they are no edit of the document, which stays as modified as it was.
void tm::takeloaded(milliseconds wait) {
    const std::int32_t before = lines.Count();
    bool done;
    try {
        done = loader->take(lines, wait);
        if (lines.Count() > maxlines || lines.TextLength() > maxtext)
            throw EFileError("read", loadname, EFBIG);
        if (lines.Count() != before) {
            form->Surface().VertScrollBar().SetRange((lines.Count() + vislines + 1) * lineh);
            if (topline + vislines + 1 >= before) form->Surface().Invalidate();
        }
    } catch (...) {
        loadfailed();
        throw;
    }
    if (!done) return;
    loader.reset();
    endloadprogress();
    if (onloaded) onloaded();
}

// As a failed load leaves it: one empty line, unmodified, caret and view at the start. What
// was read goes first: out of memory, the title and the error box need some.
void tm::loadfailed() {
    loader.reset();
    lines.Clear();
    lines.Add("");
    encoding = TEncoding::tis620;
    endloadprogress();
    reset();
}

// The caption that someone else set since is the one the progress goes before.
void tm::showloadprogress() {
    if (form->Caption() != loadshown) loadbase = form->Caption();
    const std::int64_t read = loader->bytesread(), size = loader->expected();
    const std::string done =
        size > 0 ? std::to_string(std::min<std::int64_t>(99, read * 100 / size)) + "%"
                 : std::to_string(read >> 20) + " MB";
    loadshown = "Loading " + done + " - " + loadbase;
    form->SetCaption(loadshown);
}

void tm::endloadprogress() {
    if (!loadshown.empty() && form->Caption() == loadshown) form->SetCaption(loadbase);
    loadshown.clear();
}

} // namespace kanokpad
