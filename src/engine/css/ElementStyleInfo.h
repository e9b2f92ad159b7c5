#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/css/InlineStyle.h"
#include "engine/css/SelectedRule.h"
#include "engine/css/CascadeStyleData.h"
#include "engine/css/StyleValueFields.h"
#include "engine/css/UsedStyleRecords.h"
#include "engine/dom/MyHashedStringList.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodePool.h"
#include "engine/dom/Style.h"
#include "engine/dom/StyleValues.h"

class TElement;

// The computed values of a node: the value fields after inheritance, initial values and the
// resolution of lengths, and the display as cascaded before a float changed it.
struct TComputedStyleRecord : TStyleValueFields {
    uint8_t display_copy = 0;
};

// What the style pass keeps of one node: its class list, its selected rules, its specified record
// (shared, or its own for generated nodes), its style attribute and its computed values. Taken from
// the node pool: every layout run reads the records of all nodes in tree order, and records made in
// that order lie next to each other there rather than among the heap's other blocks.
class TElementStyleInfo final : public TStyleValues, public TPooledAllocation {
public:
    // The record rule selection gave the node; nullptr before.
    [[nodiscard]] const TSpecifiedStyleData* Specified() const { return FSpecified; }
    void SetSharedSpecified(const TSpecifiedStyleData* aRecord) {
        FOwnSpecified.reset();
        FSpecified = aRecord;
    }
    // Gives the node an own, empty record (generated nodes, anonymous boxes) and answers it.
    TSpecifiedStyleData& CreateSelfManagedStyle() {
        FOwnSpecified = std::make_unique<TSpecifiedStyleData>();
        FSpecified = FOwnSpecified.get();
        return *FOwnSpecified;
    }
    [[nodiscard]] bool SelfManagedStyle() const { return FOwnSpecified != nullptr; }

    // The used and actual values first, and the computed record's box fields right after them: the
    // fields a layout run reads of every box lie in a few lines at the record's start.
    TUsedStyleRecord Used;
    TActualStyleInfoRecord Actual;
    TComputedStyleRecord Computed;
    std::vector<TSelectedRule> SelectedRules;
    std::unique_ptr<TInlineStyle> InlineStyle;
    std::unique_ptr<TMyHashedStringList> ClassList;
    bool ClassListMade = false;

private:
    const TSpecifiedStyleData* FSpecified = nullptr;
    std::unique_ptr<TSpecifiedStyleData> FOwnSpecified;
};

// The node's style info, made on first use. Inline: the layout asks it many times for every box of
// every run, and the made record is the common case.
[[nodiscard]] TElementStyleInfo& MakeStyleInfo(const TNodeExt& aNode);
[[nodiscard]] inline TElementStyleInfo& StyleInfoOf(const TNodeExt& aNode) {
    if (TStyleValues* values = aNode.Style()->Values.get(); values != nullptr)
        return static_cast<TElementStyleInfo&>(*values);
    return MakeStyleInfo(aNode);
}
// The element's class names as a hashed list, lower-cased in a loose-mode document; nullptr
// without a class attribute.
[[nodiscard]] const TMyHashedStringList* ElementClassList(const TElement& aElement, bool aDocModeLoose);
