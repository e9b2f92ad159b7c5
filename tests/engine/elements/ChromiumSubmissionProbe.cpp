// Chromium's submissions of the pages named on the command line, for the submission comparison:
// each page is loaded into an 800 x 600 view, its first form (method GET) is submitted and the
// query of the address the submission asks for printed, one page after the other:
//   page <file>
//   <query>
//
// Usage: corvalune_chromium_submission_probe <page file>...

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Generous for a loaded machine; a page loads in milliseconds.
constexpr int PageLimitMs = 30000;

// A page that keeps the address its form submission asks for instead of going there.
class TSubmissionPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    QString Query;
    bool Submitted = false;

protected:
    bool acceptNavigationRequest(const QUrl& aUrl, NavigationType aType, bool aIsMainFrame) override {
        if (aType != NavigationTypeFormSubmitted)
            return QWebEnginePage::acceptNavigationRequest(aUrl, aType, aIsMainFrame);
        Query = aUrl.query(QUrl::FullyEncoded);
        Submitted = true;
        return false;
    }
};

} // namespace

// Runs the events until aDone answers true or the limit passed; answers aDone.
bool WaitFor(const std::function<bool()>& aDone) {
    QElapsedTimer timer;
    timer.start();
    while (!aDone() && timer.elapsed() < PageLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    return aDone();
}

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.resize(800, 600);
    view.show();
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        // A page of its own for each form: a refused submission leaves nothing behind for the next.
        auto* page = new TSubmissionPage(&view);
        view.setPage(page);
        bool loaded = false;
        QObject::connect(page, &QWebEnginePage::loadFinished, page,
                         [&loaded](bool aOk) { loaded = loaded || aOk; });
        view.setHtml(QString::fromUtf8(file.readAll()), QUrl(QStringLiteral("http://example.org/")));
        if (!WaitFor([&loaded] { return loaded; }))
            return 3;
        page->runJavaScript(QStringLiteral("document.forms[0].submit()"));
        if (!WaitFor([page] { return page->Submitted; }))
            return 4;
        std::printf("page %s\n%s\n", argv[i], qPrintable(page->Query));
        std::fflush(stdout);
    }
    return 0;
}
