/*
 * Remembers the outcome of the last parse and hands it to the next element when the texts and both
 * lookup tables are the same, otherwise parses through the element's own setters.
 */
#include "storage/LastRowType.h"

#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceElement.h"

void TLastRowType::Apply(TResourceElement& aElement, QStringView aTypeText, QStringView aCharSetText) {
    const TMimeTypeList* mimeTypes = MimeTypeList();
    const TCharSetList* charSets = CharSetList();
    if (FKept && aTypeText == FTypeText && aCharSetText == FCharSetText && mimeTypes == FMimeTypes &&
        charSets == FCharSets) {
        aElement.SetParsedType(FType, FCharSet, FCharSetValue);
        return;
    }
    const QString typeText = aTypeText.toString();
    const QString charSetText = aCharSetText.toString();
    // The type first: a charset parameter in it must not win over the stored charset.
    aElement.SetContentType(typeText);
    aElement.SetCharSet(charSetText);
    // An empty type text makes SetContentType leave the element's type as it was, so that outcome
    // would not hold for another element.
    FKept = !typeText.isEmpty() && !aElement.CharSet().isEmpty();
    if (!FKept)
        return;
    FTypeText = typeText;
    FCharSetText = charSetText;
    FMimeTypes = mimeTypes;
    FCharSets = charSets;
    FType = aElement.ContentTypeObj();
    FCharSet = aElement.CharSet();
    FCharSetValue = aElement.CharSetValue();
}
