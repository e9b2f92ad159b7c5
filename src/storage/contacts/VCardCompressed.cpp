// A card as one zlib stream, apart from the writer so the reader and writer build alone (the fuzz
// target).
#include <QBuffer>

#include "core/text/Compression.h"
#include "storage/contacts/VCard.h"

bool TVCard::SaveToCompressedStream(QIODevice* aDest) const {
    if (aDest == nullptr)
        return false;
    QByteArray bytes;
    QBuffer plain(&bytes);
    plain.open(QIODevice::ReadWrite);
    return SaveToStream(&plain) && ZlibCompressStream(&plain, aDest);
}

bool TVCard::LoadFromCompressedStream(QIODevice* aSource) {
    if (aSource == nullptr || !aSource->seek(0))
        return false;
    QByteArray bytes;
    QBuffer plain(&bytes);
    plain.open(QIODevice::ReadWrite);
    // The text a card compresses to is small; a stream that inflates past the card's own caps is none.
    return DecompressStream(aSource, &plain, DecompressZlib, MaxValueLength) && LoadFromBytes(bytes);
}
