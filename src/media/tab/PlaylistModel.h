#pragma once

#include <QAbstractTableModel>
#include <QIcon>

class TPlaylist;

// The player's playlist as the rows of its view: a mark column (playing or failed), the name and
// the length. It holds no copy of the entries: each cell is read from the playlist when the view
// asks for it, so a view of any length costs only the rows shown. GUI thread.
class TPlaylistModel final : public QAbstractTableModel {
public:
    enum TColumn { MarkColumn, NameColumn, LengthColumn, ColumnCount };

    explicit TPlaylistModel(const TPlaylist& aPlaylist, QObject* aParent = nullptr);

    void SetMarks(const QIcon& aPlaying, const QIcon& aError);
    // The playlist changed: a new number of rows starts the view again, otherwise the rows shown
    // are drawn again.
    void Refresh();
    void UpdateTranslation();

    [[nodiscard]] int rowCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& aIndex, int aRole) const override;
    [[nodiscard]] QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    const TPlaylist& FPlaylist;
    int FRows = 0;
    QIcon FPlaying;
    QIcon FError;
};
