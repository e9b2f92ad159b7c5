#include "storage/contacts/VCardDissector.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include "storage/contacts/VCardProperty.h"
#include "storage/contacts/VCardValue.h"

bool TVCardDissector::LoadFromFile(const QString& aFileName) {
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxFileSize)
        return false;
    return LoadFromBytes(file.readAll());
}

bool TVCardDissector::LoadFromBytes(const QByteArray& aBytes) {
    return LoadFromString(DecodeText(aBytes));
}

bool TVCardDissector::LoadFromString(const QString& aText) {
    Clear();
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = aText.split(lineBreak);
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return ProcessLines(lines);
}

QString TVCardDissector::DecodeText(const QByteArray& aBytes) {
    // The four-byte marks first: FF FE 00 00 begins like FF FE.
    struct TMark {
        const char* Bytes;
        qsizetype Length;
        QStringConverter::Encoding Encoding;
    };
    static const TMark marks[] = {{"\xFF\xFE\x00\x00", 4, QStringConverter::Utf32LE},
                                  {"\x00\x00\xFE\xFF", 4, QStringConverter::Utf32BE},
                                  {"\xFF\xFE", 2, QStringConverter::Utf16LE},
                                  {"\xFE\xFF", 2, QStringConverter::Utf16BE}};
    for (const TMark& mark : marks) {
        if (aBytes.startsWith(QByteArray(mark.Bytes, mark.Length))) {
            QStringDecoder decoder(mark.Encoding);
            return decoder.decode(aBytes.mid(mark.Length));
        }
    }
    // Folded lines are joined while still bytes, so that a fold inside a UTF-8 sequence is read whole
    // and each value can be read in the charset its own line names. Latin-1 carries the bytes
    // through the joining unchanged.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QByteArray bytes = aBytes.startsWith("\xEF\xBB\xBF") ? aBytes.mid(3) : aBytes;
    QStringList lines;
    for (const QString& line : UnfoldLines(QString::fromLatin1(bytes).split(lineBreak)))
        lines.push_back(DecodeLine(line.toLatin1()));
    return lines.join(QStringLiteral("\r\n"));
}

QString TVCardDissector::DecodeLine(const QByteArray& aLine) {
    QString group;
    QString name;
    QString parameters;
    QString value;
    if (!SplitContentLine(QString::fromLatin1(aLine), group, name, parameters, value))
        return VCardValue::DecodeUTF8OrLatin1(aLine);
    TVCardProperty property;
    property.SetParameters(parameters);
    const QString charset = property.Charset().trimmed();
    // Encoded values are ASCII here; they are read in their charset once decoded.
    if (charset.isEmpty() || property.EncodingParam() != TVCardParameter::EncodingNone ||
        charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return VCardValue::DecodeUTF8OrLatin1(aLine);
    const QString text = VCardValue::DecodeCharset(aLine.right(value.size()), charset);
    // The card is kept, and written, as UTF-8 from here on.
    property.SetCharset(QStringLiteral("UTF-8"));
    const QString head =
        (group.isEmpty() ? name : group + QLatin1Char('.') + name) + property.ParametersText();
    return VCardValue::DecodeUTF8OrLatin1(head.toLatin1()) + QLatin1Char(':') + text;
}

bool TVCardDissector::IsQuotedPrintable(const QString& aLine) {
    QString group;
    QString name;
    QString parameters;
    QString value;
    if (!SplitContentLine(aLine, group, name, parameters, value))
        return false;
    TVCardProperty property;
    property.SetParameters(parameters);
    return property.EncodingParam() == TVCardParameter::EncodingQuotedPrintable;
}

QStringList TVCardDissector::UnfoldLines(const QStringList& aLines) {
    QStringList result;
    bool softBreak = false;
    for (const QString& line : aLines) {
        // A value whose writer left a last "=" must not swallow the card's END, nor the next BEGIN.
        if (softBreak && (line.startsWith(QStringLiteral("END:"), Qt::CaseInsensitive) ||
                          line.startsWith(QStringLiteral("BEGIN:"), Qt::CaseInsensitive)))
            softBreak = false;
        if (!result.isEmpty() && softBreak) {
            result.back().chop(1);
            result.back() += line;
        } else if (!result.isEmpty() &&
                   (line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1Char('\t')))) {
            result.back() += line.mid(1);
        } else {
            result.push_back(line);
        }
        softBreak =
            !result.isEmpty() && result.back().endsWith(QLatin1Char('=')) && IsQuotedPrintable(result.back());
    }
    return result;
}

bool TVCardDissector::SplitContentLine(const QString& aLine, QString& aGroup, QString& aName,
                                       QString& aParameters, QString& aValue) {
    aGroup.clear();
    aName.clear();
    aParameters.clear();
    aValue.clear();
    // The value begins at the first colon outside a quoted parameter value.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < aLine.size(); ++i) {
        const QChar c = aLine.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return false;
    const QString head = aLine.left(colon);
    aValue = aLine.mid(colon + 1);
    // The name ends at the first semicolon outside quotes; the parameters are the rest of the head.
    qsizetype semicolon = -1;
    quoted = false;
    for (qsizetype i = 0; i < head.size(); ++i) {
        const QChar c = head.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted) {
            semicolon = i;
            break;
        }
    }
    QString name = (semicolon < 0 ? head : head.left(semicolon)).trimmed();
    if (semicolon >= 0)
        aParameters = head.mid(semicolon + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        aGroup = name.left(dot).trimmed();
        // Blanks after the dot would begin a folded line once the card is written without a group.
        name = name.mid(dot + 1).trimmed();
    }
    aName = name;
    return !aName.isEmpty();
}
