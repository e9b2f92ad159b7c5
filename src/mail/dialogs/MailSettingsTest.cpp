#include "mail/dialogs/MailSettingsTest.h"

#include "broker/hub/DownloadManager.h"
#include "core/EmailConfig.h"
#include "mail/dialogs/MailDialogsLog.h"
#include "platform/base/MessageReceiver.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/EmailResourceElement.h"
#include "resources/OwnerInfo.h"

TMailSettingsTest::TMailSettingsTest(TDownloadManager* aHub, TDone aDone)
    : FHub(aHub), FDone(std::move(aDone)),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              if (aMsg == TEmailResourceElement::SettingsTestedMsg)
                  Answered(static_cast<uint32_t>(aWParam), aLParam != 0);
              return plat::LRESULT(0);
          })) {}

TMailSettingsTest::~TMailSettingsTest() {
    // No answer reaches a test that is gone.
    FReceiver.reset();
    Release(FIncoming);
    Release(FOutgoing);
}

plat::HWND TMailSettingsTest::OwnerHandle() const {
    return FReceiver ? FReceiver->Handle() : 0;
}

bool TMailSettingsTest::Running() const {
    return FIncoming.Request != nullptr || FOutgoing.Request != nullptr;
}

void TMailSettingsTest::Release(TPending& aPending) {
    if (!aPending.Request)
        return;
    if (FHub != nullptr)
        FHub->RemoveResourceFromPending(aPending.ID);
    // Waits for a worker that may still be finishing the request.
    aPending.Request->StopThreadUsage(false);
    aPending.Request.reset();
    aPending.ID = 0;
}

bool TMailSettingsTest::Start(TSide aSide, const TEmailConfig& aAccount) {
    if (FHub == nullptr)
        return false;
    TPending& pending = aSide == TSide::Incoming ? FIncoming : FOutgoing;
    Release(pending);
    const uint32_t id = FHub->GetNextResourceID();
    std::unique_ptr<TEmailResourceElement> request = aSide == TSide::Incoming
                                                         ? std::make_unique<TEmailResourceElement>(id)
                                                         : std::make_unique<TEmailPostResourceElement>(id);
    request->SetConfig(aAccount);
    request->SetConfigCheck(true);
    if (!request->AddForm(this, TOwnerInfo::otMailTab))
        return false;
    pending.Request = std::move(request);
    pending.ID = id;
    TEmailResourceElement* queued = pending.Request.get();
    const bool taken = aSide == TSide::Incoming
                           ? FHub->EMAIL_CheckAccount(queued)
                           : FHub->EMAIL_SendMessage(static_cast<TEmailPostResourceElement*>(queued));
    if (!taken) {
        Release(pending);
        return false;
    }
    qCInfo(lcMailDialogs) << "mail settings test:" << (aSide == TSide::Incoming ? "incoming" : "outgoing")
                          << "started";
    return true;
}

void TMailSettingsTest::Answered(uint32_t aID, bool aPassed) {
    TPending* pending = nullptr;
    TSide side = TSide::Incoming;
    if (aID != 0 && aID == FIncoming.ID) {
        pending = &FIncoming;
    } else if (aID != 0 && aID == FOutgoing.ID) {
        pending = &FOutgoing;
        side = TSide::Outgoing;
    }
    QString reason;
    if (pending != nullptr && !aPassed)
        reason = pending->Request->ResponseText();
    if (pending != nullptr)
        Release(*pending);
    const char* sideName = side == TSide::Incoming ? "incoming" : "outgoing";
    if (pending == nullptr)
        qCInfo(lcMailDialogs) << "mail settings test: an answer of no test under way";
    else if (aPassed)
        qCInfo(lcMailDialogs) << "mail settings test:" << sideName << "passed";
    else
        qCInfo(lcMailDialogs).noquote() << "mail settings test:" << sideName << "failed:" << reason;
    if (FDone && pending != nullptr)
        FDone(side, aPassed, reason);
}
