// What the program keeps in the registry between runs: the recent files, newest first, without
// repeats (in any letter case) and at most ten; the window's placement as it was written.
#include "platform/win32/registry.h"
#include <gtest/gtest.h>

namespace kanokpad::win32 {
namespace {

class WindowsRegistry : public ::testing::Test {
  protected:
    void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }
    void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, key.c_str()); }
    const std::wstring key = std::wstring(programkey) + L"\\Test";
};

using names = std::vector<std::string>;

TEST_F(WindowsRegistry, RecentFilesAreNewestFirstOnceEachAndTen) {
    const registryrecentfiles recent(key + L"\\Recent");
    EXPECT_EQ(recent.list(), names{});
    recent.add("C:\\a.txt");
    recent.add("C:\\\xE0\xB8\x81.txt"); // a Thai name, as UTF-8
    recent.add("c:\\A.TXT");
    EXPECT_EQ(recent.list(), (names{"c:\\A.TXT", "C:\\\xE0\xB8\x81.txt"}));
    for (int i = 0; i < 12; ++i) recent.add("C:\\" + std::to_string(i));
    const names all = recent.list();
    ASSERT_EQ(all.size(), TRecentFiles::keep);
    EXPECT_EQ(all.front(), "C:\\11");
    EXPECT_EQ(all.back(), "C:\\2");
}

TEST_F(WindowsRegistry, PlacementComesBackAsWritten) {
    EXPECT_FALSE(readplacement(key));
    WINDOWPLACEMENT place{};
    place.length = sizeof place;
    place.showCmd = SW_SHOWMAXIMIZED;
    place.rcNormalPosition = {10, 20, 484, 316};
    writeplacement(key, place);
    const std::optional<WINDOWPLACEMENT> back = readplacement(key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(EqualRect(&back->rcNormalPosition, &place.rcNormalPosition));
}

} // namespace
} // namespace kanokpad::win32
