#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>

#include "engine/css/CSSAttributeSelector.h"
#include "engine/dom/MyHashedStringList.h"

class TElement;
class TNode;

// The flags of a compound selector, one bit each from the least significant.
namespace SelectorFlag {
constexpr uint32_t SEL_PSEUDO = 1u << 0;
constexpr uint32_t SEL_ATTRIB = 1u << 1;
constexpr uint32_t SEL_FIRSTCHILD = 1u << 2;
constexpr uint32_t SEL_LASTCHILD = 1u << 3;
constexpr uint32_t SEL_LINK = 1u << 4;
constexpr uint32_t SEL_VISITED = 1u << 5;
constexpr uint32_t SEL_HOVER = 1u << 6;
constexpr uint32_t SEL_ACTIVE = 1u << 7;
constexpr uint32_t SEL_FOCUS = 1u << 8;
constexpr uint32_t SEL_BEFORE = 1u << 9;
constexpr uint32_t SEL_AFTER = 1u << 10;
constexpr uint32_t SEL_FIRSTLINE = 1u << 11;
constexpr uint32_t SEL_FIRSTLETTER = 1u << 12;
constexpr uint32_t SEL_LANG = 1u << 13;
constexpr uint32_t SEL_UNKNOWNPSEUDO = 1u << 14;
constexpr uint32_t SEL_CHILD = 1u << 15;    // joined to the compound on its left by ">"
constexpr uint32_t SEL_ADJACENT = 1u << 16; // joined by "+"
constexpr uint32_t SEL_ANYLINK = 1u << 17;  // the internal any-link test of the A element's rule
// A pseudo-class or pseudo-element no browser knows (another engine's prefix, a misspelling):
// browsers drop the whole rule it stands in, not only this selector of its list.
constexpr uint32_t SEL_INVALID = 1u << 18;
} // namespace SelectorFlag

// One compound selector: a type, an ID, classes, attribute tests, pseudo-classes and negations
// (":not()" with a list of compounds), with the combinator that joins it to the compound on its
// left (descendant unless SEL_CHILD or SEL_ADJACENT). Filled once, then only read.
class TCSSSelector {
public:
    static constexpr int32_t UniversalTag = 101;
    static constexpr int32_t UnknownTag = 102;

    TCSSSelector() = default;
    TCSSSelector(const TCSSSelector&) = delete;
    TCSSSelector& operator=(const TCSSSelector&) = delete;

    // Fills the compound from the text of one compound selector (no spaces, no combinators).
    void ParseSelector(const QString& aSelector, bool aDocModeLoose);
    // Sets SEL_ATTRIB and appends a test as an element class builds it in code.
    void AddAttributeSelector(const QString& aName, const QString& aValue, int32_t aRelation);
    // Sets the type as an element class does in code.
    void SetTag(int32_t aTagNumber);

    // The tests of one compound against one node (no combinators).
    [[nodiscard]] bool Matches(const TNode& aNode, bool aDocModeLoose) const;
    [[nodiscard]] bool CheckNodeAttrib(const TNode& TempNode) const;
    // Generated nodes do not count as children here.
    [[nodiscard]] static bool CheckFirstChild(const TNode& TempNode);
    [[nodiscard]] static bool CheckLastChild(const TNode& TempNode);

    [[nodiscard]] bool SameAs(const TCSSSelector& SrcSelector) const;
    [[nodiscard]] QString AsString() const;
    [[nodiscard]] bool Has(uint32_t aFlags) const { return (Status & aFlags) != 0; }

    std::vector<std::unique_ptr<TCSSAttributeSelector>> FAttribSelectorList;
    QString FIDName;
    QString FPseudoClassName;
    QString FClass;   // the class names in source order, joined by single spaces
    QString FTagName; // the lower-case name of a type the tag list does not know
    int32_t FTagNumber = 0;
    bool FHasTagInfo = false;
    bool FHasClassInfo = false;
    bool FHasIDInfo = false;
    std::unique_ptr<TMyHashedStringList> ClassList;
    uint32_t Status = 0;
    // One entry per ":not()": the compound matches only where none of the entry's compounds does.
    std::vector<std::vector<std::unique_ptr<TCSSSelector>>> FNegations;

private:
    // How deep ":not()" may nest in one compound; a deeper one makes the compound match nothing.
    static constexpr int32_t MaxNegationDepth = 4;

    void Parse(const QString& aSelector, bool aDocModeLoose, int32_t aDepth);
    // Takes the ":not()" groups out of aSelector into FNegations; false where one is invalid.
    [[nodiscard]] bool TakeNegations(QString& aSelector, bool aDocModeLoose, int32_t aDepth);
    [[nodiscard]] bool CheckPseudo(const TNode& aNode) const;
};
