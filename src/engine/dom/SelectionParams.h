#pragma once

#include <cstdint>

#include "engine/dom/NodeRecords.h"

// A selection request in device pixels of the document's view: the upper and the lower of the two
// mouse positions, and the element the selection is made in (-1 for the whole document).
struct TSetSelectionParams {
    TIntPoint StartPt;
    TIntPoint EndPt;
    int32_t RootID = -1;
};
