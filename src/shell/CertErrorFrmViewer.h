#pragma once

class QWidget;
struct TCEFCertErrorInfo;

// Asks about one certificate error of a page. True when the user chose to continue; false for
// Cancel, closing the window, or a dialog that could not be built.
class TCertErrorFrmViewer {
public:
    [[nodiscard]] bool Execute(const TCEFCertErrorInfo& aSrcInfo, QWidget* aParent = nullptr);
};
