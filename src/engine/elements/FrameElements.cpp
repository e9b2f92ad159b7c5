/*
 * Turns frame sets, frames, inline frames and objects into style rules, grid cells and loaded
 * sub-documents. Rule selection enters through ReadAttributes, which maps attributes to rules and
 * starts the loading of a source or an image once per element, behind a flag that outlives later
 * selections. A frame set parses its lengths there, a tree walk numbers its frame views, and
 * layout asks each view for its size before its position, because the size query is what refreshes
 * the shared grid. Painting draws the element's own box first and then the sub-document or the
 * image. An object switches between image, sub-document and fallback content, and its tree-walk
 * methods hand over to the base class until an image has arrived.
 */
#include "engine/elements/FrameElements.h"

#include <algorithm>
#include <exception>

#include "core/ContentType.h"
#include "core/DataURI.h"
#include "core/FastStringList.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"
#include "core/text/TextHelpers.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/css/ValuePrinters.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/Style.h"
#include "engine/elements/ImageElements.h"
#include "engine/elements/LinkElement.h"
#include "engine/elements/ReplacedElementRules.h"
#include "core/images/ImageFrame.h"
#include "core/images/ImageResource.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

using ReplacedRules::Decoded;
using ReplacedRules::Epsilon;
using ReplacedRules::SelectAttributeRule;
using ReplacedRules::Trimmed;

namespace {

constexpr uint8_t BorderSolid = 4;
constexpr uint8_t BorderInset = 8;

// Picks the entries that CalculateGridSizes may scale. The range test relies on the unit codes
// from Em to Pc being contiguous; a bare number counts as a length too.
bool IsLengthUnit(uint8_t aUnit) {
    return (aUnit >= UnitCode::Em && aUnit <= UnitCode::Pc) || aUnit == UnitCode::Px ||
           aUnit == UnitCode::Number;
}

// marginwidth and marginheight: a bare number above zero.
void SelectFrameMargins(TElement& aElement, TUserAgentRules& aRules) {
    uint8_t unit = 0;
    float value = 0;
    QString text = Trimmed(aElement, HtmlAttribute::MARGINWIDTH);
    StrToLength(text, unit, value);
    // "10" gives a left and a right margin of 10 pixels. A value with a unit, or a zero, selects
    // no rule, so the margins stay as other rules set them.
    if (unit == UnitCode::Number && value > Epsilon)
        SelectAttributeRule(aElement, aRules, u"marginwidth"_s, text, [&](TCSSStylePropertiesManager& p) {
            p.AddMarginLeft(value, UnitCode::Px, false);
            p.AddMarginRight(value, UnitCode::Px, false);
        });
    text = Trimmed(aElement, HtmlAttribute::MARGINHEIGHT);
    StrToLength(text, unit, value);
    if (unit == UnitCode::Number && value > Epsilon)
        SelectAttributeRule(aElement, aRules, u"marginheight"_s, text, [&](TCSSStylePropertiesManager& p) {
            p.AddMarginBottom(value, UnitCode::Px, false);
            p.AddMarginTop(value, UnitCode::Px, false);
        });
}

// frameborder "no" or 0 takes the border widths away.
void SelectFrameBorder(TElement& aElement, TUserAgentRules& aRules) {
    // A missing attribute reads as "1" and so keeps the borders. The number starts at 1 and is
    // compared only after a successful parse, so a word such as "yes" keeps them as well, while
    // "00" counts as zero.
    const QString text = Trimmed(aElement, HtmlAttribute::FRAMEBORDER, u"1"_s).toLower();
    int32_t number = 1;
    if (text != u"no"_s && !(TryStrToIntShort(text, number) && number == 0))
        return;
    SelectAttributeRule(aElement, aRules, u"frameborder"_s, text, [](TCSSStylePropertiesManager& p) {
        p.AddBorderBottomWidth(0, UnitCode::Px, false);
        p.AddBorderLeftWidth(0, UnitCode::Px, false);
        p.AddBorderRightWidth(0, UnitCode::Px, false);
        p.AddBorderTopWidth(0, UnitCode::Px, false);
    });
}

// The frame's source through the owner document; once per element, at its first rule selection.
void LoadFrameSource(TSubDocumentHost& aHost, const QString& aSource) {
    if (aSource.isEmpty())
        return;
    // Only an owner document that can create sub-documents is of use here; under any other the
    // frame stays empty without an error.
    auto* owner = dynamic_cast<TSubDocumentFactory*>(aHost.HostElement().ownerDocument());
    if (owner == nullptr)
        return;
    // Resolving the address and loading both happen inside the try, so a failure of either ends
    // here and does not break off the rule selection that called this.
    try {
        static_cast<void>(aHost.LoadSubDocument(owner->SubDocumentAddress(aSource), false));
    } catch (const std::exception&) {
        // The frame keeps no sub-document and paints its box.
    }
}

// A named frame: its owner document and every one above it know the name, for the links that
// target it. Once per element, with its source.
void RegisterTargetName(TSubDocumentHost& aHost) {
    const QString name = aHost.HostTargetName();
    if (auto* owner = dynamic_cast<TSubDocumentFactory*>(aHost.HostElement().ownerDocument());
        owner != nullptr && !name.isEmpty())
        owner->AddTargetName(name);
}

} // namespace

namespace FrameHost {

// One step of a tree walk. An ignored element ends its branch; otherwise a live sub-document is
// told its size before the walk goes on, and it goes into the children only when the element
// handles them.
TWalkStep PublishSize(TElement& aElement, TSubDocumentHost& aHost) {
    if (aElement.IsIgnored())
        return TWalkStep::Skip;
    if (aHost.HasLiveSubDocument())
        aHost.PublishContentSize();
    return aElement.HandledChildren() ? TWalkStep::Descend : TWalkStep::Skip;
}

void Draw(TElement& aElement, TSubDocumentHost& aHost, TBoxPaint& aPaint) {
    aPaint.DrawElementBox(aElement);
    // The element needs a style by the time it is painted. Invisible, inline, table and table cell
    // displays stop after their own box, so no sub-document is drawn for them.
    const TStyle& style = *aElement.Style();
    if (!style.Co_IsVisible || style.FCo_IsInLineModifier || style.FCo_IsTableCell || style.FCo_IsTable ||
        style.Co_IsInLineTable)
        return;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(aElement, clipped, clip);
    static_cast<void>(aHost.DrawSubDocument(aPaint.Image(), clipped, clip));
}

// Gives a line such as "DocID : 3, LIVE, " followed by the address, or an empty string without a
// sub-document. LIVE means no more than that the document has not failed.
QString SubDocumentText(const TSubDocumentHost& aHost) {
    const TSubDocumentView* document = aHost.SubDocument();
    if (document == nullptr)
        return {};
    return u"DocID : "_s + QString::number(document->SubDocID()) + u", "_s +
           (document->Failed() ? u"ERROR"_s : u"LIVE"_s) + u", "_s + document->Address();
}

void ReadFrameAttributes(TSubDocumentHost& aHost, QString& aTargetName, uint8_t& aScrolling,
                         bool& aSourceRead) {
    TElement& element = aHost.HostElement();
    // Scrolling and name are read again at every rule selection, unlike the source below, so a
    // changed value of these two is picked up.
    aScrolling = StrToFrameScrolling(Trimmed(element, HtmlAttribute::SCROLLING, u"auto"_s));
    // The name has to be stored before RegisterTargetName runs further down, which asks the host
    // for its target name.
    aTargetName = Decoded(element, HtmlAttribute::NAME);
    // Rule selection runs again when sheets arrive; the frame loads once.
    if (std::exchange(aSourceRead, true))
        return;
    // The name is registered before the source is loaded, so the documents above already know it
    // while the sub-document loads. The flag was set earlier still, which means that a load that
    // failed is not tried again at the next selection.
    RegisterTargetName(aHost);
    LoadFrameSource(aHost, Trimmed(element, HtmlAttribute::SRC));
}

} // namespace FrameHost

// ---- Frame views and the frame set's grid ----

TWalkStep TFrameView::SetFrameIndexSingleNode() {
    // The index is taken in walk order and stands for a grid cell, counted row by row. A view
    // whose parent is not a frame set keeps the index it had.
    if (auto* frameset = dynamic_cast<TFRAMESET_Element*>(parentNode()))
        FFrameViewIdx = frameset->TakeFrameIndex();
    return TElement::SetFrameIndexSingleNode();
}

// Gives the size of the view's cell in pixels. False means that there is no size to use: the
// parent is neither the HTML element nor a frame set, the viewport is empty, or the frame set has
// no cell for this index.
bool TFrameView::FrameGridSize(float& aWidth, uint8_t& aWidthUnit, float& aHeight,
                               uint8_t& aHeightUnit) const {
    TNode* parent = parentNode();
    if (const auto* element = dynamic_cast<const TElement*>(parent);
        element != nullptr && element->TagNumber() == HtmlTag::HTML) {
        // The whole viewport, which the HTML element's own height (auto) would not give.
        const TEnclosureRecord& room = LayoutValues().Enclosure;
        aWidth = room.width;
        aHeight = room.height;
        aWidthUnit = aHeightUnit = UnitCode::Px;
        // The out parameters are already written when this returns false for an empty room, so the
        // caller has to go by the result and not by the values.
        return room.width > 0 && room.height > 0;
    }
    auto* frameset = dynamic_cast<TFRAMESET_Element*>(parent);
    if (frameset == nullptr)
        return false;
    // The grid is worked out again at each query, so the cell sizes and the room read below come
    // from the same calculation. This changes the parent, although the method itself is const.
    frameset->CalculateGridForOwnBox();
    TDoubleTypeStyle width;
    TDoubleTypeStyle height;
    if (!frameset->GetFrameSize(FFrameViewIdx, width, height))
        return false;
    // A percentage is of the frame set's room, which a frame's own percentage height would not
    // find (its parent's height is auto).
    const auto pixels = [](const TDoubleTypeStyle& aSize, float aRoom) {
        // With a room of 800 pixels, 25 percent gives 800 * 25 * 0.01 = 200. Other calculated
        // entries are in pixels already.
        return aSize.ValueType == UnitCode::Percent ? aSize.Value * aRoom * 0.01F : aSize.Value;
    };
    aWidth = pixels(width, frameset->RoomWidth());
    aHeight = pixels(height, frameset->RoomHeight());
    aWidthUnit = aHeightUnit = UnitCode::Px;
    return true;
}

// Reads the grid as it was last calculated and does not refresh it, so FrameGridSize has to come
// first. GetFramePosition takes the height before the width, the reverse of this method; both are
// floats, so the compiler would not notice a swap.
bool TFrameView::FrameGridPosition(float aAvailWidth, float aAvailHeight, float& aLeft, float& aTop) const {
    const auto* frameset = dynamic_cast<const TFRAMESET_Element*>(parentNode());
    return frameset != nullptr &&
           frameset->GetFramePosition(FFrameViewIdx, aLeft, aTop, aAvailHeight, aAvailWidth);
}

void TFRAMESET_Element::ReadAttributes(TUserAgentRules& aRules) {
    TElementOf::ReadAttributes(aRules);
    // A missing attribute reads as "100%", one track over the whole room. The calculated list gets
    // as many entries as the specified one, because ColCount and RowCount report its size. A text
    // that yields no lengths leaves a count of 0, and then GetFrameSize refuses every index.
    const auto read = [this](int32_t aNumber, TDoubleTypeStyleArray& aLengths, TDoubleTypeStyleArray& aCalc) {
        QString text;
        static_cast<void>(getAttributeByTagNumber(aNumber, u"100%"_s, text));
        aLengths.clear();
        StrToMultiLengths(text, aLengths);
        aCalc.assign(aLengths.size(), TDoubleTypeStyle {0, UnitCode::None});
    };
    read(HtmlAttribute::COLS, FCols, FCalcCols);
    read(HtmlAttribute::ROWS, FRows, FCalcRows);
    // Numbering starts over with the new grid; without this, the next numbering walk would go on
    // from the old count and point past the last cell.
    FLastIdx = 0;
}

// Fits the tracks of one direction into aAvailable. Spare room goes to the relative tracks, else
// to the percentages, else to the lengths. When room is short, the relative tracks get nothing,
// the percentages shrink first, and the lengths only when they alone reach or exceed the room.
// Results are in pixels or percentages of aAvailable, never relative.
void TFRAMESET_Element::CalculateGridSizes(const TDoubleTypeStyleArray& aSpecified,
                                           TDoubleTypeStyleArray& aCalc, float aAvailable) {
    const float s = aAvailable;
    // Zero pixels is the starting value that relative tracks keep on each path that has no room
    // for them.
    aCalc.assign(aSpecified.size(), TDoubleTypeStyle {0, UnitCode::Px});
    // Written as a negation so that a value that is not a number also ends here, with zero tracks,
    // before the divisions by s below.
    if (!(s > 0))
        return;
    float q = 0; // percentages
    float p = 0; // percentages in pixels
    float w = 0; // relative weights
    float a = 0; // everything else, in pixels
    bool hasPercent = false;
    bool hasRelative = false;
    bool hasOther = false;
    for (std::size_t i = 0; i < aSpecified.size(); ++i) {
        const TDoubleTypeStyle& entry = aSpecified[i];
        const float value = std::max(0.0F, entry.Value);
        if (entry.ValueType == UnitCode::Percent) {
            aCalc[i] = {value, UnitCode::Percent};
            q += value;
            p += value * s * 0.01F;
            hasPercent = true;
        } else if (entry.ValueType == UnitCode::Relative) {
            w += value;
            hasRelative = true;
        } else {
            aCalc[i] = {value, UnitCode::Px};
            a += value;
            hasOther = true;
        }
    }
    // d is what lengths and percentages claim together, in pixels. c is the share of the room that
    // the lengths leave over, in percent: with s = 800 and a = 200 it is 100 - 25 = 75.
    const float d = a + p;
    const float c = 100 - a / s * 100;
    // Bare numbers count as pixels in the scaling too, so that the cells fill the room.
    const auto scaleLengths = [&](float aFactor) {
        for (std::size_t i = 0; i < aSpecified.size(); ++i)
            if (IsLengthUnit(aSpecified[i].ValueType))
                aCalc[i].Value = std::max(0.0F, aSpecified[i].Value) * aFactor;
    };
    if (s > d && s - d > Epsilon) {
        if (hasRelative) {
            const float r = std::max(0.0F, s - d);
            // Relative tracks with a total weight of zero keep their zero pixels, and the spare
            // room stays unused. Returning here also avoids the division by w.
            if (w == 0)
                return;
            // With 800 pixels, a length of 200 and the weights 1 and 3, r is 600 and w is 4, so
            // the tracks get 150 and 450.
            for (std::size_t i = 0; i < aSpecified.size(); ++i)
                if (aSpecified[i].ValueType == UnitCode::Relative)
                    aCalc[i] = {std::max(0.0F, aSpecified[i].Value) * r / w, UnitCode::Px};
            return;
        }
        if (hasPercent) {
            // The percentages grow in proportion until they fill what the lengths leave. For 200
            // pixels and twice 25 percent in 800, c is 75 and q is 50, so each becomes 37.5
            // percent, or 300 pixels. If they are all zero they stay zero.
            if (q != 0)
                for (std::size_t i = 0; i < aSpecified.size(); ++i)
                    if (aSpecified[i].ValueType == UnitCode::Percent)
                        aCalc[i].Value = c * std::max(0.0F, aSpecified[i].Value) / q;
            return;
        }
        if (hasOther) {
            if (d != 0) {
                // Only lengths are present, so d equals a: 100 and 300 in a room of 800 are
                // doubled to 200 and 600.
                scaleLengths(s / d);
            } else {
                // Lengths that are all zero have no proportion to keep, and s / d would divide by
                // zero. They share the room equally, so two tracks in 800 get 400 each.
                for (std::size_t i = 0; i < aSpecified.size(); ++i)
                    if (IsLengthUnit(aSpecified[i].ValueType))
                        aCalc[i].Value = s / static_cast<float>(aSpecified.size());
            }
        }
        return;
    }
    // An exact fit keeps the lengths and percentages as specified; relative tracks beside them end
    // with zero pixels.
    if (std::abs(s - d) <= Epsilon)
        return;
    if (hasPercent) {
        // p > d - s is the same as a < s: the lengths alone fit, so c is positive and the
        // percentages can share the rest. For 600 pixels and 50 percent in 800, c is 25, and the
        // percentage becomes 50 * 25 / 50 = 25, or 200 pixels.
        if (p > d - s && q != 0) {
            for (std::size_t i = 0; i < aSpecified.size(); ++i)
                if (aSpecified[i].ValueType == UnitCode::Percent)
                    aCalc[i].Value = std::max(0.0F, aSpecified[i].Value) * c / q;
            return;
        }
        // The lengths alone use up the room, so the percentages give way completely before the
        // lengths are scaled down.
        for (std::size_t i = 0; i < aSpecified.size(); ++i)
            if (aSpecified[i].ValueType == UnitCode::Percent)
                aCalc[i].Value = 0;
    }
    // The percentages are zero by now, so the factor is taken from a and not from d. Two lengths
    // of 600 in a room of 800 become 400 each.
    if (hasOther && a != 0)
        scaleLengths(s / a);
}

void TFRAMESET_Element::CalculateGrid(float aAvailWidth, float aAvailHeight) {
    if (!FCols.empty())
        CalculateGridSizes(FCols, FCalcCols, aAvailWidth);
    if (!FRows.empty())
        CalculateGridSizes(FRows, FCalcRows, aAvailHeight);
}

// Uses the frame set's used size where it is in pixels and its enclosure where it is not, for
// instance while the height is still auto. The room is kept in fields because FrameGridSize needs
// the same values to turn percentages into pixels.
void TFRAMESET_Element::CalculateGridForOwnBox() {
    const TUsedStyleRecord& u = StyleInfoOf(*this).Used;
    const TEnclosureRecord& e = LayoutValues().Enclosure;
    const auto room = [](const TDoubleTypeStyle& aUsed, float aEnclosure) {
        return aUsed.ValueType == UnitCode::Px ? aUsed.Value : aEnclosure;
    };
    FRoomWidth = room(u.width, e.width);
    FRoomHeight = room(u.height, e.height);
    CalculateGrid(FRoomWidth, FRoomHeight);
}

// The specified and calculated lists have equal lengths, since both ReadAttributes and
// CalculateGridSizes size the second by the first. The count is therefore valid before the first
// calculation, when the entries are still zero.
int32_t TFRAMESET_Element::ColCount() const {
    return FCols.empty() ? 0 : static_cast<int32_t>(FCalcCols.size());
}

int32_t TFRAMESET_Element::RowCount() const {
    return FRows.empty() ? 0 : static_cast<int32_t>(FCalcRows.size());
}

bool TFRAMESET_Element::GetFrameSize(int32_t aIndex, TDoubleTypeStyle& aWidth,
                                     TDoubleTypeStyle& aHeight) const {
    const int32_t cols = ColCount();
    // The test for zero columns has to come before the division and the remainder below.
    if (aIndex < 0 || cols == 0)
        return false;
    // In a grid of three columns, index 4 is row 1 and column 1, both counted from zero. A frame
    // set with more frames than cells gets false for the surplus ones, with aWidth left untouched.
    const int32_t row = aIndex / cols;
    aHeight = {0, UnitCode::None};
    if (row >= RowCount())
        return false;
    aHeight = FCalcRows[static_cast<std::size_t>(row)];
    aWidth = FCalcCols[static_cast<std::size_t>(aIndex % cols)];
    return true;
}

bool TFRAMESET_Element::GetFramePosition(int32_t aIndex, float& aLeft, float& aTop, float aAvailHeight,
                                         float aAvailWidth) const {
    const int32_t cols = ColCount();
    if (aIndex < 0 || cols == 0 || aIndex / cols >= RowCount())
        return false;
    // Adds up the tracks before the wanted one. With 200 pixels and 25 percent in front of it and
    // 800 available, the offset is 200 + 200 = 400; the first track starts at 0.
    const auto offset = [](const TDoubleTypeStyleArray& aCalc, int32_t aBefore, float aAvailable) {
        float sum = 0;
        for (int32_t i = 0; i < aBefore; ++i) {
            const TDoubleTypeStyle& entry = aCalc[static_cast<std::size_t>(i)];
            sum += entry.ValueType == UnitCode::Percent ? entry.Value * aAvailable * 0.01F : entry.Value;
        }
        return sum;
    };
    aLeft = offset(FCalcCols, aIndex % cols, aAvailWidth);
    aTop = offset(FCalcRows, aIndex / cols, aAvailHeight);
    return true;
}

void TFRAMESET_Element::GetAllPropertiesAsText(TFastStringList& NamesSL,
                                               TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    const auto add = [&](const QString& aName, const TDoubleTypeStyleArray& aLengths, bool aExists) {
        if (!aExists)
            return;
        NamesSL.Add(aName);
        PropertiesSL.Add(MultiLengthsToStr(aLengths));
    };
    add(u"Cols"_s, FCols, !FCols.empty());
    add(u"Rows"_s, FRows, !FRows.empty());
    // The calculated lists show the result of the latest calculation, or zero entries when none
    // has run since the attributes were read.
    add(u"CalcCols"_s, FCalcCols, !FCalcCols.empty());
    add(u"CalcRows"_s, FCalcRows, !FCalcRows.empty());
}

// ---- FRAME ----

void TFRAME_Element::ReadAttributes(TUserAgentRules& aRules) {
    TFrameElementOf::ReadAttributes(aRules);
    SelectFrameMargins(*this, aRules);
    SelectFrameBorder(*this, aRules);
    const QString colorText = Trimmed(*this, HtmlAttribute::BORDERCOLOR);
    // An empty attribute never reaches the colour parser. Neither NoColor nor Invert makes a rule,
    // so the border colours then stay as other rules set them.
    const int32_t color = colorText.isEmpty() ? ColorCode::NoColor : aRules.StrToColor(colorText);
    if (color != ColorCode::NoColor && color != ColorCode::Invert)
        SelectAttributeRule(*this, aRules, u"bordercolor"_s, colorText, [&](TCSSStylePropertiesManager& p) {
            p.AddBorderColorLeft(color, false);
            p.AddBorderColorTop(color, false);
            p.AddBorderColorRight(color, false);
            p.AddBorderColorBottom(color, false);
        });
    ReadFrameAttributes();
}

// The specified and the computed display go through the same mapping, so that the two agree on the
// kind of box; a change to one setter belongs in the other too.
void TFRAME_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TFrameView::SetSpecifiedDisplayProperties(ReplacedRules::FrameDisplay(aDisplay));
}

void TFRAME_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TFrameView::SetComputedDisplayProperties(ReplacedRules::FrameDisplay(aDisplay));
}

QString TFRAME_Element::GetAttrib_SRC() const {
    return Trimmed(*this, HtmlAttribute::SRC);
}
// Decoded in the same way as the target name in ReadFrameAttributes, so both give the same text;
// the source is only trimmed.
QString TFRAME_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}
bool TFRAME_Element::GetAttrib_NORESIZE() const {
    return AttributeExistsByTagNumber(HtmlAttribute::NORESIZE);
}
QString TFRAME_Element::GetAttrib_LONGDESC() const {
    return Trimmed(*this, HtmlAttribute::LONGDESC);
}

// ---- IFRAME ----

void TIFRAME_Element::ReadAttributes(TUserAgentRules& aRules) {
    // An inline frame starts with an inset border of 2 pixels on each side. The frameborder rule
    // selected below takes away only the widths, so the inset style itself remains.
    aRules.Select(*this, aRules.TypeRule(57, [] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::IFRAME);
        TCSSStylePropertiesManager& p = rule->Properties;
        p.AddBorderStyleBottom(BorderInset, false);
        p.AddBorderBottomWidth(2, UnitCode::Px, false);
        p.AddBorderStyleLeft(BorderInset, false);
        p.AddBorderLeftWidth(2, UnitCode::Px, false);
        p.AddBorderStyleRight(BorderInset, false);
        p.AddBorderRightWidth(2, UnitCode::Px, false);
        p.AddBorderStyleTop(BorderInset, false);
        p.AddBorderTopWidth(2, UnitCode::Px, false);
        return rule;
    }));
    SelectFrameBorder(*this, aRules);
    SelectFrameMargins(*this, aRules);
    ReplacedRules::SelectSize(*this, aRules);
    ReplacedRules::SelectAlign(*this, aRules);
    ReplacedRules::SelectSpaces(*this, aRules);
    ReadFrameAttributes();
}

void TIFRAME_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedSpecified(*this, aDisplay, true);
}

void TIFRAME_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedComputed(*this, aDisplay, true);
}

QString TIFRAME_Element::GetAttrib_SRC() const {
    return Trimmed(*this, HtmlAttribute::SRC);
}
QString TIFRAME_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}

// ---- OBJECT ----

TOBJECT_Element::TContent TOBJECT_Element::ContentOf(const QString& aData, const QString& aType) {
    // A declared type decides before the address does. Without one, an address outside the data
    // scheme counts as a document, even if it ends like an image name, while a data address is
    // judged by its own content type and can only become an image.
    if (aData.isEmpty())
        return TContent::Nothing;
    TContentType type;
    // Parameters are cut off before the comparison: "text/html; charset=utf-8" is judged as
    // "text/html".
    type.SetAsString(aType.section(u';', 0, 0).trimmed());
    if (!aType.isEmpty()) {
        if (type.ImageMIMEType())
            return TContent::Image;
        if (type.HTMLMIMEType())
            return TContent::Document;
        // A plug-in's type: the fallback content.
        return TContent::Nothing;
    }
    TURI address;
    address.SetURI(aData);
    if (address.Scheme() != SchemeNumber::Data)
        return TContent::Document;
    TDataURI data;
    if (!data.SetURI(aData))
        return TContent::Nothing;
    TContentType dataType;
    dataType.SetAsString(data.ContentType().section(u';', 0, 0).trimmed());
    return dataType.ImageMIMEType() ? TContent::Image : TContent::Nothing;
}

void TOBJECT_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    uint8_t unit = 0;
    float length = 0;
    const QString border = Trimmed(*this, HtmlAttribute::BORDER);
    StrToLength(border, unit, length);
    // Unlike the frame margins, a border of zero does select a rule, with solid borders of zero
    // width. "3" and "3px" both give 3 pixels on each side; other units are ignored.
    if (!border.isEmpty() && (unit == UnitCode::Px || unit == UnitCode::Number) && length >= -Epsilon)
        SelectAttributeRule(*this, aRules, u"border"_s, border, [&](TCSSStylePropertiesManager& p) {
            p.AddBorderStyleBottom(BorderSolid, false);
            p.AddBorderBottomWidth(length, UnitCode::Px, false);
            p.AddBorderStyleLeft(BorderSolid, false);
            p.AddBorderLeftWidth(length, UnitCode::Px, false);
            p.AddBorderStyleRight(BorderSolid, false);
            p.AddBorderRightWidth(length, UnitCode::Px, false);
            p.AddBorderStyleTop(BorderSolid, false);
            p.AddBorderTopWidth(length, UnitCode::Px, false);
        });
    ReplacedRules::SelectSpaces(*this, aRules);
    ReplacedRules::SelectAlign(*this, aRules);
    ReplacedRules::SelectSize(*this, aRules);
    // The arrival of an image selects the rules again and so comes back here. The flag is set
    // before the loading starts, as otherwise each arrival would begin another load.
    if (!std::exchange(FContentRead, true))
        LoadObjectContent(aRules);
}

// Picks one of three ways by the data and type attributes. Without an image loader FImage stays
// null, and the element behaves as if it had no image.
void TOBJECT_Element::LoadObjectContent(TUserAgentRules& aRules) {
    const QString data = GetAttrib_DATA();
    try {
        switch (ContentOf(data, GetAttrib_TYPE())) {
        case TContent::Image:
            // Loaded for an OBJECT: its arrival selects the rules again, so that the element's
            // box kind follows what it shows.
            if (TImageLoader* loader = aRules.ImageLoader())
                FImage = loader->LoadImage(data, false, true);
            break;
        case TContent::Document:
            // Only the source is loaded on this path; unlike for the frames, no target name is
            // registered with it.
            LoadFrameSource(*this, data);
            break;
        case TContent::Nothing:
            break;
        }
    } catch (const std::exception&) {
        // The fallback content stays.
    }
}

// This test decides how the methods below behave. It stays false while the resource exists but has
// no image yet, so until then the object is handled through its base class.
bool TOBJECT_Element::HasImage() const {
    return FImage != nullptr && FImage->HasImage();
}

// Whether the object counts as replaced can change during its life, so it is asked at each call,
// where an inline frame passes a constant true.
void TOBJECT_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedSpecified(*this, aDisplay, IsReplacedNode());
}

void TOBJECT_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedComputed(*this, aDisplay, IsReplacedNode());
}

// An object that shows an image or its fallback content has no live sub-document, and the request
// is then dropped.
void TOBJECT_Element::ReloadSubDocument(int32_t aDocID) {
    if (HasLiveSubDocument())
        TSubDocumentHost::ReloadSubDocument(aDocID);
}

bool TOBJECT_Element::Draw(TBoxPaint& aPaint) {
    if (!HasImage()) {
        FrameHost::Draw(*this, *this, aPaint);
        return true;
    }
    aPaint.DrawElementBox(*this);
    const auto frame = FImage->FrameAt(aPaint.NowMs());
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    // The element's box is painted by now, so leaving here drops only the image. A content box
    // whose edges have crossed is refused; equal edges pass.
    if (!Style()->Co_IsVisible || frame == nullptr || content.Right < content.Left ||
        content.Bottom < content.Top)
        return true;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    ReplacedRules::DrawImageFrame(aPaint, *frame, content, clipped, clip);
    return true;
}

// The style is tested first because this can be called for an element that has none. Without an
// image the size is left alone.
void TOBJECT_Element::SetUsedIntrinsicSize() {
    if (Style() != nullptr && !IsIgnored() && HasImage())
        ReplacedRules::SizeFromImage(*this, *FImage);
}

// An object with an image takes its size from it and skips its children, as they are fallback
// content. Marking the image as processed keeps SetReprocessChildrenSingleNode from reporting it
// again.
TWalkStep TOBJECT_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored() || !HasImage())
        return TElementOf::ReadExtraAttributesSingleNode();
    SetUsedIntrinsicSize();
    FImageProcessed = true;
    return TWalkStep::Skip;
}

TWalkStep TOBJECT_Element::SetReprocessChildrenSingleNode(bool& aNeedsReprocessing, bool& aNeedsRefresh) {
    if (IsIgnored() || !HasImage())
        return TElementOf::SetReprocessChildrenSingleNode(aNeedsReprocessing, aNeedsRefresh);
    // An image is reported until it is marked as processed. In both cases the fallback children
    // are skipped.
    if (FImageProcessed)
        return TWalkStep::Skip;
    ReplacedRules::ReportNewImage(*this, aNeedsReprocessing, aNeedsRefresh);
    return TWalkStep::Skip;
}

TWalkStep TOBJECT_Element::SetImgResourcesProcessedSingleNode() {
    if (IsIgnored() || !HasImage())
        return TElementOf::SetImgResourcesProcessedSingleNode();
    // Closes the cycle that the report of a new image opened: the request is cleared and the image
    // marked, so the next walk finds nothing new here.
    SetStatusFlags(NodeStatus::REPROCESSCHILDREN, false);
    FImageProcessed = true;
    return TWalkStep::Skip;
}

void TOBJECT_Element::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    THostElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    // Each name gets a value, even an empty one, because the two lists are matched by position.
    NamesSL.Add(u"ImageElement"_s);
    PropertiesSL.Add(FImage != nullptr ? FImage->GetInfoString() : QString());
    NamesSL.Add(u"SubDocument"_s);
    PropertiesSL.Add(FrameHost::SubDocumentText(*this));
}

QString TOBJECT_Element::GetAttrib_DATA() const {
    return Trimmed(*this, HtmlAttribute::DATA);
}
QString TOBJECT_Element::GetAttrib_TYPE() const {
    return Trimmed(*this, HtmlAttribute::TYPE);
}
QString TOBJECT_Element::GetAttrib_CLASSID() const {
    return Trimmed(*this, HtmlAttribute::CLASSID);
}
QString TOBJECT_Element::GetAttrib_CODEBASE() const {
    return Trimmed(*this, HtmlAttribute::CODEBASE);
}
bool TOBJECT_Element::GetAttrib_DECLARE() const {
    return AttributeExistsByTagNumber(HtmlAttribute::DECLARE);
}
QString TOBJECT_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}
