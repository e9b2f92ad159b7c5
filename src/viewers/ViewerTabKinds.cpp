/*
 * Connects the two viewers to their tab kinds and builds viewers already loaded with bytes. The
 * registered factories only construct a panel, whereas the New functions also set it up, name it
 * and load it, in that order.
 */
#include "viewers/ViewerTabKinds.h"

#include <QFileInfo>

#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"
#include "shell/PageTypeRules.h"
#include "viewers/ImageViewerPanel.h"
#include "viewers/TextViewer.h"

void RegisterViewerTabKinds() {
    TPageKindRegistry::Global().Register(PageType::ImageViewer,
                                         [](QWidget* aParent) { return new TImageViewerPanel(aParent); });
    TPageKindRegistry::Global().Register(PageType::TextAtt,
                                         [](QWidget* aParent) { return new TTextViewer(aParent); });
}

// Goes by the name alone, without opening the file; suffix is the part after the last dot, so
// "notes.v2.txt" counts as "txt".
bool OpensInViewerTab(const QString& aPath) {
    // The web kind plays no part: only pictures and texts give a viewer kind.
    const int32_t type =
        TPageTypeRules(PageType::HTTP).PageTypeForFileExt(QFileInfo(aPath).suffix(), PageType::None);
    return type == PageType::ImageViewer || type == PageType::TextAtt;
}

TImageViewerPanel* NewImageViewerPanel(QWidget* aParent, const QByteArray& aBytes, const QString& aName,
                                       const QString& aContentType, const QString& aOrigin,
                                       THubAccess* aHub) {
    auto* panel = new TImageViewerPanel(aParent);
    // The hub is set before AfterCreation so that it is in place during set-up and loading.
    panel->SetDownloadManager(aHub);
    panel->AfterCreation();
    panel->SetFileName(aName);
    panel->SetOrigin(aOrigin);
    // The result is dropped: the caller gets a panel even when the bytes could not be loaded.
    static_cast<void>(panel->LoadFromBytes(aBytes, aContentType));
    return panel;
}

TTextViewer* NewTextViewer(QWidget* aParent, const QByteArray& aBytes, const QString& aName,
                           const QString& aOrigin) {
    auto* viewer = new TTextViewer(aParent);
    // Must precede the load, which returns false as long as the viewer has no editor.
    viewer->AfterCreation();
    // Named before loading because LoadFromBytes writes the file name to the log.
    viewer->SetFileName(aName);
    viewer->SetOrigin(aOrigin);
    static_cast<void>(viewer->LoadFromBytes(aBytes));
    return viewer;
}
