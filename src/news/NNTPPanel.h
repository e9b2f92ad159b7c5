#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QPointer>
#include <QString>

#include "news/NewsAddress.h"
#include "news/NewsTasks.h"
#include "news/NewsWorkerTab.h"
#include "resources/ResourceOwner.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSplitter;
class QPushButton;
class QToolBox;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TArticle;
class TMessageEnumerator;
class TMessageViewer;
class TNNTPThread;
class TNewsWorkerHub;
namespace plat {
class TMessageReceiver;
}

// The news tab: on the left the subscribed newsgroups by server and the local folders, or the
// newsgroups of any server reached by host, port and login; in the middle the headers of the chosen
// newsgroup; on the right the chosen article in the message viewer. All network and store work runs
// on the tab's worker (TNNTPThread). The login typed or stored for a server travels only to the
// connection: the tab's address and caption never show it. GUI thread, apart from the worker's calls
// of TNewsWorkerTab, which take the tab's lock.
class TNNTPPanel : public TTabContentsPanel,
                   public TPageContents,
                   public TNewsWorkerTab,
                   public TResourceOwner {
    Q_OBJECT
public:
    explicit TNNTPPanel(QWidget* aParent = nullptr);
    ~TNNTPPanel() override;

    // An "nntp:" or "news:" address: lists the server's newsgroups, then opens the newsgroup and the
    // article it names. Before the worker is ready it waits.
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    void UpdateTranslation() override;
    // The article shown follows the reading settings as they are now.
    void UpdateCfg() override;
    void UpdateStatus(bool aAllowBusy) override;
    // A scheduled check found aNewItems new articles of the newsgroup aJobID: the shown newsgroup
    // fetches their headers.
    void UpdatePanelJob(int32_t aJobID, int32_t aNewItems) override;
    void SetFocusedComponent() override;
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;
    [[nodiscard]] bool DrawIcon(plat::TCanvas& aDC, int32_t aPageID, const plat::RECT& aRect,
                                const plat::RECT& aClipRect) override;

    // TPageContents: the server, newsgroup and article shown, without the login.
    [[nodiscard]] QString URI() const override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;

    // The hub and store the worker works with instead of the program's; set before AfterCreation.
    void SetWorkerHub(std::unique_ptr<TNewsWorkerHub> aHub);

    // Hands a server change to the worker, which answers the change's window.
    void UpdateServer(const TNewsServerUpdate& aUpdate);
    // The server editor for the stored server of that id; reads the subscriptions again after a change.
    void EditServer(int32_t aServerID);

    // The subscription settings of a subscribed newsgroup of the store, in the subscription editor.
    void EditNewsgroup(int32_t aNewsgroupID);
    // The stored id of the shown newsgroup when it is subscribed, else -1.
    [[nodiscard]] int32_t SubscribedNewsgroupID() const;

    // The tree's menu for the selected node: a newsgroup's unsubscribe, refresh and editor, a server's
    // list of all newsgroups and editor, the trash's emptying; null for other nodes. The caller shows it.
    [[nodiscard]] std::unique_ptr<QMenu> SubscriptionsMenu();
    // The selected newsgroup node's subscription ended, without a question.
    void Unsubscribe();
    // The list of all newsgroups of a subscribed server, connected with its stored values.
    void ShowServerNewsgroups(int32_t aServerID);
    // Reads the subscriptions again.
    void RefreshNNTPServers();
    // What other news tabs changed: the local folders and the shown folder's headers, or only those
    // headers; the label rules; the signatures. Every news tab of the window hears of each change.
    void UpdateLocalFolders(bool aUpdateHeadersOnly);
    void UpdateArtFlags();
    void UpdateSignatures();
    // The connection fields' values: lists the server's newsgroups.
    void ConnectServer();
    // Subscribes or unsubscribes the listed newsgroup of that row.
    void SetRowSubscribed(int aRow, bool aSubscribed);
    // Opens the headers of the listed newsgroup of that row.
    void OpenListedNewsgroup(int aRow);
    // Shows the headers of the local folder of that id.
    void OpenFolder(int32_t aFolderID);
    // The local folder shown; 0 when the headers are a newsgroup's.
    [[nodiscard]] int32_t FolderID() const;
    // Opens the article of that header row.
    void OpenArticle(int aRow);

    // 0: the header list left of the viewer; 1: above it. Another value is ignored. The layout is
    // kept in the program's settings when the tab goes, a change of arrangement at once.
    void SetPanelArrangement(int32_t aArrangement);
    [[nodiscard]] int32_t PanelArrangement() const { return FPanelArrangement; }

    // The news settings dialog; OK stores its options in the program's settings. Needs the hub.
    void ShowSettingsDialog();

    // The shown newsgroup read again from its server: new articles join the header list.
    void RefreshNewsgroup();
    // A news composer for the shown newsgroup: a new article, or a reply to the shown article.
    // False when no composer opened (no newsgroup or article shown, or no window to open it in).
    bool NewArticle();
    bool ReplyToArticle();
    // The shown newsgroup's address without the login and the article; empty without a newsgroup.
    [[nodiscard]] QString NewsgroupURI() const;

    // A local article (a draft, a template) shown, opened again in the composer for editing.
    bool EditLocalArticle();

    // Opens a news composer beside aPanel for the newsgroup address: a new article (aArticle null),
    // a reply to aArticle (TArticleInfo::ActionReply), or the local article aArticleID edited again
    // (TArticleInfo::ActionEdit; -1 otherwise); false when none opened. The program sets it; without
    // one New article and Reply stay hidden.
    using TComposer = std::function<bool(TNNTPPanel& aPanel, const QString& aNewsgroupURI, int32_t aAction,
                                         const TArticle* aArticle, int32_t aArticleID)>;
    static void SetComposer(TComposer aComposer);
    // Adds a spell checker language, asking the user; true when one was added. The program sets it;
    // without one the configuration button opens the settings at once.
    using TLanguageAdder = std::function<bool(QWidget* aParent)>;
    static void SetLanguageAdder(TLanguageAdder aAdder);
    // The configuration button's menu: a new spell checker language, the news settings. Null without
    // a language adder. The caller shows it.
    [[nodiscard]] std::unique_ptr<QMenu> ConfigMenu();

    [[nodiscard]] QTreeWidget* SubscriptionTree() const;
    [[nodiscard]] QTreeWidget* NewsgroupList() const;
    [[nodiscard]] TMessageEnumerator* HeaderList() const;
    [[nodiscard]] TMessageViewer* Viewer() const;
    [[nodiscard]] const TNewsTasks& Tasks() const { return FTasks; }
    [[nodiscard]] int HeaderCount() const;
    [[nodiscard]] uint32_t HeaderFlags(int aRow) const;

    // TNewsWorkerTab (the worker's thread).
    [[nodiscard]] plat::HWND WindowHandle() const override;
    [[nodiscard]] TResourceOwner* RequestOwner() override { return this; }
    [[nodiscard]] TNewsAddress Address() const override;
    [[nodiscard]] int32_t HeaderOrder() const override;
    void SetNewsGroupList(const std::vector<TNewsgroupInfo>& aGroups, const QString& aHost) override;
    void SetHeaderArray(const QString& aHost, const QString& aNewsgroup,
                        std::vector<TNNTPArticleHeader> aHeaders, int32_t aFolderID) override;
    void SetArticle(const QByteArray& aArticle, const QString& aMessageID) override;
    void SetLocalArticle(const QByteArray& aArticle, int32_t aArticleID, int32_t aFlags,
                         const QString& aURI) override;
    void SetSubscriptionArray(const std::vector<TNNTPSubscriptionInfo>& aSubscriptions) override;
    void SetLocalFoldersArray(const std::vector<TNNTPLocalFolderInfo>& aFolders) override;
    [[nodiscard]] bool CopyUpdateServerInfo(int32_t aServerID, TNewsServerUpdate& aUpdate) override;
    void SetResponseText(const QString& aText) override;
    void SetLabels(const TArticlesFlagsCfgArray& aLabels) override;
    [[nodiscard]] std::vector<int32_t> SelectedArticles() const override;
    [[nodiscard]] TArticlesFlagsCfgArray LabelsToSave() const override;
    void SetSignatures(const TSignatureInfoArray& aSignatures) override;
    [[nodiscard]] TSignatureInfoArray SignaturesToSave() const override;
    // Saves the signatures as the entries say (new, modified, deleted); they are then read again.
    void SaveSignatures(const TSignatureInfoArray& aSignatures);
    // The program's signatures, read when the tab starts and after each save.
    [[nodiscard]] const TSignatureInfoArray& Signatures() const { return FSignatures; }
    // Keeps the label rules in the store; the header list then shows them.
    void SaveLabels(const TArticlesFlagsCfgArray& aLabels);
    [[nodiscard]] std::vector<QString> SelectedMessageIDs() const override;
    [[nodiscard]] bool PendingFolderName(int32_t aFolderID, QString& aName) const override;

    // Local folders, on the node selected in the tree: a new folder under it (the Local folders root
    // or a folder), asking its name; the user folder moved to the trash, or deleted for good when it
    // lies in the trash already. No question is asked before either.
    void AddFolder();
    void RemoveFolder();
    // A user folder's new name, as typed into its node; an empty one keeps the old.
    void RenameFolder(int32_t aFolderID, const QString& aName);
    void EmptyTrash();
    // The selected rows of the local folder shown: to the trash, or deleted for good in the trash.
    void DeleteArticles();
    // The selected rows into local folder aFolderID: moved from a local folder, copied from a newsgroup
    // (which keeps its articles). False when they cannot go there.
    bool MoveSelectionTo(int32_t aFolderID);
    [[nodiscard]] bool CanMoveSelectionTo(int32_t aFolderID) const;
    // The user folder aFolderID under folder aParentID (0 the top level), as dragged in the tree;
    // false, moving nothing, onto itself, below itself or where it is already.
    bool MoveFolder(int32_t aFolderID, int32_t aParentID);
    [[nodiscard]] bool CanMoveFolderTo(int32_t aFolderID, int32_t aParentID) const;

    // Flips the read mark (LabelMenu::ReadMarkTag) or label 0 to 15 on the selected header rows in
    // the store; the list is then read again.
    void ToggleHeaderFlag(int32_t aFlag);
    // The label rules read from the store.
    [[nodiscard]] const TArticlesFlagsCfgArray& Labels() const { return FLabels; }
    // The header list's menu of the read mark and the labels, built for the selected rows; null
    // without a selection. The caller shows it.
    [[nodiscard]] std::unique_ptr<QMenu> HeaderMenu();

    // TResourceOwner.
    [[nodiscard]] bool IsOwnerClass(TOwnerClass aClass) const override {
        return aClass == TOwnerClass::TabContentsPanel;
    }
    [[nodiscard]] int32_t PageID() const override { return TTabContentsPanel::PageID(); }
    [[nodiscard]] plat::DWORD OwnerThreadID() const override;
    [[nodiscard]] plat::HWND OwnerHandle() const override { return WindowHandle(); }

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    // Back on screen, a local folder shown is read again: a composer tab may have saved into it.
    void showEvent(QShowEvent* aEvent) override;
    // The error box of a failed request; a seam for the tests.
    virtual void ShowError(int32_t aCode);
    // The name of a new folder; empty when the user gave none. A seam for the tests.
    [[nodiscard]] virtual QString AskFolderName();
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // What an address still waits for.
    enum class TPending { None, Startup, Newsgroups, Headers };

    void CreateNewsgroupsColumn(QSplitter* aParent);
    void ConfigButtonClicked();
    plat::LRESULT Answer(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void OnWorkerReady();
    void OnNewsgroupsListed();
    void OnHeadersAvailable(plat::LPARAM aProgress);
    void OnArticleLoaded();
    // The listed row of the shown newsgroup counts the articles its headers brought since the listing.
    void UpdateListedCount();
    void OnSubscriptionsRead(bool aSuccess);
    void OnLocalFoldersRead(bool aSuccess);
    void OnFailed(int32_t aCode);
    void OnLabelsRead();
    void OnFolderWorkDone(plat::UINT aAnswer, int32_t aFolderID);
    // Runs aCall on every news tab of the window, this one included.
    void ForEveryNewsTab(const std::function<void(TNNTPPanel&)>& aCall);
    // Keeps the selected rows for the worker; false without one.
    bool TakeSelection();
    void StartHeaderDrag();
    void StartFolderDrag(QTreeWidgetItem* aNode);
    // The node of the local folder of that id; null when the tree has none.
    [[nodiscard]] QTreeWidgetItem* FolderNode(int32_t aFolderID) const;
    [[nodiscard]] static bool IsUserFolder(const QTreeWidgetItem* aNode);
    [[nodiscard]] static bool LiesInTrash(const QTreeWidgetItem* aNode);
    // The headers of what is shown read again from the store, in the list's order.
    void ReloadView();
    void StartTask(uint32_t aTask, plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ClearTask(uint32_t aTask);
    void RefreshStep();
    void TreeClicked(QTreeWidgetItem* aItem);
    void OpenNewsgroup(const QString& aName, int32_t aNewsgroupID, int32_t aServerID, plat::LPARAM aFlags);
    void ApplyNewsgroupFilter();
    void ResetHeaders();
    void RunPendingAction();
    void UpdateTabCaption();
    void RefreshCommandStates();
    void ArrangePanels();
    void RecordLayout();
    void SaveLayout();
    // Where the usable buttons are on the screen, in the log for the program tests that press them.
    void LogButtonPlaces();
    [[nodiscard]] TNewsAddress TypedServer() const;

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TNewsWorkerHub> FHub;
    std::unique_ptr<TNNTPThread> FThread;
    QPointer<QSplitter> FSplitter;
    QPointer<QSplitter> FArticlesSplitter;
    QPointer<QToolBox> FCategories;
    QPointer<QTreeWidget> FTree;
    QPointer<QTreeWidgetItem> FSubscriptionsNode;
    QTreeWidgetItem* FSubscriptionsRoot = nullptr;
    QTreeWidgetItem* FLocalFoldersRoot = nullptr;
    QPointer<QComboBox> FHostCb;
    QPointer<QLineEdit> FPortEdt;
    QPointer<QLineEdit> FUsernameEdt;
    QPointer<QLineEdit> FPasswordEdt;
    QPointer<QLineEdit> FSearchEdt;
    QPointer<QToolButton> FGoBtn;
    QPointer<QToolButton> FSearchBtn;
    QPointer<QTreeWidget> FGroupList;
    QPointer<QLabel> FStatusLbl;
    QPointer<QProgressBar> FProgress;
    QPointer<TMessageEnumerator> FHeaderList;
    QPointer<TMessageViewer> FViewer;
    QPointer<QToolButton> FConfigBtn;
    QPointer<QToolButton> FAddFolderBtn;
    QPointer<QToolButton> FRemoveFolderBtn;
    QPointer<QToolButton> FRemoveNewsgroupBtn;
    QPointer<QToolButton> FComposeBtn;
    QPointer<QToolButton> FReplyBtn;
    QPointer<QToolButton> FRefreshBtn;
    QPointer<QToolButton> FEditNewsgroupBtn;
    QPointer<QToolButton> FLayoutLeftBtn;
    QPointer<QToolButton> FLayoutTopBtn;

    // Guards what the worker reads and writes: the address, the lists it fills.
    mutable std::mutex FLock;
    TNewsAddress FAddress;
    int32_t FFolderID = 0;
    int32_t FNewsgroupID = -1;
    int32_t FHeaderOrder = 0;
    std::vector<TNewsgroupInfo> FIncomingGroups;
    QString FIncomingGroupsHost;
    std::vector<TNNTPArticleHeader> FIncomingHeaders;
    bool FHeadersChanged = false;
    QByteArray FIncomingArticle;
    QString FIncomingArticleID;
    int32_t FIncomingLocalID = 0;
    int32_t FIncomingLocalFlags = 0;
    QString FIncomingLocalURI;
    std::vector<TNNTPSubscriptionInfo> FIncomingSubscriptions;
    std::vector<TNNTPLocalFolderInfo> FIncomingFolders;
    TNewsServerUpdate FServerUpdate;
    TArticlesFlagsCfgArray FIncomingLabels;
    TArticlesFlagsCfgArray FLabelsToSave;
    TSignatureInfoArray FIncomingSignatures;
    TSignatureInfoArray FSignaturesToSave;
    std::vector<int32_t> FSelectedArticles;
    std::vector<QString> FSelectedMessageIDs;
    // The folder change waiting for the worker: the parent of a new folder, or the folder renamed.
    int32_t FPendingFolderID = 0;
    QString FPendingFolderName;

    // GUI thread only.
    std::vector<TNewsgroupInfo> FGroups;
    std::vector<TNNTPArticleHeader> FHeaders;
    std::vector<TNNTPSubscriptionInfo> FSubscriptions;
    TArticlesFlagsCfgArray FLabels;
    TSignatureInfoArray FSignatures;
    // The bytes of the article the viewer shows, for a reply.
    QByteArray FShownArticle;
    // The local article asked for last; the shown one's address, for editing it again.
    int32_t FLocalArticleID = 0;
    QString FLocalArtURI;
    TNewsTasks FTasks;
    QString FPendingURI;
    TPending FPending = TPending::None;
    bool FReady = false;
    bool FFillingList = false;
    QPoint FDragStart;
    // Where a press on a user folder of the tree began, and that folder; 0 for none.
    QPoint FTreeDragStart;
    int32_t FTreeDragFolderID = 0;
    bool FFirstSubscriptions = true;
    // The layout, in pixels: newsgroups column width, header list width (arrangement 0) or height (1).
    int32_t FPanelArrangement = 0;
    int32_t FNewsgroupsWidth = 300;
    int32_t FEnumeratorWidth = 300;
    int32_t FEnumeratorHeight = 200;
    // The header list's date column, at 96 dots per inch.
    int32_t FEnumeratorDateWidth = 75;
    bool FArranged = false;
    bool FArranging = false;
    bool FConfigChanged = false;
};
