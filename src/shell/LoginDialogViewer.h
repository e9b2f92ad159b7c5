#pragma once

#include <cstdint>

#include <QString>

#include "broker/logins/LoginManager.h"
#include "platform/base/WinTypes.h"

class THubAccess;
struct THostAutoFillResultItem;

// Opens the login dialog for the login manager, one at a time, and carries the dialog's results. It
// reaches the browser's saved logins (the web store) through the hub; without a hub the store's
// calls answer -1 or false and the remember setting reads "ask". User-interface thread.
class TLoginDialogViewer {
public:
    explicit TLoginDialogViewer(THubAccess* aDownloadManager = nullptr);
    virtual ~TLoginDialogViewer() = default;
    TLoginDialogViewer(const TLoginDialogViewer&) = delete;
    TLoginDialogViewer& operator=(const TLoginDialogViewer&) = delete;

    // Shows the dialog modally; true when it closed with OK, with what it held then (nothing
    // otherwise). False at once when a dialog of this viewer is open already.
    [[nodiscard]] bool Execute(const TLoginDialogRequest& aRequest, QString& aUsername, QString& aPassword);
    [[nodiscard]] bool FormIsShowing() const { return FFormIsShowing; }

    // Saving logins: 0 never, 1 always, 2 ask.
    [[nodiscard]] virtual int32_t Autofill() const;
    // The saved logins of aTarget, answered to aHandle; the request's number, or -1.
    [[nodiscard]] virtual int32_t Web_CheckAutofill(const TLoginTarget& aTarget, plat::HWND aHandle);
    [[nodiscard]] virtual bool Web_CopyCheckAutofillResults(int32_t aReqID, THostAutoFillResultItem& aResult);
    [[nodiscard]] virtual int32_t Web_InsertAutofill(const THostAutoFillResultItem& aHost, int32_t aFieldType,
                                                     const QString& aName1, const QString& aValue1,
                                                     const QString& aName2, const QString& aValue2,
                                                     plat::HWND aHandle);
    [[nodiscard]] virtual int32_t Web_UpdateAutofill(int32_t aID, int32_t aHostID, int32_t aFieldType,
                                                     const QString& aName1, const QString& aValue1,
                                                     const QString& aName2, const QString& aValue2,
                                                     plat::HWND aHandle);

    // The dialog closes, whatever closes it: what it held, and the viewer is free again.
    void DialogClosed(const QString& aUsername, const QString& aPassword);

private:
    THubAccess* FDownloadManager;
    QString FUsername;
    QString FPassword;
    bool FFormIsShowing {false};
};
