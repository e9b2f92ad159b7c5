/*
 * Checks the message objects that carry IRC events: how they are made from a type number, what
 * they hold when new, how they are copied singly or as a list, and how they read as a chat line.
 * Copying works on two levels, with common fields taken from a message of another kind and a
 * kind's own fields taken from its like. Chat lines take their wording from a text source that the
 * test installs for its own scope, so the expected texts do not depend on a translation.
 */
#include <gtest/gtest.h>

#include "irc/IRCMessage.h"
#include "support/ScopedUITextSource.h"

namespace {

// Text n reads "T<n>", so that a line shows which translation it took.
class TNumberedTexts final : public TUITextSource {
public:
    [[nodiscard]] QString GetItem(int32_t aIndex) const override { return QStringLiteral("T%1").arg(aIndex); }
};

TEST(IRCMessageTest, EveryTypeNumberMakesItsOwnKind) {
    // The numbers run from 1 to 43 without a gap, and each object has to report the number it was
    // made from. A new kind at the end moves this bound and the 44 in the list of refused numbers
    // below.
    for (int32_t type = 1; type <= 43; ++type) {
        SCOPED_TRACE(type);
        const std::unique_ptr<TIRCMessage> message = NewIRCMessage(type);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->MsgType(), type);
    }
    for (int32_t type : {0, 44, -1, 1000})
        EXPECT_EQ(NewIRCMessage(type), nullptr) << type;
}

TEST(IRCMessageTest, AListCopiesItsKnownKindsWithTheirFieldsAndSkipsTheRest) {
    // Three messages go in and two come out: the bare one is skipped and the later one moves up,
    // so the say message stands at index 1 of the copy.
    TIRCMessageList source;
    auto join = std::make_unique<TIRCMessageJoin>();
    join->ID = 7;
    join->Nickname = QStringLiteral("alice");
    join->Host = QStringLiteral("~a@127.0.0.1");
    join->Channel = QStringLiteral("#test");
    join->PageID = 12;
    join->Processed = true;
    // The list takes ownership here and join is null afterwards, so the checks below compare with
    // literals.
    source.Add(std::move(join));
    source.Add(std::make_unique<TIRCMessage>()); // a bare message of type 0
    auto say = std::make_unique<TIRCMessageSay>();
    say->ID = 8;
    say->Channel = QStringLiteral("#test");
    say->Msg = QStringLiteral("hello");
    say->Error = true;
    say->PostProcessed = true;
    source.Add(std::move(say));

    TIRCMessageList copy;
    copy.Add(std::make_unique<TIRCMessageQuit>()); // replaced, not kept
    // The copy already holds a quit message. A count of 2 afterwards shows that the list was
    // emptied first, as adding to it would give 3.
    ASSERT_TRUE(copy.CopyFromList(&source));
    ASSERT_EQ(copy.Count(), 2);
    const auto* joinCopy = dynamic_cast<const TIRCMessageJoin*>(copy.Item(0));
    ASSERT_NE(joinCopy, nullptr);
    EXPECT_EQ(joinCopy->ID, 7u);
    EXPECT_EQ(joinCopy->Nickname, QStringLiteral("alice"));
    EXPECT_EQ(joinCopy->Host, QStringLiteral("~a@127.0.0.1"));
    EXPECT_EQ(joinCopy->Channel, QStringLiteral("#test"));
    EXPECT_EQ(joinCopy->PageID, 12);
    EXPECT_TRUE(joinCopy->Processed);
    const auto* sayCopy = dynamic_cast<const TIRCMessageSay*>(copy.Item(1));
    ASSERT_NE(sayCopy, nullptr);
    EXPECT_EQ(sayCopy->ID, 8u);
    EXPECT_EQ(sayCopy->Msg, QStringLiteral("hello"));
    EXPECT_TRUE(sayCopy->Error);
    EXPECT_FALSE(sayCopy->PostProcessed); // the panel's own mark never travels
    EXPECT_FALSE(copy.CopyFromList(nullptr));
}

TEST(IRCMessageTest, CopyingAnotherKindTakesOnlyTheCommonFields) {
    TIRCMessageJoin join;
    join.ID = 3;
    join.Processed = true;
    join.Error = true;
    // Both kinds have a field called Channel, but it is not one of the common fields. That is why
    // "#say" survives the copy while ID, Processed and Error are taken over.
    join.Channel = QStringLiteral("#join");
    TIRCMessageSay say;
    say.Channel = QStringLiteral("#say");
    say.Msg = QStringLiteral("kept");
    say.CopyFromIRCMsg(&join);
    EXPECT_EQ(say.ID, 3u);
    EXPECT_TRUE(say.Processed);
    EXPECT_TRUE(say.Error);
    EXPECT_EQ(say.Channel, QStringLiteral("#say"));
    EXPECT_EQ(say.Msg, QStringLiteral("kept"));
    EXPECT_EQ(say.MsgType(), 41);
    // A null source leaves the message as it was.
    say.CopyFromIRCMsg(nullptr);
    EXPECT_EQ(say.ID, 3u);
}

TEST(IRCMessageTest, ALineListCopiedTwiceHoldsOnlyTheSecondSourcesLines) {
    TIRCMessageNicknamesList first;
    first.NicknameList = QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    TIRCMessageNicknamesList second;
    second.NicknameList = QStringList {QStringLiteral("d")};
    TIRCMessageNicknamesList target;
    // Three names are put in first so that a copy which appends would be caught: it would end with
    // a, b, c, d.
    target.CopyFromIRCMsg(&first);
    target.CopyFromIRCMsg(&second);
    EXPECT_EQ(target.NicknameList, QStringList {QStringLiteral("d")});
}

TEST(IRCMessageTest, NewMessagesHaveTheirDefaults) {
    // As an int32_t this is -2147483648, the lowest value the type holds, so a new join differs
    // from one whose page is 0.
    EXPECT_EQ(TIRCMessageJoin().PageID, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(TIRCMessageStatus().Status, 5);
    EXPECT_EQ(TIRCMessageServerError().ErrorCode, 0);
    EXPECT_FALSE(TIRCMessageAway().UserAway);
    EXPECT_FALSE(TIRCMessageUserVoice().Activate);
    EXPECT_FALSE(TIRCMessageRaw().MsgIn);
    const TIRCMessagePrivateMessage message;
    EXPECT_EQ(message.ID, 0u);
    EXPECT_FALSE(message.Processed || message.PostProcessed || message.Error);
}

TEST(IRCMessageTest, ChatLinesReadAsTheChatShowsThem) {
    // The scope is given a pointer to the texts, so they are declared first and destroyed after
    // it.
    const TNumberedTexts texts;
    const TScopedUITextSource scope(&texts);
    // The literal is cut after \x03 because a hex escape takes in every hex digit that follows: in
    // one piece the "04" would become part of the escape.
    const QString colour = QStringLiteral("\x03") + QStringLiteral("04red\x02 bold");

    TIRCMessageAway awaySame;
    awaySame.Nickname = awaySame.AwayMessage = QStringLiteral("alice");
    awaySame.UserAway = true;
    TIRCMessageAway back;
    back.Nickname = QStringLiteral("alice");
    back.AwayMessage = QStringLiteral("lunch");
    TIRCMessageServerError error;
    error.ErrorCode = 433;
    error.ErrorMessage = QStringLiteral("alice :Nickname already in use");
    TIRCMessagePrivateMessage privateMessage;
    privateMessage.Nickname = QStringLiteral("bob");
    privateMessage.Msg = colour;
    TIRCMessageNicknameChange nick;
    nick.OldNickname = QStringLiteral("bob");
    nick.NewNickname = QStringLiteral("rob");
    TIRCMessageChannelMode mode;
    mode.Channel = QStringLiteral("#test");
    mode.Mode = QStringLiteral("+o");
    TIRCMessageKick kick;
    kick.Nickname = QStringLiteral("op");
    kick.Reason = QStringLiteral("spam");
    TIRCMessageJoin join;
    join.Nickname = QStringLiteral("carol");
    TIRCMessageMOTD motd;
    // The lines are filled in so that the empty text expected below comes from the kind of message
    // and not from a lack of content.
    motd.MOTD = QStringList {QStringLiteral("hidden")};

    const struct {
        // References keep each object its own kind, so AsString() runs for that kind; a table of
        // TIRCMessage values would cut them down to the base. The messages therefore have to
        // outlive the table.
        const TIRCMessage& Message;
        const char* Text;
    } cases[] = {
        {awaySame, "T208 : alice"},
        {back, "T209 : alice lunch"},
        {error, "T222 (433) : alice :Nickname already in use"},
        {nick, "T212 : bob > rob"},
        {mode, "T219 #test +o "}, // an empty field keeps its separator
        {kick, "T210 : op spam"},
        {join, "T205 : carol"},
        {motd, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(c.Message.AsString(), QString::fromUtf8(c.Text));
    }
    // The chat line keeps the control codes, while CleanMsg() drops them with the colour digits:
    // \x03, "04" and \x02 go and "red bold" is left.
    EXPECT_EQ(privateMessage.AsString(), QStringLiteral("bob : ") + colour);
    EXPECT_EQ(privateMessage.CleanMsg(), QStringLiteral("red bold"));
}

} // namespace
