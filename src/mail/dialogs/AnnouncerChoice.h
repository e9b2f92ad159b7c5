#pragma once

#include <cstdint>

#include <QObject>

class QComboBox;
class QFormLayout;
class QLabel;
class QWidget;
class TColorComboBox;

// How new items are announced, as a mail account and a feed choose it: a panel with a box of the
// chosen colour, or a desktop notification, which has no colour. Two rows of a form; the colour
// row is greyed while a notification is chosen. Belongs to the page it is made on. GUI thread.
class TAnnouncerChoice : public QObject {
public:
    static constexpr uint8_t Panel = 0;
    static constexpr uint8_t Notification = 1;

    // The rows are added to aRows, their widgets made on aPage.
    TAnnouncerChoice(QWidget* aPage, QFormLayout* aRows);

    void UpdateTranslation();
    // Notification for 1, a panel for anything else.
    void SetType(uint8_t aType);
    [[nodiscard]] uint8_t Type() const;
    // An RGB colour; the list's NoColor when none is chosen.
    void SetColor(uint32_t aColor);
    [[nodiscard]] uint32_t Color() const;
    // Both rows follow aEnabled; the colour only while a panel is chosen as well.
    void SetEnabled(bool aEnabled);

private:
    void UpdateColorRow();

    bool FEnabled = true;
    QLabel* FTypeLbl = nullptr;
    QComboBox* FTypeCb = nullptr;
    QLabel* FColorLbl = nullptr;
    TColorComboBox* FColorCbx = nullptr;
};
