/*
 * Runs one login dialog at a time and stands between it and the hub. Execute blocks in the
 * dialog's modal loop; meanwhile the dialog calls back for the remember setting and the saved
 * logins, and on closing leaves its values in FUsername and FPassword through DialogClosed.
 * Execute then copies them out and clears them.
 */
#include "shell/LoginDialogViewer.h"

#include <QApplication>

#include "broker/hub/HubAccess.h"
#include "broker/logins/WebLoginAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/settings/HubSettingValues.h"
#include "shell/LoginDialog.h"
#include "storage/WebDBRecords.h"

TLoginDialogViewer::TLoginDialogViewer(THubAccess* aDownloadManager) : FDownloadManager(aDownloadManager) {}

bool TLoginDialogViewer::Execute(const TLoginDialogRequest& aRequest, QString& aUsername,
                                 QString& aPassword) {
    // The modal loop keeps handling events, so a second request can arrive while the dialog is
    // open. It is refused, and the caller's strings stay untouched.
    if (FFormIsShowing)
        return false;
    FFormIsShowing = true;
    FUsername.clear();
    FPassword.clear();
    bool confirmed = false;
    {
        // The inner block destroys the dialog before its values are handed out.
        TLoginDialog dialog(*this, aRequest, QApplication::activeWindow());
        dialog.AfterConstruction();
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    FFormIsShowing = false;
    // What was typed into a refused dialog goes nowhere.
    aUsername = confirmed ? FUsername : QString();
    aPassword = confirmed ? FPassword : QString();
    // The viewer outlives the dialog, so it must not go on holding the password.
    FUsername.clear();
    FPassword.clear();
    return confirmed;
}

// Runs inside exec, from the dialog's done, and so before Execute reads the two strings.
void TLoginDialogViewer::DialogClosed(const QString& aUsername, const QString& aPassword) {
    FUsername = aUsername;
    FPassword = aPassword;
    FFormIsShowing = false;
}

int32_t TLoginDialogViewer::Autofill() const {
    return FDownloadManager != nullptr ? FDownloadManager->Settings().Values().CEF.Autofill
                                       : AUTOFILL_NOT_GIVEN;
}

// The return value only numbers the request. The logins are fetched with
// Web_CopyCheckAutofillResults once aHandle has been told of the answer.
int32_t TLoginDialogViewer::Web_CheckAutofill(const TLoginTarget& aTarget, plat::HWND aHandle) {
    if (FDownloadManager == nullptr)
        return -1;
    return FDownloadManager->WebLogins().Web_CheckAutofill(aTarget.Scheme, aTarget.Host, QString(), QString(),
                                                           aTarget.Realm, aTarget.Port, aHandle);
}

bool TLoginDialogViewer::Web_CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult) {
    return FDownloadManager != nullptr &&
           FDownloadManager->WebLogins().Web_CopyCheckAutofillResults(aReqID, aResult);
}

// An insert carries the host's whole address, realm and remember setting along with its ID,
// whereas an update names the login and the host by ID alone.
int32_t TLoginDialogViewer::Web_InsertAutofill(const THostAutoFillResultItem& aHost, int32_t aFieldType,
                                               const QString& aName1, const QString& aValue1,
                                               const QString& aName2, const QString& aValue2,
                                               plat::HWND aHandle) {
    if (FDownloadManager == nullptr)
        return -1;
    return FDownloadManager->WebLogins().Web_InsertAutofill(aHost.ID, aHost.Scheme, aHost.Host, aHost.Port,
                                                            aHost.Realm, aHost.Autofill, aFieldType, aName1,
                                                            aValue1, aName2, aValue2, aHandle);
}

int32_t TLoginDialogViewer::Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                               const QString& aName1, const QString& aValue1,
                                               const QString& aName2, const QString& aValue2,
                                               plat::HWND aHandle) {
    if (FDownloadManager == nullptr)
        return -1;
    return FDownloadManager->WebLogins().Web_UpdateAutofill(aID, aHostID, aFieldType, aName1, aValue1, aName2,
                                                            aValue2, aHandle);
}
