#pragma once

#include <QString>

// Internet shortcut files (".url"): an INI file whose section "InternetShortcut" holds the address
// as the value "URL". Section and value names are matched ignoring case, as the files are written
// by other programs too; saving keeps every other line of an existing file. Any thread.
class TInternetShortcut {
public:
    // aURL is emptied first; true when the name is not empty, the file exists and holds a URL
    // value that is not empty.
    [[nodiscard]] static bool Read(const QString& aFileName, QString& aURL);
    // Writes the URL value, creating the file (and the section) when missing. False for an empty
    // name or address, for an address with a line break (it would end the value and add lines the
    // next reading takes as its own), and when writing fails; a failed write leaves the file as it
    // was.
    [[nodiscard]] static bool Save(const QString& aFileName, const QString& aURL);
};
