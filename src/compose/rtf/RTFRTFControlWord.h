#pragma once

#include "compose/rtf/RTFDestinationContolWord.h"

// The \rtf word: the group it leads is the document's body, the one group that is converted.
class TRTFRTFControlWord : public TRTFDestinationContolWord {
public:
    using TRTFDestinationContolWord::TRTFDestinationContolWord;

    [[nodiscard]] bool IsRTFWord() const override { return true; }
};
