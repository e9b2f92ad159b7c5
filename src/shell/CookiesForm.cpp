#include "shell/CookiesForm.h"

#include <algorithm>

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/stores/StoreRequestAccess.h"
#include "core/FastList.h"
#include "core/text/DateTime.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "shell/PanelIconSource.h"
#include "shell/ShellLog.h"
#include "shell/TabContentsPanel.h"
#include "storage/BrowserCookie.h"
#include "storage/DatabaseMessages.h"
#include "ui/Colors.h"
#include "ui/DialogTexts.h"
#include "ui/StringGridEx.h"
#include "ui/BusyCursor.h"

namespace {

constexpr int32_t TextAllDeleted = 30;
constexpr int32_t TextAllNotDeleted = 31;
constexpr int32_t TextDeleted = 32;
constexpr int32_t TextNotDeleted = 33;
constexpr int32_t TextClearAll = 772;
constexpr int32_t TextCaption = 773;
constexpr int32_t TextDeleteHint = 1169;
constexpr int32_t IconDelete = 178;
constexpr int ColumnCount = 6;
constexpr int ValueColumn = 3;

QString DateText(TDateTime aValue) {
    return aValue == 0 ? QString() : QLocale().toString(DateTimeToQDateTime(aValue), QLocale::ShortFormat);
}

} // namespace

TCookiesForm::TCookiesForm(TStoreRequestAccess* aDownloadManager, QWidget* aParent)
    : TChildForm(aParent), FDownloadManager(aDownloadManager),
      FWindow(std::make_unique<plat::TMessageReceiver>(
          [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
              return WindowProc(aMsg, aWParam, aLParam);
          })) {
    setObjectName(QStringLiteral("CookiesForm"));
    resize(800, 450);
    CreateControls();
    UpdateTranslation();
}

TCookiesForm::~TCookiesForm() {
    // No answer reaches a dialog that is gone.
    FWindow.reset();
}

plat::HWND TCookiesForm::Handle() const {
    return FWindow->Handle();
}

void TCookiesForm::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    FPanel1 = new QWidget(this);
    FPanel1->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(FPanel1);
    buttons->setContentsMargins(0, 0, 0, 0);
    FDeleteCookieBtn = new QToolButton(FPanel1);
    FDeleteCookieBtn->setObjectName(QStringLiteral("DeleteCookieBtn"));
    FDeleteCookieBtn->setAutoRaise(true);
    connect(FDeleteCookieBtn, &QToolButton::clicked, this, &TCookiesForm::DeleteCookieBtnClick);
    buttons->addWidget(FDeleteCookieBtn);
    buttons->addStretch(1);
    FClearCookiesBtn = new QPushButton(FPanel1);
    FClearCookiesBtn->setObjectName(QStringLiteral("ClearCookiesBtn"));
    connect(FClearCookiesBtn, &QPushButton::clicked, this, &TCookiesForm::ClearCookiesBtnClick);
    buttons->addWidget(FClearCookiesBtn);
    layout->addWidget(FPanel1);
    FCookiesSG = new TStringGridEx(this);
    FCookiesSG->setObjectName(QStringLiteral("CookiesSG"));
    FCookiesSG->setColumnCount(ColumnCount);
    FCookiesSG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCookiesSG->setSelectionBehavior(QAbstractItemView::SelectRows);
    FCookiesSG->setSelectionMode(QAbstractItemView::SingleSelection);
    FCookiesSG->verticalHeader()->hide();
    layout->addWidget(FCookiesSG, 1);
    FillGrid();
}

void TCookiesForm::UpdateTranslation() {
    setWindowTitle(DialogText(TextCaption, "Cookies"));
    FClearCookiesBtn->setText(DialogText(TextClearAll, "Clear all cookies"));
    FDeleteCookieBtn->setToolTip(DialogText(TextDeleteHint, "Delete"));
    FCookiesSG->setHorizontalHeaderLabels({DialogText(89, "Domain"), DialogText(768, "Path"),
                                           DialogText(104, "Name"), DialogText(769, "Value"),
                                           DialogText(770, "Created"), DialogText(771, "Expiry")});
}

void TCookiesForm::LoadImages() {
    const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource();
    if (icons == nullptr)
        return;
    QImage glyph;
    if (icons->LoadIcon(IconDelete, 16, static_cast<uint32_t>(ColorToRGB(clBtnFace)), glyph))
        FDeleteCookieBtn->setIcon(QIcon(QPixmap::fromImage(glyph)));
}

void TCookiesForm::showEvent(QShowEvent* aEvent) {
    LoadImages();
    UpdateTranslation();
    TChildForm::showEvent(aEvent);
    SetColumnWidths();
}

void TCookiesForm::resizeEvent(QResizeEvent* aEvent) {
    TChildForm::resizeEvent(aEvent);
    SetColumnWidths();
}

void TCookiesForm::SetColumnWidths() {
    for (int column = 0; column < ColumnCount; ++column) {
        if (column != ValueColumn)
            FCookiesSG->setColumnWidth(column, ColumnWidth);
    }
    const int rest = FCookiesSG->viewport()->width() - (ColumnCount - 1) * ColumnWidth - 1;
    FCookiesSG->setColumnWidth(ValueColumn, std::max(rest, 0));
}

void TCookiesForm::SetWaiting(bool aWaiting) {
    FPanel1->setEnabled(!aWaiting);
    ShowBusyCursor(*this, aWaiting);
}

void TCookiesForm::FillGrid() {
    // The header row is the grid's own; an empty list still shows one empty row.
    const auto count = static_cast<int>(FCookieList.size());
    FCookiesSG->clearContents();
    FCookiesSG->setRowCount(std::max(count, 1));
    for (int row = 0; row < count; ++row) {
        const TBrowserCookie& cookie = *FCookieList[static_cast<size_t>(row)];
        const QString texts[ColumnCount] = {cookie.Domain(),
                                            cookie.Path(),
                                            cookie.Name(),
                                            cookie.Value(),
                                            DateText(cookie.Creation()),
                                            DateText(cookie.Expires())};
        for (int column = 0; column < ColumnCount; ++column)
            FCookiesSG->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    SetColumnWidths();
}

void TCookiesForm::UpdateData() {
    FCookieList.clear();
    FillGrid();
    if (FDownloadManager == nullptr)
        return;
    SetWaiting(true);
    if (!FDownloadManager->GetAllCookies(Handle()))
        SetWaiting(false);
}

plat::LRESULT TCookiesForm::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        switch (aMsg) {
        case DBM_COOKIES_SELECTED:
            CookiesSelected(aWParam == 1);
            break;
        case DBM_COOKIE_DELETED:
            CookieDeleted(aWParam == 1, static_cast<int32_t>(aLParam));
            break;
        case DBM_ALL_COOKIES_DELETED:
            AllCookiesDeleted(aWParam == 1);
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        SetWaiting(false);
    }
    return 0;
}

void TCookiesForm::CookiesSelected(bool aSuccess) {
    TFastList<TBrowserCookie> cookies;
    if (aSuccess && FDownloadManager != nullptr && FDownloadManager->CopyCookieResults(cookies)) {
        FCookieList.clear();
        for (int32_t i = 0; i < cookies.Count(); ++i) {
            if (TBrowserCookie* cookie = cookies.Items[static_cast<size_t>(i)])
                FCookieList.emplace_back(cookie);
        }
        cookies.Clear();
        FillGrid();
    }
    SetWaiting(false);
}

void TCookiesForm::CookieDeleted(bool aSuccess, int32_t aID) {
    SetWaiting(false);
    if (!aSuccess) {
        ShowErrorMsg(windowTitle(), DialogText(TextNotDeleted, "There was an error deleting the cookie."));
        return;
    }
    std::erase_if(FCookieList,
                  [aID](const std::unique_ptr<TBrowserCookie>& aCookie) { return aCookie->ID() == aID; });
    FillGrid();
    ShowInfoMsg(windowTitle(), DialogText(TextDeleted, "Cookie deleted successfully."));
}

void TCookiesForm::AllCookiesDeleted(bool aSuccess) {
    SetWaiting(false);
    if (!aSuccess) {
        ShowErrorMsg(windowTitle(),
                     DialogText(TextAllNotDeleted, "There was an error deleting the cookies."));
        return;
    }
    FCookieList.clear();
    FillGrid();
    ShowInfoMsg(windowTitle(), DialogText(TextAllDeleted, "Cookies deleted successfully."));
}

void TCookiesForm::DeleteCookieBtnClick() {
    const QList<QTableWidgetItem*> selected = FCookiesSG->selectedItems();
    const int row = selected.isEmpty() ? -1 : selected.first()->row();
    if (row < 0 || row >= static_cast<int>(FCookieList.size()) || FDownloadManager == nullptr)
        return;
    SetWaiting(true);
    if (!FDownloadManager->Cookies_DeleteByID(Handle(), FCookieList[static_cast<size_t>(row)]->ID()))
        SetWaiting(false);
}

void TCookiesForm::ClearCookiesBtnClick() {
    if (FDownloadManager == nullptr)
        return;
    SetWaiting(true);
    if (!FDownloadManager->Cookies_Delete(Handle()))
        SetWaiting(false);
}
