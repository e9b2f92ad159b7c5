/*
 * Gives style readers the document's system fonts and colours; a font list set for the document
 * goes before the process's own.
 */
#include "engine/css/CSSOwnerDocument.h"

#include "engine/css/ColorParser.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/EngineLookupLists.h"

const TCSSSystemFontList* TCSSOwnerDocument::SystemFonts() const {
    return FSystemFonts != nullptr ? FSystemFonts : CSSSystemFontList();
}

int32_t TCSSOwnerDocument::StrToColor(const QString& aText) const {
    if (aText.isEmpty())
        return ColorCode::NoColor;
    return ::StrToColor(aText, FIsDocModeLoose, FSystemColors);
}
