/*
 * Checks the request elements for mail accounts and newsgroups without contacting a server. For
 * mail, an account is set on an element, which derives its address, scheme and resource type from
 * it; the tests then set a status by hand, as a worker would leave it, and call ProcessElement to
 * see the final one. For news, the group and message id are read out of the address, and an
 * article is copied in, processed and copied out again. Small tables drive most of the checks.
 */
#include <memory>

#include <QString>

#include <gtest/gtest.h>

#include "core/EmailConfig.h"
#include "core/tables/NameTableNumbers.h"
#include "resources/EmailCheckerResourceElement.h"
#include "resources/EmailPostResourceElement.h"
#include "resources/NNTPArticleResourceElement.h"
#include "resources/NNTPHeadersResourceElement.h"
#include "resources/NNTPListResourceElement.h"
#include "resources/NNTPPostResourceElement.h"
#include "resources/NewsgroupCheckerResourceElement.h"
#include "support/Printers.h"
#include "support/ScopedLookupLists.h"

using namespace Qt::StringLiterals;

namespace {

// Builds an account in which only the incoming type varies. The incoming and outgoing servers
// differ in host and port, so an address built from the wrong one is noticed, and both use the
// password that a later test searches for in the address.
TEmailConfig Account(int32_t aIncomingType) {
    TEmailConfig config;
    config.ID = 12;
    config.Address = u"ann@example.test"_s;
    config.Incoming = {.user = u"ann"_s,
                       .password = u"secret"_s,
                       .host = u"mail.example.test"_s,
                       .port = 995,
                       .acctype = aIncomingType};
    config.Outgoing.host = u"out.example.test"_s;
    config.Outgoing.port = 587;
    config.Outgoing.user = u"ann"_s;
    config.Outgoing.password = u"secret"_s;
    return config;
}

TEST(EmailConfig, ANewAccountHasTheStoredDefaults) {
    const TEmailConfig config;
    EXPECT_EQ(config.ID, 0);
    EXPECT_EQ(config.KeepAlive, 1800000);
    EXPECT_TRUE(config.DelMsgs);
    EXPECT_EQ(config.Color, TEmailConfig::NoColor);
    EXPECT_EQ(config.Outgoing.acctype, TEmailConfig::AccountSMTP);
    EXPECT_FALSE(config.AllowPlainTextPassword);
    // An image index of -1 means that the label has no image; 0 would already be a valid index.
    for (const TArticlesFlagsCfg& label : config.FlagsCfg)
        EXPECT_EQ(label.ImageIdx, -1);
}

// Post selects the element class. IncomingType still fills the account of a posting element, but
// does not affect its address.
struct TMailCase {
    const char* Name;
    int32_t IncomingType;
    bool Post;
    const char* Address;
    int32_t ResourceType;
    int32_t Scheme;
};

// The path of each address is the account's mail address, not its user name. The Send row has a
// POP3 account and still expects the outgoing host with port 587, while the two checking rows
// expect the incoming host with port 995.
const TMailCase MailCases[] = {
    {.Name = "POP3",
     .IncomingType = TEmailConfig::AccountPOP3,
     .Post = false,
     .Address = "pop://mail.example.test:995/ann@example.test",
     .ResourceType = 10,
     .Scheme = SchemeNumber::Pop},
    {.Name = "IMAP",
     .IncomingType = TEmailConfig::AccountIMAP,
     .Post = false,
     .Address = "imap://mail.example.test:995/ann@example.test",
     .ResourceType = 11,
     .Scheme = SchemeNumber::Imap},
    {.Name = "Send",
     .IncomingType = TEmailConfig::AccountPOP3,
     .Post = true,
     .Address = "smtp://out.example.test:587/ann@example.test",
     .ResourceType = 9,
     .Scheme = SchemeNumber::Smtp},
};

TEST(EmailResourceElement, TheAccountNamesItsServerAndKindButNoCredentials) {
    const TScopedLookupLists tables;
    for (const TMailCase& c : MailCases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TEmailResourceElement> element;
        if (c.Post)
            element = std::make_unique<TEmailPostResourceElement>(1);
        else
            element = std::make_unique<TEmailCheckerResourceElement>(1);
        // A posting element knows its type from the start. A checking element reports 0 until it
        // has an account, because only the account decides between 10 for POP3 and 11 for IMAP.
        EXPECT_EQ(element->ResourceType(), c.Post ? 9 : 0) << "without an account";
        // An id of -1 marks an element without an account, as 0 is the id of a new TEmailConfig.
        EXPECT_EQ(element->ConfigID(), -1);
        element->SetConfig(Account(c.IncomingType));
        EXPECT_EQ(element->URI().URI(), QString::fromLatin1(c.Address));
        EXPECT_EQ(element->Scheme(), c.Scheme);
        EXPECT_EQ(element->ResourceType(), c.ResourceType);
        EXPECT_EQ(element->IsSMTPPost(), c.Post);
        EXPECT_EQ(element->IsPOPCheck(), !c.Post);
        EXPECT_EQ(element->ConfigID(), 12);
        // The address must not carry the password; code that needs the login takes it from
        // CopyConfig instead.
        EXPECT_FALSE(element->URI().URI().contains(u"secret"_s));
        TEmailConfig copy;
        ASSERT_TRUE(element->CopyConfig(copy));
        EXPECT_EQ(copy.Incoming, Account(c.IncomingType).Incoming);
    }
}

// Before is the status that the element has when ProcessElement is called, and After the one it
// must have when that returns.
struct TOutcomeCase {
    const char* Name;
    bool ConfigCheck;
    uint8_t Before;
    uint8_t After;
    bool HasContents;
};

const TOutcomeCase OutcomeCases[] = {
    {.Name = "CheckDone",
     .ConfigCheck = false,
     .Before = TResourceElement::PROCESSING,
     .After = TResourceElement::OK,
     .HasContents = true},
    {.Name = "SettingsWork",
     .ConfigCheck = true,
     .Before = TResourceElement::PROCESSING,
     .After = TResourceElement::OK,
     .HasContents = true},
    {.Name = "SettingsFailed",
     .ConfigCheck = true,
     .Before = TResourceElement::DOWNLOAD_ERROR,
     .After = TResourceElement::DOWNLOAD_ERROR,
     .HasContents = false},
};

// A new-message notice names its account and folder whole, ids above 16 bits included.
TEST(EmailResourceElement, NewMessageNoticeKeepsBothIdsWhole) {
    // Cut to 16 bits, 70000 would come back as 4464 and 65536 as 0. The pair with -1 checks that
    // the sign bits of the account do not spill over into the folder.
    const std::pair<int32_t, int32_t> cases[] = {{1, 2}, {70000, 65536}, {0x7FFFFFFF, 0x12345678}, {-1, 0}};
    for (const auto& [account, folder] : cases) {
        SCOPED_TRACE(account);
        int32_t readAccount = 0;
        int32_t readFolder = 0;
        TEmailResourceElement::UnpackAccountFolder(TEmailResourceElement::PackAccountFolder(account, folder),
                                                   readAccount, readFolder);
        EXPECT_EQ(readAccount, account);
        EXPECT_EQ(readFolder, folder);
    }
}

TEST(EmailResourceElement, ASettingsTestSucceedsOnlyWhenTheWorkerGotThrough) {
    for (const TOutcomeCase& c : OutcomeCases) {
        SCOPED_TRACE(c.Name);
        TEmailResourceElement element(3);
        element.SetConfig(Account(TEmailConfig::AccountPOP3));
        element.SetConfigCheck(c.ConfigCheck);
        element.SetStatus(c.Before);
        // Turns PROCESSING into OK with contents, but keeps an earlier DOWNLOAD_ERROR. A failed
        // settings test therefore cannot end up as a success.
        element.ProcessElement();
        EXPECT_EQ(element.Status(), c.After);
        EXPECT_EQ(element.HasContents(), c.HasContents);
    }
}

TEST(EmailPostResourceElement, HandsOutItsMessageOnlyWhileWanted) {
    TEmailPostResourceElement element(4);
    QByteArray from;
    QList<QByteArray> recipients;
    QByteArray message;
    // Until SetMessage has been called the copy is refused, so the caller has to test the result
    // before using the three outputs.
    EXPECT_FALSE(element.CopyToMessage(from, recipients, message)) << "nothing to send yet";
    element.SetMessage("ann@example.test", {"bob@example.test"}, "Subject: x\r\n\r\nbody\r\n");
    ASSERT_TRUE(element.CopyToMessage(from, recipients, message));
    EXPECT_EQ(from, "ann@example.test");
    EXPECT_EQ(recipients, QList<QByteArray> {"bob@example.test"});
    // The message is still set at this point; the stop alone makes the next copy fail.
    element.SetStopping(true);
    EXPECT_FALSE(element.CopyToMessage(from, recipients, message));
}

TEST(NNTPResourceElement, GroupAndMessageIdComeFromTheAddress) {
    const TScopedLookupLists tables;
    struct TCase {
        const char* Name;
        const char* Address;
        const char* Group;
        const char* MessageID;
    };
    const TCase cases[] = {
        {.Name = "ServerOnly", .Address = "nntp://news.example.test/", .Group = "", .MessageID = ""},
        {.Name = "Group",
         .Address = "nntp://news.example.test/test.one",
         .Group = "test.one",
         .MessageID = ""},
        {.Name = "Article",
         .Address = "nntp://news.example.test/test.one/%3Ca1%40example.test%3E",
         .Group = "test.one",
         .MessageID = "<a1@example.test>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNNTPArticleResourceElement element(5);
        element.SetURI(QString::fromLatin1(c.Address));
        EXPECT_EQ(element.NewsGroup(), QString::fromLatin1(c.Group));
        EXPECT_EQ(element.MessageID(), QString::fromLatin1(c.MessageID));
    }
}

TEST(NNTPResourceElement, EachKindAnswersItsOwnTest) {
    TNNTPListResourceElement list(1);
    TNNTPHeadersResourceElement headers(2);
    TNNTPArticleResourceElement article(3);
    TNNTPPostResourceElement post(4);
    // The checker has its own number, 8, and must answer false to all four kind tests, so code
    // that branches on those tests does not take it for one of the others.
    TNewsgroupCheckerResourceElement checker(5);
    EXPECT_TRUE(list.IsNNTPList() && list.ResourceType() == 4);
    EXPECT_TRUE(headers.IsNNTPHeaders() && headers.ResourceType() == 5);
    EXPECT_TRUE(article.IsNNTPArticle() && article.ResourceType() == 6);
    EXPECT_TRUE(post.IsNNTPPost() && post.ResourceType() == 7);
    EXPECT_EQ(checker.ResourceType(), 8);
    EXPECT_FALSE(checker.IsNNTPList() || checker.IsNNTPHeaders() || checker.IsNNTPArticle() ||
                 checker.IsNNTPPost());
}

TEST(NNTPArticleResourceElement, WithoutAnArticleTheRequestFails) {
    TNNTPArticleResourceElement empty(1);
    empty.SetStatus(TResourceElement::PROCESSING);
    // With no article copied in, processing ends in DOWNLOAD_ERROR and not in OK with empty
    // contents.
    empty.ProcessElement();
    EXPECT_EQ(empty.Status(), TResourceElement::DOWNLOAD_ERROR);
    EXPECT_FALSE(empty.HasContents());

    TNNTPArticleResourceElement fetched(2);
    // The article has to be copied in before processing, since its presence decides the outcome.
    // Afterwards it must come out byte for byte, line ends included.
    ASSERT_TRUE(fetched.CopyFromArticle("Subject: s\r\n\r\ntext\r\n"));
    fetched.SetStatus(TResourceElement::PROCESSING);
    fetched.ProcessElement();
    EXPECT_EQ(fetched.Status(), TResourceElement::OK);
    QByteArray article;
    ASSERT_TRUE(fetched.CopyToArticle(article));
    EXPECT_EQ(article, "Subject: s\r\n\r\ntext\r\n");
}

} // namespace
