/*
 * Decides whether a rule applies to a document's media and prints the rule's selectors and media
 * as text.
 */
#include "engine/css/CSSRule.h"

#include "engine/css/MediaCondition.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValuePrinters.h"

bool TCSSRule::HoldsFor(int32_t aDocumentMedia) const {
    // Media types are bit sets, so one common bit is enough. A rule whose type is exactly
    // MediaCode::Initial passes first, even for an empty media set, and its media condition is not
    // asked.
    return FMediaType == static_cast<int32_t>(MediaCode::Initial) ||
           ((FMediaType & aDocumentMedia) != 0 && (FMediaCondition == nullptr || FMediaCondition->Holds()));
}

QString TCSSRule::AsString() const {
    QString text;
    for (const auto& set : SelectorSetList) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += set->AsString();
    }
    const QString media = FMediaCondition != nullptr ? FMediaCondition->Text()
                                                     : MediaTypesToStr(static_cast<uint32_t>(FMediaType));
    if (!media.isEmpty())
        text += QStringLiteral(" (") + media + QLatin1Char(')');
    return text;
}
