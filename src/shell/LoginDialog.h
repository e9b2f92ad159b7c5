#pragma once

#include <memory>

#include "broker/logins/LoginManager.h"
#include "storage/WebDBRecords.h"
#include "ui/ChildForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TLoginDialogViewer;
namespace plat {
class TMessageReceiver;
} // namespace plat

// Asks for a user name and a password for a server's or proxy's realm. With the remember check box
// it offers the user names saved for that server and realm, fills in the password of the one chosen,
// and saves a new or changed login when the check box says so (the browser's remember setting: never,
// always, or ask). The user name is used and saved without surrounding blanks; the password as
// typed. User-interface thread.
class TLoginDialog : public TChildForm {
    Q_OBJECT

public:
    // The web store's answer to the saved-logins query: wParam 1 when found, lParam the request.
    static constexpr plat::UINT AutofillCheckedMessage = 0x8421;

    TLoginDialog(TLoginDialogViewer& aViewer, const TLoginDialogRequest& aRequest,
                 QWidget* aParent = nullptr);
    ~TLoginDialog() override;

    [[nodiscard]] plat::HWND Handle() const;
    void done(int aResult) override;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void CreateControls();
    // Places the buttons below the check box, or in its place when it is hidden.
    void PlaceButtons();
    void SetCheckFrom(int32_t aAutofill);
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void AutofillChecked(bool aFound, int32_t aReqID);
    void UsernameChanged(const QString& aText);
    void OkClicked();
    void SaveLogin(const QString& aUsername, const QString& aPassword);

    TLoginDialogViewer& FViewer;
    TLoginDialogRequest FRequest;
    THostAutoFillResultItem FHostAutofill;
    bool FShown {false};
    QLabel* FTitleLbl {nullptr};
    QLabel* FUsernameLbl {nullptr};
    QComboBox* FUsernameCb {nullptr};
    QLabel* FPasswordLbl {nullptr};
    QLineEdit* FPasswordEdt {nullptr};
    QCheckBox* FSaveLoginInfoChk {nullptr};
    QPushButton* FOkBtn {nullptr};
    QPushButton* FCancelBtn {nullptr};
    std::unique_ptr<plat::TMessageReceiver> FWindow;
};
