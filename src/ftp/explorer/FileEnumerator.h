#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QTreeView>

#include "ftp/explorer/FileInfoNode.h"

// The rows of the file list: nothing but a row count; each row's name, size and date are asked
// from the owner when the row is shown, so a folder of many thousand files costs nothing until
// its rows become visible.
class TFileListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn { NameColumn = 0, SizeColumn = 1, DateColumn = 2 };
    using TSource = std::function<void(int aRow, QString& aName, int64_t& aSize, QDateTime& aDate)>;

    explicit TFileListModel(QObject* aParent = nullptr) : QAbstractTableModel(aParent) {}

    void SetSource(TSource aSource) { FSource = std::move(aSource); }
    void SetRowCount(int aCount);
    void SetOrders(const std::array<THeaderOrder, 3>& aOrders);

    [[nodiscard]] int rowCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& aIndex, int aRole) const override;
    [[nodiscard]] QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    // The size text of the list: binary units with two decimals, "0 B" for nothing.
    [[nodiscard]] static QString SizeText(int64_t aSize);
    // Time first, then the date, in the user's formats.
    [[nodiscard]] static QString DateText(const QDateTime& aDate);

private:
    TSource FSource;
    int FRows = 0;
    std::array<THeaderOrder, 3> FOrders {THeaderOrder::Up, THeaderOrder::None, THeaderOrder::None};
};

// The three-column file list (name, size, date) of an explorer. A click on a column caption sorts
// by it, ascending first and then the other way; the owner re-sorts the entries on HeaderClicked.
class TFileEnumerator : public QTreeView {
    Q_OBJECT
public:
    explicit TFileEnumerator(QWidget* aParent = nullptr);

    [[nodiscard]] TFileListModel& Model() { return FModel; }
    [[nodiscard]] THeaderOrder HeaderOrder(int aColumn) const {
        return FOrders.at(static_cast<size_t>(aColumn));
    }
    // Name ascending, the others unsorted.
    void SetDefaultSortOrder();
    // The three orders packed as (name << 4) | (size << 2) | date.
    [[nodiscard]] int HeaderOrderParam() const;
    // Sorts by aColumn: ascending unless it was already, the other columns unsorted.
    void ToggleHeaderOrder(int aColumn);
    // The focused row; -1 without one.
    [[nodiscard]] int FocusedRow() const;
    // The selected rows in row order.
    [[nodiscard]] QList<int> SelectedRows() const;
    void UpdateTranslation();

Q_SIGNALS:
    void HeaderClicked();

private:
    TFileListModel FModel;
    std::array<THeaderOrder, 3> FOrders {THeaderOrder::Up, THeaderOrder::None, THeaderOrder::None};
};
