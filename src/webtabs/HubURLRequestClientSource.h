#pragma once

#include <memory>

#include "webtabs/URLRequestClientSource.h"

class TFetchWorkerServices;
class THubFetchLink;

// The program's source of URL request clients: each fetches through the hub. The clients may
// outlive the source (tabs that close after the hub's owner has let it go): their fetches then fail.
class THubURLRequestClientSource final : public TURLRequestClientSource {
public:
    // aHub is observed until the source goes.
    explicit THubURLRequestClientSource(TFetchWorkerServices& aHub);
    // Waits for the hub calls in progress; later ones find no hub.
    ~THubURLRequestClientSource() override;

    [[nodiscard]] std::unique_ptr<TURLRequestClient> CreateClient(TURLRequestEvents& aEvents,
                                                                  bool aPrivate) override;

private:
    std::shared_ptr<THubFetchLink> FHub;
};
