// Browser components in a process of their own for the tests: starts the Chromium application
// object on a data folder and runs the named scenarios one after the other against the loopback
// HTTP and HTTPS peers, printing one line per event, "<scenario> <event> <details>".
//
// Usage: corvalune_chromium_probe <data folder> <http port> <https port> <scenario>...

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numeric>
#include <thread>

#include <QApplication>
#include <QAuthenticator>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/cef/CEFLinkedWindowParent.h"
#include "platform/cef/CefApplicationCore.h"
#include "platform/cef/CefBrowserHostRef.h"
#include "platform/cef/CefDownloadItemCallback.h"
#include "platform/cef/CefFrameRef.h"
#include "platform/cef/CefPagePrinter.h"
#include "platform/cef/CefPageScript.h"
#include "platform/cef/CefRequestFilter.h"
#include "platform/cef/CefWebPage.h"
#include "platform/cef/Chromium.h"
#include "platform/cef/CustomClientHandler.h"

namespace {

using namespace plat;

// The limit holds for a single wait and not for a whole scenario: each call of WaitUntil starts a
// timer of its own, so a scenario with five waits could take five times as long.
constexpr int ScenarioLimitMs = 60000;
// Used by the loop scenario while it waits for helper processes to end. Running out is no failure
// there; the scenario goes on and prints the numbers it finds.
constexpr int HelpersGoneLimitMs = 30000;

// Set once by main from the command line before any scenario runs and just read afterwards. The
// folder holds the runtime's cache, the downloads and the PDF files.
QString Folder;
int HttpPort = 0;
int HttpsPort = 0;

// A reader takes the output line by line, so line breaks inside a page's text are turned into " |
// " and one event stays one line. The flush gets each line out before the next step, so the lines
// up to a crash or a hang are not lost. Failing scenarios leave with a line such as "timeout" and
// without their "done".
void Say(const QString& aScenario, const QString& aLine) {
    QString line = aLine;
    line.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    std::printf("%s %s\n", qPrintable(aScenario), qPrintable(line));
    std::fflush(stdout);
}

// Runs the event loop until aCondition holds; the limit only keeps a broken run from hanging.
bool WaitUntil(const std::function<bool()>& aCondition, int aLimitMs = ScenarioLimitMs) {
    QEventLoop loop;
    QTimer limit;
    bool expired = false;
    limit.setSingleShot(true);
    // The timeout is an event itself, so it also wakes the loop below when nothing else happens.
    // Without it, waiting for more events could block for good.
    QObject::connect(&limit, &QTimer::timeout, &loop, [&] { expired = true; });
    limit.start(aLimitMs);
    // The condition is asked before the first wait: if it holds already, the function returns
    // without having run a single event. Code that needs a turn of the event loop has to wait for
    // something that is not true yet.
    while (!aCondition() && !expired)
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    // Asked once more and not taken from the timer, so a condition that came true in the same turn
    // as the limit still counts as met.
    return aCondition();
}

// The path has to begin with its slash, since nothing is put between it and the port. It is filled
// in last, so percent signs in it, as in %3F, are not taken for place markers.
QString Http(const QString& aPath) {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(HttpPort).arg(aPath);
}

// The page's whole markup travels in the query of its address. Percent encoding keeps characters
// such as & and # in the markup from ending the value early, and it means that the address of such
// a page differs with its content.
QString Page(const QString& aBody) {
    return Http(QStringLiteral("/html?b=") + QString::fromLatin1(QUrl::toPercentEncoding(aBody)));
}

// A component that reports its life cycle, closes on request and waits for the close.
class TProbeBrowser {
public:
    // The waits below rest on what these handlers note. A scenario that puts a handler of its own
    // in one of these places has to keep that up: the ones that replace OnAfterCreated set
    // FCreated themselves, or Create would wait until its limit.
    explicit TProbeBrowser(QString aScenario) : FScenario(std::move(aScenario)) {
        FCore.OnAfterCreated = [this](TChromiumCore*, const ICefBrowser&) { FCreated = true; };
        FCore.OnBeforeClose = [this](TChromiumCore*, const ICefBrowser&) {
            FClosed = true;
            Say(FScenario, QStringLiteral("beforeclose"));
        };
        // Counts the ends of loads whatever their status, the first page's included. The handler
        // is usually left as it is, and scenarios tell their pages apart by the running number.
        FCore.OnLoadEnd = [this](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t aStatus) {
            ++FLoads;
            Say(FScenario, QStringLiteral("loadend %1").arg(aStatus));
        };
        FCore.OnTextResultAvailable = [this](TChromiumCore*, const QString& aText) {
            FText = aText;
            FHasText = true;
        };
    }

    // Windowless without a parent.
    [[nodiscard]] bool Create(const QString& aUrl, QWidget* aParent = nullptr) {
        // The address has to be there before the browser is made, because no separate load
        // follows; the first counted load is the one of this address.
        FCore.SetDefaultUrl(aUrl);
        // A refusal ends at once. After a success the browser is still not ready for use, so the
        // wait goes on until the component has reported it as created.
        if (!FCore.CreateBrowser(aParent))
            return false;
        return WaitUntil([this] { return FCreated; });
    }
    // The count is the total since the component was made, not the number from this call on. After
    // about:blank as load 1, the next page is waited for with 2.
    [[nodiscard]] bool WaitForLoads(int aCount) {
        return WaitUntil([this, aCount] { return FLoads >= aCount; });
    }
    [[nodiscard]] QString Text() {
        // Cleared before asking, or the answer to an earlier question would end the wait and the
        // text of the former page would be returned. The answer comes by OnTextResultAvailable, so
        // this function runs the event loop and other events may print their lines meanwhile.
        FHasText = false;
        FCore.RetrieveText();
        WaitUntil([this] { return FHasText; });
        return FText;
    }
    [[nodiscard]] bool Close() {
        // The close is not finished when this call returns; OnBeforeClose marks its end. Scenarios
        // print "done" on the strength of the answer, so a close that never ends shows as a
        // missing line.
        FCore.CloseBrowser(true);
        return WaitUntil([this] { return FClosed; });
    }

    TChromium FCore;
    QString FScenario;
    bool FCreated {false};
    bool FClosed {false};
    int FLoads {0};
    QString FText;
    bool FHasText {false};
};

// Follows one page in a visible window through its loading events, its title and its icon, then
// searches in it. The handlers print as the events arrive, so the output also shows their order.
void Events() {
    const QString s = QStringLiteral("events");
    TProbeBrowser probe(s);
    TChromiumCore& core = probe.FCore;
    // Locals the handlers write to through references. This works because the handlers are called
    // while this function runs its waits, and the browser is closed before it returns on the
    // regular way out.
    bool icon = false;
    int findResults = 0;
    core.OnLoadingStateChange = [&](TChromiumCore*, const ICefBrowser&, bool aLoading, bool, bool) {
        Say(s, QStringLiteral("loadingstate %1").arg(aLoading ? 1 : 0));
    };
    core.OnLoadStart = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, uint32_t) {
        Say(s, QStringLiteral("loadstart"));
    };
    core.OnAddressChange = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aUrl) {
        Say(s, QStringLiteral("address ") + aUrl);
    };
    core.OnTitleChange = [&](TChromiumCore*, const ICefBrowser&, const QString& aTitle) {
        Say(s, QStringLiteral("title ") + aTitle);
    };
    core.OnFavIconUrlChange = [&](TChromiumCore*, const ICefBrowser&, const QStringList& aUrls) {
        icon = true;
        Say(s, QStringLiteral("favicon ") + aUrls.join(QLatin1Char(' ')));
    };
    core.OnLoadingProgressChange = [&](TChromiumCore*, const ICefBrowser&, double aProgress) {
        Say(s, QStringLiteral("progress %1").arg(aProgress));
    };
    core.OnFindResult = [&](TChromiumCore*, const ICefBrowser&, int32_t aId, int32_t aCount, const QRect*,
                            int32_t aActive, bool aFinal) {
        ++findResults;
        Say(s, QStringLiteral("find %1 count=%2 active=%3 final=%4")
                   .arg(aId)
                   .arg(aCount)
                   .arg(aActive)
                   .arg(aFinal));
    };
    // The page is made to cause the events: a title, an icon link for the favicon event, and a
    // text that holds the word "one" three times for the search.
    const QString address = Page(QStringLiteral("<title>Iconic</title><link rel=icon href=/icon.png>"
                                                "<p>one two one three one</p>"));
    Say(s, QStringLiteral("url ") + address);
    // Searching needs a page that shows: this browser lives in a window.
    QWidget window;
    window.resize(640, 480);
    TCEFLinkedWindowParent parent(&window);
    parent.setGeometry(window.rect());
    // The component is tied to its parent widget before the browser is created, and the same
    // widget is then passed to Create, so the page gets its place and size from it.
    parent.SetChromium(&probe.FCore);
    window.show();
    // The icon is waited for separately because nothing ties its event to the end of the load. The
    // conditions are tried from left to right, so a failed creation does not start the other
    // waits.
    if (!probe.Create(address, &parent) || !probe.WaitForLoads(1) || !WaitUntil([&] { return icon; }))
        return Say(s, QStringLiteral("timeout"));
    core.Find(7, QStringLiteral("one"), true, false, false);
    // One result is enough to go on. A search may report several times, and further lines may
    // still appear until the close has ended.
    if (!WaitUntil([&] { return findResults > 0; }))
        return Say(s, QStringLiteral("timeout"));
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// Script dialogs answered by the owner, first in the regular way and then with one left open while
// the browser closes.
void Dialogs() {
    const QString s = QStringLiteral("dialogs");
    TProbeBrowser probe(s);
    TChromiumCore& core = probe.FCore;
    ICefJsDialogCallback held;
    bool reset = false;
    // Setting aHandled tells the component that the owner answers by the callback. The page's
    // script stands still until that answer arrives.
    core.OnJsdialog = [&](TChromiumCore*, const ICefBrowser&, const QString&, TCefJsDialogType aType,
                          const QString& aMessage, const QString& aDefault,
                          const ICefJsDialogCallback& aCallback, bool&, bool& aHandled) {
        Say(s,
            QStringLiteral("jsdialog %1 %2 default=%3").arg(static_cast<int>(aType)).arg(aMessage, aDefault));
        aHandled = true;
        if (aMessage == QLatin1String("hold")) {
            // Left unanswered: the browser closes while the page waits.
            held = aCallback;
            // The close is put off to the event loop, so that the dialog's event has returned
            // before the browser starts to go.
            QTimer::singleShot(0, [&] { core.CloseBrowser(true); });
            return;
        }
        // Answered later, from the event loop.
        QTimer::singleShot(0, [aCallback] { aCallback->Cont(true, QStringLiteral("typed")); });
    };
    core.OnDialogClosed = [&](TChromiumCore*, const ICefBrowser&) { Say(s, QStringLiteral("dialogclosed")); };
    core.OnResetDialogState = [&](TChromiumCore*, const ICefBrowser&) {
        reset = true;
        Say(s, QStringLiteral("resetdialogstate"));
    };
    // Other titles may be reported on the way, so just the one written by the script is printed.
    core.OnTitleChange = [&](TChromiumCore*, const ICefBrowser&, const QString& aTitle) {
        if (aTitle.startsWith(QLatin1String("answers ")))
            Say(s, QStringLiteral("title ") + aTitle);
    };
    // All three dialogs are answered with true and the text "typed". The alert ignores both,
    // confirm returns true and prompt returns the text, so the title becomes "answers true typed".
    // The load can end only after the last answer, which is why one wait for the load covers the
    // three dialogs.
    const QString address = Page(
        QStringLiteral("<script>alert('hello'); var c = confirm('sure?'); var p = prompt('name?', 'def');"
                       "document.title = 'answers ' + c + ' ' + p;</script>"));
    if (!probe.Create(address) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    // A dialog the owner holds unanswered is dropped when the browser closes; the page's later
    // dialogs reach nobody.
    const QPointer<TCefWebPage> page = core.Browser()->Page();
    core.ExecuteJavaScript(QStringLiteral("alert('hold'); alert('late');"));
    // Both marks are needed: the close tells that the browser is gone, the reset that its dialog
    // state was dropped. Their order is not assumed here.
    if (!WaitUntil([&] { return probe.FClosed && reset; }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("held pending=%1").arg(held->Pending() ? 1 : 0));
    // An answer that comes after the close, as from an owner who learns of it late. The scenario
    // has to get past this call and go on to see the page deleted.
    held->Cont(true, QString());
    // The page is deleted by the event loop some time after the close. The result of the wait is
    // not looked at, because the next line prints what became of the page.
    WaitUntil([&] { return page == nullptr; });
    Say(s, QStringLiteral("page gone=%1").arg(page == nullptr ? 1 : 0));
    Say(s, QStringLiteral("done"));
}

// A page opens a window and a second component takes it over. The child never calls Create; its
// browser comes into being through the client it hands to the opener's event.
void Popup() {
    const QString s = QStringLiteral("popup");
    TProbeBrowser opener(s);
    TProbeBrowser popup(QStringLiteral("popup-child"));
    opener.FCore.OnBeforePopup =
        [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aUrl, const QString&,
            TCefWindowOpenDisposition aDisposition, bool, const TCefPopupFeatures& aFeatures, TCefWindowInfo&,
            ICefClient& aClient, bool&, bool& aCancel) {
            Say(s, QStringLiteral("beforepopup %1 disposition=%2 width=%3")
                       .arg(aUrl)
                       .arg(static_cast<int>(aDisposition))
                       .arg(aFeatures.widthSet ? aFeatures.width : -1));
            // The pop-up goes ahead only if the child could supply its client. A component gives
            // that client out once, so a second window opened by the page would be cancelled.
            aCancel = !popup.FCore.CreateClientHandler(aClient, true);
        };
    popup.FCore.OnAddressChange = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                      const QString& aUrl) {
        Say(QStringLiteral("popup-child"), QStringLiteral("address ") + aUrl);
    };
    const QString address = Page(
        QStringLiteral("<script>window.open('/html?b=popped', 'named', 'width=320,height=200');</script>"));
    // FCreated is waited for by hand, since it is Create that usually does it and the child does
    // not go through Create.
    if (!opener.Create(address) || !WaitUntil([&] { return popup.FCreated; }) || !popup.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("child popup=%1 text=%2").arg(popup.FCore.IsPopUp() ? 1 : 0).arg(popup.Text()));
    // The child is closed first and the opener after it. If the child's close fails, the opener's
    // is not tried and "done" is missing.
    if (popup.Close() && opener.Close())
        Say(s, QStringLiteral("done"));
}

// A server log-in answered by the owner. In contrast to a proxy's log-in this one reaches
// OnGetAuthCredentials, and the line prints what the owner is told about who asks.
void Auth() {
    const QString s = QStringLiteral("auth");
    TProbeBrowser probe(s);
    probe.FCore.OnGetAuthCredentials = [&](TChromiumCore*, const ICefBrowser&, const QString& aOrigin,
                                           bool aProxy, const QString& aHost, int32_t aPort,
                                           const QString& aRealm, const QString&,
                                           const ICefAuthCallback& aCallback, bool& aHandled) {
        Say(s, QStringLiteral("credentials origin=%1 proxy=%2 host=%3 port=%4 realm=%5")
                   .arg(aOrigin)
                   .arg(aProxy ? 1 : 0)
                   .arg(aHost)
                   .arg(aPort)
                   .arg(aRealm));
        aHandled = true;
        // The answer comes in a later turn of the event loop, after the event has returned with
        // aHandled set. The load goes on from there, and its text shows whether the peer accepted
        // the credentials.
        QTimer::singleShot(
            0, [aCallback] { aCallback->Cont(QStringLiteral("user"), QStringLiteral("secret")); });
    };
    if (!probe.Create(Http(QStringLiteral("/auth"))) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("text ") + probe.Text());
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// A log-in the owner leaves unanswered while the browser closes or its component goes. The owner's
// log-in window runs an event loop of its own inside the page's wait, as a modal dialog does, and
// the browser goes from inside it: the page that waits in its signal must outlive the signal.
void AuthClose() {
    const QString s = QStringLiteral("authclose");
    // The same course twice: once the browser is closed by the regular call, once the whole
    // component is destroyed. All objects are made anew inside the loop, so the second round does
    // not start from what the first left.
    for (const bool deleteComponent : {false, true}) {
        const QString how = deleteComponent ? QStringLiteral("delete") : QStringLiteral("close");
        // Held by pointer so that the second round can destroy it in the middle of the log-in.
        auto probe = std::make_unique<TProbeBrowser>(s);
        QEventLoop loginWindow;
        // Queued behind whatever the browser's going queued, as a dialog's close would be.
        const auto closeLoginWindow = [&] {
            QMetaObject::invokeMethod(&loginWindow, &QEventLoop::quit, Qt::QueuedConnection);
        };
        ICefAuthCallback held;
        // True from the moment the log-in event is raised until the page's signal has finished
        // with its handlers. The page's destruction is reported together with this mark, and
        // insignal=0 is the outcome in which the page outlived the signal.
        bool inSignal = false;
        probe->FCore.OnGetAuthCredentials = [&](TChromiumCore*, const ICefBrowser&, const QString&, bool,
                                                const QString&, int32_t, const QString&, const QString&,
                                                const ICefAuthCallback& aCallback, bool& aHandled) {
            Say(s, how + QStringLiteral(" credentials"));
            inSignal = true;
            aHandled = true;
            // The callback is kept without being answered, so that its state can be printed after
            // the page has gone.
            held = aCallback;
            // Two timers inside each other make the nesting. The outer one fires while the page
            // waits for its log-in and enters loginWindow's loop; the inner one was queued just
            // before that and so fires inside this second loop. The browser therefore goes with
            // both loops still on the stack.
            QTimer::singleShot(0, [&] {
                QTimer::singleShot(0, [&] {
                    if (!deleteComponent) {
                        probe->FCore.CloseBrowser(true);
                        return;
                    }
                    probe.reset();
                    // In this round the login loop is ended from here. In the other round it is
                    // ended by the OnBeforeClose handler below, once the close has got that far.
                    closeLoginWindow();
                });
                loginWindow.exec();
            });
        };
        // A copy of the handler that is replaced in the next statement. It is called first, so
        // FClosed and the "beforeclose" line are kept up, and just then is the login loop told to
        // end.
        const auto beforeClose = probe->FCore.OnBeforeClose;
        probe->FCore.OnBeforeClose = [&, beforeClose](TChromiumCore* aSender, const ICefBrowser& aBrowser) {
            beforeClose(aSender, aBrowser);
            closeLoginWindow();
        };
        // A blank page comes first because the connections below need a page to connect to before
        // the log-in is asked for.
        if (!probe->Create(QStringLiteral("about:blank")) || !probe->WaitForLoads(1))
            return Say(s, QStringLiteral("timeout"));
        // Cleared by Qt when the page is deleted, so the pointer does not dangle after either way
        // of going.
        const QPointer<TCefWebPage> page = probe->FCore.Browser()->Page();
        // Connected after the browser's own handler, so it runs once that has returned.
        QObject::connect(page, &QWebEnginePage::authenticationRequired, [&] { inSignal = false; });
        bool destroyed = false;
        QObject::connect(page, &QObject::destroyed, [&] {
            destroyed = true;
            Say(s, how + QStringLiteral(" page destroyed insignal=%1").arg(inSignal ? 1 : 0));
        });
        probe->FCore.LoadURL(Http(QStringLiteral("/auth")));
        // Waits for the deletion of the page and not for the close: in the round that deletes the
        // component there may be no close event left to wait for.
        if (!WaitUntil([&] { return destroyed; }))
            return Say(s, QStringLiteral("timeout"));
        Say(s, how + QStringLiteral(" held pending=%1").arg(held != nullptr && held->Pending() ? 1 : 0));
    }
    Say(s, QStringLiteral("done"));
}

// The peer's certificate is one the engine objects to. The owner accepts it, and the scenario then
// looks at what is remembered about the connection.
void Certificate() {
    const QString s = QStringLiteral("certificate");
    TProbeBrowser probe(s);
    probe.FCore.OnCertificateError = [&](TChromiumCore*, const ICefBrowser&, int32_t aError,
                                         const QString& aUrl, const ICefSslInfo& aSslInfo,
                                         const ICefRequestCallback& aCallback, bool& aHandled) {
        Say(s, QStringLiteral("certificateerror %1 %2").arg(aError).arg(aUrl));
        // The chain is tested before its first certificate is taken. That certificate's SHA-256 is
        // printed, so the output can be compared with the certificate the peer was started with.
        if (aSslInfo != nullptr && !aSslInfo->DERChain().isEmpty())
            Say(s, QStringLiteral("sslinfo chain=%1 site=%2")
                       .arg(aSslInfo->DERChain().size())
                       .arg(QString::fromLatin1(
                           QCryptographicHash::hash(aSslInfo->DERChain().first(), QCryptographicHash::Sha256)
                               .toHex())));
        aHandled = true;
        // Going on is decided after the event has returned, so the load is held until then. The
        // page's text further down shows that it did go on.
        QTimer::singleShot(0, [aCallback] { aCallback->Cont(true); });
    };
    // Built by hand because Http uses the plain scheme and the other port.
    const QString address = QStringLiteral("https://127.0.0.1:%1/html?b=secured").arg(HttpsPort);
    if (!probe.Create(address) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("text ") + probe.Text());
    // The accepted errors stay with the connection's status.
    const ICefNavigationEntry entry = probe.FCore.VisibleNavigationEntry();
    // Either step may give null, and the line is then left out. A missing "sslstatus" line thus
    // means that there was nothing to describe.
    const ICefSSLStatus status = entry != nullptr ? entry->GetSSLStatus() : nullptr;
    if (status != nullptr)
        Say(s, QStringLiteral("sslstatus secure=%1 error=%2 authority=%3 cert=%4")
                   .arg(status->IsSecureConnection() ? 1 : 0)
                   .arg(IsCertStatusError(status->GetCertStatus()) ? 1 : 0)
                   .arg((status->GetCertStatus() & CERT_STATUS_AUTHORITY_INVALID) != 0 ? 1 : 0)
                   .arg(status->GetX509Certificate().isNull() ? 0 : 1));
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// One download from its offer to its end. The page stays at about:blank; StartDownload asks for
// the file without navigating.
void Download() {
    const QString s = QStringLiteral("download");
    TProbeBrowser probe(s);
    const QString target = Folder + QStringLiteral("/downloads/saved.bin");
    bool complete = false;
    probe.FCore.OnBeforeDownload = [&](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem& aItem,
                                       const QString& aSuggested,
                                       const ICefBeforeDownloadCallback& aCallback) {
        Say(s, QStringLiteral("beforedownload %1 total=%2").arg(aSuggested).arg(aItem->GetTotalBytes()));
        // The path comes from the owner and false turns off the question to the user, so the
        // download can run unattended.
        aCallback->Cont(target, false);
    };
    probe.FCore.OnDownloadUpdated = [&](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem& aItem,
                                        const ICefDownloadItemCallback&) {
        Say(s, QStringLiteral("updated %1 received=%2 complete=%3")
                   .arg(aItem->GetPercentComplete())
                   .arg(aItem->GetReceivedBytes())
                   .arg(aItem->IsComplete() ? 1 : 0));
        // Updates come repeatedly, and the one that reports completion ends the wait. The path is
        // printed from the download item itself, so it can be compared with the target given
        // above.
        if (aItem->IsComplete()) {
            complete = true;
            Say(s, QStringLiteral("path ") + aItem->GetFullPath());
        }
    };
    if (!probe.Create(QStringLiteral("about:blank")) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    probe.FCore.StartDownload(Http(QStringLiteral("/big?n=300000")));
    if (!WaitUntil([&] { return complete; }))
        return Say(s, QStringLiteral("timeout"));
    // The size is read from the disk and not from the events, so it shows what was really written
    // under the chosen name.
    Say(s, QStringLiteral("file size=%1").arg(QFileInfo(target).size()));
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// A download paused and resumed from a thread of the owner's: the calls are carried to the
// download's own thread, and each is told done there only once the engine has done it.
void PauseFromAWorker() {
    const QString s = QStringLiteral("pausefromworker");
    TProbeBrowser probe(s);
    QPointer<QWebEngineDownloadRequest> request;
    QObject::connect(GlobalCEFApp()->Profile(), &QWebEngineProfile::downloadRequested,
                     [&](QWebEngineDownloadRequest* aDownload) { request = aDownload; });
    probe.FCore.OnBeforeDownload = [&](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem&,
                                       const QString&, const ICefBeforeDownloadCallback& aCallback) {
        aCallback->Cont(Folder + QStringLiteral("/downloads/stalled.bin"), false);
    };
    ICefDownloadItemCallback callback;
    probe.FCore.OnDownloadUpdated = [&](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem& aItem,
                                        const ICefDownloadItemCallback& aCallback) {
        // Kept just from an update in progress, because pausing needs a download that is still
        // running.
        if (aItem->IsInProgress())
            callback = aCallback;
    };
    if (!probe.Create(QStringLiteral("about:blank")) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    // The peer sends the first bytes, enough to know what they are, and then nothing: the download
    // stays in progress.
    probe.FCore.StartDownload(Http(QStringLiteral("/stall?first=4096&n=1000000")));
    if (!WaitUntil([&] { return callback != nullptr && request != nullptr; }))
        return Say(s, QStringLiteral("timeout"));
    // Remembered so that the completion functions can tell whether they run on the thread that
    // owns the download.
    QThread* gui = QThread::currentThread();
    QStringList told;
    // Builds the function that is called when a request is done. It notes its name, whether it
    // runs on the main thread, and whether the engine has the download paused at that moment:
    // "pause gui=1 paused=1" means that the engine had acted before the caller was told.
    const auto done = [&](const char* aName) {
        return [&, aName] {
            told.append(QStringLiteral("%1 gui=%2 paused=%3")
                            .arg(QLatin1String(aName))
                            .arg(QThread::currentThread() == gui ? 1 : 0)
                            .arg(request != nullptr && request->isPaused() ? 1 : 0));
        };
    };
    // The thread is joined at once, and this thread runs no events while it waits. The call can
    // therefore do no more than leave its work queued, and the next line has to print told=0.
    std::thread([&] { callback->Pause(done("pause")); }).join();
    // Nothing is done before the download's thread has run the call.
    Say(s, QStringLiteral("asked told=%1").arg(told.size()));
    // This wait runs the queued call. Resume is sent after pause has been reported, so the two
    // cannot overlap and the second entry in the list is the resumption.
    if (!WaitUntil([&] { return told.size() == 1; }))
        return Say(s, QStringLiteral("timeout"));
    std::thread([&] { callback->Resume(done("resume")); }).join();
    if (!WaitUntil([&] { return told.size() == 2; }))
        return Say(s, QStringLiteral("timeout"));
    for (const QString& line : told)
        Say(s, line);
    // The peer sends nothing more, so this download would not end by itself. It is cancelled
    // before the browser is closed.
    callback->Cancel();
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// How a browser asks the engine for a download: at its address, or at one that redirects to it.
enum class TDownloadStart { Asked, Redirected };

// A page whose link downloads aPath as soon as it loads.
QString DownloadLinkPage(const QString& aPath) {
    // The script clicks the link itself, so the download is started by the page's content and not
    // by StartDownload. The path stands in single quotes in the markup and must not contain one.
    return Page(
        QStringLiteral(
            "<a id=a download href='%1'>file</a><script>document.getElementById('a').click()</script>")
            .arg(aPath));
}

// Counts the downloads offered to a browser.
void CountOffers(TProbeBrowser& aBrowser, int& aOffers) {
    // The offer is counted and its callback is left unanswered, so no target is chosen for these
    // downloads. The counter is held by reference and has to outlive the browser's use of this
    // handler.
    aBrowser.FCore.OnBeforeDownload = [&aOffers](TChromiumCore*, const ICefBrowser&, const ICefDownloadItem&,
                                                 const QString&,
                                                 const ICefBeforeDownloadCallback&) { ++aOffers; };
}

// Hears each download of aProfile after the handlers connected before it.
class TDownloadsHeard {
public:
    // Qt calls handlers in the order in which they were connected. Made after the browsers, this
    // object counts a download once they have had their turn, so the offer counters already
    // include it when WaitFor returns.
    explicit TDownloadsHeard(QWebEngineProfile* aProfile)
        : FConnection(QObject::connect(aProfile, &QWebEngineProfile::downloadRequested,
                                       [this](QWebEngineDownloadRequest*) { ++FCount; })) {}
    // The connected function refers to this object, while the profile lives on after the scenario.
    // Without the disconnect a later download would call into an object that is gone.
    ~TDownloadsHeard() { QObject::disconnect(FConnection); }
    // The count runs from the object's creation, so the second download of a scenario is waited
    // for with 2. A false answer means that the limit passed first.
    [[nodiscard]] bool WaitFor(int aCount) {
        return WaitUntil([this, aCount] { return FCount >= aCount; });
    }

private:
    QMetaObject::Connection FConnection;
    int FCount {0};
};

// A page's own downloads, a redirected one it asks for, one its content starts through a redirect
// and one of a blob its script made, are offered to its browser and to no other browser of the
// profile.
void OwnDownloads() {
    const QString s = QStringLiteral("owndownloads");
    TProbeBrowser other(s);
    TProbeBrowser owner(s);
    int otherOffers = 0;
    int ownerOffers = 0;
    CountOffers(other, otherOffers);
    CountOffers(owner, ownerOffers);
    // Both browsers are ready before anything is downloaded, so each of them could wrongly take
    // what belongs to the other.
    if (!other.Create(QStringLiteral("about:blank")) || !other.WaitForLoads(1) ||
        !owner.Create(QStringLiteral("about:blank")) || !owner.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    TDownloadsHeard heard(owner.FCore.Browser()->Page()->profile());
    // The target's own question mark and equals sign are written as %3F and %3D, so that k=asked
    // stays part of the redirect's target and is not read as a second parameter of the redirect.
    owner.FCore.StartDownload(Http(QStringLiteral("/redirect?to=/archive%3Fk%3Dasked")));
    const bool asked = heard.WaitFor(1);
    // The counters are not reset between the three parts. If all goes to the owner, they read 1, 2
    // and 3 for it and stay at 0 for the other browser.
    Say(s, QStringLiteral("redirected heard %1 owner %2 other %3")
               .arg(int(asked))
               .arg(ownerOffers)
               .arg(otherOffers));
    owner.FCore.LoadURL(DownloadLinkPage(QStringLiteral("/redirect?to=/archive%3Fk%3Dlink")));
    const bool linked = heard.WaitFor(2);
    Say(s,
        QStringLiteral("link heard %1 owner %2 other %3").arg(int(linked)).arg(ownerOffers).arg(otherOffers));
    // A blob has no address on the peer, so its download cannot be matched by a request the
    // browser made; it has to be known by the page it comes from.
    owner.FCore.LoadURL(Page(QStringLiteral("<a id=a download=made.txt>file</a><script>var a = "
                                            "document.getElementById('a'); a.href = URL.createObjectURL(new "
                                            "Blob(['made'])); a.click()</script>")));
    const bool made = heard.WaitFor(3);
    Say(s,
        QStringLiteral("blob heard %1 owner %2 other %3").arg(int(made)).arg(ownerOffers).arg(otherOffers));
    if (other.Close() && owner.Close())
        Say(s, QStringLiteral("done"));
}

// A browser whose download is on its way goes before the peer answers; the profile's other browser
// neither takes the download nor fails on it. The answer is held back, so the page is surely gone.
// (A download the page's content starts goes with the page: the engine never tells of it.)
void DownloadOfAGoneBrowser(const QString& aScenario, TDownloadStart aStart) {
    // This browser is the witness: it is never asked to download, so an offer counted here is one
    // that belonged to the browser that went.
    TProbeBrowser stays(aScenario);
    int offers = 0;
    CountOffers(stays, offers);
    auto goes = std::make_unique<TProbeBrowser>(aScenario);
    if (!stays.Create(QStringLiteral("about:blank")) || !stays.WaitForLoads(1) ||
        !goes->Create(QStringLiteral("about:blank")) || !goes->WaitForLoads(1))
        return Say(aScenario, QStringLiteral("timeout"));
    TDownloadsHeard heard(stays.FCore.Browser()->Page()->profile());
    const QString held = QStringLiteral("/box.png?d=1500");
    // In the redirected case the address asked for differs from the one the download finally
    // arrives with. The held address is encoded whole, since its own question mark would otherwise
    // be read as part of the redirect's address.
    goes->FCore.StartDownload(
        aStart == TDownloadStart::Asked
            ? Http(held)
            : Http(QStringLiteral("/redirect?to=") + QString::fromLatin1(QUrl::toPercentEncoding(held))));
    // The component is destroyed without a close before it. The handlers of the browser that stays
    // are then the only ones a wrongly assigned download could reach.
    goes.reset();
    // The page goes as it would from the program's own event loop, before the peer answers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The download is expected to be announced by the profile even though its browser has gone;
    // "requested 1 offered 0" tells that it arrived and was offered to nobody.
    const bool arrived = heard.WaitFor(1);
    Say(aScenario, QStringLiteral("requested %1 offered %2").arg(int(arrived)).arg(offers));
    if (stays.Close())
        Say(aScenario, QStringLiteral("done"));
}

// A browser asks for a download that the peer holds back, its page's content starts another that
// comes first, and the browser goes: its own download still arrives, and the profile's other
// browser neither takes it nor fails on it.
void OwnDownloadAfterAContentOne() {
    const QString s = QStringLiteral("afteracontentone");
    TProbeBrowser stays(s);
    int offers = 0;
    CountOffers(stays, offers);
    auto goes = std::make_unique<TProbeBrowser>(s);
    if (!stays.Create(QStringLiteral("about:blank")) || !stays.WaitForLoads(1) ||
        !goes->Create(QStringLiteral("about:blank")) || !goes->WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    TDownloadsHeard heard(stays.FCore.Browser()->Page()->profile());
    // The order of the next two calls is the point. The download asked for first arrives last, so
    // a scheme that matched arrivals to requests by their order would take the content's download
    // for the asked one.
    goes->FCore.StartDownload(Http(QStringLiteral("/box.png?d=3000")));
    goes->FCore.LoadURL(DownloadLinkPage(QStringLiteral("/archive?k=content")));
    // The first arrival is the content's, because the peer holds the other one back. The browser
    // has to live until then: a download its content starts would go with the page.
    const bool content = heard.WaitFor(1);
    goes.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The second arrival comes after the browser's end. The offers are printed after both, so a
    // single number shows whether the staying browser was given either of them.
    const bool asked = heard.WaitFor(2);
    Say(s, QStringLiteral("content %1 asked %2 offered %3").arg(int(content)).arg(int(asked)).arg(offers));
    if (stays.Close())
        Say(s, QStringLiteral("done"));
}

// Two browsers ask for a redirected download at once; the one whose answer comes later goes at
// once. The download that comes first is the other browser's own, and the late one is nobody's.
void TwoRedirectedDownloads() {
    const QString s = QStringLiteral("tworedirected");
    TProbeBrowser stays(s);
    int offers = 0;
    CountOffers(stays, offers);
    auto goes = std::make_unique<TProbeBrowser>(s);
    if (!stays.Create(QStringLiteral("about:blank")) || !stays.WaitForLoads(1) ||
        !goes->Create(QStringLiteral("about:blank")) || !goes->WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    TDownloadsHeard heard(stays.FCore.Browser()->Page()->profile());
    // The download that is asked for first is held back longer, so the arrivals come in the
    // opposite order of the requests. Matching by order alone would give the first arrival to the
    // browser that has gone.
    goes->FCore.StartDownload(Http(QStringLiteral("/redirect?to=/box.png%3Fd%3D2500%26w%3D2")));
    stays.FCore.StartDownload(Http(QStringLiteral("/redirect?to=/box.png%3Fd%3D500%26w%3D1")));
    goes.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The offers are printed after each arrival: one after the first, which belongs to the staying
    // browser, and still one after the second.
    const bool first = heard.WaitFor(1);
    Say(s, QStringLiteral("first %1 offered %2").arg(int(first)).arg(offers));
    const bool second = heard.WaitFor(2);
    Say(s, QStringLiteral("second %1 offered %2").arg(int(second)).arg(offers));
    if (stays.Close())
        Say(s, QStringLiteral("done"));
}

// One navigation is refused and another allowed, and the peer's /seen page is read at the end. The
// event is printed for the refused navigation too, so the output shows the decision beside the
// address.
void Cancelled() {
    const QString s = QStringLiteral("cancelled");
    TProbeBrowser probe(s);
    bool refused = false;
    probe.FCore.OnBeforeBrowse = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                     const ICefRequest& aRequest, bool, bool, bool& aCancel) {
        aCancel = aRequest->GetUrl().contains(QLatin1String("forbidden"));
        // Once set, the mark stays set. A later navigation that is allowed must not take it back
        // before the wait has seen it.
        refused = refused || aCancel;
        Say(s, QStringLiteral("beforebrowse %1 cancel=%2 main=%3")
                   .arg(aRequest->GetUrl())
                   .arg(aCancel ? 1 : 0)
                   .arg(aRequest->GetResourceType() == TCefResourceType::RT_MAIN_FRAME ? 1 : 0));
    };
    if (!probe.Create(QStringLiteral("about:blank")) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    probe.FCore.LoadURL(Http(QStringLiteral("/html?b=forbidden")));
    if (!WaitUntil([&] { return refused; }))
        return Say(s, QStringLiteral("timeout"));
    probe.FCore.LoadURL(Http(QStringLiteral("/html?b=allowed")));
    // The refused page does not count as a load: the blank page is 1, the allowed one 2 and /seen
    // 3. A refusal that still ended in a load would shift these numbers.
    if (!probe.WaitForLoads(2))
        return Say(s, QStringLiteral("timeout"));
    probe.FCore.LoadURL(Http(QStringLiteral("/seen")));
    if (!probe.WaitForLoads(3))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("seen ") + probe.Text());
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

void Header() {
    const QString s = QStringLiteral("header");
    // No resource event assigned: the header and the referrer rule hold all the same. A page that
    // goes on to the echo would be named there as referrer.
    for (const bool referrer : {true, false}) {
        TProbeBrowser probe(s);
        probe.FCore.SetCustomHeaderName(QStringLiteral("X-Corvalune-Probe"));
        probe.FCore.SetCustomHeaderValue(QStringLiteral("yes"));
        probe.FCore.SetSendReferrer(referrer);
        // The first page moves on to the echo by script, because an address loaded by the program
        // has no page to name as its referrer. With the referrer allowed the echo can show one,
        // and without it there must be none.
        if (!probe.Create(Page(QStringLiteral("<script>location.href = '/echo';</script>"))) ||
            !WaitUntil([&] {
                // The load count alone would not do here: the first page may or may not finish
                // before its script leads away. The address tells that the echo is reached, and
                // the loading state that it has arrived completely.
                return probe.FCore.DocumentURL().endsWith(QLatin1String("/echo")) && probe.FLoads > 0 &&
                       !probe.FCore.IsLoading();
            }))
            return Say(s, QStringLiteral("timeout"));
        Say(s, QStringLiteral("echo referrer=%1 ").arg(referrer ? 1 : 0) + probe.Text());
        // Each round ends with its own browser closed, so the second starts with fresh settings.
        if (!probe.Close())
            return Say(s, QStringLiteral("timeout"));
    }
    Say(s, QStringLiteral("done"));
}

// A request the component moves elsewhere goes there (as safe search moves a search), and with
// printing off the page prints neither on paper nor to PDF, until printing is on again.
void RequestMovesAndPrinting() {
    const QString s = QStringLiteral("moveandprint");
    // The runtime's background, as the program's start-up sets it, is read as each browser is made.
    GlobalCEFApp()->Settings().BackgroundColor = 0xFF102030;
    TProbeBrowser probe(s);
    probe.FCore.OnBeforeResourceLoad = [](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                          const ICefRequest& aRequest, const ICefRequestCallback&,
                                          TCefReturnValue&) {
        // The address is exchanged before the request leaves. The result is not written, so it
        // keeps its starting value and the request goes on to the new address.
        if (aRequest->GetUrl().endsWith(QLatin1String("/html?b=moved")))
            aRequest->SetUrl(Http(QStringLiteral("/echo?moved")));
    };
    bool printed = false;
    bool printedOK = false;
    probe.FCore.OnPdfPrintFinished = [&](TChromiumCore*, bool aResultOK) {
        printed = true;
        printedOK = aResultOK;
    };
    if (!probe.Create(QStringLiteral("about:blank")) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    // The browser has no colour of its own, so the runtime's opaque one is expected, printed with
    // its opacity first as #ff102030.
    Say(s, QStringLiteral("background ") +
               probe.FCore.Browser()->Page()->backgroundColor().name(QColor::HexArgb));
    probe.FCore.LoadURL(Http(QStringLiteral("/html?b=moved")));
    // More than one load and nothing loading any more: the blank page is the first load, and the
    // moved request may pass through more than one on its way.
    if (!WaitUntil([&] { return probe.FLoads > 1 && !probe.FCore.IsLoading(); }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("moved %1 ").arg(probe.FCore.DocumentURL()) + probe.Text());
    // Off comes first and on second, so that the second round also shows that printing works again
    // once it has been refused.
    for (const bool enabled : {false, true}) {
        probe.FCore.SetPrintingEnabled(enabled);
        // Each round writes to a name of its own, so a file left by one round cannot stand in for
        // the other's result.
        const QString pdf = QDir(Folder).filePath(QStringLiteral("page%1.pdf").arg(enabled ? 1 : 0));
        // Reset for each round, or the first round's report would end the second wait. The
        // finished event is waited for in both rounds, so a refused print has to report itself as
        // well.
        printed = false;
        probe.FCore.PrintToPDF(pdf);
        if (!WaitUntil([&] { return printed; }))
            return Say(s, QStringLiteral("timeout"));
        Say(s, QStringLiteral("printing=%1 pdf ok=%2 file=%3")
                   .arg(enabled ? 1 : 0)
                   .arg(printedOK ? 1 : 0)
                   .arg(QFileInfo(pdf).size() > 0 ? 1 : 0));
        // With printing on the dialog would open: only the refusal is asked for.
        if (!enabled)
            Say(s, QStringLiteral("print dialog=%1")
                       .arg(TCefPagePrinter::Of(*probe.FCore.Browser()->Page()).Print() ? 1 : 0));
    }
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// The profile's own rule, as the program's: a header of its own on every request, so that Qt
// WebEngine counts each request as changed by the profile.
class TProfileHeaderRule final : public TCefRequestPolicy {
public:
    TAnswer RequestVerdict(const QUrl&, const QUrl&) override {
        TAnswer answer;
        answer.Headers.emplace_back(QByteArrayLiteral("X-Profile-Rule"), QByteArrayLiteral("on"));
        return answer;
    }
    // Cookies are let through unchanged, so that the header is the sole difference this policy
    // makes.
    bool AllowCookie(const QUrl&, const QUrl&, bool) override { return true; }
};

// What the peer's echo heard from aBrowser when it went there as aKind says, on one line. Each
// browser goes by addresses of its own (aName in the query): the requests name no page, only the
// address of their top-level document.
QString EchoBy(TProbeBrowser& aBrowser, const QString& aName, const QString& aKind) {
    // Taken before the new load. The navigations of one browser end at the same echo address more
    // than once, so the address alone could be the former page's.
    const int loads = aBrowser.FLoads;
    const QString echo = QStringLiteral("/echo?by=") + aName;
    // A fetch leaves the document where it is, so neither the address nor the load count tells
    // when the answer is there. The script writes the answer into the page with the word "fetched"
    // in front, and the text is asked for again and again until it begins with it.
    if (aKind == QLatin1String("fetched")) {
        aBrowser.FCore.LoadURL(Page(QStringLiteral("<script>fetch('%1').then(r => r.text()).then(t => "
                                                   "document.body.textContent = 'fetched ' + t)</script>")
                                        .arg(echo)));
        if (!WaitUntil([&] { return aBrowser.Text().startsWith(QLatin1String("fetched")); }))
            return QStringLiteral("timeout");
    } else {
        // Any kind other than "fetched" and "redirected" is taken as a page whose script moves on
        // to the echo. In the redirected case the echo's address is encoded, since it has a query
        // of its own.
        aBrowser.FCore.LoadURL(
            aKind == QLatin1String("redirected")
                ? Http(QStringLiteral("/redirect?to=") + QString::fromLatin1(QUrl::toPercentEncoding(echo)))
                : Page(QStringLiteral("<script>location.href = '%1';</script>").arg(echo)));
        if (!WaitUntil([&] {
                return aBrowser.FLoads > loads && aBrowser.FCore.DocumentURL().endsWith(echo) &&
                       !aBrowser.FCore.IsLoading();
            }))
            return QStringLiteral("timeout");
    }
    // The echo's lines are joined here with a bare stroke. Say would otherwise join them with
    // blanks around it, as it does in the other scenarios.
    return aBrowser.Text().replace(QLatin1Char('\n'), QLatin1Char('|'));
}

// Two browsers of one profile whose rule changes every request: each browser's header and
// referrer rule still hold for its own navigations and sub-resources, and for no other's.
void RulesBesideTheProfiles() {
    const QString s = QStringLiteral("besideprofile");
    // Both browsers send the same header name with different values, so a value that turns up in
    // the other's echo shows a request given to the wrong browser. One of them also withholds the
    // referrer, while the other keeps the default.
    TProbeBrowser withheld(s);
    TProbeBrowser sent(s);
    withheld.FCore.SetCustomHeaderName(QStringLiteral("X-Corvalune-Probe"));
    withheld.FCore.SetCustomHeaderValue(QStringLiteral("withheld"));
    withheld.FCore.SetSendReferrer(false);
    sent.FCore.SetCustomHeaderName(QStringLiteral("X-Corvalune-Probe"));
    sent.FCore.SetCustomHeaderValue(QStringLiteral("sent"));
    if (!withheld.Create(QStringLiteral("about:blank")) || !withheld.WaitForLoads(1) ||
        !sent.Create(QStringLiteral("about:blank")) || !sent.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    QWebEngineProfile& profile = *withheld.FCore.Browser()->Page()->profile();
    // The filter belongs to the profile, which both browsers share, and the policy is put on it
    // after the browsers have been made. Rules of the single browsers therefore have to work
    // beside a policy that arrives later.
    TCefRequestFilter::Install(profile).SetPolicy(std::make_shared<TProfileHeaderRule>());
    // Three ways for a request to come about, each of them leaving different traces of its origin:
    // a redirect, a navigation by script and a fetch inside a page.
    for (const QString& kind :
         {QStringLiteral("redirected"), QStringLiteral("scripted"), QStringLiteral("fetched")}) {
        Say(s, QStringLiteral("echo withheld %1 ").arg(kind) +
                   EchoBy(withheld, QStringLiteral("withheld"), kind));
        Say(s, QStringLiteral("echo sent %1 ").arg(kind) + EchoBy(sent, QStringLiteral("sent"), kind));
    }
    // The profile outlives this scenario, so its policy is taken away again; otherwise later
    // scenarios would send the additional header too.
    TCefRequestFilter::Install(profile).SetPolicy(nullptr);
    if (withheld.Close() && sent.Close())
        Say(s, QStringLiteral("done"));
}

// Closes a browser whose page never finishes loading, then asks the component about its state and
// for another browser.
void CloseMidLoad() {
    const QString s = QStringLiteral("closemid");
    TProbeBrowser probe(s);
    bool started = false;
    probe.FCore.OnLoadStart = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, uint32_t) {
        started = true;
    };
    probe.FCore.OnLoadError = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t aCode,
                                  const QString&,
                                  const QString&) { Say(s, QStringLiteral("loaderror %1").arg(aCode)); };
    if (!probe.Create(QStringLiteral("about:blank")) || !probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    probe.FCore.LoadURL(Http(QStringLiteral("/stall")));
    // The loading state is waited for, since LoadURL returns before the load has begun. Without
    // this the close could come before there was anything to interrupt.
    if (!WaitUntil([&] { return started && probe.FCore.IsLoading(); }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("loading %1").arg(probe.FCore.IsLoading() ? 1 : 0));
    // The close must end although the peer still owes its answer. A component that waited for the
    // load first would run into the limit here.
    if (!probe.Close())
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("initialized %1 hasbrowser %2")
               .arg(probe.FCore.Initialized() ? 1 : 0)
               .arg(probe.FCore.HasBrowser() ? 1 : 0));
    // The closed component is asked for a browser again, this time without a parent, and its
    // answer is printed whether it is yes or no.
    Say(s, QStringLiteral("recreate %1").arg(probe.FCore.CreateBrowser(TCefWindowInfo {}) ? 1 : 0));
    Say(s, QStringLiteral("done"));
}

// Mouse and key events as the user makes them, to the widget of the page inside the view.
void Click(QWidget* aTarget, const QPoint& aPoint, Qt::MouseButton aButton) {
    const QPointF local(aPoint);
    const QPointF global(aTarget->mapToGlobal(aPoint));
    // The pointer is moved to the place first, as a real one would be, so the page knows what is
    // under it before the button goes down.
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aTarget, &move);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, aButton, aButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aTarget, &press);
    // The list of held buttons is empty in a release, because it describes the state after the
    // event, while in the press it contains the button.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, aButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(aTarget, &release);
}

void Type(QWidget* aTarget, Qt::Key aKey, const QString& aText) {
    // The key and its text are both needed: the key event handlers look at the key code, and an
    // input field takes the text.
    QKeyEvent press(QEvent::KeyPress, aKey, Qt::NoModifier, aText);
    QCoreApplication::sendEvent(aTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, aKey, Qt::NoModifier, aText);
    QCoreApplication::sendEvent(aTarget, &release);
}

// Focus, keys, the context menu, a file chooser, zoom, history entries, host resolution, the
// developer tools and a close the owner delays until it destroys the browser's window.
void Handlers() {
    const QString s = QStringLiteral("handlers");
    TProbeBrowser probe(s);
    // Taken as TChromium and not as its base, because this scenario also uses the calls that need
    // a window.
    TChromium& core = probe.FCore;
    QString title;
    bool gotFocus = false;
    bool dismissed = false;
    bool contextReady = false;
    int renderViews = 0;
    QList<double> zooms;
    QTemporaryDir files;
    const QString chosen = files.filePath(QStringLiteral("chosen.txt"));
    QFile chosenFile(chosen);
    // The chooser is later answered with this path, so the file has to exist with some content
    // before the page opens it.
    if (!chosenFile.open(QIODevice::WriteOnly) || chosenFile.write("x") != 1)
        return Say(s, QStringLiteral("no file"));
    chosenFile.close();
    core.OnTitleChange = [&](TChromiumCore*, const ICefBrowser&, const QString& aTitle) { title = aTitle; };
    core.OnRenderViewReady = [&](TChromiumCore*, const ICefBrowser&) { ++renderViews; };
    core.OnRequestContextInitialized = [&](TChromiumCore*, const ICefRequestContext& aContext) {
        contextReady = true;
        Say(s, QStringLiteral("contextready global=%1")
                   .arg(aContext != nullptr && aContext->IsGlobal() ? 1 : 0));
    };
    core.OnGotFocus = [&](TChromiumCore*, const ICefBrowser&) { gotFocus = true; };
    core.OnPreKeyEvent = [&](TChromiumCore*, const ICefBrowser&, const TCefKeyEvent* aEvent, QKeyEvent*,
                             bool&, bool& aHandled) {
        // The owner keeps A from the page.
        aHandled = aEvent->windows_key_code == 0x41;
        if (aEvent->kind == TCefKeyEventType::KEYEVENT_RAWKEYDOWN)
            Say(s, QStringLiteral("prekey %1 kept=%2").arg(aEvent->windows_key_code).arg(aHandled ? 1 : 0));
    };
    core.OnBeforeContextMenu = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                   const ICefContextMenuParams& aParams, const ICefMenuModel& aModel) {
        Say(s, QStringLiteral("beforecontextmenu link=%1 flags=%2 reload=%3")
                   .arg(aParams->GetLinkUrl())
                   .arg(aParams->GetTypeFlags())
                   .arg(aModel->GetIndexOf(MENU_ID_RELOAD) >= 0 ? 1 : 0));
        // The owner's entry is added to the model the event receives. OnRunContextMenu looks for
        // it in its own model and so shows that the change was carried over.
        aModel->AddItem(MENU_ID_USER_FIRST, QStringLiteral("Own"));
    };
    core.OnRunContextMenu = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                const ICefContextMenuParams&, const ICefMenuModel& aModel,
                                const ICefRunContextMenuCallback& aCallback, bool& aHandled) {
        Say(s,
            QStringLiteral("runcontextmenu own=%1").arg(aModel->GetIndexOf(MENU_ID_USER_FIRST) >= 0 ? 1 : 0));
        aHandled = true;
        // The user's choice is made here by the callback. The command it names then comes back
        // through OnContextMenuCommand, and the end of the menu through OnContextMenuDismissed.
        QTimer::singleShot(0, [aCallback] { aCallback->Cont(MENU_ID_USER_FIRST, EVENTFLAG_NONE); });
    };
    core.OnContextMenuCommand = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                                    const ICefContextMenuParams&, int32_t aCommandId, uint32_t,
                                    bool& aHandled) {
        Say(s, QStringLiteral("contextmenucommand %1").arg(aCommandId));
        aHandled = true;
    };
    core.OnContextMenuDismissed = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&) {
        dismissed = true;
        Say(s, QStringLiteral("contextmenudismissed"));
    };
    core.OnFileDialog = [&](TChromiumCore*, const ICefBrowser&, uint32_t aMode, const QString&,
                            const QString&, const QStringList& aFilters, int32_t,
                            const ICefFileDialogCallback& aCallback, bool& aHandled) {
        Say(s,
            QStringLiteral("filedialog mode=%1 filters=%2").arg(aMode).arg(aFilters.join(QLatin1Char(','))));
        aHandled = true;
        // The chosen path is captured by value along with the callback, since the answer is given
        // after the event has returned.
        QTimer::singleShot(0, [aCallback, chosen] { aCallback->Cont(0, {chosen}); });
    };
    // Rounded because the percentage is worked out with floating-point numbers and may come out
    // slightly beside a whole one.
    core.OnZoomPctAvailable = [&](TChromiumCore*, double aPct) { zooms.append(std::round(aPct)); };
    core.OnNavigationVisitorResultAvailable = [&](TChromiumCore*, const ICefNavigationEntry& aEntry,
                                                  bool aCurrent, int32_t aIndex, int32_t aTotal,
                                                  bool& aGoOn) {
        Say(s, QStringLiteral("entry %1/%2 current=%3 title=%4")
                   .arg(aIndex)
                   .arg(aTotal)
                   .arg(aCurrent ? 1 : 0)
                   .arg(aEntry->GetTitle()));
        // Asks for the next entry. Left at false, the walk would stop after this one.
        aGoOn = true;
    };
    bool resolved = false;
    core.OnResolvedHostAvailable = [&](TChromiumCore*, int32_t aResult, const QStringList& aAddresses) {
        resolved = true;
        Say(s, QStringLiteral("resolved %1 loopback=%2")
                   .arg(aResult)
                   .arg(aAddresses.contains(QStringLiteral("127.0.0.1")) ? 1 : 0));
    };

    int renderProcesses = 0;
    // This event belongs to the application object and not to the browser, so it would also count
    // the processes of other browsers. It is taken off again below once the number is printed, as
    // it refers to a local.
    GlobalCEFApp()->OnRenderProcessThreadCreated = [&](const ICefListValue&) { ++renderProcesses; };

    QWidget window;
    window.resize(640, 480);
    // Made with new and given to the window as its child, because the end of the scenario deletes
    // it by hand while the window stays.
    auto* parent = new TCEFLinkedWindowParent(&window);
    parent->setGeometry(window.rect());
    parent->SetChromium(&core);
    window.show();
    // The clicks further down depend on this layout. Without a margin the link covers the height
    // from 0 to 100 and the file input from 100 to 200, so a click at (20, 20) meets the link and
    // one at (20, 150) the file input.
    const QString first = Page(QStringLiteral(
        "<title>first</title><body style='margin:0'>"
        "<a href='/html?b=linked' style='display:block;height:100px'>link</a>"
        "<input id=f type=file accept='text/plain' style='display:block;width:600px;height:100px' "
        "onchange=\"document.title='chosen '+this.files[0].name\">"
        "<input id=t oninput=\"document.title='typed '+this.value\" "
        "style='display:block;width:600px;height:40px'></body>"));
    if (!probe.Create(first, parent) || !probe.WaitForLoads(1) || !WaitUntil([&] { return contextReady; }))
        return Say(s, QStringLiteral("timeout"));
    Say(s,
        QStringLiteral("renderviewready %1 processes=%2").arg(renderViews > 0 ? 1 : 0).arg(renderProcesses));
    GlobalCEFApp()->OnRenderProcessThreadCreated = nullptr;
    auto* view = qobject_cast<QWebEngineView*>(core.CefClient()->View());
    // The view gets the widget that takes its input some time after it is made. Events sent to the
    // view itself would not reach the page, so the proxy is waited for and used as the target.
    if (view == nullptr || !WaitUntil([&] { return view->focusProxy() != nullptr; }))
        return Say(s, QStringLiteral("no view"));
    QWidget* input = view->focusProxy();
    // Widgets of a window that is not active get no focus.
    window.activateWindow();
    if (!WaitUntil([&] { return window.isActiveWindow(); }))
        return Say(s, QStringLiteral("inactive"));

    core.SetFocus(true);
    if (!WaitUntil([&] { return gotFocus; }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("gotfocus"));

    // The title is changed in the same script that moves the focus. Once the new title is
    // reported, the text field has the focus and the keys can be sent.
    core.ExecuteJavaScript(
        QStringLiteral("document.getElementById('t').focus(); document.title = 'focused';"));
    if (!WaitUntil([&] { return title == QLatin1String("focused"); }))
        return Say(s, QStringLiteral("timeout"));
    Type(input, Qt::Key_A, QStringLiteral("a"));
    Type(input, Qt::Key_B, QStringLiteral("b"));
    // The page handles the keys in order: once B is in, A was kept or typed before it.
    if (!WaitUntil(
            [&] { return title.startsWith(QLatin1String("typed")) && title.contains(QLatin1Char('b')); }))
        return Say(s, QStringLiteral("timeout"));
    // With A kept from the page the title has to read "typed b". Had the key slipped through, it
    // would read "typed ab".
    Say(s, QStringLiteral("title ") + title);

    Click(input, QPoint(20, 20), Qt::RightButton);
    // The menu runs through four events, and its dismissal is the last of them. Waiting for it
    // keeps the next click from falling into an open menu.
    if (!WaitUntil([&] { return dismissed; }))
        return Say(s, QStringLiteral("timeout"));

    Click(input, QPoint(20, 150), Qt::LeftButton);
    // The title is set by the input's own change handler, so it proves that the file reached the
    // page and not just that the owner was asked.
    if (!WaitUntil([&] { return title.startsWith(QLatin1String("chosen")); }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("title ") + title);

    // Three changes in a row, each of which may report a percentage. The list is printed in the
    // order of the reports together with the step that is left at the end.
    core.SetZoomPct(80);
    core.IncZoomStep();
    core.ResetZoomPct();
    Say(s, QStringLiteral("zoom %1 step=%2")
               .arg(std::accumulate(zooms.cbegin(), zooms.cend(), QString(),
                                    [](const QString& aText, double aPct) {
                                        return aText + QString::number(aPct) + QLatin1Char(' ');
                                    })
                        .trimmed())
               .arg(core.ZoomStep()));

    core.LoadURL(Page(QStringLiteral("<title>second</title>")));
    if (!probe.WaitForLoads(2))
        return Say(s, QStringLiteral("timeout"));
    const ICefNavigationEntry visible = core.VisibleNavigationEntry();
    // The entry may be null, and the line is then left out. The page came over plain HTTP, so the
    // security part of it is read behind a null test of its own.
    if (visible != nullptr)
        Say(s, QStringLiteral("visible title=%1 status=%2 secure=%3")
                   .arg(visible->GetTitle())
                   .arg(visible->GetHttpStatusCode())
                   .arg(visible->GetSSLStatus() != nullptr && visible->GetSSLStatus()->IsSecureConnection()
                            ? 1
                            : 0));
    if (!core.GetNavigationEntries(false))
        Say(s, QStringLiteral("no entries"));

    core.ResolveHost(QStringLiteral("http://localhost:%1/").arg(HttpPort));
    if (!WaitUntil([&] { return resolved; }))
        return Say(s, QStringLiteral("timeout"));

    QWidget tools;
    tools.resize(640, 480);
    tools.show();
    // The window name matters: further down the tools' view is looked for among the children of
    // this widget under the object name "tools".
    const TCefWindowInfo toolsInfo {
        .Parent = &tools, .Bounds = tools.rect(), .WindowName = QStringLiteral("tools")};
    core.ShowDevTools(QPoint(), &toolsInfo);
    QWebEnginePage* toolsPage = core.Browser()->Page()->devToolsPage();
    // The page for the tools may exist before it shows anything. Its address changes to the
    // devtools scheme when the tools are loaded, and that is what is waited for.
    if (toolsPage == nullptr ||
        !WaitUntil([&] { return toolsPage->url().scheme() == QLatin1String("devtools"); }))
        return Say(s, QStringLiteral("no tools"));
    Say(s, QStringLiteral("devtools open=%1 child=%2")
               .arg(core.HasDevTools() ? 1 : 0)
               .arg(tools.findChild<QWebEngineView*>(QStringLiteral("tools")) != nullptr ? 1 : 0));
    core.CloseDevTools();
    Say(s, QStringLiteral("devtools closed=%1").arg(core.HasDevTools() ? 0 : 1));

    // Preferences reach the browser's profile and are saved as text.
    bool prefsSaved = false;
    core.OnPrefsAvailable = [&](TChromiumCore*, bool aSaved) {
        prefsSaved = true;
        Say(s, QStringLiteral("prefsavailable %1").arg(aSaved ? 1 : 0));
    };
    core.SetHyperlinkAuditing(true);
    core.SetAcceptLanguageList(QStringLiteral("de,en;q=0.5"));
    // The two writes above only mark the preferences as changed; this call applies them to the
    // profile. Saving comes after it, so the file is written from the applied state.
    core.UpdatePreferences();
    const QString prefsFile = files.filePath(QStringLiteral("prefs.txt"));
    core.SavePreferences(prefsFile);
    if (!WaitUntil([&] { return prefsSaved; }))
        return Say(s, QStringLiteral("timeout"));
    QFile prefs(prefsFile);
    if (prefs.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : prefs.readAll().split('\n')) {
            // The file may hold many more preferences that depend on the runtime, so just the
            // lines for the two settings changed above are printed.
            if (line.startsWith("enable_a_ping") || line.startsWith("intl."))
                Say(s, QStringLiteral("pref ") + QString::fromUtf8(line));
        }
    }

    // A file dialog the program opens over the page: the user takes the file offered.
    bool picked = false;
    // The opposite direction of OnFileDialog: here the program asks for the dialog. It returns at
    // once, and the function passed as the last argument gets the result.
    core.Browser()->GetHost()->RunFileDialog(FILE_DIALOG_OPEN, QStringLiteral("Pick"), chosen,
                                             {QStringLiteral(".txt")}, 0,
                                             [&](int32_t aFilter, const QStringList& aFiles) {
                                                 picked = true;
                                                 Say(s, QStringLiteral("rundialog filter=%1 files=%2")
                                                            .arg(aFilter)
                                                            .arg(QFileInfo(aFiles.value(0)).fileName()));
                                             });
    QFileDialog* dialog = nullptr;
    if (!WaitUntil([&] {
            // The dialog is looked for anew in each turn, since it is made after the call has
            // returned. It has to be visible as well, or accepting it could come too early.
            dialog = view->findChild<QFileDialog*>();
            return dialog != nullptr && dialog->isVisible();
        }))
        return Say(s, QStringLiteral("no dialog"));
    // As the dialog's own button does.
    static_cast<QDialog*>(dialog)->accept();
    if (!WaitUntil([&] { return picked; }))
        return Say(s, QStringLiteral("timeout"));

    // The owner delays the close: nothing ends until it destroys the browser's window.
    bool closeAsked = false;
    core.OnClose = [&](TChromiumCore*, const ICefBrowser&, TCefCloseBrowserAction& aAction) {
        // Delay leaves the browser alive and its window in place. From here on the owner has to
        // bring the close to its end.
        aAction = TCefCloseBrowserAction::cbaDelay;
        closeAsked = true;
    };
    core.CloseBrowser(true);
    if (!WaitUntil([&] { return closeAsked; }))
        return Say(s, QStringLiteral("timeout"));
    bool turned = false;
    // One full turn of the event loop. A close that went on in spite of the delay would have had
    // its chance by then and would show as closed=1 in the next line.
    QTimer::singleShot(0, [&] { turned = true; });
    WaitUntil([&] { return turned; });
    Say(s, QStringLiteral("delayed closed=%1").arg(probe.FClosed ? 1 : 0));
    // Destroys the widget the browser lives in, which is how an owner completes a delayed close.
    // The outer window is still there and no longer has this child, so it is not deleted twice.
    delete parent;
    if (!WaitUntil([&] { return probe.FClosed; }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("window gone closed=1 initialized=%1").arg(core.Initialized() ? 1 : 0));
    Say(s, QStringLiteral("done"));
}

// This process's descendants: the runtime's helpers, its zygote and the renderers forked from it.
int Descendants() {
    QMap<int, int> parents;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // A process can end between the listing and this line, and not all directories here are
        // processes. Both are passed over.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The command name stands in brackets in the second field and may contain blanks and
        // brackets itself. Splitting after the last bracket is what makes the positions reliable:
        // field 0 is then the state and field 1 the parent.
        const qsizetype close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        // A process in state Z has ended and waits to be collected by its parent. Counting it
        // would make a renderer seem alive after its page has gone.
        if (close > 0 && fields.size() > 1 && fields.at(0) != "Z")
            parents.insert(entry.toInt(), fields.at(1).toInt());
    }
    int count = 0;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        // Climbs from parent to parent. An unknown parent gives 0 and the walk ends there, as it
        // does at process 1, so a chain with a gap in it is not counted and cannot loop for good.
        for (int up = it.value(); up > 1; up = parents.value(up, 0)) {
            if (up == static_cast<int>(QCoreApplication::applicationPid())) {
                ++count;
                break;
            }
        }
    }
    return count;
}

// Opens and closes twenty browsers one after the other and compares the number of helper processes
// after the first with the number after the last. A renderer left behind by each round would add
// up to a clear difference.
void Loop() {
    const QString s = QStringLiteral("loop");
    constexpr int Rounds = 20;
    int first = 0;
    int open = 0;
    for (int round = 0; round < Rounds; ++round) {
        auto probe = std::make_unique<TProbeBrowser>(s);
        if (!probe->Create(Page(QStringLiteral("round %1").arg(round))) || !probe->WaitForLoads(1))
            return Say(s, QStringLiteral("timeout"));
        // The highest number seen with a page open. It is printed so that the two other numbers
        // can be read against a time when a renderer was surely running.
        open = std::max(open, Descendants());
        if (!probe->Close())
            return Say(s, QStringLiteral("timeout"));
        probe.reset();
        if (round == 0) {
            // The helpers that stay without pages (GPU, zygotes); the first renderer ends soon after its
            // page.
            const int withRenderer = Descendants();
            // Waits for the count to fall below what it was just after the close, since the
            // helpers that stay do not leave. Measured too early, the first renderer would raise
            // the baseline and hide one that stays later.
            WaitUntil([&] { return Descendants() < withRenderer; }, HelpersGoneLimitMs);
            first = Descendants();
        }
    }
    // Renderers of closed pages end a little after them.
    WaitUntil([&] { return Descendants() <= first; }, HelpersGoneLimitMs);
    Say(s, QStringLiteral("helpers first=%1 open=%2 last=%3").arg(first).arg(open).arg(Descendants()));
    Say(s, QStringLiteral("done"));
}

// How the browser of a tab finds its page: a page of its own, or the one made ahead of it, taken
// while it still loads about:blank or once it has shown it.
enum class TPageAhead { None, Loading, Loaded };

// A browser with a view whose first address is about:blank, as a tab's is: the events it reports
// until that load has ended, then a page, the history and a step back to the blank page.
void BlankStart(const QString& aScenario, TPageAhead aAhead) {
    const QString s = aScenario;
    TProbeBrowser probe(s);
    TChromium& core = probe.FCore;
    // Takes the place of the probe's own handler in order to print a line, so it has to set
    // FCreated itself for Create to return.
    core.OnAfterCreated = [&](TChromiumCore*, const ICefBrowser&) {
        probe.FCreated = true;
        Say(s, QStringLiteral("aftercreated"));
    };
    core.OnBeforeBrowse = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&,
                              const ICefRequest& aRequest, bool, bool,
                              bool&) { Say(s, QStringLiteral("beforebrowse ") + aRequest->GetUrl()); };
    core.OnLoadingStateChange = [&](TChromiumCore*, const ICefBrowser&, bool aLoading, bool aBack,
                                    bool aForward) {
        Say(s, QStringLiteral("loadingstate %1 back=%2 forward=%3")
                   .arg(aLoading ? 1 : 0)
                   .arg(aBack ? 1 : 0)
                   .arg(aForward ? 1 : 0));
    };
    core.OnLoadStart = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, uint32_t) {
        Say(s, QStringLiteral("loadstart"));
    };
    core.OnLoadError = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, int32_t aCode,
                           const QString&,
                           const QString&) { Say(s, QStringLiteral("loaderror %1").arg(aCode)); };
    core.OnAddressChange = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aUrl) {
        Say(s, QStringLiteral("address ") + aUrl);
    };
    core.OnTitleChange = [&](TChromiumCore*, const ICefBrowser&, const QString& aTitle) {
        Say(s, QStringLiteral("title ") + aTitle);
    };
    core.OnNavigationVisitorResultAvailable = [&](TChromiumCore*, const ICefNavigationEntry& aEntry,
                                                  bool aCurrent, int32_t aIndex, int32_t aTotal,
                                                  bool& aGoOn) {
        Say(s, QStringLiteral("entry %1/%2 current=%3 %4")
                   .arg(aIndex)
                   .arg(aTotal)
                   .arg(aCurrent ? 1 : 0)
                   .arg(aEntry->GetUrl()));
        aGoOn = true;
    };
    // A document that was made ahead carries this mark for as long as it is shown.
    const auto readMark = [&](TCefWebPage* aPage) {
        QString mark;
        bool read = false;
        aPage->runJavaScript(QStringLiteral("String(window.madeAhead)"), [&](const QVariant& aValue) {
            mark = aValue.toString();
            read = true;
        });
        return WaitUntil([&] { return read; }) ? mark : QStringLiteral("timeout");
    };

    // Stays null in the variant that makes no page ahead, and the comparison further down tests
    // for this first.
    QPointer<TCefWebPage> ahead;
    if (aAhead != TPageAhead::None) {
        ahead = TCustomClientHandler::PrepareSparePage(GlobalCEFApp()->Profile());
        if (ahead == nullptr)
            return Say(s, QStringLiteral("no page made ahead"));
        // The page's own loads, as Qt reports them: one must end before the next starts. Whether
        // the page has its view yet is told at each.
        QObject::connect(ahead, &QWebEnginePage::loadingChanged, ahead,
                         [s, page = ahead.data()](const QWebEngineLoadingInfo& aInfo) {
                             Say(s, QStringLiteral("page %1 %2 view=%3")
                                        .arg(aInfo.status() == QWebEngineLoadingInfo::LoadStartedStatus
                                                 ? QLatin1String("started")
                                                 : QLatin1String("ended"))
                                        .arg(aInfo.url().toString())
                                        .arg(QWebEngineView::forPage(page) != nullptr ? 1 : 0));
                         });
    }
    if (aAhead == TPageAhead::Loaded) {
        bool loaded = false;
        QObject::connect(ahead, &QWebEnginePage::loadFinished, ahead, [&](bool) { loaded = true; });
        // The document must have no mark before one is set, or finding it later would prove
        // nothing.
        if (!WaitUntil([&] { return loaded; }) || readMark(ahead) != QStringLiteral("undefined"))
            return Say(s, QStringLiteral("timeout"));
        bool marked = false;
        // The mark is a variable of this very document. A reload or another document would lose
        // it, so "kept" after the browser has been created means that the document made ahead is
        // the one being shown.
        ahead->runJavaScript(QStringLiteral("window.madeAhead = 'kept'"),
                             [&](const QVariant&) { marked = true; });
        if (!WaitUntil([&] { return marked; }))
            return Say(s, QStringLiteral("timeout"));
    }

    QWidget window;
    window.resize(640, 480);
    auto* parent = new TCEFLinkedWindowParent(&window);
    parent->setGeometry(window.rect());
    parent->SetChromium(&core);
    window.show();
    // Printed to separate the lines of the page made ahead from the events that belong to the
    // creation of the browser.
    Say(s, QStringLiteral("create"));
    if (!probe.Create(QStringLiteral("about:blank"), parent))
        return Say(s, QStringLiteral("timeout"));
    if (!probe.WaitForLoads(1))
        return Say(s, QStringLiteral("timeout"));
    TCefWebPage* page = core.Browser()->Page();
    // Two separate findings: ahead=1 says that the browser uses the prepared page object, and the
    // mark says whether its document was kept. A page taken over and loaded once more would show 1
    // and "undefined".
    Say(s, QStringLiteral("blank shown ahead=%1 mark=%2")
               .arg(ahead != nullptr && page == ahead.data() ? 1 : 0)
               .arg(readMark(page)));
    // Called in all variants, whether or not a page was prepared, so that none is left waiting for
    // the scenarios that follow.
    TCustomClientHandler::ReleaseSparePage();

    core.LoadURL(Page(QStringLiteral("<title>Second</title>")));
    if (!probe.WaitForLoads(2))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("second shown back=%1").arg(core.CanGoBack() ? 1 : 0));
    if (!core.GetNavigationEntries(false))
        return Say(s, QStringLiteral("no entries"));
    bool backAtBlank = false;
    // Replaces the handler set earlier, now with a note of whether the address is the blank one.
    // It is put in just before going back, so the first visit to about:blank cannot set the mark.
    core.OnAddressChange = [&](TChromiumCore*, const ICefBrowser&, const ICefFrame&, const QString& aUrl) {
        Say(s, QStringLiteral("address ") + aUrl);
        backAtBlank = aUrl == QLatin1String("about:blank");
    };
    core.GoBack();
    // The load and the address are reported by separate events whose order is not assumed, so both
    // are waited for.
    if (!probe.WaitForLoads(3) || !WaitUntil([&] { return backAtBlank; }))
        return Say(s, QStringLiteral("timeout"));
    Say(s, QStringLiteral("back shown forward=%1").arg(core.CanGoForward() ? 1 : 0));
    if (probe.Close())
        Say(s, QStringLiteral("done"));
}

// An object the layer's scripts reach through the page's web channel.
class TChannelReport : public QObject {
    Q_OBJECT

public:
    explicit TChannelReport(QString aName) : FName(std::move(aName)) {}
    // Marked as invokable so that a script can call it through the web channel; an ordinary method
    // would not be visible there.
    Q_INVOKABLE void report(const QString& aText) { Said.append(FName + QLatin1Char(':') + aText); }

    // Shared by both objects, so that a single wait can see the reports of the two together.
    static inline QStringList Said;

private:
    QString FName;
};

// The layer's scripts: a document read without its password, a call whose argument would break out
// of spliced text, the world apart from the page's, and two users of the one web channel.
void Scripts() {
    const QString s = QStringLiteral("scripts");
    TProbeBrowser probe(s);
    TCefWebPage* page = nullptr;
    TChannelReport first(QStringLiteral("first"));
    TChannelReport second(QStringLiteral("second"));
    // The page exists at this point, which makes it the place to register the objects and add the
    // scripts. FCreated is set here because the probe's own handler is replaced.
    probe.FCore.OnAfterCreated = [&](TChromiumCore*, const ICefBrowser& aBrowser) {
        probe.FCreated = true;
        page = aBrowser->Page();
        // Both register before the page loads, as the tab's users do.
        for (TChannelReport* user : {&first, &second}) {
            const QString name = user == &first ? QStringLiteral("first") : QStringLiteral("second");
            Say(s, QStringLiteral("registered %1 %2")
                       .arg(name)
                       .arg(TCefPageChannel::Register(page, name, user)));
            QWebEngineScript script;
            // The script runs in the layer's own world, where corvaluneChannel is available. The
            // last check of this scenario asks for the same name from the page's world.
            script.setWorldId(TCefPageScript::WorldId());
            // At this stage the document has been read, so its title can be reported, although
            // images and the like may still be loading.
            script.setInjectionPoint(QWebEngineScript::DocumentReady);
            script.setSourceCode(
                QStringLiteral(
                    "corvaluneChannel.then(function (c) { c.objects.%1.report(document.title); });")
                    .arg(name));
            page->scripts().insert(script);
        }
    };
    const QString body =
        QStringLiteral("<html><head><title>Form</title><link rel=icon href=/i.png sizes=16x16></head><body>"
                       "<form><input name=user value=ada><input type=password name=pw value=s3cret></form>"
                       "<script>var pageSecret = 1;</script></body></html>");
    if (!probe.Create(Page(body)) || !probe.WaitForLoads(1) || page == nullptr) {
        Say(s, QStringLiteral("no page"));
        return;
    }
    WaitUntil([] { return TChannelReport::Said.size() >= 2; });
    // The two scripts answer in an order that is not fixed. Sorting makes the line the same in
    // each run: "first:Form,second:Form".
    TChannelReport::Said.sort();
    Say(s, QStringLiteral("channel ") + TChannelReport::Said.join(QLatin1Char(',')));

    const ICefFrame frame = TCefFrameRef::MainOf(probe.FCore.Browser());
    // A page without a window focuses nothing by itself.
    page->runJavaScript(QStringLiteral("document.getElementsByName('user')[0].focus();"));
    bool visited = false;
    // The visitor is called later with a description of the document, so the mark is needed to
    // wait for it.
    frame->VisitDom([&](const TCefDomDocument& aDocument) {
        visited = true;
        QStringList lines;
        // The focused node can be absent. The list of its attributes then stays empty and the line
        // is printed all the same.
        if (aDocument.FocusedNode)
            aDocument.FocusedNode->GetElementAttributes(lines);
        Say(s, QStringLiteral("dom title=%1 focused=%2 head=%3")
                   .arg(aDocument.Title, lines.join(QLatin1Char(' ')))
                   .arg(aDocument.HeadElements.size()));
    });
    WaitUntil([&] { return visited; });
    // The password field focused: its value stays in the page.
    page->runJavaScript(QStringLiteral("document.getElementsByName('pw')[0].focus();"));
    // Reset before the second visit; otherwise the wait below would end at once on the mark of the
    // first.
    visited = false;
    frame->VisitDom([&](const TCefDomDocument& aDocument) {
        visited = true;
        QStringList lines;
        if (aDocument.FocusedNode)
            aDocument.FocusedNode->GetElementAttributes(lines);
        Say(s, QStringLiteral("password focused=%1 text=%2")
                   .arg(lines.join(QLatin1Char(' ')),
                        aDocument.FocusedNode ? aDocument.FocusedNode->InnerText : QString()));
    });
    WaitUntil([&] { return visited; });

    bool answered = false;
    // The argument is passed beside the function's source as JSON. It is a text that would end a
    // string and run a statement of its own if it were pasted into the source; here it has to
    // arrive as a mere text and become the title. The function answers "undefined" for pageSecret
    // as long as its world is apart from the page's.
    frame->Eval(QStringLiteral("function (a) { document.title = a; return typeof pageSecret; }"),
                QJsonArray {QStringLiteral("'); document.title = 'owned'; ('")}, [&](const QVariant& aValue) {
                    answered = true;
                    Say(s, QStringLiteral("eval ") + aValue.toString());
                });
    WaitUntil([&] { return answered; });
    answered = false;
    // This call names no world and so runs in the page's own. The title it reads shows whether the
    // argument above stayed a text, and the second word tells whether the page can see the layer's
    // channel.
    page->runJavaScript(QStringLiteral("document.title + ' ' + typeof corvaluneChannel"),
                        [&](const QVariant& aValue) {
                            answered = true;
                            Say(s, QStringLiteral("page sees ") + aValue.toString());
                        });
    WaitUntil([&] { return answered; });
    if (!probe.Close())
        Say(s, QStringLiteral("no close"));
    Say(s, QStringLiteral("done"));
}

} // namespace

int main(int argc, char* argv[]) {
    // The program's name, the folder, the two ports and at least one scenario make five. With
    // fewer the exit code is 64, and no output or runtime is started.
    if (argc < 5)
        return 64;
    // Has to come before the QApplication is made, since it prepares the process that the
    // application object and the web engine then start in.
    TCefApplicationCore::PrepareProcess();
    QApplication qtApp(argc, argv);
    Folder = QString::fromLocal8Bit(argv[1]);
    HttpPort = QString::fromLocal8Bit(argv[2]).toInt();
    HttpsPort = QString::fromLocal8Bit(argv[3]).toInt();

    // Made after the QApplication and kept until the end of main. The scenarios reach the
    // application object through GlobalCEFApp().
    TCefApplicationCore app(TCefProcessType::ptBrowser);
    // Both folders lie in the one given by the caller, so a run with a folder of its own does not
    // meet the cookies or the cache of another. They have to be set before the start below.
    app.Settings().RootCache = Folder;
    app.Settings().Cache = Folder + QStringLiteral("/cache");
    // A failed start has an exit code of its own and prints its reason without a scenario's name
    // in front, as none has begun.
    if (!app.StartMainProcess()) {
        std::printf("start failed %s\n", qPrintable(app.StartError()));
        return 3;
    }
    // The context becomes ready by way of the event loop. Browsers are made only after this;
    // running into the limit gives exit code 4.
    if (!WaitUntil([&] { return app.GlobalContextInitialized(); }))
        return 4;
    // Names as they are given on the command line. Scenarios that share a function are wrapped so
    // that each passes its own name, which then stands at the front of its lines.
    const QMap<QString, std::function<void()>> scenarios {
        {QStringLiteral("events"), Events},
        {QStringLiteral("dialogs"), Dialogs},
        {QStringLiteral("popup"), Popup},
        {QStringLiteral("auth"), Auth},
        {QStringLiteral("authclose"), AuthClose},
        {QStringLiteral("certificate"), Certificate},
        {QStringLiteral("download"), Download},
        {QStringLiteral("pausefromworker"), PauseFromAWorker},
        {QStringLiteral("cancelled"), Cancelled},
        {QStringLiteral("header"), Header},
        {QStringLiteral("moveandprint"), RequestMovesAndPrinting},
        {QStringLiteral("besideprofile"), RulesBesideTheProfiles},
        {QStringLiteral("closemid"), CloseMidLoad},
        {QStringLiteral("handlers"), Handlers},
        {QStringLiteral("loop"), Loop},
        {QStringLiteral("scripts"), Scripts},
        {QStringLiteral("orphan"),
         [] { DownloadOfAGoneBrowser(QStringLiteral("orphan"), TDownloadStart::Asked); }},
        {QStringLiteral("owndownloads"), OwnDownloads},
        {QStringLiteral("afteracontentone"), OwnDownloadAfterAContentOne},
        {QStringLiteral("tworedirected"), TwoRedirectedDownloads},
        {QStringLiteral("orphanredirect"),
         [] { DownloadOfAGoneBrowser(QStringLiteral("orphanredirect"), TDownloadStart::Redirected); }},
        {QStringLiteral("blankown"), [] { BlankStart(QStringLiteral("blankown"), TPageAhead::None); }},
        {QStringLiteral("blankaheadloading"),
         [] { BlankStart(QStringLiteral("blankaheadloading"), TPageAhead::Loading); }},
        {QStringLiteral("blankaheadloaded"),
         [] { BlankStart(QStringLiteral("blankaheadloaded"), TPageAhead::Loaded); }}};
    // The scenarios run in the order of the arguments and share one profile and one application
    // object. An unknown name prints a line and the rest still run. The exit code stays 0 when a
    // scenario fails, so the outcome has to be read from the lines.
    for (int i = 4; i < argc; ++i) {
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (scenarios.contains(name))
            scenarios.value(name)();
        else
            Say(name, QStringLiteral("unknown"));
        // Pages of the scenario go before the next one, and all of them before the profile.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Called while the QApplication is still alive and after the last pages have been deleted,
    // since the runtime's end takes the profile with it.
    app.ShutDown();
    return 0;
}

#include "ChromiumProbe.moc"
