// The web bookmark manager in the real program, under a private X server: opened from the main
// menu, its Tools menu's "Speed dial" entries write the tiles to an XBEL file and read another
// file's tiles in; OK stores them, read back from the bookmarks store's file. Positions of the
// manager's buttons come from the program's log once its tree shows.

#include <optional>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SettingsDialogProgramFixture.h"
#include "StoredRows.h"

using namespace Qt::StringLiterals;

namespace {

const QString ManagerTitle = u"Manage bookmarks \u2014 Corvalune"_s;
// The bookmark manager's entry, counted upwards from Exit at the bottom of the main menu.
constexpr int ManageBookmarksFromBottom = 14;

const QByteArray ImportedTiles("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<xbel version=\"1.0\">\n"
                               "    <speeddial href=\"https://first.example/\">\n"
                               "        <title>First tile</title>\n"
                               "    </speeddial>\n"
                               "    <speeddial href=\"http://second.example/b\">\n"
                               "        <title>Second &amp; last</title>\n"
                               "    </speeddial>\n"
                               "</xbel>\n");

class WebBookmarkManagerProgramTest : public TSettingsDialogProgramTest {
protected:
    WebBookmarkManagerProgramTest() : TSettingsDialogProgramTest(ManageBookmarksFromBottom) {}

    // Opens the manager from the main menu and waits for its tree; its window, or 0.
    [[nodiscard]] uint32_t OpenManager() {
        const QRect window = XWindowGeometry(FEnvironment, FWindow);
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (window.isEmpty() ||
            !Click(window.topLeft() + QPoint(SettingsMenuButtonWidth / 2, SettingsTabStripHeight / 2)) ||
            FWatcher->WaitForPopups(popups + 1, SettingsDialogLimitMs).size() <= popups ||
            !Key(Repeat(u"Up"_s, ManageBookmarksFromBottom) + u" Return"_s))
            return 0;
        const std::vector<uint32_t> found = FWatcher->WaitForMapped(ManagerTitle, 1, SettingsDialogLimitMs);
        if (found.size() != 1 || !WaitFor([&] { return FOutput.contains("the bookmark manager shows"); }))
            return 0;
        return Focus(found.front()) ? found.front() : 0;
    }
    [[nodiscard]] bool Click(QPoint aAt) const {
        return Xdotool({u"mousemove"_s, u"--sync"_s, QString::number(aAt.x()), QString::number(aAt.y()),
                        u"click"_s, u"1"_s});
    }
    // The point the last log line matching aPattern gives in its two captures.
    [[nodiscard]] std::optional<QPoint> LastLoggedPoint(const QString& aPattern) {
        std::optional<QPoint> point;
        for (auto it = QRegularExpression(aPattern).globalMatch(QString::fromUtf8(Output())); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            point = QPoint(found.captured(1).toInt(), found.captured(2).toInt());
        }
        return point;
    }
    // The Tools menu's "Speed dial" sub-menu, the menu's last entry, then its entry aDowns below the
    // first, whose file dialog aTitle takes aPath; then the manager's box that tells the outcome,
    // closed. True once that box went.
    [[nodiscard]] bool RunSpeedDialFile(uint32_t aManager, int aDowns, const QString& aTitle,
                                        const QString& aPath) {
        const std::optional<QPoint> tools = LastLoggedPoint(u"Tools at (\\d+) (\\d+)"_s);
        const size_t popups = FWatcher->WaitForPopups(0, 0).size();
        if (!tools || !Click(XWindowGeometry(FEnvironment, aManager).topLeft() + *tools) ||
            FWatcher->WaitForPopups(popups + 1, SettingsDialogLimitMs).size() <= popups ||
            !Key(u"Up Right"_s) ||
            FWatcher->WaitForPopups(popups + 2, SettingsDialogLimitMs).size() <= popups + 1 ||
            !Key((aDowns > 0 ? Repeat(u"Down"_s, aDowns) + u' ' : QString()) + u"Return"_s))
            return false;
        const std::vector<uint32_t> files =
            FWatcher->WaitForMapped(aTitle + u" \u2014 Corvalune"_s, 1, SettingsDialogLimitMs);
        if (files.size() != 1 || !Focus(files.front()) || !Key(u"ctrl+a"_s) || !Type(aPath) ||
            !Key(u"Return"_s) || !FWatcher->WaitForUnmapped(files.front(), SettingsDialogLimitMs))
            return false;
        const std::vector<uint32_t> answered =
            FWatcher->WaitForMapped(ManagerTitle, 2, SettingsDialogLimitMs);
        if (answered.size() != 2)
            return false;
        const uint32_t box = answered.front() == aManager ? answered.back() : answered.front();
        SaveScreen(u"bookmark-manager-%1.png"_s.arg(aDowns == 0 ? u"import"_s : u"export"_s));
        return Focus(box) && Key(u"Return"_s) && FWatcher->WaitForUnmapped(box, SettingsDialogLimitMs);
    }

    [[nodiscard]] QString DataFile(const QString& aName) const {
        return FHome.filePath(u"data/Corvalune/"_s + aName);
    }
};

TEST_F(WebBookmarkManagerProgramTest, SpeedDialTilesGoOutToAFileAndComeInFromAnother) {
    QTemporaryDir folder;
    const QString exported = folder.filePath(u"tiles-out.xbel"_s);
    const QString imported = folder.filePath(u"tiles-in.xbel"_s);
    {
        QFile file(imported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(ImportedTiles) == ImportedTiles.size());
    }
    Start();
    const uint32_t manager = OpenManager();
    ASSERT_NE(manager, 0U) << Output();
    SaveScreen(u"bookmark-manager.png"_s);

    // A fresh store's tiles, written out.
    ASSERT_TRUE(RunSpeedDialFile(manager, 1, u"Export to XBEL..."_s, exported)) << Output();
    QFile written(exported);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << Output();
    const QByteArray xbel = written.readAll();
    EXPECT_TRUE(xbel.startsWith("<?xml")) << xbel.constData();
    EXPECT_EQ(xbel.count("<speeddial href=\"http"), 3) << xbel.constData();

    // The other file's tiles replace them once OK has saved the tree.
    ASSERT_TRUE(RunSpeedDialFile(manager, 0, u"Import from XBEL..."_s, imported)) << Output();
    const std::optional<QPoint> ok = LastLoggedPoint(u"; OK at (\\d+) (\\d+)"_s);
    ASSERT_TRUE(ok.has_value());
    ASSERT_TRUE(Focus(manager));
    ASSERT_TRUE(Click(XWindowGeometry(FEnvironment, manager).topLeft() + *ok));
    ASSERT_TRUE(FWatcher->WaitForUnmapped(manager, SettingsDialogLimitMs)) << Output();
    const auto stored = [&] {
        std::vector<std::pair<QString, QString>> tiles;
        for (const TStoredRow& row :
             StoredRows(DataFile(u"bookmarks.db"_s),
                        "SELECT spd_uri, spd_title FROM speeddial ORDER BY spd_position;"))
            tiles.emplace_back(row.URI, row.Title);
        return tiles;
    };
    const std::vector<std::pair<QString, QString>> expected = {
        {u"https://first.example/"_s, u"First tile"_s}, {u"http://second.example/b"_s, u"Second & last"_s}};
    EXPECT_TRUE(WaitFor([&] { return stored() == expected; })) << Output();
    FWatcher->Close(FWindow);
    EXPECT_TRUE(Ended()) << Output();
}

} // namespace
