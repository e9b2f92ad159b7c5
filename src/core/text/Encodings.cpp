#include "core/text/Encodings.h"

#include <cstring>

#include <QBuffer>
#include <QIODevice>

#include "platform/base/CodePage.h"

namespace {

// -1 for a character that is not a hexadecimal digit.
int HexDigitValue(QChar aChar) {
    const char16_t c = aChar.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// Accumulates value * 16 + digit over the whole text; the caller's width truncates it, which keeps
// exactly the last digits.
uint32_t HexAccumulate(QStringView aText) {
    uint32_t value = 0;
    for (const QChar c : aText) {
        value = value * 16 + static_cast<uint32_t>(HexDigitValue(c));
    }
    return value;
}

bool IsHexView(QStringView aText) {
    if (aText.isEmpty()) {
        return false;
    }
    for (const QChar c : aText) {
        if (HexDigitValue(c) < 0) {
            return false;
        }
    }
    return true;
}

// Zero-terminated bytes cannot carry text in these code pages: their characters hold zero bytes.
bool IsWideCodePage(uint32_t aCodePage) {
    return aCodePage == 1200 || aCodePage == 1201 || aCodePage == 12000 || aCodePage == 12001;
}

QByteArray LowBytes(QStringView aText) {
    QByteArray bytes(aText.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        bytes[i] = static_cast<char>(aText[i].unicode() & 0xFF);
    }
    return bytes;
}

// The length first, then a buffer of exactly that length; an empty text on any failure.
QString DecodeBytes(const char* aBytes, int32_t aCount, uint32_t aCodePage, uint32_t aFlags) {
    const int32_t needed = plat::MultiByteToWideChar(aCodePage, aFlags, aBytes, aCount, nullptr, 0);
    if (needed <= 0) {
        return QString();
    }
    QString text(needed, Qt::Uninitialized);
    const int32_t written = plat::MultiByteToWideChar(aCodePage, aFlags, aBytes, aCount,
                                                      reinterpret_cast<char16_t*>(text.data()), needed);
    if (written <= 0) {
        return QString();
    }
    text.truncate(written);
    return text;
}

QByteArray EncodeText(const QString& aText, uint32_t aCodePage, uint32_t aFlags) {
    if (aText.isEmpty()) {
        return QByteArray();
    }
    const auto count = static_cast<int32_t>(aText.size());
    const int32_t needed =
        plat::WideCharToMultiByte(aCodePage, aFlags, reinterpret_cast<const char16_t*>(aText.utf16()), count,
                                  nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return QByteArray();
    }
    QByteArray bytes(needed, Qt::Uninitialized);
    const int32_t written =
        plat::WideCharToMultiByte(aCodePage, aFlags, reinterpret_cast<const char16_t*>(aText.utf16()), count,
                                  bytes.data(), needed, nullptr, nullptr);
    if (written <= 0) {
        return QByteArray();
    }
    bytes.truncate(written);
    return bytes;
}

bool ReadWholeStream(QIODevice* aStream, QByteArray& aBytes) {
    if (!aStream->seek(0)) {
        return false;
    }
    aBytes = aStream->readAll();
    return aBytes.size() == aStream->size();
}

bool WriteFromStart(QIODevice* aStream, const QByteArray& aBytes) {
    const bool written = aStream->seek(0) && aStream->write(aBytes) == aBytes.size();
    return aStream->seek(0) && written;
}

} // namespace

bool StringToCodePageBytes(const QString& aText, uint32_t aCodePage, QString& aBytes, uint32_t aFlags) {
    QByteArray bytes;
    const bool converted = StringToCodePageByteArray(aText, aCodePage, bytes, aFlags);
    aBytes = QString::fromLatin1(bytes);
    return converted;
}

bool StringToCodePageByteArray(const QString& aText, uint32_t aCodePage, QByteArray& aBytes,
                               uint32_t aFlags) {
    aBytes = EncodeText(aText, aCodePage, aFlags);
    return !aBytes.isEmpty();
}

bool AnsiZToString(const char* aBytes, uint32_t aCodePage, QString& aText, uint32_t aFlags) {
    aText.clear();
    if (aBytes == nullptr || IsWideCodePage(aCodePage)) {
        return false;
    }
    aText = DecodeBytes(aBytes, -1, aCodePage, aFlags);
    return !aText.isEmpty();
}

bool AnsiBytesToString(const QString& aBytes, uint32_t aCodePage, QString& aText, uint32_t aFlags) {
    // The copy is zero-terminated whether or not the byte string holds a 0.
    const QByteArray bytes = LowBytes(aBytes);
    return AnsiZToString(bytes.constData(), aCodePage, aText, aFlags);
}

bool CodePageBytesToString(const QByteArray& aBuffer, int32_t aOffset, uint32_t aCodePage, uint32_t aFlags,
                           QString& aText) {
    aText.clear();
    if (aOffset < 0 || aOffset > aBuffer.size()) {
        return false;
    }
    // Never read past the buffer: its end counts as the terminator when it holds no 0 byte.
    const char* start = aBuffer.constData() + aOffset;
    const size_t available = static_cast<size_t>(aBuffer.size() - aOffset);
    const void* zero = std::memchr(start, 0, available);
    const size_t length =
        zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - start) : available;
    const QByteArray terminated(start, static_cast<qsizetype>(length));
    return AnsiZToString(terminated.constData(), aCodePage, aText, aFlags);
}

void BytesStringToCodePage(const QString& aText, uint32_t aCodePage, int32_t aOffset, QString& aResult) {
    aResult.clear();
    if (aText.isEmpty()) {
        return;
    }
    QString text;
    if (!CodePageBytesToString(LowBytes(aText), aOffset, aCodePage, 0, text)) {
        return;
    }
    if (text.endsWith(QChar(0))) {
        text.chop(1);
    }
    aResult = text;
}

bool StreamToByteString(QIODevice* aStream, QString& aText) {
    aText.clear();
    if (aStream == nullptr || aStream->size() == 0) {
        return false;
    }
    QByteArray bytes;
    const bool read = ReadWholeStream(aStream, bytes);
    aStream->seek(0);
    if (!read) {
        return false;
    }
    aText = QString::fromLatin1(bytes);
    return true;
}

bool StringBytesToStream(const QString& aText, QIODevice* aStream) {
    if (aStream == nullptr || aText.isEmpty()) {
        return false;
    }
    return WriteFromStart(aStream, LowBytes(aText));
}

bool TextToCodePageStream(const QString& aText, uint32_t aCodePage, QIODevice* aStream) {
    if (aStream == nullptr || aText.isEmpty()) {
        return false;
    }
    QByteArray bytes;
    if (!StringToCodePageByteArray(aText, aCodePage, bytes, 0)) {
        return false;
    }
    return WriteFromStart(aStream, bytes);
}

bool StreamToCodePageString(QIODevice* aStream, uint32_t aCodePage, QString& aText) {
    aText.clear();
    if (aStream == nullptr || aStream->size() == 0) {
        return false;
    }
    QByteArray bytes;
    if (!ReadWholeStream(aStream, bytes)) {
        return false;
    }
    aText = DecodeBytes(bytes.constData(), static_cast<int32_t>(bytes.size()), aCodePage, 0);
    return !aText.isEmpty();
}

bool StreamToBytes(QIODevice* aStream, QByteArray& aBytes) {
    aBytes.clear();
    if (aStream == nullptr) {
        return false;
    }
    const bool read = ReadWholeStream(aStream, aBytes);
    return aStream->seek(0) && read;
}

bool StreamWriteBytes(const QByteArray& aBytes, QIODevice* aStream) {
    if (aStream == nullptr || aBytes.isEmpty()) {
        return false;
    }
    return WriteFromStart(aStream, aBytes);
}

bool IsHexString(const QString& aText) {
    return IsHexView(aText);
}

uint8_t HexPairToByte(const QString& aText) {
    return IsHexString(aText) ? static_cast<uint8_t>(HexAccumulate(aText)) : 0;
}

uint16_t HexQuadToWord(const QString& aText) {
    return IsHexString(aText) ? static_cast<uint16_t>(HexAccumulate(aText)) : 0;
}

namespace {

QByteArray HexPairsToBytes(QStringView aText) {
    QByteArray bytes(aText.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const QStringView pair = aText.mid(i * 2, 2);
        bytes[i] = static_cast<char>(IsHexView(pair) ? HexAccumulate(pair) : 0);
    }
    return bytes;
}

} // namespace

void HexTextToByteArray(const QString& aText, QByteArray& aBytes) {
    aBytes.clear();
    if (aText.isEmpty() || aText.size() % 2 != 0) {
        return;
    }
    aBytes = HexPairsToBytes(aText);
}

bool HexToBytes(const QString& aText, QIODevice* aStream) {
    if (aStream == nullptr || aText.isEmpty()) {
        return false;
    }
    return WriteFromStart(aStream, HexPairsToBytes(aText));
}

QString BytesToHexText(const QByteArray& aBytes) {
    return QString::fromLatin1(aBytes.toHex().toUpper());
}

bool StreamToHexString(QIODevice* aStream, QString& aText) {
    aText.clear();
    if (aStream == nullptr || aStream->size() == 0) {
        return false;
    }
    QByteArray bytes;
    const bool read = ReadWholeStream(aStream, bytes);
    aStream->seek(0);
    if (!read) {
        return false;
    }
    aText = BytesToHexText(bytes);
    return true;
}

void HexTextToString(const QString& aHexText, uint32_t aCodePage, QString& aText) {
    aText.clear();
    QByteArray bytes;
    HexTextToByteArray(aHexText, bytes);
    if (!bytes.isEmpty()) {
        aText = DecodeBytes(bytes.constData(), static_cast<int32_t>(bytes.size()), aCodePage, 0);
    }
}

void Base64DecodeText(const QString& aText, QString& aResult) {
    aResult.clear();
    QByteArray encoded;
    encoded.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == u'\r' || c == u'\n' || c == u' ' || c == u'\t') {
            continue;
        }
        if (c.unicode() > 127) {
            return;
        }
        encoded.append(static_cast<char>(c.unicode()));
    }
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded) {
        aResult = QString::fromLatin1(*decoded);
    }
}

bool Base64EncodeStream(QIODevice* aSource, QIODevice* aDestination) {
    if (aSource == nullptr || aDestination == nullptr) {
        return false;
    }
    QByteArray bytes;
    if (!ReadWholeStream(aSource, bytes) || !aDestination->seek(0)) {
        return false;
    }
    const QByteArray encoded = bytes.toBase64();
    const bool written = aDestination->write(encoded) == encoded.size();
    return aSource->seek(0) && aDestination->seek(0) && written;
}

bool QuotedPrintableDecodeToStream(const QString& aText, QIODevice* aStream) {
    if (aStream == nullptr || aText.isEmpty()) {
        return false;
    }
    // Characters above 255 cannot come from a mail body; they are kept as UTF-8 rather than lost.
    QByteArray input;
    input.reserve(aText.size());
    for (const QChar c : aText) {
        if (c.unicode() < 256) {
            input.append(static_cast<char>(c.unicode()));
        } else {
            input.append(QString(c).toUtf8());
        }
    }
    QByteArray output;
    output.reserve(input.size());
    const qsizetype n = input.size();
    const auto isBlank = [&input](qsizetype aAt) { return input[aAt] == ' ' || input[aAt] == '\t'; };
    // True when the line ends at aAt: a line break or the end of the text.
    const auto endsLine = [&input, n](qsizetype aAt) {
        return aAt == n || input[aAt] == '\n' ||
               (aAt + 1 < n && input[aAt] == '\r' && input[aAt + 1] == '\n');
    };
    for (qsizetype i = 0; i < n;) {
        if (isBlank(i)) {
            // An encoder never leaves a blank at the end of a line, so blanks there were added in
            // transport and are not part of the text; a blank the text needs there comes as "=20".
            qsizetype next = i + 1;
            while (next < n && isBlank(next)) {
                ++next;
            }
            if (!endsLine(next)) {
                output.append(input.mid(i, next - i));
            }
            i = next;
            continue;
        }
        if (input[i] != '=') {
            output.append(input[i++]);
            continue;
        }
        // A soft line break, possibly after white space that transport added.
        qsizetype next = i + 1;
        while (next < n && isBlank(next)) {
            ++next;
        }
        if (next < n && input[next] == '\n') {
            i = next + 1;
            continue;
        }
        if (next + 1 < n && input[next] == '\r' && input[next + 1] == '\n') {
            i = next + 2;
            continue;
        }
        const int high = i + 2 < n ? HexDigitValue(QChar::fromLatin1(input[i + 1])) : -1;
        const int low = i + 2 < n ? HexDigitValue(QChar::fromLatin1(input[i + 2])) : -1;
        if (high >= 0 && low >= 0) {
            output.append(static_cast<char>(high * 16 + low));
            i += 3;
            continue;
        }
        output.append('=');
        ++i;
    }
    return aStream->write(output) == output.size();
}

void QuotedPrintableDecodeText(const QString& aText, QString& aResult) {
    aResult.clear();
    QBuffer buffer;
    if (!buffer.open(QIODevice::ReadWrite) || !QuotedPrintableDecodeToStream(aText, &buffer)) {
        return;
    }
    if (!StreamToByteString(&buffer, aResult)) {
        aResult.clear();
    }
}

void UnescapePercentText(const QString& aText, QString& aResult) {
    aResult.clear();
    aResult.reserve(aText.size());
    const qsizetype n = aText.size();
    qsizetype i = 0;
    while (i < n) {
        if (aText[i] != u'%') {
            aResult.append(aText[i++]);
            continue;
        }
        if (i + 1 >= n) {
            break;
        }
        const bool wide = aText[i + 1] == u'u' || aText[i + 1] == u'U';
        const qsizetype start = wide ? i + 2 : i + 1;
        const qsizetype length = std::min<qsizetype>(wide ? 4 : 2, n - start);
        const QString escape = aText.mid(start, length);
        i = start + length;
        const uint16_t value = HexQuadToWord(escape);
        if (value != 0) {
            aResult.append(QChar(value));
        }
    }
}

void EscapePercentText(const QString& aText, QString& aResult) {
    static const TCharSet256 unreserved =
        MakeCharSet(u"-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    aResult = EscapePercentOverSet(aText, unreserved);
}

QString EscapePercentOverSet(const QString& aText, const TCharSet256& aAllowed) {
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString result;
    result.reserve(aText.size() * 3);
    for (const QChar c : aText) {
        const char16_t code = c.unicode();
        if (CharInSet(c, aAllowed)) {
            result.append(c);
        } else if (code < 256) {
            result.append(u'%');
            result.append(QChar(Digits[code >> 4]));
            result.append(QChar(Digits[code & 0xF]));
        } else {
            result.append(u"%U");
            for (int shift = 12; shift >= 0; shift -= 4) {
                result.append(QChar(Digits[(code >> shift) & 0xF]));
            }
        }
    }
    return result;
}
