#pragma once

#include <cstddef>

#include <QString>
#include <QStringList>

namespace plat {

// The string list that runtime calls fill and read (argument lists, dictionary keys, file lists).
// Indexes are zero-based.
class TCefStringList {
public:
    [[nodiscard]] size_t GetSize() const { return static_cast<size_t>(FValues.size()); }
    // Empty past the end.
    [[nodiscard]] QString GetValue(size_t aIndex) const;
    void Append(const QString& aValue) { FValues.append(aValue); }
    void Clear() { FValues.clear(); }
    // Appends every value to aStrings, which keeps what it held; nothing for a null list.
    void CopyToStrings(QStringList* aStrings) const;
    // Appends every entry of aStrings in order; nothing for a null list.
    void AddStrings(const QStringList* aStrings);

private:
    QStringList FValues;
};

} // namespace plat
