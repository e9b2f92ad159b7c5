/*
 * Keeps the state of one tab's page behind a single mutex. Each public method except the
 * constructor holds the lock for its whole body and returns values rather than references, so
 * threads never share a view into the state. A new page goes through ResetLocked, which advances
 * the document counter, and an icon that arrives later is checked against that counter. An address
 * to open enters through StoreOpenURI and is either loaded by the caller at once or left waiting
 * until TakePendingAction reports it.
 */
#include "webtabs/CEFPageInfo.h"

#include "core/text/StringHash.h"
#include "webtabs/CEFNavigationRules.h"

// Holds the mutex for a scope, so every early return releases it. The destructor drops Release's
// result because it has no way to return it, and copying is deleted because a copy would release
// the mutex a second time.
class TCEFPageInfo::TGuard {
public:
    explicit TGuard(TMutexWrapper& aMutex) : FMutex(aMutex) { FMutex.Acquire(); }
    ~TGuard() { static_cast<void>(FMutex.Release()); }
    TGuard(const TGuard&) = delete;
    TGuard& operator=(const TGuard&) = delete;

private:
    TMutexWrapper& FMutex;
};

TCEFPageInfo::TCEFPageInfo(const QString& aMutexName) : FMutex(aMutexName) {}

// The caller must already hold FMutex; this lets the callers compare the address and reset in one
// hold. The pending address and its action are left alone, so an address that waits to be opened
// survives the reset.
void TCEFPageInfo::ResetLocked(const QString& aURI, bool aSetInitial) {
    // Advances even when the address stays the same, as in a reload: an icon requested for
    // document 4 is refused by SetFavIcon once the counter is 5.
    ++FDocID;
    FFavIcon = QImage();
    FFavIconURI.clear();
    FCurrentTitle.clear();
    // Stop clears this again; AddHistoryItem passes both marks to the history rules.
    FFirstCompleted = true;
    FHistoryUpdated = false;
    FCurrentURI = aURI;
    if (aSetInitial)
        FInitialURI = aURI;
}

bool TCEFPageInfo::ResetPageInfo(const QString& aURI, bool aSetInitial) {
    const TGuard guard(FMutex);
    // Compared before the reset, which overwrites FCurrentURI; afterwards the two would always be
    // equal.
    const bool changed = aURI != FCurrentURI;
    ResetLocked(aURI, aSetInitial);
    return changed;
}

bool TCEFPageInfo::UpdateCurrentURI(const QString& aURI, bool aSetInitial) {
    const TGuard guard(FMutex);
    if (aURI == FCurrentURI)
        return false;
    ResetLocked(aURI, aSetInitial);
    return true;
}

// Changes the address alone: the title, icon and document counter stay, so an icon still on its
// way for this document is accepted.
bool TCEFPageInfo::SetCurrentURI(const QString& aURI) {
    const TGuard guard(FMutex);
    if (aURI == FCurrentURI)
        return false;
    FCurrentURI = aURI;
    return true;
}

bool TCEFPageInfo::SetCurrentTitle(const QString& aTitle) {
    const TGuard guard(FMutex);
    if (aTitle == FCurrentTitle)
        return false;
    FCurrentTitle = aTitle;
    return true;
}

bool TCEFPageInfo::StoreOpenURI(const QString& aURI, bool aLoadInitByUser) {
    const TGuard guard(FMutex);
    FFavIcon = QImage();
    FInitialURI.clear();
    FPendingURI = aURI;
    FLoadInitByUser = aLoadInitByUser;
    // FInitializing starts as true, so an address stored before the handshake ends has to wait. A
    // second address stored meanwhile replaces the first, as there is one slot and no queue.
    if (FInitializing || FDelayed) {
        FPendingAction = ActionOpenPending;
        return false;
    }
    return true;
}

bool TCEFPageInfo::TakePendingAction() {
    const TGuard guard(FMutex);
    // Read and cleared in one hold, so two callers cannot both be told to open the address. The
    // address itself stays in FPendingURI for the caller to read.
    const bool waiting = FPendingAction == ActionOpenPending;
    FPendingAction = ActionNone;
    return waiting;
}

void TCEFPageInfo::SetPendingURI(const QString& aURI) {
    const TGuard guard(FMutex);
    FPendingURI = aURI;
    if (aURI.isEmpty())
        FPendingAction = ActionNone;
}

void TCEFPageInfo::LoadingEnded() {
    const TGuard guard(FMutex);
    if (FPendingAction != ActionOpenPending)
        FPendingURI.clear();
}

void TCEFPageInfo::Stop() {
    const TGuard guard(FMutex);
    FFirstCompleted = false;
    FHistoryUpdated = false;
    FPendingURI.clear();
    FPendingAction = ActionNone;
}

bool TCEFPageInfo::MarkComponentCreated() {
    const TGuard guard(FMutex);
    if (!FInitializing || FComponentCreated)
        return false;
    FComponentCreated = true;
    // Whichever mark comes second ends the initialisation. If the browser is created first,
    // FInitializing stays true and this answers false; MarkDefaultURLLoaded then computes !true,
    // which is false, and answers true. A repeated call stops at the test above.
    FInitializing = !FDefaultURLLoaded;
    return !FInitializing;
}

bool TCEFPageInfo::MarkDefaultURLLoaded() {
    const TGuard guard(FMutex);
    if (!FInitializing || FDefaultURLLoaded)
        return false;
    FDefaultURLLoaded = true;
    FInitializing = !FComponentCreated;
    return !FInitializing;
}

bool TCEFPageInfo::Initializing() const {
    const TGuard guard(FMutex);
    return FInitializing;
}

bool TCEFPageInfo::AddHistoryItem(bool aPrivateMode, bool aDestroyingBrowser,
                                  const std::function<bool(const QString&, const QString&)>& aInsert) {
    const TGuard guard(FMutex);
    const TCEFNavigationRules::THistoryCandidate candidate {.URI = FCurrentURI,
                                                            .Title = FCurrentTitle,
                                                            .FirstCompleted = FFirstCompleted,
                                                            .HistoryUpdated = FHistoryUpdated,
                                                            .PrivateMode = aPrivateMode,
                                                            .DestroyingBrowser = aDestroyingBrowser};
    // aInsert runs with the lock held, so the address and title cannot change between the check
    // and the insert, but other threads using this object wait until it returns. If it is empty or
    // answers false, the mark stays unset and a later call may try again.
    if (!TCEFNavigationRules::MayAddHistoryItem(candidate) || !aInsert ||
        !aInsert(FCurrentURI, FCurrentTitle))
        return false;
    FHistoryUpdated = true;
    return true;
}

bool TCEFPageInfo::SetFavIcon(const QImage& aImage, uint32_t aDocID) {
    const TGuard guard(FMutex);
    if (aDocID != FDocID)
        return false;
    FFavIcon = aImage;
    return true;
}

QImage TCEFPageInfo::FavIcon() const {
    const TGuard guard(FMutex);
    return FFavIcon;
}

QString TCEFPageInfo::TabCaption(bool aPrivateMode, const QString& aPrivateModeText) const {
    const TGuard guard(FMutex);
    // The three strings are read in one hold, so a caption cannot mix the old title with a new
    // address.
    return TCEFNavigationRules::TabCaption(FPendingURI, FCurrentTitle, FCurrentURI, aPrivateMode,
                                           aPrivateModeText);
}

QString TCEFPageInfo::CurrentURI() const {
    const TGuard guard(FMutex);
    return FCurrentURI;
}

QString TCEFPageInfo::CurrentTitle() const {
    const TGuard guard(FMutex);
    return FCurrentTitle;
}

QString TCEFPageInfo::PendingURI() const {
    const TGuard guard(FMutex);
    return FPendingURI;
}

QString TCEFPageInfo::InitialURI() const {
    const TGuard guard(FMutex);
    return FInitialURI;
}

void TCEFPageInfo::SetInitialURI(const QString& aValue) {
    const TGuard guard(FMutex);
    FInitialURI = aValue;
}

QString TCEFPageInfo::FavIconURI() const {
    const TGuard guard(FMutex);
    return FFavIconURI;
}

uint64_t TCEFPageInfo::FavIconHash() const {
    const TGuard guard(FMutex);
    return FFavIconURI.isEmpty() ? 0 : StringHash64(FFavIconURI);
}

void TCEFPageInfo::SetFavIconURI(const QString& aValue) {
    const TGuard guard(FMutex);
    FFavIconURI = aValue;
}

uint32_t TCEFPageInfo::DocID() const {
    const TGuard guard(FMutex);
    return FDocID;
}

bool TCEFPageInfo::Delayed() const {
    const TGuard guard(FMutex);
    return FDelayed;
}

void TCEFPageInfo::SetDelayed(bool aValue) {
    const TGuard guard(FMutex);
    FDelayed = aValue;
}

bool TCEFPageInfo::LoadInitByUser() const {
    const TGuard guard(FMutex);
    return FLoadInitByUser;
}

void TCEFPageInfo::SetLoadInitByUser(bool aValue) {
    const TGuard guard(FMutex);
    FLoadInitByUser = aValue;
}
