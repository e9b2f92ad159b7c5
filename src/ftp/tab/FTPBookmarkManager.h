#pragma once

#include "shell/ServerBookmarkManager.h"

class TDownloadManager;
class TFTPBookmark;

// All FTP site bookmarks at once, in the server bookmark manager: sites are edited in the FTP
// connect dialog and travel in XBEL files without their passwords.
class TFTPBookmarkManager : public TServerBookmarkManager {
    Q_OBJECT

public:
    TFTPBookmarkManager(TDownloadManager& aHub, QWidget* aParent = nullptr);

    // The bookmark a node shows.
    [[nodiscard]] TFTPBookmark* BookmarkOf(const QTreeWidgetItem* aNode) const;
};

// Opens the FTP bookmark manager at 80% of the screen, modally.
class TFTPBookmarkManagerViewer {
public:
    // True when the user saved the tree.
    static bool Execute(TDownloadManager& aHub, QWidget* aParent);
};
