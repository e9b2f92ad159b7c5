/*
 * Shows one chat channel with its topic, log, input line and user list, and a menu each for the
 * users and the channel. Incoming messages pass through ProcessIRCMessage, which updates the
 * users, the channel flags, the topic or the log. The user's own actions go the other way, as
 * messages for FCommandSink or as signals, and leave FUsers and the flags alone until a message
 * comes in. Both menus are built once and brought up to date by their Prepare method before each
 * opening. Row n of the nickname list stands for entry n of FUsers, so RefreshUserRows has to
 * follow each change there.
 */
#include "irc/ChatChannelPage.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/MailValueHelpers.h"
#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "irc/IRCChannelModes.h"
#include "irc/IRCMessage.h"
#include "ui/DialogTexts.h"

TChatChannelPage::TChatChannelPage(const QString& aChannel, const TIRCChannelModes& aModes, QWidget* aParent)
    : QWidget(aParent), FChannel(aChannel), FModes(aModes) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The channel name fills the topic line until a topic arrives.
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
    FInput = new TChatInputLine(DialogText(192, "Send"), chat);
    FInput->SetConfirmsSlashLines(true);
    auto* topicRow = new QHBoxLayout;
    topicRow->setContentsMargins(0, 0, 0, 0);
    topicRow->addWidget(FTopicEdt, 1);
    FChannelCfgBtn = new QToolButton(chat);
    FChannelCfgBtn->setObjectName(QStringLiteral("ChannelCfgBtn"));
    FChannelCfgBtn->setText(QStringLiteral("\u2630"));
    FChannelCfgBtn->setToolTip(DialogText(1139, "Channel configuration"));
    FChannelCfgBtn->setAutoRaise(true);
    topicRow->addWidget(FChannelCfgBtn);
    chatLayout->addLayout(topicRow);
    chatLayout->addWidget(FLog, 1);
    chatLayout->addWidget(FInput);
    FNicknamesLb = new QListWidget(splitter);
    FNicknamesLb->setObjectName(QStringLiteral("ChannelUsers"));
    FNicknamesLb->setFrameShape(QFrame::NoFrame);
    splitter->addWidget(chat);
    splitter->addWidget(FNicknamesLb);
    // Extra width goes to the chat pane alone; the sizes below start it at three quarters of the
    // width, 600 to 200.
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({600, 200});
    layout->addWidget(splitter, 1);
    // The text is only passed on here; it appears in the log when ShowOwnText is called.
    connect(FInput, &TChatInputLine::Submitted, this,
            [this](const QString& aText) { Q_EMIT SayRequested(FChannel, aText); });
    // Both menus need the widgets made above: the first connects to FNicknamesLb, the second to
    // FChannelCfgBtn.
    BuildUserMenu();
    BuildChannelMenu();
    connect(FNicknamesLb, &QListWidget::itemActivated, this, [this](QListWidgetItem* aItem) {
        const int row = FNicknamesLb->row(aItem);
        if (row >= 0 && row < FUsers.Count())
            Q_EMIT PrivateConversationRequested(FUsers.Item(row).Nickname);
    });
}

// Rebuilds the rows in the order of FUsers, which lets the other methods use a row number directly
// as an index. The selection is lost with the old rows.
void TChatChannelPage::RefreshUserRows() {
    FNicknamesLb->clear();
    for (int i = 0; i < FUsers.Count(); ++i) {
        const TIRCNicknameInfo& user = FUsers.Item(i);
        auto* item = new QListWidgetItem(user.DisplayText(), FNicknamesLb);
        QFont font = item->font();
        // Bold stands for operator, owner or admin, italic for voice or half-operator. Bold wins:
        // an operator who also has voice is shown in bold without italics.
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

// When the user list does not carry out the rename the answer is false and the rows stay as they
// are.
bool TChatChannelPage::RenameUser(const QString& aOldNickname, const QString& aNewNickname) {
    if (!FUsers.RenameNickname(aOldNickname, aNewNickname))
        return false;
    RefreshUserRows();
    return true;
}

void TChatChannelPage::ShowOwnText(const QString& aOwnNickname, const QString& aText) {
    // Kept for the menus, which find the own user in FUsers by this name; ProcessIRCMessage renews
    // it with each message.
    FOwnNickname = aOwnNickname;
    FLog->AddMessageLine(aOwnNickname, aText);
}

void TChatChannelPage::BuildUserMenu() {
    FNicknamesMenu = new QMenu(this);
    FNicknamesMenu->setObjectName(QStringLiteral("NicknamesMenu"));
    FUserInfoMI = AddTranslatedItem(FNicknamesMenu, 139, "User information", [this] {
        auto whoIs = std::make_unique<TIRCMessageWhoIs>();
        // Read when the item is triggered, not when the menu opens: the rows may have been rebuilt
        // in between, and then the nickname is empty and nothing is sent.
        whoIs->Nickname = SelectedNickname();
        if (!whoIs->Nickname.isEmpty())
            Send(std::move(whoIs));
    });
    FPrivateMsgMI = AddTranslatedItem(FNicknamesMenu, 140, "Private message", [this] {
        if (const QString nickname = SelectedNickname(); !nickname.isEmpty())
            Q_EMIT PrivateConversationRequested(nickname);
    });
    // Made without a text and not recorded for UpdateTranslation, because PrepareUserMenu sets the
    // caption at each opening. The voice item below works the same way.
    FChanOpMsgMI = FNicknamesMenu->addAction(QString(), this, [this] {
        auto op = std::make_unique<TIRCMessageUserMode>();
        op->Nickname = SelectedNickname();
        op->Host = FChannel;
        // "0" gives operator status, "1" takes it.
        op->Mode = QString::number(FChanOpMsgMI->data().toInt());
        if (!op->Nickname.isEmpty())
            Send(std::move(op));
    });
    FKickMsgMI = AddTranslatedItem(FNicknamesMenu, 143, "Kick user", [this] { KickSelected(); });
    FVoiceMsgMI = FNicknamesMenu->addAction(QString(), this, [this] {
        auto voice = std::make_unique<TIRCMessageUserVoice>();
        voice->Nickname = SelectedNickname();
        voice->Channel = FChannel;
        // Data 0 means that the user had no voice when the menu opened, so the click grants it; 1
        // revokes it.
        voice->Activate = FVoiceMsgMI->data().toInt() == 0;
        if (!voice->Nickname.isEmpty())
            Send(std::move(voice));
    });
    FNicknamesLb->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FNicknamesLb, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPoint) {
        // The user under the pointer is made current first, because PrepareUserMenu and the
        // actions work on the selected nickname. A right-click beside the rows keeps the earlier
        // selection, and the menu then applies to that user.
        if (QListWidgetItem* item = FNicknamesLb->itemAt(aPoint))
            FNicknamesLb->setCurrentItem(item);
        PrepareUserMenu()->popup(FNicknamesLb->viewport()->mapToGlobal(aPoint));
    });
}

QMenu* TChatChannelPage::PrepareUserMenu() {
    const int row = FUsers.Search(SelectedNickname());
    const bool selected = row >= 0;
    FUserInfoMI->setEnabled(selected);
    FPrivateMsgMI->setEnabled(selected);
    // Operator status, kicks and voice are the channel operators' to give.
    const bool operatorMenu = OwnUserIsOperator();
    for (QAction* item : {FChanOpMsgMI, FKickMsgMI, FVoiceMsgMI}) {
        // Hidden from everyone but operators; an operator who has no user selected sees the items
        // greyed.
        item->setVisible(operatorMenu);
        item->setEnabled(operatorMenu && selected);
    }
    // Testing selected first keeps a row of -1 away from Item.
    const bool isOperator = selected && FUsers.Item(row).Has(TIRCNicknameInfo::ChanOperator);
    // Caption and data have to change together, as the data decides what a click sends. For a user
    // who is an operator they are "Remove operator status" and 1.
    FChanOpMsgMI->setText(isOperator ? DialogText(142, "Remove operator status")
                                     : DialogText(141, "Assign operator status"));
    FChanOpMsgMI->setData(isOperator ? 1 : 0);
    const bool hasVoice = selected && FUsers.Item(row).Has(TIRCNicknameInfo::Voice);
    FVoiceMsgMI->setText(hasVoice ? DialogText(160, "Revoke voice privilege")
                                  : DialogText(159, "Grant voice privilege"));
    FVoiceMsgMI->setData(hasVoice ? 1 : 0);
    return FNicknamesMenu;
}

// The current row need not be selected, so both are asked. The name comes from FUsers because the
// row shows DisplayText, which need not be the bare nickname.
QString TChatChannelPage::SelectedNickname() const {
    const int row = FNicknamesLb->currentRow();
    return row >= 0 && row < FUsers.Count() && FNicknamesLb->currentItem() != nullptr &&
                   FNicknamesLb->currentItem()->isSelected()
               ? FUsers.Item(row).Nickname
               : QString();
}

// Also false while the own nickname is not in the list. Only the ChanOperator flag counts here,
// whereas the bold rows cover owner and admin as well.
bool TChatChannelPage::OwnUserIsOperator() const {
    const int own = FUsers.Search(FOwnNickname);
    return own >= 0 && FUsers.Item(own).Has(TIRCNicknameInfo::ChanOperator);
}

// Takes over the message. Without a sink it is dropped, and the sink's own answer is not used.
void TChatChannelPage::Send(std::unique_ptr<TIRCMessage> aCommand) {
    if (FCommandSink)
        static_cast<void>(FCommandSink(std::move(aCommand)));
}

void TChatChannelPage::KickSelected() {
    // Taken before the dialog opens, because messages handled meanwhile can rebuild the rows and
    // clear the selection; the kick still names the user chosen at the start.
    const QString nickname = SelectedNickname();
    if (nickname.isEmpty())
        return;
    bool confirmed = false;
    const QString reason =
        QInputDialog::getText(this, DialogText(234, "Kick user"), DialogText(243, "Reason"),
                              QLineEdit::Normal, QString(), &confirmed);
    // A kick needs a reason: an empty one sends nothing.
    if (!confirmed || reason.trimmed().isEmpty())
        return;
    auto kick = std::make_unique<TIRCMessageKick>();
    kick->Nickname = nickname;
    kick->Channel = FChannel;
    // Sent as typed; the trimming above serves only the test for a blank reason.
    kick->Reason = reason;
    Send(std::move(kick));
}

// Records the item with its text number and fallback, so that UpdateTranslation can set the
// caption again after a change of language. An empty aTriggered connects nothing; the checkable
// items use that and connect a slot of their own that receives the checked state.
QAction* TChatChannelPage::AddTranslatedItem(QMenu* aMenu, int32_t aText, const char* aFallback,
                                             const std::function<void()>& aTriggered) {
    QAction* item = aMenu->addAction(DialogText(aText, aFallback));
    if (aTriggered)
        connect(item, &QAction::triggered, this, aTriggered);
    FTranslatedItems.append({item, aText, aFallback});
    return item;
}

void TChatChannelPage::UpdateTranslation() {
    FInput->SetButtonText(DialogText(192, "Send"));
    FChannelCfgBtn->setToolTip(DialogText(1139, "Channel configuration"));
    for (const TTranslatedItem& item : FTranslatedItems)
        item.Action->setText(DialogText(item.Text, item.Fallback));
}

bool TChatChannelPage::Joined(const QString& aOwnNickname) const {
    return FUsers.Search(aOwnNickname) >= 0;
}

void TChatChannelPage::FocusInput() {
    FInput->Edit()->setFocus();
}

void TChatChannelPage::EnableButtons(bool aEnabled) {
    FInput->SetEnabledInput(aEnabled);
}

// For a mode, quit, kick or part, false means that neither the users nor the flags took the
// message, and no line is logged: a quit by someone who is not in this channel leaves no trace
// here. The message type alone selects each static_cast, so every TYPE has to belong to the class
// it is cast to.
bool TChatChannelPage::ProcessIRCMessage(const TIRCMessage& aMessage, const QString& aOwnNickname) {
    FOwnNickname = aOwnNickname;
    switch (aMessage.MsgType()) {
    case TIRCMessageJoin::TYPE:
        FUsers.AddNickname(static_cast<const TIRCMessageJoin&>(aMessage).Nickname);
        RefreshUserRows();
        FLog->AddEventLine(aMessage.AsString());
        return true;
    case TIRCMessagePrivateMessage::TYPE: {
        const auto& message = static_cast<const TIRCMessagePrivateMessage&>(aMessage);
        FLog->AddMessageLine(message.Nickname, message.CleanMsg());
        return true;
    }
    case TIRCMessageChannelMode::TYPE: {
        const auto& message = static_cast<const TIRCMessageChannelMode&>(aMessage);
        // One IRC mode line can set a channel flag, as +m does, or a user's status, as +o with a
        // nickname does, so Apply receives both the flags and the users.
        if (!FModes.Apply(message.Mode, message.Params, FChannelFlags, FUsers).Applied)
            return false;
        RefreshUserRows();
        FLog->AddEventLine(aMessage.AsString());
        return true;
    }
    case TIRCMessageTopic::TYPE: {
        const QString topic = static_cast<const TIRCMessageTopic&>(aMessage).CleanTopic();
        // An empty topic brings the channel name back. Topic changes show only in this field and
        // add no line to the log.
        FTopicEdt->setText(topic.isEmpty() ? FChannel : topic);
        return true;
    }
    case TIRCMessageUserMode::TYPE: {
        const auto& message = static_cast<const TIRCMessageUserMode&>(aMessage);
        if (!FUsers.ApplyUserMode(message.Mode, message.Nickname))
            return false;
        RefreshUserRows();
        FLog->AddEventLine(aMessage.AsString());
        return true;
    }
    case TIRCMessageWho::TYPE: {
        const QStringList results = static_cast<const TIRCMessageWho&>(aMessage).WhoResults;
        FLog->AddEventLine(results.isEmpty() ? DialogText(261, "Nickname not found.") : results.join(u'\n'));
        return true;
    }
    // The three ways to leave share the removal below and differ in the field that names the user:
    // Target in a received kick, Nickname in a quit or part.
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
        FLog->AddEventLine(aMessage.AsString());
        return true;
    }
    case TIRCMessageNicknamesList::TYPE: {
        const bool all =
            FUsers.ReplaceWith(static_cast<const TIRCMessageNicknamesList&>(aMessage).NicknameList);
        // The rows are rebuilt whatever ReplaceWith answered, since the user list may have changed
        // in either case.
        RefreshUserRows();
        return all;
    }
    default:
        FLog->AddEventLine(aMessage.AsString());
        return true;
    }
}

void TChatChannelPage::BuildChannelMenu() {
    FChannelMenu = new QMenu(this);
    FChannelMenu->setObjectName(QStringLiteral("ChannelMenu"));
    FAwayMI = AddTranslatedItem(FChannelMenu, 145, "Away", {});
    FAwayMI->setCheckable(true);
    // QAction emits triggered for a user's click but not for setChecked, so PrepareChannelMenu can
    // set the tick without sending anything. The mode items below depend on this too.
    connect(FAwayMI, &QAction::triggered, this, [this](bool aChecked) {
        auto away = std::make_unique<TIRCMessageAway>();
        away->Nickname = FOwnNickname;
        if (aChecked && FAwayMessage)
            away->AwayMessage = FAwayMessage();
        // Without a message the server takes AWAY as coming back.
        away->UserAway = aChecked && !away->AwayMessage.isEmpty();
        Send(std::move(away));
    });
    FTopicMI = AddTranslatedItem(FChannelMenu, 146, "Edit topic...", [this] {
        const QString topic = AskText(236, "Channel topic", 245, "Topic");
        if (topic.isEmpty())
            return;
        auto message = std::make_unique<TIRCMessageTopic>();
        message->Nickname = FOwnNickname;
        message->Channel = FChannel;
        message->Topic = topic;
        Send(std::move(message));
    });
    FInviteMI = AddTranslatedItem(FChannelMenu, 147, "Invite user...", [this] {
        const QString guest = AskText(237, "Channel invitation", 246, "Guest's nickname");
        if (guest.isEmpty())
            return;
        auto invite = std::make_unique<TIRCMessageInvite>();
        // Nickname holds the guest here, not the own user as in the topic message.
        invite->Nickname = guest;
        invite->Channel = FChannel;
        Send(std::move(invite));
    });
    AddTranslatedItem(FChannelMenu, 148, "Nickname change...", [this] {
        const QString nickname = AskNickname(238, "Nickname change");
        if (nickname.isEmpty())
            return;
        // FOwnNickname stays as it is for now; it follows the name passed in with the next message
        // or own text.
        auto change = std::make_unique<TIRCMessageNicknameChange>();
        change->OldNickname = FOwnNickname;
        change->NewNickname = nickname;
        Send(std::move(change));
    });
    AddTranslatedItem(FChannelMenu, 149, "Search user...", [this] {
        const QString nickname = AskNickname(239, "Search user");
        if (nickname.isEmpty())
            return;
        auto who = std::make_unique<TIRCMessageWho>();
        who->Nickname = nickname;
        who->Channel = FChannel;
        Send(std::move(who));
    });
    FSeparator1MI = FChannelMenu->addSeparator();
    // The order of this table has to match the flag bits of TIRCChannelModes, because
    // PrepareChannelMenu pairs entry i with 1U << i: "Moderated" is entry 2 and goes with bit
    // value 4. A new or moved entry needs the flags to agree.
    const struct {
        int32_t Text;
        const char* Fallback;
        QChar Letter;
    } modes[] = {{150, "Anonymous mode", u'a'},
                 {151, "Invite only", u'i'},
                 {152, "Moderated", u'm'},
                 {153, "No outside messages", u'n'},
                 {154, "Quiet", u'q'},
                 {155, "Private", u'p'},
                 {156, "Secret", u's'},
                 {157, "Server ReOp", u'r'},
                 {158, "Topic by operator", u't'}};
    for (const auto& mode : modes) {
        QAction* item = AddTranslatedItem(FChannelMenu, mode.Text, mode.Fallback, {});
        item->setCheckable(true);
        // The letter is captured by value, since the table is a local that is gone when the slot
        // runs. Ticking "Moderated" sends +m, clearing it sends -m.
        connect(item, &QAction::triggered, this, [this, letter = mode.Letter](bool aChecked) {
            auto change = std::make_unique<TIRCMessageChannelMode>();
            change->Nickname = FOwnNickname;
            change->Channel = FChannel;
            change->Mode = QString(aChecked ? u'+' : u'-') + letter;
            Send(std::move(change));
        });
        FModeMIs.append(item);
    }
    connect(FChannelCfgBtn, &QToolButton::clicked, this, [this] {
        PrepareChannelMenu()->popup(FChannelCfgBtn->mapToGlobal(QPoint(0, FChannelCfgBtn->height())));
    });
}

QMenu* TChatChannelPage::PrepareChannelMenu() {
    const int own = FUsers.Search(FOwnNickname);
    // The tick is set from the status held in FUsers at each opening, because a click has already
    // flipped it whether or not the status changed.
    FAwayMI->setChecked(own >= 0 && FUsers.Item(own).Has(TIRCNicknameInfo::Away));
    // Topic, invitations and modes are the channel operators' to change.
    const bool operatorMenu = OwnUserIsOperator();
    // The separator is hidden along with the operator items, so that it does not end the menu with
    // nothing below it.
    for (QAction* item : {FTopicMI, FInviteMI, FSeparator1MI})
        item->setVisible(operatorMenu);
    for (int i = 0; i < FModeMIs.size(); ++i) {
        const uint32_t flag = 1U << i;
        // Anonymous channels exist only among the local ("&") and safe ("!") ones.
        const bool offered = operatorMenu && (flag != TIRCChannelModes::Anonymous ||
                                              FChannel.startsWith(u'&') || FChannel.startsWith(u'!'));
        FModeMIs[i]->setVisible(offered);
        // The tick shows FChannelFlags, not the last click: a request that brought no mode change
        // is back at its old state when the menu opens again.
        FModeMIs[i]->setChecked((FChannelFlags & flag) != 0);
    }
    return FChannelMenu;
}

// Cancelling and a blank entry both give an empty text, which the callers take as a sign to send
// nothing.
QString TChatChannelPage::AskText(int32_t aCaption, const char* aCaptionText, int32_t aPrompt,
                                  const char* aPromptText) {
    bool confirmed = false;
    const QString text =
        QInputDialog::getText(this, DialogText(aCaption, aCaptionText), DialogText(aPrompt, aPromptText),
                              QLineEdit::Normal, QString(), &confirmed);
    return confirmed ? text.trimmed() : QString();
}

// Cancelling ends silently, while a name that fails the check brings a warning; both answer with
// an empty string. Trimming comes before the check, so " ann " is tested and returned as "ann".
QString TChatChannelPage::AskNickname(int32_t aCaption, const char* aCaptionText) {
    bool confirmed = false;
    const QString nickname =
        QInputDialog::getText(this, DialogText(aCaption, aCaptionText), DialogText(161, "Nickname"),
                              QLineEdit::Normal, QString(), &confirmed)
            .trimmed();
    if (!confirmed)
        return {};
    if (!IsValidIRCNickname(nickname)) {
        QMessageBox::warning(this, DialogText(231, "Nickname error"),
                             DialogText(260, "The nickname is not valid."));
        return {};
    }
    return nickname;
}
