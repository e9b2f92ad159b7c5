#pragma once

#include <memory>

#include <QString>

#include "core/URI.h"
#include "engine/css/CSSOwnerDocument.h"
#include "engine/css/CSSStylePropertiesManager.h"

// The fonts of the test documents: Arial, Times New Roman, Courier New, Comic Sans MS, Impact,
// Tahoma and Verdana; the default and serif font Times New Roman, sans-serif Arial.
[[nodiscard]] TDocumentFontNames TestFonts();
// A document in loose or standards mode whose system colours are 0x000000nn for index nn.
[[nodiscard]] TCSSOwnerDocument TestDocument(bool aLoose);
// The base address of the test blocks: http://example.org/dir/page.html.
[[nodiscard]] const TURI& TestBaseURI();

// One text for the whole list, declaration by declaration in list order, "; " between them:
// "number=value" with the value by class (keyword "7", integer "i3", length "12/9" (value/unit),
// colour "#000000ff", pair "10/9 20/8", text "2'http://a/'"), then "!" when important and "^" when
// inherited.
[[nodiscard]] QString RawDump(const TCSSStylePropertiesDebugger& aList);
// The inspector's lines as "name: value", "; " between them.
[[nodiscard]] QString InspectorDump(const TCSSStylePropertiesDebugger& aList);
// A block read as a style sheet rule's (score 0) into a fresh list.
[[nodiscard]] std::unique_ptr<TCSSStylePropertiesManager> ReadBlock(const QString& aBlock,
                                                                    bool aLoose = false, int32_t aScore = 0);
