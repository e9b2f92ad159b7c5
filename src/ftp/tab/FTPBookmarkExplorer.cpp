/*
 * Connects the bookmark explorer to the FTP bookmarks kept by the hub. Reading, deleting and
 * updating go straight through to FHub, while editing happens in a dialog on the bookmark object
 * alone; UpdateBookmark is the separate step that hands the edited object to the store.
 */
#include "ftp/tab/FTPBookmarkExplorer.h"

#include "broker/hub/DownloadManager.h"
#include "ftp/tab/FTPConnectFrm.h"
#include "storage/FTPBookmark.h"
#include "ui/DialogTexts.h"

int32_t TFTPBookmarkExplorerSource::RootBookmarkID() {
    return FHub.FTPBookmark_RootBookmarkID();
}

bool TFTPBookmarkExplorerSource::SelectParentBookmark(int32_t aParentID,
                                                      std::unique_ptr<TCommonBookmark>& aFolder,
                                                      bool& aReplaced) {
    if (FHub.FTPBookmark_SelectParentBookmark(aParentID, aFolder, aReplaced))
        return true;
    // The store answers false for a folder with nothing in it, which still opens: empty.
    return aFolder != nullptr && !aReplaced && aFolder->FID == aParentID &&
           aFolder->FBookmarkType != TCommonBookmark::BOOKMARK_ITEM;
}

bool TFTPBookmarkExplorerSource::DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    // Ids of 0 and below are refused here and do not reach the hub.
    return aID > 0 && FHub.FTPBookmark_DeleteBookmark(aID, aHandle);
}

std::unique_ptr<TCommonBookmark> TFTPBookmarkExplorerSource::NewBookmark() const {
    return std::make_unique<TFTPBookmark>();
}

bool TFTPBookmarkExplorerSource::EditBookmark(TCommonBookmark& aBookmark, QWidget* aParent) {
    if (aBookmark.FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER)
        return EditBookmarkFolderName(aBookmark, aParent);
    // A bookmark that is no TFTPBookmark gives null and counts as not edited. The dialog opens
    // with the site's present values and its name box.
    auto* site = dynamic_cast<TFTPBookmark*>(&aBookmark);
    return site != nullptr && EditFTPConnection(*site, true, true, aParent);
}

bool TFTPBookmarkExplorerSource::UpdateBookmark(const TCommonBookmark& aBookmark, plat::HWND aHandle) {
    return FHub.FTPBookmark_UpdateBookmark(&aBookmark, aHandle);
}

QString TFTPBookmarkExplorerSource::AddItemCaption() const {
    return DialogText(276, "Add this server to bookmarks");
}
