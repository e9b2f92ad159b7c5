#include "engine/css/StyleDocument.h"

TStyleDocument::TStyleDocument(TCSSOwnerDocument aOwner, const QString& aBaseURI)
    : FOwner(std::move(aOwner)) {
    FBaseURI.SetURI(aBaseURI);
}

bool TStyleDocument::TakeSheet() {
    if (FSheets >= MaxSheets)
        return false;
    ++FSheets;
    return true;
}

bool TStyleDocument::TakeRule() {
    if (FRules >= MaxRules)
        return false;
    ++FRules;
    return true;
}
