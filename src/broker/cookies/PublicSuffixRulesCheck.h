#pragma once

#include <QString>

#include "broker/cookies/PublicSuffixCheck.h"
#include "core/PublicSuffixRules.h"

// The hub's public-suffix list: the data folder's downloaded file, else the one the system ships.
// Loaded before the hub's threads start, then only read.
class TPublicSuffixRulesCheck final : public TPublicSuffixCheck {
public:
    // The list the publicsuffix package installs.
    static constexpr const char16_t* SystemFile = u"/usr/share/publicsuffix/public_suffix_list.dat";

    TPublicSuffixRulesCheck() = default;

    // Loads aDataFolder's "effective_tld_names.dat" when there is one, else aSystemFile. False when
    // neither gave a rule: the caller then has no list to check against.
    [[nodiscard]] bool Load(const QString& aDataFolder,
                            const QString& aSystemFile = QString::fromUtf16(SystemFile));

    [[nodiscard]] bool IsPublicSuffix(const QString& aDomain) const override {
        return FRules.IsPublicSuffix(aDomain);
    }

private:
    TPublicSuffixRules FRules;
};
