#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>

class TBookmarkList;

// IRC bookmarks in XBEL files: folders as "folder" elements, servers as "bookmark" elements whose
// address names the host and whose private metadata block, marked with IRCXBELOwner, holds the
// login, the nicknames, TLS and the port. Other programs ignore the block; the reader takes it only
// with its mark.
inline constexpr const char* IRCXBELOwner = "https://corvalune.org/xbel/irc";

// The folders and servers of aList (sorted by parent id, then position) below aRootID. Passwords
// are left out unless aWithPasswords: a file handed around should not carry them.
[[nodiscard]] QByteArray WriteIRCBookmarksXBEL(const TBookmarkList& aList, int32_t aRootID,
                                               bool aWithPasswords);

// Appends to aList a folder named aRootName (parent -1, id 1, position 0) holding the file's
// folders and servers, with ids from 2 on in the order read. Servers without a host are left out.
// False, with aList unchanged, for a file that is not XBEL, is malformed or over the size cap.
[[nodiscard]] bool ReadIRCBookmarksXBEL(const QByteArray& aXBEL, const QString& aRootName,
                                        TBookmarkList& aList);

// The largest file read.
inline constexpr qsizetype MaxXBELSize = 16 * 1024 * 1024;
