/*
 * Runs the browser's button bar: navigation buttons, address edit, search box and links dropped on
 * it. The constructor leaves the bar empty and disabled; AfterCreation builds the controls, and
 * methods that may run earlier test for missing ones. An address typed, picked from the
 * suggestions or dropped ends in Submit, which completes the text and calls FOnGo. Suggestions and
 * history are requested with Handle() as the place to answer; the answers return as messages
 * through WindowProc and are shown by FHost. Layout has two steps in fixed order: ShowSearchSide
 * divides the bar, then LayoutButtons fills the left part.
 */
#include "shell/ButtonBar.h"

#include <utility>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QResizeEvent>
#include <QSize>
#include <QToolButton>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "broker/stores/StoreRequestAccess.h"
#include "core/CriticalSectionLock.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/MessageReceiver.h"
#include "platform/base/SwallowedError.h"
#include "shell/AddressAutoComplete.h"
#include "shell/ButtonBarHost.h"
#include "shell/ButtonBarMenus.h"
#include "shell/DroppedLink.h"
#include "shell/ShellLog.h"
#include "shell/TypedAddress.h"
#include "storage/BookmarkMessages.h"
#include "storage/CacheDBThread.h"
#include "ui/BkgTextEdt.h"
#include "ui/Colors.h"
#include "ui/GripSplitter.h"
#include "ui/ImgLibrary.h"
#include "ui/SearchEditEx.h"
#include "ui/URIEditEx.h"

namespace {

// Sizes in logical pixels.
constexpr int Gap = 3;
constexpr int ButtonTop = 3;
constexpr int ButtonWidth = 23;
constexpr int ButtonHeight = 22;
// Also the mark by which NewButton recognises the narrow arrow button and gives it the small
// glyph, so it must differ from ButtonWidth.
constexpr int OptionsWidth = 12;
constexpr int GlyphSize = 16;
constexpr int OptionsGlyphSize = 7;
constexpr int SplitterWidth = 5;
constexpr int DefaultSearchBoxWidth = 250;
// A button out of sight: the one of reload and stop that does not apply.
constexpr int ParkedTop = -100;

// Text numbers.
constexpr int32_t TextBack = 1142;
constexpr int32_t TextForward = 1143;
constexpr int32_t TextReload = 1144;
constexpr int32_t TextStop = 1145;
constexpr int32_t TextHome = 871;
constexpr int32_t TextBookmarks = 118;
constexpr int32_t TextConfiguration = 116;
constexpr int32_t TextDownloads = 869;
constexpr int32_t TextWebsiteAddress = 1339;
constexpr int32_t TextPrivateMode = 1622;
constexpr int32_t TextSearch = 1340;

// Icon numbers.
constexpr int32_t IconBack = 23;
constexpr int32_t IconForward = 118;
constexpr int32_t IconReload = 177;
constexpr int32_t IconStop = 168;
constexpr int32_t IconHome = 125;
constexpr int32_t IconBookmarks = 28;
constexpr int32_t IconBookmarksOptions = 53;
constexpr int32_t IconConfiguration = 41;
constexpr int32_t IconDownloads = 56;
constexpr int32_t IconStar = 5;
constexpr int32_t IconLock = 142;
constexpr int32_t IconFeed = 83;
constexpr int32_t IconFavIcon = 121;
constexpr int32_t IconHat = 170;
constexpr int32_t IconTor = 210;
constexpr int32_t IconLoupe = 194;

} // namespace

// The receiver exists from the start, so Handle() is valid before the controls are built. The bar
// stays disabled until SetDownloadManager brings a hub that is ready.
TButtonBar::TButtonBar(QWidget* aParent)
    : QWidget(aParent), FReceiver(std::make_unique<plat::TMessageReceiver>(
                            [this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
                                return WindowProc(aMsg, aWParam, aLParam);
                            })),
      FAutoComplete(std::make_unique<TAddressAutoComplete>()) {
    setObjectName(QStringLiteral("ButtonBar"));
    setFixedHeight(BarHeight);
    setAcceptDrops(true);
    setEnabled(false);
}

TButtonBar::~TButtonBar() {
    // Answers still on their way find no window.
    FReceiver.reset();
}

plat::HWND TButtonBar::Handle() const {
    return FReceiver ? FReceiver->Handle() : 0;
}

QString TButtonBar::Text(int32_t aIndex) const {
    return GlobalTranslations().GetItem(aIndex);
}

// Enabling the bar does not enable its controls: they were disabled one by one when made, and Qt
// keeps that until SetEnabledComp(true). A null hub is passed on to the completion too, but leaves
// the enabled state and the layout as they are.
void TButtonBar::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
    FAutoComplete->SetDownloadManager(aValue);
    if (FDownloadManager == nullptr)
        return;
    if (FDownloadManager->IsReady())
        setEnabled(true);
    UpdateButtons();
}

// Needs FLeftBackPnl as parent. The x set here is provisional, since LayoutButtons moves the
// button later; the y stays, except for reload and stop. The icon number is stored as a property
// for LoadImages, which can then run again without a table of buttons and icons. NoFocus keeps a
// click from taking the keyboard away from the address edit.
QToolButton* TButtonBar::NewButton(int32_t aIcon, int aWidth) {
    auto* button = new QToolButton(FLeftBackPnl);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(Gap, ButtonTop, aWidth, ButtonHeight);
    button->setEnabled(false);
    button->setProperty("IconNumber", aIcon);
    // The style's tool-button icon size would shrink the 16 px glyphs into a corner of the button.
    const int glyph = aWidth == OptionsWidth ? OptionsGlyphSize : GlyphSize;
    button->setIconSize(QSize(glyph, glyph));
    return button;
}

// Builds the controls once; a second call returns at once. Panels come before the widgets they
// hold, the menus before the handlers that open them, and pictures, texts and layout last, because
// they touch controls made above.
void TButtonBar::AfterCreation() {
    if (FCreated)
        return;
    FCreated = true;
    FRightBackPnl = new QWidget(this);
    FRightBackPnl->setObjectName(QStringLiteral("SearchSide"));
    FGripSplitter = new TGripSplitter(this);
    FGripSplitter->AfterConstruction();
    FGripSplitter->SetAlign(TAlign::alRight);
    FGripSplitter->SetDirection(TGripSplitter::TSplitterDirection::sdVertical);
    FGripSplitter->SetDots(3);
    FSearchEdt = new TSearchEditEx(FRightBackPnl);
    FSearchEdt->setEnabled(false);
    FSearchEdt->AfterCreation();
    FLeftBackPnl = new QWidget(this);
    // A visual style's button padding would leave the 23 x 22 px buttons too little room for
    // their 16 px glyphs, which would then be shrunk to half their size.
    FLeftBackPnl->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));

    FBackBtn = NewButton(IconBack, ButtonWidth);
    FForwardBtn = NewButton(IconForward, ButtonWidth);
    FReloadBtn = NewButton(IconReload, ButtonWidth);
    FStopBtn = NewButton(IconStop, ButtonWidth);
    FHomeBtn = NewButton(IconHome, ButtonWidth);
    FBookmarksBtn = NewButton(IconBookmarks, ButtonWidth);
    FBookmarksOptBtn = NewButton(IconBookmarksOptions, OptionsWidth);
    FConfigBtn = NewButton(IconConfiguration, ButtonWidth);
    FDownloadsBtn = NewButton(IconDownloads, ButtonWidth);
    FURIEdt = new TURIEditEx(FLeftBackPnl);
    FURIEdt->setEnabled(false);
    FURIEdt->AfterCreation();
    FURIEdt->SetShowHat(FShowHat);

    FMenus = std::make_unique<TButtonBarMenus>(*this);
    // The inner lambda refers to the bar's handler member itself and not to a copy, so a handler
    // assigned after AfterCreation is still found at the click. The arguments must therefore be
    // members that live as long as the bar; a temporary would dangle.
    const auto clicked = [this](QToolButton* aButton, const TNotifyEvent& aEvent) {
        connect(aButton, &QToolButton::clicked, this, [this, aButton, &aEvent] {
            HideAllPanels();
            if (aEvent)
                aEvent(aButton);
        });
    };
    clicked(FBackBtn, FOnBack);
    clicked(FForwardBtn, FOnForward);
    clicked(FReloadBtn, FOnReload);
    clicked(FHomeBtn, FOnHome);
    clicked(FDownloadsBtn, FOnDownloads);
    connect(FStopBtn, &QToolButton::clicked, this, [this] {
        HideAllPanels();
        // Brings the reload button back at once, without waiting for the handler or the page to
        // report the end of loading.
        SetLoading(false);
        if (FOnStop)
            FOnStop(FStopBtn);
    });
    connect(FBookmarksBtn, &QToolButton::clicked, this, [this] {
        // The point is the button's lower left corner in the left panel's coordinates. They equal
        // the bar's own, because ShowSearchSide keeps that panel at 0, 0. Unlike the other clicks,
        // this one does not hide the open panels first.
        if (FOnBookmarksClick)
            FOnBookmarksClick(this, FBookmarksBtn->x(), FBookmarksBtn->y() + FBookmarksBtn->height());
    });
    connect(FBookmarksOptBtn, &QToolButton::clicked, this, [this] {
        HideAllPanels();
        FMenus->PopupBookmarksMenu(FBookmarksOptBtn->mapToGlobal(QPoint(0, FBookmarksOptBtn->height())));
    });
    connect(FConfigBtn, &QToolButton::clicked, this, [this] {
        HideAllPanels();
        FMenus->PopupConfigMenu(FConfigBtn->mapToGlobal(QPoint(0, FConfigBtn->height())));
    });
    for (QToolButton* button : {FBackBtn, FForwardBtn, FReloadBtn, FStopBtn, FHomeBtn, FBookmarksBtn,
                                FBookmarksOptBtn, FConfigBtn, FDownloadsBtn}) {
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this] { FMenus->PopupCustomizationMenu(QCursor::pos()); });
    }
    for (QWidget* panel : {FLeftBackPnl, FRightBackPnl}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QWidget::customContextMenuRequested, this,
                [this] { FMenus->PopupCustomizationMenu(QCursor::pos()); });
    }
    WireEdits();
    // Dragging the splitter sizes the search side, and the hub keeps the width.
    FGripSplitter->SetCustomControl(true);
    FGripSplitter->SetControl(FRightBackPnl);
    FGripSplitter->SetOnUpdateSize([this](TGripSplitter*, int32_t aNewSize) {
        if (FDownloadManager == nullptr || !FShowSearchEdt)
            return;
        // Must come before ShowSearchSide, which reads the width back from the hub and not from
        // aNewSize. The result is dropped: if the hub did not take the value, the bar simply shows
        // the width the hub still holds.
        static_cast<void>(FDownloadManager->Settings().SetValue(u"SearchBoxWidth", TSettingValue(aNewSize)));
        ShowSearchSide();
        LayoutButtons();
    });
    LoadImages();
    UpdateTranslation();
    // Applies a state that was set before the buttons existed, and moves one of reload and stop
    // out of sight, since NewButton gave both the same top.
    SetLoading(FLoading);
    UpdateButtons();
}

// The edits pass the key by reference, so a handler swallows it by setting it to 0. The address
// edit acts on key down and key up, the search edit on the typed character.
void TButtonBar::WireEdits() {
    FURIEdt->SetOnEditChange([this](QObject*) { AddressChanged(); });
    FURIEdt->SetOnEditKeyDown([this](QObject*, int& aKey, Qt::KeyboardModifiers) { AddressKeyDown(aKey); });
    FURIEdt->SetOnEditKeyUp(
        [this](QObject*, int& aKey, Qt::KeyboardModifiers aShift) { AddressKeyUp(aKey, aShift); });
    FURIEdt->SetOnArrowClick([this](QObject*) { ToggleHistory(); });
    FURIEdt->SetOnStarClick([this](QObject*) {
        if (FOnAddBookmark)
            FOnAddBookmark(this);
    });
    FURIEdt->SetOnTorClick([this](QObject*, int aX, int aY) { FMenus->PopupTorMenu(QPoint(aX, aY)); });
    FSearchEdt->SetOnEditKeyPress(
        [this](QObject*, int& aKey, Qt::KeyboardModifiers) { SearchKeyPress(aKey); });
    FSearchEdt->SetOnLoupeClick([this](QObject*) {
        FMenus->PopupSearchMenu(FRightBackPnl->mapToGlobal(QPoint(Gap, FRightBackPnl->height() - Gap)));
    });
}

void TButtonBar::LoadImages() {
    if (FImgLibrary == nullptr)
        return;
    for (QToolButton* button : {FBackBtn, FForwardBtn, FReloadBtn, FStopBtn, FHomeBtn, FBookmarksBtn,
                                FConfigBtn, FDownloadsBtn, FBookmarksOptBtn}) {
        const int32_t icon = button->property("IconNumber").toInt();
        const int size = button == FBookmarksOptBtn ? OptionsGlyphSize : GlyphSize;
        QImage glyph;
        // A glyph that cannot be loaded leaves the button with the icon it had.
        if (FImgLibrary->LoadImage(icon, glyph, clBtnFace, false, size, size))
            button->setIcon(QIcon(QPixmap::fromImage(glyph)));
    }
    // Here a failed load gives an empty image, which the edit then receives in place of its
    // earlier picture.
    const auto picture = [this](int32_t aIcon, bool aGray) {
        QImage image;
        return FImgLibrary->LoadImage(aIcon, image, 0xFFFFFF, aGray, 16, 16) ? image : QImage();
    };
    FURIEdt->SetAddBookmark(picture(IconStar, true));
    FURIEdt->SetLock(picture(IconLock, false));
    FURIEdt->SetFeed(picture(IconFeed, false));
    FURIEdt->SetFavIcon(picture(IconFavIcon, false));
    FURIEdt->SetHat(picture(IconHat, false));
    // The Tor icon in colour while tor is on the network, grey otherwise.
    FURIEdt->SetTor(picture(IconTor, true));
    FSearchEdt->SetLoupe(picture(IconLoupe, false));
}

// The value is kept even before the edit exists, and AfterCreation applies it. The texts are
// renewed because the address hint depends on it.
void TButtonBar::SetShowHat(bool aValue) {
    FShowHat = aValue;
    if (FURIEdt == nullptr)
        return;
    FURIEdt->SetShowHat(aValue);
    UpdateTranslation();
    FURIEdt->update();
}

void TButtonBar::UpdateTranslation() {
    // FCreated is set at the very start of AfterCreation, so it alone does not prove that the
    // buttons are there; hence the second test.
    if (!FCreated || FBackBtn == nullptr)
        return;
    FBackBtn->setToolTip(Text(TextBack));
    FForwardBtn->setToolTip(Text(TextForward));
    FReloadBtn->setToolTip(Text(TextReload));
    FStopBtn->setToolTip(Text(TextStop));
    FHomeBtn->setToolTip(Text(TextHome));
    FBookmarksBtn->setToolTip(Text(TextBookmarks));
    FConfigBtn->setToolTip(Text(TextConfiguration));
    FDownloadsBtn->setToolTip(Text(TextDownloads));
    FURIEdt->SetBkgText(FURIEdt->ShowHat()
                            ? Text(TextWebsiteAddress) + QStringLiteral(" - ") + Text(TextPrivateMode)
                            : Text(TextWebsiteAddress));
    FSearchEdt->SetBkgText(Text(TextSearch));
    FMenus->UpdateTranslation();
}

// Without a hub the flags keep their last values and only the layout is renewed. The settings are
// read once into a copy, so the six flags come from the same set of values.
void TButtonBar::UpdateButtons() {
    if (FDownloadManager != nullptr) {
        const THubSettingValues values = FDownloadManager->Settings().Values();
        FShowBackBtn = values.ShowBack;
        FShowForwardBtn = values.ShowForward;
        FShowReloadBtn = values.ShowReload;
        FShowHomeBtn = values.ShowHome;
        FShowDownloadsBtn = values.ShowDownloads;
        FShowSearchEdt = values.ShowSearch;
    }
    ShowSearchSide();
    LayoutButtons();
}

// Divides the bar at right. In a bar 1000 wide with a search box of 250, right is 750: the search
// side covers 750 to 999, the splitter starts at 745, and the left panel is 745 wide. With the
// search box hidden the left panel gets the full 1000.
void TButtonBar::ShowSearchSide() {
    if (FRightBackPnl == nullptr)
        return;
    int width = DefaultSearchBoxWidth;
    if (FDownloadManager != nullptr)
        width = FDownloadManager->Settings().Values().SearchBoxWidth;
    FRightBackPnl->setVisible(FShowSearchEdt);
    FGripSplitter->setVisible(FShowSearchEdt);
    const int right = FShowSearchEdt ? std::max(0, this->width() - width) : this->width();
    FRightBackPnl->setGeometry(right, 0, width, height());
    FSearchEdt->setGeometry(Gap, Gap, std::max(0, width - 2 * Gap), height() - 2 * Gap);
    FGripSplitter->setGeometry(right - SplitterWidth, 0, SplitterWidth, height());
    FLeftBackPnl->setGeometry(0, 0, FShowSearchEdt ? right - SplitterWidth : right, height());
}

// Sets the buttons from left to right; a hidden one takes no room, so those after it move up. Only
// x changes here, because y tells whether reload or stop is parked.
void TButtonBar::LayoutButtons() {
    if (FLeftBackPnl == nullptr || FURIEdt == nullptr)
        return;
    int x = Gap;
    const auto place = [&x](QToolButton* aButton, bool aShown, int aGap) {
        aButton->setVisible(aShown);
        if (!aShown)
            return;
        aButton->move(x, aButton->y());
        x += aButton->width() + aGap;
    };
    place(FBackBtn, FShowBackBtn, Gap);
    place(FForwardBtn, FShowForwardBtn, Gap);
    // Stop gets the same x as reload and does not advance it: the two share one place, and
    // SetLoading decides which is in view.
    FStopBtn->setVisible(FShowReloadBtn);
    FStopBtn->move(x, FStopBtn->y());
    place(FReloadBtn, FShowReloadBtn, Gap);
    place(FHomeBtn, FShowHomeBtn, Gap);
    // Without the bookmark explorer neither the bookmarks button nor its options arrow would do
    // anything.
    const bool bookmarks = static_cast<bool>(FOnBookmarksClick);
    const bool options = FMenus && FMenus->HasBookmarksItems();
    // With an options arrow the gap is 0, so that the two buttons touch and look like one.
    place(FBookmarksBtn, bookmarks, options ? 0 : Gap);
    place(FBookmarksOptBtn, options, Gap);
    place(FConfigBtn, true, Gap);
    place(FDownloadsBtn, FShowDownloadsBtn, Gap);
    // The edit takes what is left. With every button shown x has reached 197, so in a left panel
    // 745 wide the edit gets 745 - 3 - 197 = 542 pixels. The lower limit of 0 covers a bar too
    // narrow for its buttons.
    FURIEdt->setGeometry(x, ButtonTop, std::max(0, FLeftBackPnl->width() - Gap - x), ButtonHeight);
}

// The bookmarks button is shown only while a handler is set, so setting or clearing one needs a
// new layout.
void TButtonBar::SetOnBookmarksClick(TCustomClickEvent aHandler) {
    FOnBookmarksClick = std::move(aHandler);
    LayoutButtons();
}

void TButtonBar::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    ShowSearchSide();
    LayoutButtons();
}

// Controls not made yet are skipped, so the call is allowed before AfterCreation. The address edit
// gets the focus only when it and its window are visible.
void TButtonBar::SetEnabledComp(bool aValue) {
    FEnabledComponents = aValue;
    for (QWidget* control : std::initializer_list<QWidget*> {FBackBtn, FForwardBtn, FReloadBtn, FStopBtn,
                                                             FHomeBtn, FBookmarksBtn, FBookmarksOptBtn,
                                                             FConfigBtn, FDownloadsBtn, FURIEdt, FSearchEdt})
        if (control != nullptr)
            control->setEnabled(aValue);
    if (aValue && FURIEdt != nullptr && FURIEdt->isVisible() && window()->isVisible())
        FURIEdt->SetFocusedComponent();
}

// Changes y only, which lets LayoutButtons move the same buttons sideways at any time without
// undoing this. Before the buttons exist the state is just remembered.
void TButtonBar::SetLoading(bool aValue) {
    FLoading = aValue;
    if (FReloadBtn == nullptr || FStopBtn == nullptr)
        return;
    FStopBtn->move(FStopBtn->x(), aValue ? ButtonTop : ParkedTop);
    FReloadBtn->move(FReloadBtn->x(), aValue ? ParkedTop : ButtonTop);
}

QString TButtonBar::URI() const {
    return FURIEdt != nullptr ? FURIEdt->Text() : QString();
}

void TButtonBar::SetURI(const QString& aValue) {
    if (FURIEdt != nullptr)
        FURIEdt->SetText(aValue);
}

// Shows the address of a page without disturbing the user. False means the edit was left alone,
// either because it is missing or because it has the focus and holds changed text. An unchanged
// text is replaced even with the focus in it.
bool TButtonBar::ShowPageURI(const QString& aURI) {
    TBkgTextEdt* edit = FURIEdt != nullptr ? FURIEdt->URIEdit() : nullptr;
    if (edit == nullptr)
        return false;
    const bool focused = edit->hasFocus();
    if (focused && edit->isModified())
        return false;
    // An empty edit counts as wholly selected: a key typed into it replaces the address shown.
    const bool wholly = focused && edit->selectedText() == edit->text();
    SetURI(aURI);
    // The new text is selected again if the old one was, so the next key still replaces the whole
    // address.
    if (wholly)
        edit->selectAll();
    return true;
}

QString TButtonBar::SearchText() const {
    return FSearchEdt != nullptr ? FSearchEdt->Text() : QString();
}

void TButtonBar::SetSearchText(const QString& aValue) {
    if (FSearchEdt != nullptr)
        FSearchEdt->SetText(aValue);
}

void TButtonBar::Reset() {
    SetURI(QString());
    SetSearchText(QString());
    SetLoading(false);
    update();
}

void TButtonBar::SetFocusedComponent() {
    if (FURIEdt != nullptr)
        FURIEdt->SetFocusedComponent();
}

QString TButtonBar::FixURI(const QString& aURI, int32_t aDefaultScheme, bool aAddCom) {
    return TTypedAddress::FixURI(aURI, aDefaultScheme, aAddCom);
}

void TButtonBar::GoToURI() {
    Submit(false);
}

// Typed text is trimmed first, and blank text ends here with the panels already hidden. The
// completed address is written to the edit before FOnGo runs, and the handler gets what the edit
// then holds, so the user sees the address that is loaded.
void TButtonBar::Submit(bool aAddCom) {
    HideAllPanels();
    const QString typed = URI().trimmed();
    if (typed.isEmpty())
        return;
    SetURI(FixURI(typed, DefaultScheme, aAddCom));
    if (FOnGo)
        FOnGo(this, URI());
}

void TButtonBar::HideAllPanels() {
    if (FHost != nullptr)
        FHost->HideAllPanels();
}

// The lower edge of the address edit in the bar's coordinates, one pixel high, for the host to
// place its lists by. An edit at 197, 3 with a size of 542 x 22 gives the line from 197, 24 to
// 738, 24, both ends included.
QRect TButtonBar::ListRect() const {
    if (FURIEdt == nullptr)
        return {};
    const QPoint origin = FURIEdt->mapTo(this, QPoint(0, 0));
    const int bottom = origin.y() + FURIEdt->height() - 1;
    return QRect(QPoint(origin.x(), bottom), QPoint(origin.x() + FURIEdt->width() - 1, bottom));
}

// When a search starts, a list already open stays until its answer arrives; when none starts, the
// list is hidden at once.
void TButtonBar::AddressChanged() {
    if (FURIEdt == nullptr)
        return;
    const bool usable = FURIEdt->isVisible() && FURIEdt->isEnabled();
    // Every change makes an answer still on its way stale, a search started or not.
    if (!usable || !FAutoComplete->Search(Handle(), FURIEdt->Text())) {
        if (FHost != nullptr)
            FHost->HideAutoComplete();
    }
}

void TButtonBar::AutoCompleteAnswer(bool aFound, int32_t aSearchID) {
    switch (FAutoComplete->HandleAnswer(aFound, aSearchID)) {
    case TAddressAutoComplete::TAnswer::Stale:
        break;
    case TAddressAutoComplete::TAnswer::Hide:
        if (FHost != nullptr)
            FHost->HideAutoComplete();
        break;
    case TAddressAutoComplete::TAnswer::Show:
        // One row more than there are matches: row 0 stands for the text in the edit, and match n
        // is in row n + 1. Three matches thus make four rows, 0 to 3.
        if (FHost != nullptr)
            FHost->ShowAutoComplete(FAutoComplete->MatchCount() + 1, ListRect());
        break;
    }
}

// Counts the matches alone, without the extra row 0 of the list shown by the host.
int32_t TButtonBar::AutoCompleteCount() const {
    return FAutoComplete->MatchCount();
}

bool TButtonBar::GetAutoCompleteArrayItem(int32_t aIndex, QString& aName, QString& aURI) const {
    return FAutoComplete->Match(aIndex, aName, aURI);
}

QByteArray TButtonBar::AutoCompleteArrayIcon(int32_t aIndex) const {
    return FAutoComplete->MatchFavIcon(aIndex);
}

int32_t TButtonBar::FindAutoCompleteArrayItem(const QString& aFindString) const {
    return FAutoComplete->FindMatch(aFindString);
}

// Closing is immediate, but opening only asks the store for the history; the list appears when
// HistoryAnswer gets the reply.
void TButtonBar::ToggleHistory() {
    if (FHost != nullptr && FHost->HistoryVisible()) {
        FHost->HideHistory();
        return;
    }
    if (FDownloadManager != nullptr)
        static_cast<void>(FDownloadManager->StoreRequests().History_SelectAllHistory(Handle()));
}

// A failed read or copy leaves count at 0, so the list is hidden just as for an empty history. If
// the lock is not obtained, the list stays as it is. The inner block releases the lock before the
// host is called.
void TButtonBar::HistoryAnswer(bool aRead) {
    if (FDownloadManager == nullptr || FHost == nullptr)
        return;
    int32_t count = 0;
    {
        const TCriticalSectionLock lock(HistoryDataCS);
        if (!lock.Owned())
            return;
        if (aRead && FDownloadManager->StoreRequests().History_CopyToData(FHistoryData))
            count = static_cast<int32_t>(FHistoryData.URISL.size());
    }
    if (count > 0)
        FHost->ShowHistory(count, ListRect());
    else
        FHost->HideHistory();
}

// The results are cleared first, so a caller that gets false never sees an earlier row's text. The
// index is checked against each of the three lists, because a row needs an entry in every one.
bool TButtonBar::GetHistoryArrayItem(int32_t aIndex, QString& aURI, QString& aTitle, QString& aDate) {
    aURI.clear();
    aTitle.clear();
    aDate.clear();
    const TCriticalSectionLock lock(HistoryDataCS);
    if (!lock.Owned() || aIndex < 0 || aIndex >= FHistoryData.URISL.size() ||
        aIndex >= FHistoryData.TitleSL.size() || aIndex >= FHistoryData.DateSL.size())
        return false;
    aURI = FHistoryData.URISL.at(aIndex);
    aTitle = FHistoryData.TitleSL.at(aIndex);
    aDate = FHistoryData.DateSL.at(aIndex);
    return true;
}

// Gives the last of several equal addresses: in a, b, a the search for a returns 2. The answer -1
// stands for an address not found and for a lock not obtained.
int32_t TButtonBar::FindHistoryArrayItem(const QString& aFindString) {
    const TCriticalSectionLock lock(HistoryDataCS);
    return lock.Owned() ? static_cast<int32_t>(FHistoryData.URISL.lastIndexOf(aFindString)) : -1;
}

void TButtonBar::AddressKeyDown(int& aKey) {
    const bool listShows = FHost != nullptr && FHost->AutoCompleteVisible();
    // Set anew by each key press, so another key pressed while Enter is held cancels the pending
    // submission.
    FEnterDown = aKey == Qt::Key_Return || aKey == Qt::Key_Enter;
    switch (aKey) {
    case Qt::Key_Escape:
        if (FHost != nullptr)
            FHost->HideAutoComplete();
        aKey = 0;
        break;
    case Qt::Key_Up:
        // listShows implies a host, so FHost needs no test of its own here. With no list showing,
        // Up and Down go on to the edit unchanged.
        if (listShows) {
            if (FHost->AutoCompleteItemIndex() > 0)
                FHost->SetAutoCompleteItemIndex(FHost->AutoCompleteItemIndex() - 1);
            aKey = 0;
        }
        break;
    case Qt::Key_Down:
        if (listShows) {
            // The last row has the index MatchCount(), not one less, because of the additional row
            // 0.
            if (FHost->AutoCompleteItemIndex() < FAutoComplete->MatchCount())
                FHost->SetAutoCompleteItemIndex(FHost->AutoCompleteItemIndex() + 1);
            aKey = 0;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Submitted when the key comes up; the edit itself does nothing with it.
        aKey = 0;
        break;
    default:
        break;
    }
}

void TButtonBar::AddressKeyUp(int& aKey, Qt::KeyboardModifiers aShift) {
    if (aKey != Qt::Key_Return && aKey != Qt::Key_Enter)
        return;
    // The release is swallowed even when it does not submit.
    aKey = 0;
    // Only an Enter pressed here submits: the release of one that answered a box (a page asking
    // whether to leave it) comes here once the box has gone and would load the address again.
    if (!std::exchange(FEnterDown, false))
        return;
    if (FHost != nullptr && FHost->AutoCompleteVisible()) {
        // Read before Submit, which hides the list. Row 0 or no row keeps the typed text; row 2
        // takes match 1. Ctrl is not looked at while the list shows.
        const int32_t row = FHost->AutoCompleteItemIndex();
        if (row > 0)
            SetURI(FAutoComplete->MatchURI(row - 1));
        Submit(false);
        return;
    }
    // With Ctrl held, FixURI is called with aAddCom set.
    Submit(aShift.testFlag(Qt::ControlModifier));
}

// Gets character codes here, not Qt key numbers: 13 for Enter and 0x1B for Escape. Enter hides the
// panels even when the query is blank, but only after the handler has run.
void TButtonBar::SearchKeyPress(int& aKey) {
    if (aKey == '\r') {
        aKey = 0;
        const QString query = SearchText().trimmed();
        if (!query.isEmpty() && FOnSearchQuery)
            FOnSearchQuery(this, query);
        HideAllPanels();
    } else if (aKey == 0x1B) {
        aKey = 0;
    }
}

void TButtonBar::dragEnterEvent(QDragEnterEvent* aEvent) {
    if (TDroppedLink::Acceptable(aEvent->mimeData()) && (aEvent->possibleActions() & Qt::CopyAction)) {
        // The copy action is set explicitly because the source may propose a move, which could
        // make it remove its own link after the drop.
        aEvent->setDropAction(Qt::CopyAction);
        aEvent->accept();
        return;
    }
    aEvent->ignore();
}

// Qt asks again while the drag moves over the bar, so the same test and the same action are
// repeated here.
void TButtonBar::dragMoveEvent(QDragMoveEvent* aEvent) {
    if (TDroppedLink::Acceptable(aEvent->mimeData()) && (aEvent->possibleActions() & Qt::CopyAction)) {
        aEvent->setDropAction(Qt::CopyAction);
        aEvent->accept();
        return;
    }
    aEvent->ignore();
}

// Extract has to succeed as well, whatever was answered during the drag. The link then takes the
// path of a typed address, so it is completed by FixURI and loaded at once.
void TButtonBar::dropEvent(QDropEvent* aEvent) {
    QString link;
    if (FURIEdt == nullptr || !TDroppedLink::Extract(aEvent->mimeData(), link)) {
        aEvent->ignore();
        return;
    }
    aEvent->setDropAction(Qt::CopyAction);
    aEvent->accept();
    SetURI(link);
    Submit(false);
}

// For both messages wParam tells whether the request succeeded; for suggestions lParam carries the
// search ID by which HandleAnswer drops stale answers. Exceptions are logged and end here, so none
// passes into the receiver that made the call.
plat::LRESULT TButtonBar::WindowProc(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) {
    try {
        if (aMsg == BMM_AUTOCOMPLETE_DONE)
            AutoCompleteAnswer(aWParam != 0, static_cast<int32_t>(aLParam));
        else if (aMsg == TCacheDBThread::HISTORY_SELECTED)
            HistoryAnswer(aWParam != 0);
    } catch (...) {
        plat::LogSwallowedError(lcShell());
    }
    return 0;
}
