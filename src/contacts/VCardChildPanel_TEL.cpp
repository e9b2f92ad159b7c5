/*
 * Edits a telephone number through the base class's text field and type boxes, adding its own
 * labels and the tel scheme for writing.
 */
#include "contacts/VCardChildPanel_TEL.h"

#include "ui/DialogTexts.h"

// Each label takes the next bit, so Cell, the fourth, is 0x20; a label inserted before it would
// shift it.
TVCardChildPanel_TEL::TVCardChildPanel_TEL(QWidget* aParent)
    // text, voice, fax, cell, video, pager, textphone: bits 0x4 to 0x100.
    : TTypeBoxesVCardChildPanel(aParent, DialogText(390, "Telephone"), 0x4,
                                {{492, "Text"},
                                 {493, "Voice"},
                                 {494, "Fax"},
                                 {495, "Cell"},
                                 {496, "Video"},
                                 {497, "Pager"},
                                 {498, "Textphone"}}) {}

void TVCardChildPanel_TEL::WriteValue(TVCardProperty& aProperty) {
    WriteAddressOrText(aProperty, Text().trimmed(), QStringLiteral("tel"));
}
