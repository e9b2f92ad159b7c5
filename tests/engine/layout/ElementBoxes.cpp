/*
 * Turns laid-out elements into short text lines that tests can compare. ForEachShownElement walks
 * the tree and hands each shown element to a visitor; ElementBoxLine formats one element, using
 * LayoutNumber for its four numbers.
 */
#include "ElementBoxes.h"

#include <algorithm>

#include "engine/css/ElementStyleInfo.h"
#include "engine/dom/Style.h"
#include "engine/parser/Element.h"

QString LayoutNumber(float aValue) {
    QString text = QString::number(static_cast<double>(aValue), 'f', 2);
    // Two decimals are always printed, so the loop stops at the point at the latest: 100.00
    // becomes "100." and then "100".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    // A tiny negative such as −0.001 prints as "-0.00" and would differ from a plain zero.
    return text == u"-0" ? QStringLiteral("0") : text;
}

void ForEachShownElement(TNode& aNode, const std::function<void(TElement&)>& aVisit) {
    for (TNode* child = aNode.firstChild(); child != nullptr; child = child->nextSibling()) {
        auto* element = dynamic_cast<TElement*>(child);
        if (element == nullptr || element->IsIgnored() || element->Is_HEAD_TAG())
            continue;
        aVisit(*element);
        // An element that does not have its children handled is still visited itself.
        if (element->HandledChildren())
            ForEachShownElement(*element, aVisit);
    }
}

QString ElementBoxLine(const TElement& aElement) {
    const TNodeLayout& box = aElement.LayoutValues();
    const TUsedStyleRecord& u = StyleInfoOf(aElement).Used;
    QString name = aElement.nodeName().toLower();
    if (!aElement.CssId().isEmpty())
        name += u'#' + aElement.CssId();
    // The layout box includes the margins; they are taken off to reach the border box.
    const float x = box.FinalCoords.left_double + u.margin_left.Value;
    const float y = box.FinalCoords.top_double + u.margin_top.Value;
    const float width = box.width - u.margin_left.Value - u.margin_right.Value;
    // An empty block whose margins collapse through it keeps its margins in no height of its own.
    const float height = std::max(0.0f, box.height - u.margin_top.Value - u.margin_bottom.Value);
    return name + u' ' + LayoutNumber(x) + u' ' + LayoutNumber(y) + u' ' + LayoutNumber(width) + u' ' +
           LayoutNumber(height);
}
