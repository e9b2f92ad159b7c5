/*
 * Builds the drop-down menus of the button bar and brings each up to date just before it is handed
 * out. The constructor creates them as children of the bar; a new configuration shape rebuilds
 * only the contents of the configuration menu. Items carry their text number, command or engine
 * tag as properties, and later passes find them by these or by object name. The accessors read the
 * hub's settings and the host's state, then set checks, visibility and enabling, and the popup
 * methods go through them. A click either calls a handler set from outside or writes a hub
 * setting.
 */
#include "shell/ButtonBarMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "broker/safebrowsing/SafeBrowsingService.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/SpeedDialAccess.h"
#include "i18n/TranslationsEx.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarHost.h"
#include "shell/ShellLog.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Each menu item keeps its text number, so that a change of language renames it.
constexpr const char* TextProperty = "TextNumber";
// An engine switch's item keeps the switch's tag.
constexpr const char* EngineSwitchProperty = "EngineSwitch";
// A configuration menu item keeps the command it raises.
constexpr const char* CommandProperty = "Command";

// Looks the text up now and leaves its number on the item, which is what Retranslate needs later.
// Items added to a menu directly, such as engine names and speed dial rows, have no number and
// keep their text.
QAction* AddItem(QMenu* aMenu, int32_t aText) {
    QAction* action = aMenu->addAction(Text(aText));
    action->setProperty(TextProperty, aText);
    return action;
}

// A submenu whose entries are all hidden is hidden itself; true when aMenu shows an entry.
bool HideEmptySubmenus(QMenu* aMenu) {
    // Separators don't count, so a submenu left with nothing but separators is hidden too.
    bool any = false;
    for (QAction* action : aMenu->actions()) {
        if (action->isSeparator())
            continue;
        // The recursion stands before the update of the result, so each submenu is visited even
        // after a visible entry was found. It only hides: a submenu that may fill again has to be
        // made visible by the caller first, as ConfigMenu does.
        if (action->menu() != nullptr && !HideEmptySubmenus(action->menu()))
            action->setVisible(false);
        any = any || action->isVisible();
    }
    return any;
}

// Renames a whole menu tree. An action without a submenu passes null to the recursive call, and
// the null test ends it there.
void Retranslate(QMenu* aMenu) {
    if (aMenu == nullptr)
        return;
    for (QAction* action : aMenu->actions()) {
        const QVariant number = action->property(TextProperty);
        if (number.isValid())
            action->setText(Text(number.toInt()));
        Retranslate(action->menu());
    }
}

// Pairs an item's text number with the boolean setting it toggles.
struct TToggleRow {
    int32_t Text;
    const char16_t* Setting;
};

// The customization menu: which buttons show, and the search box.
constexpr TToggleRow CustomizationRows[] = {
    {1766, u"ShowBack"}, {1767, u"ShowForward"},   {1768, u"ShowReload"},
    {1769, u"ShowHome"}, {1770, u"ShowDownloads"}, {1771, u"ShowSearch"},
};

// The engines of the search-engine table, in its order; the names are not translated.
constexpr const char* SearchEngineNames[TButtonBarMenus::SearchEngineCount] = {
    "Corvalune web search", "Google", "Bing", "Yandex", "Baidu", "Yahoo", "DuckDuckGo", "StartPage", "Qwant",
};

// Whether the setting aName holds the address of a service to ask.
bool ServiceNamed(THubAccess* aHub, const char16_t* aName) {
    if (aHub == nullptr)
        return false;
    // A missing setting, one that holds no string and a string that is not a service address all
    // count as not named.
    const std::optional<TSettingValue> value = aHub->Settings().Value(aName);
    return value && std::holds_alternative<QString>(*value) &&
           TSafeBrowsingService::IsServiceAddress(std::get<QString>(*value));
}

// Reads a boolean setting, with false for no hub, no value or a value of another type.
// ToggleSetting therefore turns a setting that has no value yet into true.
bool SettingOf(THubAccess* aHub, const char16_t* aName) {
    if (aHub == nullptr)
        return false;
    const std::optional<TSettingValue> value = aHub->Settings().Value(aName);
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

} // namespace

// The bar's hub is already asked for during the build, for the speed dial rows, and may be null
// then; ConfigMenu catches up when it comes later. The handlers are tested at click time, so they
// can be set after this.
TButtonBarMenus::TButtonBarMenus(TButtonBar& aBar) : FBar(aBar) {
    BuildConfigMenu();
    BuildBookmarksMenu();
    BuildSearchMenu();
    BuildCustomizationMenu();
    BuildTorMenu();
}

// The menus are not deleted here: they are children of the bar, which destroys them with its other
// child widgets.
TButtonBarMenus::~TButtonBarMenus() = default;

// Adds an item that raises aCommand. The command is also kept as a property, so that ConfigMenu
// can hide the items of commands that are not offered.
QAction* TButtonBarMenus::AddCommand(QMenu* aMenu, int32_t aText, TCommand aCommand) {
    QAction* action = AddItem(aMenu, aText);
    action->setProperty(CommandProperty, static_cast<int>(aCommand));
    QObject::connect(action, &QAction::triggered, aMenu, [this, aCommand] {
        // The search command closes the bar's lists before its handler runs.
        if (aCommand == TCommand::Search && FBar.Host() != nullptr)
            FBar.Host()->HideAllPanels();
        if (FOnCommand)
            FOnCommand(aCommand);
    });
    return action;
}

// Fills the configuration menu from FShape. The QMenu itself is created once and reused, so a
// pointer to it stays good across rebuilds, while pointers to its items and submenus do not.
void TButtonBarMenus::BuildConfigMenu() {
    if (FConfigPop == nullptr) {
        FConfigPop = new QMenu(&FBar);
        FConfigPop->setObjectName(QStringLiteral("ConfigMenu"));
    }
    FConfigPop->clear();
    // Clearing a menu removes the submenus' actions from it but leaves the submenus as its
    // children. Left there, they would pile up with each rebuild, and the search by object name in
    // ConfigMenu could find an old item instead of the new one.
    for (QMenu* submenu : FConfigPop->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete submenu;
    // It pointed to one of the submenus just deleted; RefreshSpeedDial and UpdateSpeedDialCaptions
    // take null as no submenu.
    FSpeedDialMenu = nullptr;
    const auto named = [](QAction* aAction, const char* aName) {
        aAction->setObjectName(QString::fromLatin1(aName));
        return aAction;
    };
    const auto submenu = [this](QMenu* aParent, int32_t aText, const char* aName) {
        QMenu* menu = aParent->addMenu(Text(aText));
        menu->menuAction()->setProperty(TextProperty, aText);
        menu->menuAction()->setObjectName(QString::fromLatin1(aName));
        return menu;
    };
    named(AddCommand(FConfigPop, 162, TCommand::OpenFile), "OpenFile");
    named(AddCommand(FConfigPop, 163, TCommand::SaveFile), "SaveFile");
    named(AddCommand(FConfigPop, 1312, TCommand::SaveAsImage), "SaveAsImage");
    FConfigPop->addSeparator();
    // The name "Settings" goes to the submenu in one shape and to a plain item in the other; the
    // plain item raises the same command as the submenu's first entry.
    if (FShape.ShowAdvancedCfg) {
        QMenu* settings = submenu(FConfigPop, 164, "Settings");
        named(AddCommand(settings, 1345, TCommand::IntSettings), "IntSettings");
        named(AddCommand(settings, 1344, TCommand::AdvSettings), "AdvSettings");
    } else {
        named(AddCommand(FConfigPop, 164, TCommand::IntSettings), "Settings");
    }
    for (const TEngineSwitch& engineSwitch : FShape.EngineSwitches) {
        QAction* action = AddItem(FConfigPop, engineSwitch.Text);
        action->setCheckable(true);
        action->setProperty(EngineSwitchProperty, engineSwitch.Tag);
        // The tag is captured by value because the loop variable refers into FShape, which the
        // next SetConfigShape replaces. The handler gets the state after the click.
        QObject::connect(action, &QAction::triggered, FConfigPop,
                         [this, tag = engineSwitch.Tag](bool aChecked) {
                             if (FOnEngineSwitch)
                                 FOnEngineSwitch(tag, aChecked);
                         });
    }
    if (!FShape.EngineSwitches.empty())
        FConfigPop->addSeparator();
    named(AddCommand(FConfigPop, 166, TCommand::Print), "Print");
    named(AddCommand(FConfigPop, 1373, TCommand::PrintToPDF), "PrintToPDF");
    named(AddCommand(FConfigPop, 1309, TCommand::PrintPreview), "PrintPreview");
    named(AddCommand(FConfigPop, 170, TCommand::Search), "Search");
    QMenu* safeBrowsing = submenu(FConfigPop, 1354, "SafeBrowsingCheck");
    for (const bool second : {false, true}) {
        QAction* check = named(AddItem(safeBrowsing, second ? 1568 : 1567),
                               second ? "SafeBrowsingYandex" : "SafeBrowsingGoogle");
        QObject::connect(check, &QAction::triggered, safeBrowsing, [this, second] { ThreatCheck(second); });
    }
    QMenu* zoom = submenu(FConfigPop, 1465, "Zoom");
    AddCommand(zoom, 1489, TCommand::IncZoom);
    AddCommand(zoom, 1490, TCommand::DecZoom);
    AddCommand(zoom, 873, TCommand::ResetZoom);
    FConfigPop->addSeparator();
    QMenu* tools = submenu(FConfigPop, 1314, "DevTools");
    named(AddCommand(tools, 167, TCommand::Ping), "Ping");
    named(AddCommand(tools, 168, TCommand::Whois), "Whois");
    named(AddCommand(tools, 169, TCommand::DNS), "DNS");
    named(AddCommand(tools, 1480, TCommand::InspectElement), "InspectElement");
    named(AddCommand(tools, 666, TCommand::ViewSource), "ViewSource");
    named(AddCommand(tools, 674, TCommand::ServerInfo), "ServerInfo");
    // The separator has a name so that ConfigMenu can show or hide it along with the private data
    // entry.
    named(FConfigPop->addSeparator(), "Hyphen3");
    FSpeedDialMenu = submenu(FConfigPop, 1632, "AddToSpeedDial");
    // Fills the submenu just created; without a hub it stays empty, and HideEmptySubmenus then
    // hides it.
    RefreshSpeedDial();
    FConfigPop->addSeparator();
    if (FShape.ShowCleanPrivDataOptions) {
        QMenu* privateData = submenu(FConfigPop, 171, "CleanPrivData");
        named(AddCommand(privateData, 1688, TCommand::ClearPrivData), "DeleteAll");
        privateData->addSeparator();
        named(AddCommand(privateData, 866, TCommand::DeleteCache), "DeleteCache");
        named(AddCommand(privateData, 773, TCommand::DeleteCookies), "DeleteCookies");
        named(AddCommand(privateData, 1689, TCommand::DeleteHistory), "DeleteHistory");
        named(AddCommand(privateData, 1690, TCommand::DeleteLoginInfo), "DeleteLoginInfo");
    } else {
        named(AddCommand(FConfigPop, 171, TCommand::ClearPrivData), "CleanPrivData");
    }
}

// Checks the address now in the edit, which may be typed text and not the page shown. The lists
// close even when there is no hub or no text and nothing is asked.
void TButtonBarMenus::ThreatCheck(bool aSecond) {
    if (FBar.Host() != nullptr)
        FBar.Host()->HideAllPanels();
    THubAccess* hub = FBar.DownloadManager();
    const QString typed = FBar.URI().trimmed();
    if (hub == nullptr || typed.isEmpty())
        return;
    // Typed text without a scheme gets the default one, and ".com" is not added, so the check is
    // about the host as typed.
    const QString address = TButtonBar::FixURI(typed, TButtonBar::DefaultScheme, false);
    // The hub announces the verdict, or that the service could not be asked.
    const bool asked = aSecond ? hub->HostLists().SafeBrowsing_YandexManualCheck(address)
                               : hub->HostLists().SafeBrowsing_GoogleManualCheck(address);
    qCDebug(lcShell).noquote() << "threat check of" << address << (aSecond ? "at the second service" : "")
                               << (asked ? "asked" : "refused");
}

// The set of commands not offered is kept apart from the shape, so it survives the rebuild and
// applies to the new items when ConfigMenu next runs.
void TButtonBarMenus::SetConfigShape(const TConfigShape& aShape) {
    FShape = aShape;
    BuildConfigMenu();
}

// Rebuilds one item for each cell of the dial: 3 rows of 4 columns give positions 0 to 11, shown
// as #1 to #12. Without a hub the count is 0 and the submenu is left empty.
void TButtonBarMenus::RefreshSpeedDial() {
    if (FSpeedDialMenu == nullptr)
        return;
    FSpeedDialMenu->clear();
    THubAccess* hub = FBar.DownloadManager();
    const int32_t count =
        hub != nullptr ? hub->SpeedDial().SpeedDialRows() * hub->SpeedDial().SpeedDialCols() : 0;
    for (int32_t position = 0; position < count; ++position) {
        QAction* action = FSpeedDialMenu->addAction(QString());
        // The position is kept on the item because UpdateSpeedDialCaptions reads it back to ask
        // the hub for that cell.
        action->setData(position);
        QObject::connect(action, &QAction::triggered, FSpeedDialMenu, [this, position] {
            if (FOnAddSpeedDial)
                FOnAddSpeedDial(position);
        });
    }
    UpdateSpeedDialCaptions();
}

void TButtonBarMenus::UpdateSpeedDialCaptions() {
    THubAccess* hub = FBar.DownloadManager();
    if (FSpeedDialMenu == nullptr || hub == nullptr)
        return;
    for (QAction* action : FSpeedDialMenu->actions()) {
        const int32_t position = action->data().toInt();
        QString address;
        QString title;
        if (!hub->SpeedDial().GetSpeedDialInfo(position, address, title))
            address.clear();
        // The title comes first, then the address, then dashes for an empty cell: position 4 with
        // an address and no title reads "#5" and the address.
        const QString name = !title.isEmpty() ? title : !address.isEmpty() ? address : QStringLiteral("---");
        // The name is put in last, so a "%1" inside a page title is not taken for a place to fill.
        action->setText(QStringLiteral("#%1 %2").arg(position + 1).arg(name));
    }
}

// Prepares the menu for showing. The order matters: items are first made visible by shape and
// settings, then commands not offered are hidden, and submenus are judged last, when their entries
// are final.
QMenu* TButtonBarMenus::ConfigMenu() {
    // Commands that need a page wait for the browser to show.
    const bool page = FBar.Host() != nullptr && FBar.Host()->BrowserVisible();
    const auto item = [this](const char* aName) {
        // The search goes down into the submenus, so one name reaches an entry at any depth; names
        // must be unique within the whole menu.
        return FConfigPop->findChild<QAction*>(QString::fromLatin1(aName));
    };
    const auto shown = [&](const char* aName, bool aVisible, bool aEnabled) {
        if (QAction* action = item(aName)) {
            action->setVisible(aVisible);
            action->setEnabled(aEnabled);
        }
    };
    // Setting these visible also undoes an earlier HideEmptySubmenus: the threat check submenu
    // hidden while no service was named comes back once one is.
    for (const char* name :
         {"SaveFile", "Print", "Search", "SafeBrowsingCheck", "DevTools", "AddToSpeedDial"})
        shown(name, true, page);
    // Engine switches sit directly in this menu, so its own actions are enough. Setting the check
    // from code does not emit triggered, so no switch handler runs; without a state function they
    // show unchecked.
    for (QAction* action : FConfigPop->actions()) {
        const QVariant tag = action->property(EngineSwitchProperty);
        if (tag.isValid())
            action->setChecked(FEngineSwitchState && FEngineSwitchState(tag.toInt()));
    }
    shown("InspectElement", FShape.InspectEnabled, page);
    shown("PrintPreview", FShape.ShowPrintPreview, page);
    shown("PrintToPDF", FShape.ShowPrintToPDF, page);
    shown("Zoom", FShape.ZoomEnabled, page);
    shown("SaveAsImage", FShape.ShowSaveAsImage, page);
    shown("Hyphen3", FShape.ShowClearPrivData, true);
    shown("CleanPrivData", FShape.ShowClearPrivData, true);
    THubAccess* hub = FBar.DownloadManager();
    // Each manual threat check while its service is named; the submenu goes when neither is.
    shown("SafeBrowsingGoogle", ServiceNamed(hub, u"SafeBrowsingService"), page);
    shown("SafeBrowsingYandex", ServiceNamed(hub, u"SecondLookupService"), page);
    // The hub may have come after the menu was built, or the dial changed its size since.
    if (hub != nullptr && FSpeedDialMenu != nullptr &&
        FSpeedDialMenu->actions().size() !=
            hub->SpeedDial().SpeedDialRows() * hub->SpeedDial().SpeedDialCols())
        RefreshSpeedDial();
    else
        UpdateSpeedDialCaptions();
    // Runs after the calls to shown, which would otherwise make a command that is not offered
    // visible again.
    for (QAction* action : FConfigPop->findChildren<QAction*>()) {
        const QVariant command = action->property(CommandProperty);
        if (command.isValid() && FNotOffered.contains(static_cast<TCommand>(command.toInt())))
            action->setVisible(false);
    }
    HideEmptySubmenus(FConfigPop);
    return FConfigPop;
}

// Only the set changes here; ConfigMenu applies it to the items, including those built later.
void TButtonBarMenus::SetCommandOffered(TCommand aCommand, bool aOffered) {
    if (aOffered)
        FNotOffered.erase(aCommand);
    else
        FNotOffered.insert(aCommand);
}

// BookmarksMenu addresses these two items by position, floating at 0 and docked at 1, so the order
// here must stay.
void TButtonBarMenus::BuildBookmarksMenu() {
    FBookmarksMenu = new QMenu(&FBar);
    QAction* floating = AddItem(FBookmarksMenu, 1377);
    QAction* docked = AddItem(FBookmarksMenu, 1378);
    for (QAction* action : {floating, docked})
        action->setCheckable(true);
    QObject::connect(floating, &QAction::triggered, FBookmarksMenu, [this] { SetDocked(false); });
    QObject::connect(docked, &QAction::triggered, FBookmarksMenu, [this] { SetDocked(true); });
}

// A setting without a value counts as floating, so choosing floating then writes nothing and
// raises no event.
void TButtonBarMenus::SetDocked(bool aDocked) {
    THubAccess* hub = FBar.DownloadManager();
    // Choosing what already holds does nothing.
    if (hub == nullptr || SettingOf(hub, u"DockedBookmarks") == aDocked)
        return;
    if (FBar.Host() != nullptr)
        FBar.Host()->HideAllPanels();
    // Stored before the event is raised, so a handler that reads the setting finds the new choice.
    static_cast<void>(hub->Settings().SetValue(u"DockedBookmarks", TSettingValue(aDocked)));
    const TNotifyEvent& event = aDocked ? FOnDocked : FOnFloating;
    if (event)
        event();
}

// Both checks are set from the stored setting, which also corrects a check that a click toggled
// without changing anything. An entry shows only while its handler is set.
QMenu* TButtonBarMenus::BookmarksMenu() {
    const bool docked = SettingOf(FBar.DownloadManager(), u"DockedBookmarks");
    const QList<QAction*> items = FBookmarksMenu->actions();
    items.at(0)->setChecked(!docked);
    items.at(0)->setVisible(static_cast<bool>(FOnFloating));
    items.at(1)->setChecked(docked);
    items.at(1)->setVisible(static_cast<bool>(FOnDocked));
    return FBookmarksMenu;
}

void TButtonBarMenus::BuildSearchMenu() {
    FSearchPop = new QMenu(&FBar);
    // The group is exclusive by default, so checking one engine unchecks the others.
    auto* group = new QActionGroup(FSearchPop);
    for (int32_t i = 0; i < SearchEngineCount; ++i) {
        QAction* action = FSearchPop->addAction(QString::fromLatin1(SearchEngineNames[i]));
        action->setCheckable(true);
        group->addAction(action);
        // The loop index is the engine number stored in the settings, so the order of
        // SearchEngineNames must follow the numbers already in use.
        QObject::connect(action, &QAction::triggered, FSearchPop, [this, i] {
            if (FBar.DownloadManager() != nullptr)
                FBar.DownloadManager()->Settings().SetSelectedSearchEngine(i);
        });
    }
}

QMenu* TButtonBarMenus::SearchMenu() {
    if (THubAccess* hub = FBar.DownloadManager()) {
        // A stored number outside the table matches no item and leaves all unchecked. Without a
        // hub the checks stay as they were.
        const int32_t selected = hub->Settings().Values().SelectedSearchEngine;
        const QList<QAction*> items = FSearchPop->actions();
        for (int32_t i = 0; i < items.size(); ++i)
            items.at(i)->setChecked(i == selected);
    }
    return FSearchPop;
}

void TButtonBarMenus::BuildCustomizationMenu() {
    FCustomizationPop = new QMenu(&FBar);
    for (const TToggleRow& row : CustomizationRows) {
        QAction* action = AddItem(FCustomizationPop, row.Text);
        action->setCheckable(true);
        // The captured pointer refers to a string literal, which lives as long as the program.
        const char16_t* setting = row.Setting;
        QObject::connect(action, &QAction::triggered, FCustomizationPop,
                         [this, setting] { ToggleSetting(setting); });
    }
}

// The new value is the reverse of the stored one, not the item's check, so a check that was out of
// date cannot write the wrong state.
void TButtonBarMenus::ToggleSetting(const char16_t* aName) {
    THubAccess* hub = FBar.DownloadManager();
    if (hub == nullptr)
        return;
    static_cast<void>(hub->Settings().SetValue(aName, TSettingValue(!SettingOf(hub, aName))));
    FBar.UpdateButtons();
}

QMenu* TButtonBarMenus::CustomizationMenu() {
    const QList<QAction*> items = FCustomizationPop->actions();
    // Item i belongs to row i of CustomizationRows. A separator or an extra item in this menu
    // would shift the pairs and read past the end of the table.
    for (int32_t i = 0; i < items.size(); ++i)
        items.at(i)->setChecked(SettingOf(FBar.DownloadManager(), CustomizationRows[i].Setting));
    return FCustomizationPop;
}

// The entries are added disabled and with no click handler, so the menu only displays its texts.
void TButtonBarMenus::BuildTorMenu() {
    FTorPopup = new QMenu(&FBar);
    for (const int32_t text : {1784, 1791, 1785, 1786})
        AddItem(FTorPopup, text)->setEnabled(false);
    FTorPopup->addSeparator();
    AddItem(FTorPopup, 164)->setEnabled(false);
}

QMenu* TButtonBarMenus::TorMenu() {
    return FTorPopup;
}

// As in the other popup methods, the state is refreshed right before showing, and popup returns at
// once without waiting for a choice.
void TButtonBarMenus::PopupConfigMenu(const QPoint& aScreenPoint) {
    ConfigMenu()->popup(aScreenPoint);
}

void TButtonBarMenus::PopupBookmarksMenu(const QPoint& aScreenPoint) {
    BookmarksMenu()->popup(aScreenPoint);
}

void TButtonBarMenus::PopupSearchMenu(const QPoint& aScreenPoint) {
    SearchMenu()->popup(aScreenPoint);
}

void TButtonBarMenus::PopupCustomizationMenu(const QPoint& aScreenPoint) {
    CustomizationMenu()->popup(aScreenPoint);
}

void TButtonBarMenus::PopupTorMenu(const QPoint& aScreenPoint) {
    TorMenu()->popup(aScreenPoint);
}

// The search menu is left out because its engine names are not translated. Speed dial captions
// pass through unchanged, since their items carry no text number.
void TButtonBarMenus::UpdateTranslation() {
    for (QMenu* menu : {FConfigPop, FBookmarksMenu, FCustomizationPop, FTorPopup})
        Retranslate(menu);
}
