#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "ui/Colors.h"

class QImage;
class TDefaultIconSetMaker;

// The numbered icons of the program: PNG files named by the icon number (at least three digits,
// "007.png") in icon sets, folders under "ImgResources" in the data folder. An icon that the chosen
// set lacks is taken from the default set. Only PNG data is decoded, whatever else a set holds.
//
// Sizes given to the loaders are in logical pixels (96 dots per inch). The images handed back have
// PixelsPerInch / 96 device pixels per logical pixel and carry that device pixel ratio, so that Qt
// paints them at their logical size without scaling them a second time. Loaders report failure by
// their result and leave the caller's image untouched then. The first lookup starts making the
// default set from the installed icon theme when it is missing; until it is in place its icons come
// from the theme. One thread at a time.
class TImgLibrary {
public:
    static constexpr const char16_t* DefaultLibraryName = u"Fugue";

    // aDataFolder ends with "/"; it is GetAppDataFolder() in the program.
    explicit TImgLibrary(const QString& aDataFolder);
    // Waits for a default set still being made.
    ~TImgLibrary();
    TImgLibrary(TImgLibrary&&) noexcept;
    TImgLibrary& operator=(TImgLibrary&&) noexcept;

    [[nodiscard]] const QString& LibraryName() const { return FLibraryName; }
    void SetLibraryName(const QString& aName) { FLibraryName = aName; }
    [[nodiscard]] bool DefaultLibrary() const;
    [[nodiscard]] QString ImgResourcesPath() const;
    [[nodiscard]] QString DefaultImgResourcesPath() const;

    // 96 times the primary screen's device pixel ratio (96 without a screen) until set.
    [[nodiscard]] int32_t PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int32_t aPixelsPerInch);

    [[nodiscard]] static QString IconFileName(int32_t aImageIdx);
    // Waits until a default set that a lookup started making is in place (a dialog that lists the
    // sets); true when it exists.
    [[nodiscard]] bool WaitForDefaultSet() const;

    // The icon fitted into an aWidth x aHeight cell on aBkgColor, keeping its proportions; with
    // aAddGray a second cell to the right holds a grey copy.
    [[nodiscard]] bool LoadImage(int32_t aImageIdx, QImage& aRsltBitmap, TColor aBkgColor, bool aAddGray,
                                 int32_t aWidth, int32_t aHeight) const;
    // The icon stretched over the whole of aRsltBitmap, which must not be empty.
    [[nodiscard]] bool LoadImage(int32_t aImageIdx, QImage& aRsltBitmap) const;
    // From the current set only: the icon centred in aRsltBitmap keeping its proportions, on the
    // bitmap's transparent colour (transparent black when it has alpha, else its bottom-left pixel).
    [[nodiscard]] bool LoadImageAndStretch(int32_t aImageIdx, QImage& aRsltBitmap) const;

    // Decodes a file as PNG only; the result is premultiplied 32-bit ARGB. Null on failure.
    [[nodiscard]] static QImage DecodeIconFile(const QString& aFileName);
    // Each pixel's colour becomes its luminance; alpha is kept.
    static void GrayscaleBitmap(QImage& aBitmap);
    // Draws aSource fitted into the left cell of aDest (or, with aTwoCells, its left or right half)
    // on aBkgColor. Sizes are device pixels.
    static void DrawIntoCell(const QImage& aSource, QImage& aDest, bool aTwoCells, bool aSecondCell,
                             TColor aBkgColor);

private:
    [[nodiscard]] int32_t Scaled(int32_t aSize) const;
    [[nodiscard]] QImage FindIcon(int32_t aImageIdx, bool aWithDefault) const;
    // Starts making the default set from the installed icon theme the first time it is found missing.
    void EnsureDefaultSet() const;

    QString FDataFolder;
    QString FLibraryName {QString::fromUtf16(DefaultLibraryName)};
    int32_t FPixelsPerInch = 96;
    mutable bool FDefaultSetChecked = false;
    mutable std::unique_ptr<TDefaultIconSetMaker> FDefaultSetMaker;
};
