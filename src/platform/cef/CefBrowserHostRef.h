#pragma once

#include <cstdint>
#include <memory>

#include <QPointer>
#include <QString>

#include "platform/cef/CefRequestContextRef.h"
#include "platform/cef/ChromiumEvents.h"

namespace plat {

class TCefWebPage;

// The host side of a browser: closing, focus, zoom, find, downloads and sound, asked of the page
// at each call. GUI thread only.
class TCefBrowserHostRef {
public:
    explicit TCefBrowserHostRef(TCefWebPage* aPage) : FPage(aPage) {}

    [[nodiscard]] ICefBrowser GetBrowser() const;
    // Without force the page's unload handlers may keep it open.
    void CloseBrowser(bool aForceClose);
    void SetFocus(bool aFocus);
    [[nodiscard]] bool HasView() const;
    [[nodiscard]] ICefRequestContext GetRequestContext() const;
    // 0 is the natural size; each unit multiplies the size by 1.2.
    [[nodiscard]] double GetZoomLevel() const;
    void SetZoomLevel(double aZoomLevel);
    void StartDownload(const QString& aUrl);
    // The result arrives as OnFindResult with aIdentifier. Qt searches on from the current match
    // whether or not aFindNext is set.
    void Find(int32_t aIdentifier, const QString& aSearchText, bool aForward, bool aMatchCase,
              bool aFindNext);
    void StopFinding(bool aClearSelection);
    void SetAudioMuted(bool aMute);
    [[nodiscard]] bool IsAudioMuted() const;

private:
    QPointer<TCefWebPage> FPage;
};

} // namespace plat
