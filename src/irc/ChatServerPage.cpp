#include "irc/ChatServerPage.h"

#include <QLineEdit>
#include <QVBoxLayout>

#include "core/MailValueHelpers.h"
#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "irc/IRCMessage.h"

TChatServerPage::TChatServerPage(QWidget* aParent)
    : QWidget(aParent), FLog(new TChatLog(this)), FJoinLine(new TChatInputLine(tr("Join"), this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FLog, 1);
    layout->addWidget(FJoinLine);
    FJoinLine->Edit()->setPlaceholderText(tr("Channel"));
    connect(FJoinLine, &TChatInputLine::Submitted, this, &TChatServerPage::TakeTypedChannel);
}

void TChatServerPage::ProcessIRCMessage(const TIRCMessage& aMessage) {
    FLog->AddEventLine(aMessage.AsString());
}

void TChatServerPage::EnableButtons(bool aEnabled) {
    FJoinLine->SetEnabledInput(aEnabled);
}

void TChatServerPage::TakeTypedChannel(const QString& aText) {
    const QString channel = aText.trimmed();
    if (!IsValidIRCChannelName(channel)) {
        FLog->AddEventLine(tr("The name of the channel is incorrect."));
        return;
    }
    Q_EMIT JoinRequested(channel);
}
