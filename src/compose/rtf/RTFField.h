#pragma once

#include <QString>

class TRTFGroup;

// What a \field group shows: the group holding its result, and the address of a HYPERLINK
// instruction when its scheme is one a message may link to (http, https, mailto, ftp, news).
struct TRTFField {
    const TRTFGroup* Result = nullptr;
    QString LinkAddress; // empty: the result is shown as plain text
};

// Reads the field's \fldinst and \fldrslt groups; walks the instruction without recursion.
[[nodiscard]] TRTFField ReadRTFField(const TRTFGroup& aField);

// The address a field instruction links to, or empty for any other instruction or scheme.
[[nodiscard]] QString HyperlinkAddress(const QString& aInstruction);
