/*
 * Builds the new-tab chooser from the ButtonRows table, whose index ties a button to its caption,
 * icon and page type. CreateObjects lays the buttons out in a block of fixed size, which is
 * centred again on each resize. A click passes through ButtonPageType to OpenKind, which asks the
 * enclosing tab page for the new tab. The buttons do not exist before CreateObjects has run, so
 * the loops that refresh captions, icons and availability skip null entries.
 */
#include "shell/SelectorPanel.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKindRegistry.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "ui/Colors.h"

namespace {

// Sizes in logical pixels.
constexpr int ButtonWidth = 330;
constexpr int ButtonHeight = 30;
constexpr int Margin = 6;
// Ten buttons at five to a column make two columns. The block's width in CreateObjects is written
// for two, so a change here has to be matched there.
constexpr int RowsPerColumn = 5;
constexpr int IconSize = 16;

constexpr int32_t TextSelectNewTab = 68;
constexpr int32_t TextNotAvailable = 1494;

// The web button's page type comes from the default engine; the rest are fixed.
constexpr int32_t DefaultWebPageType = -1;

// Name becomes the button's object name, Text is an item number for the translations and Icon a
// number for the icon source.
struct TButtonRow {
    const char* Name;
    int32_t Text;
    int32_t PageType;
    int32_t Icon;
};

// In creation order: the left column top to bottom, then the right one.
constexpr TButtonRow ButtonRows[TSelectorPanel::ButtonCount] = {
    {"HTTPBtn", 72, DefaultWebPageType, 121},
    {"EMAILBtn", 76, 2, 75},
    {"NNTPBtn", 75, 3, 149},
    {"FEEDBtn", 77, 4, 83},
    {"TELNETBtn", 81, 7, 119},
    {"MEDIAPLAYERBtn", 78, 15, 147},
    {"CHATBtn", 80, 8, 35},
    {"FTPBtn", 79, 16, 113},
    {"WHOISBtn", 73, 5, 27},
    {"DNSBtn", 74, 6, 51},
};

} // namespace

TSelectorPanel::TSelectorPanel(QWidget* aParent) : TTabContentsPanel(aParent) {
    setObjectName(QStringLiteral("SelectorPanel"));
    // paintEvent fills the panel with the palette's window colour, so the white set below is what
    // appears behind the buttons.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

QString TSelectorPanel::GetTabCaption(int32_t /*aPageID*/) const {
    return GlobalTranslations().GetItem(TextSelectNewTab);
}

// Null for an index out of range and also for a valid one before CreateObjects.
QToolButton* TSelectorPanel::Button(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < ButtonCount ? FButtons[static_cast<size_t>(aIndex)] : nullptr;
}

// Worked out anew on each call, so the web button follows a change of the default engine without
// being rebuilt. An index out of range gives -1.
int32_t TSelectorPanel::ButtonPageType(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= ButtonCount)
        return -1;
    const int32_t pageType = ButtonRows[aIndex].PageType;
    if (pageType != DefaultWebPageType)
        return pageType;
    THubAccess* hub = DownloadManager();
    if (hub == nullptr)
        return ChromiumWebPageType;
    // The setting's numbers are not page types: 0 becomes 1, 1 becomes 22, and any other value
    // falls back to the Chromium type, as does a missing hub.
    switch (hub->Settings().Values().DefaultWebBrowserEngine) {
    case 0:
        return 1;
    case 1:
        return 22;
    default:
        return ChromiumWebPageType;
    }
}

void TSelectorPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FButtonPnl = new QWidget(this);
    FButtonPnl->setObjectName(QStringLiteral("ButtonBlock"));
    FButtonPnl->setFocusPolicy(Qt::TabFocus);
    // Two columns with three margins give 2 * 330 + 3 * 6 = 678 pixels; five rows with a margin
    // after each and one on top give 5 * 36 + 6 = 186.
    FButtonPnl->setFixedSize(2 * ButtonWidth + 3 * Margin, RowsPerColumn * (ButtonHeight + Margin) + Margin);
    for (int32_t i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(FButtonPnl);
        button->setObjectName(QString::fromLatin1(ButtonRows[i].Name));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        // Fills a column before starting the next: button 7 gets column 1 and row 2, so it sits at
        // x = 6 + 336 = 342 and y = 6 + 2 * 36 = 78.
        const int column = i / RowsPerColumn;
        const int row = i % RowsPerColumn;
        button->setGeometry(Margin + column * (ButtonWidth + Margin), Margin + row * (ButtonHeight + Margin),
                            ButtonWidth, ButtonHeight);
        // The lambda keeps the index, not the page type, so the engine setting is read at the
        // moment of the click.
        connect(button, &QToolButton::clicked, this, [this, i] { OpenKind(ButtonPageType(i)); });
        FButtons[static_cast<size_t>(i)] = button;
    }
    // Has to follow the loop, since it passes over buttons that do not exist yet; it also sets
    // their availability.
    UpdateTranslation();
    CentreBlock();
}

// Run again on each show, because the web button's page type may have changed with the default
// engine since the last time.
void TSelectorPanel::UpdateAvailability() {
    const TPageKindRegistry& kinds = TPageKindRegistry::Global();
    for (int32_t i = 0; i < ButtonCount; ++i) {
        QToolButton* button = FButtons[static_cast<size_t>(i)];
        if (button == nullptr)
            continue;
        // A kind no library provides would open an empty tab: its button says so instead.
        const bool available = kinds.IsRegistered(ButtonPageType(i));
        button->setEnabled(available);
        button->setToolTip(available ? QString() : GlobalTranslations().GetItem(TextNotAvailable));
    }
}

void TSelectorPanel::paintEvent(QPaintEvent* /*aEvent*/) {
    // Every pixel of the tab, as the tab body draws nothing behind its pages; the style's own
    // background when it has one.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void TSelectorPanel::showEvent(QShowEvent* aEvent) {
    TTabContentsPanel::showEvent(aEvent);
    UpdateAvailability();
}

// Without an icon source, or when one icon fails to load, the button concerned keeps the icon it
// had.
void TSelectorPanel::LoadImages() {
    TTabContentsPanel::LoadImages();
    const TPanelIconSource* source = CurrentIconSource();
    if (source == nullptr)
        return;
    const auto background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    for (int32_t i = 0; i < ButtonCount; ++i) {
        QImage icon;
        QToolButton* button = FButtons[static_cast<size_t>(i)];
        if (button != nullptr && source->LoadIcon(ButtonRows[i].Icon, IconSize, background, icon)) {
            button->setIcon(QIcon(QPixmap::fromImage(icon)));
            button->setIconSize(QSize(IconSize, IconSize));
        }
    }
}

void TSelectorPanel::UpdateTranslation() {
    for (int32_t i = 0; i < ButtonCount; ++i)
        if (FButtons[static_cast<size_t>(i)] != nullptr)
            FButtons[static_cast<size_t>(i)]->setText(GlobalTranslations().GetItem(ButtonRows[i].Text));
    // The tooltip of a disabled button is translated text as well, so it is renewed along with the
    // captions.
    UpdateAvailability();
}

// The focus goes to the block around the buttons, so no single button is preselected.
void TSelectorPanel::SetFocusedComponent() {
    if (FButtonPnl != nullptr && isVisible())
        FButtonPnl->setFocus();
}

// Does nothing when the panel's parent widget is not a tab page.
void TSelectorPanel::OpenKind(int32_t aPageType) {
    // Posted: the chooser gives way to the tab it opened once the click is over.
    if (auto* page = qobject_cast<TBrowserTabPage*>(parentWidget()))
        page->SendOpenNewTab(aPageType, true);
}

// In a tab 1000 pixels wide the 678 pixel block starts at 161; in one 600 wide it starts at -39
// and is cut equally on both sides.
void TSelectorPanel::CentreBlock() {
    if (FButtonPnl == nullptr)
        return;
    // Halves round toward zero, so a tab smaller than the block shows its middle.
    FButtonPnl->move((width() - FButtonPnl->width()) / 2, (height() - FButtonPnl->height()) / 2);
}

void TSelectorPanel::resizeEvent(QResizeEvent* aEvent) {
    TTabContentsPanel::resizeEvent(aEvent);
    CentreBlock();
}
