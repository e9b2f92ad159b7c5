#pragma once

#include <QString>

class QWebEngineDownloadRequest;

// Where a third-engine page's download goes: the hub's downloads folder, under the name the page
// suggests cut to its last part and cleaned of separators and control characters, numbered
// " (1)", " (2)" ... before its extension while a file of that name exists, so nothing is ever
// overwritten. Empty when there is no folder.
[[nodiscard]] QString IEDownloadTarget(const QString& aFolder, const QString& aSuggested);

// Accepts aDownload into IEDownloadTarget, or cancels it when there is no folder.
void AcceptIEDownload(QWebEngineDownloadRequest& aDownload, const QString& aFolder);
