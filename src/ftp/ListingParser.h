#pragma once

#include <QByteArray>
#include <QString>

#include "ftp/explorer/FileInfoNode.h"

// Turns a server's folder listing into entries: Unix and DOS LIST lines, or MLSD facts. A name that
// could reach outside the folder it is saved in (a separator, "..", a control character such as CR
// or LF) is refused and counted; "." and ".." are left out.
class TListingParser {
public:
    struct TResult {
        TFileInfoNodes Entries;
        int Refused = 0;
    };

    [[nodiscard]] static TResult Parse(const QByteArray& aListing, bool aMachine);
    // Whether aName is one plain name: not empty, not "." or "..", no separator, no control character.
    [[nodiscard]] static bool IsSafeName(const QString& aName);

private:
    // false when the line is no entry.
    [[nodiscard]] static bool ParseUnix(const QString& aLine, TFileInfoNode& aEntry);
    [[nodiscard]] static bool ParseDos(const QString& aLine, TFileInfoNode& aEntry);
    [[nodiscard]] static bool ParseMachine(const QString& aLine, TFileInfoNode& aEntry);
};
