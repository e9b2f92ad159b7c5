#pragma once

#include <cstdint>

#include <QString>

#include "platform/base/WinTypes.h"
#include "webtabs/PendingTaskWord.h"

// The Chromium tab's pending tasks: the bits its browser handlers raise from Chromium's threads and
// the values stored with them, all under the tab's pending-task lock. The first bit since the last
// drain posts DrainMessage to the tab's window, which takes bits and values in one step. Any thread.
class TCEFPendingTasks {
public:
    static constexpr plat::UINT DrainMessage = 0x81E6;

    // The bits, in the tab's numbering (shared with its pop-up windows).
    static constexpr uint32_t StatusBit = 0x1;
    static constexpr uint32_t LockBit = 0x2;
    static constexpr uint32_t TitleBit = 0x4;
    static constexpr uint32_t StatusBarBit = 0x8;
    static constexpr uint32_t FavIconBit = 0x20;
    static constexpr uint32_t URIBit = 0x40;
    static constexpr uint32_t OpenURIBit = 0x80;
    static constexpr uint32_t BackForwardBit = 0x100;
    static constexpr uint32_t ProgressBit = 0x80000;
    static constexpr uint32_t FindResultBit = 0x2000000;

    // An address Chromium hands back to be opened by its disposition.
    struct TOpenRequest {
        QString URI;
        QString FrameName;
        int32_t Disposition {0};
        bool ForcedPrivateMode {false};
        int32_t ShowPageID {-1};
    };

    // The last answer of the browser's find.
    struct TFindResult {
        int32_t Identifier {0};
        int32_t Count {0};
        int32_t ActiveMatchOrdinal {0};
        bool FinalUpdate {false};
    };

    // What one drain takes: the bits and the values stored with them.
    struct TTaken {
        uint32_t Bits {0};
        bool CanGoBack {false};
        bool CanGoForward {false};
        bool SecureLock {false};
        QString StatusText;
        TOpenRequest Open;
        TFindResult Find;
    };

    explicit TCEFPendingTasks(const QString& aMutexName);

    // The window that drains; bits raised before it exists are posted once it is set.
    void SetWindow(plat::HWND aWindow) { FWord.SetWindow(aWindow); }

    void PendingTaskStatus();
    void PendingTaskStatus(bool aCanGoBack, bool aCanGoForward);
    // Whether the page's address edit shows the padlock.
    void PendingTaskLock(bool aLock);
    void PendingTaskTitle();
    void PendingTaskStatusBar(const QString& aText);
    void PendingTaskFavIcon();
    void PendingTaskURI();
    void PendingTaskOpenURI(const TOpenRequest& aRequest);
    void PendingTaskFindResult(const TFindResult& aResult);
    // aProgress 0 to 1.
    void PendingTaskProgress(float aProgress);

    [[nodiscard]] float Progress();

    // Takes every bit and its values; the open request is cleared, the navigation values stay.
    [[nodiscard]] TTaken Take();
    // The bits raised and not yet taken.
    [[nodiscard]] uint32_t Peek() { return FWord.Peek(); }

private:
    TPendingTaskWord FWord;
    bool FCanGoBack {false};
    bool FCanGoForward {false};
    bool FSecureLockIcon {false};
    float FProgress {0};
    QString FStatusText;
    TOpenRequest FOpen;
    TFindResult FFind;
};
