// The real program under a private X server with a local file: its file:// address typed into the
// address bar opens it as the command line does, in the Chromium tab and the third engine's, also
// while the page before it keeps changing its own address; a web page's own link or script to the
// file stays refused. In the own engine's tab the file, given on the command line or typed, and the
// same page over HTTP show with their title across the window.

#include <string>
#include <vector>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
const QString LocalTitle = QStringLiteral("Local page - ") + MainWindowTitle;
// The settings' engine of new web tabs.
constexpr int32_t ThirdEngine = 1;
constexpr int32_t ChromiumEngine = 2;
// Without alpha, as ColourBox compares.
constexpr QRgb LocalColour = 0x00FF00;
const char* const LocalPage = "<!DOCTYPE html><html><head><title>Local page</title></head>"
                              "<body style=\"margin:0;background:#00ff00;height:100vh\">local</body></html>";

// The program on a fresh profile with the loopback HTTP peer and a local page in its home.
class TLocalFileProgramTest : public TProgramProcessTest {
protected:
    // Runs end with two tabs open. The own engine's window tells what it loads and lays out.
    TLocalFileProgramTest()
        : TProgramProcessTest({.HTTPPeer = true,
                               .AskCloseSeveralTabs = false,
                               .LoggingRules = QStringLiteral(
                                   "corvalune.app.debug=true\ncorvalune.engine.view.debug=true")}) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TProgramProcessTest::SetUp());
        // A blank in the name: the typed address and the loaded one differ in its escaping.
        ASSERT_NO_FATAL_FAILURE(WriteLocalPage(QStringLiteral("local page.html")));
    }

    // The local page under aName in the home folder, which FLocalAddress then names.
    void WriteLocalPage(const QString& aName) {
        const QString path = QDir(FHome.path()).filePath(aName);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(LocalPage) > 0);
        FLocalAddress = QUrl::fromLocalFile(path).toString();
    }

    // Starts the program with aArguments and waits until its hub is ready; its main window, focused
    // as a click would, or 0.
    [[nodiscard]] uint32_t Start(const QStringList& aArguments) {
        FProcess.start(TestPath(CORVALUNE_EXE), aArguments);
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
        if (windows.size() != 1 || !ReadOutputUntilText(FProcess, FOutput, "hub: ready", LimitMs) ||
            !Xdotool(FEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                    QString::number(windows.front())}))
            return 0;
        return windows.front();
    }
    [[nodiscard]] bool Keys(const QStringList& aKeys) const {
        return Xdotool(FEnvironment, QStringList {QStringLiteral("key")} + aKeys).has_value();
    }
    // Types aAddress into the address bar and opens it.
    [[nodiscard]] bool TypeAddress(const QString& aAddress) const {
        return Keys({QStringLiteral("ctrl+l")}) &&
               Xdotool(FEnvironment,
                       {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), aAddress}) &&
               Keys({QStringLiteral("Return")});
    }
    // Waits until aWindow's title is aTitle exactly; aSeen collects every title shown meanwhile.
    [[nodiscard]] bool WaitForTitle(uint32_t aWindow, const QString& aTitle, QStringList* aSeen = nullptr) {
        const QDeadlineTimer deadline(LimitMs);
        QString title = FWatcher->Title(aWindow);
        while (title != aTitle && !deadline.hasExpired() && FProcess.state() != QProcess::NotRunning) {
            if (aSeen != nullptr && !aSeen->contains(title))
                aSeen->append(title);
            FWatcher->Drain(50);
            title = FWatcher->Title(aWindow);
        }
        return title == aTitle;
    }
    // A page of the loopback HTTP peer with aBody.
    [[nodiscard]] QString PeerPage(const QString& aBody) const {
        return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
            .arg(FPeer.Port(QStringLiteral("http")))
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(aBody)));
    }
    // Closes aWindow and waits for a normal end.
    void Close(uint32_t aWindow) {
        FWatcher->Close(aWindow);
        ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
        EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit) << Output().constData();
        EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
    }

    QString FLocalAddress;
};

struct TEngineCase {
    const char* Name;
    int32_t Engine;
};

std::string EngineCaseName(const ::testing::TestParamInfo<TEngineCase>& aInfo) {
    return aInfo.param.Name;
}

class LocalFileProgramTest : public TLocalFileProgramTest, public ::testing::WithParamInterface<TEngineCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TLocalFileProgramTest::SetUp());
        ASSERT_TRUE(
            StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), GetParam().Engine));
    }
};

TEST_P(LocalFileProgramTest, AFileAddressTypedIntoANewTabOpensTheFile) {
    const uint32_t window = Start({});
    ASSERT_NE(window, 0U) << Output().constData();
    ASSERT_TRUE(Keys({QStringLiteral("ctrl+t")}));
    ASSERT_TRUE(WaitForTitle(window, QStringLiteral("New browser tab - ") + MainWindowTitle))
        << FWatcher->Title(window).toStdString();
    ASSERT_TRUE(TypeAddress(FLocalAddress));

    const bool titled = WaitForTitle(window, LocalTitle);
    const QString title = FWatcher->Title(window);
    const bool shown = titled && !PageBox(LocalColour).isNull();
    ASSERT_NO_FATAL_FAILURE(Close(window));
    EXPECT_TRUE(titled) << title.toStdString() << "\n" << Output().constData();
    EXPECT_TRUE(shown) << "the local file never showed";
}

INSTANTIATE_TEST_SUITE_P(Engine, LocalFileProgramTest,
                         ::testing::Values(TEngineCase {"Chromium", ChromiumEngine},
                                           TEngineCase {"ThirdEngine", ThirdEngine}),
                         EngineCaseName);

// How the page's address reaches the program.
enum class TWayIn { CommandLine, TypedIntoNewTab };

struct TOwnEngineCase {
    const char* Name;
    TWayIn Way;
    // The local file's name; none: the loopback HTTP peer serves the same page.
    const char* FileName = nullptr;
};

// The own engine opens the page as the Chromium engines do: the tab and the window take the page's
// title, and the page is laid out and painted at the window's size.
class OwnEngineLocalPageProgramTest : public TLocalFileProgramTest,
                                      public ::testing::WithParamInterface<TOwnEngineCase> {
protected:
    static constexpr int32_t OwnEngine = 0;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TLocalFileProgramTest::SetUp());
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), QStringLiteral("DefaultWebBrowserEngine"), OwnEngine));
        if (GetParam().FileName != nullptr)
            ASSERT_NO_FATAL_FAILURE(WriteLocalPage(QString::fromUtf8(GetParam().FileName)));
        else
            FLocalAddress = PeerPage(QString::fromUtf8(LocalPage));
    }
};

TEST_P(OwnEngineLocalPageProgramTest, ThePageShowsWithItsTitleAcrossTheWindow) {
    const bool typed = GetParam().Way == TWayIn::TypedIntoNewTab;
    const uint32_t window = Start(typed ? QStringList() : QStringList {FLocalAddress});
    ASSERT_NE(window, 0U) << Output().constData();
    if (typed) {
        ASSERT_TRUE(Keys({QStringLiteral("ctrl+t")}));
        ASSERT_TRUE(WaitForTitle(window, QStringLiteral("New browser tab - ") + MainWindowTitle))
            << FWatcher->Title(window).toStdString();
        ASSERT_TRUE(TypeAddress(FLocalAddress));
    }

    const bool titled = WaitForTitle(window, LocalTitle);
    const QString title = FWatcher->Title(window);
    const bool shown = !PageBox(LocalColour).isNull();
    ASSERT_NO_FATAL_FAILURE(Close(window));
    EXPECT_TRUE(titled) << title.toStdString() << "\n" << Output().constData();
    EXPECT_TRUE(shown) << "the page never filled the window\n" << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(
    Way, OwnEngineLocalPageProgramTest,
    ::testing::Values(
        TOwnEngineCase {.Name = "CommandLine", .Way = TWayIn::CommandLine, .FileName = "page.html"},
        TOwnEngineCase {
            .Name = "CommandLineBlankInName", .Way = TWayIn::CommandLine, .FileName = "local page.html"},
        TOwnEngineCase {.Name = "CommandLineOverHTTP", .Way = TWayIn::CommandLine},
        TOwnEngineCase {.Name = "Typed", .Way = TWayIn::TypedIntoNewTab, .FileName = "page.html"},
        TOwnEngineCase {
            .Name = "TypedBlankInName", .Way = TWayIn::TypedIntoNewTab, .FileName = "local page.html"},
        TOwnEngineCase {.Name = "TypedOverHTTP", .Way = TWayIn::TypedIntoNewTab}),
    [](const ::testing::TestParamInfo<TOwnEngineCase>& aInfo) { return std::string(aInfo.param.Name); });

// The page's address changes under the address bar all the time, as a new tab's first blank page
// or a redirect may while the user types: the typed address still opens as typed.
class AddressChangesProgramTest : public LocalFileProgramTest {};

TEST_P(AddressChangesProgramTest, AnAddressTypedWhileThePageChangesItsOwnOpensAsTyped) {
    const QString ticking = PeerPage(
        QStringLiteral("<title>Ticking</title><script>let n = 0;"
                       "setInterval(() => history.replaceState(null, '', '#' + ++n), 20);</script>"));
    const uint32_t window = Start({ticking});
    ASSERT_NE(window, 0U) << Output().constData();
    ASSERT_TRUE(WaitForTitle(window, QStringLiteral("Ticking - ") + MainWindowTitle))
        << FWatcher->Title(window).toStdString();
    ASSERT_TRUE(TypeAddress(FLocalAddress));

    const bool titled = WaitForTitle(window, LocalTitle);
    const QString title = FWatcher->Title(window);
    ASSERT_NO_FATAL_FAILURE(Close(window));
    EXPECT_TRUE(titled) << title.toStdString() << "\n" << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(Engine, AddressChangesProgramTest,
                         ::testing::Values(TEngineCase {"Chromium", ChromiumEngine},
                                           TEngineCase {"ThirdEngine", ThirdEngine}),
                         EngineCaseName);

// How a web page tries to reach the local file on a click anywhere on it.
struct TPageAttempt {
    const char* Name;
    const char* Body;
};

class PageFileAttemptProgramTest : public TLocalFileProgramTest,
                                   public ::testing::WithParamInterface<TPageAttempt> {};

// The history tells: after the click the user opens another page and goes back, which reaches the
// local file only if the page's attempt opened it.
TEST_P(PageFileAttemptProgramTest, AWebPageCannotOpenALocalFile) {
    constexpr QRgb WebColour = 0xFF00FF;
    const QString web =
        PeerPage(QStringLiteral("<!DOCTYPE html><title>Web page</title>"
                                "<body style=\"margin:0;background:#ff00ff;height:100vh\">%1</body>")
                     .arg(QString::fromUtf8(GetParam().Body).replace(QStringLiteral("FILE"), FLocalAddress)));
    const QString next = PeerPage(QStringLiteral("<title>Next page</title>next"));
    const uint32_t window = Start({web});
    ASSERT_NE(window, 0U) << Output().constData();
    const QString webTitle = QStringLiteral("Web page - ") + MainWindowTitle;
    ASSERT_TRUE(WaitForTitle(window, webTitle)) << FWatcher->Title(window).toStdString();
    const QRect page = PageBox(WebColour);
    ASSERT_FALSE(page.isNull()) << Output().constData();

    QStringList seen;
    ASSERT_TRUE(Click(page.center()));
    ASSERT_TRUE(TypeAddress(next));
    const bool nextShown = WaitForTitle(window, QStringLiteral("Next page - ") + MainWindowTitle, &seen);
    ASSERT_TRUE(Keys({QStringLiteral("XF86Back")}));
    const bool back = WaitForTitle(window, webTitle, &seen);
    ASSERT_NO_FATAL_FAILURE(Close(window));
    EXPECT_TRUE(nextShown) << seen.join(u'\n').toStdString();
    EXPECT_TRUE(back) << seen.join(u'\n').toStdString();
    EXPECT_FALSE(seen.contains(LocalTitle)) << "the web page opened the local file";
}

INSTANTIATE_TEST_SUITE_P(
    Attempt, PageFileAttemptProgramTest,
    ::testing::Values(TPageAttempt {"Link", "<a href=\"FILE\" style=\"display:block;height:100vh\"></a>"},
                      TPageAttempt {"Script",
                                    "<div onclick=\"location.href = 'FILE'\" style=\"height:100vh\"></div>"}),
    [](const ::testing::TestParamInfo<TPageAttempt>& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
