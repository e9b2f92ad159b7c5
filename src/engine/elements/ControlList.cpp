/*
 * Keeps the focus as an index into the list, with -1 for none, so each change to the list must
 * also adjust that index.
 */
#include "engine/elements/ControlList.h"

#include "engine/elements/ControlElement.h"

void TControlList::AddControl(TControlElement* aControl) {
    int32_t position = Count();
    if (aControl->TabIndex() != 0) {
        // Stops at the first larger index or the first 0: adding 2 to 1, 3, 0 gives 1, 2, 3, 0,
        // and adding another 3 to that puts it after the equal one.
        for (int32_t i = 0; i < Count(); ++i) {
            const int32_t tabIndex = Items[static_cast<size_t>(i)]->TabIndex();
            if (tabIndex > aControl->TabIndex() || tabIndex == 0) {
                position = i;
                break;
            }
        }
    }
    Insert(position, aControl);
    if (aControl->Focused())
        FControlIdx = position;
    else if (FControlIdx >= position)
        ++FControlIdx;
}

void TControlList::ClearControls() {
    Clear();
    FControlIdx = -1;
}

void TControlList::NextControl() {
    FControlIdx = FControlIdx < Count() - 1 ? FControlIdx + 1 : -1;
}

void TControlList::PrevControl() {
    FControlIdx = FControlIdx <= 0 ? Count() - 1 : FControlIdx - 1;
}

TControlElement* TControlList::FocusedControl() const {
    return FControlIdx >= 0 && FControlIdx < Count() ? Items[static_cast<size_t>(FControlIdx)] : nullptr;
}

void TControlList::SetFocusedControl(TControlElement* aControl) {
    FControlIdx = aControl != nullptr ? IndexOf(aControl) : -1;
}
