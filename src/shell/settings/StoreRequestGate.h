#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"
#include "ui/BusyCursor.h"

class QObject;
class QWidget;
class TChildForm;
namespace plat {
class TMessageReceiver;
} // namespace plat

// A settings dialog's requests to a store that answers later (a check, a clearing): while one is
// awaited the dialog's controls are disabled and the pointer shows work; the answer, by its message,
// says which text to show. One request at a time. GUI thread.
class TStoreRequestGate {
public:
    // A store's answer message and the texts shown when it reports success or failure.
    struct TAnswer {
        plat::UINT Message;
        int32_t SuccessText;
        int32_t FailureText;
    };
    // Shows a text: an error when aError.
    using TShow = std::function<void(bool aError, int32_t aText)>;

    TStoreRequestGate(QObject* aOwner, std::vector<TAnswer> aAnswers, TShow aShow);
    ~TStoreRequestGate();
    TStoreRequestGate(const TStoreRequestGate&) = delete;
    TStoreRequestGate& operator=(const TStoreRequestGate&) = delete;

    // The window the stores answer to.
    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] bool Busy() const { return FBusyCursor.has_value(); }
    // The controls disabled while a request is awaited, and the button panel, which stays usable
    // when a request asks to keep it.
    void SetControls(std::vector<QWidget*> aControls, QWidget* aButtons);

    // Disables the controls and runs aRequest with the answering window; aAnswer is the message the
    // store answers with. Nothing happens while another request is awaited.
    void Begin(bool aKeepButtons, plat::UINT aAnswer, const std::function<bool(plat::HWND)>& aRequest);

private:
    plat::LRESULT Answered(plat::UINT aMsg, plat::WPARAM aWParam);
    void SetEnabled(bool aEnabled, bool aKeepButtons);

    std::vector<TAnswer> FAnswers;
    TShow FShow;
    std::vector<QWidget*> FControls;
    QWidget* FButtons = nullptr;
    std::optional<TBusyCursor> FBusyCursor;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
};

// The gate of a dialog whose only store request is an integrity check: aControls are held while it
// runs, and the answer is told in a box over aDialog.
[[nodiscard]] std::unique_ptr<TStoreRequestGate> NewIntegrityCheckGate(TChildForm& aDialog,
                                                                       std::vector<QWidget*> aControls);
