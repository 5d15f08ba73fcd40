// Menu entries as the commands set them: a new caption keeps the shortcut shown beside it,
// and a caption's bytes read as a file name's do.
#include "platform/qt/menuitem.h"
#include <gtest/gtest.h>

namespace kanokpad {
namespace {

TEST(menuitem, ANewCaptionKeepsTheShortcutBesideIt) {
    struct row {
        const char* text;
        std::string caption;
        QString shown;
    };
    const row rows[] = {
        {"&Wordlist", "&W..Stop", "&W..Stop"},
        {"&Save\tCtrl+S", "Sa&ve", "Sa&ve\tCtrl+S"},
        {"0", "\xA1\xD2 lines", QString::fromUtf8("กา lines")},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        qtmenuitem item(QString::fromUtf8(r.text), nullptr);
        item.SetCaption(r.caption);
        EXPECT_EQ(item.text(), r.shown);
    }
}

} // namespace
} // namespace kanokpad
