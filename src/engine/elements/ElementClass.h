#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/elements/ControlElement.h"
#include "engine/parser/Element.h"
#include "engine/parser/HtmlTag.h"

class TUserAgentRules;

// The user-agent rules every element class selects the same way: the direction rule of its "dir"
// when its tag reads one, then its tag's default rule, made once per document under the tag's
// fixed type, when the tag has one and its condition holds.
void SelectTagRules(TElement& aElement, TUserAgentRules& aRules);
// The layout record of a table part's tag, for when its display asks for none; nullptr for
// other tags.
[[nodiscard]] std::unique_ptr<TNodeInfo> TableNodeInfoOfTag(int32_t aTag);

// What an element class is made of: its tag number, its own tag answer, its block answers and a
// copy of its own class. TSelf is the class itself, TBase its base among the element bases.
template <class TSelf, int32_t Tag, class TBase = TElement> class TElementOf : public TBase {
    static_assert(Tag >= 1 && Tag <= HtmlTag::Count);

public:
    TElementOf(TNode* aOwnerDocument, const QString& aName) : TBase(aOwnerDocument, aName, Tag) {}

#define CORVALUNE_TAG_ANSWER(Name)                                                                           \
    [[nodiscard]] bool Is_##Name##_TAG() const override {                                                    \
        return Tag == HtmlTag::Name;                                                                         \
    }
    CORVALUNE_HTML_TAGS(CORVALUNE_TAG_ANSWER)
#undef CORVALUNE_TAG_ANSWER
    [[nodiscard]] bool IsGenericBlockElement() const override {
        return HtmlTag::IsGenericBlock(Tag);
    }
    [[nodiscard]] bool IsInlineBlockElement() const override {
        return HtmlTag::IsInlineBlock(Tag);
    }
    [[nodiscard]] bool EmptyNode() const override {
        return HtmlTag::IsEmpty(Tag);
    }
    [[nodiscard]] bool HandledChildren() const override {
        return !HtmlTag::IsChildless(Tag);
    }
    void ReadAttributes(TUserAgentRules& aRules) override {
        SelectTagRules(*this, aRules);
    }
    [[nodiscard]] std::unique_ptr<TNodeInfo> DefaultNodeInfo() const override {
        return TableNodeInfoOfTag(Tag);
    }
    [[nodiscard]] std::unique_ptr<TNode> CloneNode() const override {
        auto copy = std::make_unique<TSelf>(this->ownerDocument(), this->StoredNodeName());
        this->CopyNodeExtDataTo(*copy);
        return copy;
    }
};

// The bases the element classes share. Each stands for a family whose common behaviour comes with
// the family (focusable controls, document roots, frame views, lists, option children, table
// cells, columns and sections).
class TDocRoot_Element : public TElement {
public:
    using TElement::TElement;
};
class TFrameView : public TElement {
public:
    using TElement::TElement;
};
class TListElement : public TElement {
public:
    using TElement::TElement;
};
class TSelectChildElement : public TElement {
public:
    using TElement::TElement;
};
class TTableCellElement : public TElement {
public:
    using TElement::TElement;
    // The spans of its record, read again whenever the record is made anew.
    void ReadNodeInfoAttributes() override;
    // Middle, or what its row, row group, column or table says.
    [[nodiscard]] int32_t DefaultVerticalAlign() const override;
    bool FHasAlign = false; // an "align" attribute made a rule
};
class TTableColElement : public TElement {
public:
    using TElement::TElement;
    // The spans of its record, read again whenever the record is made anew.
    void ReadNodeInfoAttributes() override;
};
class TTableSectionElement : public TElement {
public:
    using TElement::TElement;
    [[nodiscard]] int32_t DefaultVerticalAlign() const override;
};
