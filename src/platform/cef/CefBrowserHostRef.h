#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPoint>
#include <QPointer>
#include <QString>

#include "platform/cef/CefNavigationEntry.h"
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
    // Ends the page's own full-screen mode (an element it asked to fill the screen); nothing
    // when the page is not in it.
    void ExitFullscreen();
    void SetAudioMuted(bool aMute);
    [[nodiscard]] bool IsAudioMuted() const;

    // A file dialog the program opens over the browser (mode FILE_DIALOG_* with its flags). Filters
    // are MIME types ("image/*"), extensions (".txt") or name filters ("Text (*.txt)"). aCallback
    // gets the index of the filter chosen and the files, none when the user cancelled; it is not
    // called when the dialog goes with its window first.
    using TRunFileDialogCallback = std::function<void(int32_t, const QStringList&)>;
    void RunFileDialog(uint32_t aMode, const QString& aTitle, const QString& aDefaultFilePath,
                       const QStringList& aAcceptFilters, int32_t aSelectedAcceptFilter,
                       const TRunFileDialogCallback& aCallback);

    // Developer tools for the page: a child of aWindowInfo.Parent filling Bounds, or, without a
    // parent, a window of its own titled "DevTools" that closes the tools when the user closes it.
    // A second call shows the tools already open. Qt inspects no element at a given point, so
    // aInspectElementAt is not used.
    void ShowDevTools(const TCefWindowInfo& aWindowInfo, const QPoint& aInspectElementAt);
    void CloseDevTools();
    [[nodiscard]] bool HasDevTools() const;

    // The current history entry; nullptr without a page.
    [[nodiscard]] ICefNavigationEntry GetVisibleNavigationEntry() const;
    // Each history entry from the oldest, or the current one only, until aVisitor answers false;
    // aVisitor gets the entry, whether it is the current one, its index and the count.
    using TNavigationEntryVisitor = std::function<bool(const ICefNavigationEntry&, bool, int32_t, int32_t)>;
    void GetNavigationEntries(const TNavigationEntryVisitor& aVisitor, bool aCurrentOnly) const;

private:
    QPointer<TCefWebPage> FPage;
};

} // namespace plat
