#include "ui/CustomInputQueryFrmViewer.h"

#include "platform/base/SwallowedError.h"
#include "ui/UiLog.h"

TCustomInputQueryFrmViewer::TCustomInputQueryFrmViewer(TRequest aRequest, QWidget* aOwner)
    : FRequest(std::move(aRequest)), FOwner(aOwner) {}

TCustomInputQueryFrmViewer::~TCustomInputQueryFrmViewer() {
    try {
        if (FDialog != nullptr) {
            FDialog->DetachViewer();
            delete FDialog.data();
        }
    } catch (...) {
        plat::LogSwallowedError(lcUi());
    }
}

bool TCustomInputQueryFrmViewer::Execute() {
    if (FDialog != nullptr)
        return false;
    FFormResult = false;
    FDialog = new TCustomInputQueryFrm(this, FOwner);
    FDialog->AfterConstruction();
    FDialog->setWindowTitle(FRequest.Caption);
    FDialog->SetTitle(FRequest.Title);
    FDialog->SetSubTitle(FRequest.SubTitle);
    FDialog->SetQuestion(FRequest.Question);
    FDialog->SetAnswer(FRequest.Answer);
    static_cast<void>(FDialog->exec());
    return FFormResult;
}
