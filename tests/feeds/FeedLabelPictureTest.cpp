/*
 * Runs a table of flag words through FeedLabelPicture over one fixed label array. The image that
 * comes back must equal LabelPicture of the expected number, or be null where the row expects -1.
 */
#include <gtest/gtest.h>

#include "feeds/FeedLabelPicture.h"
#include "mail/dialogs/LabelPictures.h"

using namespace Qt::StringLiterals;

namespace {

TArticlesFlagsCfgArray Labels() {
    TArticlesFlagsCfgArray labels;
    InitArticlesFlagsCfgArray(labels);
    // Label 0: no text to look for; label 1: picture 4; label 2: no picture; label 3: picture 9.
    labels[0] = {1, 2, QString(), u"undefined"_s};
    labels[1] = {1, 4, u"urgent"_s, u"Urgent"_s};
    labels[2] = {2, -1, u"later"_s, u"Later"_s};
    labels[3] = {2, 9, u"work"_s, u"Work"_s};
    return labels;
}

struct TCase {
    const char* Name;
    uint32_t Flags;
    int32_t Picture; // -1: none
};

class FeedLabelPictureTest : public ::testing::TestWithParam<TCase> {};

TEST_P(FeedLabelPictureTest, TheFirstDefinedLabelWithAPictureIsShown) {
    const TCase& c = GetParam();
    const QImage shown = FeedLabelPicture(c.Flags, Labels());
    if (c.Picture < 0)
        EXPECT_TRUE(shown.isNull());
    else
        EXPECT_EQ(shown, LabelPicture(c.Picture));
}

// A label's bit is 0x1000 shifted left by its index, so 0x1000 | 0x4000 | 0x8000 sets labels 0, 2
// and 3. Label 0 has no text and label 2 no picture, which leaves picture 9 of label 3. 0x20 and
// 0x80000000 match none of the four labels.
INSTANTIATE_TEST_SUITE_P(Rows, FeedLabelPictureTest,
                         ::testing::Values(TCase {"NoLabel", 0x20, -1}, TCase {"UndefinedLabel", 0x1000, -1},
                                           TCase {"DefinedLabel", 0x2000 | 0x20, 4},
                                           TCase {"LabelWithoutPicture", 0x4000, -1},
                                           TCase {"FirstOfTwo", 0x2000 | 0x8000, 4},
                                           TCase {"SkipsUnusable", 0x1000 | 0x4000 | 0x8000, 9},
                                           TCase {"BeyondTheLabels", 0x80000000u, -1}),
                         [](const ::testing::TestParamInfo<TCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

} // namespace
