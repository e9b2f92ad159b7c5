// The program's downloads window and its background browser on the real runtime, in a process of
// its own for the tests: the main window is made as the program makes it, then two downloads are
// added in the downloads window from the gated peer, one paused, both gates opened, the other
// finished, the paused one resumed to its end and opened; then one the server answers with an
// error, one of another scheme, and, with the window closed, one whose end is announced. One line per
// finding, each step's values as the window shows them, the file handed to a recording opener instead of the
// desktop.
//
// Usage: corvalune_downloads_probe <http port> <downloads folder> <screenshot file>

#include <cstdio>
#include <functional>
#include <map>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "app/ChromiumRuntime.h"
#include "app/CorvaluneMainFrm.h"
#include "app/TabbedBrowser.h"
#include "broker/hub/DownloadManager.h"
#include "broker/downloads/FileDownloaderThreadListItem.h"
#include "core/CEFAppConfig.h"
#include "i18n/TranslationsEx.h"
#include "platform/cef/BrowserWindowSurface.h"
#include "platform/cef/CefApplicationCore.h"
#include "shell/AnnouncerForm.h"
#include "shell/DownloadForm.h"
#include "shell/DownloadFormViewer.h"

namespace {

constexpr int StepLimitMs = 90000;
constexpr int64_t BodySize = 768 * 1024;
constexpr int64_t FirstPart = 512 * 1024;
// The window's columns.
constexpr int32_t ProgressCell = 2;
constexpr int32_t ReceivedCell = 3;
constexpr int32_t TotalCell = 4;
constexpr int32_t SpeedCell = 5;
constexpr int32_t StateCell = 6;

int HttpPort = 0;

QString Flag(bool aValue) {
    return aValue ? QStringLiteral("1") : QStringLiteral("0");
}

void Say(const QString& aLine) {
    std::printf("downloads %s\n", qPrintable(aLine));
    std::fflush(stdout);
}

// Runs the event loop until aCondition holds; the limit only keeps a broken run from hanging.
bool WaitUntil(const std::function<bool()>& aCondition) {
    QEventLoop loop;
    QTimer limit;
    bool expired = false;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { expired = true; });
    limit.start(StepLimitMs);
    while (!aCondition() && !expired)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return aCondition();
}

QString Gated(const char* aKey) {
    return QStringLiteral("http://127.0.0.1:%1/gated/%2.bin?key=%2&n=%3&first=%4")
        .arg(HttpPort)
        .arg(QLatin1String(aKey))
        .arg(BodySize)
        .arg(FirstPart);
}

// The peer's answer once it has written the rest of the body behind the gate.
QString Release(QNetworkAccessManager& aNetwork, const char* aKey) {
    QNetworkReply* reply = aNetwork.get(QNetworkRequest(
        QUrl(QStringLiteral("http://127.0.0.1:%1/release?key=%2").arg(HttpPort).arg(QLatin1String(aKey)))));
    if (!WaitUntil([reply] { return reply->isFinished(); }))
        return QStringLiteral("no answer");
    reply->deleteLater();
    return QString::fromUtf8(reply->readAll());
}

bool HoldsThePattern(const QString& aPath) {
    QFile file(aPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (static_cast<uint8_t>(bytes[i]) != static_cast<uint8_t>((i * 7 + 3) % 256))
            return false;
    return bytes.size() == BodySize;
}

class TProbe {
public:
    TProbe(TCorvaluneMainFrm& aForm, QString aFolder, QString aScreenshot)
        : FCore(*aForm.TabbedBrowser()), FFolder(std::move(aFolder)), FScreenshot(std::move(aScreenshot)) {}

    void Run() {
        bool ended = false;
        QObject::connect(&FCore, &TTabbedBrowser::StartupEnded, [&] { ended = true; });
        if (!WaitUntil([&] { return ended || FCore.Loader() == nullptr; }) ||
            FCore.DownloadManager() == nullptr)
            return Say(QStringLiteral("no hub"));
        FHub = FCore.DownloadManager();
        Say(QStringLiteral("hub ready %1").arg(Flag(FHub->Status() == TDownloadManager::DMSTATUS_READY)));
        (void)FHub->Settings().SetValue(u"AskForDownloadDir", false);
        (void)FHub->Settings().SetValue(u"DownloadsDir", FFolder);
        // The engine's own view of its downloads, to tell when a pause has taken effect there.
        QObject::connect(plat::GlobalCEFApp()->Profile(), &QWebEngineProfile::downloadRequested,
                         [this](QWebEngineDownloadRequest* aDownload) {
                             FEngine[aDownload->url().toString()] = aDownload;
                         });
        FCore.DownloadFormViewer()->SetOpener([this](const QUrl& aLocation) {
            FOpened.append(aLocation);
            return true;
        });
        FCore.ShowDownloadForm();
        FWindow = FCore.DownloadFormViewer()->Form();
        if (FWindow == nullptr)
            return Say(QStringLiteral("no window"));
        Downloads();
    }

private:
    [[nodiscard]] int32_t Row(const QString& aURL) const { return FHub->FileDownloader_SearchItem(aURL); }
    [[nodiscard]] QString Cell(const QString& aURL, int32_t aColumn) const {
        return FWindow != nullptr ? FWindow->CellText(Row(aURL), aColumn) : QString();
    }
    [[nodiscard]] TDownloaderThreadInfo Entry(const QString& aURL) const {
        TDownloaderThreadInfo info;
        (void)FHub->FileDownloader_GetItem(Row(aURL), info);
        return info;
    }
    [[nodiscard]] bool Enabled(TDownloadForm::TButton aButton) const {
        return FWindow->Button(aButton)->isEnabled();
    }
    // The row as the window shows it: progress, received, total and state.
    [[nodiscard]] QString Shown(const QString& aURL) const {
        return QStringLiteral("%1 %2 / %3 %4")
            .arg(Cell(aURL, ProgressCell), Cell(aURL, ReceivedCell), Cell(aURL, TotalCell),
                 Cell(aURL, StateCell));
    }
    void Click(const QString& aURL, TDownloadForm::TButton aButton) {
        FWindow->SelectRow(Row(aURL));
        FWindow->Button(aButton)->click();
    }

    void Downloads() {
        const QString paused = Gated("paused");
        const QString other = Gated("other");
        Say(QStringLiteral("added %1 %2")
                .arg(Flag(FWindow->AddDownload(paused)), Flag(FWindow->AddDownload(other))));
        // The window's own refresh shows the first part of both.
        const QString firstPart = QStringLiteral("512.00 KiB");
        if (!WaitUntil([&] {
                return Cell(paused, ReceivedCell) == firstPart && Cell(other, ReceivedCell) == firstPart;
            }))
            return Say(QStringLiteral("no progress: ") + Shown(paused));
        Say(QStringLiteral("listed %1 type %2 file %3")
                .arg(Shown(paused))
                .arg(Entry(paused).ItemType)
                .arg(Flag(Entry(paused).FullPath == QDir(FFolder).filePath(QStringLiteral("paused.bin")))));

        // Held at the gate, the other one's speed falls to nothing.
        (void)WaitUntil([&] { return Cell(other, SpeedCell) == QStringLiteral("0 B/s"); });
        Say(QStringLiteral("stalled speed %1").arg(Cell(other, SpeedCell)));

        FWindow->SelectRow(Row(paused));
        Say(QStringLiteral("running pause %1 resume %2")
                .arg(Flag(Enabled(TDownloadForm::TButton::Pause)),
                     Flag(Enabled(TDownloadForm::TButton::Resume))));
        Click(paused, TDownloadForm::TButton::Pause);
        const bool enginePaused = WaitUntil([&] {
            const QPointer<QWebEngineDownloadRequest> download = FEngine[paused];
            return download != nullptr && download->isPaused() &&
                   Cell(paused, StateCell) == QStringLiteral("Paused");
        });
        Say(QStringLiteral("paused %1 engine %2 pause %3 resume %4")
                .arg(Shown(paused))
                .arg(Flag(enginePaused), Flag(Enabled(TDownloadForm::TButton::Pause)),
                     Flag(Enabled(TDownloadForm::TButton::Resume))));
        Say(QStringLiteral("screenshot %1").arg(Flag(FWindow->grab().save(FScreenshot))));

        // The rest of both bodies is sent while one is paused: the other finishes, the paused one
        // takes nothing more.
        QNetworkAccessManager network;
        Say(QStringLiteral("released %1 %2").arg(Release(network, "paused"), Release(network, "other")));
        if (!WaitUntil([&] { return Cell(other, StateCell) == QStringLiteral("Finished"); }))
            return Say(QStringLiteral("other not finished: ") + Shown(other));
        FWindow->RefreshRows();
        Say(QStringLiteral("other %1; still %2 bytes %3 downloading %4")
                .arg(Shown(other), Shown(paused))
                .arg(Entry(paused).WorkCount)
                .arg(Flag(Entry(paused).Downloading)));

        Click(paused, TDownloadForm::TButton::Resume);
        if (!WaitUntil([&] { return Cell(paused, StateCell) == QStringLiteral("Finished"); }))
            return Say(QStringLiteral("not finished after resuming: ") + Shown(paused));
        const TDownloaderThreadInfo done = Entry(paused);
        Say(QStringLiteral("resumed %1 whole %2").arg(Shown(paused), Flag(HoldsThePattern(done.FullPath))));

        FWindow->SelectRow(Row(paused));
        Say(QStringLiteral("open file %1 folder %2")
                .arg(Flag(Enabled(TDownloadForm::TButton::OpenFile)),
                     Flag(Enabled(TDownloadForm::TButton::OpenFolder))));
        Click(paused, TDownloadForm::TButton::OpenFile);
        Click(paused, TDownloadForm::TButton::OpenFolder);
        Say(QStringLiteral("opened %1 %2")
                .arg(Flag(FOpened.value(0) == QUrl::fromLocalFile(done.FullPath)),
                     Flag(FOpened.value(1) == QUrl::fromLocalFile(QDir(FFolder).absolutePath()))));
        // An error answer of the server ends the download in error.
        const QString missing = QStringLiteral("http://127.0.0.1:%1/missing.bin").arg(HttpPort);
        Say(QStringLiteral("added missing %1").arg(Flag(FWindow->AddDownload(missing))));
        (void)WaitUntil([&] { return Cell(missing, StateCell) == QStringLiteral("Error"); });
        Say(QStringLiteral("missing %1 type %2").arg(Cell(missing, StateCell)).arg(Entry(missing).ItemType));
        // Other schemes are the hub's own worker's: the engine would leave them unanswered.
        const QString data = QStringLiteral("data:text/plain,hello");
        Say(QStringLiteral("added data %1").arg(Flag(FWindow->AddDownload(data))));
        (void)WaitUntil([&] { return Cell(data, StateCell) == QStringLiteral("Finished"); });
        Say(QStringLiteral("data %1 type %2").arg(Cell(data, StateCell)).arg(Entry(data).ItemType));

        // With the window closed, an engine download's end is announced.
        FWindow->close();
        (void)WaitUntil([&] { return FWindow == nullptr; });
        (void)FHub->Settings().SetValue(u"ShowDownloadForm", false);
        const QString whole =
            QStringLiteral("http://127.0.0.1:%1/gated/whole.bin?key=whole&n=1024&first=1024").arg(HttpPort);
        Say(QStringLiteral("queued whole %1")
                .arg(Flag(FHub->DownloaderList_AddPendingDownload(
                    whole, false, TFileDownloaderThreadListItem::BACKGROUND_BROWSER))));
        QString announced;
        (void)WaitUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (const auto* announcement = dynamic_cast<TAnnouncerForm*>(widget))
                    announced = announcement->Title() + QStringLiteral(": ") + announcement->MsgText();
            return !announced.isEmpty();
        });
        Say(QStringLiteral("announced %1").arg(announced));
        Say(QStringLiteral("done"));
    }

    TTabbedBrowser& FCore;
    QString FFolder;
    QString FScreenshot;
    TDownloadManager* FHub = nullptr;
    QPointer<TDownloadForm> FWindow;
    std::map<QString, QPointer<QWebEngineDownloadRequest>> FEngine;
    QList<QUrl> FOpened;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4)
        return 64;
    static_cast<void>(GlobalTranslations());
    plat::TCefApplicationCore::PrepareProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalune"));
    HttpPort = QString::fromLocal8Bit(argv[1]).toInt();
    CreateGlobalCEFApp([](int32_t, int32_t) { return QString(); });
    std::unique_ptr<plat::TCefApplicationCore> chromium = StartChromiumRuntime(*GlobalCEFApp());
    if (chromium->ProcessType() != plat::TCefProcessType::ptBrowser)
        return 0;
    if (!chromium->StartError().isEmpty()) {
        Say(QStringLiteral("no runtime ") + chromium->StartError());
        return 3;
    }
    {
        TCorvaluneMainFrm form;
        plat::PrepareWindowForBrowserViews(form);
        form.show();
        TProbe probe(form, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
        probe.Run();
        // The close sequence closes the tabs and the background browser in its passes.
        form.close();
        (void)WaitUntil([&] { return !form.isVisible(); });
    }
    chromium.reset();
    DestroyGlobalCEFApp();
    return 0;
}
