#include "platform/cef/CefStringList.h"

namespace plat {

QString TCefStringList::GetValue(size_t aIndex) const {
    return aIndex < GetSize() ? FValues.at(static_cast<qsizetype>(aIndex)) : QString();
}

void TCefStringList::CopyToStrings(QStringList* aStrings) const {
    if (aStrings != nullptr)
        aStrings->append(FValues);
}

void TCefStringList::AddStrings(const QStringList* aStrings) {
    if (aStrings != nullptr)
        FValues.append(*aStrings);
}

} // namespace plat
