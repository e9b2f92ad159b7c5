/*
 * Builds a page with a log above an input line and passes submitted text on as SendRequested with
 * the page's nickname. Submitting writes nothing to the log here; lines are added through
 * ShowMessage.
 */
#include "irc/ChatPrivChannelPage.h"

#include <QVBoxLayout>

#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "ui/DialogTexts.h"

TChatPrivChannelPage::TChatPrivChannelPage(const QString& aDstNickname, QWidget* aParent)
    : QWidget(aParent), FDstNickname(aDstNickname), FLog(new TChatLog(this)),
      FInput(new TChatInputLine(DialogText(192, "Send"), this)) {
    FInput->SetConfirmsSlashLines(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FLog, 1);
    layout->addWidget(FInput);
    // The nickname is read when a line is submitted, and the connection ends with the page.
    connect(FInput, &TChatInputLine::Submitted, this,
            [this](const QString& aText) { Q_EMIT SendRequested(FDstNickname, aText); });
}

void TChatPrivChannelPage::ShowMessage(const QString& aNickname, const QString& aText) {
    FLog->AddMessageLine(aNickname, aText);
}

void TChatPrivChannelPage::UpdateTranslation() {
    FInput->SetButtonText(DialogText(192, "Send"));
}

// The log is left alone, so the conversation stays readable while input is off.
void TChatPrivChannelPage::EnableButtons(bool aEnabled) {
    FInput->SetEnabledInput(aEnabled);
}
