#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalune"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Corvalune"));
    window.resize(1024, 720);
    window.show();
    return QApplication::exec();
}
