#pragma once

#include <cstdint>

#include <QString>

#include "engine/dom/NodeExt.h"

// A character reference of the page, named as written ("amp", "#65", "#x41"); its one child is the
// text of the character. EntRefNumber is the code point it stands for.
class TEntityReference : public TNodeExt {
public:
    TEntityReference(TNode* aOwnerDocument, const QString& aName) : TNodeExt(aOwnerDocument, aName) {
        SetNodeType(NodeType::EntityReference);
    }
    [[nodiscard]] bool IsHandledNode() const override { return true; }
    [[nodiscard]] virtual bool IsNBSP() const { return false; }
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override {
        TNodeExt::FillStatisticsSingleNode(TempStatistics);
        ++TempStatistics.NumberOf_EntityReferenceNode;
    }

    int32_t EntRefNumber = -1;
};
