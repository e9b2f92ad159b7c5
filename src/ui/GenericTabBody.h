#pragma once

#include <cstdint>

#include "ui/TabBody.h"

// The page area of a settings dialog's tab set: its pages are TGenericTabPage.
class TGenericTabBody : public TTabBody {
    Q_OBJECT

public:
    explicit TGenericTabBody(QWidget* aParent = nullptr);

    void SelectNextTab();
    void SelectPrevTab();

protected:
    [[nodiscard]] TTabPage* CreateTabPage(int32_t aType, bool aSwitchToNewPage, bool aHidden,
                                          int32_t aTask) override;
};
