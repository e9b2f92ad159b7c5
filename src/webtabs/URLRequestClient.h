#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

class TURLRequest;

// Starts the fetches of the tab's request queue and reports their data and completion back to the
// queue (AddData, RequestComplete) with the request it answered here. Qt WebEngine offers no URL
// request client with a browser's request context, so the program's client fetches as downloads
// of the profile (TProfileURLRequestClient).
class TURLRequestClient {
public:
    using THeaders = std::vector<std::pair<QByteArray, QByteArray>>;

    // The fetch may send the stored credentials of the address.
    static constexpr uint32_t UR_FLAG_ALLOW_STORED_CREDENTIALS = 8;

    virtual ~TURLRequestClient() = default;

    // The started fetch, shared with the client until its completion is reported; null when it
    // could not be started. aBody goes with a method that carries one (empty: none).
    [[nodiscard]] virtual std::shared_ptr<TURLRequest> StartRequest(const QString& aURI,
                                                                    const QByteArray& aMethod,
                                                                    uint32_t aFlags, const THeaders& aHeaders,
                                                                    const QByteArray& aBody) = 0;

protected:
    TURLRequestClient() = default;
    TURLRequestClient(const TURLRequestClient&) = default;
    TURLRequestClient& operator=(const TURLRequestClient&) = default;
};
