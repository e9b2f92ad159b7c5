// The decision for an address of an outside scheme: a tab, the registered program after asking,
// or nothing; with a desktop whose registrations the test lists.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeSchemeHandlerLookup.h"
#include "shell/SchemeHandlerDecision.h"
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
        const TSchemeHandlerDecision decision =
            TSchemeHandlerDecision::Decide(QString::fromUtf16(row.URI), FDesktop, OwnProgram, row.Parameters);
        EXPECT_EQ(decision.Verdict(), row.Verdict);
        EXPECT_EQ(decision.HandlerName(), QString::fromUtf16(row.Handler));
    }
}

TEST_F(SchemeHandlerDecisionTest, EmptyAddressIsRefusedWithoutAsking) {
    const TSchemeHandlerDecision decision =
        TSchemeHandlerDecision::Decide(QString(), FDesktop, OwnProgram, true);
    EXPECT_EQ(decision.Verdict(), TVerdict::Refuse);
    EXPECT_TRUE(FDesktop.Asked.isEmpty());
}

TEST_F(SchemeHandlerDecisionTest, TheSchemeIsLookedUpWithoutTheRestOfTheAddress) {
    static_cast<void>(
        TSchemeHandlerDecision::Decide(QStringLiteral("IRC://irc.example/chan"), FDesktop, OwnProgram, true));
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
    EXPECT_EQ(TSchemeHandlerDecision::Decide(QStringLiteral("news://h/g"), desktop, program, true).Verdict(),
              TVerdict::OpenInNewTab);
}

} // namespace
