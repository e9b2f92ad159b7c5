#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QString>

#include "compose/composer/ComposerWorkerPanel.h"
#include "core/BaseThread.h"
#include "platform/base/WinTypes.h"
#include "resources/ResourceElement.h"
#include "resources/ResourceOwner.h"

class TArticle;
class TComposerWorkerPanel;
class TDownloadManager;

// The worker thread of one composer. The composer posts its requests (ComposerMsg) to this
// thread's queue and the worker runs them one at a time: it reads the message the composer handed
// on, keeps it in the stores and hands sends to the hub, whose threads report back to this thread.
// It never waits for the network. Answers go to the composer's window, or to the window the
// composer had when the worker was made once the composer is gone; nothing goes after termination.
class TMsgEditorThread : public TBaseThread {
public:
    enum TStatus : int32_t {
        NotStarted = 0,
        Idle = 1,
        HandlingAnswer = 2,
        Sending = 3,
        LoadingNewsgroups = 4,
        Saving = 5,
        PassingProgress = 6,
    };

    // Neither is owned; the hub must outlive the worker. aComposer may be null (no answers).
    TMsgEditorThread(TComposerWorkerPanel* aComposer, TDownloadManager& aHub);
    ~TMsgEditorThread() override;

    [[nodiscard]] int32_t Status() const { return FStatus.load(); }

    // Runs one message on the calling thread, as the loop does; unknown numbers do nothing.
    void HandleRequest(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    // The composer closes while a keep it asked for (SaveDraft, SaveTemplate, SaveFile) has no
    // answer yet: the worker keeps that message so before it ends, unless it already kept that
    // hand-on so. Any thread, before Terminate.
    void KeepBeforeEnd(plat::UINT aRequest, TComposerOutgoing aOutgoing);

protected:
    void Execute() override;
    void ReleaseUIReferences() override;

    // The composer's own requests; false for a number it does not know.
    virtual bool Handle(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) = 0;

    [[nodiscard]] TComposerWorkerPanel* Composer() const { return Terminated() ? nullptr : FComposer.load(); }
    [[nodiscard]] TDownloadManager& Hub() const { return FHub; }
    bool PostToComposer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void PostError(plat::WPARAM aCode, const QString& aResponse = {});
    // The message of a hand-on as this composer writes it.
    [[nodiscard]] virtual bool BuildMessage(const TArticleInfo& aInfo, TArticle& aMessage) const = 0;
    // Keeps the message in the composer's store folder aFolder (ComposerMsg::FolderDraft,
    // FolderTemplate): the stored message aID replaced and moved there, a new one when aID is 0 or
    // less; aID becomes its id. False when it could not be kept.
    [[nodiscard]] virtual bool KeepIn(int32_t aFolder, const TComposerOutgoing& aOutgoing,
                                      const TArticle& aMessage, int32_t& aID) = 0;
    // Whether the stored message aID is a draft, which the composer's message replaces once it is
    // kept or sent; any other (a template) stays as it is.
    [[nodiscard]] virtual bool IsStoredDraft(int32_t aID) = 0;
    // Makes the composer, through this thread, the owner of a send request, keeps it as the pending
    // one and hands it on with aHandOn (the hub's send call); false, with the composer told, when
    // a step fails.
    [[nodiscard]] bool Queue(std::unique_ptr<TResourceElement> aRequest,
                             const std::function<bool()>& aHandOn);
    // Takes the pending send request out of the hub's queue, stops and frees it.
    void ReleaseRequest();
    [[nodiscard]] bool IsPending(uint32_t aID) const { return FRequest != nullptr && FRequest->ID() == aID; }
    // Ends the pending send request when it has that id: whether the server took the message, with
    // the server's answer in aResponse; none when the request is not the pending one.
    [[nodiscard]] std::optional<bool> FinishRequest(uint32_t aID, QString& aResponse);
    // Sets the status for the scope of one request, and idle again at its end.
    class TStatusScope {
    public:
        TStatusScope(TMsgEditorThread& aThread, int32_t aValue) : FThread(aThread) {
            FThread.FStatus = aValue;
        }
        ~TStatusScope() { FThread.FStatus = Idle; }
        TStatusScope(const TStatusScope&) = delete;
        TStatusScope& operator=(const TStatusScope&) = delete;

    private:
        TMsgEditorThread& FThread;
    };

private:
    // Reads the mail accounts and the signatures for the composer's sender list and selector.
    void DoLoadAccounts();
    // Keeps the composer's message as aRequest asks and answers.
    void DoKeep(plat::UINT aRequest);
    // The hand-on kept as aRequest asks; the stored id answered (0 for a file).
    [[nodiscard]] bool Keep(plat::UINT aRequest, const TComposerOutgoing& aOutgoing, int32_t& aID);
    void KeepLeftOvers();
    // Stops the send under way.
    void DoCancel();

    // The composer as the owner of its requests: they report to this thread.
    class TRequestOwner final : public TResourceOwner {
    public:
        TRequestOwner(const TMsgEditorThread& aThread, int32_t aPageID)
            : FThread(aThread), FPageID(aPageID) {}
        [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
            return aClass == TOwnerClass::TabContentsPanel;
        }
        [[nodiscard]] int32_t PageID() const override { return FPageID; }
        [[nodiscard]] plat::DWORD OwnerThreadID() const override { return FThread.ThreadID(); }

    private:
        const TMsgEditorThread& FThread;
        int32_t FPageID;
    };

    std::atomic<TComposerWorkerPanel*> FComposer;
    TDownloadManager& FHub;
    plat::HWND FCompHandle {0};
    std::atomic<int32_t> FStatus {NotStarted};
    TRequestOwner FOwner;
    std::unique_ptr<TResourceElement> FRequest;
    // The last hand-on kept for each keep request, and the id of the draft this worker stored: a
    // second save of a new message replaces it, even before the composer heard of the first.
    std::map<plat::UINT, uint32_t> FKeptSerials;
    int32_t FDraftID = 0;
    // What KeepBeforeEnd gave.
    std::mutex FLeftLock;
    std::vector<std::pair<plat::UINT, TComposerOutgoing>> FLeftOvers;
};
