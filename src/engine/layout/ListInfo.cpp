/*
 * Gives list items their numbers and works out each marker's text, its width and how far it moves
 * the item's text. Number walks the tree from the HTML element, keeps one running number per list
 * container and stores the results in the item's TListInfo. It needs the font metrics of the items
 * to be in place. MarkerImageMovesText is asked afterwards and compares the marker image's present
 * state with the one Number recorded.
 */
#include "engine/layout/ListInfo.h"

#include <algorithm>
#include <unordered_map>

#include "core/FastStringList.h"
#include "engine/css/DeviceRounding.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/ListMarkers.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/dom/TreeWalk.h"
#include "core/images/ImageResource.h"
#include "engine/layout/FontMeasurer.h"
#include "engine/layout/NodeReportText.h"
#include "engine/parser/Element.h"

void TListInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    const auto add = [&](const char* aName, const QString& aValue) {
        NamesSL.Add(QString::fromLatin1(aName));
        PropertiesSL.Add(aValue);
    };
    add("ListInfo.ItemValue", QString::number(ItemValue));
    add("ListInfo.x_offset", TNodeReportText::PlainFloat(x_offset));
    add("ListInfo.IdxWidth", TNodeReportText::PlainFloat(IdxWidth));
    // Quotes inside the marker text are doubled so that the quoted value stays unambiguous.
    add("ListInfo.ItemString", u'\'' + QString(ItemString).replace(u'\'', QStringLiteral("''")) + u'\'');
}

namespace {

bool IsBareNumber(const QString& aText, float& aValue) {
    uint8_t unit = UnitCode::None;
    StrToLength(aText, unit, aValue);
    return unit == UnitCode::Number;
}

QString Trimmed(const TNodeExt& aNode, int32_t aAttribute) {
    QString value;
    // The call's result is dropped, so callers judge by the text alone.
    static_cast<void>(aNode.getAttributeByTagNumber(aAttribute, QString(), value));
    return value.trimmed();
}

} // namespace

int32_t ListStartValue(const QString& aText) {
    const QString text = aText.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    // Reads a leading integer and ignores what follows: "12abc" gives 12, "-5" gives -5, "abc"
    // gives 1. Stopping after ten digits keeps the conversion within 64 bits.
    while (end < text.size() && text[end].isDigit() && end - digits < 10)
        ++end;
    if (end == digits)
        return 1;
    const qlonglong value = text.left(end).toLongLong();
    // Ten digits can exceed 32 bits, so "9999999999" becomes 2000000000. The limit also leaves
    // room for counting on from there.
    return static_cast<int32_t>(std::clamp<qlonglong>(value, -2000000000LL, 2000000000LL));
}

int32_t ListItemValue(const QString& aText) {
    float value = 0;
    // Unlike ListStartValue, the whole text must be a plain number of at least 1: "3px" and "0"
    // give NoValue, while "2.6" is rounded to 3.
    if (!IsBareNumber(aText.trimmed(), value) || value < 1 || value > 2000000000.0f)
        return TListInfo::NoValue;
    return static_cast<int32_t>(value + 0.5f);
}

QString TListNumbering::MarkerText(uint8_t aType, int32_t aNumber) {
    // Roman, alphabetic and Greek markers are used from 1 up; 0 and negative numbers are written
    // as decimals instead.
    const bool positive = aNumber >= 1;
    switch (aType) {
    case ListMarkerCode::UpperRoman:
        return positive ? IntToUpperRomanMarker(aNumber) : IntToDecimalMarker(aNumber, false);
    case ListMarkerCode::LowerRoman:
        return positive ? IntToLowerRomanMarker(aNumber) : IntToDecimalMarker(aNumber, false);
    case ListMarkerCode::UpperAlpha:
    case ListMarkerCode::LowerAlpha:
        return positive ? IntToAlphaMarker(aNumber, aType == ListMarkerCode::UpperAlpha)
                        : IntToDecimalMarker(aNumber, false);
    case ListMarkerCode::LowerGreek:
        return positive ? IntToGreekMarker(aNumber) : IntToDecimalMarker(aNumber, false);
    case ListMarkerCode::DecimalLeadingZero:
        return IntToDecimalMarker(aNumber, true);
    case ListMarkerCode::Decimal:
    case ListMarkerCode::Georgian:
    case ListMarkerCode::Armenian:
        return IntToDecimalMarker(aNumber, false);
    default:
        return {};
    }
}

void TListNumbering::Number(TElement& aHTML, TFontMeasurer* aMeasurer, float aPPIRatio) {
    // The running number of each list container met so far.
    std::unordered_map<const TNodeExt*, int32_t> next;
    WalkChain(static_cast<TNode*>(&aHTML), [&](TNode* aNode) {
        auto* element = dynamic_cast<TElement*>(aNode);
        // Skipping leaves out the whole subtree, so items inside ignored elements do not use up
        // numbers.
        if (element == nullptr || element->IsIgnored() || element->Style() == nullptr)
            return TWalkStep::Skip;
        auto* info = dynamic_cast<TListInfo*>(element->NodeInfo.get());
        if (element->Style()->Co_IsListItem && info != nullptr) {
            int32_t value = element->Is_LI_TAG() ? ListItemValue(Trimmed(*element, HtmlAttribute::VALUE))
                                                 : TListInfo::NoValue;
            if (const TNodeExt* list = element->ParentListMainNode()) {
                // The start attribute is read once, at the first item met of an ordered list;
                // other lists begin at 1. A valid value attribute restarts the count from there:
                // with a start of 5 and a value of 10 on the second of three items, the numbers
                // are 5, 10 and 11.
                auto [running, added] = next.try_emplace(list, 1);
                if (added && list->Is_OL_TAG())
                    running->second = ListStartValue(Trimmed(*list, HtmlAttribute::START));
                if (value == TListInfo::NoValue)
                    value = running->second++;
                else
                    running->second = value + 1;
            }
            info->ItemValue = value;
            const TComputedStyleRecord& c = StyleInfoOf(*element).Computed;
            const TTextInfo* font = element->LayoutValues().TextInfo;
            // The branches below test the type as ranges, so they depend on the order of the
            // ListMarkerCode values.
            const uint8_t type = c.list_style_type;
            // Reset first, since not every branch sets both fields and an earlier run may have
            // filled them.
            info->ItemString.clear();
            info->IdxWidth = 0;
            // Records whether this run used the image's width; MarkerImageMovesText relies on it
            // to notice an image that arrives later.
            info->ImageMeasured = info->ImageElement != nullptr && info->ImageElement->HasImage();
            if (info->ImageMeasured) {
                // An image that arrived is the marker, as wide as it is.
                info->IdxWidth = static_cast<float>(info->ImageElement->ImageWidth());
            } else if (font == nullptr) {
                info->x_offset = 0;
            } else if (type >= ListMarkerCode::Square && type <= ListMarkerCode::Disc) {
                const float glyph = aMeasurer != nullptr ? aMeasurer->GlyphHeight(*font, u'W') : 0;
                // The bullet is sized from the height of a W: a height of 12 gives 7.
                info->IdxWidth = glyph * 2 / 3 - 1;
            } else if (type >= ListMarkerCode::UpperRoman && type <= ListMarkerCode::LowerGreek) {
                // An item outside any list without a value counts as the first.
                info->ItemString = MarkerText(type, value == TListInfo::NoValue ? 1 : value);
                // Without a measurer the text is still set, but its width stays 0.
                if (aMeasurer != nullptr && !info->ItemString.isEmpty())
                    info->IdxWidth = aMeasurer->TextWidth(
                        *font, DeviceRound(aPPIRatio * c.letter_spacing.Value), info->ItemString);
            } else {
                // Cancels the character width added for inside markers below, so such an item's
                // text does not move.
                info->IdxWidth = -font->AvgCharWidth;
            }
            const bool inside = c.list_style_position == ListPositionCode::Inside &&
                                type != ListMarkerCode::None && type != 0;
            // An inside marker pushes the text by its own width plus an average character as the
            // gap: 14 and 6 give 20. An outside marker moves nothing.
            info->x_offset = inside && font != nullptr ? info->IdxWidth + font->AvgCharWidth : 0;
        }
        return element->HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
    });
}

bool TListNumbering::MarkerImageMovesText(const TElement& aItem) {
    const auto* info = dynamic_cast<const TListInfo*>(aItem.NodeInfo.get());
    // True only for an image that has arrived since Number last ran; running Number again sets
    // ImageMeasured and turns the answer false.
    if (info == nullptr || info->ImageMeasured || info->ImageElement == nullptr ||
        !info->ImageElement->HasImage() || aItem.IsIgnored() || !aItem.Style()->Co_IsListItem)
        return false;
    // An outside marker stands left of the text, which stays where it is.
    const TComputedStyleRecord& c = StyleInfoOf(aItem).Computed;
    // Must stay in step with the inside test in Number, or the answer would not match the offset
    // that Number computes.
    return c.list_style_position == ListPositionCode::Inside && c.list_style_type != ListMarkerCode::None &&
           c.list_style_type != 0;
}
