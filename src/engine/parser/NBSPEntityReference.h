#pragma once

#include "engine/parser/EntityReference.h"

// The reference to the no-break space, which line layout treats as one.
class TNBSP_EntityReference final : public TEntityReference {
public:
    explicit TNBSP_EntityReference(TNode* aOwnerDocument)
        : TEntityReference(aOwnerDocument, QStringLiteral("nbsp")) {}
    [[nodiscard]] bool IsNBSP() const override { return true; }
};
