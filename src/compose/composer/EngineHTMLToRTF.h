#pragma once

#include "compose/editor/HTMLToRTF.h"

// The HTML engine's reading of a message's HTML for the editor: a parser-only document without a
// hub, so nothing in the mail is fetched or run, exported as RTF with the installed fonts.
class TEngineHTMLToRTF final : public THTMLToRTF {
public:
    [[nodiscard]] QString AsRTF(const QString& aHTML, bool aIsSignature) const override;
};
