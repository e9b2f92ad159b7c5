/*
 * Checks how an e-mail account record keeps its set of tasks, how it is copied and compared, and
 * how its label rules match an article. Tasks are bits in FTasks and belong to the object, not to
 * the settings: copying leaves the destination's tasks alone and Compare ignores them. Account()
 * supplies the populated record that the copy, compare and label tests start from.
 */
#include <gtest/gtest.h>

#include "core/EmailConfig.h"
#include "core/MailValueHelpers.h"

using namespace Qt::StringLiterals;

namespace {

TEmailConfig Account() {
    TEmailConfig c;
    c.ID = 4;
    c.Name = u"Work"_s;
    c.Address = u"me@example.org"_s;
    c.Incoming = {u"me"_s, u"secret"_s, u"imap.example.org"_s, 993, TEmailConfig::AccountIMAP, 0, 1};
    c.Outgoing = {u"me"_s, u"secret"_s, u"smtp.example.org"_s, 587, TEmailConfig::AccountSMTP, 3, 2};
    // The slot index matters: the label test expects a match of entry 3 to give
    // MessageFlagFirstLabel shifted by 3.
    c.FlagsCfg[3] = {3, 5, u"Invoice"_s, u"Bills"_s};
    c.Filters = {{1, 4, 9, 1, u"boss@"_s, u"Boss"_s, u"From the boss"_s, false, false}};
    return c;
}

} // namespace

TEST(EmailConfig, TasksAreBitsOfTheirValues) {
    TEmailConfig c;
    EXPECT_TRUE(c.EmptyTask());
    c.IncludeTask(TEmailCfgTasks::EMAIL_CHECK_ACCOUNT_TASK);
    c.IncludeTask(TEmailCfgTasks::EMAIL_ARCHIVE_TASK);
    EXPECT_TRUE(c.HasTask(TEmailCfgTasks::EMAIL_CHECK_ACCOUNT_TASK));
    EXPECT_FALSE(c.HasTask(TEmailCfgTasks::EMAIL_MOVE_TASK));
    // The two tasks have the values 12 and 16, so the set is 0x1000 | 0x10000 = 0x11000.
    EXPECT_EQ(c.FTasks, (1u << 12) | (1u << 16));
    // A value beyond the set's 32 bits is never in it.
    const auto beyond = static_cast<TEmailCfgTasks>(40);
    // Shifting a 32-bit value by 40 is undefined in C++, so the value has to be checked against
    // the range before any shift. The set must come out unchanged.
    c.IncludeTask(beyond);
    EXPECT_FALSE(c.HasTask(beyond));
    EXPECT_EQ(c.FTasks, (1u << 12) | (1u << 16));

    // CopyTasks adds to the given set: bit 2, present beforehand, survives next to the two copied
    // bits.
    TEmailCfgTasksSet all = 1u << 2;
    c.CopyTasks(all);
    EXPECT_EQ(all, (1u << 2) | (1u << 12) | (1u << 16));
    c.ExcludeTask(TEmailCfgTasks::EMAIL_CHECK_ACCOUNT_TASK);
    c.ExcludeTask(TEmailCfgTasks::EMAIL_ARCHIVE_TASK);
    EXPECT_TRUE(c.EmptyTask());
}

TEST(EmailConfig, CopyKeepsTheDestinationsTasks) {
    const TEmailConfig source = Account();
    TEmailConfig copy;
    copy.IncludeTask(TEmailCfgTasks::EMAIL_MESSAGE_TASK);
    copy.CopyFromEmailConfig(source);
    EXPECT_TRUE(copy.Compare(source));
    EXPECT_EQ(copy.Incoming, source.Incoming);
    EXPECT_EQ(copy.Filters, source.Filters);
    // The source has no tasks, so bit 2 can only be the destination's own.
    EXPECT_EQ(copy.FTasks, 1u << 2);

    TEmailConfig empty;
    // One default filter is in place before the copy, which shows that the filter list is replaced
    // and not appended to.
    empty.Filters = {{}};
    empty.CopyFromEmailConfig(TEmailConfig());
    EXPECT_TRUE(empty.Filters.isEmpty());
}

TEST(EmailConfig, CompareLooksAtSettingsOnly) {
    const TEmailConfig base = Account();
    // The rows marked true change state that Compare skips, including two filter members. The rows
    // marked false show that letter case counts, as in "Work" against "work", and that TotalMsgs
    // counts too.
    struct {
        const char* name;
        void (*change)(TEmailConfig&);
        bool equal;
    } cases[] = {
        {"Tasks", [](TEmailConfig& c) { c.IncludeTask(TEmailCfgTasks::EMAIL_MOVE_TASK); }, true},
        {"DialogMarks", [](TEmailConfig& c) { c.Deleted = c.Modified = true; }, true},
        {"Connected", [](TEmailConfig& c) { c.Connected = true; }, true},
        {"FilterFolderName", [](TEmailConfig& c) { c.Filters[0].FolderStr = u"x"_s; }, true},
        {"FilterMarks", [](TEmailConfig& c) { c.Filters[0].modified = true; }, true},
        {"Name", [](TEmailConfig& c) { c.Name = u"work"_s; }, false},
        {"Password", [](TEmailConfig& c) { c.Outgoing.password = u"other"_s; }, false},
        {"TLS", [](TEmailConfig& c) { c.Incoming.usetls = 3; }, false},
        {"Authentication", [](TEmailConfig& c) { c.Outgoing.secauth = 4; }, false},
        {"Port", [](TEmailConfig& c) { c.Outgoing.port = 465; }, false},
        {"PlainPasswords", [](TEmailConfig& c) { c.AllowPlainTextPassword = true; }, false},
        {"Label", [](TEmailConfig& c) { c.FlagsCfg[3].SearchStr = u"invoice"_s; }, false},
        {"FilterSearch", [](TEmailConfig& c) { c.Filters[0].SearchStr.clear(); }, false},
        {"FilterCount", [](TEmailConfig& c) { c.Filters.clear(); }, false},
        {"Progress", [](TEmailConfig& c) { c.TotalMsgs = 3; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEmailConfig changed = base;
        c.change(changed);
        EXPECT_EQ(changed.Compare(base), c.equal);
        // Compared in both directions, so neither side may be treated specially, for example when
        // one has fewer filters.
        EXPECT_EQ(base.Compare(changed), c.equal);
    }
}

// A label looks at its field with the letter case as written; an empty one matches nothing.
TEST(EmailConfig, LabelsMatchCaseSensitively) {
    TEmailConfig c = Account();
    EXPECT_EQ(MatchArticleFlagRules(u"a"_s, u"b"_s, u"Your Invoice 12"_s, c.FlagsCfg),
              MessageFlagFirstLabel << 3);
    EXPECT_EQ(MatchArticleFlagRules(u"a"_s, u"b"_s, u"your invoice 12"_s, c.FlagsCfg), 0);
    // Every string contains the empty string, so a bare substring search would match here; the
    // empty case needs its own check.
    c.FlagsCfg[3].SearchStr.clear();
    EXPECT_EQ(MatchArticleFlagRules(u"a"_s, u"b"_s, u"Your Invoice 12"_s, c.FlagsCfg), 0);
}
