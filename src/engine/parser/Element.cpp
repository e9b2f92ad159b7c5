/*
 * Implements the behaviour document elements share: attribute access, hover and scroll forwarding,
 * the parent links and flags layout reads, searches along lines, resets between layout passes, and
 * inspector and statistics output. Attributes live in the node's attribute map, while ID and class
 * are also copied into the element, so setting or removing an attribute goes through
 * setAttributeNode or removeAttributeNode to keep the two in step. Methods ending in SingleNode
 * handle one node of a tree walk, and several steer it through the TWalkStep they return. At the
 * end, free functions build attribute objects by number and read a code page from a META element.
 */
#include "engine/parser/Element.h"

#include "core/FastStringList.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/dom/Style.h"
#include "core/images/ImageResource.h"
#include "engine/parser/CharacterReferences.h"
#include "engine/parser/DocumentProcessor.h"

#include <QList>

// Decodes afresh on each call; the stored class text keeps its character references.
QString TElement::GetAttrib_CLASS() const {
    return DecodeCharacterReferences(ClassText());
}

bool TElement::HasBackgroundImage() const {
    return BG_ImageElement != nullptr && BG_ImageElement->HasImage();
}

// Recurses through the owner document, whose own result is the offset added here. With final
// coordinates (5, 7) and a document result of (10, 20) the answer is (15, 27).
TIntPoint TElement::FinalClientCoords() const {
    const TFinalCoords& final = LayoutValues().FinalCoords;
    const auto* document = dynamic_cast<const TElement*>(ownerDocument());
    // The test against this ends the recursion at a document that is its own owner; without an
    // owner element the offset is (0, 0).
    const TIntPoint offset =
        document != nullptr && document != this ? document->FinalClientCoords() : TIntPoint {};
    return {final.left + offset.X, final.top + offset.Y};
}

void TElement::SetHot(bool aValue) {
    if (FHot == aValue)
        return;
    // The flag changes before the hook runs, so OnHover and OnUnHover already see the new state.
    // The early return above keeps a repeated value from firing a hook twice.
    FHot = aValue;
    if (aValue)
        OnHover();
    else
        OnUnHover();
}

// A walk over the tree with one ID leaves that node's flag as it was; it does not set it. SetHot
// calls OnUnHover just for nodes that were hot.
TWalkStep TElement::UnHotNodesSingleNode(int32_t aID) {
    if (InternalID != aID)
        SetHot(false);
    return TNodeExt::UnHotNodesSingleNode(aID);
}

// The point queries from here on test the pointer first, so a box without bars answers false, also
// for the content rectangle.
bool TElement::InsideScrollBarSizeGripRect(TIntPoint aPt) const {
    return ScrollBarInfo && ScrollBarInfo->InsideSizeGripRect(aPt);
}
bool TElement::InsideScrollBarVertRect(TIntPoint aPt) const {
    return ScrollBarInfo && ScrollBarInfo->InsideVertRect(aPt);
}
bool TElement::InsideScrollBarHorizRect(TIntPoint aPt) const {
    return ScrollBarInfo && ScrollBarInfo->InsideHorzRect(aPt);
}
bool TElement::InsideScrollBarVertThumbRect(TIntPoint aPt) const {
    return ScrollBarInfo && ScrollBarInfo->InsideVertThumbRect(aPt);
}
bool TElement::InsideScrollBarHorizThumbRect(TIntPoint aPt) const {
    return ScrollBarInfo && ScrollBarInfo->InsideHorzThumbRect(aPt);
}
bool TElement::InsideContentRect(TIntPoint aPt) const {
    return ScrollBarInfo && ScrollBarInfo->InsideContentRect(aPt);
}
// The setters and scroll calls below do nothing when the element has no bars, so callers need not
// ask first.
void TElement::SetScrollVertPosition(int32_t aY) {
    if (ScrollBarInfo)
        ScrollBarInfo->SetVertPosition(aY);
}
void TElement::SetScrollHorzPosition(int32_t aX) {
    if (ScrollBarInfo)
        ScrollBarInfo->SetHorzPosition(aX);
}
void TElement::SetScrollVertThumbOffset(int32_t aY) {
    if (ScrollBarInfo)
        ScrollBarInfo->SetVertThumbOffset(aY);
}
void TElement::SetScrollHorzThumbOffset(int32_t aX) {
    if (ScrollBarInfo)
        ScrollBarInfo->SetHorzThumbOffset(aX);
}
void TElement::ScrollVert(int32_t aNotches) {
    if (ScrollBarInfo)
        ScrollBarInfo->ScrollVert(aNotches);
}
void TElement::ScrollHoriz(int32_t aNotches) {
    if (ScrollBarInfo)
        ScrollBarInfo->ScrollHoriz(aNotches);
}
// The shift state is dropped here: the bars get the point alone, and in OnKeyDown the key and its
// repeat count.
void TElement::OnLeftMouseButtonUp(TShiftState /*aShiftState*/, TIntPoint aPt) {
    if (ScrollBarInfo)
        ScrollBarInfo->OnLeftMouseButtonUp(aPt);
}
void TElement::OnKeyDown(uint16_t aKey, int32_t aRepeatCount, TShiftState /*aShiftState*/) {
    if (ScrollBarInfo)
        ScrollBarInfo->OnKeyDown(aKey, aRepeatCount);
}
bool TElement::OnHeldBtn(TIntPoint aPt) {
    return ScrollBarInfo && ScrollBarInfo->OnHeldBtn(aPt);
}

void TElement::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TNodeExt::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // Names and values are two parallel lists matched by index, so both must grow together; add is
    // the one place in this method that writes to them directly.
    const auto add = [&](const char* aName, const QString& aValue) {
        NamesSL.Add(QString::fromLatin1(aName));
        PropertiesSL.Add(aValue);
    };
    const auto number = [](float aValue) { return QString::number(static_cast<double>(aValue)); };
    // Inner quotes are doubled, so a'b is shown as 'a''b'. The copy is needed because replace
    // changes the string in place.
    const auto quoted = [](const QString& aValue) {
        return u'\'' + QString(aValue).replace(u'\'', QStringLiteral("''")) + u'\'';
    };
    const auto flag = [](bool aValue) { return aValue ? QStringLiteral("True") : QStringLiteral("False"); };
    add("ChildrenEncl.left", number(ChildrenEncl.left));
    add("ChildrenEncl.top", number(ChildrenEncl.top));
    add("ChildrenEncl.width", number(ChildrenEncl.width));
    add("ChildrenEncl.height", number(ChildrenEncl.height));
    add("ID", quoted(GetAttrib_ID()));
    add("class", quoted(GetAttrib_CLASS()));
    add("BG_ImageElement", BG_ImageElement != nullptr ? BG_ImageElement->GetInfoString() : QString());
    add("MaxPosTop", number(Margins.MaxPosTop));
    add("MinNegTop", number(Margins.MinNegTop));
    // The sum works because negative margins are kept with their sign: 20 and -5 show as 15.
    add("MaxMinTop", number(Margins.MaxPosTop + Margins.MinNegTop));
    add("MaxPosBottom", number(Margins.MaxPosBottom));
    add("MinNegBottom", number(Margins.MinNegBottom));
    add("MaxMinBottom", number(Margins.MaxMinBottom));
    add("CollapsedHeight", number(Margins.CollapsedHeight));
    add("CollapsedHeightTop", number(Margins.CollapsedHeightTop));
    add("CollapsedMarginTop", number(Margins.CollapsedMarginTop));
    add("SubSupBaseLineOffset", number(LayoutValues().SubSupBaseLineOffset));
    add("HasImage", flag(HasImage()));
    add("HasSubDocument", flag(HasSubDocument()));
    // The records append to the same two lists, so their lines follow the element's own.
    if (NodeInfo != nullptr)
        NodeInfo->GetAllPropertiesAsText(NamesSL, PropertiesSL);
    if (CoordOrigInfo != nullptr)
        CoordOrigInfo->GetAllPropertiesAsText(NamesSL, PropertiesSL);
    if (ScrollBarInfo != nullptr)
        ScrollBarInfo->GetAllPropertiesAsText(NamesSL, PropertiesSL);
}

void TElement::FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const {
    TNodeExt::FillStatisticsSingleNode(TempStatistics);
    ++TempStatistics.NumberOf_ElementNode;
    switch (FTagNumber) {
// Expands to one case per tag in the list and pastes the tag name into the counter name. A tag
// added to the list therefore needs a NumberOf_..._TAG field in the statistics record, or this
// does not compile.
#define CORVALUNE_STATISTICS_TAG_CASE(Tag)                                                                   \
    case HtmlTag::Tag:                                                                                       \
        ++TempStatistics.NumberOf_##Tag##_TAG;                                                               \
        break;
        CORVALUNE_HTML_TAGS(CORVALUNE_STATISTICS_TAG_CASE)
#undef CORVALUNE_STATISTICS_TAG_CASE
    case HtmlTag::Unknown:
        ++TempStatistics.NumberOf_UNKNOWN_TAG;
        break;
    default:
        // 103: a box of generated content.
        if (Is_AUTO_TAG() || FTagNumber == HtmlTag::Unknown + 1)
            ++TempStatistics.NumberOf_AUTO_TAG;
        break;
    }
    if (!HasStatus(NodeStatus::RECALCULATE))
        ++TempStatistics.NumberOf_NotRecalculated;
}

// Skip prunes the subtree and Finish ends the search with aResult set; aResult is left untouched
// when this node does not match.
TWalkStep TElement::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    if (IsIgnored())
        return TWalkStep::Skip;
    // An element without an ID answers an empty text, so an empty anchor would otherwise match the
    // first such element.
    if (!aAnchor.isEmpty() && GetAttrib_ID() == aAnchor) {
        aResult = this;
        return TWalkStep::Finish;
    }
    return HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}

QString TElement::getAttribute(const QString& aName) const {
    QString value;
    getAttribute(aName, QString(), value);
    return value;
}

TAttr* TElement::setAttribute(const QString& aName, const QString& aValue) {
    int32_t number = TAttr::NoNumber;
    // Numbers start at 1 and the loop stops at the first exact, case-sensitive match. Without a
    // match the number stays NoNumber and the factory function is given the name to use.
    for (int32_t n = 1; n <= TAttr::HighestNumber && number == TAttr::NoNumber; ++n)
        if (TAttr::NameOfNumber(n) == aName)
            number = n;
    std::unique_ptr<TAttr> attr = CreateAttributeOfNumber(ownerDocument(), number, aName);
    // The value must be in place before the attribute is handed over, because setAttributeNode
    // copies it into the ID or class text.
    attr->SetValue(aValue);
    return setAttributeNode(std::move(attr));
}

// A missing attribute gives nullptr here, which removeAttributeNode ignores.
void TElement::removeAttribute(const QString& aName) {
    removeAttributeNode(getAttributeNode(aName));
}

// The result belongs to the attribute map, which may not exist yet; then the answer is nullptr.
TAttr* TElement::getAttributeNode(const QString& aName) const {
    TNode* found = nullptr;
    if (attributes() != nullptr)
        attributes()->getNamedItem(aName, found);
    return static_cast<TAttr*>(found);
}

void TElement::removeAttributeNode(TAttr* aAttr) {
    // An attribute of another element is refused; otherwise the ID or class copy of this element
    // would be cleared for a node it does not hold.
    if (aAttr == nullptr || attributes() == nullptr || aAttr->parentNode() != this)
        return;
    // The copies are cleared while aAttr can still be asked what it is; it is not read after
    // removeNode.
    if (aAttr->IsIDAttr())
        SetCssId(QString());
    else if (aAttr->IsClassAttr())
        SetClassText(QString());
    TNode* node = aAttr;
    attributes()->removeNode(node);
}

QString TElement::GetAttrib_LANG() const {
    QString value;
    (void)getAttributeByTagNumber(HtmlAttribute::LANG, QString(), value);
    return value.trimmed();
}

QString TElement::GetAttrib_TITLE() const {
    QString value;
    (void)getAttributeByTagNumber(HtmlAttribute::TITLE, QString(), value);
    return value.trimmed();
}

// Case and outer spaces do not matter: " RTL " gives 2, while "auto" gives 0. The default handed
// to the look-up turns a missing attribute into 1.
int32_t TElement::GetAttrib_DIR() const {
    QString value;
    (void)getAttributeByTagNumber(HtmlAttribute::DIR, QStringLiteral("ltr"), value);
    value = value.trimmed();
    if (value.compare(u"ltr", Qt::CaseInsensitive) == 0)
        return 1;
    return value.compare(u"rtl", Qt::CaseInsensitive) == 0 ? 2 : 0;
}

// Passes on the element's own links where it does not start a new block or origin, so the element
// must have received its own from its parent first. A child of an inline span in a div thus gets
// the div as its parent block.
void TElement::SetParents(TNodeExt* DestNode) {
    const TStyle& style = *Style();
    const TNodeLayout& own = LayoutValues();
    TNodeLayout& dest = DestNode->Layout();
    const bool blockBox = style.FCo_IsBlockNode || style.Co_IsTableElement || style.FCo_IsInLineBlock ||
                          style.IsPositionAbsoluteOrFixed();
    const bool origin = style.FCo_IsCoordSystemOrigin;
    dest.FParentBlockNode = blockBox ? this : own.FParentBlockNode;
    dest.FRootNode = origin ? this : own.FRootNode;
    const bool subSup = style.ShiftsBaseline();
    // A block or an origin ends the sub- and superscript context, even when its own style shifts
    // the baseline. Otherwise the flag is set by this element's shift or carried down from above.
    DestNode->SetStatusFlags(NodeStatus::HASSUBSUPPARENT,
                             !origin && !style.FCo_IsBlockNode &&
                                 (subSup || HasStatus(NodeStatus::HASSUBSUPPARENT)));
    DestNode->Style()->Us_HASMARQUEEPARENT = !origin && style.Us_HASMARQUEEPARENT;
    // A list item sets the flag even when it is an origin; an origin that is not a list item stops
    // the inherited one.
    DestNode->SetStatusFlags(NodeStatus::HASLISTITEMPARENT,
                             style.Co_IsListItem || (!origin && HasStatus(NodeStatus::HASLISTITEMPARENT)));
}

namespace {

// Decides whether a child takes part in its parent's lines. Nodes without a style are turned away
// first, since the style is read below, and an absolutely or fixed positioned element is out of
// flow even if its display is inline.
bool FlowsInLine(const TNode& aNode) {
    const auto* node = AsNodeExt(&aNode);
    if (node == nullptr || !node->IsHandledNode() || node->IsIgnored() || node->Style() == nullptr ||
        node->HasStatus(NodeStatus::ANCHOREDTOP))
        return false;
    if (aNode.nodeType() == NodeType::Text || aNode.nodeType() == NodeType::EntityReference)
        return true;
    const TStyle& s = *node->Style();
    return aNode.nodeType() == NodeType::Element && (s.FCo_IsInLineBlock || s.FCo_IsInLineModifier) &&
           !s.IsPositionAbsoluteOrFixed();
}

// Down through inline elements (not atomic ones) and entity references to the box on the line.
TNodeExt* InlinePositioned(TNodeExt* aNode, bool aFirst) {
    // Each turn goes one level deeper: from a span holding a b holding a text, the text is
    // returned. When a level has nothing further to enter, that node itself is the answer, so
    // nullptr comes back just for a null start.
    while (aNode != nullptr) {
        if (aNode->nodeType() == NodeType::EntityReference) {
            // The child of an entity reference is taken as it is, without the FlowsInLine test
            // that the children of elements go through.
            auto* child = AsNodeExt(aFirst ? aNode->firstChild() : aNode->lastChild());
            if (child == nullptr)
                return aNode;
            aNode = child;
            continue;
        }
        auto* element = aNode->nodeType() == NodeType::Element ? static_cast<TElement*>(aNode) : nullptr;
        // Text, void inlines and elements that are not plain inline nodes, such as in-line blocks,
        // count as one box, so the descent stops in front of their content.
        if (element == nullptr || !element->Style()->Co_IsInlineNode || element->Style()->Us_VOIDINLINE)
            return aNode;
        TNodeExt* next = aFirst ? element->FirstInLineChild() : element->LastInLineChild();
        if (next == nullptr)
            return aNode;
        aNode = next;
    }
    return nullptr;
}

} // namespace

TNodeExt* TElement::FirstInLineChild() const {
    if (!HandledChildren())
        return nullptr;
    for (TNode* child = firstChild(); child != nullptr; child = child->nextSibling())
        if (FlowsInLine(*child))
            return static_cast<TNodeExt*>(child);
    return nullptr;
}

TNodeExt* TElement::LastInLineChild() const {
    if (!HandledChildren())
        return nullptr;
    for (TNode* child = lastChild(); child != nullptr; child = child->previousSibling())
        if (FlowsInLine(*child))
            return static_cast<TNodeExt*>(child);
    return nullptr;
}

TNodeExt* TElement::FirstInlinePositioned() const {
    return InlinePositioned(FirstInLineChild(), true);
}

TNodeExt* TElement::LastInlinePositioned() const {
    return InlinePositioned(LastInLineChild(), false);
}

bool TElement::IsFirstLine() const {
    const TStyle& s = *Style();
    if (!s.Co_IsInlineNode && !s.FCo_IsInLineBlock)
        return false;
    // Blocks are elements (or the document): their node type tells, where a dynamic_cast would
    // compare class names for every in-line box of every run.
    const TNodeExt* parentBlock = LayoutValues().FParentBlockNode;
    const bool isElement = parentBlock != nullptr && (parentBlock->nodeType() == NodeType::Element ||
                                                      parentBlock->nodeType() == NodeType::Document);
    const auto* block = isElement ? static_cast<const TElement*>(parentBlock) : nullptr;
    const TNodeExt* first = block != nullptr ? block->FirstInLineChild() : nullptr;
    // Compares line numbers with the block's first in-line child, so the answer means something
    // once layout has given both nodes their lineID. A block without such a child answers false.
    return first != nullptr && first->LayoutValues().lineID == LayoutValues().lineID;
}

void TElement::GetLineBoxAscentOffset(float& Result) const {
    constexpr uint8_t VerticalAlignTop = 56;
    // Set before the early returns, so the caller gets 0 for boxes aligned to the top, other kinds
    // of box and documents not in strict mode.
    Result = 0;
    const TStyle& s = *Style();
    if ((!s.Us_VOIDINLINE && !s.FCo_IsInLineBlock) || s.Us_VerticalAlign == VerticalAlignTop)
        return;
    // The cast last: most boxes are neither void nor in-line blocks.
    const auto* document = dynamic_cast<const TDocumentProcessor*>(ownerDocument());
    if (document == nullptr || !document->IsDocModeStrict())
        return;
    const TNodeLayout& box = LayoutValues();
    // With extra leading 2, ascent 14 and baseline offset 10 the result is 6; with a baseline
    // offset of 20 the difference is -4 and the result stays 0.
    const float offset = box.LineBoxUpperExtLeading + box.LineBoxAscent - box.BaseLineOffset;
    if (offset > 0)
        Result = offset;
}

TWalkStep TElement::RemoveAllCRLFTABSingleNode(uint8_t aWhiteSpace, uint8_t& aChildWhiteSpace) {
    const auto own = static_cast<uint8_t>(Style()->Sp_GetWhiteSpace());
    // Zero stands for no value of its own: own 0 under an inherited 3 hands 3 to the children, own
    // 2 hands them 2.
    aChildWhiteSpace = own != 0 ? own : aWhiteSpace;
    return TWalkStep::Descend;
}

void TElement::Initialize2ndPass() {
    TNodeExt::Initialize2ndPass();
    using namespace NodeStatus;
    // A size survives into the second pass unless the element is marked for a double pass and is
    // either not yet processed or inside a double-pass parent, whose new width may change it.
    if (HasStatus(DOUBLEPASS) && (!HasStatus(PROCESSED) || HasStatus(HASDOUBLEPASSPARENT)))
        SetStatusFlags(CALCULATEDSIZE, false);
    SetStatusFlags(HASCLEAREDCHILDREN | FIRSTNODEFOUND | ISFIRSTBLOCKNODE, false);
}

void TElement::InitializeFormResize() {
    TNodeExt::InitializeFormResize();
    using namespace NodeStatus;
    // Unlike the second pass, a resize drops the size and the processed mark without condition, so
    // no element keeps a box worked out for the old width.
    SetStatusFlags(HASCLEAREDCHILDREN | CALCULATEDSIZE | PROCESSED | FIRSTNODEFOUND | ISFIRSTBLOCKNODE,
                   false);
    Layout().SubSupBaseLineOffset = 0;
}

TWalkStep TElement::ResetConfigSingleNode() {
    const TWalkStep step = TNodeExt::ResetConfigSingleNode();
    // The element owns both records, so raw pointers to them taken during the previous layout end
    // here. Margins and ScrollBarInfo are not touched by this override.
    NodeInfo.reset();
    CoordOrigInfo.reset();
    ChildrenEncl = {};
    return step;
}

// The map takes ownership and the returned pointer is a borrowed one. The copies are made from the
// value at the time of this call.
TAttr* TElement::setAttributeNode(std::unique_ptr<TAttr> aAttr) {
    TAttr* attr = CreateAttributes()->setNamedItem(std::move(aAttr));
    // The ID and class the selectors read are copies: they follow the attribute.
    if (attr->IsIDAttr())
        SetCssId(attr->value().trimmed());
    else if (attr->IsClassAttr())
        SetClassText(attr->value().trimmed());
    return attr;
}

std::unique_ptr<TAttr> CreateAttributeOfNumber(TNode* aOwnerDocument, int32_t aNumber, const QString& aName) {
    switch (aNumber) {
// Each list entry becomes a case that makes the class T<Class>_Attr; the Name argument is not
// used. Two entries with the same number would not compile. For a numbered attribute aName is
// ignored.
#define CORVALUNE_ATTRIBUTE_CASE(Number, Class, Name)                                                        \
    case Number:                                                                                             \
        return std::make_unique<T##Class##_Attr>(aOwnerDocument);
        CORVALUNE_HTML_ATTRIBUTES(CORVALUNE_ATTRIBUTE_CASE)
#undef CORVALUNE_ATTRIBUTE_CASE
    default:
        return std::make_unique<TAttr>(aOwnerDocument, aName);
    }
}

namespace {
constexpr int32_t NoCodePage = 0xFFFF;

// The value of the charset parameter in a content-type text such as "text/html; charset=utf-8".
QString CharsetParameter(const QString& aContent) {
    // Text before the first semicolon is the media type and is not searched, so charset=utf-8 on
    // its own gives an empty result.
    const qsizetype semicolon = aContent.indexOf(u';');
    if (semicolon < 0)
        return {};
    // The parts are views into aContent, which outlives them; the value is copied to a string of
    // its own before it is returned.
    const QList<QStringView> params = QStringView(aContent).mid(semicolon + 1).split(u';');
    for (const QStringView param : params) {
        const qsizetype equals = param.indexOf(u'=');
        if (equals < 0 || param.left(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        QString value = param.mid(equals + 1).trimmed().toString().toLower();
        // The length test keeps a lone quote character from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}
} // namespace

int32_t MetaCodePage(const TNode& aMeta) {
    const TCharSetList* charSets = CharSetList();
    if (charSets == nullptr)
        return NoCodePage;
    QString content;
    aMeta.getAttribute(QStringLiteral("content"), QString(), content);
    const QString fromContent = CharsetParameter(content);
    if (!fromContent.isEmpty()) {
        // A name the list does not know falls through to the charset attribute instead of ending
        // the search.
        const int32_t codePage = charSets->GetCodePageByName(fromContent);
        if (codePage != TCharSetList::Unknown)
            return codePage;
    }
    QString charset;
    aMeta.getAttribute(QStringLiteral("charset"), QString(), charset);
    // Lower-cased like the parameter from content, so both routes look names up in the same form:
    // " UTF-8 " is searched as utf-8.
    charset = charset.trimmed().toLower();
    if (charset.isEmpty())
        return NoCodePage;
    return charSets->GetCodePageByName(charset);
}
