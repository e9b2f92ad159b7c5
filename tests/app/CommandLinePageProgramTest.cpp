// The real program under a private X server, started on a fresh profile with one page on its command
// line, a local file or a page of the loopback HTTP peer: the page shows in its Chromium tab on the
// render process started for it while the hidden background browser loaded, its script runs, and a
// click on its link opens the next page in the same tab. The keyboard goes to such a page as it goes
// to a page that a tab opens on a page of its own.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramProcessTest.h"
#include "XServer.h"
#include "support/TestPath.h"

namespace {

constexpr int LimitMs = 90000;
const QString MainWindowTitle = QStringLiteral("Corvalune");
// The caption of a tab on a blank page.
const QString BlankTabTitle = QStringLiteral("New browser tab - Corvalune");
// Without alpha, as ColourBox compares.
constexpr QRgb FirstColour = 0x00FFFF;
constexpr QRgb NextColour = 0xFFFF00;

// The first page is plain until its script has run: then it takes its title and colour, and the
// whole of it is a link to the next page.
const char* const FirstPage =
    "<!DOCTYPE html><html><head><title>Not run</title></head>"
    "<body style=\"margin:0\"><a id=\"next\" href=\"NEXT\" style=\"display:block;height:100vh\"></a>"
    "<script>document.title = 'Script ran';"
    "document.getElementById('next').style.background = '#00ffff';</script></body></html>";
// Text pasted into its edit, at the page's top left corner, becomes its title.
const char* const NextPage = "<!DOCTYPE html><html><head><title>Next page</title></head>"
                             "<body style=\"margin:0;background:#ffff00\">"
                             "<input style=\"position:fixed;top:0;left:0;width:400px;height:30px\" "
                             "oninput=\"document.title = 'Bar ' + this.value\"></body></html>";

// Its input takes the keyboard as the page opens: it gets a focus event only when the page has the
// keyboard, as a saved login's offer waits for.
const char* const AutofocusPage = "<!DOCTYPE html><html><head><title>Not focused</title></head><body>"
                                  "<input autofocus onfocus=\"document.title = 'Focused'\"></body></html>";

// The address of a page of the loopback HTTP peer with aBody.
QString PeerPage(int aPort, const QString& aBody) {
    return QStringLiteral("http://127.0.0.1:%1/html?b=%2")
        .arg(aPort)
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(aBody)));
}

enum class TPageSource { File, Peer };

struct TCommandLineCase {
    const char* Name;
    TPageSource Source;
};

// The program with the loopback HTTP peer, and the pages of both sources.
class TPageProgramTest : public TProgramProcessTest {
protected:
    // A second start hands a page over to a new tab: the run ends with two.
    TPageProgramTest()
        : TProgramProcessTest({.HTTPPeer = true,
                               .AskCloseSeveralTabs = false,
                               .LoggingRules = QStringLiteral(
                                   "corvalune.app.debug=true;corvalune.platform.cef.debug=true")}) {}

    // The address of the first page, whose link leads to the next one.
    [[nodiscard]] QString FirstPageAddress(TPageSource aSource) const {
        if (aSource == TPageSource::Peer) {
            const QString next = PeerPage(QString::fromUtf8(NextPage));
            return PeerPage(
                QString::fromUtf8(FirstPage).replace(QStringLiteral("NEXT"), next.toHtmlEscaped()));
        }
        const QDir home(FHome.path());
        const QString next = home.filePath(QStringLiteral("next.html"));
        const QString first = home.filePath(QStringLiteral("first.html"));
        if (!WriteFile(next, QString::fromUtf8(NextPage)) ||
            !WriteFile(first, QString::fromUtf8(FirstPage).replace(QStringLiteral("NEXT"),
                                                                   QStringLiteral("next.html"))))
            return {};
        return QUrl::fromLocalFile(first).toString();
    }

    [[nodiscard]] QString PeerPage(const QString& aBody) const {
        return ::PeerPage(FPeer.Port(QStringLiteral("http")), aBody);
    }

    static bool WriteFile(const QString& aPath, const QString& aText) {
        QFile file(aPath);
        return file.open(QIODevice::WriteOnly) && file.write(aText.toUtf8()) > 0;
    }
};

class CommandLinePageProgramTest : public TPageProgramTest,
                                   public ::testing::WithParamInterface<TCommandLineCase> {};

TEST_P(CommandLinePageProgramTest, ThePageShowsRunsItsScriptAndFollowsALink) {
    const QString address = FirstPageAddress(GetParam().Source);
    ASSERT_FALSE(address.isEmpty());

    FProcess.start(TestPath(CORVALUNE_EXE), {address});
    ASSERT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs).size(), 1U) << Output().constData();
    const std::vector<uint32_t> windows =
        FWatcher->WaitForMapped(QStringLiteral("Script ran - ") + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << "the page's script did not set its title\n" << Output().constData();

    QRect link;
    const QImage first = WaitForProgramScreen(
        FProcess,
        [&link](const QImage& aScreen) {
            link = ColourBox(aScreen, aScreen.rect(), FirstColour);
            return link.width() > 200 && link.height() > 200;
        },
        LimitMs);
    ASSERT_FALSE(first.isNull()) << "the page never filled its tab\n" << Output().constData();
    ASSERT_TRUE(Xdotool(FEnvironment, {QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                       QString::number(link.center().x()), QString::number(link.center().y()),
                                       QStringLiteral("click"), QStringLiteral("1")})
                    .has_value());
    EXPECT_EQ(FWatcher->WaitForMapped(QStringLiteral("Next page - ") + MainWindowTitle, 1, LimitMs).size(),
              1U)
        << "the link did not open the next page\n"
        << Output().constData();
    const QImage next = WaitForProgramScreen(
        FProcess,
        [](const QImage& aScreen) {
            const QRect box = ColourBox(aScreen, aScreen.rect(), NextColour);
            return box.width() > 200 && box.height() > 200;
        },
        LimitMs);
    EXPECT_FALSE(next.isNull()) << "the next page never showed\n" << Output().constData();

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitStatus(), QProcess::NormalExit) << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
    // The tab's browser took the page made ahead for it.
    EXPECT_TRUE(Output().contains("takes the spare page")) << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(Source, CommandLinePageProgramTest,
                         ::testing::Values(TCommandLineCase {"LocalFile", TPageSource::File},
                                           TCommandLineCase {"PeerPage", TPageSource::Peer}),
                         [](const ::testing::TestParamInfo<TCommandLineCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

// How the tab came to its page: from the command line, on the page made ahead while the background
// browser loaded; or handed over by a second start to a new tab, on a page of its own.
enum class TPageTab { CommandLine, HandedOver };

struct TTabCase {
    const char* Name;
    TPageTab Tab;
};

const auto TabCases = ::testing::Values(TTabCase {"CommandLine", TPageTab::CommandLine},
                                        TTabCase {"HandedOver", TPageTab::HandedOver});

std::string TabCaseName(const ::testing::TestParamInfo<TTabCase>& aInfo) {
    return aInfo.param.Name;
}

class TabHistoryProgramTest : public TPageProgramTest, public ::testing::WithParamInterface<TTabCase> {
protected:
    // Sends aKeys (xdotool key names) to aWindow.
    [[nodiscard]] bool Keys(uint32_t aWindow, const QStringList& aKeys) const {
        if (!Xdotool(FEnvironment,
                     {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(aWindow)}))
            return false;
        for (const QString& key : aKeys) {
            if (!Xdotool(FEnvironment, {QStringLiteral("key"), key}))
                return false;
        }
        return true;
    }
    // Waits until aWindow's title is aTitle exactly, for at most aLimitMs.
    [[nodiscard]] bool WaitForTitle(uint32_t aWindow, const QString& aTitle, int aLimitMs = LimitMs) {
        const QDeadlineTimer deadline(aLimitMs);
        while (FWatcher->Title(aWindow) != aTitle && !deadline.hasExpired())
            FWatcher->Drain(100);
        return FWatcher->Title(aWindow) == aTitle;
    }
    // Presses aKey until aWindow's title is aTitle. The tab names a blank page as soon as it starts
    // back to one; a Forward pressed before the engine has landed there can find no entry to go to
    // and is lost (seen on a loaded machine), so it is pressed again after a while.
    [[nodiscard]] bool PressUntilTitle(uint32_t aWindow, const QString& aKey, const QString& aTitle) {
        constexpr int retryMs = 10000;
        const QDeadlineTimer deadline(LimitMs);
        while (!deadline.hasExpired()) {
            if (!Keys(aWindow, {aKey}))
                return false;
            if (WaitForTitle(aWindow, aTitle, retryMs))
                return true;
        }
        return false;
    }
};

// The window's title, the address the tab's bar holds and the way back and forth through the tab's
// history follow its pages, and its first entry is the blank page it started on, whether the tab
// started on the page made ahead for the command line or on a page of its own.
TEST_P(TabHistoryProgramTest, TitleAddressBarAndHistoryFollowTheTabsPages) {
    const QString first = FirstPageAddress(TPageSource::File);
    ASSERT_FALSE(first.isEmpty());
    const QString next = QUrl(first).resolved(QUrl(QStringLiteral("next.html"))).toString();
    const bool commandLine = GetParam().Tab == TPageTab::CommandLine;

    FProcess.start(TestPath(CORVALUNE_EXE), commandLine ? QStringList {first} : QStringList {});
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << Output().constData();
    const uint32_t window = windows.front();
    if (!commandLine) {
        ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "hub: ready", LimitMs)) << Output().constData();
        TProgramRun second(FEnvironment, {first});
        EXPECT_EQ(second.WaitForExit(), 0) << second.Output().constData();
    }
    const QString firstTitle = QStringLiteral("Script ran - ") + MainWindowTitle;
    ASSERT_TRUE(WaitForTitle(window, firstTitle)) << FWatcher->Title(window).toStdString() << "\n"
                                                  << Output().constData();
    const QRect link = PageBox(FirstColour);
    ASSERT_FALSE(link.isNull()) << Output().constData();
    ASSERT_TRUE(Click(link.center()));
    ASSERT_TRUE(WaitForTitle(window, QStringLiteral("Next page - ") + MainWindowTitle))
        << FWatcher->Title(window).toStdString() << "\n"
        << Output().constData();

    // The bar's address, copied and pasted into the page, comes back as the page's title.
    const QRect page = PageBox(NextColour);
    ASSERT_FALSE(page.isNull()) << Output().constData();
    ASSERT_TRUE(Keys(window, {QStringLiteral("ctrl+l"), QStringLiteral("ctrl+c")}));
    ASSERT_TRUE(Click(page.topLeft() + QPoint(10, 10)));
    ASSERT_TRUE(Keys(window, {QStringLiteral("ctrl+v")}));
    EXPECT_TRUE(WaitForTitle(window, QStringLiteral("Bar ") + next + QStringLiteral(" - ") + MainWindowTitle))
        << FWatcher->Title(window).toStdString() << "\n"
        << Output().constData();

    // Back to the first page, back to the blank page the tab started on, and forward again.
    ASSERT_TRUE(Keys(window, {QStringLiteral("XF86Back")}));
    EXPECT_TRUE(WaitForTitle(window, firstTitle)) << FWatcher->Title(window).toStdString();
    ASSERT_TRUE(Keys(window, {QStringLiteral("XF86Back")}));
    EXPECT_TRUE(WaitForTitle(window, BlankTabTitle)) << FWatcher->Title(window).toStdString();
    EXPECT_TRUE(PressUntilTitle(window, QStringLiteral("XF86Forward"), firstTitle))
        << FWatcher->Title(window).toStdString();

    FWatcher->Close(window);
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
    EXPECT_EQ(Output().contains("takes the spare page"), commandLine) << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(First, TabHistoryProgramTest, TabCases, TabCaseName);

class PageKeyboardProgramTest : public TProgramProcessTest, public ::testing::WithParamInterface<TTabCase> {
protected:
    PageKeyboardProgramTest()
        : TProgramProcessTest({.HTTPPeer = true,
                               .AskCloseSeveralTabs = false,
                               .LoggingRules = QStringLiteral(
                                   "corvalune.app.debug=true;corvalune.platform.cef.debug=true")}) {}
};

TEST_P(PageKeyboardProgramTest, TheAutofocusedInputOfTheOpenedPageGetsTheKeyboard) {
    const QString address = PeerPage(FPeer.Port(QStringLiteral("http")), QString::fromUtf8(AutofocusPage));
    const bool commandLine = GetParam().Tab == TPageTab::CommandLine;

    FProcess.start(TestPath(CORVALUNE_EXE), commandLine ? QStringList {address} : QStringList {});
    const std::vector<uint32_t> first = FWatcher->WaitForMapped(MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(first.size(), 1U) << Output().constData();
    // The window has the keyboard, as a user's window has; no click ever goes to the page.
    ASSERT_TRUE(Xdotool(FEnvironment, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                                       QString::number(first.front())})
                    .has_value());
    if (!commandLine) {
        ASSERT_TRUE(ReadOutputUntilText(FProcess, FOutput, "hub: ready", LimitMs)) << Output().constData();
        TProgramRun second(FEnvironment, {address});
        EXPECT_EQ(second.WaitForExit(), 0) << second.Output().constData();
    }
    const std::vector<uint32_t> windows =
        FWatcher->WaitForMapped(QStringLiteral("Focused - ") + MainWindowTitle, 1, LimitMs);
    ASSERT_EQ(windows.size(), 1U) << "the page's input got no focus event\n" << Output().constData();

    FWatcher->Close(windows.front());
    ASSERT_TRUE(FProcess.waitForFinished(LimitMs)) << Output().constData();
    EXPECT_EQ(FProcess.exitCode(), 0) << Output().constData();
    EXPECT_EQ(Output().contains("takes the spare page"), commandLine) << Output().constData();
}

INSTANTIATE_TEST_SUITE_P(Tab, PageKeyboardProgramTest, TabCases, TabCaseName);

} // namespace
