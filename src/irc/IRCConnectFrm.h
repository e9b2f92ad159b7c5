#pragma once

#include <memory>

#include "ui/ChildForm.h"

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QWidget;
class TIRCBookmark;

// The settings of one IRC server connection and, for a bookmark, its name. OK is offered once the
// host, the real name, the name (when shown) and both nicknames are usable; the rule is checked as
// the focus leaves a field.
class TIRCConnectFrm : public TChildForm {
    Q_OBJECT

public:
    explicit TIRCConnectFrm(QWidget* aParent = nullptr);

    // Texts, and the name row shown (a bookmark) or not (a connection).
    void Prepare(bool aShowName);
    void UpdateFromConfig(const TIRCBookmark& aSettings);
    void CopyToConfig(TIRCBookmark& aSettings) const;
    // Whether OK may be pressed with what the fields hold.
    [[nodiscard]] bool SettingsUsable() const;
    void UpdateOkButton();

    [[nodiscard]] QLineEdit* NameEdt() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* HostEdt() const { return FHostEdt; }
    [[nodiscard]] QSpinBox* PortSpn() const { return FPortSpn; }
    [[nodiscard]] QCheckBox* UseTLSChk() const { return FUseTLSChk; }
    [[nodiscard]] QLineEdit* UsernameEdt() const { return FUsernameEdt; }
    [[nodiscard]] QLineEdit* PasswordEdt() const { return FPasswordEdt; }
    [[nodiscard]] QLineEdit* NicknameEdt() const { return FNicknameEdt; }
    [[nodiscard]] QLineEdit* AltNicknameEdt() const { return FAltNicknameEdt; }
    [[nodiscard]] QLineEdit* RealnameEdt() const { return FRealnameEdt; }
    [[nodiscard]] QComboBox* EncodingCb() const { return FEncodingCb; }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QLineEdit* AddEdit(class QFormLayout* aLayout, QLabel*& aLabel);

    QWidget* FNameRow = nullptr;
    QLabel* FNameLbl = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLabel* FHostLbl = nullptr;
    QLineEdit* FHostEdt = nullptr;
    QLabel* FPortLbl = nullptr;
    QSpinBox* FPortSpn = nullptr;
    QCheckBox* FUseTLSChk = nullptr;
    QLabel* FUsernameLbl = nullptr;
    QLineEdit* FUsernameEdt = nullptr;
    QLabel* FPasswordLbl = nullptr;
    QLineEdit* FPasswordEdt = nullptr;
    QLabel* FNicknameLbl = nullptr;
    QLineEdit* FNicknameEdt = nullptr;
    QLabel* FAltNicknameLbl = nullptr;
    QLineEdit* FAltNicknameEdt = nullptr;
    QLabel* FRealnameLbl = nullptr;
    QLineEdit* FRealnameEdt = nullptr;
    QLabel* FEncodingLbl = nullptr;
    QComboBox* FEncodingCb = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    bool FShowName = false;
};

// Opens the connect dialog on a copy of ConnectionInfo and takes the edited settings back on OK.
class TIRCConnectFrmViewer {
public:
    TIRCConnectFrmViewer();
    ~TIRCConnectFrmViewer();

    // aEditing: the fields start from ConnectionInfo, else from a new bookmark's values.
    // aShowName: the bookmark's name is edited too. True when the user pressed OK.
    [[nodiscard]] bool Execute(bool aEditing, bool aShowName, QWidget* aParent);

    // The settings going in and out.
    TIRCBookmark& ConnectionInfo() { return *FConnectionInfo; }

private:
    std::unique_ptr<TIRCBookmark> FConnectionInfo;
};
