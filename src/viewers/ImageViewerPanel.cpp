/*
 * Shows one decoded image in a tab and passes the user's actions to a worker object with its own
 * thread. LoadFromBytes hands the bytes over and asks for decoding; the worker answers with queued
 * signals, and WorkerDecoded or WorkerRendered then take the bitmap, size the label by the zoom
 * and draw. FBitmap is the latest rendering at full size and is scaled afresh for each drawing, so
 * zooming back and forth loses no quality. CreateObjects must run before LoadFromBytes, and the
 * file name must be set before it too, since the worker receives it along with the bytes.
 */
#include "viewers/ImageViewerPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "i18n/TranslationsEx.h"
#include "viewers/FSImageViewer.h"
#include "viewers/ImageViewerPanelThread.h"
#include "viewers/ImageZoom.h"
#include "viewers/ViewerFiles.h"
#include "viewers/ViewerLog.h"
#include "viewers/ViewerPrinting.h"

namespace {

enum Text : int32_t {
    TextPrint = 1140,
    TextSave = 1164,
    TextFullScreen = 1165,
    TextRotateLeft = 1166,
    TextRotateRight = 1167,
};

QString Tr(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

constexpr int ButtonBarHeight = 28;
constexpr int ZoomBarWidth = 300;

} // namespace

TImageViewerPanel::TImageViewerPanel(QWidget* aParent) : TTabContentsPanel(aParent) {}

TImageViewerPanel::~TImageViewerPanel() {
    DestroyObjects();
}

void TImageViewerPanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    FFullScreenViewer = std::make_unique<TFSImageViewer>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FImagePanel = new QWidget(this);
    FImagePanel->setObjectName(QStringLiteral("ImagePanel"));
    layout->addWidget(FImagePanel);
    auto* rows = new QVBoxLayout(FImagePanel);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    auto* buttonPanel = new QWidget(FImagePanel);
    buttonPanel->setFixedHeight(ButtonBarHeight);
    auto* buttons = new QHBoxLayout(buttonPanel);
    buttons->setContentsMargins(3, 0, 3, 0);
    buttons->setSpacing(3);
    const auto addButton = [&](const char* aName, void (TImageViewerPanel::*aAction)()) {
        auto* button = new QToolButton(buttonPanel);
        button->setObjectName(QLatin1String(aName));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, aAction);
        buttons->addWidget(button);
        return button;
    };
    FSaveBtn = addButton("SaveBtn", &TImageViewerPanel::SaveBtnClick);
    FPrintBtn = addButton("PrintBtn", &TImageViewerPanel::PrintBtnClick);
    FFullScreenBtn = addButton("FullScreenBtn", &TImageViewerPanel::FullScreenBtnClick);
    FRotateLeftBtn = addButton("RotateLeftBtn", &TImageViewerPanel::RotateLeftBtnClick);
    FRotateRightBtn = addButton("RotateRightBtn", &TImageViewerPanel::RotateRightBtnClick);
    FZoomTb = new QSlider(Qt::Horizontal, buttonPanel);
    FZoomTb->setObjectName(QStringLiteral("ZoomTb"));
    // The range comes before the value, because a slider clamps its value to the range in force,
    // which is 0 to 99 by default.
    FZoomTb->setRange(ZoomMin, ZoomMax);
    FZoomTb->setValue(ZoomActual);
    FZoomTb->setFixedWidth(ZoomBarWidth);
    connect(FZoomTb, &QSlider::valueChanged, this, [this] {
        ApplyZoom();
        DrawImage();
    });
    buttons->addWidget(FZoomTb);
    buttons->addStretch();
    rows->addWidget(buttonPanel);

    FScrollBox = new QScrollArea(FImagePanel);
    FScrollBox->setObjectName(QStringLiteral("ImageScrollBox"));
    FScrollBox->setFrameShape(QFrame::NoFrame);
    // The picture sits on white, whatever the theme.
    FScrollBox->viewport()->setStyleSheet(QStringLiteral("background-color: white;"));
    FScrollBox->setWidgetResizable(false);
    FScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FImage = new QLabel;
    FImage->setObjectName(QStringLiteral("Image"));
    FImage->setScaledContents(false);
    FImage->resize(0, 0);
    FScrollBox->setWidget(FImage);
    rows->addWidget(FScrollBox, 1);
    UpdateTranslation();
    // This comes last, because LoadFromBytes refuses to load until FImage exists.
    ReadParametersWhenReady(this);
}

void TImageViewerPanel::DestroyObjects() {
    // Deleting the worker waits for its thread to end, so no decoding or animation goes on behind
    // a panel that is being taken apart.
    FThread.reset();
    FFullScreenViewer.reset();
    TTabContentsPanel::DestroyObjects();
}

bool TImageViewerPanel::LoadFromBytes(const QByteArray& aBytes, const QString& aContentType) {
    // A set FThread means that bytes were handed over already, even if decoding them failed, so a
    // second load is refused.
    if (FThread || FImage == nullptr)
        return false;
    FContentType = aContentType;
    FThread = std::make_unique<TImageViewerPanelThread>();
    // The connections are queued, so the slots run in the panel's thread, where widgets may be
    // touched, although the signals are emitted in the worker's.
    connect(FThread.get(), &TImageViewerPanelThread::Decoded, this, &TImageViewerPanel::WorkerDecoded,
            Qt::QueuedConnection);
    connect(FThread.get(), &TImageViewerPanelThread::Rendered, this, &TImageViewerPanel::WorkerRendered,
            Qt::QueuedConnection);
    FThread->LoadFromBytes(aBytes, aContentType, FFileName);
    FThread->Start();
    FThread->RequestDecode();
    SetStatus(StatusBusy);
    return true;
}

void TImageViewerPanel::WorkerDecoded(bool aSuccess) {
    SetStatus(StatusIdle);
    if (!aSuccess || !TakeBitmap()) {
        qCWarning(lcViewers).noquote() << "the image viewer could not show" << FFileName;
        return;
    }
    FDecoded = true;
    // Only the first picture picks the zoom. WorkerRendered leaves this step out, so turns and
    // animation frames keep the zoom the user chose.
    FitZoom();
    ApplyZoom();
    DrawImage();
    qCDebug(lcViewers).noquote() << "image viewer shows" << FFileName << FBitmap.width() << "x"
                                 << FBitmap.height() << "at zoom" << Zoom() << "in"
                                 << FScrollBox->viewport()->width() << "x"
                                 << FScrollBox->viewport()->height();
    const auto centre = [](const QWidget* aButton) {
        const QPoint point = aButton->mapToGlobal(aButton->rect().center());
        return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
    };
    qCDebug(lcViewers).noquote() << "image viewer buttons: save" << centre(FSaveBtn) << "full screen"
                                 << centre(FFullScreenBtn) << "rotate left" << centre(FRotateLeftBtn)
                                 << "rotate right" << centre(FRotateRightBtn);
    // The animation is asked for only now, when the first frame has been taken and drawn; for a
    // still picture the request has no effect.
    FThread->RequestStartAnimation();
}

void TImageViewerPanel::WorkerRendered() {
    if (!TakeBitmap())
        return;
    // A quarter turn swaps width and height, for example 400 by 300 to 300 by 400, so the label is
    // resized before the picture is stretched to it.
    ApplyZoom();
    DrawImage();
}

bool TImageViewerPanel::TakeBitmap() {
    if (!FThread || !FThread->CopyBitmap(FBitmap))
        return false;
    ++FRenderCount;
    return true;
}

void TImageViewerPanel::FitZoom() {
    // With the slider's signal held back, setting the value draws nothing; the caller applies the
    // zoom and draws once itself.
    const QSignalBlocker quiet(FZoomTb);
    FZoomTb->setValue(::FitZoom(FScrollBox->viewport()->size(), FBitmap.size()));
}

void TImageViewerPanel::ApplyZoom() {
    if (FImage != nullptr && !FBitmap.isNull())
        FImage->resize(ZoomedSize(FBitmap.size(), Zoom()));
}

void TImageViewerPanel::DrawImage() {
    if (FBitmap.isNull())
        return;
    // Only one of the two places is drawn: while the full-screen view shows, it gets the picture
    // and the label keeps its last pixmap. ImageDrawn follows either way, and a zoom change emits
    // it as well.
    if (FFullScreenViewer && FFullScreenViewer->ShowingForm())
        static_cast<void>(FFullScreenViewer->DrawCustomBitmap(FBitmap));
    else
        DrawTabPicture();
    Q_EMIT ImageDrawn();
}

void TImageViewerPanel::DrawTabPicture() {
    if (FBitmap.isNull() || FImage == nullptr || FImage->size().isEmpty())
        return;
    FDrawnSmooth = HQViewer();
    FImage->setPixmap(
        QPixmap::fromImage(FBitmap.scaled(FImage->size(), Qt::IgnoreAspectRatio, StretchMode(FDrawnSmooth))));
}

int32_t TImageViewerPanel::Zoom() const {
    return FZoomTb != nullptr ? FZoomTb->value() : ZoomActual;
}

void TImageViewerPanel::SetZoom(int32_t aZoom) {
    // The value goes through the slider, which limits it to the range from ZoomMin to ZoomMax and
    // starts the redraw when it changes; setting the current value again draws nothing.
    if (FZoomTb != nullptr)
        FZoomTb->setValue(aZoom);
}

QSize TImageViewerPanel::ShownSize() const {
    return FImage != nullptr ? FImage->size() : QSize();
}

QWidget* TImageViewerPanel::ScrollBox() const {
    return FScrollBox;
}

TViewerSaveResult TImageViewerPanel::SaveToFile(const QString& aFileName) {
    if (!FThread)
        return {};
    return FSaveAction.SaveTo(this, aFileName, FThread->Bytes(), FOrigin);
}

void TImageViewerPanel::SaveBtnClick() {
    if (FThread)
        FSaveAction.AskAndSave(this, ViewerDownloadsDir(DownloadManager()), FFileName, FThread->Bytes(),
                               FOrigin);
}

void TImageViewerPanel::PrintBtnClick() {
    if (!FThread || FBitmap.isNull())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FFileName);
    printer.setPageOrientation(QPageLayout::Portrait);
    if (AskPrinter(this, printer) && !PrintTo(printer))
        qCWarning(lcViewers).noquote() << "could not print" << FFileName;
}

bool TImageViewerPanel::PrintTo(QPrinter& aPrinter) {
    // The picture comes from the worker and not from FBitmap, because FBitmap carries the turns
    // made on screen.
    const QImage image = FThread ? FThread->UprightFrame() : QImage();
    if (image.isNull())
        return false;
    // The painter's origin is then the corner of the paper, so the margins have to be added by
    // hand below.
    aPrinter.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&aPrinter))
        return false;
    const int dpi = aPrinter.resolution();
    const QMargins margins = DeviceMargins(ViewerPrinterMargins(DownloadManager()), dpi);
    const QSize page(painter.device()->width(), painter.device()->height());
    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font, painter.device());
    const int usableWidth = page.width() - margins.left() - margins.right();
    // The title is centred between the margins: with a left margin of 200, a usable width of 4000
    // and a title 1000 wide, it starts at 200 + 3000 / 2 = 1700.
    const int titleLeft = margins.left() + (usableWidth - metrics.horizontalAdvance(FFileName)) / 2;
    painter.drawText(titleLeft, margins.top() + metrics.ascent(), FFileName);
    // The picture's pixels are screen pixels, at 96 dots per inch.
    const QSize printed(qRound(image.width() * dpi / 96.0), qRound(image.height() * dpi / 96.0));
    // At 600 dots per inch a picture 960 pixels wide asks for 960 * 600 / 96 = 6000 dots, which is
    // ten inches. The top passed here leaves 10 dots below the title line.
    const QRect area = PrintedImageRect(page, margins, margins.top() + metrics.height() + 10, printed);
    if (!area.isEmpty())
        painter.drawImage(area, image);
    return painter.end();
}

void TImageViewerPanel::FullScreenBtnClick() {
    // Execute has to come before DrawImage, which sends the picture to the full-screen view only
    // once that view is showing.
    if (FBitmap.isNull() || !FFullScreenViewer->Execute(window(), HQViewer()))
        return;
    DrawImage();
}

bool TImageViewerPanel::HQViewer() const {
    THubAccess* hub = DownloadManager();
    return hub == nullptr || hub->Settings().Values().HQImageViewer;
}

void TImageViewerPanel::UpdateCfg() {
    TTabContentsPanel::UpdateCfg();
    // Read again after many kinds of change: only a new choice draws again.
    const bool smooth = HQViewer();
    if (FFullScreenViewer && FFullScreenViewer->ShowingForm() &&
        FFullScreenViewer->Form()->HQViewer() != smooth)
        FFullScreenViewer->SetHQViewer(smooth);
    if (FDrawnSmooth == smooth)
        return;
    qCDebug(lcViewers).noquote() << "image viewer draws" << FFileName << "with"
                                 << (smooth ? "smooth" : "plain") << "stretching";
    // DrawTabPicture is called here and not DrawImage, so ImageDrawn is not emitted and the tab is
    // redrawn even behind an open full-screen view.
    DrawTabPicture();
}

void TImageViewerPanel::RotateLeftBtnClick() {
    // -1 asks for a counter-clockwise quarter turn and 1 for a clockwise one. The call only posts
    // the request; a turned picture comes back through WorkerRendered.
    if (FThread)
        FThread->RequestRotate(-1);
}

void TImageViewerPanel::RotateRightBtnClick() {
    if (FThread)
        FThread->RequestRotate(1);
}

bool TImageViewerPanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    TViewerFile file;
    if (!ReadFileForTab(this, aURI, file))
        return false;
    // The name is set before the load, because the worker copies it and uses it to detect the
    // image type. The empty content type leaves only the name and the leading bytes to go by.
    SetFileName(file.Name);
    SetOrigin(file.Origin);
    return LoadFromBytes(file.Bytes, QString());
}

void TImageViewerPanel::CheckParameters() {
    ReadParametersWhenReady(this);
}

void TImageViewerPanel::UpdateTranslation() {
    if (FSaveBtn == nullptr)
        return;
    const auto label = [](QToolButton* aButton, int32_t aText) {
        aButton->setText(Tr(aText));
        aButton->setToolTip(Tr(aText));
    };
    label(FSaveBtn, TextSave);
    label(FPrintBtn, TextPrint);
    label(FFullScreenBtn, TextFullScreen);
    label(FRotateLeftBtn, TextRotateLeft);
    label(FRotateRightBtn, TextRotateRight);
}

void TImageViewerPanel::SetFocusedComponent() {
    if (FScrollBox != nullptr && isVisible())
        FScrollBox->setFocus();
}
