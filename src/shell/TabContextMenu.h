#pragma once

#include <array>
#include <cstdint>

#include <QObject>

#include "ui/Colors.h"

class QAction;
class QMenu;
class QPoint;
class TBrowserTabHeader;

// The menu of a right click on the main window's tab strip: duplicate the tab, reopen the last
// closed tab, close the other tabs, and twenty colours for the tab. It opens over a tab or the
// strip's background; the colours only apply over a tab. Owned by the strip. GUI thread.
class TTabContextMenu : public QObject {
public:
    static constexpr int32_t ColorCount = 20;
    struct TColorItem {
        int32_t Text;
        const char* Caption;
        // 0x00BBGGRR.
        TColor Color;
    };
    [[nodiscard]] static const std::array<TColorItem, ColorCount>& ColorItems();

    // Opens on the strip's right clicks from now on.
    explicit TTabContextMenu(TBrowserTabHeader& aHeader);
    ~TTabContextMenu() override;

    [[nodiscard]] QMenu* Menu() const { return FMenu; }
    [[nodiscard]] QAction* DuplicateTabAction() const { return FDuplicateTabMI; }
    [[nodiscard]] QAction* ReopenClosedTabAction() const { return FReopenClosedTabMI; }
    [[nodiscard]] QAction* CloseOtherTabsAction() const { return FClosedOtherTabsMI; }
    [[nodiscard]] QAction* ColorAction(int32_t aIndex) const;

    // The captions in the language in force.
    void UpdateTranslation();
    // Enables the entries for where the strip was last clicked, as the menu opens.
    void Prepare();
    // Opens the menu at a point of the strip.
    void Popup(const QPoint& aHeaderPoint);

private:
    void ColorClicked(TColor aColor);

    TBrowserTabHeader& FHeader;
    QMenu* FMenu = nullptr;
    QAction* FDuplicateTabMI = nullptr;
    QAction* FReopenClosedTabMI = nullptr;
    QAction* FClosedOtherTabsMI = nullptr;
    std::array<QAction*, ColorCount> FColorMI {};
};
