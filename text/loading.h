// Filling an empty line store in one pass: from text split into lines, or from a file.
#pragma once
#include "text/hugeheap.h"
#include "text/linestore.h"
#include "text/readfile.h"
#include <string>

namespace kanokpad::textstore {

// Fills an empty store from a stream of line pieces in one pass: lines are gathered in a
// small staging area until a block is full, then copied into a block of exactly their size.
class builder {
  public:
    // `expected` is about how many bytes the text has, if known.
    explicit builder(linestore& out, std::size_t expected = 0) : out(out), heap(expected) {
        assert(out.pages.empty());
        stage = static_cast<char*>(allocate(stagecap));
    }
    ~builder() { std::free(stage); }
    builder(const builder&) = delete;
    builder& operator=(const builder&) = delete;

    // More bytes of the current line.
    void append(const char* p, std::size_t len) {
        if (!len) return;
        if (n > 0 && used + len > kBlockBytes) {
            // The block is full without this line: send it and keep the line's start.
            std::uint32_t done = ends[n - 1];
            emit(n);
            std::memmove(stage, stage + done, used - done);
            used -= done;
        }
        if (used + len > stagecap) {
            stagecap = std::max(stagecap * 2, used + len);
            stage = static_cast<char*>(reallocate(stage, stagecap));
        }
        std::memcpy(stage + used, p, len);
        used += len;
    }

    void endline() {
        ends[n++] = static_cast<std::uint32_t>(used);
        if (n == kBlockLines || used > kBlockBytes) {
            emit(n);
            used = 0;
        }
    }

    // The text ended; a last line without a break still counts.
    void finish() {
        if (used > (n ? ends[n - 1] : 0)) endline();
        if (n) emit(n);
        if (cur && !cur->blocks.empty()) send();
        out.all = {};
        for (const auto& pg : out.pages) out.all += pg->total;
        out.rebuild();
    }

  private:
    // The first m staged lines become a block. A long line alone needs no end of its own: the
    // staging area becomes its block without being copied.
    void emit(std::uint32_t m) {
        std::uint32_t size = ends[m - 1];
        block b;
        if (m == 1 && size > kBlockBytes) {
            char* fresh = static_cast<char*>(allocate(2 * kBlockBytes));
            // Shrinking in place; should that ever fail, the larger buffer does as well.
            char* mem = static_cast<char*>(std::realloc(stage, size));
            b = {mem ? mem : stage, 1, size, size, 0};
            stage = fresh;
            stagecap = 2 * kBlockBytes;
        } else {
            b = block::make(m, size);
            heap.follow();
            if (size) std::memcpy(b.bytes(), stage, size);
            for (std::uint32_t j = 0; j + 1 < m; ++j) b.ends()[j] = lineend(ends[j]);
        }
        if (!cur) {
            cur = std::make_unique<page>();
            cur->blocks.reserve(kPageBlocks);
        }
        try {
            cur->blocks.push_back(b);
        } catch (...) {
            b.release();
            throw;
        }
        if (cur->blocks.size() == kPageBlocks) send();
        // Lines staged after the first m move to the front.
        for (std::uint32_t j = m; j < n; ++j) ends[j - m] = ends[j] - size;
        n -= m;
    }

    void send() {
        cur->reshaped();
        out.pages.push_back(std::move(cur));
    }

    linestore& out;
    hugeheap heap;
    std::unique_ptr<page> cur;
    char* stage;
    std::size_t stagecap = 2 * kBlockBytes, used = 0;
    std::uint32_t ends[kBlockLines];
    std::uint32_t n = 0;
};

// Splits text into lines for the builder, one buffer at a time. A CR that ends one buffer may
// be the first half of a CR LF, so it is carried over in `cr`.
void feed(builder& out, const char* text, std::size_t len, bool& cr);

// The text ends at its first NUL.
std::size_t beforenul(const char* text, std::size_t len);

// The lines of the file's bytes up to its first NUL, and linebreak its first line break (CR LF
// when it has none). Raises EFileError.
void loadfile(linestore& out, std::string& linebreak, TOpenFile& file);

} // namespace kanokpad::textstore
