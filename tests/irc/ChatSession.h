#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "irc/IRCMessage.h"
#include "irc/IRCThread.h"
#include "irc/IRCThreadMessages.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/Messages.h"
#include "storage/IRCBookmark.h"
#include "support/SpinUntil.h"

// A chat panel's side of one IRC worker, on the test's thread: it keeps every reply the worker posts
// and, unless told to hold them, drains the server events as their wake-up message arrives.
class TChatSession {
public:
    struct TReply {
        plat::UINT Msg;
        plat::WPARAM WParam;
        plat::LPARAM LParam;
    };

    TChatSession()
        : FReceiver([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              Replies.push_back({aMsg, aWParam, aLParam});
              if (aMsg == IRC_RESULTS_WAITING) {
                  ++WakeUps;
                  if (!HoldResults)
                      Drain();
              }
              return plat::LRESULT(0);
          }),
          Thread(std::make_unique<TIRCThread>(FReceiver.Handle())) {
        Thread->SetSettingsSource([this](TIRCBookmark& aSettings) {
            aSettings.CopyBookmark(&Settings);
            return true;
        });
        Thread->Start();
    }
    ~TChatSession() {
        Thread->Terminate();
        static_cast<void>(plat::PostThreadMessage(Thread->ThreadID(), plat::WM_QUIT, 0, 0));
        Thread->StopProcessing();
        static_cast<void>(Thread->WaitFor());
    }

    // Moves the waiting server events into Events.
    void Drain() {
        TIRCMessageList copies;
        if (!Thread->CopyToResultList(copies))
            return;
        for (const auto& message : copies) {
            auto copy = NewIRCMessage(message->MsgType());
            copy->CopyFromIRCMsg(message.get());
            Events.push_back(std::move(copy));
        }
    }
    [[nodiscard]] bool WaitReady() { return WaitReply(IRC_THREAD_READY); }
    // Asks for a connection and waits for its answer: true when connected.
    [[nodiscard]] bool Connect() {
        if (!WaitReady() || !plat::PostThreadMessage(Thread->ThreadID(), IRC_CONNECT, 0, 0))
            return false;
        const TReply* answer = nullptr;
        if (!SpinUntil([&] { return (answer = FindReply(IRC_CONNECT_DONE)) != nullptr; }))
            return false;
        return answer->WParam == 1;
    }
    // Hands a command over (numbered here unless it has its id) and waits for its answer: true when
    // it was sent.
    [[nodiscard]] bool Command(std::unique_ptr<TIRCMessage> aCommand) {
        if (aCommand->ID == 0)
            aCommand->ID = Thread->NextID();
        const uint32_t id = aCommand->ID;
        if (!Thread->AddPending(aCommand))
            return false;
        const TReply* answer = nullptr;
        SpinUntil([&] {
            for (const TReply& reply : Replies) {
                if (reply.Msg == IRC_COMMAND_HANDLED && reply.WParam == id)
                    answer = &reply;
            }
            return answer != nullptr;
        });
        return answer != nullptr && answer->LParam == 1;
    }
    [[nodiscard]] bool WaitReply(plat::UINT aMsg) {
        return SpinUntil([&] { return FindReply(aMsg) != nullptr; });
    }
    [[nodiscard]] const TReply* FindReply(plat::UINT aMsg) const {
        for (const TReply& reply : Replies) {
            if (reply.Msg == aMsg)
                return &reply;
        }
        return nullptr;
    }
    // The first event from aFrom on of kind TKind for which aMatch holds; its index in FoundAt.
    template <typename TKind, typename TMatch> const TKind* WaitEvent(TMatch aMatch, size_t aFrom = 0) {
        const TKind* found = nullptr;
        SpinUntil([&] {
            for (size_t i = aFrom; i < Events.size(); ++i) {
                const auto* event = dynamic_cast<const TKind*>(Events[i].get());
                if (event != nullptr && aMatch(*event)) {
                    found = event;
                    FoundAt = i;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    TIRCBookmark Settings;
    std::vector<TReply> Replies;
    std::vector<std::unique_ptr<TIRCMessage>> Events;
    size_t FoundAt = 0;
    int WakeUps = 0;
    bool HoldResults = false;

private:
    plat::TMessageReceiver FReceiver;

public:
    std::unique_ptr<TIRCThread> Thread;
};
