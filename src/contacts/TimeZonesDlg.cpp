#include "contacts/TimeZonesDlg.h"

#include <algorithm>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QTimeZone>
#include <QVBoxLayout>

#include "contacts/TimeZonePicker.h"
#include "ui/DialogTexts.h"

namespace {

constexpr int32_t TextTimeZone = 981;

} // namespace

std::vector<TTimeZonesDlg::TZone> TTimeZonesDlg::SystemZones() {
    std::vector<TZone> zones;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        const QTimeZone zone(id);
        if (!zone.isValid())
            continue;
        const int32_t offset = zone.standardTimeOffset(now) / 60;
        zones.push_back(
            {QStringLiteral("(UTC%1) %2").arg(TTimeZonePicker::FormatOffset(offset), QString::fromUtf8(id)),
             offset});
    }
    std::stable_sort(zones.begin(), zones.end(),
                     [](const TZone& aLeft, const TZone& aRight) { return aLeft.Offset > aRight.Offset; });
    return zones;
}

TTimeZonesDlg::TTimeZonesDlg(QWidget* aParent) : QDialog(aParent), FZones(SystemZones()) {
    setWindowTitle(DialogText(TextTimeZone, "Time zone"));
    resize(394, 372);
    auto* layout = new QVBoxLayout(this);
    FTimeZonesLb = new QListWidget(this);
    FTimeZonesLb->setObjectName(QStringLiteral("TimeZones"));
    for (const TZone& zone : FZones)
        FTimeZonesLb->addItem(zone.Display);
    layout->addWidget(FTimeZonesLb, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(DialogText(TextOk, "Ok"));
    buttons->button(QDialogButtonBox::Cancel)->setText(DialogText(TextCancel, "Cancel"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QObject::connect(FTimeZonesLb, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

bool TTimeZonesDlg::HasChoice() const {
    const int row = FTimeZonesLb->currentRow();
    return row >= 0 && static_cast<size_t>(row) < FZones.size();
}

int32_t TTimeZonesDlg::Offset() const {
    return HasChoice() ? FZones[static_cast<size_t>(FTimeZonesLb->currentRow())].Offset : 0;
}
