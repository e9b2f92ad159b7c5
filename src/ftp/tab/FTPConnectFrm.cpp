#include "ftp/tab/FTPConnectFrm.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "storage/FTPBookmark.h"
#include "ui/DialogTexts.h"

namespace {

// The lists' entries by stored value, index = value.
const struct {
    int32_t Text;
    const char* Fallback;
} ProxyTypes[] = {{856, "None"},
                  {857, "Authenticates with FTP USER command"},
                  {858, "Authenticates with FTP SITE command"},
                  {859, "Open"},
                  {860, "Authenticates with FTP USER and PASS commands"},
                  {861, "Transparent"}},
  TLSModes[] = {{851, "None"}, {852, "Explicit TLS"}, {853, "Implicit TLS"}, {854, "TLS required"}};

constexpr int32_t MaxMilliseconds = 65535;

QSpinBox* NewSpin(QWidget* aParent, const char* aName, int aMin, int aMax, int aValue) {
    auto* spin = new QSpinBox(aParent);
    spin->setObjectName(QString::fromLatin1(aName));
    spin->setRange(aMin, aMax);
    spin->setValue(aValue);
    return spin;
}

QLineEdit* AddEdit(QFormLayout* aLayout, QLabel*& aLabel, const char* aName) {
    QWidget* parent = aLayout->parentWidget();
    aLabel = new QLabel(parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(aName));
    aLayout->addRow(aLabel, edit);
    return edit;
}

// A list's entry for a stored value; values outside the list take the first.
void SelectValue(QComboBox* aList, int32_t aValue) {
    aList->setCurrentIndex(aValue >= 0 && aValue < aList->count() ? aValue : 0);
}

} // namespace

TFTPConnectFrm::TFTPConnectFrm(QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FTPConnectFrm"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    FPages->addTab(BuildGeneralPage(), QString());
    FPages->addTab(BuildProxyPage(), QString());
    FPages->addTab(BuildAdvancedPage(), QString());
    layout->addWidget(FPages);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FOkBtn->setDefault(true);
    FCancelBtn = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // A host is needed whatever the button said.
        if (SettingsUsable())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FHostEdt, &QLineEdit::textChanged, this, &TFTPConnectFrm::UpdateOkButton);
    connect(FNameEdt, &QLineEdit::textChanged, this, &TFTPConnectFrm::UpdateOkButton);
}

QWidget* TFTPConnectFrm::BuildGeneralPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    FNameEdt = AddEdit(form, FNameLbl, "NameEdt");
    FHostEdt = AddEdit(form, FHostLbl, "HostEdt");
    FPortLbl = new QLabel(page);
    FPortSpn = NewSpin(page, "PortSpn", 1, 65535, 21);
    form->addRow(FPortLbl, FPortSpn);
    FUsernameEdt = AddEdit(form, FUsernameLbl, "UsernameEdt");
    FUsernameEdt->setText(QStringLiteral("anonymous"));
    FPasswordEdt = AddEdit(form, FPasswordLbl, "PasswordEdt");
    FPasswordEdt->setEchoMode(QLineEdit::Password);
    return page;
}

QWidget* TFTPConnectFrm::BuildProxyPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    FProxyHostEdt = AddEdit(form, FProxyHostLbl, "ProxyHostEdt");
    FProxyPortLbl = new QLabel(page);
    FProxyPortSpn = NewSpin(page, "ProxyPortSpn", 1, 65535, 1);
    form->addRow(FProxyPortLbl, FProxyPortSpn);
    FProxyUsernameEdt = AddEdit(form, FProxyUsernameLbl, "ProxyUsernameEdt");
    FProxyPasswordEdt = AddEdit(form, FProxyPasswordLbl, "ProxyPasswordEdt");
    FProxyPasswordEdt->setEchoMode(QLineEdit::Password);
    FProxyTypeLbl = new QLabel(page);
    FProxyTypeCmb = new QComboBox(page);
    FProxyTypeCmb->setObjectName(QStringLiteral("ProxyTypeCmb"));
    form->addRow(FProxyTypeLbl, FProxyTypeCmb);
    return page;
}

QWidget* TFTPConnectFrm::BuildAdvancedPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    FUseTLSLbl = new QLabel(page);
    FUseTLSCb = new QComboBox(page);
    FUseTLSCb->setObjectName(QStringLiteral("UseTLSCb"));
    form->addRow(FUseTLSLbl, FUseTLSCb);
    FPassiveChk = new QCheckBox(page);
    FPassiveChk->setObjectName(QStringLiteral("PassiveChk"));
    FPassiveChk->setChecked(true);
    form->addRow(FPassiveChk);
    FUseMLISChk = new QCheckBox(page);
    FUseMLISChk->setObjectName(QStringLiteral("UseMLISChk"));
    FUseMLISChk->setChecked(true);
    form->addRow(FUseMLISChk);
    FReadLbl = new QLabel(page);
    FReadSpn = NewSpin(page, "ReadSpn", 0, MaxMilliseconds, 60000);
    FReadSpn->setSuffix(QStringLiteral(" ms"));
    form->addRow(FReadLbl, FReadSpn);
    return page;
}

void TFTPConnectFrm::Prepare(bool aShowName) {
    FShowName = aShowName;
    setWindowTitle(aShowName ? DialogText(275, "FTP bookmark") : DialogText(274, "Connect"));
    FPages->setTabText(0, DialogText(780, "General"));
    FPages->setTabText(1, DialogText(855, "Proxy"));
    FPages->setTabText(2, DialogText(1107, "Advanced"));
    FNameLbl->setText(DialogText(104, "Name"));
    for (QLabel* label : {FHostLbl, FProxyHostLbl})
        label->setText(DialogText(90, "Server"));
    for (QLabel* label : {FPortLbl, FProxyPortLbl})
        label->setText(DialogText(793, "Port"));
    for (QLabel* label : {FUsernameLbl, FProxyUsernameLbl})
        label->setText(DialogText(802, "Username"));
    for (QLabel* label : {FPasswordLbl, FProxyPasswordLbl})
        label->setText(DialogText(803, "Password"));
    FProxyTypeLbl->setText(DialogText(775, "Type"));
    FUseTLSLbl->setText(DialogText(850, "TLS/SSL"));
    FPassiveChk->setText(DialogText(849, "Passive"));
    FUseMLISChk->setText(DialogText(1706, "Use MLIS"));
    FReadLbl->setText(DialogText(1717, "Read"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    FProxyTypeCmb->clear();
    for (const auto& type : ProxyTypes)
        FProxyTypeCmb->addItem(DialogText(type.Text, type.Fallback));
    FUseTLSCb->clear();
    for (const auto& mode : TLSModes)
        FUseTLSCb->addItem(DialogText(mode.Text, mode.Fallback));
    FProxyTypeCmb->setCurrentIndex(0);
    FUseTLSCb->setCurrentIndex(0);
    FNameLbl->setVisible(aShowName);
    FNameEdt->setVisible(aShowName);
    UpdateOkButton();
    adjustSize();
}

void TFTPConnectFrm::UpdateFromConfig(const TFTPBookmark& aSettings) {
    FNameEdt->setText(aSettings.FName);
    FHostEdt->setText(aSettings.FHost);
    FPortSpn->setValue(aSettings.FPort);
    FUsernameEdt->setText(aSettings.FUsername);
    FPasswordEdt->setText(aSettings.FPassword);
    FProxyHostEdt->setText(aSettings.Proxy.Host);
    FProxyPortSpn->setValue(aSettings.Proxy.Port);
    FProxyUsernameEdt->setText(aSettings.Proxy.Username);
    FProxyPasswordEdt->setText(aSettings.Proxy.Password);
    SelectValue(FProxyTypeCmb, aSettings.Proxy.ProxyType);
    SelectValue(FUseTLSCb, aSettings.FUseTLS);
    FPassiveChk->setChecked(aSettings.FPassive);
    FUseMLISChk->setChecked(aSettings.FUseMLIS);
    // Longer times than the box takes are shown, and kept, as its longest.
    FReadSpn->setValue(std::clamp(aSettings.FReadTimeout, 0, MaxMilliseconds));
    UpdateOkButton();
}

void TFTPConnectFrm::CopyToConfig(TFTPBookmark& aSettings) const {
    if (FShowName)
        aSettings.FName = FNameEdt->text();
    aSettings.FHost = FHostEdt->text().trimmed();
    aSettings.FPort = FPortSpn->value();
    aSettings.FUsername = FUsernameEdt->text();
    aSettings.FPassword = FPasswordEdt->text();
    aSettings.Proxy.Host = FProxyHostEdt->text().trimmed();
    aSettings.Proxy.Port = FProxyPortSpn->value();
    aSettings.Proxy.Username = FProxyUsernameEdt->text();
    aSettings.Proxy.Password = FProxyPasswordEdt->text();
    // A stored type the list does not offer (a custom or HTTP proxy from an imported file) stays
    // unless the user picked another.
    if (FProxyTypeCmb->currentIndex() != 0 ||
        aSettings.Proxy.ProxyType < static_cast<int32_t>(std::size(ProxyTypes)))
        aSettings.Proxy.ProxyType = FProxyTypeCmb->currentIndex();
    aSettings.FUseTLS = FUseTLSCb->currentIndex();
    aSettings.FPassive = FPassiveChk->isChecked();
    aSettings.FUseMLIS = FUseMLISChk->isChecked();
    aSettings.FReadTimeout = FReadSpn->value();
}

bool TFTPConnectFrm::SettingsUsable() const {
    return !FHostEdt->text().trimmed().isEmpty() && (!FShowName || !FNameEdt->text().isEmpty());
}

void TFTPConnectFrm::UpdateOkButton() {
    FOkBtn->setEnabled(SettingsUsable());
}

void TFTPConnectFrm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    FPages->setCurrentIndex(0);
    UpdateOkButton();
    FHostEdt->setFocus();
}

bool EditFTPConnection(TFTPBookmark& aSettings, bool aEditing, bool aShowName, QWidget* aParent) {
    TFTPConnectFrm dialog(aParent);
    dialog.AfterConstruction();
    dialog.Prepare(aShowName);
    if (aEditing)
        dialog.UpdateFromConfig(aSettings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.CopyToConfig(aSettings);
    return true;
}
