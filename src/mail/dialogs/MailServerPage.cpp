#include "mail/dialogs/MailServerPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/EmailConfig.h"
#include "ui/DialogTexts.h"

namespace {

QComboBox* NewCombo(QWidget* aParent, const char* aName) {
    auto* combo = new QComboBox(aParent);
    combo->setObjectName(QString::fromLatin1(aName));
    return combo;
}

QLineEdit* NewEdit(QWidget* aParent, const char* aName) {
    auto* edit = new QLineEdit(aParent);
    edit->setObjectName(QString::fromLatin1(aName));
    return edit;
}

// Refills a combo with translated items and selects aSelected.
void Refill(QComboBox* aCombo, std::initializer_list<std::pair<int32_t, const char*>> aItems, int aSelected) {
    const QSignalBlocker blocker(aCombo);
    aCombo->clear();
    for (const auto& [text, fallback] : aItems)
        aCombo->addItem(DialogText(text, fallback));
    aCombo->setCurrentIndex(aSelected);
}

} // namespace

TMailServerPage::TMailServerPage(TKind aKind, bool aWithPassword, QWidget* aParent)
    : QWidget(aParent), FKind(aKind) {
    const bool incoming = aKind == TKind::Incoming;
    setObjectName(QString::fromLatin1(incoming ? "IncomingPage" : "OutgoingPage"));
    auto* layout = new QVBoxLayout(this);
    auto* rows = new QFormLayout;
    layout->addLayout(rows);
    if (incoming) {
        FAccountTypeLbl = new QLabel(this);
        FAccountTypeCb = NewCombo(this, "InAccountTypeCb");
        FAccountTypeCb->addItems({QStringLiteral("POP3"), QStringLiteral("IMAP4")});
        rows->addRow(FAccountTypeLbl, FAccountTypeCb);
    }
    FHostLbl = new QLabel(this);
    FHostEdt = NewEdit(this, incoming ? "InHostEdt" : "OutHostEdt");
    rows->addRow(FHostLbl, FHostEdt);
    FPortLbl = new QLabel(this);
    FPortEdt = NewEdit(this, incoming ? "InPortEdt" : "OutPortEdt");
    FPortEdt->setMaxLength(5);
    FPortEdt->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), FPortEdt));
    rows->addRow(FPortLbl, FPortEdt);
    FDefaultPortLbl = new QLabel(this);
    FDefaultPortValueLbl = new QLabel(this);
    FDefaultPortValueLbl->setObjectName(
        QString::fromLatin1(incoming ? "InDefaultPortValueLbl" : "OutDefaultPortValueLbl"));
    rows->addRow(FDefaultPortLbl, FDefaultPortValueLbl);
    FUsernameLbl = new QLabel(this);
    FUsernameEdt = NewEdit(this, incoming ? "InUsernameEdt" : "OutUsernameEdt");
    rows->addRow(FUsernameLbl, FUsernameEdt);
    if (aWithPassword) {
        FPasswordLbl = new QLabel(this);
        FPasswordEdt = NewEdit(this, incoming ? "InPasswordEdt" : "OutPasswordEdt");
        FPasswordEdt->setEchoMode(QLineEdit::Password);
        rows->addRow(FPasswordLbl, FPasswordEdt);
    }
    FTLSLbl = new QLabel(this);
    FTLSCb = NewCombo(this, incoming ? "InTLSSSLCb" : "OutTLSSSLCb");
    rows->addRow(FTLSLbl, FTLSCb);
    if (incoming) {
        FPOPPnl = new QWidget(this);
        FPOPRows = new QFormLayout(FPOPPnl);
        FPOPRows->setContentsMargins(0, 0, 0, 0);
        FPOPAuthLbl = new QLabel(FPOPPnl);
        FPOPAuthCb = NewCombo(FPOPPnl, "InPOPAuthenticationCb");
        FPOPRows->addRow(FPOPAuthLbl, FPOPAuthCb);
        FIMAPPnl = new QWidget(this);
        FIMAPRows = new QFormLayout(FIMAPPnl);
        FIMAPRows->setContentsMargins(0, 0, 0, 0);
        FIMAPAuthLbl = new QLabel(FIMAPPnl);
        FIMAPAuthCb = NewCombo(FIMAPPnl, "InIMAPAuthenticationCb");
        FIMAPRows->addRow(FIMAPAuthLbl, FIMAPAuthCb);
        layout->addWidget(FPOPPnl);
        layout->addWidget(FIMAPPnl);
        connect(FAccountTypeCb, &QComboBox::currentIndexChanged, this, &TMailServerPage::AccountTypeChosen);
        connect(FPOPAuthCb, &QComboBox::currentIndexChanged, this, &TMailServerPage::Changed);
        connect(FIMAPAuthCb, &QComboBox::currentIndexChanged, this, &TMailServerPage::Changed);
    } else {
        FOutAuthLbl = new QLabel(this);
        FOutAuthCb = NewCombo(this, "OutAuthenticationCb");
        rows->addRow(FOutAuthLbl, FOutAuthCb);
        connect(FOutAuthCb, &QComboBox::currentIndexChanged, this, &TMailServerPage::Changed);
    }
    layout->addStretch();
    for (QLineEdit* edit : {FHostEdt, FPortEdt, FUsernameEdt, FPasswordEdt})
        if (edit != nullptr)
            connect(edit, &QLineEdit::textChanged, this, &TMailServerPage::Changed);
    connect(FTLSCb, &QComboBox::currentIndexChanged, this, &TMailServerPage::TLSChosen);
    UpdateTranslation();
    FShownDefault = DefaultPort();
    FPortEdt->setText(QString::number(FShownDefault));
    AccountTypeChosen();
}

void TMailServerPage::UpdateTranslation() {
    const bool incoming = FKind == TKind::Incoming;
    if (incoming)
        FAccountTypeLbl->setText(u' ' + DialogText(801, "Account type") + u' ');
    FHostLbl->setText(incoming ? DialogText(90, "Server") : DialogText(820, "SMTP server"));
    FPortLbl->setText(DialogText(793, "Port"));
    FDefaultPortLbl->setText(DialogText(804, "Default port"));
    FUsernameLbl->setText(DialogText(802, "Username"));
    if (FPasswordLbl != nullptr)
        FPasswordLbl->setText(DialogText(803, "Password"));
    FTLSLbl->setText(DialogText(811, "TLS/SSL"));
    const int tls = std::max(FTLSCb->currentIndex(), 0);
    Refill(FTLSCb, {{812, "none"}, {813, "SSL"}, {814, "TLS Required"}, {815, "TLS if available"}}, tls);
    if (incoming) {
        FPOPAuthLbl->setText(DialogText(805, "Authentication"));
        FIMAPAuthLbl->setText(DialogText(805, "Authentication"));
        Refill(FPOPAuthCb,
               {{816, "Plain text"}, {817, "APOP"}, {818, "SASL (CRAM MD5)"}, {819, "SASL (LOGIN)"}},
               std::max(FPOPAuthCb->currentIndex(), 0));
        Refill(FIMAPAuthCb, {{816, "Plain text"}, {818, "SASL (CRAM MD5)"}, {819, "SASL (LOGIN)"}},
               std::max(FIMAPAuthCb->currentIndex(), 0));
    } else {
        FOutAuthLbl->setText(DialogText(805, "Authentication"));
        const int current = FOutAuthCb->currentIndex();
        Refill(FOutAuthCb,
               {{111, "None"}, {816, "Plain text"}, {818, "SASL (CRAM MD5)"}, {819, "SASL (LOGIN)"}},
               current >= 0 ? current : 1);
    }
}

QComboBox* TMailServerPage::AuthenticationCb() const {
    if (FKind == TKind::Outgoing)
        return FOutAuthCb;
    return AccountType() == TEmailConfig::AccountIMAP ? FIMAPAuthCb : FPOPAuthCb;
}

int32_t TMailServerPage::AccountType() const {
    if (FKind == TKind::Outgoing)
        return TEmailConfig::AccountSMTP;
    return FAccountTypeCb->currentIndex() == 1 ? TEmailConfig::AccountIMAP : TEmailConfig::AccountPOP3;
}

int32_t TMailServerPage::DefaultPort() const {
    const int32_t tls = FTLSCb->currentIndex();
    return FKind == TKind::Outgoing ? DefaultOutgoingPort(tls) : DefaultIncomingPort(AccountType(), tls);
}

void TMailServerPage::ShowDefaultPort() {
    FShownDefault = DefaultPort();
    FDefaultPortValueLbl->setText(QString::number(FShownDefault));
}

void TMailServerPage::AccountTypeChosen() {
    if (FKind == TKind::Incoming) {
        const bool imap = AccountType() == TEmailConfig::AccountIMAP;
        FPOPPnl->setVisible(!imap);
        FPOPPnl->setEnabled(!imap);
        FIMAPPnl->setVisible(imap);
        FIMAPPnl->setEnabled(imap);
        if (FTypeResetsPort)
            FPortEdt->setText(QString::number(DefaultPort()));
    }
    ShowDefaultPort();
    Q_EMIT Changed();
}

void TMailServerPage::TLSChosen() {
    const int32_t oldDefault = FShownDefault;
    ShowDefaultPort();
    FPortEdt->setText(PortAfterDefaultChange(FPortEdt->text(), oldDefault, FShownDefault));
    Q_EMIT Changed();
}

TServerFields TMailServerPage::Fields(const QString& aPassword) const {
    return {.User = FUsernameEdt->text(),
            .Password = FPasswordEdt != nullptr ? FPasswordEdt->text() : aPassword,
            .Host = FHostEdt->text(),
            .PortText = FPortEdt->text(),
            .TLSItem = std::max(FTLSCb->currentIndex(), 0),
            .AuthItem = std::max(AuthenticationCb()->currentIndex(), 0)};
}

TEmailServerConfig TMailServerPage::Server(const QString& aPassword) const {
    const TServerFields fields = Fields(aPassword);
    return FKind == TKind::Outgoing ? OutgoingServerOf(fields) : IncomingServerOf(fields, AccountType());
}

void TMailServerPage::ShowServer(const TEmailServerConfig& aServer) {
    if (FKind == TKind::Incoming) {
        const bool resets = FTypeResetsPort;
        FTypeResetsPort = false;
        FAccountTypeCb->setCurrentIndex(aServer.acctype == TEmailConfig::AccountIMAP ? 1 : 0);
        FTypeResetsPort = resets;
        AccountTypeChosen();
        FPOPAuthCb->setCurrentIndex(SecAuthToIncomingAuthItem(TEmailConfig::AccountPOP3, aServer.secauth));
        FIMAPAuthCb->setCurrentIndex(SecAuthToIncomingAuthItem(TEmailConfig::AccountIMAP, aServer.secauth));
    } else if (const int32_t item = SecAuthToOutgoingAuthItem(aServer.secauth); item >= 0) {
        FOutAuthCb->setCurrentIndex(item);
    }
    FUsernameEdt->setText(aServer.user);
    if (FPasswordEdt != nullptr)
        FPasswordEdt->setText(aServer.password);
    FHostEdt->setText(aServer.host);
    {
        const QSignalBlocker blocker(FTLSCb);
        FTLSCb->setCurrentIndex(aServer.usetls >= 0 && aServer.usetls <= TLSItemWhenOffered ? aServer.usetls
                                                                                            : 0);
    }
    ShowDefaultPort();
    FPortEdt->setText(QString::number(aServer.port));
    Q_EMIT Changed();
}
