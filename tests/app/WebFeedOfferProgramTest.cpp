// The real program with each engine chosen for web tabs in turn, under a private X server against
// the loopback HTTP peer: a page whose head announces an RSS and an Atom feed shows the feed icon
// in the address field; its list drops over the page with a row for each feed, and clicking one
// opens the feed folder selector, where a folder is added and OK stores the subscription in it
// (read back from the feeds store's file). Positions come from the program's log: the feed icon
// where it was last drawn, the list's rows once it shows, the selector's buttons once its folders
// show. A list of twelve feeds moves a row for a notch of the wheel and closes once the pointer
// has left it. Screens go to the build folder's screenshots.

#include <optional>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "OwnEngineProgramFixture.h"
#include "StoredRows.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

const QString SelectorTitle = u"Select the folder for the new subscription \u2014 Corvalune"_s;
const QString NewFolderTitle = u"Add a new folder \u2014 Corvalune"_s;

// An engine of the settings' DefaultWebBrowserEngine.
struct TEngineCase {
    const char* Name;
    int32_t Engine;
};

class WebFeedOfferProgramTest : public TOwnEngineProgramTest,
                                public testing::WithParamInterface<TEngineCase> {
protected:
    WebFeedOfferProgramTest()
        : TOwnEngineProgramTest(
              {.MoreLogging =
                   u"corvalune.feeds.debug=true\ncorvalune.webtabs.own.debug=true\ncorvalune.shell.debug=true"_s}) {
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TOwnEngineProgramTest::SetUp());
        ASSERT_TRUE(StoreProgramSetting(FHome.path(), u"DefaultWebBrowserEngine"_s, GetParam().Engine));
    }
    // A screen's file name for this engine.
    [[nodiscard]] static QByteArray ScreenName(const char* aWhat) {
        return QByteArray("feed-offer-") + GetParam().Name + '-' + aWhat + ".png";
    }

    // The point the last log line matching aPattern gives in its two captures; none before any.
    [[nodiscard]] std::optional<QPoint> LastLoggedPoint(const QString& aPattern) const {
        std::optional<QPoint> point;
        for (auto it = QRegularExpression(aPattern).globalMatch(QString::fromUtf8(FOutput)); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            point = QPoint(found.captured(1).toInt(), found.captured(2).toInt());
        }
        return point;
    }
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        return Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(aWindow)});
    }
    [[nodiscard]] bool Key(const QString& aKeys) const {
        return Xdotool(QStringList {u"key"_s, u"--delay"_s, u"100"_s} + aKeys.split(u' '));
    }
    void SaveScreen(const char* aName) const { Save(ScreenImage(FXServer.Display()), aName); }
    // True once the feeds store's file holds a subscription to aLink in the folder aFolder.
    [[nodiscard]] bool WaitForSubscription(const QString& aLink, const QString& aFolder) {
        const QString file = FHome.filePath(u"data/Corvalune/feeds.db"_s);
        return SpinUntil(
            [&] {
                FOutput += FProcess.readAll();
                for (const TStoredRow& row :
                     StoredRows(file, "SELECT s.fsub_link, f.ffld_name FROM subscriptions AS s "
                                      "JOIN folders AS f ON f.id=s.fsub_folderid;"))
                    if (row.URI == aLink && row.Title == aFolder)
                        return true;
                return false;
            },
            LimitMs);
    }
};

TEST_P(WebFeedOfferProgramTest, AnOfferedFeedIsSubscribedInTheChosenFolder) {
    const QString rss = Page(u"<rss version=\"2.0\"><channel><title>Page news</title></channel></rss>"_s);
    const QString atom =
        Page(u"<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>Page notes</title></feed>"_s);
    const QString page = Page(
        u"<html><head><title>Feed offer</title>"
        "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Page news\" href=\"%1\">"
        "<link rel=\"alternate\" type=\"application/atom+xml\" title=\"Page notes\" href=\"%2\">"
        "</head><body>A page with two feeds</body></html>"_s.arg(rss.toHtmlEscaped(), atom.toHtmlEscaped()));
    const QRect window = Start(page);
    ASSERT_FALSE(window.isNull()) << FOutput.constData();

    // The icon is logged each time it is drawn somewhere new: the last line is where it is now.
    const QString iconLine = u"shows the page's feeds at (\\d+) (\\d+) in its window"_s;
    ASSERT_TRUE(WaitForLog(u"shows the page's feeds at"_s)) << FOutput.constData();
    ASSERT_TRUE(Focus(FWindows.front()));
    const std::optional<QPoint> icon = LastLoggedPoint(iconLine);
    ASSERT_TRUE(icon.has_value());
    SaveScreen(ScreenName("icon").constData());
    ASSERT_TRUE(ClickAt(window.topLeft() + *icon)) << FOutput.constData();
    // The list drops over the page: its first row's centre and the rows' height are logged.
    ASSERT_TRUE(WaitForLog(u"lists the page's 2 feeds"_s)) << FOutput.constData();
    const QRegularExpressionMatch list =
        QRegularExpression(u"lists the page's 2 feeds, rows (\\d+) high from (\\d+) (\\d+) in its window"_s)
            .match(QString::fromUtf8(FOutput));
    ASSERT_TRUE(list.hasMatch()) << FOutput.constData();
    const int rowHeight = list.captured(1).toInt();
    const QPoint firstRow(list.captured(2).toInt(), list.captured(3).toInt());
    SaveScreen(ScreenName("list").constData());
    // The second row, the Atom feed: the subscription below lands in its name only when the click
    // met that row of the list.
    ASSERT_TRUE(ClickAt(window.topLeft() + firstRow + QPoint(0, rowHeight))) << FOutput.constData();

    // The selector reads the folders on its worker; a fresh store has only its root.
    const std::vector<uint32_t> selectors = FWatcher->WaitForMapped(SelectorTitle, 1, LimitMs);
    ASSERT_EQ(selectors.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(u"the feed folder selector shows the folders"_s)) << FOutput.constData();
    const QRect dialog = XWindowGeometry(FEnvironment, selectors.front());
    const std::optional<QPoint> add = LastLoggedPoint(u"; add folder at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(add.has_value()) << FOutput.constData();
    ASSERT_TRUE(ClickAt(dialog.topLeft() + *add));
    const std::vector<uint32_t> inputs = FWatcher->WaitForMapped(NewFolderTitle, 1, LimitMs);
    ASSERT_EQ(inputs.size(), 1U) << FOutput.constData();
    ASSERT_TRUE(Focus(inputs.front()));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"20"_s, u"Page feeds"_s}));
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(WaitForLog(u"chosen: Page feeds ;"_s)) << FOutput.constData();
    SaveScreen(ScreenName("selector").constData());

    const std::optional<QPoint> ok = LastLoggedPoint(u"; OK at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(ClickAt(dialog.topLeft() + *ok));
    ASSERT_TRUE(WaitForLog(u"the feed folder selector subscribed Page notes in folder"_s))
        << FOutput.constData();
    EXPECT_TRUE(FWatcher->WaitForUnmapped(selectors.front(), LimitMs));
    EXPECT_TRUE(WaitForSubscription(atom, u"Page feeds"_s)) << FOutput.constData();
    Close();
}

// The list of a page with more feeds than it shows rows, over each engine's page: a wheel notch
// over it moves it by a row, and the pointer taken away from it closes it.
TEST_P(WebFeedOfferProgramTest, TheFeedListScrollsByTheWheelAndClosesWhenTheMouseLeaves) {
    QString links;
    for (int i = 0; i < 12; ++i)
        links +=
            u"<link rel=\"alternate\" type=\"application/rss+xml\" title=\"News %1\" href=\"%2\">"_s.arg(i)
                .arg(Page(u"<rss version=\"2.0\"><channel><title>News %1</title></channel></rss>"_s.arg(i))
                         .toHtmlEscaped());
    const QRect window = Start(
        Page(u"<html><head><title>Many feeds</title>%1</head><body>Twelve feeds</body></html>"_s.arg(links)));
    ASSERT_FALSE(window.isNull()) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(u"shows the page's feeds at"_s)) << FOutput.constData();
    ASSERT_TRUE(Focus(FWindows.front()));
    const std::optional<QPoint> icon =
        LastLoggedPoint(u"shows the page's feeds at (\\d+) (\\d+) in its window"_s);
    ASSERT_TRUE(icon.has_value());
    ASSERT_TRUE(ClickAt(window.topLeft() + *icon)) << FOutput.constData();
    ASSERT_TRUE(WaitForLog(u"lists the page's 12 feeds"_s)) << FOutput.constData();
    const std::optional<QPoint> firstRow =
        LastLoggedPoint(u"lists the page's 12 feeds, rows \\d+ high from (\\d+) (\\d+) in its window"_s);
    ASSERT_TRUE(firstRow.has_value()) << FOutput.constData();

    ASSERT_TRUE(MoveTo(window.topLeft() + *firstRow));
    ASSERT_TRUE(Xdotool({u"click"_s, u"5"_s}));
    ASSERT_TRUE(WaitForLog(u"a list scrolls to row 1 of 12"_s)) << FOutput.constData();
    SaveScreen("feed-list-scrolled.png");
    EXPECT_FALSE(FOutput.contains("the lists close")) << "the mouse is over the list";
    ASSERT_TRUE(MoveTo(window.topLeft() + QPoint(window.width() / 2, window.height() - 20)));
    ASSERT_TRUE(WaitForLog(u"the lists close: the mouse left them"_s)) << FOutput.constData();
    Close();
}

INSTANTIATE_TEST_SUITE_P(Engines, WebFeedOfferProgramTest,
                         testing::Values(TEngineCase {"own", 0}, TEngineCase {"third", 1},
                                         TEngineCase {"chromium", 2}),
                         [](const testing::TestParamInfo<TEngineCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
