#pragma once

#include <memory>

#include "platform/cef/CefRequestContextRef.h"

class QWebEngineProfile;

// The off-the-record request context of the private Chromium tabs: kept in memory only (no cookies,
// cache or storage on disk), shared by every private tab open at the same time, and never by an
// ordinary tab. When the last private tab lets go of it the context goes, and the next private tab
// starts a new one. GUI thread.
class TCEFPrivateContext {
public:
    // The context the open private tabs share, or a new one.
    [[nodiscard]] static std::shared_ptr<TCEFPrivateContext> Share();

    TCEFPrivateContext();
    ~TCEFPrivateContext();
    TCEFPrivateContext(const TCEFPrivateContext&) = delete;
    TCEFPrivateContext& operator=(const TCEFPrivateContext&) = delete;

    [[nodiscard]] const plat::ICefRequestContext& Context() const { return FContext; }

private:
    QWebEngineProfile* FProfile; // freed once the event loop has freed the pages that used it
    plat::ICefRequestContext FContext;
};
