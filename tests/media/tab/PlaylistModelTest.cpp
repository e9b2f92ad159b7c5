/*
 * Checks the table model that shows a playlist without keeping its own copy of the entries. The
 * test changes the playlist directly and then calls Refresh, which is the point where the view
 * learns of it. Refresh signals a full reset when the number of entries differs and a data change
 * when it does not. Counters on both signals tell the two cases apart.
 */
#include <QPixmap>

#include <gtest/gtest.h>

#include "media/player/Playlist.h"
#include "media/tab/PlaylistModel.h"

namespace {

// Makes an icon of one colour. Each call builds a new pixmap, so two icons made here have
// different cache keys.
QIcon Filled(Qt::GlobalColor aColour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(aColour);
    return QIcon(pixmap);
}

// The view's columns are read from the playlist as it is: the mark of the entry playing or failed,
// its name and its length; a changed entry redraws rows, a changed count starts the view again.
TEST(PlaylistModelTest, ColumnsComeFromTheEntriesAndOnlyANewCountResetsTheView) {
    // The list is declared before the model so that it outlives the model reading from it.
    TPlaylist list;
    TPlaylistModel model(list);
    const QIcon playing = Filled(Qt::green);
    const QIcon error = Filled(Qt::red);
    model.SetMarks(playing, error);
    EXPECT_EQ(model.columnCount(), TPlaylistModel::ColumnCount);
    EXPECT_EQ(model.headerData(TPlaylistModel::NameColumn, Qt::Horizontal, Qt::DisplayRole),
              QStringLiteral("Name"));
    EXPECT_EQ(model.headerData(TPlaylistModel::LengthColumn, Qt::Horizontal, Qt::DisplayRole),
              QStringLiteral("Length"));
    EXPECT_EQ(model.headerData(TPlaylistModel::MarkColumn, Qt::Horizontal, Qt::DisplayRole), QString());

    ASSERT_TRUE(list.AddPlaylistItem(QStringLiteral("/m/a.ogg"), QStringLiteral("Song A"), 0));
    ASSERT_TRUE(list.AddPlaylistItem(QStringLiteral("/m/b.ogg"), QStringLiteral("Song B"), 3725));
    ASSERT_TRUE(list.AddPlaylistItem(QStringLiteral("/m/c.ogg"), QStringLiteral("Song C"), 61));
    int resets = 0;
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changes] { ++changes; });
    // The count goes from 0 to 3, which must cause exactly one reset.
    model.Refresh();
    EXPECT_EQ(resets, 1);
    ASSERT_EQ(model.rowCount(), 3);

    struct TRow {
        const char* Name;
        const char* Length;
    };
    // A zero length is still shown as 00:00. 3725 seconds need the hours field, and 61 seconds do
    // not.
    const TRow rows[] = {{"Song A", "00:00"}, {"Song B", "01:02:05"}, {"Song C", "01:01"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model.data(model.index(i, TPlaylistModel::NameColumn), Qt::DisplayRole).toString(),
                  QString::fromUtf8(rows[i].Name));
        EXPECT_EQ(model.data(model.index(i, TPlaylistModel::LengthColumn), Qt::DisplayRole).toString(),
                  QString::fromUtf8(rows[i].Length));
        EXPECT_EQ(model.data(model.index(i, TPlaylistModel::LengthColumn), Qt::TextAlignmentRole).toInt(),
                  static_cast<int>(Qt::AlignCenter));
        // With nothing playing or failed, the mark cell gives an invalid value rather than an
        // empty icon.
        EXPECT_FALSE(model.data(model.index(i, TPlaylistModel::MarkColumn), Qt::DecorationRole).isValid());
    }

    // The second plays, the third failed: their marks show, and no row was made again.
    list.SetPlaylistIdx(1);
    ASSERT_TRUE(list.SetItemError(2, true));
    // The count is still 3, so both changed marks are covered by a single data change and the view
    // keeps its rows.
    model.Refresh();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(changes, 1);
    // An invalid value converts to a null icon, which is what row 0 relies on below.
    const auto mark = [&](int aRow) {
        return model.data(model.index(aRow, TPlaylistModel::MarkColumn), Qt::DecorationRole).value<QIcon>();
    };
    // QIcon has no equality operator. Copies share their cache key, so equal keys show that the
    // model returned the very icon it was given.
    EXPECT_EQ(mark(1).cacheKey(), playing.cacheKey());
    EXPECT_EQ(mark(2).cacheKey(), error.cacheKey());
    EXPECT_TRUE(mark(0).isNull());

    list.ClearPlaylist();
    // Going from 3 entries to none is a new count, hence the second reset.
    model.Refresh();
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(model.rowCount(), 0);
}

// A long playlist costs nothing until rows are asked for.
TEST(PlaylistModelTest, AHundredThousandEntriesAreRowsWithoutCopies) {
    TPlaylist list;
    for (int i = 0; i < 100000; ++i)
        ASSERT_TRUE(
            list.AddPlaylistItem(QStringLiteral("/m/%1.ogg").arg(i), QStringLiteral("Song %1").arg(i), i));
    // Built after the list was filled, the model knows its rows without a Refresh.
    TPlaylistModel model(list);
    EXPECT_EQ(model.rowCount(), 100000);
    EXPECT_EQ(model.data(model.index(99999, TPlaylistModel::NameColumn), Qt::DisplayRole).toString(),
              QStringLiteral("Song 99999"));
}

} // namespace
