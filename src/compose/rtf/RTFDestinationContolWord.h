#pragma once

#include "compose/rtf/RTFNamedContolWord.h"

// A word that starts a destination: a group it leads holds no body text (font table, \info, fields...).
class TRTFDestinationContolWord : public TRTFNamedContolWord {
public:
    using TRTFNamedContolWord::TRTFNamedContolWord;

    [[nodiscard]] bool IsDestination() const override { return true; }
};
