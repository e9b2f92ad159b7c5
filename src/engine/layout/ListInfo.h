#pragma once

#include <cstdint>

#include <QString>

#include "engine/dom/NodeInfo.h"

class TImageResource;

// What a list item keeps for its marker: the marker text and the item's ordinal, the marker's
// offset on the first line when it lies inside, and the marker text's width. The list layout
// computes them; a new record has no ordinal yet.
class TListInfo final : public TNodeInfo {
public:
    static constexpr int32_t NoValue = -2097152;

    [[nodiscard]] bool IsListInfo() const override { return true; }
    void GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const override;

    QString ItemString;
    int32_t ItemValue = NoValue;
    float x_offset = 0;
    float IdxWidth = 0;
    // The list-style image, shared through the request hub (not owned); nullptr without one.
    TImageResource* ImageElement = nullptr;
    // The marker was measured with the image there.
    bool ImageMeasured = false;
};

class TElement;
class TFontMeasurer;

// The numbers and markers of a document's list items, made before minimum widths are estimated and
// again on every run: each item takes its "value" or the running number of its nearest list
// container (UL, OL, DIR, MENU; an OL starts from its "start"), and its marker text and width
// follow its list-style-type.
class TListNumbering {
public:
    // aMeasurer measures marker texts (nullptr: widths stay 0); aPPIRatio is device pixels per
    // CSS pixel.
    static void Number(TElement& aHTML, TFontMeasurer* aMeasurer, float aPPIRatio);
    // The marker text of aNumber in list-style-type aType, ending in "."; empty for the glyph
    // markers and none. Roman, alpha and Greek numbers below 1 are written in decimal.
    [[nodiscard]] static QString MarkerText(uint8_t aType, int32_t aNumber);
    // Whether aItem's marker image arrived after the marker was measured and the marker stands
    // inside, where its width moves the first line's text: the page is to be laid out again.
    [[nodiscard]] static bool MarkerImageMovesText(const TElement& aItem);
};

// An OL's trimmed "start": 1 when empty, else its leading decimal integer (1 without one).
[[nodiscard]] int32_t ListStartValue(const QString& aText);
// An LI's trimmed "value": a bare number of at least 1, rounded; TListInfo::NoValue otherwise.
[[nodiscard]] int32_t ListItemValue(const QString& aText);
