#include "engine/dom/Attr.h"

#include <array>

namespace {

constexpr std::array<QStringView, TAttr::HighestNumber + 1> kNames = {
    QStringView(),
#define CORVALUNE_ATTRIBUTE_NAME(Number, Class, Name) QStringView(u"" Name),
    CORVALUNE_HTML_ATTRIBUTES(CORVALUNE_ATTRIBUTE_NAME)
#undef CORVALUNE_ATTRIBUTE_NAME
};

} // namespace

QStringView TAttr::NameOfNumber(int32_t aNumber) {
    if (aNumber < 1 || aNumber > HighestNumber)
        return {};
    return kNames[static_cast<size_t>(aNumber)];
}

void TAttr::FillStatisticsSingleNode(TStatisticsRecord& TempStatistics) const {
    TNode::FillStatisticsSingleNode(TempStatistics);
    ++TempStatistics.NumberOf_Attribute;
}

std::unique_ptr<TAttr> TAttr::CloneAttr() const {
    auto copy = std::make_unique<TAttr>(ownerDocument(), StoredNodeName());
    CopyAttrDataTo(*copy);
    return copy;
}
