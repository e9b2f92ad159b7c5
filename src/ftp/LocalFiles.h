#pragma once

#include <atomic>

#include <QString>

#include "ftp/explorer/FileInfoNode.h"

// File operations of the local side, each refusing to replace anything that exists.
class TLocalFiles {
public:
    // Creates a new, empty file for aName in aFolder and opens it for writing: aName itself, or when
    // that exists "name (2).ext", "name (3).ext" and so on (the counter before the extension). The
    // file is made with O_EXCL and O_NOFOLLOW, so nothing existing is replaced and no link is
    // followed. -1 (with errno) when aName is not one plain name or nothing could be created.
    [[nodiscard]] static int CreateUnique(const QString& aFolder, const QString& aName, QString& aPath);
    // The name with a counter: "a.txt" and 2 give "a (2).txt"; a leading dot is no extension.
    [[nodiscard]] static QString NumberedName(const QString& aName, int aNumber);
    // Renames without ever replacing an existing target (RENAME_NOREPLACE). False with aError.
    [[nodiscard]] static bool RenameNoReplace(const QString& aOld, const QString& aNew, QString& aError);
    [[nodiscard]] static bool MakeFolder(const QString& aPath, QString& aError);
    // The entries of aFolder (not "." or ".."), read until aStop is set. False with aError when the
    // folder cannot be read.
    [[nodiscard]] static bool List(const QString& aFolder, const std::atomic<bool>& aStop,
                                   TFileInfoNodes& aEntries, QString& aError);
};
