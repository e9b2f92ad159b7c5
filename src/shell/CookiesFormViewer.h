#pragma once

#include <QPointer>

class QWidget;
class TCookiesForm;
class TStoreRequestAccess;

// Opens the cookies dialog of the own engine's cookie store modally, loading it as it opens.
class TCookiesFormViewer {
public:
    TCookiesFormViewer() = default;
    ~TCookiesFormViewer();
    TCookiesFormViewer(const TCookiesFormViewer&) = delete;
    TCookiesFormViewer& operator=(const TCookiesFormViewer&) = delete;

    // True once the dialog was shown; false when it could not be built.
    [[nodiscard]] bool Execute(TStoreRequestAccess* aDownloadManager, QWidget* aParent = nullptr);

private:
    QPointer<TCookiesForm> FCookiesForm;
};
