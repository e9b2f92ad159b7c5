#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "core/BaseThread.h"
#include "core/text/DateTime.h"
#include "platform/base/WinTypes.h"

class TNNTPArticleResourceElement;
class TNNTPHeadersResourceElement;
class TNNTPListResourceElement;
class TNewsWorkerHub;
class TNewsWorkerTab;
class TResourceElement;

// The worker thread of one news tab. The tab posts its requests (NewsMsg) to this thread's queue;
// store work runs here at once, network work goes to the hub as news requests whose answers come
// back to this thread. Only the answer of the newest request of each kind reaches the tab, and a
// header or article answer only while it is of the newsgroup last asked for; the others are freed.
class TNNTPThread : public TBaseThread {
public:
    enum TStatus : int32_t {
        NotStarted = 0,
        Idle = 1,
        ListingNewsgroups = 2,
        RequestingHeaders = 3,
        RequestingArticle = 4,
        HandlingAnswer = 5,
        ChangingSubscription = 6,
        ReadingSubscriptions = 7,
        ReadingLocalFolders = 16,
        ReadingStoredHeaders = 25,
        SavingLabels = 26,
        ReadingSignatures = 32,
        SavingSignatures = 33,
        ReadingLabels = 27,
        TogglingFlags = 30,
        MovingArticles = 19,
        EmptyingTrash = 20,
        DeletingArticles = 21,
        AddingFolder = 22,
        DeletingFolder = 23,
        TrashingFolder = 24,
        RenamingFolder = 28,
        MovingFolder = 29,
        UpdatingServer = 34,
    };

    // Neither is owned; both must outlive the worker. aTab may be null (no answers).
    TNNTPThread(TNewsWorkerTab* aTab, TNewsWorkerHub& aHub);
    ~TNNTPThread() override;

    [[nodiscard]] int32_t Status() const { return FStatus.load(); }

    // Runs one message on the calling thread, as the loop does; unknown numbers do nothing.
    void HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);

protected:
    void Execute() override;
    void ReleaseUIReferences() override;

private:
    using TListRequests = std::vector<std::unique_ptr<TNNTPListResourceElement>>;
    using THeaderRequests = std::vector<std::unique_ptr<TNNTPHeadersResourceElement>>;
    using TArticleRequests = std::vector<std::unique_ptr<TNNTPArticleResourceElement>>;

    [[nodiscard]] TNewsWorkerTab* Tab() const { return Terminated() ? nullptr : FTab.load(); }
    bool PostToTab(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void PostError(plat::WPARAM aCode, const QString& aResponse = {});

    void DoListNewsgroups();
    void DoLoadHeaders(int32_t aNewsgroupID, plat::LPARAM aFlags);
    void DoLoadArticle(int32_t aNewsgroupID);
    void DoReadSubscriptions();
    void DoChangeSubscription(int32_t aNewsgroupID, bool aSubscribed);
    void DoReadLocalFolders();
    void DoUpdateServer(int32_t aServerID);
    void DoReadStoredHeaders(int32_t aNewsgroupID, int32_t aOrder);
    void DoReadFolderHeaders(int32_t aFolderID, int32_t aOrder);
    void DoLoadLocalArticle(int32_t aArticleID);
    // One call of the store on behalf of the tab, under aStatus: aAnswer when it succeeds, else
    // error aError.
    bool StoreCall(int32_t aStatus, plat::WPARAM aError, plat::UINT aAnswer,
                   const std::function<bool(TNewsWorkerTab&)>& aCall);
    void DoReadLabels();
    void DoSaveLabels();
    void DoReadSignatures();
    void DoSaveSignatures();
    void DoToggleFlags(bool aLocal, plat::LPARAM aFlag);
    // A change of the local folders or their articles (one of the NewsMsg requests for them).
    void DoFolderWork(plat::UINT aMsg, int32_t aID, int32_t aTarget);
    void DoNewsgroupsListed(uint32_t aRequestID);
    void DoHeadersAvailable(uint32_t aRequestID, plat::LPARAM aProgress);
    void DoArticleArrived(uint32_t aRequestID);

    // The store's id of the newsgroup: aNewsgroupID when above 0, else found by host and name.
    [[nodiscard]] int32_t NewsgroupOf(int32_t aNewsgroupID, const QString& aHost, const QString& aNewsgroup);
    // Registers the tab as the owner; false when it cannot be.
    [[nodiscard]] bool Own(TResourceElement& aRequest);
    template <typename TList> void SoftStop(TList& aList);
    template <typename TList> void Release(TList& aList, uint32_t aRequestID);
    void StopAll();

    std::atomic<TNewsWorkerTab*> FTab;
    TNewsWorkerHub& FHub;
    plat::HWND FCompHandle {0};
    std::atomic<int32_t> FStatus {NotStarted};
    // The server and newsgroup of the last headers request, with the newsgroup's store id.
    QString FHost;
    QString FNewsgroup;
    int32_t FNewsgroupID = 0;
    TDateTime FListDate = 0;
    QString FListHost;
    TListRequests FListRequests;
    THeaderRequests FHeaderRequests;
    TArticleRequests FArticleRequests;
};
