#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QStringList>

#include "app/CookieVisitor.h"
#include "broker/logins/BrowserLogins.h"
#include "platform/base/WinTypes.h"
#include "platform/cef/Chromium.h"

class TBrowserCloseSequence;
class THubAccess;
namespace plat {
class TCefCookieManager;
} // namespace plat

// The main window core's hidden Chromium browser that no tab shows. Its first load end reports the
// hub's readiness bit of the web browser engine; it carries the downloads the hub hands to the
// engine (saved where the hub's entry says, without a dialog, their progress reported to the hub,
// which keeps the engine's callback for pause, resume and cancel), the cookie work that belongs to
// no tab (the cookie viewer's visits and deletions, the close-time cookie policy, flushing the
// store) and it is the last browser the close sequence closes. It is windowless: a page that no view shows
// needs no hidden window, and a hidden view would give the desktop one more top-level window of the
// program's name. GUI thread, where this Chromium layer raises its events.
class TBkgBrowser : public QObject {
    Q_OBJECT

public:
    // The browser has this long, in pulses, to report itself created.
    static constexpr int32_t CreationPulseMs = 200;
    static constexpr int32_t MaxCreationPulses = 30;

    struct THooks {
        // The hub's readiness bit of the browser engine: set, or failed.
        std::function<void(bool aOK)> ReportReadiness;
        // The tab header is tearing the browser down: no new work starts.
        std::function<bool()> DestroyingBrowser;
        // Whether the cookie policy keeps cookies of a domain.
        std::function<bool(const QString& aDomain)> CookieAllowed;
        // The hub whose downloads the browser performs; null when there is none (any more).
        std::function<THubAccess*()> DownloadManager;
        // One of those downloads has just finished, into a file of that name.
        std::function<void(const QString& aFileName)> DownloadCompleted;
    };

    TBkgBrowser(TBrowserCloseSequence& aCloseSequence, THooks aHooks, QObject* aParent = nullptr);
    ~TBkgBrowser() override;
    TBkgBrowser(const TBkgBrowser&) = delete;
    TBkgBrowser& operator=(const TBkgBrowser&) = delete;

    // Makes the component, named "WebBrowser" and aBrowserID, and asks for its browser. Once only;
    // the runtime's context must be ready.
    void Create(int32_t aBrowserID);

    // The browser exists and was initialised: only then is there one to close and wait for.
    [[nodiscard]] bool Ready() const;

    // Starts a download of aURL in this browser; nothing before the browser exists or while the
    // browser is torn down.
    void StartDownload(const QString& aURL);
    // The login manager has news: the login the browser waits for is noted as sent, or refused.
    void ResumeDownloads();

    // The cookie viewer's work; the viewer's window hears of the end.
    [[nodiscard]] bool VisitAllCookies(plat::HWND aHandle);
    [[nodiscard]] bool DeleteCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookieArray);
    [[nodiscard]] bool CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray);
    [[nodiscard]] bool CopyFromCookieArray(const TCEFCustomCookieArray& aSrcCookieArray);

    // The close sequence's steps: each true when started; the sequence hears of the end.
    [[nodiscard]] bool FlushCookieStore();
    [[nodiscard]] bool DeleteAllCookies();
    [[nodiscard]] bool FilterCookies();
    [[nodiscard]] bool CloseWebBrowser();

    [[nodiscard]] TCookieVisitorStatus CookieVisitorStatus() { return FCookies.Status(); }
    // The component, null before Create.
    [[nodiscard]] plat::TChromium* Chromium() const { return FWebBrowser.data(); }

private:
    void WireEvents();
    void WireDownloadEvents();
    // The browser's requests for HTTP logins go to the hub's login manager.
    void WireLoginEvents();
    // The hub, while downloads may be reported to it.
    [[nodiscard]] THubAccess* DownloadHub() const;
    // The address as the hub asked for it, of the download the engine now names aEngineUrl (the
    // engine writes addresses in their encoded form); taken once. Empty when none was asked for.
    [[nodiscard]] QString TakeRequestedAddress(const QString& aEngineUrl);
    // Asks again for a browser not yet created, until the limit.
    void CheckCreation();
    [[nodiscard]] bool Destroying() const;
    [[nodiscard]] bool CanStartCookieWork() const;
    void CookieVisitEnded();

    TBrowserCloseSequence& FCloseSequence;
    THooks FHooks;
    TCookieVisitor FCookies;
    // The login this browser waits for or last sent.
    TBrowserLogins FLogins;
    QPointer<plat::TChromium> FWebBrowser;
    std::unique_ptr<plat::TCefCookieManager> FCookieManager;
    int32_t FBrowserTimerCnt = 0;
    bool FReadinessReported = false;
    // The addresses of the downloads started and not yet asked about by the engine.
    QStringList FRequestedDownloads;
};
