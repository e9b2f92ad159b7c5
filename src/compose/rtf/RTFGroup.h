#pragma once

#include "compose/rtf/RTFNode.h"

// A braced group: its children in source order as a doubly linked list. The group does not own
// them (the document does), so unlinking never frees a node.
class TRTFGroup : public TRTFNode {
public:
    using TRTFNode::TRTFNode;

    [[nodiscard]] TRTFNode* FirstChild() const { return FFirstChild; }
    [[nodiscard]] TRTFNode* LastChild() const { return FLastChild; }
    [[nodiscard]] const TRTFContolWord* FirstCW() const { return FFirstCW; }
    [[nodiscard]] const TRTFContolSymbol* FirstCS() const { return FFirstCS; }
    [[nodiscard]] int32_t UnicodeCount() const { return FUnicodeCount; }
    void SetUnicodeCount(int32_t aCount) { FUnicodeCount = aCount; }

    void appendChild(TRTFNode* aNewChild);
    // Without aRefChild the same as appendChild. The first word and symbol are not updated.
    void insertBefore(TRTFNode* aNewChild, TRTFNode* aRefChild);
    void removeChild(TRTFNode* aOldChild);
    void replaceChild(TRTFNode* aNewChild, TRTFNode* aOldChild);
    void MoveChildren(TRTFGroup* aNewFather);

    // What the group is, by its first control word or symbol, wherever that stands among the children.
    [[nodiscard]] bool IsFontTable() const;
    [[nodiscard]] bool IsColorTable() const;
    [[nodiscard]] bool IsParagraghNumbering() const;
    [[nodiscard]] bool IsPNTextBefore() const;
    [[nodiscard]] bool IsIgnorable() const;
    [[nodiscard]] bool IsDestination() const;
    [[nodiscard]] bool IsRTFGroup() const;
    [[nodiscard]] bool IsField() const;
    // The \*\ud group of an \upr group: the Unicode copy of the text, shown though ignorable.
    [[nodiscard]] bool IsUnicodeAlternative() const;
    // The tag of the first control word; the unknown tag when there is none.
    [[nodiscard]] int32_t FirstCWTag() const;

    // Both walk the subtree without recursion, so any nesting depth is safe.
    [[nodiscard]] QString AsRTFString() const override;
    [[nodiscard]] QString AsString() const override;

    [[nodiscard]] TRTFGroup* AsGroup() override { return this; }
    [[nodiscard]] const TRTFGroup* AsGroup() const override { return this; }

private:
    [[nodiscard]] bool FirstCWHasTag(int32_t aTag) const;
    // Links aNewChild after aPrevious, or first without one.
    void LinkAfter(TRTFNode* aPrevious, TRTFNode* aNewChild);
    // A group whose text does not count as the document's text.
    [[nodiscard]] bool HidesText() const;

    TRTFNode* FFirstChild = nullptr;
    TRTFNode* FLastChild = nullptr;
    const TRTFContolWord* FFirstCW = nullptr;
    const TRTFContolSymbol* FFirstCS = nullptr;
    int32_t FUnicodeCount = 1; // fallback characters after a \u in this group
};
