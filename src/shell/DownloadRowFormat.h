#pragma once

#include <cstdint>

#include <QString>

#include "broker/downloads/FileDownloaderThreadListItem.h"
#include "core/text/DateTime.h"

// The texts of one row of the downloads window, from a copy of the download's entry and the time
// now (UTC). Sizes, speeds and times follow the user's locale; a count below 0 is unknown.
class TDownloadRowFormat {
public:
    TDownloadRowFormat(const TDownloaderThreadInfo& aInfo, TDateTime aNowUTC);

    // 0 to 100, truncated; 0 while the total is unknown or 0.
    [[nodiscard]] int32_t PercentValue() const;
    // "42%"; "?" while the total is unknown.
    [[nodiscard]] QString Percent() const;
    // Bytes received and expected ("1.50 KiB"); "?" when unknown.
    [[nodiscard]] QString Received() const;
    [[nodiscard]] QString Total() const;
    // The average speed ("1.50 KiB/s"): the engine's own figure for its downloads, else the bytes
    // received over the time since the start, only while the download runs (empty otherwise).
    [[nodiscard]] QString Speed() const;
    // While the download runs: the remaining time; else its state ("Paused", "Waiting",
    // "Finished", "Error", "Canceled"), empty for a state without a name.
    [[nodiscard]] QString State() const;
    // "hh:mm:ss" at the current speed; the hours go on past 24, as it is a duration; "?" when a
    // count is unknown.
    [[nodiscard]] QString RemainingTime() const;

private:
    [[nodiscard]] double ElapsedSeconds() const;

    TDownloaderThreadInfo FInfo;
    TDateTime FNowUTC = 0;
};
