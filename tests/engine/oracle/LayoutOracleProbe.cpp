// Chromium as a layout oracle for the tests: loads each page given in a view of a fixed size and
// prints the border box of every element that has an id, in document order, one line each:
// "<page>\t<id>\t<left>\t<top>\t<width>\t<height>" (CSS pixels, relative to the viewport), or
// "<page>\tfailed" when the page does not load.
//
// Usage: corvalune_layout_oracle_probe <page file>...

#include <cstdio>

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

constexpr int ViewWidth = 800;
constexpr int ViewHeight = 600;
constexpr int PageLimitMs = 30000;

constexpr const char* BoxesScript =
    "JSON.stringify(Array.from(document.querySelectorAll('[id]')).map(function (e) {"
    "  var r = e.getBoundingClientRect(); return [e.id, r.left, r.top, r.width, r.height]; }))";

// Runs the event loop until aDone is set; the limit only keeps a broken page from hanging the run.
bool WaitFor(const bool& aDone) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.start(PageLimitMs);
    while (!aDone && limit.isActive())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return aDone;
}

void PrintBoxes(const QString& aPage, const QString& aJson) {
    const QJsonArray boxes = QJsonDocument::fromJson(aJson.toUtf8()).array();
    for (const QJsonValue& value : boxes) {
        const QJsonArray box = value.toArray();
        std::printf("%s\t%s\t%g\t%g\t%g\t%g\n", qPrintable(aPage), qPrintable(box.at(0).toString()),
                    box.at(1).toDouble(), box.at(2).toDouble(), box.at(3).toDouble(), box.at(4).toDouble());
    }
}

bool ReportPage(QWebEngineView& aView, const QString& aPage) {
    bool loaded = false;
    bool ok = false;
    const QMetaObject::Connection connection =
        QObject::connect(aView.page(), &QWebEnginePage::loadFinished, [&](bool aOk) {
            ok = aOk;
            loaded = true;
        });
    aView.setUrl(QUrl::fromLocalFile(QFileInfo(aPage).absoluteFilePath()));
    const bool finished = WaitFor(loaded);
    QObject::disconnect(connection);
    if (!finished || !ok)
        return false;
    bool answered = false;
    QString json;
    aView.page()->runJavaScript(QString::fromLatin1(BoxesScript), [&](const QVariant& aResult) {
        json = aResult.toString();
        answered = true;
    });
    if (!WaitFor(answered))
        return false;
    PrintBoxes(aPage, json);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWebEngineView view;
    view.resize(ViewWidth, ViewHeight);
    view.settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    view.show();
    int failures = 0;
    for (const QString& page : QApplication::arguments().mid(1)) {
        if (!ReportPage(view, page)) {
            std::printf("%s\tfailed\n", qPrintable(page));
            ++failures;
        }
        std::fflush(stdout);
    }
    return failures == 0 ? 0 : 1;
}
