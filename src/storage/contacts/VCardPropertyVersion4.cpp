// Turning a property of a vCard 2.1 or 3.0 text into the forms of vCard 4.0.
#include <QRegularExpression>

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"

namespace {

using namespace VCardPropertyList;

// vCard 2.1 escapes only ";": its commas and backslashes are plain characters, and so are its
// semicolons outside the values made of components.
QString EscapeVersion21(const QString& aText, bool aComponents) {
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == QLatin1Char('\\') && i + 1 < aText.size() && aText.at(i + 1) == QLatin1Char(';')) {
            out += QStringLiteral("\\;");
            ++i;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char(',') ||
                   (c == QLatin1Char(';') && !aComponents)) {
            out += QLatin1Char('\\') + c;
        } else {
            out += c;
        }
    }
    return out;
}

// Real line breaks (from decoded quoted-printable) as the escape 4.0 writes them.
QString EscapeLineBreaks(const QString& aText) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return QString(aText).replace(lineBreak, QStringLiteral("\\n"));
}

// The media type that vCard 2.1 and 3.0 name by a format word (JPEG, PNG ...).
QString MediaTypeOf(int32_t aCode, const QString& aFormat) {
    const QString format = TVCardParameter::UnquoteValue(aFormat).trimmed().toLower();
    if (format.isEmpty() || format.contains(QLatin1Char('/')))
        return format;
    const QString kind = aCode == Sound ? QStringLiteral("audio/")
                         : aCode == Key ? QStringLiteral("application/")
                                        : QStringLiteral("image/");
    return kind + (format == QLatin1String("jpg") ? QStringLiteral("jpeg") : format);
}

bool HasComponents(int32_t aCode) {
    return aCode == Adr || aCode == Name || aCode == Org || aCode == Gender || aCode == ClientPIDMap;
}

bool HoldsInlineData(int32_t aCode) {
    return aCode == Photo || aCode == Logo || aCode == Sound || aCode == Key;
}

} // namespace

void TVCardProperty::ConvertToVersion4(int32_t aFromVersion) {
    if (Code == Begin || Code == End || Code == VCardPropertyList::Version)
        return;
    const int32_t encoding = EncodingParam();
    if (encoding == TVCardParameter::EncodingQuotedPrintable) {
        const QString text = DecodedValue();
        Value = aFromVersion == Version21 ? EscapeVersion21(text, HasComponents(Code)) : text;
    } else if (aFromVersion == Version21 && encoding == TVCardParameter::EncodingNone) {
        Value = EscapeVersion21(Value, HasComponents(Code));
    }
    Value = EscapeLineBreaks(Value);

    // Bare 2.1 parameters: encodings go, PREF becomes PREF=1, the rest are types; 3.0's "pref"
    // type becomes PREF=1 too. The format word (GIF, JPEG ...) of a picture, sound or key names
    // its media type.
    QStringList types;
    QString format;
    bool preferred = false;
    std::vector<TVCardParameter> kept;
    for (const TVCardParameter& parameter : Parameters) {
        if (parameter.NameCode() == VCardParameterList::Encoding ||
            parameter.NameCode() == VCardParameterList::Charset)
            continue;
        if (parameter.IsBare()) {
            if (parameter.Encoding() != TVCardParameter::EncodingNone ||
                parameter.Name().compare(QLatin1String("8BIT"), Qt::CaseInsensitive) == 0 ||
                parameter.Name().compare(QLatin1String("7BIT"), Qt::CaseInsensitive) == 0 ||
                parameter.Name().trimmed().isEmpty())
                continue;
            if (parameter.NameCode() == VCardParameterList::Pref)
                preferred = true;
            else if (HoldsInlineData(Code) && format.isEmpty() && VCardType::FromName(parameter.Name()) == 0)
                format = parameter.Name();
            else
                types.push_back(parameter.Name().trimmed().toLower());
            continue;
        }
        if (parameter.NameCode() == VCardParameterList::Type) {
            QStringList words;
            for (const QString& item : parameter.Items())
                words += TVCardParameter::UnquoteValue(item).split(QLatin1Char(','));
            for (const QString& word : words) {
                if (word.trimmed().compare(QLatin1String("pref"), Qt::CaseInsensitive) == 0)
                    preferred = true;
                else if (HoldsInlineData(Code) && format.isEmpty() && VCardType::FromName(word) == 0)
                    format = word;
                else
                    types.push_back(word);
            }
            continue;
        }
        if (parameter.NameCode() == VCardParameterList::Value) {
            const QString word = parameter.Text().trimmed().toLower();
            // 3.0's binary value becomes a data address below; 2.1's "url" is 4.0's "uri".
            if (word == QLatin1String("binary"))
                continue;
            if (word == QLatin1String("url")) {
                kept.emplace_back(parameter.Name(), QStringLiteral("uri"));
                continue;
            }
        }
        kept.push_back(parameter);
    }
    Parameters = std::move(kept);
    if (!types.isEmpty())
        AddParameter(QStringLiteral("TYPE"), types.join(QLatin1Char(',')));
    if (preferred && IndexOfParameter(VCardParameterList::Pref) < 0)
        AddParameter(QStringLiteral("PREF"), QStringLiteral("1"));

    const QString mediaType = MediaTypeOf(Code, format);
    if (encoding == TVCardParameter::EncodingBase64 && HoldsInlineData(Code)) {
        QString data = Value;
        data.remove(QRegularExpression(QStringLiteral("\\s")));
        Value = QStringLiteral("data:") +
                (mediaType.isEmpty() ? QStringLiteral("application/octet-stream") : mediaType) +
                QStringLiteral(";base64,") + data;
    } else if (!mediaType.isEmpty()) {
        // The format of a linked picture or sound.
        AddParameter(QStringLiteral("MEDIATYPE"), mediaType);
    }

    if (Code == BDay || Code == Anniversary || Code == Deathdate || Code == Rev) {
        // 3.0's extended forms (1985-04-12, 1995-10-31T22:27:10Z) in the basic ones.
        TDetailedDateTime date;
        const QString text = Value.trimmed();
        const bool parsed = Code == Rev ? date.ParseTimeStamp(text) : date.ParseDateAndOrTime(text);
        if (parsed && ValueParam() != TVCardParameter::ValueText) {
            const qsizetype t = text.indexOf(QLatin1Char('T'));
            if (t < 0)
                Value = date.AsDateString();
            else if (t == 0)
                Value = QLatin1Char('T') + date.AsTimeString() +
                        (text.size() > 7 ? date.AsOffsetString() : QString());
            else
                Value = date.AsTimeStampString();
        }
    } else if (Code == TZ && ValueParam() == 0) {
        // 3.0 gives a zone as a UTC offset by default, 4.0 as text.
        TDetailedDateTime zone;
        qsizetype at = 0;
        const QString text = Value.trimmed();
        if (!text.isEmpty() && zone.ParseOffset(text, at)) {
            Value = zone.AsOffsetString2();
            SetValueParam(TVCardParameter::ValueUTCOffset);
        }
    } else if (Code == Geo && !Value.trimmed().startsWith(QLatin1String("geo:"), Qt::CaseInsensitive)) {
        // 3.0's "latitude;longitude" as a geo address.
        const QStringList pieces = VCardValue::SplitValue(Value.trimmed(), QLatin1Char(';'));
        if (pieces.size() == 2)
            Value = QStringLiteral("geo:") + pieces[0].trimmed() + QLatin1Char(',') + pieces[1].trimmed();
    }
    // Properties 4.0 lacks stay, as extensions, instead of being lost.
    if (IsOldVersionOnly(Code)) {
        Name = QStringLiteral("X-") + Name.trimmed().toUpper();
        Code = Unknown;
    }
}
