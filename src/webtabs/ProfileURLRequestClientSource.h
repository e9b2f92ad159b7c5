#pragma once

#include "webtabs/URLRequestClientSource.h"

// The program's source of URL request clients: each fetches through a Chromium profile, the
// runtime's own or, for a private tab, the program's shared private one (TProfileURLRequestClient),
// so the fetches a tab makes go its pages' way.
class TProfileURLRequestClientSource final : public TURLRequestClientSource {
public:
    TProfileURLRequestClientSource() = default;
    ~TProfileURLRequestClientSource() override = default;

    // Null before the runtime has its profile, or for a private client without a private context.
    [[nodiscard]] std::unique_ptr<TURLRequestClient> CreateClient(TURLRequestEvents& aEvents,
                                                                  bool aPrivate) override;
};
