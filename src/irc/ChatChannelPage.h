#pragma once

#include <cstdint>

#include <QWidget>

#include "irc/IRCNicknameList.h"

class QLineEdit;
class QListWidget;
class TChatInputLine;
class TChatLog;
class TIRCChannelModes;
class TIRCMessage;

// The tab of one joined channel: its topic, its text, its users with their privileges, and the line
// that says something in the channel.
class TChatChannelPage final : public QWidget {
    Q_OBJECT

public:
    // aModes: the connection's mode letters, which outlive the page.
    TChatChannelPage(const QString& aChannel, const TIRCChannelModes& aModes, QWidget* aParent = nullptr);

    [[nodiscard]] const QString& Channel() const { return FChannel; }
    // Shows an event of this channel (or of every channel); false when it does not concern it.
    bool ProcessIRCMessage(const TIRCMessage& aMessage, const QString& aOwnNickname);
    // The user's own text, confirmed sent.
    void ShowOwnText(const QString& aOwnNickname, const QString& aText);
    void SetCaseMapping(const TIRCCaseMapping& aMapping);
    bool RenameUser(const QString& aOldNickname, const QString& aNewNickname);
    void EnableButtons(bool aEnabled);
    void FocusInput();

    [[nodiscard]] const TIRCNicknameList& Users() const { return FUsers; }
    [[nodiscard]] uint32_t ChannelFlags() const { return FChannelFlags; }
    [[nodiscard]] TChatLog* Log() const { return FLog; }

Q_SIGNALS:
    void SayRequested(const QString& aChannel, const QString& aText);
    void PrivateConversationRequested(const QString& aNickname);

private:
    void RefreshUserRows();

    QString FChannel;
    const TIRCChannelModes& FModes;
    TIRCNicknameList FUsers;
    uint32_t FChannelFlags = 0;
    QLineEdit* FTopicEdt = nullptr;
    TChatLog* FLog = nullptr;
    QListWidget* FNicknamesLb = nullptr;
    TChatInputLine* FInput = nullptr;
};
