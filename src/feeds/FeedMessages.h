#pragma once

#include "platform/base/WinTypes.h"

// Requests of a feeds tab to its worker, and the worker's answers to the tab's window.
namespace FeedMsg {
inline constexpr plat::UINT Ready = 0x8140;
// wParam: the error code (FeedError), lParam: the request's value where it has one.
inline constexpr plat::UINT Error = 0x8141;
// lParam, handed back as the answer's wParam: 1 when only the unread counts are wanted.
inline constexpr plat::UINT LoadFolders = 0x8142;
inline constexpr plat::UINT FoldersLoaded = 0x8143;
inline constexpr plat::UINT DeleteSubscription = 0x8146; // wParam: the subscription
inline constexpr plat::UINT DeleteFolder = 0x8147;       // wParam: the folder
inline constexpr plat::UINT SubscriptionDeleted = 0x8148;
inline constexpr plat::UINT FolderDeleted = 0x8149;
inline constexpr plat::UINT AddFolder = 0x814A; // name and parent from the tab
inline constexpr plat::UINT FolderAdded = 0x814B;
inline constexpr plat::UINT RenameFolder = 0x814C; // name and folder from the tab
inline constexpr plat::UINT FolderRenamed = 0x814D;
// wParam: the subscription, lParam: the list's order. Answer: wParam the subscription, lParam 1
// when the tab took the list, 0 when it had moved to another subscription meanwhile.
inline constexpr plat::UINT LoadItems = 0x814E;
inline constexpr plat::UINT ItemsLoaded = 0x814F;
// wParam: the item. Answer: wParam 1 taken or 0 when the tab had moved on, lParam the item.
inline constexpr plat::UINT LoadItemPage = 0x8150;
inline constexpr plat::UINT ItemPageLoaded = 0x8151;
inline constexpr plat::UINT ToggleFlag = 0x8152; // lParam: label 0 to 15, or ReadMarkFlagIndex
inline constexpr plat::UINT FlagToggled = 0x8153;
inline constexpr plat::UINT SaveLabels = 0x8154;
inline constexpr plat::UINT LabelsSaved = 0x8155;
inline constexpr plat::UINT LoadLabels = 0x8156;
inline constexpr plat::UINT LabelsLoaded = 0x8157;
inline constexpr plat::UINT MoveFolder = 0x8158; // wParam: folder, lParam: destination
inline constexpr plat::UINT FolderMoved = 0x8159;
inline constexpr plat::UINT MoveSubscription = 0x815A; // wParam: subscription, lParam: destination
inline constexpr plat::UINT SubscriptionMoved = 0x815B;
inline constexpr plat::UINT DeleteItems = 0x815C; // the selection the tab handed over
inline constexpr plat::UINT ItemsDeleted = 0x815D;
inline constexpr plat::UINT ExportOPML = 0x815E; // the file from the tab
inline constexpr plat::UINT Exported = 0x815F;
inline constexpr plat::UINT ImportOPML = 0x8160; // the file from the tab
inline constexpr plat::UINT Imported = 0x8161;
} // namespace FeedMsg

// The tasks a feeds tab tracks, one per kind of request; an error code is the failed request's.
namespace FeedTask {
inline constexpr int LoadFolders = 0;
inline constexpr int DeleteSubscription = 1;
inline constexpr int DeleteFolder = 2;
inline constexpr int AddFolder = 3;
inline constexpr int RenameFolder = 4;
inline constexpr int LoadItems = 5;
inline constexpr int LoadItemPage = 6;
inline constexpr int ToggleFlag = 7;
inline constexpr int LoadLabels = 8;
inline constexpr int SaveLabels = 9;
inline constexpr int MoveFolder = 10;
inline constexpr int MoveSubscription = 11;
inline constexpr int DeleteItems = 12;
inline constexpr int ExportOPML = 13;
inline constexpr int ImportOPML = 14;
inline constexpr int Count = 15;
// The task of an error code; -1 for an unknown code.
[[nodiscard]] constexpr int OfError(int aCode) {
    constexpr int Tasks[] = {LoadFolders, DeleteSubscription, DeleteFolder, AddFolder,  RenameFolder,
                             LoadItems,   LoadItemPage,       ToggleFlag,   SaveLabels, LoadLabels,
                             MoveFolder,  MoveSubscription,   DeleteItems,  ExportOPML, ImportOPML};
    return aCode >= 1 && aCode <= 15 ? Tasks[aCode - 1] : -1;
}
} // namespace FeedTask
