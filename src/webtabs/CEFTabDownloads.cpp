/*
 * Decides where each download of a tab is saved and follows it to its end. RequestSave may leave a
 * name for an address; BeforeDownload uses it, picks a free path, gets the hub's list to accept
 * the download and enters it in FRunning under the engine's ID. Updated acts only on IDs found
 * there and removes the entry when the download ends, so BeforeDownload must have come first.
 * CancelAll empties the same map.
 */
#include "webtabs/CEFTabDownloads.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "core/text/Compression.h"
#include "broker/downloads/CEFDownloadCallback.h"
#include "core/text/TextHelpers.h"

namespace {

// Enough for any folder a user keeps; a name never found free ends the search.
constexpr int MaxNameTries = 10000;

} // namespace

QString TCEFTabDownloads::TargetPath(const QString& aFolder, const QString& aSuggestedName,
                                     const QString& aDefaultName,
                                     const std::function<bool(const QString&)>& aTaken) {
    // An empty path would make QDir stand for the current directory, and the file would land
    // there.
    if (aFolder.isEmpty())
        return QString();
    QString name = aSuggestedName;
    // Both separators count whatever the platform: from "a/b\c.txt" only "c.txt" is left.
    const qsizetype separator =
        std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (separator >= 0)
        name = name.mid(separator + 1);
    name = SanitizeFileName(name.trimmed());
    if (name.isEmpty())
        name = SanitizeFileName(aDefaultName);
    if (name.isEmpty())
        return QString();
    const QDir folder(aFolder);
    // Only the last extension is split off: a taken "archive.tar.gz" becomes "archive.tar (1).gz".
    // A name without extension, or one such as ".profile" whose base is empty, gets the number at
    // its end.
    const QString base = QFileInfo(name).completeBaseName();
    const QString suffix = QFileInfo(name).suffix();
    QString candidate = folder.filePath(name);
    for (int n = 1; n <= MaxNameTries; ++n) {
        if (!QFileInfo::exists(candidate) && !(aTaken && aTaken(candidate)))
            return candidate;
        const QString numbered = QStringLiteral("%1 (%2)").arg(base).arg(n);
        candidate =
            folder.filePath(suffix.isEmpty() || base.isEmpty() ? name + QStringLiteral(" (%1)").arg(n)
                                                               : numbered + QLatin1Char('.') + suffix);
    }
    return QString();
}

namespace {

// The engine reports an address in its encoded form.
QString AddressKey(const QString& aURL) {
    return QUrl(aURL.trimmed()).toString(QUrl::FullyEncoded);
}

} // namespace

void TCEFTabDownloads::RequestSave(const QString& aURL, const QString& aName) {
    FRequestedNames[AddressKey(aURL)] = aName;
}

QString TCEFTabDownloads::BeforeDownload(uint32_t aEngineID, const QString& aURL,
                                         const QString& aSuggestedName) {
    QString suggested = aSuggestedName;
    if (const auto requested = FRequestedNames.find(AddressKey(aURL)); requested != FRequestedNames.end()) {
        suggested = requested->second;
        // A requested name serves one download; a later one of the same address gets the engine's
        // suggestion again.
        FRequestedNames.erase(requested);
    }
    const QString folder = FHooks.DownloadsFolder ? FHooks.DownloadsFolder() : QString();
    // A running download may have no file at its path yet, so the check on disk alone could give
    // two downloads one name.
    const auto running = [this](const QString& aPath) {
        return std::any_of(FRunning.begin(), FRunning.end(),
                           [&aPath](const auto& aEntry) { return aEntry.second.Path == aPath; });
    };
    QString path = TargetPath(folder, suggested, FHooks.DefaultName, running);
    if (path.isEmpty())
        return QString();
    if (FHooks.AskSavePath) {
        path = FHooks.AskSavePath(path);
        if (path.isEmpty())
            return QString();
    }
    const QFileInfo target(path);
    if (!FHooks.AddToList || !FHooks.AddToList(aEngineID, aURL, target.fileName(), target.absoluteFilePath(),
                                               target.absolutePath()))
        return QString();
    FRunning[aEngineID] = {aURL, target.absoluteFilePath()};
    return target.absoluteFilePath();
}

void TCEFTabDownloads::Updated(const THooks::TProgress& aProgress,
                               const std::shared_ptr<TCEFDownloadCallback>& aCallback) {
    const auto running = FRunning.find(aProgress.EngineID);
    if (running == FRunning.end())
        return;
    if (aCallback)
        running->second.Callback = aCallback;
    QString fileName;
    const bool completed = FHooks.UpdateList && FHooks.UpdateList(aProgress, aCallback, fileName);
    if (aProgress.Complete) {
        // Where the file came from stays with it, as with the hub's own downloads.
        static_cast<void>(MarkDownloadedFile(running->second.Path, running->second.URL,
                                             FHooks.Referrer ? FHooks.Referrer() : QString()));
    }
    const bool ended = aProgress.Complete || aProgress.Canceled || !aProgress.Valid;
    // Erased before the hooks below run, so HasRunning already gives the new state inside
    // Completed and Ended. The iterator is invalid from here on.
    if (ended)
        FRunning.erase(running);
    if (completed && FHooks.Completed)
        FHooks.Completed(fileName);
    if (ended && FRunning.empty() && FHooks.Ended)
        FHooks.Ended();
}

void TCEFTabDownloads::CancelAll() {
    // Cancelling reports back at once; the list is let go first.
    const std::map<uint32_t, TRunning> running = std::exchange(FRunning, {});
    // Updated finds no entry for reports that Cancel sets off, so the list is told of the
    // cancellation here, and Ended isn't called.
    for (const auto& [id, download] : running) {
        // Null until a first report has brought a callback.
        if (download.Callback)
            download.Callback->Cancel();
        QString fileName;
        if (FHooks.UpdateList)
            static_cast<void>(FHooks.UpdateList({.EngineID = id, .URL = download.URL, .Canceled = true},
                                                nullptr, fileName));
    }
}
