// The downloads window on a real hub: downloads from the loopback HTTP peer listed with their
// progress, the tool bar's states and actions, opening through a recording opener, the viewer's
// one window, and its picture drawn by a real X server (Xvfb).
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include "../app/XServer.h"
#include "../broker/FakeMainWindowCore.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "core/UITextSource.h"
#include "core/tables/GlobalLookupLists.h"
#include "i18n/BuiltInTexts.h"
#include "shell/DownloadForm.h"
#include "shell/DownloadFormViewer.h"
#include "shell/ButtonBar.h"
#include "shell/WebPanel.h"
#include "support/PeerProcess.h"
#include "support/ScopedLookupLists.h"
#include "support/ScopedUITextSource.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "ui/ImgLibrary.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 60000;
// The parent test puts the picture folder in this environment variable and its child process reads
// it back, since the two share no memory.
const char* const ScreenshotFolderVariable = "CORVALUNE_SCREENSHOT_DIR";

using TButton = TDownloadForm::TButton;

// Unscoped on purpose of use: the values count up from 0 and go straight to CellText as column
// numbers, so their order must follow the window's columns.
enum TColumn : int32_t { FileName, Address, Progress, Received, Total, Speed, State };

// Supplies the built-in English texts, so expected literals such as "Finished" and "Downloads"
// match whatever language the machine uses.
class TEnglishTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override {
        return BuiltInText(BuiltInEnglishCode, aIndex);
    }
};

// One peer, one core and one hub serve the whole suite, while each test gets its own target
// folder, viewer and list of opened locations. Whatever a test changes in the shared objects
// therefore reaches the next test unless SetUp or TearDown puts it back.
class DownloadFormLive : public ::testing::Test {
protected:
    // Runs once before the first test. Problems are collected in StartError instead of asserted
    // here, and SetUp then fails each test with that text. The lookup lists and the texts are put
    // in place before the hub is built, and the data folder comes before the hub because the hub's
    // thread factory is given a reference to it.
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        UseTexts.emplace(&Texts);
        Peer = std::make_unique<TPeerProcess>();
        StartError = Peer->Start(TestPath(DOWNLOAD_PEER_SCRIPT));
        Data = std::make_unique<QTemporaryDir>();
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data->filePath(u"program"_s);
        environment.LocalAppDataFolder = Data->filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        Core = std::make_unique<TFakeMainWindowCore>();
        Hub = std::make_unique<TDownloadManager>(
            Core.get(),
            std::make_unique<TSelectedHubThreadFactory>(*Folder, keys,
                                                        [](THubThread aThread) {
                                                            // The predicate names the two hub threads these
                                                            // tests lean on: the one that transfers files and
                                                            // the one that stores the settings changed through
                                                            // SetValue.
                                                            return aThread == THubThread::htFileDownloader ||
                                                                   aThread == THubThread::htSettingsStore;
                                                        }),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        // Leaving the starting state does not yet mean success, so the second comparison tells
        // ready from any other outcome. A timeout and a failed start both append to StartError,
        // which keeps an earlier error from the peer readable.
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) ||
            Hub->Status() != TDownloadManager::DMSTATUS_READY)
            StartError += u" the hub did not become ready"_s;
    }

    // Releases in the reverse order of creation. The hub goes first because it was built with a
    // raw pointer to the core and a factory that refers to the folder; the texts and lookup lists
    // go last, when nothing built on them is left.
    static void TearDownTestSuite() {
        Hub.reset();
        Core.reset();
        Folder.reset();
        Data.reset();
        Peer.reset();
        UseTexts.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << qPrintable(StartError);
        ASSERT_TRUE(Target.isValid());
        // A false from SetValue is accepted as long as the setting already holds the wanted path,
        // so an unchanged value does not fail the test.
        ASSERT_TRUE(Hub->Settings().SetValue(u"DownloadsDir", Target.path()) ||
                    Hub->Settings().Value(u"DownloadsDir") == TSettingValue(Target.path()));
        // The core is shared, so this undoes the engine mode that another test may have switched
        // on.
        Core->SetTakesDownloads(false);
        // The hub receives a plain pointer to a member of this test object, which is why TearDown
        // must withdraw it before the viewer is destroyed.
        Hub->SetDownloadFormDisplay(&Viewer);
        // Records the location and reports success, so no desktop program starts during a test.
        Viewer.SetOpener([this](const QUrl& aLocation) {
            Opened.push_back(aLocation);
            return true;
        });
    }

    void TearDown() override {
        if (Viewer.Form() != nullptr) {
            (void)Hub->FileDownloader_RemoveFinished();
            // Goes from the last row to the first, so removing one does not shift the numbers of
            // those still to be removed. Finished entries were dropped just before; this loop
            // deals with the rest.
            for (int32_t row = Hub->ActiveDownloads() - 1; row >= 0; --row)
                (void)Hub->FileDownloader_RemoveSingleItem(row);
            // Removal completes later than the call. Without this wait the next test could find an
            // old download in row 0, where it expects its own.
            EXPECT_TRUE(SpinUntil([] { return Hub->ActiveDownloads() == 0; }, LimitMs));
        }
        // The hub lets go of the viewer before the window is destroyed, so it cannot reach a
        // window that is being taken down.
        Hub->SetDownloadFormDisplay(nullptr);
        Viewer.DestroyForm();
    }

    [[nodiscard]] static QString URL(const QString& aPath) {
        // The path is filled in last on purpose: an encoded path holds sequences such as %20, and
        // a later arg call would take those for place markers and replace them.
        return u"http://127.0.0.1:%1%2"_s.arg(Peer->Port(u"http"_s)).arg(aPath);
    }

    // The window, shown through the hub as the program shows it.
    [[nodiscard]] TDownloadForm* ShowForm() {
        // Form() gives null if the hub showed no window, so callers assert on the result before
        // using it.
        Hub->ShowDownloadForm();
        return Viewer.Form();
    }

    // Waits until the window's row aRow shows aText in aColumn, as its refreshes read the hub.
    [[nodiscard]] static bool WaitForCell(const TDownloadForm& aForm, int32_t aRow, int32_t aColumn,
                                          const QString& aText) {
        return SpinUntil([&] { return aForm.CellText(aRow, aColumn) == aText; }, LimitMs);
    }

    static inline TEnglishTexts Texts;
    // Refers to Texts through a pointer, so it has to be reset while Texts still exists.
    static inline std::optional<TScopedUITextSource> UseTexts;
    static inline std::unique_ptr<TPeerProcess> Peer;
    // Empty means that the peer and the hub both started.
    static inline QString StartError;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline std::unique_ptr<TFakeMainWindowCore> Core;
    static inline std::unique_ptr<TDownloadManager> Hub;
    // A new folder for each test, so files with the same name from different tests cannot meet.
    QTemporaryDir Target;
    TDownloadFormViewer Viewer;
    // Filled by the opener in the order of the calls, which the tests check by index.
    std::vector<QUrl> Opened;
};

TEST_F(DownloadFormLive, ListsARunningDownloadWithItsProgress) {
    TDownloadForm* form = ShowForm();
    ASSERT_NE(form, nullptr);
    // The peer sends 640 KiB of the 2 MiB, then holds the transfer open.
    const QString url = URL(u"/stall/slow.bin?n=2097152&at=655360"_s);
    ASSERT_TRUE(form->AddDownload(url));
    // How much has arrived at this moment varies, so the wait looks at the unit and not at a
    // number. The transfer cannot finish meanwhile, because the peer holds it open.
    ASSERT_TRUE(SpinUntil([&] { return form->CellText(0, Received).endsWith(u" KiB"_s); }, LimitMs))
        << qPrintable(form->CellText(0, Received));
    EXPECT_EQ(form->List()->topLevelItemCount(), 1);
    EXPECT_EQ(form->CellText(0, FileName), u"slow.bin"_s);
    EXPECT_EQ(form->CellText(0, Address), url);
    EXPECT_EQ(form->CellText(0, Total), u"2.00 MiB"_s);
    // The percent sign is cut off before the conversion. At most 655360 of 2097152 bytes arrive,
    // which is 31.25 percent and is shown truncated as 31.
    const int percent = form->CellText(0, Progress).chopped(1).toInt();
    EXPECT_GT(percent, 0) << qPrintable(form->CellText(0, Progress));
    EXPECT_LE(percent, 31) << "no more than the peer sent";
    EXPECT_TRUE(form->CellText(0, Speed).endsWith(u"/s"_s));
    // Two or more digits are allowed for the hours because the remaining time is a duration that
    // may pass 99 hours. A question mark or the name of a state would not match.
    EXPECT_TRUE(QRegularExpression(u"^\\d{2,}:\\d{2}:\\d{2}$"_s).match(form->CellText(0, State)).hasMatch())
        << qPrintable(form->CellText(0, State));
    EXPECT_TRUE(Core->Downloads().contains(url)) << "offered to the background browser first";

    // The buttons follow the selected row, so a row must be selected before their states mean
    // anything.
    form->SelectRow(0);
    EXPECT_TRUE(form->Button(TButton::Remove)->isEnabled());
    EXPECT_FALSE(form->Button(TButton::OpenFile)->isEnabled());
    EXPECT_FALSE(form->Button(TButton::OpenFolder)->isEnabled());
    for (TButton button : {TButton::Pause, TButton::Resume}) {
        SCOPED_TRACE(static_cast<int>(button));
        // The program's own worker cannot hold a transfer; the tip says why the button is off.
        EXPECT_FALSE(form->Button(button)->isEnabled());
        EXPECT_TRUE(form->Button(button)->toolTip().contains(u"web engine"_s));
    }
    form->Button(TButton::Remove)->click();
    // The click starts the removal; the row disappears with a later refresh of the window.
    ASSERT_TRUE(SpinUntil([&] { return form->List()->topLevelItemCount() == 0; }, LimitMs));
    // Hidden files are listed too, so a partial file with a leading dot would also be noticed.
    EXPECT_TRUE(QDir(Target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << "the removed download leaves no partial file";
}

TEST_F(DownloadFormLive, AFinishedDownloadOpensWithTheDesktopHandler) {
    TDownloadForm* form = ShowForm();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->AddDownload(URL(u"/file/whole.bin?n=300000"_s)));
    ASSERT_TRUE(WaitForCell(*form, 0, State, u"Finished"_s));
    EXPECT_EQ(form->CellText(0, Progress), u"100%"_s);
    // 300000 bytes divided by 1024 are 292.96875, rounded to two decimals.
    EXPECT_EQ(form->CellText(0, Received), u"292.97 KiB"_s);
    EXPECT_EQ(form->CellText(0, Speed), QString()) << "an ended download has no speed";

    form->SelectRow(0);
    ASSERT_TRUE(form->Button(TButton::OpenFile)->isEnabled());
    ASSERT_TRUE(form->Button(TButton::OpenFolder)->isEnabled());
    form->Button(TButton::OpenFile)->click();
    form->Button(TButton::OpenFolder)->click();
    const QString path = Target.filePath(u"whole.bin"_s);
    ASSERT_EQ(Opened.size(), 2u);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(path));
    // The second button opens the folder that holds the file, not the file itself.
    EXPECT_EQ(Opened[1], QUrl::fromLocalFile(Target.path()));
    EXPECT_FALSE(QFileInfo(path).isExecutable());

    form->Button(TButton::RemoveFinished)->click();
    ASSERT_TRUE(SpinUntil([&] { return form->List()->topLevelItemCount() == 0; }, LimitMs));
    EXPECT_TRUE(QFileInfo::exists(path)) << "removing the entry keeps the file";
}

TEST_F(DownloadFormLive, AScriptOpensOnlyOnTheUsersYes) {
    TDownloadForm* form = ShowForm();
    ASSERT_NE(form, nullptr);
    // The name comes from the disposition value and not from the address. It is percent-encoded
    // because its quotes, space and semicolon have to pass through a query string unharmed.
    const QString name = QString::fromLatin1(QUrl::toPercentEncoding(u"attachment; filename=\"run.sh\""_s));
    ASSERT_TRUE(form->AddDownload(URL(u"/named?cd="_s + name)));
    ASSERT_TRUE(WaitForCell(*form, 0, State, u"Finished"_s));
    ASSERT_EQ(form->CellText(0, FileName), u"run.sh"_s);
    form->SelectRow(0);

    struct TCase {
        const char* Name;
        bool Answer;
        size_t Opened;
    };
    // The order matters because Opened is not cleared between the cases: after "no" it still holds
    // 0 entries, and after "yes" it holds 1.
    const TCase cases[] = {{.Name = "no", .Answer = false, .Opened = 0},
                           {.Name = "yes", .Answer = true, .Opened = 1}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList asked;
        // Takes the place of the question box, so no dialog blocks the test. It refers to
        // variables of this pass of the loop and is replaced at the start of the next one.
        form->SetQuestion([&](const QString&, const QString& aText) {
            asked.append(aText);
            return c.Answer;
        });
        form->OpenSelectedFile();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked[0].contains(u"run.sh"_s));
        EXPECT_EQ(Opened.size(), c.Opened);
    }
    EXPECT_FALSE(QFileInfo(Target.filePath(u"run.sh"_s)).isExecutable()) << "never made executable";
}

TEST_F(DownloadFormLive, AnEngineDownloadOffersPauseWhileItRuns) {
    // With the core taking the download, the row belongs to the engine and not to the program's
    // own worker. The fake sends no progress, so the total stays unknown.
    Core->SetTakesDownloads(true);
    TDownloadForm* form = ShowForm();
    ASSERT_NE(form, nullptr);
    const QString url = URL(u"/file/engine.bin?n=10"_s);
    ASSERT_TRUE(form->AddDownload(url));
    ASSERT_TRUE(WaitForCell(*form, 0, Address, url));
    form->SelectRow(0);
    EXPECT_TRUE(form->Button(TButton::Pause)->isEnabled());
    EXPECT_FALSE(form->Button(TButton::Resume)->isEnabled());
    EXPECT_EQ(form->CellText(0, Total), u"?"_s) << "the engine has not reported yet";
}

TEST_F(DownloadFormLive, TheViewerKeepsOneWindowAndTheSettingShowsIt) {
    ASSERT_TRUE(Hub->Settings().SetValue(u"ShowDownloadForm", true) ||
                Hub->Settings().Value(u"ShowDownloadForm") == TSettingValue(true));
    // This test does not call ShowForm, so a window that appears below can be credited to the
    // setting.
    ASSERT_EQ(Viewer.Form(), nullptr);
    // A download the user starts shows the window, as the settings ask.
    ASSERT_TRUE(Hub->DownloaderList_AddPendingDownload(URL(u"/file/shown.bin?n=10"_s), false, 0));
    ASSERT_TRUE(SpinUntil([&] { return Viewer.FormIsShowing(); }, LimitMs));
    TDownloadForm* form = Viewer.Form();
    EXPECT_EQ(form->windowTitle(), u"Downloads"_s);

    // Execute refuses with false while a window exists; after the close below it makes a new one
    // and returns true.
    EXPECT_FALSE(Viewer.Execute(*Hub)) << "one window at a time";
    Hub->ShowDownloadForm();
    EXPECT_EQ(Viewer.Form(), form) << "the shown window is brought forward, not replaced";

    form->close();
    // The window is freed some time after close returns, so the test waits for the viewer to drop
    // it. From here on the local pointer form must not be used.
    ASSERT_TRUE(SpinUntil([&] { return Viewer.Form() == nullptr; }, LimitMs)) << "closing frees the window";
    EXPECT_TRUE(Viewer.Execute(*Hub));
    EXPECT_TRUE(Viewer.FormIsShowing());
}

TEST_F(DownloadFormLive, OnlyCompleteAddressesOfDownloadableSchemesAreQueued) {
    TDownloadForm* form = ShowForm();
    ASSERT_NE(form, nullptr);
    struct TCase {
        const char* Name;
        QString Address;
        bool Queued;
    };
    const TCase cases[] = {
        {.Name = "mail address", .Address = u"mailto:someone@example.org"_s, .Queued = false},
        {.Name = "script", .Address = u"javascript:alert(1)"_s, .Queued = false},
        {.Name = "no host", .Address = u"http://"_s, .Queued = false},
        {.Name = "inline data", .Address = u"data:,hello"_s, .Queued = true},
        {.Name = "web address", .Address = URL(u"/file/queued.bin?n=10"_s), .Queued = true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The refusal is a modal error box: the test reads and closes it from inside its loop.
        QString boxText;
        // AddDownload does not return until the error box is closed, so the timer has to be armed
        // before the call. It then fires in the box's own event loop. For an accepted address
        // there is no modal box, the cast gives null and nothing happens.
        QTimer::singleShot(0, form, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxText = box->text();
                box->close();
            }
        });
        EXPECT_EQ(form->AddDownload(c.Address), c.Queued);
        // An empty text shows that no box appeared for an accepted address.
        EXPECT_EQ(boxText, c.Queued ? QString() : u"The URI is incorrect."_s);
        if (c.Queued) {
            // An accepted address enters the list a little later, hence the wait; -1 stands for
            // not found.
            EXPECT_TRUE(SpinUntil([&] { return Hub->FileDownloader_SearchItem(c.Address) >= 0; }, LimitMs));
        } else {
            EXPECT_EQ(Hub->FileDownloader_SearchItem(c.Address), -1);
        }
    }
}

// The downloads button of a web tab's button bar opens the hub's downloads window.
TEST_F(DownloadFormLive, TheButtonBarsDownloadsButtonShowsTheWindow) {
    // Stands in for a real engine: it accepts each address without loading anything, since just
    // the button bar around it is tested.
    class TBareEngine final : public TWebPanel {
    public:
        using TWebPanel::TWebPanel;
        bool OpenURI(const QString&, bool) override { return true; }
    };
    TBareEngine panel;
    panel.SetDownloadManager(Hub.get());
    panel.AfterCreation();
    panel.show();
    ASSERT_NE(panel.ButtonBar(), nullptr);
    // Makes sure that the window found after the click was opened by the click.
    ASSERT_EQ(Viewer.Form(), nullptr);
    panel.ButtonBar()->DownloadsBtn()->click();
    EXPECT_TRUE(Viewer.FormIsShowing());
}

// A picture of the window with a finished and a running download, saved beside the build.
TEST_F(DownloadFormLive, IsDrawnUnderXvfb) {
    // Must stay alive until the child process has ended, because the child draws on this display.
    const TXServer server;
    ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
    const QString folder = TestPath(CORVALUNE_BUILD_DIR) + u"/screenshots"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + u"/downloads-window-states.png"_s;
    // A picture left by an earlier run would let the checks below pass even if the child saved
    // nothing.
    QFile::remove(file);

    // Qt picks its platform plugin when the application starts, so the running test program cannot
    // switch to X. It starts itself again with other environment variables and lets that process
    // run the one drawing test.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, server.Display());
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(QString::fromLatin1(ScreenshotFolderVariable), folder);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {u"--gtest_filter=DownloadFormLive.ChildProcessShowAndSave"_s});
    // The child has several waits of its own, so it gets twice the usual limit.
    ASSERT_TRUE(run.waitForFinished(2 * LimitMs));
    const QByteArray output = run.readAll();
    // Checked before the exit code, which has no meaning after a crash. The child's output is
    // printed with either failure.
    ASSERT_EQ(run.exitStatus(), QProcess::NormalExit) << output.constData();
    ASSERT_EQ(run.exitCode(), 0) << output.constData();
    // A missing or unreadable file gives a null image of width 0, which the size check below
    // rejects.
    const QImage image(file);
    // Looks at every second pixel in both directions, which is enough to tell a drawn window from
    // a blank area of one or a few colours.
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colours.insert(image.pixel(x, y));
    EXPECT_GE(image.width(), 700);
    EXPECT_GT(image.height(), 200);
    EXPECT_GT(colours.size(), 8u) << "a drawn window, not an empty one";
}

// Run by the test above, on the X server it started.
TEST_F(DownloadFormLive, ChildProcessShowAndSave) {
    // The variable must be set in the environment, as the parent test does before it starts this
    // process.
    const QString folder = qEnvironmentVariable(ScreenshotFolderVariable);
    ASSERT_FALSE(folder.isEmpty());
    TDownloadForm* form = ShowForm();
    ASSERT_NE(form, nullptr);
    // The tool bar's glyphs from the default icon set, as in the program.
    const TImgLibrary library(Data->path() + u'/');
    form->SetDownloadManager(Hub.get(), &library);
    ASSERT_TRUE(form->AddDownload(URL(u"/file/finished.bin?n=300000"_s)));
    // Waiting for the first download before adding the second fixes the rows: the finished one is
    // row 0 and the running one row 1.
    ASSERT_TRUE(WaitForCell(*form, 0, State, u"Finished"_s));
    ASSERT_TRUE(form->AddDownload(URL(u"/stall/running.bin?n=2097152&at=655360"_s)));
    ASSERT_TRUE(SpinUntil([&] { return form->CellText(1, Received).endsWith(u" KiB"_s); }, LimitMs));
    form->SelectRow(0);
    // The picture is taken once the window system has really exposed the window, not merely after
    // it was asked to show it.
    ASSERT_TRUE(SpinUntil(
        [&] { return form->windowHandle() != nullptr && form->windowHandle()->isExposed(); }, LimitMs));
    // The file name must stay the same as the one the parent test removes and reads.
    ASSERT_TRUE(form->grab().save(folder + u"/downloads-window-states.png"_s, "PNG"));
}

} // namespace
