#pragma once

#include <cstdint>
#include <functional>

#include <QImage>
#include <QString>

#include "ui/MutexWrapper.h"

// What the Chromium tab knows of its page, under the tab's browser-information lock: the address
// shown, the address waiting to be opened, the title, the document counter that tells one
// navigation's icons from the next one's, the history mark of the navigation, the favicon, the
// tab's status and the handshake that ends its initialisation. Chromium's threads and the window
// thread change it; nothing here raises a pending-task bit, so callers raise theirs after the lock
// is released, as the lock order asks (pending-task lock first, never the other way round).
class TCEFPageInfo {
public:
    static constexpr int32_t ActionNone = 0;
    static constexpr int32_t ActionOpenPending = 2;

    explicit TCEFPageInfo(const QString& aMutexName);

    // Prepares for a new page: advances the document counter, forgets the title, the favicon and
    // the navigation's history mark, and stores aURI as the address (and as the initial one with
    // aSetInitial). True when the address changed.
    bool ResetPageInfo(const QString& aURI, bool aSetInitial);
    // As ResetPageInfo, only when aURI differs from the current address.
    bool UpdateCurrentURI(const QString& aURI, bool aSetInitial);
    // The address Chromium reports; true when it changed.
    bool SetCurrentURI(const QString& aURI);
    bool SetCurrentTitle(const QString& aTitle);

    // An address to open: stored as pending; while the tab initialises or is delayed it waits for
    // TakePendingAction and the answer is false, otherwise true (load it now).
    [[nodiscard]] bool StoreOpenURI(const QString& aURI, bool aLoadInitByUser);
    // True once per stored address that waited; the action is cleared.
    [[nodiscard]] bool TakePendingAction();
    // Empty also clears the waiting action.
    void SetPendingURI(const QString& aURI);
    // A load has ended: its address is pending no more. An address that waits for the tab to be
    // ready (or no longer delayed) is another one, and stays.
    void LoadingEnded();
    // The navigation stopped: no pending address and no history entry for it.
    void Stop();

    // The initialisation handshake: the browser exists, and its first page load has ended, in
    // either order. Each answers true only for the call that completes it, exactly once.
    [[nodiscard]] bool MarkComponentCreated();
    [[nodiscard]] bool MarkDefaultURLLoaded();
    [[nodiscard]] bool Initializing() const;

    // Runs aInsert with the page's address and title when the history rules allow an entry, and
    // marks the navigation as written when it answers true.
    bool AddHistoryItem(bool aPrivateMode, bool aDestroyingBrowser,
                        const std::function<bool(const QString&, const QString&)>& aInsert);

    // The favicon of document aDocID; dropped when a newer navigation has started.
    bool SetFavIcon(const QImage& aImage, uint32_t aDocID);
    [[nodiscard]] QImage FavIcon() const;

    [[nodiscard]] QString TabCaption(bool aPrivateMode, const QString& aPrivateModeText) const;

    [[nodiscard]] QString CurrentURI() const;
    [[nodiscard]] QString CurrentTitle() const;
    [[nodiscard]] QString PendingURI() const;
    [[nodiscard]] QString InitialURI() const;
    void SetInitialURI(const QString& aValue);
    [[nodiscard]] QString FavIconURI() const;
    void SetFavIconURI(const QString& aValue);
    // The key the page's icon is stored under for bookmarks; 0 while the page names no icon.
    [[nodiscard]] uint64_t FavIconHash() const;
    [[nodiscard]] uint32_t DocID() const;
    [[nodiscard]] bool Delayed() const;
    void SetDelayed(bool aValue);
    [[nodiscard]] bool LoadInitByUser() const;
    void SetLoadInitByUser(bool aValue);

private:
    class TGuard;
    void ResetLocked(const QString& aURI, bool aSetInitial);

    mutable TMutexWrapper FMutex;
    QString FCurrentURI;
    QString FCurrentTitle;
    QString FPendingURI;
    QString FInitialURI;
    QString FFavIconURI;
    QImage FFavIcon;
    uint32_t FDocID {0};
    int32_t FPendingAction {ActionNone};
    bool FDelayed {false};
    bool FLoadInitByUser {false};
    bool FFirstCompleted {false};
    bool FHistoryUpdated {false};
    bool FInitializing {true};
    bool FComponentCreated {false};
    bool FDefaultURLLoaded {false};
};
