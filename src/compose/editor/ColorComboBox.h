#pragma once

#include <cstdint>

#include <QComboBox>

// A drop-down list of twenty named colours, each shown as a swatch and its translated name.
// Colours are 0x00BBGGRR values; only their low 24 bits are compared.
class TColorComboBox : public QComboBox {
public:
    static constexpr uint32_t NoColor = 0xFF000000;
    static constexpr int ColorCount = 20;

    explicit TColorComboBox(QWidget* aParent = nullptr);

    // Fills the list again with the names of the current interface language, keeping the selection.
    void PopulateList();
    // NoColor when no item is selected.
    [[nodiscard]] uint32_t Selected() const;
    // Selects the last item of that colour, or none when no item has it.
    void SetSelected(uint32_t aColor);
    [[nodiscard]] uint32_t GetColor(int aIndex) const;
    [[nodiscard]] QString GetColorName(int aIndex) const { return itemText(aIndex); }
    [[nodiscard]] bool KnownColor(uint32_t aColor) const;

private:
    [[nodiscard]] int IndexOf(uint32_t aColor) const;

    uint32_t FSelectedColor = 0;
};
