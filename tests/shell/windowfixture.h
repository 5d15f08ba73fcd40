// The main window as the program shows it, with the keyboard on its text surface, its dialogs
// answered from a script that each test queues and uses up, and a folder of the test's own
// for its files and for what the program remembers between runs.
#pragma once
#include "app/Deviroru.h"
#include "app/qt/qtmainwindow.h"
#include "platform/qt/surface.h"
#include "tests/engine/lines.h"
#include "tests/shell/scripteddialogs.h"
#include <QByteArray>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace kanokpad {

// The main window with its beeps counted and a say in what happens while a long command lets
// messages through.
class scriptedwindow : public Divizevav {
  public:
    void Beep() override { ++beeps; }
    void ProcessMessages() override {
        Divizevav::ProcessMessages();
        if (onmessages) onmessages();
    }
    int beeps = 0;
    std::function<void()> onmessages;
};

// Points an environment variable elsewhere for as long as it lives.
class envsetting {
  public:
    envsetting(const char* name, const QString& value)
        : name(name), had(qEnvironmentVariableIsSet(name)), old(qgetenv(name)) {
        qputenv(name, value.toLocal8Bit());
    }
    ~envsetting() { had ? void(qputenv(name, old)) : void(qunsetenv(name)); }
    envsetting(const envsetting&) = delete;
    envsetting& operator=(const envsetting&) = delete;

  private:
    const char* name;
    bool had;
    QByteArray old;
};

class windowtest : public ::testing::Test {
  protected:
    windowtest() {
        window.dialogs = &dialogs;
        shell().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&shell()));
        textsurface()->setFocus();
    }
    ~windowtest() override { EXPECT_TRUE(dialogs.scriptused()) << "answers left unused"; }

    std::string path(const std::string& name) const {
        return dir.path().toStdString() + "/" + name;
    }
    lines_t lines() const { return linesof(window.memo->lines); }
    qtmainwindow& shell() { return qtwindow(window); }
    surface* textsurface() { return shell().textsurface(); }

    QTemporaryDir dir;

  private:
    // Read while the window is made, so they come before it.
    envsetting config{"XDG_CONFIG_HOME", dir.filePath("config")};
    envsetting data{"XDG_DATA_HOME", dir.filePath("data")};
    envsetting state{"XDG_STATE_HOME", dir.filePath("state")};

  protected:
    scripteddialogs dialogs;
    scriptedwindow window;
};

} // namespace kanokpad
