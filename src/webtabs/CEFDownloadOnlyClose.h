#pragma once

#include <cstdint>

class QUrl;

// Whether a Chromium tab or pop-up window was opened only to reach a file, and so closes itself:
// one that has shown no document of its own when a download is answered. It closes once its
// downloads have ended, as closing earlier would stop them. GUI thread.
class TCEFDownloadOnlyClose {
public:
    enum class TAnswer : uint8_t {
        Stays,           // or was told to close before
        ClosesNow,       // nothing runs
        ClosesAfterwards // once its running downloads have ended
    };

    // A load ended on aURL; a page's own address counts as a document, a new browser's blank
    // first page does not.
    void Loaded(const QUrl& aURL);
    // A download was answered. aMayClose: the owner may close itself (a tab: not opened by the
    // user, not the only one).
    [[nodiscard]] TAnswer Answered(bool aMayClose, bool aDownloadsRunning);
    // The owner closes, once its running downloads have ended.
    [[nodiscard]] bool Closing() const { return FClosing; }

private:
    bool FShowedDocument {false};
    bool FClosing {false};
};
