// Dialogs and message boxes that answer from a script the test queues, and record what they
// showed. A dialog that comes without a fitting answer queued fails the test.
#pragma once
#include "platform/services.h"
#include <deque>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace kanokpad {

inline void PrintTo(TAnswer a, std::ostream* os) {
    *os << (a == TAnswer::Yes ? "Yes" : a == TAnswer::No ? "No" : "None");
}

class scripteddialogs : public TDialogs {
  public:
    // The next question's answer.
    scripteddialogs& answer(TAnswer a) {
        script.push_back(a);
        return *this;
    }
    // The next file dialog accepts this name, as typed: a save dialog adds its default
    // extension as the toolkit's does.
    scripteddialogs& choose(std::string name) {
        script.push_back(std::optional<std::string>(std::move(name)));
        return *this;
    }
    scripteddialogs& cancel() {
        script.push_back(std::optional<std::string>());
        return *this;
    }
    // Yes to a save question, then the Save As dialog that follows given this name, or
    // cancelled without one.
    scripteddialogs& yesthensave(std::optional<std::string> name) {
        answer(TAnswer::Yes);
        script.push_back(std::move(name));
        return *this;
    }

    // One line per dialog shown: "confirm TEXT", "open TITLE", "save TITLE", "message TEXT",
    // "error TEXT".
    std::vector<std::string> shown;
    // The settings of the last file dialog.
    TFileDialog lastfile;
    bool scriptused() const { return script.empty(); }

    std::optional<std::string> OpenFile(const TFileDialog& dialog) override {
        return file("open", dialog);
    }
    std::optional<std::string> SaveFile(const TFileDialog& dialog) override {
        std::optional<std::string> name = file("save", dialog);
        if (name && !dialog.DefaultExt.empty() && !hasdot(*name)) *name += "." + dialog.DefaultExt;
        return name;
    }
    TAnswer Confirm(const std::string& text) override {
        shown.push_back("confirm " + text);
        if (script.empty() || !std::holds_alternative<TAnswer>(script.front())) {
            ADD_FAILURE() << "no answer queued for: " << text;
            return TAnswer::No;
        }
        TAnswer a = std::get<TAnswer>(script.front());
        script.pop_front();
        return a;
    }
    void ShowMessage(const std::string& text) override { shown.push_back("message " + text); }
    void ShowError(const std::string& text) override { shown.push_back("error " + text); }

  private:
    using filechoice = std::optional<std::string>;
    filechoice file(const char* kind, const TFileDialog& dialog) {
        shown.push_back(std::string(kind) + " " + dialog.Title);
        lastfile = dialog;
        if (script.empty() || !std::holds_alternative<filechoice>(script.front())) {
            ADD_FAILURE() << "no file queued for the dialog " << dialog.Title;
            return std::nullopt;
        }
        filechoice name = std::get<filechoice>(script.front());
        script.pop_front();
        return name;
    }
    static bool hasdot(const std::string& path) {
        std::size_t slash = path.rfind('/');
        return path.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
    }
    std::deque<std::variant<TAnswer, filechoice>> script;
};

} // namespace kanokpad
