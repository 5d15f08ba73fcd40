// The program's resources as Windows reads them from the module: the icon in its sizes, the
// version, and the manifest's resolution awareness and common controls.
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <windows.h>

namespace {

TEST(WindowsResources, TheIconHasEverySizeTheShellAsksFor) {
    for (int size : {16, 24, 32, 48, 256}) {
        // A null module name means the running executable, so these tests read the resources
        // linked into the test program itself.
        HICON icon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        EXPECT_EQ(bitmap.bmWidth, size);
        // GetIconInfo hands out new bitmaps that the caller must delete, and the icon was loaded
        // without LR_SHARED, so it needs destroying too.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(WindowsResources, TheVersionIsTheProjects) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    // The size is 0 when the module has no version resource, which leaves the buffer empty and
    // stops the test at the next line.
    std::string data(GetFileVersionInfoSizeW(path, nullptr), '\0');
    ASSERT_FALSE(data.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, DWORD(data.size()), data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT n = 0;
    // VerQueryValueW returns pointers into data instead of copies, so the buffer must outlive both
    // fixed and text.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &n));
    // The high word is the major number and the low word the minor: 0x0001 and 0x0003.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010003u); // 1.3
    wchar_t* text = nullptr;
    // The block is named by language and code page in hex: 0409 is US English, 04B0 is 1200,
    // Unicode.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\ProductVersion",
                               reinterpret_cast<void**>(&text), &n));
    EXPECT_STREQ(text, L"1.3");
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\StringFileInfo\\040904B0\\ProductName",
                               reinterpret_cast<void**>(&text), &n));
    EXPECT_STREQ(text, L"KANOKPAD");
}

TEST(WindowsResources, TheManifestMakesTheProgramAwareOfEachScreensResolution) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_TRUE(found);
    // The resource has no terminating zero, so its length comes from SizeofResource. The memory
    // belongs to the loaded module and is not freed.
    const std::string_view manifest(
        static_cast<const char*>(LockResource(LoadResource(nullptr, found))),
        SizeofResource(nullptr, found));
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor<"), std::string_view::npos);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string_view::npos);
    EXPECT_NE(manifest.find("version=\"1.3.0.0\""), std::string_view::npos);
    // Asks the running thread, to show that the setting took effect and is not just text in the
    // manifest.
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()),
              DPI_AWARENESS_PER_MONITOR_AWARE);
}

} // namespace
