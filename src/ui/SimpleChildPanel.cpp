/*
 * Builds a labelled row and converts its height between lines and pixels. The child widgets are
 * made in CreateObjects, which the base's AfterCreation runs; until then the getters answer
 * defaults, and a background colour is stored for CreateObjects to apply. From then on resizeEvent
 * keeps the background as large as the row.
 */
#include "ui/SimpleChildPanel.h"

#include <QLabel>
#include <QResizeEvent>

#include "platform/base/SwallowedError.h"
#include "ui/PanelEx.h"
#include "ui/UiLog.h"

namespace {

// A COLORREF keeps red in its lowest byte, unlike QRgb, so the channels are taken out one by one.
QColor ToQColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

} // namespace

TSimpleChildPanel::TSimpleChildPanel(QWidget* aParent) : TScrollBoxExChildPanel(aParent) {}

void TSimpleChildPanel::CreateObjects() {
    TScrollBoxExChildPanel::CreateObjects();
    FBackgroundPnl = new TPanelEx(this);
    FBackgroundPnl->setGeometry(rect());
    FBackgroundPnl->setFocusPolicy(Qt::NoFocus);
    if (FBkgColor != clNone)
        FBackgroundPnl->SetColor(ToQColor(FBkgColor));
    FNameLbl = new QLabel(FBackgroundPnl);
    FNameLbl->setGeometry(2, 2, 80, LineHeight - 4);
}

QString TSimpleChildPanel::PanelName() const {
    return FNameLbl ? FNameLbl->text() : QString();
}

// A name given before the label exists is dropped, unlike the background colour.
void TSimpleChildPanel::SetPanelName(const QString& aValue) {
    if (FNameLbl)
        FNameLbl->setText(aValue);
}

// Undoes SetPanelHeight: 3 lines make 71 pixels, and (71 - 2) / 23 is 3 again. A height of 0 gives
// -2 / 23, which integer division cuts to 0.
int TSimpleChildPanel::PanelHeight() const {
    return (height() - 2) / LineHeight;
}

void TSimpleChildPanel::SetPanelHeight(int aValue) {
    resize(width(), aValue <= 0 ? 0 : LineHeight * aValue + 2);
}

void TSimpleChildPanel::SetBkgColor(TColor aValue) {
    FBkgColor = aValue;
    if (FBackgroundPnl) {
        FBackgroundPnl->SetColor(ToQColor(aValue));
        update();
    }
}

// With the label as CreateObjects places it, this is 2 + 80 + 2 = 84.
int TSimpleChildPanel::ValueLeft() const {
    return FNameLbl ? FNameLbl->x() + FNameLbl->width() + 2 : 2;
}

void TSimpleChildPanel::resizeEvent(QResizeEvent* aEvent) {
    TScrollBoxExChildPanel::resizeEvent(aEvent);
    if (FBackgroundPnl)
        FBackgroundPnl->setGeometry(rect());
}
