#include <gtest/gtest.h>

#include "ftp/TransferBatch.h"

namespace {

TSelectedFileInfoArray Items(int aCount) {
    TSelectedFileInfoArray items;
    for (int i = 0; i < aCount; ++i) {
        TTransferFileInfo item;
        item.ID = static_cast<uint32_t>(10 + i);
        item.Name = QStringLiteral("f%1").arg(i);
        item.Size = 100;
        items.push_back(item);
    }
    return items;
}

TEST(TransferBatch, EveryBatchHasItsOwnIdentifier) {
    TTransferBatch batch;
    const int64_t first = batch.Start(Items(1));
    const int64_t second = batch.Start(Items(1));
    EXPECT_NE(first, second);
    int64_t id = 0;
    int count = 0;
    ASSERT_TRUE(batch.GetSelectionInfo(id, count));
    EXPECT_EQ(id, second);
    batch.Clear();
    EXPECT_FALSE(batch.GetSelectionInfo(id, count));
    EXPECT_EQ(id, -1);
    EXPECT_EQ(count, 0);
}

TEST(TransferBatch, StatusesStampTheStartAndFillTheCount) {
    TTransferBatch batch;
    static_cast<void>(batch.Start(Items(2)));
    ASSERT_TRUE(batch.UpdateFileStatus(10, TTransferFileInfo::Running));
    EXPECT_TRUE(batch.UpdateFileWorkCount(10, 40));
    EXPECT_TRUE(batch.Snapshot()[0].StartDT.isValid());
    EXPECT_EQ(batch.Snapshot()[0].WorkCount, 40);
    TTransferFileInfo item;
    EXPECT_FALSE(batch.GetSelectionItem(0, item)) << "a running item is no longer waiting";
    EXPECT_TRUE(batch.GetSelectionItem(1, item));
    EXPECT_EQ(item.Name, QStringLiteral("f1"));
    ASSERT_TRUE(batch.UpdateFileStatus(10, TTransferFileInfo::Finished));
    EXPECT_EQ(batch.Snapshot()[0].WorkCount, 100);
    EXPECT_FALSE(batch.UpdateFileStatus(99, TTransferFileInfo::Finished));
    EXPECT_FALSE(batch.UpdateFileWorkCount(99, 1));
}

struct TCancelCase {
    const char* Name;
    int32_t Before;
    bool Cancels;
};

const TCancelCase CancelCases[] = {
    {"Waiting", TTransferFileInfo::Waiting, true},      {"Running", TTransferFileInfo::Running, true},
    {"Finished", TTransferFileInfo::Finished, false},   {"Failed", TTransferFileInfo::Failed, false},
    {"Cancelled", TTransferFileInfo::Cancelled, false},
};

class TransferCancel : public ::testing::TestWithParam<TCancelCase> {};

TEST_P(TransferCancel, OnlyWaitingAndRunningItemsAreCancelled) {
    TTransferBatch batch;
    static_cast<void>(batch.Start(Items(1)));
    batch.UpdateFileStatus(10, GetParam().Before);
    EXPECT_EQ(batch.CancelSelectedFile(0), GetParam().Cancels);
    EXPECT_EQ(batch.Snapshot()[0].Status,
              GetParam().Cancels ? TTransferFileInfo::Cancelled : GetParam().Before);
    EXPECT_EQ(batch.CheckCancelledFileStatus(10),
              GetParam().Cancels || GetParam().Before == TTransferFileInfo::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Table, TransferCancel, ::testing::ValuesIn(CancelCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

} // namespace
