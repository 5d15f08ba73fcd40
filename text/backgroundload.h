// Reading a document's lines on a thread of its own: the first screenful comes at once, the
// rest in pieces of whole lines that the window's thread appends to the document when it can.
#pragma once
#include "text/encoding.h"
#include "text/stringlist.h"
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace kanokpad {

class backgroundload {
  public:
    // Hands the text's bytes to take in order until they end or take returns false; raises
    // EFileError when they cannot be read.
    using source = std::function<void(const std::function<bool(std::string_view)>& take)>;
    // The TIS-620 text of a file as it was examined: the bytes of the file that was opened
    // then, or the converted text of a UTF-8 one. The source holds the file until it is gone.
    static source textsource(std::shared_ptr<TTextFile> file);
    // How many bytes of text textsource gives for the file, 0 when unknown.
    static std::int64_t textsize(const TTextFile& file);

    // Starts reading at once. size is how many bytes the text is expected to have, 0 when
    // unknown; firstlines is how many lines the first piece holds at least, when there are so
    // many.
    backgroundload(source from, std::int64_t size, int firstlines);
    // Stops the reading and waits for its thread.
    ~backgroundload();
    backgroundload(const backgroundload&) = delete;
    backgroundload& operator=(const backgroundload&) = delete;

    // Moves the lines read since the last call onto the end of lines, waiting up to `wait` for
    // some when none are there. True once the whole text is in. The first piece sets
    // lines.LineBreak to the text's first line break (CR LF when it has none). Raises what the
    // reading raised, or std::bad_alloc.
    bool take(TStringList& lines, std::chrono::milliseconds wait);

    std::int64_t expected() const { return size; }
    std::int64_t bytesread() const;

  private:
    void run(const source& from);
    // The pending bytes up to `cut` become a piece; the last one ends the text.
    void publish(std::size_t cut, bool last);

    const std::int64_t size;
    const int firstlines;

    // The reading thread's own.
    std::string pending; // bytes after the last whole line handed over
    bool published = false;
    std::size_t pendinglines = 0; // until the first piece: about how many lines are pending

    // Shared with the window's thread.
    mutable std::mutex lock;
    std::condition_variable arrived;
    std::deque<std::unique_ptr<TStringList>> pieces;
    std::string linebreak;
    std::int64_t read = 0;
    bool finished = false, stopping = false, breakset = false;
    std::exception_ptr failure;

    std::thread reader;
};

} // namespace kanokpad
