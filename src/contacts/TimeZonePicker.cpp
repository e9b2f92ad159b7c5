#include "contacts/TimeZonePicker.h"

#include <algorithm>
#include <cstdlib>

#include <QLineEdit>
#include <QRegularExpression>
#include <QToolButton>

#include "contacts/TimeZonesDlg.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int32_t TextSelectTimeZone = 1223;
constexpr int32_t LargestHour = 23;
constexpr int32_t LargestMinute = 59;

} // namespace

TTimeZonePicker::TTimeZonePicker(QWidget* aParent) : QWidget(aParent) {
    FTimeZoneEdt = new QLineEdit(this);
    FTimeZoneEdt->setObjectName(QStringLiteral("TimeZoneOffset"));
    FTimeZoneEdt->setInputMask(QStringLiteral("#00:00;_"));
    FTimeZoneBtn = new QToolButton(this);
    FTimeZoneBtn->setObjectName(QStringLiteral("ChooseTimeZone"));
    FTimeZoneBtn->setText(QStringLiteral("\u2026"));
    FTimeZoneBtn->setAutoRaise(true);
    FTimeZoneBtn->resize(23, 22);
    UpdateTranslation();
    FShowing = true;
    FTimeZoneEdt->setText(FormatOffset(0));
    FShowing = false;
    QObject::connect(FTimeZoneEdt, &QLineEdit::textChanged, this, [this] { EditChanged(); });
    QObject::connect(FTimeZoneBtn, &QToolButton::clicked, this, [this] { ChooseTimeZone(); });
    // Wide enough for the whole offset, sign and minutes included, at the edit's own font.
    const int textWidth = FTimeZoneEdt->fontMetrics().horizontalAdvance(QStringLiteral("+00:00_")) + 16;
    resize(std::max(75, textWidth + 5 + FTimeZoneBtn->width()), FTimeZoneEdt->sizeHint().height());
}

void TTimeZonePicker::UpdateTranslation() {
    FTimeZoneBtn->setToolTip(DialogText(TextSelectTimeZone, "Select time zone"));
}

void TTimeZonePicker::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    FTimeZoneBtn->move(width() - FTimeZoneBtn->width(), std::max(0, (height() - FTimeZoneBtn->height()) / 2));
    FTimeZoneEdt->setGeometry(0, std::max(0, (height() - FTimeZoneEdt->sizeHint().height()) / 2),
                              std::max(20, width() - FTimeZoneBtn->width() - 5),
                              FTimeZoneEdt->sizeHint().height());
}

QString TTimeZonePicker::FormatOffset(int32_t aMinutes) {
    const int32_t magnitude = std::abs(aMinutes);
    return QStringLiteral("%1%2:%3")
        .arg(aMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

bool TTimeZonePicker::ParseOffset(const QString& aText, int32_t& aMinutes) {
    static const QRegularExpression form(
        QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,2})\\s*:\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = form.match(aText);
    if (!match.hasMatch())
        return false;
    const int32_t hours = match.captured(2).toInt();
    const int32_t minutes = match.captured(3).toInt();
    // "+12:75" is no time of day: taken as typed it would be 795 minutes.
    if (hours > LargestHour || minutes > LargestMinute)
        return false;
    const int32_t offset = hours * 60 + minutes;
    aMinutes = match.captured(1) == QLatin1String("-") ? -offset : offset;
    return true;
}

int32_t TTimeZonePicker::Offset() const {
    return FOffset;
}

void TTimeZonePicker::SetOffset(int32_t aMinutes) {
    FOffset = aMinutes;
    FShowing = true;
    FTimeZoneEdt->setText(FormatOffset(aMinutes));
    FShowing = false;
    if (!FInitializing && OnChange)
        OnChange();
}

void TTimeZonePicker::EditChanged() {
    int32_t offset = 0;
    if (FShowing || !ParseOffset(FTimeZoneEdt->text(), offset) || offset == FOffset)
        return;
    FOffset = offset;
    if (!FInitializing && OnChange)
        OnChange();
}

void TTimeZonePicker::ChooseTimeZone() {
    TTimeZonesDlg dialog(window());
    if (dialog.exec() == QDialog::Accepted && dialog.HasChoice())
        SetOffset(dialog.Offset());
}
