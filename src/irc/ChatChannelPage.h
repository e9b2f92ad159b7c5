#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QWidget>

#include "irc/IRCNicknameList.h"

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class TChatInputLine;
class TChatLog;
class TIRCChannelModes;
class TIRCMessage;

// The tab of one joined channel: its topic, its text, its users with their privileges, and the line
// that says something in the channel.
class TChatChannelPage final : public QWidget {
    Q_OBJECT

public:
    // Hands a request to the connection's worker; false when it was refused.
    using TCommandSink = std::function<bool(std::unique_ptr<TIRCMessage>)>;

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
    void UpdateTranslation();
    // Whether the user is still in the channel (not kicked, not parted).
    [[nodiscard]] bool Joined(const QString& aOwnNickname) const;
    void SetCommandSink(TCommandSink aSink) { FCommandSink = std::move(aSink); }
    // The away message the settings hold, for the channel menu's "Away".
    void SetAwayMessageSource(std::function<QString()> aSource) { FAwayMessage = std::move(aSource); }
    // The user list's context menu, its items set for the selected row as when it opens.
    [[nodiscard]] QMenu* PrepareUserMenu();
    // The channel menu of the button beside the topic, its items set as when it opens.
    [[nodiscard]] QMenu* PrepareChannelMenu();
    [[nodiscard]] QToolButton* ChannelCfgBtn() const { return FChannelCfgBtn; }
    [[nodiscard]] QListWidget* UserList() const { return FNicknamesLb; }

    [[nodiscard]] const TIRCNicknameList& Users() const { return FUsers; }
    [[nodiscard]] uint32_t ChannelFlags() const { return FChannelFlags; }
    [[nodiscard]] TChatLog* Log() const { return FLog; }

Q_SIGNALS:
    void SayRequested(const QString& aChannel, const QString& aText);
    void PrivateConversationRequested(const QString& aNickname);

private:
    struct TTranslatedItem {
        QAction* Action;
        int32_t Text;
        const char* Fallback;
    };

    // A menu item whose text follows the chosen language.
    QAction* AddTranslatedItem(QMenu* aMenu, int32_t aText, const char* aFallback,
                               const std::function<void()>& aTriggered);
    void RefreshUserRows();
    void BuildUserMenu();
    void BuildChannelMenu();
    // Asks for one line of text; empty when cancelled.
    [[nodiscard]] QString AskText(int32_t aCaption, const char* aCaptionText, int32_t aPrompt,
                                  const char* aPromptText);
    // Asks for a nickname; empty, after saying why, when it is not a valid one.
    [[nodiscard]] QString AskNickname(int32_t aCaption, const char* aCaptionText);
    // The nickname of the selected row; empty without one.
    [[nodiscard]] QString SelectedNickname() const;
    [[nodiscard]] bool OwnUserIsOperator() const;
    void Send(std::unique_ptr<TIRCMessage> aCommand);
    void KickSelected();

    QString FChannel;
    const TIRCChannelModes& FModes;
    TIRCNicknameList FUsers;
    uint32_t FChannelFlags = 0;
    QLineEdit* FTopicEdt = nullptr;
    TChatLog* FLog = nullptr;
    QListWidget* FNicknamesLb = nullptr;
    TChatInputLine* FInput = nullptr;
    QString FOwnNickname;
    TCommandSink FCommandSink;
    QMenu* FNicknamesMenu = nullptr;
    QAction* FUserInfoMI = nullptr;
    QAction* FPrivateMsgMI = nullptr;
    QAction* FChanOpMsgMI = nullptr;
    QAction* FKickMsgMI = nullptr;
    QAction* FVoiceMsgMI = nullptr;
    std::function<QString()> FAwayMessage;
    QToolButton* FChannelCfgBtn = nullptr;
    QMenu* FChannelMenu = nullptr;
    QAction* FAwayMI = nullptr;
    QAction* FTopicMI = nullptr;
    QAction* FInviteMI = nullptr;
    QAction* FSeparator1MI = nullptr;
    // The nine mode items in the order of the channel flags, from "a" to "t".
    QList<QAction*> FModeMIs;
    QList<TTranslatedItem> FTranslatedItems;
};
