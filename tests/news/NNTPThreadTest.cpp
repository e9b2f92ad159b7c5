// The news worker against a stub hub and a stub tab: the worker runs each request on the test's
// thread (HandleRequest), the stub hub keeps the requests it was handed, and the test answers them
// as the hub's threads would.
#include <array>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "news/NNTPThread.h"
#include "news/NewsMessages.h"
#include "NewsHubStub.h"
#include "news/NewsWorkerTab.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "support/FakeResourceOwner.h"
#include "support/ScopedLookupLists.h"
#include "support/SpinUntil.h"

using namespace NewsMsg;

namespace {

struct TAnswer {
    plat::UINT Msg;
    plat::WPARAM WParam;
    plat::LPARAM LParam;
};

class TStubTab : public TNewsWorkerTab {
public:
    TStubTab()
        : FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              if (aMsg == MarkerMsg)
                  ++FMarkers;
              else
                  FAnswers.push_back({aMsg, aWParam, aLParam});
              return plat::LRESULT {0};
          }) {}

    plat::HWND WindowHandle() const override { return FReceiver.Handle(); }
    TResourceOwner* RequestOwner() override { return &FOwner; }
    TNewsAddress Address() const override { return FAddress; }
    int32_t HeaderOrder() const override { return 0; }
    void SetNewsGroupList(const std::vector<TNewsgroupInfo>& aGroups, const QString& aHost) override {
        FGroups = aGroups;
        FGroupsHost = aHost;
    }
    void SetHeaderArray(const QString&, const QString& aNewsgroup, std::vector<TNNTPArticleHeader> aHeaders,
                        int32_t) override {
        FHeaderNewsgroup = aNewsgroup;
        FHeaders = std::move(aHeaders);
    }
    void SetArticle(const QByteArray& aArticle, const QString& aMessageID) override {
        FArticle = aArticle;
        FArticleID = aMessageID;
    }
    void SetLocalArticle(const QByteArray& aArticle, int32_t aArticleID, int32_t aFlags,
                         const QString& aURI) override {
        FArticle = aArticle;
        FLocalArticle = {aArticleID, aFlags};
        FLocalURI = aURI;
    }
    void SetSubscriptionArray(const std::vector<TNNTPSubscriptionInfo>& aSubscriptions) override {
        FSubscriptions = aSubscriptions;
    }
    void SetLocalFoldersArray(const std::vector<TNNTPLocalFolderInfo>&) override {}
    bool CopyUpdateServerInfo(int32_t aServerID, TNewsServerUpdate& aUpdate) override {
        if (aServerID != FServerUpdate.ServerID)
            return false;
        aUpdate = FServerUpdate;
        return true;
    }
    void SetResponseText(const QString& aText) override { FResponse = aText; }
    void SetLabels(const TArticlesFlagsCfgArray& aLabels) override { FLabels = aLabels; }
    TArticlesFlagsCfgArray LabelsToSave() const override { return FLabels; }
    void SetSignatures(const TSignatureInfoArray& aSignatures) override { FSignatures = aSignatures; }
    TSignatureInfoArray SignaturesToSave() const override { return FSignatures; }
    std::vector<int32_t> SelectedArticles() const override { return FSelection; }
    std::vector<QString> SelectedMessageIDs() const override { return FMessageIDs; }
    bool PendingFolderName(int32_t aFolderID, QString& aName) const override {
        if (aFolderID != FPendingFolder)
            return false;
        aName = FPendingName;
        return true;
    }

    // Waits until aCount answers arrived; the answers seen then.
    const std::vector<TAnswer>& WaitFor(size_t aCount) {
        EXPECT_TRUE(SpinUntil([&] { return FAnswers.size() >= aCount; }));
        return FAnswers;
    }
    // Lets every answer posted so far arrive: a marker posted behind them arrives last.
    const std::vector<TAnswer>& Settle() {
        const int markers = FMarkers;
        static_cast<void>(plat::PostMessage(WindowHandle(), MarkerMsg, 0, 0));
        EXPECT_TRUE(SpinUntil([&] { return FMarkers > markers; }));
        return FAnswers;
    }

    static constexpr plat::UINT MarkerMsg = plat::WM_USER + 1;
    plat::TMessageReceiver FReceiver;
    TFakeResourceOwner FOwner {TResourceOwner::TOwnerClass::TabContentsPanel, 0, 1};
    TNewsAddress FAddress {
        QStringLiteral("news.example.test"), 1119, QStringLiteral("ann"), QStringLiteral("secret"), {}, {}};
    TNewsServerUpdate FServerUpdate;
    std::vector<TAnswer> FAnswers;
    int FMarkers = 0;
    std::vector<TNewsgroupInfo> FGroups;
    QString FGroupsHost;
    QString FHeaderNewsgroup;
    std::vector<TNNTPArticleHeader> FHeaders;
    QByteArray FArticle;
    QString FArticleID;
    // Id and flags of the local article handed over.
    std::array<int32_t, 2> FLocalArticle {};
    QString FLocalURI;
    std::vector<TNNTPSubscriptionInfo> FSubscriptions;
    QString FResponse;
    TArticlesFlagsCfgArray FLabels;
    std::vector<int32_t> FSelection;
    std::vector<QString> FMessageIDs;
    TSignatureInfoArray FSignatures;
    int32_t FPendingFolder = 0;
    QString FPendingName;
};

class NNTPThreadTest : public ::testing::Test {
protected:
    void Answer(plat::UINT aMsg, uint32_t aRequestID, plat::LPARAM aLParam = 0) {
        FWorker.HandleRequest(aMsg, aRequestID, aLParam);
    }
    void OpenNewsgroup(const QString& aNewsgroup) {
        FTab.FAddress.Newsgroup = aNewsgroup;
        FWorker.HandleRequest(LoadHeaders, 0, 0);
    }

    const TScopedLookupLists FTables;
    TStubHub FHub;
    TStubTab FTab;
    TNNTPThread FWorker {&FTab, FHub};
};

TEST_F(NNTPThreadTest, OnlyTheNewestNewsgroupListReachesTheTab) {
    FWorker.HandleRequest(ListNewsgroups, 0, 0);
    FWorker.HandleRequest(ListNewsgroups, 0, 0);
    ASSERT_EQ(FHub.FLists.size(), 2u);
    TNNTPListResourceElement* first = FHub.FLists[0];
    TNNTPListResourceElement* second = FHub.FLists[1];
    // The second request stopped the first.
    EXPECT_TRUE(first->Stopping());
    EXPECT_FALSE(second->Stopping());
    // The login goes to the connection; the typed port becomes the server's.
    EXPECT_TRUE(FHub.FAddresses[1].contains(QLatin1String("ann:secret@")));
    EXPECT_EQ(FHub.FStoredPort, 1119);

    const uint32_t firstID = first->ID();
    Answer(NewsgroupsListed, firstID);
    EXPECT_TRUE(FTab.Settle().empty());
    EXPECT_NE(std::ranges::find(FHub.FRemoved, firstID), FHub.FRemoved.end());

    ASSERT_TRUE(second->CopyFromNewsGroupsList(
        {{QStringLiteral("test.one"), 1, 4}, {QStringLiteral("test.two"), 1, 2}}));
    second->SetHasContents(true);
    Answer(NewsgroupsListed, second->ID());
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, NewsgroupsListed);
    ASSERT_EQ(FTab.FGroups.size(), 2u);
    EXPECT_EQ(FTab.FGroups[0].FNewsgroup, QStringLiteral("test.one"));
    EXPECT_GT(FTab.FGroups[0].FID, 0);
    EXPECT_EQ(FTab.FGroupsHost, QStringLiteral("news.example.test"));
}

TEST_F(NNTPThreadTest, HeadersOfANewsgroupLeftBehindAddNothingButAreFreed) {
    FHub.FStoredHeaders = {{QStringLiteral("hello"),
                            {},
                            QStringLiteral("a@example.test"),
                            0,
                            QStringLiteral("<1@example.test>"),
                            0,
                            true,
                            1,
                            1}};
    OpenNewsgroup(QStringLiteral("test.one"));
    OpenNewsgroup(QStringLiteral("test.two"));
    ASSERT_EQ(FHub.FHeaders.size(), 2u);
    const uint32_t staleID = FHub.FHeaders[0]->ID();
    Answer(HeadersAvailable, staleID, 50);
    Answer(HeadersAvailable, staleID, LastReport);
    EXPECT_TRUE(FTab.Settle().empty());
    EXPECT_EQ(FHub.FHeaderReads, 0);
    // Its last report still frees it.
    EXPECT_NE(std::ranges::find(FHub.FRemoved, staleID), FHub.FRemoved.end());

    Answer(HeadersAvailable, FHub.FHeaders[1]->ID(), LastReport);
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, HeadersAvailable);
    EXPECT_EQ(answers[0].LParam, LastReport);
    EXPECT_EQ(FTab.FHeaderNewsgroup, QStringLiteral("test.two"));
    EXPECT_EQ(FTab.FHeaders.size(), 1u);
}

TEST_F(NNTPThreadTest, AStoredArticleIsShownWithoutARequest) {
    OpenNewsgroup(QStringLiteral("test.one"));
    FHub.FStoredArticles[QStringLiteral("<1@example.test>")] = "Subject: hello\r\n\r\nbody\r\n";
    FTab.FAddress.MessageID = QStringLiteral("<1@example.test>");
    FWorker.HandleRequest(LoadArticle, 0, 0);
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, ArticleLoaded);
    EXPECT_TRUE(FHub.FArticles.empty());
    EXPECT_EQ(FTab.FArticleID, QStringLiteral("<1@example.test>"));
    EXPECT_EQ(FHub.FRead, std::vector<QString> {QStringLiteral("<1@example.test>")});
}

TEST_F(NNTPThreadTest, ADownloadedArticleIsStoredReadAndShown) {
    OpenNewsgroup(QStringLiteral("test.one"));
    FTab.FAddress.MessageID = QStringLiteral("<2@example.test>");
    FWorker.HandleRequest(LoadArticle, 0, 0);
    ASSERT_EQ(FHub.FArticles.size(), 1u);
    TNNTPArticleResourceElement* request = FHub.FArticles[0];
    EXPECT_EQ(request->MessageID(), QStringLiteral("<2@example.test>"));
    const QByteArray article = "Subject: two\r\nMessage-ID: <2@example.test>\r\n\r\nbody\r\n";
    ASSERT_TRUE(request->CopyFromArticle(article));
    request->SetHasContents(true);
    Answer(ArticleLoaded, request->ID());
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, ArticleLoaded);
    EXPECT_EQ(FTab.FArticle, article);
    EXPECT_EQ(FHub.FStoredArticles[QStringLiteral("<2@example.test>")], article);
    EXPECT_EQ(FHub.FRead, std::vector<QString> {QStringLiteral("<2@example.test>")});
}

// The store refuses the article: it is shown all the same, not marked read, and the failure is told.
TEST_F(NNTPThreadTest, ADownloadedArticleTheStoreRefusesIsShownAndTheFailureTold) {
    OpenNewsgroup(QStringLiteral("test.one"));
    FTab.FAddress.MessageID = QStringLiteral("<3@example.test>");
    FWorker.HandleRequest(LoadArticle, 0, 0);
    ASSERT_EQ(FHub.FArticles.size(), 1u);
    TNNTPArticleResourceElement* request = FHub.FArticles[0];
    const QByteArray article = "Subject: three\r\nMessage-ID: <3@example.test>\r\n\r\nbody\r\n";
    ASSERT_TRUE(request->CopyFromArticle(article));
    request->SetHasContents(true);
    FHub.FStoreWorks = false;
    Answer(ArticleLoaded, request->ID());
    const std::vector<TAnswer>& answers = FTab.WaitFor(2);
    EXPECT_EQ(answers[0].Msg, ArticleLoaded);
    EXPECT_EQ(answers[1].Msg, Failed);
    EXPECT_EQ(answers[1].WParam, static_cast<plat::WPARAM>(ErrArticleReceived));
    EXPECT_EQ(FTab.FArticle, article);
    EXPECT_TRUE(FHub.FRead.empty());
}

TEST_F(NNTPThreadTest, AnArticleOfTheNewsgroupLeftBehindIsDropped) {
    OpenNewsgroup(QStringLiteral("test.one"));
    FTab.FAddress.MessageID = QStringLiteral("<3@example.test>");
    FWorker.HandleRequest(LoadArticle, 0, 0);
    ASSERT_EQ(FHub.FArticles.size(), 1u);
    TNNTPArticleResourceElement* request = FHub.FArticles[0];
    const uint32_t id = request->ID();
    OpenNewsgroup(QStringLiteral("test.two"));
    Answer(ArticleLoaded, id);
    EXPECT_TRUE(FTab.Settle().empty());
    EXPECT_TRUE(FTab.FArticle.isEmpty());
    EXPECT_NE(std::ranges::find(FHub.FRemoved, id), FHub.FRemoved.end());
}

struct TFailureCase {
    const char* Name;
    plat::UINT Request;
    bool HubAccepts;
    plat::UINT Answer;
    plat::WPARAM Code;
};

class NNTPThreadFailures : public NNTPThreadTest, public ::testing::WithParamInterface<TFailureCase> {};

TEST_P(NNTPThreadFailures, AreAnsweredWithTheirErrorCode) {
    const TFailureCase& c = GetParam();
    OpenNewsgroup(QStringLiteral("test.one"));
    FHub.FAccept = c.HubAccepts;
    FTab.FAddress.MessageID = QStringLiteral("<4@example.test>");
    FWorker.HandleRequest(c.Request, 0, 0);
    if (c.Answer != 0) {
        // The request ends without contents, as a failed download does.
        uint32_t id = 0;
        if (c.Request == ListNewsgroups)
            id = FHub.FLists.back()->ID();
        else if (c.Request == LoadArticle)
            id = FHub.FArticles.back()->ID();
        else if (c.Request == LoadHeaders) {
            id = FHub.FHeaders.back()->ID();
            FHub.FStoreWorks = false;
        }
        ASSERT_NE(id, 0u);
        Answer(c.Answer, id, c.Answer == HeadersAvailable ? LastReport : 0);
    }
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, Failed);
    EXPECT_EQ(answers[0].WParam, c.Code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NNTPThreadFailures,
    ::testing::Values(TFailureCase {"ListRefused", ListNewsgroups, false, 0, ErrListNewsgroups},
                      TFailureCase {"HeadersRefused", LoadHeaders, false, 0, ErrLoadHeaders},
                      TFailureCase {"ArticleRefused", LoadArticle, false, 0, ErrLoadArticle},
                      TFailureCase {"ListEmpty", ListNewsgroups, true, NewsgroupsListed,
                                    ErrNewsgroupsReceived},
                      TFailureCase {"HeadersUnread", LoadHeaders, true, HeadersAvailable, ErrHeadersReceived},
                      TFailureCase {"ArticleEmpty", LoadArticle, true, ArticleLoaded, ErrArticleReceived}),
    [](const ::testing::TestParamInfo<TFailureCase>& aInfo) { return aInfo.param.Name; });

TEST_F(NNTPThreadTest, SubscribingWhileOpeningChangesTheSubscriptionAndReadsThemAgain) {
    FHub.FSubscriptions = {
        {1, QStringLiteral("news.example.test"), {}, {}, 1119, QStringLiteral("test.one"), 7}};
    FTab.FAddress.Newsgroup = QStringLiteral("test.one");
    FWorker.HandleRequest(LoadHeaders, 0, ChangeSubscriptionBit | SubscribeBit);
    EXPECT_EQ(FHub.FSubscribed[7], true);
    EXPECT_EQ(FHub.FHeaders.size(), 1u);
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, SubscriptionsRead);
    EXPECT_EQ(answers[0].WParam, 1u);
    EXPECT_EQ(FTab.FSubscriptions, FHub.FSubscriptions);
}

TEST_F(NNTPThreadTest, AnEmptySubscriptionListIsASuccessfulAnswer) {
    FHub.FSubscriptions.clear();
    FTab.FSubscriptions = {
        {1, QStringLiteral("old.example.test"), {}, {}, 119, QStringLiteral("old.group"), 3}};
    FWorker.HandleRequest(ChangeSubscription, 3, 0);
    EXPECT_EQ(FHub.FSubscribed[3], false);
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, SubscriptionsRead);
    EXPECT_EQ(answers[0].WParam, 1u);
    EXPECT_TRUE(FTab.FSubscriptions.empty());
}

TEST_F(NNTPThreadTest, AServerChangeIsAnsweredToTheEditorOnlyWhenItIsTheOneWaiting) {
    FTab.FServerUpdate = {4,
                          1119,
                          QStringLiteral("news.example.test"),
                          QStringLiteral("bob"),
                          QStringLiteral("pw"),
                          FTab.WindowHandle()};
    // A request for another server than the change waiting posts nothing anywhere.
    FWorker.HandleRequest(UpdateServer, 5, 0);
    EXPECT_TRUE(FTab.Settle().empty());
    EXPECT_EQ(FHub.FUpdatedServer, 0);
    for (const bool works : {true, false}) {
        SCOPED_TRACE(works);
        FTab.FAnswers.clear();
        FHub.FStoreWorks = works;
        FWorker.HandleRequest(UpdateServer, 4, 0);
        const std::vector<TAnswer>& answers = FTab.WaitFor(1);
        EXPECT_EQ(answers[0].Msg, ServerUpdated);
        EXPECT_EQ(answers[0].WParam, works ? 1u : 0u);
        EXPECT_EQ(FHub.FUpdatedServer, 4);
        EXPECT_EQ(FHub.FStoredPort, 1119);
        EXPECT_EQ(FHub.FStoredUsername, QStringLiteral("bob"));
    }
}

TEST_F(NNTPThreadTest, AFlagChangeFlipsTheBitOfItsMenuItemOnTheSelectionOrFails) {
    struct TCase {
        const char* Name;
        plat::WPARAM Local;
        plat::LPARAM Item;
        bool StoreWorks;
        std::vector<int32_t> Selection;
        // 0: the change fails.
        int32_t Flags;
    };
    const TCase cases[] = {
        {"read mark in a newsgroup", 0, ReadMarkFlag, true, {4, 9}, 0x20},
        {"first label in a local folder", 1, 0, true, {3}, 0x1000},
        {"last label", 0, 15, true, {3}, 0x1000 << 15},
        {"no label 16", 0, 16, true, {3}, 0},
        {"no negative label", 0, -1, true, {3}, 0},
        {"store refuses", 0, ReadMarkFlag, false, {3}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FTab.FAnswers.clear();
        FHub.FToggled.clear();
        FHub.FStoreWorks = c.StoreWorks;
        FTab.FSelection = c.Selection;
        FWorker.HandleRequest(ToggleFlags, c.Local, c.Item);
        const std::vector<TAnswer>& answers = FTab.WaitFor(1);
        ASSERT_EQ(answers.size(), 1u);
        if (c.Flags == 0) {
            EXPECT_EQ(answers[0].Msg, Failed);
            EXPECT_EQ(answers[0].WParam, static_cast<plat::WPARAM>(ErrToggleFlags));
            continue;
        }
        EXPECT_EQ(answers[0].Msg, FlagsToggled);
        EXPECT_EQ(answers[0].WParam, c.Local);
        EXPECT_EQ(FHub.FToggled, (std::vector<TStubHub::TToggle> {{c.Flags, c.Selection, c.Local != 0}}));
    }
}

TEST_F(NNTPThreadTest, TheLabelRulesReachTheTabOrTheirReadFails) {
    FHub.FLabels[3].Description = QStringLiteral("urgent");
    FWorker.HandleRequest(ReadLabels, 0, 0);
    EXPECT_EQ(FTab.WaitFor(1)[0].Msg, LabelsRead);
    EXPECT_EQ(FTab.FLabels[3].Description, QStringLiteral("urgent"));
    FHub.FStoreWorks = false;
    FWorker.HandleRequest(ReadLabels, 0, 0);
    const std::vector<TAnswer>& answers = FTab.WaitFor(2);
    EXPECT_EQ(answers[1].Msg, Failed);
    EXPECT_EQ(answers[1].WParam, static_cast<plat::WPARAM>(ErrReadLabels));
}

TEST_F(NNTPThreadTest, TheLabelRulesTheTabGivesAreKeptOrTheirSaveFails) {
    FTab.FLabels[5].Description = QStringLiteral("kept");
    FWorker.HandleRequest(SaveLabels, 0, 0);
    EXPECT_EQ(FTab.WaitFor(1)[0].Msg, LabelsSaved);
    EXPECT_EQ(FHub.FLabels[5].Description, QStringLiteral("kept"));
    FHub.FStoreWorks = false;
    FTab.FLabels[5].Description = QStringLiteral("refused");
    FWorker.HandleRequest(SaveLabels, 0, 0);
    const std::vector<TAnswer>& answers = FTab.WaitFor(2);
    EXPECT_EQ(answers[1].Msg, Failed);
    EXPECT_EQ(answers[1].WParam, static_cast<plat::WPARAM>(ErrSaveLabels));
    EXPECT_EQ(FHub.FLabels[5].Description, QStringLiteral("kept"));
}

TEST_F(NNTPThreadTest, ALocalArticleIsReadMarkedReadAndHandedOverWithItsAddressOrFails) {
    FHub.FLocalArticles[11] = "Subject: draft\r\n\r\nbody\r\n";
    FWorker.HandleRequest(LoadLocalArticle, 11, 0);
    const std::vector<TAnswer>& answers = FTab.WaitFor(1);
    EXPECT_EQ(answers[0].Msg, ArticleLoaded);
    EXPECT_EQ(answers[0].LParam, 11);
    EXPECT_EQ(FHub.FReadLocalArticles, std::vector<int32_t> {11});
    EXPECT_EQ(FTab.FArticle, FHub.FLocalArticles[11]);
    EXPECT_EQ(FTab.FLocalArticle,
              (std::array<int32_t, 2> {11, 0x80 | static_cast<int32_t>(TNNTPDBThread::FlagRead)}));
    EXPECT_EQ(FTab.FLocalURI, QStringLiteral("nntp://news.example.test/local.group"));
    // An unknown article, a store that cannot mark it read, and a folder it cannot read.
    FWorker.HandleRequest(LoadLocalArticle, 12, 0);
    FHub.FStoreWorks = false;
    FWorker.HandleRequest(LoadLocalArticle, 11, 0);
    FWorker.HandleRequest(ReadFolderHeaders, 6, 0);
    const std::vector<TAnswer>& failed = FTab.WaitFor(4);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_EQ(failed[i].Msg, Failed) << i;
    EXPECT_EQ(failed[1].WParam, static_cast<plat::WPARAM>(ErrLocalArticle));
    EXPECT_EQ(failed[2].WParam, static_cast<plat::WPARAM>(ErrLocalArticle));
    EXPECT_EQ(failed[3].WParam, static_cast<plat::WPARAM>(ErrFolderHeaders));
}

TEST_F(NNTPThreadTest, AFolderOrLocalArticleChangeReachesTheStoreAndIsAnsweredOrFails) {
    FTab.FSelection = {4, 9};
    FTab.FMessageIDs = {QStringLiteral("<4@x>"), QStringLiteral("<9@x>")};
    FTab.FPendingFolder = 6;
    FTab.FPendingName = QStringLiteral("Kept");
    struct TCase {
        const char* Name;
        plat::UINT Request;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
        // Empty: nothing reaches the store.
        const char* Call;
        plat::UINT Answer;
        TError Error;
    };
    const TCase cases[] = {
        {"add under the folder named", AddFolder, 6, 0, "add 6 Kept", FolderAdded, ErrAddFolder},
        {"add under another folder", AddFolder, 7, 0, "", FolderAdded, ErrAddFolder},
        {"rename", RenameFolder, 6, 0, "rename 6 Kept", FolderRenamed, ErrRenameFolder},
        {"rename another folder", RenameFolder, 8, 0, "", FolderRenamed, ErrRenameFolder},
        {"delete folder", DeleteFolder, 6, 0, "delete folder 6", FolderDeleted, ErrDeleteFolder},
        {"move folder", MoveFolder, 6, 8, "move folder 6 to 8", FolderMoved, ErrMoveFolder},
        {"move folder to the top", MoveFolder, 6, 0, "move folder 6 to 0", FolderMoved, ErrMoveFolder},
        {"trash folder", TrashFolder, 6, 0, "trash folder 6", FolderTrashed, ErrTrashFolder},
        {"empty trash", EmptyTrash, 0, 0, "empty trash", TrashEmptied, ErrEmptyTrash},
        {"delete articles", DeleteArticles, 3, 0, "delete 4,9", ArticlesDeleted, ErrDeleteArticles},
        {"trash articles", TrashArticles, 3, 0, "trash 4,9", ArticlesDeleted, ErrTrashArticles},
        {"move articles", MoveArticles, 3, 5, "move 4,9 to 5", ArticlesMoved, ErrMoveArticles},
        {"move nowhere", MoveArticles, 3, 0, "", ArticlesMoved, ErrMoveArticles},
        {"copy articles", CopyArticles, 2, 5, "copy <4@x>,<9@x> of 2 to 5", ArticlesMoved, ErrMoveArticles},
    };
    for (const bool works : {true, false}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (works ? "" : ", store refuses"));
            FTab.FAnswers.clear();
            FHub.FCalls.clear();
            FHub.FStoreWorks = works;
            FWorker.HandleRequest(c.Request, c.WParam, c.LParam);
            const std::vector<TAnswer>& answers = FTab.WaitFor(1);
            ASSERT_EQ(answers.size(), 1u);
            const bool called = *c.Call != 0;
            EXPECT_EQ(FHub.FCalls,
                      called ? std::vector<QString> {QString::fromLatin1(c.Call)} : std::vector<QString> {});
            if (called && works) {
                EXPECT_EQ(answers[0].Msg, c.Answer);
            } else {
                EXPECT_EQ(answers[0].Msg, Failed);
                EXPECT_EQ(answers[0].WParam, static_cast<plat::WPARAM>(c.Error));
            }
        }
    }
}

TEST_F(NNTPThreadTest, SignaturesAreReadIntoTheTabAndSavedFromItOrFail) {
    FHub.FSignatures = {{3, QStringLiteral("work"), QStringLiteral("<p>Ann</p>")}};
    FWorker.HandleRequest(ReadSignatures, 0, 0);
    EXPECT_EQ(FTab.WaitFor(1)[0].Msg, SignaturesRead);
    ASSERT_EQ(FTab.FSignatures.size(), 1u);
    EXPECT_EQ(FTab.FSignatures[0].name, QStringLiteral("work"));
    FTab.FSignatures.push_back({0, QStringLiteral("home"), QStringLiteral("<p>A.</p>")});
    FWorker.HandleRequest(SaveSignatures, 0, 0);
    EXPECT_EQ(FTab.WaitFor(2)[1].Msg, SignaturesSaved);
    EXPECT_EQ(FHub.FSignatures.size(), 2u);
    FHub.FStoreWorks = false;
    const struct {
        plat::UINT Request;
        TError Error;
    } failures[] = {{ReadSignatures, ErrReadSignatures}, {SaveSignatures, ErrSaveSignatures}};
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.Error);
        FTab.FAnswers.clear();
        FWorker.HandleRequest(failure.Request, 0, 0);
        const std::vector<TAnswer>& answers = FTab.WaitFor(1);
        EXPECT_EQ(answers[0].Msg, Failed);
        EXPECT_EQ(answers[0].WParam, static_cast<plat::WPARAM>(failure.Error));
    }
}

} // namespace
