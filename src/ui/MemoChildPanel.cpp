/*
 * Adds a read-only text editor to the base row and passes the value, colour and scroll bar
 * settings on to it. The editor exists only after CreateObjects has found a name label. Until then
 * setting text or scroll bars does nothing, and reading them gives an empty string or false.
 */
#include "ui/MemoChildPanel.h"

#include <QLabel>
#include <QPlainTextEdit>

#include "platform/base/SwallowedError.h"
#include "ui/PanelEx.h"
#include "ui/UiLog.h"

namespace {

// A COLORREF holds red in its lowest byte, so 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

} // namespace

TMemoChildPanel::TMemoChildPanel(QWidget* aParent) : TSimpleChildPanel(aParent) {}

void TMemoChildPanel::CreateObjects() {
    TSimpleChildPanel::CreateObjects();
    if (NameLabel() == nullptr)
        return;
    FValueMem = new QPlainTextEdit(BackgroundPanel());
    FValueMem->setGeometry(ValueLeft(), 2, 300, LineHeight);
    FValueMem->setReadOnly(true);
    FValueMem->setFrameShape(QFrame::NoFrame);
    FValueMem->setFocusPolicy(Qt::NoFocus);
    SetShowScrollBars(false);
    // A colour set before the editor existed reached only the base class, so it is applied again
    // now.
    if (BkgColor() != clNone)
        SetBkgColor(BkgColor());
}

QString TMemoChildPanel::PanelValue() const {
    return FValueMem ? FValueMem->toPlainText() : QString();
}

void TMemoChildPanel::SetPanelValue(const QString& aValue) {
    if (FValueMem)
        FValueMem->setPlainText(aValue);
}

void TMemoChildPanel::SetStrings(const QStringList& aLines) {
    SetPanelValue(aLines.join(u'\n'));
}

bool TMemoChildPanel::ShowScrollBars() const {
    return FValueMem && FValueMem->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
           FValueMem->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded;
}

void TMemoChildPanel::SetShowScrollBars(bool aValue) {
    if (!FValueMem)
        return;
    const Qt::ScrollBarPolicy policy = aValue ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    FValueMem->setVerticalScrollBarPolicy(policy);
    FValueMem->setHorizontalScrollBarPolicy(policy);
}

void TMemoChildPanel::SetBkgColor(TColor aValue) {
    TSimpleChildPanel::SetBkgColor(aValue);
    // clNone still goes to the base class but leaves the editor's last colour as it is.
    if (FValueMem && aValue != clNone) {
        QPalette palette = FValueMem->palette();
        palette.setColor(QPalette::Base, ToQColor(aValue));
        FValueMem->setPalette(palette);
    }
}

void TMemoChildPanel::Reset() {
    if (FValueMem)
        FValueMem->clear();
}

void TMemoChildPanel::resizeEvent(QResizeEvent* aEvent) {
    TSimpleChildPanel::resizeEvent(aEvent);
    // With the editor at x 100, a width of 400 gives 298; max keeps a very narrow row at 0.
    if (FValueMem)
        FValueMem->setGeometry(FValueMem->x(), FValueMem->y(), std::max(0, width() - FValueMem->x() - 2),
                               std::max(0, height() - FValueMem->y()));
}
