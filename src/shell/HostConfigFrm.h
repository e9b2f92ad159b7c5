#pragma once

#include <cstdint>
#include <memory>

#include <QImage>
#include <QList>

#include "platform/base/WinTypes.h"
#include "storage/WebDBRecords.h"
#include "ui/ChildForm.h"

class QAbstractItemView;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QWidget;
class TWebLoginAccess;
namespace plat {
class TMessageReceiver;
} // namespace plat

// "Hosts configuration": the hosts the web store keeps logins and form fields for, the selected
// host's details and remember-login setting, and its saved fields. The setting, a host and a saved
// field can be changed or deleted; each change goes to the store at once. One request waits at a
// time (the dialog is disabled meanwhile); an answer to an older request is ignored. The row under
// the mouse shows a delete icon at its right end; a click there deletes that row's entry.
// User-interface thread.
class THostConfigFrm : public TChildForm {
    Q_OBJECT

public:
    static constexpr int32_t StatusCreated = 1;
    static constexpr int32_t StatusWaiting = 2;
    static constexpr int32_t StatusIdle = 0;

    explicit THostConfigFrm(TWebLoginAccess* aDownloadManager, QWidget* aParent = nullptr);
    ~THostConfigFrm() override;

    void UpdateTranslation() override;
    [[nodiscard]] plat::HWND Handle() const;
    [[nodiscard]] int32_t Status() const { return FStatus; }
    [[nodiscard]] int32_t ReqID() const { return FReqID; }
    // The store's id of the selected row of each list; -1 when none.
    [[nodiscard]] int32_t HostID() const;
    [[nodiscard]] int32_t AutoFillID() const;
    // The type column's text of a saved field's type.
    [[nodiscard]] static QString FieldTypeText(int32_t aFieldType);

    [[nodiscard]] QListWidget* HostLbx() const { return FHostLbx; }
    [[nodiscard]] QTreeWidget* AutoFillLbx() const { return FAutoFillLbx; }
    [[nodiscard]] QLineEdit* HostEdt() const { return FHostEdt; }
    [[nodiscard]] QLineEdit* PortEdt() const { return FPortEdt; }
    [[nodiscard]] QLineEdit* RealmEdt() const { return FRealmEdt; }
    [[nodiscard]] QComboBox* RememberLoginCb() const { return FRememberLoginCb; }
    [[nodiscard]] QWidget* MainPnl() const { return FMainPnl; }

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void CreateControls();
    void LoadImages();
    void SetEnabledUI(bool aEnabled);
    // Status 2 and the dialog disabled while aRequest (a request number, -1 when refused) waits.
    void StartRequest(int32_t aRequest);
    void Answered();
    void SelectAllHosts();
    void LoadHost();
    void FillHosts();
    void FillAutoFill();
    void RememberLoginChanged(int aIndex);
    void DeleteHost();
    void DeleteAutoFill();
    // Whether a click at aX of a list's viewport hits the delete icon of the row under it.
    [[nodiscard]] bool OnDeleteIcon(const QAbstractItemView& aList, int aX) const;
    plat::LRESULT WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam);
    void HostsSelected(bool aSuccess, int32_t aReqID);
    void AutoFillSelected(bool aSuccess, int32_t aReqID);

    TWebLoginAccess* FDownloadManager;
    int32_t FStatus {StatusCreated};
    int32_t FReqID {-1};
    THostCfgArray FHostCfgArray;
    TAutoFillResultsArray FAutoFillArray;
    QImage FDelBitmap;
    int FItemPadding {2};
    QWidget* FMainPnl {nullptr};
    QWidget* FButtonPnl {nullptr};
    QGroupBox* FHostGbx {nullptr};
    QGroupBox* FHostConfigGbx {nullptr};
    QGroupBox* FAutoFillGbx {nullptr};
    QListWidget* FHostLbx {nullptr};
    QLabel* FHostLbl {nullptr};
    QLineEdit* FHostEdt {nullptr};
    QLabel* FPortLbl {nullptr};
    QLineEdit* FPortEdt {nullptr};
    QLabel* FRealmLbl {nullptr};
    QLineEdit* FRealmEdt {nullptr};
    QLabel* FRememberLoginLbl {nullptr};
    QComboBox* FRememberLoginCb {nullptr};
    QTreeWidget* FAutoFillLbx {nullptr};
    QPushButton* FOkBtn {nullptr};
    std::unique_ptr<plat::TMessageReceiver> FWindow;
};
