#pragma once

#include <cstdint>

// The shared metrics of one font of a document (name index, size, bold, italic). The document's
// text-info list owns every record; nodes only point at one.
class TTextInfo {
public:
    int32_t FontNameIdx = 0;
    int32_t FontSize_refr = 0; // CSS pixels
    int32_t FontSize_modf = 0; // device pixels: the font's pixel height
    bool FontWeight = false;   // bold
    bool FontStyle = false;    // italic
    float Height = 0;
    float Ascent = 0;
    float Descent = 0;
    float ExternalLeading = 0;
    float UpperExternalLeading = 0;
    float LowerExternalLeading = 0;
    float xWidth = 0;
    float AvgCharWidth = 0;
    float SpaceWidth = 0;
};
