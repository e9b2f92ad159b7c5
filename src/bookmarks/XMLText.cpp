/*
 * Copies a text unit by unit, dropping what may not stand in XML 1.0.
 */
#include "bookmarks/XMLText.h"

QString XMLSafeText(const QString& aText) {
    QString safe;
    safe.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t c = aText[i].unicode();
        // A full surrogate pair is copied whole here, so a surrogate that reaches the test below
        // is a lone one.
        if (QChar::isHighSurrogate(c) && i + 1 < aText.size() &&
            QChar::isLowSurrogate(aText[i + 1].unicode())) {
            safe.append(aText[i]);
            safe.append(aText[++i]);
            continue;
        }
        const bool control = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        if (control || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            continue;
        safe.append(aText[i]);
    }
    return safe;
}
