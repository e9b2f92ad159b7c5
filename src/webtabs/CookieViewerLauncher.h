#pragma once

#include <QPointer>

#include "webtabs/CookieViewer.h"

class QWidget;
class TCoreCookies;
class THubAccess;

// Runs the Chromium cookie viewer as a modal dialog.
class TCookieViewerLauncher {
public:
    TCookieViewerLauncher() = default;
    ~TCookieViewerLauncher();
    TCookieViewerLauncher(const TCookieViewerLauncher&) = delete;
    TCookieViewerLauncher& operator=(const TCookieViewerLauncher&) = delete;

    // Modal, over aOwner; the cookies come from aCookies (observed, may be null: then none are
    // listed). True when the user left with OK; false without a hub or when the dialog failed.
    [[nodiscard]] bool Execute(THubAccess* aDownloadManager, TCoreCookies* aCookies,
                               QWidget* aOwner = nullptr);

    // The dialog while it runs.
    [[nodiscard]] TCookieViewer* Dialog() const { return FDialog; }
    // Written by the dialog's OK.
    void SetResultOk(bool aValue) { FResultOk = aValue; }

private:
    QPointer<TCookieViewer> FDialog;
    bool FResultOk = false;
};
