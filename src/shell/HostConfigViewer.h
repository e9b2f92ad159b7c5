#pragma once

#include <QPointer>

class QWidget;
class THostConfigFrm;
class TWebLoginAccess;

// Opens the hosts configuration dialog modally; nothing without a hub.
class THostConfigViewer {
public:
    THostConfigViewer() = default;
    ~THostConfigViewer();
    THostConfigViewer(const THostConfigViewer&) = delete;
    THostConfigViewer& operator=(const THostConfigViewer&) = delete;

    // False without a hub or when the dialog could not be built.
    [[nodiscard]] bool Execute(TWebLoginAccess* aDownloadManager, QWidget* aParent = nullptr);

private:
    QPointer<THostConfigFrm> FDialog;
};
