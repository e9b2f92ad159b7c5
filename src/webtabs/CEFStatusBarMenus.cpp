/*
 * Builds the four menus behind the status bar's icons and reads and writes the hub settings they
 * stand for. The constructor fills each menu once; after that aboutToShow drives a popup handler
 * that sets the check marks from the current settings, and triggered drives a click handler. The
 * mode handlers write first, then emit SettingChanged, then tell the host, because the bar reads
 * the setting afresh and must find the new value. The ad blocker differs in that the host does the
 * switching.
 */
#include "webtabs/CEFStatusBarMenus.h"

#include <QAction>
#include <QActionGroup>

#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "ui/PopupMenuEx.h"
#include "webtabs/CEFStatusBarHost.h"
#include "webtabs/WebTabsLog.h"

namespace {

// Each item keeps its text number, so that a change of language renames it.
constexpr const char* TextProperty = "TextNumber";
constexpr int32_t TextConfiguration = 164;

struct TModeItem {
    int32_t Text;
    int32_t Tag;
};

// Tag is the value stored in the setting, so a tag must not change with the order of the items.
// The Tor tag has to equal ProxyTor, which ProxyModeClick compares it with.
constexpr TModeItem ProxyModes[] = {{1414, 0}, {1415, 1}, {1416, 2}, {1417, 3}, {1772, 100}};
constexpr int32_t TextProxyManual = 1417;
constexpr TModeItem CookieModes[] = {{1857, 0}, {1859, 1}, {1858, 2}};
constexpr int32_t TextViewBlockedDomains = 1877;
constexpr int32_t TextViewCookies = 1876;
constexpr int32_t TextAdBlocker = 1593;
constexpr TModeItem PopUpModes[] = {{1576, 0}, {1577, 1}, {1578, 2}};

QAction* AddItem(QMenu* aMenu, int32_t aText) {
    QAction* action = aMenu->addAction(GlobalTranslations().GetItem(aText));
    action->setProperty(TextProperty, aText);
    return action;
}

// The entry that opens the tab's settings dialog on the page of the menu's setting.
QAction* AddConfigurationItem(QMenu* aMenu) {
    return AddItem(aMenu, TextConfiguration);
}

template <size_t N>
void AddModeItems(QMenu* aMenu, const TModeItem (&aModes)[N], const std::function<void(int32_t)>& aClick) {
    auto* group = new QActionGroup(aMenu);
    group->setExclusive(true);
    for (const TModeItem& mode : aModes) {
        QAction* action = AddItem(aMenu, mode.Text);
        action->setCheckable(true);
        action->setData(mode.Tag);
        group->addAction(action);
        const int32_t tag = mode.Tag;
        // triggered comes from a user's choice and not from setChecked, so CheckMode can set the
        // marks without writing the setting. aClick is captured by value because the caller's
        // function object is gone once the menu is built.
        QObject::connect(action, &QAction::triggered, aMenu, [aClick, tag] { aClick(tag); });
    }
}

// Checks the mode item of aTag; one above the last mode checks the last.
void CheckMode(const TPopupMenuEx* aMenu, int32_t aTag, int32_t aLastTag) {
    // With a last tag of 2, a stored 5 checks the item of 2. The proxy menu passes -1 to turn this
    // off, since its tags jump from 3 to 100.
    const int32_t tag = aLastTag >= 0 && aTag > aLastTag ? aLastTag : aTag;
    for (QAction* action : aMenu->actions())
        if (action->isCheckable())
            action->setChecked(action->data().toInt() == tag);
}

} // namespace

// aClearStatusText must hold a function: the popup handlers call it without a test, and an empty
// std::function would throw.
TCEFStatusBarMenus::TCEFStatusBarMenus(QWidget* aParent, THubSettings& aSettings, TCEFStatusBarHost& aHost,
                                       std::function<void()> aClearStatusText)
    : QObject(aParent), FSettings(aSettings), FHost(aHost), FClearStatusText(std::move(aClearStatusText)),
      FProxyMenu(NewMenu(aParent)), FCookieBlockerMenu(NewMenu(aParent)), FAdBlockerMenu(NewMenu(aParent)),
      FPopUpBlockerMenu(NewMenu(aParent)) {
    BuildProxyMenu();
    BuildCookieBlockerMenu();
    BuildAdBlockerMenu();
    BuildPopUpBlockerMenu();
}

TPopupMenuEx* TCEFStatusBarMenus::NewMenu(QWidget* aParent) {
    auto* menu = new TPopupMenuEx(aParent);
    menu->setLayoutDirection(Qt::LeftToRight);
    menu->SetAlignment(TPopupMenuEx::TPopupAlignment::paLeft);
    menu->SetVAlignment(TPopupMenuEx::TPopupVAlignment::pvaBottom);
    return menu;
}

void TCEFStatusBarMenus::BuildProxyMenu() {
    AddModeItems(FProxyMenu, ProxyModes, [this](int32_t aTag) { ProxyModeClick(aTag); });
    FProxyMenu->addSeparator();
    connect(AddConfigurationItem(FProxyMenu), &QAction::triggered, this, [this] { ConfigurationClick(-1); });
    // aboutToShow comes before the menu is displayed, so the marks are right even when the setting
    // was changed elsewhere since the last opening.
    connect(FProxyMenu, &QMenu::aboutToShow, this, [this] { ProxyMenuPopup(); });
}

void TCEFStatusBarMenus::BuildCookieBlockerMenu() {
    AddModeItems(FCookieBlockerMenu, CookieModes, [this](int32_t aTag) { CookieBlockerModeClick(aTag); });
    FCookieBlockerMenu->addSeparator();
    connect(AddItem(FCookieBlockerMenu, TextViewBlockedDomains), &QAction::triggered, this, [this] {
        FHost.HidePopDownPanels();
        FHost.ShowBlockedDomains();
    });
    connect(AddItem(FCookieBlockerMenu, TextViewCookies), &QAction::triggered, this,
            [this] { FHost.ShowCookieViewer(); });
    connect(AddConfigurationItem(FCookieBlockerMenu), &QAction::triggered, this,
            [this] { ConfigurationClick(3); });
    connect(FCookieBlockerMenu, &QMenu::aboutToShow, this, [this] { CookieBlockerMenuPopup(); });
}

void TCEFStatusBarMenus::BuildAdBlockerMenu() {
    QAction* toggle = AddItem(FAdBlockerMenu, TextAdBlocker);
    toggle->setCheckable(true);
    // Qt has already flipped the check mark when this runs, but the mark is not used as the value;
    // the host toggles the setting, and the next opening sets the mark from it.
    connect(toggle, &QAction::triggered, this, [this] {
        FHost.ToggleAdBlocker();
        Q_EMIT SettingChanged();
        FHost.UpdateWebPages();
    });
    FAdBlockerMenu->addSeparator();
    connect(AddConfigurationItem(FAdBlockerMenu), &QAction::triggered, this,
            [this] { ConfigurationClick(8); });
    connect(FAdBlockerMenu, &QMenu::aboutToShow, this, [this] { AdBlockerMenuPopup(); });
}

void TCEFStatusBarMenus::BuildPopUpBlockerMenu() {
    AddModeItems(FPopUpBlockerMenu, PopUpModes, [this](int32_t aTag) { PopUpBlockerModeClick(aTag); });
    connect(FPopUpBlockerMenu, &QMenu::aboutToShow, this, [this] { PopUpBlockerMenuPopup(); });
}

QAction* TCEFStatusBarMenus::ItemOfText(const TPopupMenuEx* aMenu, int32_t aText) {
    if (aMenu == nullptr)
        return nullptr;
    for (QAction* action : aMenu->actions())
        if (action->property(TextProperty).toInt() == aText && !action->isSeparator())
            return action;
    return nullptr;
}

void TCEFStatusBarMenus::UpdateTranslation() {
    // Separators carry no text number; without the test the absent property would convert to 0 and
    // each would be given that text.
    for (const TPopupMenuEx* menu : {FProxyMenu, FCookieBlockerMenu, FAdBlockerMenu, FPopUpBlockerMenu})
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                action->setText(GlobalTranslations().GetItem(action->property(TextProperty).toInt()));
}

int32_t TCEFStatusBarMenus::IntSetting(const char* aName, int32_t aDefault) const {
    const std::optional<TSettingValue> value = FSettings.Value(QString::fromLatin1(aName));
    if (!value)
        return aDefault;
    // A setting may be held as a number or a flag; a flag counts as 1 or 0, so UseAdBlocker works
    // with either. A missing setting or one of another type gives the default.
    if (const auto* number = std::get_if<int32_t>(&*value))
        return *number;
    if (const auto* flag = std::get_if<bool>(&*value))
        return *flag ? 1 : 0;
    return aDefault;
}

int32_t TCEFStatusBarMenus::ProxyType() const {
    return IntSetting(ProxyTypeSetting, 0);
}

int32_t TCEFStatusBarMenus::CookieBlockerStatus() const {
    return IntSetting(CookieBlockerSetting, 0);
}

bool TCEFStatusBarMenus::UseAdBlocker() const {
    return IntSetting(AdBlockerSetting, 0) != 0;
}

int32_t TCEFStatusBarMenus::PopUpBlocker() const {
    return IntSetting(PopUpBlockerSetting, 2);
}

void TCEFStatusBarMenus::ProxyMenuPopup() {
    FClearStatusText();
    CheckMode(FProxyMenu, ProxyType(), -1);
    const std::optional<TSettingValue> server = FSettings.Value(QString::fromLatin1(ProxyServerSetting));
    const auto* text = server ? std::get_if<QString>(&*server) : nullptr;
    // The manual mode can only be chosen when a server is set: a missing setting, one that isn't a
    // string and an empty string all disable the item.
    if (QAction* manual = ItemOfText(FProxyMenu, TextProxyManual))
        manual->setEnabled(text != nullptr && !text->isEmpty());
}

void TCEFStatusBarMenus::CookieBlockerMenuPopup() {
    FClearStatusText();
    CheckMode(FCookieBlockerMenu, CookieBlockerStatus(), 2);
}

void TCEFStatusBarMenus::AdBlockerMenuPopup() {
    FClearStatusText();
    if (QAction* toggle = ItemOfText(FAdBlockerMenu, TextAdBlocker))
        toggle->setChecked(UseAdBlocker());
}

void TCEFStatusBarMenus::PopUpBlockerMenuPopup() {
    FClearStatusText();
    CheckMode(FPopUpBlockerMenu, PopUpBlocker(), 2);
}

void TCEFStatusBarMenus::ProxyModeClick(int32_t aMode) {
    // Has to be read before the write; afterwards the old mode is lost and leaving Tor could not
    // be noticed.
    const int32_t old = ProxyType();
    // The writer answers false for the value it already holds, which is no failure here.
    if (!FSettings.SetValue(QString::fromLatin1(ProxyTypeSetting), TSettingValue(aMode)) &&
        ProxyType() != aMode)
        return;
    // From 100 to 1 stops Tor, from 0 to 100 starts it, and choosing 100 again does neither.
    if (old != aMode && old == ProxyTor)
        FHost.ShutdownTor();
    if (old != aMode && aMode == ProxyTor)
        FHost.StartTor();
    Q_EMIT SettingChanged();
    FHost.RefreshParentTabPage();
}

void TCEFStatusBarMenus::CookieBlockerModeClick(int32_t aMode) {
    // The menu shows a stored 5 as mode 2, but the comparison uses the stored value, so choosing 2
    // then still writes 2. A refused write returns without notice to the bar or the tab.
    if (aMode == CookieBlockerStatus() ||
        !FSettings.SetValue(QString::fromLatin1(CookieBlockerSetting), TSettingValue(aMode)))
        return;
    Q_EMIT SettingChanged();
    FHost.RefreshParentTabPage();
}

void TCEFStatusBarMenus::PopUpBlockerModeClick(int32_t aMode) {
    if (aMode == PopUpBlocker() ||
        !FSettings.SetValue(QString::fromLatin1(PopUpBlockerSetting), TSettingValue(aMode)))
        return;
    Q_EMIT SettingChanged();
    FHost.RefreshParentTabPage();
}

void TCEFStatusBarMenus::ConfigurationClick(int32_t aTabIdx) {
    FHost.HidePopDownPanels();
    FHost.ShowConfigDialog(false, aTabIdx);
}
