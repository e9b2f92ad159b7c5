#pragma once

// Copies the background of one style record into another of its kind (computed or used values),
// for a box that paints another box's background.
template <class TRecord>
void CopyBackground(const TRecord& aFrom, TRecord& aTo) {
    aTo.background_color = aFrom.background_color;
    aTo.background_image = aFrom.background_image;
    aTo.background_attachment = aFrom.background_attachment;
    aTo.background_position_h = aFrom.background_position_h;
    aTo.background_position_v = aFrom.background_position_v;
    aTo.background_repeat = aFrom.background_repeat;
}
