#include "engine/parser/TreeBuilder.h"

#include <array>
#include <initializer_list>
#include <vector>

#include "core/tables/GlobalLookupLists.h"
#include "core/tables/HtmlTagList.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/HtmlAttribList.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/HtmlTokenizer.h"
#include "engine/parser/ParseResource.h"

namespace {

bool IsWhiteSpace(char16_t c) {
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

int32_t TagOf(const TNode* aNode) {
    if (aNode == nullptr || aNode->nodeType() != NodeType::Element)
        return HtmlTag::None;
    return static_cast<const TElement*>(aNode)->TagNumber();
}

bool IsTag(const TNode* aNode, int32_t aTag) {
    return TagOf(aNode) == aTag;
}

// The tags that may stand above a node of the tree being built, and the searches that succeed from
// it (see TElement::AncestorTags).
uint32_t TagsAbove(const TNode* aNode) {
    if (aNode == nullptr || aNode->nodeType() != NodeType::Element)
        return 0;
    const auto* element = static_cast<const TElement*>(aNode);
    return element->AncestorTags();
}

bool IsTable(const TNode* aNode) {
    return IsTag(aNode, HtmlTag::TABLE);
}

bool IsInlineBlock(const TNode* aNode) {
    return aNode->IsInlineBlockElement();
}

bool IsGenericBlock(const TNode* aNode) {
    return aNode->IsGenericBlockElement();
}

// A search for the nearest ancestor of some tags that gives up at the first ancestor Stop accepts
// (a wanted tag is taken before the stop is asked). Its bit is set on an element when the search
// would succeed from it; a search that would give up is not walked, or every element made below a
// stop would walk up to the stop again, and a deep tree would cost time quadratic in its depth. A
// search that succeeds closes or moves up to what it found, so its walk is paid once.
struct TStopSearch {
    uint32_t Bit;
    bool (*Wanted)(int32_t aTag);
    bool (*Stop)(const TNode* aNode);
};

constexpr uint32_t FirstSearchBit = 1u << 16;
static_assert(HtmlTag::TagBit(HtmlTag::TR) < FirstSearchBit, "tag bits and search bits overlap");

constexpr TStopSearch ParagraphSearch {FirstSearchBit, [](int32_t aTag) { return aTag == HtmlTag::P; },
                                       IsInlineBlock};
constexpr TStopSearch DefItemSearch {FirstSearchBit << 1,
                                     [](int32_t aTag) { return aTag == HtmlTag::DD || aTag == HtmlTag::DT; },
                                     IsGenericBlock};
constexpr TStopSearch ListItemSearch {FirstSearchBit << 2, [](int32_t aTag) { return aTag == HtmlTag::LI; },
                                      IsGenericBlock};
constexpr TStopSearch ColGroupSearch {FirstSearchBit << 3,
                                      [](int32_t aTag) { return aTag == HtmlTag::COLGROUP; }, IsTable};
constexpr TStopSearch RowSearch {FirstSearchBit << 4, [](int32_t aTag) { return aTag == HtmlTag::TR; },
                                 IsTable};
constexpr TStopSearch SectionSearch {
    FirstSearchBit << 5,
    [](int32_t aTag) { return aTag == HtmlTag::TBODY || aTag == HtmlTag::TFOOT || aTag == HtmlTag::THEAD; },
    IsTable};
constexpr TStopSearch StopSearches[] = {ParagraphSearch, DefItemSearch, ListItemSearch,
                                        ColGroupSearch,  RowSearch,     SectionSearch};
constexpr uint32_t SearchBits = (FirstSearchBit << 6) - FirstSearchBit;

// The bits of an element placed under aParent. An open element's ancestors do not change while it
// is open (only closed elements are unwrapped or moved), and every search starts from an open
// element, so the search bits it got when it was made are exact when they are asked.
uint32_t TagsAtAndAbove(const TNode* aParent) {
    const uint32_t above = TagsAbove(aParent);
    const int32_t tag = TagOf(aParent);
    uint32_t bits = (above & ~SearchBits) | HtmlTag::TagBit(tag);
    for (const TStopSearch& search : StopSearches) {
        if (search.Wanted(tag) || (!search.Stop(aParent) && (above & search.Bit) != 0))
            bits |= search.Bit;
    }
    return bits;
}

// The nearest ancestor of aNode (its parent first) that aSearch wants, unless one it stops at comes
// first; nullptr when none.
TNode* FindBefore(const TNode* aNode, const TStopSearch& aSearch) {
    if ((TagsAbove(aNode) & aSearch.Bit) == 0)
        return nullptr;
    for (TNode* node = aNode->parentNode(); node != nullptr; node = node->parentNode()) {
        if (aSearch.Wanted(TagOf(node)))
            return node;
        if (aSearch.Stop(node))
            return nullptr;
    }
    return nullptr;
}

// The nearest ancestor of aNode (its parent first) whose tag is one of aTags; nullptr when none.
// When none of the tags stands above the node the walk is skipped, so that deep trees do not make
// every tag a walk to the root.
TNode* FindTag(const TNode* aNode, std::initializer_list<int32_t> aTags) {
    uint32_t wanted = 0;
    for (const int32_t tag : aTags)
        wanted |= HtmlTag::TagBit(tag);
    if ((TagsAbove(aNode) & wanted) == 0)
        return nullptr;
    for (TNode* node = aNode->parentNode(); node != nullptr; node = node->parentNode()) {
        const int32_t tag = TagOf(node);
        for (const int32_t wantedTag : aTags)
            if (tag == wantedTag)
                return node;
    }
    return nullptr;
}

// The elements that the completion may move: the principal ones and those that belong in HEAD or
// FRAMESET (see DistributeNodes).
bool MayBeMoved(int32_t aTag) {
    switch (aTag) {
    case HtmlTag::BASE:
    case HtmlTag::BASEFONT:
    case HtmlTag::BODY:
    case HtmlTag::FRAME:
    case HtmlTag::FRAMESET:
    case HtmlTag::HEAD:
    case HtmlTag::HTML:
    case HtmlTag::META:
    case HtmlTag::NOFRAMES:
    case HtmlTag::TITLE:
        return true;
    default:
        return false;
    }
}

// Marks the element ancestors of a node the completion may move, from aParent up. A marked
// element's ancestors were marked with it, so the walk ends at the first marked one and each element
// is walked past once. Later changes keep the marks true: unwrapping moves children up to marked
// ancestors, and the completion only moves nodes into the principal elements.
void MarkHolders(TNode* aParent) {
    for (TNode* node = aParent; node != nullptr && node->nodeType() == NodeType::Element;
         node = node->parentNode()) {
        auto* element = static_cast<TElement*>(node);
        if (element->HoldsMovableElement())
            return;
        element->SetHoldsMovableElement();
    }
}

bool IsAncestorOrSelf(const TNode* aAncestor, const TNode* aNode) {
    for (const TNode* node = aNode; node != nullptr; node = node->parentNode())
        if (node == aAncestor)
            return true;
    return false;
}

} // namespace

bool TTreeBuilder::ProcessStartTag(const QString& aName) {
    THtmlTokenizer& t = FTokenizer;
    t.SkipWhiteSpace();
    const THtmlTagList* tags = HtmlTagList();
    const int32_t tag = tags != nullptr ? tags->GetTagByName(aName) : HtmlTag::Unknown;

    if (HtmlTag::IsGenericBlock(tag)) {
        TNode* current = t.Parent;
        if (IsTag(current, HtmlTag::P)) {
            t.Parent = current->parentNode();
        } else if (!current->IsInlineBlockElement()) {
            TNode* paragraph = FindBefore(current, ParagraphSearch);
            if (paragraph != nullptr)
                t.Parent = paragraph->parentNode();
        }
        if (IsTag(t.Parent, HtmlTag::LEGEND)) {
            t.Parent = t.Parent->parentNode();
        } else if (TNode* legend = FindTag(t.Parent, {HtmlTag::LEGEND})) {
            t.Parent = legend->parentNode();
        }
    }
    ImplicitClose(tag);

    std::unique_ptr<TElement> created = FDocument.CreateElement(tag, aName);
    TElement* element = created.get();
    TDocumentProcessor& d = FDocument;
    switch (tag) {
    case HtmlTag::BASE:
        if (d.FBASENode == nullptr)
            d.FBASENode = element;
        break;
    case HtmlTag::HTML:
        if (d.FHTMLNode == nullptr)
            d.FHTMLNode = element;
        break;
    case HtmlTag::HEAD:
        if (d.FHEADNode == nullptr)
            d.FHEADNode = element;
        break;
    case HtmlTag::TITLE:
        if (d.FTITLENode == nullptr)
            d.FTITLENode = element;
        break;
    case HtmlTag::BODY:
        if (d.FBODYNode == nullptr && d.FFRAMESETNode == nullptr)
            d.FBODYNode = element;
        break;
    case HtmlTag::FRAMESET:
        if (d.FBODYNode == nullptr && d.FFRAMESETNode == nullptr)
            d.FFRAMESETNode = element;
        break;
    case HtmlTag::NOFRAMES:
        if (d.FBODYNode == nullptr && d.FNOFRAMESNode == nullptr)
            d.FNOFRAMESNode = element;
        break;
    case HtmlTag::PLAINTEXT:
        t.ParentIsPLAINTEXT = true;
        break;
    case HtmlTag::SCRIPT:
        t.ParentIsSCRIPT = true;
        break;
    case HtmlTag::STYLE:
        t.ParentIsSTYLE = true;
        break;
    case HtmlTag::TEXTAREA:
        t.ParentIsTEXTAREA = true;
        break;
    default:
        break;
    }
    element->SetAncestorTags(TagsAtAndAbove(t.Parent));
    if (MayBeMoved(tag))
        MarkHolders(t.Parent);
    t.Parent->appendChild(std::move(created));
    element->InternalID = FNodeID++;
    if (!element->EmptyNode())
        t.Parent = element;

    ReadAttributes(*element);

    if (t.OnSlashGreater() && t.Pos() < t.Length() - 1) {
        // "/>" ends a raw-text mode at once, except that of SCRIPT: script source after a
        // self-closed SCRIPT tag stays text up to its end tag instead of becoming markup.
        t.ParentIsPLAINTEXT = false;
        t.ParentIsSTYLE = false;
        t.ParentIsTEXTAREA = false;
    }
    if (t.AtEnd())
        return true;
    t.SetPos(t.Pos() + (t.Current() == u'/' ? 2 : 1));
    if (tag == HtmlTag::PRE || tag == HtmlTag::LISTING || tag == HtmlTag::TEXTAREA)
        SkipFirstLineBreak();
    return AfterStartTag(*element);
}

void TTreeBuilder::ImplicitClose(int32_t aTag) {
    THtmlTokenizer& t = FTokenizer;
    TNode* const current = t.Parent;
    const auto close = [&t](const TNode* aFound) {
        if (aFound != nullptr)
            t.Parent = aFound->parentNode();
    };
    const auto moveTo = [&t](TNode* aFound) {
        if (aFound != nullptr)
            t.Parent = aFound;
    };
    const int32_t currentTag = TagOf(current);
    switch (aTag) {
    case HtmlTag::A:
        if (currentTag == HtmlTag::A)
            t.Parent = current->parentNode();
        else if (!current->IsGenericBlockElement())
            close(FindTag(current, {HtmlTag::A}));
        break;
    case HtmlTag::BODY:
    case HtmlTag::FRAMESET:
    case HtmlTag::HEAD:
        if (currentTag != HtmlTag::HTML) {
            TNode* html = FindTag(current, {HtmlTag::HTML});
            t.Parent = html != nullptr ? html : &FDocument;
        }
        break;
    case HtmlTag::CAPTION:
    case HtmlTag::COLGROUP:
    case HtmlTag::TBODY:
    case HtmlTag::TFOOT:
    case HtmlTag::THEAD:
        if (currentTag != HtmlTag::TABLE)
            moveTo(FindTag(current, {HtmlTag::TABLE}));
        break;
    case HtmlTag::COL:
        if (currentTag != HtmlTag::COLGROUP && currentTag != HtmlTag::TABLE) {
            TNode* group = FindBefore(current, ColGroupSearch);
            t.Parent = group != nullptr ? group : current;
            if (group == nullptr)
                moveTo(FindTag(current, {HtmlTag::TABLE}));
        }
        break;
    case HtmlTag::DD:
    case HtmlTag::DT:
        if (currentTag == HtmlTag::DD || currentTag == HtmlTag::DT)
            t.Parent = current->parentNode();
        else if (!current->IsGenericBlockElement())
            close(FindBefore(current, DefItemSearch));
        break;
    case HtmlTag::HTML:
        t.Parent = &FDocument;
        break;
    case HtmlTag::LI:
        if (currentTag == HtmlTag::LI)
            t.Parent = current->parentNode();
        else if (!current->IsGenericBlockElement())
            close(FindBefore(current, ListItemSearch));
        break;
    case HtmlTag::OPTGROUP:
        if (currentTag != HtmlTag::SELECT)
            moveTo(FindTag(current, {HtmlTag::SELECT}));
        break;
    case HtmlTag::OPTION:
        if (currentTag != HtmlTag::SELECT && currentTag != HtmlTag::OPTGROUP)
            moveTo(FindTag(current, {HtmlTag::SELECT, HtmlTag::OPTGROUP}));
        break;
    case HtmlTag::SELECT:
        if (currentTag == HtmlTag::SELECT)
            t.Parent = current->parentNode();
        else
            close(FindTag(current, {HtmlTag::SELECT}));
        break;
    case HtmlTag::TD:
    case HtmlTag::TH:
        if (currentTag != HtmlTag::TR && currentTag != HtmlTag::TABLE)
            moveTo(FindBefore(current, RowSearch));
        break;
    case HtmlTag::TR:
        if (currentTag != HtmlTag::TBODY && currentTag != HtmlTag::THEAD && currentTag != HtmlTag::TFOOT &&
            currentTag != HtmlTag::TABLE) {
            TNode* section = FindBefore(current, SectionSearch);
            if (section != nullptr)
                t.Parent = section;
            else
                moveTo(FindTag(current, {HtmlTag::TABLE}));
        }
        break;
    default:
        break;
    }
}

void TTreeBuilder::ReadAttributes(TElement& aElement) {
    THtmlTokenizer& t = FTokenizer;
    const auto tagEnds = [&t] {
        return t.Pos() >= t.Length() - 1 || t.Current() == u'>' || t.OnSlashGreater();
    };
    if (tagEnds())
        return;
    const THtmlAttribList* acceptance = HtmlAttribList();
    for (;;) {
        while (!t.AtEnd() && t.Current() == u'/' && !t.OnSlashGreater())
            t.SetPos(t.Pos() + 1);
        if (t.OnSlashGreater())
            break;
        const QStringView name = t.ScanAttributeName();
        const int32_t number =
            acceptance != nullptr ? acceptance->GetTagByName(aElement.TagNumber(), name) : TAttr::NoNumber;
        // A numbered attribute answers its class's name: only the others keep a copy of theirs.
        const bool numbered = number >= 1 && number <= TAttr::HighestNumber;
        TAttr* attribute = aElement.setAttributeNode(
            CreateAttributeOfNumber(&FDocument, number, numbered ? QString() : name.toString()));
        if (t.Current() == u'=' && !t.AtEnd()) {
            t.SetPos(t.Pos() + 1);
            ReadAttributeValue(*attribute);
            if (attribute->IsClassAttr()) {
                aElement.SetClassText(attribute->value().trimmed());
            } else if (attribute->IsIDAttr()) {
                aElement.SetCssId(attribute->value().trimmed());
            }
            if (!t.AtEnd() && (t.Current() == u'"' || t.Current() == u'\''))
                t.SetPos(t.Pos() + 1);
        }
        t.SkipWhiteSpace();
        if (t.AtEnd() || tagEnds())
            break;
    }
}

namespace {

// Most values have no character reference and are read in one piece: the node takes that text as it
// is, without a concatenated copy.
void AppendValue(TNode& aAttribute, const QString& aText) {
    if (aAttribute.nodeValue().isEmpty() && !aText.isEmpty())
        aAttribute.SetNodeValue(aText);
    else
        aAttribute.SetNodeValue(aAttribute.nodeValue() + aText);
}

} // namespace

void TTreeBuilder::ReadAttributeValue(TNode& aAttribute) {
    THtmlTokenizer& t = FTokenizer;
    QString value;
    const char16_t quote = t.Current();
    if (!t.AtEnd() && (quote == u'"' || quote == u'\'')) {
        t.SetPos(t.Pos() + 1);
        while (!t.AtEnd() && t.Current() != quote) {
            if (t.Current() == u'&') {
                AppendValue(aAttribute, value);
                value.clear();
                t.CharacterReference(&aAttribute);
                continue;
            }
            const qsizetype start = t.Pos();
            while (!t.AtEnd() && t.Current() != quote && t.Current() != u'&')
                t.SetPos(t.Pos() + 1);
            value += t.Slice(start, t.Pos());
        }
    } else {
        const auto valueGoesOn = [&t] {
            return t.Pos() < t.Length() - 1 && !IsWhiteSpace(t.Current()) && t.Current() != u'>' &&
                   !t.OnSlashGreater();
        };
        while (valueGoesOn()) {
            if (t.Current() == u'&') {
                AppendValue(aAttribute, value);
                value.clear();
                t.CharacterReference(&aAttribute);
                continue;
            }
            const qsizetype start = t.Pos();
            while (valueGoesOn() && t.Current() != u'&')
                t.SetPos(t.Pos() + 1);
            value += t.Slice(start, t.Pos());
        }
    }
    AppendValue(aAttribute, value);
}

// Authors start the content of these elements on the line after their start tag, as the first line
// break there is not content: "<pre>\ncode" shows "code" on the block's first line.
void TTreeBuilder::SkipFirstLineBreak() {
    THtmlTokenizer& t = FTokenizer;
    if (t.Current() == u'\r')
        t.SetPos(t.Pos() + (t.At(t.Pos() + 1) == u'\n' ? 2 : 1));
    else if (t.Current() == u'\n')
        t.SetPos(t.Pos() + 1);
}

bool TTreeBuilder::AfterStartTag(TElement& aElement) {
    TDocumentProcessor& d = FDocument;
    if (aElement.TagNumber() != HtmlTag::META || !d.FCanChangeCodePage || d.FResource == nullptr)
        return true;
    const int32_t codePage = MetaCodePage(aElement);
    if (codePage == TDocumentProcessor::NoCodePage || d.CharSet() != TDocumentProcessor::NoCodePage ||
        codePage == d.CodePage())
        return true;
    d.FCanChangeCodePage = false;
    d.StopParsing();
    d.FResource->SetCodePage(codePage);
    return false;
}

void TTreeBuilder::ProcessEndTag(const QString& aName) {
    THtmlTokenizer& t = FTokenizer;
    // A name that no open element carries ends nothing: without this, every stray end tag under a
    // deep tree would walk to the root. A found element closes all it holds, so the walks to the
    // elements that are found cost no more than making them.
    FOpen.Follow(t.Parent);
    if (FOpen.Count(aName) == 0)
        return;
    TNode* node = t.Parent;
    while (node != nullptr && node != &FDocument && node->StoredNodeName() != aName)
        node = node->parentNode();
    if (node == nullptr || node == &FDocument)
        return;
    TDocumentProcessor& d = FDocument;
    bool unwrap = false;
    switch (TagOf(node)) {
    case HtmlTag::BODY:
        unwrap = d.FFRAMESETNode != nullptr || (d.FBODYNode != nullptr && d.FBODYNode != node);
        break;
    case HtmlTag::FRAMESET:
        unwrap = d.FBODYNode != nullptr || (d.FFRAMESETNode != nullptr && d.FFRAMESETNode != node);
        break;
    case HtmlTag::HEAD:
        unwrap = d.FHEADNode != nullptr && d.FHEADNode != node;
        break;
    case HtmlTag::HTML:
        unwrap = d.FHTMLNode != nullptr && d.FHTMLNode != node;
        break;
    case HtmlTag::NOFRAMES:
        unwrap = d.FNOFRAMESNode != node;
        break;
    case HtmlTag::SCRIPT:
        t.ParentIsSCRIPT = false;
        break;
    case HtmlTag::STYLE:
        t.ParentIsSTYLE = false;
        break;
    case HtmlTag::TEXTAREA:
        t.ParentIsTEXTAREA = false;
        break;
    case HtmlTag::FORM:
        // Every open element is the node or above it, as the node is the nearest of its name; so
        // another open "form" is a FORM ancestor, and no walk is needed to find one.
        unwrap = FOpen.Count(aName) > 1;
        break;
    default:
        break;
    }
    t.Parent = node->parentNode();
    // The node leaves the list before it may be freed.
    FOpen.Follow(t.Parent);
    if (unwrap)
        Unwrap(node);
}

void TTreeBuilder::Unwrap(TNode* aNode) {
    TNode* parent = aNode->parentNode();
    if (IsTag(aNode, HtmlTag::FRAMESET))
        DeleteFrameNodes(aNode);
    std::unique_ptr<TNode> owned = parent->removeChild(aNode);
    // Only the node itself leaves the tree: its children, and the principal elements among them,
    // stay, so their records stay true.
    ForgetRecordOf(owned.get());
    owned->MoveChildren(parent);
}

void TTreeBuilder::DeleteFrameNodes(TNode* aFrameset) {
    std::vector<TNode*> doomed;
    std::vector<TNode*> pending {aFrameset->firstChild()};
    while (!pending.empty()) {
        TNode* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        pending.push_back(node->nextSibling());
        if (IsTag(node, HtmlTag::FRAME) || IsTag(node, HtmlTag::NOFRAMES))
            doomed.push_back(node);
        else
            pending.push_back(node->firstChild());
    }
    for (TNode* node : doomed) {
        ForgetRecordsIn(node);
        static_cast<void>(node->parentNode()->removeChild(node));
    }
}

std::array<TElement**, 7> TTreeBuilder::Records() {
    TDocumentProcessor& d = FDocument;
    return {&d.FBASENode,     &d.FHTMLNode,     &d.FBODYNode, &d.FHEADNode,
            &d.FFRAMESETNode, &d.FNOFRAMESNode, &d.FTITLENode};
}

void TTreeBuilder::ForgetRecordOf(const TNode* aNode) {
    for (TElement** record : Records()) {
        if (*record == aNode)
            *record = nullptr;
    }
}

void TTreeBuilder::ForgetRecordsIn(const TNode* aSubtree) {
    for (TElement** record : Records()) {
        if (*record != nullptr && IsAncestorOrSelf(aSubtree, *record))
            *record = nullptr;
    }
}

void TTreeBuilder::Complete() {
    TDocumentProcessor& d = FDocument;
    if (d.FHTMLNode == nullptr) {
        auto html = d.CreateElement(HtmlTag::HTML, QStringLiteral("html"));
        d.MoveChildren(html.get());
        d.FHTMLNode = static_cast<TElement*>(d.appendChild(std::move(html)));
    }
    if (d.FHEADNode == nullptr) {
        d.FHEADNode = static_cast<TElement*>(d.FHTMLNode->insertBefore(
            d.CreateElement(HtmlTag::HEAD, QStringLiteral("head")), d.FHTMLNode->firstChild()));
    }
    if (d.FBODYNode == nullptr && d.FFRAMESETNode == nullptr) {
        d.FBODYNode = static_cast<TElement*>(
            d.FHTMLNode->appendChild(d.CreateElement(HtmlTag::BODY, QStringLiteral("body"))));
    }
    if (d.hasChildNodes())
        DistributeNodes();
    if (d.FDocType == nullptr)
        d.SetDocModeFlags();
}

namespace {

enum class TPlace : uint8_t { Before, Inside, After };

// The places of the walk, for the recorded BODY, HEAD, FRAMESET, NOFRAMES and HTML.
struct TPlaces {
    TPlace Body = TPlace::Before;
    TPlace Head = TPlace::Before;
    TPlace Frameset = TPlace::Before;
    TPlace Noframes = TPlace::Before;
    TPlace Html = TPlace::Before;
};

// One child list being visited, and the places to set when it is done.
struct TVisit {
    TNode* Next = nullptr;
    TPlaces Restore;
    bool RestoreAll = false;
    TPlace TPlaces::*After = nullptr;
};

// Moves aNode before aAnchor in aContainer (at its end without an anchor). A node is never moved
// into its own subtree: such a move is refused and answered false. The anchors are the containers'
// first children when the walk began, and the walk may have moved one into another container
// since; linking before it there would join two child lists, so the node goes to the end instead.
bool MoveBefore(TNode* aNode, TNode* aContainer, TNode* aAnchor) {
    if (aAnchor != nullptr && aAnchor->parentNode() != aContainer)
        aAnchor = nullptr;
    if (IsAncestorOrSelf(aNode, aContainer) || (aAnchor != nullptr && IsAncestorOrSelf(aNode, aAnchor)))
        return false;
    std::unique_ptr<TNode> owned = aNode->parentNode()->removeChild(aNode);
    aContainer->insertBefore(std::move(owned), aAnchor);
    return true;
}

} // namespace

void TTreeBuilder::DistributeNodes() {
    TDocumentProcessor& d = FDocument;
    TElement* const body = d.FBODYNode;
    TElement* const head = d.FHEADNode;
    TElement* const frameset = d.FFRAMESETNode;
    TElement* const noframes = d.FNOFRAMESNode;
    TElement* const html = d.FHTMLNode;
    TNode* const headAnchor = head != nullptr ? head->firstChild() : nullptr;
    TNode* const bodyAnchor = body != nullptr ? body->firstChild() : nullptr;
    TNode* const noframesAnchor = noframes != nullptr ? noframes->firstChild() : nullptr;
    TNode* const framesetAnchor = frameset != nullptr ? frameset->firstChild() : nullptr;

    TPlaces places;
    // Visits lists on a heap stack: a deep tree must not exhaust the thread's stack.
    std::vector<TVisit> stack;
    stack.push_back({d.firstChild(), {}, false, nullptr});
    const auto enter = [&](TNode* aNode, TPlace TPlaces::*aAfter) {
        places.*aAfter = TPlace::Inside;
        stack.push_back({aNode->firstChild(), {}, false, aAfter});
    };
    // Within an element that holds nothing to move, every node stays where it is and the places
    // come back as they were: the walk leaves it out.
    const auto enterKeeping = [&](TNode* aNode, const TPlaces& aSaved) {
        if (static_cast<const TElement*>(aNode)->HoldsMovableElement())
            stack.push_back({aNode->firstChild(), aSaved, true, nullptr});
        else
            places = aSaved;
    };
    // A node that goes into aContainer at aAnchor, by the container's place.
    const auto place = [&](TNode* aNode, TNode* aContainer, TNode* aAnchor, TPlace aPlace) {
        if (aPlace == TPlace::Before)
            MoveBefore(aNode, aContainer, aAnchor);
        else if (aPlace == TPlace::After)
            MoveBefore(aNode, aContainer, nullptr);
    };

    while (!stack.empty()) {
        TVisit& visit = stack.back();
        if (visit.Next == nullptr) {
            const TVisit done = visit;
            stack.pop_back();
            if (done.RestoreAll)
                places = done.Restore;
            else if (done.After != nullptr)
                places.*done.After = TPlace::After;
            continue;
        }
        TNode* node = visit.Next;
        visit.Next = node->nextSibling();

        if (node == body) {
            if (places.Html != TPlace::Inside)
                MoveBefore(node, html, nullptr);
            enter(node, &TPlaces::Body);
        } else if (node == head) {
            if (places.Html != TPlace::Inside)
                MoveBefore(node, html, html->firstChild() == node ? node->nextSibling() : html->firstChild());
            enter(node, &TPlaces::Head);
        } else if (node == frameset) {
            if (places.Html != TPlace::Inside)
                MoveBefore(node, html, nullptr);
            enter(node, &TPlaces::Frameset);
        } else if (node == html) {
            enter(node, &TPlaces::Html);
        } else if (node == noframes) {
            if (frameset != nullptr && places.Frameset != TPlace::Inside)
                MoveBefore(node, frameset, nullptr);
            else if (places.Head == TPlace::Inside && html != nullptr)
                MoveBefore(node, html, nullptr);
            enter(node, &TPlaces::Noframes);
        } else if (node->nodeType() == NodeType::Element) {
            const int32_t tag = TagOf(node);
            if (tag == HtmlTag::BASE || tag == HtmlTag::BASEFONT || tag == HtmlTag::META ||
                tag == HtmlTag::TITLE) {
                if (head != nullptr)
                    place(node, head, headAnchor, places.Head);
            } else if (tag == HtmlTag::FRAME) {
                if (frameset != nullptr)
                    place(node, frameset, framesetAnchor, places.Frameset);
            } else if (tag == HtmlTag::LINK || tag == HtmlTag::SCRIPT || tag == HtmlTag::STYLE) {
                // stays where it is
            } else if (body != nullptr || noframes != nullptr) {
                TNode* container = body != nullptr ? body : noframes;
                TNode* anchor = body != nullptr ? bodyAnchor : noframesAnchor;
                TPlace TPlaces::*own = body != nullptr ? &TPlaces::Body : &TPlaces::Noframes;
                const TPlaces saved = places;
                if (places.*own == TPlace::Before) {
                    MoveBefore(node, container, anchor);
                    places.*own = TPlace::Inside;
                    places.Head = TPlace::After;
                    enterKeeping(node, saved);
                } else if (places.*own == TPlace::Inside) {
                    enterKeeping(node, saved);
                } else {
                    MoveBefore(node, container, nullptr);
                    places.*own = TPlace::Inside;
                    enterKeeping(node, saved);
                }
            }
        } else if (node->nodeType() == NodeType::Text || node->nodeType() == NodeType::EntityReference) {
            if (body != nullptr)
                place(node, body, bodyAnchor, places.Body);
            else if (noframes != nullptr)
                place(node, noframes, noframesAnchor, places.Noframes);
        }
    }
}
