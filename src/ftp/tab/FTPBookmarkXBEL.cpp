/*
 * Tells the shared XBEL reader and writer how an FTP site is stored. Settings() is the single
 * table behind both directions: each row joins an element name to a function that turns the field
 * into text and one that sets it from text. TFTPXBELKind walks the table to produce or take in the
 * metadata, and handles the host on its own because it is not a row. The two free functions at the
 * end only lend a TFTPXBELKind to the shared code.
 */
#include "ftp/tab/FTPBookmarkXBEL.h"

#include <functional>

#include "bookmarks/ServerBookmarkXBEL.h"
#include "storage/FTPBookmark.h"

namespace {

// One setting of a site in the metadata block.
struct TSetting {
    // Only the pointer is kept, so the text must live as long as the table; string literals do.
    const char* Element;
    std::function<QString(const TFTPBookmark&)> Write;
    std::function<void(TFTPBookmark&, const QString&)> Read;
    // Left out of files made without passwords.
    bool Secret = false;
};

// A pointer to a member of the base TFTPSettings converts to one of TFTPBookmark, so this serves
// both. The lambdas copy aField, since they are called long after this function has returned.
TSetting Text(const char* aElement, QString TFTPBookmark::*aField, bool aSecret = false) {
    return {aElement, [aField](const TFTPBookmark& aSite) { return aSite.*aField; },
            [aField](TFTPBookmark& aSite, const QString& aText) { aSite.*aField = aText; }, aSecret};
}

TSetting Number(const char* aElement, int32_t TFTPSettings::*aField) {
    return {aElement, [aField](const TFTPBookmark& aSite) { return QString::number(aSite.*aField); },
            [aField](TFTPBookmark& aSite, const QString& aText) { aSite.*aField = ReadXBELNumber(aText); }};
}

// Any number but 0 reads as true: 0 clears the flag, 1 and 2 both set it.
TSetting Flag(const char* aElement, bool TFTPSettings::*aField) {
    return {
        aElement, [aField](const TFTPBookmark& aSite) { return XBELFlag(aSite.*aField); },
        [aField](TFTPBookmark& aSite, const QString& aText) { aSite.*aField = ReadXBELNumber(aText) != 0; }};
}

// The proxy fields sit inside the Proxy member, which a pointer to a TFTPBookmark member cannot
// reach into, hence these separate makers.
TSetting ProxyText(const char* aElement, QString TFTPProxySettings::*aField, bool aSecret = false) {
    return {aElement, [aField](const TFTPBookmark& aSite) { return aSite.Proxy.*aField; },
            [aField](TFTPBookmark& aSite, const QString& aText) { aSite.Proxy.*aField = aText; }, aSecret};
}

TSetting ProxyNumber(const char* aElement, int32_t TFTPProxySettings::*aField) {
    return {
        aElement, [aField](const TFTPBookmark& aSite) { return QString::number(aSite.Proxy.*aField); },
        [aField](TFTPBookmark& aSite, const QString& aText) { aSite.Proxy.*aField = ReadXBELNumber(aText); }};
}

// In the order written.
const std::vector<TSetting>& Settings() {
    // Built once, on first use. The names are the file format: after a rename, files written
    // before no longer match and their value is ignored. The order matters to writing alone, since
    // reading looks names up.
    static const std::vector<TSetting> settings = {
        Text("username", &TFTPBookmark::FUsername),
        Text("password", &TFTPBookmark::FPassword, true),
        Text("account", &TFTPSettings::FAccount),
        Text("initdir", &TFTPSettings::FInitDir),
        Flag("passive", &TFTPSettings::FPassive),
        Number("usetls", &TFTPSettings::FUseTLS),
        Number("port", &TFTPSettings::FPort),
        ProxyText("proxyhost", &TFTPProxySettings::Host),
        ProxyText("proxyusername", &TFTPProxySettings::Username),
        ProxyText("proxypassword", &TFTPProxySettings::Password, true),
        ProxyNumber("proxyport", &TFTPProxySettings::Port),
        ProxyNumber("proxytype", &TFTPProxySettings::ProxyType),
        Flag("useccc", &TFTPSettings::FUseCCC),
        Flag("passiveusecontrolhost", &TFTPSettings::FPassiveUseControlHost),
        Number("dataportprotection", &TFTPSettings::FDataPortProtection),
        Number("authcmd", &TFTPSettings::FAUTHCmd),
        Number("dataport", &TFTPSettings::FDataPort),
        Number("dataportmin", &TFTPSettings::FDataPortMin),
        Number("dataportmax", &TFTPSettings::FDataPortMax),
        Text("externalip", &TFTPSettings::FExternalIP),
        Number("transfertimeout", &TFTPSettings::FTransferTimeout),
        Number("listentimeout", &TFTPSettings::FListenTimeout),
        Flag("useextensiondataport", &TFTPSettings::FUseExtensionDataPort),
        Flag("usemlis", &TFTPSettings::FUseMLIS),
        Flag("trynatfasttrack", &TFTPSettings::FTryNATFastTrack),
        Flag("usehost", &TFTPSettings::FUseHOST),
        Flag("usekeepalive", &TFTPSettings::FUseKeepAlive),
        Number("idletimems", &TFTPSettings::FIdleTimeMS),
        Number("intervalms", &TFTPSettings::FIntervalMS),
        Number("readtimeout", &TFTPSettings::FReadTimeout),
        Number("connecttimeout", &TFTPSettings::FConnectTimeout),
        Number("ipversion", &TFTPSettings::FIPVersion),
    };
    return settings;
}

class TFTPXBELKind final : public TServerBookmarkXBELKind {
public:
    [[nodiscard]] QString Scheme() const override { return QStringLiteral("ftp"); }
    [[nodiscard]] QString Owner() const override { return QString::fromLatin1(FTPXBELOwner); }
    [[nodiscard]] std::unique_ptr<TCommonBookmark> NewBookmark() const override {
        return std::make_unique<TFTPBookmark>();
    }
    [[nodiscard]] QString Host(const TCommonBookmark& aServer) const override {
        const auto* site = dynamic_cast<const TFTPBookmark*>(&aServer);
        return site != nullptr ? site->FHost : QString();
    }
    void SetHost(TCommonBookmark& aServer, const QString& aHost) const override {
        if (auto* site = dynamic_cast<TFTPBookmark*>(&aServer))
            site->FHost = aHost;
    }
    [[nodiscard]] TElements Metadata(const TCommonBookmark& aServer, bool aWithPasswords) const override {
        // The reference cast throws std::bad_cast for another kind of bookmark, where Host returns
        // an empty text; callers must pass a site.
        const auto& site = dynamic_cast<const TFTPBookmark&>(aServer);
        TElements elements;
        // A withheld password keeps its row with empty text, so the list has the same names in the
        // same order with or without passwords.
        for (const TSetting& setting : Settings())
            elements.emplace_back(QString::fromLatin1(setting.Element),
                                  setting.Secret && !aWithPasswords ? QString() : setting.Write(site));
        return elements;
    }
    void ReadMetadata(TCommonBookmark& aServer, const QString& aName, const QString& aText) const override {
        auto* site = dynamic_cast<TFTPBookmark*>(&aServer);
        if (site == nullptr)
            return;
        // Names are compared with case. One that matches no row falls out of the loop and changes
        // nothing, so a file with additional elements can still be read.
        for (const TSetting& setting : Settings())
            if (aName == QLatin1StringView(setting.Element)) {
                setting.Read(*site, aText);
                return;
            }
    }
};

} // namespace

QByteArray WriteFTPBookmarksXBEL(const TBookmarkList& aList, int32_t aRootID, bool aWithPasswords) {
    return WriteServerBookmarksXBEL(TFTPXBELKind(), aList, aRootID, aWithPasswords);
}

bool ReadFTPBookmarksXBEL(const QByteArray& aXBEL, const QString& aRootName, TBookmarkList& aList) {
    return ReadServerBookmarksXBEL(TFTPXBELKind(), aXBEL, aRootName, aList);
}
