#pragma once

#include <cstdint>
#include <span>

#include "core/tables/NameTableNumbers.h"
#include "core/tables/SortedNameTable.h"

// Numbers the URI schemes the system can name. The numbers are stored data (addresses and the
// protocol-handler list keep them), so a scheme's number never changes.
class TSchemeList {
public:
    static constexpr int32_t Unknown = SchemeNumber::Unknown; // a scheme the table does not hold

    TSchemeList();

    // The number of the scheme named exactly aName (lower case, without the colon), or Unknown.
    [[nodiscard]] int32_t GetSchemeByName(QStringView aName) const;
    // The name of scheme aScheme; empty outside 0 .. 131.
    [[nodiscard]] QString GetNameByScheme(int32_t aScheme) const;

    [[nodiscard]] std::span<const TSchemeSearchItem> ItemList() const { return FItemList; }

private:
    std::span<const TSchemeSearchItem> FItemList;
};
