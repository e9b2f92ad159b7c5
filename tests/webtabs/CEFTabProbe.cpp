// Chromium tabs in a process of their own for the tests: starts the Chromium application object on
// a data folder and runs the named scenarios against the loopback HTTP peer, printing one line per
// observation, "<scenario> <what> <details>", and "<scenario> done" at its end.
//
// Usage: corvalune_cef_tab_probe <data folder> <http port> <screenshot file> <scenario>...

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QEventLoop>
#include <QImage>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <QWidget>

#include "broker/hub/BrokerMessages.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreadFactory.h"
#include "broker/hub/MainWindowCoreServices.h"
#include "core/DataFolder.h"
#include "core/StoredPassword.h"
#include "core/URI.h"
#include "core/text/DateUtils.h"
#include "storage/BrowserCookie.h"
#include "storage/SpeedDialItem.h"
#include "support/SelectedHubThreadFactory.h"
#include "core/tables/GlobalLookupLists.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/Chromium.h"
#include "platform/cef/CefRequestContextRef.h"
#include "platform/cef/PrivateContextSource.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/cef/CEFLinkedWindowParent.h"
#include "platform/cef/CefContextMenuParams.h"
#include "platform/cef/CefDownloadItem.h"
#include "platform/cef/CefMenuModel.h"
#include "shell/ButtonBar.h"
#include "shell/PopupTabs.h"
#include "webtabs/CEFDevToolsPanel.h"
#include "webtabs/CEFEngineConfig.h"
#include "webtabs/CEFFindBar.h"
#include "webtabs/CEFContextMenu.h"
#include "webtabs/CEFPopupWindow.h"
#include "webtabs/CEFStatusBar.h"
#include "ui/BkgTextEdt.h"
#include "ui/URIEditEx.h"
#include "webtabs/HTTPCEFPanel.h"
#include "webtabs/ProfileURLRequestClient.h"
#include "webtabs/ProfileURLRequestClientSource.h"
#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestEvents.h"

namespace {

using namespace plat;

constexpr int ScenarioLimitMs = 60000;

int HttpPort = 0;
QString ScreenshotFile;
QString DataFolder;

void Say(const QString& aScenario, const QString& aLine) {
    QString line = aLine;
    line.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    std::printf("%s %s\n", qPrintable(aScenario), qPrintable(line));
    std::fflush(stdout);
}

// Runs the event loop until aCondition holds; the limit only keeps a broken run from hanging.
bool WaitUntil(const std::function<bool()>& aCondition) {
    QEventLoop loop;
    QTimer limit;
    bool expired = false;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { expired = true; });
    limit.start(ScenarioLimitMs);
    while (!aCondition() && !expired)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return aCondition();
}

QString Http(const QString& aPath) {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(HttpPort).arg(aPath);
}

QString Page(const QString& aBody) {
    return Http(QStringLiteral("/html?b=") + QString::fromLatin1(QUrl::toPercentEncoding(aBody)));
}

// One tab in a window of its own, with a history that prints its entries.
class TProbeTab {
public:
    // aHub: the hub the tab starts with (its icon worker stores through it); none by default.
    TProbeTab(const QString& aScenario, bool aPrivate, THubAccess* aHub = nullptr) : FScenario(aScenario) {
        FWindow.resize(800, 600);
        auto* layout = new QVBoxLayout(&FWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        FPanel = new THTTPCEFPanel(&FWindow);
        layout->addWidget(FPanel);
        FPanel->SetPrivateMode(aPrivate);
        FPanel->SetHistoryInsert([this](const QString& aURI, const QString& aTitle) {
            Say(FScenario, QStringLiteral("history %1 %2").arg(aURI, aTitle));
            return true;
        });
        FPanel->AfterConstruction();
        if (aHub != nullptr)
            FPanel->SetDownloadManager(aHub);
        FPanel->AfterCreation();
        FWindow.show();
    }

    [[nodiscard]] bool Ready() const {
        return WaitUntil([this] { return !FPanel->Initializing(); });
    }
    // Opens aURL and waits until the tab shows it loaded: the address stays pending until then.
    [[nodiscard]] bool Load(const QString& aURL) {
        return FPanel->OpenURI(aURL, true) && WaitUntil([this, aURL] { return Shows(aURL); });
    }
    // After a command that starts a navigation: the tab was busy and is idle again on aURL.
    [[nodiscard]] bool WaitNavigated(const QString& aURL) const {
        bool busy = false;
        return WaitUntil([&] {
            busy = busy || FPanel->Status() == TTabContentsPanel::StatusBusy;
            return busy && Shows(aURL);
        });
    }
    [[nodiscard]] bool Shows(const QString& aURL) const {
        return FPanel->CurrentURI() == aURL && FPanel->PendingURI().isEmpty() &&
               FPanel->Status() == TTabContentsPanel::StatusIdle;
    }
    [[nodiscard]] QString Text() const {
        QString text;
        bool arrived = false;
        FPanel->WebBrowser()->OnTextResultAvailable = [&](TChromiumCore*, const QString& aText) {
            text = aText;
            arrived = true;
        };
        FPanel->WebBrowser()->RetrieveText();
        WaitUntil([&] { return arrived; });
        FPanel->WebBrowser()->OnTextResultAvailable = nullptr;
        return text;
    }
    void Missed(const QString& aWhat) const {
        Say(FScenario, QStringLiteral("%1 did not arrive: address %2 pending %3 status %4")
                           .arg(aWhat, FPanel->CurrentURI(), FPanel->PendingURI())
                           .arg(FPanel->Status()));
    }
    void Report() const {
        Say(FScenario, QStringLiteral("address ") + FPanel->CurrentURI());
        Say(FScenario, QStringLiteral("caption ") + FPanel->TabCaption(1));
        Say(FScenario, QStringLiteral("progress %1").arg(double(FPanel->Progress())));
    }

    QWidget FWindow;
    THTTPCEFPanel* FPanel;
    QString FScenario;
};

void Browse() {
    const QString s = QStringLiteral("browse");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    const QString first =
        Page(QStringLiteral("<title>First page</title><link rel=icon href=/icon.png>"
                            "<body style='background:#2050c0'><h1 style='color:white'>Hello Corvalune</h1>"));
    if (!tab.Load(first) ||
        !WaitUntil([&] { return tab.FPanel->CurrentTitle() == QLatin1String("First page"); }))
        return Say(s, QStringLiteral("first page did not load"));
    tab.Report();
    Say(s, QStringLiteral("favicon %1").arg(WaitUntil([&] { return tab.FPanel->HasFavIcon(); }) ? 1 : 0));
    QImage shot;
    // A snapshot taken before the compositor's first frame of the page is still blank: wait until
    // the page's background reaches the view's foot.
    const bool shown = WaitUntil([&] {
        return tab.FPanel->WebBrowser()->TakeSnapshot(shot) && !shot.isNull() &&
               shot.pixelColor(shot.width() / 2, shot.height() - 20) != QColor(Qt::white);
    });
    Say(s, QStringLiteral("screenshot %1").arg(shown && shot.save(ScreenshotFile) ? 1 : 0));
    const QString second = Page(QStringLiteral("<title>Second page</title>"));
    if (!tab.Load(second))
        return Say(s, QStringLiteral("second page did not load"));
    tab.Report();
    // A page without a title and a blank page write no history.
    const QString untitled = Page(QStringLiteral("<p>untitled</p>"));
    if (!tab.Load(untitled))
        Say(s, QStringLiteral("untitled page did not load"));
    tab.FPanel->GoBack();
    if (!tab.WaitNavigated(second))
        return tab.Missed(QStringLiteral("back"));
    Say(s, QStringLiteral("back"));
    tab.Report();
    tab.FPanel->GoForward();
    if (!tab.WaitNavigated(untitled))
        return tab.Missed(QStringLiteral("forward"));
    Say(s, QStringLiteral("forward"));
    tab.Report();
    if (!tab.Load(QStringLiteral("about:blank")))
        Say(s, QStringLiteral("blank page did not load"));
    tab.Report();
    Say(s, QStringLiteral("close %1").arg(tab.FPanel->CloseQuery(false) ? 1 : 0));
    Say(s, QStringLiteral("unloadable %1").arg(WaitUntil([&] { return tab.FPanel->CanUnload(); }) ? 1 : 0));
}

// Types aText into the address edit of the tab's button bar and presses Enter, as a user does.
void TypeAddress(TButtonBar& aBar, const QString& aText) {
    QLineEdit* edit = aBar.URIEdit()->URIEdit();
    edit->setFocus();
    edit->selectAll();
    edit->del();
    for (const QChar c : aText) {
        // Qt's key codes of printable ASCII are the upper-case characters.
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(edit, &press);
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent enter(type, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
    }
}

void Bar() {
    const QString s = QStringLiteral("bar");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    TButtonBar* bar = tab.FPanel->ButtonBar();
    if (bar == nullptr || bar->BackBtn() == nullptr || bar->ForwardBtn() == nullptr)
        return Say(s, QStringLiteral("no button bar"));
    const auto buttons = [&] {
        return QStringLiteral("back %1 forward %2")
            .arg(int(bar->BackBtn()->isEnabled()))
            .arg(int(bar->ForwardBtn()->isEnabled()));
    };
    // The bar's state once the tab shows aURL: its address, buttons, busy state and padlock. The
    // tab starts on a blank page, so back is possible from the first typed address on.
    const auto report = [&](const QString& aName, const QString& aURL, const QString& aButtons) {
        WaitUntil([&] { return buttons() == aButtons; });
        Say(s, QStringLiteral("%1 edit %2 %3 loading %4 lock %5")
                   .arg(aName, bar->URI() == aURL ? QStringLiteral("follows") : bar->URI(), buttons())
                   .arg(int(bar->Loading()))
                   .arg(int(bar->URIEdit()->ShowLock())));
    };
    Say(s, QStringLiteral("start ") + buttons());
    const QString first = Page(QStringLiteral("<title>Typed one</title>"));
    const QString second = Page(QStringLiteral("<title>Typed two</title>"));
    TypeAddress(*bar, first);
    if (!tab.WaitNavigated(first))
        return tab.Missed(QStringLiteral("first typed address"));
    report(QStringLiteral("first"), first, QStringLiteral("back 1 forward 0"));
    TypeAddress(*bar, second);
    if (!tab.WaitNavigated(second))
        return tab.Missed(QStringLiteral("second typed address"));
    report(QStringLiteral("second"), second, QStringLiteral("back 1 forward 0"));
    bar->BackBtn()->click();
    if (!tab.WaitNavigated(first))
        return tab.Missed(QStringLiteral("back button"));
    report(QStringLiteral("back"), first, QStringLiteral("back 1 forward 1"));
    bar->ForwardBtn()->click();
    if (!tab.WaitNavigated(second))
        return tab.Missed(QStringLiteral("forward button"));
    report(QStringLiteral("forward"), second, QStringLiteral("back 1 forward 0"));
    tab.Report();
    // The address edit had the focus; the tab gives it to the page, which can take it now.
    const QWidget* container = tab.FPanel->findChild<TCEFLinkedWindowParent*>();
    Say(s, QStringLiteral("focus was in the edit %1")
               .arg(int(tab.FWindow.focusWidget() == bar->URIEdit()->URIEdit())));
    tab.FPanel->SetFocusedComponent();
    Say(s, QStringLiteral("focus in the page %1")
               .arg(int(container != nullptr && container->isAncestorOf(tab.FWindow.focusWidget()))));
}

// The status bar, the find bar and the developer tools of a tab showing a page.
void Bars() {
    const QString s = QStringLiteral("bars");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    THTTPCEFPanel& panel = *tab.FPanel;
    const QString page = Page(QStringLiteral("<title>Fruit</title><p>apple banana apple cherry apple</p>"));
    if (!tab.Load(page))
        return tab.Missed(QStringLiteral("page"));
    TCEFStatusBar* status = panel.StatusBar();
    QWidget* view = panel.findChild<TCEFLinkedWindowParent*>();
    if (status == nullptr || panel.FindBar() == nullptr || panel.DevToolsPanel() == nullptr ||
        view == nullptr)
        return Say(s, QStringLiteral("a bar is missing"));
    const auto pageRect = [&] { return QRect(view->mapTo(&panel, QPoint(0, 0)), view->size()); };
    Say(s, QStringLiteral("status bar at the bottom %1 below the page %2 progress %3")
               .arg(int(status->isVisible() && status->geometry().bottom() == panel.height() - 1))
               .arg(int(pageRect().bottom() < status->geometry().top()))
               .arg(status->Progress()));

    // The main window's find key reaches the tab as the web panel's message.
    (void)plat::PostMessage(panel.Handle(), TWebPanel::WM_BROWSERSEARCH, 0, 0);
    TCEFFindBar& find = *panel.FindBar();
    if (!WaitUntil([&] { return find.isVisible(); }))
        return Say(s, QStringLiteral("find bar not shown"));
    find.SearchBox()->setEditText(QStringLiteral("apple"));
    const auto found = [&](const QString& aText) {
        WaitUntil([&] { return find.SearchInfoLabel()->text() == aText; });
        return find.SearchInfoLabel()->text();
    };
    Say(s, QStringLiteral("find typed ") + found(QStringLiteral("1 / 3")));
    find.FindNextButton()->click();
    Say(s, QStringLiteral("find next ") + found(QStringLiteral("2 / 3")));
    Say(s, QStringLiteral("find bar below the page %1")
               .arg(int(find.mapTo(&panel, QPoint(0, 0)).y() > pageRect().bottom())));
    find.LayoutTopButton()->click();
    Say(s, QStringLiteral("find bar above the page %1").arg(int(WaitUntil([&] {
        return find.mapTo(&panel, QPoint(0, find.height())).y() <= pageRect().top();
    }))));
    find.CloseButton()->click();
    Say(s, QStringLiteral("find bar closed %1").arg(int(!find.isVisible() && !panel.SearchBarVisible())));

    const int fullHeight = pageRect().height();
    (void)plat::PostMessage(panel.Handle(), TWebPanel::WM_SWITCHDEVTOOLS, 0, 0);
    Say(s, QStringLiteral("devtools open %1 page beside them %2")
               .arg(int(WaitUntil([&] { return panel.DevToolsVisible(); })))
               .arg(int(WaitUntil([&] {
                   return pageRect().height() < fullHeight &&
                          pageRect().bottom() < panel.DevToolsPanel()->mapTo(&panel, QPoint(0, 0)).y();
               }))));
    panel.DevToolsPanel()->Button(TCEFDevToolsPanel::bsClose)->click();
    Say(s, QStringLiteral("devtools closed %1 page whole again %2")
               .arg(int(!panel.DevToolsVisible()))
               .arg(int(WaitUntil([&] { return pageRect().height() == fullHeight; }))));
}

// Ctrl and the wheel over the page: the main window turns it into a zoom step of the selected tab;
// the page must not zoom by itself as well.
void Wheel() {
    const QString s = QStringLiteral("wheel");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    THTTPCEFPanel& panel = *tab.FPanel;
    if (!tab.Load(Page(QStringLiteral("<title>Zoom</title><p>zoom me</p>"))))
        return tab.Missed(QStringLiteral("page"));
    auto* view = panel.findChild<QWebEngineView*>();
    if (view == nullptr || !WaitUntil([&] { return view->focusProxy() != nullptr; }))
        return Say(s, QStringLiteral("no view"));
    Say(s, QStringLiteral("before %1").arg(panel.WebBrowser()->ZoomPct()));
    QWidget* target = view->focusProxy();
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
    (void)panel.RunPanelCommand(TBrowserCommand::ZoomIn, 0);
    WaitUntil([&] { return panel.WebBrowser()->ZoomPct() != 100; });
    // A zoom of the page's own would come back from its renderer: one round trip lets it arrive.
    (void)tab.Text();
    (void)tab.Text();
    Say(s, QStringLiteral("after %1").arg(panel.WebBrowser()->ZoomPct()));
    if (panel.StatusBar() != nullptr &&
        WaitUntil([&] { return !panel.StatusBar()->StatusBarText().isEmpty(); }))
        Say(s, QStringLiteral("status ") + panel.StatusBar()->StatusBarText());
}

// The page's "recently audible" state, as the engine tells it, is the tab's: it draws the speaker
// beside its caption while the page sounds.
void Audible() {
    const QString s = QStringLiteral("audible");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    THTTPCEFPanel& panel = *tab.FPanel;
    if (!tab.Load(Page(QStringLiteral("<title>Sound</title><p>sound</p>"))))
        return tab.Missed(QStringLiteral("page"));
    QWebEnginePage* page =
        panel.WebBrowser()->Browser() != nullptr ? panel.WebBrowser()->Browser()->Page() : nullptr;
    if (page == nullptr)
        return Say(s, QStringLiteral("no page"));
    Say(s, QStringLiteral("before %1").arg(panel.Audible() ? 1 : 0));
    Q_EMIT page->recentlyAudibleChanged(true);
    Say(s, QStringLiteral("sounding %1").arg(panel.Audible() ? 1 : 0));
    Q_EMIT page->recentlyAudibleChanged(false);
    Say(s, QStringLiteral("quiet %1").arg(panel.Audible() ? 1 : 0));
}

// The program's source of the private context, as the main window registers one.
class TProgramPrivateContext final : public TPrivateContextSource {
public:
    TProgramPrivateContext() { SetProgramSource(this); }
    ~TProgramPrivateContext() override { SetProgramSource(nullptr); }
    TProgramPrivateContext(const TProgramPrivateContext&) = delete;
    TProgramPrivateContext& operator=(const TProgramPrivateContext&) = delete;

    bool CreateSharedPrvCtxt(ICefRequestContext& aContext) override {
        aContext.reset();
        if (Refuse)
            return false;
        if (FContext == nullptr)
            FContext = NewPrivateContext();
        aContext = FContext;
        return aContext != nullptr;
    }
    ICefRequestContext FContext;
    bool Refuse = false;
};

QWebEngineProfile* ProfileOf(const TProbeTab& aTab) {
    const TCefWebPage* page =
        aTab.FPanel->WebBrowser() != nullptr && aTab.FPanel->WebBrowser()->Browser() != nullptr
            ? aTab.FPanel->WebBrowser()->Browser()->Page()
            : nullptr;
    return page != nullptr ? page->profile() : nullptr;
}

void ProgramPrivate() {
    const QString s = QStringLiteral("programprivate");
    TProgramPrivateContext program;
    ICefRequestContext shared;
    if (!TPrivateContextSource::SharedPrivateContext(shared) || shared->Profile() == nullptr)
        return Say(s, QStringLiteral("no program context"));
    TProbeTab first(s, true);
    TProbeTab second(s, true);
    TProbeTab ordinary(s, false);
    if (!first.Ready() || !second.Ready() || !ordinary.Ready())
        return Say(s, QStringLiteral("not ready"));
    Say(s,
        QStringLiteral("first private is the program's %1").arg(int(ProfileOf(first) == shared->Profile())));
    Say(s, QStringLiteral("second private is the program's %1")
               .arg(int(ProfileOf(second) == shared->Profile())));
    Say(s, QStringLiteral("ordinary is the program's %1").arg(int(ProfileOf(ordinary) == shared->Profile())));
    Say(s, QStringLiteral("private off the record %1").arg(int(shared->Profile()->isOffTheRecord())));
    // While the program refuses its context (its window is going), a private tab does not browse
    // rather than browse in the ordinary profile.
    program.Refuse = true;
    TProbeTab refused(s, true);
    Say(s, QStringLiteral("refused has a browser %1 idle %2")
               .arg(int(refused.FPanel->WebBrowser() != nullptr))
               .arg(int(refused.Ready() && refused.FPanel->Status() == TTabContentsPanel::StatusIdle)));
}

void Private() {
    const QString s = QStringLiteral("private");
    TProbeTab first(s, true);
    TProbeTab second(s, true);
    TProbeTab ordinary(s, false);
    if (!first.Ready() || !second.Ready() || !ordinary.Ready())
        return Say(s, QStringLiteral("not ready"));
    if (!first.Load(Http(QStringLiteral("/cookies"))))
        return Say(s, QStringLiteral("cookies did not load"));
    const auto cookieOf = [&](TProbeTab& aTab, const QString& aName) {
        if (!aTab.Load(Http(QStringLiteral("/echo"))))
            return Say(s, aName + QStringLiteral(" echo did not load"));
        QString cookie = QStringLiteral("none");
        for (const QString& line : aTab.Text().split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Cookie:")))
                cookie = line.trimmed();
        }
        Say(s, aName + QLatin1Char(' ') + cookie);
    };
    cookieOf(second, QStringLiteral("second"));
    cookieOf(ordinary, QStringLiteral("ordinary"));
    first.Report();
}

// A click on a private tab's page and on an ordinary tab's page opens a pop-up window from each:
// each pop-up browses in its opener's profile, so only the private tab's cookies reach the private
// one's page, and it is off the record.
// Opens a pop-up window of aPath by a click on a page of the tab, as a user's gesture; null when
// none came up showing aPath.
TCEFPopupWindow* OpenPopup(TProbeTab& aTab, const QString& aPath) {
    const QString opener =
        Page(QStringLiteral("<body style=\"margin:0;height:100vh\" onclick=\"window.open('%1', 'pop', "
                            "'width=400,height=300')\"></body>")
                 .arg(aPath));
    auto* view = aTab.FWindow.findChild<QWebEngineView*>();
    if (!aTab.Load(opener) || view == nullptr || !WaitUntil([&] { return view->focusProxy() != nullptr; }))
        return nullptr;
    QWidget* target = view->focusProxy();
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    TCEFPopupWindow* popup = nullptr;
    const auto opened = [&] {
        const QList<TCEFPopupWindow*> popups = aTab.FWindow.findChildren<TCEFPopupWindow*>();
        popup = popups.isEmpty() ? nullptr : popups.front();
        return popup != nullptr && popup->CurrentURI() == Http(aPath);
    };
    // A page takes input once it has been drawn: a click that came earlier is clicked again.
    for (int attempt = 0; attempt < 5 && popup == nullptr; ++attempt) {
        (void)aTab.Text();
        // A click of the X server's own, as a user's: the page counts it as the user's gesture.
        const QPoint global = target->mapToGlobal(at.toPoint());
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
        (void)aTab.Text();
        opened();
    }
    WaitUntil(opened);
    if (popup == nullptr || popup->WebBrowser() == nullptr || popup->WebBrowser()->Browser() == nullptr ||
        popup->WebBrowser()->Browser()->Page() == nullptr)
        return nullptr;
    return popup;
}

void PrivatePopup() {
    const QString s = QStringLiteral("privatepopup");
    for (const bool isPrivate : {true, false}) {
        const QString name = isPrivate ? QStringLiteral("private") : QStringLiteral("ordinary");
        TProbeTab tab(s, isPrivate);
        if (!tab.Ready() || (isPrivate && !tab.Load(Http(QStringLiteral("/cookies")))))
            return Say(s, name + QStringLiteral(" not ready"));
        TCEFPopupWindow* popup = OpenPopup(tab, QStringLiteral("/echo"));
        if (popup == nullptr)
            return Say(s, name + QStringLiteral(" no pop-up"));
        QWebEngineProfile* profile = popup->WebBrowser()->Browser()->Page()->profile();
        Say(s, name + QStringLiteral(" pop-up private %1 off the record %2 opener's profile %3")
                          .arg(int(popup->PrivateMode()))
                          .arg(int(profile->isOffTheRecord()))
                          .arg(int(profile == ProfileOf(tab))));
        // The pop-up's address comes before its page: the echo is read once it has come.
        QString text;
        for (int attempt = 0; attempt < 50 && !text.startsWith(QLatin1String("GET")); ++attempt) {
            bool arrived = false;
            popup->WebBrowser()->OnTextResultAvailable = [&](TChromiumCore*, const QString& aText) {
                text = aText;
                arrived = true;
            };
            popup->WebBrowser()->RetrieveText();
            WaitUntil([&] { return arrived; });
        }
        popup->WebBrowser()->OnTextResultAvailable = nullptr;
        QString cookie = QStringLiteral("none");
        for (const QString& line : text.split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("Cookie:")))
                cookie = line.trimmed();
        Say(s, name + QStringLiteral(" pop-up ") + cookie);
        TCEFPopupWindow::DestroyAll(&tab.FWindow);
    }
}

// The text of aBrowser's page; empty when none came.
QString TextOf(TChromium& aBrowser) {
    QString text;
    bool arrived = false;
    aBrowser.OnTextResultAvailable = [&](TChromiumCore*, const QString& aText) {
        text = aText;
        arrived = true;
    };
    aBrowser.RetrieveText();
    WaitUntil([&] { return arrived; });
    aBrowser.OnTextResultAvailable = nullptr;
    return text.trimmed();
}

// A page that asks for full screen when clicked and says whether it is in that mode.
QString FullScreenPage() {
    return Page(QStringLiteral(
        "<body style='margin:0;height:100vh' onclick='document.documentElement.requestFullscreen()'>"
        "<p id=s>windowed</p><script>document.onfullscreenchange = () => "
        "s.textContent = document.fullscreenElement ? 'full screen' : 'windowed'</script></body>"));
}

// Clicks aBrowser's page (as the X server's user, so that the page counts the gesture) until its
// text is aText; whether it got there. A page takes input once it has been drawn.
bool ClickUntil(QWidget& aOwner, TChromium& aBrowser, const QString& aText) {
    auto* view = aOwner.findChild<QWebEngineView*>();
    if (view == nullptr || !WaitUntil([&] { return view->focusProxy() != nullptr; }))
        return false;
    QWidget* target = view->focusProxy();
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (TextOf(aBrowser) == aText)
            return true;
        const QPoint global = target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2));
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(global.x()),
                           QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
    }
    return WaitUntil([&] { return TextOf(aBrowser) == aText; });
}

// A tab's page in its own full-screen mode leaves it when the main window tells its tabs that the
// window has left full screen.
void PageFullScreen() {
    const QString s = QStringLiteral("pagefullscreen");
    TProbeTab tab(s, false);
    if (!tab.Ready() || !tab.Load(FullScreenPage()))
        return Say(s, QStringLiteral("not ready"));
    TChromium& tabBrowser = *tab.FPanel->WebBrowser();
    Say(s, QStringLiteral("tab page full screen %1")
               .arg(int(ClickUntil(tab.FWindow, tabBrowser, QStringLiteral("full screen")))));
    tab.FPanel->LeftFullScreen();
    Say(s, QStringLiteral("tab page windowed %1").arg(int(WaitUntil([&] {
        return TextOf(tabBrowser) == QLatin1String("windowed");
    }))));
}

// A tab shown before its browser is up gives the keyboard to the address edit; once the browser is
// up, the page it opens takes it, and an empty tab keeps it in the edit.
void Keyboard() {
    const QString s = QStringLiteral("keyboard");
    for (const bool withPage : {true, false}) {
        TProbeTab tab(s, false);
        const QString page = Page(QStringLiteral("<title>Keys</title><input autofocus>"));
        if (withPage)
            (void)tab.FPanel->OpenURI(page, false);
        tab.FPanel->SetFocusedComponent();
        const QWidget* edit = tab.FPanel->ButtonBar()->URIEdit();
        const auto inEdit = [&] {
            const QWidget* focused = tab.FWindow.focusWidget();
            return focused != nullptr && (focused == edit || edit->isAncestorOf(focused));
        };
        const bool first = inEdit();
        if (!tab.Ready())
            return Say(s, QStringLiteral("not ready"));
        auto* view = tab.FWindow.findChild<QWebEngineView*>();
        const QWidget* focused = tab.FWindow.focusWidget();
        Say(s, QStringLiteral("%1: address edit first %2, then the page %3")
                   .arg(withPage ? QStringLiteral("page") : QStringLiteral("empty"))
                   .arg(int(first))
                   .arg(int(view != nullptr && focused != nullptr &&
                            (focused == view || view->isAncestorOf(focused)))));
    }
}

// An address opened while a new tab's browser still starts (typed at once into a new tab) opens
// once the tab is ready, in place of the tab's own first page.
void EarlyAddress() {
    const QString s = QStringLiteral("earlyaddress");
    TProbeTab tab(s, false);
    const QString page = Page(QStringLiteral("<title>Early</title>early"));
    if (!tab.FPanel->Initializing())
        return Say(s, QStringLiteral("started already"));
    (void)tab.FPanel->OpenURI(page, true);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    Say(s, QStringLiteral("shows the address %1").arg(int(WaitUntil([&] { return tab.Shows(page); }))));
    // The end of the load before it reaches the tab while a newer address waits to be handed over.
    const QString next = Page(QStringLiteral("<title>Next</title>next"));
    (void)tab.FPanel->OpenURI(next, true);
    TChromium* browser = tab.FPanel->WebBrowser();
    if (browser != nullptr && browser->OnLoadingStateChange)
        browser->OnLoadingStateChange(browser, browser->Browser(), false, false, false);
    Say(s, QStringLiteral("then shows the next address %1").arg(int(WaitUntil([&] {
        return tab.Shows(next);
    }))));
}

// The main window's tabs as a pop-up reaches them: each request is a line.
class TProbePopupTabs final : public QObject, public TPopupTabs {
public:
    TProbePopupTabs(QObject* aOwner, QString aScenario) : QObject(aOwner), FScenario(std::move(aScenario)) {}
    bool OpenPopupTab(int32_t aPageType, const QString& aURI, const QString&, bool aBackground) override {
        Say(FScenario, QStringLiteral("tab %1 %2 %3").arg(aPageType).arg(aURI).arg(int(aBackground)));
        return true;
    }
    bool OpenPopupWhois(const QString& aDomain) override {
        Say(FScenario, QStringLiteral("whois ") + aDomain);
        return true;
    }
    bool OpenPopupDNS(const QString& aDomain) override {
        Say(FScenario, QStringLiteral("dns ") + aDomain);
        return true;
    }
    bool OpenPopupMail(const QString& aURI) override {
        Say(FScenario, QStringLiteral("mail ") + aURI);
        return true;
    }
    THubAccess* PopupHub() const override { return nullptr; }

private:
    QString FScenario;
};

// The items of a pop-up's context menu that act on its page: zoom, sound, developer tools with
// their look-ups, copying a picture, saving a link.
void PopupMenu() {
    const QString s = QStringLiteral("popupmenu");
    TProbeTab tab(s, false);
    new TProbePopupTabs(&tab.FWindow, s);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    TCEFPopupWindow* popup = OpenPopup(tab, QStringLiteral("/echo"));
    if (popup == nullptr)
        return Say(s, QStringLiteral("no pop-up"));
    TChromium& browser = *popup->WebBrowser();
    const auto menu = [&](const plat::TCefContextMenuParams::TValues& aValues) {
        const auto model = std::make_shared<plat::TCefMenuModel>();
        browser.OnBeforeContextMenu(&browser, {}, {}, std::make_shared<plat::TCefContextMenuParams>(aValues),
                                    model);
        return model;
    };
    const auto click = [&](const plat::TCefContextMenuParams::TValues& aValues, int32_t aCommand) {
        if (menu(aValues)->GetIndexOf(aCommand) < 0 &&
            menu(aValues)->GetSubMenu(TCEFContextMenu::ZoomMenu)->GetIndexOf(aCommand) < 0)
            Say(s, QStringLiteral("not shown %1").arg(aCommand));
        bool handled = false;
        browser.OnContextMenuCommand(&browser, {}, {}, std::make_shared<plat::TCefContextMenuParams>(aValues),
                                     aCommand, 0, handled);
        if (!handled)
            Say(s, QStringLiteral("not handled %1").arg(aCommand));
    };
    using M = TCEFContextMenu;
    const auto zoomed = [&](double aPct) {
        return WaitUntil([&] { return qRound(browser.ZoomPct()) == qRound(aPct); });
    };
    click({}, M::ZoomIn);
    Say(s, QStringLiteral("zoom in %1").arg(int(zoomed(110))));
    click({}, M::ZoomOut);
    click({}, M::ZoomOut);
    Say(s, QStringLiteral("zoom out %1").arg(int(zoomed(90))));
    click({}, M::ZoomReset);
    Say(s, QStringLiteral("zoom reset %1").arg(int(zoomed(100))));

    TCefWebPage* page = browser.Browser()->Page();
    click({}, M::MuteAudio);
    Say(s, QStringLiteral("muted %1 then offers unmute %2")
               .arg(int(page->isAudioMuted()))
               .arg(int(menu({})->GetIndexOf(M::UnmuteAudio) >= 0)));
    click({}, M::UnmuteAudio);
    Say(s, QStringLiteral("unmuted %1").arg(int(!page->isAudioMuted())));

    click({}, M::Inspect);
    Say(s, QStringLiteral("developer tools %1, inspect offered %2")
               .arg(int(WaitUntil([&] { return popup->DevToolsVisible(); })))
               .arg(int(menu({})->GetIndexOf(M::Inspect) >= 0)));
    popup->DevToolsPanel()->Button(TCEFDevToolsPanel::bsWhois)->click();
    popup->DevToolsPanel()->Button(TCEFDevToolsPanel::bsDNS)->click();
    popup->DevToolsPanel()->Button(TCEFDevToolsPanel::bsClose)->click();
    Say(s, QStringLiteral("developer tools closed %1").arg(int(!popup->DevToolsVisible())));
    // F12 switches them, in the pop-up as in a tab.
    for (int press = 0; press < 2; ++press) {
        QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
        QCoreApplication::sendEvent(popup, &f12);
        Say(s, QStringLiteral("F12 developer tools %1").arg(int(popup->DevToolsVisible())));
    }

    const plat::TCefContextMenuParams::TValues picture {.TypeFlags = M::TypeMedia,
                                                        .SourceUrl = Http(QStringLiteral("/icon.png")),
                                                        .MediaType = M::MediaImage,
                                                        .MediaStateFlags = 0};
    QGuiApplication::clipboard()->clear();
    click(picture, M::CopyImage);
    Say(s, QStringLiteral("picture copied %1").arg(int(WaitUntil([] {
        return !QGuiApplication::clipboard()->image().isNull();
    }))));

    // Saving goes through the engine's download; without a hub there is no folder, so it is refused.
    QString downloaded;
    const auto before = browser.OnBeforeDownload;
    browser.OnBeforeDownload = [&](TChromiumCore* aCore, const ICefBrowser& aBrowser,
                                   const ICefDownloadItem& aItem, const QString& aName,
                                   const ICefBeforeDownloadCallback& aCallback) {
        downloaded = aItem ? aItem->GetUrl() : QString();
        before(aCore, aBrowser, aItem, aName, aCallback);
    };
    click({.TypeFlags = M::TypeLink, .LinkUrl = Http(QStringLiteral("/big"))}, M::SaveLink);
    Say(s, QStringLiteral("link saved %1")
               .arg(int(WaitUntil([&] { return !downloaded.isEmpty(); }) &&
                        downloaded == Http(QStringLiteral("/big")))));
    TCEFPopupWindow::DestroyAll(&tab.FWindow);
}

// A pop-up's page asks alert and confirm: each question shows in a box owned by the pop-up, and the
// page gets the answer the user gave.
void PopupQuestions() {
    const QString s = QStringLiteral("popupquestions");
    TProbeTab tab(s, false);
    new TProbePopupTabs(&tab.FWindow, s);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    // The user answers each box: OK to the alert, Yes and then No to the two confirms.
    QList<QMessageBox::StandardButton> answers {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No};
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || answers.isEmpty())
            return;
        const QMessageBox::StandardButton answer = answers.takeFirst();
        Say(s, QStringLiteral("box %1 owned by the pop-up %2")
                   .arg(box->text().contains(QLatin1String("kettle")) ? QStringLiteral("asks")
                                                                      : QStringLiteral("other"))
                   .arg(int(qobject_cast<TCEFPopupWindow*>(box->parentWidget()) != nullptr)));
        if (QAbstractButton* button = box->button(answer))
            button->click();
    });
    user.start(50);
    const QString page = Page(QStringLiteral("<script>alert('The kettle boils');"
                                             "var a = confirm('Leave the kettle on?');"
                                             "var b = confirm('Leave the kettle on?');"
                                             "document.title = 'answers ' + a + ' ' + b;</script>"));
    TCEFPopupWindow* popup = OpenPopup(tab, page.mid(Http(QString()).size()));
    if (popup == nullptr)
        return Say(s, QStringLiteral("no pop-up"));
    WaitUntil([&] { return popup->windowTitle().startsWith(QLatin1String("answers")); });
    Say(s, QStringLiteral("title ") + popup->windowTitle());
    user.stop();
    TCEFPopupWindow::DestroyAll(&tab.FWindow);
}

// The tab's scan of a page's head: its feeds, made absolute against the page's own address.
void HeadScan() {
    const QString s = QStringLiteral("headscan");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    const QString page = Page(QStringLiteral(
        "<head><title>Feeds</title><link rel=alternate type=application/rss+xml title=News href=news.xml>"
        "<link rel=alternate type=application/atom+xml title=All href=/all.atom>"
        "<link rel=stylesheet href=a.css></head><body>feeds</body>"));
    if (!tab.Load(page))
        return Say(s, QStringLiteral("page did not load"));
    QString uri;
    QString title;
    WaitUntil([&] {
        tab.FPanel->GetFeedInfo(1, uri, title);
        return !uri.isEmpty();
    });
    for (int32_t i = 0; i < 3; ++i) {
        tab.FPanel->GetFeedInfo(i, uri, title);
        Say(s, QStringLiteral("feed %1 %2 %3")
                   .arg(i)
                   .arg(title, QString(uri).replace(Http(QString()), QStringLiteral("~"))));
    }
    Say(s, QStringLiteral("find All %1").arg(tab.FPanel->FindFeedInfo(QStringLiteral("All"))));
    if (!tab.Load(Page(QStringLiteral("<title>No feeds</title>"))))
        return Say(s, QStringLiteral("second page did not load"));
    tab.FPanel->GetFeedInfo(0, uri, title);
    Say(s, QStringLiteral("after the next page %1").arg(uri.isEmpty() ? QStringLiteral("none") : uri));
}

void CloseMidLoad() {
    const QString s = QStringLiteral("closemid");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    (void)tab.FPanel->OpenURI(Http(QStringLiteral("/stall")), true);
    WaitUntil([&] {
        return tab.FPanel->Status() == TTabContentsPanel::StatusBusy &&
               tab.FPanel->CurrentURI().endsWith(QLatin1String("/stall"));
    });
    Say(s, QStringLiteral("busy %1").arg(tab.FPanel->Status() == TTabContentsPanel::StatusBusy ? 1 : 0));
    Say(s, QStringLiteral("close %1").arg(tab.FPanel->CloseQuery(false) ? 1 : 0));
    Say(s, QStringLiteral("unloadable %1").arg(WaitUntil([&] { return tab.FPanel->CanUnload(); }) ? 1 : 0));
    Say(s, QStringLiteral("close again %1").arg(tab.FPanel->CloseQuery(false) ? 1 : 0));
}

// The hub's login manager with a scripted user, and a core that passes the manager's news to the
// tabs, as the main window core does.
class TLoginHub final : public TMainWindowCoreServices {
public:
    struct TReply {
        QString Username;
        QString Password;
    };

    explicit TLoginHub(const QString& aScenario) : FScenario(aScenario) {
        Hub.SetLoginDialog(
            [this](const TLoginDialogRequest& aRequest, QString& aUsername, QString& aPassword) {
                Say(FScenario, QStringLiteral("dialog %1 %2 %3 remember %4")
                                   .arg(aRequest.Target.Scheme, aRequest.Target.Host, aRequest.Target.Realm)
                                   .arg(int(aRequest.ShowAutoFillCheck)));
                if (Replies.isEmpty())
                    return false;
                const TReply reply = Replies.takeFirst();
                aUsername = reply.Username;
                aPassword = reply.Password;
                return true;
            });
    }

    [[nodiscard]] plat::HWND CoreWindowHandle() const override { return FWindow.Handle(); }
    [[nodiscard]] bool DestroyingBrowser() const override { return false; }
    void ReleaseDownloadManager() override {}
    [[nodiscard]] bool PostBrowserTabBodyMessage(plat::UINT, plat::WPARAM, plat::LPARAM) override {
        return false;
    }
    [[nodiscard]] bool StartDownload(const QString&) override { return false; }
    [[nodiscard]] QString AskDownloadPath(const QString&, const QString&) override { return {}; }
    void OfferToOpenDownload(const QString&) override {}
    void ShowBalloon(const QString&, const QString&, uint32_t) override {}
    void QuestionsPending() override {}

    QList<TReply> Replies;
    QList<THTTPCEFPanel*> Tabs;

private:
    QString FScenario;
    plat::TMessageReceiver FWindow {[this](plat::UINT aMsg, plat::WPARAM, plat::LPARAM) {
        if (aMsg == TBM_RESUME_DOWNLOADS) {
            for (THTTPCEFPanel* tab : Tabs)
                tab->ResumeDownloads();
        }
        return plat::LRESULT(0);
    }};

public:
    TDownloadManager Hub {this, nullptr, {}};
};

// A page behind Basic authentication on plain http: asked for once, a wrong password asked for
// again, the right one loads the page; the next page of that realm and a private tab's page load
// without asking. A login given for https on the same host, port and realm is not sent to http.
void Login() {
    const QString s = QStringLiteral("login");
    TLoginHub logins(s);
    const TLoginTarget https {.Scheme = QStringLiteral("https"),
                              .Host = QStringLiteral("127.0.0.1"),
                              .Port = HttpPort,
                              .Realm = QStringLiteral("corvalune"),
                              .Proxy = false};
    QString username;
    QString password;
    bool sendMsg = false;
    logins.Replies = {{QStringLiteral("user"), QStringLiteral("secret")}};
    (void)logins.Hub.LoginManager_SearchRealm(QStringLiteral("https://127.0.0.1/"), https, username, password,
                                              sendMsg, {});
    logins.Hub.LoginManager_SendLoginPending(false);
    if (!WaitUntil([&] { return logins.Hub.LoginManager_GetItemStatus(https) == 3; }))
        return Say(s, QStringLiteral("https login not given"));
    TProbeTab tab(s, false);
    TProbeTab priv(s, true);
    for (TProbeTab* t : {&tab, &priv}) {
        t->FPanel->SetDownloadManager(&logins.Hub);
        logins.Tabs.append(t->FPanel);
    }
    if (!tab.Ready() || !priv.Ready())
        return Say(s, QStringLiteral("not ready"));
    logins.Replies = {{QStringLiteral("user"), QStringLiteral("wrong")},
                      {QStringLiteral("user"), QStringLiteral("secret")}};
    const auto page = [&](TProbeTab& aTab, const QString& aName, const QString& aPath) {
        if (!aTab.Load(Http(aPath)))
            return Say(s, aName + QStringLiteral(" did not load"));
        Say(s, aName + QLatin1Char(' ') + aTab.Text().trimmed());
    };
    page(tab, QStringLiteral("first"), QStringLiteral("/auth"));
    page(tab, QStringLiteral("again"), QStringLiteral("/auth?again"));
    page(priv, QStringLiteral("private"), QStringLiteral("/auth"));
    Say(s, QStringLiteral("replies left %1").arg(logins.Replies.size()));
    for (TProbeTab* t : {&tab, &priv})
        t->FPanel->SetDownloadManager(nullptr);
}

// The box that ends a deletion of private data of aCommand, read and closed; empty when none came.
QString ClearPrivateData(TProbeTab& aTab, int32_t aCommand) {
    QString text;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->accept();
        }
    });
    closer.start(50);
    aTab.FPanel->ButtonBarClearPrivData(nullptr, aCommand);
    WaitUntil([&] { return !text.isEmpty(); });
    return text;
}

// The engine's cookies through the tab's deletions: clearing the history keeps them, clearing the
// cookies removes them, as the peer's echo of the request headers shows. The hub runs no store
// here, so each deletion ends with the error box (its stores could not start).
void PrivateData() {
    const QString s = QStringLiteral("privatedata");
    TLoginHub hub(s);
    TProbeTab tab(s, false);
    tab.FPanel->SetDownloadManager(&hub.Hub);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    const auto cookies = [&](const QString& aStep) {
        const QString echo = Http(QStringLiteral("/echo?") + aStep);
        if (!tab.Load(echo))
            return Say(s, aStep + QStringLiteral(" did not load"));
        Say(s, aStep +
                   QStringLiteral(" cookies %1").arg(tab.Text().contains(QLatin1String("a=1; b=2")) ? 1 : 0));
    };
    if (!tab.Load(Http(QStringLiteral("/cookies"))))
        return Say(s, QStringLiteral("cookies did not load"));
    cookies(QStringLiteral("before"));
    Say(s, QStringLiteral("history box ") + ClearPrivateData(tab, 17));
    cookies(QStringLiteral("after-history"));
    Say(s, QStringLiteral("cookies box ") + ClearPrivateData(tab, 16));
    cookies(QStringLiteral("after-cookies"));
    tab.FPanel->SetDownloadManager(nullptr);
}

// A hub whose cookie store runs on a data folder of its own, as the program's does.
class TCookieStoreHub {
public:
    explicit TCookieStoreHub(const QString& aFolder) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = aFolder + QStringLiteral("/program");
        environment.LocalAppDataFolder = aFolder + QStringLiteral("/appdata");
        FFolder = std::make_unique<TDataFolder>(environment);
        QDir().mkpath(FFolder->GetAppDataFolder());
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = aFolder + QStringLiteral("/protection.key");
        Hub = std::make_unique<TDownloadManager>(
            nullptr,
            std::make_unique<TSelectedHubThreadFactory>(
                *FFolder, keys, [](THubThread aThread) { return aThread == THubThread::htCookiesStore; }),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
    }
    ~TCookieStoreHub() { Hub->BeforeDestruction(); }
    TCookieStoreHub(const TCookieStoreHub&) = delete;
    TCookieStoreHub& operator=(const TCookieStoreHub&) = delete;

    [[nodiscard]] bool Ready() const {
        return WaitUntil([this] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }) &&
               Hub->Status() == TDownloadManager::DMSTATUS_READY &&
               (Hub->InitializedThreads() & RB_COOKIES_STORE) != 0;
    }
    // A cookie of shop.example, kept in the store when aStored, else for the session only.
    void Store(const QString& aName, bool aStored) const {
        auto cookie = std::make_unique<TBrowserCookie>();
        cookie->SetName(aName);
        cookie->SetValue(QStringLiteral("1"));
        cookie->SetDomain(QStringLiteral("shop.example"));
        cookie->SetPath(QStringLiteral("/"));
        cookie->SetPersistent(aStored);
        // Whole seconds, as the store keeps them; the stored one is the older, so it comes first.
        const TDateTime now = static_cast<double>(static_cast<int64_t>(UTCNow() * 86400.0)) / 86400.0;
        cookie->SetCreation(now - (aStored ? 2 : 1));
        if (aStored)
            cookie->SetExpires(now + 10);
        Hub->StoreCookie(std::move(cookie));
    }
    // The Cookie header the hub sends to shop.example; "failed" when it could not say.
    [[nodiscard]] QString Header() const {
        TURI uri;
        uri.SetURI(QStringLiteral("http://shop.example/"));
        QString header;
        return Hub->GetCookies(uri, QStringLiteral("shop.example"), header) ? header
                                                                            : QStringLiteral("failed");
    }

    std::unique_ptr<TDownloadManager> Hub;

private:
    std::unique_ptr<TDataFolder> FFolder;
};

// "Clear cookies" against the hub's real cookie store and the engine's profile: both lose their
// cookies, session and stored ones alike, and the box reports success as every store answered.
void StoredCookies() {
    const QString s = QStringLiteral("storedcookies");
    TCookieStoreHub hub(DataFolder + QStringLiteral("/storedcookies"));
    if (!hub.Ready())
        return Say(s, QStringLiteral("hub not ready"));
    TProbeTab tab(s, false);
    tab.FPanel->SetDownloadManager(hub.Hub.get());
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    hub.Hub->SetMaxCookieLifetime(30);
    hub.Store(QStringLiteral("stored"), true);
    hub.Store(QStringLiteral("session"), false);
    const auto cookies = [&](const QString& aStep) {
        const QString echo = Http(QStringLiteral("/echo?") + aStep);
        if (!tab.Load(echo))
            return Say(s, aStep + QStringLiteral(" did not load"));
        Say(s, aStep + QStringLiteral(" engine %1 hub [%2]")
                           .arg(tab.Text().contains(QLatin1String("a=1; b=2")) ? 1 : 0)
                           .arg(hub.Header()));
    };
    if (!tab.Load(Http(QStringLiteral("/cookies"))))
        return Say(s, QStringLiteral("cookies did not load"));
    cookies(QStringLiteral("before"));
    Say(s, QStringLiteral("box ") + ClearPrivateData(tab, 16));
    cookies(QStringLiteral("after"));
    tab.FPanel->SetDownloadManager(nullptr);
}

// The hub's Chromium settings as a tab's configuration copy applies them at run time: the agent,
// Do-Not-Track and a fixed proxy reach the requests, the fonts and page options the tab's profile.
void EngineConfig() {
    const QString s = QStringLiteral("engineconfig");
    TProbeTab tab(s, false);
    if (!tab.Ready())
        return Say(s, QStringLiteral("not ready"));
    TCEFBrowserCfg settings;
    settings.UserAgentIdx = 1;
    settings.UserAgent = QStringLiteral("Probe/1.0");
    settings.DoNotTrack = true;
    settings.serif_font_family = QStringLiteral("DejaVu Serif");
    settings.default_font_size = 23;
    settings.javascript = 2;
    settings.ProxyType = 0;
    QWebEngineProfile* profile = TCefRequestContextRef::Global()->Profile();
    TCEFEngineConfigTarget target(tab.FPanel->WebBrowser(), profile);
    target.TakeBrowserConfig(settings, QString(), true);
    if (!tab.Load(Http(QStringLiteral("/echo?config"))))
        return Say(s, QStringLiteral("echo did not load"));
    const QString echo = tab.Text();
    Say(s, QStringLiteral("agent %1").arg(echo.contains(QLatin1String("User-Agent: Probe/1.0")) ? 1 : 0));
    Say(s, QStringLiteral("dnt %1").arg(echo.contains(QLatin1String("Dnt: 1"), Qt::CaseInsensitive) ? 1 : 0));
    const QWebEngineSettings* page = profile->settings();
    Say(s, QStringLiteral("serif ") + page->fontFamily(QWebEngineSettings::SerifFont));
    Say(s, QStringLiteral("size %1").arg(page->fontSize(QWebEngineSettings::DefaultFontSize)));
    Say(s, QStringLiteral("javascript %1")
               .arg(page->testAttribute(QWebEngineSettings::JavascriptEnabled) ? 1 : 0));
    // A proxy chosen while the tab runs carries its next request; the peer answers as one.
    settings.ProxyType = 3;
    settings.ProxyServer = QStringLiteral("127.0.0.1");
    settings.ProxyPort = HttpPort;
    target.TakeBrowserConfig(settings, QString(), true);
    // Chromium takes a changed proxy lazily: the first request after the change may still go the
    // old way, fail and show the connection-error box. The step is repeated until the proxy
    // carries it, each box read and closed.
    const QString proxied = QStringLiteral("http://origin.peer.test/via-proxy");
    QString boxText;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText = box->text();
            box->accept();
        }
    });
    closer.start(50);
    bool carried = false;
    for (int attempt = 0; attempt < 5 && !carried; ++attempt) {
        boxText.clear();
        if (!tab.FPanel->OpenURI(proxied, true))
            break;
        WaitUntil([&] { return tab.Shows(proxied) || !boxText.isEmpty(); });
        carried = boxText.isEmpty() && tab.Shows(proxied) &&
                  tab.Text().startsWith(QStringLiteral("proxied ") + proxied);
    }
    closer.stop();
    Say(s, QStringLiteral("proxy %1").arg(carried ? 1 : 0));
    // Back to the defaults for the scenarios after this one.
    target.TakeBrowserConfig(TCEFBrowserCfg {.UserAgentIdx = 2, .DoNotTrack = false, .ProxyType = 0},
                             QString(), true);
}

// What a profile client's fetches report: the body and the completions of each.
class TFetchReports final : public TURLRequestEvents {
public:
    void OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) override {
        Bodies[&aRequest].append(aData, static_cast<qsizetype>(aLength));
    }
    void OnDownloadProgress(const TURLRequest&, int64_t, int64_t) override {}
    void OnRequestComplete(const TURLRequest& aRequest) override { ++Completions[&aRequest]; }

    std::map<const TURLRequest*, QByteArray> Bodies;
    std::map<const TURLRequest*, int> Completions;
};

// The tabs' background fetches through the runtime's profile: they carry their method, headers and
// body and the cookies its pages got, an error answer or a cancelled fetch fails and ends once,
// and what the engine cannot fetch for a page (another scheme, a method no page may send) is not
// started.
void ProfileFetch() {
    const QString s = QStringLiteral("profilefetch");
    TProbeTab tab(s, false);
    if (!tab.Ready() || !tab.Load(Http(QStringLiteral("/cookies"))))
        return Say(s, QStringLiteral("cookies did not load"));
    TFetchReports reports;
    TProfileURLRequestClient client([] { return TCefRequestContextRef::Global()->Profile(); }, reports);
    struct TFetch {
        const char* Name;
        const char* Method;
        const char* Path;
        QByteArray Body;
        bool Cancel;
    };
    for (const TFetch& fetch :
         {TFetch {"echo", "GET", "/echo?profile", {}, false},
          TFetch {"posted", "POST", "/echo?posted", QByteArray("q=1&r=\x00\xff", 8), false},
          TFetch {"missing", "GET", "/status/404", {}, false},
          TFetch {"postmissing", "POST", "/status/404", "x", false},
          TFetch {"cancelled", "GET", "/silent", {}, true}}) {
        const std::shared_ptr<TURLRequest> request =
            client.StartRequest(Http(QString::fromLatin1(fetch.Path)), fetch.Method, 0,
                                {{"X-Request-ID", fetch.Name}}, fetch.Body);
        if (!request) {
            Say(s, QLatin1String(fetch.Name) + QStringLiteral(" not started"));
            continue;
        }
        // The silent server never answers: the fetch is cancelled before the engine has it.
        if (fetch.Cancel)
            request->Cancel();
        WaitUntil([&] { return reports.Completions[request.get()] > 0; });
        // A second end would be posted by now.
        QCoreApplication::processEvents();
        const QByteArray body = reports.Bodies[request.get()];
        // The echo answers the method, the headers and, after a blank line, the body it heard.
        const QString heard = QString::fromLatin1(body).section(QStringLiteral("\n\n"), 0, 0);
        Say(s, QStringLiteral("%1 succeeded %2 completions %3 cookies %4 id %5 method %6 sent %7 body %8")
                   .arg(QLatin1String(fetch.Name))
                   .arg(request->Succeeded() ? 1 : 0)
                   .arg(reports.Completions[request.get()])
                   .arg(body.contains("Cookie: a=1; b=2") ? 1 : 0)
                   .arg(request->RequestHeader(QStringLiteral("x-request-id")))
                   .arg(heard.section(u'\n', 0, 0))
                   .arg(heard.contains(QStringLiteral("X-Request-ID: ") + QLatin1String(fetch.Name)) ? 1 : 0)
                   .arg(body.endsWith("\n\n" + fetch.Body) && !fetch.Body.isEmpty() ? 1 : 0));
    }
    const int refused = (client.StartRequest(QStringLiteral("ftp://127.0.0.1/x"), "GET", 0, {}, {}) ? 0 : 1) +
                        (client.StartRequest(Http(QStringLiteral("/echo")), "TRACE", 0, {}, {}) ? 0 : 1) +
                        (client.StartRequest(Http(QStringLiteral("/echo")), "GE T", 0, {}, {}) ? 0 : 1);
    Say(s, QStringLiteral("refused %1 running %2").arg(refused).arg(client.RunningCount()));
}

// A page on a speed-dial tile, over a hub whose bookmarks store keeps the tiles: the large icon its
// head names reaches the tile through the tab's icon worker, and about 1.5 s after the load the
// shown tab gives the tile its picture; the tile's title and the picture it shows stay.
void SpeedDialTile() {
    const QString s = QStringLiteral("speeddial");
    TInstallationEnvironment environment;
    environment.ProgramFolder = DataFolder + QStringLiteral("/speeddial/program");
    environment.LocalAppDataFolder = DataFolder + QStringLiteral("/speeddial/appdata");
    TDataFolder folder(environment);
    QDir().mkpath(folder.GetAppDataFolder());
    TStoredPasswordKeys keys;
    keys.Mode = folder.Mode();
    keys.ProtectionKeyFile = DataFolder + QStringLiteral("/speeddial/protection.key");
    TDownloadManager hub(
        nullptr,
        std::make_unique<TSelectedHubThreadFactory>(
            folder, keys, [](THubThread aThread) { return aThread == THubThread::htBookmarksStore; }),
        TDownloadManager::TLifecycleConfig {});
    hub.AfterCreation();
    if (!WaitUntil([&] { return hub.Status() != TDownloadManager::DMSTATUS_STARTING; }) ||
        (hub.InitializedThreads() & RB_BOOKMARKS_STORE) == 0)
        return Say(s, QStringLiteral("hub not ready"));
    const QString page =
        Page(QStringLiteral("<html><head><title>Tile page</title><link rel=\"apple-touch-icon\" "
                            "sizes=\"180x180\" href=\"/icon.png\"></head><body "
                            "style=\"background:#00ff00\">tile</body></html>"));
    if (!hub.SetSpeedDialInfo(0, page, QStringLiteral("My tile"), {}, {}, {},
                              TSpeedDialItem::USEDIMG_FAVICON))
        return Say(s, QStringLiteral("no tile"));
    // The tab's icon worker fetches through the runtime's profile, as in the program.
    struct TProgramRequests {
        TProfileURLRequestClientSource Source;
        TProgramRequests() { TURLRequestClientSource::SetProgramSource(&Source); }
        ~TProgramRequests() { TURLRequestClientSource::SetProgramSource(nullptr); }
        TProgramRequests(const TProgramRequests&) = delete;
        TProgramRequests& operator=(const TProgramRequests&) = delete;
    } requests;
    {
        TProbeTab tab(s, false, &hub);
        if (!tab.Ready() || !tab.Load(page))
            return Say(s, QStringLiteral("the page did not load"));
        QString uri;
        QString title;
        QByteArray snapshot;
        QByteArray favIcon;
        QByteArray customImg;
        int32_t usedImg = -1;
        const auto tile = [&] {
            return hub.SpeedDial().GetSpeedDialInfo(0, uri, title, snapshot, favIcon, customImg, usedImg);
        };
        if (!WaitUntil([&] { return tile() && !snapshot.isEmpty() && !favIcon.isEmpty(); }))
            Say(s, QStringLiteral("tile incomplete: picture %1 icon %2")
                       .arg(snapshot.size())
                       .arg(favIcon.size()));
        const QImage picture = QImage::fromData(snapshot, "BMP");
        const QColor middle =
            picture.isNull() ? QColor() : picture.pixelColor(picture.width() / 2, picture.height() / 2);
        Say(s, QStringLiteral("picture %1 green %2 icon %3 title %4 shows %5")
                   .arg(picture.isNull() ? 0 : 1)
                   .arg(middle.green() > 200 && middle.red() < 60 ? 1 : 0)
                   .arg(QImage::fromData(favIcon, "BMP").isNull() ? 0 : 1)
                   .arg(title)
                   .arg(usedImg));
        tab.FPanel->SetDownloadManager(nullptr);
    }
    hub.BeforeDestruction();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5)
        return 64;
    TCefApplicationCore::PrepareProcess();
    QApplication qtApp(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    DataFolder = folder;
    HttpPort = QString::fromLocal8Bit(argv[2]).toInt();
    ScreenshotFile = QString::fromLocal8Bit(argv[3]);

    // The tabs tell web addresses by the scheme table, as in the program.
    CreateGlobalLookupLists(QString());
    TCefApplicationCore app(TCefProcessType::ptBrowser);
    app.Settings().RootCache = folder;
    app.Settings().Cache = folder + QStringLiteral("/cache");
    if (!app.StartMainProcess()) {
        std::printf("start failed %s\n", qPrintable(app.StartError()));
        return 3;
    }
    if (!WaitUntil([&] { return app.GlobalContextInitialized(); }))
        return 4;
    const QMap<QString, std::function<void()>> scenarios {{QStringLiteral("browse"), Browse},
                                                          {QStringLiteral("private"), Private},
                                                          {QStringLiteral("privatepopup"), PrivatePopup},
                                                          {QStringLiteral("popupmenu"), PopupMenu},
                                                          {QStringLiteral("headscan"), HeadScan},
                                                          {QStringLiteral("popupquestions"), PopupQuestions},
                                                          {QStringLiteral("closemid"), CloseMidLoad},
                                                          {QStringLiteral("bar"), Bar},
                                                          {QStringLiteral("bars"), Bars},
                                                          {QStringLiteral("wheel"), Wheel},
                                                          {QStringLiteral("audible"), Audible},
                                                          {QStringLiteral("pagefullscreen"), PageFullScreen},
                                                          {QStringLiteral("keyboard"), Keyboard},
                                                          {QStringLiteral("earlyaddress"), EarlyAddress},
                                                          {QStringLiteral("programprivate"), ProgramPrivate},
                                                          {QStringLiteral("login"), Login},
                                                          {QStringLiteral("privatedata"), PrivateData},
                                                          {QStringLiteral("storedcookies"), StoredCookies},
                                                          {QStringLiteral("engineconfig"), EngineConfig},
                                                          {QStringLiteral("profilefetch"), ProfileFetch},
                                                          {QStringLiteral("speeddial"), SpeedDialTile}};
    for (int i = 4; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (scenarios.contains(name)) {
            scenarios.value(name)();
            Say(name, QStringLiteral("done"));
        } else {
            Say(name, QStringLiteral("unknown"));
        }
        // Pages of the scenario go before the next one, and all of them before their profiles.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    app.ShutDown();
    FreeGlobalLookupLists();
    return 0;
}
