#pragma once

#include <cstdint>

#include <QString>
#include <QStringView>

#include "core/PublicSuffixRules.h"

// The engine's public-suffix list ("com", "co.uk", "*.ck", "!www.ck" ...), as the public-suffix file
// lists them. Loaded once when the global lookup lists are made, then only read, from any thread.
// The rules and the cookie test are the program's one implementation, TPublicSuffixRules.
class TPublicSuffixList {
public:
    TPublicSuffixList() = default;

    // Reads the rules of aFilePath: UTF-8, one rule a line; empty lines and lines that begin with
    // "//" are skipped. Does nothing for a missing or unreadable file; the list then stays usable,
    // without rules (or with the rules it had).
    void LoadRules(const QString& aFilePath) { FRules.LoadRules(aFilePath); }

    [[nodiscard]] int32_t RuleCount() const { return FRules.RuleCount(); }
    // Whether aRule is one of the rules, exactly as written in the file.
    [[nodiscard]] bool HasRule(QStringView aRule) const { return FRules.HasRule(aRule); }
    // True when aDomain may carry cookies (see TPublicSuffixRules::CheckDomain).
    [[nodiscard]] bool CheckDomain(QStringView aDomain) const { return FRules.CheckDomain(aDomain); }
    [[nodiscard]] const TPublicSuffixRules& Rules() const { return FRules; }

private:
    TPublicSuffixRules FRules;
};
