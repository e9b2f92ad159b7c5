/*
 * Shows the settings of an FTP connection in a three-page dialog and copies them to and from a
 * TFTPBookmark. The constructor builds the pages with preset values but mostly without texts;
 * Prepare then supplies the texts and fills the lists, and only after that can UpdateFromConfig
 * select stored values in them. UpdateControls keeps dependent fields consistent whenever TLS, CCC
 * or the data port choice changes, and SettingsUsable decides whether OK may be pressed.
 * EditFTPConnection runs these steps in order and writes to the bookmark only after OK.
 */
#include "ftp/tab/FTPConnectFrm.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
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
  TLSModes[] = {{851, "None"}, {852, "Explicit TLS"}, {853, "Implicit TLS"}, {854, "TLS required"}},
  DataPorts[] = {{804, "Default port"}, {1701, "Fixed"}, {1702, "Range"}},
  Protections[] = {{1699, "Clear"}, {1700, "Private"}};

// Positions in DataPorts, so both must change together. This choice is not stored itself; it is
// worked out from the three port fields on loading and turned back into them on saving.
enum TDataPortChoice { DefaultDataPort = 0, FixedDataPort = 1, DataPortRange = 2 };
enum TProtectionChoice { ClearData = 0, PrivateData = 1 };

constexpr int32_t MaxMilliseconds = 65535;

QSpinBox* NewSpin(QWidget* aParent, const char* aName, int aMin, int aMax, int aValue) {
    auto* spin = new QSpinBox(aParent);
    spin->setObjectName(QString::fromLatin1(aName));
    // The range has to come first: a new QSpinBox accepts 0 to 99, and a value such as 10000 set
    // before would be cut to 99.
    spin->setRange(aMin, aMax);
    spin->setValue(aValue);
    return spin;
}

QSpinBox* NewMilliseconds(QWidget* aParent, const char* aName, int aValue) {
    QSpinBox* spin = NewSpin(aParent, aName, 0, MaxMilliseconds, aValue);
    spin->setSuffix(QStringLiteral(" ms"));
    return spin;
}

QCheckBox* NewCheck(QWidget* aParent, const char* aName, bool aChecked) {
    auto* box = new QCheckBox(aParent);
    box->setObjectName(QString::fromLatin1(aName));
    box->setChecked(aChecked);
    return box;
}

QComboBox* NewList(QWidget* aParent, const char* aName) {
    auto* list = new QComboBox(aParent);
    list->setObjectName(QString::fromLatin1(aName));
    return list;
}

// Longer times than the boxes take are shown, and kept, as their longest.
int Milliseconds(int32_t aValue) {
    // For example 120000 gives 65535 and -1 gives 0.
    return std::clamp(aValue, 0, MaxMilliseconds);
}

QLineEdit* AddEdit(QFormLayout* aLayout, QLabel*& aLabel, const char* aName) {
    // aLayout must already be set on its widget, which becomes the parent of the label and the
    // edit. The label is handed back through aLabel so that Prepare can give it its text.
    QWidget* parent = aLayout->parentWidget();
    aLabel = new QLabel(parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(aName));
    aLayout->addRow(aLabel, edit);
    return edit;
}

// A list's entry for a stored value; values outside the list take the first.
void SelectValue(QComboBox* aList, int32_t aValue) {
    // An entry can be found only once the list is filled; while it is empty, no value fits. In
    // ProxyTypes, with six entries, 5 selects the last and 6 falls back to the first.
    aList->setCurrentIndex(aValue >= 0 && aValue < aList->count() ? aValue : 0);
}

} // namespace

TFTPConnectFrm::TFTPConnectFrm(QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FTPConnectFrm"));
    auto* layout = new QVBoxLayout(this);
    FPages = new QTabWidget(this);
    FPages->setTabPosition(QTabWidget::West);
    // Prepare names the tabs by their index and showEvent opens index 0, so this order is relied
    // on.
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
    // Connected after the pages and FOkBtn exist, as the slot reads both edits and sets the
    // button. Host and name are the two texts SettingsUsable looks at; no other field can block
    // OK.
    connect(FHostEdt, &QLineEdit::textChanged, this, &TFTPConnectFrm::UpdateOkButton);
    connect(FNameEdt, &QLineEdit::textChanged, this, &TFTPConnectFrm::UpdateOkButton);
}

// The values set here are what a new connection starts with when UpdateFromConfig is not called.
// Labels stay blank until Prepare.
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
    FIPVersionLbl = new QLabel(page);
    FIPVersionCb = NewList(page, "IPVersionCb");
    FIPVersionCb->addItems({QStringLiteral("IP v4"), QStringLiteral("IP v6")});
    // Inserted above rows that are already there. With TLS, passive and MLIS at 0 to 2, putting
    // the IP version at 0, the account at 1 and AUTH at 3 gives: IP version, account, TLS, AUTH,
    // passive, MLIS. Moving one of these calls changes where the others land.
    form->insertRow(0, FIPVersionLbl, FIPVersionCb);
    FAccountEdt = new QLineEdit(page);
    FAccountEdt->setObjectName(QStringLiteral("AccountEdt"));
    FAccountLbl = new QLabel(page);
    form->insertRow(1, FAccountLbl, FAccountEdt);
    FAUTHCmdLbl = new QLabel(page);
    FAUTHCmdCb = NewList(page, "AUTHCmdCb");
    // These entries are not translated, so they are filled here once and not in Prepare. The
    // position is the stored value: "TLS" is saved as 1.
    FAUTHCmdCb->addItems({QStringLiteral("Auto"), QStringLiteral("TLS"), QStringLiteral("SSL"),
                          QStringLiteral("TLS-C"), QStringLiteral("TLS-P")});
    form->insertRow(3, FAUTHCmdLbl, FAUTHCmdCb);
    // activated comes only from the user, not from setCurrentIndex. UpdateControls can therefore
    // change lists without being called again, but code that sets this list must call it itself,
    // as Prepare and UpdateFromConfig do.
    connect(FUseTLSCb, &QComboBox::activated, this, &TFTPConnectFrm::UpdateControls);

    FDataGbx = new QGroupBox(page);
    auto* data = new QFormLayout(FDataGbx);
    FDataPortProtectionLbl = new QLabel(FDataGbx);
    FDataPortProtectionCb = NewList(FDataGbx, "DataPortProtectionCb");
    data->addRow(FDataPortProtectionLbl, FDataPortProtectionCb);
    FDataPortLbl = new QLabel(FDataGbx);
    FDataPortCb = NewList(FDataGbx, "DataPortCb");
    auto* ports = new QHBoxLayout;
    // One box with two uses: the fixed port, or the lower end of a range. UpdateControls shows it
    // for both, and the dash and upper box for a range only.
    FDataPortMinSpn = NewSpin(FDataGbx, "DataPortMinSpn", 0, 65535, 0);
    FDataPortDashLbl = new QLabel(QStringLiteral("-"), FDataGbx);
    FDataPortMaxSpn = NewSpin(FDataGbx, "DataPortMaxSpn", 0, 65535, 0);
    ports->addWidget(FDataPortCb);
    ports->addWidget(FDataPortMinSpn);
    ports->addWidget(FDataPortDashLbl);
    ports->addWidget(FDataPortMaxSpn);
    data->addRow(FDataPortLbl, ports);
    connect(FDataPortCb, &QComboBox::activated, this, &TFTPConnectFrm::UpdateControls);
    form->addRow(FDataGbx);
    FUseCCCChk = NewCheck(page, "UseCCCChk", false);
    form->addRow(FUseCCCChk);
    // clicked, like activated, is not sent for setChecked, so unticking the box in UpdateControls
    // does not call back into it.
    connect(FUseCCCChk, &QCheckBox::clicked, this, &TFTPConnectFrm::UpdateControls);
    FUseHOSTChk = NewCheck(page, "UseHOSTChk", false);
    form->addRow(FUseHOSTChk);
    FUseExtensionsChk = NewCheck(page, "UseExtensionDataPortChk", true);
    form->addRow(FUseExtensionsChk);

    FKeepAliveGbx = new QGroupBox(page);
    auto* keepAlive = new QFormLayout(FKeepAliveGbx);
    FUseKeepAliveChk = NewCheck(FKeepAliveGbx, "UseKeepAliveChk", true);
    keepAlive->addRow(FUseKeepAliveChk);
    FIntervalLbl = new QLabel(FKeepAliveGbx);
    FIntervalSpn = NewMilliseconds(FKeepAliveGbx, "IntervalSpn", 15000);
    keepAlive->addRow(FIntervalLbl, FIntervalSpn);
    form->addRow(FKeepAliveGbx);

    FTimeoutsGbx = new QGroupBox(page);
    auto* timeouts = new QFormLayout(FTimeoutsGbx);
    FTransferLbl = new QLabel(FTimeoutsGbx);
    FTransferSpn = NewMilliseconds(FTimeoutsGbx, "TransferSpn", 0);
    timeouts->addRow(FTransferLbl, FTransferSpn);
    FListenLbl = new QLabel(FTimeoutsGbx);
    FListenSpn = NewMilliseconds(FTimeoutsGbx, "ListenSpn", 10000);
    timeouts->addRow(FListenLbl, FListenSpn);
    FReadLbl = new QLabel(FTimeoutsGbx);
    FReadSpn = NewMilliseconds(FTimeoutsGbx, "ReadSpn", 60000);
    timeouts->addRow(FReadLbl, FReadSpn);
    FConnectLbl = new QLabel(FTimeoutsGbx);
    FConnectSpn = NewMilliseconds(FTimeoutsGbx, "ConnectSpn", 0);
    timeouts->addRow(FConnectLbl, FConnectSpn);
    form->addRow(FTimeoutsGbx);
    return page;
}

// Works from the top down: TLS decides whether CCC may be ticked, and both decide the protection.
// The order matters, because the protection is read from the CCC box after it has been cleared.
void TFTPConnectFrm::UpdateControls() {
    const bool tls = FUseTLSCb->currentIndex() != 0;
    FAUTHCmdCb->setEnabled(tls);
    // The dependent fields are reset as well as greyed out, since CopyToConfig reads disabled
    // controls too. Turning TLS off and on again therefore leaves AUTH at Auto and CCC unticked.
    if (!tls)
        FAUTHCmdCb->setCurrentIndex(0);
    FUseCCCChk->setEnabled(tls);
    if (!tls)
        FUseCCCChk->setChecked(false);
    // Clear data go with CCC only (without TLS there is nothing to protect): a connection
    // keeps its data encrypted unless its commands go in the clear too, so "Clear" is not offered
    // on its own.
    const bool clear = !tls || FUseCCCChk->isChecked();
    FDataPortProtectionCb->setEnabled(!clear);
    // Greying a single entry needs the standard item model that QComboBox uses by default. The row
    // count is checked because the list is empty until Prepare has filled it.
    if (auto* entries = qobject_cast<QStandardItemModel*>(FDataPortProtectionCb->model());
        entries != nullptr && entries->rowCount() > ClearData)
        entries->item(ClearData)->setEnabled(clear);
    // Set outright on each call, so the protection follows from TLS and CCC alone: TLS without CCC
    // gives Private, TLS with CCC gives Clear, no TLS gives Clear. A stored protection loaded
    // before this call gives way to the same rule.
    FDataPortProtectionCb->setCurrentIndex(clear ? ClearData : PrivateData);
    const int ports = FDataPortCb->currentIndex();
    FDataPortMinSpn->setVisible(ports != DefaultDataPort);
    FDataPortDashLbl->setVisible(ports == DataPortRange);
    FDataPortMaxSpn->setVisible(ports == DataPortRange);
}

// Must run before UpdateFromConfig: it empties and refills lists and puts them on their first
// entry, which would undo values already loaded. FShowName is kept for SettingsUsable and
// CopyToConfig, which treat the name by it.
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
    FIPVersionLbl->setText(DialogText(1693, "IP version"));
    FAccountLbl->setText(DialogText(847, "Account"));
    FAccountLbl->setToolTip(DialogText(1728, "Account information for the remote FTP Server"));
    FAccountEdt->setToolTip(FAccountLbl->toolTip());
    FAUTHCmdLbl->setText(DialogText(1695, "AUTH command"));
    FAUTHCmdCb->setToolTip(DialogText(1729, "Mechanism used when performing authentication"));
    FDataGbx->setTitle(u' ' + DialogText(1697, "Data connection") + u' ');
    FDataPortLbl->setText(DialogText(793, "Port"));
    FDataPortProtectionLbl->setText(DialogText(1698, "Protection"));
    FUseCCCChk->setText(DialogText(1704, "Use CCC command"));
    FUseCCCChk->setToolTip(DialogText(1720, ""));
    FUseHOSTChk->setText(DialogText(1708, "Use HOST command"));
    FUseHOSTChk->setToolTip(DialogText(1727, ""));
    FUseExtensionsChk->setText(DialogText(1705, "Use IPv6 extensions"));
    FUseExtensionsChk->setToolTip(DialogText(1721, ""));
    FKeepAliveGbx->setTitle(u' ' + DialogText(1710, "Keep alive") + u' ');
    FUseKeepAliveChk->setText(DialogText(1711, "Use keep alive"));
    FUseKeepAliveChk->setToolTip(DialogText(1723, ""));
    FIntervalLbl->setText(DialogText(1713, "Interval"));
    FIntervalLbl->setToolTip(DialogText(1725, ""));
    FIntervalSpn->setToolTip(FIntervalLbl->toolTip());
    FTimeoutsGbx->setTitle(u' ' + DialogText(1714, "Timeouts") + u' ');
    FTransferLbl->setText(DialogText(1715, "Transfer"));
    FListenLbl->setText(DialogText(1716, "Listen"));
    FConnectLbl->setText(DialogText(1718, "Connect"));
    FDataPortCb->clear();
    for (const auto& port : DataPorts)
        FDataPortCb->addItem(DialogText(port.Text, port.Fallback));
    FDataPortProtectionCb->clear();
    for (const auto& protection : Protections)
        FDataPortProtectionCb->addItem(DialogText(protection.Text, protection.Fallback));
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
    FDataPortCb->setCurrentIndex(0);
    UpdateControls();
    FNameLbl->setVisible(aShowName);
    FNameEdt->setVisible(aShowName);
    UpdateOkButton();
    // Last, because the texts and the hidden name row change the size the dialog needs.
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
    // A type beyond the list, say 7, shows as None. CopyToConfig leaves the 7 in place as long as
    // None stays selected, so opening and confirming does not lose it.
    SelectValue(FProxyTypeCmb, aSettings.Proxy.ProxyType);
    SelectValue(FUseTLSCb, aSettings.FUseTLS);
    FPassiveChk->setChecked(aSettings.FPassive);
    FUseMLISChk->setChecked(aSettings.FUseMLIS);
    FReadSpn->setValue(Milliseconds(aSettings.FReadTimeout));
    SelectValue(FIPVersionCb, aSettings.FIPVersion);
    FAccountEdt->setText(aSettings.FAccount);
    SelectValue(FAUTHCmdCb, aSettings.FAUTHCmd);
    FUseCCCChk->setChecked(aSettings.FUseCCC);
    SelectValue(FDataPortProtectionCb, aSettings.FDataPortProtection);
    // A range needs both ends and wins over a fixed port: with 50000 and 50100 set, an FDataPort
    // of 2000 is not looked at. With one end at 0 the fixed port is tried next, then the default.
    if (aSettings.FDataPortMin != 0 && aSettings.FDataPortMax != 0) {
        FDataPortCb->setCurrentIndex(DataPortRange);
        FDataPortMinSpn->setValue(aSettings.FDataPortMin);
        FDataPortMaxSpn->setValue(aSettings.FDataPortMax);
    } else if (aSettings.FDataPort != 0) {
        FDataPortCb->setCurrentIndex(FixedDataPort);
        FDataPortMinSpn->setValue(aSettings.FDataPort);
        FDataPortMaxSpn->setValue(0);
    } else {
        FDataPortCb->setCurrentIndex(DefaultDataPort);
        FDataPortMinSpn->setValue(0);
        FDataPortMaxSpn->setValue(0);
    }
    FUseHOSTChk->setChecked(aSettings.FUseHOST);
    FUseExtensionsChk->setChecked(aSettings.FUseExtensionDataPort);
    FUseKeepAliveChk->setChecked(aSettings.FUseKeepAlive);
    FIntervalSpn->setValue(Milliseconds(aSettings.FIntervalMS));
    FTransferSpn->setValue(Milliseconds(aSettings.FTransferTimeout));
    FListenSpn->setValue(Milliseconds(aSettings.FListenTimeout));
    FConnectSpn->setValue(Milliseconds(aSettings.FConnectTimeout));
    // Comes after the fields are set, because it works from the TLS, CCC and port choices just
    // loaded.
    UpdateControls();
    UpdateOkButton();
}

// Overwrites only what the dialog shows. Settings without a control, such as FInitDir, FExternalIP
// and FIdleTimeMS, keep the values the caller passed in.
void TFTPConnectFrm::CopyToConfig(TFTPBookmark& aSettings) const {
    if (FShowName)
        aSettings.FName = FNameEdt->text();
    // Trimmed as in SettingsUsable, so a host that passed there is not stored with blanks around
    // it. User names and passwords are taken exactly as typed.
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
    aSettings.FIPVersion = FIPVersionCb->currentIndex();
    aSettings.FAccount = FAccountEdt->text();
    aSettings.FAUTHCmd = FAUTHCmdCb->currentIndex();
    aSettings.FUseCCC = FUseCCCChk->isChecked();
    aSettings.FDataPortProtection = FDataPortProtectionCb->currentIndex();
    const int ports = FDataPortCb->currentIndex();
    // At most one form is stored and the rest is set to 0, so that UpdateFromConfig finds the same
    // choice again: Fixed with 2000 gives 2000, 0, 0, and Range with 50000 to 50100 gives 0,
    // 50000, 50100.
    aSettings.FDataPort = ports == FixedDataPort ? FDataPortMinSpn->value() : 0;
    aSettings.FDataPortMin = ports == DataPortRange ? FDataPortMinSpn->value() : 0;
    aSettings.FDataPortMax = ports == DataPortRange ? FDataPortMaxSpn->value() : 0;
    aSettings.FUseHOST = FUseHOSTChk->isChecked();
    aSettings.FUseExtensionDataPort = FUseExtensionsChk->isChecked();
    aSettings.FUseKeepAlive = FUseKeepAliveChk->isChecked();
    aSettings.FIntervalMS = FIntervalSpn->value();
    aSettings.FTransferTimeout = FTransferSpn->value();
    aSettings.FListenTimeout = FListenSpn->value();
    aSettings.FConnectTimeout = FConnectSpn->value();
}

bool TFTPConnectFrm::SettingsUsable() const {
    // The name counts only when its box is shown; otherwise an empty name the user cannot see
    // would block OK.
    return !FHostEdt->text().trimmed().isEmpty() && (!FShowName || !FNameEdt->text().isEmpty());
}

void TFTPConnectFrm::UpdateOkButton() {
    FOkBtn->setEnabled(SettingsUsable());
}

void TFTPConnectFrm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // The page is chosen before the focus is set, because FHostEdt is on it and a widget on a
    // hidden page does not take the focus.
    FPages->setCurrentIndex(0);
    UpdateOkButton();
    FHostEdt->setFocus();
}

// aSettings changes only after OK; on cancel it is left as it was. With aEditing false its values
// are not shown and the dialog opens on its presets, but OK still writes into it.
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
