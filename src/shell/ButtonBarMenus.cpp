#include "shell/ButtonBarMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "broker/DownloadManager.h"
#include "i18n/TranslationsEx.h"
#include "shell/ButtonBar.h"
#include "shell/ButtonBarHost.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Each menu item keeps its text number, so that a change of language renames it.
constexpr const char* TextProperty = "TextNumber";

QAction* AddItem(QMenu* aMenu, int32_t aText) {
    QAction* action = aMenu->addAction(Text(aText));
    action->setProperty(TextProperty, aText);
    return action;
}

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

bool SettingOf(TDownloadManager* aHub, const char16_t* aName) {
    if (aHub == nullptr)
        return false;
    const std::optional<TSettingValue> value = aHub->Settings().Value(aName);
    return value && std::holds_alternative<bool>(*value) && std::get<bool>(*value);
}

} // namespace

TButtonBarMenus::TButtonBarMenus(TButtonBar& aBar) : FBar(aBar) {
    BuildConfigMenu();
    BuildBookmarksMenu();
    BuildSearchMenu();
    BuildCustomizationMenu();
    BuildTorMenu();
}

TButtonBarMenus::~TButtonBarMenus() = default;

QAction* TButtonBarMenus::AddCommand(QMenu* aMenu, int32_t aText, TCommand aCommand) {
    QAction* action = AddItem(aMenu, aText);
    QObject::connect(action, &QAction::triggered, aMenu, [this, aCommand] {
        if (aCommand == TCommand::Search && FBar.Host() != nullptr)
            FBar.Host()->HideAllPanels();
        if (FOnCommand)
            FOnCommand(aCommand);
    });
    return action;
}

void TButtonBarMenus::BuildConfigMenu() {
    FConfigPop = new QMenu(&FBar);
    FConfigPop->setObjectName(QStringLiteral("ConfigMenu"));
    AddCommand(FConfigPop, 162, TCommand::OpenFile);
    AddCommand(FConfigPop, 163, TCommand::SaveFile)->setObjectName(QStringLiteral("SaveFile"));
    FConfigPop->addSeparator();
    AddCommand(FConfigPop, 164, TCommand::IntSettings);
    AddCommand(FConfigPop, 166, TCommand::Print)->setObjectName(QStringLiteral("Print"));
    AddCommand(FConfigPop, 170, TCommand::Search)->setObjectName(QStringLiteral("Search"));
    QMenu* zoom = FConfigPop->addMenu(Text(1465));
    zoom->menuAction()->setProperty(TextProperty, 1465);
    zoom->menuAction()->setObjectName(QStringLiteral("Zoom"));
    AddCommand(zoom, 1489, TCommand::IncZoom);
    AddCommand(zoom, 1490, TCommand::DecZoom);
    AddCommand(zoom, 873, TCommand::ResetZoom);
    FConfigPop->addSeparator();
    QMenu* tools = FConfigPop->addMenu(Text(1314));
    tools->menuAction()->setProperty(TextProperty, 1314);
    tools->menuAction()->setObjectName(QStringLiteral("DevTools"));
    AddCommand(tools, 168, TCommand::Whois);
    AddCommand(tools, 169, TCommand::DNS);
    FConfigPop->addSeparator();
    AddCommand(FConfigPop, 171, TCommand::ClearPrivData);
}

QMenu* TButtonBarMenus::ConfigMenu() {
    // Commands that need a page wait for the browser to show.
    const bool page = FBar.Host() != nullptr && FBar.Host()->BrowserVisible();
    for (QAction* action : FConfigPop->actions()) {
        const QString name = action->objectName();
        if (name == QStringLiteral("SaveFile") || name == QStringLiteral("Print") ||
            name == QStringLiteral("Search") || name == QStringLiteral("Zoom") ||
            name == QStringLiteral("DevTools"))
            action->setEnabled(page);
    }
    return FConfigPop;
}

void TButtonBarMenus::BuildBookmarksMenu() {
    FBookmarksMenu = new QMenu(&FBar);
    QAction* floating = AddItem(FBookmarksMenu, 1377);
    QAction* docked = AddItem(FBookmarksMenu, 1378);
    for (QAction* action : {floating, docked})
        action->setCheckable(true);
    QObject::connect(floating, &QAction::triggered, FBookmarksMenu, [this] { SetDocked(false); });
    QObject::connect(docked, &QAction::triggered, FBookmarksMenu, [this] { SetDocked(true); });
}

void TButtonBarMenus::SetDocked(bool aDocked) {
    TDownloadManager* hub = FBar.DownloadManager();
    // Choosing what already holds does nothing.
    if (hub == nullptr || SettingOf(hub, u"DockedBookmarks") == aDocked)
        return;
    if (FBar.Host() != nullptr)
        FBar.Host()->HideAllPanels();
    static_cast<void>(hub->Settings().SetValue(u"DockedBookmarks", TSettingValue(aDocked)));
    const TNotifyEvent& event = aDocked ? FOnDocked : FOnFloating;
    if (event)
        event();
}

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
    auto* group = new QActionGroup(FSearchPop);
    for (int32_t i = 0; i < SearchEngineCount; ++i) {
        QAction* action = FSearchPop->addAction(QString::fromLatin1(SearchEngineNames[i]));
        action->setCheckable(true);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, FSearchPop, [this, i] {
            if (FBar.DownloadManager() != nullptr)
                FBar.DownloadManager()->Settings().SetSelectedSearchEngine(i);
        });
    }
}

QMenu* TButtonBarMenus::SearchMenu() {
    if (TDownloadManager* hub = FBar.DownloadManager()) {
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
        const char16_t* setting = row.Setting;
        QObject::connect(action, &QAction::triggered, FCustomizationPop,
                         [this, setting] { ToggleSetting(setting); });
    }
}

void TButtonBarMenus::ToggleSetting(const char16_t* aName) {
    TDownloadManager* hub = FBar.DownloadManager();
    if (hub == nullptr)
        return;
    static_cast<void>(hub->Settings().SetValue(aName, TSettingValue(!SettingOf(hub, aName))));
    FBar.UpdateButtons();
}

QMenu* TButtonBarMenus::CustomizationMenu() {
    const QList<QAction*> items = FCustomizationPop->actions();
    for (int32_t i = 0; i < items.size(); ++i)
        items.at(i)->setChecked(SettingOf(FBar.DownloadManager(), CustomizationRows[i].Setting));
    return FCustomizationPop;
}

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

void TButtonBarMenus::UpdateTranslation() {
    for (QMenu* menu : {FConfigPop, FBookmarksMenu, FCustomizationPop, FTorPopup})
        Retranslate(menu);
}
