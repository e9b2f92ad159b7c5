#include "irc/ChatChannelPage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QVBoxLayout>

#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "irc/IRCChannelModes.h"
#include "irc/IRCMessage.h"

TChatChannelPage::TChatChannelPage(const QString& aChannel, const TIRCChannelModes& aModes, QWidget* aParent)
    : QWidget(aParent), FChannel(aChannel), FModes(aModes) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FTopicEdt = new QLineEdit(aChannel, this);
    FTopicEdt->setObjectName(QStringLiteral("ChannelTopic"));
    FTopicEdt->setReadOnly(true);
    FTopicEdt->setFrame(false);
    FTopicEdt->setFocusPolicy(Qt::NoFocus);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* chat = new QWidget(splitter);
    auto* chatLayout = new QVBoxLayout(chat);
    chatLayout->setContentsMargins(0, 0, 0, 0);
    chatLayout->setSpacing(0);
    FLog = new TChatLog(chat);
    FInput = new TChatInputLine(tr("Send"), chat);
    chatLayout->addWidget(FTopicEdt);
    chatLayout->addWidget(FLog, 1);
    chatLayout->addWidget(FInput);
    FNicknamesLb = new QListWidget(splitter);
    FNicknamesLb->setObjectName(QStringLiteral("ChannelUsers"));
    FNicknamesLb->setFrameShape(QFrame::NoFrame);
    splitter->addWidget(chat);
    splitter->addWidget(FNicknamesLb);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({600, 200});
    layout->addWidget(splitter, 1);
    connect(FInput, &TChatInputLine::Submitted, this,
            [this](const QString& aText) { Q_EMIT SayRequested(FChannel, aText); });
    connect(FNicknamesLb, &QListWidget::itemActivated, this, [this](QListWidgetItem* aItem) {
        const int row = FNicknamesLb->row(aItem);
        if (row >= 0 && row < FUsers.Count())
            Q_EMIT PrivateConversationRequested(FUsers.Item(row).Nickname);
    });
}

void TChatChannelPage::RefreshUserRows() {
    FNicknamesLb->clear();
    for (int i = 0; i < FUsers.Count(); ++i) {
        const TIRCNicknameInfo& user = FUsers.Item(i);
        auto* item = new QListWidgetItem(user.DisplayText(), FNicknamesLb);
        QFont font = item->font();
        const bool operatorLike = user.Has(TIRCNicknameInfo::ChanOperator) ||
                                  user.Has(TIRCNicknameInfo::Owner) || user.Has(TIRCNicknameInfo::Admin);
        font.setBold(operatorLike);
        font.setItalic(!operatorLike &&
                       (user.Has(TIRCNicknameInfo::Voice) || user.Has(TIRCNicknameInfo::HalfOperator)));
        item->setFont(font);
        if (user.Has(TIRCNicknameInfo::Away))
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
}

void TChatChannelPage::SetCaseMapping(const TIRCCaseMapping& aMapping) {
    FUsers.SetCaseMapping(aMapping);
    RefreshUserRows();
}

bool TChatChannelPage::RenameUser(const QString& aOldNickname, const QString& aNewNickname) {
    if (!FUsers.RenameNickname(aOldNickname, aNewNickname))
        return false;
    RefreshUserRows();
    return true;
}

void TChatChannelPage::ShowOwnText(const QString& aOwnNickname, const QString& aText) {
    FLog->AddMessageLine(aOwnNickname, aText);
}

void TChatChannelPage::FocusInput() {
    FInput->Edit()->setFocus();
}

void TChatChannelPage::EnableButtons(bool aEnabled) {
    FInput->SetEnabledInput(aEnabled);
}

bool TChatChannelPage::ProcessIRCMessage(const TIRCMessage& aMessage, const QString& /*aOwnNickname*/) {
    const QString text = aMessage.AsString();
    switch (aMessage.MsgType()) {
    case TIRCMessageJoin::TYPE:
        FUsers.AddNickname(static_cast<const TIRCMessageJoin&>(aMessage).Nickname);
        RefreshUserRows();
        FLog->AddEventLine(text);
        return true;
    case TIRCMessagePrivateMessage::TYPE: {
        const auto& message = static_cast<const TIRCMessagePrivateMessage&>(aMessage);
        FLog->AddMessageLine(message.Nickname, message.CleanMsg());
        return true;
    }
    case TIRCMessageChannelMode::TYPE: {
        const auto& message = static_cast<const TIRCMessageChannelMode&>(aMessage);
        if (!FModes.Apply(message.Mode, message.Params, FChannelFlags, FUsers).Applied)
            return false;
        RefreshUserRows();
        FLog->AddEventLine(text);
        return true;
    }
    case TIRCMessageTopic::TYPE: {
        const QString topic = static_cast<const TIRCMessageTopic&>(aMessage).CleanTopic();
        FTopicEdt->setText(topic.isEmpty() ? FChannel : topic);
        return true;
    }
    case TIRCMessageUserMode::TYPE: {
        const auto& message = static_cast<const TIRCMessageUserMode&>(aMessage);
        if (!FUsers.ApplyUserMode(message.Mode, message.Nickname))
            return false;
        RefreshUserRows();
        FLog->AddEventLine(text);
        return true;
    }
    case TIRCMessageWho::TYPE: {
        const QStringList results = static_cast<const TIRCMessageWho&>(aMessage).WhoResults;
        FLog->AddEventLine(results.isEmpty() ? tr("Nickname not found.") : results.join(u'\n'));
        return true;
    }
    case TIRCMessageQuit::TYPE:
    case TIRCMessageKick::TYPE:
    case TIRCMessagePart::TYPE: {
        QString leaving;
        if (aMessage.MsgType() == TIRCMessageQuit::TYPE)
            leaving = static_cast<const TIRCMessageQuit&>(aMessage).Nickname;
        else if (aMessage.MsgType() == TIRCMessageKick::TYPE)
            leaving = static_cast<const TIRCMessageKick&>(aMessage).Target;
        else
            leaving = static_cast<const TIRCMessagePart&>(aMessage).Nickname;
        if (!FUsers.RemoveNickname(leaving))
            return false;
        RefreshUserRows();
        FLog->AddEventLine(text);
        return true;
    }
    case TIRCMessageNicknamesList::TYPE: {
        const bool all =
            FUsers.ReplaceWith(static_cast<const TIRCMessageNicknamesList&>(aMessage).NicknameList);
        RefreshUserRows();
        return all;
    }
    default:
        FLog->AddEventLine(text);
        return true;
    }
}
