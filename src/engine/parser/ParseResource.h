#pragma once

#include <cstdint>

// What the parser needs of the downloaded text it parses: its code page and declared character set
// (a META may switch the code page of a text whose character set nobody declared) and whether it
// was served as XHTML.
class TParseResource {
public:
    static constexpr int32_t NoCharSet = 0xFFFF;

    virtual ~TParseResource() = default;
    [[nodiscard]] virtual int32_t CodePage() const = 0;
    // The character set the server declared, or NoCharSet.
    [[nodiscard]] virtual int32_t CharSet() const = 0;
    virtual void SetCodePage(int32_t aCodePage) = 0;
    [[nodiscard]] virtual bool XHTMLMIMEType() const = 0;
};
