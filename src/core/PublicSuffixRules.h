#pragma once

#include <cstdint>
#include <unordered_map>

#include <QHashFunctions>
#include <QString>
#include <QStringView>

// The public-suffix rules ("com", "co.uk", "*.ck", "!www.ck" ...) of a file in the published text
// format of the Public Suffix List, and the one test of whether a domain may carry cookies. Names
// are kept in their ASCII (A-label) form, so an international domain is checked as "xn--" labels.
// Loaded once, then only read, from any thread without a lock.
class TPublicSuffixRules {
public:
    TPublicSuffixRules() = default;

    // Replaces the rules by those of aFilePath (UTF-8, one rule a line; empty lines and lines that
    // begin with "//" skipped; a line that does not convert to an ASCII host name skipped). A
    // missing or unreadable file changes nothing.
    void LoadRules(const QString& aFilePath);
    // Adds one line of the file format; false, with nothing added, for a comment, an empty line or
    // a name that does not convert.
    bool AddRule(QStringView aLine);

    // True when aDomain may carry cookies, false when it is a public suffix: named by a rule, or one
    // label under a wildcard rule ("x.ck" for "*.ck"), unless an exception rule names it. A domain
    // no rule covers is allowed, whatever its top level. Letter case, one leading dot and a
    // Unicode form do not matter; a name that cannot be converted to ASCII is refused.
    [[nodiscard]] bool CheckDomain(QStringView aDomain) const;
    [[nodiscard]] bool IsPublicSuffix(QStringView aDomain) const { return !CheckDomain(aDomain); }

    // Distinct rules (a name counts once for each of its kinds: plain, wildcard, exception).
    [[nodiscard]] int32_t RuleCount() const { return FRuleCount; }
    // Whether aRule is one of the rules, written as in the file ("co.uk", "*.ck", "!www.ck").
    [[nodiscard]] bool HasRule(QStringView aRule) const;

private:
    enum TKind : uint8_t { Plain = 1, Wildcard = 2, Exception = 4 };

    struct TViewHash {
        using is_transparent = void;
        size_t operator()(QStringView aText) const noexcept { return qHash(aText, 0); }
    };

    // The kinds that name aName exactly (ASCII, lower case); 0 when none.
    [[nodiscard]] uint8_t KindsOf(QStringView aName) const;
    // aLine without its "!" or "*." mark, in ASCII lower case, and its kind; false when unusable.
    [[nodiscard]] static bool ReadRule(QStringView aLine, QString& aName, TKind& aKind);

    std::unordered_map<QString, uint8_t, TViewHash, std::equal_to<>> FRules;
    int32_t FRuleCount = 0;
};
