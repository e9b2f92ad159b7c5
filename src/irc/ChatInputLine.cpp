#include "irc/ChatInputLine.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TChatInputLine::TChatInputLine(const QString& aButtonText, QWidget* aParent)
    : QWidget(aParent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    FEdit->setMaxLength(MaxLength);
    FButton->setText(aButtonText);
    FButton->setToolTip(aButtonText);
    FButton->setAutoRaise(true);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    connect(FEdit, &QLineEdit::returnPressed, this, &TChatInputLine::Submit);
    connect(FButton, &QToolButton::clicked, this, &TChatInputLine::Submit);
}

void TChatInputLine::SetEnabledInput(bool aEnabled) {
    FEdit->setEnabled(aEnabled);
    FButton->setEnabled(aEnabled);
}

void TChatInputLine::Submit() {
    const QString text = FEdit->text();
    FEdit->clear();
    FEdit->setFocus();
    if (!text.isEmpty())
        Q_EMIT Submitted(text);
}
