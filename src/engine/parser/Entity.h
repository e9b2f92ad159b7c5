#pragma once

#include <QString>

#include "engine/dom/Node.h"

// An entity declaration of an internal DTD subset; its name is the stored name. The replacement
// text is not kept.
class TEntity final : public TNode {
public:
    TEntity(TNode* aOwnerDocument, const QString& aPublicID, const QString& aSystemID,
            const QString& aNotationName, const QString& aEntityName)
        : TNode(aOwnerDocument, aEntityName), FPublicID(aPublicID), FSystemID(aSystemID),
          FNotationName(aNotationName) {
        SetNodeType(NodeType::Entity);
    }
    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#entity"); }
    [[nodiscard]] const QString& publicId() const { return FPublicID; }
    [[nodiscard]] const QString& systemId() const { return FSystemID; }
    [[nodiscard]] const QString& notationName() const { return FNotationName; }

private:
    QString FPublicID;
    QString FSystemID;
    QString FNotationName;
};
