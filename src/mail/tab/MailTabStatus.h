#pragma once

#include <cstdint>

#include "core/EmailConfig.h"

// The mail tab's own work, beside the accounts' requests.
enum class TMailPanelTask : uint8_t {
    LoadAccounts,
    SaveAccounts,
    LoadSignatures,
    SaveSignatures,
    LoadFolders,
    ExportMessages,
    ImportMessages,
    ExportContacts,
    ImportContacts,
};
using TMailPanelTasks = uint32_t;

[[nodiscard]] constexpr TMailPanelTasks PanelTaskBit(TMailPanelTask aTask) {
    return 1U << static_cast<uint32_t>(aTask);
}

// The text number of the status line for the accounts' requests and the tab's own work under way
// (the first that applies, loading before changing); -1 when nothing is under way.
[[nodiscard]] int32_t MailStatusTextNumber(TEmailCfgTasksSet aAccountTasks, TMailPanelTasks aPanelTasks,
                                           bool aViewerBusy);
