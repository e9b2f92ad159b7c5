#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "webtabs/CEFTabDownloads.h"

class THubAccess;

class QWebEnginePage;

namespace plat {
class TChromium;
}

// The engine's downloads of one browser, a tab's or a pop-up window's: they go into the hub's
// downloads folder and list, asking the user for the place when the hub's setting says so, and
// the user is told when one has completed.
struct TCEFDownloadOwner {
    // The hub, or null while there is none (nothing is downloaded then).
    std::function<THubAccess*()> Hub;
    // The owner's number in the hub's downloads list.
    std::function<int32_t()> PageID;
    // The page a download starts from.
    std::function<QString()> Referrer;
    // The owner is going: its browser's reports are dropped.
    std::function<bool()> Going;
    // After a download was answered: the page stays on the address it had.
    std::function<void()> Answered;
    // The last of the owner's running downloads has ended.
    std::function<void()> Ended;
    // Where the save dialog opens.
    QPointer<QWidget> DialogParent;
    // Names the owner in the log: "tab 3", "pop-up 4".
    QString LogName;
};

// Binds aBrowser's download events to the downloads it returns; once those are let go, the
// browser's reports are dropped.
[[nodiscard]] std::shared_ptr<TCEFTabDownloads> BindEngineDownloads(plat::TChromium& aBrowser,
                                                                    TCEFDownloadOwner aOwner);

// The same for a page without a Chromium component (a third-engine tab's or pop-up window's): the
// downloads of aPage's profile that aPage started, in the hub's list under numbers of their own.
[[nodiscard]] std::shared_ptr<TCEFTabDownloads> BindPageDownloads(QWebEnginePage& aPage,
                                                                  TCEFDownloadOwner aOwner);
