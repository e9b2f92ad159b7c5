/*
 * Shows and drives a multi-line text control: attributes and child text become state in FEditor,
 * which owns the value, caret and selection, while this class answers the editor's questions about
 * widths, scroll bars and clipboard. Attribute reading sets the rows, columns and wrap mode, then
 * the extra-attribute pass loads the text and replaces an auto width or height, and SetNodeCoords
 * wraps the text to the resulting width. Wrapping calls back through RowsChanged, which recomputes
 * the scroll bars, and those in turn narrow the room that WrapWidth reports. Mouse points travel
 * the other way, from device pixels through the content box and scroll positions to a row and a
 * value position. Layout sizes and scroll positions are in CSS pixels, so the mouse code must
 * convert by the box's ratio.
 */
#include "engine/elements/TextAreaElement.h"

#include <algorithm>
#include <cmath>

#include "core/FastStringList.h"
#include "core/FormDataSetList.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/dom/TextInfo.h"
#include "engine/elements/ControlMetrics.h"
#include "engine/layout/ScrollBarInfo.h"

using namespace Qt::StringLiterals;

namespace {

using TProps = TCSSStylePropertiesManager;

// Colours hold blue in the highest of the three bytes and red in the lowest: 0x00C8D0D4 has red
// 0xD4 = 212, green 0xD0 = 208 and blue 0xC8 = 200.
constexpr int32_t White = 0x00FFFFFF;
constexpr int32_t DisabledFace = 0x00C8D0D4; // rgb(212, 208, 200)
constexpr int32_t GrayText = 0x00808080;
constexpr uint8_t InputBorder = ControlBorderStyle::Input;
constexpr uint8_t Normal = 1;
constexpr uint8_t TransformNone = 4;
constexpr uint8_t DisplayBlock = 1;
constexpr uint8_t DisplayInline = 2;
constexpr uint8_t DisplayInlineBlock = 12;
constexpr uint8_t DisplayNone = 18;

// The default comes back as given when the lookup fails. A value of nothing but spaces becomes
// empty, which SmallNumber then turns into its own default and WrapMode into Unknown.
QString Trimmed(const TElement& aElement, int32_t aNumber, const QString& aDefault) {
    QString value;
    if (!aElement.getAttributeByTagNumber(aNumber, aDefault, value))
        return aDefault;
    return value.trimmed();
}

// A decimal number of at most nine digits; aDefault for anything else.
int32_t SmallNumber(const QString& aText, int32_t aDefault) {
    // Nine digits reach at most 999999999, which fits in int32_t, so the multiplication below
    // cannot overflow. Leading zeros count towards the limit: "0000000005" has ten characters and
    // gives the default.
    if (aText.isEmpty() || aText.size() > 9)
        return aDefault;
    int32_t value = 0;
    for (const QChar c : aText) {
        // One character that is not a digit rejects the whole text, signs and units included:
        // "12px" gives aDefault, not 12.
        if (c < u'0' || c > u'9')
            return aDefault;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

// Matches without regard to case; "virtual" and "physical" are other spellings of soft and hard.
// Everything else, the empty text included, is Unknown, which the editor's Wrapping() counts as
// wrapping on.
uint8_t WrapMode(const QString& aText) {
    const QString mode = aText.toLower();
    if (mode == u"off")
        return TextAreaWrap::Off;
    if (mode == u"soft" || mode == u"virtual")
        return TextAreaWrap::Soft;
    if (mode == u"hard" || mode == u"physical")
        return TextAreaWrap::Hard;
    return TextAreaWrap::Unknown;
}

QString WrapName(uint8_t aWrap) {
    switch (aWrap) {
    case TextAreaWrap::Off:
        return u"off"_s;
    case TextAreaWrap::Soft:
        return u"soft"_s;
    case TextAreaWrap::Hard:
        return u"hard"_s;
    default:
        return u"unknown"_s;
    }
}

} // namespace

void TTEXTAREA_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReadControlAttributes();
    aRules.SelectDir(*this);
    FRows = SmallNumber(Trimmed(*this, HtmlAttribute::ROWS, u"2"_s), 2);
    FCols = SmallNumber(Trimmed(*this, HtmlAttribute::COLS, u"20"_s), 20);
    // A written "0" passes SmallNumber as a valid number and would make the automatic size zero.
    // The two replacements differ: columns become 1, not the default of 20, while rows go back to
    // their default of 2.
    if (FCols == 0)
        FCols = 1;
    if (FRows == 0)
        FRows = 2;
    FEditor.ReadOnly = AttributeExistsByTagNumber(HtmlAttribute::READONLY);
    FEditor.Wrap = WrapMode(Trimmed(*this, HtmlAttribute::WRAP, u"soft"_s));
    aRules.Select(*this, aRules.TypeRule(111, [&] {
        auto rule = TUserAgentRules::TagRule(HtmlTag::TEXTAREA);
        TProps& p = rule->Properties;
        p.AddBackgroundColor(White, false);
        p.AddBorderBottomWidth(ControlMetrics::EditBoxBorder, UnitCode::Px, false);
        p.AddBorderLeftWidth(ControlMetrics::EditBoxBorder, UnitCode::Px, false);
        p.AddBorderRightWidth(ControlMetrics::EditBoxBorder, UnitCode::Px, false);
        p.AddBorderTopWidth(ControlMetrics::EditBoxBorder, UnitCode::Px, false);
        p.AddPaddingLeft(ControlMetrics::EditBoxPadding.Left, UnitCode::Px, false);
        p.AddPaddingTop(ControlMetrics::EditBoxPadding.Top, UnitCode::Px, false);
        p.AddPaddingRight(ControlMetrics::EditBoxPadding.Right, UnitCode::Px, false);
        p.AddPaddingBottom(ControlMetrics::EditBoxPadding.Bottom, UnitCode::Px, false);
        p.AddBorderStyleBottom(InputBorder, false);
        p.AddBorderStyleLeft(InputBorder, false);
        p.AddBorderStyleRight(InputBorder, false);
        p.AddBorderStyleTop(InputBorder, false);
        p.AddColor(0, false);
        p.AddDisplay(DisplayInlineBlock, false);
        // A family of 0 means there is none to name, so the rule then leaves the font family out.
        if (const int32_t family = aRules.MonospaceFamily(); family != 0)
            p.AddFontFamily(family, false);
        p.AddFontSize(0, FontSizeCode::Small, false);
        p.AddFontStyle(Normal, false);
        p.AddFontVariant(Normal, false);
        p.AddFontWeight(Normal, false);
        p.AddLetterSpacing(0, UnitCode::Normal, false);
        p.AddLineHeight(0, UnitCode::Normal, false);
        p.AddMarginBottom(1, UnitCode::Px, false);
        p.AddMarginTop(1, UnitCode::Px, false);
        p.AddTextAlign(AlignCode::InternalStart, false);
        p.AddTextIndent(0, UnitCode::Px, false);
        p.AddTextTransform(TransformNone, false);
        p.AddVerticalAlign(0, AlignCode::TextBottom, false);
        p.AddWordSpacing(0, UnitCode::Normal, false);
        return rule;
    }));
    FEditor.Disabled = AttributeExistsByTagNumber(HtmlAttribute::DISABLED);
    if (FEditor.Disabled) {
        // Names only the two colours; borders, padding and font still come from the rule selected
        // above.
        aRules.Select(*this, aRules.TypeRule(112, [] {
            auto rule = TUserAgentRules::AttributeRule(HtmlTag::TEXTAREA, u"disabled"_s, QString(), 1);
            rule->Properties.AddBackgroundColor(DisabledFace, false);
            rule->Properties.AddColor(GrayText, false);
            return rule;
        }));
    }
}

// Narrows each display value to three: inline and inline-block become inline-block, none stays
// none, and the rest become block. The box therefore always has a width and height of its own
// unless it is not shown. SetComputedDisplayProperties must keep the same mapping, or the
// specified and computed values would disagree.
void TTEXTAREA_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    const bool inlineBox = aDisplay == DisplayInline || aDisplay == DisplayInlineBlock;
    TElementOf::SetSpecifiedDisplayProperties(inlineBox                 ? DisplayInlineBlock
                                              : aDisplay == DisplayNone ? DisplayNone
                                                                        : DisplayBlock);
}

void TTEXTAREA_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    const bool inlineBox = aDisplay == DisplayInline || aDisplay == DisplayInlineBlock;
    TElementOf::SetComputedDisplayProperties(inlineBox                 ? DisplayInlineBlock
                                             : aDisplay == DisplayNone ? DisplayNone
                                                                       : DisplayBlock);
}

// The height of one row, leading above and below included. It is 0 while there is no text info, so
// code that divides by it has to test for that first, as RowsPerPage and RowAt do.
float TTEXTAREA_Element::TextLineHeight() const {
    const TTextInfo* info = LayoutValues().TextInfo;
    return info != nullptr ? info->Height + info->UpperExternalLeading + info->LowerExternalLeading : 0;
}

TWalkStep TTEXTAREA_Element::ReadExtraAttributesSingleNode() {
    if (IsIgnored())
        return TWalkStep::Skip;
    // The children are read only once. SetInitialValue replaces the current value and empties the
    // undo, so reading them again on a later pass would throw away what the user has typed.
    if (!FValueRead) {
        QString text;
        GetTextAndCommentsFromChildren(text);
        if (Style() != nullptr)
            ApplyTextTransform(text);
        FEditor.SetInitialValue(text);
        FValueRead = true;
    }
    TElementStyleInfo& info = StyleInfoOf(*this);
    // An auto width is the column count times the font's xWidth: 20 columns at 7 pixels give 140.
    // Used is written along with Computed because ContentWidth and the wrapping read Used. Without
    // text info the width becomes 0.
    if (info.Computed.width.ValueType == UnitCode::Auto) {
        const TTextInfo* font = LayoutValues().TextInfo;
        const float width = static_cast<float>(FCols) * (font != nullptr ? font->xWidth : 0);
        info.Computed.width = info.Used.width = {width, UnitCode::Px};
    }
    // Same for the height, from whole rows: 2 rows of 16 pixels give 32. Padding and scroll bars
    // add nothing here.
    if (info.Computed.height.ValueType == UnitCode::Auto) {
        const float height = TextLineHeight() * static_cast<float>(FRows);
        info.Computed.height = info.Used.height = {height, UnitCode::Px};
    }
    return TWalkStep::Skip;
}

// Returns Skip without touching the children, because line breaks and tabs in their text are part
// of the value. SetAllIgnoredSpacesSingleNode does the same for runs of spaces.
TWalkStep TTEXTAREA_Element::RemoveAllCRLFTABSingleNode(uint8_t, uint8_t&) {
    return TWalkStep::Skip;
}

TWalkStep TTEXTAREA_Element::SetAllIgnoredSpacesSingleNode(bool, bool&) {
    return TWalkStep::Skip;
}

void TTEXTAREA_Element::SetNodeCoords() {
    // Needs the used width to be settled, since the editor asks WrapWidth for it. The scroll bars
    // are brought up to date by the same call, through RowsChanged.
    FEditor.ReWrap();
}

void TTEXTAREA_Element::GetAllPropertiesAsText(TFastStringList& NamesSL,
                                               TFastStringList& PropertiesSL) const {
    TElementOf::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    const auto add = [&](const QString& aName, const QString& aValue) {
        NamesSL.Add(aName);
        PropertiesSL.Add(aValue);
    };
    add(u"Rows"_s, QString::number(FRows));
    add(u"Cols"_s, QString::number(FCols));
    add(u"Disabled"_s, FEditor.Disabled ? u"True"_s : u"False"_s);
    // A copy, because replace changes the string in place. Quotes are doubled inside the quoted
    // value, so it's is listed as 'it''s'. The text still holds the soft breaks of the current
    // wrapping.
    QString value = FEditor.Value();
    add(u"Value"_s, u'\'' + value.replace(u'\'', u"''"_s) + u'\'');
    add(u"Wrap"_s, WrapName(FEditor.Wrap));
}

// ---- The view the editor works in

float TTEXTAREA_Element::ContentWidth() const {
    return StyleInfoOf(*this).Used.width.Value;
}

float TTEXTAREA_Element::ContentHeight() const {
    return StyleInfoOf(*this).Used.height.Value;
}

int32_t TTEXTAREA_Element::TextWidth(const QString& aText) {
    const TControlHost* host = Host();
    // Rounds up, so a text of 12.2 counts as 13 and a partly covered pixel is not lost. Without a
    // host nothing can be measured and each text has width 0.
    return host != nullptr ? static_cast<int32_t>(std::ceil(host->TextWidth(*this, aText))) : 0;
}

float TTEXTAREA_Element::TextRoomWidth() const {
    // A vertical bar takes its breadth from the width, and in TextRoomHeight a horizontal one
    // takes it from the height. The floor of 0 covers a box narrower than the bar.
    return std::max(0.0F, ContentWidth() - (CanScrollVert() ? ControlMetrics::ScrollBarWidth : 0));
}

float TTEXTAREA_Element::TextRoomHeight() const {
    return std::max(0.0F, ContentHeight() - (CanScrollHorz() ? ControlMetrics::ScrollBarWidth : 0));
}

int32_t TTEXTAREA_Element::WrapWidth() {
    // Cuts the fraction off while TextWidth rounds up: a room of 99.8 counts as 99. Both roundings
    // lean towards breaking early, so a row found to fit does fit.
    return static_cast<int32_t>(TextRoomWidth());
}

void TTEXTAREA_Element::UpdateTextScrollBars() {
    if (ScrollBarsOf(*this) == nullptr)
        ScrollBarInfo = std::make_unique<TScrollBarInfo>(*this);
    float widest = 0;
    // Rows are measured only with wrapping off, when each can be as long as its paragraph;
    // otherwise widest stays 0 and asks for no horizontal scrolling. The loop ends when GetRowText
    // returns false after the last row.
    if (!FEditor.Wrapping()) {
        QString text;
        int32_t start = 0;
        for (int32_t row = 0; FEditor.GetRowText(row, text, start); ++row)
            widest = std::max(widest, static_cast<float>(TextWidth(text)));
    }
    const TUsedStyleRecord& u = StyleInfoOf(*this).Used;
    const TSingleSize bar {ControlMetrics::ScrollBarWidth, ControlMetrics::ScrollBarWidth};
    ScrollBarsOf(*this)->UpdateScrollBars(
        ContentHeight(), ContentWidth(), static_cast<float>(FEditor.RowCount()) * TextLineHeight(), widest,
        bar, {u.padding_left.Value + u.padding_right.Value, u.padding_top.Value + u.padding_bottom.Value});
}

void TTEXTAREA_Element::RowsChanged() {
    UpdateTextScrollBars();
}

int32_t TTEXTAREA_Element::RowsPerPage() {
    const float line = TextLineHeight();
    // Counts whole rows only: a room of 70 with rows of 16 gives 4. At least 1 is returned, so a
    // page step still moves in a very low box or before the font is known.
    return line > 0 ? std::max(static_cast<int32_t>(TextRoomHeight() / line), 1) : 1;
}

// The width rows are aligned in, which is the full scrollable width and not just the visible part:
// a largest scroll position of 50 and a room of 100 give 150.
float TTEXTAREA_Element::AlignWidth() const {
    const TScrollBarInfo* bars = ScrollBarsOf(*this);
    if (bars != nullptr && bars->Horz() != nullptr)
        return bars->Horz()->MaxPos() + TextRoomWidth();
    return TextRoomWidth();
}

float TTEXTAREA_Element::RowTextLeft(int32_t aRow) const {
    const uint8_t align = StyleInfoOf(*this).Computed.text_align;
    if (align != AlignCode::Center && align != AlignCode::Right)
        return 0;
    QString text;
    int32_t start = 0;
    if (!FEditor.GetRowText(aRow, text, start))
        return 0;
    const TControlHost* host = Host();
    const float width = host != nullptr ? host->TextWidth(*this, text) : 0;
    // With 100 to align in and a row of 60, 40 is free: a centred row starts at 20, a
    // right-aligned one at 40. Centring stops at 0, while a right-aligned row wider than the space
    // starts at a negative offset and sticks out on the left.
    const float free = AlignWidth() - width;
    if (align == AlignCode::Center)
        return std::max(0.0F, free / 2);
    return free;
}

void TTEXTAREA_Element::CaretMoved() {
    const TScrollBarInfo* bars = ScrollBarsOf(*this);
    if (bars == nullptr)
        return;
    if (THTMLScrollBar* horz = bars->Horz()) {
        QString text;
        int32_t start = 0;
        const int32_t row = FEditor.CurrentRow();
        if (FEditor.GetRowText(row, text, start)) {
            // The clamp keeps the count within the row's text; a caret of -1, meaning none, counts
            // as 0.
            const int32_t before =
                std::clamp(FEditor.CaretPos() - start, 0, static_cast<int32_t>(text.size()));
            const float x = RowTextLeft(row) + static_cast<float>(TextWidth(text.left(before)));
            // Scrolls only when the caret is out of sight, and then just far enough. With x = 150
            // and a room of 100 the position becomes 51, which makes the caret's pixel the last
            // visible one.
            if (x < horz->Position())
                horz->SetPosition(x);
            else if (x > horz->Position() + TextRoomWidth() - 1)
                horz->SetPosition(x - TextRoomWidth() + 1);
        }
    }
    if (THTMLScrollBar* vert = bars->Vert()) {
        const float line = TextLineHeight();
        const float top = static_cast<float>(FEditor.CurrentRow()) * line;
        // The whole row has to be visible, not just its top. Row 10 with rows of 16 spans 160 to
        // 176; in a room of 70 the position becomes 106.
        if (top < vert->Position())
            vert->SetPosition(top);
        else if (top + line > vert->Position() + TextRoomHeight())
            vert->SetPosition(top + line - TextRoomHeight());
    }
}

void TTEXTAREA_Element::SetHasSelection(bool aValue) {
    if (TControlHost* host = Host(); host != nullptr)
        host->SetHasSelectedNodes(aValue);
}

void TTEXTAREA_Element::RestartCaretBlink() {
    if (TControlHost* host = Host(); host != nullptr)
        host->RestartCaretBlink();
}

QString TTEXTAREA_Element::ClipboardText() {
    QString text;
    TControlHost* host = Host();
    // An empty text stands both for no host and for a clipboard that yields no text; the editor's
    // InsertText refuses an empty text.
    if (host == nullptr || !host->ClipboardText(text))
        return {};
    return text;
}

void TTEXTAREA_Element::SetClipboardText(const QString& aText) {
    if (TControlHost* host = Host(); host != nullptr)
        host->SetClipboardText(aText);
}

// ---- Keys and mouse

void TTEXTAREA_Element::OnExit() {
    TElementOf::OnExit();
    FEditor.ClearSelection();
}

void TTEXTAREA_Element::OnKeyDown(uint16_t CharCode, int32_t RepeatCount, TShiftState ShiftState) {
    FEditor.OnKeyDown(CharCode, RepeatCount, ShiftState);
}

void TTEXTAREA_Element::OnKeyPress(uint16_t CharCode, int32_t RepeatCount) {
    FEditor.OnKeyPress(static_cast<char16_t>(CharCode), RepeatCount);
}

namespace {

// The content box in device pixels and the device pixels per CSS pixel.
struct TContentBox {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    float Ratio = 1;
};

// Starts at the outer corner of the margin box and steps in over margin, border and padding. Right
// and Bottom are the last pixels inside, so a left of 10 and a width of 100 give 109 and callers
// test with > and not >=. Ratio is 1.5 for 300 device pixels showing 200 CSS pixels, and 1 when
// either width is not positive, so it can be divided by.
TContentBox ContentBoxOf(const TElement& aElement, float aCssWidth) {
    const TFinalCoords& fc = aElement.LayoutValues().FinalCoords;
    const TActualStyleInfoRecord& a = StyleInfoOf(aElement).Actual;
    TContentBox box;
    box.Left = fc.left + a.margin_left + a.border_left_width + a.padding_left;
    box.Top = fc.top + a.margin_top + a.border_top_width + a.padding_top;
    box.Right = box.Left + a.width - 1;
    box.Bottom = box.Top + a.height - 1;
    box.Ratio = aCssWidth > 0 && a.width > 0 ? static_cast<float>(a.width) / aCssWidth : 1;
    return box;
}

} // namespace

int32_t TTEXTAREA_Element::RowAt(TIntPoint aViewportPt) const {
    const TContentBox box = ContentBoxOf(*this, ContentWidth());
    const float line = TextLineHeight() * box.Ratio;
    // The point is in device pixels and the scroll position in CSS pixels, so the latter is scaled
    // first. At ratio 1.5, rows of 16 are 24 high; 50 below the top with a scroll of 32 gives 50 +
    // 48 = 98, which is row 4.
    const float y = static_cast<float>(aViewportPt.Y - box.Top) + ScrollVertPos() * box.Ratio;
    // floor and not a plain cast: 5 pixels above the first row must give -1, where a cast would
    // give 0. The result is not limited to existing rows; callers do that.
    return line > 0 ? static_cast<int32_t>(std::floor(y / line)) : 0;
}

int32_t TTEXTAREA_Element::PositionAt(TIntPoint aViewportPt) const {
    const TContentBox box = ContentBoxOf(*this, ContentWidth());
    // Only the lower end is limited here. A row past the last one is left to PositionInRow, which
    // answers with the value's length, so a click below the text puts the caret at its end.
    const int32_t row = std::max(RowAt(aViewportPt), 0);
    // Back to CSS pixels, then relative to the row's own text: 90 device pixels at ratio 1.5 are
    // 60, plus a scroll of 10, less a row offset of 20, gives 50.
    const auto x = static_cast<int32_t>(static_cast<float>(aViewportPt.X - box.Left) / box.Ratio +
                                        ScrollHorzPos() - RowTextLeft(row));
    return FEditor.PositionInRow(row, x);
}

void TTEXTAREA_Element::SetTextSelectionStart(TIntPoint aViewportPt) {
    const TContentBox box = ContentBoxOf(*this, ContentWidth());
    if (aViewportPt.X < box.Left || aViewportPt.X > box.Right || aViewportPt.Y < box.Top ||
        aViewportPt.Y > box.Bottom)
        return;
    const int32_t position = PositionAt(aViewportPt);
    SetHasSelection(false);
    // The start is kept while the end is -1, so nothing is selected yet. SetTextSelectionEnd
    // supplies the end later, and OnHeldBtn takes a start of 0 or more as the sign of a drag that
    // began in the text.
    FEditor.SetSelStart(position);
    FEditor.SetSelEnd(-1);
    FEditor.SetCaretPos(position);
}

void TTEXTAREA_Element::SetTextSelectionEnd(TIntPoint aViewportPt) {
    const TContentBox box = ContentBoxOf(*this, ContentWidth());
    const int32_t lastRow = FEditor.RowCount() - 1;
    int32_t position = 0;
    if (aViewportPt.Y > box.Bottom || aViewportPt.Y < box.Top) {
        // Above the box: the start of the row there; below: the end of the row there, or of the
        // last one.
        const bool below = aViewportPt.Y > box.Bottom;
        // An empty value has no rows, which makes lastRow -1; the inner max keeps the upper bound
        // from falling below the lower one, which std::clamp does not allow. GetRowText then fails
        // and the position becomes -1.
        const int32_t row = std::clamp(RowAt(aViewportPt), 0, std::max(lastRow, 0));
        QString text;
        int32_t start = 0;
        if (!FEditor.GetRowText(row, text, start))
            position = -1;
        else
            position = below ? start + static_cast<int32_t>(text.size()) : start;
    } else {
        position = PositionAt(aViewportPt);
    }
    FEditor.SetSelEnd(position);
    FEditor.SetCaretPos(position);
    SetHasSelection(FEditor.HasSelectedText());
    // Outside the text the drag scrolls toward the pointer by a scroll bar's breadth each time.
    const TScrollBarInfo* bars = ScrollBarsOf(*this);
    if (bars == nullptr)
        return;
    constexpr float Step = ControlMetrics::ScrollBarWidth;
    THTMLScrollBar* vert = bars->Vert();
    THTMLScrollBar* horz = bars->Horz();
    if (vert != nullptr && aViewportPt.Y > box.Bottom)
        vert->SetPosition(vert->Position() + Step);
    else if (vert != nullptr && aViewportPt.Y < box.Top)
        vert->SetPosition(vert->Position() - Step);
    if (horz != nullptr && aViewportPt.X > box.Right)
        horz->SetPosition(horz->Position() + Step);
    else if (horz != nullptr && aViewportPt.X < box.Left)
        horz->SetPosition(horz->Position() - Step);
    Redraw();
}

bool TTEXTAREA_Element::OnHeldBtn(TIntPoint aViewportPt) {
    if (FEditor.Disabled || !Clicked())
        return false;
    // Tested before the content box, because a button held on a scroll bar belongs to the bar and
    // must not extend the selection.
    if (InsideScrollBarVertRect(aViewportPt) || InsideScrollBarHorizRect(aViewportPt))
        return TElementOf::OnHeldBtn(aViewportPt);
    const TContentBox box = ContentBoxOf(*this, ContentWidth());
    const bool outside = aViewportPt.X < box.Left || aViewportPt.X > box.Right || aViewportPt.Y < box.Top ||
                         aViewportPt.Y > box.Bottom;
    // A drag that selects: it began in the text, so the selection has its start.
    if (!outside || FEditor.SelStart() < 0)
        return false;
    SetTextSelectionEnd(aViewportPt);
    return true;
}

// ---- Form

TWalkStep TTEXTAREA_Element::ResetControlsSingleNode() {
    // An ignored element returned early from ReadExtraAttributesSingleNode as well, so there is
    // nothing to restore.
    if (!IsIgnored())
        FEditor.Reset();
    return TWalkStep::Skip;
}

bool TTEXTAREA_Element::IsSuccessful(int32_t&) {
    // Only a disabled or nameless control is left out of the form data; a read-only or empty one
    // still takes part.
    return !FEditor.Disabled && !Name().isEmpty();
}

void TTEXTAREA_Element::GetFormDataSet(TFormDataSetList& aList) {
    // Adds the entry without checking, so the caller has to ask IsSuccessful first.
    aList.AddFormDataSet(Name(), FEditor.FormValue(), 0);
}
