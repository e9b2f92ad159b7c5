// libFuzzer target for the ".vcf" reader and the card model: a file's bytes read into cards; each
// card's preferred values, e-mail addresses and every property's typed readings read; each card
// written out and read again, which must give the same text (a card loses nothing of what its file
// said); and each card turned into vCard 4.0 and written, whose folded lines must stay short and
// read back to a card that writes the same 4.0 text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "storage/contacts/VCard.h"
#include "storage/contacts/VCardParser.h"

namespace {

void ReadTypedValues(const TVCard& aCard) {
    for (int32_t i = 0; i < aCard.PropertyCount(); ++i) {
        const TVCardProperty& property = aCard.GetPropertyItem(i);
        static_cast<void>(property.TypeParam());
        static_cast<void>(property.PreferredParam());
        static_cast<void>(property.TZOffsetParam());
        static_cast<void>(property.UnEscapedValue());
        static_cast<void>(property.DateTimeValue());
        static_cast<void>(property.Components());
        static_cast<void>(property.Gender());
        static_cast<void>(property.DecodedURIPath());
        for (const TVCardParameter& parameter : property.Parameters) {
            static_cast<void>(parameter.PIDArray());
            static_cast<void>(parameter.ContentType());
            static_cast<void>(parameter.Offset());
        }
    }
}

QStringList Version4Lines(const TVCard& aCard) {
    QStringList lines;
    static_cast<void>(aCard.SaveToStrings(lines));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TVCardParser parser;
    if (!parser.LoadFromBytes(
            QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize))))
        return 0;
    for (const auto& card : parser.Cards()) {
        static_cast<void>(card->PreferredFullName());
        static_cast<void>(card->PreferredTelephone());
        static_cast<void>(card->PreferredPhotoURI());
        QString address;
        int32_t preference = 0;
        for (int32_t i = 0; i < card->EmailCount(); ++i)
            if (!card->GetEmailInfo(i, address, preference))
                std::abort();
        static_cast<void>(card->PhotoURIs());
        ReadTypedValues(*card);
        const QString text = card->AsString();
        TVCardParser again;
        if (!again.LoadFromString(text) || again.Cards().size() != 1 ||
            again.Cards().front()->AsString() != text)
            std::abort();

        TVCard converted;
        card->CopyToVCard(converted);
        if (!converted.CheckIntegrity())
            std::abort();
        ReadTypedValues(converted);
        const QStringList lines = Version4Lines(converted);
        for (const QString& line : lines)
            if (line.size() > TVCard::FoldLength + 1)
                std::abort();
        TVCard reread;
        if (!reread.LoadFromString(lines.join(QStringLiteral("\r\n"))) || !reread.CheckIntegrity() ||
            Version4Lines(reread) != lines)
            std::abort();
    }
    return 0;
}
