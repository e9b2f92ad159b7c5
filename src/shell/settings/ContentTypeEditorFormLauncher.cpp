#include "shell/settings/ContentTypeEditorFormLauncher.h"

#include "broker/settings/EngineSettingsAccess.h"
#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/ContentTypeEditorForm.h"

TContentTypeEditorFormLauncher::TContentTypeEditorFormLauncher(TEngineSettingsAccess* aDownloadManager,
                                                               QWidget* aParent)
    : FDownloadManager(aDownloadManager), FParent(aParent) {}

bool TContentTypeEditorFormLauncher::CreateContentType() {
    Fidx = -1;
    FIsEditting = false;
    return Show(QString(), 0);
}

bool TContentTypeEditorFormLauncher::EditContentType(int32_t idx) {
    QString name;
    int32_t action = 0;
    if (FDownloadManager == nullptr || !FDownloadManager->GetContentTypeActionInfo(name, action, idx))
        return false;
    Fidx = idx;
    FIsEditting = true;
    return Show(name, action);
}

bool TContentTypeEditorFormLauncher::SaveContentType(const QString& aName, int32_t aAction) {
    if (FDownloadManager == nullptr)
        return false;
    return FIsEditting ? FDownloadManager->EditContentTypeAction(aName, aAction, Fidx)
                       : FDownloadManager->CreateContentTypeAction(aName, aAction);
}

bool TContentTypeEditorFormLauncher::Show(const QString& aName, int32_t aAction) {
    try {
        TContentTypeEditorForm form(*this, FParent);
        form.AfterConstruction();
        form.SetBox(FBox);
        form.UpdateTranslation();
        if (FIsEditting)
            form.SetInfo(aName, aAction);
        form.exec();
        FNameChanged = form.NameChanged();
        return form.SaveChanges();
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        return false;
    }
}
