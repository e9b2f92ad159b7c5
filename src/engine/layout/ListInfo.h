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
};
