/*
 * Checks how a user's choice of messages turns into an IMAP download, in three stages.
 * IMAPSearchCriteria writes search records as the text of a SEARCH command; a choice structure
 * turns into a download with such records, in a standard and a Gmail form; the dialog fills that
 * structure from its widgets. The first two stages are tables of input and expected result, and
 * the last drives the real form through its named child widgets.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/text/DateTime.h"
#include "mail/workers/IMAPCustomMsgDownloadFrm.h"
#include "mail/workers/IMAPSearchRecord.h"

using namespace Qt::StringLiterals;
using TKey = TIMAPSearchRecord::TKey;

namespace {

// The time is always 10:30, so the date rows also show that the time of day does not reach the
// criteria. A date that cannot be encoded records a failure.
TDateTime Day(int aYear, int aMonth, int aDay) {
    TDateTime date = 0;
    EXPECT_TRUE(TryEncodeDateTime({aYear, aMonth, aDay, 10, 30, 0, 0}, date));
    return date;
}

// The rows fix the quoting rules: a quote or backslash gets a backslash before it, and CR and LF
// are removed, so "a\r\nb OK" becomes "ab OK" and a text cannot end the command line. Text beyond
// ASCII puts CHARSET UTF-8 before the criteria.
TEST(IMAPSearchCriteriaTest, EveryTextIsOneQuotedStringAndDatesAreDays) {
    // The expected bytes of the non-ASCII row are split into two literals because a hex escape
    // takes as many hex digits as follow, and the "e" would be read as one.
    const struct {
        const char* Name;
        std::vector<TIMAPSearchRecord> Records;
        QByteArray Criteria;
    } rows[] = {
        {"all", {{TKey::All, {}, 0}}, "ALL"},
        {"subject and sender",
         {{TKey::Subject, u"two words"_s, 0}, {TKey::From, u"bob"_s, 0}},
         "SUBJECT \"two words\" FROM \"bob\""},
        {"quotes and backslashes", {{TKey::Body, u"say \"hi\" \\o/"_s, 0}}, "BODY \"say \\\"hi\\\" \\\\o/\""},
        {"line breaks dropped", {{TKey::To, u"a\r\nb OK"_s, 0}}, "TO \"ab OK\""},
        {"beyond ASCII",
         {{TKey::Subject, u"Grüße"_s, 0}},
         "CHARSET UTF-8 SUBJECT \"Gr\xC3\xBC\xC3\x9F"
         "e\""},
        {"dates",
         {{TKey::SentSince, {}, Day(2020, 3, 5)}, {TKey::Before, {}, Day(2021, 12, 31)}},
         "SENTSINCE 5-Mar-2020 BEFORE 31-Dec-2021"},
        {"sent on", {{TKey::SentOn, {}, Day(2019, 1, 9)}}, "SENTON 9-Jan-2019"},
        {"gmail raw", {{TKey::GmailRaw, u"\"x\" from:y"_s, 0}}, "X-GM-RAW \"\\\"x\\\" from:y\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(IMAPSearchCriteria(row.Records), row.Criteria);
    }
}

// Starts from the default choice and lets the lambda change it, so a row names just the fields
// that matter to it.
TIMAPCustomDownloadChoice Choice(const std::function<void(TIMAPCustomDownloadChoice&)>& aSet) {
    TIMAPCustomDownloadChoice choice;
    aSet(choice);
    return choice;
}

TEST(IMAPCustomDownloadChoiceTest, TheChoiceBecomesTheDownloadInBothForms) {
    // Two different days, so that a mix-up of the date fields shows in the result.
    const TDateTime since = Day(2020, 3, 5);
    const TDateTime on = Day(2020, 4, 1);
    const struct {
        const char* Name;
        TIMAPCustomDownloadChoice Choice;
        bool Gmail;
        bool Complete;
        TIMAPCustomDownload Download;
    } rows[] = {
        {"nothing", {}, false, false, {}},
        {"a blank text",
         Choice([](auto& c) { c.Subject = true, c.SubjectValue = u"  "_s; }),
         false,
         false,
         {}},
        {"all, even for Gmail",
         Choice([](auto& c) { c.All = true, c.Subject = true, c.SubjectValue = u"x"_s; }),
         true,
         true,
         {false, -1, {{TKey::All, {}, 0}}, true}},
        {"the most recent, whole",
         Choice([](auto& c) { c.Recent = true, c.RecentAmount = 7, c.DownloadType = 1; }),
         false,
         true,
         {false, 7, {}, false}},
        {"new messages", Choice([](auto& c) { c.NewMessages = true; }), false, true, {true, -1, {}, true}},
        {"standard keys in order",
         Choice([&](auto& c) {
             // The spaces around " bob " are trimmed. The expected records follow the method's own
             // order, with the text first and the dates last.
             c.From = true, c.FromValue = u" bob "_s, c.Text = true, c.TextValue = u"x"_s, c.SentSince = true;
             c.SentSinceDate = since, c.SentOn = true, c.SentOnDate = on;
         }),
         false,
         true,
         {false,
          -1,
          {{TKey::Body, u"x"_s, 0},
           {TKey::From, u"bob"_s, 0},
           {TKey::SentOn, {}, on},
           {TKey::SentSince, {}, since}},
          true}},
        {"Gmail: one raw query beside the standard dates",
         Choice([&](auto& c) {
             // For Gmail the text, the sender and the sent date merge into one raw query, "x"
             // from:y after:2020/3/5, while the received date stays a standard Since record in
             // front of it.
             c.Text = true, c.TextValue = u"x"_s, c.From = true, c.FromValue = u"y"_s, c.SentSince = true;
             c.SentSinceDate = since, c.ReceivedSince = true, c.ReceivedSinceDate = on;
         }),
         true,
         true,
         {false, -1, {{TKey::Since, {}, on}, {TKey::GmailRaw, u"\"x\" from:y after:2020/3/5"_s, 0}}, true}},
        {"Gmail: a subject of two words is quoted, a quote inside dropped",
         Choice([](auto& c) {
             // The quote inside the value is dropped before quotes are put around the two words;
             // the single word z needs none.
             c.Subject = true, c.SubjectValue = u"two \"words"_s, c.To = true, c.ToValue = u"z"_s;
         }),
         true,
         true,
         {false, -1, {{TKey::GmailRaw, u"subject:\"two words\" to:z"_s, 0}}, true}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // Incomplete choices are converted too, and the rows expect the default download from
        // them.
        EXPECT_EQ(row.Choice.Complete(), row.Complete);
        const TIMAPCustomDownload download = row.Choice.Download(row.Gmail);
        EXPECT_EQ(download.NewMessages, row.Download.NewMessages);
        EXPECT_EQ(download.RecentAmount, row.Download.RecentAmount);
        EXPECT_EQ(download.HeadersOnly, row.Download.HeadersOnly);
        EXPECT_EQ(download.Search, row.Download.Search);
    }
}

// Holds a new form for each test, so no checkbox state carries over.
class IMAPCustomMsgDownloadFrmTest : public ::testing::Test {
protected:
    // Finds a widget by type and object name, so renaming one in the form makes this fail with the
    // name it looked for.
    template <typename T> T* Child(const char* aName) {
        T* child = Form.findChild<T*>(QString::fromLatin1(aName));
        EXPECT_NE(child, nullptr) << aName;
        return child;
    }
    TIMAPCustomMsgDownloadFrm Form;
};

TEST_F(IMAPCustomMsgDownloadFrmTest, OptionsExcludeEachOtherAndOkWaitsForAUsableOne) {
    auto* ok = Child<QPushButton>("OkBtn");
    auto* all = Child<QCheckBox>("DownloadAllChk");
    auto* recent = Child<QCheckBox>("DownloadRecentChk");
    auto* fresh = Child<QCheckBox>("DownloadNewMessagesChk");
    auto* subject = Child<QCheckBox>("DownloadSubjectChk");
    auto* since = Child<QCheckBox>("DownloadSinceChk");
    auto* subjectText = Child<QLineEdit>("DownloadSubjectEdt");
    EXPECT_FALSE(ok->isEnabled());

    // A text criterion without a text is not enough.
    subject->setChecked(true);
    EXPECT_FALSE(ok->isEnabled());
    subjectText->setText(u"  "_s);
    EXPECT_FALSE(ok->isEnabled());
    subjectText->setText(u"report"_s);
    EXPECT_TRUE(ok->isEnabled());

    // Criteria combine; the most recent drops them.
    since->setChecked(true);
    EXPECT_TRUE(subject->isChecked());
    // The amount is set before the box is checked, and the download must carry it as 12.
    Child<QSpinBox>("DownloadRecentEdt")->setValue(12);
    recent->setChecked(true);
    EXPECT_FALSE(subject->isChecked());
    EXPECT_FALSE(since->isChecked());
    TIMAPCustomDownload download = Form.Choice().Download(false);
    EXPECT_EQ(download.RecentAmount, 12);
    EXPECT_TRUE(download.Search.empty());

    // The exclusion is tried from several sides: new messages drops the most recent, a criterion
    // drops new messages, and all drops the criterion.
    fresh->setChecked(true);
    EXPECT_FALSE(recent->isChecked());
    subject->setChecked(true);
    EXPECT_FALSE(fresh->isChecked());
    all->setChecked(true);
    EXPECT_FALSE(subject->isChecked());
    EXPECT_TRUE(ok->isEnabled());
    // The subject field still holds "report", but a text whose box is unchecked does not count, so
    // OK is disabled again.
    all->setChecked(false);
    EXPECT_FALSE(ok->isEnabled());
    // The first download type fetches headers only.
    EXPECT_TRUE(Form.Choice().Download(false).HeadersOnly);
}

} // namespace
