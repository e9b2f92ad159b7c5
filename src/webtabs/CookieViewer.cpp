/*
 * Lists cookies in a tree and sends visit, delete and block requests whose answers arrive as
 * messages in WndProc. The first show starts a visit, CookiesVisited stores the result in
 * FCookieArray, and FillList rebuilds the tree from it. Row i of the tree stands for element i of
 * FCookieArray, so whoever changes the array must refill the list before rows are read again.
 * SetWaiting brackets each request and drives the enabled state, the buttons and the cursor.
 * AfterConstruction and the setters have to run before the dialog is shown.
 */
#include "webtabs/CookieViewer.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "broker/addresses/HostListAccess.h"
#include "broker/hub/HubAccess.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "shell/PanelIconSource.h"
#include "shell/TabContentsPanel.h"
#include "storage/settings/SettingsMessages.h"
#include "ui/Colors.h"
#include "webtabs/CookieViewerLauncher.h"
#include "webtabs/WebTabsLog.h"
#include "ui/BusyCursor.h"

namespace {

constexpr int32_t TextCaption = 1863;
constexpr int32_t TextOk = 187;
constexpr int32_t TextBlockDomainHint = 1866;
constexpr int32_t TextDeleteCookieHint = 1865;
constexpr int32_t TextDomainsAdded = 1872;
constexpr int32_t TextDomainsNotAdded = 1873;
constexpr int32_t IconBlockDomain = 216;
constexpr int32_t IconDeleteCookie = 50;
// Header texts of the columns before the last, which has none.
constexpr int32_t HeaderTexts[TCookieViewer::ccEnd] = {104, 769, 89, 768, 1867, 1868, 1869, 1870, 1871};
// Widths the column resizing leaves as they are.
constexpr int32_t DateColumnWidth = 90;
// ResizeColumns reads the width of one check column and doubles it, and likewise triples that of
// one date column, so columns of a kind must start out equal.
constexpr int32_t CheckColumnWidth = 70;
constexpr int32_t EndColumnWidth = 16;

QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

QString ShortDate(const QDateTime& aValue) {
    return QLocale().toString(aValue.toLocalTime().date(), QLocale::ShortFormat);
}

QString DateAndTime(const QDateTime& aValue) {
    return QLocale().toString(aValue.toLocalTime(), QLocale::ShortFormat);
}

QString BoolText(bool aValue) {
    return aValue ? QStringLiteral("True") : QStringLiteral("False");
}

QToolButton* MakeToolButton(QWidget* aParent, QHBoxLayout* aLayout) {
    auto* button = new QToolButton(aParent);
    button->setFixedSize(23, 22);
    button->setAutoRaise(true);
    aLayout->addWidget(button);
    return button;
}

} // namespace

TCookieViewer::TCookieViewer(QWidget* aParent) : TChildForm(aParent) {
    setObjectName(QStringLiteral("CookieViewer"));
}

TCookieViewer::~TCookieViewer() = default;

// The widgets and the message window are made here, not in the constructor; until then the widget
// pointers are null and showing the dialog would dereference them.
void TCookieViewer::AfterConstruction() {
    TChildForm::AfterConstruction();
    FWindow = std::make_unique<plat::TMessageReceiver>(
        [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
            return WndProc(aMsg, aWParam, aLParam);
        });
    CreateComponents();
}

plat::HWND TCookieViewer::WindowHandle() const {
    // Zero until AfterConstruction has made the receiver.
    return FWindow ? FWindow->Handle() : 0;
}

void TCookieViewer::CreateComponents() {
    // Qt holds back the resize event of a hidden widget until it is shown, by which time the list
    // that ResizeColumns reads exists.
    resize(760, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FToolButtonPnl = new QWidget(this);
    auto* tools = new QHBoxLayout(FToolButtonPnl);
    tools->setContentsMargins(3, 3, 3, 3);
    FBlockDomainBtn = MakeToolButton(FToolButtonPnl, tools);
    FDeleteCookieBtn = MakeToolButton(FToolButtonPnl, tools);
    tools->addStretch(1);
    layout->addWidget(FToolButtonPnl);

    FCookiesLb = new QTreeWidget(this);
    FCookiesLb->setColumnCount(ColumnCount);
    FCookiesLb->setRootIsDecorated(false);
    FCookiesLb->setUniformRowHeights(true);
    FCookiesLb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FCookiesLb->setSelectionBehavior(QAbstractItemView::SelectRows);
    FCookiesLb->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FCookiesLb->setMouseTracking(true);
    QHeaderView* header = FCookiesLb->header();
    // Stretching would widen the empty end column, while ResizeColumns gives the spare width to
    // the text columns.
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (const int32_t column : {ccCreation, ccLastAccess, ccExpires})
        FCookiesLb->setColumnWidth(column, DateColumnWidth);
    for (const int32_t column : {ccSecure, ccHttpOnly})
        FCookiesLb->setColumnWidth(column, CheckColumnWidth);
    FCookiesLb->setColumnWidth(ccEnd, EndColumnWidth);
    layout->addWidget(FCookiesLb, 1);

    auto* buttonPnl = new QWidget(this);
    auto* buttons = new QHBoxLayout(buttonPnl);
    buttons->setContentsMargins(6, 6, 6, 6);
    buttons->addStretch(1);
    FOKBtn = new QPushButton(buttonPnl);
    FOKBtn->setDefault(true);
    buttons->addWidget(FOKBtn);
    layout->addWidget(buttonPnl);

    connect(FCookiesLb, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(FDeleteCookieBtn, &QToolButton::clicked, this, [this] { DeleteCookieBtnClick(); });
    connect(FBlockDomainBtn, &QToolButton::clicked, this, [this] { BlockDomainBtnClick(); });
    connect(FOKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    // These three read the widgets made above, so they come last. The status is still stCreated,
    // which UpdateCursor counts as busy, so the busy cursor stays until a SetWaiting(false).
    UpdateTranslation();
    UpdateButtons();
    UpdateCursor();
}

void TCookieViewer::UpdateTranslation() {
    setWindowTitle(Text(TextCaption));
    FOKBtn->setText(Text(TextOk));
    FBlockDomainBtn->setToolTip(Text(TextBlockDomainHint));
    FDeleteCookieBtn->setToolTip(Text(TextDeleteCookieHint));
    QStringList headers;
    for (const int32_t text : HeaderTexts)
        headers << Text(text);
    // The nine texts cover ccName to ccHttpOnly; this empty tenth one belongs to ccEnd and brings
    // the labels to ColumnCount.
    headers << QString();
    FCookiesLb->setHeaderLabels(headers);
}

void TCookieViewer::LoadImages() {
    // Without an icon source the buttons simply stay without glyphs; a single icon that fails to
    // load leaves only its own button unchanged.
    const TPanelIconSource* icons = TTabContentsPanel::CurrentIconSource();
    if (icons == nullptr)
        return;
    const auto background = static_cast<uint32_t>(ColorToRGB(clBtnFace));
    QImage glyph;
    if (icons->LoadIcon(IconBlockDomain, 16, background, glyph))
        FBlockDomainBtn->setIcon(QIcon(QPixmap::fromImage(glyph)));
    if (icons->LoadIcon(IconDeleteCookie, 16, background, glyph))
        FDeleteCookieBtn->setIcon(QIcon(QPixmap::fromImage(glyph)));
}

void TCookieViewer::showEvent(QShowEvent* aEvent) {
    TChildForm::showEvent(aEvent);
    // Only the first show asks for cookies: SetWaiting moves the status to idle or waiting, and
    // nothing sets it back to stCreated.
    if (FStatus != stCreated)
        return;
    try {
        UpdateTranslation();
        LoadImages();
        FCookieArray.clear();
        FillList();
        if (FCookies != nullptr) {
            // The result is dropped on purpose of the flow: the visit is tried whether or not the
            // flush was started.
            static_cast<void>(FCookies->FlushCookieStore());
            if (FCookies->VisitAllCookies(WindowHandle())) {
                SetWaiting(true);
                // The wait goes on past this return and ends when CookiesVisitedMsg arrives; when
                // no visit started, the line below ends it at once.
                return;
            }
        }
        SetWaiting(false);
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
        // Without this an exception would leave the status at stCreated or waiting, with the busy
        // cursor on.
        SetWaiting(false);
    }
}

void TCookieViewer::resizeEvent(QResizeEvent* aEvent) {
    TChildForm::resizeEvent(aEvent);
    ResizeColumns();
}

void TCookieViewer::ResizeColumns() {
    // The date and check-box columns keep their widths; the four text columns share the rest.
    const int32_t free = FCookiesLb->viewport()->width() - 3 * FCookiesLb->columnWidth(ccCreation) -
                         2 * FCookiesLb->columnWidth(ccSecure) - FCookiesLb->columnWidth(ccEnd);
    // With a viewport of 756 and the initial widths, free is 756 - 270 - 140 - 16 = 330, a quarter
    // rounds from 82.5 to 83, and the path column takes the remaining 81, so rounding never leaves
    // a gap. In a narrow window free turns negative and the four columns shrink to 0.
    const int32_t quarter = std::max(0, qRound(free / 4.0));
    for (const int32_t column : {ccName, ccValue, ccDomain})
        FCookiesLb->setColumnWidth(column, quarter);
    FCookiesLb->setColumnWidth(ccPath, std::max(0, free - 3 * quarter));
}

// Exceptions from the handlers are logged here and do not travel on into the code that delivers
// the message. Unknown messages are ignored, and the result is 0 in every case.
plat::LRESULT TCookieViewer::WndProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM /*aLParam*/) {
    try {
        switch (aMsg) {
        case TCoreCookies::CookiesVisitedMsg:
            CookiesVisited();
            break;
        case TCoreCookies::CookiesDeletedMsg:
            CookiesDeleted();
            break;
        case SDBM_DOMAINS_BLACKLISTED:
            DomainsBlacklisted(aWParam != 0);
            break;
        default:
            break;
        }
    } catch (...) {
        plat::LogSwallowedError(lcWebTabs());
    }
    return 0;
}

void TCookieViewer::CookiesVisited() {
    // Copying into a local array first means that a refused copy leaves FCookieArray as it was;
    // the list is then refilled from the old content.
    TCEFCustomCookieArray cookies;
    if (FCookies != nullptr && FCookies->CopyToCookieArray(cookies))
        FCookieArray = std::move(cookies);
    FillList();
    SetWaiting(false);
}

void TCookieViewer::CookiesDeleted() {
    // Has to be read before the array changes, because the rows index the old array and FillList
    // drops the selection.
    const std::vector<int32_t> selected = SelectedRows();
    if (!selected.empty()) {
        // The core deleted what was selected when the request left; the list was disabled since.
        TCEFCustomCookieArray kept;
        size_t next = 0;
        // The selected rows ascend, so one pass with a single cursor is enough: with rows 1 and 3
        // selected out of five, next moves on at 1 and 3, and elements 0, 2 and 4 are kept in
        // order.
        for (size_t i = 0; i < FCookieArray.size(); ++i) {
            if (next < selected.size() && static_cast<size_t>(selected[next]) == i)
                ++next;
            else
                kept.push_back(FCookieArray[i]);
        }
        FCookieArray = std::move(kept);
        FillList();
    }
    SetWaiting(false);
}

void TCookieViewer::DomainsBlacklisted(bool aSuccess) {
    // Ends the wait first, so the list is enabled and the cursor normal again while the message is
    // on screen.
    SetWaiting(false);
    if (aSuccess)
        ShowInfoMsg(windowTitle(), Text(TextDomainsAdded));
    else
        ShowErrorMsg(windowTitle(), Text(TextDomainsNotAdded));
}

// Sends copies of the selected cookies and leaves FCookieArray alone; the rows go only when
// CookiesDeletedMsg arrives. The conditions short-circuit, so with no cookie object or no
// selection nothing is sent, and a refused request ends in SetWaiting(false).
void TCookieViewer::DeleteCookieBtnClick() {
    TCEFCustomCookieArray chosen;
    for (const int32_t row : SelectedRows())
        chosen.push_back(FCookieArray[static_cast<size_t>(row)]);
    SetWaiting(FCookies != nullptr && !chosen.empty() && FCookies->DeleteCEFCookies(WindowHandle(), chosen));
}

void TCookieViewer::BlockDomainBtnClick() {
    QStringList domains;
    for (const int32_t row : SelectedRows()) {
        QString domain = FCookieArray[static_cast<size_t>(row)].domain.trimmed();
        // Cookie domains may start with a dot to cover subdomains; the list gets the bare name, so
        // ".example.com" becomes "example.com". Two selected cookies of one domain pass that name
        // twice.
        while (domain.startsWith(QLatin1Char('.')))
            domain.remove(0, 1);
        domains << domain;
    }
    SetWaiting(FDownloadManager != nullptr && !domains.isEmpty() &&
               FDownloadManager->HostLists().BlacklistDomains(WindowHandle(), domains));
}

void TCookieViewer::OKBtnClick() {
    // Must be written before the dialog closes, since Execute returns this flag once exec ends.
    // Closing the dialog in another way leaves it false.
    if (FLauncher != nullptr)
        FLauncher->SetResultOk(true);
    accept();
}

void TCookieViewer::SetWaiting(bool aWaiting) {
    FStatus = aWaiting ? stWaiting : stIdle;
    FCookiesLb->setEnabled(!aWaiting);
    FToolButtonPnl->setEnabled(!aWaiting);
    // Follows the setEnabled calls because UpdateButtons reads the panel's enabled state.
    UpdateButtons();
    UpdateCursor();
}

void TCookieViewer::FillList() {
    FCookiesLb->clear();
    // Items are collected without a parent and added in one call, so the tree takes ownership of
    // them and updates once instead of per row.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(FCookieArray.size()));
    for (const plat::TCookie& cookie : FCookieArray) {
        auto* item = new QTreeWidgetItem;
        item->setText(ccName, cookie.name);
        item->setText(ccValue, cookie.value);
        item->setText(ccDomain, cookie.domain);
        item->setText(ccPath, cookie.path);
        item->setText(ccCreation, ShortDate(cookie.creation));
        item->setText(ccLastAccess, ShortDate(cookie.last_access));
        // A cookie without an expiry date gets an empty cell here and no expiry line in its tool
        // tip.
        item->setText(ccExpires, cookie.has_expires ? ShortDate(cookie.expires) : QString());
        for (const int32_t column : {ccCreation, ccLastAccess, ccExpires, ccSecure, ccHttpOnly})
            item->setTextAlignment(column, Qt::AlignCenter);
        // Shown, not edited: the item takes no check from the user.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        item->setCheckState(ccSecure, cookie.secure ? Qt::Checked : Qt::Unchecked);
        item->setCheckState(ccHttpOnly, cookie.httponly ? Qt::Checked : Qt::Unchecked);
        const QString hint = CookieHint(cookie);
        for (int32_t column = 0; column < ColumnCount; ++column)
            item->setToolTip(column, hint);
        items << item;
    }
    FCookiesLb->addTopLevelItems(items);
    UpdateButtons();
}

QString TCookieViewer::CookieHint(const plat::TCookie& aCookie) const {
    // HeaderTexts has no entry for ccEnd, so aColumn must stay below it.
    const auto line = [](int32_t aColumn, const QString& aValue) {
        return Text(HeaderTexts[aColumn]) + QStringLiteral(" : ") + aValue;
    };
    QStringList lines {line(ccName, aCookie.name),
                       line(ccValue, aCookie.value),
                       line(ccDomain, aCookie.domain),
                       line(ccPath, aCookie.path),
                       line(ccCreation, DateAndTime(aCookie.creation)),
                       line(ccLastAccess, DateAndTime(aCookie.last_access)),
                       line(ccSecure, BoolText(aCookie.secure)),
                       line(ccHttpOnly, BoolText(aCookie.httponly))};
    if (aCookie.has_expires)
        lines << line(ccExpires, DateAndTime(aCookie.expires));
    return lines.join(QStringLiteral("\r\n"));
}

void TCookieViewer::UpdateButtons() {
    // Both conditions matter: a selection survives while a request runs, but the disabled panel
    // keeps the buttons off.
    const bool deletable = FToolButtonPnl->isEnabled() && !FCookiesLb->selectedItems().isEmpty();
    FDeleteCookieBtn->setEnabled(deletable);
    FBlockDomainBtn->setEnabled(deletable);
}

void TCookieViewer::UpdateCursor() {
    ShowBusyCursor(*this, FStatus != stIdle);
}

// Walks the rows from the top, which gives the ascending order CookiesDeleted relies on. Rows past
// the end of FCookieArray are left out, so callers can index the array with each result.
std::vector<int32_t> TCookieViewer::SelectedRows() const {
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < FCookiesLb->topLevelItemCount(); ++row) {
        if (FCookiesLb->topLevelItem(row)->isSelected() && row < static_cast<int32_t>(FCookieArray.size()))
            rows.push_back(row);
    }
    return rows;
}
