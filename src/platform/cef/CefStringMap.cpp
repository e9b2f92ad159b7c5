#include "platform/cef/CefStringMap.h"

#include <algorithm>

namespace plat {

QString TCefStringMap::Find(const QString& aKey) const {
    const auto found = std::find_if(FPairs.begin(), FPairs.end(),
                                    [&aKey](const auto& aPair) { return aPair.first == aKey; });
    return found != FPairs.end() ? found->second : QString();
}

QString TCefStringMap::GetKey(size_t aIndex) const {
    return aIndex < FPairs.size() ? FPairs[aIndex].first : QString();
}

QString TCefStringMap::GetValue(size_t aIndex) const {
    return aIndex < FPairs.size() ? FPairs[aIndex].second : QString();
}

bool TCefStringMap::Append(const QString& aKey, const QString& aValue) {
    if (std::any_of(FPairs.begin(), FPairs.end(), [&aKey](const auto& aPair) { return aPair.first == aKey; }))
        return false;
    FPairs.emplace_back(aKey, aValue);
    return true;
}

} // namespace plat
