/*
 * Reads suffix rules from a text file into a sorted vector without duplicates, the order HasRule
 * needs for its binary search.
 */
#include "engine/dom/PublicSuffixList.h"

#include <algorithm>

#include <QFile>

#include "engine/dom/DomLog.h"
#include "platform/base/SwallowedError.h"

void TPublicSuffixList::LoadRules(const QString& aFilePath) {
    try {
        QFile file(aFilePath);
        if (!file.open(QIODevice::ReadOnly))
            return;
        std::vector<QString> rules;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1String("//")))
                continue;
            rules.push_back(line);
        }
        std::sort(rules.begin(), rules.end());
        rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
        // Replaced only once sorting is done, so an exception before this point leaves the earlier
        // rules in place.
        FRules = std::move(rules);
    } catch (...) {
        plat::LogSwallowedError(lcEngineDom());
    }
}

bool TPublicSuffixList::HasRule(QStringView aRule) const {
    const auto found = std::lower_bound(FRules.begin(), FRules.end(), aRule,
                                        [](const QString& a, QStringView b) { return QStringView(a) < b; });
    // The search gives the first rule not less than aRule, so a look for "co" may stop at "com";
    // only equality counts.
    return found != FRules.end() && QStringView(*found) == aRule;
}
