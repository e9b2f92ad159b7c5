#pragma once

#include <QString>

#include "engine/dom/Node.h"

// A notation declaration of an internal DTD subset; its name is the stored name.
class TNotation final : public TNode {
public:
    TNotation(TNode* aOwnerDocument, const QString& aPublicID, const QString& aSystemID, const QString& aName)
        : TNode(aOwnerDocument, aName), FPublicID(aPublicID), FSystemID(aSystemID) {
        SetNodeType(NodeType::Notation);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#notation"); }
    [[nodiscard]] const QString& publicId() const { return FPublicID; }
    [[nodiscard]] const QString& systemId() const { return FSystemID; }

private:
    QString FPublicID;
    QString FSystemID;
};
