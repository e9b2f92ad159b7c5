/*
 * Shows a transfer batch as a table that follows it by polling. The model keeps its own copy of
 * the items and answers the view from that copy alone, so painting takes no lock on the batch. A
 * timer calls Tick once a second, which takes a fresh copy and repaints, or resets the model when
 * the number of items has changed. Cancelling goes straight to the batch by row number, and a Tick
 * then shows the result.
 */
#include "ftp/TransferQueueView.h"

#include <cmath>

#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QPainter>

#include "core/LocaleFormat.h"
#include "i18n/TranslationsEx.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// An item not yet started has no valid start time and counts as 0 seconds. A clock set back can
// make the result negative, so callers test for that.
double ElapsedSeconds(const TTransferFileInfo& aItem, const QDateTime& aNow) {
    return aItem.StartDT.isValid() ? static_cast<double>(aItem.StartDT.msecsTo(aNow)) / 1000.0 : 0.0;
}

// Draws the progress column as a bar with its percentage.
class TProgressDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        QStyleOptionProgressBar bar;
        // One pixel less on each side keeps the bars of neighbouring rows apart.
        bar.rect = aOption.rect.adjusted(1, 1, -1, -1);
        bar.minimum = 0;
        bar.maximum = 100;
        // The number and the caption are two roles of the same cell, both answered by
        // TTransferQueueModel::data.
        bar.progress = aIndex.data(Qt::UserRole).toInt();
        bar.text = aIndex.data(Qt::DisplayRole).toString();
        bar.textVisible = true;
        bar.textAlignment = Qt::AlignCenter;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &bar, aPainter);
    }
};

} // namespace

TTransferQueueModel::TTransferQueueModel(std::shared_ptr<TTransferBatch> aBatch, QObject* aParent)
    : QAbstractTableModel(aParent), FBatch(std::move(aBatch)) {}

void TTransferQueueModel::Reload() {
    beginResetModel();
    FItems = FBatch->Snapshot();
    endResetModel();
}

void TTransferQueueModel::Tick() {
    const TSelectedFileInfoArray items = FBatch->Snapshot();
    // dataChanged cannot announce added or removed rows, so another count needs a full reset. With
    // the same count the view keeps its selection, which a reset would drop.
    if (items.size() != FItems.size()) {
        Reload();
        return;
    }
    FItems = items;
    // An empty list has no last row to name in the signal.
    if (!FItems.empty())
        Q_EMIT dataChanged(index(0, 0), index(static_cast<int>(FItems.size()) - 1, ColumnCount - 1));
}

int TTransferQueueModel::rowCount(const QModelIndex& aParent) const {
    // The table is flat: a valid parent has no rows, or the tree view would look for children
    // under each file.
    return aParent.isValid() ? 0 : static_cast<int>(FItems.size());
}

int TTransferQueueModel::columnCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : ColumnCount;
}

int TTransferQueueModel::Percent(const TTransferFileInfo& aItem) {
    // A size of 0 is answered before it could divide. Below, the fraction is cut and not rounded:
    // 999 of 1000 bytes give 99.
    if (aItem.WorkCount < 0 || aItem.Size <= 0)
        return 0;
    return static_cast<int>(static_cast<float>(aItem.WorkCount) / static_cast<float>(aItem.Size) * 100.0F);
}

QString TTransferQueueModel::SpeedText(const TTransferFileInfo& aItem, const QDateTime& aNow) {
    if (aItem.Status != TTransferFileInfo::Running)
        return {};
    const double seconds = ElapsedSeconds(aItem, aNow);
    // Just after the start no time has passed, and dividing by it would give no usable speed.
    if (aItem.WorkCount < 0 || seconds <= 0)
        return QStringLiteral("0 B/s");
    const double speed = static_cast<double>(aItem.WorkCount) / seconds;
    static const char* const Units[] = {"B", "KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    int exponent = 0;
    double value = speed;
    // Each step moves one unit up: 1572864 becomes 1536, then 1.5 with exponent 2, shown as 1.50
    // MiB/s with the locale's decimal sign. The limit of 6 is the last entry of Units.
    while (value >= 1024.0 && exponent < 6) {
        value /= 1024.0;
        ++exponent;
    }
    return QLocale().toString(value, 'f', 2) + u' ' + QLatin1String(Units[exponent]) + QStringLiteral("/s");
}

QString TTransferQueueModel::RemainingText(const TTransferFileInfo& aItem, const QDateTime& aNow) {
    // A state at rest is shown as a word; a running item goes on to the estimate.
    switch (aItem.Status) {
    case TTransferFileInfo::Waiting:
        return Text(132);
    case TTransferFileInfo::Finished:
        return Text(134);
    case TTransferFileInfo::Failed:
        return Text(133);
    case TTransferFileInfo::Cancelled:
        return Text(135);
    default:
        break;
    }
    int64_t left = 0;
    if (aItem.WorkCount > 0 && aItem.Size > 0) {
        // Assumes the average speed so far: 25 of 100 bytes in 30 seconds give 30 * 75 / 25 = 90,
        // shown as 00:01:30.
        const double estimate = ElapsedSeconds(aItem, aNow) *
                                static_cast<double>(aItem.Size - aItem.WorkCount) /
                                static_cast<double>(aItem.WorkCount);
        // A count beyond the size makes the estimate negative; it is shown as zero.
        left = estimate > 0 ? static_cast<int64_t>(estimate) : 0;
    }
    // Two digits are the least width, not the most, and hours do not turn into days: 360000
    // seconds read 100:00:00.
    return QStringLiteral("%1:%2:%3")
        .arg(left / 3600, 2, 10, QLatin1Char('0'))
        .arg(left / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(left % 60, 2, 10, QLatin1Char('0'));
}

QVariant TTransferQueueModel::data(const QModelIndex& aIndex, int aRole) const {
    if (!aIndex.isValid() || aIndex.row() >= static_cast<int>(FItems.size()))
        return {};
    const TTransferFileInfo& item = FItems.at(static_cast<size_t>(aIndex.row()));
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(aIndex.column() == NameColumn       ? Qt::AlignLeft | Qt::AlignVCenter
                                   : aIndex.column() == ProgressColumn ? Qt::AlignCenter
                                                                       : Qt::AlignRight | Qt::AlignVCenter);
    if (aRole == Qt::FontRole && aIndex.column() == NameColumn) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    // The bare number for TProgressDelegate's bar; the display text of the same cell adds the
    // percent sign.
    if (aRole == Qt::UserRole && aIndex.column() == ProgressColumn)
        return Percent(item);
    if (aRole != Qt::DisplayRole)
        return {};
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (aIndex.column()) {
    case NameColumn:
        return item.Name;
    case ProgressColumn:
        return QString::number(Percent(item)) + u'%';
    case ReceivedColumn:
        return SizeToStr(true, item.WorkCount);
    case TotalColumn:
        return SizeToStr(true, item.Size);
    case SpeedColumn:
        return SpeedText(item, now);
    // The remaining time is the last column, so it takes the default.
    default:
        return RemainingText(item, now);
    }
}

QVariant TTransferQueueModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    // One text number per column in the order of TColumn; a new column needs its entry at the same
    // place.
    static constexpr int32_t Captions[] = {122, 126, 127, 128, 129, 130};
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= ColumnCount)
        return {};
    if (aRole == Qt::DisplayRole)
        return Text(Captions[aSection]);
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(aSection == NameColumn       ? Qt::AlignLeft | Qt::AlignVCenter
                                   : aSection == ProgressColumn ? Qt::AlignCenter
                                                                : Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// FBatch is declared before FModel and so is initialised first: it copies the pointer before
// FModel's initialiser moves it away.
TTransferQueueView::TTransferQueueView(std::shared_ptr<TTransferBatch> aBatch, QWidget* aParent)
    : QTreeView(aParent), FBatch(aBatch), FModel(std::move(aBatch)) {
    setModel(&FModel);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not take ownership of a delegate; the parent given here deletes it.
    setItemDelegateForColumn(TTransferQueueModel::ProgressColumn, new TProgressDelegate(this));
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(TTransferQueueModel::NameColumn, QHeaderView::Stretch);
    for (int column = TTransferQueueModel::ProgressColumn; column < TTransferQueueModel::ColumnCount;
         ++column) {
        header()->setSectionResizeMode(column, QHeaderView::Fixed);
        header()->resizeSection(column, 75);
    }
    FTimer.setInterval(1000);
    connect(&FTimer, &QTimer::timeout, &FModel, &TTransferQueueModel::Tick);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        if (FModel.rowCount() == 0 || !currentIndex().isValid())
            return;
        auto* menu = new QMenu(this);
        // A menu is made for each opening and deletes itself on closing, so its text is read in
        // the current language every time.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(Text(1047), this, &TTransferQueueView::CancelSelected);
        menu->popup(viewport()->mapToGlobal(aPos));
    });
}

void TTransferQueueView::BatchStarted() {
    // Loading before the timer starts shows the rows at once and not only after the first second.
    FModel.Reload();
    FTimer.start();
}

void TTransferQueueView::BatchEnded() {
    // The last copy is taken after the timer has stopped. The rows vanish only if the batch was
    // cleared before this call; otherwise its final state stays on show.
    FTimer.stop();
    FModel.Reload();
}

void TTransferQueueView::UpdateTranslation() {
    Q_EMIT FModel.headerDataChanged(Qt::Horizontal, 0, TTransferQueueModel::ColumnCount - 1);
    // The status words in the last column are translated too, so the cells are announced as
    // changed.
    FModel.Tick();
}

void TTransferQueueView::CancelSelected() {
    // Row numbers are positions in the batch, as the model keeps the batch's order. Rows already
    // finished, failed or cancelled are refused there and stay as they are.
    for (const QModelIndex& row : selectionModel()->selectedRows())
        FBatch->CancelSelectedFile(row.row());
    FModel.Tick();
}
