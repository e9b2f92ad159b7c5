/*
 * Rewrites text runs for their white-space value and maps shown positions back to the value.
 * Everything works on its arguments alone, without shared state. Tabs must be widened before
 * LaidOutText removes the CRs, because a line end sets the column back to 0. ExpandTabs and
 * ValueOffset count columns by the same rule and must change together.
 */
#include "engine/parser/TextWhiteSpace.h"

namespace TextWhiteSpace {

namespace {

constexpr char16_t Tab = 9;
constexpr char16_t LF = 10;
constexpr char16_t FF = 12;
constexpr char16_t CR = 13;

bool IsWhite(char16_t c) {
    return c == Tab || c == LF || c == CR || c == u' ';
}

bool IsTrimmed(QChar c) {
    // Wider than IsWhite: every control character below the space counts too, while a no-break
    // space stays.
    return c.unicode() <= u' ';
}

// CR LF and LF CR pairs into one CR.
QString JoinPairs(const QString& aValue) {
    QString out;
    out.reserve(aValue.size());
    for (qsizetype i = 0; i < aValue.size(); ++i) {
        const char16_t c = aValue.at(i).unicode();
        if ((c == CR || c == LF) && i + 1 < aValue.size()) {
            const char16_t next = aValue.at(i + 1).unicode();
            if ((c == CR && next == LF) || (c == LF && next == CR)) {
                out += QChar(CR);
                // Skips the partner, so that it cannot pair again: CR LF CR gives two CRs, not
                // three. Two equal line ends in a row stay two.
                ++i;
                continue;
            }
        }
        out += QChar(c);
    }
    return out;
}

QString CollapseSpaces(const QString& aValue) {
    QString out;
    out.reserve(aValue.size());
    for (const QChar c : aValue) {
        // Only plain spaces merge; a tab or line end between two spaces keeps both.
        if (c == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out += c;
    }
    return out;
}

} // namespace

bool Collapses(uint8_t aWhiteSpace) {
    return aWhiteSpace == Normal || aWhiteSpace == Nowrap || aWhiteSpace == PreLine;
}

bool KeepsLineBreaks(uint8_t aWhiteSpace) {
    return aWhiteSpace == Pre || aWhiteSpace == PreWrap || aWhiteSpace == PreLine;
}

bool IsSpaceOnly(const QString& aText) {
    // Empty text is not blank, so callers must test for it separately.
    if (aText.isEmpty())
        return false;
    for (const QChar c : aText)
        if (!IsWhite(c.unicode()))
            return false;
    return true;
}

QString Rewrite(const QString& aValue, uint8_t aWhiteSpace) {
    QString out = JoinPairs(aValue);
    if (aWhiteSpace == Normal || aWhiteSpace == Nowrap) {
        for (QChar& c : out) {
            const char16_t u = c.unicode();
            if (u == Tab || u == LF || u == FF || u == CR)
                c = QLatin1Char(' ');
        }
        return CollapseSpaces(out);
    }
    // Line ends and tabs survive here: "a", two spaces, LF, space, "b" loses just one of the two
    // spaces before the LF.
    if (aWhiteSpace == PreLine)
        return CollapseSpaces(out);
    return out;
}

QString LineBreaksToCR(const QString& aValue, uint8_t aWhiteSpace) {
    if (!KeepsLineBreaks(aWhiteSpace))
        return aValue;
    QString out = aValue;
    for (QChar& c : out)
        if (c.unicode() == LF || c.unicode() == FF)
            c = QChar(CR);
    return out;
}

QString ExpandTabs(const QString& aValue, uint8_t aWhiteSpace, qsizetype aColumn) {
    if (!KeepsLineBreaks(aWhiteSpace) || !aValue.contains(QChar(Tab)))
        return aValue;
    QString out;
    out.reserve(aValue.size() + TabSpaces);
    qsizetype column = aColumn;
    for (const QChar c : aValue) {
        if (c.unicode() == Tab) {
            // The width depends on the column reached: in "ab", tab, "c" the tab gives 6 spaces
            // from column 0, but 1 when the run starts at column 5.
            const qsizetype width = TabWidth(column);
            out += QString(width, QLatin1Char(' '));
            column += width;
            continue;
        }
        out += c;
        column = c.unicode() == CR || c.unicode() == LF ? 0 : column + 1;
    }
    return out;
}

qsizetype ValueOffset(const QString& aValue, uint8_t aWhiteSpace, qsizetype aShownOffset, qsizetype aColumn) {
    if (!KeepsLineBreaks(aWhiteSpace))
        return aShownOffset;
    qsizetype shown = 0;
    qsizetype column = aColumn;
    qsizetype i = 0;
    // For "a", tab, "b" and shown offset 3, the tab takes the count from 1 to 8 and the result is
    // 2, just after it. An offset past the end gives the value's length.
    for (; i < aValue.size() && shown < aShownOffset; ++i) {
        const char16_t c = aValue.at(i).unicode();
        const qsizetype width = c == Tab ? TabWidth(column) : 1;
        shown += width;
        column = c == CR || c == LF ? 0 : column + width;
    }
    return i;
}

// Each character counts as one column, so tabs must be widened already. "ab", LF, "cd" ends at
// column 2 whatever aColumn is; without a line end the length is added to aColumn.
qsizetype EndColumn(const QString& aShown, qsizetype aColumn) {
    for (qsizetype i = aShown.size(); i > 0; --i) {
        const char16_t c = aShown.at(i - 1).unicode();
        if (c == CR || c == LF)
            return aShown.size() - i;
    }
    return aColumn + aShown.size();
}

QString LaidOutText(const QString& aShown, uint8_t aWhiteSpace) {
    if (!KeepsLineBreaks(aWhiteSpace))
        return aShown;
    QString out = aShown;
    // Only CRs go: a line feed that LineBreaksToCR has not turned into one stays.
    out.remove(QChar(CR));
    return out;
}

QString TrimmedLeft(const QString& aText) {
    qsizetype start = 0;
    while (start < aText.size() && IsTrimmed(aText.at(start)))
        ++start;
    return aText.mid(start);
}

QString TrimmedRight(const QString& aText) {
    qsizetype end = aText.size();
    while (end > 0 && IsTrimmed(aText.at(end - 1)))
        --end;
    return aText.left(end);
}

QString Trimmed(const QString& aText) {
    return TrimmedLeft(TrimmedRight(aText));
}

} // namespace TextWhiteSpace
