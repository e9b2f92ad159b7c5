#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class THubAccess;
class TImageViewerPanel;
class TTextViewer;

// The image viewer (page type 12) and the text viewer (page type 14) as tab kinds.
void RegisterViewerTabKinds();

// A local file that opens in a viewer tab of the program rather than in another program: a
// picture, a plain text or an RTF document, by its extension.
[[nodiscard]] bool OpensInViewerTab(const QString& aPath);

// A viewer for an attachment's bytes, ready to be put in a tab: aName is the caption and the name
// proposed when saving, aOrigin the address a saved copy is marked with (the message's, say); the
// image viewer follows the settings of aHub.
[[nodiscard]] TImageViewerPanel* NewImageViewerPanel(QWidget* aParent, const QByteArray& aBytes,
                                                     const QString& aName, const QString& aContentType,
                                                     const QString& aOrigin, THubAccess* aHub = nullptr);
[[nodiscard]] TTextViewer* NewTextViewer(QWidget* aParent, const QByteArray& aBytes, const QString& aName,
                                         const QString& aOrigin);
