// The status line of the mail tab: the first matching work under way names it.
#include <gtest/gtest.h>

#include "mail/tab/MailTabStatus.h"

namespace {

using T = TEmailCfgTasks;
using P = TMailPanelTask;

TEmailCfgTasksSet Tasks(std::initializer_list<T> aTasks) {
    TEmailCfgTasksSet set = 0;
    for (const T task : aTasks)
        set |= 1U << static_cast<uint32_t>(task);
    return set;
}

TMailPanelTasks Panel(std::initializer_list<P> aTasks) {
    TMailPanelTasks set = 0;
    for (const P task : aTasks)
        set |= PanelTaskBit(task);
    return set;
}

struct TCase {
    const char* Name;
    TEmailCfgTasksSet Accounts;
    TMailPanelTasks Panel;
    bool ViewerBusy;
    int32_t Text;
};

TEST(MailTabStatusTest, TheFirstWorkThatAppliesNamesTheLine) {
    const TCase cases[] = {
        {"nothing", 0, 0, false, -1},
        {"headers before a check of another account",
         Tasks({T::EMAIL_LOADHEADERS_TASK, T::EMAIL_CHECK_ACCOUNT_TASK}), 0, false, 1125},
        {"refresh", Tasks({T::EMAIL_REFRESHHEADERS_TASK}), 0, false, 1125},
        {"the preview", 0, Panel({P::LoadAccounts}), true, 1126},
        {"deleting before moving", Tasks({T::EMAIL_MOVE_TASK, T::EMAIL_TRASH_TASK}), 0, false, 1129},
        {"archiving moves", Tasks({T::EMAIL_ARCHIVE_TASK}), 0, false, 1128},
        {"folder to the trash", Tasks({T::EMAIL_TRASH_FOLDER_TASK}), 0, false, 1131},
        {"rename", Tasks({T::EMAIL_RENAME_FOLDER_TASK, T::EMAIL_CHECK_ACCOUNT_TASK}), 0, false, 1133},
        {"check", Tasks({T::EMAIL_CHECK_ACCOUNT_TASK}), Panel({P::LoadFolders}), false, 1127},
        {"connection", Tasks({T::EMAIL_IMAP_TOGGLE_CONNECTION_TASK}), 0, false, 1130},
        {"labels", Tasks({T::EMAIL_TOGGLE_FLAG_TASK}), 0, false, 1124},
        {"accounts before folders", 0, Panel({P::LoadFolders, P::LoadAccounts}), false, 1122},
        {"contact import", 0, Panel({P::ImportContacts}), false, 1307},
        {"contact export", 0, Panel({P::ExportContacts}), false, 1306},
        {"message import", 0, Panel({P::ImportMessages}), false, 1229},
        {"message export", 0, Panel({P::ExportMessages}), false, 1228},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MailStatusTextNumber(c.Accounts, c.Panel, c.ViewerBusy), c.Text);
    }
}

} // namespace
