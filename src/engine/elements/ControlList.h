#pragma once

#include <cstdint>

#include "core/FastList.h"

class TControlElement;

// A document's focusable controls in tab order, with the position of the focused one. Controls
// with a positive tab index come first, in ascending order (equal ones in the order added), then
// those with tab index 0 in the order added. The list observes controls of the document's tree;
// it never frees them.
class TControlList : public TFastList<TControlElement> {
public:
    // Inserts aControl at its tab-order position. A focused control being added takes the focus
    // position, and the position keeps designating the same control when one is inserted before it.
    void AddControl(TControlElement* aControl);
    // Forgets the controls and the focus position: a refilled list must not hand the keys to
    // whichever control now stands where the focused one stood.
    void ClearControls();
    // Forward: past the last control there is no focus; from none, the first.
    void NextControl();
    // Backward: from the first control or none, the last (none in an empty list).
    void PrevControl();
    // The control at the focus position; nullptr when the position lies outside the list.
    [[nodiscard]] TControlElement* FocusedControl() const;
    // The position of aControl; nullptr, or a control not in the list, leave no focus position.
    void SetFocusedControl(TControlElement* aControl);
    [[nodiscard]] int32_t ControlIdx() const { return FControlIdx; }

private:
    int32_t FControlIdx = -1;
};
