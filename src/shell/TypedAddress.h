#pragma once

#include <cstdint>

#include <QString>

// Turns the text typed into the address edit into the address the web tab opens. A text that
// begins with "file://" (in any letter case) is the file path after those seven characters; an
// absolute path to an existing file (links followed) is that file; anything else is parsed as an
// address and completed: the default scheme, a first path segment read as the host, and with
// aAddCom ".com" after a single-label host name. A bare word never becomes a file address, even
// when a file of that name lies in the current folder: what that folder is depends on how the
// program was started, not on what the user meant.
class TTypedAddress {
public:
    // The fixed address with international host names decoded; empty on any error.
    [[nodiscard]] static QString FixURI(const QString& aURI, int32_t aDefaultScheme, bool aAddCom);
};
