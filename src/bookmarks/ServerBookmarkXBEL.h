#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QString>

class TBookmarkList;
class TCommonBookmark;

// Server bookmarks (IRC networks, FTP sites) in XBEL files: folders as "folder" elements with a
// "title", servers as "bookmark" elements whose address names the host and whose private metadata
// block, marked with the kind's owner mark, holds every other setting. Other programs ignore the
// block; the reader takes it only with its mark.
class TServerBookmarkXBELKind {
public:
    using TElements = std::vector<std::pair<QString, QString>>;

    virtual ~TServerBookmarkXBELKind() = default;
    // The scheme of the servers' addresses ("irc", "ftp").
    [[nodiscard]] virtual QString Scheme() const = 0;
    // The owner mark of the metadata block, compared as a whole.
    [[nodiscard]] virtual QString Owner() const = 0;
    // A bookmark of the kind with a new bookmark's settings: what a file leaves out keeps them.
    [[nodiscard]] virtual std::unique_ptr<TCommonBookmark> NewBookmark() const = 0;
    // The server's host; empty for a bookmark of another kind.
    [[nodiscard]] virtual QString Host(const TCommonBookmark& aServer) const = 0;
    virtual void SetHost(TCommonBookmark& aServer, const QString& aHost) const = 0;
    // The metadata elements of a server in the order written: name and text. Passwords are empty
    // unless aWithPasswords.
    [[nodiscard]] virtual TElements Metadata(const TCommonBookmark& aServer, bool aWithPasswords) const = 0;
    // One element of the block, its name in lower case; names the kind does not know are passed
    // over.
    virtual void ReadMetadata(TCommonBookmark& aServer, const QString& aName, const QString& aText) const = 0;
};

// A flag as the metadata writes it.
[[nodiscard]] QString XBELFlag(bool aValue);
// A number of the metadata: an optional sign and digits; anything else, blanks included, is 0.
[[nodiscard]] int32_t ReadXBELNumber(const QString& aText);

// The folders and servers of aList (sorted by parent id, then position) below aRootID.
[[nodiscard]] QByteArray WriteServerBookmarksXBEL(const TServerBookmarkXBELKind& aKind,
                                                  const TBookmarkList& aList, int32_t aRootID,
                                                  bool aWithPasswords);

// Appends to aList a folder named aRootName (parent -1, id 1, position 0) holding the file's
// folders and servers, with ids from 2 on in the order read. Servers without a host are left out.
// False, with aList unchanged, for a file that is not XBEL, is malformed or too large.
[[nodiscard]] bool ReadServerBookmarksXBEL(const TServerBookmarkXBELKind& aKind, const QByteArray& aXBEL,
                                           const QString& aRootName, TBookmarkList& aList);
