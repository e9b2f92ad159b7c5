/*
 * Keeps a group's children as a singly linked list and tells from its first control word and first
 * control symbol what kind of group it is. The linking methods set parent, sibling and end
 * pointers together, but neither create nor free nodes. The writers walk the subtree with a stack
 * of their own, so deep nesting does not use up the call stack.
 */
#include "compose/rtf/RTFGroup.h"

#include <vector>

#include "compose/rtf/RTFContolSymbol.h"
#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFControlWordList.h"
#include "compose/rtf/RTFTags.h"

void TRTFGroup::appendChild(TRTFNode* aNewChild) {
    // Recorded once, as children are appended, and not replaced by later words; the kind tests
    // below rest on these two pointers.
    if (FFirstCW == nullptr && aNewChild->AsControlWord() != nullptr) {
        FFirstCW = aNewChild->AsControlWord();
    }
    if (FFirstCS == nullptr && aNewChild->AsControlSymbol() != nullptr) {
        FFirstCS = aNewChild->AsControlSymbol();
    }
    aNewChild->FNextSibling = nullptr;
    if (FLastChild != nullptr) {
        FLastChild->FNextSibling = aNewChild;
    } else {
        FFirstChild = aNewChild;
    }
    FLastChild = aNewChild;
    aNewChild->FParentNode = this;
}

void TRTFGroup::LinkAfter(TRTFNode* aPrevious, TRTFNode* aNewChild) {
    // A reference to the pointer that leads to the new place, so the head of the list needs no
    // case of its own. With no previous node, the new child becomes the first.
    TRTFNode*& link = aPrevious != nullptr ? aPrevious->FNextSibling : FFirstChild;
    aNewChild->FNextSibling = link;
    link = aNewChild;
    if (aNewChild->FNextSibling == nullptr) {
        FLastChild = aNewChild;
    }
    aNewChild->FParentNode = this;
}

void TRTFGroup::insertBefore(TRTFNode* aNewChild, TRTFNode* aRefChild) {
    if (aRefChild == nullptr) {
        appendChild(aNewChild);
        return;
    }
    LinkAfter(aRefChild->PreviousSibling(), aNewChild);
}

void TRTFGroup::removeChild(TRTFNode* aOldChild) {
    TRTFNode* previous = aOldChild->PreviousSibling();
    TRTFNode*& link = previous != nullptr ? previous->FNextSibling : FFirstChild;
    link = aOldChild->FNextSibling;
    // When the only child goes, previous is null and both ends of the list become null.
    if (FLastChild == aOldChild) {
        FLastChild = previous;
    }
    aOldChild->FParentNode = nullptr;
    aOldChild->FNextSibling = nullptr;
}

void TRTFGroup::replaceChild(TRTFNode* aNewChild, TRTFNode* aOldChild) {
    // Must be looked up before the removal, which clears the old child's links.
    TRTFNode* previous = aOldChild->PreviousSibling();
    removeChild(aOldChild);
    LinkAfter(previous, aNewChild);
}

void TRTFGroup::MoveChildren(TRTFGroup* aNewFather) {
    while (FFirstChild != nullptr) {
        TRTFNode* child = FFirstChild;
        // Unlinked first, because appendChild overwrites the sibling link. Each removal brings the
        // next child to the front, so the loop ends and the order is kept.
        removeChild(child);
        aNewFather->appendChild(child);
    }
}

bool TRTFGroup::FirstCWHasTag(int32_t aTag) const {
    return FFirstCW != nullptr && FFirstCW->Tag() == aTag;
}

int32_t TRTFGroup::FirstCWTag() const {
    return FFirstCW != nullptr ? FFirstCW->Tag() : TRTFControlWordList::FUnknown;
}

bool TRTFGroup::IsUnicodeAlternative() const {
    return FirstCWHasTag(RTFTag::Ud) && ParentNode() != nullptr && ParentNode()->FirstCWHasTag(RTFTag::Upr);
}

bool TRTFGroup::IsFontTable() const {
    return FirstCWHasTag(RTFTag::Fonttbl);
}

bool TRTFGroup::IsColorTable() const {
    return FirstCWHasTag(RTFTag::Colortbl);
}

bool TRTFGroup::IsParagraghNumbering() const {
    return FirstCWHasTag(RTFTag::Pn);
}

bool TRTFGroup::IsPNTextBefore() const {
    return FirstCWHasTag(RTFTag::Pntxtb) && ParentNode() != nullptr && ParentNode()->IsParagraghNumbering();
}

bool TRTFGroup::IsIgnorable() const {
    return FFirstCS != nullptr && FFirstCS->Name() == u'*';
}

bool TRTFGroup::IsDestination() const {
    return FFirstCW != nullptr && FFirstCW->IsDestination();
}

bool TRTFGroup::IsRTFGroup() const {
    return FFirstCW != nullptr && FFirstCW->IsRTFWord();
}

bool TRTFGroup::IsField() const {
    return FirstCWHasTag(RTFTag::Field);
}

bool TRTFGroup::HidesText() const {
    // The \rtf group is exempt, since it holds the body text.
    return IsIgnorable() || (IsDestination() && !IsRTFGroup());
}

// The opening brace pairs with the null entry that ends this group's own list. For {a{b}} the
// steps write {, a, {, b, } and }.
QString TRTFGroup::AsRTFString() const {
    QString result = QStringLiteral("{");
    // Each entry is the next node to write in an open group; a null entry closes that group.
    std::vector<const TRTFNode*> pending {FFirstChild};
    while (!pending.empty()) {
        const TRTFNode* node = pending.back();
        if (node == nullptr) {
            result += u'}';
            pending.pop_back();
            continue;
        }
        pending.back() = node->NextSibling();
        if (const TRTFGroup* group = node->AsGroup()) {
            result += u'{';
            pending.push_back(group->FirstChild());
        } else {
            result += node->AsRTFString();
        }
    }
    return result;
}

QString TRTFGroup::AsString() const {
    if (HidesText()) {
        return {};
    }
    QString result;
    std::vector<const TRTFNode*> pending {FFirstChild};
    while (!pending.empty()) {
        const TRTFNode* node = pending.back();
        if (node == nullptr) {
            pending.pop_back();
            continue;
        }
        pending.back() = node->NextSibling();
        if (const TRTFGroup* group = node->AsGroup()) {
            // A hidden group is never pushed, so everything nested in it is left out too.
            if (!group->HidesText()) {
                pending.push_back(group->FirstChild());
            }
        } else {
            result += node->AsString();
        }
    }
    return result;
}
