#pragma once

#include <functional>

#include <QString>

class TElement;
class TNode;

// How the layout tests read a laid-out page, whichever pipeline laid it out (the box dump or a
// document of the program).

// A layout value printed with two decimals at most (the layout's tolerance is above a hundredth)
// and no trailing zeros.
[[nodiscard]] QString LayoutNumber(float aValue);

// Every element below aNode in document order, hidden subtrees and HEAD left out.
void ForEachShownElement(TNode& aNode, const std::function<void(TElement&)>& aVisit);

// "tag[#id] x y width height": the element's border box in CSS pixels relative to the viewport,
// the tag lower-case.
[[nodiscard]] QString ElementBoxLine(const TElement& aElement);
