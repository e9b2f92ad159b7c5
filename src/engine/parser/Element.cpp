#include "engine/parser/Element.h"

#include "core/FastStringList.h"
#include "core/tables/CharSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/parser/CharacterReferences.h"

#include <QList>

QString TElement::GetAttrib_CLASS() const {
    return DecodeCharacterReferences(ClassText());
}

void TElement::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TNodeExt::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    NamesSL.Add(QStringLiteral("CSS_ID"));
    PropertiesSL.Add(GetAttrib_ID());
    NamesSL.Add(QStringLiteral("CSS_Class"));
    PropertiesSL.Add(GetAttrib_CLASS());
}

TWalkStep TElement::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    if (IsIgnored())
        return TWalkStep::Skip;
    if (!aAnchor.isEmpty() && GetAttrib_ID() == aAnchor) {
        aResult = this;
        return TWalkStep::Finish;
    }
    return HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}

TAttr* TElement::setAttributeNode(std::unique_ptr<TAttr> aAttr) {
    return CreateAttributes()->setNamedItem(std::move(aAttr));
}

std::unique_ptr<TAttr> CreateAttributeOfNumber(TNode* aOwnerDocument, int32_t aNumber, const QString& aName) {
    switch (aNumber) {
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
    const qsizetype semicolon = aContent.indexOf(u';');
    if (semicolon < 0)
        return {};
    const QList<QStringView> params = QStringView(aContent).mid(semicolon + 1).split(u';');
    for (const QStringView param : params) {
        const qsizetype equals = param.indexOf(u'=');
        if (equals < 0 || param.left(equals).trimmed().compare(u"charset", Qt::CaseInsensitive) != 0)
            continue;
        QString value = param.mid(equals + 1).trimmed().toString().toLower();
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
        const int32_t codePage = charSets->GetCodePageByName(fromContent);
        if (codePage != TCharSetList::Unknown)
            return codePage;
    }
    QString charset;
    aMeta.getAttribute(QStringLiteral("charset"), QString(), charset);
    charset = charset.trimmed().toLower();
    if (charset.isEmpty())
        return NoCodePage;
    return charSets->GetCodePageByName(charset);
}
