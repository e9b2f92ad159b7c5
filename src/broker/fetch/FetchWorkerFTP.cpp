// The ftp fetch of the fetch worker.
#include "broker/fetch/DownloadManagerChildThread.h"

#include <QUrl>

#include "broker/fetch/FTPListing.h"
#include "broker/fetch/FolderListingPage.h"
#include "broker/dispatch/ResourceListItem.h"
#include "core/CriticalSectionLock.h"
#include "core/URI.h"
#include "platform/net/FTPClient.h"
#include "platform/net/HTTPClient.h"

namespace {

// A file is held in memory like a fetched body, so it has the same cap; so does a listing.
constexpr int64_t MaxFileSize = plat::THTTPClient::DefaultMaxBodySize;
constexpr int64_t MaxListingSize = 16 * 1024 * 1024;
// Anonymous logins give an address-shaped password, as servers expect.
const QString AnonymousPassword = QStringLiteral("anonymous@example.com");

QString ErrorText(plat::TNetError aError, const plat::TFTPClient& aClient) {
    const QString name = QString::fromLatin1(plat::NetErrorName(aError));
    return aClient.LastReply().isEmpty() ? name : name + QStringLiteral(": ") + aClient.LastReply();
}

} // namespace

bool TDownloadManagerChildThread::ConnectFTP() {
    FLastErrorMessage.clear();
    try {
        QString host;
        uint16_t port = 0;
        QString user;
        QString password;
        {
            const std::lock_guard lock(FConnectionCS);
            if (!FURI || FURI->Host().isEmpty())
                return false;
            if (!FFTP)
                FFTP = std::make_unique<plat::TFTPClient>();
            host = FURI->DecodedHost();
            port = static_cast<uint16_t>(FURI->Port());
            user = FURI->DecodedUsername();
            password = FURI->DecodedPassword();
        }
        if (user.isEmpty())
            password = AnonymousPassword;
        FFTP->SetDeadline(FConfig.HTTP_cfg.FetchDeadline);
        FFTP->SetOverallEnd(FetchEnd());
        const THTTPProxyConfig& proxy = FConfig.ProxyConfig;
        if (proxy.UseProxySettings && proxy.FTP_ProxyType >= 1 && proxy.FTP_ProxyType <= 5) {
            FFTP->SetProxy({static_cast<plat::TFTPProxyType>(proxy.FTP_ProxyType), proxy.Server,
                            static_cast<uint16_t>(proxy.Port), proxy.Username, proxy.Password});
        } else if (proxy.UseProxySettings && proxy.FTP_ProxyType != 0) {
            // A custom proxy or FTP through an HTTP proxy has no form here; going around the proxy
            // the user chose would show the server who asks, so the fetch fails instead.
            FLastErrorMessage +=
                QStringLiteral("\r\nThe FTP proxy type %1 is not supported.").arg(proxy.FTP_ProxyType);
            return false;
        }
        const plat::TNetError error = FFTP->Connect(host, port, user, password);
        if (error != plat::TNetError::None) {
            FLastErrorMessage += QStringLiteral("\r\n") + ErrorText(error, *FFTP);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        FLastErrorMessage += QStringLiteral("\r\n") + QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool TDownloadManagerChildThread::FetchFTP(bool& aNotModified, QString& aContentType) {
    aNotModified = false;
    if (CheckStopProcessing())
        return false;
    // A kept connection serves this element with a deadline of its own.
    FFTP->SetOverallEnd(FetchEnd());
    TURI element;
    element.SetURI(FResourceURIStr);
    const QString path = element.DecodedPath().isEmpty() ? QStringLiteral("/") : element.DecodedPath();
    const TDateTime requestTime = UTCNow();
    plat::TNetError error = plat::TNetError::None;
    if (path.endsWith(u'/')) {
        QByteArray listing;
        error = FFTP->List(path, MaxListingSize, listing);
        if (error == plat::TNetError::None) {
            // Links carry no user information: a password would stand in the page.
            QString base = element.URI_NoFrag();
            if (const qsizetype query = base.indexOf(u'?'); query >= 0)
                base.truncate(query);
            ResultStream = TFolderListingPage::Build(element.DecodedURI(), base, TFTPListing::Parse(listing),
                                                     path != u'/');
            aContentType = TFolderListingPage::ContentType;
        }
    } else {
        QDateTime date;
        error = FFTP->FileDate(path, date);
        // MDTM is an extension a server may lack or answer oddly; the file is fetched without a date.
        if (error == plat::TNetError::ServerRefused ||
            (error == plat::TNetError::ProtocolError && FFTP->Connected())) {
            error = plat::TNetError::None;
            date = QDateTime();
        }
        bool hasOld = false;
        TDateTime oldDate = 0;
        if (error == plat::TNetError::None) {
            const TCriticalSectionLock lock(ResourceListCS);
            TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
            if (item != nullptr)
                static_cast<void>(item->GetResourceFTPInfo(hasOld, oldDate));
        }
        const TDateTime serverDate = date.isValid() ? QDateTimeToDateTime(date) : 0;
        // The kept copy has the server's date to the second: no transfer.
        aNotModified = error == plat::TNetError::None && date.isValid() && hasOld && oldDate != 0 &&
                       DateTimeToQDateTime(oldDate).toSecsSinceEpoch() == date.toSecsSinceEpoch();
        if (error == plat::TNetError::None && !aNotModified)
            error = FFTP->Retrieve(path, 0, MaxFileSize, [this](const QByteArray& aBlock) {
                ResultStream.append(aBlock);
                return !CheckStopProcessing();
            });
        if (error == plat::TNetError::None) {
            const TCriticalSectionLock lock(ResourceListCS);
            TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
            if (item != nullptr)
                item->SetResourceLastModified(serverDate);
        }
    }
    const TDateTime responseTime = UTCNow();
    {
        const TCriticalSectionLock lock(ResourceListCS);
        TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
        if (item != nullptr && !aNotModified)
            item->SetResourceTime(requestTime, responseTime);
    }
    if (error != plat::TNetError::None) {
        FLastErrorMessage += QStringLiteral("\r\n") + ErrorText(error, *FFTP);
        if (!FFTP->Connected())
            FConnected = false;
        return false;
    }
    return aNotModified || !ResultStream.isEmpty();
}
