/*
 * Takes over the text decoded so far with its code page settings; a failed read leaves the earlier
 * values untouched.
 */
#include "engine/document/ArrivingText.h"

#include "resources/TextResourceElement.h"

bool TArrivingText::Read() {
    TTextResourceElement::TArrived arrived;
    if (!FElement.ArrivedText(arrived))
        return false;
    FText = std::move(arrived.Text);
    FCodePage = arrived.CodePage;
    FCharSet = arrived.CharSet;
    FXHTML = arrived.XHTML;
    return true;
}
