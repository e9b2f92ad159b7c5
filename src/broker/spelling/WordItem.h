#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// One word of a spelling task: its text, its number in the asking editor's text, and whether the
// spell checker found it correct (for a suggestions task: one suggestion).
struct TWordItem {
    QString Text;
    int32_t Idx = 0;
    bool Correct = false;
};

using TWordList = std::vector<TWordItem>;
