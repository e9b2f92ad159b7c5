#pragma once

#include <cstdint>
#include <limits>

#include <QPointer>
#include <QString>

#include "ui/DoubleInputBox.h"

class QWidget;

// Runs a TDoubleInputBox for one request and keeps what it answered. One dialog at a time.
class TDoubleInputBoxViewer {
public:
    static constexpr int32_t NoMinLength = std::numeric_limits<int32_t>::min();
    static constexpr int32_t NoMaxLength = std::numeric_limits<int32_t>::max();

    struct TRequest {
        QString Label1;
        QString Label2;
        QString Text1;
        QString Text2;
        QString FormCaption;
        // Shown when a confirmed value is too short; empty shows nothing (the dialog stays open).
        QString ErrorMsg;
        // A confirmed value must be longer than its minimum; a maximum limits what can be typed.
        int32_t MinLength1 = NoMinLength;
        int32_t MinLength2 = NoMinLength;
        int32_t MaxLength1 = NoMaxLength;
        int32_t MaxLength2 = NoMaxLength;
        bool ShowSecondInput = true;
        TDoubleInputBox::TOnCheckValueEvent OnCheckValue1;
        TDoubleInputBox::TOnCheckValueEvent OnCheckValue2;
    };

    // The dialog is a child window of aOwner (the main window), or a top-level one without it.
    explicit TDoubleInputBoxViewer(TRequest aRequest, QWidget* aOwner = nullptr);
    ~TDoubleInputBoxViewer();
    TDoubleInputBoxViewer(const TDoubleInputBoxViewer&) = delete;
    TDoubleInputBoxViewer& operator=(const TDoubleInputBoxViewer&) = delete;

    // Shows the dialog modally; true when it was confirmed, and the results are then set.
    [[nodiscard]] bool Execute();

    const TRequest& Request() const { return FRequest; }
    bool FormResult() const { return FFormResult; }
    const QString& ResultStr1() const { return FResultStr1; }
    const QString& ResultStr2() const { return FResultStr2; }
    // The running dialog; nullptr once it has closed.
    TDoubleInputBox* Dialog() const { return FDoubleInputBox; }

    // Written by the dialog.
    void SetFormResult(bool aValue) { FFormResult = aValue; }
    void SetResults(const QString& aValue1, const QString& aValue2);

private:
    TRequest FRequest;
    QWidget* FOwner = nullptr;
    QPointer<TDoubleInputBox> FDoubleInputBox;
    QString FResultStr1;
    QString FResultStr2;
    bool FFormResult = false;
};
