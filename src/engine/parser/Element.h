#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "engine/dom/Attr.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeInfo.h"
#include "engine/parser/HtmlTag.h"

class TImageResource;
class TUserAgentRules;

// The scroll bars of a box whose overflow shows them, or of the viewport: the layout keeps them and
// answers the element's scroll, point and input operations through them. Points are device points
// of the viewport; positions are CSS pixels.
class TElementScrollBars {
public:
    virtual ~TElementScrollBars() = default;
    [[nodiscard]] virtual bool HasVert() const = 0;
    [[nodiscard]] virtual bool HasHorz() const = 0;
    [[nodiscard]] virtual float VertPos() const = 0;
    [[nodiscard]] virtual float HorzPos() const = 0;
    [[nodiscard]] virtual bool InsideVertRect(TIntPoint aPt) const = 0;
    [[nodiscard]] virtual bool InsideHorzRect(TIntPoint aPt) const = 0;
    [[nodiscard]] virtual bool InsideSizeGripRect(TIntPoint aPt) const = 0;
    [[nodiscard]] virtual bool InsideVertThumbRect(TIntPoint aPt) const = 0;
    [[nodiscard]] virtual bool InsideHorzThumbRect(TIntPoint aPt) const = 0;
    // The content box less the bars.
    [[nodiscard]] virtual bool InsideContentRect(TIntPoint aPt) const = 0;
    // A thumb dragged to a device coordinate, and the grab point of a press on it.
    virtual void SetVertPosition(int32_t aY) = 0;
    virtual void SetHorzPosition(int32_t aX) = 0;
    virtual void SetVertThumbOffset(int32_t aY) = 0;
    virtual void SetHorzThumbOffset(int32_t aX) = 0;
    // Wheel notches.
    virtual void ScrollVert(int32_t aNotches) = 0;
    virtual void ScrollHoriz(int32_t aNotches) = 0;
    virtual void OnLeftMouseButtonUp(TIntPoint aPt) = 0;
    virtual void OnKeyDown(uint16_t aKey, int32_t aRepeatCount) = 0;
    [[nodiscard]] virtual bool OnHeldBtn(TIntPoint aPt) = 0;
    // The inspector's lines of each shown bar, the vertical one first.
    virtual void GetAllPropertiesAsText(TFastStringList& aNames, TFastStringList& aValues) const = 0;

protected:
    TElementScrollBars() = default;
};

// An element of the document tree: a layout-capable node with a tag number and attributes. A plain
// TElement stands for a tag outside the 100 known ones (number 101 or 102); the element classes
// of the known tags derive from it and bring their tag answers and user-agent rules.
class TElement : public TNodeExt {
public:
    TElement(TNode* aOwnerDocument, const QString& aName, int32_t aTagNumber)
        : TNodeExt(aOwnerDocument, aName), FTagNumber(aTagNumber) {
        SetNodeType(NodeType::Element);
    }

    [[nodiscard]] bool IsHandledNode() const override { return true; }
    [[nodiscard]] int32_t TagNumber() const { return FTagNumber; }
    [[nodiscard]] virtual bool EmptyNode() const { return false; }
    // Selects the element's user-agent rules: its tag's default rule and the rules its
    // presentational attributes make. A plain element has none.
    virtual void ReadAttributes(TUserAgentRules& /*aRules*/) {}
    // The collapsing margins the layout core keeps for the element (positive ones as the greatest,
    // negative ones as the smallest met), the heights of a box its margins collapse through, and
    // the bottom margin a float carries below it.
    struct TCollapsedMargins {
        float MaxPosTop = 0;
        float MaxPosBottom = 0;
        float MinNegTop = 0;
        float MinNegBottom = 0;
        float CollapsedHeight = 0;
        float CollapsedHeightTop = 0;
        float MaxMinBottom = 0;
        // The top margin as it collapsed at the box's last placement (the largest positive plus
        // the most negative of the margins that collapse there); the inspector shows it.
        float CollapsedMarginTop = 0;
        TElement* FirstCollpasedThroughParent = nullptr;
    };
    TCollapsedMargins Margins;

    // The used width and height include padding and border (form controls).
    [[nodiscard]] virtual bool IsExtendedWidth() const { return false; }
    // The clip the element sets for the content it lays out (a clipping box's padding area), and
    // the clip that applies to its children when it is their coordinate origin. Boxes that clip
    // nothing answer an empty rectangle; the layout core overrides both.
    [[nodiscard]] virtual TIntRect GetChildrenClipRect() const { return {}; }
    [[nodiscard]] virtual TIntRect ChildClipRect() const { return {}; }

    // Hover: the flag of the element under the pointer. Writing a new value calls OnHover or
    // OnUnHover; the document makes sure that one element at most is hot and redraws it.
    [[nodiscard]] bool Hot() const override { return FHot; }
    void SetHot(bool aValue) override;
    // Clears the flag of every element but the one numbered aID.
    TWalkStep UnHotNodesSingleNode(int32_t aID) override;

    // The element's scroll bars, made by the layout when its overflow shows them; nullptr for none.
    // The scroll, point and input operations below act through them and answer "no" without them.
    std::unique_ptr<TElementScrollBars> ScrollBarInfo;
    [[nodiscard]] bool HasScrollBarInfo() const override { return ScrollBarInfo != nullptr; }
    [[nodiscard]] bool CanScrollVert() const override { return ScrollBarInfo && ScrollBarInfo->HasVert(); }
    [[nodiscard]] bool CanScrollHorz() const override { return ScrollBarInfo && ScrollBarInfo->HasHorz(); }
    [[nodiscard]] bool CanScroll() const override { return CanScrollVert() || CanScrollHorz(); }
    [[nodiscard]] bool CanScrollBoth() const override { return CanScrollVert() && CanScrollHorz(); }
    [[nodiscard]] float ScrollVertPos() const override {
        return CanScrollVert() ? ScrollBarInfo->VertPos() : 0;
    }
    [[nodiscard]] float ScrollHorzPos() const override {
        return CanScrollHorz() ? ScrollBarInfo->HorzPos() : 0;
    }
    [[nodiscard]] bool InsideScrollBarSizeGripRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideScrollBarVertRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideScrollBarHorizRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideScrollBarVertThumbRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideScrollBarHorizThumbRect(TIntPoint aPt) const override;
    [[nodiscard]] bool InsideContentRect(TIntPoint aPt) const override;
    void SetScrollVertPosition(int32_t aY) override;
    void SetScrollHorzPosition(int32_t aX) override;
    void SetScrollVertThumbOffset(int32_t aY) override;
    void SetScrollHorzThumbOffset(int32_t aX) override;
    void ScrollVert(int32_t aNotches) override;
    void ScrollHoriz(int32_t aNotches) override;
    // Its scroll bars: a release on a bar clicks it, the scroll keys move them, a held button repeats.
    void OnLeftMouseButtonUp(TShiftState aShiftState, TIntPoint aPt) override;
    void OnKeyDown(uint16_t aKey, int32_t aRepeatCount, TShiftState aShiftState) override;
    bool OnHeldBtn(TIntPoint aPt) override;

    // Adds aAttr in place of an attribute of the same number (or, unnumbered, of the same name).
    TAttr* setAttributeNode(std::unique_ptr<TAttr> aAttr);
    // The DOM's attribute interface by name. A name of the attribute numbering makes the numbered
    // attribute, so that look-ups by number find what a script set.
    using TNode::getAttribute;
    [[nodiscard]] QString getAttribute(const QString& aName) const; // empty when missing
    TAttr* setAttribute(const QString& aName, const QString& aValue);
    void removeAttribute(const QString& aName);
    [[nodiscard]] TAttr* getAttributeNode(const QString& aName) const;
    void removeAttributeNode(TAttr* aAttr);
    [[nodiscard]] bool hasAttribute(const QString& aName) const { return getAttributeNode(aName) != nullptr; }
    // Trimmed attribute values; "dir" as 1 ltr (also when missing), 2 rtl, 0 anything else.
    [[nodiscard]] QString GetAttrib_LANG() const;
    [[nodiscard]] QString GetAttrib_TITLE() const;
    [[nodiscard]] int32_t GetAttrib_DIR() const;

    // Gives a child its parent block (this element when it lays its children out as a block, a
    // table part, an inline-block or a positioned box), its coordinate origin and the flags of
    // sub- and superscript, marquee and list-item content it lies in, up to the next origin.
    void SetParents(TNodeExt* DestNode) override;

    // The first and last child that flows in the element's lines: a shown text or entity
    // reference, or an inline or inline-block in flow that has content of its own.
    [[nodiscard]] TNodeExt* FirstInLineChild() const;
    [[nodiscard]] TNodeExt* LastInLineChild() const;
    // The first (last) box on the lines inside the element, through nested inline elements and
    // entity references; nullptr when there is none.
    [[nodiscard]] TNodeExt* FirstInlinePositioned() const;
    [[nodiscard]] TNodeExt* LastInlinePositioned() const;
    // An inline or inline-block on the first line of its parent block.
    [[nodiscard]] bool IsFirstLine() const override;
    // In strict mode the ascent an atomic box adds above its baseline offset.
    void GetLineBoxAscentOffset(float& Result) const override;

    // Before a second pass the element's placement marks go; before a relayout after a resize also
    // its size and the mark that its box is final.
    void Initialize2ndPass() override;
    void InitializeFormResize() override;

    // A selection rerun starts the element's layout over: its layout record and children box go
    // with the node's own state.
    TWalkStep ResetConfigSingleNode() override;
    // Hands its children its own white-space value, or the one it was handed.
    TWalkStep RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& aChildWhiteSpace) override;

    // The layout record the element's class gives it when its display asks for none (a table
    // part's own kind), and the reading of the attributes that fill a new record (spans).
    [[nodiscard]] virtual std::unique_ptr<TNodeInfo> DefaultNodeInfo() const { return nullptr; }
    virtual void ReadNodeInfoAttributes() {}

    // The table or list-item record of the layout (nullptr for other boxes), and the box the
    // element offers its children.
    std::unique_ptr<TNodeInfo> NodeInfo;
    TEnclosureRecord ChildrenEncl;
    // The background image the element's style names, shared through the request hub (not owned);
    // nullptr without one or while it was not asked for.
    TImageResource* BG_ImageElement = nullptr;
    // The background image has arrived and has pixels.
    [[nodiscard]] bool HasBackgroundImage() const;
    // The element shows an image of its own (IMG, an image OBJECT).
    [[nodiscard]] virtual bool HasImage() const { return false; }
    // The element's final top left in its host's client area, device pixels: its final
    // coordinates plus the offset at which its document's content starts there.
    [[nodiscard]] virtual TIntPoint FinalClientCoords() const;
    // The image the element shows as its content (IMG, an image INPUT, an image OBJECT), asked for
    // whether it has arrived or not; nullptr for the others.
    [[nodiscard]] virtual TImageResource* OwnImage() const { return nullptr; }
    // The lines and floats of the content when the element is a coordinate origin (the layout
    // core's record, made on first use).
    std::unique_ptr<TNodeInfo> CoordOrigInfo;
    // The trimmed value of the element's ID attribute, as the builder stored it.
    [[nodiscard]] const QString& CssId() const { return FSelectorTexts ? FSelectorTexts->CssId : NoText(); }
    void SetCssId(const QString& aId) { SelectorTexts().CssId = aId; }
    // The trimmed class attribute, the source of the element's class list.
    [[nodiscard]] const QString& ClassText() const {
        return FSelectorTexts ? FSelectorTexts->ClassText : NoText();
    }
    void SetClassText(const QString& aClass) { SelectorTexts().ClassText = aClass; }
    // The class attribute with its character references decoded, and the ID; the inspector shows
    // both.
    [[nodiscard]] QString GetAttrib_CLASS() const;
    [[nodiscard]] const QString& GetAttrib_ID() const { return CssId(); }
    // The inspector's lines of the element: its children's box, ID and class, background image,
    // collapsing margins, sub- and superscript offset, image and sub-document answers, then the
    // lines of its layout record and of its lines record.
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;
    // Counts the element, its tag (unknown and generated ones apart) and whether it was laid out
    // again in the last run.
    void FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const override;
    // The anchor a fragment names: the first shown element in document order whose ID is the name,
    // compared exactly; hidden subtrees and the content of elements that lay out no children are
    // left out.
    TWalkStep SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) override;
    // The tags the tree builder searches for among ancestors, one bit each (TagBit), set for every
    // such tag above the element when the builder placed it, and one bit for each of its searches
    // that give up at a kind of element, set when that search would succeed from the element. While
    // the element is open, which is when the builder searches from it, its ancestors do not change
    // and the bits are exact; once it is closed, unwrapping may leave them stale.
    [[nodiscard]] uint32_t AncestorTags() const { return FAncestorTags; }
    void SetAncestorTags(uint32_t aTags) { FAncestorTags = aTags; }
    // Set by the tree builder on the ancestors of each element that the builder's completion may
    // move elsewhere: a subtree without the mark holds none and is not walked.
    [[nodiscard]] bool HoldsMovableElement() const { return FHoldsMovableElement; }
    void SetHoldsMovableElement() { FHoldsMovableElement = true; }

private:
    // Most elements have neither an ID nor a class: the two texts are made for the first of them, so
    // that the others do not carry them.
    struct TSelectorTexts {
        QString CssId;
        QString ClassText;
    };
    [[nodiscard]] static const QString& NoText() {
        static const QString none;
        return none;
    }
    TSelectorTexts& SelectorTexts() {
        if (!FSelectorTexts)
            FSelectorTexts = std::make_unique<TSelectorTexts>();
        return *FSelectorTexts;
    }

    int32_t FTagNumber;
    bool FHot = false;
    bool FHoldsMovableElement = false;
    uint32_t FAncestorTags = 0;
    std::unique_ptr<TSelectorTexts> FSelectorTexts;
};

// Makes the element objects of a document: one class per known tag, a plain TElement for the
// others. The element classes supply it; the parser only asks.
class TElementFactory {
public:
    TElementFactory() = default;
    TElementFactory(const TElementFactory&) = delete;
    TElementFactory& operator=(const TElementFactory&) = delete;
    virtual ~TElementFactory() = default;

    // The element of tag number aTagNumber; a plain TElement named aName for 101, 102 and any other.
    [[nodiscard]] virtual std::unique_ptr<TElement> CreateElement(TNode* aOwnerDocument, int32_t aTagNumber,
                                                                  const QString& aName) const = 0;
};

// The attribute object of attribute number aNumber (1 .. 148), else a plain TAttr named aName.
[[nodiscard]] std::unique_ptr<TAttr> CreateAttributeOfNumber(TNode* aOwnerDocument, int32_t aNumber,
                                                             const QString& aName);
// The code page a META element names: the charset parameter of its content, else its charset
// attribute, looked up in the character-set list; 0xFFFF when neither names a known one.
[[nodiscard]] int32_t MetaCodePage(const TNode& aMeta);
