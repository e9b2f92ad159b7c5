/*
 * Copies the hub's settings into the dialog's input, runs the dialog and writes the two chosen
 * names back to the hub; on cancel nothing is written.
 */
#include "shell/VisualStyleChooserLauncher.h"

#include "broker/hub/HubAccess.h"
#include "broker/settings/HubSettings.h"
#include "core/DataFolder.h"
#include "ui/VisualStyle.h"
#include "ui/VisualStyleChooserViewer.h"

bool TVisualStyleChooserLauncher::Execute(THubAccess* aDownloadManager, QWidget* aOwner) {
    if (aDownloadManager == nullptr)
        return false;
    // A copy taken before the dialog opens, so these values stay the same while it is shown.
    const THubSettingValues values = aDownloadManager->Settings().Values();
    TVisualStyleChooser::TSettings settings;
    settings.DataFolder = GetAppDataFolder();
    // Appended without a separator, so the data folder's path has to end in one.
    settings.StylesFolder = settings.DataFolder + QStringLiteral("Styles/");
    settings.StyleNames = TVisualStyle::StyleNames(settings.StylesFolder);
    settings.NextVisualStyleName = values.NextVisualStyleName;
    settings.NextImageStyleName = values.NextImageStyleName;
    settings.ImageStyleInUse = values.ImageStyleName;
    settings.DownloadsDir = values.Config.DownloadsDir;
    settings.DefaultStyle = aDownloadManager->Settings().DefaultStyle();
    TVisualStyleChooserViewer viewer;
    if (!viewer.Execute(settings, aOwner))
        return false;
    static_cast<void>(aDownloadManager->Settings().SetValue(u"VisualStyleName", viewer.VisualStyleName()));
    static_cast<void>(aDownloadManager->Settings().SetValue(u"ImageStyleName", viewer.ImageStyleName()));
    return true;
}
