// The mail composer's worker on the program's real mail store: drafts are inserted, then replaced
// in place; failures answer the draft error; a send without message or account answers so;
// answers go to the window the composer had when the worker was made, and nothing goes once the
// worker is told to stop; the accounts, signatures and a stored message are read for the composer;
// a draft left by a closing composer is kept once before the thread ends; templates are always new
// and files hold the message.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "ComposerStoreFixture.h"

#include "compose/composer/ComposerMessages.h"
#include "compose/composer/ComposerWorkerPanel.h"
#include "compose/composer/EmailMsgEditorThread.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"

namespace {

struct TAnswer {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
    bool operator==(const TAnswer&) const = default;
};

// Stands for the composer: what it hands on, and the answers its window receives.
class TFakeComposer final : public TComposerWorkerPanel {
public:
    TFakeComposer()
        : FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              Answers.push_back({aMsg, aWParam, aLParam});
              return plat::LRESULT {0};
          }),
          Handle(FReceiver.Handle()) {}

    [[nodiscard]] plat::HWND WindowHandle() const override { return Handle; }
    [[nodiscard]] int32_t RequestPageID() const override { return 0; }
    [[nodiscard]] bool CopyOutgoing(TComposerOutgoing& aOutgoing) const override {
        if (!HandedOn)
            return false;
        aOutgoing = Outgoing;
        return true;
    }
    void SetStoredID(int32_t aID) override { StoredID = aID; }
    void SetWorkerResponse(const QString& aText) override { Response = aText; }
    void SetNewsTargets(const QList<TNewsTarget>& /*aTargets*/) override {}
    void SetMailSettings(TComposerMailSettings aSettings) override { Settings = std::move(aSettings); }
    void SetOpenedMessage(std::unique_ptr<TArticle> aMessage, int32_t aAccountID) override {
        Opened = std::move(aMessage);
        OpenedAccount = aAccountID;
    }

    // Hands on a message of the account with that subject, a new one or the stored draft aID.
    void HandOn(int32_t aAccountID, const QString& aSubject, int32_t aID) {
        Outgoing.AccountID = aAccountID;
        Outgoing.Info.FEditorAction = aID > 0 ? TArticleInfo::ActionEdit : TArticleInfo::ActionNew;
        Outgoing.Info.FID = aID > 0 ? aID : -1;
        Outgoing.Info.FFromAddress = u"me@example.test"_s;
        Outgoing.Info.FSubject = aSubject;
        Outgoing.Info.FRecipients = {{TRecipientItem::KindTo, u"Bob"_s, u"bob@example.test"_s}};
        Outgoing.Info.FText = u"Body of "_s + aSubject;
        Outgoing.Serial += 1;
        HandedOn = true;
    }

private:
    plat::TMessageReceiver FReceiver;

public:
    std::vector<TAnswer> Answers;
    plat::HWND Handle;
    bool HandedOn = false;
    TComposerOutgoing Outgoing;
    int32_t StoredID = 0;
    QString Response;
    TComposerMailSettings Settings;
    std::unique_ptr<TArticle> Opened;
    int32_t OpenedAccount = 0;
};

// Ends a started worker as the composer does, however the test leaves.
class TRunningWorker {
public:
    explicit TRunningWorker(TEmailMsgEditorThread& aWorker) : FWorker(aWorker) { FWorker.Start(); }
    ~TRunningWorker() {
        FWorker.Terminate();
        static_cast<void>(plat::PostThreadMessage(FWorker.ThreadID(), plat::WM_QUIT, 0, 0));
        static_cast<void>(FWorker.WaitFor());
    }
    TRunningWorker(const TRunningWorker&) = delete;
    TRunningWorker& operator=(const TRunningWorker&) = delete;

private:
    TEmailMsgEditorThread& FWorker;
};

class ComposerWorkerTest : public TComposerStoreFixture {
protected:
    // Runs the request on this thread, as the worker's loop does, and waits for one more answer.
    bool Run(TEmailMsgEditorThread& aWorker, plat::UINT aMsg, plat::WPARAM aWParam = 0) {
        const size_t before = FComposer.Answers.size();
        aWorker.HandleRequest(aMsg, aWParam, 0);
        return SpinUntil([&] { return FComposer.Answers.size() > before; });
    }
    // Whether the composer's window received nothing since it held aBefore answers: a marker posted
    // now is the next answer.
    bool NothingAnsweredSince(size_t aBefore) {
        constexpr plat::UINT marker = plat::WM_APP + 1;
        return plat::PostMessage(FComposer.Handle, marker, 0, 0) &&
               SpinUntil([&] { return FComposer.Answers.size() > aBefore; }) &&
               FComposer.Answers.size() == aBefore + 1 && FComposer.Answers.back().Msg == marker;
    }
    TFakeComposer FComposer;
};

const TAnswer DraftSaved {ComposerMsg::Saved, 1, 1};
const TAnswer DraftFailed {ComposerMsg::Failed, ComposerMsg::ErrorDraft, 0};

TEST_F(ComposerWorkerTest, ADraftIsInsertedOnceThenReplacedWhereItIs) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    TEmailMsgEditorThread worker(&FComposer, *FHub);

    FComposer.HandOn(account, u"First"_s, 0);
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveDraft));
    EXPECT_EQ(FComposer.Answers.back(), DraftSaved);
    const int32_t id = FComposer.StoredID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Drafts(account), std::vector<QString> {u"First"_s});

    // Saved again from the composer reopened on that draft: the same row, changed.
    FComposer.HandOn(account, u"Second"_s, id);
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveDraft));
    EXPECT_EQ(FComposer.Answers.back(), DraftSaved);
    EXPECT_EQ(FComposer.StoredID, id);
    EXPECT_EQ(Drafts(account), std::vector<QString> {u"Second"_s});
}

TEST_F(ComposerWorkerTest, ADraftThatCannotBeKeptAnswersTheDraftError) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    const struct {
        const char* Name;
        bool HandedOn;
        int32_t Account;
    } cases[] = {
        {"nothing handed on", false, account},
        {"an account without a Draft folder", true, account + 100},
        {"no account", true, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TEmailMsgEditorThread worker(&FComposer, *FHub);
        FComposer.HandedOn = false;
        if (test.HandedOn)
            FComposer.HandOn(test.Account, u"Lost"_s, 0);
        FComposer.StoredID = 0;
        ASSERT_TRUE(Run(worker, ComposerMsg::SaveDraft));
        EXPECT_EQ(FComposer.Answers.back(), DraftFailed);
        EXPECT_EQ(FComposer.StoredID, 0);
        EXPECT_EQ(worker.Status(), TMsgEditorThread::Idle);
    }
    EXPECT_TRUE(Drafts(account).empty());
}

TEST_F(ComposerWorkerTest, ASendWithoutMessageOrAccountAnswersSoAndHandsTheHubNothing) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    const struct {
        const char* Name;
        bool HandedOn;
        int32_t Account;
    } cases[] = {
        {"nothing handed on", false, account},
        {"an unknown account", true, account + 100},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        TEmailMsgEditorThread worker(&FComposer, *FHub);
        FComposer.HandedOn = false;
        if (test.HandedOn)
            FComposer.HandOn(test.Account, u"Unsent"_s, 0);
        ASSERT_TRUE(Run(worker, ComposerMsg::Send));
        EXPECT_EQ(FComposer.Answers.back(), (TAnswer {ComposerMsg::Failed, ComposerMsg::ErrorNoMessage, 0}));
        EXPECT_EQ(worker.Status(), TMsgEditorThread::Idle);
        // No request is pending: an end or progress reported for one is not passed on.
        const size_t before = FComposer.Answers.size();
        worker.HandleRequest(ComposerMsg::Sent, 1, 0);
        worker.HandleRequest(ComposerMsg::Progress, 1, 50);
        EXPECT_TRUE(NothingAnsweredSince(before));
    }
}

TEST_F(ComposerWorkerTest, AnswersGoToTheFirstWindowAndNoneAfterTheWorkerIsToldToStop) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    TEmailMsgEditorThread worker(&FComposer, *FHub);
    FComposer.HandOn(account, u"Kept"_s, 0);

    // The composer's window is gone: the answer still reaches the window it had at first.
    const plat::HWND first = FComposer.Handle;
    FComposer.Handle = 0;
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveDraft));
    EXPECT_EQ(FComposer.Answers.back(), DraftSaved);
    FComposer.Handle = first;

    // Told to stop, the worker forgets the composer, keeps nothing and answers nothing.
    worker.Terminate();
    const size_t before = FComposer.Answers.size();
    worker.HandleRequest(ComposerMsg::SaveDraft, 0, 0);
    EXPECT_TRUE(NothingAnsweredSince(before));
    EXPECT_EQ(Drafts(account), std::vector<QString> {u"Kept"_s});
}

TEST_F(ComposerWorkerTest, TemplatesAreAlwaysNewOnesAndAFileHoldsTheMessage) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    TEmailMsgEditorThread worker(&FComposer, *FHub);
    const auto templates = [&] {
        std::vector<int32_t> ids;
        static_cast<void>(FHub->MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
            return aStore.GetMsgIDs(aStore.GetFolderID(account, TEmailDBThread::FolderTemplate), ids);
        }));
        return ids.size();
    };
    const TAnswer templateSaved {ComposerMsg::Saved, 1, ComposerMsg::SavedTemplate};
    FComposer.HandOn(account, u"Weekly report"_s, 0);
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveTemplate));
    EXPECT_EQ(FComposer.Answers.back(), templateSaved);
    const int32_t first = FComposer.StoredID;
    // Saved again, changed, from a composer opened on it: still a new one, the first stays.
    FComposer.HandOn(account, u"Weekly report, second week"_s, first);
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveTemplate));
    EXPECT_EQ(FComposer.Answers.back(), templateSaved);
    EXPECT_NE(FComposer.StoredID, first);
    EXPECT_EQ(templates(), 2U);
    EXPECT_TRUE(Drafts(account).empty());
    // Kept as a draft from a composer opened on the template: a new draft, the template stays.
    FComposer.HandOn(account, u"Weekly report, filled in"_s, first);
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveDraft));
    EXPECT_EQ(FComposer.Answers.back(), DraftSaved);
    EXPECT_NE(FComposer.StoredID, first);
    EXPECT_EQ(templates(), 2U);
    EXPECT_EQ(Drafts(account), std::vector<QString> {u"Weekly report, filled in"_s});
    // Opened again, the template comes as a copy; the draft as itself.
    ASSERT_TRUE(Run(worker, ComposerMsg::OpenMessage, static_cast<plat::WPARAM>(first)));
    EXPECT_EQ(FComposer.Answers.back(), (TAnswer {ComposerMsg::OpenMessage, static_cast<plat::WPARAM>(first),
                                                  ComposerMsg::OpenedAsCopy}));
    const auto draft = static_cast<plat::WPARAM>(FComposer.StoredID);
    ASSERT_TRUE(Run(worker, ComposerMsg::OpenMessage, draft));
    EXPECT_EQ(FComposer.Answers.back(),
              (TAnswer {ComposerMsg::OpenMessage, draft, ComposerMsg::OpenedInPlace}));

    const struct {
        const char* Name;
        QString File;
        TAnswer Answer;
    } cases[] = {
        {"a file in a folder",
         FData.filePath(u"report.eml"_s),
         {ComposerMsg::Saved, 0, ComposerMsg::SavedFile}},
        {"a folder that is not there",
         FData.filePath(u"missing/report.eml"_s),
         {ComposerMsg::Failed, ComposerMsg::ErrorFile, 0}},
        {"no name", QString(), {ComposerMsg::Failed, ComposerMsg::ErrorFile, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        FComposer.HandOn(account, u"Filed"_s, 0);
        FComposer.Outgoing.Info.FSaveFileName = test.File;
        ASSERT_TRUE(Run(worker, ComposerMsg::SaveFile));
        EXPECT_EQ(FComposer.Answers.back(), test.Answer);
        if (test.Answer.Msg == ComposerMsg::Saved) {
            TArticle saved;
            ASSERT_TRUE(saved.LoadFromFile(test.File));
            EXPECT_EQ(saved.Subject(), u"Filed"_s);
            EXPECT_TRUE(saved.ViewerText().contains(u"Body of Filed"_s)) << saved.ViewerText().toStdString();
        }
    }
}

TEST_F(ComposerWorkerTest, TheListsAndAStoredMessageAreReadForTheComposer) {
    const std::vector<int32_t> signatures =
        StoreSignatures({{.id = 0, .name = u"Work"_s, .contents = u"<p>W</p>"_s}});
    ASSERT_EQ(signatures.size(), 1U);
    const int32_t account = StoreAccount(signatures[0]);
    ASSERT_GT(account, 0);
    TEmailMsgEditorThread worker(&FComposer, *FHub);
    FComposer.HandOn(account, u"Stored"_s, 0);
    ASSERT_TRUE(Run(worker, ComposerMsg::SaveDraft));
    const int32_t id = FComposer.StoredID;
    ASSERT_GT(id, 0);

    ASSERT_TRUE(Run(worker, ComposerMsg::LoadAccounts));
    EXPECT_EQ(FComposer.Answers.back(), (TAnswer {ComposerMsg::AccountsLoaded, 0, 0}));
    ASSERT_EQ(FComposer.Settings.Accounts.size(), 1U);
    EXPECT_EQ(FComposer.Settings.Accounts[0].Config.Address, u"me@example.test"_s);
    ASSERT_EQ(FComposer.Settings.Signatures.size(), 1U);
    EXPECT_EQ(FComposer.Settings.Signatures[0].name, u"Work"_s);

    const struct {
        const char* Name;
        int32_t ID;
        plat::LPARAM Read;
        int32_t Account;
    } cases[] = {
        {"a stored message", id, 1, account},
        {"an id nothing is stored under", id + 100, 0, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        FComposer.Opened.reset();
        FComposer.OpenedAccount = 0;
        ASSERT_TRUE(Run(worker, ComposerMsg::OpenMessage, static_cast<plat::WPARAM>(test.ID)));
        EXPECT_EQ(FComposer.Answers.back(),
                  (TAnswer {ComposerMsg::OpenMessage, static_cast<plat::WPARAM>(test.ID), test.Read}));
        ASSERT_EQ(FComposer.Opened != nullptr, test.Read != 0);
        if (FComposer.Opened != nullptr) {
            EXPECT_EQ(FComposer.Opened->Subject(), u"Stored"_s);
        }
        EXPECT_EQ(FComposer.OpenedAccount, test.Account);
    }
}

TEST_F(ComposerWorkerTest, ADraftLeftByAClosingComposerIsKeptOnceBeforeTheThreadEnds) {
    const int32_t account = StoreAccount(0);
    ASSERT_GT(account, 0);
    const struct {
        const char* Name;
        bool KeptBefore; // the worker kept that hand-on before the composer closed
    } cases[] = {
        {"not kept yet", false},
        {"kept already", true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.Name);
        const QString subject = QString::fromLatin1(test.Name);
        TEmailMsgEditorThread worker(&FComposer, *FHub);
        const size_t before = FComposer.Answers.size();
        std::optional<TRunningWorker> running;
        running.emplace(worker);
        ASSERT_TRUE(SpinUntil([&] { return FComposer.Answers.size() > before; }));
        ASSERT_EQ(FComposer.Answers.back().Msg, ComposerMsg::WorkerReady);
        FComposer.HandOn(account, subject, 0);
        if (test.KeptBefore) {
            ASSERT_TRUE(plat::PostThreadMessage(worker.ThreadID(), ComposerMsg::SaveDraft, 0, 0));
            ASSERT_TRUE(SpinUntil([&] { return FComposer.Answers.back() == DraftSaved; }));
        }
        worker.KeepBeforeEnd(ComposerMsg::SaveDraft, FComposer.Outgoing);
        running.reset();
        EXPECT_EQ(std::ranges::count(Drafts(account), subject), 1);
    }
}

} // namespace
