// The decision for an address of an outside scheme: a tab, the listed or registered program after
// asking, or nothing; with a desktop whose registrations the test lists and a protocol list of the
// test's making.

#include <map>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeSchemeHandlerLookup.h"
#include "core/tables/NameTableNumbers.h"
#include "shell/SchemeHandlerDecision.h"
#include "storage/settings/ProtocolList.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

namespace {

using TVerdict = TSchemeHandlerDecision::TVerdict;

const QString OwnProgram = QStringLiteral("/opt/corvalune/corvalune");

struct TDecisionRow {
    const char* Name;
    const char16_t* URI;
    bool Parameters;
    TVerdict Verdict;
    const char16_t* Handler; // the program the user is asked about
};

class SchemeHandlerDecisionTest : public ::testing::Test {
protected:
    TScopedLookupLists FTables;
    TFakeSchemeHandlerLookup FDesktop {{
        {QStringLiteral("irc"), QStringLiteral("/usr/bin/hexchat")},
        {QStringLiteral("magnet"), QString()},
        {QStringLiteral("news"), OwnProgram},
        {QStringLiteral("nntp"), QStringLiteral("/OPT/Corvalune/CORVALUNE")},
    }};
};

TEST_F(SchemeHandlerDecisionTest, RegistrationDecides) {
    const TDecisionRow rows[] = {
        {.Name = "Unregistered",
         .URI = u"mailto:a@b.example",
         .Parameters = true,
         .Verdict = TVerdict::OpenInNewTab,
         .Handler = u""},
        {.Name = "OtherProgram",
         .URI = u"irc://irc.example/chan",
         .Parameters = true,
         .Verdict = TVerdict::AskToRun,
         .Handler = u"hexchat"},
        {.Name = "OtherProgramNoParameters",
         .URI = u"irc://irc.example/chan",
         .Parameters = false,
         .Verdict = TVerdict::AskToRun,
         .Handler = u"hexchat"},
        // A registration without a program never means "run it".
        {.Name = "NoProgramPath",
         .URI = u"magnet:?xt=urn:btih:00",
         .Parameters = true,
         .Verdict = TVerdict::Refuse,
         .Handler = u""},
        {.Name = "ThisProgramWithParameters",
         .URI = u"news://news.example/group",
         .Parameters = true,
         .Verdict = TVerdict::OpenInNewTab,
         .Handler = u""},
        {.Name = "ThisProgramOtherLetterCase",
         .URI = u"nntp://news.example/group",
         .Parameters = true,
         .Verdict = TVerdict::OpenInNewTab,
         .Handler = u""},
        {.Name = "ThisProgramNoParameters",
         .URI = u"news://news.example/group",
         .Parameters = false,
         .Verdict = TVerdict::AskToRun,
         .Handler = u"corvalune"},
    };
    for (const TDecisionRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const TSchemeHandlerDecision decision = TSchemeHandlerDecision::Decide(
            QString::fromUtf16(row.URI), FDesktop,
            {.OwnProgram = OwnProgram, .StartedWithParameters = row.Parameters});
        EXPECT_EQ(decision.Verdict(), row.Verdict);
        EXPECT_EQ(decision.HandlerName(), QString::fromUtf16(row.Handler));
    }
}

struct TListRow {
    const char* Name;
    const char16_t* URI;
    bool Block;
    TVerdict Verdict;
    // The program and its arguments after the user agreed; empty when nothing may start.
    QStringList Command;
};

TEST_F(SchemeHandlerDecisionTest, ProtocolListComesFirstAndBlockingStopsTheRest) {
    TProtocolList protocols;
    ASSERT_TRUE(protocols.AddItem(-1, SchemeNumber::Mailto, QStringLiteral("/opt/t/mail-recorder")));
    ASSERT_TRUE(protocols.AddItem(-1, SchemeNumber::Xmpp, QStringLiteral("/opt/t/chat recorder")));
    ASSERT_TRUE(protocols.AddItem(-1, SchemeNumber::Irc, QString()));
    protocols.SortList();
    const TFakeSchemeHandlerLookup desktop {{
        {QStringLiteral("mailto"), QStringLiteral("/usr/bin/thunderbird")},
        {QStringLiteral("irc"), QStringLiteral("/usr/bin/hexchat")},
        {QStringLiteral("callto"), QStringLiteral("/usr/bin/softphone")},
        {QStringLiteral("news"), OwnProgram},
    }};
    const QString mail = QStringLiteral("mailto:a@b.example?subject=$(touch x);y|z&w");
    const QString chat = QStringLiteral("xmpp:a@b.example?message;body=`id`");
    const QString irc = QStringLiteral("irc://irc.example/c");
    const QString call = QStringLiteral("callto:+100");
    const TListRow rows[] = {
        // The listed program, not the desktop's, and the address alone as its argument.
        {"Listed", u"mailto", false, TVerdict::AskToRun, {QStringLiteral("/opt/t/mail-recorder"), mail}},
        {"ListedWhileBlocking",
         u"mailto",
         true,
         TVerdict::AskToRun,
         {QStringLiteral("/opt/t/mail-recorder"), mail}},
        {"ListedNotOnTheDesktop",
         u"xmpp",
         true,
         TVerdict::AskToRun,
         {QStringLiteral("/opt/t/chat recorder"), chat}},
        // Listed without a program: the desktop's handler, which blocking leaves alone.
        {"ListedForTheDesktop",
         u"irc",
         true,
         TVerdict::AskToRun,
         {QStringLiteral("/usr/bin/hexchat"), QStringLiteral("--new-window"), irc}},
        {"Unlisted",
         u"callto",
         false,
         TVerdict::AskToRun,
         {QStringLiteral("/usr/bin/softphone"), QStringLiteral("--new-window"), call}},
        {"UnlistedWhileBlocking", u"callto", true, TVerdict::Blocked, {}},
        // Nothing outside starts: this program's own tab.
        {"UnregisteredWhileBlocking", u"sip", true, TVerdict::OpenInNewTab, {}},
        {"ThisProgramWhileBlocking", u"news", true, TVerdict::OpenInNewTab, {}},
    };
    const std::map<QString, QString> addresses {{QStringLiteral("mailto"), mail},
                                                {QStringLiteral("xmpp"), chat},
                                                {QStringLiteral("irc"), irc},
                                                {QStringLiteral("callto"), call},
                                                {QStringLiteral("sip"), QStringLiteral("sip:a@b.example")},
                                                {QStringLiteral("news"), QStringLiteral("news://h/g")}};
    for (const TListRow& row : rows) {
        SCOPED_TRACE(row.Name);
        const QString scheme = QString::fromUtf16(row.URI);
        const QString uri = addresses.at(scheme);
        const TSchemeHandlerDecision decision =
            TSchemeHandlerDecision::Decide(uri, desktop,
                                           {.Protocols = &protocols,
                                            .BlockUnknown = row.Block,
                                            .OwnProgram = OwnProgram,
                                            .StartedWithParameters = true});
        EXPECT_EQ(decision.Verdict(), row.Verdict);
        EXPECT_EQ(decision.Scheme(), scheme);
        EXPECT_EQ(decision.Command(uri, desktop).value_or(QStringList()), row.Command);
    }
}

TEST_F(SchemeHandlerDecisionTest, EmptyAddressIsRefusedWithoutAsking) {
    const TSchemeHandlerDecision decision = TSchemeHandlerDecision::Decide(
        QString(), FDesktop, {.OwnProgram = OwnProgram, .StartedWithParameters = true});
    EXPECT_EQ(decision.Verdict(), TVerdict::Refuse);
    EXPECT_TRUE(FDesktop.Asked.isEmpty());
}

TEST_F(SchemeHandlerDecisionTest, TheSchemeIsLookedUpWithoutTheRestOfTheAddress) {
    static_cast<void>(
        TSchemeHandlerDecision::Decide(QStringLiteral("IRC://irc.example/chan"), FDesktop,
                                       {.OwnProgram = OwnProgram, .StartedWithParameters = true}));
    EXPECT_EQ(FDesktop.Asked, QStringList {QStringLiteral("irc")});
}

TEST(SchemeHandlerDecisionLinks, ALinkToThisProgramIsThisProgram) {
    const TScopedLookupLists tables;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("corvalune"));
    const QString link = dir.filePath(QStringLiteral("corvalune-link"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(program, link));
    const TFakeSchemeHandlerLookup desktop(std::map<QString, QString> {{QStringLiteral("news"), link}});
    EXPECT_EQ(TSchemeHandlerDecision::Decide(QStringLiteral("news://h/g"), desktop,
                                             {.OwnProgram = program, .StartedWithParameters = true})
                  .Verdict(),
              TVerdict::OpenInNewTab);
}

} // namespace
