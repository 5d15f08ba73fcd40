// The recovery journal's records and their reading back: the same bytes on every system.
#include "text/journal.h"
#include <algorithm>
#include <zlib.h>

namespace kanokpad {

namespace {

// Turns a document's state and its edits into checksummed records, and replays them. journalbase
// writes the magic, an info record, the text's total length and then the text in chunks;
// journaledit and journalinfo append records after that. readjournal walks the records in file
// order and stops at the first that fails a check. Edits count only once a base is complete, and
// an info record waits in current until a base completes or an edit applies.
constexpr std::string_view kMagic = "KANOKPAD journal 1\n";
constexpr std::size_t kBaseChunk = 1024 * 1024;

// Record types.
constexpr char kInfo = 'N', kBase = 'R', kBaseBytes = 'B', kEdit = 'E';

// Lowest byte first whatever the machine's own order, as getint expects: 300 in four bytes is 2C
// 01 00 00.
void putint(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::uint64_t getint(std::string_view s, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

std::uint32_t checksum(std::string_view bytes) {
    return std::uint32_t(
        ::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// Type, length and payload, then the CRC of the three.
void record(std::string& out, char type, std::string_view payload) {
    // out may already hold earlier records, so the CRC must begin at this one's type byte.
    const std::size_t start = out.size();
    out.push_back(type);
    putint(out, payload.size(), 4);
    out.append(payload);
    putint(out, checksum(std::string_view(out).substr(start)), 4);
}

// ---- reading ----

// An offset inside a CR LF pair, where no edit of the document begins or ends.
bool insidebreak(const TStringList& text, std::int64_t at) {
    const int i = text.lineat(at);
    // If the first line is "ab", its CR is at 2 and its LF at 3, so offset 3 (0 + 2 + 1) is
    // refused while 2 and 4 pass.
    return i < text.Count() && at == text.linestart(i) + text.length(i) + 1;
}

// Text that the document's lines could have held between two offsets: CR and LF only as
// pairs, and no NUL.
bool wellformed(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\0') return false;
        if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    }
    return true;
}

// The payload is an 8-byte offset, a 4-byte count of removed bytes, those bytes, and the inserted
// text as whatever remains. Every check comes before Replace, so a refused edit leaves text as it
// was.
bool applyedit(std::string_view p, TStringList& text) {
    if (p.size() < 12) return false;
    const std::uint64_t at = getint(p, 0, 8), removed = getint(p, 8, 4);
    if (removed > p.size() - 12) return false;
    const std::uint64_t length = std::uint64_t(text.TextLength());
    // Compared by subtraction because at + removed could wrap round with a huge offset. In a text
    // of 100 bytes an edit at 90 may remove 10 at most.
    if (at > length || removed > length - at) return false;
    const std::string_view gone = p.substr(12, removed), put = p.substr(12 + removed);
    if (insidebreak(text, std::int64_t(at)) || insidebreak(text, std::int64_t(at + removed)) ||
        !wellformed(gone) || !wellformed(put))
        return false;
    text.Replace(std::int64_t(at), gone, put);
    return true;
}

bool readinfo(std::string_view p, TJournalInfo& info) {
    // 2 is utf8bom, the last TEncoding; a value added to that enum needs this bound raised, or its
    // journals are refused.
    if (p.size() < 2 || static_cast<unsigned char>(p[0]) > 2) return false;
    const std::size_t breaklen = static_cast<unsigned char>(p[1]);
    if (breaklen < 1 || breaklen > 2 || p.size() < 2 + breaklen) return false;
    const std::string_view brk = p.substr(2, breaklen);
    if (brk != "\r\n" && brk != "\r" && brk != "\n") return false;
    // info is filled in after the last check, so a refused record changes none of it.
    info.encoding = TEncoding(static_cast<unsigned char>(p[0]));
    info.linebreak = std::string(brk);
    info.name = std::string(p.substr(2 + breaklen));
    return true;
}

} // namespace

void journaledit(std::string& out, const TTextEdit& edit) {
    std::string payload;
    payload.reserve(12 + edit.removed.size() + edit.inserted.size());
    putint(payload, std::uint64_t(edit.at), 8);
    // The count of removed bytes is what lets applyedit find where the inserted text starts; that
    // text needs no count, as it runs to the payload's end.
    putint(payload, edit.removed.size(), 4);
    payload.append(edit.removed);
    payload.append(edit.inserted);
    record(out, kEdit, payload);
}

void journalinfo(std::string& out, const TJournalInfo& info) {
    std::string payload;
    payload.push_back(char(info.encoding));
    payload.push_back(char(info.linebreak.size()));
    payload.append(info.linebreak);
    payload.append(info.name);
    record(out, kInfo, payload);
}

bool readjournal(std::string_view bytes, TJournalInfo& info, TStringList& text) {
    if (!bytes.starts_with(kMagic)) return false;
    std::size_t at = kMagic.size();
    bool havebase = false, inbase = false;
    std::uint64_t expected = 0;
    std::string base;
    TJournalInfo current;
    // Nine bytes are the smallest record: one of type, four of length, four of CRC, with no
    // payload. The condition also keeps the subtraction in the length check below from wrapping.
    while (bytes.size() - at >= 9) {
        const char type = bytes[at];
        const std::uint64_t length = getint(bytes, at + 1, 4);
        if (length > bytes.size() - at - 9) break; // cut short
        const std::string_view whole = bytes.substr(at, 5 + length);
        // The CRC covers the type and length too, so a damaged length that still fits in the file
        // is caught here.
        if (getint(bytes, at + 5 + length, 4) != checksum(whole)) break;
        const std::string_view p = whole.substr(5);
        at += 9 + length;
        bool ok = true;
        if (type == kInfo) {
            ok = readinfo(p, current);
        } else if (type == kBase) {
            ok = p.size() == 8;
            if (ok) expected = getint(p, 0, 8);
            // The shortest text is one empty line, its CR LF making 2 bytes. A base's bytes lie in
            // the journal itself, so a total above the journal's size cannot be met.
            ok = ok && expected >= 2 && expected <= bytes.size();
            base.clear();
            inbase = ok;
        } else if (type == kBaseBytes) {
            // base never grows past expected, so the subtraction cannot wrap; a chunk that would
            // overshoot the total ends the reading.
            ok = inbase && p.size() <= expected - base.size();
            if (ok) base.append(p);
            if (ok && base.size() == expected) {
                // A break alone or a NUL would split or end the text otherwise than the
                // lines it was written from, and change its length.
                text.SetText(base);
                if (!base.ends_with("\r\n") || std::uint64_t(text.TextLength()) != expected) {
                    text.Clear();
                    break;
                }
                base = std::string();
                inbase = false;
                havebase = true;
                info = current;
            }
        } else if (type == kEdit) {
            // An edit's offsets refer to a whole text, so one that comes before any base, or
            // between a base's chunks, is refused.
            ok = havebase && !inbase && applyedit(p, text);
            if (ok) info = current;
        } else {
            ok = false;
        }
        if (!ok) break;
    }
    // Damage after a whole base still gives true: the edits before it stand and the rest is
    // dropped.
    return havebase;
}

std::string journalbase(const TJournalInfo& info, const TStringList& text) {
    std::string out(kMagic);
    // The extra thousandth covers the 9 bytes that each chunk's record adds: 100 MB makes about
    // 100 chunks, some 900 bytes. The 4096 is for the magic, info and total.
    out.reserve(out.size() + std::size_t(text.TextLength()) * 1001 / 1000 + 4096);
    journalinfo(out, info);
    std::string total;
    putint(total, std::uint64_t(text.TextLength()), 8);
    record(out, kBase, total);
    std::string chunk;
    text.eachrun(0, [&](const TLineRun& run) {
        for (int k = 0; k < run.count; ++k) {
            chunk.append(run.line(k));
            // Every line gets its CR LF, the last one too; readjournal refuses a base that does
            // not end in one.
            chunk.append("\r\n");
            // Tested after a whole line, so a chunk never splits a CR LF but can pass kBaseChunk
            // by the length of a line.
            if (chunk.size() >= kBaseChunk) {
                record(out, kBaseBytes, chunk);
                chunk.clear();
            }
        }
        return true;
    });
    if (!chunk.empty()) record(out, kBaseBytes, chunk);
    return out;
}

std::vector<orphanjournal> oldestfirst(std::vector<TFoundJournal> found) {
    std::sort(found.begin(), found.end(),
              [](const TFoundJournal& a, const TFoundJournal& b) { return a.mtime < b.mtime; });
    std::vector<orphanjournal> out;
    out.reserve(found.size());
    // Each handle passes to an orphanjournal, whose destructor closes it.
    for (TFoundJournal& f : found) out.emplace_back(std::move(f.path), f.handle);
    return out;
}

} // namespace kanokpad
