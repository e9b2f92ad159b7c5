// The own-engine web tab with a real hub and a loopback peer: the button bar's address loads in the
// document window, the home page adds a history step that the back and forward buttons walk, the
// page's browser keys reach the tab's commands, "Inspect element" opens the DOM inspector on the
// shown page, "Print to PDF" prints it into the file the user names, and addresses of outside programs, typed
// or followed, start a program only after the user agreed, with the address as one argument.
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "FakeSchemeHandlerLookup.h"
#include "core/URI.h"
#include "engine/document/DocStatus.h"
#include "engine/document/Document.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarMenus.h"
#include "shell/FeedSubscriber.h"
#include "shell/WebPanelList.h"
#include "support/PeerHubRun.h"
#include "support/SpinUntil.h"
#include "support/TestPath.h"
#include "platform/gui/Canvas.h"
#include "ui/URIEditEx.h"
#include "../ShownMessageBox.h"
#include "broker/stores/SpeedDialAccess.h"
#include "storage/SpeedDialItem.h"
#include "webtabs/own/HTTPPanel.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/HTTPConfigInfo.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/settings/HTTPConfigDlg.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 60000;

// A tab whose question about outside programs the test answers.
class TAnsweringPanel : public THTTPPanel {
public:
    bool ConfirmSchemeHandler(const QString& aURI, const QString& aProgramName) override {
        Asked << aURI + u" "_s + aProgramName;
        return Answer;
    }
    QString AskPDFFileName() override { return PDFFileName; }
    QString AskImageFileName(const QString& aProposed) override {
        ProposedImageName = aProposed;
        return ImageFileName;
    }
    void TellPrintEnd(bool aPrinted) override { PrintEnds.push_back(aPrinted); }
    TAddressVerdict AddressVerdict(const QString& aURI, QStringList& aHashes) override {
        return aURI == Listed ? ListedVerdict : THTTPPanel::AddressVerdict(aURI, aHashes);
    }
    bool Answer = false;
    QString PDFFileName;
    QString ImageFileName;
    QString ProposedImageName;
    std::vector<bool> PrintEnds;
    QStringList Asked;
    QString Listed;
    TAddressVerdict ListedVerdict = TAddressVerdict::Load;
};

class HTTPPanelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Pages.Start(TestPath(DOCUMENT_PEER_SCRIPT), LimitMs); }
    static void TearDownTestSuite() { Pages.Stop(); }

    void SetUp() override {
        ASSERT_TRUE(Pages.StartError.isEmpty()) << Pages.StartError.toStdString();
        Pages.Run->Hub->WriteSetting(u"HomePage", URL(u"/styled"_s));
        Panel = std::make_unique<TAnsweringPanel>();
        Panel->SetDownloadManager(Pages.Run->Hub.get());
        Panel->AfterCreation();
        Panel->resize(640, 480);
        Panel->show();
        auto lookup = std::make_unique<TFakeSchemeHandlerLookup>(
            std::map<QString, QString> {{u"mailto"_s, u"/usr/bin/mailer"_s}});
        Panel->SetSchemeHandlerLookup(std::move(lookup));
        Panel->SetProgramStarter([this](const QString& aProgram, const QStringList& aArguments) {
            Started.push_back(QStringList {aProgram} + aArguments);
            return true;
        });
    }

    [[nodiscard]] static QString URL(const QString& aPath) { return Pages.URL(aPath); }

    // The shown document of aURI finished loading.
    [[nodiscard]] ::testing::AssertionResult Shows(const QString& aURI) {
        const bool shown = SpinUntil(
            [&] {
                return Panel->DocPanel()->DocumentURI() == aURI && Panel->DocPanel()->Document() != nullptr &&
                       !Panel->DocPanel()->Loading();
            },
            LimitMs);
        if (shown)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "shows " << Panel->DocPanel()->DocumentURI().toStdString() << ", a document "
               << (Panel->DocPanel()->Document() != nullptr) << ", loading " << Panel->DocPanel()->Loading();
    }

    // The feed list under the address edit once it shows; nullptr while it does not.
    [[nodiscard]] TWebPanelList* ShownFeedList() const {
        if (!Panel->FeedInfoVisible())
            return nullptr;
        for (TWebPanelList* list : Panel->findChildren<TWebPanelList*>())
            if (list->isVisible())
                return list;
        return nullptr;
    }

    static inline TPeerHubRun Pages;
    std::unique_ptr<TAnsweringPanel> Panel;
    std::vector<QStringList> Started;
};

TEST_F(HTTPPanelTest, TheButtonBarsAddressLoadsAndTheHistoryButtonsWalk) {
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    TButtonBar* bar = Panel->ButtonBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->URI(), URL(u"/plain"_s));
    EXPECT_EQ(Panel->URI(), URL(u"/plain"_s));
    // The tab shows the page's title, and the address of a page without one.
    EXPECT_EQ(Panel->TabCaption(0), u"plain"_s);
    EXPECT_FALSE(bar->BackBtn()->isEnabled());

    // Home is a step of its own.
    bar->HomeBtn()->click();
    ASSERT_TRUE(Shows(URL(u"/styled"_s)));
    EXPECT_EQ(Panel->TabCaption(0), URL(u"/styled"_s));
    EXPECT_EQ(Panel->DocPanel()->SelectedHistory()->Count(), 2);
    ASSERT_TRUE(bar->BackBtn()->isEnabled());
    EXPECT_FALSE(bar->ForwardBtn()->isEnabled());

    bar->BackBtn()->click();
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    EXPECT_EQ(bar->URI(), URL(u"/plain"_s));
    EXPECT_FALSE(bar->BackBtn()->isEnabled());
    ASSERT_TRUE(bar->ForwardBtn()->isEnabled());
    bar->ForwardBtn()->click();
    ASSERT_TRUE(Shows(URL(u"/styled"_s)));
    EXPECT_EQ(bar->URI(), URL(u"/styled"_s));

    // A typed address replaces the shown step.
    Panel->ButtonBarGo(nullptr, URL(u"/empty"_s));
    ASSERT_TRUE(Shows(URL(u"/empty"_s)));
    EXPECT_EQ(Panel->DocPanel()->SelectedHistory()->Count(), 2);
}

TEST_F(HTTPPanelTest, TheStopAndReloadButtonsDriveTheShownPage) {
    Panel->ButtonBarGo(nullptr, URL(u"/hang"_s));
    ASSERT_TRUE(SpinUntil([&] { return Panel->DocPanel()->Document() != nullptr; }, LimitMs));
    EXPECT_EQ(Panel->Status(), TTabContentsPanel::StatusBusy);
    Panel->ButtonBar()->StopBtn()->click();
    EXPECT_FALSE(Panel->DocPanel()->Loading());
    EXPECT_EQ(Panel->Status(), TTabContentsPanel::StatusIdle);

    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    const int32_t before = Panel->DocPanel()->Document()->DocID();
    Panel->ButtonBar()->ReloadBtn()->click();
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    EXPECT_NE(Panel->DocPanel()->Document()->DocID(), before);
    EXPECT_TRUE(Panel->DocPanel()->Document()->IsReloading());
    EXPECT_EQ(Panel->DocPanel()->SelectedHistory()->Count(), 1);
}

TEST_F(HTTPPanelTest, ListedPagesAreHeldBackBehindTheWarning) {
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    Panel->Listed = URL(u"/styled"_s);
    for (const TAddressVerdict verdict :
         {TAddressVerdict::PhishingListed, TAddressVerdict::SafeBrowsingListed}) {
        Panel->ListedVerdict = verdict;
        Panel->HideWarning();
        // Typed, and as a followed link.
        Panel->ButtonBarGo(nullptr, URL(u"/styled"_s));
        EXPECT_FALSE(Panel->DocPanel()->FollowLink({URL(u"/styled"_s), QString()}));
        ASSERT_TRUE(SpinUntil([&] { return Panel->WarningVisible(); }, LimitMs)) << static_cast<int>(verdict);
        EXPECT_EQ(Panel->BlockedURI(), URL(u"/styled"_s));
        EXPECT_EQ(Panel->DocPanel()->DocumentURI(), URL(u"/plain"_s));
        EXPECT_EQ(Panel->DocPanel()->SelectedHistory()->Count(), 1);
    }
    // A page made again from the history is checked again: with no history depth, going back
    // remakes it, and by then its address is listed.
    Panel->HideWarning();
    THTMLDocPanel::TConfig config = Panel->DocPanel()->Config();
    config.HistoryDepth = 0;
    Panel->DocPanel()->SetConfig(config);
    for (const QString& path : {u"/empty"_s, u"/declared"_s})
        ASSERT_TRUE(Panel->DocPanel()->FollowLink({URL(path), QString()}));
    TDocHistory* history = Panel->DocPanel()->SelectedHistory();
    ASSERT_EQ(history->Count(), 3);
    ASSERT_EQ(history->Entry(0)->Document(), nullptr);
    Panel->Listed = URL(u"/plain"_s);
    Panel->ButtonBar()->BackBtn()->click();
    EXPECT_EQ(Panel->DocPanel()->DocumentURI(), URL(u"/empty"_s));
    EXPECT_FALSE(Panel->WarningVisible());
    Panel->ButtonBar()->BackBtn()->click();
    ASSERT_TRUE(SpinUntil([&] { return Panel->WarningVisible(); }, LimitMs));
    EXPECT_EQ(Panel->BlockedURI(), URL(u"/plain"_s));
    EXPECT_EQ(history->Entry(0)->Document(), nullptr);
}

TEST_F(HTTPPanelTest, OutsideProgramsStartOnlyAfterTheUserAgreed) {
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    const QString address = u"mailto:someone@example.org"_s;
    const std::vector<QStringList> started {{u"/usr/bin/mailer"_s, u"--new-window"_s, address}};
    struct TCase {
        bool Answer;
        bool FromLink;
    };
    for (const TCase& c :
         {TCase {false, false}, TCase {false, true}, TCase {true, false}, TCase {true, true}}) {
        Started.clear();
        Panel->Asked.clear();
        Panel->Answer = c.Answer;
        if (c.FromLink)
            EXPECT_TRUE(Panel->DocPanel()->FollowLink({address, u"_blank"_s}));
        else
            Panel->ButtonBarGo(nullptr, address);
        ASSERT_TRUE(SpinUntil([&] { return !Panel->Asked.isEmpty(); }, LimitMs)) << c.Answer << c.FromLink;
        ASSERT_EQ(Panel->Asked.size(), 1);
        EXPECT_TRUE(Panel->Asked.front().startsWith(address + u" "_s)) << Panel->Asked.front().toStdString();
        EXPECT_EQ(Started, c.Answer ? started : std::vector<QStringList>()) << c.Answer << c.FromLink;
        // The page stays.
        EXPECT_EQ(Panel->DocPanel()->DocumentURI(), URL(u"/plain"_s));
    }
}

TEST_F(HTTPPanelTest, ThePagesBrowserKeysReachTheTab) {
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    QApplication::setActiveWindow(Panel.get());
    Panel->DocPanel()->setFocus();
    ASSERT_TRUE(SpinUntil([&] { return Panel->DocPanel()->hasFocus(); }, LimitMs));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_L, Qt::ControlModifier);
    QApplication::sendEvent(Panel->DocPanel(), &press);
    EXPECT_TRUE(SpinUntil(
        [&] {
            QWidget* focused = QApplication::focusWidget();
            QWidget* edit = Panel->ButtonBar()->URIEdit();
            return focused != nullptr && (focused == edit || edit->isAncestorOf(focused));
        },
        LimitMs));

    // Alt+Home goes home, as a new step.
    Panel->DocPanel()->setFocus();
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::AltModifier);
    QApplication::sendEvent(Panel->DocPanel(), &home);
    ASSERT_TRUE(Shows(URL(u"/styled"_s)));
    EXPECT_EQ(Panel->DocPanel()->SelectedHistory()->Count(), 2);
}

} // namespace

TEST_F(HTTPPanelTest, InspectElementOpensTheInspectorOnTheShownPage) {
    Panel->ButtonBarGo(nullptr, URL(u"/styled"_s));
    ASSERT_TRUE(Shows(URL(u"/styled"_s)));
    QMenu* menu = Panel->ButtonBar()->Menus()->ConfigMenu();
    ASSERT_NE(menu, nullptr);
    auto* inspect = menu->findChild<QAction*>(u"InspectElement"_s);
    ASSERT_NE(inspect, nullptr);
    EXPECT_TRUE(inspect->isVisible());
    inspect->trigger();
    TDOMInspector* window = Panel->DocPanel()->DevHelper().Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->DocID(), Panel->DocPanel()->Document()->DocID());
    EXPECT_TRUE(SpinUntil([&] { return window->NodeNameLabel()->text() == u"html - ID : 2"_s; }, LimitMs));
    EXPECT_TRUE(SpinUntil([&] { return window->StatisticsGrid()->rowCount() > 0; }, LimitMs));
}

// The head's icon is drawn as the tab's icon; its feeds show the address field's feed icon, whose
// list names them and loads the one chosen.
TEST_F(HTTPPanelTest, ThePagesIconAndFeedsShowOnTheTab) {
    Panel->ButtonBarGo(nullptr, URL(u"/headlinks"_s));
    ASSERT_TRUE(Shows(URL(u"/headlinks"_s)));
    ASSERT_TRUE(SpinUntil([&] { return !Panel->DocPanel()->FavIcon(0).isNull(); }, LimitMs));
    EXPECT_EQ(Panel->DocPanel()->FavIcon(0).size(), QSize(40, 20));
    // A bookmark of the page finds the icon under its address's key in the icon store.
    TURI icon;
    icon.SetURI(URL(u"/box.png"_s));
    EXPECT_EQ(Panel->DocPanel()->FavIconHash(0), icon.Hash());
    QImage tab(40, 40, QImage::Format_RGB32);
    tab.fill(Qt::white);
    {
        plat::TCanvas canvas(tab);
        ASSERT_TRUE(Panel->DrawIcon(canvas, 0, plat::RECT {4, 4, 20, 20}, plat::RECT {0, 0, 40, 40}));
    }
    EXPECT_NE(tab.pixel(12, 12), QColor(Qt::white).rgb()) << "the icon fills the tab's icon place";
    EXPECT_EQ(tab.pixel(30, 30), QColor(Qt::white).rgb());

    TURIEditEx* edit = Panel->ButtonBar()->URIEdit();
    EXPECT_TRUE(edit->ShowFeed());
    EXPECT_FALSE(edit->ShowLock());
    const struct {
        int32_t Index;
        QString URI;
        QString Title;
    } items[] = {
        {0, URL(u"/plain"_s), u"Plain"_s}, {1, URL(u"/styled"_s), u"Styled"_s}, {2, {}, {}}, {-1, {}, {}}};
    for (const auto& item : items) {
        QString uri = u"stale"_s;
        QString title = u"stale"_s;
        Panel->GetFeedInfo(item.Index, uri, title);
        EXPECT_EQ(uri, item.URI) << item.Index;
        EXPECT_EQ(title, item.Title) << item.Index;
    }
    EXPECT_EQ(Panel->FindFeedInfo(u"Styled"_s), 1);
    EXPECT_EQ(Panel->FindFeedInfo(u"styled"_s), -1);

    Panel->ButtonBarFeed(nullptr);
    TWebPanelList* list = ShownFeedList();
    ASSERT_NE(list, nullptr);
    QStringList captions;
    for (int row = 0; row < list->count(); ++row)
        captions << list->item(row)->text();
    EXPECT_EQ(captions, (QStringList {u"Subscribe : Plain"_s, u"Subscribe : Styled"_s}));
    Q_EMIT list->itemClicked(list->item(1));
    EXPECT_FALSE(Panel->FeedInfoVisible());
    ASSERT_TRUE(Shows(URL(u"/styled"_s)));
    // A page without feeds or an icon of its own: the server has none either.
    EXPECT_FALSE(edit->ShowFeed());
    EXPECT_TRUE(Panel->DocPanel()->FavIcon(0).isNull());
    EXPECT_EQ(Panel->DocPanel()->FavIconHash(0), 0U);
}

// With the program's feed subscriber registered, the feed chosen from the list is handed to it
// (the page stays) in place of being opened.
TEST_F(HTTPPanelTest, AChosenFeedGoesToTheProgramsSubscriber) {
    struct TRecordingSubscriber final : TFeedSubscriber {
        bool SubscribeToFeed(THubAccess& /*aHub*/, const QString& aName, const QString& aURI,
                             QWidget* /*aParent*/) override {
            Offers << aName + u' ' + aURI;
            return true;
        }
        QStringList Offers;
    } subscriber;
    ProgramFeedSubscriber() = &subscriber;
    Panel->ButtonBarGo(nullptr, URL(u"/headlinks"_s));
    const bool shown = static_cast<bool>(Shows(URL(u"/headlinks"_s)));
    if (shown) {
        Panel->ButtonBarFeed(nullptr);
        if (TWebPanelList* list = ShownFeedList(); list != nullptr && list->count() == 2)
            Q_EMIT list->itemClicked(list->item(1));
    }
    ProgramFeedSubscriber() = nullptr;
    ASSERT_TRUE(shown);
    EXPECT_EQ(subscriber.Offers, QStringList {u"Styled "_s + URL(u"/styled"_s)});
    EXPECT_EQ(Panel->URI(), URL(u"/headlinks"_s));
}

// The list of open tabs, kept for the next start, reads each tab's address: a tab that waits to
// load has one already.
TEST_F(HTTPPanelTest, ATabThatWaitsToLoadKeepsItsAddress) {
    ASSERT_TRUE(Panel->OpenWebURI(0, URL(u"/plain"_s), QString(), true, true));
    EXPECT_EQ(Panel->URI(), URL(u"/plain"_s));
    EXPECT_EQ(Panel->DocPanel()->Document(), nullptr);
    Panel->OpenDelayedURI();
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    EXPECT_EQ(Panel->URI(), URL(u"/plain"_s));
    // An address waiting to load names the tab, not the title of the page it replaces.
    ASSERT_TRUE(Panel->OpenWebURI(0, URL(u"/styled"_s), QString(), true, true));
    EXPECT_EQ(Panel->TabCaption(0), URL(u"/styled"_s));
}

TEST_F(HTTPPanelTest, PrintToPDFPrintsTheShownPageIntoTheNamedFile) {
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (Debian package poppler-utils)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Panel->PDFFileName = dir.filePath(u"page.pdf"_s);
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    QMenu* menu = Panel->ButtonBar()->Menus()->ConfigMenu();
    auto* print = menu->findChild<QAction*>(u"PrintToPDF"_s);
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible());
    print->trigger();
    ASSERT_TRUE(SpinUntil([&] { return QFileInfo(Panel->PDFFileName).size() > 0; }, LimitMs));
    // The file is complete once the printer ended it: read it when the page shows again.
    QProcess text;
    ASSERT_TRUE(SpinUntil(
        [&] {
            text.start(pdftotext, {u"-raw"_s, Panel->PDFFileName, u"-"_s});
            return text.waitForFinished(30000) && text.exitCode() == 0;
        },
        LimitMs));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(u"1 / 1"_s)) << printed.toStdString();
    EXPECT_TRUE(printed.contains(u"plain"_s)) << "the title" << printed.toStdString();
    // The user hears that the job ended.
    ASSERT_TRUE(SpinUntil([&] { return !Panel->PrintEnds.empty(); }, LimitMs));
    EXPECT_EQ(Panel->PrintEnds, std::vector<bool> {true});
}

TEST_F(HTTPPanelTest, SaveAsWritesThePageOrAShortcutUnderTheFiltersExtension) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    // A page saves itself once it is idle.
    ASSERT_TRUE(
        SpinUntil([&] { return Panel->DocPanel()->Document()->DocStatus() == DocStatus::IDLE; }, LimitMs));
    struct TCase {
        const char* Given;
        int32_t Filter;
        const char* Written;
    };
    // The extension test ignores case; another extension gets the filter's appended.
    for (const TCase& c : {TCase {"page.HTML", 1, "page.HTML"}, TCase {"page.txt", 1, "page.txt.htm"},
                           TCase {"link", 2, "link.url"}, TCase {"link2.URL", 2, "link2.URL"}}) {
        Panel->ButtonBarSaveFile(nullptr, dir.filePath(QString::fromLatin1(c.Given)), c.Filter);
        QFile written(dir.filePath(QString::fromLatin1(c.Written)));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.Given;
        const QByteArray contents = written.readAll();
        if (c.Filter == 1)
            EXPECT_TRUE(contents.contains("plain page")) << c.Given;
        else
            EXPECT_TRUE(contents.contains(URL(u"/plain"_s).toUtf8())) << c.Given << contents.constData();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);
}

// "Save as image" writes what the tab shows as a PNG under the name the user chose, proposed from
// the page's title; a cancelled choice writes nothing.
TEST_F(HTTPPanelTest, SaveAsImageWritesTheShownPageAsAPicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    ASSERT_TRUE(
        SpinUntil([&] { return Panel->DocPanel()->Document()->DocStatus() == DocStatus::IDLE; }, LimitMs));

    Panel->ImageFileName.clear();
    Panel->ButtonBarSaveAsImage(nullptr);
    EXPECT_TRUE(Panel->ProposedImageName.endsWith(u".png"_s)) << Panel->ProposedImageName.toStdString();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());

    Panel->ImageFileName = dir.filePath(u"shown.png"_s);
    Panel->ButtonBarSaveAsImage(nullptr);
    const QImage saved(Panel->ImageFileName);
    ASSERT_FALSE(saved.isNull()) << "no picture written";
    EXPECT_EQ(saved.size(), Panel->DocPanel()->Snapshot().size());
}

// A page, a shortcut or a picture that cannot be written is told in a box naming the file and the
// system's reason, not only logged; nothing is left behind.
TEST_F(HTTPPanelTest, ASaveThatCannotBeWrittenIsToldWithTheFileAndWhy) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    ASSERT_TRUE(
        SpinUntil([&] { return Panel->DocPanel()->Document()->DocStatus() == DocStatus::IDLE; }, LimitMs));
    struct TCase {
        const char* Name;
        const char* File;
        std::function<void(const QString&)> Save;
    };
    const TCase cases[] = {
        {"page", "gone/page.htm", [&](const QString& aFile) { Panel->ButtonBarSaveFile(nullptr, aFile, 1); }},
        {"shortcut", "gone/link.url",
         [&](const QString& aFile) { Panel->ButtonBarSaveFile(nullptr, aFile, 2); }},
        {"picture", "gone/shown.png",
         [&](const QString& aFile) {
             Panel->ImageFileName = aFile;
             Panel->ButtonBarSaveAsImage(nullptr);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = dir.filePath(QString::fromLatin1(c.File));
        const TMessageBoxWatch watch;
        c.Save(file);
        ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }, LimitMs)) << "nothing told";
        EXPECT_TRUE(watch.Shown()->Text.startsWith(QDir::toNativeSeparators(file)))
            << watch.Shown()->Text.toStdString();
        EXPECT_TRUE(watch.Shown()->Text.contains(u"No such file or directory"_s))
            << watch.Shown()->Text.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"gone"_s)));
}

// "Clear private data" empties the hub's stores for the tab and tells the user once every store has
// answered, in one box.
TEST_F(HTTPPanelTest, ClearPrivateDataReportsOnceEveryStoreAnswered) {
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    const TMessageBoxWatch watch;
    Panel->ButtonBarClearPrivData(nullptr, 0);
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }, LimitMs)) << "no result shown";
    EXPECT_EQ(watch.Shown()->Text, u"Private data cleared successfully."_s);
}

// The tab's "Settings" opens the engine's settings dialog; OK there tells the user the
// configuration was updated, Cancel tells nothing.
TEST_F(HTTPPanelTest, SettingsOpensTheEnginesDialogAndOkSaysTheConfigurationChanged) {
    QString shownDialog;
    WhenModal([&](QWidget* aDialog) {
        ASSERT_NE(aDialog, nullptr);
        shownDialog = aDialog->objectName();
        aDialog->close();
    });
    Panel->ButtonBarIntSettings(nullptr);
    EXPECT_EQ(shownDialog, u"HTTPConfigDlg"_s);

    const TMessageBoxWatch watch;
    WhenModal([&](QWidget* aDialog) {
        ASSERT_NE(aDialog, nullptr);
        auto* ok = aDialog->findChild<QPushButton*>(u"OKBtn"_s);
        ASSERT_NE(ok, nullptr);
        ok->click();
    });
    Panel->ButtonBarIntSettings(nullptr);
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }, LimitMs)) << "no update told";
    EXPECT_TRUE(watch.Shown()->Text.startsWith(u"The configuration has been updated."_s))
        << watch.Shown()->Text.toStdString();
}

// The resolution and the dialog and symbol fonts chosen in the settings dialog reach the next page
// the tab shows: its layout scales by the resolution, and text in "MS Shell Dlg" and "MS Shell Dlg 2"
// takes the chosen faces.
TEST_F(HTTPPanelTest, TheChosenResolutionAndDialogFontsReachTheNextPage) {
    TEngineSettingsAccess& settings = Pages.Run->Hub->EngineSettings();
    THTTPConfigInfo before;
    QStringList types;
    QStringList actions;
    settings.HTTP_GetConfigInfo(before, types, actions);
    Panel->ButtonBarGo(nullptr, URL(u"/dialogfonts"_s));
    ASSERT_TRUE(Shows(URL(u"/dialogfonts"_s)));
    const QString rtfBefore = Panel->DocPanel()->Document()->AsRTFString();
    // Faces the page does not use yet.
    QStringList fonts;
    ListFontFamilies(fonts);
    fonts.removeIf([&](const QString& aFont) { return rtfBefore.contains(aFont); });
    ASSERT_GE(fonts.size(), 3) << rtfBefore.toStdString();

    const TMessageBoxWatch watch;
    WhenModal([&](QWidget* aDialog) {
        auto* dialog = qobject_cast<THTTPConfigDlg*>(aDialog);
        ASSERT_NE(dialog, nullptr);
        dialog->PPICb->setCurrentText(u"150"_s);
        dialog->ShelldlgFontCmb->setCurrentText(fonts[0]);
        dialog->Shelldlg2FontCmb->setCurrentText(fonts[1]);
        dialog->SimbolFontCmb->setCurrentText(fonts[2]);
        dialog->OKBtn->click();
    });
    Panel->ButtonBarIntSettings(nullptr);
    ASSERT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }, LimitMs)) << "no update told";
    EXPECT_EQ(Panel->DocPanel()->Config().SimbolFont, fonts[2]);
    Panel->ButtonBarGo(nullptr, URL(u"/dialogfonts?again"_s));
    ASSERT_TRUE(Shows(URL(u"/dialogfonts?again"_s)));
    const TDocument& document = *Panel->DocPanel()->Document();
    EXPECT_FLOAT_EQ(document.PPIRatio(), 150.0F / 96.0F);
    const QString rtf = document.AsRTFString();
    EXPECT_TRUE(rtf.contains(fonts[0]) && rtf.contains(fonts[1])) << rtf.toStdString();

    // The next tests of the suite share the hub: its settings go back as they were.
    settings.HTTP_SetConfigInfo(before);
    Panel->UpdateCfg();
    EXPECT_EQ(Panel->DocPanel()->Config().UsedPPI, Panel->logicalDpiY());
}

// "Add this page to the Speed Dial" puts the shown page on the chosen tile, which shows its picture.
TEST_F(HTTPPanelTest, AddToSpeedDialPutsTheShownPageOnTheTile) {
    Panel->ButtonBarGo(nullptr, URL(u"/plain"_s));
    ASSERT_TRUE(Shows(URL(u"/plain"_s)));
    constexpr int32_t Tile = 3;
    ASSERT_TRUE(Panel->AddToSpeedDial(Tile));
    QString uri;
    QString title;
    ASSERT_TRUE(Pages.Run->Hub->SpeedDial().GetSpeedDialInfo(Tile, uri, title));
    EXPECT_EQ(uri, URL(u"/plain"_s));
    QByteArray snapshot;
    QByteArray favIcon;
    QByteArray customImg;
    int32_t usedImage = -1;
    ASSERT_TRUE(Pages.Run->Hub->SpeedDial().GetSpeedDialInfo(Tile, uri, title, snapshot, favIcon, customImg,
                                                             usedImage));
    EXPECT_EQ(usedImage, TSpeedDialItem::USEDIMG_SNAPSHOT);
    const QImage picture = QImage::fromData(snapshot, "BMP");
    ASSERT_FALSE(picture.isNull()) << "no picture of the page";
    const QImage shown = Panel->DocPanel()->Snapshot();
    EXPECT_EQ(picture.height(), picture.width() * shown.height() / shown.width());
}
