/*
 * Stands in for the network in tests: StartRequest makes a request object and keeps it in Started,
 * and nothing is sent. The test shares that object with the code that asked for it, so it can set
 * Success or read Cancelled on it after the start. No events are raised here, so a test that needs
 * data or a completion must deliver them itself.
 */
#pragma once

#include <memory>
#include <vector>

#include "webtabs/URLRequest.h"
#include "webtabs/URLRequestClient.h"

// A fetch that answers the headers it was made with and the outcome the test sets.
class TFakeURLRequest final : public TURLRequest {
public:
    TFakeURLRequest(QString aURI, QByteArray aMethod, uint32_t aFlags, TURLRequestClient::THeaders aHeaders)
        : URI(std::move(aURI)), Method(std::move(aMethod)), Flags(aFlags), Headers(std::move(aHeaders)) {}

    // The name must match in case too, and the first of two equal names wins. An unknown name
    // gives an empty string.
    [[nodiscard]] QString RequestHeader(const QString& aName) const override {
        for (const auto& [name, value] : Headers)
            if (QString::fromLatin1(name) == aName)
                return QString::fromLatin1(value);
        return {};
    }
    // Cancelling beats Success: with Success still true, the answer is false once Cancel() was
    // called.
    [[nodiscard]] bool Succeeded() const override { return Success && !Cancelled; }
    void Cancel() override { Cancelled = true; }

    QString URI;
    QByteArray Method;
    uint32_t Flags = 0;
    TURLRequestClient::THeaders Headers;
    bool Success = true;
    bool Cancelled = false;
};

// Records every fetch started, in order; refuses them all when Refuse is set.
class TFakeURLRequestClient final : public TURLRequestClient {
public:
    [[nodiscard]] std::shared_ptr<TURLRequest> StartRequest(const QString& aURI, const QByteArray& aMethod,
                                                            uint32_t aFlags, const THeaders& aHeaders,
                                                            const QByteArray& /*aBody*/) override {
        if (Refuse)
            return nullptr;
        Started.push_back(std::make_shared<TFakeURLRequest>(aURI, aMethod, aFlags, aHeaders));
        return Started.back();
    }

    std::vector<std::shared_ptr<TFakeURLRequest>> Started;
    bool Refuse = false;
};
