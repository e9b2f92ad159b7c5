/*
 * Adds a read-only line edit and an optional tool button to the labelled row built by the base
 * class. CreateObjects makes both controls on the background panel, and ArrangeControls places
 * them again when the row is resized or the button is switched on or off. Until CreateObjects has
 * made them both pointers are null, so the methods test them first and use the base class or do
 * nothing.
 */
#include "ui/EditChildPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>

#include "platform/base/SwallowedError.h"
#include "ui/PanelEx.h"
#include "ui/UiLog.h"

namespace {

QColor ToQColor(TColor aColor) {
    const auto rgb = plat::COLORREF(ColorToRGB(aColor));
    return QColor(plat::GetRValue(rgb), plat::GetGValue(rgb), plat::GetBValue(rgb));
}

} // namespace

TEditChildPanel::TEditChildPanel(QWidget* aParent) : TSimpleChildPanel(aParent) {}

void TEditChildPanel::CreateObjects() {
    TSimpleChildPanel::CreateObjects();
    // When the base class leaves no name label, no controls are made and both pointers stay null.
    if (NameLabel() == nullptr)
        return;
    FValueEdt = new QLineEdit(BackgroundPanel());
    FValueEdt->move(ValueLeft(), 2);
    FValueEdt->resize(300, FValueEdt->sizeHint().height());
    FValueEdt->setReadOnly(true);
    FValueEdt->setFrame(false);
    FValueEdt->setFocusPolicy(Qt::NoFocus);
    FValueBtn = new QToolButton(BackgroundPanel());
    FValueBtn->setGeometry(FValueEdt->x() + FValueEdt->width() + 2, 2, 23, 22);
    FValueBtn->setAutoRaise(true);
    FValueBtn->setVisible(FShowButton);
    QObject::connect(FValueBtn, &QToolButton::clicked, this, [this] {
        if (OnValueBtnClick)
            OnValueBtnClick(FValueBtn);
    });
    // A colour set before the edit existed reached only the base class, so it is set again for the
    // edit's field.
    if (BkgColor() != clNone)
        SetBkgColor(BkgColor());
}

QString TEditChildPanel::PanelValue() const {
    return FValueEdt ? FValueEdt->text() : QString();
}

void TEditChildPanel::SetPanelValue(const QString& aValue) {
    if (FValueEdt)
        FValueEdt->setText(aValue);
}

int TEditChildPanel::PanelHeight() const {
    if (!FValueEdt || FValueEdt->height() == 0)
        return TSimpleChildPanel::PanelHeight();
    // Undoes SetPanelHeight: with an edit 20 high, 3 lines give a height of 62, and (62 - 2) / 20
    // is 3 again. A partial line is dropped.
    return (height() - 2) / FValueEdt->height();
}

void TEditChildPanel::SetPanelHeight(int aValue) {
    if (!FValueEdt) {
        TSimpleChildPanel::SetPanelHeight(aValue);
        return;
    }
    resize(width(), 2 + aValue * FValueEdt->height());
}

void TEditChildPanel::SetShowButton(bool aValue) {
    FShowButton = aValue;
    if (FValueBtn)
        FValueBtn->setVisible(aValue);
    ArrangeControls();
}

void TEditChildPanel::SetValueBtnBitmap(const QImage& aValue) {
    if (FValueBtn && !aValue.isNull())
        FValueBtn->setIcon(QIcon(QPixmap::fromImage(aValue)));
}

void TEditChildPanel::SetButtonHint(const QString& aValue) {
    if (FValueBtn)
        FValueBtn->setToolTip(aValue);
}

void TEditChildPanel::SetBkgColor(TColor aValue) {
    TSimpleChildPanel::SetBkgColor(aValue);
    if (FValueEdt && aValue != clNone) {
        QPalette palette = FValueEdt->palette();
        palette.setColor(QPalette::Base, ToQColor(aValue));
        FValueEdt->setPalette(palette);
    }
}

void TEditChildPanel::Reset() {
    if (FValueEdt)
        FValueEdt->clear();
    SetShowButton(false);
}

void TEditChildPanel::ArrangeControls() {
    if (!FValueEdt || !FValueBtn || BackgroundPanel() == nullptr)
        return;
    const int width = BackgroundPanel()->width();
    if (FShowButton) {
        // In a panel 400 wide, a button 23 wide goes to x = 375 and the edit ends at 373. The
        // lower bound of 0 keeps a narrow panel from giving a negative width.
        FValueBtn->move(width - FValueBtn->width() - 2,
                        (BackgroundPanel()->height() - FValueBtn->height()) / 2);
        FValueEdt->resize(std::max(0, FValueBtn->x() - 2 - FValueEdt->x()), FValueEdt->height());
    } else
        FValueEdt->resize(std::max(0, width - 2 - FValueEdt->x()), FValueEdt->height());
}

void TEditChildPanel::resizeEvent(QResizeEvent* aEvent) {
    TSimpleChildPanel::resizeEvent(aEvent);
    ArrangeControls();
}
