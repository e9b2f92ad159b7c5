/*
 * Edits a related person as one text field with a set of relation boxes, both run by the base
 * class; the code here supplies the labels and the way the text is written.
 */
#include "contacts/VCardChildPanel_RELATED.h"

#include "ui/DialogTexts.h"

// The place in the list fixes the bit: Friend, the third label, is 0x800.
TVCardChildPanel_RELATED::TVCardChildPanel_RELATED(QWidget* aParent)
    // contact to emergency: bits 0x200 to 0x10000000.
    : TTypeBoxesVCardChildPanel(
          aParent, DialogText(1000, "Relationship"), 0x200,
          {{499, "Contact"},    {500, "Acquaintance"}, {501, "Friend"},      {502, "Met"},
           {503, "Co-worker"},  {504, "Colleague"},    {505, "Co-resident"}, {506, "Neighbor"},
           {507, "Child"},      {508, "Parent"},       {509, "Sibling"},     {510, "Spouse"},
           {511, "Kin"},        {512, "Muse"},         {513, "Crush"},       {514, "Date"},
           {515, "Sweetheart"}, {516, "Me"},           {517, "Agent"},       {518, "Emergency"}}) {}

void TVCardChildPanel_RELATED::WriteValue(TVCardProperty& aProperty) {
    WriteAddressOrText(aProperty, Text().trimmed());
}
