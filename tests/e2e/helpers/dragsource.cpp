// A window that another program's text or file is dragged from, for the end-to-end tests:
//   dragsource text TEXT | dragsource file PATH
// A press of the left button in it starts the drag; "accepted" goes to stderr each time a
// window under the pointer takes the drop, and how the drag ended to stdout.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <cstdio>

namespace {
class source : public QWidget {
  public:
    explicit source(QMimeData* (*make)(const QString&), QString what) : make(make), what(what) {
        setWindowTitle(QStringLiteral("drag source"));
        resize(160, 120);
        move(0, 0);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        auto* drag = new QDrag(this);
        drag->setMimeData(make(what));
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            if (action == Qt::IgnoreAction) return;
            std::fprintf(stderr, "accepted\n");
            std::fflush(stderr);
        });
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction);
        std::printf("%s\n", done == Qt::CopyAction   ? "copied"
                            : done == Qt::MoveAction ? "moved"
                                                     : "refused");
        std::fflush(stdout);
    }

  private:
    QMimeData* (*make)(const QString&);
    QString what;
};

QMimeData* text(const QString& what) {
    auto* data = new QMimeData;
    data->setText(what);
    return data;
}

QMimeData* file(const QString& what) {
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(what)});
    return data;
}
} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) return 2;
    const QString kind = QString::fromLocal8Bit(argv[1]);
    source window(kind == QLatin1String("file") ? file : text, QString::fromLocal8Bit(argv[2]));
    window.show();
    return app.exec();
}
