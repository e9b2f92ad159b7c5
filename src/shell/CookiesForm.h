#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "ui/ChildForm.h"

class QPushButton;
class QToolButton;
class QWidget;
class TBrowserCookie;
class TStoreRequestAccess;
class TStringGridEx;
namespace plat {
class TMessageReceiver;
} // namespace plat

// "Cookies": the cookies kept in the own engine's cookie store, one grid row each (domain, path,
// name, value, created, expiry), with the deletion of the selected one or of all. Every request
// goes through the hub to the store, which answers the dialog's window; the buttons wait meanwhile.
// User-interface thread.
class TCookiesForm : public TChildForm {
    Q_OBJECT

public:
    // At 96 dots per inch: every column but the value's.
    static constexpr int ColumnWidth = 110;

    explicit TCookiesForm(TStoreRequestAccess* aDownloadManager, QWidget* aParent = nullptr);
    ~TCookiesForm() override;

    // Empties the list and asks the store for every cookie.
    void UpdateData();
    void UpdateTranslation() override;
    [[nodiscard]] plat::HWND Handle() const;

    [[nodiscard]] TStringGridEx* CookiesSG() const { return FCookiesSG; }
    [[nodiscard]] QWidget* Panel1() const { return FPanel1; }
    [[nodiscard]] QToolButton* DeleteCookieBtn() const { return FDeleteCookieBtn; }
    [[nodiscard]] QPushButton* ClearCookiesBtn() const { return FClearCookiesBtn; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void CreateControls();
    void LoadImages();
    void SetWaiting(bool aWaiting);
    void SetColumnWidths();
    void FillGrid();
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void CookiesSelected(bool aSuccess);
    void CookieDeleted(bool aSuccess, int32_t aID);
    void AllCookiesDeleted(bool aSuccess);
    void DeleteCookieBtnClick();
    void ClearCookiesBtnClick();

    TStoreRequestAccess* FDownloadManager;
    std::vector<std::unique_ptr<TBrowserCookie>> FCookieList;
    QWidget* FPanel1 {nullptr};
    QToolButton* FDeleteCookieBtn {nullptr};
    QPushButton* FClearCookiesBtn {nullptr};
    TStringGridEx* FCookiesSG {nullptr};
    std::unique_ptr<plat::TMessageReceiver> FWindow;
};
