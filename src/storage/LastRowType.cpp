#include "storage/LastRowType.h"

#include "core/tables/GlobalLookupLists.h"
#include "resources/ResourceElement.h"

void TLastRowType::Apply(TResourceElement& aElement, const QString& aTypeText, const QString& aCharSetText) {
    const TMimeTypeList* mimeTypes = MimeTypeList();
    const TCharSetList* charSets = CharSetList();
    if (FKept && aTypeText == FTypeText && aCharSetText == FCharSetText && mimeTypes == FMimeTypes &&
        charSets == FCharSets) {
        aElement.SetParsedType(FType, FCharSet, FCharSetValue);
        return;
    }
    // The type first: a charset parameter in it must not win over the stored charset.
    aElement.SetContentType(aTypeText);
    aElement.SetCharSet(aCharSetText);
    FKept = !aTypeText.isEmpty() && !aElement.CharSet().isEmpty();
    if (!FKept)
        return;
    FTypeText = aTypeText;
    FCharSetText = aCharSetText;
    FMimeTypes = mimeTypes;
    FCharSets = charSets;
    FType = aElement.ContentTypeObj();
    FCharSet = aElement.CharSet();
    FCharSetValue = aElement.CharSetValue();
}
