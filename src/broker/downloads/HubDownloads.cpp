/*
 * Turns an address into a recorded download request. AddPendingDownload first offers the address
 * to an external program, then settles folder and name, asks the user if wanted and ends in
 * AddPendingItem. That method adds the request to FList before it posts FDM_START_PENDING, so the
 * manager finds the entry when it wakes. Proposed and chosen names go through FreeFileName, which
 * looks both on the disk and in FList.
 */
#include "broker/downloads/HubDownloads.h"

#include <utility>

#include <QFileInfo>
#include <QUrl>

#include "broker/downloads/DownloadTargetFile.h"
#include "broker/downloads/FileDownloaderMessages.h"
#include "broker/settings/HubSettings.h"
#include "core/UITextSource.h"
#include "core/URI.h"
#include "core/tables/NameTableNumbers.h"

namespace {

constexpr int32_t TextFile = 2;
constexpr int32_t MaxNumberedNames = 10000;
// Web tabs record their own downloads; they never go to the external download manager.
constexpr int32_t WebTabDownload = 2;

QString WithSlash(const QString& aDirectory) {
    return aDirectory.endsWith(u'/') ? aDirectory : aDirectory + u'/';
}

} // namespace

THubDownloads::THubDownloads(const THubSettings& aSettings, TManagerPost aPostToManager,
                             TProgramStarter aStarter, TPathQuestion aAskPath, TShowForm aShowForm)
    : FSettings(aSettings), FPostToManager(std::move(aPostToManager)), FStarter(std::move(aStarter)),
      FAskPath(std::move(aAskPath)), FShowForm(std::move(aShowForm)) {}

QString THubDownloads::FreeFileName(const QString& aDirectory, const QString& aFileName) const {
    const QString folder = WithSlash(aDirectory);
    qsizetype dot = aFileName.lastIndexOf(u'.');
    // A name without a dot, or with its only dot in front, has no extension: ".profile" becomes
    // ".profile (1)". Only the last dot splits, so "a.tar.gz" becomes "a.tar (1).gz".
    if (dot <= 0)
        dot = aFileName.size();
    const QString stem = aFileName.left(dot);
    const QString extension = aFileName.mid(dot);
    // Round 0 tries the name as it is, the others " (1)" to " (9999)". When all of them are taken
    // the result is empty.
    for (int32_t n = 0; n < MaxNumberedNames; ++n) {
        const QString name = n == 0 ? aFileName : stem + QStringLiteral(" (%1)").arg(n) + extension;
        const QString path = folder + name;
        if (!QFileInfo::exists(path) && !FList.PathInUse(path))
            return name;
    }
    return QString();
}

QString THubDownloads::SuggestFileName(const QString& aURI, const QString& aDirectory) const {
    QString name;
    if (!aURI.isEmpty()) {
        TURI uri;
        uri.SetURI(aURI);
        // The escapes are decoded first so that SafeFileName judges the real characters:
        // "a%20b.txt" reaches it as "a b.txt".
        if (uri.Scheme() != SchemeNumber::Data)
            name = TDownloadTargetFile::SafeFileName(QUrl::fromPercentEncoding(uri.FileName().toUtf8()));
    }
    if (name.isEmpty())
        name = UIText(TextFile);
    return FreeFileName(aDirectory, name);
}

bool THubDownloads::AddPendingDownload(const QString& aURI, bool aAutoExecute, int32_t aType,
                                       const QString& aReferrer) {
    return AddPendingDownload(SuggestFileName(aURI, FSettings.Values().Config.DownloadsDir), aURI,
                              aAutoExecute, aType, aReferrer);
}

bool THubDownloads::AddPendingDownload(const QString& aName, const QString& aURI, bool aAutoExecute,
                                       int32_t aType, const QString& aReferrer) {
    // One copy of the settings serves the rest of the call, so a change made while the user is
    // being asked cannot mix old and new values.
    const THubSettingValues values = FSettings.Values();
    // A missing program lets the request fall through to the built-in download. Once the program
    // is chosen, its start decides the result and nothing is recorded in FList.
    if (values.UseEDM && aType != WebTabDownload && !values.EDMExecutable.isEmpty() &&
        QFileInfo::exists(values.EDMExecutable)) {
        // The address is one argument of its own, never read by a shell; a template or an address
        // the safe form refuses makes the request do nothing.
        return StartExternalDownloader(values.EDMExecutable, values.EDMParameters, aURI, FStarter);
    }
    QString directory = values.Config.DownloadsDir;
    QString name = TDownloadTargetFile::SafeFileName(aName);
    name = name.isEmpty() ? SuggestFileName(aURI, directory) : FreeFileName(directory, name);
    if (aAutoExecute)
        return AddPendingItem(aURI, name, directory, aAutoExecute, aType, aReferrer);
    if (values.Config.AskForDownloadDir && FAskPath) {
        const std::optional<QString> chosen = FAskPath(directory, name);
        // Without an answer the proposed folder and name stand, and the request is still recorded.
        if (chosen) {
            if (chosen->isEmpty())
                return false;
            const QFileInfo target(*chosen);
            name = TDownloadTargetFile::SafeFileName(target.fileName());
            directory = target.absolutePath();
            if (name.isEmpty())
                return false;
            // The chosen folder may differ from the proposed one, so the name is checked again:
            // picking an existing "a.pdf" records "a (1).pdf".
            name = FreeFileName(directory, name);
        }
    }
    if (name.isEmpty() || !AddPendingItem(aURI, name, directory, aAutoExecute, aType, aReferrer))
        return false;
    if (values.Config.ShowDownloadForm && FShowForm)
        FShowForm();
    return true;
}

bool THubDownloads::AddPendingItem(const QString& aURI, const QString& aFileName, const QString& aDirectory,
                                   bool aAutoExecute, int32_t aType, const QString& aReferrer) {
    if (!FList.Add(aURI, aFileName, aDirectory, aAutoExecute, aType, aReferrer))
        return false;
    // The result of the post is dropped because the request is already in FList; the return value
    // speaks only of the recording.
    static_cast<void>(PostToManager(FDM_START_PENDING, 0, 0));
    return true;
}

bool THubDownloads::PostToManager(plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM aLParam) const {
    return FPostToManager && FPostToManager(aMsg, aWParam, aLParam);
}
