#pragma once

#include <QStringList>

#include "engine/css/CSSStyleProperty.h"

class TDocumentFontNames;

// The base of every declaration list: owns the declarations and prints them for the DOM
// inspector.
class TCSSStylePropertiesDebugger {
public:
    TCSSStylePropertiesDebugger() = default;
    TCSSStylePropertiesDebugger(const TCSSStylePropertiesDebugger&) = delete;
    TCSSStylePropertiesDebugger& operator=(const TCSSStylePropertiesDebugger&) = delete;
    virtual ~TCSSStylePropertiesDebugger();

    // Appends one line per declaration, in list order, to each list: the property's name and its
    // value text ("inherit" for an inherited one, " !important" appended for an important one).
    // A property without a value text (a shorthand, or one the engine does not apply) gives an
    // empty line in both. aFonts names the font-family values.
    void GetAllPropertiesAsText(QStringList& aNamesSL, QStringList& aPropertiesSL,
                                const TDocumentFontNames& aFonts) const;

    TCSSDeclarationList PropList;
};
