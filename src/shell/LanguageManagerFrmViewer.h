#pragma once

#include <QPointer>

#include "shell/LanguageManagerFrm.h"

class QWidget;
class THubAccess;

// Runs the language manager once. The result is true when the languages were saved, so the caller
// takes the texts of the interface language again.
class TLanguageManagerFrmViewer {
public:
    TLanguageManagerFrmViewer() = default;
    ~TLanguageManagerFrmViewer();
    TLanguageManagerFrmViewer(const TLanguageManagerFrmViewer&) = delete;
    TLanguageManagerFrmViewer& operator=(const TLanguageManagerFrmViewer&) = delete;

    // Modal; false at once without a hub.
    [[nodiscard]] bool Execute(THubAccess* aDownloadManager, QWidget* aOwner = nullptr);

    [[nodiscard]] TLanguageManagerFrm* Dialog() const { return FDialog; }
    [[nodiscard]] bool FormResult() const { return FFormResult; }
    // Written by the dialog.
    void SetFormResult(bool aValue) { FFormResult = aValue; }

private:
    QPointer<TLanguageManagerFrm> FDialog;
    bool FFormResult = false;
};
