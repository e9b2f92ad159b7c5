#pragma once

#include "core/UITextSource.h"

// Makes aSource (nullptr: none) the process-wide text source for the lifetime of the object and
// puts the one it found back afterwards: where a test binary links the program's translations, the
// tests that run after this one in the same process keep them.
class TScopedUITextSource {
public:
    explicit TScopedUITextSource(const TUITextSource* aSource) : FPrevious(UITextSource()) {
        SetUITextSource(aSource);
    }
    ~TScopedUITextSource() { SetUITextSource(FPrevious); }
    TScopedUITextSource(const TScopedUITextSource&) = delete;
    TScopedUITextSource& operator=(const TScopedUITextSource&) = delete;

private:
    const TUITextSource* FPrevious;
};
