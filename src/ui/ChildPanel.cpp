/*
 * Builds and lays out one row of a manager. AfterCreation creates the controls, loads the icon and
 * then places everything, while a resize repeats just the horizontal pass. Descendants extend the
 * virtual steps and learn from aRight how much room the remove button leaves them. The manager
 * supplies the sibling count, the loading state and the separator colour; without one a row counts
 * no siblings.
 */
#include "ui/ChildPanel.h"

#include <algorithm>

#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QToolButton>

#include "platform/base/SwallowedError.h"
#include "platform/gui/GuiHelpers.h"
#include "ui/CustomUxTheme.h"
#include "ui/DialogTexts.h"
#include "ui/ImgLibrary.h"
#include "ui/PanelManager.h"
#include "ui/UiLog.h"

namespace {

constexpr int32_t TextRemove = 1180;
constexpr int32_t RemoveIcon = 178;
constexpr int Margin = 10;

} // namespace

TChildPanel::TChildPanel(QWidget* aParent) : TPanelEx(aParent) {}

void TChildPanel::SetModified(bool aValue) {
    FModified = aValue;
    // Clearing the mark stays with this row, since other rows may still have changes.
    if (aValue && FParentMgr)
        FParentMgr->SetModified(true);
}

bool TChildPanel::CanClose() const {
    return SiblingsCount() > 1;
}

int32_t TChildPanel::SiblingsCount() const {
    return FParentMgr ? FParentMgr->ChildPanelCount() : 0;
}

int32_t TChildPanel::SiblingIndex() const {
    return FParentMgr ? FParentMgr->ChildPanelIndex(this) : 0;
}

bool TChildPanel::ParentLoading() const {
    return FParentMgr && FParentMgr->Loading();
}

int TChildPanel::MaxComponentBottom() const {
    int bottom = 0;
    // Hidden children count as well; without children the result is the 2 pixels of spare room.
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bottom = std::max(bottom, child->y() + child->height());
    return bottom + 2;
}

int TChildPanel::RowTop(int aLine) {
    return 34 * (aLine - 1) + Margin;
}

void TChildPanel::AfterCreation(const TImgLibrary* aImages) {
    // These virtual steps run after construction so that descendants' overrides are reached. The
    // controls must exist before they get icons, and the extra components before the arranging.
    CreateControls();
    LoadImages(aImages);
    CreateExtraComponents();
    int right = width() - Margin;
    ArrangeHorizontally(right);
    ArrangeVertically();
}

void TChildPanel::CreateControls() {
    FRemoveBtn = new QToolButton(this);
    FRemoveBtn->resize(23, 22);
    FRemoveBtn->move(FRemoveBtn->x(), 11);
    FRemoveBtn->setAutoRaise(true);
    FRemoveBtn->setToolTip(DialogText(TextRemove, "Remove"));
    QObject::connect(FRemoveBtn, &QToolButton::clicked, this, [this] {
        // Asked at the click, because the number of siblings can change after the button is made.
        if (CanClose() && FParentMgr)
            FParentMgr->PostRemoveChildPanel(FID);
    });
}

void TChildPanel::LoadImages(const TImgLibrary* aImages) {
    if (!FRemoveBtn || aImages == nullptr)
        return;
    TColor background = clWhite;
    TStyleServices* style = TCustomUxTheme::ActiveStyle();
    // The glyph is drawn on the style's panel colour, or on white when themes are off or the style
    // has no such colour.
    if (!(FTryUseThemes && UseThemedStyle() && style != nullptr &&
          style->GetElementColor(TThemedElement::tpPanelBackground, TElementColor::ecFillColor, background)))
        background = clWhite;
    QImage glyph;
    if (aImages->LoadImage(RemoveIcon, glyph, background, false, 16, 16))
        FRemoveBtn->setIcon(QIcon(QPixmap::fromImage(glyph)));
}

void TChildPanel::ArrangeHorizontally(int& aRight) {
    if (FRemoveBtn) {
        FRemoveBtn->move(width() - Margin - FRemoveBtn->width(), FRemoveBtn->y());
        // In a row 300 wide the 23 pixel button goes to x = 267, and aRight becomes 257.
        aRight = FRemoveBtn->x() - Margin;
    } else
        aRight = width() - Margin;
}

void TChildPanel::ArrangeVertically() {
    CenterInRow(FRemoveBtn, 1);
}

void TChildPanel::Reset() {
    FID = -1;
    FModified = false;
}

void TChildPanel::UpdateTranslation() {
    if (FRemoveBtn)
        FRemoveBtn->setToolTip(DialogText(TextRemove, "Remove"));
}

void TChildPanel::CenterInRow(QWidget* aControl, int aLine) {
    if (aControl != nullptr)
        aControl->move(aControl->x(), RowTop(aLine) + (24 - aControl->height()) / 2);
}

void TChildPanel::resizeEvent(QResizeEvent* aEvent) {
    TPanelEx::resizeEvent(aEvent);
    int right = width() - Margin;
    ArrangeHorizontally(right);
}

void TChildPanel::paintEvent(QPaintEvent* aEvent) {
    TPanelEx::paintEvent(aEvent);
    if (SkipPaint() || !FParentMgr)
        return;
    const TColor separator = FParentMgr->TitleBkg();
    const QColor own = Color();
    // A separator in the row's own colour would not show, so it is left out.
    if (separator == clNone ||
        separator == TColor(plat::RGB(uint8_t(own.red()), uint8_t(own.green()), uint8_t(own.blue()))))
        return;
    const auto rgb = plat::COLORREF(ColorToRGB(separator));
    QPainter painter(this);
    painter.setPen(QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb)));
    painter.drawLine(0, 0, width(), 0);
}
