/*
 * Each Execute clears the result flag, blocks in the modal dialog, deletes it and reports whether
 * SetResult was called meanwhile.
 */
#include "ui/VisualStyleChooserViewer.h"

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TVisualStyleChooserViewer::~TVisualStyleChooserViewer() {
    delete FDialog;
}

bool TVisualStyleChooserViewer::Execute(const TVisualStyleChooser::TSettings& aSettings, QWidget* aOwner) {
    FResultOk = false;
    FDialog = new TVisualStyleChooser(aOwner);
    FDialog->AfterConstruction();
    FDialog->SetViewer(this);
    FDialog->SetSettings(aSettings);
    FDialog->exec();
    // The QPointer turns null here, so Dialog() reads null and the destructor's delete does
    // nothing.
    delete FDialog;
    return FResultOk;
}

void TVisualStyleChooserViewer::SetResult(const QString& aVisualStyleName, const QString& aImageStyleName) {
    FVisualStyleName = aVisualStyleName;
    FImageStyleName = aImageStyleName;
    FResultOk = true;
}
