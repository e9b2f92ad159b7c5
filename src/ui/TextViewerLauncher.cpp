#include "ui/TextViewerLauncher.h"

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TTextViewerLauncher::~TTextViewerLauncher() {
    delete FDialog.data();
}

bool TTextViewerLauncher::Execute(const QString& aText, const QString& aCaption) {
    try {
        if (FDialog != nullptr)
            return false;
        FDialog = new TTextViewerFrm(FOwner);
        FDialog->AfterConstruction();
        FDialog->SetText(aText);
        FDialog->setWindowTitle(aCaption);
        (void)FDialog->exec();
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcUi());
        delete FDialog.data();
        return false;
    }
}
