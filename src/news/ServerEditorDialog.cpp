/*
 * Shows one server's connection data and sends the edited values out as a single update. Save
 * collects the fields, sets FSaving and passes the receiver's handle along with the data; the
 * ServerUpdated message then comes back through the receiver to Answered, which closes the dialog
 * on success and on failure. While FSaving is set, a second save, reject and the close event are
 * all held off, so the receiver stays alive for the answer.
 */
#include "news/ServerEditorDialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "i18n/TranslationsEx.h"
#include "news/NewsMessages.h"
#include "platform/base/MessageReceiver.h"
#include "ui/BusyCursor.h"

namespace {

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

constexpr int32_t TextCaption = 1585;
constexpr int32_t TextHost = 1582;
constexpr int32_t TextPort = 793;
constexpr int32_t TextUser = 1583;
constexpr int32_t TextPassword = 803;
constexpr int32_t TextOk = 187;
constexpr int32_t TextCancel = 186;
constexpr int32_t TextNotUpdated = 1586;
// Shown when the stored port is not positive; 119 is the standard NNTP port.
constexpr int DefaultPort = 119;

} // namespace

TServerEditorDialog::TServerEditorDialog(const TNNTPSubscriptionInfo& aServer, TSend aSend, QWidget* aParent)
    : QDialog(aParent), FSend(std::move(aSend)), FServerID(aServer.ServerID) {
    setObjectName(QStringLiteral("ServerEditorFrm"));
    setWindowTitle(Text(TextCaption));
    FReceiver =
        std::make_unique<plat::TMessageReceiver>([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) {
            // Other messages are ignored and also answered with 0.
            if (aMsg == NewsMsg::ServerUpdated)
                Answered(aWParam != 0);
            return plat::LRESULT {0};
        });
    auto* form = new QFormLayout(this);
    FHostEdt = new QLineEdit(aServer.host, this);
    FHostEdt->setObjectName(QStringLiteral("HostEdt"));
    FHostEdt->setReadOnly(true);
    FHostEdt->setEnabled(false);
    FPortEdt = new QLineEdit(QString::number(aServer.port > 0 ? aServer.port : DefaultPort), this);
    FPortEdt->setObjectName(QStringLiteral("PortEdt"));
    FPortEdt->setMaxLength(5);
    // The validator limits typing but does not stop OK: the field can still be empty or 0, which
    // PortOf turns into 0.
    FPortEdt->setValidator(new QIntValidator(0, 65535, FPortEdt));
    FUsernameEdt = new QLineEdit(aServer.username, this);
    FUsernameEdt->setObjectName(QStringLiteral("UsernameEdt"));
    FPasswordEdt = new QLineEdit(aServer.password, this);
    FPasswordEdt->setObjectName(QStringLiteral("PasswordEdt"));
    FPasswordEdt->setEchoMode(QLineEdit::Password);
    form->addRow(Text(TextHost), FHostEdt);
    form->addRow(Text(TextPort), FPortEdt);
    form->addRow(Text(TextUser), FUsernameEdt);
    form->addRow(Text(TextPassword), FPasswordEdt);
    auto* buttons = new QDialogButtonBox(this);
    FOkBtn = buttons->addButton(Text(TextOk), QDialogButtonBox::AcceptRole);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    // Needs no later update, because the host field cannot be edited.
    FOkBtn->setEnabled(!aServer.host.trimmed().isEmpty());
    buttons->addButton(Text(TextCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("CancelBtn"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Save(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
    form->addRow(buttons);
}

// Defined here, where TMessageReceiver is a complete type for unique_ptr to delete.
TServerEditorDialog::~TServerEditorDialog() = default;

int32_t TServerEditorDialog::PortOf(const QString& aText) {
    bool ok = false;
    // toInt clears ok for empty or non-numeric text. " 563 " gives 563, while "70000", "0" and ""
    // give 0.
    const int port = aText.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

void TServerEditorDialog::Save() {
    const QString host = FHostEdt->text().trimmed();
    if (FSaving || host.isEmpty())
        return;
    // Set before FSend, so that an answer arriving during the call is accepted by Answered.
    FSaving = true;
    ShowBusyCursor(*this, true);
    // The password goes out untrimmed, since spaces may belong to it, while the host and user name
    // are trimmed.
    FSend({FServerID, PortOf(FPortEdt->text()), host, FUsernameEdt->text().trimmed(), FPasswordEdt->text(),
           FReceiver->Handle()});
}

void TServerEditorDialog::Answered(bool aSuccess) {
    // Drops an answer when no save is pending, for example a repeated one.
    if (!FSaving)
        return;
    FSaving = false;
    ShowBusyCursor(*this, false);
    if (aSuccess) {
        accept();
        return;
    }
    QMessageBox::critical(this, Text(TextCaption), Text(TextNotUpdated));
    // The dialog closes after a failure too, so another attempt starts from a newly opened dialog.
    QDialog::reject();
}

void TServerEditorDialog::reject() {
    // Cancel and Escape wait for a save under way: its answer closes the dialog.
    if (!FSaving)
        QDialog::reject();
}

void TServerEditorDialog::closeEvent(QCloseEvent* aEvent) {
    // The event is ignored explicitly, so the window stays open until Answered closes it.
    if (FSaving)
        aEvent->ignore();
    else
        QDialog::closeEvent(aEvent);
}
