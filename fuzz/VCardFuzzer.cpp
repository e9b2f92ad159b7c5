// libFuzzer target for the ".vcf" reader: a file's bytes read into cards, each card's full name,
// addresses and photo addresses read, and each card written out and read again, which must give
// the same text (a card loses nothing of what its file said).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "storage/contacts/VCard.h"
#include "storage/contacts/VCardParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    TVCardParser parser;
    if (!parser.LoadFromBytes(
            QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize))))
        return 0;
    for (const auto& card : parser.Cards()) {
        static_cast<void>(card->PreferredFullName());
        QString address;
        int32_t preference = 0;
        for (int32_t i = 0; i < card->EmailCount(); ++i)
            if (!card->GetEmailInfo(i, address, preference))
                std::abort();
        static_cast<void>(card->PhotoURIs());
        const QString text = card->AsString();
        TVCardParser again;
        if (!again.LoadFromString(text) || again.Cards().size() != 1 ||
            again.Cards().front()->AsString() != text)
            std::abort();
    }
    return 0;
}
