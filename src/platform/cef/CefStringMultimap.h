#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <QString>

namespace plat {

// Key and value pairs where a key may occur any number of times (header maps), in the order added;
// keys compare exactly.
class TCefStringMultimap {
public:
    // The number of pairs.
    [[nodiscard]] size_t GetSize() const { return FPairs.size(); }
    [[nodiscard]] size_t FindCount(const QString& aKey) const;
    // Value number aValueIndex (from 0) of aKey; empty when there is none.
    [[nodiscard]] QString Enumerate(const QString& aKey, size_t aValueIndex) const;
    // The pair at aIndex; empty past the end.
    [[nodiscard]] QString GetKey(size_t aIndex) const;
    [[nodiscard]] QString GetValue(size_t aIndex) const;
    void Append(const QString& aKey, const QString& aValue) { FPairs.emplace_back(aKey, aValue); }
    void Clear() { FPairs.clear(); }

private:
    std::vector<std::pair<QString, QString>> FPairs;
};

} // namespace plat
