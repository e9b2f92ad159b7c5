#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "bookmarks/BookmarkFileWorker.h"
#include "ui/ChildForm.h"

class QGroupBox;
class QMenu;
class QProgressBar;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TBookmark;
class TBookmarkAccess;
class TBookmarkList;
class TSpeedDialAccess;

namespace plat {
class TMessageReceiver;
}

// All web bookmarks at once: folders and bookmarks in a tree that the user adds to, edits, removes
// from (after asking), moves up and down or drags between folders. The Tools menu imports XBEL,
// bookmarks HTML and Firefox JSON files under "Bookmarks" and exports XBEL and bookmarks HTML,
// each file read or written by a worker while a progress bar runs. Given the hub's speed dial, a
// second branch shows every place of its grid, an empty one as "< empty >"; tiles can be added into
// the free places, edited and deleted, and the Tools menu's "Speed dial" sub-menu replaces them from
// an XBEL file (only once the whole file was read) or writes them to one; tiles are reordered by
// dragging them. A bookmark dragged onto the speed dial, or a tile onto the bookmarks, is copied
// there. Nothing is stored until OK, which saves the
// whole tree and closes once the store has taken it; the speed dial is replaced only after that save
// succeeded. A failed save keeps the window and its edits.
class TWebBookmarkManager : public TChildForm {
    Q_OBJECT

public:
    TWebBookmarkManager(TBookmarkAccess& aStore, QWidget* aParent = nullptr,
                        TSpeedDialAccess* aSpeedDial = nullptr);
    ~TWebBookmarkManager() override;

    // Asks the store for the tree; false when it cannot be asked.
    [[nodiscard]] bool RequestBookmarks();
    // Once the tree is loaded the first time, the import selection asks which kind of file to read
    // (its file dialog follows); cancelling it closes the manager unchanged.
    void SetShowImportOffer(bool aValue) { FShowImportOffer = aValue; }
    void UpdateTranslation() override;

    // For tests: the tree, its state, and what the buttons and menu items do.
    [[nodiscard]] QTreeWidget* Tree() const { return FTree; }
    [[nodiscard]] QTreeWidgetItem* RootNode() const { return FRootNode; }
    // The speed-dial branch; null without a speed dial.
    [[nodiscard]] QTreeWidgetItem* SpeedDialNode() const { return FSpeedDialNode; }
    // The tiles as OK would hand them to the speed dial, in grid order.
    [[nodiscard]] const std::vector<TSpeedDialFileEntry>& SpeedDialEntries() const {
        return FSpeedDialEntries;
    }
    [[nodiscard]] bool Loaded() const { return FLoaded; }
    [[nodiscard]] bool Modified() const { return FModified; }
    // While a file is read or written.
    [[nodiscard]] bool Busy() const { return FWorker != nullptr; }
    [[nodiscard]] QProgressBar* Progress() const { return FProgress; }
    [[nodiscard]] QMenu* ToolsMenu() const { return FToolsMenu; }
    [[nodiscard]] TBookmark* BookmarkOf(const QTreeWidgetItem* aNode) const;
    // Adds aBookmark as the last child of aParent.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* aParent, std::unique_ptr<TBookmark> aBookmark);
    void AddFolderNamed(const QString& aName);
    void DeleteNode(QTreeWidgetItem* aNode);
    // The tile a node of the speed-dial branch stands for, as an index of SpeedDialEntries; -1 for
    // an empty place and any other node.
    [[nodiscard]] int TileIndexOf(const QTreeWidgetItem* aNode) const;
    // The tile at aIndex takes a new title (its address when empty) and address; false, changing
    // nothing, for an address a tile may not open.
    [[nodiscard]] bool EditTile(int aIndex, const QString& aTitle, const QString& aAddress);
    // Empties the tile at aIndex; the other tiles keep their places.
    void DeleteTile(int aIndex);
    // A new tile in the first free place of the grid, titled aTitle (its address when empty); false,
    // changing nothing, for an address a tile may not open or when every place holds a tile.
    [[nodiscard]] bool AddTile(const QString& aTitle, const QString& aAddress);
    void MoveNode(QTreeWidgetItem* aNode, int aStep);
    // A drop between the two branches copies, leaving the dragged row where it was: a tile dropped on
    // the bookmarks becomes a bookmark at the end of the folder dropped on (or of the dropped-on
    // bookmark's folder); a bookmark dropped on the speed dial becomes a tile in the empty place it
    // was dropped on, else in the grid's first free place. False, changing nothing, for any other
    // drop, a folder, an address a tile may not open or a full grid.
    [[nodiscard]] bool CopyDropped(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget);
    // A tile dragged onto another place of the speed dial: onto an empty place it moves there; onto
    // a tile it goes directly before it, the tiles between following on over the same places. False,
    // changing nothing, for any other drop.
    [[nodiscard]] bool MoveTile(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget);
    // Starts reading or writing a file on the worker; false when one is still at work. OnFileJobDone
    // tells the outcome; the Tools menu's commands also tell the user.
    [[nodiscard]] bool StartImport(TBookmarkFileFormat aFormat, const QString& aPath);
    [[nodiscard]] bool StartExport(TBookmarkFileFormat aFormat, const QString& aPath);
    // The tree as the store takes it: by parent, then position, each node's id above its parent's.
    void CollectTree(TBookmarkList& aList) const;
    // Hands the tree to the store; the window closes once the store answers that it saved it.
    void SaveBookmarks();

    // A file job ended: whether it succeeded.
    std::function<void(bool aImport, bool aSucceeded)> OnFileJobDone;

protected:
    // Drags that reach or leave the speed-dial branch copy instead of moving rows.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void TreeLoaded(bool aResult);
    void AllSaved(bool aResult);
    void AddFolder();
    void AddItem();
    void EditSelected();
    void DeleteSelected();
    void ImportFile(TBookmarkFileFormat aFormat, int32_t aCaption, const QString& aFilter);
    void ImportHTMLFile();
    void ImportJSONFile();
    void OfferImport();
    void ExportFile(TBookmarkFileFormat aFormat, int32_t aCaption, const QString& aFilter,
                    const QString& aSuffix, const QString& aProposedName);
    void LoadSpeedDial();
    void ShowSpeedDial();
    void ReplaceSpeedDial(const std::vector<TSpeedDialFileEntry>& aEntries);
    void EditSelectedTile(int aIndex);
    void AddSelectedTile();
    // AddTile at aPosition, which must be a free place of the grid.
    [[nodiscard]] bool AddTileAt(int32_t aPosition, const QString& aTitle, const QString& aAddress);
    // The grid place a row of the speed-dial branch stands for; -1 for any other node.
    [[nodiscard]] int32_t PlaceOf(const QTreeWidgetItem* aNode) const;
    [[nodiscard]] bool PlaceIsFree(int32_t aPosition) const;
    // A drop of aDragged on aTarget copies between the bookmarks and the speed dial.
    [[nodiscard]] bool CopiesAcross(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget) const;
    // The first place of the grid that no tile holds; -1 when there is none.
    [[nodiscard]] int32_t FreeTilePosition() const;
    // The current node is the speed-dial branch or one of its tiles.
    [[nodiscard]] bool SpeedDialSelected() const;
    // The hub's tiles as the window opened them, one a place of the grid, with their pictures.
    struct TStoredTile {
        bool Stored = false;
        bool Claimed = false;
        QString Address;
        QByteArray Snapshot;
        QByteArray FavIcon;
        QByteArray CustomImg;
        int32_t UsedImg = 0;
    };
    [[nodiscard]] std::vector<TStoredTile> StoredTiles() const;
    void ApplySpeedDial();
    [[nodiscard]] bool MovesTile(QTreeWidgetItem* aDragged, QTreeWidgetItem* aTarget) const;
    void StartWorker(TBookmarkFileJob aJob);
    void WorkerDone();
    void MergeImported(const TBookmarkFileNodes& aNodes);
    void UpdateButtons();
    void TellSelection(QTreeWidgetItem* aNode) const;
    void SetModified();
    [[nodiscard]] QTreeWidgetItem* TargetFolder() const;
    void ShowNode(QTreeWidgetItem* aNode) const;

    TBookmarkAccess& FStore;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::vector<std::unique_ptr<TBookmark>> FBookmarks;
    std::unique_ptr<TBookmarkList> FSaving;
    std::unique_ptr<TBookmarkFileWorker> FWorker;
    bool FWorkerImports = false;
    TBookmarkFileFormat FWorkerFormat = TBookmarkFileFormat::XBEL;
    TSpeedDialAccess* FSpeedDial = nullptr;
    std::vector<TSpeedDialFileEntry> FSpeedDialEntries;
    // An import or an edit changed the tiles: OK hands them to the speed dial.
    bool FSpeedDialChanged = false;
    // The job came from the Tools menu: its outcome is told in a box.
    bool FAnnounceResult = false;
    bool FShowImportOffer = false;
    int32_t FRootID = 0;
    bool FLoaded = false;
    bool FModified = false;
    QTreeWidget* FTree = nullptr;
    QTreeWidgetItem* FRootNode = nullptr;
    QTreeWidgetItem* FSpeedDialNode = nullptr;
    QToolButton* FAddItemBtn = nullptr;
    QToolButton* FRemoveBtn = nullptr;
    QToolButton* FAddFolderBtn = nullptr;
    QToolButton* FEditBtn = nullptr;
    QToolButton* FUpBtn = nullptr;
    QToolButton* FDownBtn = nullptr;
    QToolButton* FToolsBtn = nullptr;
    QMenu* FToolsMenu = nullptr;
    QProgressBar* FProgress = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};

// Opens the bookmark manager at 80% of the screen, modally.
class TWebBookmarkManagerViewer {
public:
    // True when the user saved the tree. aShowImportOffer: the import selection once it is loaded.
    static bool Execute(TBookmarkAccess& aStore, QWidget* aParent, TSpeedDialAccess* aSpeedDial = nullptr,
                        bool aShowImportOffer = false);
};

// The kinds of bookmarks the manager imports when it is first opened, one radio button each, the
// first chosen: another browser's bookmarks HTML export, or Firefox's JSON backup.
class TBookmarkImportSelectionFrm : public TChildForm {
    Q_OBJECT

public:
    enum class TSelectedType { None, HTMLFile, JSONFile };

    explicit TBookmarkImportSelectionFrm(QWidget* aParent = nullptr);
    void UpdateTranslation() override;
    // The kind chosen on OK; None after Cancel.
    [[nodiscard]] TSelectedType SelectedType() const { return FSelectedType; }

    // Shows the dialog modally; the kind chosen, None when cancelled.
    [[nodiscard]] static TSelectedType Ask(QWidget* aParent);

private:
    QGroupBox* FSelectRGrp = nullptr;
    QRadioButton* FHTMLRb = nullptr;
    QRadioButton* FJSONRb = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    TSelectedType FSelectedType = TSelectedType::None;
};
