/*
 * Keeps the state of one cookie visit at a time and decides, cookie by cookie, whether to collect,
 * delete or keep. A public start method takes the lock and runs the caller's start function, and
 * the status it sets steers CookieVisited until VisitEnded returns to cvIdle. Collecting and
 * chosen deletions end with a message to the viewer's window, while the close-time work ends with
 * a true to the caller. The list can be exchanged only between visits.
 */
#include "app/CookieVisitor.h"

#include <algorithm>
#include <utility>

#include "app/AppLog.h"
#include "core/CriticalSectionLock.h"
#include "platform/base/Messages.h"
#include "platform/base/SwallowedError.h"

TCookieVisitor::TCookieVisitor(std::function<bool(const QString&)> aCookieAllowed)
    : FCookieAllowed(std::move(aCookieAllowed)) {}

// The caller holds the lock. The start function runs only from cvIdle, and the status changes only
// after it returned true, so a failed start leaves the visitor free for another try.
bool TCookieVisitor::Start(TCookieVisitorStatus aStatus, const TStart& aStart) {
    if (FCookieVisitorStatus != TCookieVisitorStatus::cvIdle || !aStart || !aStart())
        return false;
    FCookieVisitorStatus = aStatus;
    return true;
}

bool TCookieVisitor::VisitAllCookies(plat::HWND aHandle, const TStart& aStart) {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    if (!lock.Owned() || !Start(TCookieVisitorStatus::cvVisiting, aStart))
        return false;
    // Emptied only after a successful start: a refused request leaves the earlier list and the
    // viewer's window untouched.
    FCookieArray.clear();
    FCookieViewerHandle = aHandle;
    return true;
}

bool TCookieVisitor::DeleteCookies(plat::HWND aHandle, const TCEFCustomCookieArray& aCookieArray,
                                   const TStart& aStart) {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    if (!lock.Owned() || !Start(TCookieVisitorStatus::cvDeleting, aStart))
        return false;
    FCookieArray = aCookieArray;
    FCookieViewerHandle = aHandle;
    return true;
}

bool TCookieVisitor::FilterCookies(const TStart& aStart) {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    return lock.Owned() && Start(TCookieVisitorStatus::cvFiltering, aStart);
}

bool TCookieVisitor::DeleteAllCookies(const TStart& aStart) {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    // Shares cvFiltering with FilterCookies, so VisitEnded answers true for both and the caller
    // goes on with the same follow-up.
    return lock.Owned() && Start(TCookieVisitorStatus::cvFiltering, aStart);
}

bool TCookieVisitor::Listed(const plat::TCookie& aCookie) const {
    // The viewer's copy came from a visit of this run: the same creation, to the last fraction of
    // a second, names the same cookie.
    return std::any_of(FCookieArray.begin(), FCookieArray.end(), [&](const plat::TCookie& aListed) {
        return aListed.creation == aCookie.creation && aListed.name == aCookie.name &&
               aListed.domain == aCookie.domain;
    });
}

bool TCookieVisitor::CookieVisited(const plat::TCookie& aCookie, int32_t aCount, int32_t aTotal,
                                   bool& aDeleteCookie) {
    aDeleteCookie = false;
    const TCriticalSectionLock lock(FCookieVisitorCS);
    // Without the lock the cookie is kept and the visit goes on.
    if (!lock.Owned())
        return true;
    switch (FCookieVisitorStatus) {
    case TCookieVisitorStatus::cvVisiting:
        // The list is sized by the reported total and filled by index: with a total of 3, the
        // first report makes three entries and a cookie with count 1 goes into the second. An
        // index outside the total is ignored.
        if (aTotal > 0 && static_cast<int32_t>(FCookieArray.size()) != aTotal)
            FCookieArray.resize(static_cast<size_t>(aTotal));
        if (aCount >= 0 && aCount < aTotal)
            FCookieArray[static_cast<size_t>(aCount)] = aCookie;
        break;
    case TCookieVisitorStatus::cvDeleting:
        aDeleteCookie = Listed(aCookie);
        break;
    case TCookieVisitorStatus::cvFiltering:
        // Without a policy function no cookie is deleted.
        aDeleteCookie = FCookieAllowed && !FCookieAllowed(aCookie.domain);
        break;
    case TCookieVisitorStatus::cvIdle:
        return true;
    }
    // False on the last cookie: with a total of 5, counts 0 to 3 go on and count 4 stops.
    return aCount != aTotal - 1;
}

bool TCookieVisitor::VisitEnded() {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    if (!lock.Owned())
        return false;
    const TCookieVisitorStatus ended = FCookieVisitorStatus;
    // Idle again before the message is posted, because the viewer answers it by fetching the list
    // and CopyToCookieArray refuses in any other status.
    FCookieVisitorStatus = TCookieVisitorStatus::cvIdle;
    switch (ended) {
    case TCookieVisitorStatus::cvVisiting:
        static_cast<void>(plat::PostMessage(FCookieViewerHandle, CookiesVisitedMsg, 0, 0));
        FCookieViewerHandle = 0;
        return false;
    case TCookieVisitorStatus::cvDeleting:
        static_cast<void>(plat::PostMessage(FCookieViewerHandle, CookiesDeletedMsg, 0, 0));
        FCookieViewerHandle = 0;
        return false;
    case TCookieVisitorStatus::cvFiltering:
        return true;
    // An end reported with no visit running changes nothing and asks for no follow-up.
    case TCookieVisitorStatus::cvIdle:
        break;
    }
    return false;
}

bool TCookieVisitor::CopyToCookieArray(TCEFCustomCookieArray& aDstCookieArray) {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    if (!lock.Owned() || FCookieVisitorStatus != TCookieVisitorStatus::cvIdle || FCookieArray.empty())
        return false;
    aDstCookieArray = std::move(FCookieArray);
    // A moved-from container has no guaranteed content, so it is emptied explicitly; a second copy
    // then returns false and leaves its destination alone.
    FCookieArray.clear();
    return true;
}

bool TCookieVisitor::CopyFromCookieArray(const TCEFCustomCookieArray& aSrcCookieArray) {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    if (!lock.Owned() || FCookieVisitorStatus != TCookieVisitorStatus::cvIdle || aSrcCookieArray.empty())
        return false;
    FCookieArray = aSrcCookieArray;
    return true;
}

TCookieVisitorStatus TCookieVisitor::Status() {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    return FCookieVisitorStatus;
}

void TCookieVisitor::Clear() {
    const TCriticalSectionLock lock(FCookieVisitorCS);
    FCookieArray.clear();
}
