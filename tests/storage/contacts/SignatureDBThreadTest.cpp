#include <memory>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/contacts/SignatureDBThread.h"
#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

using TStore = TStoreUnderTest<TSignatureDBThread>;

class SignatureStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        Store = std::make_unique<TStore>(&Hub, FDir.filePath(TSignatureDBThread::FileName()));
        Store->SetOnSignatureDeleted([this](int32_t aID) { Cleared.push_back(aID); });
        Store->Start();
        const auto report = Hub.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK && report->Bit == TSignatureDBThread::READY_BIT);
    }
    QStringList Rows() {
        return Store->Column(u"SELECT id || ':' || sig_name || ':' || sig_contents FROM signatures;"_s);
    }

    QTemporaryDir FDir;
    TFakeDownloadManager Hub;
    std::unique_ptr<TStore> Store;
    TReplyWindow Window;
    std::vector<int32_t> Cleared;
};

} // namespace

TEST_F(SignatureStoreTest, AnEmptyStoreAnswersAnEmptyListInBothWays) {
    TSignatureInfoArray list;
    EXPECT_TRUE(Store->GetSignatureInfoArray(list));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Window.Ask(Store->ThreadID(), TSignatureDBThread::SDB_GET_SIGNATURES).WParam, 1u);
    list.push_back({});
    EXPECT_TRUE(Store->CopyToSignatureInfoArray(list));
    EXPECT_TRUE(list.empty());
}

// Each kind of entry in one save, and the list the window then takes.
TEST_F(SignatureStoreTest, ASaveInsertsUpdatesAndDeletesByEachEntrysMarks) {
    ASSERT_TRUE(Store->SetSignatureInfoArray(
        {{0, u"Work"_s, u"Regards"_s}, {0, u"Home"_s, u"Cheers"_s}, {0, u"Gone"_s, u"Bye"_s}}));
    EXPECT_EQ(Rows(), (QStringList {u"1:Work:Regards"_s, u"2:Home:Cheers"_s, u"3:Gone:Bye"_s}));
    const TSignatureInfoArray edits = {
        {1, u"Work"_s, u"Kind regards"_s, false, true},   // modified
        {2, u"Home (old)"_s, u"ignored"_s, false, false}, // unchanged: nothing written
        {3, u"Gone"_s, u"Bye"_s, true, false},            // deleted
        {0, u"Never"_s, u"x"_s, true, false},             // new and deleted: nothing
        {0, u"New"_s, u"Hello"_s, false, false},          // new
    };
    ASSERT_TRUE(Store->SetSignatureInfoArray(edits));
    EXPECT_EQ(Rows(), (QStringList {u"1:Work:Kind regards"_s, u"2:Home:Cheers"_s, u"3:New:Hello"_s}));
    EXPECT_EQ(Cleared, std::vector<int32_t> {3});

    EXPECT_EQ(Window.Ask(Store->ThreadID(), TSignatureDBThread::SDB_GET_SIGNATURES).WParam, 1u);
    TSignatureInfoArray taken;
    ASSERT_TRUE(Store->CopyToSignatureInfoArray(taken));
    QStringList names;
    for (const TSignatureInfo& entry : taken)
        names.push_back(QString::number(entry.id) + u':' + entry.name);
    EXPECT_EQ(names, (QStringList {u"1:Work"_s, u"2:Home"_s, u"3:New"_s}));
}

// A save that fails part way writes nothing, and a signature it deleted stays in the accounts.
TEST_F(SignatureStoreTest, ASaveThatFailsPartWayChangesNothing) {
    ASSERT_TRUE(Store->SetSignatureInfoArray({{0, u"Work"_s, u"Regards"_s}, {0, u"Home"_s, u"Cheers"_s}}));
    ASSERT_TRUE(Store->Exec(u"CREATE TRIGGER refuse BEFORE INSERT ON signatures WHEN NEW.sig_name='Bad' "
                            u"BEGIN SELECT RAISE(ABORT, 'refused'); END;"_s));
    EXPECT_FALSE(Store->SetSignatureInfoArray({{1, u"Work"_s, u"Changed"_s, false, true},
                                               {2, u"Home"_s, u"Cheers"_s, true, false},
                                               {0, u"Bad"_s, u"x"_s}}));
    EXPECT_EQ(Rows(), (QStringList {u"1:Work:Regards"_s, u"2:Home:Cheers"_s}));
    EXPECT_TRUE(Cleared.empty());
}
