/*
 * Paints a button in a stored colour and, on a click, lets the user replace it in Qt's colour
 * dialog; both directions pass through the two converters.
 */
#include "shell/settings/ColourButton.h"

#include <QColor>
#include <QColorDialog>

namespace {

// Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255, painted as #0080ff.
QColor FromStored(int32_t aColour) {
    const auto value = static_cast<uint32_t>(aColour);
    return QColor(static_cast<int>(value & 0xFFU), static_cast<int>((value >> 8) & 0xFFU),
                  static_cast<int>((value >> 16) & 0xFFU));
}

int32_t ToStored(const QColor& aColour) {
    return static_cast<int32_t>(static_cast<uint32_t>(aColour.red()) |
                                (static_cast<uint32_t>(aColour.green()) << 8) |
                                (static_cast<uint32_t>(aColour.blue()) << 16));
}

} // namespace

TColourButton::TColourButton(QWidget* aParent) : QPushButton(aParent) {
    setMinimumWidth(80);
    connect(this, &QPushButton::clicked, this, &TColourButton::Choose);
}

void TColourButton::SetColour(int32_t aColour) {
    FColour = aColour;
    setStyleSheet(QStringLiteral("background-color: %1;").arg(FromStored(aColour).name()));
}

void TColourButton::Choose() {
    const QColor chosen = QColorDialog::getColor(FromStored(FColour), this);
    // A cancelled dialog returns an invalid colour, and FColour then stays untouched.
    if (chosen.isValid())
        SetColour(ToStored(chosen));
}
