#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include <QPointer>
#include <QString>

#include "irc/IRCAddress.h"
#include "irc/IRCCaseMapping.h"
#include "irc/IRCChannelModes.h"
#include "irc/IRCMessage.h"
#include "platform/base/WinTypes.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"
#include "storage/IRCBookmark.h"

class QTabWidget;
class QToolButton;
class TBookmarkExplorer;
class TBookmarkExplorerDock;
class TChatLog;
class TChatChannelPage;
class TChatPrivChannelPage;
class TChatServerPage;
class TIRCMessage;
class TIRCMessageServerError;
class TIRCThread;
class TCommonBookmark;
namespace plat {
class TMessageReceiver;
struct TCertificateCheck;
} // namespace plat

// The contents of a chat tab: one IRC connection, run by its own worker thread, shown in a nested
// strip of tabs on the left: the server tab, a tab per joined channel and one per private
// conversation. Every server event is routed to its tab here; the tabs hand the user's requests
// back to the worker. An irc address opens only after the user agreed to connect. GUI thread.
class TChatPanel final : public TTabContentsPanel, public TPageContents {
    Q_OBJECT

public:
    explicit TChatPanel(QWidget* aParent = nullptr);
    ~TChatPanel() override;

    // TTabContentsPanel: asks, then connects to the address's server and opens what it names.
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    void SetFocusedComponent() override;
    // The chat settings reach every open page.
    void UpdateCfg() override;
    void UpdateTranslation() override;
    // TPageContents.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;

    [[nodiscard]] QTabWidget* Tabs() const { return FTabs; }
    [[nodiscard]] TChatServerPage* ServerPage() const;
    [[nodiscard]] TChatChannelPage* FindChannelPage(const QString& aChannel) const;
    [[nodiscard]] TChatPrivChannelPage* FindPrivPage(const QString& aNickname) const;
    [[nodiscard]] QString OwnNickname() const;
    [[nodiscard]] TBookmarkExplorer* BookmarkExplorer() const;
    // Shows or hides the saved servers below the bookmarks button.
    void ShowBookmarks();
    // Offers the current server for the bookmarks, in the connect dialog with a name.
    void AddServerBookmark();

protected:
    void CreateObjects() override;
    void DestroyObjects() override;

private:
    plat::LRESULT HandleWorkerMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void AskToOpen(const TIRCAddress& aAddress);
    void ShowConnectDialog();
    void ShowSettingsDialog();
    void CreateBookmarkExplorer();
    void OpenBookmark(const TCommonBookmark& aBookmark);
    // A failed certificate check put to the user, on the worker thread; an accepted certificate
    // passes for that host without asking again.
    [[nodiscard]] bool AcceptCertificate(const plat::TCertificateCheck& aCheck);
    // The chat settings' look for a page's text.
    void ApplyLook(TChatLog* aLog) const;
    void StartConnection(const TIRCBookmark& aSettings, const TIRCAddress& aTarget);
    void Connect();
    void DisconnectIRC();
    void SetBusy(bool aBusy);
    void OpenPendingTarget();
    void DispatchEvents();
    // aOwn: the own nickname.
    void Route(const TIRCMessage& aMessage, const QString& aOwn);
    void TakeISupport(const TIRCMessage& aMessage);
    void CloseRefusedChannel(const TIRCMessageServerError& aError);
    void FollowUpCommand(uint32_t aID, bool aSent);
    [[nodiscard]] bool Queue(std::unique_ptr<TIRCMessage> aCommand);
    void Join(const QString& aChannel);
    // Empties the server tab's channel list and asks the server for it again.
    void RequestChannelList();
    void PartChannel(const QString& aChannel);
    TChatServerPage* AddServerTab(const QString& aServer);
    TChatChannelPage* AddChannelTab(const QString& aChannel);
    TChatPrivChannelPage* PrivPageFor(const QString& aNickname);
    void CloseTab(int aIndex);
    // Marks a tab in the background that just showed something.
    void Highlight(QWidget* aPage);
    void CloseAllTabs();
    void ShowError(const QString& aText);

    QToolButton* FConnectBtn = nullptr;
    QToolButton* FBookmarksBtn = nullptr;
    QToolButton* FConfigBtn = nullptr;
    QPointer<TBookmarkExplorer> FBookmarkExplorer;
    TBookmarkExplorerDock* FBookmarkDock = nullptr; // a child of the explorer
    // Set when the tab goes: a question waiting on the worker thread gives up.
    std::shared_ptr<std::atomic<bool>> FStopping = std::make_shared<std::atomic<bool>>(false);
    QTabWidget* FTabs = nullptr;
    QPointer<TChatServerPage> FServerPage;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TIRCThread> FThread;

    mutable std::mutex FSettingsLock; // the worker reads the settings at each connect
    TIRCBookmark FSettings;

    // Events taken from the worker and not yet routed: a flood is routed in slices, so that the
    // window keeps answering the user.
    static constexpr int RouteSlice = 1000;
    TIRCMessageList FToRoute;
    int FRouted = 0;
    bool FDispatchQueued = false;

    TIRCCaseMapping FMapping;
    TIRCChannelModes FModes;
    QString FPendingAddress; // opened once the worker is ready
    TIRCAddress FPendingTarget;
    bool FThreadReady = false;
    bool FConnectPending = false;
    bool FConnected = false;
    bool FClosingAll = false;
};
