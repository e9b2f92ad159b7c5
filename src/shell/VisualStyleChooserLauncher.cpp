#include "shell/VisualStyleChooserLauncher.h"

#include "broker/DownloadManager.h"
#include "core/DataFolder.h"
#include "ui/VisualStyle.h"
#include "ui/VisualStyleChooserViewer.h"

bool TVisualStyleChooserLauncher::Execute(TDownloadManager* aDownloadManager, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    const THubSettingValues values = aDownloadManager->Settings().Values();
    TVisualStyleChooser::TSettings settings;
    settings.DataFolder = GetAppDataFolder();
    settings.StylesFolder = settings.DataFolder + QStringLiteral("Styles/");
    settings.StyleNames = TVisualStyle::StyleNames(settings.StylesFolder);
    settings.NextVisualStyleName = values.NextVisualStyleName;
    settings.NextImageStyleName = values.NextImageStyleName;
    settings.ImageStyleInUse = values.ImageStyleName;
    settings.DownloadsDir = values.Config.DownloadsDir;
    settings.DefaultStyle = aDownloadManager->DefaultStyle();
    TVisualStyleChooserViewer viewer;
    if (!viewer.Execute(settings, aOwner))
        return false;
    (void)aDownloadManager->Settings().SetValue(u"VisualStyleName", viewer.VisualStyleName());
    (void)aDownloadManager->Settings().SetValue(u"ImageStyleName", viewer.ImageStyleName());
    return true;
}
