#pragma once

#include <cstdint>

#include <QList>
#include <QStringList>

#include "storage/messages/ArticleInfo.h"

// The mail composer's recipient rows in display order: a kind (To, CC, BCC), an address and a
// name each, always ending with one row with neither, to type into.
class TRecipientRows {
public:
    TRecipientRows() { EnsureEmptyRow(); }

    [[nodiscard]] const QList<TRecipientItem>& Rows() const { return FRows; }
    [[nodiscard]] int Count() const { return static_cast<int>(FRows.size()); }

    // Appends an empty row (of the last row's kind) unless the last one is empty already.
    void EnsureEmptyRow();
    // Replaces row aIndex by one row per trimmed, non-empty part of the comma-separated aText, of
    // that row's kind and without a name; an empty text leaves one empty row. Past the end: appended.
    void SetAddressText(int aIndex, const QString& aText);
    // The row's name, trimmed; nothing outside the rows.
    void SetName(int aIndex, const QString& aName);
    void SetKind(int aIndex, int32_t aKind);
    // Rows before the trailing empty row.
    void Add(const QList<TRecipientItem>& aItems);
    // Contacts chosen in the address picker: entry i of aNames names entry i of aAddresses. Each
    // pair with an address becomes a row of aKind (To for an unknown kind), as Add places them.
    void AddPicked(const QStringList& aNames, const QStringList& aAddresses, int32_t aKind);
    void Remove(int aIndex);
    // The empty half of each row whose other half is that of a completed row, taken from it. Rows
    // the user changed meanwhile find no match and stay as typed; nothing typed is overwritten.
    // True when a row changed.
    bool FillMissingHalves(const QList<TRecipientItem>& aCompleted);
    void Clear();

    // Some To row names an address: the message can be sent.
    [[nodiscard]] bool HasToAddress() const;
    // Every row with an address, trimmed, kinds kept, in row order.
    [[nodiscard]] QList<TRecipientItem> Recipients() const;

private:
    [[nodiscard]] static bool IsEmptyRow(const TRecipientItem& aRow);

    QList<TRecipientItem> FRows;
};
