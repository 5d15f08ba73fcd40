// Sorting by keys in little memory: the lines are sorted as 64-bit words, four bytes of their
// keys above their index, so that most comparisons touch no key; lines whose four bytes are the
// same are then sorted by their whole keys.
#include "platform/keyorder.h"
#include "platform/parallel.h"
#include <algorithm>
#include <stdexcept>

namespace kanokpad {

namespace {

// f(k) for k below count: on threads when there is more than one.
void slicewise(std::size_t count, const std::function<void(std::size_t)>& f) {
    if (count > 1)
        inparallel(count, f);
    else if (count == 1)
        f(0); // a short list is done here: a key need not expect threads for it
}

} // namespace

keyset::keyset(std::uint32_t count, const std::function<std::string_view(std::uint32_t)>& line,
               const TSortKey& key)
    : count(count), slices((count + kSlice - 1) / kSlice) {
    slicewise(slices.size(), [&](std::size_t k) {
        arena& a = slices[k];
        const auto from = std::uint32_t(k * kSlice), to = std::min(count, from + kSlice);
        a.ends.reserve(to - from);
        for (std::uint32_t i = from; i < to; ++i) {
            a.bytes += key(line(i));
            if (a.bytes.size() > UINT32_MAX) throw std::length_error("sort keys too long");
            a.ends.push_back(std::uint32_t(a.bytes.size()));
        }
        a.bytes.shrink_to_fit();
    });
    skip = commonprefix();
}

// Keys that all begin alike (a script's lead byte) would otherwise waste the four bytes.
std::size_t keyset::commonprefix() const {
    if (count == 0) return 0;
    const std::string_view first = (*this)[0];
    std::size_t n = first.size();
    for (std::uint32_t i = 1; i < count && n > 0; ++i) {
        const std::string_view k = (*this)[i].substr(0, n);
        n = std::size_t(std::mismatch(k.begin(), k.end(), first.begin()).first - k.begin());
    }
    return n;
}

// Four bytes of key i after the bytes that every key begins with, as a number of the same
// order; a short key is taken as padded with zeros, so equal numbers need a second look.
std::uint32_t keyset::head(std::uint32_t i) const {
    const std::string_view k = (*this)[i];
    std::uint32_t h = 0;
    for (std::size_t b = skip; b < skip + 4; ++b)
        h = h << 8 | (b < k.size() ? static_cast<unsigned char>(k[b]) : 0u);
    return h;
}

std::vector<std::uint32_t> keyset::order(bool release) {
    std::vector<std::uint64_t> words(count);
    for (std::uint32_t i = 0; i < count; ++i) words[i] = std::uint64_t(head(i)) << 32 | i;
    std::sort(words.begin(), words.end());

    // Runs of the same four bytes, by their whole keys; equal keys keep the order of their
    // lines. The slices sorted on threads begin where a run does.
    const std::size_t n = words.size();
    auto index = [](std::uint64_t w) { return std::uint32_t(w); };
    auto samehead = [&](std::size_t j) { return words[j] >> 32 == words[j - 1] >> 32; };
    auto runstart = [&](std::size_t j) {
        while (j > 0 && j < n && samehead(j)) ++j;
        return std::min(j, n);
    };
    auto bykey = [this, &index](std::uint64_t a, std::uint64_t b) {
        const int c = (*this)[index(a)].compare((*this)[index(b)]);
        return c < 0 || (c == 0 && index(a) < index(b));
    };
    slicewise((n + kSlice - 1) / kSlice, [&](std::size_t slice) {
        const std::size_t to = runstart((slice + 1) * kSlice);
        for (std::size_t j = runstart(slice * kSlice), e; j < to; j = e) {
            for (e = j + 1; e < n && samehead(e);) ++e;
            if (e - j > 1)
                std::sort(words.begin() + std::ptrdiff_t(j), words.begin() + std::ptrdiff_t(e),
                          bykey);
        }
    });

    // All but the first of equal keys go; they are marked while the keys are still there.
    constexpr std::uint64_t repeat = ~std::uint64_t(0);
    std::size_t repeats = 0;
    for (std::size_t j = n; j-- > 1;)
        if (samehead(j) && (*this)[index(words[j])] == (*this)[index(words[j - 1])]) {
            words[j] = repeat;
            ++repeats;
        }
    if (release) std::vector<arena>().swap(slices);
    std::vector<std::uint32_t> kept;
    kept.reserve(n - repeats);
    for (std::uint64_t w : words)
        if (w != repeat) kept.push_back(index(w));
    return kept;
}

std::vector<std::uint32_t> keyorder(std::uint32_t count,
                                    const std::function<std::string_view(std::uint32_t)>& line,
                                    const TSortKey& key) {
    return keyset(count, line, key).order(true);
}

} // namespace kanokpad
