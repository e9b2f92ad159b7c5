#include "ftp/tab/FTPTabKinds.h"

#include "ftp/tab/FTPPanel.h"
#include "shell/PageKindRegistry.h"
#include "shell/PageKinds.h"

void RegisterFTPTabKinds() {
    TPageKindRegistry::Global().Register(PageType::FTP,
                                         [](QWidget* aParent) { return new TFTPPanel(aParent); });
}
