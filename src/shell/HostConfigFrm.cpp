#include "shell/HostConfigFrm.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/logins/WebLoginAccess.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "shell/DeleteIconDelegate.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "shell/TabContentsPanel.h"
#include "storage/WebDBMessages.h"
#include "ui/DialogTexts.h"
#include "ui/BusyCursor.h"

namespace {

constexpr int32_t IconDelete = 50;
constexpr int IconSize = 16;
constexpr int SectionWidths[] = {120, 120, 312};

QString BoxCaption(int32_t aText, const char* aFallback) {
    return QLatin1Char(' ') + DialogText(aText, aFallback) + QLatin1Char(' ');
}

QLineEdit* ShowingEdit(QWidget* aParent, const char* aName) {
    auto* edit = new QLineEdit(aParent);
    edit->setObjectName(QLatin1String(aName));
    edit->setReadOnly(true);
    edit->setEnabled(false);
    return edit;
}

} // namespace

THostConfigFrm::THostConfigFrm(TWebLoginAccess* aDownloadManager, QWidget* aParent)
    : TChildForm(aParent), FDownloadManager(aDownloadManager),
      FWindow(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return WindowProc(aMsg, aWParam, aLParam);
          })) {
    setObjectName(QStringLiteral("HostConfigFrm"));
    resize(760, 420);
    LoadImages();
    CreateControls();
    UpdateTranslation();
}

THostConfigFrm::~THostConfigFrm() {
    // No answer reaches a dialog that is gone.
    FWindow.reset();
}

plat::HWND THostConfigFrm::Handle() const {
    return FWindow->Handle();
}

void THostConfigFrm::LoadImages() {
    if (const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource())
        static_cast<void>(icons->LoadIcon(IconDelete, IconSize, 0xFFFFFF, FDelBitmap));
}

void THostConfigFrm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    FMainPnl = new QWidget(this);
    FMainPnl->setObjectName(QStringLiteral("MainPnl"));
    auto* main = new QHBoxLayout(FMainPnl);
    main->setContentsMargins(0, 0, 0, 0);
    FHostGbx = new QGroupBox(FMainPnl);
    FHostGbx->setObjectName(QStringLiteral("HostGbx"));
    auto* hostBox = new QVBoxLayout(FHostGbx);
    FHostLbx = new QListWidget(FHostGbx);
    FHostLbx->setObjectName(QStringLiteral("HostLbx"));
    hostBox->addWidget(FHostLbx);
    main->addWidget(FHostGbx, 1);

    auto* details = new QVBoxLayout();
    FHostConfigGbx = new QGroupBox(FMainPnl);
    FHostConfigGbx->setObjectName(QStringLiteral("HostConfigGbx"));
    auto* form = new QFormLayout(FHostConfigGbx);
    FHostLbl = new QLabel(FHostConfigGbx);
    FHostEdt = ShowingEdit(FHostConfigGbx, "HostEdt");
    form->addRow(FHostLbl, FHostEdt);
    FPortLbl = new QLabel(FHostConfigGbx);
    FPortEdt = ShowingEdit(FHostConfigGbx, "PortEdt");
    form->addRow(FPortLbl, FPortEdt);
    FRealmLbl = new QLabel(FHostConfigGbx);
    FRealmEdt = ShowingEdit(FHostConfigGbx, "RealmEdt");
    form->addRow(FRealmLbl, FRealmEdt);
    FRememberLoginLbl = new QLabel(FHostConfigGbx);
    FRememberLoginCb = new QComboBox(FHostConfigGbx);
    FRememberLoginCb->setObjectName(QStringLiteral("RememberLoginCb"));
    FRememberLoginCb->addItems({QString(), QString(), QString()});
    form->addRow(FRememberLoginLbl, FRememberLoginCb);
    details->addWidget(FHostConfigGbx);
    FAutoFillGbx = new QGroupBox(FMainPnl);
    FAutoFillGbx->setObjectName(QStringLiteral("AutoFillGbx"));
    auto* autoFillBox = new QVBoxLayout(FAutoFillGbx);
    FAutoFillLbx = new QTreeWidget(FAutoFillGbx);
    FAutoFillLbx->setObjectName(QStringLiteral("AutoFillLbx"));
    FAutoFillLbx->setColumnCount(3);
    FAutoFillLbx->setRootIsDecorated(false);
    FAutoFillLbx->header()->setSectionResizeMode(QHeaderView::Fixed);
    FAutoFillLbx->header()->setStretchLastSection(false);
    for (int section = 0; section < 3; ++section)
        FAutoFillLbx->header()->resizeSection(section, SectionWidths[section]);
    autoFillBox->addWidget(FAutoFillLbx);
    details->addWidget(FAutoFillGbx, 1);
    main->addLayout(details, 2);
    layout->addWidget(FMainPnl, 1);

    for (QAbstractItemView* list :
         {static_cast<QAbstractItemView*>(FHostLbx), static_cast<QAbstractItemView*>(FAutoFillLbx)}) {
        list->setMouseTracking(true);
        list->setItemDelegate(new TDeleteIconDelegate(FDelBitmap, FItemPadding, list));
        list->viewport()->installEventFilter(this);
    }

    FButtonPnl = new QWidget(this);
    FButtonPnl->setObjectName(QStringLiteral("ButtonPnl"));
    auto* buttons = new QHBoxLayout(FButtonPnl);
    buttons->addStretch(1);
    FOkBtn = new QPushButton(FButtonPnl);
    FOkBtn->setObjectName(QStringLiteral("OkBtn"));
    FOkBtn->setDefault(true);
    // Every change went to the store when it was made: closing saves nothing.
    connect(FOkBtn, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(FOkBtn);
    layout->addWidget(FButtonPnl);

    connect(FRememberLoginCb, &QComboBox::activated, this, &THostConfigFrm::RememberLoginChanged);
}

void THostConfigFrm::UpdateTranslation() {
    setWindowTitle(DialogText(1692, "Hosts configuration"));
    FOkBtn->setText(DialogText(TextOk, "Ok"));
    FHostGbx->setTitle(BoxCaption(1582, "Host"));
    FHostConfigGbx->setTitle(BoxCaption(1448, "Details"));
    FAutoFillGbx->setTitle(BoxCaption(1682, "Autofill"));
    FHostLbl->setText(DialogText(1582, "Host"));
    FRealmLbl->setText(DialogText(1691, "Realm"));
    FPortLbl->setText(DialogText(793, "Port"));
    FRememberLoginLbl->setText(DialogText(1683, "Remember login information"));
    FRememberLoginCb->setItemText(0, DialogText(912, "Never"));
    FRememberLoginCb->setItemText(1, DialogText(1686, "Always"));
    FRememberLoginCb->setItemText(2, DialogText(1687, "Ask"));
    FAutoFillLbx->setHeaderLabels(
        {DialogText(775, "Type"), DialogText(104, "Name"), DialogText(769, "Value")});
}

QString THostConfigFrm::FieldTypeText(int32_t aFieldType) {
    switch (aFieldType) {
    case 1:
    case 3:
        return DialogText(802, "Username");
    case 2:
        return DialogText(108, "eMail");
    default:
        return DialogText(637, "Unknown");
    }
}

void THostConfigFrm::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    if (FStatus != StatusCreated)
        return;
    UpdateTranslation();
    SelectAllHosts();
}

int32_t THostConfigFrm::HostID() const {
    const int row = FHostLbx->currentRow();
    return row >= 0 && row < FHostCfgArray.size() ? FHostCfgArray.at(row).ID : -1;
}

int32_t THostConfigFrm::AutoFillID() const {
    QTreeWidgetItem* item = FAutoFillLbx->currentItem();
    const int row = item != nullptr ? FAutoFillLbx->indexOfTopLevelItem(item) : -1;
    return row >= 0 && row < FAutoFillArray.size() ? FAutoFillArray.at(row).ID : -1;
}

void THostConfigFrm::SetEnabledUI(bool aEnabled) {
    FMainPnl->setEnabled(aEnabled);
    FButtonPnl->setEnabled(aEnabled);
    ShowBusyCursor(*this, !aEnabled);
}

void THostConfigFrm::StartRequest(int32_t aRequest) {
    FReqID = aRequest;
    if (aRequest < 0) {
        // Not queued, so never answered: the dialog stays usable.
        Answered();
        return;
    }
    FStatus = StatusWaiting;
    SetEnabledUI(false);
}

void THostConfigFrm::Answered() {
    FStatus = StatusIdle;
    SetEnabledUI(true);
}

void THostConfigFrm::SelectAllHosts() {
    StartRequest(FDownloadManager != nullptr ? FDownloadManager->Web_SelectAllHosts(Handle()) : -1);
}

void THostConfigFrm::LoadHost() {
    const int row = FHostLbx->currentRow();
    if (row < 0 || row >= FHostCfgArray.size()) {
        FHostEdt->clear();
        FPortEdt->clear();
        FRealmEdt->clear();
        FRememberLoginCb->setCurrentIndex(0);
        FAutoFillArray.clear();
        FillAutoFill();
        return;
    }
    const THostCfgItem& host = FHostCfgArray.at(row);
    FHostEdt->setText(host.Host);
    FPortEdt->setText(QString::number(host.Port));
    FRealmEdt->setText(host.Realm);
    FRememberLoginCb->setCurrentIndex(std::clamp(host.Autofill, 0, 2));
    StartRequest(FDownloadManager != nullptr ? FDownloadManager->Web_SelectAutofill(host.ID, Handle()) : -1);
}

void THostConfigFrm::FillHosts() {
    const QSignalBlocker blocker(FHostLbx);
    FHostLbx->clear();
    for (const THostCfgItem& host : FHostCfgArray)
        FHostLbx->addItem(host.Host);
}

void THostConfigFrm::FillAutoFill() {
    FAutoFillLbx->clear();
    for (const TAutoFillResults& field : FAutoFillArray)
        FAutoFillLbx->addTopLevelItem(
            new QTreeWidgetItem({FieldTypeText(field.FieldType), field.Name1, field.Value1}));
}

void THostConfigFrm::RememberLoginChanged(int aIndex) {
    const int row = FHostLbx->currentRow();
    if (row < 0 || row >= FHostCfgArray.size() || FHostCfgArray.at(row).ID <= 0 ||
        FDownloadManager == nullptr)
        return;
    // The dialog's copy follows at once, so that the host shows its new setting when chosen again.
    FHostCfgArray[row].Autofill = aIndex;
    StartRequest(FDownloadManager->Web_UpdateHost(FHostCfgArray.at(row).ID, aIndex, Handle()));
}

void THostConfigFrm::DeleteHost() {
    const int32_t id = HostID();
    if (id > 0 && FDownloadManager != nullptr && FDownloadManager->Web_DeleteHost(id, Handle())) {
        FStatus = StatusWaiting;
        SetEnabledUI(false);
    }
}

void THostConfigFrm::DeleteAutoFill() {
    const int32_t id = AutoFillID();
    if (id > 0 && FDownloadManager != nullptr && FDownloadManager->Web_DeleteAutofill(id, Handle())) {
        FStatus = StatusWaiting;
        SetEnabledUI(false);
    }
}

bool THostConfigFrm::OnDeleteIcon(const QAbstractItemView& aList, int aX) const {
    const int iconWidth = FDelBitmap.isNull() ? IconSize : FDelBitmap.width();
    return aX > aList.viewport()->width() - iconWidth - FItemPadding;
}

bool THostConfigFrm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() != QEvent::MouseButtonRelease || FStatus == StatusWaiting)
        return TChildForm::eventFilter(aWatched, aEvent);
    try {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        const QPoint at = mouse->position().toPoint();
        if (aWatched == FHostLbx->viewport() && FHostLbx->indexAt(at).isValid()) {
            if (OnDeleteIcon(*FHostLbx, at.x()))
                DeleteHost();
            else
                LoadHost();
        } else if (aWatched == FAutoFillLbx->viewport() && FAutoFillLbx->indexAt(at).isValid() &&
                   OnDeleteIcon(*FAutoFillLbx, at.x())) {
            DeleteAutoFill();
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return TChildForm::eventFilter(aWatched, aEvent);
}

plat::LRESULT THostConfigFrm::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        const bool success = aWParam != 0;
        const auto reqID = static_cast<int32_t>(aLParam);
        switch (aMsg) {
        case WDB_ALL_HOSTS_SELECTED:
            HostsSelected(success, reqID);
            break;
        case WDB_AUTOFILL_SELECTED:
            AutoFillSelected(success, reqID);
            break;
        case WDB_HOST_UPDATED:
            if (reqID == FReqID)
                Answered();
            break;
        case WDB_HOST_DELETED:
            if (success)
                SelectAllHosts();
            else
                Answered();
            break;
        case WDB_AUTOFILL_DELETED:
            if (success)
                LoadHost();
            else
                Answered();
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return 0;
}

void THostConfigFrm::HostsSelected(bool aSuccess, int32_t aReqID) {
    if (aReqID != FReqID)
        return;
    FHostCfgArray.clear();
    if (aSuccess && FDownloadManager != nullptr &&
        !FDownloadManager->Web_CopySelectAllHostsResults(aReqID, FHostCfgArray))
        FHostCfgArray.clear();
    FillHosts();
    Answered();
    if (!FHostCfgArray.isEmpty())
        FHostLbx->setCurrentRow(0);
    LoadHost();
}

void THostConfigFrm::AutoFillSelected(bool aSuccess, int32_t aReqID) {
    if (aReqID != FReqID)
        return;
    FAutoFillArray.clear();
    if (aSuccess && FDownloadManager != nullptr &&
        !FDownloadManager->Web_CopyAutofillResults(aReqID, FAutoFillArray))
        FAutoFillArray.clear();
    FillAutoFill();
    Answered();
}
