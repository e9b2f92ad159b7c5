/*
 * Checks the chat code that decides whom a line from an IRC server concerns and which tab shows
 * it, with neither a network nor a window. Names are compared under a case mapping, and the
 * nickname list relies on such a comparison to find, rename and remove users. Channel mode lines
 * change users' flags in that list and the channel's own flags beside it. Routing then picks a tab
 * for a finished message, and address parsing turns an irc link into connection settings. The mode
 * tests build a new list for each row, so no row depends on the one before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "irc/IRCAddress.h"
#include "irc/IRCCaseMapping.h"
#include "irc/IRCChannelModes.h"
#include "irc/IRCEventRoute.h"
#include "irc/IRCMessage.h"
#include "irc/IRCNicknameList.h"

namespace {
using TKind = TIRCCaseMapping::TKind;

QString S(const char* aText) {
    return QString::fromUtf8(aText);
}

QStringList L(std::initializer_list<const char*> aTexts) {
    QStringList list;
    for (const char* text : aTexts)
        list << S(text);
    return list;
}

TEST(IRCCaseMapping, ComparesByTheServersMapping) {
    struct TCase {
        TKind Kind;
        const char* Left;
        const char* Right;
        bool Equal;
    };
    const TCase cases[] = {
        {TKind::Ascii, "#Test", "#test", true},
        {TKind::Ascii, "[a]", "{a}", false},
        {TKind::Rfc1459, "Nick[1]", "nick{1}", true},
        {TKind::Rfc1459, "a\\b", "A|B", true},
        {TKind::Rfc1459, "x~", "X^", true},
        {TKind::StrictRfc1459, "x~", "x^", false},
        {TKind::StrictRfc1459, "[]", "{}", true},
        {TKind::Rfc1459, "anna", "annab", false},
        {TKind::Rfc1459, "Ä", "ä", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Left) + " / " + c.Right);
        EXPECT_EQ(TIRCCaseMapping(c.Kind).Equal(QString::fromUtf8(c.Left), QString::fromUtf8(c.Right)),
                  c.Equal);
    }
}

TEST(IRCCaseMapping, TakesTheMappingTheServerAnnounces) {
    const TIRCCaseMapping start(TKind::Rfc1459);
    EXPECT_EQ(TIRCCaseMapping::FromISupport(L({"NICKLEN=9", "CASEMAPPING=ascii"}), start).Kind(),
              TKind::Ascii);
    EXPECT_EQ(TIRCCaseMapping::FromISupport(L({"CASEMAPPING=strict-rfc1459"}), start).Kind(),
              TKind::StrictRfc1459);
    // An unknown mapping name does not cause an error; the mapping passed in stays in force.
    EXPECT_EQ(TIRCCaseMapping::FromISupport(L({"CASEMAPPING=unheard-of"}), start).Kind(), TKind::Rfc1459);
    // Starting from Ascii tells a mapping that was kept from a fall back to Rfc1459, which the row
    // above could not show.
    EXPECT_EQ(TIRCCaseMapping::FromISupport(L({"CHANTYPES=#&"}), TIRCCaseMapping(TKind::Ascii)).Kind(),
              TKind::Ascii);
}

// Display texts carry the prefix as well as the name, so one comparison of the result checks flags
// and order together.
QStringList Shown(const TIRCNicknameList& aList) {
    QStringList shown;
    for (int i = 0; i < aList.Count(); ++i)
        shown << aList.Item(i).DisplayText();
    return shown;
}

TEST(IRCNicknameList, NameListPrefixesBecomeFlagsAndTheListIsSorted) {
    TIRCNicknameList list;
    ASSERT_TRUE(list.ReplaceWith(L({"bert", "@Anna", "+carl", "~Dora", "%eve", "&fred", "@+gus", "Bert2"})));
    // The order follows the bare names without regard to case: +carl stands between Bert2 and
    // ~Dora. Of gus's two prefixes only @ is shown, so the flags are read below to prove that +
    // was taken in too.
    EXPECT_EQ(Shown(list), (L({"@Anna", "bert", "Bert2", "+carl", "~Dora", "%eve", "&fred", "@gus"})));
    const TIRCNicknameInfo& gus = list.Item(list.Search(S("gus")));
    EXPECT_TRUE(gus.Has(TIRCNicknameInfo::ChanOperator));
    EXPECT_TRUE(gus.Has(TIRCNicknameInfo::Voice));
    // A prefix with no name behind it adds no user, and neither does an empty text.
    EXPECT_FALSE(list.AddNickname(S("@")));
    EXPECT_FALSE(list.AddNickname(S("")));
}

TEST(IRCNicknameList, FindsAndRemovesUsersNamedInAnotherLetterCase) {
    TIRCNicknameList list;
    ASSERT_TRUE(list.ReplaceWith(L({"~Dora", "%eve", "&fred", "Nick[1]", "anna"})));
    struct TCase {
        const char* Name;
        bool Found;
    };
    // Search wants the bare name: DORA finds the entry read from ~Dora, but ~Dora does not, as no
    // prefix is stripped from the text searched for. nick{1} finds Nick[1] because a list given no
    // mapping pairs brackets with braces.
    const TCase cases[] = {{"DORA", true},   {"Eve", true},  {"FRED", true}, {"nick{1}", true},
                           {"~Dora", false}, {"zed", false}, {"", false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(list.Search(S(c.Name)) >= 0, c.Found);
    }
    for (const char* leaving : {"DORA", "Eve", "FRED"}) {
        SCOPED_TRACE(leaving);
        EXPECT_TRUE(list.RemoveNickname(S(leaving)));
        // A second removal reports false, so a caller can tell that the user was already gone.
        EXPECT_FALSE(list.RemoveNickname(S(leaving)));
    }
    EXPECT_EQ(Shown(list), (L({"anna", "Nick[1]"})));
}

TEST(IRCNicknameList, RenameKeepsFlagsAndSortsAgain) {
    TIRCNicknameList list;
    ASSERT_TRUE(list.ReplaceWith(L({"anna", "+carl", "zed"})));
    // The old name matches in another case, the + stays with the entry, and the entry moves from
    // second place to first because Aaron sorts before anna.
    EXPECT_TRUE(list.RenameNickname(S("CARL"), S("Aaron")));
    EXPECT_EQ(Shown(list), (L({"+Aaron", "anna", "zed"})));
    // ZED and zed are one name under the mapping. Accepting the rename would leave two entries
    // that a search could not tell apart.
    EXPECT_FALSE(list.RenameNickname(S("anna"), S("ZED"))) << "two users under one name";
    EXPECT_FALSE(list.RenameNickname(S("nobody"), S("x")));
    EXPECT_FALSE(list.RenameNickname(S("anna"), S("")));
    // The entry being renamed must not count as a clash with itself: ANNA equals anna, yet no
    // second user holds that name.
    EXPECT_TRUE(list.RenameNickname(S("anna"), S("ANNA"))) << "a change of letter case only";
    EXPECT_EQ(Shown(list), (L({"+Aaron", "ANNA", "zed"})));
}

TEST(IRCNicknameList, UserModesSetAndClearFlags) {
    struct TCase {
        const char* Mode;
        const char* Nick;
        bool Applied;
        uint32_t Flags;
    };
    using F = TIRCNicknameInfo;
    // Every row starts from @anna, so ChanOperator is already set. A sign holds until the next
    // one: +v-o adds Voice, then clears ChanOperator. A sign without letters, a letter without a
    // sign and an unknown nickname are reported as not applied and leave the flags as they were.
    const TCase cases[] = {
        {"+a", "ANNA", true, F::Away | F::ChanOperator},
        {"-o", "anna", true, 0},
        {"+ov", "anna", true, F::ChanOperator | F::Voice},
        {"+v-o", "anna", true, F::Voice},
        {"+iwrsO", "anna", true,
         F::ChanOperator | F::Invisible | F::RecWallops | F::RestrConn | F::RecNotices | F::ChannelCreator},
        {"+", "anna", false, F::ChanOperator},
        {"o", "anna", false, F::ChanOperator},
        {"+a", "nobody", false, F::ChanOperator},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode);
        TIRCNicknameList list;
        ASSERT_TRUE(list.AddNickname(S("@anna")));
        EXPECT_EQ(list.ApplyUserMode(S(c.Mode), S(c.Nick)), c.Applied);
        EXPECT_EQ(list.Item(0).Flags, c.Flags);
    }
}

TEST(IRCChannelModes, ModeLinesWithSeveralTargets) {
    using F = TIRCNicknameInfo;
    using C = TIRCChannelModes;
    struct TCase {
        const char* ISupport; // "" keeps the defaults
        const char* Mode;
        const char* Params;
        uint32_t AnnaFlags;
        uint32_t BertFlags;
        uint32_t ChannelFlags; // starting from TopicByOper
        int UsersChanged;
    };
    // Parameters are handed out from left to right, so each letter must be known to take one or
    // not. In "+lo" with "10 anna" the limit takes 10 and o gets anna, but "-l+o" needs no number,
    // so o gets anna at once. Likewise k takes "secret" and b takes the mask before the next
    // letter is served. In "+oo" with one name the second o finds no parameter and is skipped.
    const TCase cases[] = {
        {"", "+ov", "anna BERT", F::ChanOperator, F::Voice, C::TopicByOper, 2},
        {"", "+o-v", "bert bert", 0, F::ChanOperator, C::TopicByOper, 2},
        {"", "+k-t", "secret", 0, 0, 0, 0},
        {"", "+lo", "10 anna", F::ChanOperator, 0, C::TopicByOper, 1},
        {"", "-l+o", "anna", F::ChanOperator, 0, C::TopicByOper, 1},
        {"", "+b-o+m", "*!*@x anna", 0, 0, C::TopicByOper | C::Moderated, 1},
        {"", "+oo", "anna", F::ChanOperator, 0, C::TopicByOper, 1},
        {"", "+o", "nobody", 0, 0, C::TopicByOper, 0},
        {"", "+ins", "", 0, 0, C::TopicByOper | C::InviteOnly | C::NoOutsideMsgs | C::Secret, 0},
        {"PREFIX=(qaohv)~&@%+", "+qah", "anna bert anna", F::Owner | F::HalfOperator, F::Admin,
         C::TopicByOper, 3},
        {"", "+aq", "", 0, 0, C::TopicByOper | C::Anonymous | C::Quiet, 0},
        {"CHANMODES=beI,kf,l,imnst", "+f-t", "x", 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Mode) + " " + c.Params);
        TIRCChannelModes modes;
        // The announcement has to be taken in before Apply because it settles what a letter means.
        // With (qaohv) announced, "+qah" makes anna Owner, bert Admin and anna HalfOperator; with
        // the defaults, "+aq" sets the channel flags Anonymous and Quiet.
        if (*c.ISupport)
            modes.TakeISupport(L({c.ISupport}));
        TIRCNicknameList users;
        ASSERT_TRUE(users.ReplaceWith(L({"anna", "bert"})));
        // Voice is set beforehand so that -v has something to clear; bert must end with
        // ChanOperator alone.
        if (std::string(c.Mode) == "+o-v")
            ASSERT_TRUE(users.SetFlag(S("bert"), F::Voice, true));
        uint32_t channelFlags = C::TopicByOper;
        const TIRCChannelModes::TResult result = modes.Apply(S(c.Mode), S(c.Params), channelFlags, users);
        // Applied means that the line was well formed, not that it had an effect: "+o nobody" is
        // applied and touches no user.
        EXPECT_TRUE(result.Applied);
        // This counts user modes carried out, not distinct users or flags that differ: "+o-v" on
        // bert gives 2, and -o on anna, who was no operator, still gives 1.
        EXPECT_EQ(result.UsersChanged, c.UsersChanged);
        EXPECT_EQ(users.Item(users.Search(S("anna"))).Flags, c.AnnaFlags);
        EXPECT_EQ(users.Item(users.Search(S("bert"))).Flags, c.BertFlags);
        EXPECT_EQ(channelFlags, c.ChannelFlags);
    }
}

TEST(IRCChannelModes, MalformedLinesChangeNothing) {
    // Without a sign there is no telling set from clear, and a sign alone names no mode. The
    // parameter names a known user, so only the mode text can be the reason for the refusal.
    for (const char* mode : {"", "+", "o", "ov"}) {
        SCOPED_TRACE(mode);
        TIRCNicknameList users;
        ASSERT_TRUE(users.AddNickname(S("anna")));
        uint32_t flags = 0;
        EXPECT_FALSE(TIRCChannelModes().Apply(S(mode), S("anna"), flags, users).Applied);
        EXPECT_EQ(users.Item(0).Flags, 0u);
        EXPECT_EQ(flags, 0u);
    }
}

// The template parameter hides the alias TKind above and stands for a message class. Callers name
// it explicitly, so a generic lambda can convert to the std::function, and the result converts to
// a pointer to the base class.
template <typename TKind> std::unique_ptr<TIRCMessage> Make(const std::function<void(TKind&)>& aFill) {
    auto message = std::make_unique<TKind>();
    aFill(*message);
    return message;
}

TEST(IRCEventRoute, EachEventGoesToItsTab) {
    using T = TIRCEventRoute::TTarget;
    struct TCase {
        const char* What;
        std::unique_ptr<TIRCMessage> Message;
        T Target;
        const char* Name;
    };
    // Messages that carry a channel go to its tab under the name as the server wrote it, so #TEST
    // keeps its capitals. A quit or a user mode names only a user, who may be in several channels,
    // and therefore goes to all of them with an empty name.
    TCase cases[] = {
        {"join", Make<TIRCMessageJoin>([](auto& m) { m.Channel = S("#TEST"); }), T::Channel, "#TEST"},
        {"mode", Make<TIRCMessageChannelMode>([](auto& m) { m.Channel = S("#a"); }), T::Channel, "#a"},
        {"topic", Make<TIRCMessageTopic>([](auto& m) { m.Channel = S("#a"); }), T::Channel, "#a"},
        {"kick", Make<TIRCMessageKick>([](auto& m) { m.Channel = S("#a"); }), T::Channel, "#a"},
        {"part", Make<TIRCMessagePart>([](auto& m) { m.Channel = S("&b"); }), T::Channel, "&b"},
        {"who", Make<TIRCMessageWho>([](auto& m) { m.Channel = S("#a"); }), T::Channel, "#a"},
        {"names", Make<TIRCMessageNicknamesList>([](auto& m) { m.Channel = S("#a"); }), T::Channel, "#a"},
        {"quit", Make<TIRCMessageQuit>([](auto& m) { m.Nickname = S("x"); }), T::AllChannels, ""},
        {"user mode", Make<TIRCMessageUserMode>([](auto& m) { m.Nickname = S("x"); }), T::AllChannels, ""},
        {"whois", Make<TIRCMessageWhoIs>([](auto&) {}), T::UserInfoBox, ""},
        {"nick change", Make<TIRCMessageNicknameChange>([](auto&) {}), T::Server, ""},
        {"notice", Make<TIRCMessageNotice>([](auto&) {}), T::Server, ""},
        {"motd", Make<TIRCMessageMOTD>([](auto&) {}), T::Server, ""},
        {"said in a channel", Make<TIRCMessagePrivateMessage>([](auto& m) {
             m.Nickname = S("bob");
             m.Target = S("#Test");
         }),
         T::Channel, "#Test"},
        {"said to everyone", Make<TIRCMessagePrivateMessage>([](auto& m) {
             m.Nickname = S("bob");
             m.Target = S("*");
         }),
         T::AllChannels, ""},
        {"said to me, in the server's case", Make<TIRCMessagePrivateMessage>([](auto& m) {
             // The own nickname is me[1], which the default mapping matches with ME{1}. The
             // private tab takes the sender's name, Bob, because the target is the user's own; a
             // message without a sender therefore has no tab to go to.
             m.Nickname = S("Bob");
             m.Target = S("ME{1}");
         }),
         T::Private, "Bob"},
        {"said to someone else", Make<TIRCMessagePrivateMessage>([](auto& m) {
             m.Nickname = S("bob");
             m.Target = S("carol");
         }),
         T::Nowhere, ""},
        {"said to me by nobody", Make<TIRCMessagePrivateMessage>([](auto& m) { m.Target = S("me[1]"); }),
         T::Nowhere, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TIRCEventRoute route = TIRCEventRoute::Of(*c.Message, S("me[1]"), TIRCCaseMapping());
        EXPECT_EQ(route.Target, c.Target);
        EXPECT_EQ(route.Name, QString::fromUtf8(c.Name));
    }
}
TEST(IRCAddress, TakesTheServerAndWhatTheAddressNames) {
    struct TCase {
        const char* URI;
        bool Usable;
        const char* Host;
        int Port;
        const char* Nickname;
        const char* Target;
        bool TargetIsNick;
        // The default lets rows for plain irc links leave this column out.
        bool UseTLS = false;
    };
    // The scheme sets the port unless the link names one: 6667 for irc, 6697 for ircs. A nickname
    // that starts with a digit is dropped, but the rest of the link stays usable. A target without
    // a channel prefix needs isnick, and bob!user@host is cut to bob. Encoded line breaks, NUL and
    // blanks make the whole link unusable: a line break ends an IRC message, so %0D%0AQUIT would
    // otherwise start a command of its own.
    const TCase cases[] = {
        {"irc://127.0.0.1:6690/%23test", true, "127.0.0.1", 6690, "", "#test", false},
        {"irc://irc.example.org", true, "irc.example.org", 6667, "", "", false},
        {"irc://irc.example.org/", true, "irc.example.org", 6667, "", "", false},
        {"irc://anna@irc.example.org/#chat", true, "irc.example.org", 6667, "anna", "#chat", false},
        {"irc://9bad@irc.example.org/%23a", true, "irc.example.org", 6667, "", "#a", false},
        {"irc://h/bob,isnick", true, "h", 6667, "", "bob", true},
        {"irc://h/bob!user@host,ISNICK,needpass", true, "h", 6667, "", "bob", true},
        {"irc://h/%23chan,needkey", true, "h", 6667, "", "#chan", false},
        {"irc://h/%23a%0D%0AQUIT", false, "", 0, "", "", false},
        {"irc://h/%23a%00b", false, "", 0, "", "", false},
        {"irc://h/%23a%20b", false, "", 0, "", "", false},
        {"irc://h/nochannelprefix", false, "", 0, "", "", false},
        {"irc://h/b%0Aob,isnick", false, "", 0, "", "", false},
        {"ircs://h/%23a", true, "h", 6697, "", "#a", false, true},
        {"IRCS://h:7000", true, "h", 7000, "", "", false, true},
        {"http://h/%23a", false, "", 0, "", "", false},
        {"irc:///%23a", false, "", 0, "", "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.URI);
        const std::optional<TIRCAddress> address = TIRCAddress::Parse(S(c.URI));
        ASSERT_EQ(address.has_value(), c.Usable);
        // A refused link yields no address, so the remaining columns of such a row are fillers.
        if (!address)
            continue;
        EXPECT_EQ(address->Host, S(c.Host));
        EXPECT_EQ(address->Port, c.Port);
        EXPECT_EQ(address->Nickname, S(c.Nickname));
        EXPECT_EQ(address->Target, S(c.Target));
        EXPECT_EQ(address->TargetIsNick, c.TargetIsNick);
        EXPECT_EQ(address->UseTLS, c.UseTLS);
    }
}
} // namespace
