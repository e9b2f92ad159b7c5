/*
 * Holds a working copy of a protocol entry between the caller and the editor form, which is given
 * this launcher. CopyFromProtocol comes first, then Execute, and CopyToProtocol after a confirmed
 * edit.
 */
#include "shell/settings/ProtocolEditorFrmLauncher.h"

#include "platform/base/SwallowedError.h"
#include "shell/ShellLog.h"
#include "shell/settings/TProtocolEditorFrm.h"
#include "storage/settings/ProtocolList.h"

TProtocolEditorFrmLauncher::TProtocolEditorFrmLauncher() : FItem(std::make_unique<TProtocolItem>()) {}

TProtocolEditorFrmLauncher::~TProtocolEditorFrmLauncher() = default;

bool TProtocolEditorFrmLauncher::CopyFromProtocol(const TProtocolItem* aSrcProtocol) {
    return FItem->CopyFromItem(aSrcProtocol);
}

bool TProtocolEditorFrmLauncher::CopyToProtocol(TProtocolItem* aDstProtocol) const {
    // A null destination gives false.
    return aDstProtocol != nullptr && aDstProtocol->CopyFromItem(FItem.get());
}

bool TProtocolEditorFrmLauncher::Execute(QWidget* aParent) {
    // Cleared so that an earlier confirmation does not count for this run.
    FOkClicked = false;
    try {
        TTProtocolEditorFrm form(*this, aParent);
        form.AfterConstruction();
        form.UpdateTranslation();
        form.LoadFromLauncher();
        form.exec();
        // The answer comes from SetOkClicked, not from the result of exec.
        return FOkClicked;
    } catch (...) {
        // An exception is logged and counts as not confirmed, even after OK.
        plat::LogSwallowedError(lcShell());
        return false;
    }
}

int32_t TProtocolEditorFrmLauncher::Scheme() const {
    return FItem->FScheme;
}

void TProtocolEditorFrmLauncher::SetScheme(int32_t aValue) {
    FItem->FScheme = aValue;
}

QString TProtocolEditorFrmLauncher::Path() const {
    return FItem->FPath;
}

void TProtocolEditorFrmLauncher::SetPath(const QString& aValue) {
    FItem->FPath = aValue;
}
