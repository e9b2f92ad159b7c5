/*
 * Reads local files for viewer tabs and starts the opening of a file named in the program's
 * parameters. ReadFileForTab adds the tab caption to what ReadViewerFile does, while
 * ReadParametersWhenReady only picks the parameter and leaves the opening to the panel's OpenURI.
 */
#include "viewers/ViewerFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/text/TextHelpers.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"
#include "shell/TabContentsPanel.h"

bool ReadViewerFile(const QString& aURI, TViewerFile& aFile) {
    const QUrl url(aURI);
    QString path;
    if (url.isLocalFile())
        path = url.toLocalFile();
    else if (url.scheme().size() <= 1) // a path; a one-letter scheme is a drive on other systems
        path = aURI;
    // Still empty for an empty aURI and for addresses such as https, whose scheme is longer than
    // one letter and not a local file.
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // aFile is filled only after the open succeeded, so a failure to open leaves it as it was.
    aFile.Bytes = file.readAll();
    const QFileInfo info(path);
    aFile.Name = info.fileName();
    aFile.Origin = QUrl::fromLocalFile(info.absoluteFilePath()).toString();
    return true;
}

void ReadParametersWhenReady(TTabContentsPanel* aPanel) {
    // Queued, so it runs once control is back in the event loop. With aPanel as the context
    // object, Qt drops the call if the panel is deleted first, and the captured pointer is never
    // used stale.
    QMetaObject::invokeMethod(
        aPanel,
        [aPanel] {
            if (aPanel->WaitingDestruction() || aPanel->DefaultTask() != PageTask::ReadParameters)
                return;
            auto* page = qobject_cast<TBrowserTabPage*>(aPanel->parentWidget());
            if (page == nullptr || page->UsedParameters() || page->ParameterCount() == 0)
                return;
            const QString parameter = RemoveQuotes(page->GetParameters(page->ParameterCount() - 1).trimmed());
            // Marked as used only on success; after a failed open the parameters stay available.
            if (aPanel->OpenURI(parameter, false))
                page->SetUsedParameters(true);
        },
        Qt::QueuedConnection);
}

bool ReadFileForTab(TTabContentsPanel* aPanel, const QString& aURI, TViewerFile& aFile) {
    if (aPanel->WaitingDestruction() || !ReadViewerFile(aURI, aFile))
        return false;
    // Without a tab page as parent the file still counts as read; only the caption is skipped.
    if (auto* page = qobject_cast<TBrowserTabPage*>(aPanel->parentWidget())) {
        page->SetCustomCaption(aFile.Name);
        aPanel->RefreshTabs();
    }
    return true;
}

QString ViewerDownloadsDir(THubAccess* aHub) {
    return aHub != nullptr ? aHub->Settings().Values().Config.DownloadsDir : QString();
}
