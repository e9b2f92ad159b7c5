/*
 * Builds the login form and ties what is typed to the logins saved for the server. The first
 * showing sends a query whose answer comes back later as a message to FWindow; it fills
 * FHostAutofill, which the name list, the password lookup and saving then share. OK saves through
 * the viewer if the check box says so, and each way of closing ends in done, which hands the typed
 * values to the viewer before the modal loop returns.
 */
#include "shell/LoginDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "shell/LoginDialogViewer.h"
#include "shell/ShellLog.h"

namespace {

// Sizes at 96 dots per inch; Qt scales them for the screen.
constexpr int Margin = 15;
constexpr int ClientWidth = 407;
constexpr int EditLeft = 135;
// The edits end at 135 + 257 = 392, which leaves the margin of 15 to the client width of 407.
constexpr int EditWidth = 257;
constexpr int EditHeight = 21;
constexpr int CheckTop = 115;
constexpr int CheckHeight = 17;
// Between the password field's bottom and the check box.
constexpr int CheckGap = CheckTop - (85 + EditHeight);
constexpr int ButtonWidth = 120;
constexpr int ButtonHeight = 25;

// The setting's third value, 1 (always), needs no constant: it is what remains when neither
// comparison in SetCheckFrom matches.
constexpr int32_t AutofillNever = 0;
constexpr int32_t AutofillAsk = 2;

QString Text(int32_t aNumber) {
    return GlobalTranslations().GetItem(aNumber);
}

} // namespace

// FWindow is the last member declared, so it is destroyed first and no message reaches a dialog
// whose other members are gone. The controls must exist before the title and the check box are
// set.
TLoginDialog::TLoginDialog(TLoginDialogViewer& aViewer, const TLoginDialogRequest& aRequest, QWidget* aParent)
    : TChildForm(aParent, Qt::WindowStaysOnTopHint), FViewer(aViewer), FRequest(aRequest),
      FWindow(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return WindowProc(aMsg, aWParam, aLParam);
          })) {
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(aRequest.Caption);
    CreateControls();
    FTitleLbl->setText(aRequest.Title);
    FSaveLoginInfoChk->setVisible(aRequest.ShowAutoFillCheck);
    PlaceButtons();
}

TLoginDialog::~TLoginDialog() = default;

plat::HWND TLoginDialog::Handle() const {
    return FWindow->Handle();
}

void TLoginDialog::CreateControls() {
    FTitleLbl = new QLabel(this);
    FTitleLbl->setObjectName(QStringLiteral("TitleLbl"));
    // The realm and the address come from the server: shown as they are, never as markup.
    FTitleLbl->setTextFormat(Qt::PlainText);
    FTitleLbl->setWordWrap(true);
    QFont bold = FTitleLbl->font();
    bold.setBold(true);
    FTitleLbl->setFont(bold);
    FTitleLbl->setGeometry(Margin, Margin, ClientWidth - 2 * Margin, 38);

    FUsernameLbl = new QLabel(this);
    FUsernameLbl->setObjectName(QStringLiteral("UsernameLbl"));
    FUsernameLbl->setGeometry(Margin, 61, EditLeft - Margin, 15);
    FUsernameCb = new QComboBox(this);
    FUsernameCb->setObjectName(QStringLiteral("UsernameCb"));
    FUsernameCb->setEditable(true);
    // Enter must not add the typed name to the list: UsernameChanged relies on row n being the
    // n-th HTTP login in ResArray.
    FUsernameCb->setInsertPolicy(QComboBox::NoInsert);
    FUsernameCb->setGeometry(EditLeft, 58, EditWidth, EditHeight);
    connect(FUsernameCb, &QComboBox::editTextChanged, this, &TLoginDialog::UsernameChanged);

    FPasswordLbl = new QLabel(this);
    FPasswordLbl->setObjectName(QStringLiteral("PasswordLbl"));
    FPasswordLbl->setGeometry(Margin, 88, EditLeft - Margin, 15);
    FPasswordEdt = new QLineEdit(this);
    FPasswordEdt->setObjectName(QStringLiteral("PasswordEdt"));
    FPasswordEdt->setEchoMode(QLineEdit::Password);
    FPasswordEdt->setGeometry(EditLeft, 85, EditWidth, EditHeight);

    FSaveLoginInfoChk = new QCheckBox(this);
    FSaveLoginInfoChk->setObjectName(QStringLiteral("SaveLoginInfoChk"));
    FSaveLoginInfoChk->setGeometry(Margin, CheckTop, ClientWidth - 2 * Margin, CheckHeight);

    FOkBtn = new QPushButton(this);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FOkBtn->setDefault(true);
    connect(FOkBtn, &QPushButton::clicked, this, &TLoginDialog::OkClicked);
    FCancelBtn = new QPushButton(this);
    FCancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(FCancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    // Each call puts its second control right after its first, so the calls must follow the chain:
    // OK, Cancel, user name, password, check box.
    setTabOrder(FOkBtn, FCancelBtn);
    setTabOrder(FCancelBtn, FUsernameCb);
    setTabOrder(FUsernameCb, FPasswordEdt);
    setTabOrder(FPasswordEdt, FSaveLoginInfoChk);
}

// With the check box the buttons start at 115 + 17 + 9 = 141 and the form is 141 + 25 + 15 = 181
// high; without it they start at 115 and the height is 155.
void TLoginDialog::PlaceButtons() {
    const int top = FRequest.ShowAutoFillCheck ? CheckTop + CheckHeight + CheckGap : CheckTop;
    FOkBtn->setGeometry(Margin, top, ButtonWidth, ButtonHeight);
    FCancelBtn->setGeometry(ClientWidth - Margin - ButtonWidth, top, ButtonWidth, ButtonHeight);
    setFixedSize(ClientWidth, top + ButtonHeight + Margin);
}

void TLoginDialog::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // A later show event must not reset the check box or send the query again.
    if (FShown)
        return;
    FShown = true;
    FUsernameLbl->setText(Text(802));
    FPasswordLbl->setText(Text(803));
    FSaveLoginInfoChk->setText(Text(1683));
    FOkBtn->setText(Text(187));
    FCancelBtn->setText(Text(186));
    FUsernameCb->setFocus();
    if (!FRequest.ShowAutoFillCheck)
        return;
    // The general setting stands until the answer brings the host's own.
    SetCheckFrom(FViewer.Autofill());
    // The host is filled in before the query, so that a login for a server with nothing saved can
    // still be inserted under the right address and realm.
    FHostAutofill.Scheme = FRequest.Target.Scheme;
    FHostAutofill.Host = FRequest.Target.Host;
    FHostAutofill.Port = FRequest.Target.Port;
    FHostAutofill.Realm = FRequest.Target.Realm;
    // The request number is not kept, because the answering message carries it.
    static_cast<void>(FViewer.Web_CheckAutofill(FRequest.Target, Handle()));
}

// 0 gives a cleared, disabled box, 1 a ticked, disabled one, and 2 a ticked box the user can
// clear.
void TLoginDialog::SetCheckFrom(int32_t aAutofill) {
    // Only "ask" leaves the choice to the user.
    FSaveLoginInfoChk->setEnabled(aAutofill == AutofillAsk);
    FSaveLoginInfoChk->setChecked(aAutofill != AutofillNever);
}

plat::LRESULT TLoginDialog::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    if (aMsg == AutofillCheckedMessage)
        AutofillChecked(aWParam == 1, static_cast<int32_t>(aLParam));
    return 0;
}

// Takes the saved logins over from the web store. When none were found, or the results can't be
// copied, FHostAutofill keeps the target's address and an empty login list.
void TLoginDialog::AutofillChecked(bool aFound, int32_t aReqID) {
    if (!aFound)
        return;
    THostAutoFillResultItem found;
    if (!FViewer.Web_CopyCheckAutofillResults(aReqID, found))
        return;
    FHostAutofill = std::move(found);
    if (FRequest.ShowAutoFillCheck)
        SetCheckFrom(FHostAutofill.Autofill);
    // The answer may arrive while the user is typing, so the text is kept and put back after the
    // list is refilled.
    const QString typed = FUsernameCb->currentText();
    // Without the blocker, clearing the list would run UsernameChanged and wipe a password already
    // typed.
    const QSignalBlocker blocker(FUsernameCb);
    FUsernameCb->clear();
    for (const TAutoFillResults& result : FHostAutofill.ResArray) {
        if (result.FieldType == AUTOFILL_FIELD_HTTP_AUTH)
            FUsernameCb->addItem(result.Value1);
    }
    // Adding the first item to an empty combo box selects it; this undoes the selection so that no
    // saved name is chosen for the user.
    FUsernameCb->setCurrentIndex(-1);
    FUsernameCb->setEditText(typed);
    qCDebug(lcShell) << "the login dialog offers" << FUsernameCb->count() << "saved user names";
}

// Finds the name's row in the list, then counts only the HTTP logins up to it, since other field
// types have no row. If ResArray holds another type, then two HTTP logins, row 1 is the third
// entry. An unknown name gives -1, which n never equals, so the password is cleared.
void TLoginDialog::UsernameChanged(const QString& aText) {
    const int chosen = FUsernameCb->findText(aText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    int n = 0;
    for (const TAutoFillResults& result : FHostAutofill.ResArray) {
        if (result.FieldType != AUTOFILL_FIELD_HTTP_AUTH)
            continue;
        if (n++ == chosen)
            return FPasswordEdt->setText(result.Value2);
    }
    FPasswordEdt->clear();
}

void TLoginDialog::OkClicked() {
    const QString username = FUsernameCb->currentText().trimmed();
    const QString password = FPasswordEdt->text();
    // A disabled box still counts as checked, so "always" saves here without the user having a
    // choice.
    if (FRequest.ShowAutoFillCheck && FSaveLoginInfoChk->isChecked())
        SaveLogin(username, password);
    accept();
}

// Updates the saved login of this name, or inserts one if there is none. Names are compared with
// case, and the search runs from the end, so the last entry of that name decides. An unchanged
// password writes nothing, and an empty name or password is not saved.
void TLoginDialog::SaveLogin(const QString& aUsername, const QString& aPassword) {
    if (aUsername.isEmpty() || aPassword.isEmpty())
        return;
    const TAutoFillResultsArray& saved = FHostAutofill.ResArray;
    for (auto result = saved.crbegin(); result != saved.crend(); ++result) {
        if (result->FieldType != AUTOFILL_FIELD_HTTP_AUTH || result->Value1 != aUsername)
            continue;
        if (result->Value2 != aPassword)
            static_cast<void>(FViewer.Web_UpdateAutofill(result->ID, FHostAutofill.ID, result->FieldType,
                                                         QString(), aUsername, QString(), aPassword,
                                                         Handle()));
        return;
    }
    static_cast<void>(FViewer.Web_InsertAutofill(FHostAutofill, AUTOFILL_FIELD_HTTP_AUTH, QString(),
                                                 aUsername, QString(), aPassword, Handle()));
}

// Both accept and reject come through here. The values are handed over even on cancel; the
// viewer's Execute drops them unless the dialog was accepted.
void TLoginDialog::done(int aResult) {
    // Whatever closes the dialog: the login manager gets the user name as it would be saved.
    FViewer.DialogClosed(FUsernameCb->currentText().trimmed(), FPasswordEdt->text());
    TChildForm::done(aResult);
}
