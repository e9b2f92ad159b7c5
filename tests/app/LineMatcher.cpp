#include "LineMatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QRegularExpression>

QStringList TLineMatcher::Words(const QString& aText) {
    QString text = aText;
    text.replace(QChar(0x2011), u'-');
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return text.split(spaces, Qt::SkipEmptyParts);
}

QString TLineMatcher::Letters(const QString& aText) {
    return Words(aText).join(QString());
}

std::optional<TLineMatcher::TMatch> TLineMatcher::Shown(const QString& aLetters, qsizetype aLastWord,
                                                        const std::vector<TRun>& aRuns, std::size_t aStart) {
    const TRun& first = aRuns[aStart];
    const QStringList words = Words(first.Text);
    if (words.isEmpty() || !aLetters.startsWith(words.front().left(aLetters.size())))
        return std::nullopt;
    // Leading spaces (of a preformatted line) take their share of the run's width.
    const qsizetype lead = first.Text.indexOf(words.front());
    const double width = first.Right - first.Left + 1;
    const int left = first.Left + static_cast<int>(std::lround(width * static_cast<double>(lead) /
                                                               static_cast<double>(first.Text.size())));
    // The letters read along the line, and where a word starts among them: after white space and
    // at a run's start. The line's letters end where a word ends.
    QString read;
    std::vector<bool> starts;
    const TRun* run = &first;
    for (;;) {
        for (const QString& word : Words(run->Text)) {
            for (qsizetype i = 0; i < word.size(); ++i)
                starts.push_back(i == 0);
            read += word;
        }
        if (read.size() >= aLetters.size()) {
            if (!read.startsWith(aLetters) ||
                (read.size() > aLetters.size() && !starts[static_cast<std::size_t>(aLetters.size())]))
                return std::nullopt;
            return TMatch {TPlace::Moved, left, first.Top};
        }
        if (!aLetters.startsWith(read))
            return std::nullopt;
        // The line goes on in the nearest run to the right that shares most of its rows: the
        // lines of preformatted text touch.
        const TRun* next = nullptr;
        for (const TRun& other : aRuns) {
            const int shared = std::min(other.Bottom, run->Bottom) - std::max(other.Top, run->Top) + 1;
            const int lower = std::min(other.Bottom - other.Top, run->Bottom - run->Top) + 1;
            if (&other != run && other.Left >= run->Right - 1 && 2 * shared > lower &&
                (next == nullptr || other.Left < next->Left))
                next = &other;
        }
        // At the edge of a box that clips its overflow, Chromium keeps the word it shows a sliver
        // of, which may stand wholly outside in the engine's whole pixels.
        if (next == nullptr)
            return read.size() >= aLastWord ? std::optional(TMatch {TPlace::Moved, left, first.Top})
                                            : std::nullopt;
        run = next;
    }
}

std::vector<TLineMatcher::TMatch> TLineMatcher::Match(const std::vector<TLine>& aLines,
                                                      const std::vector<TRun>& aRuns) {
    std::vector<TMatch> matches;
    for (const TLine& line : aLines) {
        const QString letters = Letters(line.Text);
        const QStringList lineWords = Words(line.Text);
        const qsizetype lastWord =
            lineWords.size() > 1 ? letters.size() - lineWords.back().size() : letters.size();
        TMatch best;
        double bestMiss = std::numeric_limits<double>::max();
        const auto expected = [&](const std::optional<TAnchor>& aAnchor) {
            return aAnchor ? aAnchor->Own + (line.Top - aAnchor->Chromium) : line.Top;
        };
        for (std::size_t i = 0; !letters.isEmpty() && i < aRuns.size(); ++i) {
            std::optional<TMatch> shown = Shown(letters, lastWord, aRuns, i);
            if (!shown)
                continue;
            const double fromShown = std::abs(shown->Top - expected(FLastShown));
            const double fromInPlace = std::abs(shown->Top - expected(FLastInPlace));
            // A line's text at another left is another line's: a word of a table or a code line.
            const double across = std::abs(shown->Left - line.Left);
            if (across > LeftLimit)
                continue;
            const double down = std::min(fromShown, fromInPlace);
            if (down <= TopLimit)
                shown->Place = TPlace::InPlace;
            // A place that holds comes before any nearer one that does not.
            const double miss = across + down + (shown->Place == TPlace::InPlace ? 0 : 1000);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = *shown;
            }
        }
        if (best.Place != TPlace::Missing) {
            FLastShown = TAnchor {line.Top, static_cast<double>(best.Top)};
            if (best.Place == TPlace::InPlace)
                FLastInPlace = FLastShown;
        }
        matches.push_back(best);
    }
    return matches;
}
