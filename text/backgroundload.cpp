// Reading a document's lines on a thread of its own.
#include "text/backgroundload.h"
#include <algorithm>

namespace kanokpad {

namespace {

// Large enough that a piece costs nothing to append next to its reading, small enough that
// the bytes waiting to become lines stay a small part of a large document's memory.
constexpr std::size_t kPieceBytes = 4 << 20;
// The first piece comes once it holds its lines, or this much when its lines are long: the
// view is then filled from the pieces that follow.
constexpr std::size_t kFirstMost = 4 << 20;
// Converted text goes in pieces the size of a file's reads.
constexpr std::size_t kTextPiece = 256 << 10;

// Where the last whole line of text ends, after its break; 0 when no line is whole yet. A CR
// at the very end may be the first half of a CR LF, so the line before it is the last whole.
std::size_t wholelines(std::string_view text) {
    std::size_t at = text.find_last_of("\r\n");
    if (at != std::string_view::npos && at + 1 == text.size() && text[at] == '\r')
        at = at ? text.find_last_of("\r\n", at - 1) : std::string_view::npos;
    return at == std::string_view::npos ? 0 : at + 1;
}

// About how many lines text holds, counting CR LF once.
std::size_t countlines(std::string_view text) {
    return std::size_t(std::max(std::count(text.begin(), text.end(), '\n'),
                                std::count(text.begin(), text.end(), '\r')));
}

} // namespace

// The text of a UTF-8 file was all converted when it was examined: it goes in pieces as a
// file's bytes would, and is let go once handed over.
backgroundload::source backgroundload::textsource(std::shared_ptr<TTextFile> file) {
    return [file](const std::function<bool(std::string_view)>& take) {
        if (file->kind.encoding == TEncoding::tis620) return file->opened.read(take);
        const std::string_view text = file->text;
        for (std::size_t at = 0; at < text.size() && take(text.substr(at, kTextPiece));)
            at += kTextPiece;
        std::string().swap(file->text);
    };
}

std::int64_t backgroundload::textsize(const TTextFile& file) {
    return file.kind.encoding == TEncoding::tis620 ? std::int64_t(file.opened.size())
                                                   : std::int64_t(file.text.size());
}

backgroundload::backgroundload(source from, std::int64_t size, int firstlines)
    : size(size), firstlines(firstlines) {
    pending.reserve(kPieceBytes + (256 << 10));
    reader = std::thread([this, from = std::move(from)] { run(from); });
}

backgroundload::~backgroundload() {
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
    }
    reader.join();
}

std::int64_t backgroundload::bytesread() const {
    std::lock_guard<std::mutex> hold(lock);
    return read;
}

void backgroundload::run(const source& from) {
    try {
        from([this](std::string_view bytes) {
            // The text ends at its first NUL.
            const std::size_t keep = std::min(bytes.find('\0'), bytes.size());
            pending.append(bytes.data(), keep);
            if (!published) pendinglines += countlines(bytes.substr(0, keep));
            {
                std::lock_guard<std::mutex> hold(lock);
                read += std::int64_t(bytes.size());
                if (stopping) return false;
            }
            const bool ready =
                published ? pending.size() >= kPieceBytes
                          : pending.size() >= kFirstMost || pendinglines >= std::size_t(firstlines);
            if (ready) {
                if (const std::size_t cut = wholelines(pending)) publish(cut, false);
            }
            return keep == bytes.size();
        });
        publish(pending.size(), true);
    } catch (...) {
        // What was read goes at once: out of memory, the window's thread needs some until it
        // comes to take the failure.
        std::string().swap(pending);
        std::lock_guard<std::mutex> hold(lock);
        pieces.clear();
        failure = std::current_exception();
    }
    arrived.notify_all();
}

void backgroundload::publish(std::size_t cut, bool last) {
    auto piece = std::make_unique<TStringList>();
    const std::string_view text(pending.data(), cut);
    piece->SetText(text);
    std::string brk;
    if (!published) {
        brk = firstlinebreak(text);
        if (brk.empty()) brk = "\r\n";
    }
    pending.erase(0, cut);
    {
        std::lock_guard<std::mutex> hold(lock);
        pieces.push_back(std::move(piece));
        if (!published) linebreak = brk;
        finished = last;
    }
    published = true;
    arrived.notify_all();
}

bool backgroundload::take(TStringList& lines, std::chrono::milliseconds wait) {
    std::deque<std::unique_ptr<TStringList>> got;
    bool done;
    {
        std::unique_lock<std::mutex> hold(lock);
        arrived.wait_for(hold, wait, [this] { return !pieces.empty() || finished || failure; });
        if (failure) std::rethrow_exception(failure);
        got.swap(pieces);
        done = finished;
        if (!breakset && !linebreak.empty()) {
            lines.LineBreak = linebreak;
            breakset = true;
        }
    }
    for (auto& piece : got) lines.AppendLines(*piece);
    return done;
}

} // namespace kanokpad
