/*
 * Decides whether a typed address loads at once or gets a warning verdict. Add and Verdict both
 * complete the address through ReadCompleted, so the canonical text one stores is the text the
 * other looks for with Holds. FAddresses is reached only under FLock, and the look-ups run after
 * that lock is released.
 */
#include "broker/addresses/AllowedAddresses.h"

#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

namespace {

constexpr int32_t SafeBrowsingAllowAction = 1;
constexpr int32_t SafeBrowsingBlockAction = 2;

// Reads a typed address as the user would mean it: no scheme is http, no path is "/".
void ReadCompleted(TURI& aURI, const QString& aAddress) {
    aURI.SetURI(aAddress);
    aURI.Fix(SchemeNumber::Http, false);
    if (!aURI.HasPath())
        aURI.SetPath(QStringLiteral("/"));
}

} // namespace

bool TAllowedAddresses::Add(const QString& aAddress) {
    const QString trimmed = aAddress.trimmed();
    if (trimmed.isEmpty())
        return false;
    TURI uri;
    ReadCompleted(uri, trimmed);
    const TCriticalSectionLock lock(FLock);
    if (!lock.Owned())
        return false;
    FAddresses.append(uri.CanonicalURI());
    return true;
}

bool TAllowedAddresses::Holds(const QString& aCanonicalAddress) {
    const TCriticalSectionLock lock(FLock);
    // A lock that cannot be taken reads as "not allowed", so Verdict goes on to the look-ups.
    return lock.Owned() && FAddresses.contains(aCanonicalAddress, Qt::CaseInsensitive);
}

TAddressVerdict TAllowedAddresses::Verdict(const QString& aAddress, const TAddressLookups& aLookups,
                                           QStringList& aHashes) {
    if (!aLookups.UsePhishTank && !aLookups.UseSafeBrowsing)
        return TAddressVerdict::Load;
    const QString trimmed = aAddress.trimmed();
    if (trimmed.isEmpty())
        return TAddressVerdict::Load;
    TURI uri;
    ReadCompleted(uri, trimmed);
    if (uri.Scheme() != SchemeNumber::Http && uri.Scheme() != SchemeNumber::Https)
        return TAddressVerdict::Load;
    const QString canonical = uri.CanonicalURI();
    // The look-ups are handed uri itself, so its hash is set from the canonical text before either
    // runs.
    uri.RecalculateSHA256Hash(canonical);
    if (Holds(canonical))
        return TAddressVerdict::Load;
    // A look-up that is switched on but has no function set is passed over; calling an empty
    // std::function would throw.
    if (aLookups.UsePhishTank && aLookups.PhishingListed && aLookups.PhishingListed(uri))
        return TAddressVerdict::PhishingListed;
    if (!aLookups.UseSafeBrowsing || !aLookups.SafeBrowsingAction)
        return TAddressVerdict::Load;
    const std::optional<int32_t> action = aLookups.SafeBrowsingAction(uri, aHashes);
    // No action means not listed. Action 1 loads, 2 gives SafeBrowsingListed, and another value,
    // such as 3, gives SafeBrowsingOther.
    if (!action || *action == SafeBrowsingAllowAction)
        return TAddressVerdict::Load;
    return *action == SafeBrowsingBlockAction ? TAddressVerdict::SafeBrowsingListed
                                              : TAddressVerdict::SafeBrowsingOther;
}
