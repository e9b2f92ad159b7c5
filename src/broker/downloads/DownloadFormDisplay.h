#pragma once

#include <cstdint>

class TDownloadAccess;

// The downloads window as the hub reaches it: the shell's viewer implements it, so the hub never
// includes the shell. The main window core sets it on the hub. User-interface thread.
class TDownloadFormDisplay {
public:
    TDownloadFormDisplay(const TDownloadFormDisplay&) = delete;
    TDownloadFormDisplay& operator=(const TDownloadFormDisplay&) = delete;

    // Shows the window listing the downloads of aDownloads, or brings it to the front when it
    // shows already.
    virtual void ShowDownloadForm(TDownloadAccess& aDownloads) = 0;
    // The file download manager's list now holds aCount entries.
    virtual void UpdateItemCount(int32_t aCount) = 0;
    // The hub shuts down: the window goes, as it reads the hub.
    virtual void DestroyForm() = 0;

protected:
    TDownloadFormDisplay() = default;
    // The hub only observes the display.
    virtual ~TDownloadFormDisplay() = default;
};
