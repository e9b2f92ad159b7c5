#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QString>

#include "core/BaseThread.h"
#include "irc/IRCMessage.h"
#include "irc/IRCServerListItem.h"
#include "platform/base/WinTypes.h"
#include "platform/net/CertificateCheck.h"

class TIRCBookmark;
class TIRCClient;

// Runs one IRC connection for one chat panel. The panel posts IRC_CONNECT and IRC_DISCONNECT to the
// thread and hands commands over with AddPending; the thread answers the panel's window (see
// IRCThreadMessages.h) and queues the server's events, which the panel drains with
// CopyToResultList and CopyToServerList. One wake-up message covers every event queued before the
// panel drains the list.
class TIRCThread final : public TBaseThread {
public:
    // Fills the connection settings at each connect, on the worker thread; false gives up.
    using TSettingsSource = std::function<bool(TIRCBookmark& aSettings)>;
    // Asked on the worker thread, while the handshake waits, about a server certificate that failed
    // its check; true accepts it for this connection. Without one such certificates are refused.
    using TCertificateQuestion =
        std::function<bool(const plat::TCertificateCheck& aCheck, const QString& aHost)>;

    // aPanel: the window that hears the replies.
    explicit TIRCThread(plat::HWND aPanel);
    ~TIRCThread() override;

    // Set before Start.
    void SetSettingsSource(TSettingsSource aSource) { FSettingsSource = std::move(aSource); }
    void SetCertificateQuestion(TCertificateQuestion aQuestion) {
        FCertificateQuestion = std::move(aQuestion);
    }
    // A PEM file of trusted roots instead of the system's; set before Start.
    void SetCAFile(const QString& aPath) { FCAFile = aPath; }
    // Deadlines of the connection (the defaults suit real servers); set before Start.
    void SetRegistrationTimeoutMs(int aMs) { FRegistrationTimeoutMs = aMs; }
    void SetSilenceTimeoutMs(int aMs) { FSilenceTimeoutMs = aMs; }

    // Hands a command over; on true the thread owns it, on false the caller keeps it.
    [[nodiscard]] bool AddPending(std::unique_ptr<TIRCMessage>& aMessage);
    // The kind of the pending command with that id; 0 when there is none.
    [[nodiscard]] int32_t GetPendingType(uint32_t aID);
    // Fills aMessage (of the command's kind) from the pending command with that id.
    [[nodiscard]] bool CopyPendingMsg(uint32_t aID, TIRCMessage& aMessage);
    // Marks the pending command as finished by the panel.
    [[nodiscard]] bool SetPostProcessed(uint32_t aID);
    // True when every pending command is finished by the panel: the panel's command task is over.
    [[nodiscard]] bool CheckPending();
    // Frees the pending commands finished by the panel.
    void FreePostProcessed();
    // Replaces aRsltList by the waiting server events and empties the thread's list. The events
    // aRsltList held go back to the thread to be freed there.
    [[nodiscard]] bool CopyToResultList(TIRCMessageList& aRsltList);
    // How many server events wait for CopyToResultList.
    [[nodiscard]] int WaitingResults() const;
    // Appends the waiting channel-list entries to aDstList and empties the thread's list.
    [[nodiscard]] bool CopyToServerList(std::vector<TIRCServerListItem>& aDstList);
    // From the panel's thread: cuts the connection at once.
    void StopProcessing();

    // 1 after construction, 0 idle, 2 while connecting or disconnecting.
    [[nodiscard]] int Status() const { return FStatus; }
    [[nodiscard]] bool Connected() const { return FConnected; }
    [[nodiscard]] QString LastErrorMsg() const;
    // The connection's address without its password ("irc://user@host:port"); empty unless
    // connected.
    [[nodiscard]] QString URI() const;
    // The nickname the server registered, once it did.
    [[nodiscard]] QString Nickname() const;
    // The next message id: 1 to 0xFFFFFFFE, then 1 again.
    [[nodiscard]] uint32_t NextID();

protected:
    void Execute() override;
    void ReleaseUIReferences() override;

private:
    void HandleThreadMessage(const plat::MSG& aMsg);
    void ConnectToServer();
    void DisconnectFromServer(bool aAnswer);
    void ConnectionEnded();
    void ProcessPendingMessages();
    [[nodiscard]] bool SendCommand(const TIRCMessage& aCommand);
    void AddResult(std::unique_ptr<TIRCMessage> aMessage);
    // Hands the events queued since the last call to the panel.
    void PublishResults();
    void FreeSpentResults();
    void AddServerListItem(const QString& aChannel, const QString& aUsers, const QString& aTopic);
    void ClearServerList();
    void SetPendingResult(uint32_t aID, bool aSent);
    [[nodiscard]] bool MarkPendingProcessed(uint32_t aID);
    void AppendErrorMsg(const QString& aText);
    bool PostToPanel(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    // Posts without publishing the events first: callable under FResultsLock.
    bool PostNow(plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);

    std::atomic<plat::HWND> FPanel;
    TSettingsSource FSettingsSource;
    TCertificateQuestion FCertificateQuestion;
    QString FCAFile;
    int FRegistrationTimeoutMs = 0;
    int FSilenceTimeoutMs = 0;
    std::unique_ptr<TIRCClient> FClient;

    // The worker's own: events gathered while it reads, published a read at a time, so that a
    // flood takes the lock once a read instead of once a line.
    TIRCMessageList FNewResults;

    mutable std::mutex FResultsLock;
    TIRCMessageList FResultList;
    std::vector<TIRCServerListItem> FServerList;
    QString FLastErrorMsg;
    QString FURI;
    QString FNickname;
    bool FMsgAvailableSent = false;
    bool FMsgServerListSent = false;
    // Events the panel is done with. The worker's allocator made them: freed on the panel's thread,
    // each free would wait for that allocator's lock, which the worker holds most of a flood.
    std::mutex FSpentLock;
    std::vector<TIRCMessageList> FSpentResults;

    std::mutex FPendingLock;
    TIRCMessageList FPending;
    bool FMsgPendingSent = false;

    std::mutex FIDLock;
    uint32_t FIDGenerator = 1;

    std::atomic<int> FStatus {1};
    std::atomic<bool> FConnected {false};
    std::atomic<bool> FMustDisconnect {false};
};
