#pragma once

#include <QString>

// One page-resource fetch as the tab's request queue sees it, whatever carries it. The queue tells
// its fetches apart only by the headers they were made with, never by address.
class TURLRequest {
public:
    virtual ~TURLRequest() = default;

    // The value of that request header as the fetch was made with it; empty when it has none.
    [[nodiscard]] virtual QString RequestHeader(const QString& aName) const = 0;
    // Whether the fetch ended with success; only meaningful once its completion was reported.
    [[nodiscard]] virtual bool Succeeded() const = 0;
    // Stops the fetch. Its completion is still reported once, as a failure.
    virtual void Cancel() = 0;

protected:
    TURLRequest() = default;
    TURLRequest(const TURLRequest&) = default;
    TURLRequest& operator=(const TURLRequest&) = default;
};
