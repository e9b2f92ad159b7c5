/*
 * Chooses one text number for all the work under way by testing two bit sets in a fixed order, the
 * accounts' tasks before the panel's own. The first match returns, so the order of the tests and
 * of the table rows is the priority, and moving a row can change what is shown.
 */
#include "mail/tab/MailTabStatus.h"

#include <initializer_list>
#include <utility>

namespace {

using T = TEmailCfgTasks;
using P = TMailPanelTask;

// The task's enumerator value is its bit number, so it must stay below 32 for the shift to be
// defined.
[[nodiscard]] bool Has(TEmailCfgTasksSet aTasks, T aTask) {
    return (aTasks & (1U << static_cast<uint32_t>(aTask))) != 0;
}

} // namespace

int32_t MailStatusTextNumber(TEmailCfgTasksSet aAccountTasks, TMailPanelTasks aPanelTasks, bool aViewerBusy) {
    const auto any = [&](std::initializer_list<T> aTasks) {
        for (const T task : aTasks)
            if (Has(aAccountTasks, task))
                return true;
        return false;
    };
    // Headers come first: loading them while a delete runs gives 1125, not 1129.
    if (any({T::EMAIL_LOADHEADERS_TASK, T::EMAIL_REFRESHHEADERS_TASK}))
        return 1125;
    if (aViewerBusy || any({T::EMAIL_MESSAGE_TASK}))
        return 1126;
    if (any({T::EMAIL_EMPTY_FOLDER_TASK, T::EMAIL_DELETE_TASK, T::EMAIL_TRASH_TASK}))
        return 1129;
    if (any({T::EMAIL_MOVE_TASK, T::EMAIL_ARCHIVE_TASK}))
        return 1128;
    static constexpr std::pair<T, int32_t> AccountTexts[] = {
        {T::EMAIL_DELETE_FOLDER_TASK, 1131},
        {T::EMAIL_TRASH_FOLDER_TASK, 1131},
        {T::EMAIL_RENAME_FOLDER_TASK, 1133},
        {T::EMAIL_ADD_FOLDER_TASK, 1134},
        {T::EMAIL_MOVE_FOLDER_TASK, 1135},
        {T::EMAIL_CHECK_ACCOUNT_TASK, 1127},
        {T::EMAIL_IMAP_TOGGLE_CONNECTION_TASK, 1130},
        {T::EMAIL_IMAP_GET_FOLDERS_TASK, 1132},
        {T::EMAIL_TOGGLE_FLAG_TASK, 1124},
    };
    for (const auto& [task, text] : AccountTexts)
        if (Has(aAccountTasks, task))
            return text;
    // Row order decides here, not enum order: with ExportMessages and ExportContacts both set the
    // result is 1306, although ExportMessages has the lower bit.
    static constexpr std::pair<P, int32_t> PanelTexts[] = {
        {P::LoadAccounts, 1122},   {P::SaveAccounts, 1123},   {P::LoadSignatures, 1049},
        {P::SaveSignatures, 1050}, {P::LoadFolders, 1056},    {P::ExportContacts, 1306},
        {P::ImportContacts, 1307}, {P::ExportMessages, 1228}, {P::ImportMessages, 1229},
    };
    for (const auto& [task, text] : PanelTexts)
        if ((aPanelTasks & PanelTaskBit(task)) != 0)
            return text;
    return -1;
}
