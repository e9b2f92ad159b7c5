#pragma once

#include <cstdint>

#include <QWidget>

#include "core/MessageConfigRecords.h"
#include "mail/dialogs/MailAccountRules.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The controls of one server of a mail account, shared by the account form and the wizard: the
// incoming server with its account type (POP3 or IMAP4) and the authentication of that type, or
// the outgoing SMTP server whose authentication may be "None". The port edit follows the default
// port while it shows the default, so a change of TLS or type moves it with the label.
class TMailServerPage : public QWidget {
    Q_OBJECT

public:
    enum class TKind : uint8_t { Incoming, Outgoing };

    // aWithPassword: the page has its own password edit; otherwise the caller gives the password.
    TMailServerPage(TKind aKind, bool aWithPassword, QWidget* aParent = nullptr);

    // The server's values as the controls show them; aPassword stands in for a missing edit.
    [[nodiscard]] TServerFields Fields(const QString& aPassword = {}) const;
    [[nodiscard]] TEmailServerConfig Server(const QString& aPassword = {}) const;
    // 0 POP3, 1 IMAP; the outgoing page answers SMTP.
    [[nodiscard]] int32_t AccountType() const;
    [[nodiscard]] int32_t DefaultPort() const;
    void ShowServer(const TEmailServerConfig& aServer);
    // Whether choosing another account type resets the port (new accounts only).
    void SetTypeResetsPort(bool aValue) { FTypeResetsPort = aValue; }
    void UpdateTranslation();

    // Rows of the incoming page shown only for one account type.
    [[nodiscard]] QFormLayout* POPRows() const { return FPOPRows; }
    [[nodiscard]] QFormLayout* IMAPRows() const { return FIMAPRows; }

    [[nodiscard]] QComboBox* AccountTypeCb() const { return FAccountTypeCb; }
    [[nodiscard]] QLineEdit* HostEdt() const { return FHostEdt; }
    [[nodiscard]] QLineEdit* UsernameEdt() const { return FUsernameEdt; }
    [[nodiscard]] QLineEdit* PasswordEdt() const { return FPasswordEdt; }
    [[nodiscard]] QLineEdit* PortEdt() const { return FPortEdt; }
    [[nodiscard]] QComboBox* TLSCb() const { return FTLSCb; }
    [[nodiscard]] QComboBox* AuthenticationCb() const;
    [[nodiscard]] QLabel* DefaultPortValueLbl() const { return FDefaultPortValueLbl; }

Q_SIGNALS:
    void Changed();

private:
    void AccountTypeChosen();
    void TLSChosen();
    void ShowDefaultPort();
    static void FillTLSItems(QComboBox* aCombo);

    TKind FKind;
    bool FTypeResetsPort = true;
    int32_t FShownDefault = 0;
    QLabel* FAccountTypeLbl = nullptr;
    QComboBox* FAccountTypeCb = nullptr;
    QLabel* FHostLbl = nullptr;
    QLineEdit* FHostEdt = nullptr;
    QLabel* FUsernameLbl = nullptr;
    QLineEdit* FUsernameEdt = nullptr;
    QLabel* FPasswordLbl = nullptr;
    QLineEdit* FPasswordEdt = nullptr;
    QLabel* FPortLbl = nullptr;
    QLineEdit* FPortEdt = nullptr;
    QLabel* FDefaultPortLbl = nullptr;
    QLabel* FDefaultPortValueLbl = nullptr;
    QLabel* FTLSLbl = nullptr;
    QComboBox* FTLSCb = nullptr;
    QWidget* FPOPPnl = nullptr;
    QWidget* FIMAPPnl = nullptr;
    QFormLayout* FPOPRows = nullptr;
    QFormLayout* FIMAPRows = nullptr;
    QLabel* FPOPAuthLbl = nullptr;
    QLabel* FIMAPAuthLbl = nullptr;
    QLabel* FOutAuthLbl = nullptr;
    QComboBox* FPOPAuthCb = nullptr;
    QComboBox* FIMAPAuthCb = nullptr;
    QComboBox* FOutAuthCb = nullptr;
};
