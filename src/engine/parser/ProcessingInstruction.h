/*
 * Keeps the target and data of a processing instruction in the base node's own name and value,
 * while nodeName answers a fixed label instead of the target.
 */
#pragma once

#include <QString>

#include "engine/dom/Node.h"

// A processing instruction: the target is the stored name, the data the node value.
class TProcessingInstruction final : public TNode {
public:
    TProcessingInstruction(TNode* aOwnerDocument, const QString& aTarget, const QString& aData)
        : TNode(aOwnerDocument, aTarget) {
        SetNodeValue(aData);
        SetNodeType(NodeType::ProcessingInstruction);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#processing-instruction"); }
    [[nodiscard]] const QString& target() const { return StoredNodeName(); }
    [[nodiscard]] const QString& data() const { return nodeValue(); }
    // Adds the node to the total itself, as the base method is not called here.
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override {
        ++TempStatistics.NumberOfNodes;
        ++TempStatistics.NumberOf_ProcInstructionNode;
    }
};
