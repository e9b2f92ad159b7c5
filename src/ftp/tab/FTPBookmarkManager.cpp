/*
 * Fits the general server bookmark manager to FTP sites. A private source class answers its
 * requests, passing store work to the hub, editing to the connect dialog and import or export to
 * the XBEL functions. The manager takes ownership of that source, and the viewer runs one manager
 * per call.
 */
#include "ftp/tab/FTPBookmarkManager.h"

#include "broker/hub/DownloadManager.h"
#include "ftp/tab/FTPBookmarkXBEL.h"
#include "ftp/tab/FTPConnectFrm.h"
#include "storage/FTPBookmark.h"

namespace {

// The hub's FTP bookmark store, the FTP connect dialog and the FTP form of XBEL.
class TFTPBookmarkManagerSource final : public TServerBookmarkManagerSource {
public:
    explicit TFTPBookmarkManagerSource(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] bool SelectAll(plat::HWND aHandle) override { return FHub.FTPBookmark_SelectAll(aHandle); }
    [[nodiscard]] bool CopyAllResults(TBookmarkList& aList) override {
        return FHub.FTPBookmark_CopyAllResults(aList);
    }
    [[nodiscard]] int32_t RootBookmarkID() override { return FHub.FTPBookmark_RootBookmarkID(); }
    [[nodiscard]] bool SaveAll(plat::HWND aHandle, const TBookmarkList& aList) override {
        return FHub.FTPBookmark_SaveAll(aHandle, aList);
    }
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override {
        return std::make_unique<TFTPBookmark>();
    }
    [[nodiscard]] bool EditServer(TCommonBookmark& aServer, bool aEditing, QWidget* aParent) override {
        auto* site = dynamic_cast<TFTPBookmark*>(&aServer);
        // With aEditing false the dialog opens on its presets instead of the values in aServer,
        // but OK writes into aServer either way.
        return site != nullptr && EditFTPConnection(*site, aEditing, true, aParent);
    }
    [[nodiscard]] QByteArray WriteXBEL(const TBookmarkList& aList, int32_t aRootID) const override {
        return WriteFTPBookmarksXBEL(aList, aRootID, false);
    }
    [[nodiscard]] bool ReadXBEL(const QByteArray& aXBEL, const QString& aRootName,
                                TBookmarkList& aList) const override {
        return ReadFTPBookmarksXBEL(aXBEL, aRootName, aList);
    }

private:
    // Borrowed, so the hub has to outlive the manager.
    TDownloadManager& FHub;
};

} // namespace

TFTPBookmarkManager::TFTPBookmarkManager(TDownloadManager& aHub, QWidget* aParent)
    : TServerBookmarkManager(std::make_unique<TFTPBookmarkManagerSource>(aHub), aParent) {
    setObjectName(QStringLiteral("FTPBookmarkManager"));
}

TFTPBookmark* TFTPBookmarkManager::BookmarkOf(const QTreeWidgetItem* aNode) const {
    // The qualified name is needed: this method hides the base's, so a plain call would call
    // itself. A null from the base stays null.
    return dynamic_cast<TFTPBookmark*>(TServerBookmarkManager::BookmarkOf(aNode));
}

bool TFTPBookmarkManagerViewer::Execute(TDownloadManager& aHub, QWidget* aParent) {
    TFTPBookmarkManager manager(aHub, aParent);
    return ExecuteServerBookmarkManager(manager, aParent);
}
