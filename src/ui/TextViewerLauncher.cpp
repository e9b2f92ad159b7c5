/*
 * Runs one viewer at a time: FDialog turns null when the form is deleted, so a call made while it
 * is still open returns false.
 */
#include "ui/TextViewerLauncher.h"

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TTextViewerLauncher::~TTextViewerLauncher() {
    delete FDialog.data();
}

bool TTextViewerLauncher::Execute(const QString& aText, const QString& aCaption) {
    if (FDialog != nullptr)
        return false;
    FDialog = new TTextViewerFrm(FOwner);
    FDialog->AfterConstruction();
    FDialog->SetText(aText);
    FDialog->setWindowTitle(aCaption);
    static_cast<void>(FDialog->exec());
    return true;
}
