/*
 * Stacks a message log over a channel list and turns typed names, double clicks and Enter into one
 * JoinRequested signal. Typed names pass through TakeTypedChannel, which checks them, while list
 * rows go through JoinRow, which does not. CopyServerList moves entries from the worker into the
 * model in batches and keeps the user's scroll position and typing focus. The page joins nothing
 * itself: whoever is connected to its signals acts on them.
 */
#include "irc/ChatServerPage.h"

#include <vector>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/MailValueHelpers.h"
#include "irc/ChannelListModel.h"
#include "irc/ChatInputLine.h"
#include "irc/ChatLog.h"
#include "irc/ChatTabsLog.h"
#include "irc/IRCMessage.h"
#include "irc/IRCThread.h"
#include "ui/DialogTexts.h"

TChatServerPage::TChatServerPage(QWidget* aParent)
    : QWidget(aParent), FJoinLine(new TChatInputLine(DialogText(1147, "Join"), this)),
      FChannels(new TChannelListModel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    FLog = new TChatLog(splitter);
    auto* channels = new QWidget(splitter);
    auto* channelsLayout = new QVBoxLayout(channels);
    channelsLayout->setContentsMargins(0, 0, 0, 0);
    channelsLayout->setSpacing(0);
    auto* buttons = new QHBoxLayout;
    FUpdateBtn = new QToolButton(channels);
    FUpdateBtn->setObjectName(QStringLiteral("UpdateBtn"));
    FUpdateBtn->setText(DialogText(1146, "Update"));
    FUpdateBtn->setToolTip(FUpdateBtn->text());
    buttons->addWidget(FUpdateBtn);
    buttons->addWidget(FJoinLine, 1);
    // The keyboard goes through the row as it is drawn: Update, the channel, Join.
    setTabOrder(FUpdateBtn, FJoinLine->Edit());
    // Adding the row to this layout also makes the join line, created as a child of the page, a
    // child of the lower pane.
    channelsLayout->addLayout(buttons);
    FChannelsLv = new QTreeView(channels);
    FChannelsLv->setObjectName(QStringLiteral("ChannelsLb"));
    FChannelsLv->setModel(FChannels);
    FChannelsLv->setRootIsDecorated(false);
    FChannelsLv->setUniformRowHeights(true);
    FChannelsLv->setSelectionMode(QAbstractItemView::SingleSelection);
    FChannelsLv->setFrameShape(QFrame::NoFrame);
    FChannelsLv->header()->setStretchLastSection(true);
    FChannelsLv->header()->resizeSection(0, 150);
    FChannelsLv->header()->resizeSection(1, 60);
    // The page sees the view's key presses first, which lets Enter join a channel without
    // subclassing QTreeView.
    FChannelsLv->installEventFilter(this);
    channelsLayout->addWidget(FChannelsLv, 1);
    // Fixes the order, log at 0 and channels at 1, which the stretch factors below refer to by
    // index.
    splitter->addWidget(FLog);
    splitter->addWidget(channels);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    FJoinLine->Edit()->setPlaceholderText(DialogText(138, "Channel"));
    connect(FJoinLine, &TChatInputLine::Submitted, this, &TChatServerPage::TakeTypedChannel);
    connect(FUpdateBtn, &QToolButton::clicked, this, &TChatServerPage::UpdateRequested);
    connect(FChannelsLv, &QTreeView::doubleClicked, this, &TChatServerPage::JoinRow);
}

void TChatServerPage::UpdateTranslation() {
    FJoinLine->SetButtonText(DialogText(1147, "Join"));
    FUpdateBtn->setText(DialogText(1146, "Update"));
    FUpdateBtn->setToolTip(FUpdateBtn->text());
    // The model's own signal, sent on its behalf for sections 0 to 2, makes the view fetch the
    // header texts again in the new language.
    Q_EMIT FChannels->headerDataChanged(Qt::Horizontal, 0, 2);
}

void TChatServerPage::ProcessIRCMessage(const TIRCMessage& aMessage) {
    FLog->AddEventLine(aMessage.AsString());
}

// The log is not switched, so earlier messages can still be read and scrolled.
void TChatServerPage::EnableButtons(bool aEnabled) {
    FJoinLine->SetEnabledInput(aEnabled);
    FUpdateBtn->setEnabled(aEnabled);
    FChannelsLv->setEnabled(aEnabled);
}

void TChatServerPage::ClearServerList() {
    FChannels->Clear();
}

void TChatServerPage::CopyServerList(TIRCThread& aThread) {
    std::vector<TIRCServerListItem> items;
    // With nothing new, the scroll position and the focus are left untouched.
    if (!aThread.CopyToServerList(items) || items.empty())
        return;
    const bool typing = FJoinLine->Edit()->hasFocus();
    // The top row is remembered by channel name and before the append, since a row number may mean
    // another channel afterwards. An empty list has no valid index here and gives an empty name.
    const QModelIndex top = FChannelsLv->indexAt(QPoint(0, 0));
    const QString topChannel = top.isValid() ? FChannels->Channel(top.row()) : QString();
    FChannels->Append(std::move(items));
    qCDebug(lcChatTabs) << "server tab lists" << FChannels->rowCount() << "channels";
    // The rows the user was looking at stay in view as more arrive.
    if (const int row = FChannels->Find(topChannel); row >= 0)
        FChannelsLv->scrollTo(FChannels->index(row, 0), QAbstractItemView::PositionAtTop);
    // Focus returns to the join line only if it was there before the append and the page is
    // showing, so a background tab does not take the keyboard.
    if (typing && isVisible())
        FJoinLine->Edit()->setFocus();
}

QString TChatServerPage::SelectedChannel() const {
    const QModelIndex current = FChannelsLv->currentIndex();
    return current.isValid() ? FChannels->Channel(current.row()) : QString();
}

bool TChatServerPage::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == FChannelsLv && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            JoinRow(FChannelsLv->currentIndex());
            // Enter is consumed even when no row is current, in which case JoinRow emits nothing.
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

void TChatServerPage::JoinRow(const QModelIndex& aIndex) {
    // The list's names come from the server: no check of their form.
    const QString channel = aIndex.isValid() ? FChannels->Channel(aIndex.row()) : QString();
    if (!channel.isEmpty())
        Q_EMIT JoinRequested(channel);
}

void TChatServerPage::TakeTypedChannel(const QString& aText) {
    // The trimmed name is both checked and sent: " #qt " is joined as "#qt".
    const QString channel = aText.trimmed();
    if (!IsValidIRCChannelName(channel)) {
        FLog->AddEventLine(DialogText(248, "The name of the channel is incorrect."));
        return;
    }
    Q_EMIT JoinRequested(channel);
}
