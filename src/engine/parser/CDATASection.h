/*
 * Gives CDATA text its own node type, name and statistics count and leaves the rest to TTextNode.
 */
#pragma once

#include "engine/parser/TextNode.h"

// A CDATA section; laid out and drawn as text.
class TCDATASection final : public TTextNode {
public:
    TCDATASection(TNode* aOwnerDocument, const QString& aData) : TTextNode(aOwnerDocument, aData) {
        SetNodeType(NodeType::CDATASection);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#cdata-section"); }
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override {
        // The base count runs as well, so a CDATA section adds to both.
        TTextNode::FillStatisticsSingleNode(TempStatistics);
        ++TempStatistics.NumberOf_CDataNode;
    }
};
