// A browser in a process of its own for the tests: starts the Chromium application object on a
// data folder, loads one address in a hidden browser and prints what happened, a "key=value" line
// each, and the page's text with "page: " before each line.
//
// Usage: corvalune_cef_browser_probe <address> <data folder> <user agent> <accept-language>
//        [<accept-language set once the runtime has started>]

#include <cstdio>
#include <memory>

#include <QGuiApplication>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefTask.h"
#include "platform/cef/RuntimeHelpers.h"

namespace {

// Shorter than the 180000 ms the browser test waits for the whole run, so a stuck load ends with a
// "timeout" line and exit code 2 before the test gives up.
constexpr int LoadLimitMs = 120000;

// Line feeds become " | " because the reader splits the output at line feeds: a start error that
// lists several files has to stay one line.
void Print(const QString& aKey, const QString& aValue) {
    QString value = aValue;
    value.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    std::printf("%s=%s\n", qPrintable(aKey), qPrintable(value));
    // Output to a pipe is buffered in blocks; flushing each line keeps what was already reported
    // if the process dies later.
    std::fflush(stdout);
}

// Reports that it ran, and on which thread.
class TReportingTask final : public plat::TCefTask {
protected:
    void DoExecute() override {
        Print(QStringLiteral("task"), plat::IsOnRuntimeThread(plat::TCefThreadId::TID_UI)
                                          ? QStringLiteral("ui")
                                          : QStringLiteral("other"));
    }
    [[nodiscard]] QString Context() const override { return QStringLiteral("TReportingTask"); }
};

} // namespace

// Exit codes: 64 for a wrong argument count, 3 for a refused start, 2 for a timeout, otherwise
// what the event loop returns.
int main(int argc, char* argv[]) {
    if (argc != 5 && argc != 6)
        return 64;
    // Qt WebEngine needs its process-wide setup before the application object exists, so this
    // stays ahead of QGuiApplication.
    plat::TCefApplicationCore::PrepareProcess();
    QGuiApplication qtApp(argc, argv);
    const QString address = QString::fromLocal8Bit(argv[1]);
    const QString data = QString::fromLocal8Bit(argv[2]);

    plat::TCefApplicationCore app(plat::TCefProcessType::ptBrowser);
    plat::TCefAppSettings& settings = app.Settings();
    settings.RootCache = data;
    // The browser test expects both the storage path and the cache path of the profile to be this
    // folder.
    settings.Cache = data + QStringLiteral("/cache");
    settings.UserDataPath = data + QStringLiteral("/User Data");
    settings.UserAgent = QString::fromLocal8Bit(argv[3]);
    settings.AcceptLanguageList = QString::fromLocal8Bit(argv[4]);
    const bool started = app.StartMainProcess();
    // Comes after the start but before a page exists, so the first request already carries the
    // later list.
    if (argc == 6)
        app.SetAcceptLanguageList(QString::fromLocal8Bit(argv[5]));
    Print(QStringLiteral("started"), started ? QStringLiteral("1") : QStringLiteral("0"));
    Print(QStringLiteral("status"), QString::number(static_cast<int>(app.Status())));
    Print(QStringLiteral("error"), app.StartError());
    if (!started)
        return 3;
    Print(QStringLiteral("version"), app.ChromeVersion());
    Print(QStringLiteral("storage"), app.Profile()->persistentStoragePath());
    Print(QStringLiteral("cache"), app.Profile()->cachePath());

    int result = 0;
    std::unique_ptr<QWebEnginePage> page;
    // StartMainProcess() has returned by now, so the probe counts on this being called later, from
    // the event loop.
    app.OnContextInitialized = [&] {
        Print(QStringLiteral("context"), QStringLiteral("initialized"));
        page = std::make_unique<QWebEnginePage>(app.Profile());
        QObject::connect(page.get(), &QWebEnginePage::loadFinished, &qtApp, [&](bool aOk) {
            Print(QStringLiteral("loaded"), aOk ? QStringLiteral("1") : QStringLiteral("0"));
            page->toPlainText([&](const QString& aText) {
                for (const QString& line : aText.split(QLatin1Char('\n')))
                    std::printf("page: %s\n", qPrintable(line));
                // Asked while the page is still alive, because the test expects running helpers
                // and a memory figure above zero.
                Print(QStringLiteral("children"), QString::number(app.ChildProcessesCount()));
                Print(QStringLiteral("memory"), QString::number(app.UsedMemory()));
                // Pages go before their profile.
                QTimer::singleShot(0, &qtApp, [&] {
                    // The zero timer lets the page leave its own text callback before it is
                    // deleted.
                    page.reset();
                    app.ShutDown();
                    // The second "status" line of a good run: 2 was printed after the start, 3 is
                    // expected here.
                    Print(QStringLiteral("status"), QString::number(static_cast<int>(app.Status())));
                    QGuiApplication::quit();
                });
            });
        });
        page->load(QUrl(address));
    };
    Print(QStringLiteral("posted"),
          plat::PostRuntimeTask(plat::TCefThreadId::TID_UI, std::make_shared<TReportingTask>())
              ? QStringLiteral("1")
              : QStringLiteral("0"));
    QTimer::singleShot(LoadLimitMs, &qtApp, [&] {
        Print(QStringLiteral("timeout"), address);
        result = 2;
        QGuiApplication::quit();
    });
    const int exitCode = QGuiApplication::exec();
    // After a timeout the page still exists and has to go before the application object; after a
    // normal run this does nothing.
    page.reset();
    return result != 0 ? result : exitCode;
}
