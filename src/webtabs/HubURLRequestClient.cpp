/*
 * StartRequest gives each fetch a serial, an entry in FRunning and a thread. That thread leaves
 * FRunning alone and only posts the serial to the receiver's window, whose handler passes it to
 * Deliver. Deliver finds the entry, takes the gathered news and calls the events, so FRunning
 * needs no lock as long as the client stays on one thread.
 */
#include "webtabs/HubURLRequestClient.h"

#include <utility>

#include "core/URI.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"
#include "webtabs/HubURLRequest.h"
#include "webtabs/URLRequestEvents.h"
#include "webtabs/WebTabsLog.h"

THubURLRequestClient::THubURLRequestClient(std::shared_ptr<THubFetchLink> aHub, TURLRequestEvents& aEvents,
                                           bool aPrivate)
    : FFetch(std::move(aHub), aPrivate ? THubURLFetch::TCookies::None : THubURLFetch::TCookies::Hub),
      FEvents(aEvents), FReceiver(std::make_unique<plat::TMessageReceiver>(
                            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
                                if (aMsg == NewsMsg)
                                    Deliver(static_cast<uint64_t>(aWParam));
                                return plat::LRESULT {0};
                            })) {
    FWindow = FReceiver->Handle();
}

THubURLRequestClient::~THubURLRequestClient() {
    // News posted from now on finds no window.
    FWindow = 0;
    // The receiver goes first, so no message can start Deliver while the entries are walked below.
    FReceiver.reset();
    // Every fetch is cancelled before the first join, so the threads wind down side by side and
    // not one after another.
    for (auto& [serial, running] : FRunning)
        running.Request->Cancel();
    for (auto& [serial, running] : FRunning)
        if (running.Thread.joinable())
            running.Thread.join();
}

std::shared_ptr<TURLRequest> THubURLRequestClient::StartRequest(const QString& aURI,
                                                                const QByteArray& aMethod, uint32_t aFlags,
                                                                const THeaders& aHeaders) {
    TURI uri;
    uri.SetURI(aURI);
    const QString scheme = uri.SchemeStr().toLower();
    if ((scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) ||
        !THubURLFetch::MethodOf(aMethod))
        return nullptr;
    auto request = std::make_shared<THubURLRequest>(aURI, aMethod, aFlags, aHeaders);
    // Serials are not reused, so a message that arrives after its entry was erased finds nothing
    // in Deliver.
    const uint64_t serial = ++FSerial;
    TRunning& running = FRunning[serial];
    running.Request = request;
    // The thread holds its own reference to the request and a copy of the window handle. It also
    // uses FFetch through this, which the joins in the destructor keep valid.
    running.Thread = std::thread([this, request, serial, window = FWindow.load()] {
        try {
            FFetch.Run(*request, [window, serial] {
                static_cast<void>(plat::PostMessage(window, NewsMsg, static_cast<plat::WPARAM>(serial), 0));
            });
        } catch (...) {
            // An exception that left the thread's function would end the program.
            plat::LogSwallowedError(lcWebTabs());
        }
    });
    return request;
}

void THubURLRequestClient::Deliver(uint64_t aSerial) {
    try {
        const auto found = FRunning.find(aSerial);
        if (found == FRunning.end())
            return;
        // A reference of its own, since erasing the entry drops the map's while the events still
        // need the request.
        const std::shared_ptr<THubURLRequest> request = found->second.Request;
        const THubURLRequest::TNews news = request->TakeNews();
        if (news.Finished) {
            // The thread's last step was the end: it is done, or nearly.
            std::thread thread = std::move(found->second.Thread);
            // Erased before the events run, so RunningCount already leaves this fetch out in
            // OnRequestComplete, and a handler that starts another request cannot disturb the
            // iterator.
            FRunning.erase(found);
            if (thread.joinable())
                thread.join();
        }
        // A cancelled fetch only hears of its end.
        if (!request->Cancelled()) {
            if (!news.Data.isEmpty())
                FEvents.OnDownloadData(*request, news.Data.constData(), news.Data.size());
            if (news.Progress)
                FEvents.OnDownloadProgress(*request, news.Received, news.Total);
        }
        if (news.Finished)
            FEvents.OnRequestComplete(*request);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
}
