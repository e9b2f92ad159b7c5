/*
 * Hands text-like symbols to the writer as text runs go.
 */
#include "compose/rtf/RTFTextControlSymbol.h"

#include "compose/rtf/RTFHTMLWriter.h"

void TRTFTextControlSymbol::ConvertToHTML(TRTFHTMLWriter& aWriter) const {
    aWriter.AppendText(*this);
}
