/*
 * Both calls take the same lock around one list and leave the list alone when the lock is not
 * owned.
 */
#include "broker/logins/AcceptedCertificates.h"

#include "core/CriticalSectionLock.h"

bool TAcceptedCertificates::CheckVerified(const plat::TCertificateCheck& aCheck) {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() && FList.ItemExists(aCheck);
}

bool TAcceptedCertificates::SetVerified(const plat::TCertificateCheck& aCheck) {
    const TCriticalSectionLock lock(FLock);
    return lock.Owned() && FList.AddItem(aCheck);
}
