#pragma once

#include <vector>

#include <QAbstractTableModel>

#include "irc/IRCServerListItem.h"

// The channels a server listed, in three columns (name, users, topic), kept sorted by name with the
// letters a to z folded to capitals; a server may list tens of thousands, so rows are only read.
class TChannelListModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    [[nodiscard]] int rowCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& aIndex, int aRole) const override;
    [[nodiscard]] QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    void Clear();
    // Adds a batch of entries and sorts the whole list again.
    void Append(std::vector<TIRCServerListItem> aItems);
    [[nodiscard]] QString Channel(int aRow) const;
    // The last row whose channel name is exactly aName; -1 when none is.
    [[nodiscard]] int Find(const QString& aName) const;

    // The order of the list: by UTF-16 code unit, a to z taken as A to Z.
    [[nodiscard]] static bool Before(const QString& aLeft, const QString& aRight);

private:
    std::vector<TIRCServerListItem> FItems;
};
