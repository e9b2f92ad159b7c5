#pragma once

#include "engine/css/CSSStylePropertiesManager.h"

// The declarations of one element's style attribute, kept apart from the shared specified record
// and weighed against it property by property when the element's values are computed.
class TInlineStyle {
public:
    TCSSStylePropertiesManager Properties;
};
