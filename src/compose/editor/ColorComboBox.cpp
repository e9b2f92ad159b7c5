/*
 * Fills a combo box from a fixed colour table, keeping the colour value as item data beside a
 * drawn swatch and a translated name. Lookups go through IndexOf, which compares item data, so
 * they do not depend on the language of the names.
 */
#include "compose/editor/ColorComboBox.h"

#include <array>

#include <QColor>
#include <QPainter>
#include <QPixmap>

#include "i18n/TranslationsEx.h"

namespace {

struct TNamedColor {
    uint32_t Value;
    int32_t TextIndex;
};

// Colour value and the index of its name in the translations; the order here is the order of the
// list.
constexpr std::array<TNamedColor, TColorComboBox::ColorCount> kColors {{
    {0x000000, 613}, {0x000080, 614}, {0x008000, 615}, {0x008080, 616}, {0x800000, 617},
    {0x800080, 618}, {0x808000, 619}, {0x808080, 620}, {0xC0C0C0, 621}, {0x0000FF, 622},
    {0x00FF00, 623}, {0x00FFFF, 624}, {0xFF0000, 625}, {0xFF00FF, 626}, {0xFFFF00, 627},
    {0xFFFFFF, 628}, {0xC0DCC0, 629}, {0xF0CAA6, 630}, {0xF0FBFF, 631}, {0xA4A0A0, 632},
}};

// Red is the low byte: 0xF0CAA6 becomes red 0xA6, green 0xCA, blue 0xF0.
QColor ToQColor(uint32_t aColor) {
    return QColor(int(aColor & 0xFF), int((aColor >> 8) & 0xFF), int((aColor >> 16) & 0xFF));
}

// A light colour gets a black frame so that it stands out from the list's background.
QIcon Swatch(uint32_t aColor, int aSize) {
    QPixmap pixmap(aSize, aSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QColor fill = ToQColor(aColor);
    // One channel above 192 is enough, so 0x0000FF gets the black frame while 0xC0C0C0, at exactly
    // 192, does not.
    const bool light = fill.red() > 192 || fill.green() > 192 || fill.blue() > 192;
    painter.fillRect(1, 1, aSize - 2, aSize - 2, fill);
    painter.setPen(light ? QColor(Qt::black) : fill);
    painter.drawRect(1, 1, aSize - 3, aSize - 3);
    return QIcon(pixmap);
}

} // namespace

TColorComboBox::TColorComboBox(QWidget* aParent) : QComboBox(aParent) {
    PopulateList();
}

void TColorComboBox::PopulateList() {
    const uint32_t selected = FSelectedColor;
    // Emptying and refilling would otherwise emit index changes to listeners.
    const QSignalBlocker blocker(this);
    clear();
    const int size = iconSize().height();
    for (const TNamedColor& color : kColors) {
        addItem(Swatch(color.Value, size), GlobalTranslations().GetItem(color.TextIndex),
                QVariant(color.Value));
    }
    SetSelected(selected);
}

int TColorComboBox::IndexOf(uint32_t aColor) const {
    // Searches from the end, so the last of several equal colours wins.
    for (int i = count() - 1; i >= 0; --i) {
        if ((GetColor(i) & 0xFFFFFF) == (aColor & 0xFFFFFF)) {
            return i;
        }
    }
    return -1;
}

uint32_t TColorComboBox::GetColor(int aIndex) const {
    return itemData(aIndex).toUInt();
}

bool TColorComboBox::KnownColor(uint32_t aColor) const {
    return IndexOf(aColor) >= 0;
}

uint32_t TColorComboBox::Selected() const {
    return currentIndex() < 0 ? NoColor : GetColor(currentIndex());
}

void TColorComboBox::SetSelected(uint32_t aColor) {
    setCurrentIndex(IndexOf(aColor));
    FSelectedColor = aColor;
}
