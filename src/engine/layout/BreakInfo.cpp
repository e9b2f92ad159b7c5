/*
 * Keeps a cleared float's bottom in the BR's own NodeInfo slot, made on the first write and
 * overwritten by later ones.
 */
#include "engine/layout/BreakInfo.h"

#include <memory>

#include "core/FastStringList.h"
#include "engine/layout/NodeReportText.h"
#include "engine/parser/Element.h"

void TBreakInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    NamesSL.Add(QStringLiteral("ClearedFloatBottom"));
    PropertiesSL.Add(TNodeReportText::PlainFloat(ClearedFloatBottom));
}

float ClearedFloatBottomOf(const TElement& aBreak) {
    // The cast gives null for an empty slot and for a record of another type, so both read as
    // NotSet.
    const auto* info = dynamic_cast<const TBreakInfo*>(aBreak.NodeInfo.get());
    return info != nullptr ? info->ClearedFloatBottom : TNodeLayout::NotSet;
}

void SetClearedFloatBottom(TElement& aBreak, float aBottom) {
    auto* info = dynamic_cast<TBreakInfo*>(aBreak.NodeInfo.get());
    if (info == nullptr) {
        // A BR keeps no other record.
        if (aBreak.NodeInfo != nullptr)
            return;
        auto made = std::make_unique<TBreakInfo>();
        // Taken before the move, which leaves made empty; the node then owns the record.
        info = made.get();
        aBreak.NodeInfo = std::move(made);
    }
    info->ClearedFloatBottom = aBottom;
}
