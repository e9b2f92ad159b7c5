/*
 * Connects a browser's script dialogs and certificate errors to boxes shown by its window. An
 * event handler records the question with its callback, then queues a call to the parent widget's
 * thread, where the recorded question is shown. Handlers and queued calls reach the records
 * through weak pointers and check them again each time, because the window may go between the
 * event and the box. If the call cannot be queued, the records are cleared and the question is
 * refused at once.
 */
#include "webtabs/CEFPageQuestions.h"

#include <optional>

#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/cef/Chromium.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/CertErrorFrmViewer.h"
#include "ui/CustomInputQueryFrmViewer.h"
#include "webtabs/WebTabsLog.h"

namespace {

// The boxes belong to the top-level window around aParent, or to none when aParent is null. That
// window is captured as a plain pointer, so the set is built afresh for each showing and must not
// be kept beyond it.
TCEFPageDialogs::TBoxes DialogBoxes(QWidget* aParent) {
    TCEFPageDialogs::TBoxes boxes;
    QWidget* window = aParent != nullptr ? aParent->window() : nullptr;
    boxes.Warning = [window](const QString& aTitle, const QString& aText) {
        ShowWarningMessageBox(window, aTitle, aText);
    };
    boxes.Question = [window](const QString& aTitle, const QString& aText) {
        return ShowYesNoMessageBox(window, aTitle, aText);
    };
    boxes.Input = [window](const TCEFPageDialogs::TBoxes::TInput& aInput) -> std::optional<QString> {
        TCustomInputQueryFrmViewer viewer({.Caption = aInput.Caption,
                                           .Title = aInput.Title,
                                           .SubTitle = aInput.SubTitle,
                                           .Question = aInput.Question,
                                           .Answer = aInput.Answer},
                                          window);
        // A cancelled box gives no value, which keeps it apart from an empty answer that the user
        // accepted.
        if (!viewer.Execute())
            return std::nullopt;
        return viewer.Answer();
    };
    boxes.Text = [](int32_t aIndex) { return GlobalTranslations().GetItem(aIndex); };
    return boxes;
}

// Runs aShow on the owner's thread once the engine's event has returned; false when the owner is
// gone and nobody would show it.
bool Later(const TCEFPageQuestions::TOwner& aOwner, std::function<void(QWidget*)> aShow) {
    QWidget* parent = aOwner.DialogParent;
    if (parent == nullptr)
        return false;
    // The parent is also the context of the queued call: Qt discards the call if the parent is
    // destroyed first, so the captured pointer is still valid whenever aShow runs.
    return QMetaObject::invokeMethod(
        parent,
        [parent, show = std::move(aShow)] {
            // An exception must not escape into Qt's event loop, so it is logged and ends here.
            try {
                show(parent);
            } catch (...) {
                plat::LogSwallowedError(lcWebTabs());
            }
        },
        Qt::QueuedConnection);
}

} // namespace

// The caller has to keep the returned pointer. The handlers hold it weakly, so once it is released
// script dialogs are suppressed and certificate errors refused.
std::shared_ptr<TCEFPageQuestions> BindPageQuestions(plat::TChromium& aBrowser,
                                                     TCEFPageQuestions::TOwner aOwner) {
    auto questions = std::make_shared<TCEFPageQuestions>();
    const std::weak_ptr<TCEFPageQuestions> weak = questions;
    // Both question handlers share this one copy of the owner, which lives as long as either of
    // them is bound.
    const auto owner = std::make_shared<TCEFPageQuestions::TOwner>(std::move(aOwner));
    using namespace plat;
    aBrowser.OnJsdialog = [owner, weak](TChromiumCore*, const ICefBrowser&, const QString& aOrigin,
                                        TCefJsDialogType aType, const QString& aMessage,
                                        const QString& aDefaultText, const ICefJsDialogCallback& aCallback,
                                        bool& aSuppress, bool& aHandled) {
        const std::shared_ptr<TCEFPageQuestions> list = weak.lock();
        // Nothing has been recorded at this point, so the dialog is suppressed and reported as not
        // handled; no later answer will come from here.
        if (!list || !aCallback || (owner->Going && owner->Going())) {
            aSuppress = true;
            aHandled = false;
            return;
        }
        const bool leavePage = TCEFPageDialogs::IsLeavePageQuestion(aType, aMessage);
        const bool recorded =
            leavePage ? list->Dialogs.RecordBeforeUnload(aMessage, false, aCallback)
                      : list->Dialogs.RecordJsDialog(aOrigin, aType, aMessage, aDefaultText, aCallback);
        // Without the box nobody would answer the page, which would wait for ever.
        if (recorded && !Later(*owner, [weak, leavePage](QWidget* aParent) {
                // Locked again because the records may have been released while the call was
                // waiting in the queue.
                if (const std::shared_ptr<TCEFPageQuestions> later = weak.lock()) {
                    if (leavePage)
                        later->Dialogs.ShowBeforeUnload(DialogBoxes(aParent));
                    else
                        later->Dialogs.ShowJsDialog(DialogBoxes(aParent));
                }
            })) {
            list->Dialogs.Reset();
            // The answer goes through the event's own callback reference, so it does not depend on
            // the records that were just reset.
            aCallback->Cont(false, aDefaultText);
        }
        aHandled = true;
    };
    aBrowser.OnResetDialogState = [weak](TChromiumCore*, const ICefBrowser&) {
        if (const std::shared_ptr<TCEFPageQuestions> list = weak.lock())
            list->Dialogs.Reset();
    };
    aBrowser.OnCertificateError = [owner, weak](TChromiumCore*, const ICefBrowser&, int32_t aCertError,
                                                const QString& aRequestUrl, const ICefSslInfo& aSslInfo,
                                                const ICefRequestCallback& aCallback, bool& aResult) {
        // Runs before the checks below, so the owner hears of the error even when the request is
        // then refused.
        if (owner->CertificateError)
            owner->CertificateError();
        const std::shared_ptr<TCEFPageQuestions> list = weak.lock();
        // True tells the engine that the answer comes later through aCallback. The order of the
        // tests matters: nothing is recorded for a window that is going.
        aResult = list && !(owner->Going && owner->Going()) &&
                  list->CertErrors.Record(aRequestUrl, aCertError, aSslInfo, aCallback);
        // Without the dialog nobody would ask: the engine refuses the request.
        if (aResult && !Later(*owner, [weak](QWidget* aParent) {
                if (const std::shared_ptr<TCEFPageQuestions> later = weak.lock())
                    later->CertErrors.Show([aParent](const TCEFCertErrorInfo& aError) {
                        // Each error gets its own viewer, and what it returns is handed back to
                        // Show as the user's decision.
                        return TCertErrorFrmViewer().Execute(aError, aParent->window());
                    });
            })) {
            // The record and the result change together, so no callback is kept for a request that
            // is being refused here.
            list->CertErrors.Clear();
            aResult = false;
        }
    };
    return questions;
}
