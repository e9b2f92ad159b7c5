#pragma once

#include <QString>

class TRTFGroup;

// What a \field group shows: the group holding its result, the address of a HYPERLINK
// instruction when its scheme is one a message may link to (http, https, mailto, ftp, news), and
// the address of an INCLUDEPICTURE instruction that names a picture of the message itself (cid).
struct TRTFField {
    const TRTFGroup* Result = nullptr;
    QString LinkAddress;    // empty: the result is shown as plain text
    QString PictureAddress; // not empty: the picture is shown in place of the result
};

// Reads the field's \fldinst and \fldrslt groups; walks the instruction without recursion.
[[nodiscard]] TRTFField ReadRTFField(const TRTFGroup& aField);

// The address a field instruction links to, or empty for any other instruction or scheme.
[[nodiscard]] QString HyperlinkAddress(const QString& aInstruction);
// The cid address of a picture instruction, or empty for any other instruction or scheme: a
// message shows only its own pictures, never one fetched from elsewhere.
[[nodiscard]] QString PictureAddress(const QString& aInstruction);
