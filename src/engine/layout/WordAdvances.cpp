#include "engine/layout/WordAdvances.h"

#include <algorithm>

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

// Characters below the first script shaped across spaces or laid out right to left (Hebrew); no
// control characters, which Qt's measuring may treat specially, and no combining marks, which may
// attach to a space.
bool IsSimple(char16_t aChar) {
    return aChar >= 0x20 && aChar < 0x0590 && !(aChar >= 0x7F && aChar < 0xA0) &&
           !(aChar >= 0x0300 && aChar < 0x0370);
}

} // namespace

TWordAdvances::TWordAdvances(const QFontMetricsF& aMetrics) : FMetrics(aMetrics) {
    const QString probe = QString::fromUtf16(Probe);
    FByWords = SumOfWords(probe) == FMetrics.horizontalAdvance(probe);
    FWords.clear();
    FPairs.clear();
    FRecent = {};
    FShaped = 0;
}

bool TWordAdvances::AddsUp(QStringView aText) const {
    if (!FByWords)
        return false;
    // Every character looked at, without an early end: the loop then runs on vectors.
    bool simple = true;
    for (const char16_t c : std::u16string_view(aText.utf16(), static_cast<std::size_t>(aText.size())))
        simple &= IsSimple(c);
    return simple;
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

bool TWordAdvances::SumAsStart(std::u16string_view aText, qreal& aSum) const {
    for (const TSummed& recent : FRecent) {
        if (recent.Text.size() < aText.size() || !std::u16string_view(recent.Text).starts_with(aText))
            continue;
        if (recent.Text.size() == aText.size()) {
            aSum = recent.Total;
            return true;
        }
        const auto end = static_cast<qsizetype>(aText.size());
        const auto piece = std::lower_bound(recent.Starts.begin(), recent.Starts.end(), end);
        if (piece != recent.Starts.end() && *piece == end) {
            aSum = recent.Before[static_cast<std::size_t>(piece - recent.Starts.begin())];
            return true;
        }
    }
    return false;
}

bool TWordAdvances::SumAsEnd(std::u16string_view aText, qreal& aSum) {
    for (const TSummed& recent : FRecent) {
        if (recent.Text.size() <= aText.size() || !std::u16string_view(recent.Text).ends_with(aText))
            continue;
        const auto from = static_cast<qsizetype>(recent.Text.size() - aText.size());
        const auto piece = std::lower_bound(recent.Starts.begin(), recent.Starts.end(), from);
        if (piece == recent.Starts.end() || *piece != from)
            continue;
        const qreal before = recent.Before[static_cast<std::size_t>(piece - recent.Starts.begin())];
        aSum = recent.Total - before - PairKerning(QChar(recent.Text[from - 1]), QChar(recent.Text[from]));
        return true;
    }
    return false;
}

const TWordAdvances::TSummed* TWordAdvances::LongestStart(std::u16string_view aText,
                                                          std::size_t& aPieces) const {
    const TSummed* longest = nullptr;
    aPieces = 0;
    for (const TSummed& recent : FRecent) {
        if (recent.Starts.size() <= aPieces || recent.Text.empty() || aText.empty() ||
            recent.Text[0] != aText[0])
            continue;
        const std::size_t size = std::min(recent.Text.size(), aText.size());
        const auto same = static_cast<qsizetype>(
            std::mismatch(aText.begin(), aText.begin() + static_cast<std::ptrdiff_t>(size),
                          recent.Text.begin())
                .first -
            aText.begin());
        // Whole pieces only: the pieces that start within the shared run and before aText's end,
        // the last of them only when it also starts a piece of aText.
        const qsizetype last = std::min(same, static_cast<qsizetype>(aText.size()) - 1);
        auto pieces = static_cast<std::size_t>(
            std::upper_bound(recent.Starts.begin(), recent.Starts.end(), last) - recent.Starts.begin());
        if (pieces > 1) {
            const auto start = static_cast<std::size_t>(recent.Starts[pieces - 1]);
            if (start == static_cast<std::size_t>(same) &&
                (aText[start] == u' ') == (aText[start - 1] == u' '))
                --pieces;
        }
        if (pieces > aPieces) {
            aPieces = pieces;
            longest = &recent;
        }
    }
    return longest;
}

qreal TWordAdvances::SumOfWords(QStringView aText) {
    const std::u16string_view text(aText.utf16(), static_cast<std::size_t>(aText.size()));
    TSummed summed;
    // Advances are whole 64ths of a pixel, so sums and differences are exact.
    qreal sum = 0;
    qsizetype at = 0;
    std::size_t kept = 0;
    if (const TSummed* recent = LongestStart(text, kept); recent != nullptr && kept > 1) {
        // The first kept piece starts the text: going on from the last one, measured again.
        --kept;
        summed.Starts.assign(recent->Starts.begin(),
                             recent->Starts.begin() + static_cast<std::ptrdiff_t>(kept));
        summed.Before.assign(recent->Before.begin(),
                             recent->Before.begin() + static_cast<std::ptrdiff_t>(kept));
        at = recent->Starts[kept];
        sum = recent->Before[kept];
        ++FReused;
    }
    while (at < aText.size()) {
        summed.Starts.push_back(at);
        summed.Before.push_back(sum);
        const bool space = text[at] == u' ';
        qsizetype end = at + 1;
        while (end < aText.size() && (text[end] == u' ') == space)
            ++end;
        sum += WordAdvance(aText.mid(at, end - at));
        if (at > 0)
            sum += PairKerning(aText.at(at - 1), aText.at(at));
        at = end;
    }
    if (summed.Starts.size() > 1) {
        summed.Text.assign(text);
        summed.Total = sum;
        FRecent[FNextRecent] = std::move(summed);
        FNextRecent = (FNextRecent + 1) % FRecent.size();
    }
    return sum;
}

qreal TWordAdvances::Advance(QStringView aText) {
    if (aText.isEmpty())
        return 0;
    // A start or end of a text summed before is of characters that add up.
    const std::u16string_view text(aText.utf16(), static_cast<std::size_t>(aText.size()));
    if (qreal sum = 0; FByWords && (SumAsStart(text, sum) || SumAsEnd(text, sum))) {
        ++FReused;
        return sum;
    }
    if (!AddsUp(aText))
        return FMetrics.horizontalAdvance(QString::fromRawData(aText.data(), aText.size()));
    return SumOfWords(aText);
}
