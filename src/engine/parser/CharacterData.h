#pragma once

#include <QString>

#include "engine/dom/NodeExt.h"

// The base of the nodes that hold character data: the data is the node value.
class TCharacterData : public TNodeExt {
public:
    TCharacterData(TNode* aOwnerDocument, const QString& aName, const QString& aData)
        : TNodeExt(aOwnerDocument, aName) {
        SetNodeValue(aData);
    }
    [[nodiscard]] const QString& data() const { return nodeValue(); }
};
