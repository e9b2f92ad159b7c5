#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "core/CriticalSectionWrapper.h"

class TURI;

// What the hub answers for an address before a web tab loads it.
enum class TAddressVerdict : int32_t {
    Load = 0,
    PhishingListed = 1,     // the phishing list holds the address
    SafeBrowsingListed = 2, // the safe-browsing look-up listed it with action 2
    SafeBrowsingOther = 3,  // the safe-browsing look-up listed it with another blocking action
};

// The look-ups an address is checked against, and whether each is switched on.
struct TAddressLookups {
    bool UsePhishTank {false};
    bool UseSafeBrowsing {false};
    std::function<bool(const TURI& aURI)> PhishingListed;
    // The action of a listed address, nothing when it is not listed; fills aHashes.
    std::function<std::optional<int32_t>(const TURI& aURI, QStringList& aHashes)> SafeBrowsingAction;
};

// The addresses the user chose to open although a look-up flagged them. Held only while the
// program runs. An address is kept in canonical form, completed as a typed address (scheme http,
// path "/"), so "host.example" and "http://host.example/" are one entry. Any thread.
class TAllowedAddresses {
public:
    TAllowedAddresses() = default;
    TAllowedAddresses(const TAllowedAddresses&) = delete;
    TAllowedAddresses& operator=(const TAllowedAddresses&) = delete;

    // False for a blank address or when the lock cannot be taken.
    [[nodiscard]] bool Add(const QString& aAddress);
    [[nodiscard]] bool Holds(const QString& aCanonicalAddress);
    // Allowed addresses load without a look-up; addresses other than http and https are not checked.
    [[nodiscard]] TAddressVerdict Verdict(const QString& aAddress, const TAddressLookups& aLookups,
                                          QStringList& aHashes);

private:
    TCriticalSectionWrapper FLock;
    QStringList FAddresses;
};
