#include "storage/contacts/VCard.h"

#include <algorithm>

#include <QBuffer>
#include <QRegularExpression>
#include <QStringDecoder>

#include "storage/contacts/VCardDissector.h"
#include "storage/contacts/VCardParser.h"
#include "storage/contacts/VCardPropertyList.h"

namespace {

// The value of a parameter "aName=value" (case ignored), or of a bare parameter equal to aName
// (vCard 2.1 writes "QUOTED-PRINTABLE" and "PREF" alone).
bool FindParameter(const QStringList& aParameters, const QString& aName, QString& aValue) {
    for (const QString& parameter : aParameters) {
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        if (equals < 0 && parameter.trimmed().compare(aName, Qt::CaseInsensitive) == 0) {
            aValue.clear();
            return true;
        }
        if (equals >= 0 && parameter.left(equals).trimmed().compare(aName, Qt::CaseInsensitive) == 0) {
            aValue = parameter.mid(equals + 1).trimmed();
            if (aValue.size() >= 2 && aValue.startsWith(QLatin1Char('"')) &&
                aValue.endsWith(QLatin1Char('"')))
                aValue = aValue.mid(1, aValue.size() - 2);
            return true;
        }
    }
    return false;
}

bool HasEncoding(const TVCardProperty& aProperty, const QString& aEncoding) {
    QString value;
    if (FindParameter(aProperty.Parameters, QStringLiteral("ENCODING"), value))
        return value.compare(aEncoding, Qt::CaseInsensitive) == 0;
    return FindParameter(aProperty.Parameters, aEncoding, value);
}

bool IsBase64(const TVCardProperty& aProperty) {
    return HasEncoding(aProperty, QStringLiteral("B")) || HasEncoding(aProperty, QStringLiteral("BASE64"));
}

QByteArray DecodeQuotedPrintable(const QString& aText) {
    const QByteArray in = aText.toLatin1();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out.push_back(static_cast<char>(byte));
                i += 2;
                continue;
            }
        }
        out.push_back(in.at(i));
    }
    return out;
}

// vCard 3.0 marks the preferred one with the type "pref", in any of its TYPE parameters.
bool HasPreferredType(const QStringList& aParameters) {
    QString value;
    for (const QString& parameter : aParameters)
        if (FindParameter({parameter}, QStringLiteral("TYPE"), value) &&
            value.split(QLatin1Char(',')).contains(QStringLiteral("pref"), Qt::CaseInsensitive))
            return true;
    return false;
}

// The components of a structured value split at its separators, a backslash-escaped one staying
// inside its component.
QStringList SplitComponents(const QString& aText) {
    QStringList components(1);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == QLatin1Char(';')) {
            components.push_back({});
            continue;
        }
        components.back() += c;
        if (c == QLatin1Char('\\') && i + 1 < aText.size())
            components.back() += aText.at(++i);
    }
    return components;
}

QString Unescape(const QString& aText) {
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (aText.at(i) == QLatin1Char('\\') && i + 1 < aText.size()) {
            const QChar next = aText.at(++i);
            out += next == QLatin1Char('n') || next == QLatin1Char('N') ? QChar(QLatin1Char('\n')) : next;
        } else {
            out += aText.at(i);
        }
    }
    return out;
}

} // namespace

void TVCard::SetNew(bool aValue) {
    if (aValue)
        FStatus = (FStatus & ~StatusOld) | StatusNew;
    else
        FStatus = (FStatus & ~StatusNew) | StatusOld;
}

bool TVCard::AddContentLine(const QString& aGroup, const QString& aName, int32_t aCode, const QString& aValue,
                            const QStringList& aParameters) {
    if (PropertyCount() >= MaxProperties || aValue.size() > MaxValueLength || aName.isEmpty())
        return false;
    FProperties.push_back({aGroup, aName, aCode, aParameters, aValue});
    return true;
}

void TVCard::SaveToStrings(QStringList& aLines) const {
    for (const TVCardProperty& property : FProperties) {
        QString line =
            property.Group.isEmpty() ? property.Name : property.Group + QLatin1Char('.') + property.Name;
        for (const QString& parameter : property.Parameters)
            line += QLatin1Char(';') + parameter;
        aLines.push_back(line + QLatin1Char(':') + property.Value);
    }
}

QString TVCard::AsString() const {
    QStringList lines;
    SaveToStrings(lines);
    return lines.join(QStringLiteral("\r\n"));
}

bool TVCard::LoadFromString(const QString& aText) {
    TVCardParser parser;
    if (!parser.LoadFromString(aText) || parser.Cards().empty())
        return false;
    FProperties = parser.Cards().front()->FProperties;
    return true;
}

QString TVCard::PlainValue(const TVCardProperty& aProperty) {
    return Unescape(DecodedValue(aProperty));
}

QString TVCard::DecodedValue(const TVCardProperty& aProperty) {
    if (!HasEncoding(aProperty, QStringLiteral("QUOTED-PRINTABLE")))
        return aProperty.Value;
    const QByteArray bytes = DecodeQuotedPrintable(aProperty.Value);
    QString charset;
    if (!FindParameter(aProperty.Parameters, QStringLiteral("CHARSET"), charset))
        return TVCardDissector::DecodeUTF8OrLatin1(bytes);
    // By name, so code pages beyond Qt's few built-in encodings are read too; bytes the named
    // charset cannot hold are read as if no charset were named.
    QStringDecoder decoder(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return TVCardDissector::DecodeUTF8OrLatin1(bytes);
    const QString decoded = decoder.decode(bytes);
    return decoder.hasError() ? TVCardDissector::DecodeUTF8OrLatin1(bytes) : decoded;
}

int32_t TVCard::Preference(const TVCardProperty& aProperty) {
    QString value;
    if (FindParameter(aProperty.Parameters, QStringLiteral("PREF"), value)) {
        bool ok = false;
        const int32_t preference = value.toInt(&ok);
        return ok ? preference : 1;
    }
    return HasPreferredType(aProperty.Parameters) ? 1 : NoPreference;
}

QString TVCard::PreferredFullName() const {
    // Writers that know no full name often give a blank one: it names nobody.
    QString best;
    int32_t bestPreference = 0;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != VCardPropertyList::FullName)
            continue;
        const QString name = PlainValue(property).trimmed();
        const int32_t preference = Preference(property);
        if (!name.isEmpty() && (best.isEmpty() || preference < bestPreference)) {
            best = name;
            bestPreference = preference;
        }
    }
    if (!best.isEmpty())
        return best;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != VCardPropertyList::Name)
            continue;
        const QStringList parts = SplitComponents(DecodedValue(property));
        const QString given = Unescape(parts.value(1)).trimmed();
        const QString family = Unescape(parts.value(0)).trimmed();
        return (given + QLatin1Char(' ') + family).trimmed();
    }
    return {};
}

int32_t TVCard::EmailCount() const {
    return static_cast<int32_t>(
        std::count_if(FProperties.begin(), FProperties.end(), [](const TVCardProperty& aProperty) {
            return aProperty.Code == VCardPropertyList::Email;
        }));
}

bool TVCard::GetEmailInfo(int32_t aIndex, QString& aAddress, int32_t& aPreference) const {
    int32_t seen = 0;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != VCardPropertyList::Email)
            continue;
        if (seen++ == aIndex) {
            aAddress = PlainValue(property).trimmed();
            aPreference = Preference(property);
            return true;
        }
    }
    return false;
}

bool TVCard::HasPhotoProperty() const {
    return std::any_of(FProperties.begin(), FProperties.end(), [](const TVCardProperty& aProperty) {
        return aProperty.Code == VCardPropertyList::Photo;
    });
}

QStringList TVCard::PhotoURIs() const {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList uris;
    for (const TVCardProperty& property : FProperties) {
        if (property.Code != VCardPropertyList::Photo || IsBase64(property))
            continue;
        const QString value = PlainValue(property).trimmed();
        if (scheme.match(value).hasMatch())
            uris.push_back(value);
    }
    return uris;
}

std::vector<QByteArray> TVCard::InlinePhotoData() const {
    std::vector<QByteArray> photos;
    for (const TVCardProperty& property : FProperties)
        if (property.Code == VCardPropertyList::Photo && IsBase64(property))
            // The blanks that 2.1 writers indent the data's lines with are no base64.
            photos.push_back(QByteArray::fromBase64(property.Value.toLatin1()));
    return photos;
}

void TVCard::SetPreferredPhotoBitmap(const QImage& aImage) {
    FPhoto = aImage.isNull() ? QImage() : aImage.convertToFormat(QImage::Format_RGB888);
}

QByteArray TVCard::PreferredPhotoBitmapBytes() const {
    QByteArray bytes;
    if (FPhoto.isNull() || FPhoto.width() < 1 || FPhoto.height() < 1)
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!FPhoto.save(&buffer, "BMP"))
        bytes.clear();
    return bytes;
}

bool TVCard::LoadPreferredPhotoBitmapFromBytes(const QByteArray& aBytes) {
    QImage image;
    if (!image.loadFromData(aBytes, "BMP"))
        return false;
    SetPreferredPhotoBitmap(image);
    return true;
}

void TVCard::CopyToVCard(TVCard& aTarget) const {
    aTarget.FProperties = FProperties;
    aTarget.FID = FID;
    aTarget.FParentFolderID = FParentFolderID;
    aTarget.FStatus = FStatus;
    aTarget.FPhoto = FPhoto;
}
