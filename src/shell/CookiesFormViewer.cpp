#include "shell/CookiesFormViewer.h"

#include "platform/base/SwallowedError.h"
#include "shell/CookiesForm.h"
#include "shell/ShellLog.h"

TCookiesFormViewer::~TCookiesFormViewer() {
    delete FCookiesForm;
}

bool TCookiesFormViewer::Execute(TStoreRequestAccess* aDownloadManager, QWidget* aParent) {
    try {
        auto* form = new TCookiesForm(aDownloadManager, aParent);
        FCookiesForm = form;
        form->AfterConstruction();
        form->UpdateData();
        form->exec();
        delete FCookiesForm;
        return true;
    } catch (...) {
        plat::LogSwallowedError(lcShell());
        delete FCookiesForm;
        return false;
    }
}
