#pragma once

#include <cstdint>
#include <memory>

#include "engine/parser/Element.h"

// The node of generated content before or after an element (its ::before and ::after). Its style
// is its own, filled from the element's before or after rules, never from rule selection.
class TAUTO_Element final : public TElement {
public:
    static constexpr int32_t Tag = 103;

    explicit TAUTO_Element(TNode* aOwnerDocument) : TElement(aOwnerDocument, QStringLiteral("auto"), Tag) {}

    [[nodiscard]] bool Is_AUTO_TAG() const override { return true; }
    [[nodiscard]] std::unique_ptr<TNode> CloneNode() const override {
        auto copy = std::make_unique<TAUTO_Element>(ownerDocument());
        copy->FIsBefore = FIsBefore;
        copy->FIsAfter = FIsAfter;
        copy->FEdgesOf = FEdgesOf;
        CopyNodeExtDataTo(*copy);
        return copy;
    }

    bool FIsBefore = false;
    bool FIsAfter = false;
    // Whose edges it holds when it is neither, but the box of a split element's edges on a line:
    // the element around it, or the one that follows it (its start) or comes before it (its end).
    enum class TEdgesOf : uint8_t { Parent, Next, Previous };
    TEdgesOf FEdgesOf = TEdgesOf::Parent;
};
