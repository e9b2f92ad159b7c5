#pragma once

#include "compose/rtf/RTFContolWord.h"

// A word that starts a destination: a group it leads holds no body text (font table, \info, fields...).
class TRTFDestinationContolWord : public TRTFContolWord {
public:
    using TRTFContolWord::TRTFContolWord;

    [[nodiscard]] bool IsDestination() const override { return true; }
};
