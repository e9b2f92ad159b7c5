#pragma once

#include <QString>

// Path helpers of the playlist readers: entries are resolved against the playlist's folder, or
// against the address of a playlist fetched from the web.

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

// An entry of an M3U, PLS or SMIL playlist, which may be a path or an address. aBase is the
// playlist's folder (see PlaylistBasePath) or the address it was fetched from. Against a folder, a
// file address becomes its local path and a path resolves as ResolveEntryPath; against an address,
// the entry resolves as a relative reference of that address.
[[nodiscard]] QString ResolvePlaylistEntry(const QString& aEntry, const QString& aBase);
// An XSPF location, which is a URI reference: resolved against the playlist's folder or address;
// a location that ends up a file address becomes its local path.
[[nodiscard]] QString ResolveXSPFLocation(const QString& aLocation, const QString& aBase);
// The name a playlist shows for an entry that has none of its own: a file's name, or the address.
[[nodiscard]] QString EntryDisplayName(const QString& aEntry);
