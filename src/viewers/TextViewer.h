#pragma once

#include "viewers/AttachmentPanel.h"

class QPrinter;
class QTextEdit;
class QToolButton;

// A text file in a tab, read only and wrapped: RTF formatted, other text in the encoding its
// byte-order mark names (ViewerText.h). Its bytes are saved as they came.
class TTextViewer : public TAttachmentPanel {
    Q_OBJECT

public:
    explicit TTextViewer(QWidget* aParent = nullptr);

    bool LoadFromBytes(const QByteArray& aBytes) override;
    void SetFocusedComponent() override;
    void UpdateTranslation() override;
    void PrintBtnClick();
    // The text within the printer margins of the settings, titled with the file name.
    bool PrintTo(QPrinter& aPrinter);
    [[nodiscard]] QTextEdit* Editor() const { return FEditor; }

protected:
    void CreateObjects() override;

private:
    QToolButton* FPrintBtn = nullptr;
    QTextEdit* FEditor = nullptr;
};
