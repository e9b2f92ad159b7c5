#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QString>
#include <QWidget>

#include "engine/view/DevToolsWindow.h"
#include "engine/view/DocContextMenu.h"
#include "core/DocumentRecords.h"
#include "engine/view/DocHistory.h"
#include "engine/view/DocInput.h"
#include "engine/view/DocumentReaper.h"
#include "engine/view/LinkRules.h"
#include "platform/base/TimedMutex.h"
#include "platform/base/WinTypes.h"

class QMenu;
class QMimeData;
class QPrinter;
class TDocPrinter;
class TDocument;
class TDocumentHub;
struct TPrintSettings;
namespace plat {
class TMessageReceiver;
}

// The window that shows documents of the own engine. Documents draw into its back buffer on their
// engine threads, under the buffer's mutex, and tell it by posted messages; its paint copies the
// buffer to the screen and never waits for a document longer than a paint may. It keeps a history
// per page id, follows links by their target, hands pointer, wheel and key events to the shown
// document's engine thread and keeps a few browser keys for itself. User-interface thread.
class THTMLDocPanel : public QWidget {
public:
    // What the documents are made with; the host copies it from its settings.
    struct TConfig {
        int32_t HistoryDepth = 3;
        int32_t UsedPPI = 96;
        uint32_t TimerInitialDelay = 200;
        uint32_t TimerInterval = 100;
        uint32_t MaxCSSImportLevel = 50;
        int32_t MinFontHeight = 9;
        bool UseMinFontHeight = false;
        QString DefaultFont = QStringLiteral("Times New Roman");
        QString SerifFamilyFont = QStringLiteral("Times New Roman");
        QString SansserifFamilyFont = QStringLiteral("Arial");
        QString CursiveFamilyFont = QStringLiteral("Times New Roman");
        QString FantasyFamilyFont = QStringLiteral("Terminal");
        QString MonospaceFamilyFont = QStringLiteral("Courier New");
        // The faces pages name as "MS Shell Dlg" and "MS Shell Dlg 2", and the symbol face.
        QString ShelldlgFont = QStringLiteral("Microsoft Sans Serif");
        QString Shelldlg2Font = QStringLiteral("Tahoma");
        QString SimbolFont = QStringLiteral("Marlett");
        // Links of the documents open in place; outside a browser tab they open in a new tab.
        bool InsideBrowserTab = true;
        // The context menu offers the source and the inspector.
        bool DeveloperTools = false;
        // The save items of the context menu ask where.
        bool AskForDownloadDir = false;
        // A page's meta refresh reloads it.
        bool AllowDocRefresh = true;
        // Links and refreshes name the page they come from to the server.
        bool SendReferer = false;
    };
    // What the host hears; each is optional.
    struct TEvents {
        // A local file was dropped on the page; without it the window takes no drops.
        std::function<void(const QString& aFileName)> OnDropFile;
        // A file input asks for a file to upload: false when none was chosen. Without it file
        // inputs stay empty.
        std::function<bool(QString& aPath)> OnChooseFile;
        // "Allow automatic reload" was switched to aValue; the page menu offers it only with this.
        std::function<void(bool aValue)> OnAllowDocRefresh;
        std::function<void()> OnLoading;
        std::function<void()> OnIdle;
        std::function<void()> OnDocProcessed;
        // The shown document's address is known (parsing started).
        std::function<void()> OnRefreshDocURI;
        std::function<void(int32_t aErrorCode)> OnError;
        std::function<void(int32_t aCompleted, int32_t aTotal)> OnStatus;
        // False cancels the load.
        std::function<bool(int32_t aPageID, const QString& aURI)> OnBeforeLoadURI;
        // A link to open in a new tab in front.
        std::function<void(const QString& aURI)> OnOpenNewTab;
        // A link of a scheme an outside program takes: the host asks the user first.
        std::function<void(const QString& aURI)> OnOutsideScheme;
        std::function<void(TDocShortcut aShortcut)> OnShortcut;
        // Tab left the page, or no document took a key: the focus moves on.
        std::function<void()> OnFocusLeaves;
        // A print run ended: its pages are on the printer, or it failed.
        std::function<void(bool aPrinted)> OnPrinted;
        // Ctrl+P and the context menu's print: the host asks for the printer, then calls Print.
        std::function<void()> OnPrint;
        // A link for a new tab behind the shown one; none opens it in front.
        std::function<void(const QString& aURI)> OnOpenBackgroundTab;
        // An address to fetch into the downloads (a saved link, a type the settings download);
        // aOpen opens the file once it is in.
        std::function<void(const QString& aURI, bool aOpen)> OnDownload;
        // An address the media player plays (a type the settings give the player): its content
        // type, the play list's text when the page fetched one (else the player fetches the
        // address), and whether the page that fetched it was shown instead of followed as a link.
        struct TMediaOpen {
            QString URI;
            QString ContentType;
            QString Playlist;
            bool FromPage = false;
        };
        std::function<void(const TMediaOpen& aMedia)> OnOpenMedia;
        // The settings' action for a content type: 1 download, 2 download and open, 3 the media
        // player, else show.
        std::function<int32_t(const QString& aContentType)> ContentTypeAction;
        std::function<void(const QString& aQuery)> OnSearchInternet;
        std::function<void()> OnViewDownloads;
        // The search box: false when the user cancelled; aText comes preset with the last search.
        std::function<bool(QString& aText)> OnAskSearchText;
        // A search ended: a match is selected and shows, or there was none.
        std::function<void(bool aFound)> OnSearchResult;
        // The interface text of a number; none gives the built-in English.
        std::function<QString(int32_t aIndex)> Text;
        // The shown page's feeds, protocol and title are known (the entry's HasFeedLinks,
        // SecureProtocol; DocumentTitle).
        std::function<void()> OnPageFacts;
        // A page's icon came in: the tabs show it.
        std::function<void()> OnFavIconChanged;
        // The shown page's source text, for a text tab captioned with its address.
        std::function<void(const QString& aSource, const QString& aURI)> OnShowSource;
    };
    // A followed link, as the document describes it.
    struct TFollowedLink {
        QString URI;
        QString Target;
        bool InTopDocument = true;
        bool FrameNamed = false;
        // A form POST: its data set, encoding type and code page go with the address into the page.
        // Not owned; none for a plain link.
        const TLinkActionInfo* Post = nullptr;
    };

    explicit THTMLDocPanel(QWidget* aParent = nullptr);
    ~THTMLDocPanel() override;

    // Not owned; none makes no documents.
    void SetHub(TDocumentHub* aHub) { FHub = aHub; }
    void SetConfig(const TConfig& aConfig) { FConfig = aConfig; }
    [[nodiscard]] const TConfig& Config() const { return FConfig; }
    [[nodiscard]] TEvents& Events() { return FEvents; }

    // Pages: a page id is made on first use.
    bool AddPageID(int32_t aPageID, int32_t aPageIndex);
    bool RemovePageID(int32_t aPageID);
    bool ShowPageID(int32_t aPageID);
    [[nodiscard]] int32_t SelectedPageID() const { return FSelectedPageID; }
    [[nodiscard]] TDocHistory* SelectedHistory();

    // Loads a typed address (default scheme http) into the selected page: with aAddHistory as a new
    // entry, else in place of the shown one. The completed address; empty when it makes none.
    QString LoadFromURI(const QString& aURI, bool aAddHistory);
    // Shows aText as plain text in place of the shown entry's document; false without a hub.
    bool LoadFromString(const QString& aText);
    // Shows aHTML as a page without an address in place of the shown entry's document; false
    // without a hub. Without aLoadExternal the page fetches no image or style sheet from outside,
    // only the images it carries itself (data addresses).
    bool LoadFromHTMLString(const QString& aHTML, bool aLoadExternal);
    // One step back or forward; the entry's document is shown, or made again from its address.
    bool PrevURI();
    bool NextURI();
    // The shown document again, from its address.
    bool ReloadURI();
    void StopLoading();
    // By its target: into the page, a frame, a new tab, or an outside program after asking.
    bool FollowLink(const TFollowedLink& aLink);
    // The search of the shown page: with aNewSearch (or without a last search) the search box asks
    // first; then the next match of the last search is selected. False without a document.
    bool SearchText(bool aNewSearch);
    [[nodiscard]] const QString& LastSearch() const { return FLastSearch; }
    void SetLastSearch(const QString& aText) { FLastSearch = aText; }

    [[nodiscard]] TDocument* Document();
    // The icon of the page's current document; null while it has none.
    [[nodiscard]] QImage FavIcon(int32_t aPageID);
    // The key of that icon in the icon store; 0 without one.
    [[nodiscard]] uint64_t FavIconHash(int32_t aPageID);
    [[nodiscard]] QString DocumentURI();
    // The shown document's title; empty until its text is parsed, or without one.
    [[nodiscard]] QString DocumentTitle();
    [[nodiscard]] bool Loading();
    // The finest dots per inch a page is printed at: a Letter page at 600 takes about 130 MB.
    static constexpr int32_t MaxPrintResolution = 600;
    // Prints the shown page on aPrinter (a PDF file when it is in PDF mode) as the document paints
    // its pages, at the printer's resolution up to MaxPrintResolution; OnPrinted tells the end.
    // Settings without a page range take the printer's (the print dialog's choice); the copies are
    // the printer's. False without a document or while a run is on.
    bool Print(std::unique_ptr<QPrinter> aPrinter, const TPrintSettings& aSettings);
    // aPrinter's whole page in CSS pixels, the page size print settings take.
    [[nodiscard]] static QSize PageSizeOf(const QPrinter& aPrinter);

    // Asks the shown document for its source (OnShowSource) or its server information, which a
    // modal window shows; false without a document.
    bool ViewSource();
    bool ViewServerInfo();
    // The server information window opened last; nullptr once it closed.
    [[nodiscard]] QDialog* ServerInfoWindow() const { return FServerInfoWindow.data(); }

    // The DOM inspector for document aDocID with that node chosen; an open inspector takes it.
    bool ShowDevHelper(int32_t aDocID, int32_t aInternalID, int32_t aLineID, float aLeft);
    // The inspector for the shown document, its HTML element chosen; false without a document.
    bool InspectShownDocument();
    [[nodiscard]] TDevHelper& DevHelper() { return *FDevHelper; }

    // A copy of the back buffer; null when the buffer was busy.
    [[nodiscard]] QImage Snapshot();

    // The window the documents post to.
    [[nodiscard]] plat::HWND Handle() const;
    // The menu of the drop-down SELECT that opened last; nullptr before.
    [[nodiscard]] QMenu* DropDownMenu() const { return FDropDownMenu.get(); }
    // The context menu that opened last; nullptr before.
    [[nodiscard]] QMenu* ContextMenu() const { return FContextMenu.get(); }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void keyReleaseEvent(QKeyEvent* aEvent) override;
    void focusOutEvent(QFocusEvent* aEvent) override;
    void enterEvent(QEnterEvent* aEvent) override;
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    // Tab belongs to the page's controls.
    bool focusNextPrevChild(bool aNext) override;

private:
    [[nodiscard]] plat::LRESULT HandleMessage(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    // The one place documents are made: into aEntry (replacing) or, with aAddHistory, a new entry.
    // A plain text in aDataString makes a document without an address; aPost's form data makes the
    // document ask for its address with POST. aFromPage: a link or a refresh of the shown entry's
    // page, which is the referrer when the settings send one.
    bool LoadDocument(TDocHistory& aHistory, TDocInfo* aEntry, const QString& aURI, bool aAddHistory,
                      bool aIsReloading, const QString& aDataString = {},
                      const TLinkActionInfo* aPost = nullptr, bool aFromPage = false,
                      bool aDataIsHTML = false, bool aLoadExternal = true);
    void ShowDocument(TDocument* aDocument);
    // After a step: the entry's document, or a new one from its address.
    bool ShowCurrentEntry(TDocHistory& aHistory);
    [[nodiscard]] TDocHistory& SelectedOrNewHistory();
    [[nodiscard]] TDocument* DocumentOfID(int32_t aDocID);
    [[nodiscard]] bool IsShownDocID(int32_t aDocID);
    // A thread message to the shown document's engine thread; false without one.
    bool PostToDocument(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void ClearBackBuffer();
    // A drop-down of document aDocID asked for its menu at aPoint (device x | y << 16).
    void ShowDropDown(TDocument& aDocument, int32_t aDocID, uint32_t aPoint);
    // A meta refresh of the page of aEntry (or of a frame in it) replaces that page in place.
    void RefreshPage(int32_t aPageID, TDocInfo& aEntry, const TLinkActionInfo& aAction);
    // The local file a drag carries, when the host opens dropped files; empty otherwise.
    [[nodiscard]] QString DroppedFile(const QMimeData* aData) const;
    // A file input's question: the host's chooser, true with an existing file in aPath.
    [[nodiscard]] bool ChooseFile(QString* aPath);
    // The link action a document left: followed by its kind.
    void CarryOutLinkAction(const TLinkActionInfo& aAction);
    // A right click in document aDocID: the items its flags (MenuFlag) call for, at the pointer.
    void ShowContextMenu(TDocument& aDocument, int32_t aDocID, uint32_t aFlags);
    void RunMenuItem(TDocMenuItem aItem, int32_t aDocID, const QString& aMenuText);
    // Document aDocID's answer went to the downloads: its entry goes, the page before it shows.
    void DropDownloadedPage(int32_t aPageID, int32_t aDocID);
    // A link whose content type the settings download goes to the downloads; true when it did.
    bool DownloadsByType(const QString& aURI, const QString& aContentType);

    TDocumentHub* FHub = nullptr;
    TConfig FConfig;
    TEvents FEvents;
    int32_t FSelectedPageID = 0;
    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    // The buffer follows the panel's size; the documents keep its address.
    QImage FBuffer;
    plat::TTimedMutex FBufferMutex;
    std::atomic<int32_t> FViewWidth = 0;
    std::atomic<int32_t> FViewHeight = 0;
    std::unique_ptr<QMenu> FDropDownMenu;
    // The keys pressed while the page had the keyboard and not yet released.
    QSet<int> FPressedKeys;
    std::unique_ptr<QMenu> FContextMenu;
    QString FLastSearch;
    // Outlives the documents, which hand it their inspector data.
    std::unique_ptr<TDevHelper> FDevHelper;
    QPointer<QDialog> FServerInfoWindow;
    // The printer of the run in progress, and the run's pages on it.
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<TDocPrinter> FPrintRun;
    // Frees the documents replaced or dropped off this thread; after the histories hand theirs
    // over, before the buffer.
    TDocumentReaper FReaper;
    // Declared last, so that its documents end before the buffer they paint into.
    TDocHistoryList FHistories;
};
