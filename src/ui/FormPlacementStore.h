#pragma once

#include <cstdint>

#include <QRect>
#include <QString>

// Where a dialog was and how it showed when its placement was last saved.
struct TFormPlacementValues {
    // 0 normal, 1 minimised, 2 maximised.
    uint8_t WindowState = 0;
    // The normal bounds; QRect's right and bottom are the last pixels inside, as the saved form's.
    QRect WindowRect;
    friend bool operator==(const TFormPlacementValues&, const TFormPlacementValues&) = default;
};

// Keeps dialog placements across runs, by the dialog's name; the program's settings implement it.
// The dialogs only ask and tell; they never own it.
class TFormPlacementStore {
public:
    // False, with aValues untouched, when nothing is kept for aFormName.
    [[nodiscard]] virtual bool ReadPlacement(const QString& aFormName,
                                             TFormPlacementValues& aValues) const = 0;
    virtual void WritePlacement(const QString& aFormName, const TFormPlacementValues& aValues) = 0;

protected:
    // Never deleted through this interface.
    virtual ~TFormPlacementStore() = default;
};
