#pragma once

#include <QWidget>

class TChatInputLine;
class TChatLog;
class TIRCMessage;

// The server tab of a chat tab: everything the server says that belongs to no channel, and a line
// to type a channel name to join.
class TChatServerPage final : public QWidget {
    Q_OBJECT

public:
    explicit TChatServerPage(QWidget* aParent = nullptr);

    void ProcessIRCMessage(const TIRCMessage& aMessage);
    [[nodiscard]] TChatLog* Log() const { return FLog; }
    void EnableButtons(bool aEnabled);

Q_SIGNALS:
    // A valid channel name typed by the user.
    void JoinRequested(const QString& aChannel);

private:
    void TakeTypedChannel(const QString& aText);

    TChatLog* FLog = nullptr;
    TChatInputLine* FJoinLine = nullptr;
};
