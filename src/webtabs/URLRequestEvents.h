#pragma once

#include <cstdint>

class TURLRequest;

// What a URL request client reports of the fetches it started, on the thread that made the client
// (the GUI thread), in order: pieces of the body, progress, then the completion, once per fetch and
// also for a cancelled one (as a failure). A handler may start or cancel fetches, but must not
// destroy the client.
class TURLRequestEvents {
public:
    virtual ~TURLRequestEvents() = default;

    virtual void OnDownloadData(const TURLRequest& aRequest, const char* aData, int64_t aLength) = 0;
    // Body bytes received so far, and the announced size (-1 when unknown).
    virtual void OnDownloadProgress(const TURLRequest& aRequest, int64_t aCurrent, int64_t aTotal) = 0;
    virtual void OnRequestComplete(const TURLRequest& aRequest) = 0;

protected:
    TURLRequestEvents() = default;
    TURLRequestEvents(const TURLRequestEvents&) = default;
    TURLRequestEvents& operator=(const TURLRequestEvents&) = default;
};
