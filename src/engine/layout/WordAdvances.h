#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QFontMetricsF>
#include <QStringView>

// The advance of a text in one font as the sum of the advances of its words and spaces, each shaped
// once and kept, and of the kerning between a word's edge and the space next to it (many fonts kern
// "A" and a space): line breaking measures the growing prefixes of a line and the runs' totals,
// which are mostly the same words again. Used only where the sum is the advance of the whole text: a
// font whose shaping across spaces is pair kerning alone (probed when made) and text of scripts that
// are not shaped across spaces or reordered. Device pixels, unrounded.
class TWordAdvances {
public:
    explicit TWordAdvances(const QFontMetricsF& aMetrics);

    [[nodiscard]] qreal Advance(QStringView aText);
    // Words shaped so far (each once while it stays kept).
    [[nodiscard]] std::size_t Shaped() const { return FShaped; }
    // Texts summed from a text summed before (a prefix of one, or its end), not word by word.
    [[nodiscard]] std::size_t Reused() const { return FReused; }

private:
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view aText) const noexcept {
            return std::hash<std::u16string_view> {}(aText);
        }
    };

    // A text summed with more than one piece: where each piece starts and the sum before it.
    struct TSummed {
        std::u16string Text;
        std::vector<qsizetype> Starts;
        std::vector<qreal> Before;
        qreal Total = 0;
    };

    [[nodiscard]] qreal WordAdvance(QStringView aWord);
    // What shaping aLeft and aRight together adds to their advances alone.
    [[nodiscard]] qreal PairKerning(QChar aLeft, QChar aRight);
    [[nodiscard]] qreal SumOfWords(QStringView aText);
    [[nodiscard]] bool AddsUp(QStringView aText) const;
    // aText's sum when it is a recent text or its start up to one of its pieces.
    [[nodiscard]] bool SumAsStart(std::u16string_view aText, qreal& aSum) const;
    // aText's sum when it is the end of a recent text from one of its pieces on.
    [[nodiscard]] bool SumAsEnd(std::u16string_view aText, qreal& aSum);
    // The recent text sharing the longest run of whole pieces with aText's start; null for none.
    [[nodiscard]] const TSummed* LongestStart(std::u16string_view aText, std::size_t& aPieces) const;

    QFontMetricsF FMetrics;
    bool FByWords = false;
    std::unordered_map<std::u16string, qreal, THash, std::equal_to<>> FWords;
    std::unordered_map<char32_t, qreal> FPairs;
    // Line breaking measures the growing prefixes of a line one after another, then the line and
    // the rest of the run after it: the texts summed last, the oldest replaced first.
    std::array<TSummed, 4> FRecent;
    std::size_t FNextRecent = 0;
    std::size_t FShaped = 0;
    std::size_t FReused = 0;
};
