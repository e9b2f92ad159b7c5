/*
 * Picks the rules that apply to an element and keeps the lists that narrow the search. The manager
 * is the root of a tree of sheets, and a rule is named by its path of child indexes from that
 * root. GetSelectedRules runs a TSelection, which takes candidate leaves from the user-agent lists
 * and the author index, tests them in full and appends paths with scores. The merge methods turn
 * such paths back into rules. AddUARule extends the user-agent lists itself, while the author
 * index is rebuilt on demand when the tree's signature has changed.
 */
#include "engine/css/RuleSearchManager.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "engine/css/AncestorFilter.h"
#include "engine/css/CascadeStyleData.h"
#include "engine/css/StyleDocument.h"
#include "engine/css/StyleSheetLoader.h"
#include "engine/dom/Attr.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/parser/Element.h"

namespace {

// The node as an element, told by its type (see TCSSSelector::Matches).
const TElement* AsElement(const TNode& aNode) {
    return aNode.nodeType() == NodeType::Element ? static_cast<const TElement*>(&aNode) : nullptr;
}

// An index outside the children gives nullptr, which lets GetRule and GetUARule answer nullptr for
// a path or index that leads nowhere.
const TRuleSearchNode* ChildAt(const TParentRuleSearchNode& aParent, int32_t aIndex) {
    const auto& children = aParent.Children();
    if (aIndex < 0 || aIndex >= static_cast<int32_t>(children.size()))
        return nullptr;
    return children[static_cast<std::size_t>(aIndex)].get();
}

// Order counts: the same properties or selectors in another order make a different rule. The sizes
// are compared first, so the loops can use one index for both lists.
bool SameRule(const TCSSRule& a, const TCSSRule& b) {
    if (a.SelectorSetList.size() != b.SelectorSetList.size() ||
        a.Properties.PropList.size() != b.Properties.PropList.size())
        return false;
    for (std::size_t i = a.Properties.PropList.size(); i-- > 0;)
        if (!a.Properties.PropList[i]->SameAs(*b.Properties.PropList[i]))
            return false;
    for (std::size_t i = a.SelectorSetList.size(); i-- > 0;) {
        const auto& sa = a.SelectorSetList[i]->SelectorList;
        const auto& sb = b.SelectorSetList[i]->SelectorList;
        if (sa.size() != sb.size())
            return false;
        for (std::size_t j = sa.size(); j-- > 0;)
            if (!sa[j]->SameAs(*sb[j]))
                return false;
    }
    return true;
}

// The text of a rule's selector sets, the key of its content.
QString SelectorText(const TCSSRule& aRule) {
    QString text;
    // The line break after each set keeps neighbouring sets apart in the key. Rules with equal
    // text are only candidates, and SearchCustomUARule still compares them with SameRule.
    for (const auto& set : aRule.SelectorSetList)
        text += set->AsString() + u'\n';
    return text;
}

// The tag a selector set's subject must have; 0 when it may be any.
int32_t SubjectTag(const TCSSSelectorSet& aSet) {
    if (aSet.SelectorList.empty())
        return 0;
    const TCSSSelector& subject = *aSet.SelectorList.back();
    // Only tags 1 to 100 have a list of their own. A subject with tag 130 gives 0, so its leaf is
    // filed with those tried on every element, and Match sorts it out.
    return subject.FHasTagInfo && subject.FTagNumber >= 1 && subject.FTagNumber <= 100 ? subject.FTagNumber
                                                                                       : 0;
}

// The equality test on the subject of a set whose subject has no other attribute test; nullptr
// for any other set.
const TCSSAttributeSelector* ValueTest(const TCSSSelectorSet& aSet) {
    // The set must have a selector. AddUARule ensures this by asking only when SubjectTag gave a
    // tag, which it never does for an empty set.
    const TCSSSelector& subject = *aSet.SelectorList.back();
    if (subject.FAttribSelectorList.size() != 1)
        return nullptr;
    const TCSSAttributeSelector& test = *subject.FAttribSelectorList.front();
    return test.FAttribRelation == TCSSAttributeSelector::Equals ? &test : nullptr;
}

// The index key of a compound whose tests include an attribute equal to a value: "@name=value",
// lower case; empty for any other compound.
QString AttributeKey(const TCSSSelector& aSubject) {
    // The first equality test with a name decides, and later ones are left to Match. For
    // [type=Text] the key is "@type=text". Lower case can only widen the candidates, since the key
    // never decides a match by itself.
    for (const auto& test : aSubject.FAttribSelectorList) {
        if (test->FAttribRelation != TCSSAttributeSelector::Equals)
            continue;
        const QString name = test->FAttribTagNumber != 0
                                 ? TAttr::NameOfNumber(test->FAttribTagNumber).toString()
                                 : test->FAttribName;
        if (!name.isEmpty())
            return u'@' + name.toLower() + u'=' + test->FAttribValue.toLower();
    }
    return {};
}

// The selection of one element: walks the tree depth first, keeping the path of the current node.
class TSelection {
public:
    TSelection(const TNode& aElement, const TRuleSearchManager& aManager,
               std::vector<TSelectedRule>& aSelected, const TAncestorFilter* aAbove)
        : FElement(aElement), FManager(aManager), FLoose(aManager.Document().IsDocModeLoose()),
          FMedia(aManager.Document().MediaType), FSelected(aSelected), FOwnCount(aSelected.size()),
          FAbove(aAbove) {}

    // The user-agent sheet, then the author leaves the index gives for the element.
    void WalkIndexed(const TElement& aElement) {
        // The user-agent sheet is child 0 of the manager, so its paths begin with 0. WalkUserAgent
        // adds the leaf index, which makes leaf 7 the path {0, 7}.
        FPath.assign(1, 0);
        WalkUserAgent(FManager.UserAgentSheet());
        const auto& leaves = FManager.AuthorLeaves();
        for (const int32_t position : FManager.AuthorLeavesFor(aElement)) {
            const auto& leaf = leaves[static_cast<std::size_t>(position)];
            FPath = leaf.Path;
            Leaf(*leaf.Leaf, false);
        }
    }

    // The full walk, used when the indexes are not. FPath gains a child's index before the child
    // is handled and loses it afterwards, so in Leaf it is the path of that very leaf. Sheets
    // whose status is not Ok are passed over with all their rules.
    void Walk(const TParentRuleSearchNode& aNode, bool aUserAgent) {
        if (aUserAgent && &aNode == &FManager.UserAgentSheet()) {
            WalkUserAgent(aNode);
            return;
        }
        for (const auto& child : aNode.Children()) {
            FPath.push_back(child->FRuleIndex);
            if (child->IsRule())
                Leaf(static_cast<const TLeafRuleSearchNode&>(*child), aUserAgent);
            else if (child->IsParent() &&
                     static_cast<const TParentRuleSearchNode&>(*child).Status() == TParentRuleSearchNode::Ok)
                Walk(static_cast<const TParentRuleSearchNode&>(*child), child->IsUserAgent());
            FPath.pop_back();
        }
    }

    bool HasBefore = false;
    bool HasAfter = false;

private:
    // Only the user-agent leaves whose subject can be this element.
    void WalkUserAgent(const TParentRuleSearchNode& aSheet) {
        const TElement* element = AsElement(FElement);
        const int32_t tag = element != nullptr ? element->TagNumber() : 0;
        // These indexes are positions in the sheet's children and at the same time the last step
        // of the rule path.
        for (const int32_t index : FManager.UALeavesFor(FElement, tag)) {
            const TRuleSearchNode& child = *aSheet.Children()[static_cast<std::size_t>(index)];
            FPath.push_back(index);
            Leaf(static_cast<const TLeafRuleSearchNode&>(child), true);
            FPath.pop_back();
        }
    }

    void Leaf(const TLeafRuleSearchNode& aLeaf, bool aUserAgent) {
        const TCSSRule& rule = *aLeaf.Rule;
        if (!rule.HoldsFor(FMedia))
            return;
        if (aUserAgent) {
            bool isUA = false;
            // Only entries that were in the list when the selection began are checked, hence
            // FOwnCount. A user-agent rule the element already brought along is thus not selected
            // a second time.
            for (std::size_t i = 0; i < FOwnCount; ++i)
                if (FSelected[i].CheckUARule(aLeaf.FRuleIndex, isUA))
                    return;
        }
        // Greatest specificity per kind: normal, before, after.
        int32_t best[3] = {-1, -1, -1};
        for (const auto& set : rule.SelectorSetList) {
            // The ancestor filter can only rule a set out, and it is asked first to save the full
            // Match. Without a filter each set goes straight to Match.
            if ((FAbove != nullptr && !set->MayMatchBelow(*FAbove)) || !set->Match(FElement, FLoose))
                continue;
            const int kind = set->FIsBefore ? 1 : set->FIsAfter ? 2 : 0;
            // The start value of -1 means no match, so a matching set of score 0 still counts. If
            // two normal sets of one rule match with scores 1 and 10, the rule is selected once,
            // with 10.
            best[kind] = std::max(best[kind], set->FScore);
        }
        // One leaf can add up to three entries with the same path, one for each kind, told apart
        // by their before and after marks.
        for (int kind = 0; kind < 3; ++kind) {
            if (best[kind] < 0)
                continue;
            TSelectedRule& selected = FSelected.emplace_back();
            selected.RulePath = FPath;
            // The user-agent offset is added only here, because the test for no match above needs
            // the plain score.
            selected.Score = aUserAgent ? best[kind] + CSSScore::UserAgent : best[kind];
            if (kind == 1) {
                selected.SetIsBefore(true);
                HasBefore = true;
            } else if (kind == 2) {
                selected.SetIsAfter(true);
                HasAfter = true;
            }
        }
    }

    const TNode& FElement;
    const TRuleSearchManager& FManager;
    bool FLoose;
    int32_t FMedia;
    std::vector<TSelectedRule>& FSelected;
    std::size_t FOwnCount;
    const TAncestorFilter* FAbove;
    std::vector<int32_t> FPath;
};

} // namespace

TRuleSearchManager::TRuleSearchManager(TStyleDocument& aDocument)
    : TParentRuleSearchNode(nullptr), FDocument(aDocument) {
    // -1 marks a type without a leaf. SearchUARule returns the entry as it stands, so the array
    // must be filled before any lookup.
    FUALeafByType.fill(-1);
    SetStatus(Ok);
    // This must be the first child: UserAgentSheet takes the front one and casts it without a
    // check, and WalkIndexed builds its paths on index 0.
    AddChild(std::make_unique<TUARuleSearchNode>(this));
}

const TURI* TRuleSearchManager::URI() const {
    return &FDocument.BaseURI();
}

TParentRuleSearchNode& TRuleSearchManager::UserAgentSheet() const {
    return static_cast<TParentRuleSearchNode&>(*Children().front());
}

TCSSRule* TRuleSearchManager::GetRule(const std::vector<int32_t>& aRulePath) const {
    if (aRulePath.empty())
        return nullptr;
    const TParentRuleSearchNode* node = this;
    // Every index but the last must lead to a parent, and the last to a rule. For {2, 0, 5} this
    // goes to child 2 of the manager, then to its child 0, and takes leaf 5 there. The rule
    // returned still belongs to its leaf.
    for (std::size_t i = 0; i + 1 < aRulePath.size(); ++i) {
        const TRuleSearchNode* child = ChildAt(*node, aRulePath[i]);
        if (child == nullptr || !child->IsParent())
            return nullptr;
        node = static_cast<const TParentRuleSearchNode*>(child);
    }
    const TRuleSearchNode* leaf = ChildAt(*node, aRulePath.back());
    return leaf != nullptr && leaf->IsRule() ? static_cast<const TLeafRuleSearchNode*>(leaf)->Rule.get()
                                             : nullptr;
}

TCSSRule* TRuleSearchManager::GetUARule(int32_t idx) const {
    const TRuleSearchNode* leaf = ChildAt(UserAgentSheet(), idx);
    return leaf != nullptr && leaf->IsRule() ? static_cast<const TLeafRuleSearchNode*>(leaf)->Rule.get()
                                             : nullptr;
}

int32_t TRuleSearchManager::SearchUARule(int32_t aRuleType) const {
    // For a type inside the array its answer is final, even when it is -1. The walk over the
    // leaves serves only types outside that range.
    if (aRuleType > 0 && aRuleType < static_cast<int32_t>(FUALeafByType.size()))
        return FUALeafByType[static_cast<std::size_t>(aRuleType)];
    for (const auto& child : UserAgentSheet().Children())
        if (child->IsUALeaf() && static_cast<const TUALeafRuleSearchNode&>(*child).FRuleType == aRuleType)
            return child->FRuleIndex;
    return -1;
}

int32_t TRuleSearchManager::SearchCustomUARule(const TCSSRule& NewRule) const {
    // The earliest equal leaf, as a walk over the sheet would find.
    int32_t found = -1;
    const auto& children = UserAgentSheet().Children();
    const auto candidates = FUALeavesBySelectors.equal_range(SelectorText(NewRule));
    for (auto it = candidates.first; it != candidates.second; ++it) {
        const TRuleSearchNode& child = *children[static_cast<std::size_t>(*it)];
        if ((found < 0 || *it < found) && child.IsUALeaf() &&
            SameRule(*static_cast<const TUALeafRuleSearchNode&>(child).Rule, NewRule))
            found = *it;
    }
    return found;
}

int32_t TRuleSearchManager::AddUARule(std::unique_ptr<TCSSRule> NewRule, int32_t aRuleType) {
    // The text is taken now because NewRule is moved into the leaf before the text is needed as a
    // key.
    const QString selectors = SelectorText(*NewRule);
    // The count before the leaf is added is the position it will get. The lists and the caller all
    // refer to the leaf by this number.
    const int32_t index = UserAgentSheet().Children().size();
    std::vector<std::vector<int32_t>*> lists;
    for (const auto& set : NewRule->SelectorSetList) {
        const int32_t tag = SubjectTag(*set);
        std::vector<int32_t>* list = &FUALeavesByTag[static_cast<std::size_t>(tag)];
        // A set with a known tag and a single equality test goes into the list for that value
        // instead of the tag's list. The leaf of input[type=checkbox] is then offered only to
        // input elements with that value, not to every input.
        if (const TCSSAttributeSelector* test = tag != 0 ? ValueTest(*set) : nullptr) {
            auto& kinds = FUALeavesByValue[static_cast<std::size_t>(tag)];
            auto kind = std::find_if(kinds.begin(), kinds.end(), [test](const TValueLeaves& aKind) {
                return aKind.Number == test->FAttribTagNumber &&
                       (test->FAttribTagNumber != 0 || aKind.Name == test->FAttribName);
            });
            if (kind == kinds.end())
                kind =
                    kinds.insert(kinds.end(), TValueLeaves {test->FAttribTagNumber, test->FAttribName, {}});
            list = &kind->Leaves[test->FAttribValue];
        }
        if (std::find(lists.begin(), lists.end(), list) == lists.end())
            lists.push_back(list);
    }
    if (NewRule->SelectorSetList.empty())
        lists.push_back(&FUALeavesByTag[0]);
    auto leaf = std::make_unique<TUALeafRuleSearchNode>(static_cast<int32_t>(MediaCode::Initial), aRuleType);
    leaf->AssignRule(std::move(NewRule));
    UserAgentSheet().AddChild(std::move(leaf));
    for (std::vector<int32_t>* list : lists)
        list->push_back(index);
    FUALeavesBySelectors.insert(selectors, index);
    // The first leaf of a type keeps the entry, which agrees with the walk in SearchUARule, where
    // the first one found wins too.
    if (aRuleType > 0 && aRuleType < static_cast<int32_t>(FUALeafByType.size()) &&
        FUALeafByType[static_cast<std::size_t>(aRuleType)] < 0)
        FUALeafByType[static_cast<std::size_t>(aRuleType)] = index;
    return index;
}

std::vector<int32_t> TRuleSearchManager::UALeavesFor(const TNode& aElement, int32_t aTag) const {
    std::vector<int32_t> leaves = FUALeavesByTag[0];
    // SubjectTag files rules for tags outside 1 to 100 in list 0, so an element with such a tag
    // misses nothing by getting that list alone.
    if (aTag < 1 || aTag > 100)
        return leaves;
    const auto add = [&leaves](const std::vector<int32_t>& aMore) {
        if (aMore.empty())
            return;
        std::vector<int32_t> merged;
        merged.reserve(leaves.size() + aMore.size());
        // std::merge needs both lists in ascending order, which holds because AddUARule hands out
        // growing indexes. A leaf found under several keys is kept once: {1, 4} and {4, 7} give
        // {1, 4, 7}. The result keeps the order of the sheet.
        std::merge(leaves.begin(), leaves.end(), aMore.begin(), aMore.end(), std::back_inserter(merged));
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        leaves = std::move(merged);
    };
    add(FUALeavesByTag[static_cast<std::size_t>(aTag)]);
    for (const TValueLeaves& kind : FUALeavesByValue[static_cast<std::size_t>(aTag)]) {
        // The value as the attribute test reads it.
        QString value;
        // An element without the attribute skips the whole kind. By number, one call both tests
        // for the attribute and reads it; by name, only its presence is tested here and the value
        // is read next.
        if (kind.Number != 0 ? !aElement.getAttributeByTagNumber(kind.Number, QString(), value)
                             : !aElement.AttributeExists(kind.Name))
            continue;
        if (kind.Number == 0)
            aElement.getAttribute(kind.Name, QString(), value);
        const auto found = kind.Leaves.constFind(value);
        if (found != kind.Leaves.cend())
            add(*found);
    }
    return leaves;
}

void TRuleSearchManager::GetSelectedRules(const TNode& aElement, std::vector<TSelectedRule>& aSelected,
                                          bool& HasBefore, bool& HasAfter,
                                          const TAncestorFilter* aAbove) const {
    TSelection selection(aElement, *this, aSelected, aAbove);
    const TElement* element = AsElement(aElement);
    // The index works on an element's tag, names and attributes, so any other node takes the full
    // walk. So does an element while the user-agent sheet is not Ok.
    if (element != nullptr && UserAgentSheet().Status() == Ok)
        selection.WalkIndexed(*element);
    else
        selection.Walk(*this, false);
    // The flags tell only of rules found in this call, not of before or after entries aSelected
    // already held.
    HasBefore = selection.HasBefore;
    HasAfter = selection.HasAfter;
}

uint64_t TRuleSearchManager::AuthorSignature() const {
    // What rule selection sees of the tree: its sheets, their states and their sizes.
    uint64_t signature = 1469598103934665603ULL;
    const auto mix = [&signature](uint64_t aValue) { signature = (signature ^ aValue) * 1099511628211ULL; };
    // The stack is a member so that its storage is reused, as the signature is worked out for
    // every element looked up. This const method therefore writes to shared state and must not run
    // twice at once on one manager.
    std::vector<const TParentRuleSearchNode*>& stack = FSignatureStack;
    stack.assign(1, this);
    while (!stack.empty()) {
        const TParentRuleSearchNode* node = stack.back();
        stack.pop_back();
        // The user-agent sheet grows as elements add their default rules, and the index holds none
        // of them: a page of many lists or aligned cells rebuilt it dozens of times.
        if (node->IsUserAgent())
            continue;
        mix(reinterpret_cast<uintptr_t>(node));
        mix(static_cast<uint64_t>(node->Status()));
        mix(node->Children().size());
        // A sheet that is not Ok counts with its state but not with the sheets below it, since
        // rule selection does not enter it either. When it becomes Ok, the changed status alone
        // alters the signature.
        if (node->Status() != Ok)
            continue;
        for (const TParentRuleSearchNode* sheet : node->ChildSheets())
            stack.push_back(sheet);
    }
    return signature;
}

void TRuleSearchManager::IndexAuthorRules() const {
    const uint64_t signature = AuthorSignature();
    if (signature == FAuthor.Signature)
        return;
    // Everything is dropped and built anew, because positions count leaves over the whole tree and
    // a change in one sheet shifts those after it.
    FAuthor = TAuthorIndex();
    FAuthor.Signature = signature;
    std::vector<int32_t> path;
    // Depth first in tree order, as the walk over the tree visits the leaves.
    const std::function<void(const TParentRuleSearchNode&)> walk = [&](const TParentRuleSearchNode& aNode) {
        for (const auto& child : aNode.Children()) {
            path.push_back(child->FRuleIndex);
            if (child->IsRule()) {
                const auto& leaf = static_cast<const TLeafRuleSearchNode&>(*child);
                // Positions grow in tree order, so each list they are appended to is sorted, as
                // the merge in AuthorLeavesFor requires.
                const auto position = static_cast<int32_t>(FAuthor.Leaves.size());
                FAuthor.Leaves.push_back({path, &leaf});
                // The lists by name are found by their keys once all are known: a key added to
                // the hash may move the lists already found in it.
                std::vector<QString> names;
                std::vector<std::size_t> tags;
                // Each set is filed under one key its subject cannot match without: the id, else
                // the first class, else an attribute value, else the tag, else list 0. So
                // li.Menu#Top goes under "#top", li.Menu under ".menu" and a plain li under its
                // tag. One key is enough, as Leaf tests the whole set later.
                for (const auto& set : leaf.Rule->SelectorSetList) {
                    QString name;
                    std::size_t tag = 0;
                    if (!set->SelectorList.empty()) {
                        const TCSSSelector& subject = *set->SelectorList.back();
                        if (subject.FHasIDInfo && !subject.FIDName.isEmpty())
                            name = u'#' + subject.FIDName.toLower();
                        else if (subject.FHasClassInfo && !subject.FClass.isEmpty())
                            name = u'.' + subject.FClass.section(u' ', 0, 0).toLower();
                        else if (const QString key = AttributeKey(subject); !key.isEmpty()) {
                            name = key;
                            // Cuts the name out of the key: in "@type=text" the equals sign is at
                            // 5, so four characters from position 1 give "type".
                            FAuthor.AttributeNames.insert(key.mid(1, key.indexOf(u'=') - 1));
                        } else if (subject.FHasTagInfo && subject.FTagNumber >= 1 &&
                                   subject.FTagNumber <= 100)
                            tag = static_cast<std::size_t>(subject.FTagNumber);
                    }
                    // A set with a name key is not filed by tag as well. Names and tags are
                    // gathered without repeats, so a rule with two sets under one key appears once
                    // in that list.
                    if (!name.isEmpty()) {
                        if (std::find(names.begin(), names.end(), name) == names.end())
                            names.push_back(name);
                    } else if (std::find(tags.begin(), tags.end(), tag) == tags.end()) {
                        tags.push_back(tag);
                    }
                }
                for (const QString& name : names)
                    FAuthor.ByName[name].push_back(position);
                for (const std::size_t tag : tags)
                    FAuthor.ByTag[tag].push_back(position);
            } else if (child->IsParent() && !child->IsUserAgent() &&
                       static_cast<const TParentRuleSearchNode&>(*child).Status() == Ok) {
                // The user-agent sheet stays out because it has lists of its own. Its child index
                // still counts, so author paths stay valid for GetRule.
                walk(static_cast<const TParentRuleSearchNode&>(*child));
            }
            path.pop_back();
        }
    };
    walk(*this);
}

std::vector<int32_t> TRuleSearchManager::AuthorLeavesFor(const TElement& aElement) const {
    // The signature is compared on every call, so a sheet added or loaded since the last element
    // is taken in before the lists are read.
    IndexAuthorRules();
    // List 0 holds leaves with a set that gave no key, and these are candidates for every element.
    // The merges below keep tree order, so rules are selected in the order the full walk would
    // give.
    std::vector<int32_t> leaves = FAuthor.ByTag[0];
    const auto add = [&leaves](const std::vector<int32_t>& aMore) {
        if (aMore.empty())
            return;
        std::vector<int32_t> merged;
        merged.reserve(leaves.size() + aMore.size());
        std::merge(leaves.begin(), leaves.end(), aMore.begin(), aMore.end(), std::back_inserter(merged));
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        leaves = std::move(merged);
    };
    // One key buffer for every name of the element, lower-cased in place.
    QString key;
    const auto addName = [&](QChar aKind, QStringView aName, QStringView aValue = {}) {
        key.resize(0);
        key.append(aKind);
        key.append(aName);
        // The key must have the form AttributeKey builds. An empty value still gets its equals
        // sign, as in "@title=", and so finds rules that test for an empty value.
        if (aKind == u'@') {
            key.append(u'=');
            key.append(aValue);
        }
        key = std::move(key).toLower();
        const auto found = FAuthor.ByName.constFind(key);
        if (found != FAuthor.ByName.cend())
            add(*found);
    };
    const int32_t tag = aElement.TagNumber();
    if (tag >= 1 && tag <= 100)
        add(FAuthor.ByTag[static_cast<std::size_t>(tag)]);
    if (const TNamedNodeMap* attributes = aElement.attributes())
        for (const TNode* attr = attributes->firstNode(); attr != nullptr; attr = attr->nextSibling()) {
            // Only names some rule tests: most attributes would make a key in vain.
            const QString name = attr->nodeName().toLower();
            // AttributeNames holds lower-case names, so the attribute's name is lowered before the
            // lookup.
            if (FAuthor.AttributeNames.contains(name))
                addName(u'@', name, attr->nodeValue());
        }
    if (!aElement.CssId().isEmpty())
        addName(u'#', aElement.CssId());
    // The class names as the element's class list splits them: at every control or space.
    const QString& classes = aElement.ClassText();
    qsizetype start = 0;
    // The loop runs one step past the text so that its end closes the last name. In "a  b" the
    // name a is added at 1, the second space at 2 closes nothing, and b is added at 4.
    for (qsizetype i = 0; i <= classes.size(); ++i) {
        if (i < classes.size() && classes[i].unicode() > u' ')
            continue;
        if (i > start)
            addName(u'.', QStringView(classes).sliced(start, i - start));
        start = i + 1;
    }
    return leaves;
}

// The score goes into the rule's own properties, which all elements selecting the rule share. It
// holds only until the next call for the same rule, so callers merge straight afterwards.
void TRuleSearchManager::ScoreRule(const TSelectedRule& aSelected) const {
    TCSSRule* rule = GetRule(aSelected.RulePath);
    if (rule == nullptr)
        return;
    if (aSelected.GetIsUARule())
        rule->Properties.SetUAScore(aSelected.Score);
    else
        rule->Properties.SetScore(aSelected.Score);
}

void TRuleSearchManager::MergeKind(const std::vector<TSelectedRule>& aSelected, bool aBefore,
                                   TSpecifiedStyleData& aResult) const {
    // The rules are merged in the order of aSelected. Entries of the other kind are skipped, and
    // so are paths that no longer lead to a rule.
    for (const TSelectedRule& selected : aSelected) {
        if (aBefore ? !selected.IsBefore() : !selected.IsAfter())
            continue;
        TCSSRule* rule = GetRule(selected.RulePath);
        if (rule == nullptr)
            continue;
        if (!selected.GetIsUARule())
            rule->Properties.SetScore(selected.Score);
        aResult.MergeProperties(rule->Properties);
    }
}

void TRuleSearchManager::MergeBeforeRules(const std::vector<TSelectedRule>& aSelected,
                                          TSpecifiedStyleData& aResult) const {
    MergeKind(aSelected, true, aResult);
}

void TRuleSearchManager::MergeAfterRules(const std::vector<TSelectedRule>& aSelected,
                                         TSpecifiedStyleData& aResult) const {
    MergeKind(aSelected, false, aResult);
}

void TRuleSearchManager::StyleArrived(uint32_t aResourceID, const TStyleSheetAnswer& aAnswer) {
    if (aResourceID == 0 || !FDocument.ContinueParsing)
        return;
    // The nodes are collected first and answered later, so the walk is over before ReadAnswer can
    // change the tree. Several nodes may wait for the same resource, and each gets the answer.
    std::vector<TParentRuleSearchNode*> waiting;
    std::vector<TParentRuleSearchNode*> stack {this};
    while (!stack.empty()) {
        TParentRuleSearchNode* node = stack.back();
        stack.pop_back();
        if (node->ResourceID() == aResourceID)
            waiting.push_back(node);
        for (const auto& child : node->Children())
            if (child->IsParent())
                stack.push_back(static_cast<TParentRuleSearchNode*>(child.get()));
    }
    for (TParentRuleSearchNode* node : waiting)
        node->ReadAnswer(FDocument, aAnswer, false);
    // Reading the answer may have put off imports of its own, so the pending sheets are loaded
    // last.
    LoadPendingStyles();
}

void TRuleSearchManager::LoadPendingStyles() {
    // A sheet answered at once may put off further imports: take them until none are left.
    for (auto pending = FDocument.CopyURIStyles(); !pending.empty(); pending = FDocument.CopyURIStyles())
        for (auto& [address, node] : pending) {
            // Tested before each sheet, since loading one may end the parsing; the rest of the
            // batch is then left alone.
            if (!FDocument.ContinueParsing)
                return;
            node->LoadPendingStyle(FDocument, address);
        }
}
