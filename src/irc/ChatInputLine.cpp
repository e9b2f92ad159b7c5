/*
 * Turns Enter or a click on the button into one Submitted signal carrying the typed text. Both end
 * in Submit, which empties the field and either emits at once or, for a slash line with
 * confirmation on, leaves the decision to a message box that answers later.
 */
#include "irc/ChatInputLine.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

TChatInputLine::TChatInputLine(const QString& aButtonText, QWidget* aParent)
    : QWidget(aParent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    FEdit->setMaxLength(MaxLength);
    SetButtonText(aButtonText);
    FButton->setAutoRaise(true);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    connect(FEdit, &QLineEdit::returnPressed, this, &TChatInputLine::Submit);
    connect(FButton, &QToolButton::clicked, this, &TChatInputLine::Submit);
}

void TChatInputLine::SetButtonText(const QString& aText) {
    FButton->setText(aText);
    FButton->setToolTip(aText);
}

void TChatInputLine::SetEnabledInput(bool aEnabled) {
    FEdit->setEnabled(aEnabled);
    FButton->setEnabled(aEnabled);
}

// The text is copied before the field is cleared, and an empty one is dropped. With confirmation
// on, "/away" brings up the question while "hello" goes out directly.
void TChatInputLine::Submit() {
    const QString text = FEdit->text();
    FEdit->clear();
    FEdit->setFocus();
    if (text.isEmpty())
        return;
    if (FConfirmsSlashLines && text.startsWith(u'/'))
        ConfirmSlashLine(text);
    else
        Q_EMIT Submitted(text);
}

void TChatInputLine::ConfirmSlashLine(const QString& aText) {
    auto* box = new QMessageBox(QMessageBox::Warning, tr("Send as text?"),
                                tr("This line starts with \"/\". Commands are not typed here: the "
                                   "line would go out as text that everyone in the conversation "
                                   "reads.\n\n%1\n\nSend it as text?")
                                    .arg(aText),
                                QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("SlashLineQuestion"));
    QPushButton* send = box->addButton(tr("Send as text"), QMessageBox::AcceptRole);
    // Cancel is the default, so pressing Enter again by reflex does not send the line.
    box->setDefaultButton(box->addButton(QMessageBox::Cancel));
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box, send, aText](int) {
        if (box->clickedButton() == send) {
            Q_EMIT Submitted(aText);
            return;
        }
        // Nothing typed is lost: the line comes back for editing.
        if (FEdit->text().isEmpty())
            FEdit->setText(aText);
        FEdit->setFocus();
    });
    // Returns at once, unlike exec; the handler above therefore captures its own copy of the text.
    box->open();
}
