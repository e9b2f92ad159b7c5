// Bookmark files that nobody here wrote: the ones Debian's browser packages ship. Each test skips
// where its package is not installed.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include "BookmarkFileTestText.h"
#include "bookmarks/NetscapeBookmarkFile.h"

namespace {

const QString Imported = QStringLiteral("Imported HTML bookmarks");

// The bookmarks a new Firefox profile starts with, inside the browser's resource archive.
QByteArray FirefoxDefaultBookmarks() {
    const QString archive = QStringLiteral("/usr/lib/firefox-esr/browser/omni.ja");
    if (!QFile::exists(archive))
        return {};
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), archive,
                 QStringLiteral("chrome/browser/content/browser/default-bookmarks.html")});
    if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Firefox closes each DT before the folder's DL, so the list is the H3's sibling, not its child:
// the folder must still get the bookmarks that follow it.
TEST(ShippedBookmarkFilesTest, FirefoxsDefaultBookmarksLandInTheirFolderAndWriteBackWhole) {
    const QByteArray html = FirefoxDefaultBookmarks();
    if (html.isEmpty())
        GTEST_SKIP() << "firefox-esr is not installed (or unzip is missing): no default bookmarks to read";
    ASSERT_TRUE(html.contains("NETSCAPE-Bookmark-file-1"));
    // What the file holds, read with nothing of ours: the folder headings and every link's address.
    QStringList folders;
    for (auto it =
             QRegularExpression(QStringLiteral("<h3[^>]*>([^<]*)</h3>")).globalMatch(QString::fromUtf8(html));
         it.hasNext();)
        folders.append(it.next().captured(1));
    QStringList addresses;
    for (auto it =
             QRegularExpression(QStringLiteral("<a href=\"([^\"]*)\"")).globalMatch(QString::fromUtf8(html));
         it.hasNext();)
        addresses.append(it.next().captured(1));
    ASSERT_EQ(folders.size(), 1);
    ASSERT_GE(addresses.size(), 2);

    const std::optional<TBookmarkFileNodes> nodes = ReadNetscapeBookmarks(html, Imported);
    ASSERT_TRUE(nodes.has_value());
    ASSERT_EQ(nodes->size(), static_cast<size_t>(addresses.size()) + 2);
    TLines expected {"1 -1 0 F Imported HTML bookmarks||0",
                     "2 1 0 F " + folders.front().toStdString() + "||0"};
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        const TBookmarkFileNode& node = (*nodes)[static_cast<size_t>(i) + 2];
        // Its title is the text of its link; only the place is checked here.
        expected.push_back(std::to_string(i + 3) + " 2 " + std::to_string(i) + " B " +
                           node.Title.toStdString() + "|" + addresses[i].toStdString() + "|0");
    }
    EXPECT_EQ(NodeLines(*nodes), expected);

    // Written out and read again, the tree comes back the same: the first read's import folder is
    // not written, and the second read makes its own.
    const std::optional<TBookmarkFileNodes> back =
        ReadNetscapeBookmarks(WriteNetscapeBookmarks(*nodes, 1), Imported);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(NodeLines(*back), expected);
}

} // namespace
