#pragma once

#include <cstdint>

#include <QString>

// A group of a listing with its claimed range.
struct TNNTPGroupItem {
    QString Name;
    int64_t Low {0};
    int64_t High {0};
};
