#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QString>

#include "mail/tab/MailAccountList.h"
#include "mail/tab/MailTabStatus.h"
#include "mail/workers/IMAPSearchRecord.h"
#include "mail/workers/MailWorkerTab.h"
#include "platform/base/WinTypes.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"

class QAction;
class QMenu;
class QMimeData;
class QSplitter;
class QToolButton;
class QTreeWidgetItem;
class TArticle;
class THubMailWorker;
class TMailFilterBar;
class TMailFolderTree;
class TMailProgressPanel;
class TMailStatusBar;
class TMessageEnumerator;
class TMessageViewer;
namespace plat {
class TMessageReceiver;
}

// The mail tab: the accounts with their folders on the left above a status line, the message
// list with its filter bar beside (or above) the preview of the chosen message. All mail work runs
// on the tab's worker and its IMAP account threads: the tab marks a request as under way for its
// account (never two of a kind at once), posts it and handles the reply when it comes. Deleting
// for good asks first. GUI thread, apart from the TMailWorkerTab calls, which the workers make
// from theirs under the tab's locks.
class TEmailPanel : public TTabContentsPanel, public TPageContents, public TMailWorkerTab {
    Q_OBJECT

public:
    // Asked when the store has no account, once per tab: the account the user made, or nothing.
    using TAccountWizard = std::function<std::optional<TMailAccount>(QWidget* aParent)>;
    // Opens a composer: 1 a new message, 2 the shown message for editing, 3 a reply to it, 4 a
    // forward of it (aMessageID 0 for a new message).
    using TComposer = std::function<void(TEmailPanel& aPanel, const TMailAccount& aAccount, int32_t aAction,
                                         int32_t aMessageID)>;
    // Runs the mail settings dialog over aParent; true when it saved a change.
    using TAccountSettings = std::function<bool(QWidget* aParent)>;
    // Adds a language to the spell checker over aParent.
    using TLanguageAdder = std::function<bool(QWidget* aParent)>;
    // Opens the address book over aParent.
    using TContactsOpener = std::function<void(QWidget* aParent)>;
    // The program's other windows, as every mail tab opens them; the entries and buttons that need
    // a hook left empty are not shown.
    struct THooks {
        TAccountWizard AccountWizard;
        TAccountSettings AccountSettings;
        TLanguageAdder LanguageAdder;
        TContactsOpener ContactsOpener;
        TComposer Composer;
    };
    static void SetHooks(THooks aHooks);

    // 0: list left of the preview; 1: list above it.
    static constexpr int32_t LayoutVertical = 0;
    static constexpr int32_t LayoutHorizontal = 1;

    explicit TEmailPanel(QWidget* aParent = nullptr);
    ~TEmailPanel() override;

    void SetDownloadManager(THubAccess* aValue) override;
    void UpdateTranslation() override;
    void UpdateCfg() override;
    void UpdateStatus(bool aAllowBusy) override;
    [[nodiscard]] bool IncWaitStatus() override;
    void SetNextCompFocused() override;
    void SetFocusedComponent() override;
    [[nodiscard]] bool CloseQuery(bool aMustClose) override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;

    // TPageContents.
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;
    void SetClosingTab(bool aValue) override;
    void UpdatePanelJob(int32_t aJobID, int32_t aNewItems) override;

    // The status line: what the tab waits for; empty when nothing is under way.
    [[nodiscard]] QString StatusText() const;
    [[nodiscard]] int32_t PanelArrangement() const { return FPanelArrangement; }
    void SetPanelArrangement(int32_t aValue);
    [[nodiscard]] bool HasAccounts() const { return FAccounts.HasAccounts(); }
    [[nodiscard]] int32_t SelectedFolderID() const { return FSelectedFolderID.load(); }
    [[nodiscard]] int32_t MessageID() const { return FMessageID.load(); }

    // Every mail tab of the program loads its folders again (aFolders) or the listed headers.
    static void ReloadAllPanels(bool aFolders);
    // Every mail tab loads its accounts and folders again.
    static void ReloadAllAccounts();
    // Every mail tab takes the layout of the mail settings.
    static void ArrangeAllPanels();

    // The commands, as the buttons and menus run them.
    void CheckAccount(int32_t aAccountID);
    void ToggleConnection(int32_t aAccountID);
    [[nodiscard]] bool LoadHeaders(int32_t aFolderID, bool aForce);
    void RefreshHeaders(int32_t aFolderID);
    void LoadMessage(bool aReload);
    void ShowFilter(bool aShow);
    void ApplyFilter();
    // Deletes the selected messages: from the trash for good once the user agrees, else into it.
    void DeleteMessages();
    void ArchiveMessages();
    void ToggleFlag(int32_t aFlag);
    void AddFolder(QTreeWidgetItem* aNode, const QString& aName);
    void DeleteFolder();
    void EmptyTrash();
    [[nodiscard]] bool RenameFolder(QTreeWidgetItem* aNode, const QString& aNewName);
    // Moves the selected messages, or the selected folder, onto aTarget.
    void DropOn(const QMimeData* aMime, QTreeWidgetItem* aTarget);
    [[nodiscard]] bool CanDropOn(const QMimeData* aMime, QTreeWidgetItem* aTarget) const;

    [[nodiscard]] TMailFolderTree* Tree() const { return FTree; }
    [[nodiscard]] TMailProgressPanel* ProgressPanel() const { return FProgressPnl; }
    [[nodiscard]] TMessageEnumerator* List() const { return FList; }
    [[nodiscard]] TMessageViewer* Viewer() const { return FViewer; }
    [[nodiscard]] TMailFilterBar* FilterBar() const { return FFilterBar; }

    // TMailWorkerTab.
    [[nodiscard]] plat::HWND WindowHandle() const override;
    [[nodiscard]] TResourceOwner* CheckOwner() override;
    void SetEmailConfigList(const std::vector<TMailAccount>& aAccounts) override;
    [[nodiscard]] std::vector<TMailAccount> CopyToEmailConfigList() override;
    void SetEmailFolderArray(const std::vector<TEmailFolder>& aFolders) override;
    [[nodiscard]] TFilterParameters CopyToFilterParameters() override;
    void SetHeaderArray(int32_t aFolderID, const std::vector<TEmailHeaderInfo>& aHeaders) override;
    [[nodiscard]] bool SetMessage(std::unique_ptr<TArticle>& aMessage, int32_t aMessageID,
                                  int32_t aSignatureID, int32_t aFlags) override;
    [[nodiscard]] bool GetRenameFolderInfo(int32_t aFolderID, QString& aOldName, QString& aNewName) override;
    [[nodiscard]] bool GetAddFolderInfo(int32_t aParentFolderID, int32_t aAccountID, QString& aName) override;
    [[nodiscard]] std::vector<TSignatureInfo> CopyToSignatureInfoArray() override;
    void CopyFromSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures) override;
    [[nodiscard]] std::vector<int32_t> SelectedMessageIDs() override;
    [[nodiscard]] QStringList SelectedMessageUIDs(int32_t& aFolderID) override;
    [[nodiscard]] bool TakeCustomDownload(TIMAPCustomDownload& aDownload) override;
    void SetResponseText(const QString& aText) override;
    [[nodiscard]] bool AskCertificate(const plat::TCertificateCheck& aCheck) override;

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void LoadImages() override;
    void resizeEvent(QResizeEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    // Asks before something is deleted for good; a seam for the tests.
    [[nodiscard]] virtual bool Confirm(const QString& aQuestion);
    // A folder name for a new folder; empty when the user cancelled. A seam for the tests.
    [[nodiscard]] virtual QString AskFolderName();

private:
    class TCheckOwner;
    struct TRenameInfo {
        int32_t FolderID {-1};
        QString OldName;
        QString NewName;
    };
    struct TAddInfo {
        int32_t ParentID {0};
        int32_t AccountID {-1};
        QString Name;
    };

    [[nodiscard]] static bool FolderIsListed(const TEmailPanel* aPanel);
    // Writes to the debug log where the tree's nodes, the list's rows and the buttons are on the
    // screen, for the program's tests; nothing unless the tab's debug log is on.
    void LogLayout() const;
    void CreateAccountsSide(QWidget* aParent);
    void CreateMessagesSide(QWidget* aParent);
    // The preview's Compose, Reply, Forward, Delete and Archive buttons act on the tab's selection.
    void WireViewerButtons();
    // Empties the preview.
    void ClearShownMessage();
    // Opens the message in a viewer tab of its own once the preview shows it.
    void OpenInItsOwnTab(int32_t aMessageID);
    void OpenShownInItsOwnTab();
    // The store's id of the list's focused row; 0 for none.
    [[nodiscard]] int32_t FocusedMessageID() const;
    void CreateMenus();
    void ArrangePanels();
    void SaveLayout();

    plat::LRESULT WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void Failed(int32_t aCode, int32_t aAccountID);
    // The progress panel of an account's long download: shown with the tree and the messages
    // side disabled, hidden with them enabled again.
    void ShowProgressPnl(int32_t aAccountID, int32_t aTotal);
    void HideProgressPnl();
    bool Post(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void BeginPanelTask(TMailPanelTask aTask, plat::UINT aMsg);
    void ClearPanelTask(TMailPanelTask aTask);
    bool EndAccountTask(int32_t aAccountID, TEmailCfgTasks aTask);
    void ResetStatus(bool aBusy);
    void SetBusy();
    void RefreshPanelState();
    void RefreshControls();

    void LoadAccounts();
    void LoadFolders();
    void SaveAccounts();
    void FoldersLoaded();
    void RequestUnseenCounts(int32_t aFolderID);
    void ListMailBoxes(int32_t aAccountID);
    void HeadersArrived(int32_t aFolderID, bool aRefresh);
    void MessageArrived(int32_t aMessageID);
    void ClearSelection();
    void ClearHeaders();
    void UpdateSelectionSnapshot();
    void RestoreFolderName();

    void TreeClicked(QTreeWidgetItem* aNode);
    void SelectNode(QTreeWidgetItem* aNode);
    void ChooseFolder(QTreeWidgetItem* aNode);
    void TreeEdited(QTreeWidgetItem* aNode);
    void PopupAccountsMenu(const QPoint& aPos);
    void PopupMessageMenu(const QPoint& aPos);
    // The picture of label aLabel of the account the list shows; read once a list load, as every
    // row's repaint asks.
    [[nodiscard]] QImage LabelPictureOf(int aLabel);
    void CustomMessageDownload(QTreeWidgetItem* aNode);
    void ShowRecipients(bool aRecipients);
    void StartMessageDrag();
    void ExportImport(bool aExport);
    void OpenComposer(int32_t aAction);
    void PopupConfigMenu();
    void ContactsTransfer(bool aExport, bool aUTF8);
    void RunAccountWizard();
    [[nodiscard]] int32_t FolderExtraFlags(int32_t aFolderID) const;
    [[nodiscard]] int32_t FolderAttributes(int32_t aFolderID, bool& aFound) const;
    void SetFolderExtraFlags(int32_t aFolderID, int32_t aFlags);
    [[nodiscard]] QString CounterText(const QTreeWidgetItem* aNode) const;
    [[nodiscard]] int32_t SelectedMessageOrFirst();

    std::unique_ptr<plat::TMessageReceiver> FWindow;
    std::unique_ptr<TCheckOwner> FOwner;
    std::unique_ptr<THubMailWorker> FWorker;
    std::shared_ptr<std::atomic<bool>> FStopping = std::make_shared<std::atomic<bool>>(false);
    bool FThreadInitialized = false;

    TMailAccountList FAccounts;
    mutable std::recursive_mutex FFoldersLock;
    std::vector<TEmailFolder> FFolders;
    TRenameInfo FRename;
    TAddInfo FAdd;
    mutable std::mutex FHeadersLock;
    std::vector<TEmailHeaderInfo> FHeaders;
    mutable std::mutex FDataLock;
    TFilterParameters FFilter;
    std::vector<TSignatureInfo> FSignatures;
    std::unique_ptr<TIMAPCustomDownload> FCustomDownload;
    std::unique_ptr<TArticle> FArrived;
    int32_t FArrivedID = 0;
    // The message the preview shows, and the one a double click asked to open in its own tab.
    int32_t FShownMessageID = 0;
    int32_t FOpenWhenShown = 0;
    std::vector<int32_t> FSelectedIDs;
    QStringList FSelectedUIDs;
    int32_t FSelectionFolder = 0;

    std::atomic<int32_t> FSelectedFolderID {0};
    std::atomic<int32_t> FMessageID {0};
    TMailPanelTasks FTasks = 0;
    bool FMustRefreshTab = false;
    bool FShowAccWizard = true;
    // A check brought mail into a folder the tree does not show yet (the first check of an IMAP
    // account makes its mailboxes' folders): the tree is built again when the check ends.
    bool FFolderTreeStale = false;
    bool FArrangingPanels = false;
    int32_t FPanelArrangement = LayoutVertical;
    int32_t FAccountsWidth = 300;
    int32_t FEnumeratorWidth = 300;
    int32_t FEnumeratorHeight = 200;
    int32_t FEnumeratorDateWidth = 75;
    bool FConfigChanged = false;
    QPoint FDragStart;
    Qt::MouseButton FLastListButton = Qt::NoButton;
    int FTreePressedKey = 0;
    int FListPressedKey = 0;
    QString FLastStatus;

    QSplitter* FMainSplitter = nullptr;
    QSplitter* FMessagesSplitter = nullptr;
    TMailFolderTree* FTree = nullptr;
    TMailStatusBar* FStatusBar = nullptr;
    TMailProgressPanel* FProgressPnl = nullptr;
    TMessageEnumerator* FList = nullptr;
    TMessageViewer* FViewer = nullptr;
    TMailFilterBar* FFilterBar = nullptr;
    QWidget* FEnumeratorPanel = nullptr;
    QToolButton* FCheckBtn = nullptr;
    QToolButton* FAddressBookBtn = nullptr;
    QToolButton* FConfigBtn = nullptr;
    QToolButton* FAddFolderBtn = nullptr;
    QToolButton* FRemoveFolderBtn = nullptr;
    QToolButton* FRefreshFolderBtn = nullptr;
    QToolButton* FLayoutLeftBtn = nullptr;
    QToolButton* FLayoutTopBtn = nullptr;
    QToolButton* FFilterBtn = nullptr;
    QMenu* FAccountsMenu = nullptr;
    QMenu* FEnumMenu = nullptr;
    QMenu* FConfigMenu = nullptr;
    QAction* FImportMsgMI = nullptr;
    QAction* FExportMsgMI = nullptr;
    QAction* FImportContactsMI = nullptr;
    QAction* FExportContactsANSIMI = nullptr;
    QAction* FExportContactsUTF8MI = nullptr;
    QAction* FSeparator5MI = nullptr;
    QAction* FSettingsMI = nullptr;
    QAction* FAddSpellChkLangMI = nullptr;
    QAction* FEmptyTrashMI = nullptr;
    QAction* FCheckAccountMI = nullptr;
    QAction* FCustomMsgDownloadMI = nullptr;
    QAction* FAddFolderMI = nullptr;
    QAction* FDeleteFolderMI = nullptr;
    QAction* FSeparator1MI = nullptr;
    QAction* FToggleConnectionMI = nullptr;
    QAction* FSeparator2MI = nullptr;
    QAction* FExportMI = nullptr;
    QAction* FImportMI = nullptr;
    QAction* FSeparator6MI = nullptr;
    QAction* FShowSbjFromDateMI = nullptr;
    QAction* FShowSbjToDateMI = nullptr;
    QAction* FReadMI = nullptr;
    std::vector<QAction*> FFlagMIs;
    std::vector<QImage> FLabelPictures;
};
