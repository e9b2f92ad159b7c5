/*
 * Decides how much of a text run stays on the current line: all of it, a part up to a break
 * character, or nothing, so that the run moves on whole. Each white-space mode has its own entry;
 * the normal and pre-wrap ones share one fitting routine, which guesses a position from the
 * average character width, moves it to a word boundary and then grows or shrinks the text by
 * measuring. The context is only read, and the answer is returned as an outcome for the caller to
 * carry out. Positions within a text count from 1, with 0 for none.
 */
#include "engine/layout/TextBreaking.h"

#include <algorithm>
#include <cmath>

#include "engine/dom/NodeExt.h"
#include "engine/layout/TextMeasuring.h"
#include "engine/parser/TextWhiteSpace.h"

namespace {

constexpr float Tolerance = TNodeExt::Tolerance;
constexpr char16_t CR = 13;

// The first aCount characters; none for a count below 1.
QString Prefix(const QString& aText, qsizetype aCount) {
    return aCount <= 0 ? QString() : aText.left(aCount);
}

// The same, to be measured: without a copy.
QStringView PrefixView(const QString& aText, qsizetype aCount) {
    return QStringView(aText).left(std::max<qsizetype>(aCount, 0));
}

bool Fits(float aNeeded, float aRoom) {
    return aNeeded - aRoom <= Tolerance;
}

// The position must lie between 1 and the text's size, as the character is read without a check.
bool IsBreak(const QString& aText, qsizetype aPos) {
    return TTextMeasuring::IsBreakChar(aText.at(aPos - 1));
}

bool IsAnywhere(const QString& aText, qsizetype aPos) {
    return TTextMeasuring::IsBreakAnywhere(aText.at(aPos - 1));
}

bool IsWord(const QString& aText, qsizetype aPos) {
    return !IsBreak(aText, aPos);
}

// 1-based position of the first break character at or after aFrom, 0 when none.
qsizetype NextBreak(const QString& aText, qsizetype aFrom) {
    for (qsizetype p = std::max<qsizetype>(aFrom, 1); p <= aText.size(); ++p)
        if (IsBreak(aText, p))
            return p;
    return 0;
}

// 1-based position of the last break character at or before aTo, 0 when none.
qsizetype LastBreak(const QString& aText, qsizetype aTo) {
    for (qsizetype p = std::min(aTo, aText.size()); p >= 1; --p)
        if (IsBreak(aText, p))
            return p;
    return 0;
}

} // namespace

// An ordinary break character stays with the word before it, a break-anywhere one goes to the next
// line: "ab cd" with its break at 3 gives "ab ". At position 1 the character is kept in either
// case, so the result is not empty.
QString TTextBreaking::FirstWord(const QString& aText, qsizetype aBreak) {
    if (aBreak <= 0)
        return aText;
    if (aBreak > 1 && IsAnywhere(aText, aBreak))
        return Prefix(aText, aBreak - 1);
    return Prefix(aText, aBreak);
}

bool TTextBreaking::FirstWordMayOverflow() const {
    return FContext.HasPreviousNBSP || (FContext.LineEmpty && !FContext.Narrowed);
}

// Measures nothing: it starts from the context's total width and uses the text only to see whether
// it ends inside a word, in which case the run that follows is glued to it and must fit too.
float TTextBreaking::NeededWidth(const QString& aText) const {
    const TBreakContext& c = FContext;
    float needed = c.TotalWidth;
    if (!aText.isEmpty() && !IsBreak(aText, aText.size()) && !c.TrimmedRight)
        needed += c.FollowingRun;
    if (c.Value.startsWith(u' ') && !c.IsSpace && !c.LeadDropped)
        needed += c.SpaceWidth;
    if (!c.TrimmedRight && c.Value.endsWith(u' '))
        needed += c.SpaceWidth;
    return needed;
}

// Steps from break to break while the text before the next one fits. The break character itself is
// not measured, so it may hang over. With 10 per character, no tail and a room of 55, "ab cd ef"
// from 3 reaches 6 (50 fits), then needs 80 for the rest and returns "ab cd ".
QString TTextBreaking::GrowToBreak(const QString& aText, qsizetype aIndex, float aTail, float aRoom) const {
    qsizetype index = aIndex;
    qsizetype e = 0;
    float width = 0;
    while (true) {
        e = NextBreak(aText, index + 1);
        if (e == 0) {
            e = aText.size() + 1;
            width = aTail + FMeasure(aText);
        } else {
            width = FMeasure(PrefixView(aText, e - 1)) + (e == aText.size() ? aTail : 0);
        }
        if (aRoom - width > Tolerance && e <= aText.size()) {
            index = e;
            continue;
        }
        break;
    }
    if (std::fabs(width - aRoom) <= Tolerance)
        return e <= aText.size() && IsAnywhere(aText, e) ? Prefix(aText, e - 1) : Prefix(aText, e);
    if (index >= 1 && index <= aText.size() && IsAnywhere(aText, index))
        return Prefix(aText, index - 1);
    return Prefix(aText, index);
}

// Drops words from the end until the rest fits. Every round leaves a shorter text, so the loop
// ends, at the latest when no break is found. With 10 per character and a room of 45, "ab cd ef"
// from 6 tries "ab cd" (50), then returns "ab", without the space.
QString TTextBreaking::ShrinkToBreak(qsizetype aPos, const QString& aText, float aRoom) const {
    qsizetype pos = aPos;
    QString current = Prefix(aText, pos - 1);
    QString shorter;
    qsizetype b = 0;
    while (true) {
        b = LastBreak(current, current.size());
        if (b > 0 && IsAnywhere(current, b) && b < current.size())
            shorter = Prefix(current, b); // the character stays on this line
        else
            shorter = Prefix(current, std::max<qsizetype>(b - 1, 0));
        if (Fits(FMeasure(shorter), aRoom) || b == 0)
            break;
        pos = b;
        current = shorter;
    }
    // Not even the first word fits: it is kept whole if it may overflow, otherwise the empty text
    // tells the caller that nothing stays.
    if (b == 0 && FirstWordMayOverflow())
        return Prefix(aText, std::min(aText.size(), pos));
    return shorter;
}

TBreakOutcome TTextBreaking::Fit(const QString& aText, bool aCompareNeeded) const {
    const TBreakContext& c = FContext;
    TBreakOutcome outcome;
    outcome.Text = aText;
    float room = c.Available;
    const float following =
        !aText.isEmpty() && !IsBreak(aText, aText.size()) && !c.TrimmedRight ? c.FollowingRun : 0;
    if (aCompareNeeded && Fits(NeededWidth(aText), room))
        return outcome;
    room += c.ParentRightWidth; // the closing edges of in-line ancestors may hang over
    const qsizetype j = NextBreak(aText, 1);
    if (j == 0 && c.HasPreviousNBSP)
        return outcome;
    if (c.KeptByNoBreakSpace)
        return outcome;
    // A break character at the very start separates the run from the glued text before it, unless
    // the lead was dropped and the character is not a break-anywhere one.
    const bool firstGlued = c.PreviousGlued && !(j == 1 && (!c.LeadDropped || IsAnywhere(aText, 1)));

    QString text = aText;
    // Only a first guess, corrected by measuring below. A negative room or an unknown average
    // width ends in the branch for positions below 1.
    qsizetype pos = c.AvgCharWidth > 0 ? static_cast<qsizetype>(std::floor(room / c.AvgCharWidth)) : 0;
    pos = std::min(pos, text.size());
    if (pos < 1) {
        text = FirstWordMayOverflow() ? FirstWord(text, j) : QString();
    } else {
        // The guess fell inside a word: with "ab cd ef" and position 4 it goes back to the space
        // at 3.
        if (IsWord(text, pos) && (pos == text.size() || IsWord(text, pos + 1))) {
            const qsizetype back = LastBreak(text, pos);
            if (back > 0 || !FirstWordMayOverflow()) {
                pos = back; // without a break before, nothing of the run stays on this line
            } else {
                // The first word overflows the line: up to its end.
                const qsizetype next = NextBreak(text, pos);
                pos = next == 0 ? text.size() + 1 : next;
            }
        } else if (IsWord(text, pos) && pos < text.size()) {
            ++pos; // the next character is a break character
        }
        const float tail = following + c.ParentRightWidth;
        // The character at pos is left out of the width. The tail counts only when the whole text
        // is taken, since only then do the following run and the closing edges come right after
        // it. A pos of 0 measures nothing, and growing starts from the first break.
        const float width = FMeasure(PrefixView(text, pos - 1)) + (pos - 1 >= text.size() ? tail : 0);
        if (std::fabs(width - room) <= Tolerance)
            text = Prefix(text, pos);
        else if (width < room)
            text = GrowToBreak(text, pos, tail, room);
        else
            text = ShrinkToBreak(pos, text, room);
    }

    outcome.MoveWhole = text.isEmpty() && !c.IsSpace;
    if (firstGlued && outcome.MoveWhole) {
        text = FirstWord(aText, j); // a glued word never moves to the next line alone
        outcome.MoveWhole = false;
    }
    outcome.Text = text;
    // SplitAt counts in the untrimmed value, so a dropped lead adds one character. The condition
    // below also refuses a cut that would split off nothing but the trimmed end of an unbroken
    // word.
    const qsizetype cut = text.size() + (c.LeadDropped ? 1 : 0);
    // A cut that keeps nothing would leave the run as it was, to be cut again on every line.
    if (cut > 0 && cut < c.Value.size() &&
        (!c.TrimmedRight || c.IsSpace || j > 0 || text.size() < aText.size())) {
        // An empty text with a dropped lead gives a cut of 1, which must not split a run that
        // moves whole.
        if (!outcome.MoveWhole)
            outcome.SplitAt = cut;
        outcome.Result = true;
    }
    if (outcome.MoveWhole)
        outcome.Result = true;
    return outcome;
}

TBreakOutcome TTextBreaking::BreakNormal(const QString& aText) const {
    return Fit(aText, true);
}

TBreakOutcome TTextBreaking::BreakPreWrap(const QString& aText) const {
    const TBreakContext& c = FContext;
    const qsizetype cr = c.Value.indexOf(QChar(CR));
    if (cr < 0)
        return Fit(aText, true);
    QString before = Prefix(c.Value, cr);
    if (c.LeadDropped)
        before = TextWhiteSpace::TrimmedLeft(before);
    // Nothing before the CR has nothing to cut, however narrow the line: it only ends there.
    if (!before.isEmpty() && !Fits(FMeasure(before), c.Available)) {
        // The needed width covers the whole run, not just the part before the CR, so that
        // comparison is left out here.
        const TBreakOutcome outcome = Fit(before, false);
        if (outcome.Result)
            return outcome;
    }
    // The line ends at the CR whether or not the text before it was cut.
    TBreakOutcome outcome;
    outcome.Result = true;
    outcome.Text = before;
    if (cr == c.Value.size() - 1)
        outcome.AddNewLine = true;
    else
        outcome.SplitAt = cr + 1;
    return outcome;
}

TBreakOutcome TTextBreaking::BreakPre() const {
    const TBreakContext& c = FContext;
    TBreakOutcome outcome;
    const qsizetype cr = c.Value.indexOf(QChar(CR));
    if (cr >= 0) {
        outcome.Result = true;
        if (cr == c.Value.size() - 1)
            outcome.AddNewLine = true;
        else
            outcome.SplitAt = cr + 1;
        return outcome;
    }
    // The needed width leaves out a trimmed end, but the space still takes up room here and is
    // added back.
    const float needed = NeededWidth(c.Value) + (c.TrimmedRight ? c.SpaceWidth : 0);
    if (needed - c.Available > Tolerance && (c.PreviousOffersBreak || c.FloatsMayPush)) {
        outcome.Result = true;
        outcome.MoveWhole = true;
    }
    return outcome;
}

TBreakOutcome TTextBreaking::BreakNoWrap() const {
    const TBreakContext& c = FContext;
    TBreakOutcome outcome;
    // Moving the run helps only if the line can break before it or floats may make room further
    // down.
    if (!c.PreviousOffersBreak && !c.FloatsMayPush) {
        outcome.Result = true; // it stays, ending no line
        return outcome;
    }
    const float needed = NeededWidth(c.Value) + (c.TrimmedRight ? c.SpaceWidth : 0);
    if (Fits(needed, c.Available))
        return outcome;
    outcome.Result = true;
    outcome.MoveWhole = true;
    return outcome;
}
