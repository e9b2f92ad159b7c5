// The real program as a feed reader, under a private X server: the chooser's "Feeds" button opens
// the feeds tab; an OPML list served with an RSS 2.0, an RSS 1.0 and an Atom feed by a loopback
// HTTP peer is imported through the tab's configuration menu into folders; the updates that follow
// bring each feed's items and raise the unread counts; an item read shows in the own engine and
// lowers its count, and its menu marks it unread and read again; after the peer adds an item, the
// next scheduled update (at the next start) raises that feed's count by one. The feed editor adds a
// subscription and renames another; the feeds settings change the layout; a subscription is dragged
// into another folder. Keys and clicks go through the X server's test extension (xdotool).
// Pictures of the screen are saved in the build's screenshots folder.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "StoredRows.h"
#include "XServer.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int LimitMs = 90000;
const QString ProgramName = u"Corvalune"_s;
const QString SettingsTitle = u"Feeds configuration \u2014 Corvalune"_s;
// The main window's tab strip is this many pixels high; the tab's contents start below it.
constexpr int TabStripHeight = 28;

QByteArray RSS2(int aItems) {
    QByteArray items;
    for (int i = 1; i <= aItems; ++i)
        items += "<item><title>Story " + QByteArray::number(i) + "</title><link>http://news.example/" +
                 QByteArray::number(i) + "</link><description>&lt;p&gt;Body " + QByteArray::number(i) +
                 "&lt;/p&gt;</description><guid>story-" + QByteArray::number(i) + "</guid></item>";
    return "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>RSS news</title>"
           "<link>http://news.example/</link><description>Two-oh</description>" +
           items + "</channel></rss>";
}

const QByteArray RSS1 =
    "<?xml version=\"1.0\"?><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
    "xmlns=\"http://purl.org/rss/1.0/\"><channel rdf:about=\"http://rdf.example/\"><title>RDF news</title>"
    "<link>http://rdf.example/</link><description>One-oh</description></channel>"
    "<item rdf:about=\"http://rdf.example/a\"><title>RDF first</title><link>http://rdf.example/a</link>"
    "<description>First of RDF</description></item>"
    "<item rdf:about=\"http://rdf.example/b\"><title>RDF second</title><link>http://rdf.example/b</link>"
    "<description>Second of RDF</description></item></rdf:RDF>";

const QByteArray Atom =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
    "<title>Atom blog</title><id>urn:atom-blog</id><updated>2026-12-01T10:00:00Z</updated>"
    "<entry><title>Atom first</title><id>urn:a1</id><updated>2026-12-01T10:00:00Z</updated>"
    "<link href=\"http://blog.example/1\"/><content type=\"html\">&lt;p&gt;First "
    "&lt;a href=\"javascript:alert(1)\"&gt;entry&lt;/a&gt;&lt;/p&gt;</content></entry>"
    "<entry><title>Atom second</title><id>urn:a2</id><updated>2026-12-02T10:00:00Z</updated>"
    "<link href=\"http://blog.example/2\"/><summary>Second entry</summary></entry></feed>";

// The pixels of aArea that dark text would draw on the page's white.
int DarkPixels(const QImage& aScreen, const QRect& aArea) {
    int dark = 0;
    for (int y = aArea.top(); y < std::min(aArea.bottom(), aScreen.height()); ++y)
        for (int x = aArea.left(); x < std::min(aArea.right(), aScreen.width()); ++x)
            dark += qGray(aScreen.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

bool Write(const QString& aPath, const QByteArray& aContent) {
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aContent) == aContent.size();
}

class FeedsProgramTest : public TProgramTestBase {
protected:
    FeedsProgramTest()
        : TProgramTestBase(
              {.Screenshots = true,
               .LoggingRules =
                   u"corvalune.app.debug=true;corvalune.shell.debug=true;corvalune.feeds.debug=true"_s}) {}

    void TearDown() override {
        if (FProcess)
            StopProgramProcess(*FProcess, LimitMs);
    }

    void Start() {
        FOutput.clear();
        FProcess = std::make_unique<QProcess>();
        PrepareProgramProcess(*FProcess, FEnvironment);
        FProcess->start(TestPath(CORVALUNE_EXE), {});
        ASSERT_TRUE(FProcess->waitForStarted(LimitMs));
        const std::vector<uint32_t> windows = FWatcher->WaitForMapped(ProgramName, 1);
        ASSERT_EQ(windows.size(), 1U) << Output();
        FWindow = windows.front();
        ASSERT_TRUE(WaitForOutput("hub: ready")) << Output();
    }
    [[nodiscard]] const char* Output() {
        if (FProcess)
            FOutput += FProcess->readAll();
        return FOutput.constData();
    }
    template <typename TDone> [[nodiscard]] bool WaitFor(TDone aDone) {
        const QDeadlineTimer deadline(LimitMs);
        while (!aDone()) {
            if (FProcess->state() == QProcess::NotRunning || deadline.hasExpired()) {
                FOutput += FProcess->readAll();
                return aDone();
            }
            FProcess->waitForReadyRead(100);
            FOutput += FProcess->readAll();
            FWatcher->Drain(50);
        }
        return true;
    }
    [[nodiscard]] bool WaitForOutput(const QByteArray& aText) {
        return WaitFor([&] { return FOutput.contains(aText); });
    }
    // The last unread count the tab logged for a subscription; -1 before any.
    [[nodiscard]] int Unread(const QString& aName) {
        const QString text = QString::fromUtf8(Output());
        const QRegularExpression line(u"unread: ([^\\n]*)"_s);
        int count = -1;
        for (auto it = line.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch found =
                QRegularExpression(QRegularExpression::escape(aName) + u"=(\\d+)"_s)
                    .match(it.next().captured(1));
            if (found.hasMatch())
                count = found.captured(1).toInt();
        }
        return count;
    }
    [[nodiscard]] QString LastUnreadLine() {
        const QString text = QString::fromUtf8(Output());
        const qsizetype at = text.lastIndexOf(u"unread: "_s);
        return at < 0 ? QString() : text.mid(at, text.indexOf(u'\n', at) - at);
    }
    // The height of the tree's rows the tab last logged; 0 before any.
    [[nodiscard]] int RowHeight() {
        const QString text = QString::fromUtf8(Output());
        int height = 0;
        for (auto it = QRegularExpression(u"in rows of (\\d+) pixels"_s).globalMatch(text); it.hasNext();)
            height = it.next().captured(1).toInt();
        return height;
    }
    // Presses the left button at aFrom, moves in steps to aTo and releases it there.
    [[nodiscard]] bool Drag(const QPoint& aFrom, const QPoint& aTo) {
        constexpr int Steps = 10;
        const auto moveTo = [&](const QPoint& aPoint) {
            return Xdotool({u"mousemove"_s, QString::number(aPoint.x()), QString::number(aPoint.y())});
        };
        if (!moveTo(aFrom) || !Xdotool({u"mousedown"_s, u"1"_s}))
            return false;
        FWatcher->Drain(200);
        for (int step = 1; step <= Steps; ++step) {
            if (!moveTo(aFrom + (aTo - aFrom) * step / Steps))
                return false;
            FWatcher->Drain(100);
        }
        // A last move over the target, so that it has seen where the drop will be.
        if (!moveTo(aTo + QPoint(1, 1)) || !moveTo(aTo))
            return false;
        FWatcher->Drain(300);
        return Xdotool({u"mouseup"_s, u"1"_s});
    }
    [[nodiscard]] bool Xdotool(const QStringList& aArguments) const {
        return ::Xdotool(FEnvironment, aArguments).has_value();
    }
    [[nodiscard]] bool Key(const QString& aKeys) const {
        return Xdotool(QStringList {u"key"_s, u"--delay"_s, u"100"_s} + aKeys.split(u' '));
    }
    [[nodiscard]] bool Click(const QPoint& aPoint) const {
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aPoint.x()), QString::number(aPoint.y()),
                        u"click"_s, u"1"_s});
    }
    [[nodiscard]] bool Focus(uint32_t aWindow) const {
        return Xdotool({u"windowfocus"_s, u"--sync"_s, QString::number(aWindow)});
    }
    // A point of the tab's contents, from their top left corner.
    [[nodiscard]] QPoint Body(int aX, int aY) const {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        return {window.left() + aX, window.top() + TabStripHeight + aY};
    }
    void SaveScreen(const QString& aName) const {
        EXPECT_TRUE(ScreenImage(FXServer.Display()).save(QDir(ScreenshotsFolder()).filePath(aName)));
    }

    // Fills the feed editor that is opening: the name replaces the one shown, an address (when given)
    // the one shown; OK is the sixth control of the tab order. True once the store saved it.
    [[nodiscard]] bool RunFeedEditor(const QString& aName, const QString& aAddress) {
        const std::vector<uint32_t> editors =
            FWatcher->WaitForMapped(u"Feed editor \u2014 Corvalune"_s, 1, LimitMs);
        if (editors.size() != 1 || !Focus(editors.front()) || !Key(u"ctrl+a"_s) ||
            !Xdotool({u"type"_s, u"--delay"_s, u"20"_s, aName}) || !Key(u"Tab"_s))
            return false;
        if (!aAddress.isEmpty() &&
            (!Key(u"ctrl+a"_s) || !Xdotool({u"type"_s, u"--delay"_s, u"20"_s, aAddress})))
            return false;
        SaveScreen(u"feeds-editor-%1.png"_s.arg(aName.section(u' ', 0, 0).toLower()));
        return Key(u"Tab Tab Tab Tab space"_s) && WaitForOutput("the feed editor saved " + aName.toUtf8());
    }

    // The chooser's buttons: two columns of five in the middle of the tab; "Feeds" is the fourth of
    // the left one. True once the tab shows its tree.
    [[nodiscard]] bool OpenFeedsTab() {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        const int bodyHeight = window.height() - TabStripHeight;
        return WaitForOutput("page type 17") &&
               Click(Body((window.width() - 678) / 2 + 6 + 165, (bodyHeight - 186) / 2 + 6 + 3 * 36 + 15)) &&
               WaitForOutput("the tree holds");
    }
    // The command button aIndex (0 "Add feed" to 7 "Remove item") of the left pane.
    [[nodiscard]] bool ClickButton(int aIndex) const { return Click(Body(6 + aIndex * 26 + 11, 3 + 11)); }
    // Types aText into the one-line question titled aTitle that is opening, replacing what it holds,
    // and confirms it.
    [[nodiscard]] bool AnswerInput(const QString& aTitle, const QString& aText) {
        const std::vector<uint32_t> inputs =
            FWatcher->WaitForMapped(aTitle + u" \u2014 Corvalune"_s, 1, LimitMs);
        return inputs.size() == 1 && Focus(inputs.front()) && Key(u"ctrl+a"_s) &&
               Xdotool({u"type"_s, u"--delay"_s, u"20"_s, aText}) && Key(u"Return"_s);
    }
    // The folders' names, or the subscriptions' names, in the store's file, by id.
    [[nodiscard]] QStringList Stored(const char* aQuery) const {
        QStringList names;
        for (const TStoredRow& row : StoredRows(FHome.filePath(u"data/Corvalune/feeds.db"_s), aQuery))
            names << row.Title;
        return names;
    }
    // How often the tab has built its tree so far.
    [[nodiscard]] int TreeBuilds() { return static_cast<int>(QByteArray(Output()).count("the tree holds")); }
    // True once the tab has built its tree again after aBuilds builds.
    [[nodiscard]] bool WaitForTreeBuilt(int aBuilds) {
        return WaitFor([&] { return TreeBuilds() > aBuilds; });
    }
    [[nodiscard]] bool WaitForStored(const char* aQuery, const QStringList& aNames) {
        return WaitFor([&] { return Stored(aQuery) == aNames; });
    }

    // The configuration button (the fourth of the left pane), then "Configuration", the menu's last
    // item; the feeds settings dialog that opens, focused, or 0.
    [[nodiscard]] uint32_t OpenSettings() {
        const size_t menus = FWatcher->WaitForPopups(0, 0).size();
        if (!Click(Body(6 + 3 * 26 + 11, 3 + 11)) ||
            FWatcher->WaitForPopups(menus + 1, LimitMs).size() <= menus || !Key(u"Up Return"_s))
            return 0;
        const std::vector<uint32_t> dialogs = FWatcher->WaitForMapped(SettingsTitle, 1, LimitMs);
        return dialogs.size() == 1 && Focus(dialogs.front()) ? dialogs.front() : 0;
    }

    std::unique_ptr<QProcess> FProcess;
    QByteArray FOutput;
    uint32_t FWindow = 0;
};

// The update that follows the import and a scheduled one may meet, and the tree may be loaded
// between an update's storing and its news: each count must still read 2.
TEST_F(FeedsProgramTest, AnImportedListIsReadAndItsUpdatesRaiseTheUnreadCounts) {
    QTemporaryDir served;
    ASSERT_TRUE(Write(served.filePath(u"news.xml"_s), RSS2(2)));
    ASSERT_TRUE(Write(served.filePath(u"rdf.xml"_s), RSS1));
    ASSERT_TRUE(Write(served.filePath(u"blog.xml"_s), Atom));
    TPeerProcess peer;
    ASSERT_TRUE(peer.Start(TestPath(FEED_FILES_PEER_SCRIPT), {served.path()}).isEmpty());
    const QString base = u"http://127.0.0.1:%1/"_s.arg(peer.Port(u"http"_s));
    const QString opml =
        u"<?xml version=\"1.0\"?><opml version=\"1.0\"><head><title/></head><body>"
        "<outline type=\"folder\" text=\"News\">"
        "<outline type=\"rss\" text=\"RSS news\" xmlUrl=\"%1news.xml\"/>"
        "<outline type=\"rss\" text=\"RDF news\" xmlUrl=\"%1rdf.xml\"/></outline>"
        "<outline type=\"folder\" text=\"Blogs\">"
        "<outline type=\"rss\" text=\"Atom blog\" xmlUrl=\"%1blog.xml\"/>"
        "<outline type=\"rss\" text=\"Local file\" xmlUrl=\"file:///etc/hostname\"/></outline>"
        "</body></opml>"_s.arg(base);
    const QString list = served.filePath(u"list.opml"_s);
    ASSERT_TRUE(Write(list, opml.toUtf8()));
    // Tabs open at exit come back at the next start.
    ASSERT_TRUE(StoreProgramSetting(FHome.path(), u"BrowserStartupTask"_s, 1));

    Start();
    const QRect window = XWindowGeometry(FEnvironment, FWindow);
    ASSERT_TRUE(OpenFeedsTab()) << Output();
    SaveScreen(u"feeds-tab-empty.png"_s);

    // Configuration button (the fourth of the left pane), then "Import feed subscriptions".
    const size_t popups = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(Click(Body(6 + 3 * 26 + 11, 3 + 11)));
    ASSERT_GT(FWatcher->WaitForPopups(popups + 1, LimitMs).size(), popups) << Output();
    // "Import" comes before the separator and "Configuration", the last item: Up Up reaches it
    // whether or not the first item is active.
    ASSERT_TRUE(Key(u"Up Up Return"_s));
    const std::vector<uint32_t> dialogs =
        FWatcher->WaitForMapped(u"Import feed subscriptions \u2014 Corvalune"_s, 1, LimitMs);
    if (dialogs.empty())
        SaveScreen(u"feeds-no-import-dialog.png"_s);
    ASSERT_EQ(dialogs.size(), 1U) << Output();
    ASSERT_TRUE(Focus(dialogs.front()));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"20"_s, list}));
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(WaitForOutput("imported the feed subscriptions")) << Output();

    // The updates that follow the import bring every web feed's items; the file address was left out.
    ASSERT_TRUE(WaitFor([&] {
        return Unread(u"RSS news"_s) == 2 && Unread(u"RDF news"_s) == 2 && Unread(u"Atom blog"_s) == 2;
    })) << Output();
    EXPECT_EQ(Unread(u"Local file"_s), -1) << Output();
    SaveScreen(u"feeds-imported.png"_s);

    // "Add feed" (the first button of the left pane) on the root: the feed editor stores a new
    // subscription there, whose first update brings its items.
    ASSERT_TRUE(Click(Body(40, 28 + 10)));
    ASSERT_TRUE(Click(Body(6 + 11, 3 + 11)));
    ASSERT_TRUE(RunFeedEditor(u"Added feed"_s, base + u"rdf.xml"_s)) << Output();
    ASSERT_TRUE(WaitFor([&] { return Unread(u"Added feed"_s) == 2; })) << Output();

    // The tree: the root, "Imported feed subscriptions", "Blogs" (folders by name), "Atom blog".
    ASSERT_TRUE(Click(Body(40, 28 + 10)));
    ASSERT_TRUE(Key(u"Down Down Down"_s));
    ASSERT_TRUE(WaitForOutput("selected the subscription Atom blog")) << Output();
    ASSERT_TRUE(WaitForOutput("lists 2 items, 2 unread")) << Output();
    // The newest item is first; it is read in the own engine and marked read.
    ASSERT_TRUE(Click(Body(300 + 5 + 100, 28 + 28 + 12)));
    ASSERT_TRUE(WaitForOutput("shows the item Atom second and marks it read, 1 unread")) << Output();
    ASSERT_TRUE(WaitForOutput("unread: Atom blog=1")) << Output();
    EXPECT_EQ(Unread(u"Atom blog"_s), 1);
    // The own engine draws the page right of the list: dark text on its white.
    const QRect page(Body(300 + 5 + 300 + 5 + 10, 10), Body(window.width() - 10, 200));
    const QImage shown = WaitForProgramScreen(
        *FProcess, [&](const QImage& aScreen) { return DarkPixels(aScreen, page) > 30; }, LimitMs);
    ASSERT_FALSE(shown.isNull()) << Output();
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"feeds-item-read.png"_s)));

    // The right button over the item opens its menu, whose first entry, "Read", marks it unread
    // and, chosen again, read.
    const QPoint item = Body(300 + 5 + 100, 28 + 28 + 12);
    for (const int unread : {2, 1}) {
        const size_t menus = FWatcher->WaitForPopups(0, 0).size();
        ASSERT_TRUE(Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(item.x()),
                             QString::number(item.y()), u"click"_s, u"3"_s}));
        ASSERT_GT(FWatcher->WaitForPopups(menus + 1, LimitMs).size(), menus) << Output();
        if (unread == 2)
            SaveScreen(u"feeds-item-menu.png"_s);
        // The menu opens at the pointer: its first entry lies just below and right of it.
        ASSERT_TRUE(Click(item + QPoint(30, 10)));
        ASSERT_TRUE(WaitFor([&] { return Unread(u"Atom blog"_s) == unread; })) << Output();
    }

    // "Configuration", the last item of the configuration menu, opens the feeds settings. The last
    // page's integrity check answers in a box over them; Escape then closes them unchanged.
    uint32_t settings = OpenSettings();
    ASSERT_NE(settings, 0U) << Output();
    ASSERT_TRUE(Key(u"Right Right Right Tab space"_s));
    const std::vector<uint32_t> answered = FWatcher->WaitForMapped(SettingsTitle, 2, LimitMs);
    ASSERT_EQ(answered.size(), 2U) << Output();
    SaveScreen(u"feeds-settings-checked.png"_s);
    const uint32_t box = answered.front() == settings ? answered.back() : answered.front();
    ASSERT_TRUE(Focus(box));
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(box, LimitMs));
    ASSERT_TRUE(Focus(settings));
    ASSERT_TRUE(Key(u"Escape"_s));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(settings, LimitMs));
    // Opened again, the second page's second layout puts the list above the page.
    settings = OpenSettings();
    ASSERT_NE(settings, 0U) << Output();
    ASSERT_TRUE(Key(u"Right Tab Down"_s));
    SaveScreen(u"feeds-settings.png"_s);
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(WaitForOutput("took the feeds settings: layout 1")) << Output();
    SaveScreen(u"feeds-list-above.png"_s);

    // "Edit feed" (the third button) renames the subscription being read; its count stays.
    ASSERT_TRUE(Click(Body(6 + 2 * 26 + 11, 3 + 11)));
    ASSERT_TRUE(RunFeedEditor(u"Atom diary"_s, {})) << Output();
    ASSERT_TRUE(WaitFor([&] { return Unread(u"Atom diary"_s) == 1; })) << Output();

    // Dragging "Added feed", the last row, onto the folder "News" moves it there: the tree, by name,
    // now lists it before the two news feeds. The rows: the root, "Imported feed subscriptions",
    // "Blogs", "Atom diary", "News", "RDF news", "RSS news", "Added feed".
    const int row = RowHeight();
    ASSERT_GT(row, 0) << Output();
    const auto rowCentre = [&](int aRow) { return Body(40, 28 + aRow * row + row / 2); };
    ASSERT_TRUE(Drag(rowCentre(7), rowCentre(4)));
    ASSERT_TRUE(WaitForOutput("moves Added feed to the folder News")) << Output();
    ASSERT_TRUE(WaitFor([&] {
        const QString counts = LastUnreadLine();
        return counts.indexOf(u"Added feed="_s) >= 0 &&
               counts.indexOf(u"Added feed="_s) < counts.indexOf(u"RDF news="_s);
    })) << Output();
    SaveScreen(u"feeds-moved.png"_s);

    // The peer adds an item; the next start's scheduled update raises that feed's count by one.
    ASSERT_TRUE(Write(served.filePath(u"news.xml"_s), RSS2(3)));
    FWatcher->Close(FWindow);
    ASSERT_TRUE(FProcess->waitForFinished(LimitMs)) << Output();
    Start();
    ASSERT_TRUE(WaitFor([&] { return Unread(u"RSS news"_s) == 3; })) << Output();
    EXPECT_EQ(Unread(u"Atom diary"_s), 1) << "the read mark and the new name were kept";
    EXPECT_EQ(Unread(u"RDF news"_s), 2) << "nothing new for the others";
    EXPECT_EQ(Unread(u"Added feed"_s), 2);
    SaveScreen(u"feeds-updated.png"_s);
    FWatcher->Close(FWindow);
    EXPECT_TRUE(FProcess->waitForFinished(LimitMs)) << Output();
}

// The folder commands, the removals and the export, each checked in the store's file or the file
// written: a folder added under the root and renamed, a feed added to it whose item is removed,
// the list exported, then the feed and the folder removed.
TEST_F(FeedsProgramTest, FoldersAreAddedRenamedAndRemovedAndTheListIsExported) {
    const char* const FoldersQuery = "SELECT id, ffld_name FROM folders ORDER BY id;";
    const char* const FeedsQuery = "SELECT id, fsub_name FROM subscriptions ORDER BY id;";
    QTemporaryDir served;
    ASSERT_TRUE(Write(served.filePath(u"news.xml"_s), RSS2(2)));
    TPeerProcess peer;
    ASSERT_TRUE(peer.Start(TestPath(FEED_FILES_PEER_SCRIPT), {served.path()}).isEmpty());
    const QString feed = u"http://127.0.0.1:%1/news.xml"_s.arg(peer.Port(u"http"_s));
    Start();
    ASSERT_TRUE(OpenFeedsTab()) << Output();
    const QStringList root = Stored(FoldersQuery);
    ASSERT_EQ(root.size(), 1) << Output();

    // "Add folder" (the fifth button) on the root, which a fresh tree shows chosen.
    int builds = TreeBuilds();
    ASSERT_TRUE(ClickButton(4));
    ASSERT_TRUE(AnswerInput(u"Add a new folder"_s, u"Birds"_s)) << Output();
    ASSERT_TRUE(WaitForStored(FoldersQuery, root + QStringList {u"Birds"_s})) << Output();
    ASSERT_TRUE(WaitForTreeBuilt(builds)) << Output();
    const int row = RowHeight();
    ASSERT_GT(row, 0) << Output();
    const auto rowCentre = [&](int aRow) { return Body(40, 28 + aRow * row + row / 2); };

    // "Edit folder" (the seventh) renames the folder chosen.
    builds = TreeBuilds();
    ASSERT_TRUE(Click(rowCentre(1)));
    ASSERT_TRUE(ClickButton(6));
    ASSERT_TRUE(AnswerInput(u"Edit a folder"_s, u"Garden birds"_s)) << Output();
    ASSERT_TRUE(WaitForStored(FoldersQuery, root + QStringList {u"Garden birds"_s})) << Output();
    ASSERT_TRUE(WaitForTreeBuilt(builds)) << Output();

    // "Add feed" in it; the feed's first update lists its two items.
    ASSERT_TRUE(Click(rowCentre(1)));
    ASSERT_TRUE(ClickButton(0));
    ASSERT_TRUE(RunFeedEditor(u"Bird news"_s, feed)) << Output();
    ASSERT_TRUE(WaitFor([&] { return Unread(u"Bird news"_s) == 2; })) << Output();

    // The newest item read, then "Remove item" (the last button) deletes it.
    ASSERT_TRUE(Click(rowCentre(2)));
    ASSERT_TRUE(WaitForOutput("lists 2 items, 2 unread")) << Output();
    ASSERT_TRUE(Click(Body(300 + 5 + 100, 28 + 28 + 12)));
    ASSERT_TRUE(WaitForOutput("and marks it read, 1 unread")) << Output();
    ASSERT_TRUE(ClickButton(7));
    ASSERT_TRUE(WaitForOutput("lists 1 items, 1 unread")) << Output();
    // The removed item's page goes with it: the page right of the list turns blank.
    const QRect window = XWindowGeometry(FEnvironment, FWindow);
    const QRect page(Body(300 + 5 + 300 + 5 + 10, 10), Body(window.width() - 10, 200));
    const QImage blank = WaitForProgramScreen(
        *FProcess, [&](const QImage& aScreen) { return DarkPixels(aScreen, page) == 0; }, LimitMs);
    ASSERT_FALSE(blank.isNull()) << Output();
    EXPECT_TRUE(blank.save(QDir(ScreenshotsFolder()).filePath(u"feeds-item-removed.png"_s)));

    // "Export feed subscriptions", the configuration menu's first item, writes the tree as OPML.
    const QString exported = served.filePath(u"exported.opml"_s);
    const size_t menus = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(ClickButton(3));
    ASSERT_GT(FWatcher->WaitForPopups(menus + 1, LimitMs).size(), menus) << Output();
    // "Export" comes first and "Configuration" last: Up Up Up reaches the first whatever is active.
    ASSERT_TRUE(Key(u"Up Up Up Return"_s));
    const std::vector<uint32_t> dialogs =
        FWatcher->WaitForMapped(u"Export feed subscriptions \u2014 Corvalune"_s, 1, LimitMs);
    ASSERT_EQ(dialogs.size(), 1U) << Output();
    ASSERT_TRUE(Focus(dialogs.front()));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"20"_s, exported}));
    ASSERT_TRUE(Key(u"Return"_s));
    const std::vector<uint32_t> boxes =
        FWatcher->WaitForMapped(u"Feed subscriptions \u2014 Corvalune"_s, 1, LimitMs);
    ASSERT_EQ(boxes.size(), 1U) << Output();
    SaveScreen(u"feeds-exported.png"_s);
    ASSERT_TRUE(Focus(boxes.front()));
    ASSERT_TRUE(Key(u"Return"_s));
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString opml = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(opml.contains(u"text=\"Garden birds\""_s)) << opml.toStdString();
    EXPECT_TRUE(opml.contains(u"text=\"Bird news\" xmlUrl=\"%1\""_s.arg(feed))) << opml.toStdString();

    // An import of a file that is no OPML list ends in the tab's error box; nothing is stored.
    const QString broken = served.filePath(u"broken.opml"_s);
    ASSERT_TRUE(Write(broken, RSS2(1)));
    const size_t importMenus = FWatcher->WaitForPopups(0, 0).size();
    ASSERT_TRUE(ClickButton(3));
    ASSERT_GT(FWatcher->WaitForPopups(importMenus + 1, LimitMs).size(), importMenus) << Output();
    ASSERT_TRUE(Key(u"Up Up Return"_s));
    const std::vector<uint32_t> imports =
        FWatcher->WaitForMapped(u"Import feed subscriptions \u2014 Corvalune"_s, 1, LimitMs);
    ASSERT_EQ(imports.size(), 1U) << Output();
    ASSERT_TRUE(Focus(imports.front()));
    ASSERT_TRUE(Xdotool({u"type"_s, u"--delay"_s, u"20"_s, broken}));
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(WaitForOutput("the worker reports error 15")) << Output();
    const std::vector<uint32_t> errors =
        FWatcher->WaitForMapped(u"Database error \u2014 Corvalune"_s, 1, LimitMs);
    ASSERT_EQ(errors.size(), 1U) << Output();
    SaveScreen(u"feeds-import-refused.png"_s);
    ASSERT_TRUE(Focus(errors.front()));
    ASSERT_TRUE(Key(u"Return"_s));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(errors.front(), LimitMs));
    EXPECT_EQ(Stored(FoldersQuery), root + QStringList {u"Garden birds"_s});
    // The Enter that closed each box was let go over the item list, which opened nothing.
    EXPECT_EQ(Unread(u"Bird news"_s), 1) << Output();

    // "Remove feed" (the second button) on the feed chosen, then "Remove folder" (the sixth) on
    // the folder.
    ASSERT_TRUE(Click(rowCentre(2)));
    builds = TreeBuilds();
    ASSERT_TRUE(ClickButton(1));
    ASSERT_TRUE(WaitForStored(FeedsQuery, {})) << Output();
    ASSERT_TRUE(WaitForTreeBuilt(builds)) << Output();
    ASSERT_TRUE(Click(rowCentre(1)));
    ASSERT_TRUE(ClickButton(5));
    ASSERT_TRUE(WaitForStored(FoldersQuery, root)) << Output();

    // The second layout button puts the list above the page, the first beside it again.
    ASSERT_TRUE(Click(Body(300 + 5 + 32 + 11, 3 + 11)));
    ASSERT_TRUE(WaitForOutput("the layout buttons chose layout 1")) << Output();
    SaveScreen(u"feeds-layout-button.png"_s);
    ASSERT_TRUE(Click(Body(300 + 5 + 6 + 11, 3 + 11)));
    ASSERT_TRUE(WaitForOutput("the layout buttons chose layout 0")) << Output();
    FWatcher->Close(FWindow);
    EXPECT_TRUE(FProcess->waitForFinished(LimitMs)) << Output();
}

// The pixels of aArea that the red picture below draws.
int RedPixels(const QImage& aScreen, const QRect& aArea) {
    int red = 0;
    for (int y = aArea.top(); y < std::min(aArea.bottom(), aScreen.height()); ++y)
        for (int x = aArea.left(); x < std::min(aArea.right(), aScreen.width()); ++x) {
            const QRgb pixel = aScreen.pixel(x, y);
            red += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
        }
    return red;
}

// An item whose picture is on a web server: shown without it, since fetching it tells the server
// who reads the item; "Download external resources" shows the page again with the picture.
TEST_F(FeedsProgramTest, AnItemsWebPictureShowsOnlyOnceTheUserAllowsIt) {
    QTemporaryDir served;
    QImage picture(160, 80, QImage::Format_RGB32);
    picture.fill(qRgb(230, 0, 0));
    ASSERT_TRUE(picture.save(served.filePath(u"red.png"_s)));
    TPeerProcess peer;
    ASSERT_TRUE(peer.Start(TestPath(FEED_FILES_PEER_SCRIPT), {served.path()}).isEmpty());
    const QString base = u"http://127.0.0.1:%1/"_s.arg(peer.Port(u"http"_s));
    ASSERT_TRUE(
        Write(served.filePath(u"pictures.xml"_s),
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?><feed xmlns=\"http://www.w3.org/2005/Atom\">"
              "<title>Pictures</title><id>urn:pictures</id><updated>2026-12-01T10:00:00Z</updated>"
              "<entry><title>Red square</title><id>urn:p1</id><updated>2026-12-01T10:00:00Z</updated>"
              "<link href=\"http://pictures.example/1\"/><content type=\"html\">&lt;p&gt;Look:&lt;/p&gt;"
              "&lt;img src=\"%1red.png\" width=\"160\" height=\"80\"&gt;</content></entry></feed>"_s.arg(base)
                  .toUtf8()));
    Start();
    const QRect window = XWindowGeometry(FEnvironment, FWindow);
    ASSERT_TRUE(OpenFeedsTab()) << Output();
    // "Add feed" on the root, then the feed and its only item.
    ASSERT_TRUE(Click(Body(40, 28 + 10)));
    ASSERT_TRUE(Click(Body(6 + 11, 3 + 11)));
    ASSERT_TRUE(RunFeedEditor(u"Pictures"_s, base + u"pictures.xml"_s)) << Output();
    ASSERT_TRUE(WaitFor([&] { return Unread(u"Pictures"_s) == 1; })) << Output();
    ASSERT_TRUE(Click(Body(40, 28 + 10)));
    ASSERT_TRUE(Key(u"Down"_s));
    ASSERT_TRUE(WaitForOutput("selected the subscription Pictures")) << Output();
    ASSERT_TRUE(WaitForOutput("lists 1 items, 1 unread")) << Output();
    ASSERT_TRUE(Click(Body(300 + 5 + 100, 28 + 28 + 12)));
    ASSERT_TRUE(WaitForOutput("shows the item Red square")) << Output();
    ASSERT_TRUE(WaitForOutput("the item page shows without pictures from the web")) << Output();
    const QRect page(Body(300 + 5 + 300 + 5 + 10, 10), Body(window.width() - 10, 400));
    const QImage text = WaitForProgramScreen(
        *FProcess, [&](const QImage& aScreen) { return DarkPixels(aScreen, page) > 30; }, LimitMs);
    ASSERT_FALSE(text.isNull()) << Output();
    EXPECT_EQ(RedPixels(text, page), 0) << "no picture before the user allows it";
    EXPECT_TRUE(text.save(QDir(ScreenshotsFolder()).filePath(u"feeds-picture-withheld.png"_s)));

    // The list's third button: the page again, its picture fetched from the peer.
    ASSERT_TRUE(Click(Body(300 + 5 + 58 + 11, 3 + 11)));
    ASSERT_TRUE(WaitForOutput("the item page shows with pictures from the web")) << Output();
    const QImage shown = WaitForProgramScreen(
        *FProcess, [&](const QImage& aScreen) { return RedPixels(aScreen, page) > 160 * 80 / 2; }, LimitMs);
    ASSERT_FALSE(shown.isNull()) << Output();
    EXPECT_TRUE(shown.save(QDir(ScreenshotsFolder()).filePath(u"feeds-picture-allowed.png"_s)));
    FWatcher->Close(FWindow);
    EXPECT_TRUE(FProcess->waitForFinished(LimitMs)) << Output();
}

} // namespace
