// The main window core with its hub: readiness shown in the loader, the error texts of a failed
// component, the hub's say on the window size, the hub letting go of the core, and the tabs made
// once the Chromium runtime's context has come.

#include <memory>
#include <optional>

#include <QFile>
#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

#include "app/CorvaluneMainFrm.h"
#include "app/LoaderPanel.h"
#include "app/TabbedBrowser.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreads.h"
#include "broker/settings/SettingsStore.h"
#include "platform/base/Messages.h"
#include "platform/cef/CefApplicationCore.h"
#include "shell/BrowserMainMenu.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/PageKindRegistry.h"
#include "shell/TabContentsPanel.h"
#include "shell/DownloadForm.h"
#include "shell/DownloadFormViewer.h"
#include "platform/base/Registry.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; the hub is ready long before.
constexpr int ReadyLimitMs = 60000;

struct TProgressCase {
    const char* Name;
    uint32_t Mask;
    int Percent;
};

// Only bits inside RB_ALL count, and their share of 21 is given in whole percent. One bit is 1 /
// 21 = 4.76 percent, shown as 5; 0x3FF has ten bits, 10 / 21 = 47.6 percent, shown as 48. Dropping
// the other bits keeps the result from passing 100 for 0xFFFFFFFF.
TEST(LoaderPanelTest, ProgressIsTheShareOfTheTwentyOneComponents) {
    const TProgressCase cases[] = {
        {.Name = "Nothing", .Mask = 0, .Percent = 0},
        {.Name = "OneComponent", .Mask = RB_CACHE_STORE, .Percent = 5},
        {.Name = "TenComponentsRoundUp", .Mask = 0x3FF, .Percent = 48},
        {.Name = "EveryComponent", .Mask = RB_ALL, .Percent = 100},
        {.Name = "BitsAboveTheMaskCountNothing", .Mask = ~RB_ALL, .Percent = 0},
        {.Name = "AllBitsAreStillEveryComponent", .Mask = 0xFFFFFFFF, .Percent = 100},
    };
    for (const TProgressCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TLoaderPanel::Progress(c.Mask), c.Percent);
    }
}

TEST(LoaderPanelTest, TheLogoStandsAboveTheProductName) {
    TLoaderPanel loader;
    // The label is found by its object name, so a new name in the panel has to be repeated here.
    const auto* logo = loader.findChild<QLabel*>(QStringLiteral("LoaderLogo"));
    ASSERT_NE(logo, nullptr);
    const QImage shown = logo->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // The size is compared in device-independent pixels, so 128 x 128 also holds on a scaled
    // screen, where the pixmap has more real pixels.
    EXPECT_EQ(shown.deviceIndependentSize().toSize(), QSize(128, 128));
    // The sample point is a share of the real size and so hits the same spot at any scale: in an
    // image 128 pixels square, x = 128 * 5 / 32 = 20 and y = 128 * 2 / 5 = 51.
    const QColor disc = shown.pixelColor(shown.width() * 5 / 32, shown.height() * 2 / 5);
    EXPECT_GT(disc.blue(), disc.red() + 60) << disc.name().toStdString();
}

struct TErrorTextCase {
    const char* Name;
    uint32_t Bit;
    QString Text;
};

// Four stores are named by their file, and the background browser has a sentence of its own. The
// other bits tried here, and no bit at all, end in the general text. The file name closes the
// message without a full stop, so the comparison is exact to the last character.
TEST(TabbedBrowserTest, ErrorTextNamesTheDatabaseFileOfTheFailedStore) {
    const QString fileError = QStringLiteral("There was an error with a data base file called ");
    const QString generic =
        QStringLiteral("There was an error initializing the components of Corvalune.\r\n\r\n"
                       "Please, install this application again.");
    const TErrorTextCase cases[] = {
        {.Name = "CacheStore", .Bit = RB_CACHE_STORE, .Text = fileError + QStringLiteral("cache.db")},
        {.Name = "CookiesStore", .Bit = RB_COOKIES_STORE, .Text = fileError + QStringLiteral("cookies.db")},
        {.Name = "SettingsStore",
         .Bit = RB_SETTINGS_STORE,
         .Text = fileError + QStringLiteral("settings.db")},
        {.Name = "SafeBrowsingStore",
         .Bit = RB_SAFE_BROWSING_STORE,
         .Text = fileError + QStringLiteral("safebrowsing.db")},
        {.Name = "BackgroundBrowser",
         .Bit = RB_BACKGROUND_BROWSER,
         .Text = QStringLiteral("There was an error initializing the web browser engine.")},
        // The web store has a file too, but its failure is told in the general words.
        {.Name = "WebStoreGetsTheGeneralText", .Bit = RB_WEB_STORE, .Text = generic},
        {.Name = "DownloadDispatcher", .Bit = RB_DOWNLOAD_DISPATCHER, .Text = generic},
        {.Name = "NoBit", .Bit = 0, .Text = generic},
    };
    for (const TErrorTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TTabbedBrowser::InitializationErrorText(c.Bit), c.Text);
    }
}

TEST(TabbedBrowserTest, TheWindowTitleIsTheSelectedTabsCaptionThenTheProgramsName) {
    const struct {
        QString Caption;
        QString Title;
    } cases[] = {
        {QStringLiteral("Example Domain"), QStringLiteral("Example Domain - Corvalune")},
        {QStringLiteral("Select new tab"), QStringLiteral("Select new tab - Corvalune")},
        // No tab, and the loader's own caption, leave the name alone.
        {QString(), QStringLiteral("Corvalune")},
        {QStringLiteral("Corvalune"), QStringLiteral("Corvalune")},
    };
    // The separator stands only between two different names: an empty caption leaves no leading "
    // - ", and the program's own name is not doubled into "Corvalune - Corvalune".
    for (const auto& c : cases)
        EXPECT_EQ(TTabbedBrowser::WindowTitleFor(c.Caption), c.Title) << c.Caption.toStdString();
}

struct TSizeCase {
    const char* Name;
    int Width;
    int Height;
    bool Allowed;
};

TEST(TabbedBrowserTest, TheHubRefusesSizesBelowTheMainWindowsMinimum) {
    TCorvaluneMainFrm form;
    // A core without a hub refuses every size, so the refusals below would prove nothing about the
    // hub's minimum if it were absent.
    ASSERT_NE(form.TabbedBrowser()->DownloadManager(), nullptr);
    // The minimum of 800 x 600 is itself allowed, and each dimension is judged alone: 799 x 600
    // and 800 x 599 both fail by one pixel.
    const TSizeCase cases[] = {
        {.Name = "TheStartSize", .Width = 975, .Height = 725, .Allowed = true},
        {.Name = "ExactlyTheMinimum", .Width = 800, .Height = 600, .Allowed = true},
        {.Name = "OneNarrower", .Width = 799, .Height = 600, .Allowed = false},
        {.Name = "OneLower", .Width = 800, .Height = 599, .Allowed = false},
        {.Name = "Empty", .Width = 0, .Height = 0, .Allowed = false},
    };
    for (const TSizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(form.TabbedBrowser()->MainFormCanResize(c.Width, c.Height), c.Allowed);
        // The flag starts as the opposite of the expected answer, so FormCanResize has to write it
        // in every row. For 799 x 600 it goes in as true and must come out false.
        bool resize = !c.Allowed;
        form.FormCanResize(c.Width, c.Height, resize);
        EXPECT_EQ(resize, c.Allowed);
    }
}

// A core built without the main window has no hub to ask and refuses even the start size, 975 x
// 725, which the hub allows.
TEST(TabbedBrowserTest, WithoutAHubNoSizeIsTaken) {
    TTabbedBrowser core;
    EXPECT_EQ(core.DownloadManager(), nullptr);
    EXPECT_FALSE(core.MainFormCanResize(975, 725));
}

TEST(TabbedBrowserTest, TheHubBecomesReadyAndTheLoaderGivesWay) {
    TCorvaluneMainFrm form;
    TTabbedBrowser* core = form.TabbedBrowser();
    bool ended = false;
    // The form is already built when this is connected, so the test relies on start-up ending
    // later, while SpinUntil waits, and not inside the constructor.
    QObject::connect(core, &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    // The loader exists from construction until StartupEnded; by the time the signal has been seen
    // the core must have dropped it, which the last check confirms.
    ASSERT_NE(core->Loader(), nullptr);
    ASSERT_TRUE(SpinUntil([&] { return ended; }, ReadyLimitMs));
    ASSERT_NE(core->DownloadManager(), nullptr);
    EXPECT_EQ(core->DownloadManager()->Status(), TDownloadManager::DMSTATUS_READY);
    EXPECT_EQ(core->DownloadManager()->InitializedThreads(), RB_ALL);
    EXPECT_EQ(core->Loader(), nullptr);
}

TEST(TabbedBrowserTest, TheHubLetsGoOfTheCoreBeforeItStops) {
    TCorvaluneMainFrm form;
    // The pointer is kept because the core's accessor returns null after BeforeDestruction, while
    // the hub object itself still exists and is asked once more at the end.
    TDownloadManager* hub = form.TabbedBrowser()->DownloadManager();
    ASSERT_NE(hub, nullptr);
    hub->BeforeDestruction();
    EXPECT_EQ(form.TabbedBrowser()->DownloadManager(), nullptr);
    // The size the hub would allow is now refused, just as by a core that never had one.
    EXPECT_FALSE(form.TabbedBrowser()->MainFormCanResize(975, 725));
    EXPECT_EQ(hub->ThreadID(THubThread::htCacheStore), 0U);
}

TEST(TabbedBrowserTest, TheDownloadsWindowOpensOnceAndGoesBeforeTheHub) {
    TCorvaluneMainFrm form;
    TTabbedBrowser* core = form.TabbedBrowser();
    TDownloadManager* hub = core->DownloadManager();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(core->DownloadFormViewer(), nullptr);
    core->ShowDownloadForm();
    // A QPointer turns null by itself when the window is deleted, so it can be asked after the hub
    // has begun to stop, when a plain pointer would dangle.
    const QPointer<TDownloadForm> window = core->DownloadFormViewer()->Form();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    core->ShowDownloadForm();
    EXPECT_EQ(core->DownloadFormViewer()->Form(), window.data()) << "shown again, not a second window";
    // The window reads the hub, so it is gone once the hub begins to stop.
    hub->BeforeDestruction();
    // No events are run in between, so the window must be deleted within BeforeDestruction itself;
    // a deletion left to the event loop would fail here.
    EXPECT_TRUE(window.isNull());
}

// A tab's contents that notes, as it goes, whether the hub's window still exists.
class THubWatchingPanel : public TTabContentsPanel {
public:
    // The panel holds the hub's window handle and not the hub, because a handle can still be asked
    // about when its window is gone. aHubAlive is kept by reference and must outlive the panel.
    THubWatchingPanel(QWidget* aParent, plat::HWND aHubWindow, std::optional<bool>& aHubAlive)
        : TTabContentsPanel(aParent), FHubWindow(aHubWindow), FHubAlive(aHubAlive) {}
    // The answer is taken at the moment of destruction, so it records which of the two went first:
    // true when the page went before the hub's window, false when it went after.
    ~THubWatchingPanel() override { FHubAlive = plat::IsWindow(FHubWindow); }
    THubWatchingPanel(const THubWatchingPanel&) = delete;
    THubWatchingPanel& operator=(const THubWatchingPanel&) = delete;

private:
    const plat::HWND FHubWindow;
    std::optional<bool>& FHubAlive;
};

// The FTP kind, registered for the test's lifetime, makes watching panels.
class TWatchingKind {
public:
    static constexpr int32_t PageType = 16;
    // The factory keeps its own copy of the handle but only a reference to the result, so the
    // variable behind aHubAlive has to live as long as panels made here do.
    TWatchingKind(plat::HWND aHubWindow, std::optional<bool>& aHubAlive) {
        TPageKindRegistry::Global().Register(PageType, [aHubWindow, &aHubAlive](QWidget* aParent) {
            return new THubWatchingPanel(aParent, aHubWindow, aHubAlive);
        });
    }
    // The registry is global: a factory left in it would reach later tests with a reference to a
    // variable that no longer exists.
    ~TWatchingKind() { TPageKindRegistry::Global().Unregister(PageType); }
    TWatchingKind(const TWatchingKind&) = delete;
    TWatchingKind& operator=(const TWatchingKind&) = delete;
};

TEST(TabbedBrowserTest, ACoreDestroyedWithOpenTabsFreesThePagesBeforeTheHub) {
    auto form = std::make_unique<TCorvaluneMainFrm>();
    TTabbedBrowser* core = form->TabbedBrowser();
    bool ended = false;
    QObject::connect(core, &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    ASSERT_TRUE(SpinUntil([&] { return ended; }, ReadyLimitMs));
    ASSERT_NE(core->TabBody(), nullptr);
    // The end of start-up alone is not enough; the tab body must also report itself initialized
    // before a page is added.
    ASSERT_TRUE(SpinUntil([&] { return core->TabBody()->Initialized(); }, ReadyLimitMs));
    ASSERT_NE(core->DownloadManager(), nullptr);
    // The handle is read while the hub is alive, since neither the core nor its hub can be asked
    // after the form is gone. Checking it now gives the later answers a meaning: a handle that was
    // never valid would look like a freed hub.
    const plat::HWND hubWindow = core->DownloadManager()->WindowHandle();
    ASSERT_TRUE(plat::IsWindow(hubWindow));

    // It stays empty until the panel's destructor runs, which makes three outcomes distinct: empty
    // for a page that was never freed, true for the right order, false for a hub freed first.
    std::optional<bool> hubAliveWhenThePageWent;
    TWatchingKind kind(hubWindow, hubAliveWhenThePageWent);
    int32_t id = -1;
    int32_t position = -1;
    // The page type is the one registered just above, so the tab's contents come from the watching
    // factory.
    ASSERT_TRUE(
        core->TabHeader()->AddPageType(TWatchingKind::PageType, false, id, position, QString(), 0, false));
    // No close sequence: the main window goes with its tabs open.
    form.reset();
    ASSERT_TRUE(hubAliveWhenThePageWent.has_value()) << "the page went with the core";
    EXPECT_TRUE(*hubAliveWhenThePageWent) << "the hub was freed while the page still reached it";
    // This shows that the hub did end with the form, so the true above does not come from a hub
    // that simply lives on.
    EXPECT_FALSE(plat::IsWindow(hubWindow));
}

// The Chromium runtime as the program starts it, its browser side left for later: the context that
// follows the main window's first paint is the test's to report. Its start writes
// QTWEBENGINE_CHROMIUM_FLAGS, which is put back for the programs that other tests start.
class TDeferredRuntime {
public:
    // Deferring the context and turning off the file check come before StartMainProcess, so that
    // both are in force when the runtime starts. The result is only stored here, because a
    // constructor cannot use the fatal assertions; the test asserts Started.
    TDeferredRuntime() {
        FApp.DeferBrowserContext();
        FApp.Settings().CheckCEFFiles = false;
        FStarted = FApp.StartMainProcess();
    }
    // A variable that was unset has to be removed again, not set to an empty value, and qgetenv
    // returns an empty array in both cases; FHadFlags tells them apart.
    ~TDeferredRuntime() {
        if (FHadFlags)
            qputenv("QTWEBENGINE_CHROMIUM_FLAGS", FFlags);
        else
            qunsetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    }
    TDeferredRuntime(const TDeferredRuntime&) = delete;
    TDeferredRuntime& operator=(const TDeferredRuntime&) = delete;

    [[nodiscard]] bool Started() const { return FStarted; }
    // Calls the runtime's callback directly, in the caller's thread, so whatever the core does in
    // answer is done when this returns. With no callback set it does nothing.
    void ReportContext() {
        if (FApp.OnContextInitialized)
            FApp.OnContextInitialized();
    }

private:
    // Members are initialized in the order of declaration, so both values are read before FApp is
    // made and before the constructor's body starts the runtime, which writes the variable.
    const bool FHadFlags = qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS");
    const QByteArray FFlags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    plat::TCefApplicationCore FApp {plat::TCefProcessType::ptBrowser};
    bool FStarted = false;
};

// What reaches the core while the runtime's context is still to come.
enum class TBeforeContext { Nothing, HandOver, Close };

struct TDeferredTabsCase {
    const char* Name;
    TBeforeContext Before;
    // The tabs exist once that has happened, before the context.
    bool TabsBefore;
    // And once the context has come.
    bool TabsAfter;
};

// The first window does not wait for the tabs: they are made once the context has come, and take
// the command line's page then. A hand-over or a close that needs them sooner makes them at once,
// and the context never makes a second strip, nor one for a window that has closed.
TEST(TabbedBrowserTest, TheTabsAreMadeOnceTheRuntimesContextHasComeOrSoonerWhenNeeded) {
    const QString commandLinePage = QStringLiteral("https://command-line.example/");
    const TDeferredTabsCase cases[] = {
        {.Name = "Nothing", .Before = TBeforeContext::Nothing, .TabsBefore = false, .TabsAfter = true},
        {.Name = "AHandOver", .Before = TBeforeContext::HandOver, .TabsBefore = true, .TabsAfter = true},
        {.Name = "AClose", .Before = TBeforeContext::Close, .TabsBefore = false, .TabsAfter = false},
    };
    for (const TDeferredTabsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets a fresh runtime, made before the form and therefore destroyed after it,
        // with the old environment variable put back before the next row reads it.
        TDeferredRuntime runtime;
        ASSERT_TRUE(runtime.Started());
        TCorvaluneMainFrm form;
        TTabbedBrowser* core = form.TabbedBrowser();
        // There is no strip yet to take the page, so the core has to keep it until it makes one.
        core->SetStartParameters({commandLinePage});
        ASSERT_NE(core->Loader(), nullptr);
        EXPECT_EQ(core->TabHeader(), nullptr);
        switch (c.Before) {
        case TBeforeContext::Nothing:
            break;
        case TBeforeContext::HandOver:
            // No events are run between this call and the look at the strip below, so the
            // hand-over must make the tabs before it returns.
            core->ProcessParameter(QStringLiteral("https://handed-over.example/"));
            break;
        case TBeforeContext::Close: {
            bool closed = false;
            QObject::connect(core, &TTabbedBrowser::CloseStateChanged, [&] { closed = true; });
            // A false answer means that the window may not go yet: the close has only begun, and
            // CloseStateChanged reports when it has moved on. The signal is connected first so
            // that it cannot be missed.
            EXPECT_FALSE(core->CloseQuery(true));
            ASSERT_TRUE(SpinUntil([&] { return closed; }, ReadyLimitMs));
            break;
        }
        }
        // Remembering the strip's address lets the test tell, after the context has come, whether
        // the same one is still in place.
        const TBrowserTabHeader* before = core->TabHeader();
        EXPECT_EQ(before != nullptr, c.TabsBefore);

        runtime.ReportContext();
        // This has to stop the test on failure, because the checks for the first row call through
        // the pointer.
        ASSERT_EQ(core->TabHeader() != nullptr, c.TabsAfter);
        if (before != nullptr)
            EXPECT_EQ(core->TabHeader(), before) << "a second strip was made";
        // The strip holds the command line's page as its one parameter, not yet marked as used.
        // Only the row where nothing came first is checked for this.
        if (c.Before == TBeforeContext::Nothing) {
            ASSERT_EQ(core->TabHeader()->ParameterCount(), 1);
            EXPECT_EQ(core->TabHeader()->GetParameters(0), commandLinePage);
            EXPECT_FALSE(core->TabHeader()->UsedParameters());
        }
    }
}

// The test process has a private home, so the registry file is its own.
TEST(TabbedBrowserTest, StoredSettingsAreInForceBeforeTheHubStartsAndSavedWhenTheCoreCloses) {
    {
        // The inner block ends the registry object before the form is built, and Flush has already
        // put the value into the file, so the core finds 7 when it loads its settings.
        plat::TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(TSettingsStore::InstanceKey(1), true));
        ASSERT_TRUE(registry.WriteInteger(QStringLiteral("HistoryDepth"), 7) && registry.Flush());
    }
    TCorvaluneMainFrm form;
    TTabbedBrowser* core = form.TabbedBrowser();
    ASSERT_NE(core->DownloadManager(), nullptr);
    // Read straight after construction, without waiting for StartupEnded, so the stored value must
    // be loaded by the form's constructor and not by the hub's later start-up.
    EXPECT_EQ(core->DownloadManager()->Settings().Value(u"HistoryDepth"), TSettingValue(int32_t {7}));
    bool ended = false;
    QObject::connect(core, &TTabbedBrowser::StartupEnded, [&] { ended = true; });
    ASSERT_TRUE(SpinUntil([&] { return ended; }, ReadyLimitMs));

    // A value other than the stored one is needed: with 7 again, the last check could not tell a
    // saved setting from the one written at the beginning.
    ASSERT_TRUE(core->DownloadManager()->Settings().SetValue(u"HistoryDepth", int32_t {8}));
    bool closed = false;
    QObject::connect(core, &TTabbedBrowser::CloseStateChanged, [&] { closed = true; });
    EXPECT_FALSE(core->CloseQuery(true));
    ASSERT_TRUE(SpinUntil([&] { return closed; }, ReadyLimitMs));

    plat::TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(TSettingsStore::ProductKey()));
    // Saving does not overwrite the instance that was loaded. The settings are read from instance
    // 1, written under instance 2, and ConfigurationInstance then names the new one, so 7 came
    // from the first key and 8 is found in the second.
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("ConfigurationInstance")), 2);
    ASSERT_TRUE(registry.OpenKeyReadOnly(TSettingsStore::InstanceKey(2)));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("HistoryDepth")), 8);
}

// A start without a stored style is themed in "Onyx Blue"; only Qt's own style, "Windows", draws
// the strip plainly.
TEST(TabbedBrowserTest, TheStoredStyleNameDecidesWhetherTheStripIsThemed) {
    struct TCase {
        const char* Name;
        // Not stored when null.
        const char16_t* Stored;
        QString InForce;
        bool DefaultStyle;
    };
    // A missing name and an empty one are separate rows with the same result, "Onyx Blue". The
    // last row is in lower case: the name in force keeps that spelling, yet it still counts as
    // Qt's own style.
    const TCase cases[] = {
        {.Name = "NothingStored", .Stored = nullptr, .InForce = u"Onyx Blue"_s, .DefaultStyle = false},
        {.Name = "EmptyName", .Stored = u"", .InForce = u"Onyx Blue"_s, .DefaultStyle = false},
        {.Name = "OtherStyle",
         .Stored = u"Glacier Light",
         .InForce = u"Glacier Light"_s,
         .DefaultStyle = false},
        {.Name = "QtsOwnStyle", .Stored = u"windows", .InForce = u"windows"_s, .DefaultStyle = true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without this a row would see the name stored by the row before it, and the first row
        // would not start from an empty registry.
        QFile::remove(plat::TRegistry::DefaultFileName());
        if (c.Stored != nullptr) {
            plat::TRegistry registry;
            ASSERT_TRUE(registry.OpenKey(TSettingsStore::InstanceKey(1), true));
            ASSERT_TRUE(registry.WriteString(u"VisualStyleName"_s, QString::fromUtf16(c.Stored)) &&
                        registry.Flush());
        }
        TCorvaluneMainFrm form;
        TTabbedBrowser* core = form.TabbedBrowser();
        ASSERT_NE(core->DownloadManager(), nullptr);
        // With no deferred runtime in this test the strip exists as soon as the form is built, so
        // there is nothing to wait for.
        ASSERT_NE(core->TabHeader(), nullptr);
        EXPECT_EQ(core->DownloadManager()->Settings().Values().VisualStyleName, c.InForce);
        EXPECT_EQ(core->DownloadManager()->DefaultStyle(), c.DefaultStyle);
        // The strip's answer is the exact reverse of the hub's, so the two must not be decided
        // separately.
        EXPECT_EQ(core->TabHeader()->CanUseThemes(), !c.DefaultStyle);
    }
}

// The strip stands on the side the user last chose, across the window, with the tabs' contents
// beside it; moving it from the menu docks it on the new side at once.
TEST(TabbedBrowserTest, TheStripIsDockedOnTheStoredSideAndFollowsTheMenu) {
    struct TSide {
        const char* Name;
        int32_t Stored;
        const char* MenuEntry;
    };
    // The order matters: each entry stands at the index equal to its Stored value, because the
    // opposite side's menu entry is looked up below by that number.
    const TSide sides[] = {
        {.Name = "Left", .Stored = 0, .MenuEntry = "LeftLayout"},
        {.Name = "Top", .Stored = 1, .MenuEntry = "TopLayout"},
        {.Name = "Right", .Stored = 2, .MenuEntry = "RightLayout"},
        {.Name = "Bottom", .Stored = 3, .MenuEntry = "BottomLayout"},
    };
    // Where the strip stands against the body, and that it spans the window on that side.
    const auto docked = [](const TTabbedBrowser& aCore, int32_t aSide) -> ::testing::AssertionResult {
        const QRect strip = aCore.TabHeader()->geometry();
        const QRect body = aCore.TabBody()->geometry();
        const QRect all = aCore.rect();
        // QRect::right() and bottom() give the last pixel inside, left + width - 1 and top +
        // height - 1. A strip 180 pixels wide at the left edge thus ends at 179, and a body that
        // begins at 180 passes. The strip must also fill the whole height when it is at a side, or
        // the whole width at the top or bottom.
        const bool placed =
            aSide == 0   ? strip.left() == 0 && body.left() >= strip.right() && strip.height() == all.height()
            : aSide == 1 ? strip.top() == 0 && body.top() >= strip.bottom() && strip.width() == all.width()
            : aSide == 2 ? strip.right() == all.right() && body.right() <= strip.left() &&
                               strip.height() == all.height()
                         : strip.bottom() == all.bottom() && body.bottom() <= strip.top() &&
                               strip.width() == all.width();
        if (placed)
            return ::testing::AssertionSuccess();
        const auto text = [](const QRect& aRect) {
            return u"(%1, %2) %3 x %4"_s.arg(aRect.left())
                .arg(aRect.top())
                .arg(aRect.width())
                .arg(aRect.height())
                .toStdString();
        };
        return ::testing::AssertionFailure()
               << "strip " << text(strip) << ", body " << text(body) << " in " << text(all);
    };
    for (const TSide& side : sides) {
        SCOPED_TRACE(side.Name);
        // The file goes first so that a side saved or stored by an earlier round cannot decide
        // this one.
        QFile::remove(plat::TRegistry::DefaultFileName());
        {
            plat::TRegistry registry;
            ASSERT_TRUE(registry.OpenKey(TSettingsStore::InstanceKey(1), true));
            ASSERT_TRUE(registry.WriteInteger(u"TabPosition"_s, side.Stored) && registry.Flush());
        }
        TCorvaluneMainFrm form;
        TTabbedBrowser* core = form.TabbedBrowser();
        bool ended = false;
        QObject::connect(core, &TTabbedBrowser::StartupEnded, [&] { ended = true; });
        form.show();
        ASSERT_TRUE(SpinUntil([&] { return ended; }, ReadyLimitMs));
        // The position is polled because the layout may settle only after start-up has ended. The
        // message calls docked again, and only when the check fails, to print the rectangles as
        // they are then.
        EXPECT_TRUE(SpinUntil([&] { return docked(*core, side.Stored); })) << docked(*core, side.Stored);

        // And over to the opposite side through the main menu.
        const int32_t opposite = (side.Stored + 2) % 4;
        // The opposite side is two steps on, modulo four: left 0 gives right 2, and bottom 3 gives
        // (3 + 2) % 4 = 1, top. Triggering the action does what a click on the entry does, on the
        // running window, so the move must need no restart.
        core->TabHeader()->MainMenu()->Action(QString::fromLatin1(sides[opposite].MenuEntry))->trigger();
        EXPECT_TRUE(SpinUntil([&] { return docked(*core, opposite); })) << docked(*core, opposite);
    }
}

} // namespace
