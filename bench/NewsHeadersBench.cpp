// A news tab loads a 50,000-header newsgroup that arrives in twenty reports, as a download stores it,
// and lists it. Reported: the whole time and the longest stall of the user-interface thread, against
// the same headers read and listed on that thread at once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "BenchSupport.h"
#include "mail/lists/MessageEnumerator.h"
#include "news/NNTPPanel.h"
#include "news/NewsWorkerHub.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "support/ScopedLookupLists.h"

namespace {

constexpr int HeaderCount = 50000;
// Has to divide HeaderCount exactly, because LoadHeaders counts in whole batches: 50000 / 20 =
// 2500 a report. With 30 reports a batch would be 1666 and the last count 49980, and the
// benchmark's wait for 50,000 headers would not end.
constexpr int Reports = 20;

std::vector<TNNTPArticleHeader> MakeHeaders() {
    std::vector<TNNTPArticleHeader> headers(HeaderCount);
    for (int i = 0; i < HeaderCount; ++i) {
        TNNTPArticleHeader& h = headers[static_cast<size_t>(i)];
        h.Subject = QStringLiteral("Re: the release plan, part %1").arg(i);
        h.From_name = QStringLiteral("Poster %1").arg(i % 300);
        h.From_address = QStringLiteral("poster%1@example.test").arg(i % 300);
        h.Date = 46000.5 + i / 1000.0;
        h.MessageID = QStringLiteral("<%1@example.test>").arg(i);
        h.Used = true;
        h.Number = i + 1;
        h.ID = i + 1;
    }
    return headers;
}

// Built on the first call and shared from then on by the hub's GetHeaders and both benchmarks. The
// benchmarks call it once before their timed loops, so that no iteration pays for making the
// headers.
const std::vector<TNNTPArticleHeader>& Headers() {
    static const std::vector<TNNTPArticleHeader> headers = MakeHeaders();
    return headers;
}

// The hub and store of a server with one large newsgroup: its download stores the headers in twenty
// batches on a thread of its own and reports each, as the hub's fetch does.
class TLargeGroupHub : public TNewsWorkerHub {
public:
    // Waits for the download, which still uses this object's FStored. Destroying a std::thread
    // that is still joinable would end the program through std::terminate.
    ~TLargeGroupHub() override {
        if (FDownload.joinable())
            FDownload.join();
    }
    uint32_t NextResourceID() override { return ++FID; }
    // Answers before it returns: the list is filled and processed in the caller's thread, while
    // LoadHeaders reports from a thread of its own.
    bool LoadNewsgroups(const QString&, TNNTPListResourceElement* aRequest, const QDateTime&) override {
        static_cast<void>(aRequest->CopyFromNewsGroupsList({{QStringLiteral("big.group"), 1, HeaderCount}}));
        aRequest->ProcessElement();
        return true;
    }
    bool LoadHeaders(const QString& aAddress, TNNTPHeadersResourceElement* aRequest, int32_t, bool) override {
        aRequest->SetURI(aAddress);
        // Assigning to a std::thread that is still joinable ends the program, so an earlier
        // download is waited for first. The caller is held up for that long.
        if (FDownload.joinable())
            FDownload.join();
        FDownload = std::thread([this, aRequest] {
            for (int report = 1; report <= Reports; ++report) {
                // Raised before the report goes out, so that a GetHeaders call made in answer
                // finds the rows: at report 3 the count becomes 7500, then 15 percent is sent.
                FStored = HeaderCount / Reports * report;
                const int32_t percent = 100 * report / Reports;
                // The last report alone carries the bit 0x100. The values run 5, 10 and so on to
                // 95, then 0x100 | 100 = 356.
                aRequest->SendHeadersAvailable(report == Reports ? 0x100 | percent : percent);
                // These pauses put at least 95 ms between the first report and the last, and the
                // news tab's measured time contains them.
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        return true;
    }
    bool LoadArticle(const QString&, TNNTPArticleResourceElement*, int32_t) override { return false; }
    void RemoveFromPending(uint32_t) override {}
    int32_t StoreServer(const QString&, int32_t, const QString&, const QString&) override { return 1; }
    bool UpdateServer(int32_t, int32_t, const QString&, const QString&, const QString&) override {
        return true;
    }
    bool GetServerDate(const QString&, TDateTime& aDate) override {
        aDate = 0;
        return true;
    }
    bool UpdateServerDate(const QString&, TDateTime, std::vector<TNewsgroupInfo>& aGroups) override {
        // Each group gets ID 1, the same that FindNewsgroup answers with, so both ways of finding
        // the group agree.
        for (TNewsgroupInfo& group : aGroups)
            group.FID = 1;
        return true;
    }
    int32_t FindNewsgroup(const QString&, const QString&) override { return 1; }
    bool SetSubscribed(int32_t, bool) override { return true; }
    bool GetSubscriptions(std::vector<TNNTPSubscriptionInfo>& aSubscriptions) override {
        aSubscriptions.clear();
        return true;
    }
    bool PostGetGroupSettings(int32_t, plat::HWND) override { return false; }
    bool PostSetGroupSettings(int32_t, const TNNTPDBThread::TGroupSettings&, plat::HWND) override {
        return false;
    }
    bool GetFolderHeaders(int32_t, int32_t, std::vector<TNNTPArticleHeader>&) override { return false; }
    bool GetLocalArticle(int32_t, TNewsLocalArticle&) override { return false; }
    bool SetLocalArticleRead(int32_t) override { return false; }
    bool PostDeleteUnsubscribedArticles(plat::HWND) override { return false; }
    bool GetLocalFolders(std::vector<TNNTPLocalFolderInfo>&) override { return true; }
    bool GetHeaders(int32_t, std::vector<TNNTPArticleHeader>& aHeaders, int32_t) override {
        // Read once, so the copied range stays fixed if the download thread raises the count
        // meanwhile. Each call copies from the first header again: a caller that reads once after
        // each of the twenty reports copies 2500 + 5000 and so on up to 50000, together 525,000
        // records.
        const int stored = FStored.load();
        aHeaders.assign(Headers().begin(), Headers().begin() + stored);
        return true;
    }
    bool GetArticle(int32_t, const QString&, QByteArray&) override { return false; }
    bool StoreArticle(int32_t, const QString&, const QByteArray&) override { return false; }
    bool SetArticleRead(int32_t, const QString&) override { return false; }
    // Local folders and labels play no part in listing a group.
    bool AddLocalFolder(int32_t, const QString&) override { return false; }
    bool RenameFolder(int32_t, const QString&) override { return false; }
    bool MoveFolder(int32_t, int32_t) override { return false; }
    bool TrashLocalFolder(int32_t) override { return false; }
    bool DeleteLocalFolder(int32_t) override { return false; }
    bool EmptyTrash() override { return false; }
    bool MoveLocalArticles(const std::vector<int32_t>&, int32_t) override { return false; }
    bool TrashLocalArticles(const std::vector<int32_t>&) override { return false; }
    bool DeleteLocalArticles(const std::vector<int32_t>&) override { return false; }
    bool CopyToFolder(int32_t, const std::vector<QString>&, int32_t) override { return false; }
    // The tab reads both when it starts: a refusal would stop it with an error box.
    bool GetLabels(TArticlesFlagsCfgArray& aLabels) override {
        InitArticlesFlagsCfgArray(aLabels);
        return true;
    }
    bool SetLabels(const TArticlesFlagsCfgArray&) override { return false; }
    bool GetSignatures(TSignatureInfoArray& aSignatures) override {
        aSignatures.clear();
        return true;
    }
    bool SetSignatures(const TSignatureInfoArray&) override { return false; }
    bool ToggleFlags(int32_t, const std::vector<int32_t>&, bool) override { return false; }

private:
    std::atomic<uint32_t> FID {0};
    // Atomic because the download thread writes it while GetHeaders may read it on another. It
    // starts at 0 in each iteration, as each makes its own hub.
    std::atomic<int> FStored {0};
    std::thread FDownload;
};

// The longest time the user-interface thread went without turning its event loop, while it runs.
class TStallWatch {
public:
    TStallWatch() {
        FTick.setInterval(1);
        // restart() returns the time since the last tick and begins the next measurement in one
        // step, so no time between ticks is lost. A free event loop ticks about every millisecond;
        // a blocked one shows up as one long interval.
        QObject::connect(&FTick, &QTimer::timeout,
                         [this] { FLongest = std::max(FLongest, FSince.restart()); });
        FSince.start();
        FTick.start();
    }
    [[nodiscard]] qint64 LongestMs() const { return FLongest; }

private:
    QTimer FTick;
    QElapsedTimer FSince;
    qint64 FLongest = 0;
};

void PaintList(TMessageEnumerator& aList) {
    QImage image(aList.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    aList.render(&painter);
}

void BM_NewsTabLoadsLargeGroup(benchmark::State& aState) {
    const TScopedLookupLists tables;
    static_cast<void>(Headers());
    qint64 longest = 0;
    for (auto _ : aState) {
        // Made and destroyed inside the loop, so building the tab and taking it down count in the
        // iteration's time. The stall watch starts only after show(), which keeps the building out
        // of the longest stall.
        TNNTPPanel panel;
        // Set before AfterCreation and OpenURI, so that whatever either asks of a hub goes to this
        // one.
        panel.SetWorkerHub(std::make_unique<TLargeGroupHub>());
        panel.resize(1200, 800);
        panel.AfterCreation();
        panel.show();
        TStallWatch watch;
        if (!panel.OpenURI(QStringLiteral("nntp://news.example.test/big.group"), true)) {
            aState.SkipWithError("the address was refused");
            return;
        }
        // Goes on until all rows are there and no task is left, so the panel is not painted or
        // destroyed in the middle of a load.
        while (panel.HeaderCount() < HeaderCount || panel.Tasks().Any())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        PaintList(*panel.HeaderList());
        longest = std::max(longest, watch.LongestMs());
    }
    aState.counters["longest_stall_ms"] = static_cast<double>(longest);
}
// Real time, because the download runs and sleeps on its own thread, which the main thread's CPU
// time would not show.
BENCHMARK(BM_NewsTabLoadsLargeGroup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The reference: the same headers read and listed on the user-interface thread in one go.
void BM_ListedOnTheInterfaceThread(benchmark::State& aState) {
    static_cast<void>(Headers());
    qint64 longest = 0;
    for (auto _ : aState) {
        TMessageEnumerator list;
        std::vector<TNNTPArticleHeader> rows;
        // Holds rows by reference while it is still empty. The vector has to be filled before
        // SetListCount gives the list indexes to ask for.
        list.OnListDataGet = [&rows](int aIndex) {
            TMessageRow row;
            row.Subject = rows[static_cast<size_t>(aIndex)].Subject;
            row.From = rows[static_cast<size_t>(aIndex)].From_name;
            row.Date = rows[static_cast<size_t>(aIndex)].Date;
            return row;
        };
        list.AfterCreation();
        list.resize(500, 800);
        list.show();
        QElapsedTimer stall;
        stall.start();
        rows = Headers();
        list.SetListCount(static_cast<int>(rows.size()));
        PaintList(list);
        longest = std::max(longest, stall.elapsed());
    }
    aState.counters["longest_stall_ms"] = static_cast<double>(longest);
}
BENCHMARK(BM_ListedOnTheInterfaceThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunWithRatios(argc, argv, TRatioReporter::TClock::Wall, [](const TRatioReporter& aReporter) {
        if (const auto times = aReporter.Times("BM_NewsTabLoadsLargeGroup", "BM_ListedOnTheInterfaceThread"))
            std::printf("News tab / one read on the interface thread (50,000 headers loaded and listed) time "
                        "ratio: %.2f\n",
                        times->first / times->second);
    });
}
