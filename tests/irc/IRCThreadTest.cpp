/*
 * Runs a chat session and its IRC thread against server processes that the tests start themselves,
 * one for ordinary traffic and one that misbehaves. The session is the side under test; its thread
 * talks to the server while events, replies and wake-ups collect in the session. The other users
 * are plain clients that the test's own thread polls. As these sides run independently, a test
 * waits for an event that proves one step has reached the server before it relies on that step.
 * The parameterised tests run once plain and once over TLS, where only the session under test uses
 * TLS.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ChatSession.h"
#include "irc/IRCClient.h"
#include "support/PeerProcess.h"
#include "support/TestPath.h"

namespace {

// Another user on the server, driven from the test's thread.
class TOtherUser {
public:
    // The callback keeps a pointer to this object, so the object must stay where it was built.
    // Events is declared before FClient and so exists for as long as the client can call back.
    TOtherUser()
        : FClient([this](std::unique_ptr<TIRCMessage> aMessage) { Events.push_back(std::move(aMessage)); },
                  {}) {}

    [[nodiscard]] bool Register(uint16_t aPort, const QString& aNickname) {
        TIRCIdentity identity;
        identity.Host = QStringLiteral("127.0.0.1");
        identity.Port = aPort;
        identity.Nickname = aNickname;
        identity.Realname = QStringLiteral("Other user");
        // Connect only starts the registration; the server's answer is read by the polling in
        // Until. When Connect fails, && skips that wait.
        return FClient.Connect(identity) == plat::TNetError::None &&
               Until([this] { return FClient.Registered(); });
    }
    [[nodiscard]] bool Send(const QString& aCommand, const QStringList& aParams) {
        return FClient.Send(aCommand, aParams);
    }
    // Reads the server until aCondition holds.
    template <typename TCondition> [[nodiscard]] bool Until(TCondition aCondition) {
        // No thread reads for this client, so events reach the list only while some wait is
        // running. The condition is tested even when the connection is gone, so what came in
        // before still counts.
        return SpinUntil([&] {
            if (FClient.Connected())
                static_cast<void>(FClient.Poll(0));
            return aCondition();
        });
    }
    // Waits for an event of kind TKind for which aMatch holds.
    template <typename TKind, typename TMatch> [[nodiscard]] bool WaitEvent(TMatch aMatch) {
        // The search starts at the first event each time, so something seen long ago also
        // satisfies it. aMatch has to be narrow enough to pick out the event that is meant.
        return Until([&] {
            for (const auto& event : Events) {
                const auto* kind = dynamic_cast<const TKind*>(event.get());
                if (kind != nullptr && aMatch(*kind))
                    return true;
            }
            return false;
        });
    }
    // Any event whose chat line or fields hold aText.
    [[nodiscard]] bool SawText(const QString& aText) const {
        // Looks at the text of private messages and the channel of joins, among events already
        // read. It does not poll, so a caller that expects false first waits for an event sent
        // later than the ones it asks about.
        for (const auto& event : Events) {
            if (const auto* message = dynamic_cast<const TIRCMessagePrivateMessage*>(event.get());
                message != nullptr && message->Msg.contains(aText))
                return true;
            if (const auto* join = dynamic_cast<const TIRCMessageJoin*>(event.get());
                join != nullptr && join->Channel.contains(aText))
                return true;
        }
        return false;
    }

    std::vector<std::unique_ptr<TIRCMessage>> Events;

private:
    TIRCClient FClient;
};

template <typename TKind> std::unique_ptr<TKind> Make() {
    return std::make_unique<TKind>();
}

// The parameter is true for TLS. Each test gets a server and a folder of its own, so nicknames and
// channels never carry over from one test to the next.
class IRCServerTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with ports
        // that are still 0. Start returns the error as text, empty on success, and the ports are
        // asked for by name only after that.
        ASSERT_TRUE(FFolder.isValid());
        const QString error = FServer.Start(TestPath(NGIRCD_PEER_SCRIPT), {FFolder.path()});
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Port = static_cast<uint16_t>(FServer.Port(QStringLiteral("irc")));
        TLSPort = static_cast<uint16_t>(FServer.Port(QStringLiteral("ircs")));
    }
    // A session set to reach the server as aNickname (aAltNickname when that is taken).
    std::unique_ptr<TChatSession> Session(const QString& aNickname, const QString& aAltNickname, bool aTLS) {
        auto session = std::make_unique<TChatSession>();
        TIRCBookmark& settings = session->Settings;
        // Over TLS the server is reached by name, because the host given here is the one its
        // certificate is checked for.
        settings.FHost = aTLS ? QStringLiteral("localhost") : QStringLiteral("127.0.0.1");
        settings.FPort = aTLS ? TLSPort : Port;
        settings.FUseTLS = aTLS;
        settings.FNickname = aNickname;
        settings.FAltNickname = aAltNickname;
        settings.FUsername = aNickname;
        settings.FRealname = QStringLiteral("Test user");
        // The test server's own certificate is made the root to check against. This has to be set
        // before the session connects.
        if (aTLS)
            session->Thread->SetCAFile(CertificateFile());
        return session;
    }
    [[nodiscard]] QString CertificateFile() const { return FFolder.filePath(QStringLiteral("cert.pem")); }

    uint16_t Port = 0;
    uint16_t TLSPort = 0;

private:
    // Members are destroyed in reverse order, so the server object goes before the folder it was
    // given.
    QTemporaryDir FFolder;
    TPeerProcess FServer;
};

TEST_P(IRCServerTest, ChannelTrafficBecomesTheRightEventsInOrder) {
    // Bob enters first, which creates the channel and makes him its operator. His topic has to be
    // in place before alice joins, since her join is expected to show it.
    TOtherUser bob;
    ASSERT_TRUE(bob.Register(Port, QStringLiteral("bob")));
    ASSERT_TRUE(bob.Send(QStringLiteral("JOIN"), {QStringLiteral("#test")}));
    ASSERT_TRUE(bob.Send(QStringLiteral("TOPIC"), {QStringLiteral("#test"), QStringLiteral("Our topic")}));
    ASSERT_TRUE(
        bob.WaitEvent<TIRCMessageTopic>([](const TIRCMessageTopic& t) { return t.Topic == u"Our topic"; }));

    auto alice = Session(QStringLiteral("alice"), QStringLiteral("alice_"), GetParam());
    ASSERT_TRUE(alice->Connect()) << alice->Thread->LastErrorMsg().toStdString();
    const auto* welcome = alice->WaitEvent<TIRCMessageServerWelcome>([](const auto&) { return true; });
    // A null result means that no such event came, so each one is asserted before it is used.
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->Nickname, QStringLiteral("alice"));
    ASSERT_NE(alice->WaitEvent<TIRCMessageMOTD>([](const auto&) { return true; }), nullptr);
    EXPECT_TRUE(alice->Thread->URI().startsWith(QStringLiteral("irc://alice@")));

    auto join = Make<TIRCMessageJoin>();
    join->Channel = QStringLiteral("#test");
    ASSERT_TRUE(alice->Command(std::move(join)));
    // Joining shows the join, the topic with who set it, then the names.
    const auto* joined =
        alice->WaitEvent<TIRCMessageJoin>([](const auto& j) { return j.Nickname == u"alice"; });
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->Channel, QStringLiteral("#test"));
    // FoundAt moves with each successful wait, so the join's place is saved. Every later search
    // starts where the one before ended, which proves the order of join, topic and names and not
    // just their arrival.
    const size_t joinedAt = alice->FoundAt;
    const auto* topic = alice->WaitEvent<TIRCMessageTopic>([](const auto&) { return true; }, joinedAt);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->Topic, QStringLiteral("Our topic"));
    EXPECT_EQ(topic->Nickname, QStringLiteral("bob"));
    const auto* names =
        alice->WaitEvent<TIRCMessageNicknamesList>([](const auto&) { return true; }, alice->FoundAt);
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->Channel, QStringLiteral("#test"));
    EXPECT_TRUE(names->NicknameList.contains(QStringLiteral("@bob")));
    EXPECT_TRUE(names->NicknameList.contains(QStringLiteral("alice")));
    // Events up to here belong to connecting and joining. The comparison at the end starts from
    // this index.
    const size_t before = alice->Events.size();

    // What bob does reaches alice as one event each, in bob's order.
    ASSERT_TRUE(
        bob.Send(QStringLiteral("PRIVMSG"), {QStringLiteral("#test"), QStringLiteral("hello channel")}));
    ASSERT_TRUE(bob.Send(QStringLiteral("NOTICE"), {QStringLiteral("#test"), QStringLiteral("a notice")}));
    // This is more than one event to observe: it makes alice an operator, without which the server
    // would refuse her kick further down.
    ASSERT_TRUE(bob.Send(QStringLiteral("MODE"),
                         {QStringLiteral("#test"), QStringLiteral("+o"), QStringLiteral("alice")}));
    ASSERT_TRUE(bob.Send(QStringLiteral("TOPIC"), {QStringLiteral("#test"), QStringLiteral("New topic")}));
    // From here on the server reports bob as robert, and the expected texts change name at this
    // point.
    ASSERT_TRUE(bob.Send(QStringLiteral("NICK"), {QStringLiteral("robert")}));
    ASSERT_TRUE(bob.Send(QStringLiteral("PART"), {QStringLiteral("#test"), QStringLiteral("brb")}));
    ASSERT_TRUE(bob.Send(QStringLiteral("JOIN"), {QStringLiteral("#test")}));
    // Alice must not kick before robert is back in the channel, or the server would answer with an
    // error. The start index keeps the search to events of this part.
    ASSERT_NE(
        alice->WaitEvent<TIRCMessageJoin>([](const auto& j) { return j.Nickname == u"robert"; }, before),
        nullptr);
    auto kick = Make<TIRCMessageKick>();
    kick->Channel = QStringLiteral("#test");
    // In a kick to be sent, Nickname names the one to be removed. In a kick received it is the one
    // who kicked, and the removed user is in Target, as the next wait and the KICK text below
    // show.
    kick->Nickname = QStringLiteral("robert");
    kick->Reason = QStringLiteral("out");
    ASSERT_TRUE(alice->Command(std::move(kick)));
    // Bob has to know that he is out before he joins again; a JOIN sent while he was still inside
    // would have no effect.
    ASSERT_TRUE(bob.WaitEvent<TIRCMessageKick>([](const auto& k) { return k.Target == u"robert"; }));
    ASSERT_TRUE(bob.Send(QStringLiteral("JOIN"), {QStringLiteral("#test")}));
    ASSERT_TRUE(bob.Send(QStringLiteral("QUIT"), {QStringLiteral("gone")}));
    // The quit is the last thing bob does, so once it is in, everything expected before it is in
    // as well.
    ASSERT_NE(alice->WaitEvent<TIRCMessageQuit>([](const auto&) { return true; }, before), nullptr);

    // Each event is flattened to one text, so a single comparison covers kind, fields, order and
    // count. Kinds without a branch below are left out of the list.
    QStringList seen;
    for (size_t i = before; i < alice->Events.size(); ++i) {
        const TIRCMessage* event = alice->Events[i].get();
        if (const auto* m = dynamic_cast<const TIRCMessagePrivateMessage*>(event))
            seen.push_back(QStringLiteral("PRIVMSG %1 %2 %3").arg(m->Nickname, m->Target, m->Msg));
        else if (const auto* n = dynamic_cast<const TIRCMessageNotice*>(event))
            seen.push_back(QStringLiteral("NOTICE %1 %2 %3").arg(n->Nickname, n->Target, n->Notice));
        else if (const auto* c = dynamic_cast<const TIRCMessageChannelMode*>(event))
            seen.push_back(
                QStringLiteral("MODE %1 %2 %3 %4").arg(c->Nickname, c->Channel, c->Mode, c->Params));
        else if (const auto* t = dynamic_cast<const TIRCMessageTopic*>(event))
            seen.push_back(QStringLiteral("TOPIC %1 %2 %3").arg(t->Nickname, t->Channel, t->Topic));
        else if (const auto* k = dynamic_cast<const TIRCMessageNicknameChange*>(event))
            seen.push_back(QStringLiteral("NICK %1 %2").arg(k->OldNickname, k->NewNickname));
        else if (const auto* p = dynamic_cast<const TIRCMessagePart*>(event))
            seen.push_back(QStringLiteral("PART %1 %2 %3").arg(p->Nickname, p->Channel, p->PartMessage));
        else if (const auto* j = dynamic_cast<const TIRCMessageJoin*>(event))
            seen.push_back(QStringLiteral("JOIN %1 %2").arg(j->Nickname, j->Channel));
        else if (const auto* x = dynamic_cast<const TIRCMessageKick*>(event))
            seen.push_back(
                QStringLiteral("KICK %1 %2 %3 %4").arg(x->Nickname, x->Channel, x->Target, x->Reason));
        else if (const auto* q = dynamic_cast<const TIRCMessageQuit*>(event))
            seen.push_back(QStringLiteral("QUIT %1 %2").arg(q->Nickname, q->Reason));
    }
    // Robert's join appears twice, once after he left by himself and once after the kick.
    const QStringList expected = {
        QStringLiteral("PRIVMSG bob #test hello channel"),
        QStringLiteral("NOTICE bob #test a notice"),
        QStringLiteral("MODE bob #test +o alice"),
        QStringLiteral("TOPIC bob #test New topic"),
        QStringLiteral("NICK bob robert"),
        QStringLiteral("PART robert #test brb"),
        QStringLiteral("JOIN robert #test"),
        QStringLiteral("KICK alice #test robert out"),
        QStringLiteral("JOIN robert #test"),
        QStringLiteral("QUIT robert \"gone\""), // the server quotes the reason
    };
    EXPECT_EQ(seen, expected);
}

TEST_P(IRCServerTest, RefusedJoinsBecomeServerErrorsWithTheirNumerics) {
    TOtherUser bob;
    ASSERT_TRUE(bob.Register(Port, QStringLiteral("bob")));
    // Each mode shuts alice out in a different way: a limit of 1 that bob already fills, an
    // invitation she lacks, a ban on her nick and a key she does not give. Each has its own
    // numeric.
    const struct {
        const char* Channel;
        QStringList Mode;
        int Numeric;
    } cases[] = {
        {"#full", {QStringLiteral("+l"), QStringLiteral("1")}, 471},
        {"#invite", {QStringLiteral("+i")}, 473},
        {"#banned", {QStringLiteral("+b"), QStringLiteral("alice!*@*")}, 474},
        {"#keyed", {QStringLiteral("+k"), QStringLiteral("secret")}, 475},
    };
    for (const auto& c : cases) {
        const QString channel = QString::fromLatin1(c.Channel);
        ASSERT_TRUE(bob.Send(QStringLiteral("JOIN"), {channel}));
        // The channel goes in front of the mode, so the first case sends MODE with "#full", "+l"
        // and "1".
        ASSERT_TRUE(bob.Send(QStringLiteral("MODE"), QStringList {channel} + c.Mode));
        // Alice may try only once the mode is in force. An event without a nickname does not count
        // here, as it does not say that somebody made the change.
        ASSERT_TRUE(bob.WaitEvent<TIRCMessageChannelMode>(
            [&](const auto& m) { return m.Channel == channel && !m.Nickname.isEmpty(); }));
    }
    auto alice = Session(QStringLiteral("alice"), QString(), GetParam());
    ASSERT_TRUE(alice->Connect());
    for (const auto& c : cases) {
        const QString channel = QString::fromLatin1(c.Channel);
        SCOPED_TRACE(channel.toStdString());
        auto join = Make<TIRCMessageJoin>();
        join->Channel = channel;
        ASSERT_TRUE(alice->Command(std::move(join)));
        // The blank after the name ties the error to this channel, so an error left from an
        // earlier case is not taken for this one.
        const auto* error = alice->WaitEvent<TIRCMessageServerError>(
            [&](const auto& e) { return e.ErrorMessage.startsWith(channel + u' '); });
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->ErrorCode, c.Numeric);
    }
}

TEST_P(IRCServerTest, EventsQueuedBeforeThePanelDrainsShareOneWakeUp) {
    TOtherUser bob;
    ASSERT_TRUE(bob.Register(Port, QStringLiteral("bob")));
    auto alice = Session(QStringLiteral("alice"), QString(), GetParam());
    ASSERT_TRUE(alice->Connect());
    ASSERT_NE(alice->WaitEvent<TIRCMessageMOTD>([](const auto&) { return true; }), nullptr);
    // The order matters: first the session stops taking results by itself, then what has already
    // come is drained, and only then are the wake-ups counted. Otherwise an event left from
    // connecting could use up the one wake-up that this test measures.
    alice->HoldResults = true;
    alice->Drain();
    const int wakeUps = alice->WakeUps;
    constexpr int Count = 25;
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(
            bob.Send(QStringLiteral("PRIVMSG"), {QStringLiteral("alice"), QStringLiteral("line %1").arg(i)}));
    // Both conditions are needed: the events are queued by the thread, and the wake-up has to
    // reach the session separately. Nothing is drained in the meantime, so all 25 gather in the
    // queue.
    ASSERT_TRUE(
        SpinUntil([&] { return alice->Thread->WaitingResults() >= Count && alice->WakeUps > wakeUps; }));
    const size_t before = alice->Events.size();
    alice->Drain();
    // 25 events cost one wake-up, and a single drain takes them all, in the order in which they
    // were sent.
    EXPECT_EQ(alice->WakeUps, wakeUps + 1);
    ASSERT_EQ(alice->Events.size(), before + Count);
    for (int i = 0; i < Count; ++i) {
        const auto* message = dynamic_cast<const TIRCMessagePrivateMessage*>(alice->Events[before + i].get());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->Msg, QStringLiteral("line %1").arg(i));
    }
    // Once drained, the next event wakes the panel again.
    ASSERT_TRUE(bob.Send(QStringLiteral("PRIVMSG"), {QStringLiteral("alice"), QStringLiteral("next")}));
    // Draining has to arm the wake-up again. If it did not, this event would lie in the queue with
    // nobody told, and the count would stay at wakeUps + 1.
    EXPECT_TRUE(SpinUntil([&] { return alice->WakeUps == wakeUps + 2; }));
}

TEST_P(IRCServerTest, ALineBreakInAParameterIsRefusedUnsent) {
    TOtherUser bob;
    ASSERT_TRUE(bob.Register(Port, QStringLiteral("bob")));
    auto alice = Session(QStringLiteral("alice"), QString(), GetParam());
    ASSERT_TRUE(alice->Connect());
    // The break is tried in the text and in the target, with CR LF and with LF alone, and a NUL is
    // refused in the same way. The join below tries it in a channel name.
    const struct {
        const char* Target;
        QString Text;
    } refused[] = {
        {"bob", QStringLiteral("hi\r\nJOIN #evil")},
        {"bob", QStringLiteral("hi\nJOIN #evil")},
        {"bob\r\nJOIN #evil\r\nPRIVMSG bob", QStringLiteral("evil")},
        {"bob", QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("evil")},
    };
    for (const auto& c : refused) {
        auto say = Make<TIRCMessagePrivateMessage>();
        say->Target = QString::fromLatin1(c.Target);
        say->Msg = c.Text;
        EXPECT_FALSE(alice->Command(std::move(say)));
    }
    auto join = Make<TIRCMessageJoin>();
    join->Channel = QStringLiteral("#a\r\nPRIVMSG bob :evil");
    EXPECT_FALSE(alice->Command(std::move(join)));
    // The connection goes on, and bob sees the next message and nothing of the refused ones.
    auto say = Make<TIRCMessagePrivateMessage>();
    // This message goes over the same connection after the refused ones. When bob has it, anything
    // sent earlier would have reached him too, and only then does a search that finds nothing mean
    // something.
    say->Target = QStringLiteral("bob");
    say->Msg = QStringLiteral("after");
    ASSERT_TRUE(alice->Command(std::move(say)));
    ASSERT_TRUE(bob.WaitEvent<TIRCMessagePrivateMessage>([](const auto& m) { return m.Msg == u"after"; }));
    EXPECT_FALSE(bob.SawText(QStringLiteral("evil")));
    EXPECT_TRUE(alice->Thread->Connected());
}

TEST_P(IRCServerTest, RefusedNicknamesLeadToTheAlternativeOrAClearError) {
    TOtherUser taken;
    ASSERT_TRUE(taken.Register(Port, QStringLiteral("taken")));
    TOtherUser alsoTaken;
    ASSERT_TRUE(alsoTaken.Register(Port, QStringLiteral("alsotaken")));
    // A name can fail because it is in use (433) or because of its form (432), and the alternative
    // is tried after either. When both fail, the expected error is the one for the last name
    // tried: "taken" then "9bad" ends with 432, while "taken" without an alternative ends with
    // 433.
    const struct {
        const char* Nickname;
        const char* AltNickname;
        const char* Registered; // nullptr: the connection ends with this error
        int Error;
    } cases[] = {
        {"taken", "freenick", "freenick", 0}, {"taken", "alsotaken", nullptr, 433},
        {"taken", "", nullptr, 433},          {"9bad", "goodnick", "goodnick", 0},
        {"9bad", "-worse", nullptr, 432},     {"taken", "9bad", nullptr, 432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Nickname) + "/" + c.AltNickname);
        auto session =
            Session(QString::fromLatin1(c.Nickname), QString::fromLatin1(c.AltNickname), GetParam());
        // Connect succeeds in every case, also where both names are refused later. Its answer
        // covers reaching the server and not being registered there.
        ASSERT_TRUE(session->Connect());
        if (c.Registered != nullptr) {
            const auto* welcome =
                session->WaitEvent<TIRCMessageServerWelcome>([](const auto&) { return true; });
            ASSERT_NE(welcome, nullptr);
            EXPECT_EQ(welcome->Nickname, QString::fromLatin1(c.Registered));
            continue;
        }
        const auto* error =
            session->WaitEvent<TIRCMessageServerError>([](const auto& e) { return e.ErrorCode != 0; });
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->ErrorCode, c.Error);
        // The error event comes while the connection is still being closed. The state of the
        // thread and its last error are read only after this reply.
        ASSERT_TRUE(session->WaitReply(IRC_DISCONNECTED));
        EXPECT_FALSE(session->Thread->Connected());
        EXPECT_TRUE(session->Thread->LastErrorMsg().contains(QStringLiteral("nickname")));
        const auto* status =
            session->WaitEvent<TIRCMessageStatus>([](const auto& s) { return s.Status == 4; });
        ASSERT_NE(status, nullptr);
        EXPECT_FALSE(status->StatusText.isEmpty());
    }
}

TEST_P(IRCServerTest, ACommandWhileDisconnectedIsAnsweredAsNotSentAndNeverSentLater) {
    auto alice = Session(QStringLiteral("alice"), QString(), GetParam());
    // The thread has to be running before it can take a command, but no connection is made yet.
    ASSERT_TRUE(alice->WaitReady());
    auto join = Make<TIRCMessageJoin>();
    join->Channel = QStringLiteral("#early");
    join->ID = alice->Thread->NextID();
    // Kept in a variable because join is null once it has been handed over, and the answer is
    // looked up by this number.
    const uint32_t id = join->ID;
    EXPECT_FALSE(alice->Command(std::move(join)));
    // False from Command does not discard the message. It stays pending under its ID, marked as
    // both processed and failed, so the caller can collect the answer.
    TIRCMessageJoin pending;
    ASSERT_TRUE(alice->Thread->CopyPendingMsg(id, pending));
    EXPECT_TRUE(pending.Processed);
    EXPECT_TRUE(pending.Error);
    // An answered message moves on in steps: CheckPending turns true only after SetPostProcessed
    // has marked it, and FreePostProcessed then removes it. The type 0 returned afterwards belongs
    // to no kind of message, so it means that nothing is pending under the ID.
    EXPECT_FALSE(alice->Thread->CheckPending());
    ASSERT_TRUE(alice->Thread->SetPostProcessed(id));
    EXPECT_TRUE(alice->Thread->CheckPending());
    alice->Thread->FreePostProcessed();
    EXPECT_EQ(alice->Thread->GetPendingType(id), 0);

    ASSERT_TRUE(alice->Connect());
    auto later = Make<TIRCMessageJoin>();
    later->Channel = QStringLiteral("#later");
    // This join serves as a marker. Had the early one been kept for sending, it would have gone
    // out before this one, so once "#later" has arrived, the absence of "#early" can be trusted.
    ASSERT_TRUE(alice->Command(std::move(later)));
    ASSERT_NE(alice->WaitEvent<TIRCMessageJoin>([](const auto& j) { return j.Channel == u"#later"; }),
              nullptr);
    for (const auto& event : alice->Events) {
        const auto* joined = dynamic_cast<const TIRCMessageJoin*>(event.get());
        EXPECT_FALSE(joined != nullptr && joined->Channel == u"#early");
    }
}

TEST_P(IRCServerTest, DisconnectingAnswersAndEndsTheConnection) {
    auto alice = Session(QStringLiteral("alice"), QString(), GetParam());
    ASSERT_TRUE(alice->Connect());
    ASSERT_NE(alice->WaitEvent<TIRCMessageServerWelcome>([](const auto&) { return true; }), nullptr);
    // Two replies follow: IRC_DISCONNECT_DONE answers this request, and IRC_DISCONNECTED tells
    // that the connection has ended. The thread's state is checked only after the second.
    ASSERT_TRUE(plat::PostThreadMessage(alice->Thread->ThreadID(), IRC_DISCONNECT, 1, 0));
    ASSERT_TRUE(alice->WaitReply(IRC_DISCONNECT_DONE));
    EXPECT_EQ(alice->FindReply(IRC_DISCONNECT_DONE)->WParam, 1u);
    ASSERT_TRUE(alice->WaitReply(IRC_DISCONNECTED));
    EXPECT_FALSE(alice->Thread->Connected());
    EXPECT_TRUE(alice->Thread->URI().isEmpty());
}

TEST_P(IRCServerTest, AChannelListArrivesWithCleanTopicsAndReplacesTheLastOne) {
    TOtherUser bob;
    ASSERT_TRUE(bob.Register(Port, QStringLiteral("bob")));
    // Each topic carries a colour code, so that the list read later shows whether it was cleaned.
    for (const char* channel : {"#one", "#two"}) {
        ASSERT_TRUE(bob.Send(QStringLiteral("JOIN"), {QString::fromLatin1(channel)}));
        ASSERT_TRUE(
            bob.Send(QStringLiteral("TOPIC"),
                     {QString::fromLatin1(channel), QStringLiteral("\x03") + QStringLiteral("04red topic")}));
    }
    // The topic of "#two" is the last command sent, so its arrival means that both channels and
    // topics stand.
    ASSERT_TRUE(bob.WaitEvent<TIRCMessageTopic>([](const auto& t) { return t.Channel == u"#two"; }));
    auto alice = Session(QStringLiteral("alice"), QString(), GetParam());
    ASSERT_TRUE(alice->Connect());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Replies of the first round stay in the list. Searching from this index keeps the second
        // round from taking the old reply for its own and reading too early.
        const size_t replies = alice->Replies.size();
        ASSERT_TRUE(alice->Command(std::make_unique<TIRCMessageServerList>()));
        ASSERT_TRUE(SpinUntil([&] {
            for (size_t i = replies; i < alice->Replies.size(); ++i) {
                if (alice->Replies[i].Msg == IRC_CHANNEL_LIST_WAITING)
                    return true;
            }
            return false;
        }));
        // Both entries are in before the server's end of the list, which the next command follows.
        const size_t from = alice->Events.size();
        auto whois = std::make_unique<TIRCMessageWhoIs>();
        whois->Nickname = QStringLiteral("bob");
        ASSERT_TRUE(alice->Command(std::move(whois)));
        ASSERT_NE(
            alice->WaitEvent<TIRCMessageWhoIs>([](const auto& w) { return w.Nickname == u"bob"; }, from),
            nullptr);
        std::vector<TIRCServerListItem> list;
        ASSERT_TRUE(alice->Thread->CopyToServerList(list));
        QStringList channels;
        for (const TIRCServerListItem& item : list) {
            // The server may list channels that the test did not create, and these have no known
            // topic or user count.
            if (!item.Channel.startsWith(u'#'))
                continue; // the server's own channels
            channels.append(item.Channel);
            EXPECT_EQ(item.Topic, QStringLiteral("red topic"));
            // Bob alone is in each channel, as alice lists them without joining. The count is held
            // as text.
            EXPECT_EQ(item.Users, QStringLiteral("1"));
        }
        channels.sort();
        // Sorted first, since the order of the server's list is not part of the test. Two names in
        // the second round as well show that a new list replaces the old one; appending would give
        // four.
        EXPECT_EQ(channels, (QStringList {QStringLiteral("#one"), QStringLiteral("#two")}));
    }
}

INSTANTIATE_TEST_SUITE_P(PlainAndTLS, IRCServerTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& aInfo) {
                             return aInfo.param ? "TLS" : "Plain";
                         });

// Run once and not per parameter, so GetParam() must not be called here and TLS is asked for
// directly.
TEST_F(IRCServerTest, ACertificateThatFailsItsCheckIsRefusedUnlessTheUserAcceptsIt) {
    for (const bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        auto alice = Session(QStringLiteral("alice"), QString(), true);
        // Takes back the root that Session() set, so that the check fails and the question is
        // asked.
        alice->Thread->SetCAFile(QString()); // the system's roots do not know the test server
        int asked = 0;
        // The answer decides the connection: Connect gives true exactly when the question was
        // answered with yes. It is asked once in either case, and it accepts only for the host
        // name the session was given.
        alice->Thread->SetCertificateQuestion(
            [&asked, accept](const plat::TCertificateCheck&, const QString& aHost) {
                ++asked;
                return accept && aHost == u"localhost";
            });
        EXPECT_EQ(alice->Connect(), accept);
        EXPECT_EQ(asked, 1);
        if (!accept) {
            EXPECT_FALSE(alice->Thread->LastErrorMsg().isEmpty());
        }
    }
}

// The servers of tests/peers/hostile_irc_peer.py.
TEST(IRCHostileServerTest, EveryHostileServerEndsTheConnectionWithAnError) {
    TPeerProcess peer;
    const QString error = peer.Start(TestPath(HOSTILE_IRC_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    for (const char* kind : {"endless", "huge", "drop", "silent"}) {
        SCOPED_TRACE(kind);
        // A new session for each kind, so the replies and the error of one server cannot pass for
        // those of the next. The peer process is shared and has a port for each kind.
        TChatSession session;
        session.Settings.FHost = QStringLiteral("127.0.0.1");
        session.Settings.FPort = peer.Port(QString::fromLatin1(kind));
        session.Settings.FNickname = QStringLiteral("alice");
        session.Settings.FRealname = QStringLiteral("Alice");
        // Both limits are shortened before connecting, so that a server which stops answering ends
        // the connection within seconds.
        session.Thread->SetRegistrationTimeoutMs(1500);
        session.Thread->SetSilenceTimeoutMs(500);
        // The connection may end before its answer (a drop while the registration is sent).
        static_cast<void>(session.Connect());
        // There are two ways to fail: the connection ends after it was made, or the connect
        // request is answered with 0. Either will do, and the answer may not be there yet, hence
        // the null check.
        ASSERT_TRUE(SpinUntil([&] {
            const TChatSession::TReply* answer = session.FindReply(IRC_CONNECT_DONE);
            return session.FindReply(IRC_DISCONNECTED) != nullptr ||
                   (answer != nullptr && answer->WParam == 0);
        }));
        // Whichever way it ended, the session has to be disconnected and have an error text to
        // show.
        EXPECT_FALSE(session.Thread->Connected());
        EXPECT_FALSE(session.Thread->LastErrorMsg().isEmpty());
    }
}

TEST(IRCHostileServerTest, ThePingOfTheServerIsAnswered) {
    TPeerProcess peer;
    const QString error = peer.Start(TestPath(HOSTILE_IRC_PEER_SCRIPT));
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    TChatSession session;
    session.Settings.FHost = QStringLiteral("127.0.0.1");
    session.Settings.FPort = peer.Port(QStringLiteral("ping"));
    session.Settings.FNickname = QStringLiteral("alice");
    session.Settings.FRealname = QStringLiteral("Alice");
    ASSERT_TRUE(session.Connect());
    // The peer sends this notice, so it is the peer that confirms the answer to its ping. Nothing
    // on the client's side is inspected for it.
    EXPECT_NE(session.WaitEvent<TIRCMessageNotice>([](const auto& n) { return n.Notice == u"pong ok"; }),
              nullptr);
}

} // namespace
