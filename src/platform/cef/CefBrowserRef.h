#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>

#include "platform/cef/ChromiumEvents.h"

namespace plat {

class TCefBrowserHostRef;
class TCefWebPage;
using ICefBrowserHost = std::shared_ptr<TCefBrowserHostRef>;

// One browser as its owner reaches it: each call asks the browser's page at that moment and
// caches nothing, so a browser whose page has gone answers false, 0 or nothing. Qt WebEngine 6.4
// has no frame objects: a browser counts one frame, its main frame. GUI thread only.
class TCefBrowserRef {
public:
    explicit TCefBrowserRef(TCefWebPage* aPage);

    [[nodiscard]] ICefBrowserHost GetHost() const;
    [[nodiscard]] bool CanGoBack() const;
    void GoBack();
    [[nodiscard]] bool CanGoForward() const;
    void GoForward();
    [[nodiscard]] bool IsLoading() const;
    void Reload();
    void ReloadIgnoreCache();
    void StopLoad();
    [[nodiscard]] int32_t GetIdentifier() const { return FIdentifier; }
    // False for a missing browser.
    [[nodiscard]] bool IsSame(const ICefBrowser& aThat) const;
    [[nodiscard]] bool IsPopup() const { return FPopup; }
    [[nodiscard]] bool HasDocument() const;
    [[nodiscard]] uint32_t GetFrameCount() const;
    // The main frame's address.
    [[nodiscard]] QString GetUrl() const;

    // The page behind the browser, for the layer; nullptr once it has gone.
    [[nodiscard]] TCefWebPage* Page() const;

private:
    QPointer<TCefWebPage> FPage;
    int32_t FIdentifier;
    bool FPopup;
};

} // namespace plat
