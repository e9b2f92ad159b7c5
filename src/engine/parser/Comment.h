/*
 * Keeps a comment's text as the node value, with its own node type and statistics count.
 */
#pragma once

#include "engine/parser/CharacterData.h"

// A comment of the page; kept in the tree, never laid out.
class TComment final : public TCharacterData {
public:
    // The name handed down is empty; nodeName() supplies the fixed "#comment" instead.
    TComment(TNode* aOwnerDocument, const QString& aData) : TCharacterData(aOwnerDocument, QString(), aData) {
        SetNodeType(NodeType::Comment);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#comment"); }
    [[nodiscard]] bool HandledChildren() const override { return false; }
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override {
        TCharacterData::FillStatisticsSingleNode(TempStatistics);
        ++TempStatistics.NumberOf_CommentNode;
    }
};
