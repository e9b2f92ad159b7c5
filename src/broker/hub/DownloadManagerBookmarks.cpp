// The hub's facades to the web, FTP and IRC bookmark stores; each forwards to THubBookmarks.
#include "broker/hub/DownloadManager.h"

#include <QString>

namespace {

using TKind = THubBookmarks::TKind;

} // namespace

bool TDownloadManager::Bookmark_FullCheck(plat::HWND aHandle) {
    return FBookmarkStores.FullCheck(TKind::Web, aHandle);
}

bool TDownloadManager::FTPBookmark_FullCheck(plat::HWND aFormHandle) {
    return FBookmarkStores.FullCheck(TKind::FTP, aFormHandle);
}

bool TDownloadManager::IRCBookmark_FullCheck(plat::HWND aFormHandle) {
    return FBookmarkStores.FullCheck(TKind::IRC, aFormHandle);
}

bool TDownloadManager::Bookmark_Cache_Delete(plat::HWND aHandle) {
    return FBookmarkStores.CacheDelete(aHandle);
}

bool TDownloadManager::Bookmark_SelectAll(plat::HWND aHandle) {
    return FBookmarkStores.SelectAll(TKind::Web, aHandle);
}

bool TDownloadManager::FTPBookmark_SelectAll(plat::HWND aHandle) {
    return FBookmarkStores.SelectAll(TKind::FTP, aHandle);
}

bool TDownloadManager::IRCBookmark_SelectAll(plat::HWND aHandle) {
    return FBookmarkStores.SelectAll(TKind::IRC, aHandle);
}

bool TDownloadManager::Bookmark_SearchAutoComplete(plat::HWND aHandle, const TBookmarkACData& aACData) {
    return FBookmarkStores.SearchAutoComplete(aHandle, aACData);
}

bool TDownloadManager::Bookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return FBookmarkStores.DeleteBookmark(TKind::Web, aID, aHandle);
}

bool TDownloadManager::FTPBookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return FBookmarkStores.DeleteBookmark(TKind::FTP, aID, aHandle);
}

bool TDownloadManager::IRCBookmark_DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    return FBookmarkStores.DeleteBookmark(TKind::IRC, aID, aHandle);
}

bool TDownloadManager::Bookmark_DeleteBookmark(int32_t aID) {
    return FBookmarkStores.DeleteBookmark(TKind::Web, aID);
}

bool TDownloadManager::FTPBookmark_DeleteBookmark(int32_t aID) {
    return FBookmarkStores.DeleteBookmark(TKind::FTP, aID);
}

bool TDownloadManager::IRCBookmark_DeleteBookmark(int32_t aID) {
    return FBookmarkStores.DeleteBookmark(TKind::IRC, aID);
}

bool TDownloadManager::Bookmark_SelectParentBookmark(int32_t aParentID,
                                                     std::unique_ptr<TCommonBookmark>& aBookmark,
                                                     bool& aReplaced) {
    return FBookmarkStores.SelectParentBookmark(TKind::Web, aParentID, aBookmark, aReplaced);
}

bool TDownloadManager::FTPBookmark_SelectParentBookmark(int32_t aParentID,
                                                        std::unique_ptr<TCommonBookmark>& aBookmark,
                                                        bool& aReplaced) {
    return FBookmarkStores.SelectParentBookmark(TKind::FTP, aParentID, aBookmark, aReplaced);
}

bool TDownloadManager::IRCBookmark_SelectParentBookmark(int32_t aParentID,
                                                        std::unique_ptr<TCommonBookmark>& aBookmark,
                                                        bool& aReplaced) {
    return FBookmarkStores.SelectParentBookmark(TKind::IRC, aParentID, aBookmark, aReplaced);
}

bool TDownloadManager::Bookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    return FBookmarkStores.UpdateBookmark(TKind::Web, aBookmark, aHandle);
}

bool TDownloadManager::FTPBookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    return FBookmarkStores.UpdateBookmark(TKind::FTP, aBookmark, aHandle);
}

bool TDownloadManager::IRCBookmark_UpdateBookmark(const TCommonBookmark* aBookmark, plat::HWND aHandle) {
    return FBookmarkStores.UpdateBookmark(TKind::IRC, aBookmark, aHandle);
}

bool TDownloadManager::Bookmark_UpdateBookmarkName(const TBookmark& aBookmark) {
    return FBookmarkStores.UpdateBookmarkName(aBookmark);
}

bool TDownloadManager::Bookmark_InsertBookmark(TBookmark& aBookmark) {
    return FBookmarkStores.InsertBookmark(aBookmark);
}

bool TDownloadManager::Bookmark_SelectAllFolders(TBookmarkList& aBookmarkList) {
    return FBookmarkStores.SelectAllFolders(aBookmarkList);
}

bool TDownloadManager::Bookmark_CheckURI(const QString& aURI) {
    return FBookmarkStores.CheckURI(aURI);
}

void TDownloadManager::Bookmark_UpdateFavIconHash(const QString& aURI, uint64_t aHash) {
    FBookmarkStores.UpdateFavIconHash(aURI, aHash);
}

void TDownloadManager::Bookmark_StoreFavIcon(const TResourceElement* aResourceElement) {
    FBookmarkStores.StoreFavIcon(aResourceElement);
}

void TDownloadManager::Bookmark_Insert(const QString& aURI, const QString& aName, int32_t aType,
                                       int32_t aParentID, int32_t aPosition, uint64_t aHash,
                                       TDateTime aLastModified) {
    FBookmarkStores.Insert(aURI, aName, aType, aParentID, aPosition, aHash, aLastModified);
}

void TDownloadManager::FTPBookmark_Insert(const TFTPBookmark* aBookmark) {
    FBookmarkStores.Insert(aBookmark);
}

void TDownloadManager::IRCBookmark_Insert(const TIRCBookmark* aBookmark) {
    FBookmarkStores.Insert(aBookmark);
}

int32_t TDownloadManager::Bookmark_RootBookmarkID() {
    return FBookmarkStores.RootBookmarkID(TKind::Web);
}

int32_t TDownloadManager::FTPBookmark_RootBookmarkID() {
    return FBookmarkStores.RootBookmarkID(TKind::FTP);
}

int32_t TDownloadManager::IRCBookmark_RootBookmarkID() {
    return FBookmarkStores.RootBookmarkID(TKind::IRC);
}

bool TDownloadManager::Bookmark_CopyToACData(TBookmarkACData& aDstACData) {
    return FBookmarkStores.CopyToACData(aDstACData);
}

bool TDownloadManager::Bookmark_CopyAllResults(TBookmarkList& aRsltList) {
    return FBookmarkStores.CopyAllResults(TKind::Web, aRsltList);
}

bool TDownloadManager::FTPBookmark_CopyAllResults(TBookmarkList& aRsltList) {
    return FBookmarkStores.CopyAllResults(TKind::FTP, aRsltList);
}

bool TDownloadManager::IRCBookmark_CopyAllResults(TBookmarkList& aRsltList) {
    return FBookmarkStores.CopyAllResults(TKind::IRC, aRsltList);
}

bool TDownloadManager::Bookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) {
    return FBookmarkStores.SaveAll(TKind::Web, aHandle, aList);
}

bool TDownloadManager::FTPBookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) {
    return FBookmarkStores.SaveAll(TKind::FTP, aHandle, aList);
}

bool TDownloadManager::IRCBookmark_SaveAll(plat::HWND aHandle, const TBookmarkList& aList) {
    return FBookmarkStores.SaveAll(TKind::IRC, aHandle, aList);
}

bool TDownloadManager::Bookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark, int32_t aID) {
    return FBookmarkStores.CopySingleResult(TKind::Web, aBookmark, aID);
}

bool TDownloadManager::FTPBookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark,
                                                    int32_t aID) {
    return FBookmarkStores.CopySingleResult(TKind::FTP, aBookmark, aID);
}

bool TDownloadManager::IRCBookmark_CopySingleResult(std::unique_ptr<TCommonBookmark>& aBookmark,
                                                    int32_t aID) {
    return FBookmarkStores.CopySingleResult(TKind::IRC, aBookmark, aID);
}

bool TDownloadManager::Bookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    return FBookmarkStores.CopyChildren(TKind::Web, aParentID, aParentBookmark);
}

bool TDownloadManager::FTPBookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    return FBookmarkStores.CopyChildren(TKind::FTP, aParentID, aParentBookmark);
}

bool TDownloadManager::IRCBookmark_CopyChildren(int32_t aParentID, TCommonBookmark* aParentBookmark) {
    return FBookmarkStores.CopyChildren(TKind::IRC, aParentID, aParentBookmark);
}
