#pragma once

#include "engine/parser/CharacterData.h"

// A run of text in the page.
class TTextNode : public TCharacterData {
public:
    TTextNode(TNode* aOwnerDocument, const QString& aData)
        : TCharacterData(aOwnerDocument, QString(), aData) {}
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#text"); }
    [[nodiscard]] uint8_t nodeType() const override { return NodeType::Text; }
    [[nodiscard]] bool IsHandledNode() const override { return true; }
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override {
        TCharacterData::FillStatisticsSingleNode(TempStatistics);
        ++TempStatistics.NumberOf_TextNode;
    }
};
