#include <algorithm>

#include "core/text/TextHelpers.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/elements/ElementClass.h"
#include "engine/layout/TableRecords.h"

namespace {

// A span attribute: 1 to 9 digits, else 1. Answers whether the author wrote 0.
bool ReadSpan(const TElement& aElement, int32_t aNumber, int32_t aMax, int32_t& aSpan) {
    QString text;
    if (!aElement.getAttributeByTagNumber(aNumber, QStringLiteral("1"), text))
        text = QStringLiteral("1");
    int32_t value = 1;
    if (!TryDigitsToInt(text.trimmed(), value))
        value = 1;
    aSpan = std::clamp(value, 1, aMax);
    return value == 0;
}

} // namespace

std::unique_ptr<TNodeInfo> TableNodeInfoOfTag(int32_t aTag) {
    switch (aTag) {
    case HtmlTag::TD:
    case HtmlTag::TH:
        return std::make_unique<TTableCellInfo>();
    case HtmlTag::TR:
        return std::make_unique<TTableRowInfo>();
    case HtmlTag::TBODY:
    case HtmlTag::THEAD:
    case HtmlTag::TFOOT:
        return std::make_unique<TTableSectionInfo>();
    case HtmlTag::COL:
    case HtmlTag::COLGROUP:
        return std::make_unique<TTableColInfo>();
    case HtmlTag::TABLE:
        return std::make_unique<TTableInfo>();
    default:
        return nullptr;
    }
}

void TTableCellElement::ReadNodeInfoAttributes() {
    if (!NodeInfo || !NodeInfo->IsTableCellInfo())
        return;
    auto& cell = static_cast<TTableCellInfo&>(*NodeInfo);
    cell.RowSpanZero = ReadSpan(*this, HtmlAttribute::ROWSPAN, TTableCellInfo::MaxRowSpan, cell.rowspan);
    cell.ColSpanZero = ReadSpan(*this, HtmlAttribute::COLSPAN, TTableCellInfo::MaxColSpan, cell.colspan);
}

void TTableColElement::ReadNodeInfoAttributes() {
    if (!NodeInfo || !NodeInfo->IsTableColInfo())
        return;
    QString text;
    if (!getAttributeByTagNumber(HtmlAttribute::SPAN, QStringLiteral("1"), text))
        text = QStringLiteral("1");
    static_cast<TTableColInfo&>(*NodeInfo).span =
        std::min(StrToIntMin(text.trimmed(), 1, 1), TTableColInfo::MaxSpan);
}
