#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/base/WinTypes.h"
#include "ui/ChildForm.h"
#include "webtabs/CoreCookies.h"

class QPushButton;
class QToolButton;
class QTreeWidget;
class QWidget;
class TCookieViewerLauncher;
class THubAccess;
namespace plat {
class TMessageReceiver;
} // namespace plat

// The Chromium cookie viewer: lists the cookies of the engine's own store (not "cookies.db") and
// deletes the selected ones or adds their domains to the cookie-block list. It never touches the
// engine itself: the main window core's background browser visits and deletes (TCoreCookies), the
// hub's settings store keeps the block list, and each answers the dialog's window when it is done;
// meanwhile the list and the tool buttons are disabled. GUI thread.
class TCookieViewer : public TChildForm {
    Q_OBJECT

public:
    // Columns of the list, one section of its header each; the last has no content.
    enum TColumn : int32_t {
        ccName,
        ccValue,
        ccDomain,
        ccPath,
        ccCreation,
        ccLastAccess,
        ccExpires,
        ccSecure,
        ccHttpOnly,
        ccEnd,
        ColumnCount
    };
    // 1 made, not yet asked; 2 waiting for an answer; 0 idle.
    enum TStatus : int32_t { stIdle = 0, stCreated = 1, stWaiting = 2 };

    explicit TCookieViewer(QWidget* aParent = nullptr);
    ~TCookieViewer() override;

    void AfterConstruction() override;
    void UpdateTranslation() override;

    // Observed; set before the dialog shows. Without cookies nothing is listed.
    void SetLauncher(TCookieViewerLauncher* aLauncher) { FLauncher = aLauncher; }
    void SetDownloadManager(THubAccess* aHub) { FDownloadManager = aHub; }
    void SetCookies(TCoreCookies* aCookies) { FCookies = aCookies; }

    [[nodiscard]] int32_t Status() const { return FStatus; }
    // The window the core and the settings store answer.
    [[nodiscard]] plat::HWND WindowHandle() const;
    [[nodiscard]] const TCEFCustomCookieArray& Cookies() const { return FCookieArray; }
    // The tool tip of a cookie: one "<header> : <value>" line per field.
    [[nodiscard]] QString CookieHint(const plat::TCookie& aCookie) const;

    [[nodiscard]] QTreeWidget* CookiesList() const { return FCookiesLb; }
    [[nodiscard]] QWidget* ToolButtonPanel() const { return FToolButtonPnl; }
    [[nodiscard]] QToolButton* DeleteCookieButton() const { return FDeleteCookieBtn; }
    [[nodiscard]] QToolButton* BlockDomainButton() const { return FBlockDomainBtn; }
    [[nodiscard]] QPushButton* OKButton() const { return FOKBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateComponents();
    void LoadImages();
    plat::LRESULT WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void CookiesVisited();
    void CookiesDeleted();
    void DomainsBlacklisted(bool aSuccess);
    void DeleteCookieBtnClick();
    void BlockDomainBtnClick();
    void OKBtnClick();
    // Disables the list and the tool buttons while a request runs, or ends the wait.
    void SetWaiting(bool aWaiting);
    void FillList();
    void UpdateButtons();
    void UpdateCursor();
    void ResizeColumns();
    // The selected rows, in list order.
    [[nodiscard]] std::vector<int32_t> SelectedRows() const;

    std::unique_ptr<plat::TMessageReceiver> FWindow;
    TCookieViewerLauncher* FLauncher = nullptr;
    THubAccess* FDownloadManager = nullptr;
    TCoreCookies* FCookies = nullptr;
    TCEFCustomCookieArray FCookieArray;
    int32_t FStatus = stCreated;
    QWidget* FToolButtonPnl = nullptr;
    QToolButton* FBlockDomainBtn = nullptr;
    QToolButton* FDeleteCookieBtn = nullptr;
    QTreeWidget* FCookiesLb = nullptr;
    QPushButton* FOKBtn = nullptr;
};
