/*
 * Connects the generic bookmark explorer to the hub's IRC bookmarks. Storage calls go straight to
 * FHub, while creating and editing are decided here: a folder gets a name prompt, a server the IRC
 * connect dialog. NewIRCBookmarkExplorer builds the source and hands its ownership to the
 * explorer.
 */
#include "irc/IRCBookmarkExplorer.h"

#include "broker/hub/DownloadManager.h"
#include "irc/IRCConnectFrm.h"
#include "storage/IRCBookmark.h"
#include "ui/DialogTexts.h"

int32_t TIRCBookmarkExplorerSource::RootBookmarkID() {
    return FHub.IRCBookmark_RootBookmarkID();
}

bool TIRCBookmarkExplorerSource::SelectParentBookmark(int32_t aParentID,
                                                      std::unique_ptr<TCommonBookmark>& aFolder,
                                                      bool& aReplaced) {
    return FHub.IRCBookmark_SelectParentBookmark(aParentID, aFolder, aReplaced);
}

bool TIRCBookmarkExplorerSource::DeleteBookmark(int32_t aID, plat::HWND aHandle) {
    // An id of 0 or below is refused before the hub is asked.
    return aID > 0 && FHub.IRCBookmark_DeleteBookmark(aID, aHandle);
}

std::unique_ptr<TCommonBookmark> TIRCBookmarkExplorerSource::NewBookmark() const {
    return std::make_unique<TIRCBookmark>();
}

// Changes the object in memory; storing it takes a separate UpdateBookmark call.
bool TIRCBookmarkExplorerSource::EditBookmark(TCommonBookmark& aBookmark, QWidget* aParent) {
    if (aBookmark.FBookmarkType == TCommonBookmark::BOOKMARK_FOLDER)
        return EditBookmarkFolderName(aBookmark, aParent);
    auto* server = dynamic_cast<TIRCBookmark*>(&aBookmark);
    if (server == nullptr)
        return false;
    TIRCConnectFrmViewer viewer;
    // The dialog edits its own connection info, and the result goes back after it was accepted, so
    // cancelling leaves the bookmark as it was.
    viewer.ConnectionInfo().CopyBookmark(server);
    if (!viewer.Execute(true, true, aParent))
        return false;
    server->CopyBookmark(&viewer.ConnectionInfo());
    return true;
}

bool TIRCBookmarkExplorerSource::UpdateBookmark(const TCommonBookmark& aBookmark, plat::HWND aHandle) {
    return FHub.IRCBookmark_UpdateBookmark(&aBookmark, aHandle);
}

QString TIRCBookmarkExplorerSource::AddItemCaption() const {
    return DialogText(203, "Add this server to bookmarks");
}

std::unique_ptr<TBookmarkExplorer> NewIRCBookmarkExplorer(TDownloadManager& aHub, QWidget* aParent) {
    return std::make_unique<TBookmarkExplorer>(std::make_unique<TIRCBookmarkExplorerSource>(aHub), aParent);
}
