#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QByteArray>
#include <QString>

#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "webtabs/CoreURLRequests.h"
#include "webtabs/URLRequestEvents.h"

class TURLRequest;
class TURLRequestClient;

// The main window core's background URL requests: one address at a time fetched for a tab page,
// whose text the page then shows (the web tabs' external-address information). A newer address
// replaces the one waiting and cancels the running fetch as soon as it reports data or progress, so
// only the newest address asked for is handed over. What follows a fetch is posted to the core's
// window, which calls StartPending and TakeResult. Every step works under one lock. GUI thread.
class TURLRequests final : public TURLRequestEvents, public TCoreURLRequests {
public:
    // Start the pending address (or cancel the running fetch for it); a fetch has ended with
    // data for a page.
    static constexpr plat::UINT WM_URLREQUESTNEXT = 0x8374;
    static constexpr plat::UINT WM_URLREQUESTDONE = 0x8375;
    // Not from a cache, and with the stored credentials of the address.
    static constexpr uint32_t RequestFlags = 4 | 8;

    enum class TStatus {
        Idle,
        Created,
        Receiving,
        Cancelling,
    };

    // aDestroyingBrowser tells whether the core is tearing its tabs down: nothing is posted then.
    TURLRequests(plat::HWND aCoreWindow, std::function<bool()> aDestroyingBrowser);
    // Cancels the running fetch and lets the client go.
    ~TURLRequests() override;
    TURLRequests(const TURLRequests&) = delete;
    TURLRequests& operator=(const TURLRequests&) = delete;

    // The client that fetches, made with this object as its events; until there is one, addresses
    // wait.
    void SetClient(std::unique_ptr<TURLRequestClient> aClient);

    // Queues aURL for the page aPageID; false for an empty address or when the lock is not taken.
    [[nodiscard]] bool RequestURL(const QString& aURL, int32_t aPageID) override;
    // WM_URLREQUESTNEXT.
    void StartPending();
    // WM_URLREQUESTDONE: the text of the ended fetch and its page, once; false when there is none
    // (no data, or data that is not UTF-8 text). The caller posts WM_URLREQUESTNEXT afterwards.
    [[nodiscard]] bool TakeResult(QString& aText, int32_t& aPageID);

    [[nodiscard]] TStatus Status();
    // The page the waiting or running address is for; 0 once its text was taken.
    [[nodiscard]] int32_t PageID();

    void OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) override;
    void OnDownloadProgress(const TURLRequest& aRequest, int64_t aCurrent, int64_t aTotal) override;
    void OnRequestComplete(const TURLRequest& aRequest) override;

private:
    // Under the lock.
    void CreateURLRequest();
    void CancelRunning();
    [[nodiscard]] bool Running(const TURLRequest& aRequest) const;

    plat::HWND FCoreWindow;
    std::function<bool()> FDestroyingBrowser;
    TCriticalSectionWrapper FURLRequestCS;
    std::unique_ptr<TURLRequestClient> FURLReqClient;
    std::shared_ptr<TURLRequest> FURLRequest;
    TStatus FURLRequestStatus = TStatus::Idle;
    int32_t FURLRequestPageID = 0;
    int32_t FURLRequestID = 0;
    int32_t FURLRequestIDGen = 0;
    QByteArray FURLRequestStream;
    QString FPendingRequest;
};
