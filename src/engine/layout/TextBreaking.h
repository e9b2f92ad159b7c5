#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringView>

// What the cutting of a text run knows of the run and of the line it is placed on. Widths in CSS
// pixels; positions count characters of the run's shown value.
struct TBreakContext {
    QString Value; // the run's shown value
    uint8_t WhiteSpace = 1;
    float Available = 0; // the room left on the line
    float ParentRightWidth = 0;
    float FollowingRun = 0; // the in-line content after the run up to its next break opportunity
    float TotalWidth = 0;   // the run's pre-calculated total width
    float SpaceWidth = 0;
    float AvgCharWidth = 0;
    bool LeadDropped = false;  // the run's leading space was dropped
    bool TrimmedRight = false; // its trailing space was
    bool IsSpace = false;      // the run is white space only
    bool HasPreviousNBSP = false;
    bool LineEmpty = false; // nothing on the line yet
    bool Narrowed = false;  // floats narrow the line
    // The previous run of the line ends in a word (or does not wrap) with no WBR after it.
    bool PreviousGlued = false;
    // The run is a no-break-space reference following glued text or an element: it stays.
    bool KeptByNoBreakSpace = false;
    // The previous box of the line ends where a line may break (a trimmed run or an inline-block).
    bool PreviousOffersBreak = false;
    // Floats narrow the line and unbreakable content follows: a non-wrapping run may move below.
    bool FloatsMayPush = false;
};

// What a cutting procedure decided: the run stays whole (Result false), or it was cut or ends its
// line (Result true) at SplitAt, with AddNewLine, or moves whole to the next line.
struct TBreakOutcome {
    bool Result = false;
    bool MoveWhole = false;
    bool AddNewLine = false;
    qsizetype SplitAt = -1; // the shown characters the run keeps
    QString Text;           // the text kept on the line
};

// Cuts a text run at a break opportunity so that the part on the line fits, by white-space value.
// The position is estimated from the average character width and corrected by measuring prefixes
// that end at break characters, so a long run is measured a few times, not once a character.
class TTextBreaking {
public:
    using TMeasure = std::function<float(QStringView)>;

    TTextBreaking(TBreakContext aContext, TMeasure aMeasure)
        : FContext(std::move(aContext)), FMeasure(std::move(aMeasure)) {}

    // normal: aText is the run as it stands on the line (spaces trimmed as the line asks).
    [[nodiscard]] TBreakOutcome BreakNormal(const QString& aText) const;
    // pre-wrap and pre-line: line ends first, then as normal.
    [[nodiscard]] TBreakOutcome BreakPreWrap(const QString& aText) const;
    // pre: only line ends cut; a run that does not fit moves whole when the line may break before it.
    [[nodiscard]] TBreakOutcome BreakPre() const;
    // nowrap: the run never cuts; it moves whole when the line may break before it.
    [[nodiscard]] TBreakOutcome BreakNoWrap() const;

    // The width the whole run needs on the line.
    [[nodiscard]] float NeededWidth(const QString& aText) const;
    // The first word of aText up to the break character at 1-based aBreak (0: none, the whole text).
    [[nodiscard]] static QString FirstWord(const QString& aText, qsizetype aBreak);

private:
    [[nodiscard]] TBreakOutcome Fit(const QString& aText, bool aCompareNeeded) const;
    [[nodiscard]] QString GrowToBreak(const QString& aText, qsizetype aIndex, float aTail, float aRoom) const;
    [[nodiscard]] QString ShrinkToBreak(qsizetype aPos, const QString& aText, float aRoom) const;
    [[nodiscard]] bool FirstWordMayOverflow() const;

    TBreakContext FContext;
    TMeasure FMeasure;
};
