/*
 * Supplies the IRC side of the shared XBEL reader and writer. TIRCXBELKind names the scheme and
 * the owner mark, and turns a bookmark into named text values and back. The two public functions
 * pass a temporary kind object to the shared code, which does the XML work.
 */
#include "irc/IRCBookmarkXBEL.h"

#include "bookmarks/ServerBookmarkXBEL.h"
#include "storage/IRCBookmark.h"

namespace {

// The login, the nicknames, TLS and the port.
class TIRCXBELKind final : public TServerBookmarkXBELKind {
public:
    // Servers with TLS get this scheme too; the "usetls" value carries the difference.
    [[nodiscard]] QString Scheme() const override { return QStringLiteral("irc"); }
    [[nodiscard]] QString Owner() const override { return QString::fromLatin1(IRCXBELOwner); }
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override {
        return std::make_unique<TIRCBookmark>();
    }
    [[nodiscard]] QString Host(const TCommonBookmark& aServer) const override {
        const auto* server = dynamic_cast<const TIRCBookmark*>(&aServer);
        return server != nullptr ? server->FHost : QString();
    }
    void SetHost(TCommonBookmark& aServer, const QString& aHost) const override {
        if (auto* server = dynamic_cast<TIRCBookmark*>(&aServer))
            server->FHost = aHost;
    }
    // The names here must match those in ReadMetadata, or a value written to a file is lost on
    // reading. A port of 6697 goes out as the text "6697" and comes back as a number. Without
    // aWithPasswords the password value is empty.
    [[nodiscard]] TElements Metadata(const TCommonBookmark& aServer, bool aWithPasswords) const override {
        const auto& server = dynamic_cast<const TIRCBookmark&>(aServer);
        return {{QStringLiteral("username"), server.FUsername},
                {QStringLiteral("password"), aWithPasswords ? server.FPassword : QString()},
                {QStringLiteral("nickname"), server.FNickname},
                {QStringLiteral("altnickname"), server.FAltNickname},
                {QStringLiteral("realname"), server.FRealname},
                {QStringLiteral("usetls"), XBELFlag(server.FUseTLS)},
                {QStringLiteral("port"), QString::number(server.FPort)}};
    }
    // Takes one value per call. Unknown names are ignored, and a field whose name does not occur
    // in the file keeps what NewBookmark gave it.
    void ReadMetadata(TCommonBookmark& aServer, const QString& aName, const QString& aText) const override {
        auto* server = dynamic_cast<TIRCBookmark*>(&aServer);
        if (server == nullptr)
            return;
        if (aName == u"username")
            server->FUsername = aText;
        else if (aName == u"password")
            server->FPassword = aText;
        else if (aName == u"nickname")
            server->FNickname = aText;
        else if (aName == u"altnickname")
            server->FAltNickname = aText;
        else if (aName == u"realname")
            server->FRealname = aText;
        else if (aName == u"usetls")
            server->FUseTLS = ReadXBELNumber(aText) != 0;
        else if (aName == u"port")
            server->FPort = ReadXBELNumber(aText);
    }
};

} // namespace

QByteArray WriteIRCBookmarksXBEL(const TBookmarkList& aList, int32_t aRootID, bool aWithPasswords) {
    return WriteServerBookmarksXBEL(TIRCXBELKind(), aList, aRootID, aWithPasswords);
}

bool ReadIRCBookmarksXBEL(const QByteArray& aXBEL, const QString& aRootName, TBookmarkList& aList) {
    // The size is tested first, so an oversized file is refused before parsing and aList stays
    // untouched. Exactly 16777216 bytes still pass.
    return aXBEL.size() <= MaxXBELSize && ReadServerBookmarksXBEL(TIRCXBELKind(), aXBEL, aRootName, aList);
}
