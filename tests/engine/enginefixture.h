// An engine set up the way the main window sets it up, on a test window.
#pragma once
#include "engine/thaimemo.h"
#include "testwindow.h"
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace kanokpad::testing {

class enginetest : public ::testing::Test {
  protected:
    explicit enginetest(int width = 474, int height = 250) : window(width, height) {
        memo.setup(window);
    }
    // Replaces the document, as a load would, leaving it unmodified.
    void setlines(std::initializer_list<std::string> text) {
        memo.lines.BeginUpdate();
        memo.lines.Clear();
        for (const auto& s : text) memo.lines.Add(s);
        memo.lines.EndUpdate();
        memo.modified = false;
        memo.history.clear();
    }

    testwindow window;
    tm memo;
};

} // namespace kanokpad::testing
