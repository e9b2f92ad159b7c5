#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "engine/parser/ParseResource.h"

class TTextResourceElement;

// A page's text while it streams in, as the parser reads it: what has arrived so far, decoded by the
// rules of the whole text, with the code page they chose. A META asking for another code page
// leaves its choice here, for the whole text to be decoded again by it once it is in.
class TArrivingText final : public TParseResource {
public:
    explicit TArrivingText(const TTextResourceElement& aElement) : FElement(aElement) {}

    // Reads what has arrived; false when nothing has.
    [[nodiscard]] bool Read();
    [[nodiscard]] const QString& Text() const { return FText; }
    // The code page a META asked for, once one did.
    [[nodiscard]] std::optional<int32_t> AskedCodePage() const { return FAskedCodePage; }

    [[nodiscard]] int32_t CodePage() const override { return FCodePage; }
    [[nodiscard]] int32_t CharSet() const override { return FCharSet; }
    void SetCodePage(int32_t aCodePage) override { FAskedCodePage = aCodePage; }
    [[nodiscard]] bool XHTMLMIMEType() const override { return FXHTML; }

private:
    const TTextResourceElement& FElement;
    QString FText;
    int32_t FCodePage = NoCharSet;
    int32_t FCharSet = NoCharSet;
    bool FXHTML = false;
    std::optional<int32_t> FAskedCodePage;
};
