// The text surface: a backing store that the engine draws on, blitted in the paint event,
// the window's own two scroll bars, the font and the mouse cursor: the engine's TSurface. On a
// screen with a device pixel ratio above 1, each pixel of the backing store covers a whole number
// of device pixels in each direction, so the one-bit glyphs stay sharp.
#pragma once
#include "platform/graphics.h"
#include "platform/services.h"
#include <QAbstractScrollArea>
#include <QRegion>
#include <QVariant>
#include <functional>

class QImage;
class QPainter;
class QScrollBar;

namespace kanokpad {

class surface : public QAbstractScrollArea, public TSurface {
    Q_OBJECT
  public:
    explicit surface(QWidget* parent = nullptr);

    TBitmap backing;
    TControlScrollBar horz, vert;
    TFont font;
    TFontRenderer* fonts = nullptr;

    // The window's handlers; the paint handler draws the area that needs it, whose
    // bounding rectangle is the canvas clip rectangle meanwhile.
    std::function<void()> onpaint;
    std::function<void()> onresize;
    // Keys and the mouse on the text surface, handed on as they come.
    std::function<void(QKeyEvent*)> onkeypress;
    std::function<void(QKeyEvent*)> onkeyrelease;
    // Positions are the viewport's, the client area's. While a button is held the surface
    // keeps the mouse, so they can lie outside it.
    std::function<void(QMouseEvent*)> onmousedown;
    std::function<void(QMouseEvent*)> onmousemove;
    std::function<void(QMouseEvent*)> onmouseup;
    // Input methods: their events, and the answers to their queries (an invalid value leaves
    // the query to the widget's default).
    std::function<void(QInputMethodEvent*)> oninputmethod;
    std::function<QVariant(Qt::InputMethodQuery)> oninputquery;

    // ---- TSurface; the client area is in the backing store's pixels, which the engine
    // works in ----
    TCanvas& Canvas() override { return backing.Canvas(); }
    TFont& Font() override { return font; }
    int ClientWidth() const override { return backing.Width(); }
    int ClientHeight() const override { return backing.Height(); }
    TControlScrollBar& HorzScrollBar() override { return horz; }
    TControlScrollBar& VertScrollBar() override { return vert; }
    // The whole client area is repainted through onpaint, later.
    void Invalidate() override;
    void SetCursor(TCursor c) override;

    // Device pixels per backing pixel: the device pixel ratio rounded, at least 1.
    int pixelscale() const { return scale; }
    // Between the widget's coordinates and the backing store's pixels.
    QPoint clientpoint(QPointF widgetpoint) const;
    QRect widgetrect(const QRect& client) const;
    // Takes input-method text, and asks the input method to query again after the caret or
    // the caret line changed, so its window follows the caret.
    void enableinputmethod();
    void inputchanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool) override { return false; }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The viewport's mouse events arrive here through viewportEvent.
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double-click comes as its own event; it is a press all the same.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  private:
    // Sizes the backing store for the viewport and the screen it is on.
    void layout();
    QRect clientrect(const QRect& widget) const;
    QRect backingrect() const { return QRect(0, 0, backing.Width(), backing.Height()); }
    void blit(QPainter& painter, const QImage& image, const QRect& client) const;
    void bind(TControlScrollBar& bar, QScrollBar* qbar, bool vertical);
    void scrolled(int delta, bool vertical);
    void followbar(TControlScrollBar& bar, QScrollBar* qbar);
    // In backing pixels.
    QRegion needpaint;
    int scale = 1;
    // The device pixel ratio the backing store was sized for.
    qreal ratio = 1;
    bool painting = false;
    bool syncing = false;
};

} // namespace kanokpad
