/*
 * Builds the main menu once, with empty texts, and renews its texts, visibility and language list
 * whenever it is about to open. The entries are actions that carry their numbers as dynamic
 * properties, so later passes can walk the whole menu and act on what each entry holds. Opening
 * takes two steps: a request for the stored languages notes where the menu belongs, and the
 * store's answer, a message to the receiver, fills the language submenu and pops the menu up. A
 * chosen entry then works through the tab header, a dialog launcher, the hub or a hook.
 */
#include "shell/BrowserMainMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSize>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/EngineSettingsAccess.h"
#include "broker/settings/LanguageAccess.h"
#include "broker/stores/SpeedDialAccess.h"
#include "core/DataFolder.h"
#include "i18n/LanguageList.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/AboutFrm.h"
#include "shell/AboutFrmViewer.h"
#include "shell/BrowserTabBody.h"
#include "shell/BrowserTabHeader.h"
#include "shell/DomainEditorLauncher.h"
#include "shell/LanguageManagerFrmViewer.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "shell/VisualStyleChooserLauncher.h"
#include "shell/settings/CEFConfigDlgLauncher.h"
#include "shell/settings/ChromiumSettingsHost.h"
#include "shell/settings/HTTPConfigDlgLauncher.h"
#include "storage/BookmarkSeeds.h"
#include "storage/settings/SettingsMessages.h"
#include "ui/Colors.h"

namespace {

// Each entry keeps its text number (and, for the private ones, the second text), so that a change
// of language renames it; its icon number, so that the icons can be loaded later.
constexpr const char* TextProperty = "TextNumber";
// Set on the private-mode entries alone; UpdateTranslation appends this second text to the first
// after a dash.
constexpr const char* SecondTextProperty = "SecondTextNumber";
// An entry without this property reads as false and gets no trailing dots.
constexpr const char* EllipsisProperty = "Ellipsis";
// Numbers of 0 or less stand for no icon: entries created with -1 are passed over by
// SetIconSource.
constexpr const char* IconProperty = "IconNumber";
// The new-tab entries keep the kind of tab they open.
constexpr const char* PageTypeProperty = "PageType";

constexpr int32_t TextPrivateMode = 1622;
constexpr int32_t TextNotAvailable = 1494;
// Title of the boxes shown after a settings or appearance change. Their body is text 1256, a blank
// line, then 1731 where a restart is offered or 1257 where the change is only announced.
constexpr int32_t TextConfigurationUpdated = 1258;
constexpr int32_t TextConfigurationHasBeenUpdated = 1256;
constexpr int32_t TextChangesNextRun = 1257;
constexpr int32_t TextRestartNow = 1731;
constexpr int32_t MenuIconSize = 16;

// Looks the text up on each call and keeps no copy, so a caller that runs after a language change
// gets the new wording.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// Name becomes the object name of the entry, and Path is relative: CreateEntries puts
// ProductHomePage() in front of it.
struct THelpPage {
    const char* Name;
    int32_t Text;
    int32_t Icon;
    const char* Path;
};

constexpr THelpPage HelpPages[] = {
    {"Help", 1337, 123, "index.php?pageid=faq"},
    {"SendSuggestion", 1276, 160, "index.php?pageid=emailsgst"},
    {"SendBugReport", 1277, 33, "index.php?pageid=emailbug"},
    {"Forum", 1588, 115, "forum/"},
    {"Contribute", 1856, 211, "index.php?faqitem=104"},
};

// Code is what the About viewer reports for a clicked link. ShowAbout compares it with each row,
// so a code without a row opens nothing.
struct TAboutLink {
    int32_t Code;
    const char* Address;
};

// The pages the About box's links name.
constexpr TAboutLink AboutLinks[] = {
    {1, "https://www.indyproject.org/"},
    {2, "https://www.sqlite.org/"},
    {3, "https://www.openssl.org/"},
    {4, "https://hunspell.github.io/"},
    {5, "https://www.iconarchive.com/"},
    {6, "https://bitbucket.org/chromiumembedded/cef"},
    {7, "https://www.phishtank.com/"},
    {8, "https://developers.google.com/safe-browsing"},
    {9, "https://yandex.com/dev/safebrowsing/"},
    {10, "https://adaway.org/"},
    {11, "https://github.com/RRUZ/vcl-styles-utils"},
    {12, "https://www.fatcow.com/free-icons"},
    {13, "https://www.delphistyles.com/"},
    {14, "https://www.torproject.org/"},
    {101, "https://opensource.org/license/bsd-3-clause"},
    {102, "https://www.sqlite.org/copyright.html"},
    {103, "https://www.openssl.org/source/license.html"},
    {104, "https://www.gnu.org/licenses/lgpl-3.0.html"},
    {105, "https://creativecommons.org/licenses/by/3.0/legalcode"},
    {106, "https://bitbucket.org/chromiumembedded/cef/src/master/LICENSE.txt"},
    {107, "https://www.phishtank.com/terms_of_use.php"},
    {108, "https://developers.google.com/safe-browsing/terms"},
    {109, "https://yandex.com/legal/safebrowsing_api/"},
    {110, "https://creativecommons.org/licenses/by/3.0/legalcode"},
    {111, "https://www.mozilla.org/MPL/1.1/"},
    {112, "https://creativecommons.org/licenses/by/3.0/us/"},
    {114, "https://gitweb.torproject.org/tor.git/plain/LICENSE"},
};

} // namespace

// The header is the menu's parent and deletes it, so the destructor leaves FPopupMenu alone.
// CreateEntries has to run before UpdateTranslation, which finds the entries through the
// properties set there, and it already needs FLanguagesList, as it empties the language submenu.
TBrowserMainMenu::TBrowserMainMenu(TBrowserTabHeader& aHeader)
    : QObject(&aHeader), FHeader(aHeader), FLanguagesList(std::make_unique<TLanguageList>()),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return WindowProc(aMsg, aWParam, aLParam);
          })) {
    FPopupMenu = new QMenu(&aHeader);
    FPopupMenu->setObjectName(QStringLiteral("MainMenu"));
    FPopupMenu->setLayoutDirection(Qt::LeftToRight);
    CreateEntries();
    connect(FPopupMenu, &QMenu::aboutToShow, this, &TBrowserMainMenu::Prepare);
    UpdateTranslation();
}

TBrowserMainMenu::~TBrowserMainMenu() {
    // Answers of the settings store that come later find no window.
    FReceiver.reset();
}

// Takes the store's two answers; a nonzero wParam means success in both. Exceptions are logged and
// stopped here so that none passes into the message dispatch that called the receiver.
plat::LRESULT TBrowserMainMenu::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    try {
        if (aMsg == SDBM_LANGUAGES_LISTED) {
            // Fetched anew, as time has passed since the request and the header may no longer have
            // a hub.
            THubAccess* hub = FHeader.DownloadManager();
            // The list is copied while the argument is worked out, thus before RebuildLanguages
            // reads it. A failed answer, no hub or a failed copy all give false, and the menu
            // still opens, with an empty language submenu.
            RebuildLanguages(aWParam != 0 && hub != nullptr &&
                             hub->Languages().Settings_CopyLanguagesList(*FLanguagesList));
            OpenMenu();
        } else if (aMsg == SDBM_TRANSLATION_UPDATED) {
            TranslationUpdated(aWParam != 0);
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return 0;
}

// Leaves the text empty for UpdateTranslation to fill in. The name is the key that Action()
// searches for, so it must be unique within the whole menu, submenus included. The new action
// belongs to aMenu.
QAction* TBrowserMainMenu::AddEntry(QMenu* aMenu, const char* aName, int32_t aText, int32_t aIcon) {
    QAction* action = aMenu->addAction(QString());
    action->setObjectName(QString::fromLatin1(aName));
    action->setProperty(TextProperty, aText);
    action->setProperty(IconProperty, aIcon);
    return action;
}

// The page type is kept twice: the click handler captures it to open the tab, and the property
// lets Prepare check whether that kind is available.
void TBrowserMainMenu::AddTabEntry(QMenu* aMenu, const char* aName, int32_t aText, int32_t aIcon,
                                   int32_t aPageType) {
    QAction* action = AddEntry(aMenu, aName, aText, aIcon);
    action->setProperty(PageTypeProperty, aPageType);
    // A QMenu shows no tool tips by default, and Prepare uses them to say why an entry is
    // disabled.
    aMenu->setToolTipsVisible(true);
    connect(action, &QAction::triggered, this,
            [this, aPageType] { static_cast<void>(FHeader.AddNewTab(aPageType, 0)); });
}

// Runs once, from the constructor, and the order of the calls is the order on screen. A submenu's
// title is its menuAction(), which does not come from AddEntry, so its name and numbers are set by
// hand here.
void TBrowserMainMenu::CreateEntries() {
    QMenu* web = FPopupMenu->addMenu(QString());
    web->menuAction()->setObjectName(QStringLiteral("AddWebPanel"));
    web->menuAction()->setProperty(TextProperty, 72);
    web->menuAction()->setProperty(IconProperty, 121);
    AddTabEntry(web, "AddHTMLCEFPanel", 1372, 121, PageType::HTTPCEF);
    AddTabEntry(web, "AddHTMLCEFPMPanel", 1372, 121, PageType::HTTPCEFPrivate);
    AddTabEntry(web, "AddHTMLIEPanel", 1298, 121, PageType::HTTPIE);
    AddTabEntry(web, "AddHTMLIEPMPanel", 1298, 121, PageType::HTTPIEPrivate);
    AddTabEntry(web, "AddHTMLDocPanel", 1297, 121, PageType::HTTP);
    // Each private entry shares its first text with the ordinary one (1372 or 1298), so only the
    // second text tells them apart.
    for (const char* name : {"AddHTMLCEFPMPanel", "AddHTMLIEPMPanel"})
        Action(QString::fromLatin1(name))->setProperty(SecondTextProperty, TextPrivateMode);
    AddTabEntry(FPopupMenu, "AddNNTPPanel", 75, 149, PageType::NNTP);
    AddTabEntry(FPopupMenu, "AddEmailPanel", 76, 75, PageType::Email);
    AddTabEntry(FPopupMenu, "AddFeedPanel", 77, 83, PageType::Feed);
    AddTabEntry(FPopupMenu, "AddMediaPlayerPanel", 78, 147, PageType::MediaPlayer);
    AddTabEntry(FPopupMenu, "AddFTPPanel", 79, 113, PageType::FTP);
    AddTabEntry(FPopupMenu, "AddChatPanel", 80, 35, PageType::Chat);
    AddTabEntry(FPopupMenu, "AddTelnetPanel", 81, 119, PageType::Telnet);
    AddTabEntry(FPopupMenu, "AddWhoisPanel", 73, 27, PageType::Whois);
    AddTabEntry(FPopupMenu, "AddDNSPanel", 74, 51, PageType::DNS);
    QAction* contacts = AddEntry(FPopupMenu, "Contacts", 1158, 6);
    contacts->setProperty(EllipsisProperty, true);
    // Hooks are looked up at the click and not captured, so one assigned after construction still
    // works. The test covers a hook that was never set; Prepare hides such entries as well.
    connect(contacts, &QAction::triggered, this, [this] {
        if (FHooks.ShowContacts)
            FHooks.ShowContacts();
    });
    FPopupMenu->addSeparator();

    QMenu* layout = FPopupMenu->addMenu(QString());
    layout->menuAction()->setObjectName(QStringLiteral("Layout"));
    layout->menuAction()->setProperty(TextProperty, 824);
    layout->menuAction()->setProperty(IconProperty, 126);
    const struct {
        const char* Name;
        int32_t Text;
        int32_t Icon;
    } sides[] = {{"LeftLayout", 933, 150},
                 {"TopLayout", 934, 129},
                 {"RightLayout", 935, 151},
                 {"BottomLayout", 936, 152}};
    // The loop index is what SetTabPosition casts to TTabPosition, so the rows of sides must stay
    // in the order of that enumeration. Swapping two rows would move the tabs to the wrong side.
    for (int32_t position = 0; position < 4; ++position) {
        QAction* side = AddEntry(layout, sides[position].Name, sides[position].Text, sides[position].Icon);
        connect(side, &QAction::triggered, this, [this, position] { SetTabPosition(position); });
    }

    FLanguagesMenu = FPopupMenu->addMenu(QString());
    FLanguagesMenu->menuAction()->setObjectName(QStringLiteral("Languages"));
    FLanguagesMenu->menuAction()->setProperty(TextProperty, 583);
    FLanguagesMenu->menuAction()->setProperty(IconProperty, 136);
    // Leaves the submenu empty until the store has answered a first request.
    RebuildLanguages(false);

    QAction* appearance = AddEntry(FPopupMenu, "Appearance", 1730, 15);
    appearance->setProperty(EllipsisProperty, true);
    connect(appearance, &QAction::triggered, this, &TBrowserMainMenu::ShowAppearance);
    QMenu* mail = FPopupMenu->addMenu(QString());
    mail->menuAction()->setObjectName(QStringLiteral("Mail"));
    mail->menuAction()->setProperty(TextProperty, 108);
    mail->menuAction()->setProperty(IconProperty, 75);
    QAction* wizard = AddEntry(mail, "EmailWizard", 1203, 143);
    wizard->setProperty(EllipsisProperty, true);
    connect(wizard, &QAction::triggered, this, [this] {
        if (FHooks.NewMailAccount)
            FHooks.NewMailAccount();
    });
    QAction* mailSettings = AddEntry(mail, "EmailConfig", 1018, -1);
    mailSettings->setProperty(EllipsisProperty, true);
    connect(mailSettings, &QAction::triggered, this, [this] {
        if (FHooks.ShowMailSettings)
            FHooks.ShowMailSettings();
    });
    QAction* bookmarks = AddEntry(FPopupMenu, "ManageBookmarks", 1224, -1);
    bookmarks->setProperty(EllipsisProperty, true);
    connect(bookmarks, &QAction::triggered, this, [this] {
        if (FHooks.ManageBookmarks)
            FHooks.ManageBookmarks();
    });
    QMenu* chat = FPopupMenu->addMenu(QString());
    chat->menuAction()->setObjectName(QStringLiteral("Chat"));
    chat->menuAction()->setProperty(TextProperty, 552);
    chat->menuAction()->setProperty(IconProperty, 35);
    QAction* chatSettings = AddEntry(chat, "ChatConfig", 1014, -1);
    chatSettings->setProperty(EllipsisProperty, true);
    connect(chatSettings, &QAction::triggered, this, [this] {
        if (FHooks.ShowChatSettings)
            FHooks.ShowChatSettings();
    });
    QAction* ircBookmarks = AddEntry(chat, "ManageIRCBookmarks", 1224, -1);
    ircBookmarks->setProperty(EllipsisProperty, true);
    connect(ircBookmarks, &QAction::triggered, this, [this] {
        if (FHooks.ManageIRCBookmarks)
            FHooks.ManageIRCBookmarks();
    });
    QAction* chromium = AddEntry(FPopupMenu, "ChromiumConfig", 1299, -1);
    chromium->setProperty(EllipsisProperty, true);
    connect(chromium, &QAction::triggered, this, &TBrowserMainMenu::ShowChromiumSettings);
    QAction* settings = AddEntry(FPopupMenu, "WebBrowserConfig", 1024, -1);
    settings->setProperty(EllipsisProperty, true);
    connect(settings, &QAction::triggered, this, &TBrowserMainMenu::ShowSettings);
    QAction* blocked = AddEntry(FPopupMenu, "BlockedDomains", 1874, -1);
    blocked->setProperty(EllipsisProperty, true);
    connect(blocked, &QAction::triggered, this, [this] { ShowDomains(true); });
    QAction* allowed = AddEntry(FPopupMenu, "AllowedDomains", 1875, -1);
    allowed->setProperty(EllipsisProperty, true);
    connect(allowed, &QAction::triggered, this, [this] { ShowDomains(false); });
    // Both entries call the same hook with 0, and Prepare shows just the one that fits the current
    // state. The first letter picks the numbers: "FullScreen" gets text 1359 and icon 16,
    // "Windowed" text 1360 and icon 12.
    for (const char* name : {"FullScreen", "Windowed"}) {
        const bool enter = name[0] == 'F';
        QAction* action = AddEntry(FPopupMenu, name, enter ? 1359 : 1360, enter ? 16 : 12);
        connect(action, &QAction::triggered, this, [this] {
            if (FHooks.SwitchToFullScreen)
                static_cast<void>(FHooks.SwitchToFullScreen(0));
        });
    }
    FPopupMenu->addSeparator();

    for (const THelpPage& page : HelpPages) {
        // Captured by value below, because the handler runs long after this loop variable is gone.
        const QString address = ProductHomePage() + QString::fromLatin1(page.Path);
        connect(AddEntry(FPopupMenu, page.Name, page.Text, page.Icon), &QAction::triggered, this,
                [this, address] { OpenWebPage(address); });
    }
    connect(AddEntry(FPopupMenu, "About", 1252, 1), &QAction::triggered, this, &TBrowserMainMenu::ShowAbout);
    FPopupMenu->addSeparator();
    connect(AddEntry(FPopupMenu, "Exit", 84, 79), &QAction::triggered, this, [this] {
        if (FHooks.Exit)
            FHooks.Exit();
    });
}

// Searches the submenus too, as findChild is recursive. It gives null for an unknown name, and the
// callers here use the result unchecked, so a name changed in CreateEntries must be changed in
// Prepare as well.
QAction* TBrowserMainMenu::Action(const QString& aName) const {
    return FPopupMenu->findChild<QAction*>(aName);
}

// A null source is ignored and leaves the earlier one in place. The pointer is kept without
// ownership and handed to the settings dialogs later, so the source must outlive its use by this
// menu.
void TBrowserMainMenu::SetIconSource(const TPanelIconSource* aSource) {
    if (aSource == nullptr)
        return;
    FIconSource = aSource;
    const uint32_t background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    for (QAction* action : FPopupMenu->findChildren<QAction*>()) {
        // Separators and language names lack the property, which then reads as 0, so they are
        // skipped just like the entries with -1. An icon that fails to load leaves the action as
        // it was.
        const int32_t number = action->property(IconProperty).toInt();
        QImage image;
        if (number > 0 && aSource->LoadIcon(number, MenuIconSize, background, image))
            action->setIcon(QIcon(QPixmap::fromImage(image)));
    }
}

// Builds each text from its numbers and never from the text on show, so repeated calls add nothing
// twice. AddHTMLCEFPMPanel, for example, becomes text 1372, " - " and text 1622, while Contacts
// becomes text 1158 and "...".
void TBrowserMainMenu::UpdateTranslation() {
    for (QAction* action : FPopupMenu->findChildren<QAction*>()) {
        const QVariant number = action->property(TextProperty);
        // Separators and the languages have no number; a language keeps the name the store gave
        // it.
        if (!number.isValid())
            continue;
        QString text = Text(number.toInt());
        if (const QVariant second = action->property(SecondTextProperty); second.isValid())
            text += QStringLiteral(" - ") + Text(second.toInt());
        if (action->property(EllipsisProperty).toBool())
            text += QStringLiteral("...");
        action->setText(text);
    }
}

// Runs from OpenMenu, where the size of the menu depends on what is visible, and again on
// aboutToShow. It only derives states from the hooks and the registry, so the second run gives the
// same result.
void TBrowserMainMenu::Prepare() {
    const bool fullScreen = FHooks.IsFullScreen && FHooks.IsFullScreen();
    Action(QStringLiteral("FullScreen"))->setVisible(!fullScreen);
    Action(QStringLiteral("Windowed"))->setVisible(fullScreen);
    // The Trident engine is Windows' own: a portable copy never offers it, and no copy offers its
    // private mode.
    Action(QStringLiteral("AddHTMLIEPanel"))->setVisible(!PortableMode());
    Action(QStringLiteral("AddHTMLIEPMPanel"))->setVisible(false);
    // The submenu needs both hooks, one for each of its entries; with either missing it is hidden
    // as a whole. Mail follows the same rule.
    Action(QStringLiteral("Chat"))->setVisible(FHooks.ShowChatSettings && FHooks.ManageIRCBookmarks);
    Action(QStringLiteral("Contacts"))->setVisible(static_cast<bool>(FHooks.ShowContacts));
    Action(QStringLiteral("Mail"))->setVisible(FHooks.NewMailAccount && FHooks.ShowMailSettings);
    Action(QStringLiteral("ManageBookmarks"))->setVisible(static_cast<bool>(FHooks.ManageBookmarks));
    // A kind no library provides would open an empty tab: its entry says so instead.
    const TPageKindRegistry& kinds = TPageKindRegistry::Global();
    for (QAction* action : FPopupMenu->findChildren<QAction*>()) {
        const QVariant pageType = action->property(PageTypeProperty);
        if (!pageType.isValid())
            continue;
        // Checked at each opening, so a kind registered in the meantime becomes usable. The tool
        // tip is set in both cases, or the notice of an earlier opening would stay on an entry
        // that now works.
        const bool available = kinds.IsRegistered(pageType.toInt());
        action->setEnabled(available);
        action->setToolTip(available ? action->text() : Text(TextNotAvailable));
    }
    FPopupMenu->setLayoutDirection(Qt::LeftToRight);
}

// The empty point is never read, since OpenMenu looks at it only for the tray.
void TBrowserMainMenu::PopupFromStrip() {
    RequestLanguages(false, QPoint());
}

void TBrowserMainMenu::PopupFromTray(const QPoint& aScreenPoint) {
    RequestLanguages(true, aScreenPoint);
}

// Does nothing until the header has an initialized body and a hub. The place is stored in fields
// because the menu normally opens later, from WindowProc; a second request before the answer
// replaces the place of the first.
void TBrowserMainMenu::RequestLanguages(bool aFromTray, const QPoint& aTrayPoint) {
    const TBrowserTabBody* body = FHeader.BrowserTabBody();
    THubAccess* hub = FHeader.DownloadManager();
    if (body == nullptr || !body->Initialized() || hub == nullptr)
        return;
    FMainPopupMenuInTray = aFromTray;
    FTrayIconPoint = aTrayPoint;
    // Hidden first, so that the language entries are not replaced while the menu is on screen.
    FPopupMenu->hide();
    // The menu opens when the list arrives.
    if (hub->Languages().Settings_GetLanguages(FReceiver->Handle()))
        return;
    RebuildLanguages(false);
    OpenMenu();
}

void TBrowserMainMenu::RebuildLanguages(bool aWithLanguages) {
    // Clearing deletes the old entries together with their connections, so no handler of an
    // earlier list remains.
    FLanguagesMenu->clear();
    // Without the stored languages the manager has nothing to edit either.
    if (!aWithLanguages) {
        FLanguagesList->ClearAndFree();
        return;
    }
    // The entry has no text yet; OpenMenu calls UpdateTranslation after the rebuild and names it.
    connect(AddEntry(FLanguagesMenu, "LanguagesMgr", 584, -1), &QAction::triggered, this,
            &TBrowserMainMenu::ShowLanguageManager);
    FLanguagesMenu->addSeparator();
    THubAccess* hub = FHeader.DownloadManager();
    const int32_t inForce = hub != nullptr ? hub->Languages().UILangID() : NoLangID;
    for (int32_t i = 0; i < FLanguagesList->Count(); ++i) {
        const TLanguageItem* item = FLanguagesList->Items[static_cast<size_t>(i)];
        if (item == nullptr)
            continue;
        QAction* language = FLanguagesMenu->addAction(item->Name);
        language->setData(item->ID);
        language->setCheckable(true);
        // A click toggles the tick by itself, even if the language then fails to load. The next
        // answer from the store rebuilds the entries and ticks the language in force again.
        language->setChecked(item->ID == inForce);
        // The handler keeps the number and not the item, because WindowProc refills the list
        // before the old entries are cleared.
        const int32_t id = item->ID;
        connect(language, &QAction::triggered, this, [this, id] { ChooseLanguage(id); });
    }
}

// Only sends the request. Nothing on screen changes until SDBM_TRANSLATION_UPDATED comes back and
// WindowProc calls TranslationUpdated.
void TBrowserMainMenu::ChooseLanguage(int32_t aLangID) {
    if (THubAccess* hub = FHeader.DownloadManager())
        static_cast<void>(hub->Languages().Settings_UpdateTranslation(FReceiver->Handle(), aLangID));
}

// A failed load leaves every text and the hub's language as they were. After a good one the hub is
// told the number found in the loaded translations, not the one clicked, before the header and
// this menu rename themselves.
void TBrowserMainMenu::TranslationUpdated(bool aLoaded) {
    if (!aLoaded)
        return;
    if (THubAccess* hub = FHeader.DownloadManager())
        hub->Languages().SetUILangID(GlobalTranslations().LangID());
    FHeader.UpdateTranslation();
    UpdateTranslation();
}

void TBrowserMainMenu::OpenMenu() {
    // Texts and visibility come first, as both change sizeHint(), from which the position is
    // worked out below.
    UpdateTranslation();
    Prepare();
    if (FMainPopupMenuInTray) {
        // A point outside every screen gives null, and the primary screen then stands in.
        const QScreen* screen = QGuiApplication::screenAt(FTrayIconPoint);
        if (screen == nullptr)
            screen = QGuiApplication::primaryScreen();
        const QSize desktop = screen != nullptr ? screen->geometry().size() : QSize();
        FPopupMenu->popup(TrayMenuOrigin(FTrayIconPoint, FPopupMenu->sizeHint(), desktop));
        return;
    }
    const QSize size = FPopupMenu->sizeHint();
    QPoint origin;
    // The origin is in the header's coordinates and puts the menu beside the strip, on the side of
    // the page. With tabs on the right and a menu 200 wide, x is -200, so the menu ends where the
    // strip begins; with tabs on the left it starts at the strip's width.
    switch (FHeader.TabPosition()) {
    case TTabPosition::tpLeft:
        origin = QPoint(FHeader.width(), 0);
        break;
    case TTabPosition::tpTop:
        origin = QPoint(0, FHeader.height());
        break;
    case TTabPosition::tpRight:
        origin = QPoint(-size.width(), 0);
        break;
    case TTabPosition::tpBottom:
        origin = QPoint(0, -size.height());
        break;
    }
    FPopupMenu->popup(FHeader.mapToGlobal(origin));
}

// Opens the menu towards the middle of the desktop, each axis on its own. On 1920 x 1080 with a
// 200 x 400 menu, the point (1900, 1060) gives (1700, 660), while (10, 10) stays. A point exactly
// on the middle counts as the left or upper half.
QPoint TBrowserMainMenu::TrayMenuOrigin(const QPoint& aPoint, const QSize& aMenuSize, const QSize& aDesktop) {
    const int x = aPoint.x() > aDesktop.width() / 2 ? aPoint.x() - aMenuSize.width() : aPoint.x();
    const int y = aPoint.y() > aDesktop.height() / 2 ? aPoint.y() - aMenuSize.height() : aPoint.y();
    return {x, y};
}

// The header changes first, so that the callback finds the new position when the owner reacts to
// it. Without a hub the change is not stored. Scrolling and refreshing come last, once the strip
// has its new place.
void TBrowserMainMenu::SetTabPosition(int32_t aPosition) {
    FHeader.SetTabPosition(static_cast<TTabPosition>(aPosition));
    if (FHeader.OnTabPositionChanged)
        FHeader.OnTabPositionChanged();
    if (THubAccess* hub = FHeader.DownloadManager())
        static_cast<void>(hub->Settings().SetValue(u"TabPosition", TSettingValue(aPosition)));
    FHeader.ScrollToSelected();
    FHeader.RefreshTabs(false);
}

void TBrowserMainMenu::ShowLanguageManager() {
    TLanguageManagerFrmViewer viewer;
    // Only the header is renamed here; this menu gets its new texts when OpenMenu runs next.
    if (viewer.Execute(FHeader.DownloadManager(), FHeader.window()))
        FHeader.UpdateTranslation();
}

// Stops without a word when the chooser returns false. Otherwise it offers a restart, which
// happens only if the user agrees and a Restart hook is set.
void TBrowserMainMenu::ShowAppearance() {
    if (!TVisualStyleChooserLauncher::Execute(FHeader.DownloadManager(), FHeader.window()))
        return;
    const QString question =
        Text(TextConfigurationHasBeenUpdated) + QStringLiteral("\r\n\r\n") + Text(TextRestartNow);
    if (ShowYesNoMessageBox(FHeader.window(), Text(TextConfigurationUpdated), question) && FHooks.Restart)
        FHooks.Restart();
}

void TBrowserMainMenu::ShowSettings() {
    THubAccess* hub = FHeader.DownloadManager();
    if (hub == nullptr)
        return;
    THTTPConfigDlgLauncher launcher(&hub->EngineSettings(), &hub->StoreRequests(), FHeader.window(),
                                    FIconSource);
    // When the dialog returns false nothing below runs: no saving, no refresh and no message.
    if (!launcher.Execute(true, -1))
        return;
    // The content types changed in the hub while the dialog was open; the speed dial may look new.
    static_cast<void>(hub->EngineSettings().SaveContentTypeActionList());
    static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
    // Done before the message, so the tabs already follow the new settings when the user reads it.
    RefreshOpenTabs();
    ShowInfoMessageBox(FHeader.window(), Text(TextConfigurationUpdated),
                       Text(TextConfigurationHasBeenUpdated) + QStringLiteral("\r\n\r\n") +
                           Text(TextChangesNextRun));
}

// Works like ShowSettings, but also passes the change on to the Chromium host, which needs the
// proxy type from before and after the dialog.
void TBrowserMainMenu::ShowChromiumSettings() {
    THubAccess* hub = FHeader.DownloadManager();
    if (hub == nullptr)
        return;
    const auto proxyType = [hub] {
        const std::optional<TSettingValue> value = hub->Settings().Value(u"CEFProxyType");
        // A missing value or one of another type counts as 0. The type is tested first because
        // std::get would throw on a mismatch.
        return value && std::holds_alternative<int32_t>(*value) ? std::get<int32_t>(*value) : 0;
    };
    // Must be read before the dialog runs, as the dialog may store a new type and the old one
    // would then be lost.
    const int32_t oldType = proxyType();
    TCEFConfigDlgLauncher launcher(hub, FHooks.ChromiumSettings, FHeader.window(), FIconSource);
    if (!launcher.Execute(true, -1))
        return;
    static_cast<void>(hub->SpeedDial().RefreshSpeedDialInfo());
    // The host is optional: without it the speed dial and the open tabs are still refreshed. With
    // it the settings are applied first, and the second call of proxyType() reads what is stored
    // now.
    if (FHooks.ChromiumSettings != nullptr) {
        FHooks.ChromiumSettings->ApplyChromiumSettings();
        ApplyProxyTypeChange(*FHooks.ChromiumSettings, oldType, proxyType());
    }
    RefreshOpenTabs();
    ShowInfoMessageBox(FHeader.window(), Text(TextConfigurationUpdated),
                       Text(TextConfigurationHasBeenUpdated) + QStringLiteral("\r\n\r\n") +
                           Text(TextChangesNextRun));
}

void TBrowserMainMenu::RefreshOpenTabs() {
    // Every open tab and the strip read the settings again, as after a tab's own settings dialog.
    if (TBrowserTabBody* body = FHeader.BrowserTabBody())
        body->UpdateCfg();
}

// One editor serves both lists, and the flag chooses which. The result is dropped because nothing
// in this menu depends on the domains.
void TBrowserMainMenu::ShowDomains(bool aBlocked) {
    static_cast<void>(
        TDomainEditorLauncher::EditCookieDomains(FHeader.DownloadManager(), aBlocked, FHeader.window()));
}

void TBrowserMainMenu::ShowAbout() {
    TAboutFrmViewer viewer(FHeader.window());
    if (!viewer.Execute())
        return;
    // The viewer is asked only after Execute() returned true. Code 1000 is handled apart because
    // its address comes from a function and cannot stand in the constant table; code 3, for
    // example, is found there and opens the OpenSSL site.
    const int32_t code = viewer.ShowWebPage();
    if (code == 1000) {
        OpenWebPage(ProductHomePage());
        return;
    }
    for (const TAboutLink& link : AboutLinks)
        if (link.Code == code)
            OpenWebPage(QString::fromLatin1(link.Address));
}

// Shared by the help entries and the About links. The page opens in a new tab of the header's
// default web kind, and a tab that could not be opened is not reported.
void TBrowserMainMenu::OpenWebPage(const QString& aAddress) {
    static_cast<void>(FHeader.RequestNewTab_Web(FHeader.DefaultWebBrowserPageType(), aAddress, QString(),
                                                QString(), false, false, false, -1));
}
