#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringView>

// The public-suffix rules ("com", "co.uk", "*.ck", "!www.ck" ...), as the public-suffix file lists
// them. Loaded once when the global lookup lists are made, then only read, from any thread.
class TPublicSuffixList {
public:
    TPublicSuffixList() = default;

    // Reads the rules of aFilePath: UTF-8, one rule a line; empty lines and lines that begin with
    // "//" are skipped. Does nothing for a missing or unreadable file; the list then stays usable,
    // without rules (or with the rules it had).
    void LoadRules(const QString& aFilePath);

    [[nodiscard]] int32_t RuleCount() const { return static_cast<int32_t>(FRules.size()); }
    // Whether aRule is one of the rules, exactly as written in the file.
    [[nodiscard]] bool HasRule(QStringView aRule) const;

private:
    std::vector<QString> FRules; // ascending ordinal order
};
