// The phishing list's file: replaced whole, asked by hash.
#include "storage/PhishingListStore.h"

#include <future>
#include <thread>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/Printers.h"

using namespace Qt::StringLiterals;

namespace {

QString Hash(char aDigit) {
    return QString(64, QLatin1Char(aDigit));
}

class PhishingListStore : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    [[nodiscard]] QString Path() const { return Folder.filePath(u"phishtank.db"_s); }

    QTemporaryDir Folder;
};

TEST_F(PhishingListStore, AReplacementTakesThePlaceOfTheWholeList) {
    TPhishingListStore store(Path());
    EXPECT_FALSE(store.Holds(Hash('A'))) << "an empty file lists nothing";
    ASSERT_TRUE(store.Replace({Hash('A'), QString(), Hash('B')}));
    EXPECT_EQ(store.Count(), 2) << "empty hashes are not stored";
    EXPECT_TRUE(store.Holds(Hash('A')));
    EXPECT_TRUE(store.Holds(Hash('B')));
    ASSERT_TRUE(store.Replace({Hash('C')}));
    EXPECT_FALSE(store.Holds(Hash('A')));
    EXPECT_TRUE(store.Holds(Hash('C')));
    EXPECT_FALSE(store.Holds(QString())) << "an address without a hash is never listed";

    TPhishingListStore reopened(Path());
    EXPECT_TRUE(reopened.Holds(Hash('C'))) << "the list is kept in the file";
}

TEST_F(PhishingListStore, AListWithNothingToStoreKeepsTheOldOne) {
    TPhishingListStore store(Path());
    ASSERT_TRUE(store.Replace({Hash('A')}));
    EXPECT_FALSE(store.Replace({}));
    EXPECT_TRUE(store.Holds(Hash('A')));
}

TEST_F(PhishingListStore, AHashIsATextBoundAsAValue) {
    TPhishingListStore store(Path());
    const QString hostile = u"x' OR '1'='1"_s;
    ASSERT_TRUE(store.Replace({Hash('A'), hostile}));
    EXPECT_TRUE(store.Holds(hostile));
    EXPECT_FALSE(store.Holds(u"' OR '1'='1"_s));
    EXPECT_EQ(store.Count(), 2);
}

TEST_F(PhishingListStore, ALookUpDuringAReplacementWaitsForIt) {
    // The hash asked is listed before and after the replacement, so "not listed" is never right.
    TPhishingListStore store(Path());
    ASSERT_TRUE(store.Replace({Hash('A')}));
    QStringList hashes {Hash('A')};
    for (int i = 0; i < 20000; ++i)
        hashes.append(u"%1"_s.arg(i, 64, 16, QChar(u'0')).toUpper());
    auto replacement = std::async(std::launch::async, [&] { return store.Replace(hashes); });
    do {
        EXPECT_TRUE(store.Holds(Hash('A')));
        std::this_thread::yield();
    } while (replacement.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    EXPECT_TRUE(replacement.get());
}

} // namespace
