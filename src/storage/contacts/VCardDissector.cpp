#include "storage/contacts/VCardDissector.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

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
    if (aBytes.startsWith("\xFF\xFE") || aBytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(aBytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                             : QStringConverter::Utf16BE);
        return decoder.decode(aBytes.mid(2));
    }
    return DecodeUTF8OrLatin1(aBytes.startsWith("\xEF\xBB\xBF") ? aBytes.mid(3) : aBytes);
}

QString TVCardDissector::DecodeUTF8OrLatin1(const QByteArray& aBytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(aBytes);
    return utf8.hasError() ? QString::fromLatin1(aBytes) : decoded;
}

bool TVCardDissector::IsQuotedPrintable(const QString& aLine) {
    const qsizetype colon = aLine.indexOf(QLatin1Char(':'));
    const QString head = colon < 0 ? aLine : aLine.left(colon);
    return head.contains(QStringLiteral("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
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
                                       QStringList& aParameters, QString& aValue) {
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
    QStringList parts;
    QString part;
    quoted = false;
    for (const QChar c : head) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    QString name = parts.takeFirst().trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        aGroup = name.left(dot).trimmed();
        // Blanks after the dot would begin a folded line once the card is written without a group.
        name = name.mid(dot + 1).trimmed();
    }
    aName = name;
    aParameters = parts;
    return !aName.isEmpty();
}
