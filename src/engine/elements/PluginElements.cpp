#include "engine/elements/PluginElements.h"

#include <algorithm>

#include <QPainter>

#include "core/text/TextHelpers.h"
#include "engine/css/CSSStylePropertiesManager.h"
#include "engine/css/UserAgentRules.h"
#include "engine/css/ValueCodes.h"
#include "engine/css/ValueParsers.h"
#include "engine/dom/HtmlAttributeNames.h"
#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/LinkElement.h"
#include "engine/elements/ReplacedElementRules.h"
#include "engine/layout/BoxPaint.h"
#include "engine/layout/NodeBoxes.h"
#include "engine/parser/CharacterReferences.h"

using namespace Qt::StringLiterals;

using ReplacedRules::Decoded;
using ReplacedRules::SelectAttributeRule;
using ReplacedRules::Trimmed;

namespace {

constexpr uint8_t VisibilityHidden = 2;

// A count of decimal digits, fewer than 10; else nothing.
bool SmallNumber(const QString& aText, int32_t& aValue) {
    // Nine digits reach at most 999999999, which fits an int32_t, so the conversion below cannot
    // overflow. The digit test also turns down signs, points and inner spaces: "-5" and "1.5" are
    // not numbers here. On failure aValue keeps what the caller put in it.
    if (aText.isEmpty() || aText.size() >= 10)
        return false;
    for (const QChar c : aText)
        if (!c.isDigit())
            return false;
    aValue = aText.toInt();
    return true;
}

} // namespace

// ---- APPLET ----

void TAPPLET_Element::ReadAttributes(TUserAgentRules& aRules) {
    ReplacedRules::SelectSpaces(*this, aRules);
    ReplacedRules::SelectAlign(*this, aRules);
    ReplacedRules::SelectSize(*this, aRules);
    // Kept in a field because ReadExtraAttributesSingleNode measures it and Draw paints it; until
    // this has run, HasAlt() is false and both leave the text out.
    FAlt = Trimmed(*this, HtmlAttribute::ALT);
}

void TAPPLET_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedSpecified(*this, aDisplay, true);
}

void TAPPLET_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedComputed(*this, aDisplay, true);
}

TWalkStep TAPPLET_Element::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    return SearchAnchorNodeByName(*this, aAnchor, aResult);
}

bool TAPPLET_Element::Draw(TBoxPaint& aPaint) {
    aPaint.DrawElementBox(*this);
    // The box is already painted at this point, so these tests hold back only the text. With a
    // child box present the fallback markup takes the text's place, and a transparent colour would
    // leave nothing to see.
    if (!Style()->Co_IsVisible || !HasAlt() || HasStatus(NodeStatus::HASCHILDREN) ||
        StyleInfoOf(*this).Computed.color.Value == ColorCode::Transparent)
        return true;
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    // The edges are inclusive: Right equal to Left is still one pixel wide, and only a smaller
    // Right means an empty box.
    if (content.Right < content.Left || content.Bottom < content.Top)
        return true;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    // The text never leaves the content box, whatever the box's clip.
    TIntRect area = content;
    if (clipped) {
        // The intersection of content box and clip: the larger of the left and top edges, the
        // smaller of the right and bottom ones. Content 10 to 50 with a clip of 30 to 80 leaves 30
        // to 50; a clip of 60 to 80 gives 60 to 50, which the next test takes as nothing to paint.
        area = {std::max(area.Left, clip.Left), std::max(area.Top, clip.Top),
                std::min(area.Right, clip.Right), std::min(area.Bottom, clip.Bottom)};
        if (area.Right < area.Left || area.Bottom < area.Top)
            return true;
    }
    static_cast<void>(aPaint.TextOutClipped(*this, FAlt, content, area, true));
    return true;
}

TWalkStep TAPPLET_Element::ReadExtraAttributesSingleNode() {
    // The base step runs first, since the code below fills in only what is still automatic
    // afterwards. Its result is returned on each path, so the sizing never changes how the walk
    // goes on.
    const TWalkStep step = TElementOf::ReadExtraAttributesSingleNode();
    auto* host = dynamic_cast<TControlHost*>(ownerDocument());
    if (IsIgnored() || Style() == nullptr || !HasAlt() || host == nullptr)
        return step;
    TElementStyleInfo& info = StyleInfoOf(*this);
    // Replaces a size only while it is auto or none, so a width or height from a rule or attribute
    // wins. The computed and the used value are set together to keep them equal.
    const auto setAuto = [](TDoubleTypeStyle& aComputed, TDoubleTypeStyle& aUsed, float aValue) {
        if (aComputed.ValueType != UnitCode::Auto && aComputed.ValueType != UnitCode::None)
            return;
        aComputed = {aValue, UnitCode::Px};
        aUsed = aComputed;
    };
    setAuto(info.Computed.width, info.Used.width, host->TextWidth(*this, FAlt) + 2);
    TControlFontMetrics metrics;
    // Without metrics the height stays as it was, while the width above is set all the same. An
    // ascent of 12, a descent of 3 and an external leading of 1 give 12 + 3 + 2 + 1 = 18 pixels.
    if (host->FontMetrics(*this, metrics))
        setAuto(info.Computed.height, info.Used.height,
                metrics.Ascent + metrics.Descent + 2 + metrics.ExternalLeading);
    return step;
}

QString TAPPLET_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}
QString TAPPLET_Element::GetAttrib_CODE() const {
    return Decoded(*this, HtmlAttribute::CODE);
}
QString TAPPLET_Element::GetAttrib_CODEBASE() const {
    return Trimmed(*this, HtmlAttribute::CODEBASE);
}
QString TAPPLET_Element::GetAttrib_ARCHIVE() const {
    return Trimmed(*this, HtmlAttribute::ARCHIVE);
}
QString TAPPLET_Element::GetAttrib_OBJECT() const {
    return Decoded(*this, HtmlAttribute::OBJECT);
}

// ---- EMBED ----

void TEMBED_Element::ReadAttributes(TUserAgentRules& aRules) {
    aRules.SelectDir(*this);
    const QString hidden = Trimmed(*this, HtmlAttribute::HIDDEN);
    // Only the word "true", in any case, hides the element; another value adds no rule. Visibility
    // is used and not display, so the hidden embed still takes up its place in the layout.
    if (hidden.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        SelectAttributeRule(*this, aRules, u"hidden"_s, hidden,
                            [](TCSSStylePropertiesManager& p) { p.AddVisibility(VisibilityHidden, false); });
    ReplacedRules::SelectAlign(*this, aRules);
    ReplacedRules::SelectSize(*this, aRules);
}

void TEMBED_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedSpecified(*this, aDisplay, true);
}

void TEMBED_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    ReplacedRules::SetReplacedComputed(*this, aDisplay, true);
}

TWalkStep TEMBED_Element::SearchAnchorNodeSingleNode(const QString& aAnchor, TNode*& aResult) {
    return SearchAnchorNodeByName(*this, aAnchor, aResult);
}

std::vector<TEMBED_Element::TPlaceholderLine>
TEMBED_Element::PlaceholderLines(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    // Also catches an inverted content box, whose width or height comes out as zero or less.
    if (aWidth < 2 || aHeight < 2)
        return {};
    const int32_t l = aLeft;
    const int32_t t = aTop;
    const int32_t r = aLeft + aWidth - 1;
    const int32_t b = aTop + aHeight - 1;
    // The order matters at the corners, where the later dark lines paint over the light ones. For
    // left 10, top 20, width 5 and height 4, r is 14 and b is 23: the top line covers x 10 to 13
    // at y 20, the bottom line the same columns at y 22, and the right line x 13 from y 20 to 22.
    return {{0xC0C0C0, l, t, r, t},
            {0xC0C0C0, l, t, l, b},
            {0x8D8D8D, l, b - 1, r, b - 1},
            {0x8D8D8D, r - 1, t, r - 1, b}};
}

bool TEMBED_Element::Draw(TBoxPaint& aPaint) {
    aPaint.DrawElementBox(*this);
    if (!Style()->Co_IsVisible)
        return true;
    const TIntRect content = TNodeBoxes::GetFinalContentsRect(*this);
    // The rectangle's edges are inclusive, hence the + 1: edges 10 and 14 make a width of 5.
    const std::vector<TPlaceholderLine> lines = PlaceholderLines(
        content.Left, content.Top, content.Right - content.Left + 1, content.Bottom - content.Top + 1);
    if (lines.empty())
        return true;
    bool clipped = false;
    TIntRect clip;
    aPaint.ClippingSettings(*this, clipped, clip);
    QPainter painter(&aPaint.Image());
    if (clipped)
        painter.setClipRect(QRect(QPoint(clip.Left, clip.Top), QPoint(clip.Right, clip.Bottom)));
    for (const TPlaceholderLine& line : lines) {
        // From the start point up to, not including, the end point.
        const QRect run = line.Y1 == line.Y2 ? QRect(QPoint(line.X1, line.Y1), QPoint(line.X2 - 1, line.Y1))
                                             : QRect(QPoint(line.X1, line.Y1), QPoint(line.X1, line.Y2 - 1));
        // QColor ignores the alpha byte of a QRgb, so these colours, written with a zero there,
        // still paint opaque.
        painter.fillRect(run, QColor(QRgb(line.Color)));
    }
    return true;
}

QString TEMBED_Element::GetAttrib_SRC() const {
    return Trimmed(*this, HtmlAttribute::SRC);
}
QString TEMBED_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}
int32_t TEMBED_Element::GetAttrib_LOOP() const {
    const QString value = Trimmed(*this, HtmlAttribute::LOOP, u"1"_s).toLower();
    if (value == u"true"_s)
        return 0x7FFFFFFF;
    int32_t count = 1;
    // "0" is raised to 1, and "false" or an unreadable text gives 1 as well, so the result is
    // never below 1.
    return value != u"false"_s && SmallNumber(value, count) ? std::max(1, count) : 1;
}
int32_t TEMBED_Element::GetAttrib_VOLUME() const {
    int32_t volume = 50;
    // Clamping works on digits only: "150" becomes 100, but "-5" fails SmallNumber because of its
    // sign and gives 50, not 0.
    return SmallNumber(Trimmed(*this, HtmlAttribute::VOLUME, u"50"_s), volume) ? std::clamp(volume, 0, 100)
                                                                               : 50;
}
bool TEMBED_Element::GetAttrib_AUTOSTART() const {
    return AttributeExistsByTagNumber(HtmlAttribute::AUTOSTART);
}
bool TEMBED_Element::GetAttrib_CONTROLLER() const {
    return AttributeExistsByTagNumber(HtmlAttribute::CONTROLLER);
}
bool TEMBED_Element::GetAttrib_MASTERSOUND() const {
    return AttributeExistsByTagNumber(HtmlAttribute::MASTERSOUND);
}
QString TEMBED_Element::GetAttrib_PLUGINSPACE() const {
    return Trimmed(*this, HtmlAttribute::PLUGINSPACE);
}
QString TEMBED_Element::GetAttrib_PLUGINURL() const {
    return Trimmed(*this, HtmlAttribute::PLUGINURL);
}
QString TEMBED_Element::GetAttrib_HREF() const {
    return Trimmed(*this, HtmlAttribute::HREF);
}
QString TEMBED_Element::GetAttrib_TARGET() const {
    return Trimmed(*this, HtmlAttribute::TARGET);
}
int32_t TEMBED_Element::GetAttrib_PLAYCOUNT() const {
    int32_t count = 1;
    return SmallNumber(Trimmed(*this, HtmlAttribute::PLAYCOUNT, u"1"_s), count) ? std::max(1, count) : 1;
}
int32_t TEMBED_Element::GetAttrib_CONTROLS() const {
    // The position sets the returned code, index plus one, so reordering the names changes what
    // callers get. The loop bound below has to match the number of entries.
    static const QString Names[] = {u"volumelever"_s, u"stopbutton"_s,   u"pausebutton"_s,
                                    u"playbutton"_s,  u"smallconsole"_s, u"console"_s};
    const QString value = Trimmed(*this, HtmlAttribute::CONTROLS).toLower();
    for (int32_t i = 0; i < 6; ++i)
        if (value == Names[i])
            return i + 1;
    return 0;
}

namespace {

// The whole text must match one of the formats, so "1:30" fails the first and is read by the
// second as half past one. "25:00" fails both, as hours end at 23, and gives midnight; the result
// is always a valid time.
QTime TimeOfDay(const QString& aText) {
    for (const QString& format : {u"h:m:s"_s, u"h:m"_s}) {
        const QTime time = QTime::fromString(aText, format);
        if (time.isValid())
            return time;
    }
    return QTime(0, 0);
}

} // namespace

QTime TEMBED_Element::GetAttrib_STARTTIME() const {
    return TimeOfDay(Trimmed(*this, HtmlAttribute::STARTTIME));
}
QTime TEMBED_Element::GetAttrib_ENDTIME() const {
    return TimeOfDay(Trimmed(*this, HtmlAttribute::ENDTIME));
}

// ---- PARAM ----

// Like a frame; its default rule hides it anyway.
void TPARAM_Element::SetSpecifiedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetSpecifiedDisplayProperties(ReplacedRules::FrameDisplay(aDisplay));
}

void TPARAM_Element::SetComputedDisplayProperties(uint8_t aDisplay) {
    TElementOf::SetComputedDisplayProperties(ReplacedRules::FrameDisplay(aDisplay));
}

QString TPARAM_Element::GetAttrib_NAME() const {
    return Decoded(*this, HtmlAttribute::NAME);
}
QString TPARAM_Element::GetAttrib_VALUE() const {
    return Decoded(*this, HtmlAttribute::VALUE);
}
QString TPARAM_Element::GetAttrib_VALUETYPE() const {
    return Trimmed(*this, HtmlAttribute::VALUETYPE);
}
QString TPARAM_Element::GetAttrib_TYPE() const {
    return Trimmed(*this, HtmlAttribute::TYPE);
}
