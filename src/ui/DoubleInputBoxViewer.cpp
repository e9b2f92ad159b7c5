#include "ui/DoubleInputBoxViewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TDoubleInputBoxViewer::TDoubleInputBoxViewer(TRequest aRequest, QWidget* aOwner)
    : FRequest(std::move(aRequest)), FOwner(aOwner) {}

TDoubleInputBoxViewer::~TDoubleInputBoxViewer() {
    if (FDoubleInputBox != nullptr) {
        FDoubleInputBox->DetachViewer();
        delete FDoubleInputBox.data();
    }
}

void TDoubleInputBoxViewer::SetResults(const QString& aValue1, const QString& aValue2) {
    FResultStr1 = aValue1;
    FResultStr2 = aValue2;
}

bool TDoubleInputBoxViewer::Execute() {
    if (FDoubleInputBox != nullptr)
        return false;
    FFormResult = false;
    FDoubleInputBox = new TDoubleInputBox(this, FOwner);
    FDoubleInputBox->AfterConstruction();
    TDoubleInputBox* box = FDoubleInputBox;
    box->Label1()->setText(FRequest.Label1);
    box->Label2()->setText(FRequest.Label2);
    box->setWindowTitle(FRequest.FormCaption);
    box->Edit1()->setText(FRequest.Text1);
    box->Edit2()->setText(FRequest.Text2);
    box->SetOnCheckValue1(FRequest.OnCheckValue1);
    box->SetOnCheckValue2(FRequest.OnCheckValue2);
    if (FRequest.MaxLength1 != NoMaxLength)
        box->Edit1()->setMaxLength(FRequest.MaxLength1);
    if (FRequest.MaxLength2 != NoMaxLength)
        box->Edit2()->setMaxLength(FRequest.MaxLength2);
    if (!FRequest.ShowSecondInput) {
        box->SecondRow()->setEnabled(false);
        box->SecondRow()->setVisible(false);
    }
    static_cast<void>(box->exec());
    return FFormResult;
}
