#pragma once

#include <cstdint>

#include <QString>
#include <QStringView>

#include "core/FastList.h"
#include "core/tables/NameTableNumbers.h"

// A URI scheme whose links are handed to an outside program.
class TProtocolItem {
public:
    // Copies id, scheme and path; false, with nothing changed, for a null source.
    bool CopyFromItem(const TProtocolItem* aSrcItem);
    // The scheme's name from the global scheme table; empty without the table or outside 0 .. 131.
    [[nodiscard]] QString SchemeStr() const;

    int32_t FID = -1;                        // row id in the settings database; -1 when never stored
    int32_t FScheme = SchemeNumber::Unknown; // number of the scheme table
    QString FPath;                           // the handler program; empty means the desktop's handler
};

// Owns its items; not locked. Writers keep it sorted by scheme number with each scheme once, which
// the searches rely on; AddItem alone does not, so they call SortList after adding.
class TProtocolList : public TFastList<TProtocolItem> {
public:
    TProtocolList() = default;
    ~TProtocolList();

    // Frees the items, then appends a copy of every item of aSrcList that is set; false for a null
    // source (the list is then empty).
    [[nodiscard]] bool CopyFrom(const TProtocolList* aSrcList);
    void SortList();
    bool AddItem(int32_t aID, int32_t aScheme, const QString& aPath);
    // Index of the item with this scheme number, or -1.
    [[nodiscard]] int32_t SearchScheme(int32_t aScheme) const;
    // aPath gets the item's path, or is emptied when there is none.
    [[nodiscard]] bool SearchScheme(int32_t aScheme, QString& aPath) const;
    // By the scheme's exact name through the global scheme table; -1 without the table.
    [[nodiscard]] int32_t SearchScheme(QStringView aScheme) const;
    [[nodiscard]] QString SearchProtocolPath(int32_t aScheme) const;
};
