/*
 * Builds a selector chain one compound at a time and matches it against a node from the subject
 * leftwards. Each append also brings the score, the flags and the ancestor keys up to date, so the
 * set is usable after any of them. MayMatchBelow can rule a node out from those keys without
 * walking the tree, while Match tests the last compound and then recurses through MatchLeft, one
 * combinator per call.
 */
#include "engine/css/CSSSelectorSet.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

#include "engine/css/AncestorFilter.h"
#include "engine/dom/MyHashedStringList.h"
#include "engine/dom/Node.h"

using namespace SelectorFlag;

namespace {

// Null counts as the document, so an upward walk also ends at the top of a detached subtree.
bool IsDocument(const TNode* aNode) {
    return aNode == nullptr || aNode->nodeType() == NodeType::Document;
}

const TNode* PreviousElement(const TNode& aNode) {
    for (const TNode* node = aNode.previousSibling(); node != nullptr; node = node->previousSibling())
        if (node->nodeType() == NodeType::Element)
            return node;
    return nullptr;
}

} // namespace

// The descendant searches of one match that found nothing: by compound index and the node whose
// ancestors were searched. A later search for the same compound from a node below stops where it
// reaches one of them, since all above was tried.
class TCSSSelectorSet::TFailedSearches {
public:
    [[nodiscard]] bool Contains(int32_t aIndex, const TNode* aFrom) const {
        return FKeys.find(TKey {aIndex, aFrom}) != FKeys.end();
    }
    void Add(int32_t aIndex, const TNode* aFrom) { FKeys.insert(TKey {aIndex, aFrom}); }

private:
    // From serves as an identity only and is never dereferenced.
    struct TKey {
        int32_t Index;
        const TNode* From;
        bool operator==(const TKey&) const = default;
    };
    struct THash {
        std::size_t operator()(const TKey& aKey) const noexcept {
            return std::hash<const TNode*>()(aKey.From) * 31u + static_cast<std::size_t>(aKey.Index);
        }
    };
    std::unordered_set<TKey, THash> FKeys;
};

namespace {

// 10000 an ID, 100 a class, an attribute test or a pseudo-class that tests something, 1 a type, 1
// a pseudo-element; a ":not()" weighs as the heaviest compound of its list.
int32_t Weight(const TCSSSelector& c) {
    const int32_t ids = c.FHasIDInfo ? 1 : 0;
    int32_t n = 0;
    if (c.FHasClassInfo && c.ClassList != nullptr)
        n += c.ClassList->Count();
    if (c.Has(SEL_ATTRIB))
        n += static_cast<int32_t>(c.FAttribSelectorList.size());
    if (c.Has(SEL_PSEUDO) && c.Has(SEL_LINK | SEL_VISITED | SEL_HOVER | SEL_ACTIVE | SEL_FOCUS |
                                   SEL_FIRSTCHILD | SEL_LASTCHILD | SEL_LANG))
        ++n;
    // The range leaves out 0, the default, and 101, the universal type, so "*" adds nothing.
    const int32_t t = c.FTagNumber >= 1 && c.FTagNumber <= 100 ? 1 : 0;
    const int32_t p =
        c.Has(SEL_PSEUDO) && c.Has(SEL_BEFORE | SEL_AFTER | SEL_FIRSTLINE | SEL_FIRSTLETTER) ? 1 : 0;
    int32_t weight = 10000 * ids + 100 * n + t + p;
    // For ":not(.a, #b)" the list gives max(100, 10000), so 10000 is added.
    for (const auto& negation : c.FNegations) {
        int32_t heaviest = 0;
        for (const auto& compound : negation)
            heaviest = std::max(heaviest, Weight(*compound));
        weight += heaviest;
    }
    return weight;
}

} // namespace

void TCSSSelectorSet::AddSelector(std::unique_ptr<TCSSSelector> aCSSSelector) {
    const TCSSSelector& c = *aCSSSelector;
    if (c.FTagNumber == TCSSSelector::UniversalTag)
        FHasUniversalSel = true;
    FScore += Weight(c);
    // Overwritten on each append, so these two describe the last compound, while FHasUniversalSel
    // stays set once any compound sets it.
    FIsAfter = c.Has(SEL_AFTER);
    FIsBefore = c.Has(SEL_BEFORE);
    SelectorList.push_back(std::move(aCSSSelector));
    NoteAncestorKeys();
}

void TCSSSelectorSet::NoteAncestorKeys() {
    // Rebuilt from scratch because the compound that was last until now has just gained a right
    // neighbour, whose combinator decides whether it yields keys.
    FAncestorKeys.clear();
    // Writing i + 1 < size() leaves out the subject and avoids the unsigned wrap of size() - 1 on
    // an empty list.
    for (std::size_t i = 0; i + 1 < SelectorList.size(); ++i) {
        // In "div + p a" the div is skipped, but p still gives its key because a is joined to it
        // as a descendant.
        if (SelectorList[i + 1]->Has(SEL_ADJACENT))
            continue;
        const TCSSSelector& c = *SelectorList[i];
        if (c.FHasTagInfo && c.FTagNumber != TCSSSelector::UniversalTag &&
            c.FTagNumber != TCSSSelector::UnknownTag)
            FAncestorKeys.push_back(TAncestorFilter::TagKey(c.FTagNumber));
        if (c.FHasIDInfo && !c.FIDName.isEmpty())
            FAncestorKeys.push_back(TAncestorFilter::IDKey(c.FIDName));
        if (c.FHasClassInfo && c.ClassList != nullptr)
            for (int32_t k = 0; k < c.ClassList->Count(); ++k)
                FAncestorKeys.push_back(TAncestorFilter::ClassKey(c.ClassList->Items[k]->Hash()));
    }
}

// One missing key is enough to refuse; a set without keys, such as a single compound, gives true.
bool TCSSSelectorSet::MayMatchBelow(const TAncestorFilter& aAbove) const {
    for (const uint64_t key : FAncestorKeys)
        if (!aAbove.MayContain(key))
            return false;
    return true;
}

bool TCSSSelectorSet::Match(const TNode& TempNode, bool aDocModeLoose) const {
    if (SelectorList.empty() || !SelectorList.back()->Matches(TempNode, aDocModeLoose))
        return false;
    // Lives for one match only, since its keys are node addresses and its results hold only for
    // this tree and loose mode.
    TFailedSearches failed;
    // A single compound starts at -1, which MatchLeft accepts at once.
    return MatchLeft(static_cast<int32_t>(SelectorList.size()) - 2, TempNode, aDocModeLoose, failed);
}

bool TCSSSelectorSet::MatchLeft(int32_t aIndex, const TNode& aRight, bool aLoose,
                                TFailedSearches& aFailed) const {
    if (aIndex < 0)
        return true;
    const TCSSSelector& left = *SelectorList[static_cast<std::size_t>(aIndex)];
    const TCSSSelector& right = *SelectorList[static_cast<std::size_t>(aIndex) + 1];
    // The combinator is stored on the right-hand compound. "+" and ">" leave one candidate node
    // each, so they need no search and no record of failure.
    if (right.Has(SEL_ADJACENT)) {
        const TNode* node = PreviousElement(aRight);
        return node != nullptr && left.Matches(*node, aLoose) &&
               MatchLeft(aIndex - 1, *node, aLoose, aFailed);
    }
    if (right.Has(SEL_CHILD)) {
        const TNode* node = aRight.parentNode();
        return !IsDocument(node) && left.Matches(*node, aLoose) &&
               MatchLeft(aIndex - 1, *node, aLoose, aFailed);
    }
    // A success ends the whole match, so only failures are worth keeping; the rightmost step's
    // search is never repeated.
    const bool keep = aIndex < static_cast<int32_t>(SelectorList.size()) - 2;
    if (keep && aFailed.Contains(aIndex, &aRight))
        return false;
    const TNode* node = aRight.parentNode();
    // The candidate is tried before the lookup below, because a recorded node vouches only for its
    // ancestors, not for itself.
    for (; !IsDocument(node); node = node->parentNode()) {
        if (left.Matches(*node, aLoose) && MatchLeft(aIndex - 1, *node, aLoose, aFailed))
            return true;
        if (keep && aFailed.Contains(aIndex, node))
            break;
    }
    // Every node passed on the way up has failed too, as its ancestors are among those tried. For
    // ".a .b p" with two nested .b and no .a, the search for .a from the inner .b records the
    // outer one as well, so the later search from there returns at once.
    if (keep)
        for (const TNode* from = &aRight; from != node && !IsDocument(from); from = from->parentNode())
            aFailed.Add(aIndex, from);
    return false;
}

QString TCSSSelectorSet::AsString() const {
    QString text;
    for (const auto& selector : SelectorList) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += selector->AsString();
    }
    return text;
}
