#include "engine/css/CSSAttributeSelector.h"

#include <QStringView>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/dom/HtmlAttribList.h"
#include "engine/dom/Node.h"

namespace {

constexpr int32_t AnyTag = 101;

int32_t AttributeNumber(const QString& aName) {
    const THtmlAttribList* list = HtmlAttribList();
    return list != nullptr ? list->GetTagByName(AnyTag, AsciiLower(aName)) : 0;
}

// Whether aWord is one of the white-space separated words of aValue.
bool HasWord(QStringView aValue, QStringView aWord) {
    if (aWord.isEmpty())
        return false;
    qsizetype i = 0;
    while (i < aValue.size()) {
        while (i < aValue.size() && aValue[i].unicode() <= u' ')
            ++i;
        qsizetype end = i;
        while (end < aValue.size() && aValue[end].unicode() > u' ')
            ++end;
        if (end > i && aValue.sliced(i, end - i) == aWord)
            return true;
        i = end;
    }
    return false;
}

} // namespace

void TCSSAttributeSelector::ParseAttribute(const QString& AttribString) {
    int32_t relation = 0;
    qsizetype opIndex = -1;
    qsizetype i = 0;
    while (i < AttribString.size() && relation == 0) {
        const QChar c = AttribString[i];
        if (c == u'\\') {
            i += 2;
            continue;
        }
        const bool eqNext = i + 1 < AttribString.size() && AttribString[i + 1] == u'=';
        if (eqNext && (c == u'~' || c == u'|' || c == u'^' || c == u'$' || c == u'*')) {
            relation = c == u'~'   ? Includes
                       : c == u'|' ? DashMatch
                       : c == u'^' ? Prefix
                       : c == u'$' ? Suffix
                                   : Substring;
            opIndex = i;
        } else if (c == u'=') {
            relation = Equals;
            opIndex = i;
        }
        ++i;
    }
    if (relation == 0) {
        FAttribName = UnescapeCSSHex(AttribString.trimmed());
        FAttribValue.clear();
        FAttribRelation = Exists;
    } else {
        const qsizetype valueStart = opIndex + (relation == Equals ? 1 : 2);
        FAttribName = UnescapeCSSHex(AttribString.left(opIndex).trimmed());
        QString value = AttribString.mid(valueStart).trimmed();
        // A closing " i" asks for the value to be compared ignoring ASCII case, " s" for the
        // default.
        if (value.size() > 2 && value[value.size() - 2].unicode() <= u' ') {
            const QChar flag = value.back();
            if (flag == u'i' || flag == u'I' || flag == u's' || flag == u'S') {
                FIgnoreCase = flag == u'i' || flag == u'I';
                value = value.chopped(2).trimmed();
            }
        }
        FAttribValue = UnescapeCSSHex(RemoveQuotes(value));
        if (FIgnoreCase)
            FAttribValue = AsciiLower(FAttribValue);
        FAttribRelation = relation;
    }
    FAttribTagNumber = AttributeNumber(FAttribName);
}

void TCSSAttributeSelector::Assign(const QString& aName, const QString& aValue, int32_t aRelation) {
    FAttribName = aName;
    FAttribValue = aValue;
    FAttribRelation = aRelation;
    FAttribTagNumber = AttributeNumber(aName);
}

bool TCSSAttributeSelector::ReadValue(const TNode& aNode, QString& aValue) const {
    if (FAttribTagNumber != 0)
        return aNode.getAttributeByTagNumber(FAttribTagNumber, QString(), aValue);
    if (!aNode.AttributeExists(FAttribName))
        return false;
    aNode.getAttribute(FAttribName, QString(), aValue);
    return true;
}

bool TCSSAttributeSelector::CheckAttrib(const TNode& TempNode) const {
    if (FAttribRelation == Exists)
        return FAttribTagNumber != 0 ? TempNode.AttributeExistsByTagNumber(FAttribTagNumber)
                                     : TempNode.AttributeExists(FAttribName);
    if (FAttribRelation < Equals || FAttribRelation > Substring)
        return false;
    // An empty prefix, suffix or substring would be found in every value: such a test matches
    // nothing instead.
    if (FAttribValue.isEmpty() && FAttribRelation >= Prefix)
        return false;
    QString value;
    if (!ReadValue(TempNode, value))
        return false;
    if (FIgnoreCase)
        value = AsciiLower(value);
    switch (FAttribRelation) {
    case Equals:
        return value == FAttribValue;
    case Includes:
        return HasWord(value, FAttribValue);
    case DashMatch:
        return value == FAttribValue ||
               (value.startsWith(FAttribValue) && value.size() > FAttribValue.size() &&
                value[FAttribValue.size()] == u'-');
    case Prefix:
        return value.startsWith(FAttribValue, Qt::CaseInsensitive);
    case Suffix:
        return value.endsWith(FAttribValue, Qt::CaseInsensitive);
    default:
        return value.contains(FAttribValue);
    }
}

bool TCSSAttributeSelector::SameAs(const TCSSAttributeSelector& aSrc) const {
    return FAttribTagNumber == aSrc.FAttribTagNumber && FAttribValue == aSrc.FAttribValue &&
           FAttribRelation == aSrc.FAttribRelation && FIgnoreCase == aSrc.FIgnoreCase;
}

QString TCSSAttributeSelector::AsString() const {
    static const char16_t* const operators[] = {u"=", u"~=", u"|=", u"^=", u"$=", u"*="};
    if (FAttribRelation == 0 || FAttribRelation == Exists)
        return QLatin1Char('[') + FAttribName + QLatin1Char(']');
    if (FAttribRelation < Equals || FAttribRelation > Substring)
        return QString();
    QString quoted = FAttribValue;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('[') + FAttribName + QString::fromUtf16(operators[FAttribRelation - Equals]) +
           QLatin1Char('\'') + quoted + QLatin1Char('\'') +
           (FIgnoreCase ? QLatin1String(" i]") : QLatin1String("]"));
}
