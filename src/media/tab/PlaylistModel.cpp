/*
 * Feeds the player's playlist view from a TPlaylist it only refers to, so the playlist must
 * outlive the model. FRows is the number of rows last told to the view; Refresh compares it with
 * the playlist's own count and sends either a reset or a change of cells. The view then asks data
 * for each cell anew, which copies the entry out of the playlist.
 */
#include "media/tab/PlaylistModel.h"

#include "core/text/DateUtils.h"
#include "media/player/Playlist.h"
#include "ui/DialogTexts.h"

TPlaylistModel::TPlaylistModel(const TPlaylist& aPlaylist, QObject* aParent)
    : QAbstractTableModel(aParent), FPlaylist(aPlaylist), FRows(aPlaylist.PlaylistCount()) {}

void TPlaylistModel::SetMarks(const QIcon& aPlaying, const QIcon& aError) {
    FPlaying = aPlaying;
    FError = aError;
    Refresh();
}

void TPlaylistModel::Refresh() {
    const int rows = FPlaylist.PlaylistCount();
    if (rows != FRows) {
        // FRows changes between the two reset calls, because the view may trust rowCount again as
        // soon as the reset ends.
        beginResetModel();
        FRows = rows;
        endResetModel();
    } else if (rows > 0)
        Q_EMIT dataChanged(index(0, 0), index(rows - 1, ColumnCount - 1));
}

void TPlaylistModel::UpdateTranslation() {
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

int TPlaylistModel::rowCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : FRows;
}

int TPlaylistModel::columnCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : ColumnCount;
}

QVariant TPlaylistModel::data(const QModelIndex& aIndex, int aRole) const {
    // The playlist can shrink before Refresh is called; a row it no longer has then gives an empty
    // cell.
    TPlayListItem item;
    if (!aIndex.isValid() || !FPlaylist.CopyPlaylistItem(aIndex.row(), item))
        return {};
    switch (aIndex.column()) {
    case MarkColumn:
        if (aRole == Qt::DecorationRole) {
            // The failure mark goes first: a current entry that failed shows FError, not FPlaying.
            if (item.FileError)
                return FError;
            if (aIndex.row() == FPlaylist.PlaylistIdx())
                return FPlaying;
        }
        break;
    case NameColumn:
        if (aRole == Qt::DisplayRole)
            return item.FileName;
        break;
    case LengthColumn:
        if (aRole == Qt::DisplayRole)
            return SecondsToDurationText(item.FileLength);
        if (aRole == Qt::TextAlignmentRole)
            return static_cast<int>(Qt::AlignCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant TPlaylistModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    switch (aSection) {
    case NameColumn:
        return DialogText(104, "Name");
    case LengthColumn:
        return DialogText(105, "Length");
    default:
        return QString();
    }
}
