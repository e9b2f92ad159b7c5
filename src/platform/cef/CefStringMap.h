#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <QString>

namespace plat {

// One value per key, in the order the keys were added; keys compare exactly.
class TCefStringMap {
public:
    [[nodiscard]] size_t GetSize() const { return FPairs.size(); }
    // The value of aKey; empty when absent.
    [[nodiscard]] QString Find(const QString& aKey) const;
    // Empty past the end.
    [[nodiscard]] QString GetKey(size_t aIndex) const;
    [[nodiscard]] QString GetValue(size_t aIndex) const;
    // False, and the map unchanged, when aKey is there already.
    [[nodiscard]] bool Append(const QString& aKey, const QString& aValue);
    void Clear() { FPairs.clear(); }

private:
    std::vector<std::pair<QString, QString>> FPairs;
};

} // namespace plat
