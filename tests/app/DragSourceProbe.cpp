// Another program's window that a file is dragged from: a magenta square titled "Drag source" at
// the place given; a press in it starts a drag of the file given, as a file address, and the drop's
// outcome is printed ("dropped 1" for a copy, "dropped 0" for none) before the program ends. With
// "stay" it runs on after the drop until it is ended, still offering the file: a target may read
// the dragged data only once the drop has come.
// Usage: corvalune_drag_source_probe FILE X Y [stay]

#include <cstdio>

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class TDragSource : public QWidget {
public:
    TDragSource(QString aFile, bool aStay) : FFile(std::move(aFile)), FStay(aStay) {
        setWindowTitle(QStringLiteral("Drag source"));
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(0xFF, 0x00, 0xFF));
        setPalette(colours);
    }

protected:
    void mousePressEvent(QMouseEvent* aEvent) override {
        if (aEvent->button() != Qt::LeftButton)
            return;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(FFile)});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        std::printf("dragging\n");
        std::fflush(stdout);
        const Qt::DropAction done = drag->exec(Qt::CopyAction);
        std::printf("dropped %d\n", done == Qt::CopyAction ? 1 : 0);
        std::fflush(stdout);
        if (!FStay)
            QApplication::quit();
    }

private:
    QString FFile;
    bool FStay;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 4)
        return 2;
    TDragSource source(QString::fromLocal8Bit(argv[1]), argc > 4 && qstrcmp(argv[4], "stay") == 0);
    source.setGeometry(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt(), 100, 100);
    source.show();
    std::printf("shown\n");
    std::fflush(stdout);
    return QApplication::exec();
}
