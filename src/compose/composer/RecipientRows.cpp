/*
 * Keeps the recipient list behind the composer's grid. The editing methods change rows by index
 * and then call EnsureEmptyRow wherever the last row may have been filled or removed, which keeps
 * a blank row at the end. Blank rows are part of the list and of Count, so indexes match the grid;
 * Recipients filters out the rows without an address for sending.
 */
#include "compose/composer/RecipientRows.h"

#include <algorithm>

bool TRecipientRows::IsEmptyRow(const TRecipientItem& aRow) {
    return aRow.FAddress.trimmed().isEmpty() && aRow.FName.trimmed().isEmpty();
}

void TRecipientRows::EnsureEmptyRow() {
    if (FRows.isEmpty()) {
        FRows.append(TRecipientItem {});
        return;
    }
    // The new row takes the kind above it: after a filled CC row the next one is CC too.
    if (!IsEmptyRow(FRows.last()))
        FRows.append({.FKind = FRows.last().FKind, .FName = {}, .FAddress = {}});
}

// Typing "a, ,b" into CC row 1 removes that row and inserts CC rows "a" and "b" at 1 and 2; the
// rows below move down. An index outside the rows, negative ones included, appends with kind To.
void TRecipientRows::SetAddressText(int aIndex, const QString& aText) {
    int32_t kind = TRecipientItem::KindTo;
    if (aIndex >= 0 && aIndex < Count()) {
        kind = FRows.at(aIndex).FKind;
        FRows.removeAt(aIndex);
    } else {
        aIndex = Count();
    }
    QList<TRecipientItem> parts;
    for (const QString& part : aText.split(u',')) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            parts.append({.FKind = kind, .FName = {}, .FAddress = address});
    }
    // Keeps the row's place and kind when its text was erased.
    if (parts.isEmpty())
        parts.append({.FKind = kind, .FName = {}, .FAddress = {}});
    for (qsizetype i = 0; i < parts.size(); ++i)
        FRows.insert(aIndex + i, parts.at(i));
    EnsureEmptyRow();
}

void TRecipientRows::SetName(int aIndex, const QString& aName) {
    if (aIndex < 0 || aIndex >= Count())
        return;
    FRows[aIndex].FName = aName.trimmed();
    // Naming the last row fills it, so a new blank one must follow.
    EnsureEmptyRow();
}

void TRecipientRows::SetKind(int aIndex, int32_t aKind) {
    // Relies on the kinds being consecutive numbers from KindTo to KindBcc; others are ignored.
    if (aIndex >= 0 && aIndex < Count() && aKind >= TRecipientItem::KindTo &&
        aKind <= TRecipientItem::KindBcc)
        FRows[aIndex].FKind = aKind;
}

void TRecipientRows::Add(const QList<TRecipientItem>& aItems) {
    qsizetype at = FRows.size();
    // With three rows, the last one blank, insertion starts at 2, and two items land at 2 and 3
    // with the blank row pushed to 4.
    if (!FRows.isEmpty() && IsEmptyRow(FRows.last()))
        --at;
    for (const TRecipientItem& item : aItems) {
        FRows.insert(
            at++, {.FKind = item.FKind, .FName = item.FName.trimmed(), .FAddress = item.FAddress.trimmed()});
    }
    EnsureEmptyRow();
}

void TRecipientRows::AddPicked(const QStringList& aNames, const QStringList& aAddresses, int32_t aKind) {
    const int32_t kind =
        aKind >= TRecipientItem::KindTo && aKind <= TRecipientItem::KindBcc ? aKind : TRecipientItem::KindTo;
    QList<TRecipientItem> picked;
    // aNames may be shorter than aAddresses: value(i) gives an empty name past its end.
    for (qsizetype i = 0; i < aAddresses.size(); ++i)
        if (!aAddresses.at(i).trimmed().isEmpty())
            picked.append({.FKind = kind, .FName = aNames.value(i), .FAddress = aAddresses.at(i)});
    Add(picked);
}

void TRecipientRows::Remove(int aIndex) {
    if (aIndex >= 0 && aIndex < Count())
        FRows.removeAt(aIndex);
    EnsureEmptyRow();
}

bool TRecipientRows::FillMissingHalves(const QList<TRecipientItem>& aCompleted) {
    bool changed = false;
    for (TRecipientItem& row : FRows) {
        const QString address = row.FAddress.trimmed();
        const QString name = row.FName.trimmed();
        // Skips rows with both halves or neither, so only a missing half is ever written.
        if (address.isEmpty() == name.isEmpty())
            continue;
        for (const TRecipientItem& done : aCompleted) {
            const QString doneAddress = done.FAddress.trimmed();
            const QString doneName = done.FName.trimmed();
            // A contact lacking either half has nothing to give.
            if (doneAddress.isEmpty() || doneName.isEmpty())
                continue;
            // Addresses match whatever their case, names only exactly. The first match wins, so
            // for a contact with several addresses the order of aCompleted decides which one a
            // bare name gets.
            if (!address.isEmpty() && doneAddress.compare(address, Qt::CaseInsensitive) == 0) {
                row.FName = doneName;
            } else if (!name.isEmpty() && doneName == name) {
                row.FAddress = doneAddress;
            } else {
                continue;
            }
            changed = true;
            break;
        }
    }
    return changed;
}

void TRecipientRows::Clear() {
    FRows.clear();
    EnsureEmptyRow();
}

// A CC or BCC address alone is not enough.
bool TRecipientRows::HasToAddress() const {
    return std::ranges::any_of(FRows, [](const TRecipientItem& aRow) {
        return aRow.FKind == TRecipientItem::KindTo && !aRow.FAddress.trimmed().isEmpty();
    });
}

QList<TRecipientItem> TRecipientRows::Recipients() const {
    QList<TRecipientItem> recipients;
    for (const TRecipientItem& row : FRows)
        if (!row.FAddress.trimmed().isEmpty())
            recipients.append(
                {.FKind = row.FKind, .FName = row.FName.trimmed(), .FAddress = row.FAddress.trimmed()});
    return recipients;
}
