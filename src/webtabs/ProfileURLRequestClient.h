#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "webtabs/URLRequestClient.h"

class QObject;
class QUrl;
class QWebEngineProfile;
class TProfileURLRequest;
class TURLRequestEvents;

// A URL request client whose fetches go the way the pages of a Chromium profile fetch theirs:
// with the profile's cookies, cache and logins, and through its proxy (Tor included), as downloads
// of a page of their own that is never shown. So a tab's icon or the connection box's address
// never leaves around the route the tab uses. Only http and https addresses. The headers given go
// with the request (the profile's request filter adds them) and stay readable for the queue that
// tells its fetches apart by them. GET is fetched as a download, which follows every redirect;
// another method, with its body, by a script of a blank document of the address's own origin, as
// a page of that site would fetch (Qt WebEngine 6.4 loads no other method for the program, and
// its pages keep the answer of one to themselves); so a redirect of such a fetch to another site
// fails, and the methods no page may send (CONNECT, TRACE, TRACK) are not started. A fetch fails
// when its answer is not a success, its body is larger than MaxBodyBytes or no answer has come
// within LimitMs. Each report comes from the event loop, never from within StartRequest or Cancel.
// GUI thread.
class TProfileURLRequestClient final : public TURLRequestClient {
public:
    static constexpr int64_t MaxBodyBytes = 16 * 1024 * 1024;
    static constexpr int LimitMs = 60000;

    // The profile a fetch goes through, asked at each start (null: the fetch cannot start); what
    // it holds keeps the profile alive.
    using TProfile = std::function<QWebEngineProfile*()>;

    // aEvents must outlive the client.
    TProfileURLRequestClient(TProfile aProfile, TURLRequestEvents& aEvents);
    // Stops every fetch; nothing is reported any more.
    ~TProfileURLRequestClient() override;
    TProfileURLRequestClient(const TProfileURLRequestClient&) = delete;
    TProfileURLRequestClient& operator=(const TProfileURLRequestClient&) = delete;

    [[nodiscard]] std::shared_ptr<TURLRequest> StartRequest(const QString& aURI, const QByteArray& aMethod,
                                                            uint32_t aFlags, const THeaders& aHeaders,
                                                            const QByteArray& aBody) override;

    // Fetches whose end has not been reported yet.
    [[nodiscard]] int32_t RunningCount() const { return static_cast<int32_t>(FRunning.size()); }

private:
    // A method other than GET, by the script of a blank document of aUrl's origin.
    void StartScriptFetch(const std::weak_ptr<TProfileURLRequest>& aRequest, const QUrl& aUrl,
                          const QByteArray& aMethod, const QByteArray& aBody);
    void Report(uint64_t aSerial);

    TProfile FProfile;
    TURLRequestEvents& FEvents;
    // The receiver of the fetches' signals: with it go their connections.
    std::unique_ptr<QObject> FReceiver;
    std::map<uint64_t, std::shared_ptr<TProfileURLRequest>> FRunning;
    uint64_t FSerial = 0;
};
