/*
 * Turns a node's computed style into a font key, lets the font measurer fill in the metrics, and
 * returns either those metrics or the width of a text. Both public functions go through FontInfo,
 * so a control is measured with the same key whichever is called.
 */
#include "engine/elements/ControlFonts.h"

#include <algorithm>

#include "engine/css/DeviceRounding.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/FontMeasurer.h"

namespace {

// The key the layout gives the node's font (as for its text metrics).
bool FontInfo(const TNodeExt& aNode, TFontMeasurer& aMeasurer, TTextInfo& aInfo) {
    // Without a style there is no font: MeasureControlFont then returns false and leaves aMetrics
    // untouched, while MeasureControlText returns 0.
    if (aNode.Style() == nullptr)
        return false;
    const TComputedStyleRecord& c = StyleInfoOf(aNode).Computed;
    const bool bold =
        c.font_weight == 2 || c.font_weight == 3 || (c.font_weight >= 10 && c.font_weight <= 13);
    // The computed family counts from one and the key from zero, so family 3 becomes index 2. A
    // size that rounds to 0 is raised to 1.
    const TTextInfoKey key {c.font_family - 1, std::max(1, DeviceRound(c.font_size.Value)), bold,
                            c.font_style == 2 || c.font_style == 3};
    aInfo.FontNameIdx = key.FontNameIdx;
    aInfo.FontSize_refr = key.FontSize;
    aInfo.FontWeight = key.Bold;
    aInfo.FontStyle = key.Italic;
    aMeasurer.FillTextInfo(key, aInfo);
    return true;
}

} // namespace

bool MeasureControlFont(const TNodeExt& aNode, TFontMeasurer& aMeasurer, TControlFontMetrics& aMetrics) {
    TTextInfo info;
    if (!FontInfo(aNode, aMeasurer, info))
        return false;
    aMetrics.LineHeight = info.Height + info.ExternalLeading;
    aMetrics.XWidth = info.xWidth;
    aMetrics.AvgCharWidth = info.AvgCharWidth;
    aMetrics.Ascent = info.Ascent;
    aMetrics.Descent = info.Descent;
    aMetrics.ExternalLeading = info.ExternalLeading;
    return true;
}

float MeasureControlText(const TNodeExt& aNode, TFontMeasurer& aMeasurer, const QString& aText) {
    TTextInfo info;
    if (aText.isEmpty() || !FontInfo(aNode, aMeasurer, info))
        return 0;
    return aMeasurer.TextWidth(info, 0, aText);
}
