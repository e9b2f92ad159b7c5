/*
 * Picks the picture for an item's labels by testing one flag bit per label, lowest bit first.
 */
#include "feeds/FeedLabelPicture.h"

#include "mail/dialogs/LabelPictures.h"

namespace {

constexpr uint32_t FirstLabelBit = 0x1000;

} // namespace

QImage FeedLabelPicture(uint32_t aItemFlags, const TArticlesFlagsCfgArray& aLabels) {
    for (size_t i = 0; i < aLabels.size(); ++i) {
        const TArticlesFlagsCfg& label = aLabels[i];
        // Label 2, for example, tests 0x1000 << 2, which is 0x4000.
        if ((aItemFlags & (FirstLabelBit << i)) == 0 || label.Field == 0 || label.SearchStr.isEmpty())
            continue;
        // A label whose picture is null lets a later one be tried.
        if (QImage picture = LabelPicture(label.ImageIdx); !picture.isNull())
            return picture;
    }
    return {};
}
