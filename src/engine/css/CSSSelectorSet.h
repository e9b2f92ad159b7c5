#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/css/CSSSelector.h"

class TAncestorFilter;
class TNode;

// One comma-separated selector: its compounds from left to right (the last is the subject) and
// its specificity.
class TCSSSelectorSet {
public:
    // Appends the compound and adds its weight: 10000 an ID, 100 a class, an attribute test or the
    // pseudo-classes that test something, 1 a type, 1 a pseudo-element; a ":not()" adds the weight
    // of the heaviest compound in its list.
    void AddSelector(std::unique_ptr<TCSSSelector> aCSSSelector);

    // Matches the chain against a node, right to left. A descendant step tries every ancestor in
    // turn until the compounds to its left match too, so ".a .b p" finds a ".b" inside an ".a"
    // however many other ".b" lie nearer. A search that failed is not tried again within the
    // match, so the cost stays compounds times depth however many descendant steps the chain has.
    // The document itself never matches.
    [[nodiscard]] bool ValidSelector(const TNode& TempNode) const { return Match(TempNode, false); }
    // The loose-mode form: IDs compared without regard to ASCII case.
    [[nodiscard]] bool ValidSelector_DocModeLoose(const TNode& TempNode) const {
        return Match(TempNode, true);
    }
    [[nodiscard]] bool Match(const TNode& TempNode, bool aDocModeLoose) const;
    // False when the elements above a node, as aAbove holds them, lack what a compound that must
    // match one of them asks for: then Match is false for that node. True says nothing.
    [[nodiscard]] bool MayMatchBelow(const TAncestorFilter& aAbove) const;

    [[nodiscard]] QString AsString() const;

    int32_t FScore = 0;
    bool FHasUniversalSel = false;
    bool FIsAfter = false;
    bool FIsBefore = false;
    std::vector<std::unique_ptr<TCSSSelector>> SelectorList;

private:
    class TFailedSearches;

    // The filter keys of the compounds that must match an element above the subject: every
    // compound joined to the one on its right by a descendant or child step (a compound before a
    // "+" matches a sibling, but what it joins to lies above the subject still).
    void NoteAncestorKeys();
    std::vector<uint64_t> FAncestorKeys;

    // Whether compounds 0 .. aIndex match with compound aIndex + 1 matched on aRight.
    [[nodiscard]] bool MatchLeft(int32_t aIndex, const TNode& aRight, bool aLoose,
                                 TFailedSearches& aFailed) const;
};
