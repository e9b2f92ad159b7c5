#pragma once

#include <functional>

#include <QString>

#include "ui/ChildForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TDoubleInputBoxViewer;

// The modal dialog that asks for one or two values; run it through TDoubleInputBoxViewer, which
// holds the inputs and receives the results. It deletes itself when it closes.
class TDoubleInputBox : public TChildForm {
public:
    // aResult starts false; the OK button follows the last check that ran.
    using TOnCheckValueEvent = std::function<void(QObject* aSender, const QString& aValue, bool& aResult)>;

    TDoubleInputBox(TDoubleInputBoxViewer* aViewer, QWidget* aOwner);
    ~TDoubleInputBox() override;

    QLabel* Label1() const { return FLabel1; }
    QLabel* Label2() const { return FLabel2; }
    QLineEdit* Edit1() const { return FEdit1; }
    QLineEdit* Edit2() const { return FEdit2; }
    QWidget* SecondRow() const { return FPanel2; }
    QPushButton* OkBtn() const { return FOkBtn; }
    QPushButton* CancelBtn() const { return FCancelBtn; }
    void SetOnCheckValue1(TOnCheckValueEvent aHandler) { FOnCheckValue1 = std::move(aHandler); }
    void SetOnCheckValue2(TOnCheckValueEvent aHandler) { FOnCheckValue2 = std::move(aHandler); }
    // The viewer is going away: the dialog no longer writes to it and refuses to close itself.
    void DetachViewer() { FViewer = nullptr; }

    // Cancels, like the cancel button (also Escape and the window's close button).
    void reject() override;

protected:
    void showEvent(QShowEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    bool RunCheck(const TOnCheckValueEvent& aCheck, QLineEdit* aEdit);
    void OkClick();
    void CancelClick();
    // Whether the dialog may close now: only with its viewer, and a confirmed one only when both
    // values are longer than their minimum (the error message is shown otherwise).
    bool CloseQuery();

    TDoubleInputBoxViewer* FViewer = nullptr;
    QWidget* FPanel2 = nullptr;
    QLabel* FLabel1 = nullptr;
    QLabel* FLabel2 = nullptr;
    QLineEdit* FEdit1 = nullptr;
    QLineEdit* FEdit2 = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    TOnCheckValueEvent FOnCheckValue1;
    TOnCheckValueEvent FOnCheckValue2;
};
