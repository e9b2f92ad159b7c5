#pragma once

#include <QString>

// Path helpers of the playlist readers: entries are resolved against the playlist's folder.

// The folder of aFileName with its trailing "/"; empty for an empty name or one without a folder.
[[nodiscard]] QString PlaylistBasePath(const QString& aFileName);
// The part after the last "/".
[[nodiscard]] QString EntryFileName(const QString& aPath);
[[nodiscard]] bool IsRelativeEntryPath(const QString& aPath);
// aBasePath with a trailing "/" followed by aFileName, with "." and ".." parts resolved.
[[nodiscard]] QString ExpandEntryPath(const QString& aFileName, const QString& aBasePath);
// A playlist line that names a file: a bare name goes after the base folder, a relative path is
// resolved against it, an absolute path stays.
[[nodiscard]] QString ResolveEntryPath(const QString& aPath, const QString& aBasePath);
