#pragma once

#include <cstdint>

#include <QString>

// The formatting in force at a point of an RTF tree. The processing walk carries one through the
// tree in source order; every node that produces output keeps a copy. The member initialisers are
// the initial values, and a plain copy copies every field.
struct TProcessingInfo {
    QString FontName;     // font name being collected inside the font table
    QString pn_Text;      // text collected inside a numbering's "text before" group
    int32_t pn_Level = 0; // 0 none, 10 body, 11 bullet, 12 continuation
    int32_t pn_ListItem = -1;
    int32_t pn_FontIndex = 0;
    int32_t pn_Align = 0;
    int32_t FontIndex = 0;
    int32_t FontFamily = 0; // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech, 7 bidi
    int32_t FontSize = 0;   // half-points
    int32_t CodePage = 0;   // 0: none given
    int32_t ColorRed = 0;
    int32_t ColorGreen = 0;
    int32_t ColorBlue = 0;
    bool ColorGiven = false; // a component was given for the colour-table entry being collected
    int32_t Language = 1024;
    int32_t ForegroundColor = 0; // a colour-table position
    int32_t BackgroundColor = 0; // \cbN, \highlightN or \chcbpatN: a colour-table position
    int32_t FirstLineIndent = 0; // twips
    int32_t LeftIndent = 0;
    int32_t RightIndent = 0;
    int32_t Align = 0; // 0 left, 1 right, 2 justified, 3 centred
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strike = false;
    bool InTable = false;      // \intbl: the paragraph is a table cell's
    bool SetFontInfo = false;  // inside the font table
    bool SetColorInfo = false; // inside the colour table
    bool Ignore = false;       // inside an ignorable group

    [[nodiscard]] bool operator==(const TProcessingInfo&) const = default;
};
