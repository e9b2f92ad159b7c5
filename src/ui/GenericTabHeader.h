#pragma once

#include <cstdint>

#include "ui/TabHeader.h"

// The tab strip of a settings dialog's tab set: tabs can be neither closed nor added and there is no
// menu button. With CanUseThemes the tabs are drawn as the active style's page-control tabs, and a
// tab with a colour of its own shows it as a bar under its caption.
class TGenericTabHeader : public TTabHeader {
    Q_OBJECT

public:
    explicit TGenericTabHeader(QWidget* aParent = nullptr);

    [[nodiscard]] TColor GetTabTextColor(int32_t aListIndex, int32_t aPageIndex) const override;

    // Where the colour bar of a tab goes, for a cell aCell (inclusive edges) whose caption is
    // aTextHeight high (0 when not known); aCell's sides and the bar's share one coordinate system.
    [[nodiscard]] static plat::RECT ColourBarRect(const plat::RECT& aCell, int32_t aTextHeight,
                                                  int32_t aBkgTabOffset);

protected:
    void DrawTabBkg(int32_t aListIndex, int32_t aPageIndex, bool aIsTab, const plat::RECT& aClipRect,
                    const plat::RECT& aRect) override;
    void DrawRowBkg() override;
    // No tab of a settings dialog closes, whatever is clicked.
    void CloseTabAt(int32_t aListIndex, bool aRefresh, bool aMustClose) override;

private:
    [[nodiscard]] bool HasOwnColour(int32_t aPageIndex, TColor aColour) const;
};
