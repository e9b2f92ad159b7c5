/*
 * Builds the tab strip's context menu once and hooks it to the strip's two right-click callbacks.
 * A click goes through Popup, which renews the captions, to QMenu::popup, whose aboutToShow signal
 * runs Prepare to enable the entries; a chosen entry then calls back into the strip. The menu
 * keeps no state of its own about tabs: it asks the strip for the last selected tab and the last
 * click's location. ColorTable and FColorMI share their indexes, so entry i of one describes
 * action i of the other.
 */
#include "shell/TabContextMenu.h"

#include <QAction>
#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabHeader.h"
#include "shell/ShellLog.h"

namespace {

constexpr int32_t TextDuplicate = 1644;
constexpr int32_t TextReopenClosedTab = 1645;
constexpr int32_t TextCloseOtherTabs = 1649;
// The side of a colour's square at 96 dots per inch; Qt scales it for the screen.
constexpr int ColorSquare = 16;

// Turns 0xRRGGBB into TColor's 0x00BBGGRR by swapping the outer bytes: maroon 0x800000 becomes
// 0x000080, while green 0x008000 stays as it is.
constexpr TColor FromRGB(uint32_t aRGB) {
    return static_cast<TColor>(((aRGB & 0xFF) << 16) | (aRGB & 0xFF00) | ((aRGB >> 16) & 0xFF));
}

constexpr std::array<TTabContextMenu::TColorItem, TTabContextMenu::ColorCount> ColorTable = {{
    {613, "Black", FromRGB(0x000000)},       {614, "Maroon", FromRGB(0x800000)},
    {615, "Green", FromRGB(0x008000)},       {616, "Olive", FromRGB(0x808000)},
    {617, "Navy", FromRGB(0x000080)},        {618, "Purple", FromRGB(0x800080)},
    {619, "Teal", FromRGB(0x008080)},        {620, "Gray", FromRGB(0x808080)},
    {621, "Silver", FromRGB(0xC0C0C0)},      {622, "Red", FromRGB(0xFF0000)},
    {623, "Lime", FromRGB(0x00FF00)},        {624, "Yellow", FromRGB(0xFFFF00)},
    {625, "Blue", FromRGB(0x0000FF)},        {626, "Fuchsia", FromRGB(0xFF00FF)},
    {627, "Aqua", FromRGB(0x00FFFF)},        {628, "White", FromRGB(0xFFFFFF)},
    {629, "Money Green", FromRGB(0xC0DCC0)}, {630, "Sky Blue", FromRGB(0xA6CAF0)},
    {631, "Cream", FromRGB(0xFFFBF0)},       {632, "Medium Gray", FromRGB(0xA0A0A4)},
}};

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Red is the low byte of a TColor, so the bytes are taken lowest first: 0x000080 gives QColor(128,
// 0, 0).
QIcon ColorSquareIcon(TColor aColor) {
    QPixmap square(ColorSquare, ColorSquare);
    square.fill(QColor(aColor & 0xFF, (aColor >> 8) & 0xFF, (aColor >> 16) & 0xFF));
    return QIcon(square);
}

} // namespace

const std::array<TTabContextMenu::TColorItem, TTabContextMenu::ColorCount>& TTabContextMenu::ColorItems() {
    return ColorTable;
}

TTabContextMenu::TTabContextMenu(TBrowserTabHeader& aHeader) : QObject(&aHeader), FHeader(aHeader) {
    // The menu is a child of the strip, as this object is, so the strip's destruction frees both.
    FMenu = new QMenu(&aHeader);
    FMenu->setObjectName(QStringLiteral("TabContextMenu"));
    FDuplicateTabMI = FMenu->addAction(QString());
    connect(FDuplicateTabMI, &QAction::triggered, this,
            [this] { static_cast<void>(FHeader.DuplicateLastSelectedTab()); });
    FReopenClosedTabMI = FMenu->addAction(QString());
    connect(FReopenClosedTabMI, &QAction::triggered, this,
            [this] { static_cast<void>(FHeader.ReopenClosedTab()); });
    FMenu->addSeparator();
    FClosedOtherTabsMI = FMenu->addAction(QString());
    connect(FClosedOtherTabsMI, &QAction::triggered, this, [this] { FHeader.ClosedOtherTabs(); });
    FMenu->addSeparator();
    for (size_t i = 0; i < ColorTable.size(); ++i) {
        const TColor color = ColorTable[i].Color;
        QAction* action = FMenu->addAction(ColorSquareIcon(color), QString());
        action->setData(static_cast<uint32_t>(color));
        // The colour is captured by value, since the loop's variable is gone when the action
        // fires.
        connect(action, &QAction::triggered, this, [this, color] { ColorClicked(color); });
        FColorMI[i] = action;
    }
    // The signal comes before the menu is shown, so the enabled states are worked out afresh at
    // each opening.
    connect(FMenu, &QMenu::aboutToShow, this, &TTabContextMenu::Prepare);
    // Needs all the actions made above, as it sets their texts without a null check.
    UpdateTranslation();
    const auto open = [this](TTabRow*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t aX, int32_t aY) {
        Popup(QPoint(aX, aY));
    };
    // Assigning replaces a handler set on the strip before; the row, button and modifiers passed
    // in are ignored.
    FHeader.OnItemRightClick = open;
    FHeader.OnBkgRightClick = open;
}

TTabContextMenu::~TTabContextMenu() = default;

// Gives null outside 0 to 19 instead of reading past FColorMI.
QAction* TTabContextMenu::ColorAction(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < ColorCount ? FColorMI[static_cast<size_t>(aIndex)] : nullptr;
}

void TTabContextMenu::UpdateTranslation() {
    FDuplicateTabMI->setText(Text(TextDuplicate));
    FReopenClosedTabMI->setText(Text(TextReopenClosedTab));
    FClosedOtherTabsMI->setText(Text(TextCloseOtherTabs));
    for (size_t i = 0; i < ColorTable.size(); ++i)
        FColorMI[i]->setText(Text(ColorTable[i].Text));
}

void TTabContextMenu::Prepare() {
    FDuplicateTabMI->setEnabled(FHeader.HoverCanDuplicate());
    FReopenClosedTabMI->setEnabled(FHeader.CanReopenTabs());
    FClosedOtherTabsMI->setEnabled(FHeader.VisibleTabCount() > 1);
    // Over a tab, not over a button or the background.
    const bool overTab = FHeader.LastLocation() > TTabRow::MenuLocation;
    for (QAction* action : FColorMI)
        action->setEnabled(overTab);
}

void TTabContextMenu::Popup(const QPoint& aHeaderPoint) {
    UpdateTranslation();
    FMenu->popup(FHeader.mapToGlobal(aHeaderPoint));
}

// Asks for the selected tab when the colour is clicked, not when the menu opened; a negative index
// means there is no tab to colour.
void TTabContextMenu::ColorClicked(TColor aColor) {
    if (FHeader.LastSelectIdx() < 0)
        return;
    FHeader.SetTabColor(FHeader.LastSelectIdx(), aColor);
    FHeader.RefreshTabs(false);
}
