#pragma once

#include <cstdint>

#include <QString>

#include "core/EngineMessagePacking.h" // TDoubleTypeStyle: a length with its unit, or a keyword code as the kind
#include "engine/css/ValueCodes.h"

class TURI;

// A colour with its kind (0 not set, 1 declared).
struct TColorStyle {
    int32_t Value = ColorCode::NoColor;
    uint8_t ValueType = 0;
};

// A text with its kind and the address it was resolved against (not owned).
struct TStringTypeStyle {
    const TURI* Referer = nullptr;
    QString Value;
    uint8_t ValueType = 0;
};

// The value fields of the 90 properties the engine applies, shared by the specified record and
// the computed record. A default-made set holds every value unset.
struct TStyleValueFields {
    // The box's lengths first, then the one-byte codes: a layout run reads them of every box, and
    // together they fill three cache lines rather than lie spread over the record's sixteen.
    TDoubleTypeStyle border_bottom_width, border_left_width, border_right_width, border_top_width,
        outline_width, margin_bottom, margin_left, margin_right, margin_top, padding_bottom, padding_left,
        padding_right, padding_top, width, height, max_height, max_width, min_height, min_width;
    uint8_t background_attachment = 0, background_repeat = 0, border_collapse = 0, border_style_bottom = 0,
            border_style_left = 0, border_style_right = 0, border_style_top = 0, caption_side = 0, clear = 0,
            direction = 0, display = 0, empty_cells = 0, float_ = 0, font_style = 0, font_variant = 0,
            font_weight = 0, list_style_position = 0, list_style_type = 0, outline_style = 0, overflow_x = 0,
            overflow_y = 0, page_break_after = 0, page_break_before = 0, page_break_inside = 0, position = 0,
            table_layout = 0, text_align = 0, text_decoration = 0, text_transform = 0, unicode_bidi = 0,
            visibility = 0, white_space = 0, flex_direction = 0, flex_wrap = 0, justify_content = 0,
            align_items = 0, align_self = 0, align_content = 0;
    TDoubleTypeStyle background_position_h, background_position_v, border_spacing_h, border_spacing_v, bottom,
        font_size, left, letter_spacing, line_height, orphans, opacity, right, text_indent, top,
        vertical_align, widows, word_spacing, zindex, flex_grow, flex_shrink, flex_basis, order, row_gap,
        column_gap;
    int32_t font_family = 0;
    TColorStyle background_color, border_color_bottom, border_color_left, border_color_right,
        border_color_top, color, outline_color;
    TStringTypeStyle background_image, content, list_style_image;
};
