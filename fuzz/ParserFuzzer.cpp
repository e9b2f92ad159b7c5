// libFuzzer target for the engine's HTML tokenizer, tree builder and DTD subset reader.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "core/tables/GlobalLookupLists.h"
#include "engine/dom/EngineLookupLists.h"
#include "engine/elements/ElementClasses.h"
#include "engine/parser/DocumentProcessor.h"
#include "engine/parser/ParseResource.h"

namespace {

// A text without a declared character set, so that a META may switch its code page.
class TUndeclaredText final : public TParseResource {
public:
    [[nodiscard]] int32_t CodePage() const override { return FCodePage; }
    [[nodiscard]] int32_t CharSet() const override { return NoCharSet; }
    void SetCodePage(int32_t aCodePage) override { FCodePage = aCodePage; }
    [[nodiscard]] bool XHTMLMIMEType() const override { return false; }

private:
    int32_t FCodePage = 1252;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // The bytes as UTF-16 code units when the first byte is odd (lone surrogates included), else as
    // UTF-8, so that both the decoder's output and arbitrary code units reach the parser.
    QString text;
    if (aSize > 0 && (aData[0] & 1) != 0)
        text = QString(reinterpret_cast<const QChar*>(aData + 1), qsizetype((aSize - 1) / 2));
    else
        text = QString::fromUtf8(reinterpret_cast<const char*>(aData), qsizetype(aSize));
    TUndeclaredText resource;
    TDocumentProcessor document(ElementClasses());
    document.SetResource(&resource);
    if (!document.ParseString(text)) {
        document.Reset();
        (void)document.ParseString(text);
    }
    return 0;
}
