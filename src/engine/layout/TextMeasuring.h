#pragma once

#include <cstdint>

#include <QString>

class TFontMeasurer;
class TNodeExt;
class TTextInfoList;
class TTextNode;

// What the minimum-width estimation reads of a text run: its pieces between break opportunities.
struct TTextMinWidth {
    float FirstWidth = 0;
    float MaxWidth = 0;
    float LastWidth = 0;
    bool MaxIsFirst = false;
    bool MaxIsLast = false;
    bool HasBreakChar = false;
    bool FirstBreakChar = false;
    bool LastBreakChar = false;
};

// Measures text runs in their node's font (through the document's font measurer, which keeps the
// font selected between runs of one style) and prepares a run for layout: its font, the shown text
// its style makes of the data, and the widths line breaking starts from. CSS pixels; engine thread.
class TTextMeasuring {
public:
    explicit TTextMeasuring(TFontMeasurer& aMeasurer) : FMeasurer(aMeasurer) {}

    // The width of aText in the node's font and letter spacing; 0 for a node without a font.
    [[nodiscard]] float Width(const TNodeExt& aNode, QStringView aText) const;
    [[nodiscard]] TFontMeasurer& Measurer() const { return FMeasurer; }

    // Gives the run its font and line metrics, turns line feeds into line ends under preserving
    // white space, and makes the shown and laid-out text.
    void PrepareText(TTextNode& aNode, TTextInfoList& aList, bool aStrictMode) const;
    // The shown value (text-transform, small capitals, widened tabs) and the laid-out text from the
    // node's data, as a new layout run starts them.
    static void UpdateTextString(TTextNode& aNode);
    // The column (modulo the tab stops' distance) at which the run starts on its preformatted line,
    // from the runs before it; 0 for a run without tabs.
    [[nodiscard]] static uint8_t TabColumn(const TTextNode& aNode);
    // UpdateTextString as a layout starts the run, and its widths measured again when its value
    // changed since they were (a run split at a line end is joined again before a relayout).
    void RefreshText(TTextNode& aNode) const;
    // The run's first unbreakable part and its whole width.
    void SetPreCalcWidth(TTextNode& aNode) const;
    void SetPreCalcTotalWidth(TTextNode& aNode) const;
    [[nodiscard]] TTextMinWidth GetMinWidth(const TTextNode& aNode) const;

    // A character a line may break before and after by itself (Thai, Hangul, Kana, CJK).
    [[nodiscard]] static bool IsBreakAnywhere(QChar aChar);
    // A space, a CR or a break-anywhere character.
    [[nodiscard]] static bool IsBreakChar(QChar aChar);

private:
    TFontMeasurer& FMeasurer;
};
