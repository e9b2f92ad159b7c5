/*
 * Builds the dialog that edits the settings of one IRC connection or bookmark, and a small class
 * that runs it. The constructor creates the widgets without texts; Prepare supplies those and
 * fills the encoding list, so it must run before UpdateFromConfig, which looks an encoding up in
 * that list. SettingsUsable holds the rule for acceptance, used both for the state of the OK
 * button and once more when the dialog is accepted. Settings go from a TIRCBookmark into the
 * fields and come back after acceptance only, so cancelling leaves the bookmark as it was.
 */
#include "irc/IRCConnectFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/MailValueHelpers.h"
#include "storage/IRCBookmark.h"
#include "ui/DialogTexts.h"

namespace {

// The encodings offered, by their stored value. UTF-7 is not offered: the connection cannot speak
// it, and a stored 3 is shown as the system default.
const struct {
    // Kept as the item's data and read back by CopyToConfig. It is not the row: the last entry is
    // row 3 but stores 4.
    int32_t Value;
    // The number handed to DialogText, with Name as its second argument; -1 shows Name as it
    // stands.
    int32_t Text;
    const char* Name;
} Encodings[] = {{0, 953, "System default"}, {1, -1, "8 bit"}, {2, -1, "ASCII"}, {4, -1, "UTF-8"}};

} // namespace

// No edit may be given a text in here before FOkBtn exists: AddEdit has already connected
// textChanged to UpdateOkButton, which uses that button.
TIRCConnectFrm::TIRCConnectFrm(QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
    auto* layout = new QVBoxLayout(this);
    // The name has a widget of its own, so that Prepare can hide its label and field together.
    FNameRow = new QWidget(this);
    auto* nameLayout = new QFormLayout(FNameRow);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    FNameEdt = AddEdit(nameLayout, FNameLbl);
    FNameEdt->setObjectName(QStringLiteral("NameEdt"));
    layout->addWidget(FNameRow);
    auto* form = new QFormLayout;
    FHostEdt = AddEdit(form, FHostLbl);
    FHostEdt->setObjectName(QStringLiteral("HostEdt"));
    FPortLbl = new QLabel(this);
    FPortSpn = new QSpinBox(this);
    FPortSpn->setObjectName(QStringLiteral("PortSpn"));
    // Leaves out port 0 and keeps the value within 16 bits. The spin box also clamps what
    // UpdateFromConfig sets, so a stored 0 shows as 1.
    FPortSpn->setRange(1, 65535);
    FPortSpn->setValue(6667);
    form->addRow(FPortLbl, FPortSpn);
    FUseTLSChk = new QCheckBox(this);
    FUseTLSChk->setObjectName(QStringLiteral("UseTLSChk"));
    FUseTLSChk->setLayoutDirection(Qt::RightToLeft);
    form->addRow(FUseTLSChk);
    FUsernameEdt = AddEdit(form, FUsernameLbl);
    FPasswordEdt = AddEdit(form, FPasswordLbl);
    FPasswordEdt->setEchoMode(QLineEdit::Password);
    FNicknameEdt = AddEdit(form, FNicknameLbl);
    FNicknameEdt->setObjectName(QStringLiteral("NicknameEdt"));
    FAltNicknameEdt = AddEdit(form, FAltNicknameLbl);
    FAltNicknameEdt->setObjectName(QStringLiteral("AltNicknameEdt"));
    FRealnameEdt = AddEdit(form, FRealnameLbl);
    FRealnameEdt->setObjectName(QStringLiteral("RealnameEdt"));
    FEncodingLbl = new QLabel(this);
    FEncodingCb = new QComboBox(this);
    FEncodingCb->setObjectName(QStringLiteral("EncodingCb"));
    form->addRow(FEncodingLbl, FEncodingCb);
    layout->addLayout(form);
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
}

// Returns the edit and hands its label out through aLabel, which stays blank until Prepare sets
// its text.
QLineEdit* TIRCConnectFrm::AddEdit(QFormLayout* aLayout, QLabel*& aLabel) {
    aLabel = new QLabel(this);
    auto* edit = new QLineEdit(this);
    aLayout->addRow(aLabel, edit);
    // OK follows every keystroke, not only a field left.
    connect(edit, &QLineEdit::textChanged, this, &TIRCConnectFrm::UpdateOkButton);
    return edit;
}

// aShowName is remembered because SettingsUsable and CopyToConfig depend on it as well: a hidden
// name is neither required nor written.
void TIRCConnectFrm::Prepare(bool aShowName) {
    FShowName = aShowName;
    setWindowTitle(aShowName ? DialogText(202, "IRC bookmark") : DialogText(201, "Connect"));
    FNameLbl->setText(DialogText(104, "Name"));
    FHostLbl->setText(DialogText(90, "Server"));
    FPortLbl->setText(DialogText(793, "Port"));
    FUseTLSChk->setText(DialogText(950, "Use TLS"));
    FUsernameLbl->setText(DialogText(802, "Username"));
    FPasswordLbl->setText(DialogText(803, "Password"));
    FNicknameLbl->setText(DialogText(161, "Nickname"));
    FAltNicknameLbl->setText(DialogText(949, "Alt. nickname"));
    FRealnameLbl->setText(DialogText(951, "Real name"));
    FEncodingLbl->setText(DialogText(952, "Encoding"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FCancelBtn->setText(DialogText(TextCancel, "Cancel"));
    // Emptied first, so that a second call does not list the encodings twice.
    FEncodingCb->clear();
    for (const auto& encoding : Encodings)
        FEncodingCb->addItem(encoding.Text >= 0 ? DialogText(encoding.Text, encoding.Name)
                                                : QString::fromLatin1(encoding.Name),
                             encoding.Value);
    FEncodingCb->setCurrentIndex(0);
    FNameRow->setEnabled(aShowName);
    FNameRow->setVisible(aShowName);
    // Comes after the name row is shown or hidden, so that the size fits the rows that remain.
    adjustSize();
}

void TIRCConnectFrm::UpdateFromConfig(const TIRCBookmark& aSettings) {
    FNameEdt->setText(aSettings.FName);
    FHostEdt->setText(aSettings.FHost);
    FUsernameEdt->setText(aSettings.FUsername);
    FPasswordEdt->setText(aSettings.FPassword);
    FNicknameEdt->setText(aSettings.FNickname);
    FAltNicknameEdt->setText(aSettings.FAltNickname);
    FRealnameEdt->setText(aSettings.FRealname);
    FPortSpn->setValue(aSettings.FPort);
    // Looked up by stored value: 4 is found in row 3, while 3 gives -1 and falls back to row 0, so
    // a later OK writes 0.
    const int index = FEncodingCb->findData(aSettings.FTextEncoding);
    FEncodingCb->setCurrentIndex(index < 0 ? 0 : index);
    FUseTLSChk->setChecked(aSettings.FUseTLS);
    // setText signals only a text that differs from the old one, so the button is settled here
    // even if no field changed.
    UpdateOkButton();
}

void TIRCConnectFrm::CopyToConfig(TIRCBookmark& aSettings) const {
    // Without the name row, the name already in aSettings stays untouched.
    if (FShowName)
        aSettings.FName = FNameEdt->text();
    // Trimmed as in SettingsUsable, so the host stored is the one that was checked. The other
    // texts are taken as typed, and blanks in a password survive.
    aSettings.FHost = FHostEdt->text().trimmed();
    aSettings.FUsername = FUsernameEdt->text();
    aSettings.FPassword = FPasswordEdt->text();
    aSettings.FNickname = FNicknameEdt->text();
    aSettings.FAltNickname = FAltNicknameEdt->text();
    aSettings.FRealname = FRealnameEdt->text();
    aSettings.FPort = FPortSpn->value();
    aSettings.FTextEncoding = FEncodingCb->currentData().toInt();
    aSettings.FUseTLS = FUseTLSChk->isChecked();
}

// A host of blanks alone counts as empty. Username and password are not looked at, so both may be
// left empty.
bool TIRCConnectFrm::SettingsUsable() const {
    return !FHostEdt->text().trimmed().isEmpty() && !FRealnameEdt->text().isEmpty() &&
           (!FShowName || !FNameEdt->text().isEmpty()) && IsValidIRCNickname(FNicknameEdt->text()) &&
           IsValidIRCNickname(FAltNicknameEdt->text());
}

void TIRCConnectFrm::UpdateOkButton() {
    FOkBtn->setEnabled(SettingsUsable());
}

// A dialog opened without UpdateFromConfig has had no text change yet, so its OK button would
// still be enabled over empty fields.
void TIRCConnectFrm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    UpdateOkButton();
}

TIRCConnectFrmViewer::TIRCConnectFrmViewer() : FConnectionInfo(std::make_unique<TIRCBookmark>()) {}

// Defined here, where TIRCBookmark is a complete type: the unique_ptr needs that to delete it, and
// the header only declares the class.
TIRCConnectFrmViewer::~TIRCConnectFrmViewer() = default;

// Without aEditing the fields keep what the constructor and Prepare gave them: empty texts, port
// 6667 and the first encoding. FConnectionInfo is written on OK only, and it outlives the dialog,
// so the caller reads the result there.
bool TIRCConnectFrmViewer::Execute(bool aEditing, bool aShowName, QWidget* aParent) {
    TIRCConnectFrm dialog(aParent);
    dialog.AfterConstruction();
    dialog.Prepare(aShowName);
    if (aEditing)
        dialog.UpdateFromConfig(*FConnectionInfo);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.CopyToConfig(*FConnectionInfo);
    return true;
}
