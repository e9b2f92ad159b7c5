// libFuzzer target for the engine's CSS declaration reader: a style attribute's text read into
// declarations and printed back for the inspector.
#include <cstddef>
#include <cstdint>

#include <QString>
#include <QStringList>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "engine/css/CSSOwnerDocument.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/CSSTextHelpers.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/EngineLookupLists.h"

namespace {

const TCSSOwnerDocument& Document(bool aLoose) {
    static const auto make = [](bool aLoose) {
        TDocumentFontNames::TGenericFonts generic;
        generic.Serif = QStringLiteral("Serif Face");
        generic.SansSerif = QStringLiteral("Sans Face");
        generic.Monospace = QStringLiteral("Mono Face");
        return TCSSOwnerDocument(
            aLoose, TSystemColorSnapshot([](int32_t aIndex) { return uint32_t(aIndex) * 0x010101u; }),
            TDocumentFontNames(
                {QStringLiteral("Serif Face"), QStringLiteral("Sans Face"), QStringLiteral("Mono Face")},
                QStringLiteral("Serif Face"), generic));
    };
    static const TCSSOwnerDocument strict = make(false);
    static const TCSSOwnerDocument loose = make(true);
    return aLoose ? loose : strict;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterEngineLookupLists();
    CreateGlobalLookupLists(QString());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // The first byte picks the mode (bit 1) and the reading of the rest: UTF-16 code units (bit 0,
    // lone surrogates included) or UTF-8.
    if (aSize == 0)
        return 0;
    const bool loose = (aData[0] & 2) != 0;
    QString text;
    if ((aData[0] & 1) != 0)
        text = QString(reinterpret_cast<const QChar*>(aData + 1), qsizetype((aSize - 1) / 2));
    else
        text = QString::fromUtf8(reinterpret_cast<const char*>(aData + 1), qsizetype(aSize - 1));
    static const TURI base = [] {
        TURI uri;
        uri.SetURI(QStringLiteral("http://example.org/dir/page.html"));
        return uri;
    }();
    TCSSStylePropertiesManager list;
    list.ReadProperties(StripCSSComments(text), &base, CSSScore::StyleAttribute, Document(loose));
    // A second block on the same list overwrites and extends what the first one left.
    list.ReadProperties(text, &base, 0, Document(!loose));
    QStringList names;
    QStringList values;
    list.GetAllPropertiesAsText(names, values, Document(loose).Fonts());
    if (names.size() != values.size() || names.size() != qsizetype(list.PropList.size()))
        __builtin_trap();
    for (size_t i = 1; i < list.PropList.size(); ++i)
        if (list.PropList[i - 1]->PropertyNumber() >= list.PropList[i]->PropertyNumber())
            __builtin_trap(); // the list must stay sorted with one declaration per property
    return 0;
}
