#pragma once

#include <cstdint>

class QWidget;
class TBrowserTabPage;

// Makes the page of a page type, of the class its kind needs, with aParent as parent; nullptr for a
// number outside 1 to 26. The page is not yet registered with a body nor given its panel.
[[nodiscard]] TBrowserTabPage* NewPageOfType(int32_t aPageType, QWidget* aParent);
