// A document source for the background load that tests hold back: the first lines at once,
// the rest only when the test lets them through, or a read that fails there.
#pragma once
#include "text/backgroundload.h"
#include "text/fileerror.h"
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>

namespace kanokpad::testing {

// Hands over `first` at once and the rest only once opened: by the test, or by the engine's
// first wait, which shows its progress in the caption.
class gatedsource {
  public:
    gatedsource(std::string first, std::string rest, bool fails = false)
        : first(std::move(first)), rest(std::move(rest)), fails(fails) {}
    void open() {
        std::lock_guard<std::mutex> hold(lock);
        opened = true;
        changed.notify_all();
    }
    backgroundload::source source() {
        return [this](const std::function<bool(std::string_view)>& take) {
            if (!take(first)) return;
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [this] { return opened; });
            if (fails) throw EFileError("read", "big.txt", EIO);
            take(rest);
        };
    }

  private:
    const std::string first, rest;
    const bool fails;
    std::mutex lock;
    std::condition_variable changed;
    bool opened = false;
};

inline std::string numbered(int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += "line " + std::to_string(i) + "\r\n";
    return s;
}

} // namespace kanokpad::testing
