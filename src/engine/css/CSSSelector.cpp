#include "engine/css/CSSSelector.h"

#include "core/tables/GlobalLookupLists.h"
#include "core/tables/HtmlTagList.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/NodeExtCast.h"
#include "engine/parser/Element.h"

using namespace SelectorFlag;

namespace {

int32_t TagOfName(const QString& aLowerName) {
    const THtmlTagList* tags = HtmlTagList();
    return tags != nullptr ? tags->GetTagByName(aLowerName) : TCSSSelector::UnknownTag;
}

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

// Every node of the element type is a TElement: one virtual call tells it, where a dynamic_cast
// would compare class names along the class chain for every compound tried on every node.
const TElement* AsElement(const TNode& aNode) {
    return aNode.nodeType() == NodeType::Element ? static_cast<const TElement*>(&aNode) : nullptr;
}

} // namespace

void TCSSSelector::ParseSelector(const QString& aSelector, bool aDocModeLoose) {
    QString s = aSelector;
    QString classes;
    while (!s.isEmpty()) {
        int32_t d = CSSLastCharPos3(u'.', u':', u'#', s);
        const int32_t e = CSSLastCharPos(u']', s);
        const int32_t b = e >= 1 ? CSSLastCharPos(u'[', s) : 0;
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
                FPseudoClassName = UnescapeCSSHex(tail.toLower());
                Status |= PseudoFlag(FPseudoClassName);
                if (d > 1 && Has(SEL_AFTER | SEL_BEFORE | SEL_FIRSTLINE | SEL_FIRSTLETTER) &&
                    s[d - 2] == u':')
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
                FAttribSelectorList.insert(FAttribSelectorList.begin(), std::move(test));
            }
        } else {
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
        lines.replace(u' ', u'\r');
        ClassList->AddStrings(lines);
    }
}

void TCSSSelector::AddAttributeSelector(const QString& aName, const QString& aValue, int32_t aRelation) {
    Status |= SEL_ATTRIB;
    auto test = std::make_unique<TCSSAttributeSelector>();
    test->Assign(aName, aValue, aRelation);
    FAttribSelectorList.push_back(std::move(test));
}

void TCSSSelector::SetTag(int32_t aTagNumber) {
    FTagNumber = aTagNumber;
    FHasTagInfo = true;
}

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

bool TCSSSelector::CheckFirstChild(const TNode& TempNode) {
    const TNode* parent = TempNode.parentNode();
    return parent != nullptr && EdgeElement(*parent, true) == &TempNode;
}

bool TCSSSelector::CheckLastChild(const TNode& TempNode) {
    const TNode* parent = TempNode.parentNode();
    return parent != nullptr && EdgeElement(*parent, false) == &TempNode;
}

bool TCSSSelector::CheckPseudo(const TNode& aNode) const {
    const TNodeExt* ext = AsNodeExt(&aNode);
    const bool isLink = ext != nullptr && ext->HasStatus(NodeStatus::INTERNAL_ANYLINK);
    if (Has(SEL_UNKNOWNPSEUDO) || (Has(SEL_BEFORE) && Has(SEL_AFTER)) || (Has(SEL_ANYLINK) && !isLink))
        return false;
    if (Has(SEL_FIRSTCHILD) && !CheckFirstChild(aNode))
        return false;
    if (Has(SEL_LASTCHILD) && !CheckLastChild(aNode))
        return false;
    if (Has(SEL_AFTER | SEL_BEFORE | SEL_FIRSTCHILD | SEL_LASTCHILD | SEL_ANYLINK))
        return true;
    return Has(SEL_LINK) && isLink && !Has(SEL_VISITED | SEL_HOVER | SEL_ACTIVE | SEL_FOCUS);
}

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
        if (element == nullptr || element->CssId().isEmpty())
            return false;
        if (element->CssId().compare(FIDName, aDocModeLoose ? Qt::CaseInsensitive : Qt::CaseSensitive) != 0)
            return false;
    }
    if (FHasClassInfo) {
        if (element == nullptr)
            return false;
        const TMyHashedStringList* classes = ElementClassList(*element, aDocModeLoose);
        if (classes == nullptr || ClassList == nullptr || !classes->IsSuperSetOf(*ClassList))
            return false;
    }
    if (Has(SEL_ATTRIB) && !CheckNodeAttrib(aNode))
        return false;
    return !Has(SEL_PSEUDO) || CheckPseudo(aNode);
}

bool TCSSSelector::SameAs(const TCSSSelector& SrcSelector) const {
    if (Status != SrcSelector.Status || FIDName != SrcSelector.FIDName ||
        FPseudoClassName != SrcSelector.FPseudoClassName || FClass != SrcSelector.FClass ||
        FTagNumber != SrcSelector.FTagNumber || FTagName != SrcSelector.FTagName)
        return false;
    if (!Has(SEL_ATTRIB))
        return true;
    if (FAttribSelectorList.size() != SrcSelector.FAttribSelectorList.size())
        return false;
    for (std::size_t i = FAttribSelectorList.size(); i-- > 0;)
        if (!FAttribSelectorList[i]->SameAs(*SrcSelector.FAttribSelectorList[i]))
            return false;
    return true;
}

QString TCSSSelector::AsString() const {
    QString text;
    if (Has(SEL_CHILD))
        text += QStringLiteral("> ");
    if (Has(SEL_ADJACENT))
        text += QStringLiteral("+ ");
    if (FHasTagInfo) {
        const THtmlTagList* tags = HtmlTagList();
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
    return text;
}
