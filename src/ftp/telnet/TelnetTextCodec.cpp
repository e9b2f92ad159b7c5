#include "ftp/telnet/TelnetTextCodec.h"

namespace {

// The length of the UTF-8 sequence starting with aLead; 0 when aLead cannot start one.
int SequenceLength(uint8_t aLead) {
    if (aLead < 0x80)
        return 1;
    if (aLead >= 0xC2 && aLead <= 0xDF)
        return 2;
    if (aLead >= 0xE0 && aLead <= 0xEF)
        return 3;
    if (aLead >= 0xF0 && aLead <= 0xF4)
        return 4;
    return 0;
}

// Whether aBytes from aStart holds the complete and valid sequence of aLength bytes, as far as it
// goes: -1 invalid, 0 valid so far but cut short, 1 complete.
int CheckSequence(const QByteArray& aBytes, qsizetype aStart, int aLength) {
    for (int i = 1; i < aLength; ++i) {
        if (aStart + i >= aBytes.size())
            return 0;
        const auto byte = static_cast<uint8_t>(aBytes.at(aStart + i));
        if ((byte & 0xC0) != 0x80)
            return -1;
        if (i == 1) {
            const auto lead = static_cast<uint8_t>(aBytes.at(aStart));
            // Overlong forms, surrogates and code points beyond U+10FFFF.
            if ((lead == 0xE0 && byte < 0xA0) || (lead == 0xED && byte > 0x9F) ||
                (lead == 0xF0 && byte < 0x90) || (lead == 0xF4 && byte > 0x8F))
                return -1;
        }
    }
    return 1;
}

} // namespace

QString TTelnetTextCodec::Decode(const QByteArray& aBytes) {
    if (FCharset == TCharset::Latin1)
        return QString::fromLatin1(aBytes);
    const QByteArray bytes = FPending + aBytes;
    FPending.clear();
    qsizetype i = 0;
    while (i < bytes.size()) {
        const int length = SequenceLength(static_cast<uint8_t>(bytes.at(i)));
        const int check = length == 0 ? -1 : CheckSequence(bytes, i, length);
        if (check < 0) {
            FCharset = TCharset::Latin1;
            return QString::fromUtf8(bytes.left(i)) + QString::fromLatin1(bytes.mid(i));
        }
        if (check == 0) {
            FPending = bytes.mid(i);
            return QString::fromUtf8(bytes.left(i));
        }
        i += length;
    }
    return QString::fromUtf8(bytes);
}

QByteArray TTelnetTextCodec::Encode(const QString& aText) const {
    if (FCharset == TCharset::Utf8)
        return aText.toUtf8();
    QByteArray bytes;
    bytes.reserve(aText.size());
    for (const QChar c : aText)
        bytes.append(c.unicode() < 0x100 ? static_cast<char>(c.unicode()) : '?');
    return bytes;
}
