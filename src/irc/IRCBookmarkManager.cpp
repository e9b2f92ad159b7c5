/*
 * Plugs IRC bookmarks into the shared server bookmark manager. The local source class answers the
 * base manager's requests: the hub loads and saves the list, the connect dialog edits a server,
 * and the XBEL functions convert to and from files. TIRCBookmarkManager owns that source through
 * its base, and the viewer runs the manager for one modal call.
 */
#include "irc/IRCBookmarkManager.h"

#include "broker/hub/DownloadManager.h"
#include "irc/IRCBookmarkXBEL.h"
#include "irc/IRCConnectFrm.h"
#include "storage/IRCBookmark.h"

namespace {

// The hub's IRC bookmark store, the IRC connect dialog and the IRC form of XBEL.
class TIRCBookmarkManagerSource final : public TServerBookmarkManagerSource {
public:
    explicit TIRCBookmarkManagerSource(TDownloadManager& aHub) : FHub(aHub) {}

    [[nodiscard]] bool SelectAll(plat::HWND aHandle) override { return FHub.IRCBookmark_SelectAll(aHandle); }
    [[nodiscard]] bool CopyAllResults(TBookmarkList& aList) override {
        return FHub.IRCBookmark_CopyAllResults(aList);
    }
    [[nodiscard]] int32_t RootBookmarkID() override { return FHub.IRCBookmark_RootBookmarkID(); }
    [[nodiscard]] bool SaveAll(plat::HWND aHandle, const TBookmarkList& aList) override {
        return FHub.IRCBookmark_SaveAll(aHandle, aList);
    }
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override {
        return std::make_unique<TIRCBookmark>();
    }
    // With aEditing the dialog starts from the server's present values, otherwise from the
    // viewer's own initial ones. False means cancelled or not an IRC bookmark, and aServer is then
    // unchanged.
    [[nodiscard]] bool EditServer(TCommonBookmark& aServer, bool aEditing, QWidget* aParent) override {
        auto* server = dynamic_cast<TIRCBookmark*>(&aServer);
        if (server == nullptr)
            return false;
        TIRCConnectFrmViewer viewer;
        if (aEditing)
            viewer.ConnectionInfo().CopyBookmark(server);
        if (!viewer.Execute(aEditing, true, aParent))
            return false;
        server->CopyBookmark(&viewer.ConnectionInfo());
        return true;
    }
    [[nodiscard]] QByteArray WriteXBEL(const TBookmarkList& aList, int32_t aRootID) const override {
        // The false leaves passwords out of what the manager exports.
        return WriteIRCBookmarksXBEL(aList, aRootID, false);
    }
    [[nodiscard]] bool ReadXBEL(const QByteArray& aXBEL, const QString& aRootName,
                                TBookmarkList& aList) const override {
        return ReadIRCBookmarksXBEL(aXBEL, aRootName, aList);
    }

private:
    // Held by reference, so the hub must outlive the manager that owns this source.
    TDownloadManager& FHub;
};

} // namespace

TIRCBookmarkManager::TIRCBookmarkManager(TDownloadManager& aHub, QWidget* aParent)
    : TServerBookmarkManager(std::make_unique<TIRCBookmarkManagerSource>(aHub), aParent) {
    setObjectName(QStringLiteral("IRCBookmarkManager"));
}

TIRCBookmark* TIRCBookmarkManager::BookmarkOf(const QTreeWidgetItem* aNode) const {
    // Null when the base finds no bookmark for the node or finds one that is not a TIRCBookmark.
    return dynamic_cast<TIRCBookmark*>(TServerBookmarkManager::BookmarkOf(aNode));
}

bool TIRCBookmarkManagerViewer::Execute(TDownloadManager& aHub, QWidget* aParent) {
    TIRCBookmarkManager manager(aHub, aParent);
    return ExecuteServerBookmarkManager(manager, aParent);
}
