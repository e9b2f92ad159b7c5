/*
 * Builds the model of a right-click menu, lets the owner change or show it, and otherwise shows it
 * as a Qt menu and carries out the choice. Control runs from the view's signal to Show, which
 * fills the model and asks the owner, and on to PopUp when the owner does not show the menu.
 * Either way the answer comes back through a callback to Choose. FPending holds the callbacks of
 * menus still open, so that RemoveReferences and the destructor can abandon them.
 */
#include "platform/cef/CustomContextMenuHandler.h"

#include <QMenu>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineHistory>
#include <QWebEngineView>

#include "platform/cef/CefWebPage.h"
#include "platform/cef/CustomClientHandler.h"

namespace plat {
namespace {

// The page's action behind a standard command; -1 for none.
int ActionOf(int32_t aCommandId) {
    // None is -1 and not 0 because QWebEnginePage::Back is itself 0, so a caller has to test for
    // >= 0. A command the owner added under an id of its own ends in the default.
    switch (aCommandId) {
    case MENU_ID_BACK:
        return QWebEnginePage::Back;
    case MENU_ID_FORWARD:
        return QWebEnginePage::Forward;
    case MENU_ID_RELOAD:
        return QWebEnginePage::Reload;
    case MENU_ID_RELOAD_NOCACHE:
        return QWebEnginePage::ReloadAndBypassCache;
    case MENU_ID_STOPLOAD:
        return QWebEnginePage::Stop;
    case MENU_ID_UNDO:
        return QWebEnginePage::Undo;
    case MENU_ID_REDO:
        return QWebEnginePage::Redo;
    case MENU_ID_CUT:
        return QWebEnginePage::Cut;
    case MENU_ID_COPY:
        return QWebEnginePage::Copy;
    case MENU_ID_PASTE:
        return QWebEnginePage::Paste;
    case MENU_ID_SELECT_ALL:
        return QWebEnginePage::SelectAll;
    case MENU_ID_VIEW_SOURCE:
        return QWebEnginePage::ViewSource;
    default:
        break;
    }
    return -1;
}

// Walks the model in order and calls itself for submenus, so a choice at any depth ends in the
// same aChoose. Each action's connection holds its own copy of aChoose, and whatever that captures
// lives as long as the menu.
void AddItems(QMenu& aMenu, const TCefMenuModel& aModel, const std::function<void(int32_t)>& aChoose) {
    for (int32_t i = 0; i < aModel.GetCount(); ++i) {
        if (!aModel.IsVisibleAt(i))
            continue;
        const TCefMenuItemType type = aModel.GetTypeAt(i);
        if (type == TCefMenuItemType::MENUITEMTYPE_SEPARATOR) {
            aMenu.addSeparator();
            continue;
        }
        if (type == TCefMenuItemType::MENUITEMTYPE_SUBMENU) {
            QMenu* subMenu = aMenu.addMenu(aModel.GetLabelAt(i));
            subMenu->setEnabled(aModel.IsEnabledAt(i));
            if (const ICefMenuModel items = aModel.GetSubMenuAt(i))
                AddItems(*subMenu, *items, aChoose);
            continue;
        }
        // Text after a tab shows in the menu's shortcut column.
        const QString accelerator = aModel.AcceleratorTextAt(i);
        // A label "&Copy" with the accelerator "Ctrl+C" becomes "&Copy", a tab and "Ctrl+C";
        // without an accelerator no tab is added.
        QAction* action = aMenu.addAction(aModel.GetLabelAt(i) +
                                          (accelerator.isEmpty() ? QString() : QLatin1Char('\t') + accelerator));
        action->setEnabled(aModel.IsEnabledAt(i));
        if (const std::optional<QFont> font = aModel.FontAt(i))
            action->setFont(*font);
        // Radio items join no action group: which of them is marked comes from the model alone.
        if (type == TCefMenuItemType::MENUITEMTYPE_CHECK || type == TCefMenuItemType::MENUITEMTYPE_RADIO) {
            action->setCheckable(true);
            action->setChecked(aModel.IsCheckedAt(i));
        }
        const int32_t commandId = aModel.GetCommandIdAt(i);
        // The id is read now and captured by value, so a click does not depend on the model's
        // later state.
        QObject::connect(action, &QAction::triggered, &aMenu, [aChoose, commandId] { aChoose(commandId); });
    }
}

} // namespace

TCustomContextMenuHandler::TCustomContextMenuHandler(IChromiumEvents* aEvents, const ICefBrowser& aBrowser,
                                                     TCefWebPage* aPage)
    : TCefPageHandler(aEvents, aBrowser, aPage) {}

TCustomContextMenuHandler::~TCustomContextMenuHandler() {
    AbandonPending();
}

void TCustomContextMenuHandler::AttachView(QWidget* aView) {
    FView = aView;
    // With this policy Qt emits customContextMenuRequested instead of letting the view open a menu
    // of its own.
    aView->setContextMenuPolicy(Qt::CustomContextMenu);
    Keep(QObject::connect(aView, &QWidget::customContextMenuRequested, aView,
                          [this](const QPoint& aPosition) { Show(aPosition); }));
}

// The first case that fits decides: an editable field, then selected text, then the plain page.
// Selected text inside a field therefore gets the editing items, not the lone Copy.
void TCustomContextMenuHandler::FillStandardItems(const TCefContextMenuParams& aParams,
                                                  TCefMenuModel& aModel) {
    const uint32_t edit = aParams.GetEditStateFlags();
    if (aParams.IsEditable()) {
        aModel.AddItem(MENU_ID_UNDO, QStringLiteral("&Undo"));
        aModel.AddItem(MENU_ID_REDO, QStringLiteral("&Redo"));
        aModel.AddSeparator();
        aModel.AddItem(MENU_ID_CUT, QStringLiteral("Cu&t"));
        aModel.AddItem(MENU_ID_COPY, QStringLiteral("&Copy"));
        aModel.AddItem(MENU_ID_PASTE, QStringLiteral("&Paste"));
        aModel.AddSeparator();
        aModel.AddItem(MENU_ID_SELECT_ALL, QStringLiteral("Select &all"));
        // Each item is enabled by its own bit of the edit flags. With flags 0x18, for example,
        // Copy (0x8) and Paste (0x10) are enabled and the other four are disabled.
        const std::pair<int32_t, uint32_t> states[] {{MENU_ID_UNDO, 0x1},   {MENU_ID_REDO, 0x2},
                                                     {MENU_ID_CUT, 0x4},    {MENU_ID_COPY, 0x8},
                                                     {MENU_ID_PASTE, 0x10}, {MENU_ID_SELECT_ALL, 0x40}};
        for (const auto& [commandId, flag] : states)
            aModel.SetEnabled(commandId, (edit & flag) != 0);
        return;
    }
    if (!aParams.GetSelectionText().isEmpty()) {
        aModel.AddItem(MENU_ID_COPY, QStringLiteral("&Copy"));
        return;
    }
    aModel.AddItem(MENU_ID_BACK, QStringLiteral("&Back"));
    aModel.AddItem(MENU_ID_FORWARD, QStringLiteral("&Forward"));
    aModel.AddItem(MENU_ID_RELOAD, QStringLiteral("&Reload"));
    aModel.AddSeparator();
    aModel.AddItem(MENU_ID_VIEW_SOURCE, QStringLiteral("&View source"));
}

void TCustomContextMenuHandler::Show(const QPoint& aPosition) {
    auto* view = qobject_cast<QWebEngineView*>(FView.data());
    // The view has no last request until a menu was asked for, and FView is cleared by itself when
    // the view is destroyed.
    if (view == nullptr || view->lastContextMenuRequest() == nullptr || Page() == nullptr || !HasEvents())
        return;
    const ICefContextMenuParams params = TCefContextMenuParams::FromRequest(
        *view->lastContextMenuRequest(), Page()->url().toString(QUrl::FullyEncoded));
    const auto model = std::make_shared<TCefMenuModel>();
    FillStandardItems(*params, *model);
    if (Page() != nullptr) {
        // Back and Forward depend on the page's history, which FillStandardItems does not get, so
        // their state is set here, before the owner sees the model.
        model->SetEnabled(MENU_ID_BACK, Page()->history()->canGoBack());
        model->SetEnabled(MENU_ID_FORWARD, Page()->history()->canGoForward());
    }
    const ICefBrowser browser = Browser();
    Forward("TCustomContextMenuHandler.OnBeforeContextMenu", [&](IChromiumEvents& aTarget) {
        aTarget.Internal_OnBeforeContextMenu(browser, nullptr, params, model);
    });
    // An owner that empties the model suppresses the menu: neither the run nor the dismissed event
    // follows.
    if (model->GetCount() == 0)
        return;
    // The answer may come after this handler has gone: reach it through the page.
    const QPointer<TCefWebPage> page = Page();
    const auto callback = std::make_shared<TCefRunContextMenuCallback>([page, params](int32_t aCommandId,
                                                                                      uint32_t aEventFlags) {
        if (page == nullptr || page->Client() == nullptr || page->Client()->ContextMenuHandler() == nullptr)
            return;
        page->Client()->ContextMenuHandler()->Choose(params, aCommandId, aEventFlags);
    });
    const bool shownByOwner =
        Ask("TCustomContextMenuHandler.RunContextMenu", false, [&](IChromiumEvents& aTarget) {
            return aTarget.Internal_OnRunContextMenu(browser, nullptr, params, model, callback);
        });
    // An owner may answer inside the event itself; then there is nothing left to show or to keep.
    if (!callback->Pending())
        return;
    // A menu the owner shows is kept here too, so its callback can still be abandoned when the
    // browser closes.
    FPending.push_back(callback);
    if (!shownByOwner)
        PopUp(model, aPosition, callback);
}

void TCustomContextMenuHandler::PopUp(const ICefMenuModel& aModel, const QPoint& aPosition,
                                      const std::shared_ptr<TCefRunContextMenuCallback>& aCallback) {
    // The menu is a child of the view and goes with it; otherwise it deletes itself on closing, so
    // no member has to hold it.
    auto* menu = new QMenu(FView.data());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddItems(*menu, *aModel,
             [aCallback](int32_t aCommandId) { aCallback->Cont(aCommandId, EVENTFLAG_NONE); });
    // Qt hides the menu before it reports the chosen item: a menu closed without a choice is
    // cancelled from the event loop, after the choice had its chance.
    QObject::connect(menu, &QMenu::aboutToHide, menu,
                     [aCallback] { QTimer::singleShot(0, [aCallback] { aCallback->Cancel(); }); });
    // popup returns at once and the choice arrives later from the event loop. The position is
    // relative to the view and has to be turned into screen coordinates.
    menu->popup(FView->mapToGlobal(aPosition));
}

// Ends one menu: first the owner's command event, then the page's action if the owner left the
// command, and last the dismissal. For an unhandled MENU_ID_COPY, ActionOf gives Copy and the page
// copies its selection.
void TCustomContextMenuHandler::Choose(const ICefContextMenuParams& aParams, int32_t aCommandId,
                                       uint32_t aEventFlags) {
    // Callbacks already answered are dropped here, which keeps the list to menus still open.
    std::erase_if(FPending, [](const std::shared_ptr<TCefRunContextMenuCallback>& aCallback) {
        return !aCallback->Pending();
    });
    const ICefBrowser browser = Browser();
    // A negative id means nothing was chosen, so only the dismissal is reported.
    if (aCommandId >= 0) {
        const bool handled =
            Ask("TCustomContextMenuHandler.OnContextMenuCommand", false, [&](IChromiumEvents& aTarget) {
                return aTarget.Internal_OnContextMenuCommand(browser, nullptr, aParams, aCommandId,
                                                             aEventFlags);
            });
        const int action = ActionOf(aCommandId);
        // The page is looked up again because the owner's code has just run and may have ended it.
        if (!handled && action >= 0 && Page() != nullptr)
            Page()->triggerAction(static_cast<QWebEnginePage::WebAction>(action));
    }
    Forward("TCustomContextMenuHandler.OnContextMenuDismissed",
            [&](IChromiumEvents& aTarget) { aTarget.Internal_OnContextMenuDismissed(browser, nullptr); });
}

void TCustomContextMenuHandler::RemoveReferences() {
    AbandonPending();
    TCefPageHandler::RemoveReferences();
}

void TCustomContextMenuHandler::AbandonPending() {
    // The list is emptied before the first callback is abandoned, so code that runs meanwhile
    // cannot change the vector being walked, and a second call finds nothing to do.
    const std::vector<std::shared_ptr<TCefRunContextMenuCallback>> pending = std::exchange(FPending, {});
    for (const std::shared_ptr<TCefRunContextMenuCallback>& callback : pending)
        callback->Abandon();
}

} // namespace plat
