/*
 * Reduces HTML to plain text in one left-to-right pass, so that tests can compare the text of a
 * conversion without fixing its markup.
 */
#pragma once

#include <QString>

#include "core/tables/EntitiesList.h"

// The text a reader of the HTML sees: tags dropped, character references decoded, "<br>" as a
// line break.
inline QString HTMLText(const QString& aHTML) {
    static const TEntitiesList entities;
    QString text;
    for (qsizetype i = 0; i < aHTML.size(); ++i) {
        const QChar c = aHTML[i];
        if (c == u'<') {
            const qsizetype end = aHTML.indexOf(u'>', i);
            if (aHTML.mid(i, 4).compare(QStringLiteral("<br>"), Qt::CaseInsensitive) == 0) {
                text += u'\n';
            }
            // The loop's ++i then steps over the ">". A tag that is never closed swallows the rest
            // of the input.
            i = end < 0 ? aHTML.size() : end;
            continue;
        }
        if (c == u'&') {
            const qsizetype end = aHTML.indexOf(u';', i);
            if (end > i) {
                const QString name = aHTML.mid(i + 1, end - i - 1);
                if (name.startsWith(QStringLiteral("#x"))) {
                    const char32_t code = name.mid(2).toUInt(nullptr, 16);
                    text += QString::fromUcs4(&code, 1);
                    i = end;
                    continue;
                }
                QChar decoded;
                if (entities.GetEntity(name, decoded)) {
                    text += decoded;
                    i = end;
                    continue;
                }
            }
        }
        // An "&" with no ";" after it, or with a name the list does not know, ends up here and
        // stays as written.
        text += c;
    }
    return text;
}
