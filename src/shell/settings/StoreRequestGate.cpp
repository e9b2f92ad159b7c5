#include "shell/settings/StoreRequestGate.h"

#include <QWidget>

#include "platform/base/Messages.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "storage/DatabaseMessages.h"
#include "ui/ChildForm.h"
#include "ui/DialogTexts.h"

TStoreRequestGate::TStoreRequestGate(QObject* aOwner, std::vector<TAnswer> aAnswers, TShow aShow)
    : FAnswers(std::move(aAnswers)), FShow(std::move(aShow)),
      FReceiver(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) { return Answered(aMsg, aWParam); },
          aOwner)) {}

TStoreRequestGate::~TStoreRequestGate() = default;

plat::HWND TStoreRequestGate::Handle() const {
    return FReceiver->Handle();
}

void TStoreRequestGate::SetControls(std::vector<QWidget*> aControls, QWidget* aButtons) {
    FControls = std::move(aControls);
    FButtons = aButtons;
}

void TStoreRequestGate::Begin(bool aKeepButtons, plat::UINT aAnswer,
                              const std::function<bool(plat::HWND)>& aRequest) {
    if (Busy())
        return;
    FBusyCursor.emplace();
    SetEnabled(false, aKeepButtons);
    if (!aRequest(Handle()))
        // The store does not run, so it will never answer: the request failed.
        static_cast<void>(plat::PostMessage(Handle(), aAnswer, 0, 0));
}

plat::LRESULT TStoreRequestGate::Answered(plat::UINT aMsg, plat::WPARAM aWParam) {
    try {
        for (const TAnswer& answer : FAnswers) {
            if (answer.Message != aMsg)
                continue;
            if (!Busy())
                break;
            const bool succeeded = aWParam != 0;
            FShow(!succeeded, succeeded ? answer.SuccessText : answer.FailureText);
            FBusyCursor.reset();
            SetEnabled(true, true);
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return 0;
}

void TStoreRequestGate::SetEnabled(bool aEnabled, bool aKeepButtons) {
    for (QWidget* control : FControls)
        control->setEnabled(aEnabled);
    if (FButtons != nullptr)
        FButtons->setEnabled(aEnabled || aKeepButtons);
}

std::unique_ptr<TStoreRequestGate> NewIntegrityCheckGate(TChildForm& aDialog,
                                                         std::vector<QWidget*> aControls) {
    constexpr int32_t TextPassed = 24;
    constexpr int32_t TextFailed = 25;
    auto gate = std::make_unique<TStoreRequestGate>(
        &aDialog, std::vector<TStoreRequestGate::TAnswer> {{DBM_CHECK_DONE, TextPassed, TextFailed}},
        [&aDialog](bool aError, int32_t /*aText*/) {
            if (aError)
                aDialog.ShowErrorMsg(aDialog.windowTitle(),
                                     DialogText(TextFailed, "Database integrity check failed!"));
            else
                aDialog.ShowInfoMsg(aDialog.windowTitle(),
                                    DialogText(TextPassed, "The database integrity check was successful."));
        });
    gate->SetControls(std::move(aControls), nullptr);
    return gate;
}
