#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "PaintedScreens.h"

// Pairs the lines of text another engine shows (Chromium's, in document order) with the runs the
// own engine drew, both in page coordinates. A line is shown by the run where its words start,
// followed along that line (the run to the right sharing most of its rows) until its letters all are
// read, up to the end of a word: the engine cuts runs inside words too ("'", "name", "'" of a
// highlighted string), and the last word may be missing where a box clips the line (Chromium keeps a
// word it shows a sliver of). A preformatted run's leading spaces take their share of its width. It stands in
// place when its left is within 3 px of Chromium's and its top within 4 px of where the line above puts it:
// the line last shown, or the line last in place, each as far above it as in Chromium. So the engine's
// whole-pixel font sizes and line heights, which add up over a long page, are no fault, and one line out of
// place does not put the next out of place too. A line's text at another left is not that line (a short
// line's words stand in other lines too).
class TLineMatcher {
public:
    static constexpr double LeftLimit = 3;
    static constexpr double TopLimit = 4;

    struct TLine {
        double Top = 0;
        double Left = 0;
        QString Text;
    };
    // A run in page coordinates.
    using TRun = TPaintedScreens::TRun;
    enum class TPlace { InPlace, Moved, Missing };
    struct TMatch {
        TPlace Place = TPlace::Missing;
        // Where the own engine shows the line.
        int Left = 0;
        int Top = 0;
    };

    // The place of each of aLines among aRuns, one screen's. The lines above carry over from the
    // screens matched before.
    [[nodiscard]] std::vector<TMatch> Match(const std::vector<TLine>& aLines, const std::vector<TRun>& aRuns);
    // How far below Chromium's the own engine's lines stand by now: the last line in place's, else
    // the last line shown's.
    [[nodiscard]] double Drift() const {
        const std::optional<TAnchor>& anchor = FLastInPlace ? FLastInPlace : FLastShown;
        return anchor ? anchor->Own - anchor->Chromium : 0;
    }

    // A text's words as both engines part them: at white space, no-break spaces too, and
    // Chromium's non-breaking hyphens read as the hyphens they stand for.
    [[nodiscard]] static QStringList Words(const QString& aText);

private:
    struct TAnchor {
        double Chromium = 0;
        double Own = 0;
    };
    // A text's letters: its words without the white space between them.
    [[nodiscard]] static QString Letters(const QString& aText);
    // The place of the line of aLetters, whose last word starts at the letter aLastWord, when it
    // starts at the run aStart; nullopt when the line there holds other letters.
    [[nodiscard]] static std::optional<TMatch> Shown(const QString& aLetters, qsizetype aLastWord,
                                                     const std::vector<TRun>& aRuns, std::size_t aStart);

    std::optional<TAnchor> FLastShown;
    std::optional<TAnchor> FLastInPlace;
};
