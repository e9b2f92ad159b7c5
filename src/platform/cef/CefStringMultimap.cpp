#include "platform/cef/CefStringMultimap.h"

#include <algorithm>

namespace plat {

size_t TCefStringMultimap::FindCount(const QString& aKey) const {
    return static_cast<size_t>(std::count_if(FPairs.begin(), FPairs.end(),
                                             [&aKey](const auto& aPair) { return aPair.first == aKey; }));
}

QString TCefStringMultimap::Enumerate(const QString& aKey, size_t aValueIndex) const {
    size_t seen = 0;
    for (const auto& [key, value] : FPairs) {
        if (key != aKey)
            continue;
        if (seen == aValueIndex)
            return value;
        ++seen;
    }
    return {};
}

QString TCefStringMultimap::GetKey(size_t aIndex) const {
    return aIndex < FPairs.size() ? FPairs[aIndex].first : QString();
}

QString TCefStringMultimap::GetValue(size_t aIndex) const {
    return aIndex < FPairs.size() ? FPairs[aIndex].second : QString();
}

} // namespace plat
