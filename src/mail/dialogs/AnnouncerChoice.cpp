/*
 * Builds two form rows, announcer type and box colour, and keeps the colour row's enabled state in
 * step with the type. The combo box index doubles as the stored type value, so its entries must
 * keep the order of Panel and Notification. Type changes and SetEnabled both end in
 * UpdateColorRow.
 */
#include "mail/dialogs/AnnouncerChoice.h"

#include <algorithm>

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>

#include "compose/editor/ColorComboBox.h"
#include "ui/DialogTexts.h"

namespace {

constexpr uint32_t ColorMask = 0xFFFFFF;

} // namespace

TAnnouncerChoice::TAnnouncerChoice(QWidget* aPage, QFormLayout* aRows) : QObject(aPage) {
    FTypeLbl = new QLabel(aPage);
    FTypeCb = new QComboBox(aPage);
    FTypeCb->setObjectName(QStringLiteral("AnnouncerTypeCb"));
    aRows->addRow(FTypeLbl, FTypeCb);
    FColorLbl = new QLabel(aPage);
    FColorCbx = new TColorComboBox(aPage);
    FColorCbx->setObjectName(QStringLiteral("AnnouncerCbx"));
    aRows->addRow(FColorLbl, FColorCbx);
    // Fills the type list before the signal is connected; the explicit UpdateColorRow below then
    // sets the first state.
    UpdateTranslation();
    connect(FTypeCb, &QComboBox::currentIndexChanged, this, [this] { UpdateColorRow(); });
    UpdateColorRow();
}

void TAnnouncerChoice::UpdateTranslation() {
    FTypeLbl->setText(DialogText(1099, "Announcer type"));
    // A list still empty has index -1, which becomes 0, the panel.
    const int type = std::max(FTypeCb->currentIndex(), 0);
    {
        // Clearing and refilling moves the index, which would otherwise run UpdateColorRow in
        // between.
        const QSignalBlocker blocker(FTypeCb);
        FTypeCb->clear();
        FTypeCb->addItem(DialogText(1100, "Panel"));
        FTypeCb->addItem(DialogText(1101, "Notification"));
        FTypeCb->setCurrentIndex(type);
    }
    FColorLbl->setText(DialogText(808, "Announcer box color"));
    FColorCbx->PopulateList();
}

void TAnnouncerChoice::SetType(uint8_t aType) {
    FTypeCb->setCurrentIndex(aType == Notification ? Notification : Panel);
}

uint8_t TAnnouncerChoice::Type() const {
    return FTypeCb->currentIndex() == Notification ? Notification : Panel;
}

void TAnnouncerChoice::SetColor(uint32_t aColor) {
    FColorCbx->SetSelected(aColor & ColorMask);
}

uint32_t TAnnouncerChoice::Color() const {
    const uint32_t color = FColorCbx->Selected();
    // NoColor is passed on unmasked so that callers can still recognise it.
    return color == TColorComboBox::NoColor ? color : (color & ColorMask);
}

void TAnnouncerChoice::SetEnabled(bool aEnabled) {
    FEnabled = aEnabled;
    FTypeLbl->setEnabled(aEnabled);
    FTypeCb->setEnabled(aEnabled);
    UpdateColorRow();
}

void TAnnouncerChoice::UpdateColorRow() {
    const bool panel = FEnabled && Type() == Panel;
    FColorLbl->setEnabled(panel);
    FColorCbx->setEnabled(panel);
}
