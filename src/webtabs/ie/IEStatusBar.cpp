/*
 * Shows a page's status text and two flat buttons in one row, and keeps the pop-up button in step
 * with the hub's setting. The mode is not stored here: each refresh and each click reads it
 * through the Hub hook, so a change made elsewhere shows at the next Refresh. The pictures come
 * separately through LoadImages; until then the hints alone tell the modes apart.
 */
#include "webtabs/ie/IEStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/SettingsTable.h"
#include "i18n/TranslationsEx.h"
#include "shell/PanelIconSource.h"
#include "ui/Colors.h"

namespace {

constexpr int32_t IconSize = 16;
constexpr int32_t IconInternet = 134;
// By mode: block all, allow all, allow the user's.
constexpr int32_t ModeIcons[3] = {163, 162, 164};
// Same order as ModeIcons, since one mode is the index into both.
constexpr int32_t ModeTexts[3] = {1576, 1577, 1578};
constexpr int32_t TextPopUpBlocker = 1575;
constexpr int32_t TextConnection = 1495;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

} // namespace

TIEStatusBar::TIEStatusBar(QWidget* aParent, THooks aHooks)
    : QWidget(aParent), FHooks(std::move(aHooks)), FText(new QLabel(this)),
      FPopUpBlocker(new QToolButton(this)), FConnection(new QToolButton(this)) {
    setFixedHeight(BarHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(0);
    // Markup in a page's text is shown as typed instead of being rendered.
    FText->setTextFormat(Qt::PlainText);
    FText->setMinimumWidth(0);
    // With its width hint ignored, a long text is cut off instead of widening the bar.
    FText->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(FText, 1);
    for (QToolButton* button : {FPopUpBlocker, FConnection}) {
        button->setAutoRaise(true);
        // A click must not take the keyboard focus from the page.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(IconPanelWidth, BarHeight);
        button->setCursor(Qt::PointingHandCursor);
        layout->addWidget(button);
    }
    FConnection->setToolTip(Text(TextConnection));
    // A window without connection information shows no button for it.
    FConnection->setVisible(static_cast<bool>(FHooks.ShowConnection));
    connect(FPopUpBlocker, &QToolButton::clicked, this, [this] { CyclePopUpBlocker(); });
    connect(FConnection, &QToolButton::clicked, this, [this] {
        if (FHooks.ShowConnection)
            FHooks.ShowConnection();
    });
    Refresh();
}

QString TIEStatusBar::StatusBarText() const {
    return FText->text();
}

void TIEStatusBar::SetStatusBarText(const QString& aText) {
    FText->setText(aText);
}

int32_t TIEStatusBar::NextPopUpBlocker(int32_t aMode) {
    // 0 gives 1, 1 gives 2 and 2 wraps to 0; -1 or 7 gives 2, so one click brings a stray value
    // back into range.
    return aMode >= 0 && aMode < 2 ? aMode + 1 : (aMode == 2 ? 0 : 2);
}

int32_t TIEStatusBar::PopUpBlocker() const {
    THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
    return hub != nullptr ? hub->Settings().Values().PopUpBlocker : 2;
}

void TIEStatusBar::CyclePopUpBlocker() {
    THubAccess* hub = FHooks.Hub ? FHooks.Hub() : nullptr;
    if (hub == nullptr)
        return;
    // The result is dropped because Refresh reads the setting back and shows what is really there.
    static_cast<void>(
        hub->Settings().SetValue(u"PopUpBlocker", TSettingValue(NextPopUpBlocker(PopUpBlocker()))));
    Refresh();
}

void TIEStatusBar::Refresh() {
    const bool hub = FHooks.Hub && FHooks.Hub() != nullptr;
    FPopUpBlocker->setEnabled(hub);
    FConnection->setEnabled(hub);
    const int32_t mode = PopUpBlocker();
    // The mode is an index into arrays of three, so any other value gets no icon and a hint
    // without a mode.
    if (mode < 0 || mode > 2) {
        FPopUpBlocker->setIcon({});
        FPopUpBlocker->setToolTip(Text(TextPopUpBlocker));
        return;
    }
    FPopUpBlocker->setIcon(FModeIcons[mode]);
    FPopUpBlocker->setToolTip(Text(TextPopUpBlocker) + QStringLiteral(" : ") + Text(ModeTexts[mode]));
}

void TIEStatusBar::LoadImages(const TPanelIconSource& aIcons) {
    const auto icon = [&aIcons](int32_t aNumber) {
        QImage image;
        // A number that cannot be loaded gives an empty icon.
        return aIcons.LoadIcon(aNumber, IconSize, static_cast<uint32_t>(ColorToRGB(clBtnFace)), image)
                   ? QIcon(QPixmap::fromImage(image))
                   : QIcon();
    };
    for (int mode = 0; mode < 3; ++mode)
        FModeIcons[mode] = icon(ModeIcons[mode]);
    FConnection->setIcon(icon(IconInternet));
    Refresh();
}
