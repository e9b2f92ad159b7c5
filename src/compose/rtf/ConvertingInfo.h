#pragma once

#include <cstdint>

#include <QString>

// The state of one conversion of an RTF tree to HTML: the text waiting to be decoded, the HTML so
// far, the formatting of the last node written and the elements left open.
struct TConvertingInfo {
    QString StringBuffer; // raw bytes, one per character, all of prev_CodePage
    QString HTMLString;
    int32_t prev_pn_Level = 0;
    int32_t prev_pn_ListItem = -1;
    int32_t prev_FontIndex = -1;
    int32_t prev_FontSize = -1;
    int32_t prev_CodePage = 1252;
    int32_t prev_ForegroundColor = -1;
    int32_t prev_BackgroundColor = 0;
    int32_t prev_Align = 0;
    bool prev_Bold = false;
    bool prev_Italic = false;
    bool prev_Underline = false;
    bool prev_Strike = false;
    bool OpenDIV = false;
    bool OpenUL = false;
    // The open list is numbered: it was written as "<ol", and closes as one.
    bool OpenOL = false;
    bool OpenLI = false;
    // A "<font" element is open: closing tags are written only for elements that were opened.
    bool OpenFont = false;
    // A "<span" with the run's background colour is open.
    bool OpenSpan = false;
};
