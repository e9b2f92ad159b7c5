#pragma once

#include <memory>

#include <QAbstractTableModel>
#include <QTimer>
#include <QTreeView>

#include "ftp/TransferBatch.h"

// The rows of the transfer queue, drawn from a copy of the batch taken when they are shown.
class TTransferQueueModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum TColumn {
        NameColumn,
        ProgressColumn,
        ReceivedColumn,
        TotalColumn,
        SpeedColumn,
        RemainingColumn,
        ColumnCount
    };

    explicit TTransferQueueModel(std::shared_ptr<TTransferBatch> aBatch, QObject* aParent = nullptr);

    // The batch changed size (started or ended): the rows are counted again.
    void Reload();
    // Everything shown moves on (once a second while a batch runs).
    void Tick();

    [[nodiscard]] int rowCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& aParent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& aIndex, int aRole) const override;
    [[nodiscard]] QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    // The texts of one item's cells at aNow.
    [[nodiscard]] static int Percent(const TTransferFileInfo& aItem);
    [[nodiscard]] static QString SpeedText(const TTransferFileInfo& aItem, const QDateTime& aNow);
    [[nodiscard]] static QString RemainingText(const TTransferFileInfo& aItem, const QDateTime& aNow);

private:
    std::shared_ptr<TTransferBatch> FBatch;
    TSelectedFileInfoArray FItems;
};

// The list at the bottom of the FTP tab: one row per file of the batch with its progress, sizes,
// speed and remaining time, moving once a second while the batch runs. Cancel (context menu) stops
// the selected waiting or running files.
class TTransferQueueView : public QTreeView {
    Q_OBJECT
public:
    explicit TTransferQueueView(std::shared_ptr<TTransferBatch> aBatch, QWidget* aParent = nullptr);

    // A batch started: its rows appear and the list starts moving.
    void BatchStarted();
    // The batch ended: the rows go and the list stops.
    void BatchEnded();
    void CancelSelected();
    // The column captions and the menu again, in the language now chosen.
    void UpdateTranslation();
    [[nodiscard]] bool Ticking() const { return FTimer.isActive(); }
    [[nodiscard]] TTransferQueueModel& Model() { return FModel; }

private:
    std::shared_ptr<TTransferBatch> FBatch;
    TTransferQueueModel FModel;
    QTimer FTimer;
};
