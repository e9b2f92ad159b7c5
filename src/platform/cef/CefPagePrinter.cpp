#include "platform/cef/CefPagePrinter.h"

#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace plat {

TCefPagePrinter::TCefPagePrinter(QWebEnginePage& aPage) : QObject(&aPage), FPage(aPage) {
    // The dialog opens once the page's call has returned.
    connect(
        &aPage, &QWebEnginePage::printRequested, this, [this] { static_cast<void>(Print()); },
        Qt::QueuedConnection);
}

TCefPagePrinter::~TCefPagePrinter() = default;

TCefPagePrinter& TCefPagePrinter::Of(QWebEnginePage& aPage) {
    if (auto* printer = aPage.findChild<TCefPagePrinter*>(QString(), Qt::FindDirectChildrenOnly))
        return *printer;
    return *new TCefPagePrinter(aPage);
}

void TCefPagePrinter::EnablePrinting(QWebEnginePage& aPage, bool aEnabled) {
    if (!aEnabled)
        Of(aPage).FEnabled = false;
    else if (auto* printer = aPage.findChild<TCefPagePrinter*>(QString(), Qt::FindDirectChildrenOnly))
        printer->FEnabled = true;
}

bool TCefPagePrinter::Print() {
    const QPointer<QWebEngineView> view = QWebEngineView::forPage(&FPage);
    if (!FEnabled || view == nullptr || FPrinter)
        return false;
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const QPointer<TCefPagePrinter> self(this);
    QPrintDialog dialog(FPrinter.get(), view->window());
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The page may have gone while the dialog was open.
    if (self == nullptr)
        return false;
    if (!accepted || view == nullptr) {
        FPrinter.reset();
        return false;
    }
    connect(
        view, &QWebEngineView::printFinished, this, [this] { FPrinter.reset(); }, Qt::SingleShotConnection);
    view->print(FPrinter.get());
    return true;
}

} // namespace plat
