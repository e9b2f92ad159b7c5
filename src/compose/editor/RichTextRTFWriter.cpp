#include "compose/editor/RichTextRTFWriter.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFormat>
#include <QTextList>

#include "compose/rtf/FontSizeTable.h"

namespace {

QString Escaped(const QString& aText) {
    QString result;
    for (const QChar c : aText) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            result += u'\\';
            result += c;
        } else if (u == u'\t') {
            result += QStringLiteral("\\tab ");
        } else if (u == 0x2028) {
            result += QStringLiteral("\\line ");
        } else if (u >= 0x20 && u < 0x80) {
            result += c;
        } else if (u >= 0x20) {
            // Written with no fallback character (\uc0 in every group): the reader eats a space
            // after a fallback, which would lose the text's own spaces.
            result += QStringLiteral("\\u") + QString::number(int16_t(u)) + u' ';
        }
    }
    return result;
}

// A field instruction's address ends at a quote: quotes and backslashes are percent-encoded.
QString FieldAddress(const QString& aHref) {
    QString address = aHref;
    address.replace(u'%', QStringLiteral("%25"));
    address.replace(u'"', QStringLiteral("%22"));
    address.replace(u'\\', QStringLiteral("%5C"));
    return Escaped(address);
}

int IndexOf(QStringList& aList, const QString& aValue) {
    qsizetype index = aList.indexOf(aValue);
    if (index < 0) {
        aList.append(aValue);
        index = aList.size() - 1;
    }
    return int(index);
}

QString Alignment(Qt::Alignment aAlignment) {
    if (aAlignment & Qt::AlignHCenter) {
        return QStringLiteral("\\qc");
    }
    if (aAlignment & Qt::AlignRight) {
        return QStringLiteral("\\qr");
    }
    if (aAlignment & Qt::AlignJustify) {
        return QStringLiteral("\\qj");
    }
    return QStringLiteral("\\ql");
}

} // namespace

QString DocumentToRTF(const QTextDocument& aDocument) {
    QStringList fonts {aDocument.defaultFont().family()};
    QStringList colors; // "\redR\greenG\blueB", index + 1 is the \cf number
    QString body;
    const int defaultHalfPoints = qRound(aDocument.defaultFont().pointSizeF() * 2);
    for (QTextBlock block = aDocument.begin(); block.isValid(); block = block.next()) {
        if (block != aDocument.begin()) {
            body += QStringLiteral("\\par\n");
        }
        // A list's next item goes on in its paragraph's numbering: a reset would start a new list.
        const QTextList* list = block.textList();
        const bool nextItem =
            list != nullptr && block != aDocument.begin() && block.previous().textList() == list;
        if (!nextItem) {
            body += QStringLiteral("\\pard");
        }
        body += Alignment(block.blockFormat().alignment());
        if (list != nullptr && !nextItem) {
            // Any counting style goes as a numbered body level; the marker shapes are the reader's.
            const bool numbered = list->format().style() <= QTextListFormat::ListDecimal &&
                                  list->format().style() >= QTextListFormat::ListUpperRoman;
            body += numbered ? QStringLiteral("{\\*\\pn\\pnlvlbody\\pndec{\\pntxta .}}")
                             : QStringLiteral("{\\*\\pn\\pnlvlblt{\\pntxtb \\'b7}}");
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // A picture of the message itself goes as a picture field naming its part; one from
            // anywhere else has no part to travel in and is left out.
            if (format.isImageFormat()) {
                const QString name = format.toImageFormat().name();
                if (name.startsWith(QStringLiteral("cid:"), Qt::CaseInsensitive)) {
                    for (qsizetype i = 0; i < fragment.length(); ++i) {
                        body += QStringLiteral("{\\field{\\*\\fldinst\\uc0 INCLUDEPICTURE \"") +
                                FieldAddress(name) + QStringLiteral("\"}{\\fldrslt }}");
                    }
                }
                continue;
            }
            QString run = QStringLiteral("{\\uc0\\f") +
                          QString::number(IndexOf(fonts, format.fontFamilies().toStringList().value(
                                                             0, aDocument.defaultFont().family())));
            // An HTML font size comes in as a step from the normal size (size 3): it goes out as the
            // points of the size table's entry, which the HTML writer turns back into the same size.
            const qreal points =
                format.hasProperty(QTextFormat::FontSizeAdjustment) && format.fontPointSize() <= 0
                    ? TFontSizeTable::PointsOf(
                          TFontSizeTable::HeightAt(format.intProperty(QTextFormat::FontSizeAdjustment) + 3))
                    : format.fontPointSize();
            run +=
                QStringLiteral("\\fs") + QString::number(points > 0 ? qRound(points * 2) : defaultHalfPoints);
            // The toolkit paints every link it reads in the theme's link colour: that colour is the
            // theme's, not the text's, and stays out of the message.
            const bool themeLinkColor =
                format.isAnchor() && format.foreground().color() == QGuiApplication::palette().link().color();
            if (format.hasProperty(QTextFormat::ForegroundBrush) && !themeLinkColor) {
                const QColor color = format.foreground().color();
                run += QStringLiteral("\\cf") +
                       QString::number(1 + IndexOf(colors, QStringLiteral("\\red%1\\green%2\\blue%3")
                                                               .arg(color.red())
                                                               .arg(color.green())
                                                               .arg(color.blue())));
            }
            if (format.fontWeight() >= QFont::Bold) {
                run += QStringLiteral("\\b");
            }
            if (format.fontItalic()) {
                run += QStringLiteral("\\i");
            }
            if (format.fontUnderline() && !format.isAnchor()) {
                run += QStringLiteral("\\ul");
            }
            if (format.fontStrikeOut()) {
                run += QStringLiteral("\\strike");
            }
            run += u' ' + Escaped(fragment.text()) + u'}';
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                run = QStringLiteral("{\\field{\\*\\fldinst\\uc0 HYPERLINK \"") +
                      FieldAddress(format.anchorHref()) + QStringLiteral("\"}{\\fldrslt ") + run +
                      QStringLiteral("}}");
            }
            body += run;
        }
    }
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        rtf += QStringLiteral("{\\uc0\\f") + QString::number(i) + u' ' + Escaped(fonts[i]) +
               QStringLiteral(";}");
    }
    rtf += QStringLiteral("}{\\colortbl;");
    for (const QString& color : colors) {
        rtf += color + u';';
    }
    return rtf + QStringLiteral("}\n") + body + QStringLiteral("}");
}
