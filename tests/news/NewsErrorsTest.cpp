#include <gtest/gtest.h>

#include "i18n/TranslationsEx.h"
#include "news/NewsErrors.h"
#include "news/NewsTasks.h"

namespace {

struct TErrorCase {
    int32_t Code;
    int32_t Text;
    int32_t Caption;
    uint32_t Task;
};

class NewsErrorTable : public ::testing::TestWithParam<TErrorCase> {};

TEST_P(NewsErrorTable, GivesTextCaptionAndTheTaskItEnds) {
    const TErrorCase& c = GetParam();
    const QString codeLine = QStringLiteral("\r\n(") + GlobalTranslations().GetItem(200) +
                             QStringLiteral(" : ") + QString::number(c.Code) + QLatin1Char(')');
    const QString message = c.Text != 0 ? GlobalTranslations().GetItem(c.Text) : QString();
    EXPECT_EQ(NewsErrors::ErrorText(c.Code), message + codeLine);
    EXPECT_EQ(NewsErrors::ErrorCaption(c.Code),
              c.Caption != 0 ? GlobalTranslations().GetItem(c.Caption) : QString());
    EXPECT_EQ(NewsErrors::FailedTask(c.Code), c.Task);
}

INSTANTIATE_TEST_SUITE_P(Codes, NewsErrorTable,
                         ::testing::Values(TErrorCase {1, 278, 1045, 0x40}, TErrorCase {6, 283, 1044, 0x1},
                                           TErrorCase {7, 284, 1044, 0x20}, TErrorCase {10, 287, 297, 0x1},
                                           TErrorCase {11, 288, 298, 0x20}, TErrorCase {12, 289, 299, 0x40},
                                           TErrorCase {13, 290, 300, 0x20}, TErrorCase {19, 425, 1045, 0x2},
                                           TErrorCase {23, 296, 1045, 0x20000}, TErrorCase {0, 0, 0, 0},
                                           TErrorCase {99, 0, 0, 0}));

TEST(NewsTasks, TheStatusShowsTheFirstTaskInItsOrderUntilEachEnds) {
    TNewsTasks tasks;
    EXPECT_EQ(tasks.StatusTextNumber(), 0);
    tasks.Start(TNewsTasks::SaveLabels);
    tasks.Start(TNewsTasks::Headers);
    EXPECT_EQ(tasks.StatusTextNumber(), 1053);
    EXPECT_TRUE(tasks.ShowsProgress());
    tasks.Clear(TNewsTasks::Headers);
    EXPECT_EQ(tasks.StatusTextNumber(), 1052);
    EXPECT_FALSE(tasks.ShowsProgress());
    EXPECT_TRUE(tasks.Any());
    tasks.Clear(TNewsTasks::SaveLabels);
    EXPECT_FALSE(tasks.Any());
    EXPECT_EQ(tasks.StatusTextNumber(), 0);
}

} // namespace
