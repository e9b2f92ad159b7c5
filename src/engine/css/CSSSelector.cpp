/*
 * Parses one compound selector, such as "a.b:hover", into tag, id, classes, pseudo flags,
 * attribute tests and negations, and tests nodes against them. Parse first lets TakeNegations cut
 * out the ":not()" parts, whose compounds become selectors of their own through a nested Parse,
 * and then takes the rest apart from its end to its start. Status and the FHas flags record which
 * parts exist, and Matches tests only those. Parse adds to these fields without resetting them, so
 * it expects a fresh object. Parsing and matching have to use the same loose mode, since class
 * names are folded while parsing.
 */
#include "engine/css/CSSSelector.h"

#include <algorithm>

#include <QStringList>

#include "core/tables/GlobalLookupLists.h"
#include "core/tables/HtmlTagList.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/parser/Element.h"

using namespace SelectorFlag;
using namespace Qt::StringLiterals;

namespace {

// Without a tag list, every name counts as unknown, and Matches then compares the names
// themselves.
int32_t TagOfName(const QString& aLowerName) {
    const THtmlTagList* tags = HtmlTagList();
    return tags != nullptr ? tags->GetTagByName(aLowerName) : TCSSSelector::UnknownTag;
}

// Expects a lower-case name, as the comparison is exact. An argument is still part of the name:
// "lang(en)" is caught by its beginning, while "nth-child(2)" becomes SEL_UNKNOWNPSEUDO, with
// which CheckPseudo refuses every node.
uint32_t PseudoFlag(const QString& aName) {
    struct TPseudo {
        QStringView Name;
        uint32_t Flag;
    };
    static constexpr TPseudo pseudos[] = {
        {u"after", SEL_AFTER},
        {u"before", SEL_BEFORE},
        {u"first-child", SEL_FIRSTCHILD},
        {u"link", SEL_LINK},
        {u"hover", SEL_HOVER},
        {u"active", SEL_ACTIVE},
        {u"focus", SEL_FOCUS},
        {u"visited", SEL_VISITED},
        {u"last-child", SEL_LASTCHILD},
        {u"first-line", SEL_FIRSTLINE},
        {u"first-letter", SEL_FIRSTLETTER},
    };
    for (const TPseudo& pseudo : pseudos)
        if (aName == pseudo.Name)
            return pseudo.Flag;
    return aName.startsWith(u"lang") ? SEL_LANG : SEL_UNKNOWNPSEUDO;
}

// Whether browsers accept the pseudo-class (aElement false) or pseudo-element (true) aName, lower
// case with any argument after "(". The engine matches only some of them; a known one it cannot
// match makes its compound match nothing, an unknown one makes the whole rule invalid.
bool KnownPseudo(QStringView aName, bool aElement) {
    // "nth-child(2)" is cut to "nth-child". Without a "(" the index is -1, and left() then keeps
    // the whole name.
    const QStringView name = aName.left(aName.indexOf(u'('));
    static constexpr QStringView classes[] = {u"active",
                                              u"any-link",
                                              u"autofill",
                                              u"checked",
                                              u"closed",
                                              u"corner-present",
                                              u"decrement",
                                              u"default",
                                              u"defined",
                                              u"dir",
                                              u"disabled",
                                              u"double-button",
                                              u"empty",
                                              u"enabled",
                                              u"end",
                                              u"first",
                                              u"first-child",
                                              u"first-of-type",
                                              u"focus",
                                              u"focus-visible",
                                              u"focus-within",
                                              u"fullscreen",
                                              u"future",
                                              u"has",
                                              u"horizontal",
                                              u"host",
                                              u"host-context",
                                              u"hover",
                                              u"in-range",
                                              u"increment",
                                              u"indeterminate",
                                              u"invalid",
                                              u"is",
                                              u"lang",
                                              u"last-child",
                                              u"last-of-type",
                                              u"left",
                                              u"link",
                                              u"modal",
                                              u"no-button",
                                              u"not",
                                              u"nth-child",
                                              u"nth-last-child",
                                              u"nth-last-of-type",
                                              u"nth-of-type",
                                              u"only-child",
                                              u"only-of-type",
                                              u"open",
                                              u"optional",
                                              u"out-of-range",
                                              u"past",
                                              u"paused",
                                              u"picture-in-picture",
                                              u"placeholder-shown",
                                              u"playing",
                                              u"popover-open",
                                              u"read-only",
                                              u"read-write",
                                              u"required",
                                              u"right",
                                              u"root",
                                              u"scope",
                                              u"single-button",
                                              u"start",
                                              u"state",
                                              u"target",
                                              u"user-invalid",
                                              u"user-valid",
                                              u"valid",
                                              u"vertical",
                                              u"visited",
                                              u"where",
                                              u"window-inactive",
                                              u"-webkit-any",
                                              u"-webkit-any-link",
                                              u"-webkit-autofill",
                                              u"-webkit-drag",
                                              u"-webkit-full-screen",
                                              u"-webkit-full-screen-ancestor",
                                              u"-webkit-full-screen-document"};
    // The four of CSS 2 are pseudo-classes in form too; any "-webkit-" pseudo-element is accepted.
    static constexpr QStringView elements[] = {
        u"after",        u"backdrop",    u"before",        u"cue",       u"file-selector-button",
        u"first-letter", u"first-line",  u"grammar-error", u"highlight", u"marker",
        u"part",         u"placeholder", u"selection",     u"slotted",   u"spelling-error",
        u"target-text"};
    if (aElement && name.startsWith(u"-webkit-"))
        return true;
    const auto known = [name](const auto& aNames) {
        return std::find(std::begin(aNames), std::end(aNames), name) != std::end(aNames);
    };
    // The class names count only after a single colon, so "::hover" is not known.
    return known(elements) || (!aElement && known(classes));
}

// Every node of the element type is a TElement: one virtual call tells it, where a dynamic_cast
// would compare class names along the class chain for every compound tried on every node.
const TElement* AsElement(const TNode& aNode) {
    return aNode.nodeType() == NodeType::Element ? static_cast<const TElement*>(&aNode) : nullptr;
}

// Steps over the escape, string or bracketed attribute test that starts at aText[i]; answers the
// index of its last character, or i for any other character.
qsizetype SkipQuoted(QStringView aText, qsizetype i) {
    // Reads aText[i] at once, so i has to be a valid index.
    const QChar c = aText[i];
    if (c == u'\\')
        return i + CSSEscapeLength(aText, i) - 1;
    if (c != u'"' && c != u'\'' && c != u'[')
        return i;
    const QChar end = c == u'[' ? QChar(u']') : c;
    for (qsizetype k = i + 1; k < aText.size(); ++k) {
        if (aText[k] == u'\\')
            k += CSSEscapeLength(aText, k) - 1;
        else if (aText[k] == end)
            return k;
        else if (c == u'[' && (aText[k] == u'"' || aText[k] == u'\''))
            k = SkipQuoted(aText, k);
    }
    // An unclosed string or bracket reaches to the end of the text; the last index lets the
    // callers' loops finish normally.
    return aText.size() - 1;
}

// The index just past the ")" that closes the "(" at aOpen; -1 when none does.
qsizetype ClosingParenthesis(QStringView aText, qsizetype aOpen) {
    // aOpen has to be the index of the "(", which raises the depth to 1; nested pairs go up and
    // down above that. A parenthesis in a string or attribute test is jumped over, so the ")" in
    // :not([a=")"]) closes nothing.
    int32_t depth = 0;
    for (qsizetype i = aOpen; i < aText.size(); ++i) {
        i = SkipQuoted(aText, i);
        if (aText[i] == u'(')
            ++depth;
        else if (aText[i] == u')' && --depth == 0)
            return i + 1;
    }
    return -1;
}

// The compounds of a ":not()" argument, split at its commas; empty where one is empty or holds a
// combinator, which the argument may not.
std::vector<QString> NegatedCompounds(QStringView aArgument) {
    std::vector<QString> compounds;
    qsizetype from = 0;
    int32_t depth = 0;
    // Runs one step past the last character, so the end of the text closes the last compound as a
    // comma would. For "a, .b" the comma at 1 yields "a", and the end at 5 yields " .b", trimmed
    // to ".b".
    for (qsizetype i = 0; i <= aArgument.size(); ++i) {
        if (i < aArgument.size()) {
            const qsizetype end = SkipQuoted(aArgument, i);
            // Takes the character that starts the skipped piece, not the one that ends it, so an
            // escaped comma is seen as its backslash and does not split the list.
            const QChar c = aArgument[i];
            i = end;
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            if (depth > 0 || c != u',')
                continue;
        }
        const QString compound = aArgument.sliced(from, i - from).trimmed().toString();
        // Refuses an empty argument as well as a stray comma: "a," leaves an empty compound after
        // the comma.
        if (compound.isEmpty())
            return {};
        // The compound is trimmed, so a blank found here outside parentheses is a descendant
        // combinator, as in ".a .b". Within parentheses blanks and signs are allowed, as in
        // ":nth-child(2n + 1)", and attribute tests such as [a~=b] are jumped over.
        for (qsizetype k = 0, nested = 0; k < compound.size(); ++k) {
            k = SkipQuoted(compound, k);
            const QChar c = compound[k];
            nested += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (nested == 0 && (c.unicode() <= u' ' || c == u'>' || c == u'+' || c == u'~'))
                return {};
        }
        compounds.push_back(compound);
        from = i + 1;
    }
    return compounds;
}

} // namespace

void TCSSSelector::ParseSelector(const QString& aSelector, bool aDocModeLoose) {
    Parse(aSelector, aDocModeLoose, 0);
}

// Cuts the ":not()" parts out of aSelector and adds one list of compounds to FNegations for each.
// This has to come before the rest of the parsing, whose backward search would otherwise find the
// ".", "#" and "[" of the arguments. Answers false for an argument that cannot be used; aSelector
// and FNegations may then be half done, and Parse discards both.
bool TCSSSelector::TakeNegations(QString& aSelector, bool aDocModeLoose, int32_t aDepth) {
    static constexpr QStringView Not = u"not(";
    for (qsizetype i = 0; i < aSelector.size(); ++i) {
        i = SkipQuoted(aSelector, i);
        if (aSelector[i] != u':' ||
            QStringView(aSelector).sliced(i + 1).left(Not.size()).compare(Not, Qt::CaseInsensitive) != 0)
            continue;
        // Index of the "(". In "a:not(.b):hover" i is 1, open is 5 and close is 9, just past the
        // ")"; the argument is the 9 - 5 - 2 = 2 characters from 6, ".b".
        const qsizetype open = i + Not.size();
        const qsizetype close = ClosingParenthesis(aSelector, open);
        // Parse and TakeNegations call each other for nested negations; the depth limit bounds
        // that recursion, however deeply the style sheet nests them.
        if (close < 0 || aDepth >= MaxNegationDepth)
            return false;
        const std::vector<QString> compounds =
            NegatedCompounds(QStringView(aSelector).sliced(open + 1, close - open - 2));
        if (compounds.empty())
            return false;
        std::vector<std::unique_ptr<TCSSSelector>> negation;
        for (const QString& text : compounds) {
            auto compound = std::make_unique<TCSSSelector>();
            compound->Parse(text, aDocModeLoose, aDepth + 1);
            // A pseudo-element or a pseudo-class this engine does not know makes the list invalid.
            if (compound->Has(SEL_UNKNOWNPSEUDO | SEL_BEFORE | SEL_AFTER | SEL_FIRSTLINE | SEL_FIRSTLETTER)) {
                // An unknown name makes the outer selector invalid too: ":not(:foo)" hands
                // SEL_INVALID up. ":not(:checked)" is known but cannot be matched, so it only
                // makes the outer compound match nothing.
                Status |= compound->Status & SEL_INVALID;
                return false;
            }
            // Standard weight inside: a lone pseudo-class does not weigh as a type here.
            if (!compound->FHasTagInfo)
                compound->FTagNumber = 0;
            negation.push_back(std::move(compound));
        }
        FNegations.push_back(std::move(negation));
        aSelector.remove(i, close - i);
        // After the removal, i stands on the character that followed the ")". The step back
        // cancels the loop's increment, so in ":not(a):not(b)" the second negation is not missed.
        --i;
    }
    return true;
}

// aDepth is the number of ":not()" around this text, 0 for a selector of the style sheet.
void TCSSSelector::Parse(const QString& aSelector, bool aDocModeLoose, int32_t aDepth) {
    QString s = aSelector;
    if (!TakeNegations(s, aDocModeLoose, aDepth)) {
        // A bad negation spoils the whole compound: the lists gathered so far go, nothing else is
        // parsed, and the two flags make CheckPseudo fail for every node. Dropping only the
        // negation would let the rule match too much.
        FNegations.clear();
        Status |= SEL_PSEUDO | SEL_UNKNOWNPSEUDO;
        s.clear();
    }
    QString classes;
    while (!s.isEmpty()) {
        // Positions count from 1, with 0 for none: in "a.b" d is 2, s[d - 1] is the "." and
        // s.mid(d) is "b".
        int32_t d = CSSLastCharPos3(u'.', u':', u'#', s);
        const int32_t e = CSSLastCharPos(u']', s);
        const int32_t b = e >= 1 ? CSSLastCharPos(u'[', s) : 0;
        // A mark behind the last "]" lies outside any attribute test and is taken first. In
        // "a[b].c" e is 4 and d is 5, so "c" is read as a class; the next round sees "a[b]", where
        // d is 0, and takes the brackets. A "." within brackets stands before e and is left to the
        // attribute parser.
        if (e < d) {
            const QChar kind = s[d - 1];
            const QString tail = s.mid(d);
            if (kind == u'#') {
                if (FIDName.isEmpty()) {
                    FIDName = UnescapeCSSHex(tail);
                    FHasIDInfo = true;
                }
            } else if (kind == u'.') {
                QString name = tail.trimmed();
                if (aDocModeLoose)
                    name = name.toLower();
                name = UnescapeCSSHex(name);
                if (FHasClassInfo) {
                    if (!name.isEmpty())
                        classes = name + QLatin1Char(' ') + classes;
                } else {
                    classes = name;
                    FHasClassInfo = true;
                }
            } else {
                Status |= SEL_PSEUDO;
                // With several pseudo-classes the name of the first in the text remains, as it is
                // read last, while Status gathers the flags of all: "a:link:hover" keeps "link"
                // and sets both SEL_LINK and SEL_HOVER.
                FPseudoClassName = UnescapeCSSHex(tail.toLower());
                Status |= PseudoFlag(FPseudoClassName);
                const bool element = d > 1 && s[d - 2] == u':';
                if (!KnownPseudo(FPseudoClassName, element))
                    Status |= SEL_INVALID;
                // Takes the first colon of "::" away too. In "p::before" d is 3 and becomes 2, so
                // the text is cut to "p"; otherwise "p:" would remain and its empty name would be
                // read as an unknown pseudo-class.
                if (element)
                    --d;
            }
            s.truncate(d - 1);
        } else if (b > 0 && b < e) {
            const QString inner = s.mid(b, e - b - 1);
            s.truncate(b - 1);
            if (!inner.isEmpty()) {
                Status |= SEL_ATTRIB;
                auto test = std::make_unique<TCSSAttributeSelector>();
                test->ParseAttribute(inner);
                // Put in front for the same reason as the classes: the list ends up in the order
                // of the text, which AsString prints and SameAs compares.
                FAttribSelectorList.insert(FAttribSelectorList.begin(), std::move(test));
            }
        } else {
            // No mark and no brackets are left, so the rest is the type name. A known tag is kept
            // by its number alone; an unknown name stays in FTagName, because the number
            // UnknownTag does not tell such names apart.
            FTagName = UnescapeCSSHex(s).toLower();
            FTagNumber = TagOfName(FTagName);
            if (FTagNumber != UnknownTag)
                FTagName.clear();
            FHasTagInfo = true;
            s.clear();
        }
    }
    if (Has(SEL_PSEUDO) && !FHasTagInfo && !FHasIDInfo && !FHasClassInfo)
        FTagNumber = 1; // weighs as a type in the specificity, ignored by matching
    if (FHasClassInfo) {
        FClass = classes;
        ClassList = std::make_unique<TMyHashedStringList>();
        QString lines = classes;
        // AddStrings gets one class name per line, so the blanks between the names become line
        // ends.
        lines.replace(u' ', u'\r');
        ClassList->AddStrings(lines);
    }
}

void TCSSSelector::AddAttributeSelector(const QString& aName, const QString& aValue, int32_t aRelation) {
    // Matches looks at the attribute tests only when this bit is set, so the bit and the list have
    // to change together.
    Status |= SEL_ATTRIB;
    auto test = std::make_unique<TCSSAttributeSelector>();
    test->Assign(aName, aValue, aRelation);
    FAttribSelectorList.push_back(std::move(test));
}

void TCSSSelector::SetTag(int32_t aTagNumber) {
    FTagNumber = aTagNumber;
    // Without this flag Matches and AsString ignore the number. FTagName stays as it was.
    FHasTagInfo = true;
}

// All tests have to pass; an empty list passes.
bool TCSSSelector::CheckNodeAttrib(const TNode& TempNode) const {
    for (auto it = FAttribSelectorList.rbegin(); it != FAttribSelectorList.rend(); ++it)
        if (!(*it)->CheckAttrib(TempNode))
            return false;
    return true;
}

namespace {

// The first (last) child element, generated before and after nodes left out.
const TNode* EdgeElement(const TNode& aParent, bool aFirst) {
    for (const TNode* child = aFirst ? aParent.firstChild() : aParent.lastChild(); child != nullptr;
         child = aFirst ? child->nextSibling() : child->previousSibling())
        if (child->nodeType() == NodeType::Element && !child->Is_AUTO_TAG())
            return child;
    return nullptr;
}

} // namespace

// A node without a parent is no first child. Text before the element does not count, as
// EdgeElement passes over it, and a generated node is never the answer.
bool TCSSSelector::CheckFirstChild(const TNode& TempNode) {
    const TNode* parent = TempNode.parentNode();
    return parent != nullptr && EdgeElement(*parent, true) == &TempNode;
}

bool TCSSSelector::CheckLastChild(const TNode& TempNode) {
    const TNode* parent = TempNode.parentNode();
    return parent != nullptr && EdgeElement(*parent, false) == &TempNode;
}

// Goes from refusals to acceptance: first the combinations that cannot match, then the position
// among the siblings, then the link state. Nodes without a TNodeExt count as no link.
bool TCSSSelector::CheckPseudo(const TNode& aNode) const {
    const TNodeExt* ext = AsNodeExt(&aNode);
    const bool isLink = ext != nullptr && ext->HasStatus(NodeStatus::INTERNAL_ANYLINK);
    if (Has(SEL_UNKNOWNPSEUDO) || (Has(SEL_BEFORE) && Has(SEL_AFTER)) || (Has(SEL_ANYLINK) && !isLink))
        return false;
    if (Has(SEL_FIRSTCHILD) && !CheckFirstChild(aNode))
        return false;
    if (Has(SEL_LASTCHILD) && !CheckLastChild(aNode))
        return false;
    // SEL_BEFORE and SEL_AFTER add no condition on the node itself, and the other three have been
    // tested by now.
    if (Has(SEL_AFTER | SEL_BEFORE | SEL_FIRSTCHILD | SEL_LASTCHILD | SEL_ANYLINK))
        return true;
    // What is left passes only as a plain ":link" on a link. Flags without a test above, such as
    // SEL_LANG or SEL_FIRSTLINE, give false when they stand alone.
    return Has(SEL_LINK) && isLink && !Has(SEL_VISITED | SEL_HOVER | SEL_ACTIVE | SEL_FOCUS);
}

// Tests the parts in turn and leaves at the first failure. A node that is no element fails as soon
// as a tag, id, class or negation is asked for; a compound without any part matches every node.
bool TCSSSelector::Matches(const TNode& aNode, bool aDocModeLoose) const {
    const TElement* element = AsElement(aNode);
    if (FHasTagInfo) {
        if (element == nullptr)
            return false;
        if (FTagNumber != UniversalTag) {
            if (FTagNumber != element->TagNumber())
                return false;
            // Names the tag list does not know share one number: the name decides.
            if (FTagNumber == UnknownTag &&
                element->StoredNodeName().compare(FTagName, Qt::CaseInsensitive) != 0)
                return false;
        }
    }
    if (FHasIDInfo) {
        // An element without an id is refused before the comparison, so an empty FIDName, as from
        // a bare "#", cannot equal a missing id.
        if (element == nullptr || element->CssId().isEmpty())
            return false;
        if (element->CssId().compare(FIDName, aDocModeLoose ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0)
            return false;
    }
    if (FHasClassInfo) {
        if (element == nullptr)
            return false;
        const TMyHashedStringList* classes = ElementClassList(*element, aDocModeLoose);
        // The element may have more classes, in any order: ".b.c" matches an element with the
        // classes "c x b".
        if (classes == nullptr || ClassList == nullptr || !classes->IsSuperSetOf(*ClassList))
            return false;
    }
    if (Has(SEL_ATTRIB) && !CheckNodeAttrib(aNode))
        return false;
    if (Has(SEL_PSEUDO) && !CheckPseudo(aNode))
        return false;
    if (FNegations.empty())
        return true;
    // Keeps ":not(.a)" from matching text nodes: the inner compound fails on them, which would
    // otherwise count as a passed negation.
    if (element == nullptr)
        return false;
    // One matching compound refuses the node, whichever list it is in, so ":not(.a, .b)" and
    // ":not(.a):not(.b)" match the same elements.
    for (const auto& negation : FNegations)
        for (const auto& compound : negation)
            if (compound->Matches(aNode, aDocModeLoose))
                return false;
    return true;
}

// Compares the parsed parts by position, not by meaning: ".a.b" and ".b.a" match the same elements
// but differ here, as FClass is compared as text. Negations and attribute tests have to stand in
// the same order too.
bool TCSSSelector::SameAs(const TCSSSelector& SrcSelector) const {
    if (Status != SrcSelector.Status || FIDName != SrcSelector.FIDName ||
        FPseudoClassName != SrcSelector.FPseudoClassName || FClass != SrcSelector.FClass ||
        FTagNumber != SrcSelector.FTagNumber || FTagName != SrcSelector.FTagName ||
        FNegations.size() != SrcSelector.FNegations.size())
        return false;
    for (std::size_t i = 0; i < FNegations.size(); ++i) {
        const auto& mine = FNegations[i];
        const auto& theirs = SrcSelector.FNegations[i];
        if (mine.size() != theirs.size())
            return false;
        for (std::size_t k = 0; k < mine.size(); ++k)
            if (!mine[k]->SameAs(*theirs[k]))
                return false;
    }
    if (!Has(SEL_ATTRIB))
        return true;
    if (FAttribSelectorList.size() != SrcSelector.FAttribSelectorList.size())
        return false;
    // The index is tested before it is lowered, so the unsigned counter runs from the last test
    // down to 0 and stops there.
    for (std::size_t i = FAttribSelectorList.size(); i-- > 0;)
        if (!FAttribSelectorList[i]->SameAs(*SrcSelector.FAttribSelectorList[i]))
            return false;
    return true;
}

// Writes the parts in a fixed order, whatever the order of the source: "p:hover.x" comes back as
// "p.x:hover".
QString TCSSSelector::AsString() const {
    QString text;
    if (Has(SEL_CHILD))
        text += QStringLiteral("> ");
    if (Has(SEL_ADJACENT))
        text += QStringLiteral("+ ");
    if (FHasTagInfo) {
        const THtmlTagList* tags = HtmlTagList();
        // FTagName is filled only for a name the tag list does not know; a known tag gets its name
        // back from its number.
        text += !FTagName.isEmpty() ? FTagName : tags != nullptr ? tags->GetNameByTag(FTagNumber) : QString();
    }
    if (FHasIDInfo)
        text += QLatin1Char('#') + FIDName;
    if (FHasClassInfo)
        text += QLatin1Char('.') + QString(FClass).replace(u' ', u'.');
    if (Has(SEL_PSEUDO)) {
        struct TName {
            uint32_t Flag;
            QStringView Text;
        };
        // The text comes from the flags, not from FPseudoClassName, so some detail is lost:
        // "::before" is printed as ":before", ":lang(en)" as ":lang", and a pseudo-class that has
        // only SEL_UNKNOWNPSEUDO is left out.
        static constexpr TName names[] = {
            {SEL_AFTER, u":after"},
            {SEL_BEFORE, u":before"},
            {SEL_FIRSTCHILD, u":first-child"},
            {SEL_LINK, u":link"},
            {SEL_HOVER, u":hover"},
            {SEL_ACTIVE, u":active"},
            {SEL_FOCUS, u":focus"},
            {SEL_VISITED, u":visited"},
            {SEL_LASTCHILD, u":last-child"},
            {SEL_FIRSTLINE, u":first-line"},
            {SEL_FIRSTLETTER, u":first-letter"},
            {SEL_LANG, u":lang"},
            {SEL_ANYLINK, u":-internal-AnyLink"},
        };
        for (const TName& name : names)
            if (Has(name.Flag))
                text += name.Text;
    }
    if (Has(SEL_ATTRIB))
        for (const auto& test : FAttribSelectorList)
            text += test->AsString();
    for (const auto& negation : FNegations) {
        QStringList compounds;
        for (const auto& compound : negation)
            compounds << compound->AsString();
        text += u":not("_s + compounds.join(u", "_s) + u')';
    }
    return text;
}
