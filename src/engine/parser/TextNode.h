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

    // The run as laid out: its width up to its first break position (the whole run without one),
    // whether it ends with a space a line end may drop, and whether that space was dropped.
    float FPreCalcPartialWidth = 0;
    bool FLastInlineSpace = false;
    bool FTrimmedRight = false;
    QString FTextString; // the run's text as laid out
};
