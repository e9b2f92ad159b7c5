#pragma once

#include <QByteArray>
#include <QString>

class THubAccess;
class TTabContentsPanel;

// A local file a viewer tab shows: its bytes, its name for the caption and the save dialog, and its
// address, the origin a saved copy is marked with.
struct TViewerFile {
    QByteArray Bytes;
    QString Name;
    QString Origin;
};

// A path, or a file address, read whole; false for another scheme or an unreadable file.
[[nodiscard]] bool ReadViewerFile(const QString& aURI, TViewerFile& aFile);

// Once the tab page has set aPanel up, a panel opened for the program's parameters opens the last
// of them (OpenURI) and marks them used.
void ReadParametersWhenReady(TTabContentsPanel* aPanel);

// ReadViewerFile for aPanel, whose tab then shows the file's name; false also while the panel goes.
[[nodiscard]] bool ReadFileForTab(TTabContentsPanel* aPanel, const QString& aURI, TViewerFile& aFile);

// The hub's downloads folder; empty without a hub.
[[nodiscard]] QString ViewerDownloadsDir(THubAccess* aHub);
