#pragma once

#include <cstdint>

#include <QPushButton>

// A colour setting as a button painted in the colour, which opens the colour chooser. The value is
// the stored colour (0x00BBGGRR), kept exactly as loaded until the user picks another.
class TColourButton : public QPushButton {
public:
    explicit TColourButton(QWidget* aParent);

    [[nodiscard]] int32_t Colour() const { return FColour; }
    void SetColour(int32_t aColour);

private:
    void Choose();

    int32_t FColour = 0;
};
