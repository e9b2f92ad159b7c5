#pragma once

#include "ui/ChildForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TFTPBookmark;

// The settings of one FTP connection and, for a bookmark, its name. It edits and neither connects
// nor stores. Only the settings the connection carries out have controls; the bookmark's others
// pass through unchanged. OK is offered once there is a host and, when shown, a name.
class TFTPConnectFrm : public TChildForm {
    Q_OBJECT

public:
    explicit TFTPConnectFrm(QWidget* aParent = nullptr);

    // Texts and lists, and the name row shown (a bookmark) or not (a connection).
    void Prepare(bool aShowName);
    void UpdateFromConfig(const TFTPBookmark& aSettings);
    void CopyToConfig(TFTPBookmark& aSettings) const;
    [[nodiscard]] bool SettingsUsable() const;

    [[nodiscard]] QLineEdit* NameEdt() const { return FNameEdt; }
    [[nodiscard]] QLineEdit* HostEdt() const { return FHostEdt; }
    [[nodiscard]] QSpinBox* PortSpn() const { return FPortSpn; }
    [[nodiscard]] QLineEdit* UsernameEdt() const { return FUsernameEdt; }
    [[nodiscard]] QLineEdit* PasswordEdt() const { return FPasswordEdt; }
    [[nodiscard]] QLineEdit* ProxyHostEdt() const { return FProxyHostEdt; }
    [[nodiscard]] QSpinBox* ProxyPortSpn() const { return FProxyPortSpn; }
    [[nodiscard]] QComboBox* ProxyTypeCmb() const { return FProxyTypeCmb; }
    [[nodiscard]] QComboBox* UseTLSCb() const { return FUseTLSCb; }
    [[nodiscard]] QCheckBox* PassiveChk() const { return FPassiveChk; }
    [[nodiscard]] QCheckBox* UseMLISChk() const { return FUseMLISChk; }
    [[nodiscard]] QSpinBox* ReadSpn() const { return FReadSpn; }
    // The Advanced page's controls by object name (IPVersionCb, AccountEdt, DataPortCb ...).
    template <typename TControl> [[nodiscard]] TControl* Control(const char* aName) const {
        return findChild<TControl*>(QString::fromLatin1(aName));
    }
    [[nodiscard]] QPushButton* OkBtn() const { return FOkBtn; }

protected:
    // The first page shows and the host takes the keyboard.
    void showEvent(QShowEvent* aEvent) override;

private:
    QWidget* BuildGeneralPage();
    QWidget* BuildProxyPage();
    QWidget* BuildAdvancedPage();
    // The TLS choice enables the AUTH list and CCC, CCC decides the data protection; the data-port
    // choice shows its ports.
    void UpdateControls();
    void UpdateOkButton();

    bool FShowName = false;
    QTabWidget* FPages = nullptr;
    QLabel* FNameLbl = nullptr;
    QLineEdit* FNameEdt = nullptr;
    QLabel* FHostLbl = nullptr;
    QLineEdit* FHostEdt = nullptr;
    QLabel* FPortLbl = nullptr;
    QSpinBox* FPortSpn = nullptr;
    QLabel* FUsernameLbl = nullptr;
    QLineEdit* FUsernameEdt = nullptr;
    QLabel* FPasswordLbl = nullptr;
    QLineEdit* FPasswordEdt = nullptr;
    QLabel* FProxyHostLbl = nullptr;
    QLineEdit* FProxyHostEdt = nullptr;
    QLabel* FProxyPortLbl = nullptr;
    QSpinBox* FProxyPortSpn = nullptr;
    QLabel* FProxyUsernameLbl = nullptr;
    QLineEdit* FProxyUsernameEdt = nullptr;
    QLabel* FProxyPasswordLbl = nullptr;
    QLineEdit* FProxyPasswordEdt = nullptr;
    QLabel* FProxyTypeLbl = nullptr;
    QComboBox* FProxyTypeCmb = nullptr;
    QLabel* FUseTLSLbl = nullptr;
    QComboBox* FUseTLSCb = nullptr;
    QCheckBox* FPassiveChk = nullptr;
    QCheckBox* FUseMLISChk = nullptr;
    QLabel* FReadLbl = nullptr;
    QSpinBox* FReadSpn = nullptr;
    QLabel* FIPVersionLbl = nullptr;
    QComboBox* FIPVersionCb = nullptr;
    QLabel* FAccountLbl = nullptr;
    QLineEdit* FAccountEdt = nullptr;
    QLabel* FAUTHCmdLbl = nullptr;
    QComboBox* FAUTHCmdCb = nullptr;
    QGroupBox* FDataGbx = nullptr;
    QLabel* FDataPortProtectionLbl = nullptr;
    QComboBox* FDataPortProtectionCb = nullptr;
    QCheckBox* FUseCCCChk = nullptr;
    QLabel* FDataPortLbl = nullptr;
    QComboBox* FDataPortCb = nullptr;
    QSpinBox* FDataPortMinSpn = nullptr;
    QLabel* FDataPortDashLbl = nullptr;
    QSpinBox* FDataPortMaxSpn = nullptr;
    QCheckBox* FUseHOSTChk = nullptr;
    QCheckBox* FUseExtensionsChk = nullptr;
    QGroupBox* FKeepAliveGbx = nullptr;
    QCheckBox* FUseKeepAliveChk = nullptr;
    QLabel* FIntervalLbl = nullptr;
    QSpinBox* FIntervalSpn = nullptr;
    QGroupBox* FTimeoutsGbx = nullptr;
    QLabel* FTransferLbl = nullptr;
    QSpinBox* FTransferSpn = nullptr;
    QLabel* FListenLbl = nullptr;
    QSpinBox* FListenSpn = nullptr;
    QLabel* FConnectLbl = nullptr;
    QSpinBox* FConnectSpn = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Shows the dialog over aSettings: filled from them when aEditing, with the dialog's defaults
// otherwise; the name row only when aShowName. True, with aSettings changed, when OK closed it.
[[nodiscard]] bool EditFTPConnection(TFTPBookmark& aSettings, bool aEditing, bool aShowName,
                                     QWidget* aParent);
