#pragma once

#include <QString>

#include "engine/elements/ControlElement.h"

class TFontMeasurer;

// A control's font as the layout measures it: the metrics of the node's computed font, and the
// width of a text in it, in CSS pixels.
[[nodiscard]] bool MeasureControlFont(const TNodeExt& aNode, TFontMeasurer& aMeasurer,
                                      TControlFontMetrics& aMetrics);
[[nodiscard]] float MeasureControlText(const TNodeExt& aNode, TFontMeasurer& aMeasurer, const QString& aText);
