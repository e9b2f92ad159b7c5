#pragma once

#include "platform/base/WinTypes.h"

// Messages of the spelling task queue. To the spell checker's thread (wParam and lParam 0 unless
// said): a task is queued (one message per task; the checker takes one task per message), and find
// the installed dictionaries again (wParam the window that is told when done). To the asking window
// when its task is done: wParam the task's id, lParam 0; the window then collects the results.
inline constexpr plat::UINT SCM_TASK_QUEUED = 0x8480;
inline constexpr plat::UINT SCM_WORDLIST_DONE = 0x8481;
inline constexpr plat::UINT SCM_SUGGESTIONS_DONE = 0x8482;
inline constexpr plat::UINT SCM_NEXTWORD_DONE = 0x8483;
inline constexpr plat::UINT SCM_FIND_DICTIONARIES = 0x8484;
