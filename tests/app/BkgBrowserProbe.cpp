// The background browser and the private contexts on the real runtime, in a process of its own for
// the tests: starts the Chromium application object on a data folder and runs one scenario against
// the loopback HTTP peer, printing one line per finding, "<scenario> <finding>".
//
// Usage: corvalune_bkg_browser_probe <data folder> <http port> <scenario> [<delete cookies> <filter>]
//   close: first tells which cookies a browser sends to each host (what the last run left); then
//          the background browser is made and reports ready, two lasting cookies are set, one of
//          127.0.0.1 (which the cookie policy keeps) and one of localhost, and the window closes
//          with the close-time cookie policy given.
//   sent:  the cookies a browser of the program's profile sends to each host.
//   private: two private users share one context, kept apart from the program's profile.
//   viewer: a page of the peer sets two cookies; the cookie viewer lists them through the background
//           browser, deletes the one chosen, and once the store has let it go a second viewer
//           lists only the other.
//   login: a page behind a login on plain http, asked for through the hub's login manager.

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QNetworkCookie>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

#include "app/BkgBrowser.h"
#include "app/BrowserCloseSequence.h"
#include "app/CoreCloseSteps.h"
#include "app/ProgramCookies.h"
#include "app/SharedPrivateContext.h"
#include "broker/hub/DownloadManager.h"
#include "broker/hub/HubThreadFactory.h"
#include "platform/cef/CEFLinkedWindowParent.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefCookieManager.h"
#include "platform/cef/Chromium.h"
#include "platform/cef/PrivateContextSource.h"
#include "webtabs/CookieViewer.h"

namespace {

using namespace plat;

constexpr int ScenarioLimitMs = 60000;

int HttpPort = 0;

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

QString Echo(const QString& aHost) {
    return QStringLiteral("http://%1:%2/echo").arg(aHost).arg(HttpPort);
}

// The steps of the program with the cookie policy of the command line in place of the settings.
class TProbeCloseSteps final : public TBrowserCloseSteps {
public:
    TProbeCloseSteps(TCoreCloseSteps& aSteps, bool aDeleteCookies, int32_t aFilter)
        : FSteps(aSteps), FDeleteCookies(aDeleteCookies), FFilter(aFilter) {}
    [[nodiscard]] TTabsAnswer TabsCloseQuery(bool aMustClose) override {
        return FSteps.TabsCloseQuery(aMustClose);
    }
    [[nodiscard]] int32_t VisibleTabCount() const override { return FSteps.VisibleTabCount(); }
    [[nodiscard]] int32_t PopupCount() const override { return FSteps.PopupCount(); }
    [[nodiscard]] bool DeleteCookiesAtClose() const override { return FDeleteCookies; }
    [[nodiscard]] int32_t FilterCookiesAtClose() const override { return FFilter; }
    [[nodiscard]] bool BackgroundBrowserReady() const override { return FSteps.BackgroundBrowserReady(); }
    [[nodiscard]] bool DeleteAllCookies() override { return FSteps.DeleteAllCookies(); }
    [[nodiscard]] bool FilterCookies() override { return FSteps.FilterCookies(); }
    [[nodiscard]] bool FlushCookieStore() override { return FSteps.FlushCookieStore(); }
    [[nodiscard]] bool CloseWebBrowser() override { return FSteps.CloseWebBrowser(); }
    [[nodiscard]] int32_t ChildProcessCount() const override { return FSteps.ChildProcessCount(); }
    void StartPulse(int32_t aIntervalMs) override { FSteps.StartPulse(aIntervalMs); }
    void RequestClose() override { FSteps.RequestClose(); }
    void FinishClose() override { FSteps.FinishClose(); }

private:
    TCoreCloseSteps& FSteps;
    bool FDeleteCookies;
    int32_t FFilter;
};

void SetLastingCookie(QWebEngineProfile& aProfile, const char* aName, const QString& aHost,
                      const QDateTime& aExpiry) {
    QNetworkCookie cookie(aName, "1");
    cookie.setPath(QStringLiteral("/"));
    cookie.setExpirationDate(aExpiry);
    aProfile.cookieStore()->setCookie(cookie, QUrl(QStringLiteral("http://%1:%2/").arg(aHost).arg(HttpPort)));
}

// A browser of aContext (the program's profile for none) that loads aUrl and gives its text.
class TTextBrowser {
public:
    explicit TTextBrowser(const ICefRequestContext& aContext = nullptr) : FContext(aContext) {
        FCore.OnAfterCreated = [this](TChromiumCore*, const ICefBrowser&) { FCreated = true; };
        FCore.OnLoadEnd = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t) { ++FLoads; };
        FCore.OnTextResultAvailable = [this](TChromiumCore*, const QString& aText) {
            FText = aText;
            FHasText = true;
        };
        FCore.OnBeforeClose = [this](TChromiumCore*, const ICefBrowser&) { FClosed = true; };
    }
    ~TTextBrowser() {
        if (FCreated && !FClosed) {
            FCore.CloseBrowser(true);
            WaitUntil([this] { return FClosed; });
        }
    }
    TTextBrowser(const TTextBrowser&) = delete;
    TTextBrowser& operator=(const TTextBrowser&) = delete;

    // The page's text; empty when it did not load.
    [[nodiscard]] QString Load(const QString& aUrl) {
        const int loads = FLoads;
        if (!FCreated) {
            FCore.SetDefaultUrl(aUrl);
            if (!FCore.CreateBrowser(TCefWindowInfo {}, FContext) || !WaitUntil([this] { return FCreated; }))
                return {};
        } else {
            FCore.LoadURL(aUrl);
        }
        if (!WaitUntil([this, loads] { return FLoads > loads; }))
            return {};
        FHasText = false;
        FCore.RetrieveText();
        WaitUntil([this] { return FHasText; });
        return FText;
    }

private:
    TChromium FCore;
    ICefRequestContext FContext;
    bool FCreated {false};
    bool FClosed {false};
    int FLoads {0};
    QString FText;
    bool FHasText {false};
};

// The Cookie header of an echo of the peer.
QString CookieHeader(const QString& aEcho) {
    for (const QString& line : aEcho.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Cookie: "), Qt::CaseInsensitive))
            return line.mid(8).trimmed();
    }
    return QStringLiteral("-");
}

void SayCookiesSent(const QString& aScenario) {
    for (const QString& host : {QStringLiteral("127.0.0.1"), QStringLiteral("localhost")}) {
        TTextBrowser browser;
        Say(aScenario, QStringLiteral("cookie %1 %2").arg(host, CookieHeader(browser.Load(Echo(host)))));
    }
}

void Close(bool aDeleteCookies, int32_t aFilter) {
    const QString s = QStringLiteral("close");
    SayCookiesSent(s);
    bool closeRequested = false;
    bool finished = false;
    TBrowserCloseSequence* sequence = nullptr;
    TCoreCloseSteps::THooks hooks;
    hooks.TabsCloseQuery = [](bool) { return TBrowserCloseSteps::TTabsAnswer::Agreed; };
    hooks.VisibleTabCount = [] { return 0; };
    hooks.StartPulse = [&](int32_t aIntervalMs) {
        QTimer::singleShot(aIntervalMs, [&] { sequence->Pulse(); });
    };
    hooks.RequestClose = [&] { QTimer::singleShot(0, [&] { closeRequested = true; }); };
    hooks.FinishClose = [&] { finished = true; };
    TCoreCloseSteps programSteps(std::move(hooks), [] { return nullptr; });
    TProbeCloseSteps steps(programSteps, aDeleteCookies, aFilter);
    TBrowserCloseSequence closeSequence(steps);
    sequence = &closeSequence;

    std::vector<bool> readiness;
    TBkgBrowser::THooks browserHooks;
    browserHooks.ReportReadiness = [&](bool aOK) { readiness.push_back(aOK); };
    browserHooks.DestroyingBrowser = [] { return false; };
    browserHooks.CookieAllowed = [](const QString& aDomain) {
        return aDomain == QStringLiteral("127.0.0.1");
    };
    TBkgBrowser browser(closeSequence, std::move(browserHooks));
    programSteps.SetBkgBrowser(&browser);
    browser.Create(1);
    if (!WaitUntil([&] { return !readiness.empty(); }))
        return Say(s, QStringLiteral("timeout readiness"));
    Say(s,
        QStringLiteral("readiness %1 ready %2").arg(readiness.front() ? 1 : 0).arg(browser.Ready() ? 1 : 0));

    // The store reports the last run's cookies too: only the two set now, known by their expiry,
    // count, so that the close never overtakes them. The store may report a cookie twice: each
    // counts once, by its name.
    const QDateTime expiry = QDateTime::currentDateTimeUtc().addDays(1);
    std::set<QByteArray> set;
    const QMetaObject::Connection added =
        QObject::connect(GlobalCEFApp()->Profile()->cookieStore(), &QWebEngineCookieStore::cookieAdded,
                         [&](const QNetworkCookie& aCookie) {
                             if (std::abs(aCookie.expirationDate().msecsTo(expiry)) < 1000)
                                 set.insert(aCookie.name());
                         });
    SetLastingCookie(*GlobalCEFApp()->Profile(), "kept", QStringLiteral("127.0.0.1"), expiry);
    SetLastingCookie(*GlobalCEFApp()->Profile(), "gone", QStringLiteral("localhost"), expiry);
    const bool bothSet = WaitUntil([&] { return set.contains("kept") && set.contains("gone"); });
    QObject::disconnect(added);
    if (!bothSet)
        return Say(s, QStringLiteral("timeout cookies"));

    // The user's close, then the passes the sequence asks for, until one agrees.
    bool closed = closeSequence.CloseQuery(false);
    while (!closed) {
        if (!WaitUntil([&] { return closeRequested; }))
            return Say(s, QStringLiteral("timeout close"));
        closeRequested = false;
        closed = closeSequence.CloseQuery(false);
    }
    Say(s,
        QStringLiteral("closed finished %1 browser %2").arg(finished ? 1 : 0).arg(browser.Ready() ? 1 : 0));
    Say(s, QStringLiteral("done"));
}

void Sent() {
    const QString s = QStringLiteral("sent");
    SayCookiesSent(s);
    Say(s, QStringLiteral("done"));
}

void Private() {
    const QString s = QStringLiteral("private");
    bool destroying = false;
    TSharedPrivateContext source([&] { return destroying; });
    TPrivateContextSource::SetProgramSource(&source);
    ICefRequestContext first;
    ICefRequestContext second;
    const bool gotFirst = TPrivateContextSource::SharedPrivateContext(first);
    const bool gotSecond = TPrivateContextSource::SharedPrivateContext(second);
    Say(s, QStringLiteral("given %1 %2").arg(gotFirst ? 1 : 0).arg(gotSecond ? 1 : 0));
    if (!gotFirst || !gotSecond)
        return;
    Say(s, QStringLiteral("same %1 global %2 memory %3")
               .arg(first->IsSame(second) ? 1 : 0)
               .arg(first->IsGlobal() ? 1 : 0)
               .arg(first->Profile()->isOffTheRecord() && first->GetCachePath().isEmpty() ? 1 : 0));
    {
        // One private user sets a cookie; the other private user sends it, the program's profile does not.
        TTextBrowser setter(first);
        const QString set =
            setter.Load(QStringLiteral("http://127.0.0.1:%1/html?b=%2")
                            .arg(HttpPort)
                            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral(
                                "<p>set</p><script>document.cookie='p=1; path=/'</script>")))));
        Say(s, QStringLiteral("setter shows %1").arg(set.trimmed()));
        TTextBrowser otherPrivate(second);
        TTextBrowser normal;
        Say(s, QStringLiteral("private sends %1")
                   .arg(CookieHeader(otherPrivate.Load(Echo(QStringLiteral("127.0.0.1"))))));
        Say(s, QStringLiteral("normal sends %1")
                   .arg(CookieHeader(normal.Load(Echo(QStringLiteral("127.0.0.1"))))));
        destroying = true;
        ICefRequestContext refused;
        Say(s, QStringLiteral("while destroying %1").arg(source.CreateSharedPrvCtxt(refused) ? 1 : 0));
        destroying = false;
    }
    // Once every private user has let go, the next one starts afresh.
    QWebEngineProfile* old = first->Profile();
    first.reset();
    second.reset();
    ICefRequestContext fresh;
    const bool gotFresh = TPrivateContextSource::SharedPrivateContext(fresh);
    Say(s, QStringLiteral("fresh %1 other %2")
               .arg(gotFresh ? 1 : 0)
               .arg(gotFresh && fresh->Profile() != old ? 1 : 0));
    {
        TTextBrowser later(fresh);
        Say(s, QStringLiteral("fresh sends %1")
                   .arg(CookieHeader(later.Load(Echo(QStringLiteral("127.0.0.1"))))));
    }
    fresh.reset();
    TPrivateContextSource::SetProgramSource(nullptr);
    Say(s, QStringLiteral("done"));
}

// The names a cookie viewer lists, sorted: the visit's order is the store's.
QString ListedNames(const TCookieViewer& aViewer) {
    QStringList names;
    for (int32_t row = 0; row < aViewer.CookiesList()->topLevelItemCount(); ++row)
        names << aViewer.CookiesList()->topLevelItem(row)->text(TCookieViewer::ccName);
    names.sort();
    return names.join(QLatin1Char(' '));
}

// Shows a viewer and waits for its visit; false when no answer came.
bool ShowViewer(TCookieViewer& aViewer) {
    aViewer.AfterConstruction();
    aViewer.SetCookies(TCoreCookies::ProgramCookies());
    aViewer.show();
    return WaitUntil([&] { return aViewer.Status() == TCookieViewer::stIdle; });
}

void Viewer() {
    const QString s = QStringLiteral("viewer");
    TCoreCloseSteps steps({}, [] { return nullptr; });
    TBrowserCloseSequence sequence(steps);
    std::vector<bool> readiness;
    TBkgBrowser::THooks hooks;
    hooks.ReportReadiness = [&](bool aOK) { readiness.push_back(aOK); };
    hooks.DestroyingBrowser = [] { return false; };
    hooks.CookieAllowed = [](const QString&) { return true; };
    TBkgBrowser browser(sequence, std::move(hooks));
    browser.Create(1);
    if (!WaitUntil([&] { return !readiness.empty(); }) || !readiness.front())
        return Say(s, QStringLiteral("not ready"));
    TCefCookieManager store(GlobalCEFApp()->Profile());
    browser.Chromium()->LoadURL(QStringLiteral("http://127.0.0.1:%1/cookies").arg(HttpPort));
    if (!WaitUntil([&] { return store.Count() >= 2; }))
        return Say(s, QStringLiteral("timeout cookies"));
    const TProgramCookies cookies(browser);
    {
        TCookieViewer viewer;
        if (!ShowViewer(viewer))
            return Say(s, QStringLiteral("timeout visit"));
        Say(s, QStringLiteral("listed ") + ListedNames(viewer));
        for (int32_t row = 0; row < viewer.CookiesList()->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = viewer.CookiesList()->topLevelItem(row);
            item->setSelected(item->text(TCookieViewer::ccName) == QLatin1String("a"));
        }
        viewer.DeleteCookieButton()->click();
        if (!WaitUntil([&] { return viewer.Status() == TCookieViewer::stIdle; }))
            return Say(s, QStringLiteral("timeout deletion"));
        Say(s, QStringLiteral("after deletion ") + ListedNames(viewer));
    }
    // The store tells of a removal after the deletion has ended.
    Say(s, QStringLiteral("store removed %1").arg(WaitUntil([&] { return store.Count() == 1; }) ? 1 : 0));
    TCookieViewer again;
    if (!ShowViewer(again))
        return Say(s, QStringLiteral("timeout second visit"));
    Say(s, QStringLiteral("listed again ") + ListedNames(again));
    Say(s, QStringLiteral("done"));
}

// The background browser's HTTP logins: a page behind a login on plain http asks the hub's login
// manager, whose answer lets the browser go on; the next page of the realm asks nothing.
void Login() {
    const QString s = QStringLiteral("login");
    TDownloadManager hub(nullptr, nullptr, {});
    hub.SetLoginDialog([&](const TLoginDialogRequest& aRequest, QString& aUsername, QString& aPassword) {
        Say(s, QStringLiteral("dialog %1 %2 %3 remember %4")
                   .arg(aRequest.Target.Scheme, aRequest.Target.Host, aRequest.Target.Realm)
                   .arg(int(aRequest.ShowAutoFillCheck)));
        aUsername = QStringLiteral("user");
        aPassword = QStringLiteral("secret");
        return true;
    });
    TCoreCloseSteps::THooks hooks;
    hooks.TabsCloseQuery = [](bool) { return TBrowserCloseSteps::TTabsAnswer::Agreed; };
    hooks.VisibleTabCount = [] { return 0; };
    TCoreCloseSteps steps(std::move(hooks), [] { return nullptr; });
    TBrowserCloseSequence sequence(steps);
    std::vector<bool> readiness;
    TBkgBrowser::THooks browserHooks;
    browserHooks.ReportReadiness = [&](bool aOK) { readiness.push_back(aOK); };
    browserHooks.DestroyingBrowser = [] { return false; };
    browserHooks.DownloadManager = [&] { return &hub; };
    TBkgBrowser browser(sequence, std::move(browserHooks));
    steps.SetBkgBrowser(&browser);
    browser.Create(1);
    if (!WaitUntil([&] { return !readiness.empty(); }))
        return Say(s, QStringLiteral("timeout readiness"));
    TChromium& chromium = *browser.Chromium();
    int loads = 0;
    chromium.OnLoadingStateChange = [&](TChromiumCore*, const ICefBrowser&, bool aLoading, bool, bool) {
        loads += aLoading ? 0 : 1;
    };
    QString text;
    bool hasText = false;
    chromium.OnTextResultAvailable = [&](TChromiumCore*, const QString& aText) {
        text = aText;
        hasText = true;
    };
    for (const QString& path : {QStringLiteral("/auth"), QStringLiteral("/auth?again")}) {
        const int before = loads;
        chromium.LoadURL(QStringLiteral("http://127.0.0.1:%1%2").arg(HttpPort).arg(path));
        if (!WaitUntil([&] { return loads > before; }))
            return Say(s, QStringLiteral("timeout ") + path);
        hasText = false;
        chromium.RetrieveText();
        if (!WaitUntil([&] { return hasText; }))
            return Say(s, QStringLiteral("no text ") + path);
        Say(s, QStringLiteral("page ") + text.trimmed());
    }
    Say(s, QStringLiteral("done"));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4)
        return 64;
    TCefApplicationCore::PrepareProcess();
    QApplication qtApp(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    HttpPort = QString::fromLocal8Bit(argv[2]).toInt();
    const QString scenario = QString::fromLocal8Bit(argv[3]);

    TCefApplicationCore app(TCefProcessType::ptBrowser);
    app.Settings().RootCache = folder;
    app.Settings().Cache = folder + QStringLiteral("/cache");
    if (!app.StartMainProcess()) {
        std::printf("start failed %s\n", qPrintable(app.StartError()));
        return 3;
    }
    if (!WaitUntil([&] { return app.GlobalContextInitialized(); }))
        return 4;
    if (scenario == QLatin1String("close") && argc >= 6)
        Close(QString::fromLocal8Bit(argv[4]) == QLatin1String("1"), QString::fromLocal8Bit(argv[5]).toInt());
    else if (scenario == QLatin1String("sent"))
        Sent();
    else if (scenario == QLatin1String("private"))
        Private();
    else if (scenario == QLatin1String("viewer"))
        Viewer();
    else if (scenario == QLatin1String("login"))
        Login();
    else
        Say(scenario, QStringLiteral("unknown"));
    // Pages go before the profiles.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.ShutDown();
    return 0;
}
