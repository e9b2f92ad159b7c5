#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

class TBookmarkList;

// FTP site bookmarks in XBEL files: each site's address names its host, and its metadata block,
// marked with FTPXBELOwner, holds every other connection setting.
inline constexpr const char* FTPXBELOwner = "https://corvalune.org/xbel/ftp";

// The folders and sites of aList (sorted by parent id, then position) below aRootID. The login and
// proxy passwords are left out unless aWithPasswords: a file handed around should not carry them.
[[nodiscard]] QByteArray WriteFTPBookmarksXBEL(const TBookmarkList& aList, int32_t aRootID,
                                               bool aWithPasswords);

// Appends to aList a folder named aRootName (parent -1, id 1) holding the file's folders and sites.
// A setting the file leaves out keeps a new bookmark's value; sites without a host are left out.
// False, with aList unchanged, for a file that is not XBEL, is malformed or too large.
[[nodiscard]] bool ReadFTPBookmarksXBEL(const QByteArray& aXBEL, const QString& aRootName,
                                        TBookmarkList& aList);
