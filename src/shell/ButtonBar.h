#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

#include "core/CriticalSectionWrapper.h"
#include "platform/base/WinTypes.h"
#include "storage/HistoryData.h"

class QToolButton;
class TAddressAutoComplete;
class TButtonBarHost;
class TButtonBarMenus;
class THubAccess;
class TGripSplitter;
class TImgLibrary;
class TSearchEditEx;
class TURIEditEx;
namespace plat {
class TMessageReceiver;
}

// The navigation bar across the top of a web tab: back, forward, reload or stop, home, bookmarks
// with its options arrow, configuration and downloads, the address edit, a splitter and the search
// edit. Typed text becomes an address (TTypedAddress) raised with OnGo; the text typed so far is
// searched in the bookmarks for the auto-complete list, and the history list comes from the cache
// store, both through the hub, whose answers reach the bar's own window. Links dropped on it open.
// The drop-down lists belong to the web panel that owns the bar (TButtonBarHost). The buttons the
// user shows and the width of the search side are the hub's settings. Everything starts disabled
// until the panel enables it. User-interface thread.
class TButtonBar : public QWidget {
    Q_OBJECT

public:
    using TNotifyEvent = std::function<void(QObject* aSender)>;
    using TURIEvent = std::function<void(QObject* aSender, const QString& aURI)>;
    using TCustomClickEvent = std::function<void(QObject* aSender, int aX, int aY)>;

    // Scheme number of the addresses typed without one: http.
    static constexpr int32_t DefaultScheme = 39;
    static constexpr int BarHeight = 28;

    explicit TButtonBar(QWidget* aParent = nullptr);
    ~TButtonBar() override;

    // Before AfterCreation: where the glyphs come from (none: the buttons show no picture).
    void SetImgLibrary(const TImgLibrary* aValue) { FImgLibrary = aValue; }
    void SetHost(TButtonBarHost* aValue) { FHost = aValue; }
    // Reads the show flags from the hub; null leaves them as they are.
    void SetDownloadManager(THubAccess* aValue);
    [[nodiscard]] THubAccess* DownloadManager() const { return FDownloadManager; }
    // Builds the children, once.
    void AfterCreation();

    [[nodiscard]] static QString FixURI(const QString& aURI, int32_t aDefaultScheme, bool aAddCom);
    // Submits the address edit's text without adding ".com".
    void GoToURI();
    void UpdateButtons();
    void UpdateTranslation();
    // The private-mode hat in the address edit; the edit's background text then says so too.
    void SetShowHat(bool aValue);
    [[nodiscard]] bool ShowHat() const { return FShowHat; }
    void SetEnabledComp(bool aValue);
    [[nodiscard]] bool EnabledComp() const { return FEnabledComponents; }
    void SetLoading(bool aValue);
    [[nodiscard]] bool Loading() const { return FLoading; }
    [[nodiscard]] QString URI() const;
    void SetURI(const QString& aValue);
    // Shows a page's address in the address edit unless the user is typing there (the edit has the
    // keyboard and text the user changed since SetURI): false then, and the typed text stays. Text
    // wholly selected in the edit with the keyboard (Ctrl+L) stays so, for the next key to replace.
    [[nodiscard]] bool ShowPageURI(const QString& aURI);
    [[nodiscard]] QString SearchText() const;
    void SetSearchText(const QString& aValue);
    // Empties both edits and stops the loading state.
    void Reset();
    void SetFocusedComponent();

    // The rows of the auto-complete list after row 0 (the typed text).
    [[nodiscard]] int32_t AutoCompleteCount() const;
    [[nodiscard]] bool GetAutoCompleteArrayItem(int32_t aIndex, QString& aName, QString& aURI) const;
    [[nodiscard]] int32_t FindAutoCompleteArrayItem(const QString& aFindString) const;
    // The favicon of row aIndex after row 0 as encoded image bytes; empty when it has none.
    [[nodiscard]] QByteArray AutoCompleteArrayIcon(int32_t aIndex) const;
    // The rows of the history list, newest first; the strings are emptied first.
    [[nodiscard]] bool GetHistoryArrayItem(int32_t aIndex, QString& aURI, QString& aTitle, QString& aDate);
    [[nodiscard]] int32_t FindHistoryArrayItem(const QString& aFindString);
    // Asks the cache store for the history, or hides the list when it shows (the edit's arrow).
    void ToggleHistory();

    // The window the stores answer.
    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] QToolButton* BackBtn() const { return FBackBtn; }
    [[nodiscard]] QToolButton* ForwardBtn() const { return FForwardBtn; }
    [[nodiscard]] QToolButton* ReloadBtn() const { return FReloadBtn; }
    [[nodiscard]] QToolButton* StopBtn() const { return FStopBtn; }
    [[nodiscard]] QToolButton* HomeBtn() const { return FHomeBtn; }
    [[nodiscard]] QToolButton* BookmarksBtn() const { return FBookmarksBtn; }
    [[nodiscard]] QToolButton* BookmarksOptBtn() const { return FBookmarksOptBtn; }
    [[nodiscard]] QToolButton* ConfigBtn() const { return FConfigBtn; }
    [[nodiscard]] QToolButton* DownloadsBtn() const { return FDownloadsBtn; }
    [[nodiscard]] TURIEditEx* URIEdit() const { return FURIEdt; }
    [[nodiscard]] TSearchEditEx* SearchEdit() const { return FSearchEdt; }
    [[nodiscard]] QWidget* SearchSide() const { return FRightBackPnl; }
    [[nodiscard]] TButtonBarMenus* Menus() const { return FMenus.get(); }
    [[nodiscard]] TButtonBarHost* Host() const { return FHost; }

    void SetOnGo(TURIEvent aHandler) { FOnGo = std::move(aHandler); }
    void SetOnSearchQuery(TURIEvent aHandler) { FOnSearchQuery = std::move(aHandler); }
    void SetOnStop(TNotifyEvent aHandler) { FOnStop = std::move(aHandler); }
    void SetOnBack(TNotifyEvent aHandler) { FOnBack = std::move(aHandler); }
    void SetOnForward(TNotifyEvent aHandler) { FOnForward = std::move(aHandler); }
    void SetOnReload(TNotifyEvent aHandler) { FOnReload = std::move(aHandler); }
    void SetOnHome(TNotifyEvent aHandler) { FOnHome = std::move(aHandler); }
    void SetOnDownloads(TNotifyEvent aHandler) { FOnDownloads = std::move(aHandler); }
    // The bookmarks button shows only while a handler is set: it opens the bookmark explorer.
    void SetOnBookmarksClick(TCustomClickEvent aHandler);
    // The lit star of the address edit clicked: bookmark the shown page.
    void SetOnAddBookmark(TNotifyEvent aHandler) { FOnAddBookmark = std::move(aHandler); }

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;

private:
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    [[nodiscard]] QToolButton* NewButton(int32_t aIcon, int aWidth);
    void LoadImages();
    void WireEdits();
    void LayoutButtons();
    void ShowSearchSide();
    void Submit(bool aAddCom);
    void AddressChanged();
    void AutoCompleteAnswer(bool aFound, int32_t aSearchID);
    void HistoryAnswer(bool aRead);
    void AddressKeyDown(int& aKey);
    void AddressKeyUp(int& aKey, Qt::KeyboardModifiers aShift);
    void SearchKeyPress(int& aKey);
    void HideAllPanels();
    // Where the lists show: under the address edit.
    [[nodiscard]] QRect ListRect() const;
    [[nodiscard]] QString Text(int32_t aIndex) const;

    std::unique_ptr<plat::TMessageReceiver> FReceiver;
    std::unique_ptr<TAddressAutoComplete> FAutoComplete;
    TCriticalSectionWrapper HistoryDataCS;
    THistoryData FHistoryData;
    const TImgLibrary* FImgLibrary = nullptr;
    TButtonBarHost* FHost = nullptr;
    THubAccess* FDownloadManager = nullptr;
    std::unique_ptr<TButtonBarMenus> FMenus;

    QWidget* FLeftBackPnl = nullptr;
    QWidget* FRightBackPnl = nullptr;
    TGripSplitter* FGripSplitter = nullptr;
    QToolButton* FBackBtn = nullptr;
    QToolButton* FForwardBtn = nullptr;
    QToolButton* FReloadBtn = nullptr;
    QToolButton* FStopBtn = nullptr;
    QToolButton* FHomeBtn = nullptr;
    QToolButton* FBookmarksBtn = nullptr;
    QToolButton* FBookmarksOptBtn = nullptr;
    QToolButton* FConfigBtn = nullptr;
    QToolButton* FDownloadsBtn = nullptr;
    TURIEditEx* FURIEdt = nullptr;
    TSearchEditEx* FSearchEdt = nullptr;
    bool FShowHat = false;

    TURIEvent FOnGo;
    TURIEvent FOnSearchQuery;
    TNotifyEvent FOnStop;
    TNotifyEvent FOnBack;
    TNotifyEvent FOnForward;
    TNotifyEvent FOnReload;
    TNotifyEvent FOnHome;
    TNotifyEvent FOnDownloads;
    TCustomClickEvent FOnBookmarksClick;
    TNotifyEvent FOnAddBookmark;

    bool FCreated = false;
    // Enter went down in the address edit; its release submits.
    bool FEnterDown = false;
    bool FEnabledComponents = false;
    bool FLoading = false;
    bool FShowBackBtn = true;
    bool FShowForwardBtn = true;
    bool FShowReloadBtn = true;
    bool FShowHomeBtn = true;
    bool FShowDownloadsBtn = true;
    bool FShowSearchEdt = true;
};
