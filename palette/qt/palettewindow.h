// The mouse palette's windows on Qt: a top-level tool window whose client area is a view that
// shows the palette's bitmap and takes the mouse; the window takes the keys.
#pragma once
#include "palette/palettewindow.h"
#include "platform/qt/fonts.h"
#include <QWidget>

namespace kanokpad {

// The client area, and what assistive technology knows as the palette's row of buttons.
class paletteview : public QWidget {
    Q_OBJECT
  public:
    paletteview(QWidget* parent, const paletteevents& events);
    const paletteevents& events;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

class qtpalettewindow : public QWidget, public palettewindow {
    Q_OBJECT
  public:
    qtpalettewindow(palettestyle style, const std::string& name, const std::string& title,
                    paletteevents events);

    paletteview* view() const { return client; }

    // ---- palettewindow ----
    void Show() override;
    void Hide() override { hide(); }
    void Close() override { close(); }
    bool Visible() const override { return isVisible(); }
    bool Active() const override { return isActiveWindow(); }
    void Activate() override { activateWindow(); }
    void SetClientSize(int width, int height) override;
    TRect Frame() const override;
    void Move(TPoint topleft) override { move(topleft.x, topleft.y); }
    void Repaint() override { client->update(); }
    TColor Color(palettecolor which) const override;
    TFontRenderer& Fonts() override { return fonts; }

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool) override { return false; } // Tab is a key here

  private:
    paletteevents handlers;
    paletteview* client;
    qtfontrenderer fonts;
};

// The Qt window of a palette window made on Qt.
inline qtpalettewindow& qtpalette(palettewindow& w) {
    return static_cast<qtpalettewindow&>(w);
}

} // namespace kanokpad
