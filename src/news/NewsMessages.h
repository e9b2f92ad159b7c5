#pragma once

#include "platform/base/WinTypes.h"

// The numbers a news tab and its worker exchange: requests (thread messages to the worker), the
// answers of the hub's news requests (thread messages to the worker, relayed under the same number)
// and the worker's answers (window messages to the tab).
namespace NewsMsg {

constexpr plat::UINT Base = plat::WM_APP;

// Worker to tab.
constexpr plat::UINT WorkerReady = Base + 0x3B0;
constexpr plat::UINT NewsgroupsListed = Base + 0x3B1;
constexpr plat::UINT HeadersAvailable = Base + 0x3B2;
constexpr plat::UINT ArticleLoaded = Base + 0x3B3;
constexpr plat::UINT SubscriptionsRead = Base + 0x3BA;
constexpr plat::UINT LocalFoldersRead = Base + 0x3C2;
constexpr plat::UINT Failed = Base + 0x3C7;
constexpr plat::UINT LabelsRead = Base + 0x3D5;
constexpr plat::UINT LabelsSaved = Base + 0x3D3;
constexpr plat::UINT SignaturesRead = Base + 0x292;
constexpr plat::UINT SignaturesSaved = Base + 0x293;
constexpr plat::UINT FlagsToggled = Base + 0x3D7;
// A local folder changed: the tab reads the folders again.
constexpr plat::UINT FolderAdded = Base + 0x3C6;
constexpr plat::UINT FolderDeleted = Base + 0x3CB;
constexpr plat::UINT FolderTrashed = Base + 0x3CC;
constexpr plat::UINT FolderRenamed = Base + 0x3CE;
constexpr plat::UINT FolderMoved = Base + 0x3D0;
// Local articles changed: the tab reads the shown folder again.
constexpr plat::UINT ArticlesDeleted = Base + 0x3C3;
constexpr plat::UINT ArticlesMoved = Base + 0x3C4;
constexpr plat::UINT TrashEmptied = Base + 0x3C5;

// Tab to worker.
constexpr plat::UINT ListNewsgroups = Base + 0x3B4;
constexpr plat::UINT LoadHeaders = Base + 0x3B5;
constexpr plat::UINT LoadArticle = Base + 0x3B6;
constexpr plat::UINT ReadSubscriptions = Base + 0x3B8;
constexpr plat::UINT ChangeSubscription = Base + 0x3B9;
constexpr plat::UINT ReadLocalFolders = Base + 0x3BB;
constexpr plat::UINT ReadStoredHeaders = Base + 0x3D1;
// A local folder's headers (wParam the folder, lParam the order) and a local article (wParam its
// id), answered as a newsgroup's headers and articles are, the article keyed by its id in decimal.
constexpr plat::UINT ReadFolderHeaders = Base + 0x3BC;
constexpr plat::UINT LoadLocalArticle = Base + 0x3BD;
constexpr plat::UINT StopRequests = Base + 0x3DE;
// The label rules, read into the tab.
constexpr plat::UINT ReadLabels = Base + 0x3D4;
// The label rules the tab gives (LabelsToSave) kept in the store.
constexpr plat::UINT SaveLabels = Base + 0x3D2;
// The program's signatures read into the tab, and those the tab gives (SignaturesToSave) saved.
constexpr plat::UINT ReadSignatures = Base + 0x290;
constexpr plat::UINT SaveSignatures = Base + 0x291;
// Flips a flag of the articles the tab has selected (wParam 1 in a local folder, else 0; lParam the
// label index 0 to 15, or ReadMarkFlag for the read mark).
constexpr plat::UINT ToggleFlags = Base + 0x3D6;
constexpr plat::LPARAM ReadMarkFlag = 0x7FFFFFFF;
// Local folders: a new one under wParam (0 the top level), named by the tab (PendingFolderName);
// folder wParam deleted for good, moved to the trash, or renamed as the tab says.
constexpr plat::UINT AddFolder = Base + 0x3C8;
constexpr plat::UINT DeleteFolder = Base + 0x3C9;
constexpr plat::UINT TrashFolder = Base + 0x3CA;
constexpr plat::UINT RenameFolder = Base + 0x3CD;
// Folder wParam moved under folder lParam (0 the top level).
constexpr plat::UINT MoveFolder = Base + 0x3CF;
constexpr plat::UINT EmptyTrash = Base + 0x3BF;
// The selected local articles deleted for good, moved to the trash, or moved into folder lParam.
constexpr plat::UINT DeleteArticles = Base + 0x3BE;
constexpr plat::UINT TrashArticles = Base + 0x3C0;
constexpr plat::UINT MoveArticles = Base + 0x3C1;
// The selected articles of newsgroup wParam copied into local folder lParam; answered ArticlesMoved.
constexpr plat::UINT CopyArticles = Base + 0x3D9;
// A server's port and login changed (wParam the server); answered with ServerUpdated (wParam 1 or 0)
// to the window the change names.
constexpr plat::UINT UpdateServer = Base + 0x3E4;
constexpr plat::UINT ServerUpdated = Base + 0x3E5;

// Bits of LoadHeaders' lParam.
constexpr plat::LPARAM ChangeSubscriptionBit = 0x1;
constexpr plat::LPARAM SubscribeBit = 0x2;
constexpr plat::LPARAM RefreshBit = 0x4;

// A headers progress value: the percentage in the low byte, this bit on the last report.
constexpr plat::LPARAM LastReportBit = 0x100;
constexpr plat::LPARAM LastReport = LastReportBit | 100;

// The error codes Failed carries in its wParam.
enum TError : plat::WPARAM {
    ErrLocalArticle = 1,
    ErrFolderHeaders = 13,
    ErrListNewsgroups = 6,
    ErrLoadHeaders = 7,
    ErrChangeSubscription = 8,
    ErrLoadArticle = 9,
    ErrNewsgroupsReceived = 10,
    ErrHeadersReceived = 11,
    ErrArticleReceived = 12,
    ErrDeleteArticles = 2,
    ErrEmptyTrash = 3,
    ErrTrashArticles = 4,
    ErrMoveArticles = 5,
    ErrAddFolder = 14,
    ErrDeleteFolder = 15,
    ErrTrashFolder = 16,
    ErrRenameFolder = 17,
    ErrMoveFolder = 18,
    ErrReadSignatures = 19,
    ErrSaveSignatures = 20,
    ErrSaveLabels = 21,
    ErrReadLabels = 22,
    ErrToggleFlags = 23,
};

} // namespace NewsMsg
