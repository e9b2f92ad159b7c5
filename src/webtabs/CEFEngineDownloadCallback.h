#pragma once

#include <utility>

#include "broker/downloads/CEFDownloadCallback.h"
#include "platform/cef/CefDownloadItemCallback.h"

// The engine's callback of one progress report of a tab's download, as the hub's downloads list
// keeps it for the downloads window's pause, resume and cancel.
class TCEFEngineDownloadCallback final : public TCEFDownloadCallback {
public:
    explicit TCEFEngineDownloadCallback(plat::ICefDownloadItemCallback aCallback)
        : FCallback(std::move(aCallback)) {}

    void Cancel() override;
    void Pause() override;
    void Resume() override;

private:
    plat::ICefDownloadItemCallback FCallback;
};
