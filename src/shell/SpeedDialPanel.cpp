#include "shell/SpeedDialPanel.h"

#include <algorithm>
#include <span>

#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QFileInfo>
#include <QMouseEvent>

#include "broker/hub/HubAccess.h"
#include "broker/stores/SpeedDialAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/MailValueHelpers.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/SwallowedError.h"
#include "platform/gui/Canvas.h"
#include "platform/gui/GuiHelpers.h"
#include "shell/GDISpeedDialItem.h"
#include "storage/SpeedDialItem.h"
#include "shell/ShellLog.h"
#include "shell/SpeedDialLayout.h"
#include "shell/TabContentsPanel.h"
#include "ui/CustomUxTheme.h"
#include "ui/DoubleInputBoxViewer.h"
#include "ui/ImgLibrary.h"
#include "ui/PopupMenuEx.h"

namespace {

constexpr int32_t TextFillAllFields = 34;
constexpr int32_t TextTitle = 113;
constexpr int32_t TextConfiguration = 116;
constexpr int32_t TextURI = 119;
constexpr int32_t TextBookmarksManager = 165;
constexpr int32_t TextNewBookmark = 344;
constexpr int32_t TextEditBookmark = 345;
constexpr int32_t TextOpenInNewTab = 650;
constexpr int32_t TextDelete = 665;
constexpr int32_t TextAddBookmark = 1181;
constexpr int32_t TextOpenInPrivateMode = 1623;
constexpr int32_t TextOpenLink = 1659;
constexpr int32_t TextEdit = 1740;
constexpr int32_t TextIncorrectURL = 1809;
constexpr int32_t TextUseOnlineImage = 1880;
constexpr int32_t TextUseCustomImage = 1881;
constexpr int32_t TextSelectCustomImage = 1882;

constexpr float CaptionFontSize = 11.5f;
// Where tiles wait until they are arranged.
constexpr int32_t OffScreen = -1000;

QString Text(int32_t aNumber) {
    return GlobalTranslations().GetItem(aNumber);
}

} // namespace

TSpeedDialPanel::TSpeedDialPanel(QWidget* aParent) : TBackBufferPanel(aParent) {
    setObjectName(QStringLiteral("SpeedDialPanel"));
    setMouseTracking(true);
}

TSpeedDialPanel::~TSpeedDialPanel() = default;

void TSpeedDialPanel::SetDownloadManager(THubAccess* aValue) {
    FDownloadManager = aValue;
    FPanelColor =
        FDownloadManager != nullptr && !FDownloadManager->Settings().DefaultStyle() && UseThemedStyle()
            ? TCustomUxTheme::GetPanelBkgColor()
            : clWhite;
}

QString TSpeedDialPanel::ParentFontName() const {
    if (const auto* panel = qobject_cast<const TTabContentsPanel*>(parentWidget()))
        return panel->font().family();
    return QStringLiteral("Arial");
}

void TSpeedDialPanel::AfterCreation() {
    LoadWebPagePicture();
    CreatePopupMenu();
    CreateItems();
}

void TSpeedDialPanel::LoadWebPagePicture() {
    FWebpageSpeedDialBtn = QImage();
    if (FImgLibrary == nullptr)
        return;
    QImage picture;
    if (FImgLibrary->LoadImage(WebPageIcon, picture, FPanelColor, false, WebPagePictureWidth,
                               WebPagePictureHeight))
        FWebpageSpeedDialBtn = picture;
}

void TSpeedDialPanel::CreatePopupMenu() {
    if (FPopupMenu != nullptr)
        return;
    FPopupMenu = new TPopupMenuEx(this);
    FPopupMenu->setObjectName(QStringLiteral("SpeedDialMenu"));
    // The menu reads left to right whatever the page's direction.
    FPopupMenu->setLayoutDirection(Qt::LeftToRight);
    auto add = [this](const TOnSpeedDialItemEvent TSpeedDialPanel::*aEvent) {
        QAction* action = FPopupMenu->addAction(QString());
        connect(action, &QAction::triggered, this, [this, aEvent] { FireItemEvent(this->*aEvent); });
        return action;
    };
    FOpenMI = add(&TSpeedDialPanel::FOnOpen);
    FOpenNewTabMI = add(&TSpeedDialPanel::FOnOpenNewTab);
    FOpenIncognitoTabMI = add(&TSpeedDialPanel::FOnOpenIncognitoTab);
    FHyphen1MI = FPopupMenu->addSeparator();
    FEditMI = add(&TSpeedDialPanel::FOnEdit);
    FAddMI = add(&TSpeedDialPanel::FOnAdd);
    FHyphen2MI = FPopupMenu->addSeparator();
    FDeleteMI = add(&TSpeedDialPanel::FOnDelete);
    FHyphen3MI = FPopupMenu->addSeparator();
    FUseFavIconMI = add(&TSpeedDialPanel::FOnUseFavIcon);
    FUseCustomImgMI = add(&TSpeedDialPanel::FOnUseCustomImg);
    FSelectCustomImgMI = add(&TSpeedDialPanel::FOnSelectCustomImg);
    FHyphen4MI = FPopupMenu->addSeparator();
    FConfigurationMI = FPopupMenu->addAction(QString());
    connect(FConfigurationMI, &QAction::triggered, this, [this] {
        if (const TNotifyEvent handler = FOnConfiguration)
            handler(this);
    });
    FBookmarksMgrMI = FPopupMenu->addAction(QString());
    connect(FBookmarksMgrMI, &QAction::triggered, this, [this] {
        if (const TNotifyEvent handler = FOnBookmarksMgr)
            handler(this);
    });
    // Radio items that may both be off: the entry then shows its snapshot.
    auto* imageChoice = new QActionGroup(FPopupMenu);
    imageChoice->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* action : {FUseFavIconMI, FUseCustomImgMI}) {
        action->setCheckable(true);
        action->setActionGroup(imageChoice);
    }
    SetMenuTexts();
}

void TSpeedDialPanel::SetMenuTexts() {
    if (FPopupMenu == nullptr)
        return;
    FOpenMI->setText(Text(TextOpenLink));
    FOpenNewTabMI->setText(Text(TextOpenInNewTab));
    FOpenIncognitoTabMI->setText(Text(TextOpenInPrivateMode));
    FEditMI->setText(Text(TextEdit));
    FAddMI->setText(Text(TextAddBookmark));
    FDeleteMI->setText(Text(TextDelete));
    FUseFavIconMI->setText(Text(TextUseOnlineImage));
    FUseCustomImgMI->setText(Text(TextUseCustomImage));
    FSelectCustomImgMI->setText(Text(TextSelectCustomImage) + QStringLiteral("..."));
    FConfigurationMI->setText(Text(TextConfiguration));
    FBookmarksMgrMI->setText(Text(TextBookmarksManager));
}

void TSpeedDialPanel::UpdateTranslation() {
    SetMenuTexts();
}

void TSpeedDialPanel::CreateItems() {
    FSpeedDialBtnArray.clear();
    FColumns = 0;
    FRows = 0;
    if (FDownloadManager == nullptr)
        return;
    const THubSettingValues settings = FDownloadManager->Settings().Values();
    const TSpeedDialLayout::TItemSize size =
        TSpeedDialLayout::ItemSize(settings.SpeedDialItemSize, TSpeedDialLayout::LogicalPixelsPerInch);
    FItemWidth = size.Width;
    FItemHeight = size.Height;
    FItemRadius = size.Radius;
    FColumns = std::max(FDownloadManager->SpeedDial().SpeedDialCols(), 0);
    FRows = std::max(FDownloadManager->SpeedDial().SpeedDialRows(), 0);
    const QString fontName = ParentFontName();
    FSpeedDialBtnArray.reserve(size_t(FColumns) * size_t(FRows));
    for (int32_t row = 0; row < FRows; ++row) {
        for (int32_t column = 0; column < FColumns; ++column) {
            auto item = std::make_unique<TGDISpeedDialItem>(MemDC());
            item->SetLeft(OffScreen);
            item->SetTop(OffScreen);
            item->SetWidth(FItemWidth);
            item->SetHeight(FItemHeight);
            item->SetTag(row * FColumns + column);
            item->SetAlphaValue(settings.SpeedDialItemAlfa);
            item->SetRadius(FItemRadius);
            item->SetFontSize(CaptionFontSize * float(TSpeedDialLayout::LogicalPixelsPerInch) / 96.0f);
            item->SetFontName(fontName);
            item->SetBkgColor(settings.SpeedDialItemColor);
            item->SetBkgQuality(settings.SpeedDialImgQuality);
            FSpeedDialBtnArray.push_back(std::move(item));
        }
    }
}

void TSpeedDialPanel::ArrangeItems(bool aForceRepaint) {
    if (FDownloadManager == nullptr || FSpeedDialBtnArray.empty())
        return;
    const int32_t gap = TSpeedDialLayout::Gap(TSpeedDialLayout::LogicalPixelsPerInch);
    bool moved = false;
    for (int32_t i = 0; i < ItemCount(); ++i) {
        TGDISpeedDialItem& item = *FSpeedDialBtnArray[size_t(i)];
        const QPoint position =
            TSpeedDialLayout::ItemPosition(i, FColumns, FRows, QSize(FItemWidth, FItemHeight), size(), gap);
        if (position.x() != item.Left() || position.y() != item.Top()) {
            item.SetLeft(position.x());
            item.SetTop(position.y());
            moved = true;
        }
    }
    if (moved || aForceRepaint)
        PaintAndInvalidate(false);
}

void TSpeedDialPanel::LoadItem(int32_t aIndex) {
    TGDISpeedDialItem& item = *FSpeedDialBtnArray[size_t(aIndex)];
    QString uri;
    QString title;
    QByteArray snapshot;
    QByteArray favIcon;
    QByteArray customImg;
    int32_t usedImg = 0;
    if (FDownloadManager == nullptr || !FDownloadManager->SpeedDial().GetSpeedDialInfo(
                                           item.Tag(), uri, title, snapshot, favIcon, customImg, usedImg)) {
        static_cast<void>(item.AssignBitmap(nullptr));
        item.SetCaption(QString());
        item.SetHasInfo(false);
        return;
    }
    item.SetHasInfo(true);
    item.SetCaption(title.isEmpty() ? uri : title);
    const QByteArray& chosen = usedImg == TSpeedDialItem::USEDIMG_CUSTOM     ? customImg
                               : usedImg == TSpeedDialItem::USEDIMG_SNAPSHOT ? snapshot
                                                                             : favIcon;
    // The pictures are stored as BMP files; one that does not decode is shown as missing, so
    // the tile never keeps a picture of the entry it held before.
    QImage picture;
    if (!chosen.isEmpty())
        picture = QImage::fromData(chosen, "BMP");
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) {
        static_cast<void>(item.AssignBitmap(FWebpageSpeedDialBtn.isNull() ? nullptr : &FWebpageSpeedDialBtn));
        return;
    }
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    if (picture.depth() != 32)
        return;
    static_cast<void>(item.AssignBitmap(
        picture.width(), picture.height(), int32_t(picture.bytesPerLine()), QImage::Format_ARGB32,
        std::span<const uint8_t>(picture.constBits(), size_t(picture.sizeInBytes()))));
}

void TSpeedDialPanel::LoadBkgSettings() {
    if (FDownloadManager == nullptr)
        return;
    FImage = QImage();
    const THubSettingValues settings = FDownloadManager->Settings().Values();
    FBkgColor = settings.SpeedDialBkgColor;
    FStretch = settings.SpeedDialBkgStretch;
    FProportional = settings.SpeedDialBkgProportional;
    FCenter = settings.SpeedDialBkgCenter;
    FImgQuality = settings.SpeedDialImgQuality;
    switch (settings.SpeedDialBkgType) {
    case 0:
        FBkgColor = clNone;
        break;
    case 2:
        LoadBkgImage(settings.SpeedDialBkgImage);
        break;
    default:
        break;
    }
}

void TSpeedDialPanel::LoadBkgImage(const QString& aFileName) {
    if (aFileName.isEmpty() || !QFileInfo(aFileName).isFile())
        return;
    const QImage image(aFileName);
    if (!image.isNull())
        FImage = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void TSpeedDialPanel::ShowSpeedDial() {
    LoadBkgSettings();
    for (int32_t i = 0; i < ItemCount(); ++i)
        LoadItem(i);
    ArrangeItems(true);
    update();
}

void TSpeedDialPanel::RefreshSpeedDial() {
    CreateItems();
    LoadBkgSettings();
    for (int32_t i = 0; i < ItemCount(); ++i)
        LoadItem(i);
    ArrangeItems(false);
    update();
}

void TSpeedDialPanel::HideSpeedDial() {
    FImage = QImage();
}

void TSpeedDialPanel::PaintAndInvalidate(bool aRefreshNow) {
    PaintBuffer();
    if (aRefreshNow)
        repaint();
    else
        update();
}

void TSpeedDialPanel::PaintBuffer() {
    plat::TCanvas* dc = MemDC();
    if (dc == nullptr)
        return;
    const TColor fill = FBkgColor != clNone ? FBkgColor : FPanelColor;
    if (fill != clNone)
        dc->FillRect(plat::RECT {0, 0, width(), height()}, plat::COLORREF(ColorToRGB(fill)));
    if (!FImage.isNull() && width() > 0 && height() > 0) {
        const TSpeedDialLayout::TPlacement placement = FProportional
                                                           ? TSpeedDialLayout::TPlacement::Proportional
                                                       : FStretch ? TSpeedDialLayout::TPlacement::Stretched
                                                       : FCenter  ? TSpeedDialLayout::TPlacement::Centred
                                                                  : TSpeedDialLayout::TPlacement::TopLeft;
        const QRect target = TSpeedDialLayout::BkgImageRect(FImage.size(), size(), placement, FCenter);
        const int32_t oldMode = dc->SetStretchBltMode(FImgQuality == 0 ? plat::COLORONCOLOR : plat::HALFTONE);
        static_cast<void>(dc->AlphaBlend(
            plat::RECT {target.left(), target.top(), target.left() + target.width(),
                        target.top() + target.height()},
            FImage, plat::RECT {0, 0, FImage.width(), FImage.height()},
            {.BlendOp = plat::AC_SRC_OVER, .SourceConstantAlpha = 255, .AlphaFormat = plat::AC_SRC_ALPHA}));
        dc->SetStretchBltMode(oldMode);
    }
    for (int32_t i = 0; i < ItemCount(); ++i)
        FSpeedDialBtnArray[size_t(i)]->Paint(i == FHightlightedItem);
}

const TGDISpeedDialItem* TSpeedDialPanel::Item(int32_t aIndex) const {
    return aIndex >= 0 && aIndex < ItemCount() ? FSpeedDialBtnArray[size_t(aIndex)].get() : nullptr;
}

int32_t TSpeedDialPanel::FindItem(const QPoint& aPoint) const {
    for (int32_t i = 0; i < ItemCount(); ++i)
        if (FSpeedDialBtnArray[size_t(i)]->PointInControl(aPoint))
            return i;
    return -1;
}

bool TSpeedDialPanel::ItemHasInfo(int32_t aPosition) const {
    const TGDISpeedDialItem* item = Item(aPosition);
    return item != nullptr && item->HasInfo();
}

QPoint TSpeedDialPanel::CursorPoint() const {
    return mapFromGlobal(QCursor::pos());
}

bool TSpeedDialPanel::UpdateHightlightedItem() {
    return UpdateHightlightedItem(CursorPoint());
}

bool TSpeedDialPanel::UpdateHightlightedItem(int32_t aX, int32_t aY) {
    return UpdateHightlightedItem(QPoint(aX, aY));
}

bool TSpeedDialPanel::UpdateHightlightedItem(const QPoint& aPoint) {
    const int32_t item = FindItem(aPoint);
    if (item == FHightlightedItem)
        return false;
    FHightlightedItem = item;
    return true;
}

void TSpeedDialPanel::UpdateHint() {
    setToolTip(ItemHasInfo(FHightlightedItem) ? Item(FHightlightedItem)->Caption() : QString());
}

void TSpeedDialPanel::UpdateDraggedItemIndex() {
    UpdateDraggedItemIndex(CursorPoint());
}

void TSpeedDialPanel::UpdateDraggedItemIndex(int32_t aX, int32_t aY) {
    UpdateDraggedItemIndex(QPoint(aX, aY));
}

void TSpeedDialPanel::UpdateDraggedItemIndex(const QPoint& aPoint) {
    FDraggedItemIdx = FindItem(aPoint);
    FDraggingItems = FDraggedItemIdx != -1;
}

void TSpeedDialPanel::ResetDraggedItem() {
    FDraggedItemIdx = -1;
    FDraggingItems = false;
    FollowCursor(false);
    UpdateCursor(CursorPoint());
}

void TSpeedDialPanel::FollowCursor(bool aRefreshNow) {
    if (!UpdateHightlightedItem())
        return;
    UpdateHint();
    PaintAndInvalidate(aRefreshNow);
}

void TSpeedDialPanel::UpdateCursor(const QPoint& aPoint) {
    if (FDraggingItems)
        return;
    if (FindItem(aPoint) >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void TSpeedDialPanel::ShowAddBookmarkDlg(int32_t aPosition) {
    if (aPosition < 0 || FDownloadManager == nullptr)
        return;
    TDoubleInputBoxViewer::TRequest request;
    request.Label1 = Text(TextTitle);
    request.Label2 = Text(TextURI);
    request.FormCaption = Text(TextNewBookmark);
    request.ErrorMsg = Text(TextFillAllFields);
    TDoubleInputBoxViewer viewer(request, window());
    if (!viewer.Execute())
        return;
    if (AddBookmark(aPosition, viewer.ResultStr1(), viewer.ResultStr2()) == TBookmarkResult::InvalidURI)
        ShowErrorMessageBox(window(), Text(TextNewBookmark), Text(TextIncorrectURL));
}

void TSpeedDialPanel::ShowEditBookmarkDlg(int32_t aPosition) {
    if (aPosition < 0 || FDownloadManager == nullptr)
        return;
    QString uri;
    QString title;
    if (!FDownloadManager->SpeedDial().GetSpeedDialInfo(aPosition, uri, title))
        return;
    TDoubleInputBoxViewer::TRequest request;
    request.Label1 = Text(TextTitle);
    request.Label2 = Text(TextURI);
    request.Text1 = title;
    request.Text2 = uri;
    request.FormCaption = Text(TextEditBookmark);
    request.ErrorMsg = Text(TextFillAllFields);
    TDoubleInputBoxViewer viewer(request, window());
    if (!viewer.Execute())
        return;
    if (EditBookmark(aPosition, viewer.ResultStr1(), viewer.ResultStr2()) == TBookmarkResult::InvalidURI)
        ShowErrorMessageBox(window(), Text(TextEditBookmark), Text(TextIncorrectURL));
}

TSpeedDialPanel::TBookmarkResult TSpeedDialPanel::AddBookmark(int32_t aPosition, const QString& aTitle,
                                                              const QString& aURI) {
    if (aPosition < 0 || FDownloadManager == nullptr)
        return TBookmarkResult::Refused;
    if (!IsValidURI(aURI))
        return TBookmarkResult::InvalidURI;
    if (!FDownloadManager->SpeedDial().AddSpeedDialInfo(aPosition, aURI, aTitle))
        return TBookmarkResult::Refused;
    RequestSpeedDialRefresh();
    return TBookmarkResult::Stored;
}

TSpeedDialPanel::TBookmarkResult TSpeedDialPanel::EditBookmark(int32_t aPosition, const QString& aTitle,
                                                               const QString& aURI) {
    if (aPosition < 0 || FDownloadManager == nullptr)
        return TBookmarkResult::Refused;
    if (!IsValidURI(aURI))
        return TBookmarkResult::InvalidURI;
    if (!FDownloadManager->SpeedDial().EditSpeedDialInfo(aPosition, aURI, aTitle))
        return TBookmarkResult::Refused;
    RequestSpeedDialRefresh();
    return TBookmarkResult::Stored;
}

void TSpeedDialPanel::RequestSpeedDialRefresh() {
    if (const TNotifyEvent handler = FOnRequestSpeedDialRefresh)
        handler(this);
    else
        RefreshSpeedDial();
}

void TSpeedDialPanel::ClickItem(int32_t aPosition) {
    if (aPosition < 0)
        return;
    if (!ItemHasInfo(aPosition)) {
        ShowAddBookmarkDlg(aPosition);
        return;
    }
    QString uri;
    QString title;
    if (FDownloadManager == nullptr || !FDownloadManager->SpeedDial().GetSpeedDialInfo(aPosition, uri, title))
        return;
    if (const TOnOpenSpeedDialURIEvent handler = FOnOpenSpeedDialURI)
        handler(this, aPosition, uri);
}

void TSpeedDialPanel::DropDraggedItem(const QPoint& aPoint) {
    if (UpdateHightlightedItem(aPoint)) {
        UpdateHint();
        PaintAndInvalidate(false);
    }
    const int32_t target = FindItem(aPoint);
    const int32_t dragged = FDraggingItems ? FDraggedItemIdx : -1;
    FSelectedItem = target;
    if (dragged >= 0 && target >= 0 && target != dragged) {
        if (FDownloadManager != nullptr &&
            FDownloadManager->SpeedDial().SetSpeedDialPosition(dragged, target))
            RequestSpeedDialRefresh();
    } else {
        ClickItem(target);
    }
    ResetDraggedItem();
}

void TSpeedDialPanel::FireItemEvent(const TOnSpeedDialItemEvent& aEvent) {
    if (const TOnSpeedDialItemEvent handler = aEvent)
        handler(this, FSelectedItem);
}

void TSpeedDialPanel::PrepareMenu() {
    if (FPopupMenu == nullptr)
        return;
    const bool onItem = Item(FSelectedItem) != nullptr;
    const bool withInfo = ItemHasInfo(FSelectedItem);
    for (QAction* action : {FOpenMI, FOpenNewTabMI, FOpenIncognitoTabMI, FHyphen1MI, FEditMI, FHyphen2MI,
                            FDeleteMI, FUseFavIconMI, FUseCustomImgMI, FSelectCustomImgMI, FHyphen4MI})
        action->setVisible(withInfo);
    FAddMI->setVisible(onItem && !withInfo);
    FHyphen3MI->setVisible(onItem);
    int32_t usedImg = -1;
    if (!withInfo || FDownloadManager == nullptr ||
        !FDownloadManager->SpeedDial().GetSpeedDialInfo(FSelectedItem, usedImg))
        usedImg = -1;
    FUseFavIconMI->setChecked(usedImg == TSpeedDialItem::USEDIMG_FAVICON);
    FUseCustomImgMI->setChecked(usedImg == TSpeedDialItem::USEDIMG_CUSTOM);
}

bool TSpeedDialPanel::RebuildBackBuffer(int32_t aWidth, int32_t aHeight) {
    const bool rebuilt = TBackBufferPanel::RebuildBackBuffer(aWidth, aHeight);
    for (const std::unique_ptr<TGDISpeedDialItem>& item : FSpeedDialBtnArray)
        item->SetMemDC(MemDC());
    // A new buffer is white: everything is drawn again.
    PaintBuffer();
    return rebuilt;
}

void TSpeedDialPanel::enterEvent(QEnterEvent* aEvent) {
    TBackBufferPanel::enterEvent(aEvent);
    FollowCursor(false);
}

void TSpeedDialPanel::leaveEvent(QEvent* aEvent) {
    TBackBufferPanel::leaveEvent(aEvent);
    FollowCursor(false);
}

void TSpeedDialPanel::mouseMoveEvent(QMouseEvent* aEvent) {
    TBackBufferPanel::mouseMoveEvent(aEvent);
    const QPoint point = aEvent->position().toPoint();
    if (UpdateHightlightedItem(point)) {
        UpdateHint();
        PaintAndInvalidate(true);
    }
    UpdateCursor(point);
}

void TSpeedDialPanel::mousePressEvent(QMouseEvent* aEvent) {
    TBackBufferPanel::mousePressEvent(aEvent);
    if (aEvent->button() == Qt::LeftButton)
        UpdateDraggedItemIndex(aEvent->position().toPoint());
}

void TSpeedDialPanel::mouseReleaseEvent(QMouseEvent* aEvent) {
    TBackBufferPanel::mouseReleaseEvent(aEvent);
    const QPoint point = aEvent->position().toPoint();
    switch (aEvent->button()) {
    case Qt::LeftButton:
        DropDraggedItem(point);
        break;
    case Qt::MiddleButton:
        FSelectedItem = FindItem(point);
        if (ItemHasInfo(FSelectedItem))
            FireItemEvent(FOnOpenNewTab);
        break;
    case Qt::RightButton: {
        FSelectedItem = FindItem(point);
        PrepareMenu();
        const QPoint at = aEvent->globalPosition().toPoint();
        if (FPopupMenu != nullptr)
            FPopupMenu->PopupEx(at.x(), at.y());
        break;
    }
    default:
        break;
    }
}

void TSpeedDialPanel::resizeEvent(QResizeEvent* aEvent) {
    TBackBufferPanel::resizeEvent(aEvent);
    // The background picture follows the panel's size even when no tile moves.
    ArrangeItems(true);
}
