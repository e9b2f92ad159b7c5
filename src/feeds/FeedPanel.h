#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include <QIcon>
#include <QString>

#include "core/MessageConfigRecords.h"
#include "feeds/FeedTabAccess.h"
#include "platform/base/WinTypes.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"
#include "storage/messages/FeedStoreRecords.h"

class QMenu;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDocumentHubLink;
class TFeedThread;
class THTMLDocPanel;
class TMessageEnumerator;
namespace plat {
class TMessageReceiver;
}

// The feeds tab: on the left the feed folders and subscriptions with their unread counts, on the
// right the items of the selected subscription above or beside the page of the item being read,
// shown sanitised in the own engine. It never opens the store: every request goes to its worker
// (TFeedThread), which hands lists and pages in through TFeedTabAccess under the tab's locks and
// answers the tab's window. One task bit per kind of request keeps the tab busy while any is out.
// GUI thread, apart from the TFeedTabAccess calls.
class TFeedPanel final : public TTabContentsPanel, public TPageContents, public TFeedTabAccess {
    Q_OBJECT

public:
    // Node kinds of the tree.
    static constexpr int FolderNode = 0;
    static constexpr int SubscriptionNode = 1;
    // A folder load's value when it brings the unread counts only.
    static constexpr plat::LPARAM CountsOnly = 1;

    explicit TFeedPanel(QWidget* aParent = nullptr);
    ~TFeedPanel() override;

    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;
    void UpdatePanelJob(int32_t aJobID, int32_t aNewItems) override;
    void UpdateTranslation() override;
    void SetNextCompFocused() override;
    void UpdateStatus(bool aAllowBusy) override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;

    // Reloads the folder tree; every selection is forgotten.
    void UpdateFolders();
    void UpdateArtFlags();

    // TFeedTabAccess, from the worker's thread.
    void SetRootFolder(const TFeedFolder& aRoot) override;
    [[nodiscard]] QString FileName() override;
    [[nodiscard]] bool GetFolderInfo(QString& aName, int32_t& aFolderID) override;
    [[nodiscard]] bool SetItemList(std::vector<TStoredFeedItem>& aItems, int32_t aSubscriptionID) override;
    [[nodiscard]] bool SetItemContent(const QString& aPage, int32_t aItemID) override;
    [[nodiscard]] TArticlesFlagsCfgArray Labels() override;
    void SetLabels(const TArticlesFlagsCfgArray& aLabels) override;

    // What the tests and the log read.
    [[nodiscard]] QTreeWidget* Tree() const { return FFeedSelector; }
    [[nodiscard]] TMessageEnumerator* ItemList() const { return FMessageEnumerator; }
    [[nodiscard]] THTMLDocPanel* Page() const { return FResultPanel; }
    [[nodiscard]] int32_t SelectedSubscriptionID() const { return FSelectedSubsID; }
    [[nodiscard]] bool TaskPending(int aTask) const;
    // The unread count of a subscription in the tab's tree; -1 for one it does not hold.
    [[nodiscard]] int32_t UnreadCount(int32_t aSubscriptionID) const;

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void LoadImages() override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    [[nodiscard]] plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    // Sets the task and posts the request; false when the worker could not take it.
    bool Request(int aTask, plat::UINT aMsg, plat::WPARAM aWParam = 0, plat::LPARAM aLParam = 0);
    void TaskDone(int aTask);
    void RefreshBusyState();
    void UpdateButtons();
    void BuildTree();
    // Sets the tree's unread counts from the tree copy, which a counts-only load has just replaced.
    void ShowStoredUnreadCounts();
    void TreeSelectionChanged();
    void RequestItems();
    void ItemsArrived(int32_t aSubscriptionID, bool aTaken);
    void OpenFocusedItem();
    void PageArrived(int32_t aItemID, bool aTaken);
    // The shown item's page, with its pictures from the web when the user allowed them.
    void ShowItemPage();
    // "Download external resources": the shown item's page again, its web pictures fetched.
    void LoadExternalResources();
    void ClearItems();
    void ClearPage();
    void ShowLabelMenu();
    void ToggleFlag(int32_t aIndex);
    void RemoveItems();
    void AddFolder();
    void EditFolder();
    void RemoveFolder();
    void RemoveFeed();
    void AddFeed();
    void EditFeed();
    // Reloads the folders of every feeds tab once the editor saved.
    void RunFeedEditor(const TFeedSubscription& aSubscription);
    void ShowConfigMenu();
    // The feeds settings dialog; OK applies the automatic deletion, the layout and the labels.
    void EditSettings();
    void ExportFeeds();
    void ImportFeeds();
    void ArrangePanels();
    void SaveLayout();
    void LogUnreadCounts();
    // Whether the node being dragged (the selected one) may be dropped on aTarget.
    [[nodiscard]] bool DropAllowed(const QTreeWidgetItem* aTarget) const;
    // A drag over or a drop on the tree; always handled here.
    bool TreeDragEvent(QEvent* aEvent);
    [[nodiscard]] std::vector<int32_t> SelectedItemIDs() const;
    [[nodiscard]] QTreeWidgetItem* SelectedNode() const;
    [[nodiscard]] static int NodeKind(const QTreeWidgetItem* aNode);
    [[nodiscard]] static int32_t NodeID(const QTreeWidgetItem* aNode);
    // The subscription record in the tree copy; nullptr when absent. Under FRootFolderLock.
    [[nodiscard]] TFeedSubscription* FindSubscription(int32_t aID);

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TFeedThread> FThread;
    std::unique_ptr<TDocumentHubLink> FHubLink;

    QWidget* FFeedSelectorPnl = nullptr;
    std::array<QToolButton*, 8> FButtons {};
    QTreeWidget* FFeedSelector = nullptr;
    QSplitter* FMainSplitter = nullptr;
    QSplitter* FContentsSplitter = nullptr;
    QWidget* FEnumeratorPanel = nullptr;
    QToolButton* FLayoutLeftBtn = nullptr;
    QToolButton* FLayoutTopBtn = nullptr;
    QToolButton* FLoadExternalBtn = nullptr;
    // The user allowed the shown item's pictures from the web; a new item asks again.
    bool FExternalLoaded = false;
    TMessageEnumerator* FMessageEnumerator = nullptr;
    THTMLDocPanel* FResultPanel = nullptr;
    QMenu* FConfigPop = nullptr;
    // The label menu's "Read", and the tree's folders and subscriptions.
    QIcon FReadIcon;
    QIcon FFolderIcon;
    QIcon FFeedIcon;

    mutable std::mutex FRootFolderLock;
    TFeedFolder FRootFolder;
    bool FHasRootFolder = false;
    mutable std::mutex FItemListLock;
    std::vector<TStoredFeedItem> FFeedItemList;
    // What the worker handed in for the selected subscription, until its answer arrives.
    std::vector<TStoredFeedItem> FIncomingItems;
    std::mutex FContentLock;
    QString FFeedItemContent;
    std::mutex FFileNameLock;
    QString FFileName;
    std::mutex FFolderInfoLock;
    QString FFolderName;
    int32_t FFolderID = -1;
    mutable std::mutex FLabelsLock;
    TArticlesFlagsCfgArray FArtFlags {};
    // Requests out per task; a task is pending while its count is above 0.
    mutable std::mutex FTasksLock;
    std::array<int, 16> FTasks {};

    int32_t FPanelArrangement = 0;
    int32_t FFeedSelectorWidth = 300;
    int32_t FEnumeratorWidth = 300;
    int32_t FEnumeratorHeight = 200;
    int32_t FEnumeratorDateWidth = 75;
    bool FConfigChanged = false;
    bool FArrangingPanels = false;
    bool FBuildingTree = false;
    // The key last pressed in the item list, until it is let go; 0 for none.
    int FListKeyPressed = 0;
    std::atomic<int32_t> FSelectedFolderID {-1};
    std::atomic<int32_t> FSelectedSubsID {-1};
    std::atomic<int32_t> FSelectedItemID {-1};
};
