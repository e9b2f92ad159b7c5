#include "engine/layout/WordAdvances.h"

#include <QString>

namespace {

// Kept words per font; past it the list starts again, so a page of endless different words cannot
// grow it without end.
constexpr std::size_t MaxWords = 20000;
// Longer words are shaped where they stand: they rarely come again.
constexpr qsizetype MaxWordLength = 48;

// Pairs that fonts kern with a space, and ligatures and contextual kerning that might reach over
// one: the font adds up by words only when the sum of the probe's words is its whole advance.
constexpr char16_t Probe[] = u"AT AV Ta To Ty VA WA Yo f. r, y. 'A \"A 1 7 L' LT LY T' A\" .T ,V (J) [f]";

// Characters below the first script shaped across spaces or laid out right to left (Hebrew), and
// no control characters, which Qt's measuring may treat specially.
bool IsSimple(QChar aChar) {
    const char16_t c = aChar.unicode();
    return c >= 0x20 && c < 0x0590 && !(c >= 0x7F && c < 0xA0);
}

} // namespace

TWordAdvances::TWordAdvances(const QFontMetricsF& aMetrics) : FMetrics(aMetrics) {
    const QString probe = QString::fromUtf16(Probe);
    FByWords = SumOfWords(probe) == FMetrics.horizontalAdvance(probe);
    FWords.clear();
    FPairs.clear();
    FLastStart = 0;
    FShaped = 0;
}

bool TWordAdvances::AddsUp(QStringView aText) const {
    if (!FByWords)
        return false;
    for (const QChar c : aText)
        if (!IsSimple(c))
            return false;
    return true;
}

qreal TWordAdvances::WordAdvance(QStringView aWord) {
    if (aWord.size() > MaxWordLength)
        return FMetrics.horizontalAdvance(QString::fromRawData(aWord.data(), aWord.size()));
    const std::u16string_view key(aWord.utf16(), static_cast<std::size_t>(aWord.size()));
    if (const auto found = FWords.find(key); found != FWords.end())
        return found->second;
    if (FWords.size() >= MaxWords)
        FWords.clear();
    const qreal advance = FMetrics.horizontalAdvance(QString::fromRawData(aWord.data(), aWord.size()));
    ++FShaped;
    FWords.emplace(std::u16string(key), advance);
    return advance;
}

qreal TWordAdvances::PairKerning(QChar aLeft, QChar aRight) {
    const char32_t key = (char32_t(aLeft.unicode()) << 16) | aRight.unicode();
    if (const auto found = FPairs.find(key); found != FPairs.end())
        return found->second;
    // Texts, not characters: a character's own advance leaves the letter spacing out.
    const QChar pair[] = {aLeft, aRight};
    const qreal kerning = FMetrics.horizontalAdvance(QString(pair, 2)) -
                          FMetrics.horizontalAdvance(QString(aLeft)) -
                          FMetrics.horizontalAdvance(QString(aRight));
    FPairs.emplace(key, kerning);
    return kerning;
}

qreal TWordAdvances::SumOfWords(QStringView aText) {
    const std::u16string_view text(aText.utf16(), static_cast<std::size_t>(aText.size()));
    qsizetype at = 0;
    qreal sum = 0;
    // Going on from the last text where this one starts with it up to a piece that starts there too.
    const qsizetype kept = FLastStart;
    if (kept > 0 && kept < aText.size() && (text[kept] == u' ') != (text[kept - 1] == u' ') &&
        text.substr(0, kept) == std::u16string_view(FLastText).substr(0, kept)) {
        at = kept;
        sum = FSumBeforeLast;
    }
    // Advances are whole 64ths of a pixel, so the sum is exact.
    qsizetype lastStart = at;
    qreal sumBeforeLast = sum;
    while (at < aText.size()) {
        lastStart = at;
        sumBeforeLast = sum;
        const bool space = text[at] == u' ';
        qsizetype end = at + 1;
        while (end < aText.size() && (text[end] == u' ') == space)
            ++end;
        sum += WordAdvance(aText.mid(at, end - at));
        if (at > 0)
            sum += PairKerning(aText.at(at - 1), aText.at(at));
        at = end;
    }
    FLastText.assign(text);
    FLastStart = lastStart;
    FSumBeforeLast = sumBeforeLast;
    return sum;
}

qreal TWordAdvances::Advance(QStringView aText) {
    if (!AddsUp(aText))
        return FMetrics.horizontalAdvance(QString::fromRawData(aText.data(), aText.size()));
    return SumOfWords(aText);
}
