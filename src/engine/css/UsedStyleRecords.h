#pragma once

#include <cstdint>

#include "engine/css/StyleValueFields.h"

// The values the layout uses of the properties that depend on the box's context: percentages
// resolved into px, the width possibly shrink-to-fit. Properties without a field here are read from
// the computed record.
struct TUsedStyleRecord {
    TColorStyle background_color;
    TStringTypeStyle background_image, list_style_image;
    TDoubleTypeStyle background_position_h, background_position_v, border_spacing_h, border_spacing_v, bottom,
        height, left, line_height, margin_bottom, margin_left, margin_right, margin_top, max_height,
        max_width, min_height, min_width, padding_bottom, padding_left, padding_right, padding_top, right,
        text_indent, top, vertical_align, width, zindex;
    uint8_t background_attachment = 0, background_repeat = 0, border_collapse = 0, caption_side = 0,
            clear = 0, empty_cells = 0, list_style_position = 0, list_style_type = 0, overflow_x = 0,
            overflow_y = 0, table_layout = 0, text_align = 0;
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
