#include "ui/ImgLibrary.h"

#include <algorithm>

#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include "core/text/TextHelpers.h"
#include "platform/gui/CanvasTypes.h"
#include "ui/DefaultIconSet.h"
#include "ui/UiLog.h"

namespace {

// GDI's MulDiv: the product divided with halves rounded away from zero.
int32_t MulDiv(int32_t aNumber, int32_t aNumerator, int32_t aDenominator) {
    if (aDenominator == 0)
        return -1;
    const int64_t product = int64_t(aNumber) * aNumerator;
    const int64_t half = std::abs(int64_t(aDenominator)) / 2;
    const int64_t rounded = (product >= 0) == (aDenominator > 0) ? product + (product >= 0 ? half : -half)
                                                                 : product - (product >= 0 ? half : -half);
    return int32_t(rounded / aDenominator);
}

QColor ToQColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

// Where a source of aSourceSize lands when fitted into aCell keeping its proportions.
QRect FittedTarget(QSize aSourceSize, QRect aCell) {
    const float sourceAspect = float(aSourceSize.width()) / float(aSourceSize.height());
    const float cellAspect = float(aCell.width()) / float(aCell.height());
    if (cellAspect < sourceAspect) {
        const int32_t height = RoundFloat(float(aCell.width()) / sourceAspect);
        const int32_t top = aCell.top() + RoundFloat(float(aCell.height() - height) / 2.0f);
        return QRect(aCell.left(), top, aCell.width(), height);
    }
    if (cellAspect > sourceAspect) {
        const int32_t width = RoundFloat(float(aCell.height()) * sourceAspect);
        const int32_t left = aCell.left() + RoundFloat(float(aCell.width() - width) / 2.0f);
        return QRect(left, aCell.top(), width, aCell.height());
    }
    return aCell;
}

void DrawStretched(QImage& aDest, const QRect& aTarget, const QImage& aSource) {
    QPainter painter(&aDest);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Device pixels on both sides: the ratios are set on the images only for their users.
    QImage source = aSource;
    source.setDevicePixelRatio(1.0);
    painter.drawImage(aTarget, source);
}

} // namespace

TImgLibrary::TImgLibrary(const QString& aDataFolder) : FDataFolder(aDataFolder) {
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr)
        SetPixelsPerInch(RoundFloat(96.0f * float(screen->devicePixelRatio())));
}

TImgLibrary::~TImgLibrary() = default;
TImgLibrary::TImgLibrary(TImgLibrary&&) noexcept = default;
TImgLibrary& TImgLibrary::operator=(TImgLibrary&&) noexcept = default;

bool TImgLibrary::DefaultLibrary() const {
    return FLibraryName.compare(QString::fromUtf16(DefaultLibraryName), Qt::CaseInsensitive) == 0;
}

QString TImgLibrary::ImgResourcesPath() const {
    return FDataFolder + QStringLiteral("ImgResources/") + FLibraryName + u'/';
}

QString TImgLibrary::DefaultImgResourcesPath() const {
    return FDataFolder + QStringLiteral("ImgResources/") + QString::fromUtf16(DefaultLibraryName) + u'/';
}

void TImgLibrary::SetPixelsPerInch(int32_t aPixelsPerInch) {
    if (aPixelsPerInch > 0)
        FPixelsPerInch = aPixelsPerInch;
}

QString TImgLibrary::IconFileName(int32_t aImageIdx) {
    return QStringLiteral("%1.png").arg(aImageIdx, 3, 10, QLatin1Char('0'));
}

int32_t TImgLibrary::Scaled(int32_t aSize) const {
    return MulDiv(aSize, FPixelsPerInch, 96);
}

QImage TImgLibrary::DecodeIconFile(const QString& aFileName) {
    if (!QFileInfo(aFileName).isFile())
        return {};
    QImageReader reader(aFileName, "png");
    // The name decides nothing: a file that is not PNG data is not an icon. PNG is built in, so
    // no image-format plugin is probed (loading them all cost the first window tens of ms).
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage TImgLibrary::FindIcon(int32_t aImageIdx, bool aWithDefault) const {
    if (aImageIdx < 0)
        return {};
    const QString name = IconFileName(aImageIdx);
    EnsureDefaultSet();
    QImage icon = DecodeIconFile(ImgResourcesPath() + name);
    if (icon.isNull() && aWithDefault && !DefaultLibrary())
        icon = DecodeIconFile(DefaultImgResourcesPath() + name);
    // The default set is still being written: its icon from the theme meanwhile.
    if (icon.isNull() && FDefaultSetMaker != nullptr && (aWithDefault || DefaultLibrary()))
        icon = FDefaultSetMaker->Icon(aImageIdx);
    return icon;
}

void TImgLibrary::EnsureDefaultSet() const {
    if (FDefaultSetChecked)
        return;
    FDefaultSetChecked = true;
    // Made when missing; an existing set gains the icons added to the program since it was made.
    FDefaultSetMaker = TDefaultIconSetMaker::ForDefaultSet(DefaultImgResourcesPath());
    if (FDefaultSetMaker == nullptr)
        qCWarning(lcUi) << "the default icon set could not be made in" << DefaultImgResourcesPath();
}

bool TImgLibrary::WaitForDefaultSet() const {
    if (FDefaultSetMaker != nullptr)
        return FDefaultSetMaker->Wait();
    return QFileInfo(DefaultImgResourcesPath()).isDir();
}

void TImgLibrary::GrayscaleBitmap(QImage& aBitmap) {
    for (int y = 0; y < aBitmap.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(aBitmap.scanLine(y));
        for (int x = 0; x < aBitmap.width(); ++x) {
            const QRgb pixel = line[x];
            const int32_t grey =
                std::min(255, RoundFloat(0.299f * float(qRed(pixel)) + 0.587f * float(qGreen(pixel)) +
                                         0.114f * float(qBlue(pixel))));
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel));
        }
    }
}

void TImgLibrary::DrawIntoCell(const QImage& aSource, QImage& aDest, bool aTwoCells, bool aSecondCell,
                               TColor aBkgColor) {
    if (aSource.isNull() || aDest.isNull() || aSource.height() == 0)
        return;
    const int32_t cellWidth = aTwoCells ? aDest.width() / 2 : aDest.width();
    const int32_t cellLeft = aTwoCells && aSecondCell ? cellWidth : 0;
    const QRect cell(cellLeft, 0, cellWidth, aDest.height());
    {
        QPainter painter(&aDest);
        painter.fillRect(QRect(cellLeft, 0, cellWidth + 1, aDest.height()), ToQColor(aBkgColor));
    }
    DrawStretched(aDest, FittedTarget(aSource.size(), cell), aSource);
}

bool TImgLibrary::LoadImage(int32_t aImageIdx, QImage& aRsltBitmap, TColor aBkgColor, bool aAddGray,
                            int32_t aWidth, int32_t aHeight) const {
    QImage icon = FindIcon(aImageIdx, true);
    const int32_t width = Scaled(aAddGray ? aWidth * 2 : aWidth);
    const int32_t height = Scaled(aHeight);
    if (icon.isNull() || width <= 0 || height <= 0)
        return false;
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    DrawIntoCell(icon, result, aAddGray, false, aBkgColor);
    if (aAddGray) {
        GrayscaleBitmap(icon);
        DrawIntoCell(icon, result, true, true, aBkgColor);
    }
    result.setDevicePixelRatio(FPixelsPerInch / 96.0);
    aRsltBitmap = result;
    return true;
}

bool TImgLibrary::LoadImage(int32_t aImageIdx, QImage& aRsltBitmap) const {
    if (aRsltBitmap.isNull() || aRsltBitmap.width() == 0 || aRsltBitmap.height() == 0)
        return false;
    const QImage icon = FindIcon(aImageIdx, true);
    if (icon.isNull())
        return false;
    DrawStretched(aRsltBitmap, QRect(0, 0, aRsltBitmap.width(), aRsltBitmap.height()), icon);
    return true;
}

bool TImgLibrary::LoadImageAndStretch(int32_t aImageIdx, QImage& aRsltBitmap) const {
    if (aRsltBitmap.isNull() || aRsltBitmap.width() == 0 || aRsltBitmap.height() == 0)
        return false;
    const QImage icon = FindIcon(aImageIdx, false);
    if (icon.isNull())
        return false;
    const int32_t width = aRsltBitmap.width();
    const int32_t height = aRsltBitmap.height();
    if (aRsltBitmap.hasAlphaChannel())
        aRsltBitmap.fill(Qt::transparent);
    else
        aRsltBitmap.fill(aRsltBitmap.pixel(0, height - 1));
    const float ratio = float(icon.width()) / float(icon.height());
    QRect target(0, 0, width, height);
    if (ratio > 1.0f) {
        const int32_t d = RoundFloat(float(width) / ratio);
        target = QRect(0, (height - d) / 2, width, d);
    } else if (ratio < 1.0f) {
        const int32_t d = RoundFloat(float(height) * ratio);
        target = QRect((width - d) / 2, 0, d, height);
    }
    DrawStretched(aRsltBitmap, target, icon);
    return true;
}
