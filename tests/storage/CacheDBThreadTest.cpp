#include "storage/CacheDBThread.h"

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core/URI.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/text/StringHash.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/NamedMutex.h"
#include "resources/CacheControl.h"
#include "storage/CookiesDBThread.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeBrowserHub.h"
#include "resources/FeedResourceElement.h"
#include "resources/ImageResourceElement.h"
#include "storage/SQLiteStatement.h"
#include "storage/StoreThreadTestSupport.h"
#include "resources/StyleResourceElement.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

namespace {

// Only keeps a broken test from hanging; it measures nothing.
constexpr auto HangLimit = std::chrono::seconds(30);

// A cache store whose next write, once asked for, stops inside its transaction (rows written, not
// yet committed, the file mutex held) until the test lets it go.
class THeldWriteCacheStore : public TCacheDBThread {
public:
    using TCacheDBThread::SetWriteGap;
    using TCacheDBThread::TCacheDBThread;
    ~THeldWriteCacheStore() override { Release(); }

    void HoldNextWrite() { FHold = true; }
    [[nodiscard]] bool WaitUntilHeld() { return FHeld.wait_for(HangLimit) == std::future_status::ready; }
    void Release() {
        if (!FReleased.exchange(true))
            FRelease.set_value();
    }

protected:
    bool WritePendingRows(const TPendingBatch& aBatch) override {
        {
            const std::lock_guard lock(FBatchesLock);
            FBatches.push_back(aBatch.size());
        }
        const bool written = TCacheDBThread::WritePendingRows(aBatch);
        if (FHold.exchange(false)) {
            FHeldPromise.set_value();
            FRelease.get_future().wait();
        }
        return written;
    }

public:
    // The number of rows of each write so far.
    [[nodiscard]] std::vector<size_t> Batches() const {
        const std::lock_guard lock(FBatchesLock);
        return FBatches;
    }

private:
    mutable std::mutex FBatchesLock;
    std::vector<size_t> FBatches;
    std::atomic<bool> FHold {false};
    std::promise<void> FHeldPromise;
    std::shared_future<void> FHeld {FHeldPromise.get_future()};
    std::promise<void> FRelease;
    std::atomic<bool> FReleased {false};
};

using TTestCacheStore = TStoreUnderTest<THeldWriteCacheStore>;

// A pragma of the file at aPath as another program opening it reads it.
QString FilePragma(const QString& aPath, const char* aPragma) {
    sqlite3* connection = nullptr;
    QString value;
    if (sqlite3_open16(aPath.utf16(), &connection) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = QByteArray("PRAGMA ") + aPragma + ';';
        if (sqlite3_prepare_v2(connection, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return value;
}

class CacheStore : public ::testing::Test {
protected:
    const TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};

    void SetUp() override {
        ASSERT_TRUE(FFolder.isValid());
        FHub.FMaxHistoryLongevity = 1;
        StartStore();
    }
    void TearDown() override { FStore.reset(); }

    void StartStore() {
        FStore = std::make_unique<TTestCacheStore>(&FHub, FFolder.filePath(QStringLiteral("cache.db")));
        FStore->SetUTCClock([this] { return FNow.load(); });
        FStore->Start();
        const auto report = FHub.WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK) << "the cache store did not open";
        EXPECT_EQ(report->Bit, 0x8u);
    }

    // Every request posted before has been handled once this returns.
    void Sync() { (void)FWindow.Ask(FStore->ThreadID(), DBM_QUICK_CHECK); }

    static TURI Address(const QString& aText) {
        TURI uri;
        uri.SetURI(aText);
        return uri;
    }

    static std::unique_ptr<TTextResourceElement> Element(const QString& aAddress, const QByteArray& aBody,
                                                         const QString& aCacheControl = QString()) {
        auto element = std::make_unique<TTextResourceElement>(1);
        element->SetURI(aAddress);
        if (!aBody.isNull()) {
            EXPECT_TRUE(element->LoadFromStream(aBody));
        }
        element->SetCacheControl(aCacheControl);
        return element;
    }

    QByteArray BodyOf(const QString& aAddress) {
        std::unique_ptr<TTextResourceElement> found;
        QByteArray body;
        if (FStore->GetTextResourceElement(Address(aAddress), found)) {
            EXPECT_TRUE(found->SaveToStream(body));
        }
        return body;
    }

    QTemporaryDir FFolder;
    TFakeBrowserHub FHub;
    TReplyWindow FWindow;
    std::atomic<TDateTime> FNow {At(2024, 3, 15, 12, 0, 0)};
    std::unique_ptr<TTestCacheStore> FStore;
};

TEST_F(CacheStore, LookUpRebuildsEveryStoredField) {
    TTextResourceElement stored(77);
    stored.SetURI(QStringLiteral("http://example.com/docs/page.html?q=1"));
    const QByteArray body("<p>caf\xc3\xa9</p>\0tail", 17);
    ASSERT_TRUE(stored.LoadFromStream(body));
    stored.SetLastModified(At(2023, 1, 2, 3, 4, 5) + 0.4 * Second);
    stored.SetExpires(At(2024, 12, 31, 23, 59, 59));
    stored.SetDate(At(2024, 3, 15, 11, 59, 58));
    stored.SetResponseTime(At(2024, 3, 15, 11, 59, 59));
    stored.SetRequestTime(At(2024, 3, 15, 11, 59, 57));
    stored.SetAge(5000000000LL);
    stored.SetETag(QStringLiteral("W/\"abc\""));
    stored.SetCacheControl(QStringLiteral("max-age=60, must-revalidate"));
    stored.SetContentType(QStringLiteral("text/html; charset=utf-8"));
    stored.SetCharSet(QStringLiteral("iso-8859-2"));
    FStore->StoreResourceElement(&stored);
    Sync();

    std::unique_ptr<TTextResourceElement> found;
    ASSERT_TRUE(FStore->GetTextResourceElement(stored.URI(), found));
    ASSERT_NE(found, nullptr);
    QByteArray data;
    ASSERT_TRUE(found->SaveToStream(data));
    EXPECT_EQ(data, body);
    EXPECT_TRUE(found->IsCacheCopy());
    EXPECT_NE(found->ID(), 0u);
    EXPECT_NE(found->ID(), stored.ID());
    EXPECT_TRUE(found->URI().URI().isEmpty()) << "the caller sets the address";
    EXPECT_DOUBLE_EQ(found->LastModified(), At(2023, 1, 2, 3, 4, 5)) << "dates are kept to the second";
    EXPECT_DOUBLE_EQ(found->Expires(), stored.Expires());
    EXPECT_DOUBLE_EQ(found->Date(), stored.Date());
    EXPECT_DOUBLE_EQ(found->ResponseTime(), stored.ResponseTime());
    EXPECT_DOUBLE_EQ(found->RequestTime(), stored.RequestTime());
    EXPECT_EQ(found->Age(), 5000000000LL);
    EXPECT_EQ(found->ETag(), stored.ETag());
    EXPECT_EQ(found->CacheControl().RawValue(), QStringLiteral("max-age=60, must-revalidate"));
    EXPECT_EQ(found->CacheControl().cc_Max_Age(), 60);
    EXPECT_TRUE(found->CacheControl().cc_Must_Revalidate());
    EXPECT_EQ(found->ContentType(), QStringLiteral("text/html"));
    EXPECT_EQ(found->CharSet(), QStringLiteral("iso-8859-2"));
    EXPECT_EQ(found->CharSetValue(), stored.CharSetValue());
}

// Rows read one after another, with types and charsets alike, alike but for one text, or not alike,
// each come back with the type and charset of their own texts.
TEST_F(CacheStore, RowsReadInTurnKeepTheirOwnTypeAndCharSet) {
    const struct {
        const char* Type;
        const char* CharSet;
    } rows[] = {
        {"text/html", "utf-8"},
        {"text/html", "utf-8"},
        {"text/html", "iso-8859-2"},
        {"text/css", "iso-8859-2"},
        {"image/png", ""},
        {"text/html", "utf-8"},
        {"text/plain; charset=koi8-r", "utf-8"},
        {"TEXT/HTML", "UTF-8"},
        {"text/html", "no-such-charset"},
        {"text/html", "utf-8"},
    };
    std::vector<std::unique_ptr<TTextResourceElement>> stored;
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto element = Element(QStringLiteral("http://example.com/typed/%1").arg(i), QByteArray("x"));
        element->SetContentType(QString::fromLatin1(rows[i].Type));
        element->SetCharSet(QString::fromLatin1(rows[i].CharSet));
        FStore->StoreResourceElement(element.get());
        stored.push_back(std::move(element));
    }
    Sync();
    // Forwards, then backwards, so that every row follows a different one too.
    std::vector<size_t> order;
    for (size_t i = 0; i < stored.size(); ++i)
        order.push_back(i);
    for (size_t i = stored.size(); i-- > 0;)
        order.push_back(i);
    for (const size_t i : order) {
        SCOPED_TRACE(std::string(rows[i].Type) + " / " + rows[i].CharSet);
        std::unique_ptr<TTextResourceElement> found;
        ASSERT_TRUE(FStore->GetTextResourceElement(stored[i]->URI(), found));
        EXPECT_EQ(found->ContentType(), stored[i]->ContentType());
        EXPECT_EQ(found->ContentTypeObj().MimeType(), stored[i]->ContentTypeObj().MimeType());
        EXPECT_EQ(found->ContentTypeObj().MimeSubType(), stored[i]->ContentTypeObj().MimeSubType());
        EXPECT_EQ(found->CharSet(), stored[i]->CharSet());
        EXPECT_EQ(found->CharSetValue(), stored[i]->CharSetValue());
    }
}

// Rows with and without a Cache-Control text read one after another each come back with their own
// directives, none for a row without a text.
TEST_F(CacheStore, RowsReadInTurnKeepTheirOwnCacheControl) {
    const struct {
        const char* Text;
        int32_t MaxAge;
        bool NoCache;
    } rows[] = {
        {"max-age=60", 60, false},        {"", TCacheControl::Absent, false},
        {"no-cache, max-age=5", 5, true}, {"", TCacheControl::Absent, false},
        {"max-age=7", 7, false},
    };
    std::vector<std::unique_ptr<TTextResourceElement>> stored;
    for (size_t i = 0; i < std::size(rows); ++i) {
        stored.push_back(Element(QStringLiteral("http://example.com/directives/%1").arg(i), QByteArray("x"),
                                 QString::fromLatin1(rows[i].Text)));
        FStore->StoreResourceElement(stored.back().get());
    }
    Sync();
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(rows[i].Text);
        std::unique_ptr<TTextResourceElement> found;
        ASSERT_TRUE(FStore->GetTextResourceElement(stored[i]->URI(), found));
        EXPECT_EQ(found->CacheControl().RawValue(), QString::fromLatin1(rows[i].Text));
        EXPECT_EQ(found->CacheControl().cc_Max_Age(), rows[i].MaxAge);
        EXPECT_EQ(found->CacheControl().cc_No_Cache(), rows[i].NoCache);
    }
}

TEST_F(CacheStore, ZeroDatesComeBackAsZero) {
    const auto stored = Element(QStringLiteral("http://example.com/plain"), QByteArray("x"));
    FStore->StoreResourceElement(stored.get());
    Sync();
    std::unique_ptr<TTextResourceElement> found;
    ASSERT_TRUE(FStore->GetTextResourceElement(stored->URI(), found));
    EXPECT_EQ(found->LastModified(), 0.0);
    EXPECT_EQ(found->Expires(), 0.0);
    EXPECT_EQ(found->Date(), 0.0);
}

// Rows whose five dates are alike, alike in runs or all different, read one after another, each come
// back with their own five dates.
TEST_F(CacheStore, RowsReadInTurnKeepTheirOwnDates) {
    const TDateTime a = At(2024, 3, 15, 11, 59, 58);
    const TDateTime b = At(2024, 3, 15, 11, 59, 59);
    const TDateTime c = At(2023, 1, 2, 3, 4, 5);
    struct TRow {
        const char* Name;
        // Last modified, expires, date, response time, request time.
        std::array<TDateTime, 5> Dates;
    };
    const TRow rows[] = {
        {"AllAlike", {a, a, a, a, a}},
        {"AllZero", {0, 0, 0, 0, 0}},
        {"RunsOfTwo", {b, b, a, a, b}},
        {"AllDifferent", {c, At(2025, 1, 1, 0, 0, 0), a, b, At(2024, 3, 15, 11, 59, 57)}},
        {"ZeroBetweenAlike", {a, 0, a, a, 0}},
        {"AlikeButTheLast", {c, c, c, c, a}},
        {"AllAlikeAgain", {b, b, b, b, b}},
    };
    std::vector<std::unique_ptr<TTextResourceElement>> stored;
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto element = Element(QStringLiteral("http://example.com/dated/%1").arg(i), QByteArray("x"));
        element->SetLastModified(rows[i].Dates[0]);
        element->SetExpires(rows[i].Dates[1]);
        element->SetDate(rows[i].Dates[2]);
        element->SetResponseTime(rows[i].Dates[3]);
        element->SetRequestTime(rows[i].Dates[4]);
        FStore->StoreResourceElement(element.get());
        stored.push_back(std::move(element));
    }
    Sync();
    for (size_t i = 0; i < stored.size(); ++i) {
        SCOPED_TRACE(rows[i].Name);
        std::unique_ptr<TTextResourceElement> found;
        ASSERT_TRUE(FStore->GetTextResourceElement(stored[i]->URI(), found));
        const std::array<TDateTime, 5> dates {found->LastModified(), found->Expires(), found->Date(),
                                              found->ResponseTime(), found->RequestTime()};
        EXPECT_EQ(dates, rows[i].Dates);
    }
}

TEST_F(CacheStore, EachLookUpMakesItsOwnKind) {
    FHub.FUseGDIPlus = true;
    const auto stored = Element(QStringLiteral("http://example.com/any"), QByteArray("bytes"));
    FStore->StoreResourceElement(stored.get());
    Sync();
    const TURI uri = stored->URI();
    std::unique_ptr<TImageResourceElement> image;
    std::unique_ptr<TStyleResourceElement> style;
    std::unique_ptr<TFeedResourceElement> feed;
    ASSERT_TRUE(FStore->GetImageResourceElement(uri, image));
    ASSERT_TRUE(FStore->GetStyleResourceElement(uri, style));
    ASSERT_TRUE(FStore->GetFeedResourceElement(uri, feed));
    EXPECT_TRUE(image->IsImage() && image->UseGDIPlus() && image->IsCacheCopy());
    EXPECT_TRUE(style->IsStyle() && style->IsCacheCopy());
    EXPECT_TRUE(feed->IsFeed() && feed->IsCacheCopy());
}

TEST_F(CacheStore, AddressNeverStoredIsNotFound) {
    std::unique_ptr<TTextResourceElement> found = std::make_unique<TTextResourceElement>(5);
    EXPECT_FALSE(FStore->GetTextResourceElement(Address(QStringLiteral("http://example.com/none")), found));
    EXPECT_EQ(found, nullptr);
}

TEST_F(CacheStore, SameAddressTwiceKeepsTheLaterCopyUnderAHigherId) {
    const QString address = QStringLiteral("http://example.com/twice.css");
    FStore->StoreResourceElement(Element(QStringLiteral("http://example.com/other"), QByteArray("o")).get());
    Sync();
    const qlonglong highestBefore =
        FStore->Column(QStringLiteral("SELECT MAX(id) FROM cache;")).value(0).toLongLong();
    // Both copies are queued before one write.
    {
        const auto hold = FStore->HoldFile();
        FStore->StoreResourceElement(Element(address, QByteArray("first")).get());
        FStore->StoreResourceElement(Element(address, QByteArray("second")).get());
    }
    Sync();
    EXPECT_EQ(BodyOf(address), QByteArray("second"));
    const QStringList ids = FStore->Column(QStringLiteral("SELECT id FROM cache WHERE rsc_urihash=%1;")
                                               .arg(static_cast<qlonglong>(Address(address).Hash())));
    ASSERT_EQ(ids.size(), 1);
    EXPECT_GT(ids.first().toLongLong(), highestBefore);
}

TEST_F(CacheStore, AddressesSharingAHashNeverServeEachOther) {
    const QString site = QStringLiteral("https://bank.example/app.js");
    const QString other = QStringLiteral("https://evil.example/app.js");
    FStore->StoreResourceElement(Element(site, QByteArray("bank script")).get());
    Sync();
    // The row of one address now carries the hash of the other, as a collision would.
    ASSERT_TRUE(FStore->Exec(QStringLiteral("UPDATE cache SET rsc_urihash=%1;")
                                 .arg(static_cast<qlonglong>(Address(other).Hash()))));
    std::unique_ptr<TTextResourceElement> text;
    std::unique_ptr<TStyleResourceElement> style;
    std::unique_ptr<TImageResourceElement> image;
    EXPECT_FALSE(FStore->GetTextResourceElement(Address(other), text));
    EXPECT_FALSE(FStore->GetStyleResourceElement(Address(other), style));
    EXPECT_FALSE(FStore->GetImageResourceElement(Address(other), image));
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(BodyOf(site).isEmpty());
}

TEST_F(CacheStore, LookUpsFromSeveralThreadsAtOnceEachGetTheirOwnRow) {
    // The look-up connection is guarded by the store's own lock alone: threads that look up
    // together must still each read the row of their own address, whole.
    constexpr int Addresses = 8;
    const auto address = [](int aIndex) {
        return QStringLiteral("https://cdn.example/lib-%1.js").arg(aIndex);
    };
    const auto body = [](int aIndex) { return QByteArray(1000 + aIndex, static_cast<char>('a' + aIndex)); };
    for (int i = 0; i < Addresses; ++i)
        FStore->StoreResourceElement(Element(address(i), body(i)).get());
    Sync();
    std::atomic<int> wrong = 0;
    std::vector<std::thread> readers;
    for (int reader = 0; reader < 4; ++reader)
        readers.emplace_back([&, reader] {
            for (int round = 0; round < 100; ++round) {
                const int i = (reader + round) % Addresses;
                std::unique_ptr<TTextResourceElement> found;
                QByteArray read;
                if (!FStore->GetTextResourceElement(Address(address(i)), found) ||
                    !found->SaveToStream(read) || read != body(i))
                    ++wrong;
            }
        });
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(CacheStore, AnswersThatMustNotBeKeptAreNotWritten) {
    FHub.FMaxCacheItemSize = 8;
    struct TCase {
        const char* Name;
        QByteArray Body;
        const char16_t* CacheControl;
        bool Kept;
    };
    const TCase cases[] = {
        {"Cacheable", QByteArray("12345678"), u"public, max-age=60", true},
        {"NoStore", QByteArray("abc"), u"no-store", false},
        {"NoStoreInCapitals", QByteArray("abc"), u"No-Store", false},
        {"PrivateInCapitals", QByteArray("abc"), u"max-age=60, Private", false},
        {"NoData", QByteArray(), u"", false},
        {"EmptyData", QByteArray(""), u"", false},
        {"AboveTheItemCap", QByteArray("123456789"), u"", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString address = QStringLiteral("http://example.com/") + QString::fromLatin1(c.Name);
        FStore->StoreResourceElement(Element(address, c.Body, QString::fromUtf16(c.CacheControl)).get());
        Sync();
        EXPECT_EQ(!BodyOf(address).isEmpty(), c.Kept);
    }
    EXPECT_EQ(FStore->Column(QStringLiteral("SELECT COUNT(*) FROM cache;")),
              QStringList {QStringLiteral("1")});
}

TEST_F(CacheStore, SizeCheckTrimsTheOldestRows) {
    struct TCase {
        const char* Name;
        std::vector<int> Ids;
        int64_t Limit;
        QStringList Remaining;
    };
    std::vector<int> hundredAndOne;
    for (int id = 1; id <= 101; ++id)
        hundredAndOne.push_back(id);
    const QStringList all101 = [&] {
        QStringList ids;
        for (int id : hundredAndOne)
            ids.append(QString::number(id));
        return ids;
    }();
    // A limit no file can meet takes every row, however few and whatever their ids.
    const TCase cases[] = {
        {"EveryRowGoesUnderAnImpossibleLimit", hundredAndOne, 1, {}},
        {"SingleHighRowGoes", {150}, 1, {}},
        {"SingleLowRowGoes", {49}, 1, {}},
        {"NoLimitTrimsNothing", hundredAndOne, 0, all101},
        {"FileBelowTheLimitTrimsNothing", hundredAndOne, 1LL << 40, all101},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(FStore->Exec(QStringLiteral("DELETE FROM cache;")));
        // One statement, so one commit: a row at a time would sync the file for each row.
        QStringList rows;
        for (int id : c.Ids)
            rows.append(QStringLiteral("(%1, %1)").arg(id));
        ASSERT_TRUE(FStore->Exec(
            QStringLiteral("INSERT INTO cache (id, rsc_urihash) VALUES %1;").arg(rows.join(u','))));
        FHub.FMaxDatabaseSize = c.Limit;
        ASSERT_TRUE(plat::PostThreadMessage(FStore->ThreadID(), DBM_CHECK_CACHE_SIZE, 0, 0));
        Sync();
        EXPECT_EQ(FStore->Column(QStringLiteral("SELECT id FROM cache ORDER BY id;")), c.Remaining);
    }
}

// A cache far over its limit is brought within it by one check, losing its oldest rows only.
TEST_F(CacheStore, SizeCheckBringsTheFileWithinItsLimitKeepingTheNewestRows) {
    ASSERT_TRUE(FStore->Exec(QStringLiteral("DELETE FROM cache;")));
    QStringList rows;
    for (int id = 1; id <= 200; ++id)
        rows.append(QStringLiteral("(%1, %1, zeroblob(8192))").arg(id));
    ASSERT_TRUE(FStore->Exec(QStringLiteral("INSERT INTO cache (id, rsc_urihash, rsc_datastream) VALUES %1;")
                                 .arg(rows.join(u','))));
    const auto fileSize = [this] {
        return FStore->Column(QStringLiteral("PRAGMA page_count;")).value(0).toLongLong() *
               FStore->Column(QStringLiteral("PRAGMA page_size;")).value(0).toLongLong();
    };
    const int64_t full = fileSize();
    ASSERT_GT(full, 200 * 8192);
    FHub.FMaxDatabaseSize = full / 4;
    ASSERT_TRUE(plat::PostThreadMessage(FStore->ThreadID(), DBM_CHECK_CACHE_SIZE, 0, 0));
    Sync();
    EXPECT_LE(fileSize(), full / 4);
    const QStringList remaining = FStore->Column(QStringLiteral("SELECT id FROM cache ORDER BY id;"));
    ASSERT_FALSE(remaining.isEmpty());
    EXPECT_GT(remaining.size(), 25) << "no more than needed goes";
    EXPECT_EQ(remaining.last(), QStringLiteral("200"));
    EXPECT_EQ(remaining.last().toInt() - remaining.first().toInt() + 1, remaining.size())
        << "what stays is the newest rows, without gaps";
}

TEST_F(CacheStore, FailedWriteDropsItsRowsAndLaterRowsAreWrittenAgain) {
    {
        // The write request waits for the file; meanwhile the store fails.
        const auto hold = FStore->HoldFile();
        FStore->StoreResourceElement(
            Element(QStringLiteral("http://example.com/lost"), QByteArray("a")).get());
        FStore->SetStatus(TDatabaseThread::DBSTATUS_FAILED);
    }
    Sync();
    FStore->SetStatus(TDatabaseThread::DBSTATUS_READY);
    FStore->StoreResourceElement(Element(QStringLiteral("http://example.com/later"), QByteArray("b")).get());
    Sync();
    EXPECT_EQ(BodyOf(QStringLiteral("http://example.com/later")), QByteArray("b"));
    EXPECT_TRUE(BodyOf(QStringLiteral("http://example.com/lost")).isEmpty());
}

TEST_F(CacheStore, ClearingAFailedStoreRepliesFailureAndMakesItReady) {
    FStore->StoreResourceElement(Element(QStringLiteral("http://example.com/a"), QByteArray("a")).get());
    Sync();
    FStore->SetStatus(TDatabaseThread::DBSTATUS_FAILED);
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), DBM_CLEAR_CACHE).WParam, 0u);
    EXPECT_EQ(FStore->Status(), TDatabaseThread::DBSTATUS_READY);
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), DBM_CLEAR_CACHE).WParam, 1u);
    EXPECT_TRUE(BodyOf(QStringLiteral("http://example.com/a")).isEmpty());
}

TEST_F(CacheStore, LookUpsAndQueuedRowsNeverWaitForAWriteInProgress) {
    const QString old = QStringLiteral("http://example.com/old");
    const QString writing = QStringLiteral("http://example.com/writing");
    const QString meanwhile = QStringLiteral("http://example.com/meanwhile");
    FStore->StoreResourceElement(Element(old, QByteArray("old body")).get());
    Sync();

    FStore->HoldNextWrite();
    FStore->StoreResourceElement(Element(writing, QByteArray("uncommitted")).get());
    ASSERT_TRUE(FStore->WaitUntilHeld()) << "the write never began";
    // Other threads, as the interface and the fetch workers are, while the write is held open.
    auto oldBody = std::async(std::launch::async, [&] { return BodyOf(old); });
    auto writingBody = std::async(std::launch::async, [&] { return BodyOf(writing); });
    auto queued = std::async(std::launch::async, [&] {
        FStore->StoreResourceElement(Element(meanwhile, QByteArray("queued")).get());
    });
    const bool answered = oldBody.wait_for(HangLimit) == std::future_status::ready &&
                          writingBody.wait_for(HangLimit) == std::future_status::ready &&
                          queued.wait_for(HangLimit) == std::future_status::ready;
    FStore->Release();
    ASSERT_TRUE(answered) << "a look-up or a queued row waited for the write";
    EXPECT_EQ(oldBody.get(), QByteArray("old body"));
    EXPECT_TRUE(writingBody.get().isEmpty()) << "a row not yet committed was served";

    Sync();
    Sync();
    EXPECT_EQ(BodyOf(writing), QByteArray("uncommitted"));
    EXPECT_EQ(BodyOf(meanwhile), QByteArray("queued")) << "the row queued during the write was lost";
}

TEST_F(CacheStore, RowsQueuedSoonAfterAWriteShareTheNextTransaction) {
    // A gap no test waits out: after the first write only a full batch, or the end of the store,
    // starts the next one.
    FStore->SetWriteGap(std::chrono::hours(1));
    const auto address = [](int aNumber) { return QStringLiteral("http://example.com/row%1").arg(aNumber); };
    // The first row after a quiet spell is written at once.
    FStore->StoreResourceElement(Element(address(0), QByteArray("row 0")).get());
    Sync();
    EXPECT_EQ(FStore->Batches(), std::vector<size_t> {1});
    for (int i = 1; i <= TCacheDBThread::MaxBatchRows; ++i)
        FStore->StoreResourceElement(Element(address(i), QByteArray("row ") + QByteArray::number(i)).get());
    Sync();
    EXPECT_EQ(FStore->Batches(),
              (std::vector<size_t> {1, static_cast<size_t>(TCacheDBThread::MaxBatchRows)}));
    for (int i = 0; i <= TCacheDBThread::MaxBatchRows; ++i)
        EXPECT_EQ(BodyOf(address(i)), QByteArray("row ") + QByteArray::number(i)) << i;
    // A row that waits for the gap does not hold up the end of the store (TearDown would hang).
    FStore->StoreResourceElement(Element(address(100), QByteArray("late")).get());
}

TEST_F(CacheStore, EndingTheStoreWritesEveryQueuedRow) {
    struct TCase {
        const char* Name;
        // A row written and waited for first, so that the queued ones wait out the write gap.
        bool WriteFirst;
        int Rows;
    };
    const TCase cases[] = {
        {.Name = "rows waiting for the gap", .WriteFirst = true, .Rows = 10},
        {.Name = "more than a batch after a write",
         .WriteFirst = true,
         .Rows = 2 * TCacheDBThread::MaxBatchRows + 3},
        {.Name = "rows queued on a quiet store", .WriteFirst = false, .Rows = 10},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("cache.db"));
        const auto address = [](int aNumber) {
            return QStringLiteral("http://example.com/end%1").arg(aNumber);
        };
        {
            TFakeBrowserHub hub;
            TTestCacheStore store(&hub, path);
            // A gap no test waits out: only the end of the store can write what waits for it.
            store.SetWriteGap(std::chrono::hours(1));
            store.Start();
            ASSERT_TRUE(hub.WaitForStatus().value_or(TFakeBrowserHub::TStatusReport {}).OK);
            if (c.WriteFirst) {
                store.StoreResourceElement(Element(address(0), QByteArray("first")).get());
                ASSERT_TRUE(SpinUntil([&] { return store.Batches().size() == 1; }));
            }
            for (int i = 1; i <= c.Rows; ++i)
                store.StoreResourceElement(
                    Element(address(i), QByteArray("row ") + QByteArray::number(i)).get());
            store.Stop();
        }
        TFakeBrowserHub hub;
        TTestCacheStore reopened(&hub, path);
        reopened.Start();
        ASSERT_TRUE(hub.WaitForStatus().value_or(TFakeBrowserHub::TStatusReport {}).OK);
        int found = 0;
        for (int i = 1; i <= c.Rows; ++i) {
            std::unique_ptr<TTextResourceElement> element;
            QByteArray body;
            if (reopened.GetTextResourceElement(Address(address(i)), element) &&
                element->SaveToStream(body) && body == QByteArray("row ") + QByteArray::number(i))
                ++found;
        }
        EXPECT_EQ(found, c.Rows);
    }
}

TEST_F(CacheStore, OnlyTheCacheFileRunsWithALogAndNormalSyncs) {
    TFakeBrowserHub cookieHub;
    const QString cookiePath = FFolder.filePath(QStringLiteral("cookies.db"));
    TStoreUnderTest<TCookiesDBThread> cookies(&cookieHub, cookiePath);
    cookies.Start();
    const auto report = cookieHub.WaitForStatus();
    ASSERT_TRUE(report.has_value() && report->OK) << "the cookie store did not open";
    struct TCase {
        const char* Name;
        std::function<QString(const QString&)> StorePragma;
        QString Path;
        QString Journal;
        QString Synchronous;
    };
    const TCase cases[] = {
        {.Name = "CacheStore",
         .StorePragma = [&](const QString& aSQL) { return FStore->Column(aSQL).value(0); },
         .Path = FFolder.filePath(QStringLiteral("cache.db")),
         .Journal = QStringLiteral("wal"),
         .Synchronous = QStringLiteral("1")},
        {.Name = "CookieStore",
         .StorePragma = [&](const QString& aSQL) { return cookies.Column(aSQL).value(0); },
         .Path = cookiePath,
         .Journal = QStringLiteral("delete"),
         .Synchronous = QStringLiteral("2")},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.StorePragma(QStringLiteral("PRAGMA journal_mode;")), c.Journal);
        EXPECT_EQ(c.StorePragma(QStringLiteral("PRAGMA synchronous;")), c.Synchronous);
        EXPECT_EQ(FilePragma(c.Path, "journal_mode"), c.Journal) << "as the file itself records it";
    }
}

TEST_F(CacheStore, AStoreInMemoryAnswersLookUpsFromItsOwnConnection) {
    TFakeBrowserHub memoryHub;
    TTestCacheStore inMemory(&memoryHub, QStringLiteral(":memory:"));
    inMemory.Start();
    const auto report = memoryHub.WaitForStatus();
    ASSERT_TRUE(report.has_value() && report->OK) << "the store in memory did not open";
    const QString address = QStringLiteral("http://example.com/in-memory");
    inMemory.StoreResourceElement(Element(address, QByteArray("kept in memory")).get());
    (void)FWindow.Ask(inMemory.ThreadID(), DBM_QUICK_CHECK);
    std::unique_ptr<TTextResourceElement> found;
    ASSERT_TRUE(inMemory.GetTextResourceElement(Address(address), found));
    QByteArray body;
    ASSERT_TRUE(found->SaveToStream(body));
    EXPECT_EQ(body, QByteArray("kept in memory"));
}

// Look-ups of addresses the store knows it never stored.

// Writes the store's file as another instance of the program does: through a connection of its
// own, under the file mutex.
class TOtherWriter {
public:
    TOtherWriter(const QString& aPath, const QString& aMutexName) : FMutex(aMutexName) {
        static_cast<void>(sqlite3_open16(aPath.utf16(), &FDb));
        static_cast<void>(sqlite3_busy_timeout(FDb, 5000));
    }
    ~TOtherWriter() { sqlite3_close(FDb); }
    TOtherWriter(const TOtherWriter&) = delete;
    TOtherWriter& operator=(const TOtherWriter&) = delete;

    // A row of aAddress holding aBody, with no other field.
    [[nodiscard]] bool Insert(const QString& aAddress, const QByteArray& aBody) {
        return Run("INSERT INTO cache (rsc_urihash, rsc_datastream, rsc_uri) VALUES (?, ?, ?);", aAddress,
                   aBody);
    }
    // The row of aAddress replaced by one holding aBody, under a new number.
    [[nodiscard]] bool Replace(const QString& aAddress, const QByteArray& aBody) {
        return Run("INSERT OR REPLACE INTO cache (rsc_urihash, rsc_datastream, rsc_uri) VALUES (?, ?, ?);",
                   aAddress, aBody);
    }
    [[nodiscard]] bool Delete(const QString& aAddress) {
        return Run("DELETE FROM cache WHERE (rsc_urihash=?) AND (rsc_uri=?);", aAddress, QByteArray());
    }
    // Moves the row of aFrom to the address aTo, hash and all.
    [[nodiscard]] bool Rekey(const QString& aFrom, const QString& aTo) {
        TURI to;
        to.SetURI(aTo);
        TURI from;
        from.SetURI(aFrom);
        const QByteArray sql = QByteArray("UPDATE cache SET rsc_urihash=?, rsc_uri=? WHERE rsc_uri='") +
                               from.URI().toUtf8() + "';";
        return Run(sql.constData(), aTo, QByteArray());
    }

private:
    // Binds the hash and the address of aAddress, and aBody between them unless it is null.
    [[nodiscard]] bool Run(const char* aSQL, const QString& aAddress, const QByteArray& aBody) {
        if (!FMutex.Acquire())
            return false;
        TURI uri;
        uri.SetURI(aAddress);
        const QByteArray address = uri.URI().toUtf8();
        sqlite3_stmt* statement = nullptr;
        int index = 1;
        bool done =
            sqlite3_prepare_v2(FDb, aSQL, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_bind_int64(statement, index++, static_cast<sqlite3_int64>(uri.Hash())) == SQLITE_OK &&
            (aBody.isNull() ||
             sqlite3_bind_blob(statement, index++, aBody.constData(), static_cast<int>(aBody.size()),
                               SQLITE_STATIC) == SQLITE_OK) &&
            sqlite3_bind_text(statement, index, address.constData(), -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_DONE && sqlite3_changes(FDb) == 1;
        sqlite3_finalize(statement);
        FMutex.Release();
        return done;
    }

    plat::TNamedMutex FMutex;
    sqlite3* FDb = nullptr;
};

// Pairs found by a search over numbered addresses: the two have one StringHash64.
const QString Colliding = QStringLiteral("https://example.com/474");
const QString CollidingToo = QStringLiteral("https://example.com/663");

class CacheKnownKeys : public CacheStore {
protected:
    // A store of its own on a file of its own in aFolder, under FFolder.
    void StartAt(const QString& aFolder) {
        ASSERT_TRUE(QDir(FFolder.path()).mkpath(aFolder));
        FPath = FFolder.filePath(aFolder + QStringLiteral("/cache.db"));
        Restart();
    }
    // Stops the store and opens its file anew.
    void Restart() {
        FStore.reset();
        FCaseHub = std::make_unique<TFakeBrowserHub>();
        FStore = std::make_unique<TTestCacheStore>(FCaseHub.get(), FPath);
        FStore->Start();
        const auto report = FCaseHub->WaitForStatus();
        ASSERT_TRUE(report.has_value() && report->OK) << "the cache store did not open";
        Sync();
    }
    // Stores aBody, or the address itself when aBody is null.
    void StoreAndWait(const QString& aAddress, const QByteArray& aBody = QByteArray()) {
        FStore->StoreResourceElement(Element(aAddress, aBody.isNull() ? aAddress.toUtf8() : aBody).get());
        Sync();
    }
    [[nodiscard]] TOtherWriter OtherWriter() const { return {FPath, FStore->FileMutexName()}; }
    void Clear() { (void)FWindow.Ask(FStore->ThreadID(), DBM_CLEAR_CACHE); }

    QString FPath;
    std::unique_ptr<TFakeBrowserHub> FCaseHub;
};

TEST_F(CacheKnownKeys, EveryStoredRowIsFoundHoweverItWasWritten) {
    const QString page = QStringLiteral("https://site.example/page.html");
    const QString other = QStringLiteral("https://site.example/other.html");
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        QString LookedUp;
        // Null: not found.
        QByteArray Body;
        // Whether the look-up asks the table; not checked when empty.
        std::optional<bool> Queries;
    };
    const std::vector<TCase> cases {
        {"NeverStoredAsksNothing", [&] { StoreAndWait(page); }, other, {}, false},
        {"StoredByTheStore", [&] { StoreAndWait(page); }, page, page.toUtf8(), true},
        {"StoredBeforeTheStoreOpened",
         [&] {
             StoreAndWait(page);
             Restart();
         },
         page, page.toUtf8(), true},
        {"StoredByAnotherConnection",
         [&] {
             StoreAndWait(page);
             EXPECT_TRUE(OtherWriter().Insert(other, "from elsewhere"));
         },
         other, "from elsewhere", std::nullopt},
        {"StoredByAnotherConnectionBeforeTheStoreWrote",
         [&] {
             EXPECT_TRUE(OtherWriter().Insert(other, "from elsewhere"));
             StoreAndWait(page);
         },
         other, "from elsewhere", std::nullopt},
        {"NeverStoredAsksNothingOnceAnotherConnectionsRowsAreRead",
         [&] {
             EXPECT_TRUE(OtherWriter().Insert(other, "from elsewhere"));
             EXPECT_FALSE(BodyOf(other).isEmpty());
             Sync();
         },
         page,
         {},
         false},
        {"MovedToItsAddressByAnotherConnection",
         [&] {
             StoreAndWait(page);
             EXPECT_TRUE(OtherWriter().Rekey(page, other));
         },
         other, page.toUtf8(), std::nullopt},
        {"ClearedThenLookedUp",
         [&] {
             StoreAndWait(page);
             Clear();
         },
         page,
         {},
         std::nullopt},
        {"StoredAgainAfterAClear",
         [&] {
             StoreAndWait(page);
             Clear();
             StoreAndWait(page);
         },
         page, page.toUtf8(), true},
        {"OtherAddressOfItsHashStored", [&] { StoreAndWait(Colliding); }, CollidingToo, {}, std::nullopt},
        {"BothAddressesOfItsHashStored",
         [&] {
             StoreAndWait(Colliding);
             StoreAndWait(CollidingToo);
         },
         Colliding, Colliding.toUtf8(), true},
    };
    ASSERT_EQ(Address(Colliding).Hash(), Address(CollidingToo).Hash());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(StartAt(QString::fromLatin1(c.Name)));
        c.Arrange();
        const uint64_t queriedBefore = FStore->QueriedLookUps();
        EXPECT_EQ(BodyOf(c.LookedUp), c.Body);
        if (c.Queries) {
            EXPECT_EQ(FStore->QueriedLookUps() > queriedBefore, *c.Queries);
        }
    }
}

// A look-up that finds a row lets later ones of its hash read that row by its number. The number
// may since name another row, or none: a look-up still gets its own address's row or nothing.
TEST_F(CacheKnownKeys, ARowReadByItsNumberIsServedOnlyToItsOwnAddress) {
    const QString page = QStringLiteral("https://site.example/page.html");
    const QString other = QStringLiteral("https://site.example/other.html");
    const auto found = [&](const QString& aAddress) {
        EXPECT_FALSE(BodyOf(aAddress).isEmpty()) << "arranging";
    };
    const auto rowNumbers = [&] {
        return FStore->Column(QStringLiteral("SELECT id FROM cache ORDER BY id;"));
    };
    struct TLookUp {
        QString Address;
        // Null: not found.
        QByteArray Body;
        // Whether the first look-up of the address reads its row by number; not checked when empty.
        std::optional<bool> FirstByRow;
    };
    struct TCase {
        const char* Name;
        std::function<void()> Arrange;
        std::vector<TLookUp> LookUps;
    };
    const std::vector<TCase> cases {
        {"StoredBeforeTheStoreOpened",
         [&] {
             StoreAndWait(page);
             Restart();
         },
         {{.Address = page, .Body = page.toUtf8(), .FirstByRow = true}}},
        {"ReplacedByTheStore",
         [&] {
             StoreAndWait(page, "first");
             found(page);
             StoreAndWait(page, "second");
         },
         {{page, "second"}}},
        {"ReplacedByAnotherConnection",
         [&] {
             StoreAndWait(page, "first");
             found(page);
             EXPECT_TRUE(OtherWriter().Replace(page, "from elsewhere"));
         },
         {{page, "from elsewhere"}}},
        {"DeletedByAnotherConnection",
         [&] {
             StoreAndWait(page);
             found(page);
             EXPECT_TRUE(OtherWriter().Delete(page));
         },
         {{page, {}}}},
        {"NumberTakenByAnotherAddressAfterAClear",
         [&] {
             StoreAndWait(page);
             found(page);
             const QStringList numbers = rowNumbers();
             Clear();
             StoreAndWait(other);
             EXPECT_EQ(rowNumbers(), numbers) << "the fixture needs the number used again";
         },
         {{page, {}}, {other, other.toUtf8()}}},
        {"NumberMovedToAnotherAddressByAnotherConnection",
         [&] {
             StoreAndWait(page);
             found(page);
             EXPECT_TRUE(OtherWriter().Rekey(page, other));
         },
         {{page, {}}, {other, page.toUtf8()}}},
        {"OneAddressOfAHashStored",
         [&] {
             StoreAndWait(Colliding);
             found(Colliding);
         },
         {{CollidingToo, {}}, {Colliding, Colliding.toUtf8()}}},
        {"BothAddressesOfAHashStored",
         [&] {
             StoreAndWait(Colliding);
             StoreAndWait(CollidingToo);
         },
         {{Colliding, Colliding.toUtf8()},
          {CollidingToo, CollidingToo.toUtf8()},
          {Colliding, Colliding.toUtf8()}}},
        {"BothAddressesOfAHashReadFromTheFile",
         [&] {
             StoreAndWait(Colliding);
             StoreAndWait(CollidingToo);
             Restart();
         },
         {{Colliding, Colliding.toUtf8()},
          {CollidingToo, CollidingToo.toUtf8()},
          {Colliding, Colliding.toUtf8()}}},
    };
    ASSERT_EQ(Address(Colliding).Hash(), Address(CollidingToo).Hash());
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(StartAt(QString::fromLatin1(c.Name)));
        c.Arrange();
        for (const TLookUp& lookUp : c.LookUps) {
            SCOPED_TRACE(lookUp.Address.toStdString());
            const uint64_t firstBefore = FStore->LookUpsByRow();
            EXPECT_EQ(BodyOf(lookUp.Address), lookUp.Body);
            if (lookUp.FirstByRow) {
                EXPECT_EQ(FStore->LookUpsByRow() > firstBefore, *lookUp.FirstByRow);
            }
            // The hashes a look-up found out of date are read anew before the next.
            Sync();
            // Right after a look-up that found the row, its number is known.
            const uint64_t byRowBefore = FStore->LookUpsByRow();
            EXPECT_EQ(BodyOf(lookUp.Address), lookUp.Body);
            EXPECT_EQ(FStore->LookUpsByRow() - byRowBefore, lookUp.Body.isNull() ? 0u : 1u);
        }
    }
}

// History.

class CacheHistory : public CacheStore {
protected:
    void Visit(const QString& aAddress, const QString& aTitle, TDateTime aWhen) {
        FNow = aWhen;
        FStore->SetHistoryItemInfo(aAddress, aTitle);
        ASSERT_TRUE(plat::PostThreadMessage(FStore->ThreadID(), TCacheDBThread::HISTORY_INSERT, 0, 0));
        Sync();
    }
    QStringList Titles() {
        return FStore->Column(QStringLiteral("SELECT his_title FROM history ORDER BY id;"));
    }
};

TEST_F(CacheHistory, TwoVisitsOfOneAddressAreListedNewestFirst) {
    Visit(QStringLiteral("http://example.com/"), QStringLiteral("first"), At(2024, 3, 15, 10, 0, 0));
    Visit(QStringLiteral("http://example.com/"), QStringLiteral("second"), At(2024, 3, 15, 11, 0, 0));
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), TCacheDBThread::HISTORY_SELECT_ALL).WParam, 1u);
    THistoryData data;
    ASSERT_TRUE(FStore->CopyToData(data));
    EXPECT_EQ(data.TitleSL, (QStringList {QStringLiteral("second"), QStringLiteral("first")}));
    EXPECT_EQ(data.URISL,
              (QStringList {QStringLiteral("http://example.com/"), QStringLiteral("http://example.com/")}));
    ASSERT_EQ(data.DateSL.size(), 2);
    EXPECT_NE(data.DateSL.at(0), data.DateSL.at(1));
}

TEST_F(CacheHistory, AddressesAreKeptWithoutUserNameAndPassword) {
    Visit(QStringLiteral("http://user:secret@example.com/a"), QStringLiteral("t"), FNow.load());
    const QStringList stored = FStore->Column(QStringLiteral("SELECT his_uri FROM history;"));
    EXPECT_EQ(stored, QStringList {QStringLiteral("http://example.com/a")});
}

TEST_F(CacheHistory, EmptyHistoryQueryRepliesNothingAndCopiesNothing) {
    THistoryData data;
    data.URISL = QStringList {QStringLiteral("stale")};
    EXPECT_FALSE(FStore->CopyToData(data)) << "no query yet";
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), TCacheDBThread::HISTORY_SELECT_ALL).WParam, 0u);
    EXPECT_FALSE(FStore->CopyToData(data));
    EXPECT_TRUE(data.URISL.isEmpty() && data.TitleSL.isEmpty() && data.DateSL.isEmpty());
}

TEST_F(CacheHistory, InsertWithoutQueuedVisitAddsNoRow) {
    ASSERT_TRUE(plat::PostThreadMessage(FStore->ThreadID(), TCacheDBThread::HISTORY_INSERT, 0, 0));
    Sync();
    EXPECT_TRUE(Titles().isEmpty());
}

TEST_F(CacheHistory, NoneKeepsNothingAndClearAllDeletesEverything) {
    FHub.FMaxHistoryLongevity = 0;
    Visit(QStringLiteral("http://example.com/"), QStringLiteral("gone"), FNow.load());
    EXPECT_TRUE(Titles().isEmpty());
    FHub.FMaxHistoryLongevity = 1;
    Visit(QStringLiteral("http://example.com/"), QStringLiteral("kept"), FNow.load());
    EXPECT_EQ(Titles(), QStringList {QStringLiteral("kept")});
    EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), TCacheDBThread::HISTORY_DELETE_OLD, 1).WParam, 1u);
    EXPECT_TRUE(Titles().isEmpty());
}

TEST_F(CacheHistory, LongevityDeletesVisitsOlderThanTheCutOff) {
    struct TCase {
        const char* Name;
        int32_t Longevity;
        TDateTime Now;
        TDateTime Older;    // just before the cut-off: deleted, when there is one
        TDateTime AtCutOff; // kept
        bool Deletes;
    };
    const TDateTime now = At(2024, 3, 15, 12, 0, 0);
    const TCase cases[] = {
        {"OneDay", 2, now, At(2024, 3, 14, 11, 59, 59), At(2024, 3, 14, 12, 0, 0), true},
        {"SixDays", 7, now, At(2024, 3, 9, 11, 59, 59), At(2024, 3, 9, 12, 0, 0), true},
        {"ThreeWeeks", 10, now, At(2024, 2, 23, 11, 59, 59), At(2024, 2, 23, 12, 0, 0), true},
        {"MonthFromMarch31", 11, At(2023, 3, 31, 12, 0, 0), At(2023, 2, 28, 11, 59, 59),
         At(2023, 2, 28, 12, 0, 0), true},
        {"MonthFromMarch31OfALeapYear", 11, At(2024, 3, 31, 12, 0, 0), At(2024, 2, 29, 11, 59, 59),
         At(2024, 2, 29, 12, 0, 0), true},
        {"MonthFromJanuary", 11, At(2024, 1, 15, 8, 0, 0), At(2023, 12, 15, 7, 59, 59),
         At(2023, 12, 15, 8, 0, 0), true},
        {"SessionKeepsAll", 1, now, At(2000, 1, 1, 0, 0, 0), now, false},
        {"UnknownChoiceKeepsAll", 12, now, At(2000, 1, 1, 0, 0, 0), now, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(FStore->Exec(QStringLiteral("DELETE FROM history;")));
        ASSERT_TRUE(FStore->Exec(
            QStringLiteral("INSERT INTO history (his_uri, his_title, his_date) VALUES ('u', 'older', '%1'), "
                           "('u', 'cut-off', '%2');")
                .arg(TDatabaseThread::DateTimeToDBStr(c.Older),
                     TDatabaseThread::DateTimeToDBStr(c.AtCutOff))));
        FHub.FMaxHistoryLongevity = c.Longevity;
        FNow = c.Now;
        EXPECT_EQ(FWindow.Ask(FStore->ThreadID(), TCacheDBThread::HISTORY_DELETE_OLD).WParam,
                  c.Deletes ? 1u : 0u);
        EXPECT_EQ(Titles(), c.Deletes ? QStringList {QStringLiteral("cut-off")}
                                      : (QStringList {QStringLiteral("older"), QStringLiteral("cut-off")}));
    }
}

} // namespace
