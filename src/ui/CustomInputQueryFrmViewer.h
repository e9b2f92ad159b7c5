#pragma once

#include <QPointer>
#include <QString>

#include "ui/CustomInputQueryFrm.h"

class QWidget;

// Runs a TCustomInputQueryFrm; the answer is both the initial text and, once confirmed, the result.
class TCustomInputQueryFrmViewer {
public:
    struct TRequest {
        QString Caption;
        QString Title;
        QString SubTitle;
        QString Question;
        QString Answer;
    };

    explicit TCustomInputQueryFrmViewer(TRequest aRequest, QWidget* aOwner = nullptr);
    ~TCustomInputQueryFrmViewer();
    TCustomInputQueryFrmViewer(const TCustomInputQueryFrmViewer&) = delete;
    TCustomInputQueryFrmViewer& operator=(const TCustomInputQueryFrmViewer&) = delete;

    // Shows the dialog modally; true when it was confirmed.
    [[nodiscard]] bool Execute();

    const QString& Answer() const { return FRequest.Answer; }
    bool FormResult() const { return FFormResult; }
    TCustomInputQueryFrm* Dialog() const { return FDialog; }

    // Written by the dialog.
    void SetFormResult(bool aValue) { FFormResult = aValue; }
    void SetAnswer(const QString& aValue) { FRequest.Answer = aValue; }

private:
    TRequest FRequest;
    QWidget* FOwner = nullptr;
    QPointer<TCustomInputQueryFrm> FDialog;
    bool FFormResult = false;
};
