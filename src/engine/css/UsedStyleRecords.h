#pragma once

#include <cstdint>

#include "engine/css/StyleValueFields.h"

// The values the layout uses of the properties that depend on the box's context: percentages
// resolved into px, the width possibly shrink-to-fit. Properties without a field here are read from
// the computed record.
struct TUsedStyleRecord {
    // The box first: every layout run copies, resolves and rounds these for every box, so they share
    // as few cache lines as they can, with the codes the block steps ask of each box after them.
    TDoubleTypeStyle width, height, margin_left, margin_top, margin_right, margin_bottom, padding_left,
        padding_top, padding_right, padding_bottom, max_width, min_width, max_height, min_height;
    uint8_t overflow_x = 0, overflow_y = 0, clear = 0, text_align = 0, background_attachment = 0,
            background_repeat = 0, border_collapse = 0, caption_side = 0, empty_cells = 0,
            list_style_position = 0, list_style_type = 0, table_layout = 0;
    TDoubleTypeStyle text_indent, background_position_h, background_position_v, border_spacing_h,
        border_spacing_v, bottom, left, line_height, right, top, vertical_align, zindex;
    TColorStyle background_color;
    TStringTypeStyle background_image, list_style_image;
};

// The box in device pixels: width and height are the content's, the background position is the
// image's offset from the padding box's top-left corner.
struct TActualStyleInfoRecord {
    int32_t background_position_h = 0, background_position_v = 0, border_bottom_width = 0,
            border_left_width = 0, border_right_width = 0, border_top_width = 0, height = 0,
            letter_spacing = 0, margin_bottom = 0, margin_left = 0, margin_right = 0, margin_top = 0,
            outline_width = 0, padding_bottom = 0, padding_left = 0, padding_right = 0, padding_top = 0,
            text_indent = 0, width = 0;
};
