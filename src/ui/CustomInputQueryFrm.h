#pragma once

#include <QString>

#include "ui/ChildForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCustomInputQueryFrmViewer;

// The modal dialog that asks one question under a title and a subtitle; run it through
// TCustomInputQueryFrmViewer. OK is enabled only while the answer is not empty. It deletes itself
// when it closes.
class TCustomInputQueryFrm : public TChildForm {
public:
    TCustomInputQueryFrm(TCustomInputQueryFrmViewer* aViewer, QWidget* aOwner);

    void SetTitle(const QString& aValue);
    void SetSubTitle(const QString& aValue);
    void SetQuestion(const QString& aValue);
    QString Answer() const;
    void SetAnswer(const QString& aValue);
    QLineEdit* AnswerEdt() const { return FAnswerEdt; }
    QPushButton* OKBtn() const { return FOKBtn; }
    QPushButton* CancelBtn() const { return FCancelBtn; }
    void DetachViewer() { FViewer = nullptr; }

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TCustomInputQueryFrmViewer* FViewer = nullptr;
    QLabel* FTitleLbl = nullptr;
    QLabel* FSubtitleLbl = nullptr;
    QLabel* FQuestionLbl = nullptr;
    QLineEdit* FAnswerEdt = nullptr;
    QPushButton* FOKBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
};
