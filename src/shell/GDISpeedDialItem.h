#pragma once

#include <QPolygonF>

#include "shell/GDIRoundImageLabel.h"

// A tile of the speed dial: with an entry it shows the entry's caption and picture; empty, a plus
// sign in the caption colour.
class TGDISpeedDialItem : public TGDIRoundImageLabel {
public:
    explicit TGDISpeedDialItem(plat::TCanvas* aDC);

    [[nodiscard]] bool HasInfo() const { return FHasInfo; }
    void SetHasInfo(bool aValue) { FHasInfo = aValue; }

    // The outline of the plus sign: a cross three units wide and high, one unit thick, centred in
    // the inner rectangle, where a unit is a seventh of the inner rectangle's smaller side.
    [[nodiscard]] QPolygonF PlusSign() const;

protected:
    void PaintShape(QPainter& aPainter, bool aHighlight) override;

private:
    bool FHasInfo = false;
};
