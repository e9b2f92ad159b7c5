#pragma once

#include <cstdint>

#include <QString>

// The white-space handling of text runs: how a run's characters are rewritten for its white-space
// value (1 normal, 2 pre, 3 nowrap, 4 pre-wrap, 5 pre-line), and which characters count as white.
namespace TextWhiteSpace {

constexpr uint8_t Normal = 1;
constexpr uint8_t Pre = 2;
constexpr uint8_t Nowrap = 3;
constexpr uint8_t PreWrap = 4;
constexpr uint8_t PreLine = 5;
// A tab under a preserving white-space value moves the text on to the next column that is a
// multiple of this many spaces.
constexpr qsizetype TabSpaces = 8;
// The spaces a tab at aColumn of its line shows as.
[[nodiscard]] constexpr qsizetype TabWidth(qsizetype aColumn) {
    return TabSpaces - aColumn % TabSpaces;
}

// Runs of spaces become one (normal, nowrap, pre-line).
[[nodiscard]] bool Collapses(uint8_t aWhiteSpace);
// Line feeds end lines (pre, pre-wrap, pre-line).
[[nodiscard]] bool KeepsLineBreaks(uint8_t aWhiteSpace);
// The text holds only tabs, line feeds, carriage returns and spaces, and at least one.
[[nodiscard]] bool IsSpaceOnly(const QString& aText);
// The run's value for its white-space: CR LF and LF CR pairs become one CR; under normal and nowrap
// every tab, line feed, form feed and CR becomes a space; spaces collapse under normal, nowrap and
// pre-line.
[[nodiscard]] QString Rewrite(const QString& aValue, uint8_t aWhiteSpace);
// Under a line-keeping value every line feed and form feed becomes a CR.
[[nodiscard]] QString LineBreaksToCR(const QString& aValue, uint8_t aWhiteSpace);
// The shown run: tabs widened to spaces up to the next tab stop under pre, pre-wrap and pre-line,
// the run starting at aColumn of its line (a line feed or CR starts a line at column 0).
[[nodiscard]] QString ExpandTabs(const QString& aValue, uint8_t aWhiteSpace, qsizetype aColumn = 0);
// The offset in aValue of the character at aShownOffset of ExpandTabs(aValue, aColumn): a position
// inside a widened tab counts as after it.
[[nodiscard]] qsizetype ValueOffset(const QString& aValue, uint8_t aWhiteSpace, qsizetype aShownOffset,
                                    qsizetype aColumn = 0);
// The column of its line a shown text leaves off at, from aColumn where it starts.
[[nodiscard]] qsizetype EndColumn(const QString& aShown, qsizetype aColumn);
// The text a run lays out: the shown run without its CRs under line-keeping values.
[[nodiscard]] QString LaidOutText(const QString& aShown, uint8_t aWhiteSpace);
// Spaces and control characters removed from both ends, or from the right.
[[nodiscard]] QString Trimmed(const QString& aText);
[[nodiscard]] QString TrimmedRight(const QString& aText);
[[nodiscard]] QString TrimmedLeft(const QString& aText);

} // namespace TextWhiteSpace
