#include "ftp/explorer/FileEnumerator.h"

#include <algorithm>

#include <QHeaderView>
#include <QIcon>
#include <QLocale>
#include <QMimeDatabase>

#include "core/LocaleFormat.h"
#include "i18n/TranslationsEx.h"

void TFileListModel::SetRowCount(int aCount) {
    beginResetModel();
    FRows = std::max(0, aCount);
    endResetModel();
}

void TFileListModel::SetOrders(const std::array<THeaderOrder, 3>& aOrders) {
    FOrders = aOrders;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, 2);
}

int TFileListModel::rowCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : FRows;
}

int TFileListModel::columnCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : 3;
}

QString TFileListModel::SizeText(int64_t aSize) {
    return SizeToStr(true, aSize);
}

QString TFileListModel::DateText(const QDateTime& aDate) {
    if (!aDate.isValid())
        return {};
    const QLocale locale;
    return locale.toString(aDate.time(), QLocale::LongFormat) + u' ' +
           locale.toString(aDate.date(), QLocale::ShortFormat);
}

QVariant TFileListModel::data(const QModelIndex& aIndex, int aRole) const {
    if (!aIndex.isValid() || !FSource || aIndex.row() >= FRows)
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(aIndex.column() == NameColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                                 : Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole && aRole != Qt::ToolTipRole && aRole != Qt::DecorationRole)
        return {};
    QString name;
    int64_t size = 0;
    QDateTime date;
    FSource(aIndex.row(), name, size, date);
    if (aRole == Qt::ToolTipRole) {
        const TTranslationsEx& texts = GlobalTranslations();
        return QStringLiteral("%1 : %2\n%3 : %4\n%5 : %6")
            .arg(texts.GetItem(122), name, texts.GetItem(123), SizeText(size), texts.GetItem(99),
                 QLocale().toString(date, QLocale::ShortFormat));
    }
    if (aRole == Qt::DecorationRole) {
        if (aIndex.column() != NameColumn || name.isEmpty())
            return {};
        // By the name's extension only: no file is opened.
        const QMimeDatabase types;
        const QMimeType type = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
        return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName()));
    }
    switch (aIndex.column()) {
    case NameColumn:
        return name;
    case SizeColumn:
        return SizeText(size);
    default:
        return DateText(date);
    }
}

QVariant TFileListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection > 2)
        return {};
    if (aRole == Qt::DisplayRole) {
        static constexpr int32_t Captions[] = {122, 123, 99};
        return GlobalTranslations().GetItem(Captions[aSection]);
    }
    if (aRole == Qt::FontRole && FOrders.at(static_cast<size_t>(aSection)) != THeaderOrder::None) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(aSection == NameColumn ? Qt::AlignLeft | Qt::AlignVCenter
                                                          : Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

TFileEnumerator::TFileEnumerator(QWidget* aParent) : QTreeView(aParent) {
    setModel(&FModel);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* caption = header();
    caption->setStretchLastSection(false);
    caption->setSectionResizeMode(TFileListModel::NameColumn, QHeaderView::Stretch);
    caption->resizeSection(TFileListModel::SizeColumn, 75);
    caption->resizeSection(TFileListModel::DateColumn, 150);
    caption->setSectionsClickable(true);
    caption->setSortIndicatorShown(true);
    connect(caption, &QHeaderView::sectionClicked, this, &TFileEnumerator::ToggleHeaderOrder);
    SetDefaultSortOrder();
}

void TFileEnumerator::SetDefaultSortOrder() {
    FOrders = {THeaderOrder::Up, THeaderOrder::None, THeaderOrder::None};
    FModel.SetOrders(FOrders);
    header()->setSortIndicator(TFileListModel::NameColumn, Qt::AscendingOrder);
}

int TFileEnumerator::HeaderOrderParam() const {
    return (static_cast<int>(FOrders[0]) << 4) | (static_cast<int>(FOrders[1]) << 2) |
           static_cast<int>(FOrders[2]);
}

void TFileEnumerator::ToggleHeaderOrder(int aColumn) {
    if (aColumn < 0 || aColumn > 2)
        return;
    const THeaderOrder next =
        FOrders.at(static_cast<size_t>(aColumn)) == THeaderOrder::Up ? THeaderOrder::Down : THeaderOrder::Up;
    FOrders = {THeaderOrder::None, THeaderOrder::None, THeaderOrder::None};
    FOrders.at(static_cast<size_t>(aColumn)) = next;
    FModel.SetOrders(FOrders);
    header()->setSortIndicator(aColumn, next == THeaderOrder::Up ? Qt::AscendingOrder : Qt::DescendingOrder);
    Q_EMIT HeaderClicked();
}

int TFileEnumerator::FocusedRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> TFileEnumerator::SelectedRows() const {
    QList<int> rows;
    if (selectionModel() == nullptr)
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TFileEnumerator::UpdateTranslation() {
    Q_EMIT FModel.headerDataChanged(Qt::Horizontal, 0, 2);
}
