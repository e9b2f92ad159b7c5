#include "resources/ResourceElement.h"

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include "core/tables/GlobalLookupLists.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "platform/base/ThreadIds.h"
#include "resources/OwnerInfo.h"
#include "resources/ResourceFetchWorker.h"
#include "resources/ResourceOwner.h"
#include "resources/ResourceTaskQueue.h"
#include "support/FakeResourceOwner.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

using TOwnerClass = TResourceOwner::TOwnerClass;

// Records what the element asks of its fetch worker and plays the worker's part of the stop chain.
class TFakeWorker : public TResourceFetchWorker {
public:
    ~TFakeWorker() override = default;
    void StopResourceDownload(TResourceElement* aElement, bool aSoftStop) override {
        ++FStopResourceCalls;
        aElement->StopDownload(aSoftStop);
    }
    void StopDownload(uint32_t aID, bool aSoftStop) override {
        FStoppedID = aID;
        FSoftStop = aSoftStop;
    }
    void RemoveResource(uint32_t aID) override { FRemovedID = aID; }
    [[nodiscard]] plat::DWORD ThreadID() const override { return 4242; }

    int32_t FStopResourceCalls = 0;
    uint32_t FStoppedID = 0;
    bool FSoftStop = false;
    uint32_t FRemovedID = 0;
};

class TFakeTaskQueue : public TResourceTaskQueue {
public:
    ~TFakeTaskQueue() override = default;
    void RemoveResource(uint32_t aID) override { FRemovedID = aID; }
    uint32_t FRemovedID = 0;
};

struct TReceived {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
    plat::LPARAM LParam = 0;
    bool operator==(const TReceived& aOther) const {
        return Msg == aOther.Msg && WParam == aOther.WParam && LParam == aOther.LParam;
    }
};

void PrintTo(const TReceived& aValue, std::ostream* aStream) {
    *aStream << std::hex << "{0x" << aValue.Msg << ", 0x" << aValue.WParam << ", 0x" << aValue.LParam << "}";
}

// A window on the test thread and the test thread's own queue, both drained after each post.
class OwnerMessages : public ::testing::Test {
protected:
    OwnerMessages()
        : FWindow(std::make_unique<plat::TMessageReceiver>(
              [this](plat::UINT aMsg, plat::WPARAM aW, plat::LPARAM aL) {
                  FWindowMessages.push_back({aMsg, aW, aL});
                  return plat::LRESULT(0);
              })) {
        plat::MSG msg;
        static_cast<void>(plat::PeekMessage(&msg, 0, 0, 0, plat::PM_NOREMOVE));
        DrainThread();
    }

    std::vector<TReceived> DrainThread() {
        std::vector<TReceived> received;
        plat::MSG msg;
        while (plat::PeekMessage(&msg, 0, 0, 0, plat::PM_REMOVE))
            received.push_back({msg.message, msg.wParam, msg.lParam});
        return received;
    }
    std::vector<TReceived> DrainWindow() {
        QCoreApplication::sendPostedEvents(FWindow.get());
        std::vector<TReceived> received;
        received.swap(FWindowMessages);
        return received;
    }
    [[nodiscard]] static plat::HWND GoneWindow() {
        plat::TMessageReceiver gone([](plat::UINT, plat::WPARAM, plat::LPARAM) { return plat::LRESULT(0); });
        return gone.Handle();
    }

    std::vector<TReceived> FWindowMessages;
    std::unique_ptr<plat::TMessageReceiver> FWindow;
    const plat::DWORD FThread = plat::GetCurrentThreadId();
};

constexpr plat::UINT Done = plat::WM_APP + 0x123;
constexpr plat::UINT JobDone = 0x81B0;
// The element number is wider than 24 bits so the row shows that only its low 24 bits travel.
constexpr uint32_t ElementID = 0x12345678;

enum class TOwnerKind {
    Document,
    DocumentOfEndedThread,
    MailTabWithWorker,
    MailWizardForm,
    VCardChildPanel,
    MediaPlayer,
    HTMLPanel,
    HTMLPanelOfClosedWindow,
    SchedulerJob,
    WorkerWithoutJob,
    ThreadOwnerWithoutThread,
    EndedThread,
    Dictionary,
};

struct TNotifyCase {
    const char* Name;
    TOwnerKind Kind;
    bool Stopping;
    std::vector<TReceived> AtThread;
    std::vector<TReceived> AtWindow;
    int32_t Delivered;
};

TEST_F(OwnerMessages, EachOwnerKindIsReachedItsOwnWay) {
    const std::vector<TReceived> none;
    const TReceived done {Done, 7, 9};
    const TNotifyCase cases[] = {
        {"DocumentGetsItAtItsEngineThread", TOwnerKind::Document, false, {done}, none, 1},
        {"DocumentWhoseEngineThreadEndedIsDropped", TOwnerKind::DocumentOfEndedThread, false, none, none, 0},
        {"MailTabGetsItAtItsWorkerThread", TOwnerKind::MailTabWithWorker, false, {done}, none, 1},
        {"MailWizardFormGetsItAtItsWindow", TOwnerKind::MailWizardForm, false, none, {done}, 1},
        {"VCardChildPanelGetsItAtItsWindow", TOwnerKind::VCardChildPanel, false, none, {done}, 1},
        {"MediaPlayerGetsItAtItsWindow", TOwnerKind::MediaPlayer, false, none, {done}, 1},
        {"HTMLPanelGetsItAtItsWindow", TOwnerKind::HTMLPanel, false, none, {done}, 1},
        {"ClosedWindowIsDropped", TOwnerKind::HTMLPanelOfClosedWindow, false, none, none, 0},
        {"SchedulerJobGetsTypeAndNumber",
         TOwnerKind::SchedulerJob,
         false,
         {{JobDone, 0x05345678, 77}},
         none,
         1},
        {"WorkerWithoutJobGetsZeroType",
         TOwnerKind::WorkerWithoutJob,
         false,
         {{JobDone, 0x00345678, 0}},
         none,
         1},
        {"ThreadOwnerWithoutThreadIsSkipped", TOwnerKind::ThreadOwnerWithoutThread, false, none, none, 0},
        {"EndedThreadIsDropped", TOwnerKind::EndedThread, false, none, none, 0},
        {"DictionaryGetsItTwice",
         TOwnerKind::Dictionary,
         false,
         {{JobDone, 0x03345678, 12}},
         {{JobDone, 0x03345678, 12}},
         2},
        {"StoppingDocumentGetsNothing", TOwnerKind::Document, true, none, none, 0},
        {"StoppingJobGetsNothing", TOwnerKind::SchedulerJob, true, none, none, 0},
        {"StoppingWindowGetsNothing", TOwnerKind::HTMLPanel, true, none, none, 0},
    };
    for (const TNotifyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(ElementID);
        const plat::HWND window = FWindow->Handle();
        const plat::DWORD ended = plat::AllocateThreadId();
        TFakeResourceOwner document(TOwnerClass::Document, 3, 1, FThread);
        TFakeResourceOwner endedDocument(TOwnerClass::Document, 3, 1, ended);
        TFakeResourceOwner tab(TOwnerClass::TabContentsPanel, 0, 2, FThread, window);
        TFakeResourceOwner form(TOwnerClass::Form, 0, 0, 0, window);
        TFakeResourceOwner control(TOwnerClass::WinControl, 0, 5, 0, window);
        TFakeResourceOwner player(TOwnerClass::MediaPlayer, 0, 0, 0, window);
        TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 0, 0, 0, window);
        TFakeResourceOwner closedPanel(TOwnerClass::TabContentsPanel, 0, 0, 0, GoneWindow());
        bool added = false;
        switch (c.Kind) {
        case TOwnerKind::Document:
            added = element.AddDocument(&document);
            break;
        case TOwnerKind::DocumentOfEndedThread:
            added = element.AddDocument(&endedDocument);
            break;
        case TOwnerKind::MailTabWithWorker:
            added = element.AddTabContentsPanel(&tab, TOwnerInfo::otMailTab);
            break;
        case TOwnerKind::MailWizardForm:
            added = element.AddForm(&form, TOwnerInfo::otMailTab);
            break;
        case TOwnerKind::VCardChildPanel:
            added = element.AddVCardChildPanel(&control);
            break;
        case TOwnerKind::MediaPlayer:
            added = element.AddMultiMediaPlayer(&player);
            break;
        case TOwnerKind::HTMLPanel:
            added = element.AddHTMLPanel(&panel);
            break;
        case TOwnerKind::HTMLPanelOfClosedWindow:
            added = element.AddHTMLPanel(&closedPanel);
            break;
        case TOwnerKind::SchedulerJob:
            added = element.AddThreadID(FThread, 77, 5);
            break;
        case TOwnerKind::WorkerWithoutJob:
            added = element.AddThreadID(FThread, 0, 0);
            break;
        case TOwnerKind::ThreadOwnerWithoutThread:
            added = element.AddThreadID(0, 77, 5);
            break;
        case TOwnerKind::EndedThread:
            added = element.AddThreadID(ended, 77, 5);
            break;
        case TOwnerKind::Dictionary:
            added = element.AddDict(&form, FThread, 12, 3);
            break;
        }
        ASSERT_TRUE(added);
        if (c.Stopping)
            element.StopThreadUsage(false);
        EXPECT_EQ(element.NotifyOwners(Done, 7, 9), c.Delivered);
        EXPECT_EQ(DrainThread(), c.AtThread);
        EXPECT_EQ(DrainWindow(), c.AtWindow);
    }
}

TEST_F(OwnerMessages, NewestOwnerIsNotifiedFirst) {
    TResourceElement element(1);
    ASSERT_TRUE(element.AddThreadID(FThread, 1, 0));
    ASSERT_TRUE(element.AddThreadID(FThread, 2, 0));
    ASSERT_TRUE(element.AddThreadID(FThread, 3, 0));
    EXPECT_EQ(element.NotifyOwners(Done, 0, 0), 3);
    const std::vector<TReceived> expected {{JobDone, 1, 3}, {JobDone, 1, 2}, {JobDone, 1, 1}};
    EXPECT_EQ(DrainThread(), expected);
}

// A page dropped while its text loads aborts the text; the next page at that address revives it.
// Whichever way it is asked for again, its completion must reach the new owner, or that page waits
// for its text for ever.
enum class TRevive { JoinsBeforeTheLastLeaves, DocumentAfterTheAbort, PanelAfterTheAbort };

struct TReviveCase {
    const char* Name;
    TRevive Way;
    uint8_t Answer;
    uint8_t StatusAfter;
    std::vector<TReceived> AtThread;
    std::vector<TReceived> AtWindow;
};

TEST_F(OwnerMessages, AnElementAskedForAgainAfterItsOwnerLeftTellsTheNewOwner) {
    using E = TResourceElement;
    const std::vector<TReceived> none;
    const TReceived done {Done, 7, 9};
    const TReviveCase cases[] = {
        {"JoinsBeforeTheLastLeaves", TRevive::JoinsBeforeTheLastLeaves, E::LOADING, E::LOADING, {done}, none},
        {"DocumentAfterTheAbort", TRevive::DocumentAfterTheAbort, E::ABORTED, E::IDLE, {done}, none},
        {"PanelAfterTheAbort", TRevive::PanelAfterTheAbort, E::ABORTED, E::IDLE, none, {done}},
    };
    for (const TReviveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(ElementID);
        TFakeResourceOwner dropped(TOwnerClass::Document, 3, 1, FThread);
        TFakeResourceOwner next(TOwnerClass::Document, 4, 1, FThread);
        TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 0, 0, 0, FWindow->Handle());
        ASSERT_TRUE(element.AddDocument(&dropped));
        element.SetStatus(E::LOADING);
        uint8_t answer = 0;
        if (c.Way == TRevive::JoinsBeforeTheLastLeaves)
            answer = element.CheckDownloadStatus(&next);
        EXPECT_EQ(element.RemoveDocID(3), c.Way != TRevive::JoinsBeforeTheLastLeaves);
        if (c.Way == TRevive::DocumentAfterTheAbort) {
            answer = element.CheckDownloadStatus(&next);
        } else if (c.Way == TRevive::PanelAfterTheAbort) {
            answer = element.CheckStatus();
            ASSERT_TRUE(element.AddHTMLPanel(&panel));
        }
        EXPECT_EQ(answer, c.Answer);
        EXPECT_EQ(element.Status(), c.StatusAfter);
        EXPECT_FALSE(element.Stopping());
        EXPECT_EQ(element.NotifyOwners(Done, 7, 9), 1);
        EXPECT_EQ(DrainThread(), c.AtThread);
        EXPECT_EQ(DrainWindow(), c.AtWindow);
    }
}

TEST_F(OwnerMessages, SendOperationsRefuseOwnersWithoutTheirTarget) {
    TOwnerInfo panelOwner;
    TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 0, 1, FThread, FWindow->Handle());
    panelOwner.SetResOwner(&panel);
    EXPECT_FALSE(panelOwner.SendCompMessage(Done, 0, 0)) << "no window handle";
    EXPECT_FALSE(panelOwner.SendThreadMessage(Done, 0, 0)) << "no thread id";
    EXPECT_FALSE(panelOwner.SendEWThreadMessage(Done, 0, 0)) << "a panel is no document";
    EXPECT_TRUE(DrainThread().empty());
    EXPECT_TRUE(DrainWindow().empty());
    panelOwner.SetHandle(FWindow->Handle());
    EXPECT_TRUE(panelOwner.SendCompMessage(Done, 1, 2));
    EXPECT_EQ(DrainWindow(), (std::vector<TReceived> {{Done, 1, 2}}));
}

// Owner bookkeeping.

TEST(ResourceElementOwners, AddingTheSameDocumentTwiceKeepsOneOwner) {
    TResourceElement element(1);
    TFakeResourceOwner document(TOwnerClass::Document, 3, 1);
    TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 0, 1);
    EXPECT_TRUE(element.AddDocument(&document));
    EXPECT_FALSE(element.AddDocument(&document));
    EXPECT_FALSE(element.AddDocument(&panel)) << "a panel is not a document";
    EXPECT_FALSE(element.AddDocument(nullptr));
    EXPECT_EQ(element.OwnerInfoListCount(), 1);
    EXPECT_TRUE(element.AddThreadID(10, 1, 1));
    EXPECT_TRUE(element.AddThreadID(10, 1, 1));
    EXPECT_EQ(element.OwnerInfoListCount(), 3);
    EXPECT_FALSE(element.AddMultiMediaPlayer(&panel)) << "wrong class";
    EXPECT_EQ(element.OwnerInfoListCount(), 3);
}

TEST(ResourceElementOwners, RemoveDocIDTakesOnlyTheNewerOfTwo) {
    TResourceElement element(1);
    TFakeResourceOwner older(TOwnerClass::Document, 3, 1);
    TFakeResourceOwner newer(TOwnerClass::Document, 3, 2);
    ASSERT_TRUE(element.AddDocument(&older));
    ASSERT_TRUE(element.AddDocument(&newer));
    EXPECT_FALSE(element.RemoveDocID(3));
    const std::vector<TOwnerInfo> owners = element.Owners();
    ASSERT_EQ(owners.size(), 1U);
    EXPECT_EQ(owners.front().PageID(), 1);
    EXPECT_TRUE(element.RemoveDocID(3));
    EXPECT_EQ(element.OwnerInfoListCount(), 0);
}

TEST(ResourceElementOwners, DocumentOwnersAreCopiedOnce) {
    TResourceElement source(1);
    TResourceElement target(2);
    TFakeResourceOwner shared(TOwnerClass::Document, 3, 1);
    TFakeResourceOwner only(TOwnerClass::Document, 4, 1);
    only.FReloading = true;
    ASSERT_TRUE(source.AddDocument(&shared));
    ASSERT_TRUE(source.AddDocument(&only));
    ASSERT_TRUE(source.AddThreadID(9, 1, 1));
    ASSERT_TRUE(target.AddDocument(&shared));
    EXPECT_TRUE(target.AddDocumentsFromResource(&source));
    EXPECT_EQ(target.OwnerInfoListCount(), 2) << "the thread owner and the shared document stay behind";
    EXPECT_TRUE(target.ExistsDocID(4));
    EXPECT_TRUE(target.GetDocIsReloading());
    EXPECT_FALSE(target.AddDocumentsFromResource(&source)) << "nothing new the second time";
    EXPECT_FALSE(target.AddDocumentsFromResource(&target));
}

TEST(ResourceElementOwners, DocumentHostsComeNewestFirst) {
    TResourceElement element(1);
    TFakeResourceOwner first(TOwnerClass::Document, 1, 1);
    TFakeResourceOwner second(TOwnerClass::Document, 2, 1);
    TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 0, 1);
    first.FHost = QStringLiteral("a.example");
    second.FHost = QStringLiteral("b.example");
    ASSERT_TRUE(element.AddDocument(&first));
    ASSERT_TRUE(element.AddTabContentsPanel(&panel, TOwnerInfo::otNewsTab));
    ASSERT_TRUE(element.AddDocument(&second));
    QStringList hosts;
    ASSERT_TRUE(element.GetDocHosts(hosts));
    EXPECT_EQ(hosts, (QStringList {QStringLiteral("b.example"), QStringLiteral("a.example")}));
    element.SetPanelResponseText(QStringLiteral("403 Forbidden"));
    EXPECT_EQ(panel.FResponseText, QStringLiteral("403 Forbidden"));
    EXPECT_TRUE(first.FResponseText.isEmpty());
}

// Status machine with the fetch worker and task thread links.

enum class TLeave { RemoveDocID, RemoveUnknownDocID, RemoveHTMLPanel, StopThreadUsage };

struct TStopCase {
    const char* Name;
    uint8_t Status;
    TLeave Leave;
    bool Answer;
    uint8_t StatusAfter;
    bool Stopping;
    bool TransferStopped;
    bool TakenOffQueues;
};

TEST(ResourceElementStatus, LastOwnerLeavingStopsAndAbortsUnfinishedElements) {
    using E = TResourceElement;
    const TStopCase cases[] = {
        {"LoadingElementIsAborted", E::LOADING, TLeave::RemoveDocID, true, E::ABORTED, true, true, true},
        {"IdleElementIsAborted", E::IDLE, TLeave::RemoveDocID, true, E::ABORTED, true, false, true},
        {"ProcessingElementIsAborted", E::PROCESSING, TLeave::RemoveHTMLPanel, true, E::ABORTED, true, false,
         true},
        {"FinishedElementStaysOK", E::OK, TLeave::RemoveDocID, true, E::OK, true, false, true},
        {"FailedElementKeepsItsError", E::DOWNLOAD_ERROR, TLeave::RemoveDocID, true, E::DOWNLOAD_ERROR, true,
         false, true},
        {"UnknownDocIDStopsNothing", E::LOADING, TLeave::RemoveUnknownDocID, false, E::LOADING, false, false,
         false},
        {"OwnerGivingUpAbortsLoading", E::LOADING, TLeave::StopThreadUsage, false, E::ABORTED, true, true,
         true},
    };
    for (const TStopCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeWorker worker;
        TFakeTaskQueue tasks;
        TResourceElement element(31);
        TFakeResourceOwner document(TOwnerClass::Document, 3, 1);
        TFakeResourceOwner panel(TOwnerClass::TabContentsPanel, 0, 0, 0, 55);
        ASSERT_TRUE(c.Leave == TLeave::RemoveHTMLPanel ? element.AddHTMLPanel(&panel)
                                                       : element.AddDocument(&document));
        element.SetStatus(c.Status);
        element.SetDownloaderThread(&worker);
        element.SetTaskThread(&tasks);
        bool answer = false;
        switch (c.Leave) {
        case TLeave::RemoveDocID:
            answer = element.RemoveDocID(3);
            break;
        case TLeave::RemoveUnknownDocID:
            answer = element.RemoveDocID(4);
            break;
        case TLeave::RemoveHTMLPanel:
            answer = element.RemoveHTMLPanel(55);
            break;
        case TLeave::StopThreadUsage:
            element.StopThreadUsage(true);
            break;
        }
        EXPECT_EQ(answer, c.Answer);
        EXPECT_EQ(element.Status(), c.StatusAfter);
        EXPECT_EQ(element.Stopping(), c.Stopping);
        EXPECT_EQ(worker.FStoppedID, c.TransferStopped ? 31U : 0U);
        EXPECT_EQ(worker.FRemovedID, c.TakenOffQueues ? 31U : 0U);
        EXPECT_EQ(tasks.FRemovedID, c.TakenOffQueues ? 31U : 0U);
        EXPECT_EQ(element.DownloaderThread() == nullptr, c.TakenOffQueues);
        EXPECT_EQ(element.TaskThread() == nullptr, c.TakenOffQueues);
        if (c.TransferStopped) {
            EXPECT_EQ(worker.FSoftStop, c.Leave == TLeave::StopThreadUsage)
                << "only an owner giving up stops softly";
        }
    }
}

struct TJoinCase {
    const char* Name;
    uint8_t Status;
    uint8_t Answer;
    uint8_t StatusAfter;
    int32_t Owners;
};

TEST(ResourceElementStatus, LaterOwnersJoinOnlyUnfinishedElements) {
    using E = TResourceElement;
    const TJoinCase cases[] = {
        {"IdleJoins", E::IDLE, E::IDLE, E::IDLE, 2},
        {"LoadingJoins", E::LOADING, E::LOADING, E::LOADING, 2},
        {"ProcessingJoins", E::PROCESSING, E::PROCESSING, E::PROCESSING, 2},
        {"AbortedIsRevivedAndJoins", E::ABORTED, E::ABORTED, E::IDLE, 2},
        {"FinishedIsReusedWithoutJoining", E::OK, E::OK, E::OK, 1},
        {"DownloadErrorIsNotJoined", E::DOWNLOAD_ERROR, E::DOWNLOAD_ERROR, E::DOWNLOAD_ERROR, 1},
        {"CancelledIsNotJoined", E::DOWNLOAD_CANCELLED, E::DOWNLOAD_CANCELLED, E::DOWNLOAD_CANCELLED, 1},
        {"ProcessingErrorIsNotJoined", E::PROCESSING_ERROR, E::PROCESSING_ERROR, E::PROCESSING_ERROR, 1},
    };
    for (const TJoinCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TResourceElement element(1);
        TFakeResourceOwner first(TOwnerClass::Document, 1, 1);
        TFakeResourceOwner later(TOwnerClass::Document, 2, 1);
        ASSERT_TRUE(element.AddDocument(&first));
        element.SetStatus(c.Status);
        EXPECT_EQ(element.CheckDownloadStatus(&later), c.Answer);
        EXPECT_EQ(element.Status(), c.StatusAfter);
        EXPECT_EQ(element.OwnerInfoListCount(), c.Owners);
    }
}

TEST(ResourceElementStatus, DispatcherClaimsAnIdleElementOnce) {
    TResourceElement element(1);
    EXPECT_TRUE(element.CheckIdleStatus());
    EXPECT_FALSE(element.CheckIdleStatus());
    EXPECT_EQ(element.Status(), TResourceElement::LOADING);
    element.SetStatus(TResourceElement::ABORTED);
    EXPECT_EQ(element.CheckStatus(), TResourceElement::ABORTED);
    EXPECT_TRUE(element.CheckIdleStatus()) << "the abort was revived to IDLE";
}

TEST(ResourceElementStatus, ErrorStatusCoversTheFailures) {
    for (uint8_t status = 0; status <= 8; ++status) {
        TResourceElement element(1);
        element.SetStatus(status);
        EXPECT_EQ(element.ErrorStatus(), status >= 4 && status <= 7) << int(status);
    }
}

TEST(ResourceElementStatus, PriorityOnlyRises) {
    TResourceElement element(1);
    element.SetDownloadPriority(3);
    element.SetDownloadPriority(1);
    EXPECT_EQ(element.DownloadPriority(), 3);
    element.SetDownloadPriority(4);
    EXPECT_EQ(element.DownloadPriority(), 4);
}

TEST(ResourceElementStatus, RetiredWorkerIsForgottenOnlyByItsOwnElements) {
    TFakeWorker worker;
    TFakeWorker other;
    TResourceElement element(1);
    element.SetDownloaderThread(&worker);
    EXPECT_FALSE(element.CheckAndRemoveDownloaderThread(&other));
    EXPECT_EQ(element.DownloaderThread(), &worker);
    EXPECT_TRUE(element.CheckAndRemoveDownloaderThread(&worker));
    EXPECT_EQ(element.DownloaderThread(), nullptr);
}

// Addresses are read through the scheme tables.
class ResourceElementInfo : public ::testing::Test {
protected:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(ResourceElementInfo, InfoLineNamesStatusPriorityAndCutsLongAddresses) {
    TResourceElement element(12);
    TFakeResourceOwner first(TOwnerClass::Document, 5, 1);
    TFakeResourceOwner second(TOwnerClass::Document, 6, 1);
    TFakeWorker worker;
    ASSERT_TRUE(element.AddDocument(&first));
    ASSERT_TRUE(element.AddDocument(&second));
    element.SetStatus(TResourceElement::PROCESSING);
    element.SetDownloadPriority(3);
    element.SetDownloaderThread(&worker);
    const QString address = QStringLiteral("http://example.com/") + QString(81, u'a');
    element.SetURI(address);
    ASSERT_EQ(element.BaseURIStr().size(), 100);
    const QString info = element.GetInfoString();
    EXPECT_TRUE(
        info.startsWith(QStringLiteral("ID:12, DocIDs:6, 5, Status:PROCESSING, Priority:higher, "
                                       "ContentType:'', Size:0, DownloaderThread.ThreadID:4242, BaseURI:'")))
        << info.toStdString();
    EXPECT_TRUE(info.contains(u'\'' + address.left(40) + QStringLiteral("...'"))) << info.toStdString();
    EXPECT_FALSE(info.contains(address.left(41)));
    EXPECT_TRUE(info.endsWith(QStringLiteral(", Hash:") + QString::number(element.BaseURI().Hash())));
}

} // namespace
