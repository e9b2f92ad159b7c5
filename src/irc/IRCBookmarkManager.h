#pragma once

#include "shell/ServerBookmarkManager.h"

class TDownloadManager;
class TIRCBookmark;

// All IRC server bookmarks at once, in the server bookmark manager.
class TIRCBookmarkManager : public TServerBookmarkManager {
    Q_OBJECT

public:
    TIRCBookmarkManager(TDownloadManager& aHub, QWidget* aParent = nullptr);

    // The bookmark a node shows.
    [[nodiscard]] TIRCBookmark* BookmarkOf(const QTreeWidgetItem* aNode) const;
};

// Opens the IRC bookmark manager at 80% of the screen, modally.
class TIRCBookmarkManagerViewer {
public:
    // True when the user saved the tree.
    static bool Execute(TDownloadManager& aHub, QWidget* aParent);
};
