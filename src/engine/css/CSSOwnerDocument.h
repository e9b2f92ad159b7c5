#pragma once

#include <cstdint>

#include <QString>

#include "engine/css/DocumentFontNames.h"
#include "engine/css/SystemColorSnapshot.h"

class TCSSSystemFontList;

// What the declaration readers read of the document whose style sheet or style attribute they
// read: its loose mode, the system colours and system fonts, and its fonts. The document fills it
// before its engine thread reads style; afterwards it is only read.
class TCSSOwnerDocument {
public:
    TCSSOwnerDocument() = default;
    TCSSOwnerDocument(bool aIsDocModeLoose, TSystemColorSnapshot aSystemColors, TDocumentFontNames aFonts)
        : FIsDocModeLoose(aIsDocModeLoose), FSystemColors(aSystemColors), FFonts(std::move(aFonts)) {}

    [[nodiscard]] bool IsDocModeLoose() const { return FIsDocModeLoose; }
    void SetDocModeLoose(bool aLoose) { FIsDocModeLoose = aLoose; }
    [[nodiscard]] const TSystemColorSnapshot& SystemColors() const { return FSystemColors; }
    [[nodiscard]] const TDocumentFontNames& Fonts() const { return FFonts; }
    // The process's system font table, or the one given for this document; nullptr while none
    // exists.
    [[nodiscard]] const TCSSSystemFontList* SystemFonts() const;
    void SetSystemFonts(const TCSSSystemFontList* aSystemFonts) { FSystemFonts = aSystemFonts; }

    // The colour of a colour text in this document's mode (ColorCode::NoColor for the empty text).
    [[nodiscard]] int32_t StrToColor(const QString& aText) const;

private:
    bool FIsDocModeLoose = false;
    TSystemColorSnapshot FSystemColors;
    TDocumentFontNames FFonts;
    const TCSSSystemFontList* FSystemFonts = nullptr;
};
