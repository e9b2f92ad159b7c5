/*
 * Enlarges or shrinks a visual style in place from 96 pixels per inch to the scaler's own value.
 * The walk over the object tree comes first: it scales positions, margins and bitmap links, and
 * records the rectangles of the window frame's parts. The bitmap is resized after that, because it
 * needs those records to keep the frame's alpha sharp. Scaling a style twice would multiply its
 * sizes again, so the names of finished styles are kept in one set shared by all scalers, under a
 * mutex.
 */
#include "ui/VclStyleScaler.h"

#include <cmath>
#include <mutex>
#include <set>

#include <QPainter>

namespace {

std::mutex ScaledStylesLock;
// The set is built on first use, so it does not depend on the order in which files set up their
// statics. Callers hold ScaledStylesLock.
std::set<QString>& ScaledStyles() {
    static std::set<QString> names;
    return names;
}

// What an object is, from its parent's state and its name (any other pair gives 0): the window
// frame's parts are recorded as they are scaled.
int ObjectState(int aParentState, const QString& aName) {
    struct TRule {
        int Parent;
        const char* Name;
        int State;
    };
    // The walk starts in state 1, so Form, Image, Title goes 1, 2, 4, 8. No rule has parent 0, so
    // everything below an unlisted object stays at 0 as well.
    static constexpr TRule Rules[] = {
        {1, "Form", 2},           {1, "ToolWindow", 9},  {2, "Mask", 3},         {2, "Image", 4},
        {4, "LeftBorder", 5},     {4, "RightBorder", 6}, {4, "BottomBorder", 7}, {4, "Title", 8},
        {9, "Mask", 10},          {9, "Image", 11},      {11, "LeftBorder", 12}, {11, "RightBorder", 13},
        {11, "BottomBorder", 14}, {11, "Title", 15},
    };
    for (const TRule& rule : Rules)
        if (rule.Parent == aParentState && aName.compare(QLatin1String(rule.Name), Qt::CaseInsensitive) == 0)
            return rule.State;
    return 0;
}

// Both corners belong to the rectangle: edges 13 and 23 give a width of 11.
QRect FromEdges(int32_t aLeft, int32_t aTop, int32_t aRight, int32_t aBottom) {
    return QRect(QPoint(aLeft, aTop), QPoint(aRight, aBottom));
}

} // namespace

// After this, a style of any name is scaled again when asked for, so one that still holds scaled
// values would grow a second time.
void TVclStyleScaler::ForgetScaledStyles() {
    const std::lock_guard lock(ScaledStylesLock);
    ScaledStyles().clear();
}

// Used for left and top edges, with Floor for right and bottom ones, so that a part is rounded
// inwards and takes no pixels of its neighbour in the bitmap.
int32_t TVclStyleScaler::Ceil(int32_t aValue) const {
    return int32_t(std::ceil(double(aValue) * FPixelsPerInch / 96.0));
}

int32_t TVclStyleScaler::Floor(int32_t aValue) const {
    return int32_t(std::floor(double(aValue) * FPixelsPerInch / 96.0));
}

int32_t TVclStyleScaler::Nearest(int32_t aValue) const {
    // std::round takes halves away from zero.
    return int32_t(std::round(double(aValue) * FPixelsPerInch / 96.0));
}

// True only when the style was changed. It is left untouched when it is null, already recorded, or
// does not have exactly one bitmap, and when the resolution is 96 or not positive.
bool TVclStyleScaler::ScaleStyle(TVisualStyle* aStyle) {
    if (aStyle == nullptr || FPixelsPerInch == 96 || FPixelsPerInch <= 0)
        return false;
    {
        const std::lock_guard lock(ScaledStylesLock);
        if (ScaledStyles().contains(aStyle->Name()))
            return false;
    }
    if (aStyle->Bitmaps().size() != 1)
        return false;
    // The records of a style scaled earlier would otherwise sharpen the wrong places in this
    // bitmap.
    FFormInfo = {};
    FToolWindowInfo = {};
    const QImage& bitmap = aStyle->Bitmaps().front();
    const int width = Nearest(bitmap.width());
    const int height = Nearest(bitmap.height());
    for (TVisualStyle::TObject& object : aStyle->Objects())
        ScaleObject(object, 1);
    // The reference still names the old image while ScaleBitmap builds the new one; the assignment
    // comes last.
    aStyle->Bitmaps().front() = ScaleBitmap(bitmap, width, height);
    const std::lock_guard lock(ScaledStylesLock);
    // Recorded only after the work is done, so a style that was refused can be tried again.
    ScaledStyles().insert(aStyle->Name());
    return true;
}

void TVclStyleScaler::ScaleGeometry(TVisualStyle::TObject& aObject) const {
    // The far edges must be computed before Left and Top change. At 120 per inch, Left 10 and
    // Width 10 have their right edge at 19; the edges become 13 and 23, and the width 11.
    const int32_t right = aObject.Left + aObject.Width - 1;
    const int32_t bottom = aObject.Top + aObject.Height - 1;
    aObject.Left = Ceil(aObject.Left);
    aObject.Top = Ceil(aObject.Top);
    aObject.Width = Floor(right) - aObject.Left + 1;
    aObject.Height = Floor(bottom) - aObject.Top + 1;
    aObject.MarginLeft = Nearest(aObject.MarginLeft);
    aObject.MarginTop = Nearest(aObject.MarginTop);
    aObject.MarginRight = Nearest(aObject.MarginRight);
    aObject.MarginBottom = Nearest(aObject.MarginBottom);
    aObject.TextMarginLeft = Nearest(aObject.TextMarginLeft);
    aObject.TextMarginTop = Nearest(aObject.TextMarginTop);
    aObject.TextMarginRight = Nearest(aObject.TextMarginRight);
}

QRect TVclStyleScaler::ScaleLink(TVisualStyle::TObject& aObject, const QString& aLinkName) const {
    const auto it = aObject.Links.find(aLinkName);
    // A link the object lacks gives a null rectangle, which the bitmap step passes over as empty.
    if (it == aObject.Links.end())
        return {};
    TVisualStyle::TLink& link = it->second;
    // The link is changed in place, so each name may be passed only once for an object.
    link = {Ceil(link.Left), Ceil(link.Top), Floor(link.Right), Floor(link.Bottom)};
    return FromEdges(link.Left, link.Top, link.Right, link.Bottom);
}

void TVclStyleScaler::ScaleObject(TVisualStyle::TObject& aObject, int aParentState) {
    ScaleGeometry(aObject);
    const int state = ObjectState(aParentState, aObject.Name);
    const QString& kind = aObject.ClassName;
    if (kind == u"TSeBitmapObject") {
        const QRect mask = ScaleLink(aObject, QStringLiteral("FBitmap"));
        // States 3 and 10 are the masks of the form and of the tool window.
        if (state == 3)
            FFormInfo.Mask = mask;
        else if (state == 10)
            FToolWindowInfo.Mask = mask;
    } else if (kind == u"TSeActiveBitmap") {
        const QRect normal = ScaleLink(aObject, QStringLiteral("FBitmap"));
        const QRect active = ScaleLink(aObject, QStringLiteral("FActiveBitmap"));
        // States 5 to 8 are the form's left, right and bottom borders and its title; 12 to 15 are
        // the same parts of the tool window.
        TMaskInfo* info = state >= 5 && state <= 8     ? &FFormInfo
                          : state >= 12 && state <= 15 ? &FToolWindowInfo
                                                       : nullptr;
        if (info != nullptr) {
            // Both ranges map to 0 to 3, so the pairs below must keep the order of the states:
            // title is 8 or 15 and gives 3.
            const int part = state >= 12 ? state - 12 : state - 5;
            std::pair<QRect*, QRect*> targets[] = {
                {&info->NormalLeftBorder, &info->ActiveLeftBorder},
                {&info->NormalRightBorder, &info->ActiveRightBorder},
                {&info->NormalBottomBorder, &info->ActiveBottomBorder},
                {&info->NormalTitle, &info->ActiveTitle},
            };
            *targets[part].first = normal;
            *targets[part].second = active;
        }
    } else if (kind == u"TSeSystemButton") {
        // This replaces the width ScaleGeometry has just computed, whatever the style gave: at 144
        // per inch it is 42.
        if (aObject.Name.compare(u"btnSysMenu", Qt::CaseInsensitive) == 0)
            aObject.Width = Nearest(28);
        // Only the change to the links matters here; the returned rectangles are not part of the
        // frame records.
        for (const char* link : {"FBitmap", "FActiveBitmap", "FBitmapPressed", "FBitmapHot"})
            static_cast<void>(ScaleLink(aObject, QLatin1String(link)));
    } else if (kind == u"TSeButtonObject") {
        for (const char* link :
             {"FBitmap", "FBitmapFocused", "FBitmapHot", "FBitmapPressed", "FBitmapDisabled"})
            static_cast<void>(ScaleLink(aObject, QLatin1String(link)));
    }
    // Children of an object in state 0 are still scaled; they just are not recorded.
    for (TVisualStyle::TObject& child : aObject.Children)
        ScaleObject(child, state);
}

QImage TVclStyleScaler::ScaleBitmap(const QImage& aBitmap, int aWidth, int aHeight) const {
    if (aBitmap.isNull() || aWidth <= 0 || aHeight <= 0)
        return aBitmap;
    // Straight (not premultiplied) alpha, so colour and alpha are resampled each on their own.
    const QImage source = aBitmap.convertToFormat(QImage::Format_ARGB32);
    QImage smooth = source.scaled(aWidth, aHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage hard = source.scaled(aWidth, aHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // The loop below works on 32-bit pixels with straight alpha, so the smooth copy is put into
    // that format whatever the scaling returned.
    smooth = smooth.convertToFormat(QImage::Format_ARGB32);
    // The frame masks keep sharp edges: their alpha is taken unblended.
    for (const TMaskInfo* info : {&FFormInfo, &FToolWindowInfo}) {
        for (const QRect& rect : {info->Mask, info->NormalLeftBorder, info->ActiveLeftBorder,
                                  info->NormalRightBorder, info->ActiveRightBorder, info->NormalBottomBorder,
                                  info->ActiveBottomBorder, info->NormalTitle, info->ActiveTitle}) {
            if (rect.isEmpty())
                continue;
            // One more column and row are taken in, since inward rounding can leave a gap: at 120
            // per inch a part ending at 19 now ends at 23 and its neighbour starts at 25, so
            // column 24 is covered too. The clipping keeps the loops inside the image.
            const QRect area = rect.adjusted(0, 0, 1, 1).intersected(smooth.rect());
            for (int y = area.top(); y <= area.bottom(); ++y) {
                auto* target = reinterpret_cast<QRgb*>(smooth.scanLine(y));
                const auto* alpha = reinterpret_cast<const QRgb*>(hard.constScanLine(y));
                // Colour stays smooth while alpha comes from the nearest source pixel, so a mask
                // of only 0 and 255 gets no half-transparent edge.
                for (int x = area.left(); x <= area.right(); ++x)
                    target[x] = qRgba(qRed(target[x]), qGreen(target[x]), qBlue(target[x]), qAlpha(alpha[x]));
            }
        }
    }
    return smooth;
}
