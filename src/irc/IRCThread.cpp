/*
 * Carries one IRC connection on a worker thread whose loop has two gears: without a connection it
 * sleeps on its message queue, with one it alternates between draining that queue and a short
 * socket poll. Server events collect in a list of the worker's own and move under FResultsLock to
 * the shared list that the panel swaps out. Commands travel the other way through FPending: the
 * worker sends from a snapshot and writes outcomes back by id. FResultsLock is not recursive, so
 * PostToPanel, which publishes first, must not be called while it is held.
 */
#include "irc/IRCThread.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QUrl>

#include "core/MailValueHelpers.h"
#include "irc/IRCClient.h"
#include "irc/IRCThreadMessages.h"
#include "platform/base/Messages.h"
#include "storage/IRCBookmark.h"

namespace {

// How long the loop waits for the server before it looks at its own queue again while connected.
constexpr int PollWaitMs = 40;

} // namespace

TIRCThread::TIRCThread(plat::HWND aPanel) : FPanel(aPanel) {
    // Both callbacks capture this and end in AddResult or AddServerListItem, which touch
    // FNewResults without a lock, so the client must call them on the worker thread.
    FClient = std::make_unique<TIRCClient>(
        [this](std::unique_ptr<TIRCMessage> aMessage) { AddResult(std::move(aMessage)); },
        [this](const QString& aChannel, const QString& aUsers, const QString& aTopic) {
            AddServerListItem(aChannel, aUsers, aTopic);
        });
}

TIRCThread::~TIRCThread() {
    // The owner stops the thread first; this is the last resort for one that did not.
    Terminate();
    // Wakes a worker that sleeps in GetMessage; Abort in StopProcessing is for one that waits on
    // the socket instead.
    static_cast<void>(plat::PostThreadMessage(ThreadID(), plat::WM_QUIT, 0, 0));
    StopProcessing();
    // The worker uses members of this class, which are destroyed before the base destructor runs,
    // so the wait has to happen here.
    static_cast<void>(WaitFor());
}

void TIRCThread::ReleaseUIReferences() {
    // From here on PostNow posts nothing and AddPending refuses commands.
    FPanel = 0;
    TBaseThread::ReleaseUIReferences();
}

bool TIRCThread::PostToPanel(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Events queued before this message reach the panel first.
    PublishResults();
    return PostNow(aMsg, aWParam, aLParam);
}

bool TIRCThread::PostNow(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    // Read once, because ReleaseUIReferences may clear FPanel between the test and the post.
    const plat::HWND panel = FPanel;
    if (Terminated() || panel == 0)
        return false;
    return plat::PostMessage(panel, aMsg, aWParam, aLParam);
}

uint32_t TIRCThread::NextID() {
    const std::lock_guard lock(FIDLock);
    const uint32_t id = FIDGenerator;
    // 0 is skipped because AddResult and AddPending take it to mean "no id yet". After 0xFFFFFFFE
    // the sum is 0xFFFFFFFF, so the next id is 1.
    FIDGenerator = id + 1 == 0xFFFFFFFFu ? 1 : id + 1;
    return id;
}

QString TIRCThread::LastErrorMsg() const {
    const std::lock_guard lock(FResultsLock);
    return FLastErrorMsg;
}

QString TIRCThread::URI() const {
    const std::lock_guard lock(FResultsLock);
    // FURI keeps its text after a disconnect; FConnected decides whether it is shown.
    return FConnected ? FURI : QString();
}

QString TIRCThread::Nickname() const {
    const std::lock_guard lock(FResultsLock);
    return FNickname;
}

// Errors pile up, one per CRLF-ended line, until the next connect or answered disconnect clears
// them. Takes FResultsLock, so the caller must not hold it.
void TIRCThread::AppendErrorMsg(const QString& aText) {
    if (aText.isEmpty())
        return;
    const std::lock_guard lock(FResultsLock);
    FLastErrorMsg += aText + QStringLiteral("\r\n");
}

void TIRCThread::Execute() {
    try {
        plat::MSG msg {};
        // Peeking makes the system create this thread's message queue. It must come before
        // IRC_THREAD_READY, since a message posted to a thread without a queue is lost.
        static_cast<void>(plat::PeekMessage(&msg, 0, plat::WM_USER, plat::WM_USER, 0));
        FStatus = 0;
        PostToPanel(IRC_THREAD_READY);
        while (!Terminated()) {
            if (FClient->Connected()) {
                // Empties the queue without blocking, so requests go ahead of the next socket
                // read.
                while (plat::PeekMessage(&msg, 0, 0, 0, plat::PM_REMOVE)) {
                    // PeekMessage hands WM_QUIT over like any other message, whereas GetMessage
                    // below reports it by returning 0.
                    if (msg.message == plat::WM_QUIT)
                        return;
                    HandleThreadMessage(msg);
                }
                // Set by StopProcessing, possibly from another thread. DisconnectFromServer clears
                // it again, and the next round then finds no connection and sleeps in GetMessage.
                if (FMustDisconnect) {
                    DisconnectFromServer(false);
                    continue;
                }
                // Connected is asked again because a message handled just above, such as
                // IRC_DISCONNECT, may have closed the connection.
                if (FClient->Connected() && FClient->Poll(PollWaitMs) != plat::TNetError::None) {
                    AppendErrorMsg(FClient->ErrorText());
                    ConnectionEnded();
                }
                PublishResults();
                FreeSpentResults();
                // Fetched before the lock to keep the locked part short. The copy in FNickname
                // lets the panel read the name without touching the client, which belongs to the
                // worker.
                const QString nickname = FClient->Nickname();
                const std::lock_guard lock(FResultsLock);
                FNickname = nickname;
                continue;
            }
            // Blocks until a message comes; 0 stands for WM_QUIT and a negative value for a
            // failure, and both end the thread.
            if (plat::GetMessage(&msg, 0, 0, 0) <= 0)
                return;
            HandleThreadMessage(msg);
            PublishResults();
        }
    } catch (const std::exception& error) {
        AppendErrorMsg(QString::fromUtf8(error.what()));
    }
}

void TIRCThread::HandleThreadMessage(const plat::MSG& aMsg) {
    switch (aMsg.message) {
    case IRC_CONNECT:
        ConnectToServer();
        break;
    case IRC_DISCONNECT:
        DisconnectFromServer(aMsg.wParam != 0);
        break;
    case IRC_PROCESS_PENDING:
        ProcessPendingMessages();
        break;
    default:
        break;
    }
}

// Tries one connection with freshly fetched settings. A refusal by the settings source and a
// failed attempt both answer IRC_CONNECT_DONE with 0; success posts IRC_CONNECTED first and then
// IRC_CONNECT_DONE with 1.
void TIRCThread::ConnectToServer() {
    {
        // The lock has its own block because the PostToPanel calls below may take FResultsLock
        // again through PublishResults.
        const std::lock_guard lock(FResultsLock);
        FLastErrorMsg.clear();
    }
    TIRCBookmark settings;
    if (Terminated() || !FSettingsSource || !FSettingsSource(settings)) {
        PostToPanel(IRC_CONNECT_DONE, 0);
        return;
    }
    FStatus = 2;
    FMustDisconnect = false;
    TIRCIdentity identity;
    identity.Host = settings.FHost;
    // Keeps the low 16 bits: 6697 stays 6697, while 70000 would become 4464.
    identity.Port = static_cast<uint16_t>(settings.FPort & 0xFFFF);
    identity.UseTLS = settings.FUseTLS;
    identity.Username = settings.FUsername;
    identity.Password = settings.FPassword;
    identity.Nickname = settings.FNickname;
    identity.AltNickname = settings.FAltNickname;
    identity.Realname = settings.FRealname;
    identity.TextEncoding = settings.FTextEncoding;
    plat::TSocketClient& socket = FClient->Socket();
    socket.SetCAFile(FCAFile);
    // The host is captured by value because identity is a local, while the hook stays with the
    // socket after this method returns. Without a question function, or once the thread is
    // terminated, the answer is false.
    socket.SetCertificateHook([this, host = identity.Host](const plat::TCertificateCheck& aCheck) {
        return FCertificateQuestion && !Terminated() && FCertificateQuestion(aCheck, host);
    });
    // 0 means that no deadline was set, and the client keeps its own; the same goes for the
    // silence timeout.
    if (FRegistrationTimeoutMs > 0)
        FClient->SetRegistrationTimeout(std::chrono::milliseconds(FRegistrationTimeoutMs));
    if (FSilenceTimeoutMs > 0)
        FClient->SetSilenceTimeout(std::chrono::milliseconds(FSilenceTimeoutMs));
    const bool connected = FClient->Connect(identity) == plat::TNetError::None;
    if (connected) {
        QUrl uri;
        uri.setScheme(QStringLiteral("irc"));
        uri.setHost(identity.Host);
        if (identity.Port != 6667)
            uri.setPort(identity.Port);
        uri.setUserName(identity.Username);
        {
            // The address is stored before FConnected turns true, so URI() cannot pair the new
            // state with the address of an earlier connection.
            const std::lock_guard lock(FResultsLock);
            FURI = uri.toString(QUrl::FullyEncoded);
        }
        FConnected = true;
        PostToPanel(IRC_CONNECTED);
    } else {
        // Added before the reply is posted, so the panel finds the reason in LastErrorMsg when
        // IRC_CONNECT_DONE arrives.
        AppendErrorMsg(FClient->ErrorText());
    }
    PostToPanel(IRC_CONNECT_DONE, connected ? 1 : 0);
    FStatus = 0;
}

// With aAnswer the panel asked for this: old errors are cleared and IRC_DISCONNECT_DONE follows,
// even if there was nothing to close. The loop's own call passes false and leaves the errors in
// place.
void TIRCThread::DisconnectFromServer(bool aAnswer) {
    if (aAnswer) {
        const std::lock_guard lock(FResultsLock);
        FLastErrorMsg.clear();
    }
    FStatus = 2;
    // Must be read before Disconnect, which ends the state it asks about.
    const bool wasConnected = FClient->Connected();
    FClient->Disconnect();
    FMustDisconnect = false;
    // Either flag is enough, so a link that already dropped is still reported if FConnected was
    // left set. ConnectionEnded resets FConnected, and a second disconnect then posts no further
    // IRC_DISCONNECTED.
    if (wasConnected || FConnected)
        ConnectionEnded();
    if (aAnswer)
        PostToPanel(IRC_DISCONNECT_DONE, 1);
    FStatus = 0;
}

// Reports the end of a connection in a fixed order: the reason is queued as a status event,
// FConnected falls, then IRC_DISCONNECTED is posted. As PostToPanel publishes first, the reason is
// already in the result list when the panel hears of the end.
void TIRCThread::ConnectionEnded() {
    const QString reason = FClient->ErrorText();
    if (!reason.isEmpty()) {
        auto status = std::make_unique<TIRCMessageStatus>();
        status->Status = 4;
        status->StatusText = reason;
        AddResult(std::move(status));
    }
    FConnected = false;
    PostToPanel(IRC_DISCONNECTED);
}

void TIRCThread::StopProcessing() {
    // Raised before Abort, so that a worker woken by the abort already finds the request.
    FMustDisconnect = true;
    FClient->Socket().Abort();
}

// Takes ownership; after termination the event is simply freed. Nothing reaches the panel until
// PublishResults runs.
void TIRCThread::AddResult(std::unique_ptr<TIRCMessage> aMessage) {
    if (aMessage == nullptr || Terminated())
        return;
    if (aMessage->ID == 0)
        aMessage->ID = NextID();
    FNewResults.Add(std::move(aMessage));
}

void TIRCThread::PublishResults() {
    if (FNewResults.Count() == 0 || Terminated())
        return;
    const std::lock_guard lock(FResultsLock);
    // Moves the gathered events behind those still waiting, which keeps their order and leaves
    // FNewResults empty for the next read.
    FResultList.TakeAll(FNewResults);
    // Three publishes before the panel drains cause one IRC_RESULTS_WAITING. If the post fails the
    // flag stays false, and the next publish tries again. PostNow is used because PostToPanel
    // would lock FResultsLock a second time.
    if (!FMsgAvailableSent)
        FMsgAvailableSent = PostNow(IRC_RESULTS_WAITING);
}

bool TIRCThread::CopyToResultList(TIRCMessageList& aRsltList) {
    if (aRsltList.Count() > 0) {
        const std::lock_guard lock(FSpentLock);
        // The exchange leaves aRsltList empty, so the swap below gives the worker an empty list
        // and not the old events. FSpentLock is released before FResultsLock is taken; the two are
        // not held together.
        FSpentResults.push_back(std::exchange(aRsltList, {}));
    }
    // Handed over whole, not copied: the worker waits for the lock only as long as a swap takes.
    const std::lock_guard lock(FResultsLock);
    aRsltList.Swap(FResultList);
    // Reset under the same lock as the swap: an event published afterwards sees false and posts a
    // new wake-up.
    FMsgAvailableSent = false;
    return true;
}

void TIRCThread::FreeSpentResults() {
    // Freed as spent goes, after the lock.
    std::vector<TIRCMessageList> spent;
    // Locals are destroyed in reverse order, so the lock must be declared after spent; the other
    // way round the events would be freed while the panel might be waiting for FSpentLock.
    const std::lock_guard lock(FSpentLock);
    spent.swap(FSpentResults);
}

int TIRCThread::WaitingResults() const {
    const std::lock_guard lock(FResultsLock);
    return FResultList.Count();
}

void TIRCThread::ClearServerList() {
    const std::lock_guard lock(FResultsLock);
    FServerList.clear();
    // Lets the first entry of the next listing post its own IRC_CHANNEL_LIST_WAITING.
    FMsgServerListSent = false;
}

void TIRCThread::AddServerListItem(const QString& aChannel, const QString& aUsers, const QString& aTopic) {
    if (Terminated())
        return;
    // Sends earlier events ahead of the entry, and has to run before the lock below because it
    // takes the same one.
    PublishResults();
    const std::lock_guard lock(FResultsLock);
    FServerList.push_back({aChannel, aUsers, aTopic});
    if (!FMsgServerListSent)
        FMsgServerListSent = PostNow(IRC_CHANNEL_LIST_WAITING);
}

bool TIRCThread::CopyToServerList(std::vector<TIRCServerListItem>& aDstList) {
    const std::lock_guard lock(FResultsLock);
    // Topics are stored raw and stripped here, on the caller's thread, which spares the worker
    // that work during a long listing.
    for (const TIRCServerListItem& item : FServerList)
        aDstList.push_back({item.Channel, item.Users, item.CleanTopic()});
    FServerList.clear();
    FMsgServerListSent = false;
    return true;
}

// The refusals come before the move, so on false aMessage still holds the command, unchanged.
bool TIRCThread::AddPending(std::unique_ptr<TIRCMessage>& aMessage) {
    if (aMessage == nullptr || Terminated() || FPanel == 0)
        return false;
    if (aMessage->ID == 0)
        aMessage->ID = NextID();
    const std::lock_guard lock(FPendingLock);
    FPending.Add(std::move(aMessage));
    // A failed post leaves the flag false and the command queued; true is returned all the same,
    // and the next AddPending posts again.
    if (!FMsgPendingSent)
        FMsgPendingSent = plat::PostThreadMessage(ThreadID(), IRC_PROCESS_PENDING, 0, 0);
    return true;
}

// Like the other lookups by id it works under FPendingLock and hands out a value, not a pointer,
// since FreePostProcessed may delete the command right after.
int32_t TIRCThread::GetPendingType(uint32_t aID) {
    const std::lock_guard lock(FPendingLock);
    for (int i = FPending.Count() - 1; i >= 0; --i) {
        if (FPending.Item(i)->ID == aID)
            return FPending.Item(i)->MsgType();
    }
    return 0;
}

bool TIRCThread::CopyPendingMsg(uint32_t aID, TIRCMessage& aMessage) {
    const std::lock_guard lock(FPendingLock);
    for (int i = FPending.Count() - 1; i >= 0; --i) {
        if (FPending.Item(i)->ID == aID) {
            aMessage.CopyFromIRCMsg(FPending.Item(i));
            return true;
        }
    }
    return false;
}

// Sets a mark and frees nothing; the command stays findable until FreePostProcessed runs.
bool TIRCThread::SetPostProcessed(uint32_t aID) {
    const std::lock_guard lock(FPendingLock);
    for (int i = FPending.Count() - 1; i >= 0; --i) {
        if (FPending.Item(i)->ID == aID) {
            FPending.Item(i)->PostProcessed = true;
            return true;
        }
    }
    return false;
}

// An empty list counts as finished.
bool TIRCThread::CheckPending() {
    const std::lock_guard lock(FPendingLock);
    for (const auto& message : FPending) {
        if (!message->PostProcessed)
            return false;
    }
    return true;
}

void TIRCThread::FreePostProcessed() {
    const std::lock_guard lock(FPendingLock);
    FPending.RemoveIf([](const std::unique_ptr<TIRCMessage>& aMessage) { return aMessage->PostProcessed; });
}

// False tells ProcessPendingMessages that the command has left FPending since the snapshot and
// must not be sent.
bool TIRCThread::MarkPendingProcessed(uint32_t aID) {
    const std::lock_guard lock(FPendingLock);
    for (const auto& message : FPending) {
        if (message->ID == aID) {
            message->Processed = true;
            return true;
        }
    }
    return false;
}

void TIRCThread::SetPendingResult(uint32_t aID, bool aSent) {
    const std::lock_guard lock(FPendingLock);
    for (const auto& message : FPending) {
        if (message->ID == aID) {
            message->Processed = true;
            message->Error = !aSent;
        }
    }
}

// Works on a copy of FPending, so the lock is not held while the socket is written and the panel
// can go on adding commands.
void TIRCThread::ProcessPendingMessages() {
    TIRCMessageList commands;
    {
        const std::lock_guard lock(FPendingLock);
        static_cast<void>(commands.CopyFromList(&FPending));
        // Cleared together with the snapshot: a command added later is not in the copy, but it
        // posts a new IRC_PROCESS_PENDING.
        FMsgPendingSent = false;
    }
    for (const auto& command : commands) {
        if (Terminated())
            return;
        // Commands stay in FPending until the panel is done with them, so the snapshot may hold
        // old ones. With 5 already processed and 6 new, only 6 is sent.
        if (command->Processed)
            continue;
        bool sent = false;
        try {
            // Marking comes first, so a command met without a connection also counts as processed
            // and is reported as failed, not kept for a later connection.
            sent = MarkPendingProcessed(command->ID) && FConnected && FClient->Connected() &&
                   SendCommand(*command);
        } catch (const std::exception& error) {
            AppendErrorMsg(QString::fromUtf8(error.what()));
        }
        // The outcome is stored before the post, so it can be read as soon as IRC_COMMAND_HANDLED
        // arrives. An exception above ends here too, with sent still false.
        SetPendingResult(command->ID, sent);
        PostToPanel(IRC_COMMAND_HANDLED, command->ID, sent ? 1 : 0);
    }
}

// Turns a command object into one IRC line, chosen by its dynamic type; the first match wins.
// False means a name failed its check, the client did not send, or the type has no branch here.
bool TIRCThread::SendCommand(const TIRCMessage& aCommand) {
    TIRCClient& client = *FClient;
    const auto mode = [&client](const QString& aChannel, const QString& aMode, const QString& aNickname) {
        return IsValidIRCChannelName(aChannel) &&
               client.Send(QStringLiteral("MODE"), {aChannel, aMode, aNickname});
    };
    if (const auto* list = dynamic_cast<const TIRCMessageServerList*>(&aCommand)) {
        // Drops entries of an earlier listing before the new reply can add its own.
        ClearServerList();
        return client.SendRaw(list->Params.isEmpty() ? QStringLiteral("LIST")
                                                     : QStringLiteral("LIST ") + list->Params);
    }
    if (const auto* join = dynamic_cast<const TIRCMessageJoin*>(&aCommand))
        return IsValidIRCChannelName(join->Channel) && client.Send(QStringLiteral("JOIN"), {join->Channel});
    if (const auto* message = dynamic_cast<const TIRCMessagePrivateMessage*>(&aCommand))
        return client.Send(QStringLiteral("PRIVMSG"), {message->Target, message->Msg});
    if (const auto* channelMode = dynamic_cast<const TIRCMessageChannelMode*>(&aCommand)) {
        QStringList params {channelMode->Channel, channelMode->Mode};
        // Each word becomes a parameter of its own: Mode "+oo" with Params "anna  ben" sends
        // "+oo", "anna" and "ben", the double space being skipped.
        params += channelMode->Params.split(u' ', Qt::SkipEmptyParts);
        return IsValidIRCChannelName(channelMode->Channel) && client.Send(QStringLiteral("MODE"), params);
    }
    if (const auto* topic = dynamic_cast<const TIRCMessageTopic*>(&aCommand))
        return IsValidIRCChannelName(topic->Channel) &&
               client.Send(QStringLiteral("TOPIC"), {topic->Channel, topic->Topic});
    if (const auto* userMode = dynamic_cast<const TIRCMessageUserMode*>(&aCommand))
        return mode(userMode->Host, userMode->Mode == u"0" ? QStringLiteral("+o") : QStringLiteral("-o"),
                    userMode->Nickname);
    if (const auto* who = dynamic_cast<const TIRCMessageWho*>(&aCommand)) {
        // The WHO line carries just the nickname, so the channel is left with the client.
        client.SetLastWhoChannel(who->Channel);
        return client.Send(QStringLiteral("WHO"), {who->Nickname});
    }
    if (const auto* whoIs = dynamic_cast<const TIRCMessageWhoIs*>(&aCommand))
        return client.Send(QStringLiteral("WHOIS"), {whoIs->Nickname});
    // In IRC, AWAY without a parameter ends the away state, so an empty text must not be sent as
    // an empty parameter.
    if (const auto* away = dynamic_cast<const TIRCMessageAway*>(&aCommand))
        return away->AwayMessage.isEmpty() ? client.Send(QStringLiteral("AWAY"))
                                           : client.Send(QStringLiteral("AWAY"), {away->AwayMessage});
    if (const auto* invite = dynamic_cast<const TIRCMessageInvite*>(&aCommand))
        return IsValidIRCChannelName(invite->Channel) &&
               client.Send(QStringLiteral("INVITE"), {invite->Nickname, invite->Channel});
    if (const auto* kick = dynamic_cast<const TIRCMessageKick*>(&aCommand))
        return IsValidIRCChannelName(kick->Channel) &&
               client.Send(QStringLiteral("KICK"), {kick->Channel, kick->Nickname, kick->Reason});
    if (const auto* nick = dynamic_cast<const TIRCMessageNicknameChange*>(&aCommand))
        return IsValidIRCNickname(nick->NewNickname) &&
               client.Send(QStringLiteral("NICK"), {nick->NewNickname});
    if (const auto* part = dynamic_cast<const TIRCMessagePart*>(&aCommand))
        return IsValidIRCChannelName(part->Channel) && client.Send(QStringLiteral("PART"), {part->Channel});
    if (const auto* say = dynamic_cast<const TIRCMessageSay*>(&aCommand))
        return client.Send(QStringLiteral("PRIVMSG"), {say->Channel, say->Msg});
    if (const auto* voice = dynamic_cast<const TIRCMessageUserVoice*>(&aCommand))
        return mode(voice->Channel, voice->Activate ? QStringLiteral("+v") : QStringLiteral("-v"),
                    voice->Nickname);
    return false;
}
