#pragma once

#include <QString>

#include "ui/ChildForm.h"

class QPlainTextEdit;
class QPushButton;

// A modal dialog that shows a read-only text, such as a connection log; run it through
// TTextViewerLauncher. It deletes itself when it closes.
class TTextViewerFrm : public TChildForm {
public:
    explicit TTextViewerFrm(QWidget* aOwner);

    void SetText(const QString& aText);
    QPlainTextEdit* TextMem() const { return FTextMem; }
    QPushButton* OkBtn() const { return FOkBtn; }

private:
    QPlainTextEdit* FTextMem = nullptr;
    QPushButton* FOkBtn = nullptr;
};
