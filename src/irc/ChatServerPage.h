#pragma once

#include <QWidget>

class QModelIndex;
class QToolButton;
class QTreeView;
class TChannelListModel;
class TChatInputLine;
class TChatLog;
class TIRCMessage;
class TIRCThread;

// The server tab of a chat tab: everything the server says that belongs to no channel, a line to
// type a channel name to join, and the server's channel list, asked for with Update and joined from
// with a double click or Enter.
class TChatServerPage final : public QWidget {
    Q_OBJECT

public:
    explicit TChatServerPage(QWidget* aParent = nullptr);

    void ProcessIRCMessage(const TIRCMessage& aMessage);
    [[nodiscard]] TChatLog* Log() const { return FLog; }
    void EnableButtons(bool aEnabled);
    // Takes the channel-list entries the worker has collected so far.
    void CopyServerList(TIRCThread& aThread);
    // Empties the channel list before the server is asked again.
    void ClearServerList();
    void UpdateTranslation();

    [[nodiscard]] QToolButton* UpdateBtn() const { return FUpdateBtn; }
    [[nodiscard]] QTreeView* ChannelList() const { return FChannelsLv; }
    [[nodiscard]] TChannelListModel* Channels() const { return FChannels; }
    // The channel of the selected row; empty without one.
    [[nodiscard]] QString SelectedChannel() const;

Q_SIGNALS:
    // A channel to join: a valid name typed by the user, or a row of the list.
    void JoinRequested(const QString& aChannel);
    void UpdateRequested();

protected:
    // Enter on the list joins its selected channel.
    bool eventFilter(QObject* aWatched, class QEvent* aEvent) override;

private:
    void TakeTypedChannel(const QString& aText);
    void JoinRow(const QModelIndex& aIndex);

    TChatLog* FLog = nullptr;
    TChatInputLine* FJoinLine = nullptr;
    QToolButton* FUpdateBtn = nullptr;
    TChannelListModel* FChannels = nullptr;
    QTreeView* FChannelsLv = nullptr;
};
