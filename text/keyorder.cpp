// Sorting by keys in little memory: the lines are sorted as 64-bit words, four bytes of their
// keys above their index, so that most comparisons touch no key; lines whose four bytes are the
// same are then sorted by their whole keys.
#include "text/keyorder.h"
#include "text/parallel.h"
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
        a.lengths.reserve(to - from);
        for (std::uint32_t i = from; i < to; ++i) a.add(key(line(i)));
        a.bytes.shrink_to_fit();
        a.longs.shrink_to_fit();
    });
    skip = commonprefix();
}

void keyset::arena::add(std::string_view key) {
    if (lengths.size() % kGroup == 0)
        groups.push_back({std::uint32_t(bytes.size()), std::uint32_t(longs.size())});
    if (bytes.size() + key.size() > UINT32_MAX) throw std::length_error("sort keys too long");
    bytes += key;
    lengths.push_back(std::uint8_t(std::min<std::size_t>(key.size(), 255)));
    if (key.size() >= 255) longs.push_back(std::uint32_t(key.size()));
}

std::string_view keyset::operator[](std::uint32_t i) const {
    const arena& a = slices[i / kSlice];
    const std::uint32_t j = i % kSlice, first = j / kGroup * kGroup;
    const group& g = a.groups[j / kGroup];
    std::uint32_t start = g.start, longs = g.longs;
    auto length = [&](std::uint32_t k) {
        return a.lengths[k] < 255 ? a.lengths[k] : a.longs[longs++];
    };
    for (std::uint32_t k = first; k < j; ++k) start += length(k);
    return {a.bytes.data() + start, length(j)};
}

// Keys that all begin alike (a script's lead byte) would otherwise waste the four bytes.
std::size_t keyset::commonprefix() const {
    if (count == 0) return 0;
    const std::string_view first = (*this)[0];
    std::size_t n = first.size();
    each([&](std::uint32_t, std::string_view key) {
        const std::string_view k = key.substr(0, n);
        n = std::size_t(std::mismatch(k.begin(), k.end(), first.begin()).first - k.begin());
    });
    return n;
}

// f(i, key i) for every key in turn, without looking each one up.
template <class F> void keyset::each(F f) const {
    std::uint32_t i = 0;
    for (const arena& a : slices) {
        std::uint32_t start = 0, longs = 0;
        for (std::uint8_t len : a.lengths) {
            const std::uint32_t n = len < 255 ? len : a.longs[longs++];
            f(i++, std::string_view(a.bytes.data() + start, n));
            start += n;
        }
    }
}

// Four bytes of a key after the bytes that every key begins with, as a number of the same
// order; a short key is taken as padded with zeros, so equal numbers need a second look.
std::uint32_t keyset::head(std::string_view k) const {
    std::uint32_t h = 0;
    for (std::size_t b = skip; b < skip + 4; ++b)
        h = h << 8 | (b < k.size() ? static_cast<unsigned char>(k[b]) : 0u);
    return h;
}

std::vector<std::uint32_t> keyset::order(bool release) {
    std::vector<std::uint64_t> words(count);
    each([&](std::uint32_t i, std::string_view k) { words[i] = std::uint64_t(head(k)) << 32 | i; });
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
