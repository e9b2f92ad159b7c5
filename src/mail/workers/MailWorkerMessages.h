#pragma once

#include "platform/base/WinTypes.h"

// The requests a mail tab posts to its worker's thread, the worker's replies to the tab's window,
// and the failure kinds that FailedReply carries in its wParam (lParam: the account).
namespace MailWorkerMsg {

constexpr plat::UINT Base = plat::WM_APP;

// Requests (thread messages to the worker; the IMAP account threads take the same numbers).
constexpr plat::UINT LoadAccounts = Base + 0xC0;
constexpr plat::UINT SaveAccounts = Base + 0xC3;
constexpr plat::UINT LoadFolders = Base + 0xC5;
constexpr plat::UINT LoadHeaders = Base + 0xC7;
constexpr plat::UINT LoadMessage = Base + 0xC8;
constexpr plat::UINT MoveMessages = Base + 0xC9;
constexpr plat::UINT EmptyFolder = Base + 0xCA;
constexpr plat::UINT DeleteMessages = Base + 0xD0;
constexpr plat::UINT TrashMessages = Base + 0xD1;
constexpr plat::UINT DeleteFolder = Base + 0xD4;
constexpr plat::UINT TrashFolder = Base + 0xD5;
constexpr plat::UINT CheckAccounts = Base + 0xD8;
constexpr plat::UINT CheckRequestDone = Base + 0xDB;
constexpr plat::UINT ToggleConnection = Base + 0xDE;
constexpr plat::UINT LoadStoredHeaders = Base + 0xDF;
constexpr plat::UINT RenameFolder = Base + 0xE1;
constexpr plat::UINT AddFolder = Base + 0xE3;
constexpr plat::UINT MoveFolder = Base + 0xE5;
constexpr plat::UINT ToggleFlag = Base + 0xE9;
constexpr plat::UINT CountUnread = Base + 0xEB;
constexpr plat::UINT ListMailBoxes = Base + 0xF1;
constexpr plat::UINT SetFolderExtraFlags = Base + 0xFA;
constexpr plat::UINT ArchiveMessages = Base + 0xFC;
constexpr plat::UINT LoadSignatures = Base + 0x290;
constexpr plat::UINT SaveSignatures = Base + 0x291;

// Replies (window messages to the tab).
constexpr plat::UINT WorkerReady = Base + 0xC1;
constexpr plat::UINT AccountsLoaded = Base + 0xC2;
constexpr plat::UINT AccountsSaved = Base + 0xC4;
constexpr plat::UINT FoldersLoaded = Base + 0xC6;
constexpr plat::UINT HeadersLoaded = Base + 0xCB;
constexpr plat::UINT FailedReply = Base + 0xCC;
constexpr plat::UINT MessageLoaded = Base + 0xCD;
constexpr plat::UINT MessagesMoved = Base + 0xCE;
constexpr plat::UINT FolderEmptied = Base + 0xCF;
constexpr plat::UINT MessagesDeleted = Base + 0xD2;
constexpr plat::UINT MessagesTrashed = Base + 0xD3;
constexpr plat::UINT FolderDeleted = Base + 0xD6;
constexpr plat::UINT FolderTrashed = Base + 0xD7;
constexpr plat::UINT DownloadTotal = Base + 0xD9;
constexpr plat::UINT NewMessageAvailable = Base + 0xDA;
constexpr plat::UINT ConnectionState = Base + 0xDC;
constexpr plat::UINT AccountsChanged = Base + 0xDD;
constexpr plat::UINT ConnectionToggled = Base + 0xE0;
constexpr plat::UINT FolderRenamed = Base + 0xE2;
constexpr plat::UINT FolderAdded = Base + 0xE4;
constexpr plat::UINT FolderMoved = Base + 0xE6;
constexpr plat::UINT StoredHeadersLoaded = Base + 0xE7;
constexpr plat::UINT FlagToggled = Base + 0xEA;
constexpr plat::UINT UnreadCounted = Base + 0xEC;
constexpr plat::UINT AccountChecked = Base + 0xEF;
constexpr plat::UINT DownloadProgress = Base + 0xF0;
constexpr plat::UINT MailBoxesListed = Base + 0xF2;
constexpr plat::UINT ServerHeadersFailed = Base + 0xFB;
constexpr plat::UINT MessagesArchived = Base + 0xFD;
constexpr plat::UINT SignaturesLoaded = Base + 0x292;
constexpr plat::UINT SignaturesSaved = Base + 0x293;

// The parent folder of an add-folder request that stands for the account's top level.
constexpr plat::WPARAM TopLevelParent = 0x80000000U;
// The flags of a loaded message that leave the list's row as it is.
constexpr int32_t KeepListFlags = 0x7FFFFFFF;

// FailedReply's kinds.
enum TFailure : plat::WPARAM {
    LoadHeadersFailed = 0,
    LoadMessageFailed = 1,
    MoveFailed = 2,
    EmptyFolderFailed = 3,
    DeleteFailed = 4,
    TrashFailed = 5,
    DeleteFolderFailed = 6,
    TrashFolderFailed = 7,
    CheckFailed = 8,
    ConnectFailed = 9,
    ListMailBoxesFailed = 10,
    RenameFolderFailed = 11,
    AddFolderFailed = 12,
    MoveFolderFailed = 13,
    LoadSignaturesFailed = 14,
    SaveSignaturesFailed = 15,
    ToggleFlagFailed = 16,
    LoadStoredHeadersFailed = 17,
    ServerMessageMissing = 18,
    ArchiveFailed = 19,
};

// The sort byte and account of a header request's lParam.
[[nodiscard]] constexpr int32_t HeaderOrder(plat::LPARAM aLParam) {
    return static_cast<int32_t>((static_cast<uint64_t>(aLParam) >> 24) & 0xFF);
}
[[nodiscard]] constexpr int32_t HeaderAccount(plat::LPARAM aLParam) {
    return static_cast<int32_t>(static_cast<uint64_t>(aLParam) & 0xFFFFFF);
}

} // namespace MailWorkerMsg
