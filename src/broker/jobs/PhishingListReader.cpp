/*
 * Turns a downloaded phishing list into addresses, and an address into the hash it is listed
 * under. ReadAddresses splits the text into lines and takes SecondField of each, leaving character
 * references as written; AddressHash decodes them through DecodeReferences before the address is
 * parsed. The reader keeps no state of its own; named references are looked up in the shared
 * entity table.
 */
#include "broker/jobs/PhishingListReader.h"

#include "core/URI.h"
#include "core/tables/EntitiesList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/NameTableNumbers.h"

namespace {

// Checked by hand because toUInt would also accept spaces around the number.
bool AllDigits(QStringView aText, int aBase) {
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!(digit || (aBase == 16 && hex)))
            return false;
    }
    return true;
}

// The character of one reference body (between "&" and ";"); nothing when it is not one.
bool ReferenceChar(QStringView aBody, QString& aChar) {
    if (aBody.startsWith(u'#')) {
        QStringView digits = aBody.mid(1);
        uint32_t value = 0;
        if (digits.startsWith(u'x') || digits.startsWith(u'X')) {
            digits = digits.mid(1);
            // Digits that the cut below drops are checked too: "x1F600" passes and gives U+F600.
            if (!AllDigits(digits, 16))
                return false;
            // Only the last four digits count, so the value stays one UTF-16 unit.
            value = digits.right(4).toUInt(nullptr, 16);
        } else {
            // Nine digits at most, so toUInt cannot overflow; the range check below does the rest.
            if (!AllDigits(digits, 10) || digits.size() >= 10)
                return false;
            value = digits.toUInt();
        }
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        const auto code = static_cast<char32_t>(value);
        aChar = QString::fromUcs4(&code, 1);
        return !aChar.isEmpty();
    }
    // Without the entity table a named reference is refused, and so stays in the text as written.
    const TEntitiesList* entities = EntitiesList();
    QChar found;
    if (entities == nullptr || aBody.isEmpty() || !entities->GetEntity(aBody, found))
        return false;
    aChar = QString(found);
    return true;
}

} // namespace

bool TPhishingListReader::ReadAddresses(const QByteArray& aCSV, QStringList& aAddresses) {
    if (aCSV.isEmpty())
        return false;
    // The views in lines point into this string, so it must outlive the loop.
    const QString text = QString::fromUtf8(aCSV);
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    // The count includes the header and the empty piece after a final line feed.
    if (lines.size() > MaxLines)
        return false;
    QStringList addresses;
    addresses.reserve(lines.size());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringView line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        addresses.append(SecondField(line));
    }
    // A list of its header alone still gives one empty entry, as the last line of any list does.
    if (addresses.isEmpty())
        addresses.append(QString());
    aAddresses = std::move(addresses);
    return true;
}

// One pass in which a comma counts only outside quotes. For 7,"a,b",z the commas found are at 1
// and 7, raw is the five characters between them and the result is a,b. A doubled quote flips the
// state twice and is not reduced to one.
QString TPhishingListReader::SecondField(QStringView aLine) {
    qsizetype first = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            if (first < 0) {
                first = i;
                continue;
            }
            const QStringView raw = aLine.mid(first + 1, i - first - 1);
            // Measured before trimming, so surrounding spaces and quotes count towards the cap.
            if (raw.size() > MaxFieldLength)
                return {};
            QString field = raw.trimmed().toString();
            if (field.size() >= 2 && field.startsWith(u'"') && field.endsWith(u'"'))
                field = field.mid(1, field.size() - 2).trimmed();
            return field;
        }
    }
    // Also reached when a quote is never closed, as the commas after it do not count.
    return {};
}

// Decoded text is not read again: "&#38;#65;" becomes "&#65;", not "A".
QString TPhishingListReader::DecodeReferences(const QString& aText) {
    QString result;
    result.reserve(aText.size());
    qsizetype pos = 0;
    while (pos < aText.size()) {
        const qsizetype amp = aText.indexOf(u'&', pos);
        if (amp < 0)
            break;
        // The first ";" closes the reference even when another "&" lies between: "&#b&#65;" is
        // kept whole.
        const qsizetype semicolon = aText.indexOf(u';', amp + 1);
        if (semicolon < 0)
            break;
        result += QStringView(aText).mid(pos, amp - pos);
        const QStringView body = QStringView(aText).mid(amp + 1, semicolon - amp - 1);
        QString character;
        if (ReferenceChar(body, character))
            result += character;
        else
            result += QStringView(aText).mid(amp, semicolon - amp + 1);
        pos = semicolon + 1;
    }
    result += QStringView(aText).mid(pos);
    return result;
}

QString TPhishingListReader::AddressHash(const QString& aAddress) {
    const QString trimmed = aAddress.trimmed();
    if (trimmed.isEmpty())
        return {};
    TURI uri;
    uri.SetURI(DecodeReferences(trimmed));
    uri.Fix(SchemeNumber::Http, false);
    // Done before CanonicalURI is called, so the hash is taken with the path in place.
    if (!uri.HasPath())
        uri.SetPath(QStringLiteral("/"));
    uri.RecalculateSHA256Hash(uri.CanonicalURI());
    return uri.SHA256Hash();
}
