// Downloads the web engine performs for the hub: the file download manager's entry of a request
// handed to the background browser, found when the engine asks where to save, following the
// engine's progress reports to its end, and reaching the engine's download through the callback it
// keeps for the downloads window's pause, resume and cancel. The engine is played by the test.
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/downloads/CEFDownloadCallback.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "core/tables/GlobalLookupLists.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Only keeps a broken test from hanging; each wait ends long before.
constexpr int LimitMs = 60000;

// Counts what the manager asks of the engine's download; called on the manager's thread.
class TFakeCallback final : public TCEFDownloadCallback {
public:
    void Cancel() override { ++Cancels; }
    void Pause() override { ++Pauses; }
    void Resume() override { ++Resumes; }

    std::atomic<int> Cancels {0};
    std::atomic<int> Pauses {0};
    std::atomic<int> Resumes {0};
};

// One progress report of the engine.
struct TReport {
    int64_t Received = 0;
    int64_t Total = -1;
    int32_t Percent = -1;
    bool Valid = true;
    bool Complete = false;
    bool Canceled = false;
};

class EngineDownloads : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Tables = std::make_unique<TScopedLookupLists>(TScopedLookupLists::TTables::NamesAndMimeTypes);
        Data = std::make_unique<QTemporaryDir>();
        TInstallationEnvironment environment;
        environment.ProgramFolder = Data->filePath(u"program"_s);
        environment.LocalAppDataFolder = Data->filePath(u"data"_s);
        Folder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = Folder->Mode();
        keys.ProtectionKeyFile = Data->filePath(u"protection.key"_s);
        Core = std::make_unique<TFakeMainWindowCore>();
        Hub = std::make_unique<TDownloadManager>(
            Core.get(),
            std::make_unique<TSelectedHubThreadFactory>(*Folder, keys,
                                                        [](THubThread aThread) {
                                                            return aThread == THubThread::htFileDownloader ||
                                                                   aThread == THubThread::htSettingsStore;
                                                        }),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        if (!SpinUntil([] { return Hub->Status() != TDownloadManager::DMSTATUS_STARTING; }, LimitMs) ||
            Hub->Status() != TDownloadManager::DMSTATUS_READY)
            StartError = u"the hub did not become ready"_s;
    }

    static void TearDownTestSuite() {
        Hub.reset();
        Core.reset();
        Folder.reset();
        Data.reset();
        Tables.reset();
    }
    static inline std::unique_ptr<TScopedLookupLists> Tables;

    void SetUp() override {
        ASSERT_TRUE(StartError.isEmpty()) << qPrintable(StartError);
        ASSERT_TRUE(Target.isValid());
        ASSERT_TRUE(Hub->Settings().SetValue(u"DownloadsDir", Target.path()) ||
                    Hub->Settings().Value(u"DownloadsDir") == TSettingValue(Target.path()));
        Core->SetTakesDownloads(true);
    }

    // A request for the background browser, listed by the manager (which hands it to the core).
    [[nodiscard]] static int32_t Request(const QString& aURL, bool aAutoExecute = false) {
        if (!Hub->DownloaderList_AddPendingDownload(aURL, aAutoExecute,
                                                    TFileDownloaderThreadListItem::BACKGROUND_BROWSER))
            return -1;
        int32_t index = -1;
        (void)SpinUntil([&] { return (index = Hub->FileDownloader_SearchItem(aURL)) >= 0; }, LimitMs);
        return index;
    }

    [[nodiscard]] static TDownloaderThreadInfo Entry(int32_t aIndex) {
        TDownloaderThreadInfo info;
        EXPECT_TRUE(Hub->FileDownloader_GetItem(aIndex, info));
        return info;
    }

    // The engine's report of its download aID; whether it finished the download.
    static bool Report(uint32_t aID, const QString& aURL, const TReport& aReport,
                       const std::shared_ptr<TCEFDownloadCallback>& aCallBack = nullptr) {
        QString fileName;
        return Hub->DownloaderList_UpdateCEFDownloadItem(
            aID, aURL, aURL, aReport.Received, aReport.Total, 4096, aReport.Percent, aReport.Valid,
            !aReport.Complete, aReport.Complete, aReport.Canceled, aCallBack, fileName);
    }

    // Every request posted to the manager before the call has been handled once it returns: the
    // manager takes its messages in order, and a scratch entry it adds is told to this thread.
    static void FlushManager() {
        const QString scratch = u"http://127.0.0.1:9/engine/scratch-%1"_s.arg(++NextScratch);
        ASSERT_GE(Request(scratch), 0);
        Remove(scratch);
    }

    static void Remove(const QString& aURL) {
        ASSERT_TRUE(Hub->FileDownloader_RemoveSingleItem(Hub->FileDownloader_SearchItem(aURL)));
        ASSERT_TRUE(SpinUntil([&] { return Hub->FileDownloader_SearchItem(aURL) < 0; }, LimitMs));
    }

    static inline QString StartError;
    static inline std::unique_ptr<QTemporaryDir> Data;
    static inline std::unique_ptr<TDataFolder> Folder;
    static inline std::unique_ptr<TFakeMainWindowCore> Core;
    static inline std::unique_ptr<TDownloadManager> Hub;
    static inline uint32_t NextEngineID = 100;
    static inline int NextScratch = 0;
    QTemporaryDir Target;
};

TEST_F(EngineDownloads, TheEngineSavesWhereTheEntrySaysAndOnlyAListedAddressIsFound) {
    const QString url = u"http://127.0.0.1:9/engine/saved.bin"_s;
    const int32_t index = Request(url);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(Core->Downloads().contains(url)) << "handed to the background browser";
    const TDownloaderThreadInfo entry = Entry(index);
    EXPECT_EQ(entry.ItemType, TFileDownloaderThreadListItem::BACKGROUND_BROWSER);
    EXPECT_EQ(entry.FullPath, Target.filePath(u"saved.bin"_s));

    struct TCase {
        const char* Name;
        QString URL;
        QString OriginalURL;
        bool Found;
    };
    const TCase cases[] = {
        {.Name = "its address", .URL = url, .OriginalURL = u"http://127.0.0.1:9/elsewhere"_s, .Found = true},
        {.Name = "its address as the original",
         .URL = u"http://127.0.0.1:9/moved"_s,
         .OriginalURL = url,
         .Found = true},
        {.Name = "another case", .URL = url.toUpper(), .OriginalURL = QString(), .Found = false},
        // A fresh entry has no original address yet: an empty one must not match it.
        {.Name = "no addresses", .URL = QString(), .OriginalURL = QString(), .Found = false},
        {.Name = "unlisted", .URL = u"http://127.0.0.1:9/other"_s, .OriginalURL = QString(), .Found = false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString path = u"untouched"_s;
        EXPECT_EQ(Hub->DownloaderList_SearchCEFDownloadItem(c.URL, c.OriginalURL, ++NextEngineID, path),
                  c.Found);
        EXPECT_EQ(path, c.Found ? entry.FullPath : u"untouched"_s);
    }
    // Once the engine has named its original address, the list knows it whatever the case.
    EXPECT_FALSE(Hub->DownloaderList_CEFDownloadItemExists(url)) << "no original address yet";
    const uint32_t id = ++NextEngineID;
    QString path;
    ASSERT_TRUE(Hub->DownloaderList_SearchCEFDownloadItem(url, QString(), id, path));
    EXPECT_FALSE(Report(id, url, {.Received = 1, .Total = 100}));
    EXPECT_TRUE(Hub->DownloaderList_CEFDownloadItemExists(url.toUpper()));
    EXPECT_FALSE(Hub->DownloaderList_CEFDownloadItemExists(u"http://127.0.0.1:9/other"_s));
    Remove(url);
}

TEST_F(EngineDownloads, ReportsCarryTheEntryToItsEnd) {
    struct TCase {
        const char* Name;
        std::vector<TReport> Reports;
        // What the last report answered, and the entry then.
        bool Finished;
        int32_t Status;
        int64_t WorkCount;
        int64_t WorkCountMax;
    };
    const TCase cases[] = {
        {.Name = "every byte in",
         .Reports = {{.Received = 10, .Total = 100, .Percent = 10},
                     {.Received = 100, .Total = 100, .Percent = 100}},
         .Finished = true,
         .Status = TFileDownloaderThreadListItem::FINISHED,
         .WorkCount = 100,
         .WorkCountMax = 100},
        {.Name = "a second end is not news",
         .Reports = {{.Received = 100, .Total = 100, .Percent = 100},
                     {.Received = 100, .Total = 100, .Percent = 100}},
         .Finished = false,
         .Status = TFileDownloaderThreadListItem::FINISHED,
         .WorkCount = 100,
         .WorkCountMax = 100},
        {.Name = "complete with a size never known",
         .Reports = {{.Received = 50}, {.Received = 80, .Complete = true}},
         .Finished = true,
         .Status = TFileDownloaderThreadListItem::FINISHED,
         .WorkCount = 80,
         .WorkCountMax = 80},
        {.Name = "all of a size never known",
         .Reports = {{.Received = 80, .Percent = 100}},
         .Finished = true,
         .Status = TFileDownloaderThreadListItem::FINISHED,
         .WorkCount = 80,
         .WorkCountMax = 80},
        {.Name = "an empty start is no end",
         .Reports = {{.Received = 0, .Total = 0, .Percent = 0}},
         .Finished = false,
         .Status = TFileDownloaderThreadListItem::DOWNLOADING,
         .WorkCount = 0,
         .WorkCountMax = 0},
        {.Name = "cancelled",
         .Reports = {{.Received = 10, .Total = 100}, {.Received = 10, .Total = 100, .Canceled = true}},
         .Finished = false,
         .Status = TFileDownloaderThreadListItem::CANCELLED,
         .WorkCount = 10,
         .WorkCountMax = 100},
        {.Name = "no longer valid",
         .Reports = {{.Received = 10, .Total = 100}, {.Received = 10, .Total = 100, .Valid = false}},
         .Finished = false,
         .Status = TFileDownloaderThreadListItem::FAILED,
         .WorkCount = 10,
         .WorkCountMax = 100},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString url =
            u"http://127.0.0.1:9/engine/%1"_s.arg(QString::fromLatin1(c.Name).replace(u' ', u'-'));
        const int32_t index = Request(url);
        ASSERT_GE(index, 0);
        const uint32_t id = ++NextEngineID;
        QString path;
        ASSERT_TRUE(Hub->DownloaderList_SearchCEFDownloadItem(url, QString(), id, path));
        bool finished = false;
        for (const TReport& report : c.Reports)
            finished = Report(id, url, report);
        EXPECT_EQ(finished, c.Finished);
        const TDownloaderThreadInfo entry = Entry(index);
        EXPECT_EQ(entry.Status, c.Status);
        EXPECT_EQ(entry.WorkCount, c.WorkCount);
        EXPECT_EQ(entry.WorkCountMax, c.WorkCountMax);
        EXPECT_EQ(entry.CEFSpeed, 4096);
        Remove(url);
    }
    EXPECT_FALSE(Report(++NextEngineID, u"http://127.0.0.1:9/engine/unknown"_s, {.Received = 1, .Total = 1}))
        << "a download the list does not know";
}

TEST_F(EngineDownloads, PauseResumeCancelAndRemoveReachTheEngineThroughItsCallback) {
    const QString url = u"http://127.0.0.1:9/engine/paused.bin"_s;
    const int32_t index = Request(url);
    ASSERT_GE(index, 0);
    const uint32_t id = ++NextEngineID;
    QString path;
    ASSERT_TRUE(Hub->DownloaderList_SearchCEFDownloadItem(url, QString(), id, path));
    const auto callback = std::make_shared<TFakeCallback>();
    EXPECT_FALSE(Report(id, url, {.Received = 10, .Total = 100, .Percent = 10}, callback));
    EXPECT_TRUE(Entry(index).Downloading);

    ASSERT_TRUE(Hub->FileDownloader_PauseItem(index));
    FlushManager();
    EXPECT_FALSE(Entry(index).Downloading);
    EXPECT_EQ(callback->Pauses, 1);
    EXPECT_EQ(Entry(index).Status, TFileDownloaderThreadListItem::DOWNLOADING) << "paused, not ended";

    ASSERT_TRUE(Hub->FileDownloader_ResumeItem(index));
    FlushManager();
    EXPECT_TRUE(Entry(index).Downloading);
    EXPECT_EQ(callback->Resumes, 1);

    ASSERT_TRUE(Hub->FileDownloader_CancelItem(index));
    FlushManager();
    EXPECT_EQ(Entry(index).Status, TFileDownloaderThreadListItem::CANCELLED);
    EXPECT_EQ(callback->Cancels, 1);
    Remove(url);
    EXPECT_EQ(callback->Cancels, 1) << "an ended download keeps no callback to cancel again";

    // Removing a running download cancels it in the engine.
    const QString running = u"http://127.0.0.1:9/engine/removed.bin"_s;
    ASSERT_GE(Request(running), 0);
    const uint32_t runningID = ++NextEngineID;
    ASSERT_TRUE(Hub->DownloaderList_SearchCEFDownloadItem(running, QString(), runningID, path));
    const auto runningCallback = std::make_shared<TFakeCallback>();
    EXPECT_FALSE(Report(runningID, running, {.Received = 1, .Total = 100}, runningCallback));
    Remove(running);
    EXPECT_EQ(runningCallback->Cancels, 1);
}

TEST_F(EngineDownloads, AFailedLoadEndsOnlyTheActiveEngineDownloadsOfItsAddress) {
    const QString failed = u"http://127.0.0.1:9/engine/failed.bin"_s;
    const QString finished = u"http://127.0.0.1:9/engine/finished.bin"_s;
    const QString other = u"http://127.0.0.1:9/engine/other.bin"_s;
    const int32_t failedIndex = Request(failed);
    const int32_t finishedIndex = Request(finished);
    const int32_t otherIndex = Request(other);
    ASSERT_GE(failedIndex, 0);
    ASSERT_GE(finishedIndex, 0);
    ASSERT_GE(otherIndex, 0);
    const uint32_t finishedID = ++NextEngineID;
    QString path;
    ASSERT_TRUE(Hub->DownloaderList_SearchCEFDownloadItem(finished, QString(), finishedID, path));
    ASSERT_TRUE(Report(finishedID, finished, {.Received = 5, .Total = 5, .Percent = 100}));

    Hub->DownloaderList_SetProcessingError(failed);
    Hub->DownloaderList_SetProcessingError(finished);
    EXPECT_EQ(Entry(failedIndex).Status, TFileDownloaderThreadListItem::FAILED);
    EXPECT_EQ(Entry(finishedIndex).Status, TFileDownloaderThreadListItem::FINISHED);
    EXPECT_EQ(Entry(otherIndex).Status, TFileDownloaderThreadListItem::DOWNLOADING);
    for (const QString& url : {failed, finished, other})
        Remove(url);
}

TEST_F(EngineDownloads, AFinishedEngineDownloadThatAskedToBeOpenedIsOffered) {
    const QString url = u"http://127.0.0.1:9/engine/opened.txt"_s;
    const int32_t index = Request(url, true);
    ASSERT_GE(index, 0);
    const uint32_t id = ++NextEngineID;
    QString path;
    ASSERT_TRUE(Hub->DownloaderList_SearchCEFDownloadItem(url, QString(), id, path));
    // The engine has written the file by the time it reports the end.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write("text"), 4);
    file.close();
    const qsizetype offersBefore = Core->OpenOffers().size();
    ASSERT_TRUE(Report(id, url, {.Received = 4, .Total = 4, .Percent = 100}));
    ASSERT_TRUE(Core->Flush());
    ASSERT_EQ(Core->OpenOffers().size(), offersBefore + 1);
    EXPECT_EQ(Core->OpenOffers().back(), path);
    Remove(url);
}

} // namespace
