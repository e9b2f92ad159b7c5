/*
 * Drives the feed settings dialog through its setters, getters and child widgets, without showing
 * it. Values go in through a setter, or through a widget as a user would change it, and are read
 * back from the dialog. The integrity check is a callback given to the constructor; an empty one
 * stands for having no store.
 */
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "feeds/FeedConfigDlg.h"

using namespace Qt::StringLiterals;

namespace {

// Looks through all descendants, not just direct children, and gives null when no widget has both
// that type and that name.
template <typename T> T* Child(const QWidget& aDialog, const QString& aName) {
    return aDialog.findChild<T*>(aName);
}

TEST(FeedConfigDlgTest, EveryAgeOfTheListIsTheSettingOfItsIndex) {
    TFeedConfigDlg dialog({});
    auto* ages = Child<QComboBox>(dialog, u"AutoDeleteCb"_s);
    ASSERT_NE(ages, nullptr);
    ASSERT_EQ(ages->count(), 12);
    EXPECT_EQ(ages->itemText(0), u"Never"_s);
    EXPECT_EQ(ages->itemText(11), u"1 year"_s);
    for (int32_t setting = 0; setting < 12; ++setting) {
        SCOPED_TRACE(setting);
        dialog.SetAutoDelete(setting);
        EXPECT_EQ(dialog.AutoDelete(), setting);
    }
    // A stored value the list does not hold shows as keeping everything.
    for (const int32_t stored : {-1, 12, 99}) {
        // -1 and 12 lie just outside the valid range 0 to 11; both fall back to index 0, "Never",
        // rather than keeping the age set before.
        dialog.SetAutoDelete(stored);
        EXPECT_EQ(dialog.AutoDelete(), 0) << stored;
    }
    ages->setCurrentIndex(11);
    EXPECT_EQ(dialog.AutoDelete(), 11);
}

TEST(FeedConfigDlgTest, OnlyTheTwoLayoutsAreTaken) {
    TFeedConfigDlg dialog({});
    EXPECT_EQ(dialog.Arrangement(), 0);
    dialog.SetArrangement(1);
    EXPECT_EQ(dialog.Arrangement(), 1);
    dialog.SetArrangement(7);
    EXPECT_EQ(dialog.Arrangement(), 1) << "another value leaves the choice";
    dialog.SetArrangement(0);
    EXPECT_EQ(dialog.Arrangement(), 0);
}

TEST(FeedConfigDlgTest, TheGridShowsTheLabelsAndDeletingResetsOne) {
    TFeedConfigDlg dialog({});
    TArticlesFlagsCfgArray labels;
    // The defaults have to be filled in first, since only rows 3 and 4 are set below and row 0 is
    // expected to read "None".
    InitArticlesFlagsCfgArray(labels);
    // The first value picks the item part the label looks at (1 shows as Title, 2 as Description),
    // the second is the index of its picture. Index 5 has a picture and -1 has none.
    labels[3] = {1, 5, u"urgent"_s, u"Urgent items"_s};
    labels[4] = {2, -1, u"<b>"_s, u"Bold"_s};
    dialog.SetLabels(labels);
    QTableWidget* grid = dialog.FlagsGrd();
    ASSERT_EQ(grid->rowCount(), 16);
    EXPECT_EQ(grid->item(3, 0)->text(), u"Title"_s);
    EXPECT_EQ(grid->item(3, 1)->text(), u"urgent"_s);
    EXPECT_EQ(grid->item(3, 2)->text(), u"Urgent items"_s);
    EXPECT_FALSE(grid->item(3, 3)->icon().isNull());
    EXPECT_EQ(grid->item(4, 0)->text(), u"Description"_s);
    EXPECT_TRUE(grid->item(4, 3)->icon().isNull()) << "no picture for an index outside the pictures";
    EXPECT_EQ(grid->item(0, 0)->text(), u"None"_s);

    auto* edit = Child<QPushButton>(dialog, u"EditFlagBtn"_s);
    auto* remove = Child<QPushButton>(dialog, u"DeleteFlagBtn"_s);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(remove, nullptr);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    // The buttons act on the selected row, so both stay disabled until there is one.
    grid->selectRow(3);
    EXPECT_TRUE(edit->isEnabled());
    ASSERT_TRUE(remove->isEnabled());
    remove->click();
    TArticlesFlagsCfg reset;
    InitArticlesFlagsCfg(reset);
    EXPECT_EQ(dialog.Labels()[3], reset);
    EXPECT_EQ(dialog.Labels()[4], labels[4]) << "the others stay";
    EXPECT_EQ(grid->item(3, 1)->text(), QString());
}

TEST(FeedConfigDlgTest, TheIntegrityCheckIsOfferedOnlyWithAStoreToAsk) {
    {
        TFeedConfigDlg dialog({});
        // No name is given, so the tab widget is found by its type alone.
        EXPECT_FALSE(Child<QTabWidget>(dialog, QString())->isTabVisible(3));
    }
    plat::HWND asked = 0;
    TFeedConfigDlg dialog([&](plat::HWND aWindow) {
        asked = aWindow;
        // True tells the dialog that the request was taken. No answer is sent in this test, so the
        // pages stay disabled to the end.
        return true;
    });
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isTabVisible(3));
    auto* check = Child<QPushButton>(dialog, u"CheckBtn"_s);
    ASSERT_NE(check, nullptr);
    check->click();
    EXPECT_NE(asked, plat::HWND {0}) << "the answer has a window to go to";
    EXPECT_FALSE(pages->isEnabled()) << "the pages wait for the answer";
}

} // namespace
