/*
 * Checks the sort order behind the list's header without a widget. Clicks on a section step
 * TMessageSortOrder through that section's orders, and Param packs the result into bits: 0x40 and
 * 0x80 for the subject, 0x10 and 0x20 for the sender, 0x01 and 0x02 for the date, upwards first.
 * In the click cases at most one of the three orders is set at a time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mail/lists/MessageSortOrder.h"

namespace {

using TSection = TMessageSortOrder::TSection;
constexpr TSection First = TSection::SubjectAndSender;
constexpr TSection Date = TSection::Date;
constexpr THeaderOrder No = THeaderOrder::None;
constexpr THeaderOrder Up = THeaderOrder::Up;
constexpr THeaderOrder Down = THeaderOrder::Down;

struct TClickCase {
    const char* Name;
    // Clicked in this order on a fresh TMessageSortOrder.
    std::vector<TSection> Clicks;
    THeaderOrder Subject;
    THeaderOrder Sender;
    THeaderOrder Date;
    // With the sender shown.
    uint8_t Param;
};

class MessageSortOrderClickTest : public ::testing::TestWithParam<TClickCase> {};

TEST_P(MessageSortOrderClickTest, ClicksRunThroughTheOrdersOfTheirSection) {
    TMessageSortOrder order;
    for (const TSection section : GetParam().Clicks)
        order.Click(section);
    EXPECT_EQ(order.Subject(), GetParam().Subject);
    EXPECT_EQ(order.Sender(), GetParam().Sender);
    EXPECT_EQ(order.Date(), GetParam().Date);
    EXPECT_EQ(order.Param(), GetParam().Param);
}

// The first section runs through four orders, so its fifth click equals its first; the date has
// two, so its third does. Neither cycle passes through None again. A click on the other section
// clears the old order and starts at Up.
INSTANTIATE_TEST_SUITE_P(
    Cycles, MessageSortOrderClickTest,
    ::testing::Values(TClickCase {"Fresh", {}, No, No, No, 0x00},
                      TClickCase {"SubjectUp", {First}, Up, No, No, 0x40},
                      TClickCase {"SubjectDown", {First, First}, Down, No, No, 0x80},
                      TClickCase {"SenderUp", {First, First, First}, No, Up, No, 0x10},
                      TClickCase {"SenderDown", {First, First, First, First}, No, Down, No, 0x20},
                      TClickCase {"BackToSubject", {First, First, First, First, First}, Up, No, No, 0x40},
                      TClickCase {"DateUp", {Date}, No, No, Up, 0x01},
                      TClickCase {"DateDown", {Date, Date}, No, No, Down, 0x02},
                      TClickCase {"DateAgainUp", {Date, Date, Date}, No, No, Up, 0x01},
                      TClickCase {"DateClearsSubject", {First, Date}, No, No, Up, 0x01},
                      TClickCase {"FirstClearsDate", {Date, Date, First}, Up, No, No, 0x40}),
    [](const ::testing::TestParamInfo<TClickCase>& aInfo) { return std::string(aInfo.param.Name); });

TEST(MessageSortOrderTest, TheSecondRunsOrderMovesBetweenSenderAndRecipientBitsWithShowFrom) {
    TMessageSortOrder order;
    // Subject up, subject down, sender up: the third click reaches the second run.
    for (int i = 0; i < 3; ++i)
        order.Click(First);
    ASSERT_EQ(order.Param(), 0x10);
    // The order itself stays; its bit moves from 0x10 to 0x04 and back.
    order.SetShowFrom(false);
    EXPECT_EQ(order.Param(), 0x04);
    order.SetShowFrom(true);
    EXPECT_EQ(order.Param(), 0x10);
}

TEST(MessageSortOrderTest, TheOwnersNewestFirstIsTheDateDescending) {
    TMessageSortOrder order;
    // Sets the order without a click, and the next click goes on from there: Down turns to Up.
    order.SetDate(Down);
    EXPECT_EQ(order.Param(), 0x02);
    // The next click on the date turns it round.
    order.Click(Date);
    EXPECT_EQ(order.Date(), Up);
}

} // namespace
