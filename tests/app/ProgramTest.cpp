// The real executable under a private X server: the first start, the hand-over of a second start's
// parameters, a second start beside the first, and closing.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

#include "ProgramFixture.h"
#include "XServer.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

namespace {

// The hub gives its threads 3 s to stop; this only keeps a stuck shutdown from hanging the test.
constexpr int CloseLimitMs = 10000;
const QString MainWindowTitle = QStringLiteral("Corvalune");

class ProgramTest : public TProgramTestBase {
protected:
    // These runs close several tabs at once.
    ProgramTest() : TProgramTestBase({.AskCloseSeveralTabs = false}) {}

    std::unique_ptr<TProgramRun> Start(const QStringList& aArguments = {}) {
        auto run = std::make_unique<TProgramRun>(FEnvironment, aArguments);
        KeepReading(run->Process());
        return run;
    }

    // Closes a main window as the desktop's close button does and expects a clean end.
    void CloseAndExpectCleanExit(uint32_t aWindow, TProgramRun& aRun) {
        FWatcher->Close(aWindow);
        EXPECT_EQ(aRun.WaitForExit(), 0) << aRun.Output().constData();
        EXPECT_TRUE(aRun.Output().contains("message loop ended")) << aRun.Output().constData();
    }
};

TEST_F(ProgramTest, FirstStartShowsTheTitledMainWindowAndClosingEndsWithExitCodeZero) {
    auto first = Start();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << first->Output().constData();
    EXPECT_TRUE(first->WaitForOutput("instance: first")) << first->Output().constData();
    CloseAndExpectCleanExit(windows.front(), *first);
}

TEST_F(ProgramTest, SecondStartWithTwoAddressesHandsThemToTheFirstAndEnds) {
    auto first = Start();
    ASSERT_TRUE(first->WaitForOutput("listening for parameters")) << first->Output().constData();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U);

    auto second = Start({QStringLiteral("https://one.example/"), QStringLiteral("https://two.example/a b")});
    EXPECT_EQ(second->WaitForExit(), 0) << second->Output().constData();
    EXPECT_TRUE(second->Output().contains("ended after the single-instance check"))
        << second->Output().constData();
    EXPECT_FALSE(second->Output().contains("opening tab"));

    EXPECT_TRUE(first->WaitForOutput("opening tab https://one.example/")) << first->Output().constData();
    EXPECT_TRUE(first->WaitForOutput("opening tab https://two.example/a b")) << first->Output().constData();
    EXPECT_EQ(FWatcher->WaitForMapped(MainWindowTitle, 2, 0).size(), 1U)
        << "the second start showed a window";
    CloseAndExpectCleanExit(windows.front(), *first);
}

TEST_F(ProgramTest, SecondStartWithoutParametersRunsBesideTheFirst) {
    auto first = Start();
    ASSERT_TRUE(first->WaitForOutput("listening for parameters")) << first->Output().constData();
    auto second = Start();
    ASSERT_TRUE(second->WaitForOutput("instance: beside")) << second->Output().constData();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 2);
    ASSERT_EQ(windows.size(), 2U);
    EXPECT_FALSE(second->Output().contains("listening for parameters"));

    // Each window belongs to one process; closing both ends both cleanly.
    for (uint32_t window : windows)
        FWatcher->Close(window);
    EXPECT_EQ(first->WaitForExit(), 0) << first->Output().constData();
    EXPECT_EQ(second->WaitForExit(), 0) << second->Output().constData();
}

// The program with its hub: the stores it opens, its readiness, a page fetched through it, the
// language the settings store chose, and the failure of a store.
class ProgramHubTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // English unless a test chooses; the settings store picks the language from the locale.
        FEnvironment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        FEnvironment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    }

    [[nodiscard]] QString DataFolder() const { return FHome.filePath(QStringLiteral("data/Corvalune")); }
};

// The loader's last text when the hub reported ready: the core has just taken the chosen language
// again for it.
QByteArray LoaderTextAtReadiness(const QByteArray& aOutput) {
    const QByteArray marker = "loader text: ";
    const qsizetype ready = aOutput.indexOf("hub: ready");
    const qsizetype at = ready < 0 ? -1 : aOutput.lastIndexOf(marker, ready);
    if (at < 0)
        return {};
    const qsizetype start = at + marker.size();
    return aOutput.mid(start, aOutput.indexOf('\n', start) - start);
}

TEST_F(ProgramHubTest, FirstStartOpensEveryStoreFetchesThroughTheHubAndEndsSoonAfterClosing) {
    TPeerProcess peer;
    const QString peerError = peer.Start(TestPath(HTTP_PEER_SCRIPT));
    ASSERT_TRUE(peerError.isEmpty()) << peerError.toStdString();
    // 40 lines of 45 characters, sent compressed: the hub's worker must unpack them.
    FEnvironment.insert(QStringLiteral("CORVALUNE_TEST_FETCH"),
                        QStringLiteral("http://127.0.0.1:%1/gzip").arg(peer.Port(QStringLiteral("http"))));
    auto run = Start();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << run->Output().constData();
    ASSERT_TRUE(run->WaitForOutput("hub: ready")) << run->Output().constData();
    EXPECT_TRUE(run->WaitForOutput("test fetch: status=3 length=1800")) << run->Output().constData();

    for (const char* file : {"cache.db", "cookies.db", "bookmarks.db", "ftpbookmarks.db", "ircbookmarks.db",
                             "web.db", "settings.db", "contacts.db", "signatures.db"}) {
        SCOPED_TRACE(file);
        EXPECT_GT(QFileInfo(QDir(DataFolder()).filePath(QString::fromLatin1(file))).size(), 0);
    }

    FWatcher->Close(windows.front());
    EXPECT_EQ(run->WaitForExit(CloseLimitMs), 0) << run->Output().constData();
    EXPECT_TRUE(run->Output().contains("message loop ended")) << run->Output().constData();
}

TEST_F(ProgramHubTest, AnAddressThatIsNoWebPageIsNotFetched) {
    const QString file = FHome.filePath(QStringLiteral("secret.txt"));
    {
        QFile secret(file);
        ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
        ASSERT_EQ(secret.write("not for the hook"), 16);
    }
    FEnvironment.insert(QStringLiteral("CORVALUNE_TEST_FETCH"), QStringLiteral("file://") + file);
    auto run = Start();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << run->Output().constData();
    ASSERT_TRUE(run->WaitForOutput("hub: ready")) << run->Output().constData();
    EXPECT_TRUE(run->WaitForOutput("test fetch: refused")) << run->Output().constData();
    FWatcher->Close(windows.front());
    EXPECT_EQ(run->WaitForExit(CloseLimitMs), 0) << run->Output().constData();
}

TEST_F(ProgramHubTest, WithoutChromiumsHelperProcessTheProgramStillStartsAndSaysWhy) {
    const QString helper = FHome.filePath(QStringLiteral("empty/QtWebEngineProcess"));
    ASSERT_TRUE(QDir().mkpath(FHome.filePath(QStringLiteral("empty"))));
    FEnvironment.insert(QStringLiteral("QTWEBENGINEPROCESS_PATH"), helper);
    auto run = Start();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << run->Output().constData();
    ASSERT_TRUE(run->WaitForOutput("hub: ready")) << run->Output().constData();
    EXPECT_TRUE(run->Output().contains("chromium: not available")) << run->Output().constData();
    EXPECT_TRUE(run->Output().contains(helper.toUtf8())) << run->Output().constData();
    CloseAndExpectCleanExit(windows.front(), *run);
}

struct TLanguageCase {
    const char* Name;
    const char* Locale;
    // The loader's text for the stores that create their files, as the chosen language words it.
    const char* CreatingDatabase;
};

const TLanguageCase kLanguageCases[] = {
    {.Name = "Spanish", .Locale = "es_ES.UTF-8", .CreatingDatabase = "Creando la base de datos..."},
    {.Name = "French", .Locale = "fr_FR.UTF-8", .CreatingDatabase = "Création de la base de données..."},
    {.Name = "EnglishForAnUnknownLanguage",
     .Locale = "xx_YY.UTF-8",
     .CreatingDatabase = "Creating database..."},
};

class ProgramLanguageTest : public ProgramHubTest, public ::testing::WithParamInterface<TLanguageCase> {};

TEST_P(ProgramLanguageTest, LoaderTextIsShownInTheLanguageOfTheLocale) {
    const TLanguageCase& c = GetParam();
    FEnvironment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.Locale));
    FEnvironment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.Locale));
    auto run = Start();
    const std::vector<uint32_t> windows = FWatcher->WaitForMapped(MainWindowTitle, 1);
    ASSERT_EQ(windows.size(), 1U) << run->Output().constData();
    ASSERT_TRUE(run->WaitForOutput("hub: ready")) << run->Output().constData();
    EXPECT_EQ(LoaderTextAtReadiness(run->Output()), QByteArray(c.CreatingDatabase))
        << run->Output().constData();
    CloseAndExpectCleanExit(windows.front(), *run);
}

INSTANTIATE_TEST_SUITE_P(Locales, ProgramLanguageTest, ::testing::ValuesIn(kLanguageCases),
                         [](const ::testing::TestParamInfo<TLanguageCase>& aInfo) {
                             return aInfo.param.Name;
                         });

TEST_F(ProgramHubTest, AStoreThatCannotOpenItsFileIsReportedAndTheProgramEnds) {
    // A folder where the cache store's file belongs.
    ASSERT_TRUE(QDir().mkpath(QDir(DataFolder()).filePath(QStringLiteral("cache.db"))));
    auto run = Start();
    ASSERT_TRUE(run->WaitForOutput("hub: a component failed to start, bit 8")) << run->Output().constData();
    const std::vector<uint32_t> boxes =
        FWatcher->WaitForMapped(QStringLiteral("Initialization error \u2014 Corvalune"), 1);
    ASSERT_EQ(boxes.size(), 1U) << run->Output().constData();
    EXPECT_FALSE(run->Output().contains("hub: ready")) << run->Output().constData();
    // Once the box is dismissed the main window closes by itself.
    FWatcher->Close(boxes.front());
    EXPECT_EQ(run->WaitForExit(CloseLimitMs), 0) << run->Output().constData();
    EXPECT_TRUE(run->Output().contains("message loop ended")) << run->Output().constData();
}

} // namespace
