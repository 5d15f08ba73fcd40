// The Find window of the program works on the main window's document.
#include "app/Deviroru.h"
#include "app/Ufind.h"

namespace kanokpad {

namespace {
class maintarget : public findtarget {
  public:
    explicit maintarget(Divizevav& zaderuze) : zaderuze(zaderuze) {}
    tm& memo() override { return *zaderuze.memo; }
    const wordbreaker& wordsplitter() override { return zaderuze.wordsplitter(); }
    void Keyboardclick() override { zaderuze.Keyboardclick(); }
    TWindow& mainwindow() override { return zaderuze; }

  private:
    Divizevav& zaderuze;
};
} // namespace

Tffind::Tffind(Divizevav& zaderuze) : Tffind(std::make_unique<maintarget>(zaderuze)) {}

} // namespace kanokpad
