#include "engine/layout/TextMeasuring.h"

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/dom/TextInfo.h"
#include "engine/layout/FontMeasurer.h"
#include "engine/layout/InlinePlacement.h"
#include "engine/layout/LineMetrics.h"
#include "engine/layout/NodeCasts.h"
#include "engine/parser/Element.h"
#include "engine/parser/HtmlTag.h"
#include "engine/parser/TextNode.h"
#include "engine/parser/TextWhiteSpace.h"

namespace {

constexpr uint8_t SmallCaps = 2;
constexpr char16_t CR = 13;
// A preformatted line of this many runs without a line end is not followed further back for the
// column its next tab starts at.
constexpr int MaxTabColumnSteps = 4096;

uint8_t WhiteSpaceOf(const TNodeExt& aNode) {
    return StyleInfoOf(aNode).Computed.white_space;
}

// TextWhiteSpace::Trimmed without a copy: a run's total is measured after every line break.
QStringView TrimmedView(QStringView aText) {
    const auto trimmed = [](QChar c) { return c.unicode() <= u' '; };
    while (!aText.isEmpty() && trimmed(aText.back()))
        aText.chop(1);
    while (!aText.isEmpty() && trimmed(aText.front()))
        aText = aText.mid(1);
    return aText;
}

} // namespace

bool TTextMeasuring::IsBreakAnywhere(QChar aChar) {
    return TInlinePlacement::BreaksAfter(aChar.unicode());
}

bool TTextMeasuring::IsBreakChar(QChar aChar) {
    return aChar.unicode() == CR || aChar.unicode() == u' ' || IsBreakAnywhere(aChar);
}

float TTextMeasuring::Width(const TNodeExt& aNode, QStringView aText) const {
    const TTextInfo* info = aNode.LayoutValues().TextInfo;
    if (info == nullptr || aText.isEmpty())
        return 0;
    return FMeasurer.TextWidth(*info, StyleInfoOf(aNode).Actual.letter_spacing, aText);
}

void TTextMeasuring::UpdateTextString(TTextNode& aNode) {
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    QString shown = aNode.nodeValue();
    // A run inherits its transform: the computed value, once styles are computed, is the run's own.
    if (const uint8_t transform = StyleInfoOf(aNode).Computed.text_transform; transform != 0)
        aNode.Style()->Sp_TextTransform = static_cast<TCSSTextTransform>(transform);
    aNode.ApplyTextTransform(shown);
    if (StyleInfoOf(aNode).Computed.font_variant == SmallCaps) {
        // Small capitals show as capitals; character by character, so positions stay.
        for (QChar& c : shown)
            c = c.toUpper();
    }
    aNode.FShownValue = TextWhiteSpace::ExpandTabs(shown, whiteSpace, aNode.FTabColumn);
    // A justified line widens the run's spaces again once it is laid out.
    aNode.FWordSpacing = 0;
    aNode.FTextString = TextWhiteSpace::LaidOutText(aNode.FShownValue, whiteSpace);
}

uint8_t TTextMeasuring::TabColumn(const TTextNode& aNode) {
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    if (!TextWhiteSpace::KeepsLineBreaks(whiteSpace) || !aNode.nodeValue().contains(u'\t'))
        return 0;
    // The runs before it on its line, back to the last line end, in the elements that hold them.
    qsizetype column = 0;
    int steps = 0;
    for (const TNodeExt* before = aNode.LayoutValues().FPrevInLinePosSibling;
         before != nullptr && steps < MaxTabColumnSteps;
         before = before->LayoutValues().FPrevInLinePosSibling, ++steps) {
        if (before->nodeType() != NodeType::Text) {
            const TStyle* style = before->Style();
            const TElement* element = AsElementNode(before);
            if (style == nullptr || !style->Co_IsInlineNode || element == nullptr ||
                element->TagNumber() == HtmlTag::BR)
                break;
            continue;
        }
        const auto& text = static_cast<const TTextNode&>(*before);
        if (!TextWhiteSpace::KeepsLineBreaks(WhiteSpaceOf(text)))
            break;
        const qsizetype end = text.FShownValue.lastIndexOf(QChar(CR));
        if (end >= 0) {
            column += text.FShownValue.size() - end - 1;
            break;
        }
        column += text.FShownValue.size();
    }
    return static_cast<uint8_t>(column % TextWhiteSpace::TabSpaces);
}

void TTextMeasuring::RefreshText(TTextNode& aNode) const {
    const QString measured = aNode.FShownValue;
    UpdateTextString(aNode);
    if (aNode.FShownValue == measured)
        return;
    aNode.FIsSpace = TextWhiteSpace::IsSpaceOnly(aNode.nodeValue());
    SetPreCalcWidth(aNode);
}

void TTextMeasuring::PrepareText(TTextNode& aNode, TTextInfoList& aList, bool aStrictMode) const {
    TLineMetrics::GetTextNodeMetrics(aNode, aList, FMeasurer, aStrictMode);
    aNode.SetNodeValue(TextWhiteSpace::LineBreaksToCR(aNode.nodeValue(), WhiteSpaceOf(aNode)));
    aNode.FTabColumn = TabColumn(aNode);
    UpdateTextString(aNode);
}

void TTextMeasuring::SetPreCalcWidth(TTextNode& aNode) const {
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    if (aNode.FLastInlineSpace && whiteSpace != TextWhiteSpace::Pre)
        return;
    const QString& value = aNode.FShownValue;
    switch (whiteSpace) {
    case TextWhiteSpace::Pre: {
        const qsizetype cr = value.indexOf(QChar(CR));
        aNode.FPreCalcPartialWidth = Width(aNode, cr < 0 ? value : value.left(cr));
        break;
    }
    case TextWhiteSpace::Nowrap:
        aNode.FPreCalcPartialWidth = Width(aNode, value);
        break;
    default: {
        const int32_t position = TInlinePlacement::BreakPosition(value, whiteSpace);
        QString first = value;
        if (position == 1 && IsBreakAnywhere(value.at(0)))
            first = value.left(1);
        else if (position > 0)
            first = value.left(position - 1);
        aNode.FPreCalcPartialWidth = Width(aNode, TextWhiteSpace::LaidOutText(first, whiteSpace));
        break;
    }
    }
    SetPreCalcTotalWidth(aNode);
}

void TTextMeasuring::SetPreCalcTotalWidth(TTextNode& aNode) const {
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    if (aNode.FLastInlineSpace && whiteSpace != TextWhiteSpace::Pre)
        return;
    const QString& value = aNode.FShownValue;
    const QString laidOut = TextWhiteSpace::LaidOutText(value, whiteSpace);
    if (whiteSpace == TextWhiteSpace::Pre || whiteSpace == TextWhiteSpace::PreWrap) {
        aNode.FPreCalcTotalWidth = Width(aNode, laidOut);
        return;
    }
    const bool hasBreak = TInlinePlacement::BreakPosition(value, whiteSpace) > 0;
    if (whiteSpace != TextWhiteSpace::Nowrap && !hasBreak)
        aNode.FPreCalcTotalWidth = Width(aNode, laidOut);
    else
        aNode.FPreCalcTotalWidth = Width(aNode, TrimmedView(laidOut));
}

TTextMinWidth TTextMeasuring::GetMinWidth(const TTextNode& aNode) const {
    TTextMinWidth result;
    const uint8_t whiteSpace = WhiteSpaceOf(aNode);
    const QString& value = aNode.FShownValue;
    if (value.isEmpty())
        return result;
    const TTextInfo* info = aNode.LayoutValues().TextInfo;
    const float space = info != nullptr ? info->SpaceWidth : 0;
    if (whiteSpace == TextWhiteSpace::Nowrap) {
        if (aNode.FIsSpace) {
            result.MaxWidth = space;
        } else {
            result.MaxWidth = aNode.FPreCalcTotalWidth;
            if (value.front() == u' ')
                result.MaxWidth += space;
            if (value.back() == u' ')
                result.MaxWidth += space;
        }
        result.MaxIsFirst = true;
        result.MaxIsLast = true;
        return result;
    }

    const bool pre = whiteSpace == TextWhiteSpace::Pre;
    const bool endsAtCR = TextWhiteSpace::KeepsLineBreaks(whiteSpace);
    const auto isBreak = [&](QChar c) {
        if (c.unicode() == CR)
            return endsAtCR;
        return !pre && IsBreakChar(c);
    };
    result.FirstBreakChar = isBreak(value.front());
    result.LastBreakChar = isBreak(value.back());

    bool first = true;
    qsizetype at = 0;
    while (at < value.size()) {
        qsizetype k = at;
        while (k < value.size() && !isBreak(value.at(k)))
            ++k;
        QString segment;
        if (k == value.size()) {
            segment = value.mid(at);
            at = k;
        } else {
            result.HasBreakChar = true;
            const QChar c = value.at(k);
            if (c.unicode() == CR || c == u' ') {
                segment = value.mid(at, k - at); // the break character is dropped
                at = k + 1;
            } else if (k == at) {
                segment = value.mid(at, 1); // a break-anywhere character stands alone
                at = k + 1;
            } else {
                segment = value.mid(at, k - at);
                at = k;
            }
        }
        const float width = Width(aNode, segment);
        if (first) {
            result.FirstWidth = width;
            result.MaxWidth = width;
            result.MaxIsFirst = true;
            result.MaxIsLast = true;
            first = false;
        } else if (width - result.MaxWidth > TNodeExt::Tolerance) {
            result.MaxWidth = width;
            result.MaxIsFirst = false;
            result.MaxIsLast = true;
        } else {
            result.MaxIsLast = false;
        }
        result.LastWidth = width;
    }
    if (result.LastBreakChar) {
        result.LastWidth = 0;
        result.MaxIsLast = false;
    }
    return result;
}
