#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QListView>
#include <QMouseEvent>

#include "mail/lists/MessageEnumerator.h"

namespace {

constexpr int Rows = 1000;

class MessageEnumeratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        List.OnListDataGet = [this](int aIndex) {
            ++Asked;
            TMessageRow row;
            row.Subject = QStringLiteral("Subject %1").arg(aIndex);
            row.From = QStringLiteral("Sender %1").arg(aIndex);
            row.Flags = aIndex % 2 == 0 ? TMessageRow::FlagSeen : 0;
            return row;
        };
        List.AfterCreation();
        List.resize(400, 300);
        List.show();
        List.SetListCount(Rows);
    }

    TMessageEnumerator List;
    int Asked = 0;
};

TEST_F(MessageEnumeratorTest, OnlyTheVisibleRowsAreAskedFor) {
    // The view lays its rows out when its events run.
    QCoreApplication::processEvents();
    static_cast<void>(List.List()->viewport()->grab());
    EXPECT_GT(Asked, 0);
    // A screen of rows, not the thousand the list counts.
    EXPECT_LT(Asked, 100);
}

TEST_F(MessageEnumeratorTest, AHeaderClickChangesTheOrderAndTellsTheOwner) {
    int clicks = 0;
    List.OnHeaderClick = [&clicks] { ++clicks; };
    Q_EMIT List.Header()->sectionClicked(0);
    EXPECT_EQ(List.HeaderOrderParam(), 0x40);
    Q_EMIT List.Header()->sectionClicked(1);
    EXPECT_EQ(List.HeaderOrderParam(), 0x01);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(List.Header()->isSortIndicatorShown());
    EXPECT_EQ(List.Header()->sortIndicatorSection(), 1);
}

TEST_F(MessageEnumeratorTest, TheFirstSectionNamesTheSenderOrTheRecipients) {
    EXPECT_EQ(List.FirstSectionCaption(), QStringLiteral("Subject / From"));
    List.SetShowFrom(false);
    EXPECT_EQ(List.FirstSectionCaption(), QStringLiteral("Subject / To"));
}

TEST_F(MessageEnumeratorTest, TheSameCountKeepsTheSelectionAndANewOneRestoresWhatStillFits) {
    List.SetListSelItem(5, true);
    List.SetListItemIndex(5);
    List.SetListCount(Rows);
    EXPECT_TRUE(List.ListSelItem(5));
    EXPECT_EQ(List.ListSelCount(), 1);

    List.SaveItemListIndexes();
    List.SetListCount(Rows + 1);
    List.RestoreItemListIndexes(Rows + 1);
    EXPECT_EQ(List.ListItemIndex(), 5);

    List.SaveItemListIndexes();
    List.SetListCount(3);
    List.RestoreItemListIndexes(3);
    EXPECT_EQ(List.ListItemIndex(), 0);
    EXPECT_EQ(List.ListTopIndex(), 0);
}

TEST_F(MessageEnumeratorTest, ItemAtPosAnswersNothingOnTheHeaderOrWhileUpdating) {
    const QPoint firstRow(50, List.List()->y() + 5);
    EXPECT_EQ(List.ItemAtPos(firstRow), 0);
    EXPECT_EQ(List.ItemAtPos(QPoint(50, 2)), -1);
    List.BeginUpdate();
    EXPECT_EQ(List.ItemAtPos(firstRow), -1);
    List.EndUpdate();
    EXPECT_EQ(List.ItemAtPos(firstRow), 0);
}

TEST_F(MessageEnumeratorTest, ClicksOnTheListReachTheOwnerOnlyOutsideUpdates) {
    int clicks = 0;
    List.OnListClick = [&clicks] { ++clicks; };
    QListView* view = List.List();
    const QPoint row = view->visualRect(view->model()->index(1, 0)).center();
    const auto click = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, row, view->viewport()->mapToGlobal(row), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, row, view->viewport()->mapToGlobal(row),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &press);
        QCoreApplication::sendEvent(view->viewport(), &release);
    };
    List.BeginUpdate();
    click();
    EXPECT_EQ(clicks, 0);
    List.EndUpdate();
    click();
    EXPECT_EQ(clicks, 1);
}

} // namespace
