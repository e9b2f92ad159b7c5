// Chromium's submission of a form, for the form submission oracle test: the page at the address is
// loaded into a view, the script fills its fields and clicks its submit button, and the probe ends
// once the answer of the submission has loaded. The peer records what Chromium sent.
//
// Usage: corvalune_chromium_form_probe <address> <script>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Generous for a loaded machine; a page loads in milliseconds.
constexpr int PageLimitMs = 30000;

// Waits for the view's next load; false when it failed or took too long.
bool NextLoad(QWebEngineView& aView, const std::function<void()>& aStart) {
    QEventLoop loop;
    bool loaded = false;
    const auto connection =
        QObject::connect(aView.page(), &QWebEnginePage::loadFinished, &loop, [&](bool aOk) {
            loaded = aOk;
            loop.quit();
        });
    QTimer::singleShot(PageLimitMs, &loop, &QEventLoop::quit);
    aStart();
    loop.exec();
    QObject::disconnect(connection);
    return loaded;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 1;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    const QUrl address(QString::fromLocal8Bit(argv[1]));
    if (!NextLoad(view, [&] { view.load(address); }))
        return 3;
    const QString script = QString::fromLocal8Bit(argv[2]);
    if (!NextLoad(view, [&] { view.page()->runJavaScript(script); }))
        return 4;
    return 0;
}
