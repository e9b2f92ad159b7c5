#include "storage/contacts/VCardValue.h"

#include <QStringDecoder>

namespace VCardValue {

bool UnescapeValue(const QString& aText, QStringList& aLines) {
    aLines.clear();
    if (aText.isEmpty())
        return false;
    QString line;
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c != QLatin1Char('\\')) {
            line += c;
            continue;
        }
        if (++i >= aText.size())
            break;
        const QChar next = aText.at(i);
        if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
            aLines.push_back(line);
            line.clear();
        } else if (next == QLatin1Char(',') || next == QLatin1Char(';') || next == QLatin1Char('\\')) {
            line += next;
        }
    }
    if (!line.isEmpty())
        aLines.push_back(line);
    return !aLines.isEmpty();
}

bool UnescapeValueList(const QStringList& aItems, QStringList& aLines) {
    aLines.clear();
    for (const QString& item : aItems) {
        QStringList lines;
        if (!item.isEmpty() && UnescapeValue(item, lines))
            aLines += lines;
    }
    return !aLines.isEmpty();
}

QString EscapeValue(const QString& aText) {
    QString out;
    out.reserve(aText.size());
    for (const QChar c : aText) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

QString EscapeValueLines(const QStringList& aLines) {
    QStringList escaped;
    for (const QString& line : aLines)
        escaped.push_back(EscapeValue(line));
    return escaped.join(QStringLiteral("\\n"));
}

QStringList SplitValue(const QString& aText, QChar aSeparator) {
    QStringList pieces(1);
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        if (c == aSeparator) {
            pieces.push_back({});
            continue;
        }
        pieces.back() += c;
        if (c == QLatin1Char('\\') && i + 1 < aText.size())
            pieces.back() += aText.at(++i);
    }
    return pieces;
}

QString JoinValues(const QStringList& aItems, QChar aSeparator) {
    return aItems.join(aSeparator);
}

QByteArray DecodeQuotedPrintable(const QString& aText) {
    const QByteArray in = aText.toUtf8();
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) != '=') {
            out.push_back(in.at(i));
            continue;
        }
        // A soft break that the value still holds.
        if (in.mid(i + 1, 2) == "\r\n") {
            i += 2;
            continue;
        }
        if (in.mid(i + 1, 1) == "\n") {
            i += 1;
            continue;
        }
        bool ok = false;
        const int byte = i + 2 < in.size() ? in.mid(i + 1, 2).toInt(&ok, 16) : 0;
        if (ok) {
            out.push_back(static_cast<char>(byte));
            i += 2;
        } else {
            out.push_back('=');
        }
    }
    return out;
}

QString DecodeUTF8OrLatin1(const QByteArray& aBytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(aBytes);
    return utf8.hasError() ? QString::fromLatin1(aBytes) : decoded;
}

QString DecodeCharset(const QByteArray& aBytes, const QString& aCharset) {
    if (aCharset.isEmpty())
        return DecodeUTF8OrLatin1(aBytes);
    // By name, so code pages beyond Qt's few built-in encodings are read too.
    QStringDecoder decoder(aCharset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return DecodeUTF8OrLatin1(aBytes);
    const QString decoded = decoder.decode(aBytes);
    return decoder.hasError() ? DecodeUTF8OrLatin1(aBytes) : decoded;
}

} // namespace VCardValue
