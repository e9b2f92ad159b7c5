#pragma once

#include <cstdint>

#include <QImage>

#include "core/MessageConfigRecords.h"

// The picture an item row shows for its labels: that of the first label, in label order, whose bit
// (0x1000 << n) the item carries and which is defined (a field and a text to look for) with a
// picture. Null when there is none, and the row keeps the list's own picture.
[[nodiscard]] QImage FeedLabelPicture(uint32_t aItemFlags, const TArticlesFlagsCfgArray& aLabels);
