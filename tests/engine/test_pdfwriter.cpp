// PDF files of page pictures: read back by a real PDF reader (poppler's pdftoppm) at one
// device pixel a picture pixel, every page must be its picture exactly.
#include "platform/pdfwriter.h"
#include "tempfiles.h"
#include "text/fileerror.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace kanokpad {
namespace {

namespace fs = std::filesystem;
using testing::readfile;
using testing::tempdir;

constexpr double pagew = 300, pageh = 200; // points; drawn at one point a pixel
constexpr int atx = 10, aty = 20;

// The page as pdftoppm renders it at 72 dpi without smoothing: true where it is dark.
std::vector<bool> rendered(const fs::path& pdf, int page) {
    const fs::path out = pdf.parent_path() / "page";
    fs::remove(out.string() + ".pgm");
    const std::string command = "pdftoppm -r 72 -gray -aa no -aaVector no -f " +
                                std::to_string(page) + " -l " + std::to_string(page) +
                                " -singlefile '" + pdf.string() + "' '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    const std::string pgm = readfile(out.string() + ".pgm");
    // "P5\nW H\n255\n" and then a byte a pixel.
    int w = 0, h = 0, max = 0, header = 0;
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &w, &h, &max, &header) != 3) return {};
    std::vector<bool> dark;
    for (std::size_t i = std::size_t(header) + 1; i < pgm.size(); ++i)
        dark.push_back(static_cast<unsigned char>(pgm[i]) < 128);
    return dark;
}

// The picture's dark pixels where it was drawn, on a page of pagew × pageh pixels.
std::vector<bool> expected(const TBitmap& picture) {
    std::vector<bool> dark(std::size_t(pagew * pageh), false);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (isdark(picture.pixel(x, y)) && x + atx < pagew && y + aty < pageh)
                dark[std::size_t((y + aty) * pagew + x + atx)] = true;
    return dark;
}

// A picture of text: cells of 12 × 20 from (7, 5), each one of `kinds` random patterns (or
// blank), and some ink outside the cells, on its edges and in grey.
TBitmap textpicture(int kinds, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::vector<bool>> patterns(std::size_t(kinds), std::vector<bool>(12 * 20));
    for (auto& p : patterns)
        for (std::size_t i = 0; i < p.size(); ++i) p[i] = random() % 5 == 0;
    TBitmap picture(250, 170);
    for (int top = 5; top + 20 <= 170; top += 20)
        for (int left = 7; left + 12 <= 250; left += 12) {
            if (random() % 4 == 0) continue;
            const auto& p = patterns[random() % patterns.size()];
            for (int i = 0; i < 12 * 20; ++i)
                if (p[std::size_t(i)]) picture.setpixel(left + i % 12, top + i / 12, clBlack);
        }
    for (int x = 0; x < 250; x += 3) picture.setpixel(x, 0, clBlack);   // above the cells
    for (int y = 0; y < 170; y += 2) picture.setpixel(249, y, clBlack); // in the right edge
    picture.setpixel(3, 169, rgb(100, 100, 100));                       // dark grey: ink
    picture.setpixel(5, 169, rgb(200, 200, 200));                       // light grey: none
    return picture;
}

// Under Wine, say, the PDF reader cannot be run.
bool havepoppler() {
    return std::system("pdftoppm -v") == 0;
}

TEST(pdfwriter, EveryPageIsItsPictureExactly) {
    if (!havepoppler()) GTEST_SKIP() << "pdftoppm cannot be run here";
    tempdir dir;
    const fs::path pdf = dir.path / "out.pdf";
    // Many kinds of cell, to need several fonts; then noise of 61 × 47 in the default tiles.
    const TBitmap text = textpicture(700, 1), again = textpicture(700, 2);
    TBitmap noise(61, 47);
    std::mt19937 random(3);
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 61; ++x)
            if (random() % 2) noise.setpixel(x, y, clBlack);
    {
        pdfwriter writer(pdf.string(), pagew, pageh);
        writer.setgrid(7, 5, 12, 20);
        writer.draw(text, atx, aty, 1, 1);
        writer.newpage();
        writer.draw(again, atx, aty, 1, 1);
        writer.newpage(); // and a blank page 3
        pdfwriter plain(fs::path(dir.path / "noise.pdf").string(), pagew, pageh);
        plain.draw(noise, atx, aty, 1, 1);
        plain.finish();
        writer.finish();
    }
    EXPECT_EQ(rendered(pdf, 1), expected(text));
    EXPECT_EQ(rendered(pdf, 2), expected(again));
    EXPECT_EQ(rendered(pdf, 3), expected(TBitmap(1, 1)));
    EXPECT_TRUE(rendered(pdf, 4).empty()); // there are three pages
    EXPECT_EQ(rendered(dir.path / "noise.pdf", 1), expected(noise));
}

// A program's output, or "" when it fails.
std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        if (pclose(pipe) != 0) out.clear();
    }
    return out;
}

// Text cells of 12 × 20 from (7, 5), their TIS-620 text given to the writer. The pattern of
// a cell depends on its first byte only, so cells that read differently can look the same.
TEST(pdfwriter, TheTextReadsBackAndThePageStaysItsPicture) {
    if (!havepoppler()) GTEST_SKIP() << "pdftoppm cannot be run here";
    tempdir dir;
    const fs::path pdf = dir.path / "text.pdf";
    const std::vector<std::vector<std::string>> rows = {
        {"\xA1\xD4\xE8", "\xA7", " ", "\xE4", "\xC1\xE9"}, // a base with its marks in a cell
        {"a", "b", "\xA1", " ", " ",
         "1"}, // a, b and the ko kai look alike; pdftotext reads two spaces as one
    };
    TBitmap picture(250, 170);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const int left = 7 + int(c) * 12, top = 5 + int(r) * 20;
            const unsigned char first = static_cast<unsigned char>(rows[r][c][0]);
            const unsigned look = first == 'a' || first == 'b' ? 0xA1 : first;
            for (int i = 0; first != ' ' && i < 12 * 20; ++i)
                if ((i * 7 + look) % 5 == 0) picture.setpixel(left + i % 12, top + i / 12, clBlack);
        }
    {
        pdfwriter writer(pdf.string(), pagew, pageh);
        writer.setgrid(7, 5, 12, 20);
        writer.settitle(u"\u0E44\u0E17\u0E22.txt");
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                writer.celltext(7 + int(c) * 12, 5 + int(r) * 20, rows[r][c]);
        writer.draw(picture, atx, aty, 1, 1);
        writer.finish();
    }
    EXPECT_EQ(rendered(pdf, 1), expected(picture));
    EXPECT_EQ(output("pdftotext -enc UTF-8 '" + pdf.string() + "' -"),
              "\u0E01\u0E34\u0E48\u0E07 \u0E44\u0E21\u0E49\nab\u0E01 1\n\n\f");
    EXPECT_NE(output("pdfinfo -enc UTF-8 '" + pdf.string() + "'")
                  .find("Title:           \u0E44\u0E17\u0E22.txt\n"),
              std::string::npos);
}

TEST(pdfwriter, CellsSeenBeforeCostLittle) {
    tempdir dir;
    const TBitmap page = textpicture(60, 4);
    auto size = [&](int pages) {
        const fs::path pdf = dir.path / (std::to_string(pages) + ".pdf");
        pdfwriter writer(pdf.string(), pagew, pageh);
        writer.setgrid(7, 5, 12, 20);
        for (int i = 0; i < pages; ++i) {
            if (i > 0) writer.newpage();
            writer.draw(page, atx, aty, 1, 1);
        }
        writer.finish();
        return double(fs::file_size(pdf));
    };
    // A page of 200 cells of known kinds: a fraction of its 5.3 KB of pixels.
    EXPECT_LT((size(21) - size(1)) / 20, 1024);
}

TEST(pdfwriter, AnUnfinishedFileLeavesTheOldOneAndNoTrace) {
    tempdir dir;
    const fs::path pdf = dir.path / "out.pdf";
    testing::writefile(pdf, "old");
    {
        pdfwriter writer(pdf.string(), pagew, pageh);
        writer.draw(textpicture(5, 5), atx, aty, 1, 1);
    }
    EXPECT_EQ(readfile(pdf), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
    EXPECT_THROW(pdfwriter((dir.path / "missing" / "out.pdf").string(), pagew, pageh), EFileError);
}

} // namespace
} // namespace kanokpad
