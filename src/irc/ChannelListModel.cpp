/*
 * Keeps the listed channels in one sorted vector and presents it to views as a table of three
 * columns. Append merges each batch into the sorted rows inside a model reset, using the order
 * that Before defines. Its binary search and its merge both need FItems to be in that order
 * already, so any other code that changes the vector has to keep it sorted.
 */
#include "irc/ChannelListModel.h"

#include <algorithm>

#include "ui/DialogTexts.h"

namespace {

// 'c' (0x63) less 0x20 gives 'C' (0x43); units outside a to z, accented letters included, pass
// unchanged.
char16_t Folded(char16_t aUnit) {
    return aUnit >= u'a' && aUnit <= u'z' ? static_cast<char16_t>(aUnit - (u'a' - u'A')) : aUnit;
}

} // namespace

int TChannelListModel::rowCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : static_cast<int>(FItems.size());
}

int TChannelListModel::columnCount(const QModelIndex& aParent) const {
    return aParent.isValid() ? 0 : 3;
}

QVariant TChannelListModel::data(const QModelIndex& aIndex, int aRole) const {
    if (!aIndex.isValid() || aIndex.row() >= static_cast<int>(FItems.size()))
        return {};
    const TIRCServerListItem& item = FItems[static_cast<size_t>(aIndex.row())];
    if (aRole == Qt::TextAlignmentRole)
        return aIndex.column() == 1 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                    : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    switch (aIndex.column()) {
    case 0:
        return item.Channel;
    case 1:
        return item.Users;
    default:
        return item.Topic;
    }
}

QVariant TChannelListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const {
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    switch (aSection) {
    case 0:
        return DialogText(104, "Name");
    case 1:
        return DialogText(136, "Users");
    default:
        return DialogText(137, "Topic");
    }
}

void TChannelListModel::Clear() {
    beginResetModel();
    FItems.clear();
    endResetModel();
}

void TChannelListModel::Append(std::vector<TIRCServerListItem> aItems) {
    if (aItems.empty())
        return;
    // New rows may land anywhere among the old ones, so the whole model is reset; views lose their
    // selection with it.
    beginResetModel();
    const auto byName = [](const TIRCServerListItem& aLeft, const TIRCServerListItem& aRight) {
        return Before(aLeft.Channel, aRight.Channel);
    };
    // A server lists each channel once: a row already there (the late answer of a request the
    // user repeated) is brought up to date instead of listed twice.
    std::vector<TIRCServerListItem> added;
    for (TIRCServerListItem& item : aItems) {
        // The range holds the names that are equal after folding, and the exact comparison then
        // picks among them. With #Chat listed, an arriving #chat falls into the same range but
        // matches no row, so it becomes a row of its own.
        const auto [first, last] = std::equal_range(FItems.begin(), FItems.end(), item, byName);
        const auto same = std::find_if(
            first, last, [&](const TIRCServerListItem& aListed) { return aListed.Channel == item.Channel; });
        if (same != last)
            *same = std::move(item);
        else
            added.push_back(std::move(item));
    }
    // Only the new tail is sorted and then merged with the sorted front: with 1000 rows and 50 new
    // ones, kept is 1000 and the sort handles 50. Both steps are stable, so older rows stay ahead
    // of new ones with the same folded name.
    const auto kept = static_cast<std::ptrdiff_t>(FItems.size());
    FItems.insert(FItems.end(), std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
    std::stable_sort(FItems.begin() + kept, FItems.end(), byName);
    std::inplace_merge(FItems.begin(), FItems.begin() + kept, FItems.end(), byName);
    endResetModel();
}

QString TChannelListModel::Channel(int aRow) const {
    return aRow >= 0 && aRow < static_cast<int>(FItems.size()) ? FItems[static_cast<size_t>(aRow)].Channel
                                                               : QString();
}

int TChannelListModel::Find(const QString& aName) const {
    for (auto row = static_cast<int>(FItems.size()) - 1; row >= 0; --row)
        if (FItems[static_cast<size_t>(row)].Channel == aName)
            return row;
    return -1;
}

bool TChannelListModel::Before(const QString& aLeft, const QString& aRight) {
    const qsizetype common = std::min(aLeft.size(), aRight.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t left = Folded(aLeft.at(i).unicode());
        const char16_t right = Folded(aRight.at(i).unicode());
        if (left != right)
            return left < right;
    }
    // When one name begins the other, the shorter goes first: #qt before #qt-dev. Names that
    // differ only in the case of a to z come before each other in neither direction, which the
    // algorithms in Append take as equal.
    return aLeft.size() < aRight.size();
}
