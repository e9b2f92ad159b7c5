#pragma once

#include <cstdint>

#include <QString>

// One entry of a document's font table, in order of appearance.
struct TRTFFontInfo {
    int32_t FFontIndex = 0; // the \fN number the entry carried
    int32_t FFamily = 0;
    int32_t FCodePage = 0; // from \fcharset; 0 when none
    QString FName;
};
