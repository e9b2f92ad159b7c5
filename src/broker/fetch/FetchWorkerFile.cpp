// The file, data and cid fetches of the fetch worker.
#include "broker/fetch/DownloadManagerChildThread.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "broker/fetch/FolderListingPage.h"
#include "broker/dispatch/ResourceListItem.h"
#include "core/CriticalSectionLock.h"
#include "core/DataURI.h"
#include "platform/net/HTTPClient.h"

namespace {

constexpr qint64 ChunkSize = 131072;

// A local file is held in memory like a fetched body, so it has the same cap.
constexpr qint64 MaxFileSize = plat::THTTPClient::DefaultMaxBodySize;

// The listing page of a local folder.
QByteArray FolderListing(const QDir& aFolder) {
    const QString path = aFolder.absolutePath();
    std::vector<TFolderListingPage::TEntry> entries;
    for (const QFileInfo& info :
         aFolder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        entries.push_back(
            {info.fileName(), info.isDir(), info.isDir() ? -1 : info.size(), info.lastModified()});
    const QString base =
        QString::fromUtf8(QUrl::fromLocalFile(path.endsWith(u'/') ? path : path + u'/').toEncoded());
    return TFolderListingPage::Build(path, base, std::move(entries), !aFolder.isRoot());
}

} // namespace

bool TDownloadManagerChildThread::FetchFile(QString& aContentType) {
    try {
        if (CheckStopProcessing())
            return false;
        QString path;
        {
            const TCriticalSectionLock lock(ResourceListCS);
            TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
            if (item == nullptr || !item->GetResourceFILEInfo(path))
                return false;
        }
        const QFileInfo info(path);
        if (info.isDir()) {
            ResultStream = FolderListing(QDir(path));
            aContentType = TFolderListingPage::ContentType;
            return !CheckStopProcessing();
        }
        // A device or a pipe would never end, or block: only regular files are read.
        if (!info.exists() || !info.isFile())
            return false;
        if (info.size() > MaxFileSize) {
            FLastErrorMessage += QStringLiteral("\r\nThe file is larger than %1 bytes.").arg(MaxFileSize);
            return false;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            FLastErrorMessage += QStringLiteral("\r\n") + file.errorString();
            return false;
        }
        ResultStream.reserve(file.size());
        while (!Terminated() && !CheckStopProcessing()) {
            const QByteArray chunk = file.read(ChunkSize);
            if (chunk.isEmpty())
                return file.error() == QFileDevice::NoError;
            if (ResultStream.size() + chunk.size() > MaxFileSize) {
                FLastErrorMessage += QStringLiteral("\r\nThe file is larger than %1 bytes.").arg(MaxFileSize);
                return false;
            }
            ResultStream.append(chunk);
        }
        return false;
    } catch (const std::exception& e) {
        FLastErrorMessage += QStringLiteral("\r\n") + QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool TDownloadManagerChildThread::FetchData() {
    try {
        if (CheckStopProcessing())
            return false;
        TDataURI data;
        if (!data.SetURI(FResourceURIStr)) {
            FLastErrorMessage += QStringLiteral("\r\n") + data.Error();
            return false;
        }
        {
            const TCriticalSectionLock lock(ResourceListCS);
            TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
            if (item != nullptr)
                item->SetResourceContentType(data.ContentType());
        }
        ResultStream = data.Data();
        return !ResultStream.isEmpty();
    } catch (const std::exception& e) {
        FLastErrorMessage += QStringLiteral("\r\n") + QString::fromLocal8Bit(e.what());
        return false;
    }
}

bool TDownloadManagerChildThread::FetchCID() {
    if (CheckStopProcessing())
        return false;
    const TCriticalSectionLock lock(ResourceListCS);
    TResourceListItem* item = lock.Owned() && !Terminated() ? GetCurrentResourceItem() : nullptr;
    // Only the message that asked for the part holds it; nothing copied is still a success.
    if (item != nullptr)
        static_cast<void>(item->GetResourceCIDInfo(ResultStream));
    return true;
}
