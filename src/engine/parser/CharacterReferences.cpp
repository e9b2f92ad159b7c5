/*
 * Turns the character references of an attribute value into the characters they name.
 * DecodeCharacterReferences first normalises the white space, then moves from one '&' to the next,
 * copying the text between them and reducing each reference to a number. CodePointText makes that
 * number text, after ReferencedCodePoint has replaced the values that cannot stand as they are.
 * The functions keep no state between calls; names are looked up in the shared entity table, and
 * without that table they stay as written.
 */
#include "engine/parser/CharacterReferences.h"

#include "core/tables/EntitiesList.h"
#include "core/tables/GlobalLookupLists.h"

namespace {

constexpr int64_t CodePointLimit = 0x110000;

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool IsHexDigit(QChar c) {
    return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}
bool IsAlnum(QChar c) {
    return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Tabs, line and form feeds and carriage returns as single spaces (a CR LF or LF CR pair as one),
// runs of spaces as one, the ends trimmed; a vertical tab stays.
QString CollapseWhiteSpace(const QString& aText) {
    QString text;
    text.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        QChar c = aText[i];
        // The second half of a mixed pair is skipped here; two equal line ends are left to the run
        // check below, which drops the second space.
        if ((c == u'\r' || c == u'\n') && i + 1 < aText.size() && aText[i + 1] != c &&
            (aText[i + 1] == u'\r' || aText[i + 1] == u'\n'))
            ++i;
        if (c == u'\t' || c == u'\n' || c == u'\f' || c == u'\r')
            c = u' ';
        if (c == u' ' && !text.isEmpty() && text.back() == u' ')
            continue;
        text += c;
    }
    // At the ends trimmed() takes more than the loop does: a vertical tab or a no-break space
    // there goes too.
    return text.trimmed();
}

} // namespace

char32_t ReferencedCodePoint(int64_t aNumber) {
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in windows-1252 and stay as they are.
    static constexpr char16_t Windows1252[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // This test comes first, so the table and the cast below see only valid code points.
    if (aNumber <= 0 || aNumber >= CodePointLimit || (aNumber >= 0xD800 && aNumber <= 0xDFFF))
        return 0xFFFD;
    // The 32 entries cover 0x80 to 0x9F: "&#128;" gives 128, index 0, and so the euro sign 0x20AC.
    if (aNumber >= 0x80 && aNumber <= 0x9F)
        return Windows1252[aNumber - 0x80];
    return static_cast<char32_t>(aNumber);
}

QString CodePointText(int64_t aNumber) {
    const char32_t codePoint = ReferencedCodePoint(aNumber);
    return QString::fromUcs4(&codePoint, 1);
}

QString DecodeCharacterReferences(const QString& aText) {
    // Collapsing before decoding keeps the spaces that references produce: "a&#32;&#32;b" comes
    // out with both.
    const QString text = CollapseWhiteSpace(aText);
    QString result;
    result.reserve(text.size());
    const qsizetype length = text.size();
    qsizetype pos = 0;
    while (pos < length) {
        const qsizetype amp = text.indexOf(u'&', pos);
        if (amp < 0) {
            result += QStringView(text).mid(pos);
            break;
        }
        result += QStringView(text).mid(pos, amp - pos);
        pos = amp + 1;
        QString name;
        // -1 means that no character was found. Zero is a real result, since "&#0;" has to reach
        // CodePointText and become U+FFFD.
        int64_t number = -1;
        if (pos < length && text[pos] == u'#') {
            ++pos;
            const bool hex = pos < length && (text[pos] == u'x' || text[pos] == u'X');
            if (hex)
                ++pos;
            const qsizetype start = pos;
            int64_t value = 0;
            while (pos < length && (hex ? IsHexDigit(text[pos]) : IsDigit(text[pos]))) {
                // Past the last code point the value only needs to stay invalid, however long.
                if (value < CodePointLimit)
                    value = value * (hex ? 16 : 10) + QStringView(text).mid(pos, 1).toInt(nullptr, 16);
                ++pos;
            }
            // Without a digit the number stays -1 and the name stays empty, so nothing is written
            // for "&#".
            if (pos > start)
                number = value;
        } else {
            const qsizetype start = pos;
            while (pos < length && IsAlnum(text[pos]))
                ++pos;
            name = text.mid(start, pos - start);
            if (const TEntitiesList* entities = EntitiesList(); entities != nullptr && !name.isEmpty()) {
                // The code is compared with Unknown before the cast. The cast undoes the sign of a
                // code above 0x7FFF, which would otherwise count as no character in the test for
                // number >= 0.
                const int16_t code = entities->GetTagByName(name);
                if (code != TEntitiesList::Unknown)
                    number = static_cast<uint16_t>(code);
            }
        }
        const bool semicolon = pos < length && text[pos] == u';';
        // Only names are affected: "&#65=" still gives "A=", because its name is empty.
        if (!name.isEmpty() && !semicolon && pos < length && text[pos] == u'=')
            number = -1;
        if (number >= 0) {
            result += CodePointText(number);
        } else if (!name.isEmpty()) {
            result += u'&' + name;
            if (semicolon)
                result += u';';
        }
        // A ';' is consumed only with the reference it ends; after a dropped "&" or "&#" it stays
        // in the text, so "&;" becomes ";".
        if (semicolon && (number >= 0 || !name.isEmpty()))
            ++pos;
    }
    return result;
}
